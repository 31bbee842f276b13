// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/application_icon.h"

namespace verrowin {

QIcon applicationIcon() {
  // Each picture is read when the platform first asks for its size.
  QIcon icon;
  for (int side : {16, 24, 32, 48, 64})
    icon.addFile(QStringLiteral(":/window-icon/%1.png").arg(side), QSize(side, side));
  return icon;
}

}  // namespace verrowin
