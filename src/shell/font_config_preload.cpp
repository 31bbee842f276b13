// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/font_config_preload.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace verrowin {

FontConfigPreload::FontConfigPreload() {
  try {
    m_loading = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to spare: Qt loads the configuration when it needs it.
  }
}

void FontConfigPreload::wait() {
  if (m_loading.joinable()) m_loading.join();
}

}  // namespace verrowin
