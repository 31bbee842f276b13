// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

// Xlib's own name for its display, declared here to keep Xlib's macros out.
typedef struct _XDisplay Display;  // NOLINT(bugprone-reserved-identifier)

namespace verrowin::bench {

// An Xvfb server of its own, whose empty screen is one colour no window
// paints, so that what is on the screen tells when a window has been
// painted: read back from the screen, not taken from a map event.
class VirtualScreen {
 public:
  VirtualScreen(int width, int height);
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // The DISPLAY value of the server.
  const std::string& name() const { return m_name; }

  // Waits until a top-level window is on the screen with none of the empty
  // screen's colour left in it; false after the timeout.
  bool waitForPaintedWindow(std::chrono::milliseconds timeout) { return waitFor(Seen::Painted, timeout); }
  // The size of the window last seen painted.
  int paintedWidth() const { return m_paintedWidth; }
  int paintedHeight() const { return m_paintedHeight; }
  // Waits until no top-level window is on the screen.
  bool waitForEmptyScreen(std::chrono::milliseconds timeout) { return waitFor(Seen::Nothing, timeout); }

 private:
  enum class Seen { Nothing, Unpainted, Painted };
  Seen look();
  bool waitFor(Seen wanted, std::chrono::milliseconds timeout);
  // Whether none of the rectangle shows the empty screen's colour.
  bool painted(int x, int y, int width, int height);

  pid_t m_server = -1;
  std::string m_name;
  Display* m_display = nullptr;
  int m_paintedWidth = 0;
  int m_paintedHeight = 0;
};

}  // namespace verrowin::bench
