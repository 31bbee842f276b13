// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace verrowin::bench {
namespace {

// A dark teal that neither the launcher's palette nor Qt's default one holds.
constexpr unsigned long emptyColour = 0x13579b;

// Reads the display number Xvfb writes once it accepts clients.
std::string displayNumber(int from) {
  std::string number;
  char c = 0;
  while (read(from, &c, 1) == 1 && c != '\n') number += c;
  return number;
}

}  // namespace

VirtualScreen::VirtualScreen(int width, int height) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string geometry = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::string program = "Xvfb";
  std::vector<std::string> arguments = {program, "-displayfd", "3", "-screen", "0", geometry, "-nolisten", "tcp"};
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int started = posix_spawnp(&m_server, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (started != 0) throw std::runtime_error("cannot start Xvfb");
  m_name = ":" + displayNumber(pipeEnds[0]);
  close(pipeEnds[0]);
  m_display = XOpenDisplay(m_name.c_str());
  if (!m_display) throw std::runtime_error("cannot open " + m_name);
  const Window root = DefaultRootWindow(m_display);
  XSetWindowBackground(m_display, root, emptyColour);
  XClearWindow(m_display, root);
  XSync(m_display, False);
}

VirtualScreen::~VirtualScreen() {
  if (m_display) XCloseDisplay(m_display);
  kill(m_server, SIGTERM);
  waitpid(m_server, nullptr, 0);
}

bool VirtualScreen::painted(int x, int y, int width, int height) {
  // The screen's pixels there, whichever windows they belong to.
  XImage* picture = XGetImage(m_display, DefaultRootWindow(m_display), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!picture) return false;
  // A 24-bit screen keeps a pixel in 32 bits.
  bool untouched = picture->bits_per_pixel != 32;
  for (int row = 0; row < picture->height && !untouched; ++row) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(picture->data + static_cast<std::ptrdiff_t>(row) *
                                                                                    picture->bytes_per_line);
    for (int column = 0; column < picture->width && !untouched; ++column)
      untouched = (pixels[column] & 0xffffff) == emptyColour;
  }
  XDestroyImage(picture);
  return !untouched;
}

VirtualScreen::Seen VirtualScreen::look() {
  const Window root = DefaultRootWindow(m_display);
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(m_display, root, &rootReturn, &parent, &children, &count)) return Seen::Nothing;
  Seen seen = Seen::Nothing;
  for (unsigned int i = 0; i < count && seen != Seen::Painted; ++i) {
    XWindowAttributes attributes;
    // Qt keeps small unmapped helper windows; only what is viewable counts.
    if (!XGetWindowAttributes(m_display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    seen = Seen::Unpainted;
    // Qt puts the whole window on the screen at once: its bottom row, a
    // small read, tells when to read all of it.
    if (!painted(attributes.x, attributes.y + attributes.height - 1, attributes.width, 1) ||
        !painted(attributes.x, attributes.y, attributes.width, attributes.height))
      continue;
    seen = Seen::Painted;
    m_paintedWidth = attributes.width;
    m_paintedHeight = attributes.height;
  }
  if (children) XFree(children);
  return seen;
}

bool VirtualScreen::waitFor(Seen wanted, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (look() == wanted) return true;
    // Often enough to time a start to the millisecond, seldom enough to
    // leave the server to the client.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return false;
}

}  // namespace verrowin::bench
