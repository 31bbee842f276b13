// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace verrowin {

// An anonymous file that a child writes a stream into, read once the child
// has ended. Unlike a pipe it never fills, so nobody has to drain it while
// the child runs.
class CapturedOutput {
 public:
  CapturedOutput();
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  // For ChildStream::into; -1 when no file could be made.
  int descriptor() const { return m_fd; }
  // Up to `limit` bytes of what was written, from the start.
  std::string text(std::size_t limit) const;

 private:
  int m_fd = -1;
};

}  // namespace verrowin
