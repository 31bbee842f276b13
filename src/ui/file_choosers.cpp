// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_choosers.h"

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <vector>

#include "files/launcher_state.h"
#include "platform/home.h"
#include "ui/widgets/path_text.h"

namespace verrowin {
namespace {

QString translated(const char* text) { return QCoreApplication::translate("FileChoosers", text); }

// The panel's own grid moved down a row, the message across the top.
void putAboveTheRest(QFileDialog& dialog, QLabel* message) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  struct Placed {
    QLayoutItem* item;
    int row, column, rows, columns;
  };
  std::vector<Placed> placed;
  while (grid->count() > 0) {
    Placed one{};
    grid->getItemPosition(0, &one.row, &one.column, &one.rows, &one.columns);
    one.item = grid->takeAt(0);
    placed.push_back(one);
  }
  for (const Placed& one : placed) grid->addItem(one.item, one.row + 1, one.column, one.rows, one.columns);
  grid->addWidget(message, 0, 0, 1, grid->columnCount());
}

// Where a panel opens: the folder last used while it still is one, else
// the home folder (never the working folder, which a desktop sets to "/").
std::filesystem::path chooserStartFolder() {
  std::error_code error;
  if (std::optional<std::filesystem::path> last = remembered(Remembered::LastFolder);
      last && std::filesystem::is_directory(*last, error))
    return *last;
  return homeFolder();
}

// Qt's own panel, not the desktop's: only it can show the message inside,
// where a desktop's panel cuts a long title off. In a sandbox Qt's panel
// sees only the sandbox's files, so the desktop's panel (the portal's,
// which Qt's native path takes there) is used, with the message for title.
std::unique_ptr<QFileDialog> chooser(QWidget* parent, const QString& title, const QString& message,
                                     const QString& prompt, bool sandboxed) {
  auto dialog = std::make_unique<QFileDialog>(parent);
  if (sandboxed) {
    dialog->setWindowTitle(message);
  } else {
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowTitle(title);
    auto* label = new QLabel(message);
    label->setWordWrap(true);
    putAboveTheRest(*dialog, label);
  }
  dialog->setLabelText(QFileDialog::Accept, prompt);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setDirectory(fromPath(chooserStartFolder()));
  return dialog;
}

std::unique_ptr<QFileDialog> directoryChooser(QWidget* parent, const QString& title, const QString& message,
                                              const QString& prompt, bool sandboxed) {
  auto dialog = chooser(parent, title, message, prompt, sandboxed);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  return dialog;
}

}  // namespace

std::unique_ptr<QFileDialog> imageChooser(QWidget* parent, bool kitPresent, bool sandboxed) {
  auto dialog = chooser(
      parent, translated(QT_TRANSLATE_NOOP("FileChoosers", "Choose a Disc Image")),
      translated(QT_TRANSLATE_NOOP(
          "FileChoosers",
          "Choose your own disc image of the game. It is unpacked into the app's folder; the image is not changed.")),
      translated(QT_TRANSLATE_NOOP("FileChoosers", "Unpack")), sandboxed);
  dialog->setFileMode(QFileDialog::ExistingFile);
  // Name filters match case-sensitively in some choosers, so both cases.
  QString patterns = QStringLiteral("*.iso *.ISO *.img *.IMG");
  if (kitPresent) patterns += QStringLiteral(" *.zip *.ZIP");
  dialog->setNameFilters({translated(QT_TRANSLATE_NOOP("FileChoosers", "Disc images (%1)")).arg(patterns),
                          translated(QT_TRANSLATE_NOOP("FileChoosers", "All files (*)"))});
  return dialog;
}

std::unique_ptr<QFileDialog> folderChooser(QWidget* parent, bool sandboxed) {
  return directoryChooser(
      parent, translated(QT_TRANSLATE_NOOP("FileChoosers", "Choose the Disc's Folder")),
      translated(QT_TRANSLATE_NOOP("FileChoosers",
                                   "Choose the folder that holds the disc's files (it contains TOLVANE.EXE).")),
      translated(QT_TRANSLATE_NOOP("FileChoosers", "Use This Folder")), sandboxed);
}

std::unique_ptr<QFileDialog> kitFolderChooser(QWidget* parent, bool sandboxed) {
  return directoryChooser(parent, translated(QT_TRANSLATE_NOOP("FileChoosers", "Choose a Build Kit Folder")),
                          translated(QT_TRANSLATE_NOOP("FileChoosers",
                                                       "Choose the build kit's folder: it holds kit.json, "
                                                       "python/bin/python3 and verrowin_kit.py.")),
                          translated(QT_TRANSLATE_NOOP("FileChoosers", "Use This Kit")), sandboxed);
}

std::optional<std::filesystem::path> choose(QFileDialog& chooser) {
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = chooser.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  // Memory, not a setting: a folder the state file cannot keep is let go.
  (void)remember(Remembered::LastFolder, toPath(chooser.directory().absolutePath()));
  return toPath(chosen.first());
}

}  // namespace verrowin
