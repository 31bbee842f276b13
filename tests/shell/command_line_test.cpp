// SPDX-License-Identifier: GPL-3.0-or-later
// The command line as main() reads it, before Qt takes its own options.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <QDir>

namespace verrowin {
namespace {

namespace fs = std::filesystem;

// Runs tables of argument lists through parseCommandLine(), with Qt's options still among them.
// The first test compares the mode and each value read; the second turns a refusal into its
// message with misuseText() and checks the wording. Rows share no state, so a new case is just one
// more row.
TEST(CommandLine, ReadsOursPassesQtsAndRefusesTheRest) {
  // A relative disc must come back joined to the current folder: run from /tmp, "disc" is expected
  // as /tmp/disc.
  const fs::path cwd = QDir::currentPath().toStdString();
  struct Row {
    const char* name;
    QStringList arguments;
    LaunchMode mode;
    // A value a row leaves out is still compared, and must be absent from the result: the empty
    // argument must give no disc at all, not an empty path.
    std::optional<fs::path> disc = std::nullopt;
    std::optional<QString> snapshot = std::nullopt;
    std::optional<QString> snapshotWhen = std::nullopt;
    std::optional<fs::path> logFile = std::nullopt;
  };
  const LaunchMode window = LaunchMode::Window;
  // Fields go by position, so the log pump's row fills three with nullopt to reach logFile. In the
  // row of Qt's options, "offscreen" or "abc" taken for a disc would make a second one beside
  // "/disc", which is a misuse.
  const Row rows[] = {
      {"none", {"launcher"}, window},
      {"an absolute path", {"launcher", "/discs/Game Disc.iso"}, window, "/discs/Game Disc.iso"},
      {"a relative path", {"launcher", "disc"}, window, cwd / "disc"},
      {"a file URL", {"launcher", "file:///discs/Game%20Disc.iso"}, window, "/discs/Game Disc.iso"},
      {"a dashed path after --", {"launcher", "--", "-disc.iso"}, window, cwd / "-disc.iso"},
      {"an empty argument", {"launcher", ""}, window},
      {"Qt's options and their values",
       {"launcher", "-platform", "offscreen", "-display", ":1", "-session", "abc", "-reverse", "-style=fusion",
        "--qwindowtitle", "T", "/disc"},
       window,
       "/disc"},
      {"a snapshot", {"launcher", "--snapshot", "w.png", "/disc"}, window, "/disc", "w.png"},
      {"a snapshot at a status",
       {"launcher", "--snapshot", "w.png", "--snapshot-when", "Disc unpacked."},
       window,
       std::nullopt,
       "w.png",
       "Disc unpacked."},
      {"help", {"launcher", "--help"}, LaunchMode::Help},
      {"help, short", {"launcher", "-h"}, LaunchMode::Help},
      {"help wins over version", {"launcher", "--version", "--help"}, LaunchMode::Help},
      {"version", {"launcher", "--version", "/disc"}, LaunchMode::Version},
      {"report", {"launcher", "--report"}, LaunchMode::Report},
      {"log pump",
       {"launcher", "--log-pump", "/s/game.log"},
       LaunchMode::LogPump,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       "/s/game.log"},
      {"an unknown option", {"launcher", "--verbose", "/disc"}, LaunchMode::Misused},
      {"an unknown short option", {"launcher", "-v"}, LaunchMode::Misused},
      {"a missing value", {"launcher", "--snapshot"}, LaunchMode::Misused},
      {"the log pump without its file", {"launcher", "--log-pump"}, LaunchMode::Misused},
      {"two discs", {"launcher", "/a", "/b"}, LaunchMode::Misused},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const CommandLine line = parseCommandLine(row.arguments);
    EXPECT_EQ(line.mode, row.mode);
    // Holds both ways: a refusal must say why, and an accepted line must carry no complaint.
    EXPECT_EQ(line.misuse.isEmpty(), row.mode != LaunchMode::Misused) << line.misuse.toStdString();
    // What else a refused line holds is left open, such as the "/disc" after --verbose.
    if (row.mode == LaunchMode::Misused) continue;
    EXPECT_EQ(line.disc, row.disc);
    EXPECT_EQ(line.snapshot, row.snapshot);
    EXPECT_EQ(line.snapshotWhen, row.snapshotWhen);
    EXPECT_EQ(line.logFile, row.logFile);
  }
}

TEST(CommandLine, SaysWhatWasMisusedInOneLine) {
  const struct {
    QStringList arguments;
    // Text the message must contain: the option at fault, or the figure 2 for two discs.
    const char* names;
  } rows[] = {
      {{"launcher", "--verbose"}, "--verbose"},
      {{"launcher", "-v"}, "-v"},
      {{"launcher", "--snapshot"}, "--snapshot"},
      {{"launcher", "/a", "/b"}, "2"},
  };
  for (const auto& row : rows) {
    const QString text = misuseText(parseCommandLine(row.arguments).misuse);
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.startsWith(QStringLiteral("verrowin-launcher: ")));
    EXPECT_TRUE(text.contains(QString::fromUtf8(row.names)));
    EXPECT_TRUE(text.contains(QStringLiteral("--help")));
    // This rules out a line feed at the end as well.
    EXPECT_FALSE(text.contains(u'\n'));
  }
}

}  // namespace
}  // namespace verrowin
