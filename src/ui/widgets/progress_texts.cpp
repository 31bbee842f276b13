// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/progress_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace verrowin {
namespace {

// Turns byte counts and durations into the translated lines shown during an unpack or a build. For
// an unpack, one function gives the amount done, with its percentage taken from the bar's
// thousandths, and another derives a speed from the bytes and the elapsed time and the time left
// from that speed. For a build, the elapsed time is set as a clock and an earlier duration, if
// known, supplies the time left. Both kinds of time left share the same wording above a minute. No
// state is kept between calls.
QString clock(std::chrono::seconds time) {
  const auto total = std::max<long long>(0, time.count());
  QString minutesAndSeconds = QStringLiteral("%1:%2").arg(total / 60 % 60).arg(total % 60, 2, 10, QLatin1Char('0'));
  if (total < 3600) return minutesAndSeconds;
  // From an hour on the minutes need two digits as well: 3725 s gives "2:05", padded to "02:05",
  // then "1:02:05".
  return QStringLiteral("%1:%2").arg(total / 3600).arg(minutesAndSeconds.rightJustified(5, QLatin1Char('0')));
}

// Rounds to the nearest minute: 89 s is 1, 90 s is 2. Both callers pass more than 60 s, so the
// number is at least 1.
QString minutesLeft(std::chrono::seconds left) {
  const long long minutes = (left.count() + 30) / 60;
  return QCoreApplication::translate("ProgressTexts", "about %1 min left").arg(minutes);
}

QString remaining(std::chrono::seconds left) {
  // Zero or negative means the build has used up the time it was expected to take.
  if (left.count() <= 0) return QCoreApplication::translate("ProgressTexts", "longer than last time");
  if (left.count() <= 60) return QCoreApplication::translate("ProgressTexts", "less than a minute left");
  return minutesLeft(left);
}

// Measured, so in seconds below a minute, rounded up to the next five.
QString measuredLeft(std::chrono::seconds left) {
  if (left.count() > 60) return minutesLeft(left);
  if (left.count() <= 5) return QCoreApplication::translate("ProgressTexts", "a few seconds left");
  // 6 s becomes (6 + 4) / 5 * 5 = 10, and 58 s becomes 60.
  return QCoreApplication::translate("ProgressTexts", "about %1 s left").arg((left.count() + 4) / 5 * 5);
}

QString rate(double bytesPerSecond) {
  const QLocale locale;
  if (bytesPerSecond >= 1e9)
    return QCoreApplication::translate("ProgressTexts", "%1 GB/s").arg(locale.toString(bytesPerSecond / 1e9, 'f', 1));
  const double megabytes = bytesPerSecond / 1e6;
  // Slow rates keep a tenth, so 9.4 stays "9.4" while 24.3 becomes "24".
  return QCoreApplication::translate("ProgressTexts", "%1 MB/s")
      .arg(locale.toString(megabytes, 'f', megabytes < 10 ? 1 : 0));
}

}  // namespace

int unpackedPermille(std::uint64_t done, std::uint64_t total) {
  if (total == 0) return 0;
  // The division rounds down, so 1000 appears only when everything is done.
  return done >= total ? 1000 : static_cast<int>(done * 1000 / total);
}

QString unpackedText(std::uint64_t done, std::uint64_t total) {
  // Both in the total's unit, so the first number grows steadily from 0:
  // whole megabytes for a CD, tenths of gigabytes for a DVD.
  done = std::min(done, total);
  // Cut, not rounded: 999 thousandths show as 99, so 100 % is kept for the finished unpack.
  const QString percent = QLocale().toString(unpackedPermille(done, total) / 10);
  const QLocale locale;
  if (total >= 1'000'000'000)
    return QCoreApplication::translate("ProgressTexts", "%1 GB of %2 GB  ·  %3 %")
        .arg(locale.toString(done / 1e9, 'f', 1), locale.toString(total / 1e9, 'f', 1), percent);
  // Below 10 MB whole megabytes would move too coarsely, so tenths are shown.
  const int decimals = total >= 10'000'000 ? 0 : 1;
  return QCoreApplication::translate("ProgressTexts", "%1 MB of %2 MB  ·  %3 %")
      .arg(locale.toString(done / 1e6, 'f', decimals), locale.toString(total / 1e6, 'f', decimals), percent);
}

std::optional<QString> unpackPaceText(std::uint64_t done, std::uint64_t total, std::chrono::milliseconds elapsed) {
  // Before that the first seconds' caches and the listing make the figures
  // jump about.
  if (elapsed < std::chrono::seconds(3) || total == 0 || done * 50 < total || done == 0) return std::nullopt;
  done = std::min(done, total);
  // Bytes per millisecond times 1000: 60 MB in 3000 ms is 20 MB/s, and 500 MB still to go then
  // gives 25 s.
  const double perSecond = static_cast<double>(done) * 1000.0 / static_cast<double>(elapsed.count());
  const auto left = std::chrono::seconds(std::llround(static_cast<double>(total - done) / perSecond));
  return QStringLiteral(u"%1  ·  %2").arg(rate(perSecond), measuredLeft(left));
}

QString buildTimeText(std::chrono::seconds elapsed, std::optional<std::chrono::seconds> estimate) {
  QString spent = QCoreApplication::translate("ProgressTexts", "%1 elapsed").arg(clock(elapsed));
  if (!estimate) return spent;
  // With 65 s elapsed and an estimate of 180 s, 115 s remain, shown as "about 2 min left".
  return QStringLiteral(u"%1  ·  %2").arg(spent, remaining(*estimate - elapsed));
}

}  // namespace verrowin
