// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/command_line.h"

#include <QFileInfo>
#include <QUrl>

#include "ui/path_text.h"

namespace verrowin {

std::optional<std::filesystem::path> discArgument(const QStringList& arguments) {
  for (qsizetype at = 1; at < arguments.size(); ++at) {
    const QString& argument = arguments[at];
    if (argument == QStringLiteral("--snapshot") || argument == QStringLiteral("--snapshot-when")) {
      // Steps over the flag's value too: "--snapshot out.png disc.iso" yields disc.iso.
      ++at;
      continue;
    }
    if (argument.isEmpty() || argument.startsWith(u'-')) continue;
    const QUrl url(argument);
    // Only text starting with "file:" is decoded as a URL; a plain path such as a%20b keeps its
    // percent sign.
    const QString local =
        argument.startsWith(QStringLiteral("file:")) && url.isLocalFile() ? url.toLocalFile() : argument;
    return toPath(QFileInfo(local).absoluteFilePath());
  }
  return std::nullopt;
}

}  // namespace verrowin
