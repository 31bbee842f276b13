// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <array>

#include "files/ini_file.h"
#include "files/paths.h"
#include "save_slot.h"

namespace verrowin::demo {
namespace {

// The launcher's ten keys, in the order it writes them.
constexpr std::array kSettingKeys = {"cd",      "skip_intro", "fullscreen", "remember_name", "smooth",
                                     "upscale", "gamepad",    "pointer",    "scale",         "bars"};

QString fromPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The label comes back without a parent; the form row it is added to takes ownership.
QLabel* selectable(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// Builds the boxes from top to bottom. closingBox() must run before the window can close, since it
// creates the two fields that closeEvent() reads without a null check.
EngineWindow::EngineWindow(const QString& disc, QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Wrenfold Overmoor \u2014 demo engine"));
  setObjectName(QStringLiteral("demoEngine"));
  auto* layout = new QVBoxLayout(this);
  auto* notice = new QLabel(
      QStringLiteral("<b>Demo engine</b><br>A stand-in for the engine the build kit makes. It plays nothing: "
                     "it shows what the launcher handed over and writes a save when you close it."));
  notice->setWordWrap(true);
  layout->addWidget(notice);
  layout->addWidget(discBox(disc));
  layout->addWidget(settingsBox());
  layout->addWidget(closingBox());

  auto* quit = new QPushButton(QStringLiteral("Save and quit"));
  auto* crash = new QPushButton(QStringLiteral("Stop with an error (code 3)"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(crash);
  buttons->addStretch();
  buttons->addWidget(quit);
  layout->addLayout(buttons);
  quit->setDefault(true);
  // The button and the shortcuts below end in close(), so closeEvent() stays the one place that
  // writes the save and the settings.
  connect(quit, &QPushButton::clicked, this, &QWidget::close);
  // Leaves the event loop with status 3 without closing the window, so closeEvent() does not run
  // and neither the save nor the settings file is touched.
  connect(crash, &QPushButton::clicked, [] { QApplication::exit(3); });
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Quit)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
  // Last, because the height comes from the layout's size hint, which counts only what has been
  // added by then.
  resize(520, sizeHint().height());
}

QWidget* EngineWindow::discBox(const QString& disc) {
  auto* box = new QGroupBox(QStringLiteral("Disc"));
  auto* form = new QFormLayout(box);
  form->addRow(QStringLiteral("Given:"), selectable(disc));
  form->addRow(QStringLiteral("Working folder:"), selectable(QDir::currentPath()));
  // Sorted by name, subfolders among the files; hidden entries are left out. A folder that does
  // not exist gives an empty list just as an empty one does, so both show the same text.
  QStringList files = QDir(disc).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  form->addRow(QStringLiteral("Files:"), selectable(files.isEmpty() ? QStringLiteral("(none: not a disc folder)")
                                                                    : files.join(QStringLiteral(", "))));
  return box;
}

// A snapshot taken while the window is built: a later change to the file does not show here.
QWidget* EngineWindow::settingsBox() {
  auto* box = new QGroupBox(QStringLiteral("Settings read from %1").arg(fromPath(Paths::ini())));
  auto* form = new QFormLayout(box);
  IniFile settings(Paths::ini());
  for (const char* key : kSettingKeys) {
    // A key with nothing after its "=" still has a value, the empty string, and shows a blank row;
    // "(not set)" appears only when no line carries the key.
    std::optional<std::string> value = settings.string(key);
    form->addRow(QString::fromLatin1(key) + ':',
                 selectable(value ? QString::fromStdString(*value) : QStringLiteral("(not set)")));
  }
  return box;
}

QWidget* EngineWindow::closingBox() {
  auto* box = new QGroupBox(QStringLiteral("On closing"));
  auto* form = new QFormLayout(box);
  m_saveName = new QLineEdit(QStringLiteral("Demo save"));
  m_saveName->setToolTip(QStringLiteral("At most 15 bytes are kept, as in the game."));
  form->addRow(QStringLiteral("Save in slot 0 as:"), m_saveName);
  // A picture setting the player may change in the game; the launcher takes
  // it back from the settings file when the game has ended.
  m_fullscreen = new QCheckBox(QStringLiteral("Full screen (written back to the settings file)"));
  m_fullscreen->setChecked(IniFile(Paths::ini()).flag("fullscreen", false));
  form->addRow(QString(), m_fullscreen);
  form->addRow(QStringLiteral("Saves folder:"), selectable(fromPath(Paths::saves())));
  return box;
}

// Tries both writes even when the first fails, then closes in either case; a failure shows only in
// the exit status.
void EngineWindow::closeEvent(QCloseEvent* event) {
  QString name = m_saveName->text().trimmed();
  if (name.isEmpty()) name = QStringLiteral("Demo save");
  // An error code converts to true on failure, hence the negation. The name goes over as UTF-8 and
  // writeSave() does the cutting: eight "é" are 16 bytes, and the cut at 15 falls inside the last
  // one, so seven (14 bytes) are kept.
  bool saved = !writeSave(Paths::saves(), 0, name.toStdString());

  // Read again rather than kept from the start, so that lines changed in the file while the window
  // was open survive the write.
  IniFile settings(Paths::ini());
  settings.set("fullscreen", m_fullscreen->isChecked() ? "1" : "0");
  bool written = !settings.write(Paths::ini());

  event->accept();
  // Needed to end the program: main() turns off quitting on the last closed window, and without
  // this call the event loop would go on with no window.
  QApplication::exit(saved && written ? 0 : 1);
}

}  // namespace verrowin::demo
