// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/font_preload.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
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

// A generic family name the window may ask for, and the generic family
// that its style hint makes Qt add.
struct Generic {
  const char* name;
  const char* hintFamily;
};
constexpr std::array<Generic, 2> generics = {{{"serif", "serif"}, {"Sans Serif", nullptr}}};

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The first family of fontconfig's fonts sorted for a generic name, other
// than the name, asked for as Qt asks when a font names a family it does
// not have: upright, in the desktop's language, the style hint's generic
// family (if any) as a weak second choice.
std::string firstFamilyFor(Generic generic) {
  const Pattern pattern(FcPatternCreate());
  if (!pattern) return {};
  const auto* name = reinterpret_cast<const FcChar8*>(generic.name);
  FcPatternAddString(pattern.get(), FC_FAMILY, name);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  if (const Pattern defaults(FcPatternCreate()); defaults) {
    FcDefaultSubstitute(defaults.get());
    FcChar8* language = nullptr;
    if (FcPatternGetString(defaults.get(), FC_LANG, 0, &language) == FcResultMatch)
      FcPatternAddString(pattern.get(), FC_LANG, language);
  }
  if (generic.hintFamily) {
    FcValue weak;
    weak.type = FcTypeString;
    weak.u.s = reinterpret_cast<const FcChar8*>(generic.hintFamily);
    FcPatternAddWeak(pattern.get(), FC_FAMILY, weak, FcTrue);
  }
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultMatch;
  const std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
      FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (!sorted) return {};
  for (int i = 0; i < sorted->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch &&
        FcStrCmpIgnoreCase(family, name) != 0)
      return reinterpret_cast<const char*>(family);
  }
  return {};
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
  std::array<std::string, generics.size()> families;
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
      for (std::size_t i = 0; i < generics.size(); ++i) {
        if (!lookups->wanted.load(std::memory_order_relaxed)) return;
        lookups->families[i] = firstFamilyFor(generics[i]);
      }
      lookups->done.store(true, std::memory_order_release);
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

void FontPreload::waitForLookups() {
  if (m_configuring.joinable()) m_configuring.join();
  if (m_listing.joinable()) m_listing.join();
  takeLookups();
}

void FontPreload::takeLookups() {
  if (!m_lookups->done.load(std::memory_order_acquire)) return;
  for (std::size_t i = 0; i < generics.size(); ++i) {
    // Qt passes over a family it does not list, and so does the window.
    const QString family = QString::fromStdString(m_lookups->families[i]);
    if (!family.isEmpty() && m_installed.contains(family, Qt::CaseInsensitive))
      m_genericFamilies.insert(QString::fromLatin1(generics[i].name), family);
  }
}

}  // namespace verrowin
