// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_choosers.h"

#include <QCoreApplication>
#include <QFile>

namespace verrowin {
namespace {

QString translated(const char* text) { return QCoreApplication::translate("FileChoosers", text); }

std::unique_ptr<QFileDialog> chooser(QWidget* parent, const QString& message, const QString& prompt) {
  auto dialog = std::make_unique<QFileDialog>(parent);
  // The desktop's file chooser shows the title where a message would stand.
  dialog->setWindowTitle(message);
  dialog->setLabelText(QFileDialog::Accept, prompt);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  return dialog;
}

}  // namespace

std::unique_ptr<QFileDialog> imageChooser(QWidget* parent, bool kitPresent) {
  auto dialog = chooser(
      parent,
      translated(QT_TRANSLATE_NOOP(
          "FileChoosers",
          "Choose your own disc image of the game. It is unpacked into the app's folder; the image is not changed.")),
      translated(QT_TRANSLATE_NOOP("FileChoosers", "Unpack")));
  dialog->setFileMode(QFileDialog::ExistingFile);
  // Name filters match case-sensitively in some choosers, so both cases.
  QString patterns = QStringLiteral("*.iso *.ISO *.img *.IMG");
  if (kitPresent) patterns += QStringLiteral(" *.zip *.ZIP");
  dialog->setNameFilter(translated(QT_TRANSLATE_NOOP("FileChoosers", "Disc images (%1)")).arg(patterns));
  return dialog;
}

std::unique_ptr<QFileDialog> folderChooser(QWidget* parent) {
  auto dialog =
      chooser(parent,
              translated(QT_TRANSLATE_NOOP("FileChoosers",
                                           "Choose the folder that holds the disc's files (it contains TOLVANE.EXE).")),
              translated(QT_TRANSLATE_NOOP("FileChoosers", "Use This Folder")));
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  return dialog;
}

std::optional<std::filesystem::path> choose(QFileDialog& chooser) {
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = chooser.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(QFile::encodeName(chosen.first()).toStdString());
}

}  // namespace verrowin
