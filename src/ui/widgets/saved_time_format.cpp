// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/saved_time_format.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <future>
#include <optional>
#include <string>
#include <system_error>

#include "platform/environment.h"

namespace verrowin {
namespace {

// Writes times in the user's time locale through an ICU format that each object builds or takes
// over when constructed. prepare() can build one ahead on another thread and leaves its future in
// a shared slot; the next default constructor takes it, waiting if it is not finished, and later
// ones build their own. An ICU failure at any step yields a null format, which format() answers
// with an empty string.
std::unique_ptr<icu::DateFormat> makeFormat(const icu::Locale& locale, const icu::TimeZone* zone) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status)) return nullptr;
  // "j" is the locale's preferred hour; its day period comes abbreviated.
  const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"yMMMdjmm"), status);
  if (U_FAILURE(status)) return nullptr;
  auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
  if (U_FAILURE(status)) return nullptr;
  // Without a zone the format keeps ICU's default time zone.
  if (zone) format->setTimeZone(*zone);
  return format;
}

// The slot has no lock, so prepare() and the default constructor must not run at the same time.
std::future<std::unique_ptr<icu::DateFormat>>& prepared() {
  static std::future<std::unique_ptr<icu::DateFormat>> format;
  return format;
}

}  // namespace

void SavedTimeFormat::prepare() {
  try {
    // The async policy forces a real thread; a deferred task would do the work only in get().
    // Replacing a future whose task is still running waits for that task.
    prepared() = std::async(std::launch::async, [] { return makeFormat(timeLocale(), nullptr); });
  } catch (const std::system_error&) {
    // No thread to spare: the format is made when it is needed.
  }
}

SavedTimeFormat::SavedTimeFormat()
    : m_format(prepared().valid() ? prepared().get() : makeFormat(timeLocale(), nullptr)) {}

SavedTimeFormat::SavedTimeFormat(const icu::Locale& locale, const icu::TimeZone& zone)
    : m_format(makeFormat(locale, &zone)) {}

// Defined here because the header only declares DateFormat, and unique_ptr needs the complete type
// to delete it.
SavedTimeFormat::~SavedTimeFormat() = default;

icu::Locale SavedTimeFormat::timeLocale() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const std::optional<std::string> value = environmentValue(variable);
    // An empty variable counts as unset, and the next one is asked.
    if (!value || value->empty()) continue;
    // "de_DE.UTF-8@euro": the language and country are what ICU needs.
    const std::string name = value->substr(0, value->find_first_of(".@"));
    if (name == "C" || name == "POSIX") return icu::Locale("en_US_POSIX");
    return icu::Locale(name.c_str());
  }
  return icu::Locale("en_US_POSIX");
}

std::string SavedTimeFormat::format(std::chrono::system_clock::time_point time) const {
  if (!m_format) return {};
  // UDate is a double holding milliseconds since 1970, whatever the system clock's own tick is.
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  icu::UnicodeString text;
  m_format->format(static_cast<UDate>(milliseconds), text);
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

}  // namespace verrowin
