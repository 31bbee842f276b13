// SPDX-License-Identifier: GPL-3.0-or-later
// The window speaks German under a German locale, every fixed text of it,
// and stays English under any other locale. A process reads the system
// locale once, so CTest runs each test in a process of its own.
#include "shell/translations.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QXmlStreamReader>
#include <algorithm>

#include "files/paths.h"
#include "model/launcher_model.h"
#include "shell/launcher_window.h"
#include "support/drainable_loop.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "ui/file_choosers.h"
#include "ui/footer_bar.h"
#include "ui/launcher_view.h"
#include "ui/status_line.h"
#include "ui/widgets/status_text.h"
#include "ui/widgets/text_styles.h"

namespace verrowin {
namespace {

// The English keys and their German texts, as shipped.
QMap<QString, QString> germanCatalogue() {
  QFile file(QStringLiteral(VERROWIN_GERMAN_TS));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QMap<QString, QString> catalogue;
  QXmlStreamReader xml(&file);
  QString source;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"source")
      source = xml.readElementText();
    else if (xml.name() == u"translation")
      catalogue.insert(source, xml.readElementText());
  }
  return catalogue;
}

// Every text the window can show a person, hidden rows and menu entries
// included.
QStringList windowTexts(QWidget& window) {
  QStringList texts;
  for (QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) texts << button->text();
  for (QMenu* menu : window.findChildren<QMenu*>())
    for (QAction* action : menu->actions()) texts << action->text();
  for (QComboBox* picker : window.findChildren<QComboBox*>())
    for (int index = 0; index < picker->count(); ++index) texts << picker->itemText(index);
  for (QAction* action : window.actions()) texts << action->text();
  return texts;
}

// The launcher's window for a valid disc, with no kit and no engine, under
// the given locale, with its translations installed as main() does.
class WindowUnderLocale {
 public:
  explicit WindowUnderLocale(const char* locale) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "VERROWIN_ENGINE"}) ::unsetenv(name);
    ::setenv("LANG", locale, 1);
    testing::writeFile(m_support / "disc" / "TOLVANE.EXE", "game");
    testing::writeFile(m_support / "verrowin.ini", "cd=" + (m_support / "disc").string() + "\n");
    installTranslations(m_application);
    TextStyles::useBodyForTheApplication();
    m_window = std::make_unique<LauncherWindow>(m_loop, Locations(m_support.path(), std::nullopt));
    m_window->show();
    m_loop.drain();
  }

  LauncherWindow& window() { return *m_window; }

 private:
  testing::TempFolder m_support;
  int m_argc = 1;
  char m_name[16] = "launcher";
  char* m_argv[2] = {m_name, nullptr};
  QApplication m_application{m_argc, m_argv};
  DrainableLoop m_loop;
  std::unique_ptr<LauncherWindow> m_window;
};

TEST(GermanLocale, EveryFixedTextOfTheWindowIsGerman) {
  WindowUnderLocale run("de_DE.UTF-8");
  const QStringList texts = windowTexts(run.window());
  for (const char* german :
       {"Spiel-CD", "CD gefunden", "Auswählen…", "CD-Abbild (.iso)…", "Beim Start", "Im Vollbild starten", "Bild",
        "Sanfte Unschärfe", "Spielstände", "Spielen", "Für diese CD muss die Engine gebaut werden", "Bauen"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(german))) << german;

  // No English key with a German text of its own is left anywhere.
  const QMap<QString, QString> catalogue = germanCatalogue();
  ASSERT_FALSE(catalogue.isEmpty());
  for (auto entry = catalogue.cbegin(); entry != catalogue.cend(); ++entry) {
    if (entry.key() == entry.value()) continue;  // names, the same in both
    EXPECT_FALSE(texts.contains(entry.key())) << entry.key().toStdString();
  }

  // The choosers too, which stand outside the window until opened.
  std::unique_ptr<QFileDialog> image = imageChooser(&run.window(), false);
  EXPECT_EQ(image->windowTitle(), QStringLiteral("CD-Abbild wählen"));
  const QList<QLabel*> labels = image->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
    return label->text().startsWith(QStringLiteral("Wählen Sie Ihr eigenes CD-Abbild"));
  }));
  EXPECT_EQ(image->labelText(QFileDialog::Accept), QStringLiteral("Entpacken"));
  EXPECT_EQ(folderChooser(&run.window())->labelText(QFileDialog::Accept), QStringLiteral("Diesen Ordner verwenden"));

  // And it renders, at its width, in German.
  EXPECT_EQ(run.window().grab().width(), 560);
}

struct GermanStatusRow {
  Status status;
  const char* german;
};

TEST(GermanLocale, StatusesAreShownInGerman) {
  WindowUnderLocale run("de_DE.UTF-8");
  const GermanStatusRow rows[] = {
      {Status::failure("The build failed. See %1", {"~/build.log"}), "Der Bau ist fehlgeschlagen. Siehe ~/build.log"},
      {Status::progress("Unpacking %1\u2026", {"100%2.iso"}), "100%2.iso wird entpackt…"},
      // A pattern without a German text of its own reads as it came.
      {Status::failure("%1", {"No space left on device"}), "No space left on device"},
  };
  for (const GermanStatusRow& row : rows) EXPECT_EQ(translated(row.status), QString::fromUtf8(row.german));

  // In the window, from the model's own failure.
  testing::TempFolder notADisc;
  run.window().model().useFolder(notADisc.path());
  EXPECT_EQ(run.window().view()->footer()->statusLine()->text()->fullText(),
            "Dieser Ordner ist nicht die CD des Spiels: Er enthält keine TOLVANE.EXE.");
}

TEST(OtherLocale, TheWindowStaysEnglish) {
  WindowUnderLocale run("fr_FR.UTF-8");
  const QStringList texts = windowTexts(run.window());
  for (const char* english :
       {"Game disc", "Disc found", "Choose…", "Starting up", "Saved games", "Play", "This disc needs its engine built"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(english))) << english;
  EXPECT_FALSE(texts.contains(QStringLiteral("Spielen")));
}

}  // namespace
}  // namespace verrowin
