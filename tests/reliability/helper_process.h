// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace verrowin::testing {

// A helper program the test starts for real, its standard output on a pipe
// to the test. The test reads from that pipe to learn how far the helper
// is, so every wait is for an event, never for a time.
class HelperProcess {
 public:
  HelperProcess(const std::filesystem::path& executable, const std::vector<std::string>& arguments);
  // Kills and reaps a helper that is still running.
  ~HelperProcess();
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;

  // Reads that many bytes of its output; false when the output ends first.
  bool readBytes(std::size_t count);
  // One line of its output, without the line feed.
  std::string readLine();
  void signal(int number) const;
  // To its process group, when it made one of its own.
  void signalGroup(int number) const;

  struct Ending {
    bool bySignal = false;
    int code = 0;  // exit status, or the signal's number
  };
  Ending wait();

 private:
  pid_t m_pid = -1;
  int m_output = -1;
};

// The id of a process that has ended and been reaped: it names no writer.
pid_t goneProcessId();

}  // namespace verrowin::testing
