// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/font_preload.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>

#include "shell/generic_families.h"

namespace verrowin {
namespace {

// Set as the application has its platform: from then on Qt's font database
// can be filled, from any thread.
constinit std::atomic_flag platformReady;

void sayPlatformReady() {
  platformReady.test_and_set();
  platformReady.notify_all();
}

// Fontconfig's configuration, loaded once by whichever thread comes to it
// first: two threads at it at once would each load and parse all of it.
class ConfigurationLoad {
 public:
  // Loads it here, or waits for the load under way, for at most `patience`
  // when given.
  void load(std::optional<std::chrono::milliseconds> patience = std::nullopt) {
    std::unique_lock lock(m_mutex);
    if (m_state == State::NotStarted) {
      m_state = State::Loading;
      lock.unlock();
      FcInit();
      lock.lock();
      m_state = State::Loaded;
      m_changed.notify_all();
      return;
    }
    auto loaded = [this] { return m_state == State::Loaded; };
    if (patience)
      m_changed.wait_for(lock, *patience, loaded);
    else
      m_changed.wait(lock, loaded);
  }

 private:
  enum class State { NotStarted, Loading, Loaded };
  std::mutex m_mutex;
  std::condition_variable m_changed;
  State m_state = State::NotStarted;
};

}  // namespace

// Written by the configuration thread.
struct FontPreload::Lookups {
  ConfigurationLoad configuration;
  std::atomic_bool wanted{true};
  std::atomic_bool done{false};
  GenericLookups families;
};

FontPreload::FontPreload() : m_lookups(std::make_unique<Lookups>()) {
  // Runs inside the application's constructor, once the platform is made
  // (at once if the application exists already).
  qAddPreRoutine(sayPlatformReady);
  try {
    m_listing = std::thread([this, lookups = m_lookups.get()] {
      platformReady.wait(false);
      // Reads the configuration itself if the other thread has not begun:
      // on a busy machine that one may not have run at all. Its load under
      // way is waited for, but at the idle priority it may get no processor
      // for long: past a few times a load's length (6 ms here), Qt's own
      // load goes ahead.
      lookups->configuration.load(std::chrono::milliseconds(30));
      m_installed = QFontDatabase::families();
    });
  } catch (const std::system_error&) {
    // No thread to spare: Qt loads the fonts when it needs them.
  }
  try {
    // Reads the configuration and looks the generic names up, on processors
    // nothing else wants: beside the application's making it would take a
    // processor from it or from the display server it waits on.
    m_configuring = std::thread([lookups = m_lookups.get()] {
#ifdef SCHED_IDLE
      const sched_param none{};
      sched_setscheduler(0, SCHED_IDLE, &none);
#endif
      lookups->configuration.load();
      if (std::optional<GenericLookups> found = lookUpGenericFamilies(lookups->wanted)) {
        lookups->families = *found;
        lookups->done.store(true, std::memory_order_release);
      }
    });
  } catch (const std::system_error&) {
    // No thread to spare: the listing reads the configuration.
  }
}

FontPreload::~FontPreload() { finish(); }

void FontPreload::finish() {
  wait();
  // Only a launcher that ends at once (a hand-off) finds the configuration
  // thread still at work; it skips the lookups left.
  m_lookups->wanted.store(false, std::memory_order_relaxed);
  if (m_configuring.joinable()) m_configuring.join();
}

void FontPreload::wait() {
  if (!m_listing.joinable()) return;
  m_listing.join();
  takeLookups();
}

void FontPreload::takeLookups() {
  if (m_lookups->done.load(std::memory_order_acquire))
    m_genericFamilies = genericFamiliesAmong(m_lookups->families, m_installed);
}

}  // namespace verrowin
