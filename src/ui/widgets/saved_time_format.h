// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unicode/locid.h>

#include <chrono>
#include <memory>
#include <string>

U_NAMESPACE_BEGIN
class DateFormat;
class TimeZone;
U_NAMESPACE_END

namespace verrowin {

// The time of a saved game: day, abbreviated month, year, hour and minute,
// in the order, separators and clock of the locale.
class SavedTimeFormat {
 public:
  // The user's locale for time (timeLocale()) and time zone; the one
  // prepare() made, if it did.
  SavedTimeFormat();
  SavedTimeFormat(const icu::Locale& locale, const icu::TimeZone& zone);
  ~SavedTimeFormat();
  SavedTimeFormat(const SavedTimeFormat&) = delete;
  SavedTimeFormat& operator=(const SavedTimeFormat&) = delete;

  // The locale POSIX gives for time: the first of LC_ALL, LC_TIME and LANG
  // that is set, without its codeset and modifier; "C" and "POSIX" are
  // ICU's POSIX locale. ICU's own default follows the messages' locale.
  static icu::Locale timeLocale();

  // Starts making the user's format on a thread of its own, for the next
  // SavedTimeFormat() to take. ICU reads a few megabytes of locale data for
  // it, which a start with saves otherwise reads on the main thread.
  static void prepare();

  // UTF-8; empty only if the locale's data cannot be had.
  std::string format(std::chrono::system_clock::time_point time) const;

 private:
  std::unique_ptr<icu::DateFormat> m_format;
};

}  // namespace verrowin
