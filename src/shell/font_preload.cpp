// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/font_preload.h"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <atomic>
#include <system_error>

namespace verrowin {
namespace {

// Set as the application has its platform: from then on Qt's font database
// can be filled, from any thread.
constinit std::atomic_flag platformReady;

void sayPlatformReady() {
  platformReady.test_and_set();
  platformReady.notify_all();
}

}  // namespace

FontPreload::FontPreload() {
  // Runs inside the application's constructor, once the platform is made
  // (at once if the application exists already).
  qAddPreRoutine(sayPlatformReady);
  try {
    m_loading = std::thread([] {
      FcInit();
      platformReady.wait(false);
      QFontDatabase::families();
    });
  } catch (const std::system_error&) {
    // No thread to spare: Qt loads the fonts when it needs them.
  }
}

void FontPreload::wait() {
  if (m_loading.joinable()) m_loading.join();
}

}  // namespace verrowin
