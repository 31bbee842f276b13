// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace verrowin {

// The current user's home folder: $HOME when it is set and absolute,
// otherwise the password database's entry.
std::filesystem::path homeFolder();

// A base folder of the XDG layout: the variable's value when it holds an
// absolute path, else the given folder below the home folder.
std::filesystem::path xdgFolder(const char* variable, const std::filesystem::path& belowHome);

// A path as we show it to the user: the home folder at its start written as
// "~". Only whole path components match, so with home /home/ann the path
// /home/annabel stays as it is.
std::string abbreviatingWithTilde(std::string_view path);

// The same rule against a given home folder.
std::string abbreviatingWithTilde(std::string_view path, std::string_view home);

}  // namespace verrowin
