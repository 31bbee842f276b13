// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/desktop_open.h"

#include <QDesktopServices>
#include <QUrl>

#include "ui/widgets/path_text.h"

namespace verrowin {
namespace {

// Main thread only, as the window.
bool failedBefore = false;

}  // namespace

bool openOnDesktop(const std::filesystem::path& path) {
  const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(fromPath(path)));
  failedBefore = failedBefore || !opened;
  return opened;
}

bool desktopOpensFiles() { return !failedBefore; }

}  // namespace verrowin
