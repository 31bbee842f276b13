// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <optional>
#include <string>

namespace verrowin {

// The generic family names the window may ask for: "serif", and "Sans
// Serif", the desktop font Qt names where the desktop names none.
inline constexpr std::size_t genericNameCount = 2;
using GenericLookups = std::array<std::string, genericNameCount>;

// For each generic name, the first family of fontconfig's fonts sorted for
// it, other than the name, asked for as Qt asks when a font names a family
// it does not have (empty where there is none). Qt does that sort once per
// name, on the main thread; this may run on any. None once `wanted` turns
// false before the end.
std::optional<GenericLookups> lookUpGenericFamilies(const std::atomic_bool& wanted);

// The families looked up that Qt lists, by generic name: Qt passes over a
// family it does not list, and so does the window.
QHash<QString, QString> genericFamiliesAmong(const GenericLookups& found, const QStringList& installed);

}  // namespace verrowin
