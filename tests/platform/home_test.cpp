// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/home.h"

#include <gtest/gtest.h>

namespace verrowin {
namespace {

// Checks how paths are shortened with "~" for display and where the home folder comes from.
// abbreviatingWithTilde takes the home folder as an argument, or uses the current one when none is
// given.
TEST(Home, AbbreviatesOnlyWholeLeadingComponents) {
  struct Row {
    const char* path;
    const char* home;
    const char* shown;
  };
  // "/home/annabel/x" starts with the characters of "/home/ann" but not with that whole component,
  // so it stays as it is. A slash at the end of the home folder makes no difference, and a home of
  // "/" shortens nothing.
  const Row rows[] = {
      {"/home/ann/Games/Disc", "/home/ann", "~/Games/Disc"},
      {"/home/ann", "/home/ann", "~"},
      {"/home/ann/", "/home/ann", "~/"},
      {"/home/annabel/x", "/home/ann", "/home/annabel/x"},
      {"/srv/home/ann/x", "/home/ann", "/srv/home/ann/x"},
      {"/home/ann/x", "/home/ann/", "~/x"},
      {"/etc/x", "/", "/etc/x"},
      {"relative/path", "/home/ann", "relative/path"},
      {"", "/home/ann", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(abbreviatingWithTilde(row.path, row.home), row.shown);
  }
}

TEST(Home, HomeFolderFollowsAnAbsoluteHomeVariable) {
  // Copied into a string, since setenv may invalidate the pointer that getenv returned.
  std::string saved = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", "/tmp/someone", 1);
  EXPECT_EQ(homeFolder(), "/tmp/someone");
  EXPECT_EQ(abbreviatingWithTilde("/tmp/someone/a b"), "~/a b");
  setenv("HOME", "relative", 1);
  // A relative HOME is not used, and the result must still be absolute.
  EXPECT_TRUE(homeFolder().is_absolute());
  setenv("HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace verrowin
