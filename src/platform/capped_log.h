// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/capped_file.h"
#include "platform/child_process.h"

namespace verrowin {

// The lines of a log worth showing while its child runs.
struct LogLines {
  std::string latest;       // the latest line that is not empty
  std::string latestStage;  // the latest "[n/m] …" stage line, if any
};

// A capped log (CappedFile) that a child's output reaches through a pipe
// we drain. Without the log the child's output goes to the null device.
class CappedLog {
 public:
  static constexpr std::uint64_t defaultKeep = CappedFile::defaultKeep;

  explicit CappedLog(const std::filesystem::path& path, std::uint64_t keep = defaultKeep);
  ~CappedLog();
  CappedLog(const CappedLog&) = delete;
  CappedLog& operator=(const CappedLog&) = delete;

  // Where the child writes (-1 without a log), and what we read.
  int input() const { return m_input; }
  int output() const { return m_output; }

  // Takes in what waits in the pipe now, without blocking.
  void drain();
  // Once the child has ended: takes in what it left in the pipe, writes
  // the kept tail and closes the log. Whatever a grandchild still writes
  // later is not waited for.
  void finish();

  const LogLines& lines() const { return m_lines; }

 private:
  void noteLines(std::string_view bytes);

  CappedFile m_file;
  int m_input = -1;
  int m_output = -1;
  std::string m_line;  // the line being read, cut short when very long
  LogLines m_lines;
};

// Runs the child and waits for it (off the main thread), both its streams
// in the log, or in the null device without one. The watch's own output
// reading is taken over by the log.
RunResult runLogged(ChildSpec command, CappedLog* log, ChildWatch watch = {});

// The same with a log of its own, when a path is given: the exit status.
ExitStatus runLogged(ChildSpec command, const std::optional<std::filesystem::path>& log);

}  // namespace verrowin
