// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

namespace verrowin {

// How far an unpack is, in the user's locale: "312 MB of 683 MB  ·  46 %".
QString unpackedText(std::uint64_t done, std::uint64_t total);
// The same in thousandths, for a bar, never past the whole.
int unpackedPermille(std::uint64_t done, std::uint64_t total);
// The unpack's rate and the time it may still take, once they can be
// told (after 3 seconds and 2 % done): "24 MB/s  ·  about 25 s left".
std::optional<QString> unpackPaceText(std::uint64_t done, std::uint64_t total, std::chrono::milliseconds elapsed);

// A build's time: "1:05 elapsed", and, once a build took so long before,
// "1:05 elapsed  ·  about 2 min left".
QString buildTimeText(std::chrono::seconds elapsed, std::optional<std::chrono::seconds> estimate);

}  // namespace verrowin
