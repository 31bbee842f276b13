// SPDX-License-Identifier: GPL-3.0-or-later
// A second start under X11 that hands off ends its startup notification:
// the running launcher sends the "remove" message for its id, as a window
// manager on an X server of the test's own (Xvfb) sees it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "shell/second_start.h"

namespace verrowin {
namespace {

// An X server of the test's own, for as long as the object lives.
class VirtualScreen {
 public:
  VirtualScreen() {
    int display[2];
    EXPECT_EQ(::pipe(display), 0);
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(display[0]);
      const std::string fd = std::to_string(display[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24", nullptr);
      ::_exit(127);
    }
    ::close(display[1]);
    char number[32] = {};
    for (std::size_t got = 0; got < sizeof number - 1;) {
      const ssize_t read = ::read(display[0], number + got, sizeof number - 1 - got);
      if (read <= 0) break;
      got += static_cast<std::size_t>(read);
      if (std::strchr(number, '\n')) break;
    }
    ::close(display[0]);
    m_name = ":" + std::string(number, std::strcspn(number, "\n"));
  }
  ~VirtualScreen() {
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
  }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  const std::string& name() const { return m_name; }

 private:
  pid_t m_pid = -1;
  std::string m_name;
};

// Listens on the root window, as a desktop does, for the startup
// notification's messages, and puts each together from its pieces.
class StartupMonitor {
 public:
  explicit StartupMonitor(const std::string& display) : m_connection(xcb_connect(display.c_str(), nullptr)) {
    m_begin = atom("_NET_STARTUP_INFO_BEGIN");
    m_more = atom("_NET_STARTUP_INFO");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
  }
  ~StartupMonitor() { xcb_disconnect(m_connection); }
  StartupMonitor(const StartupMonitor&) = delete;
  StartupMonitor& operator=(const StartupMonitor&) = delete;

  // The next whole message, without its nul; empty after a minute without.
  std::string nextMessage() {
    std::string message;
    while (true) {
      pollfd ready{xcb_get_file_descriptor(m_connection), POLLIN, 0};
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(m_connection), &std::free);
      if (!event) {
        if (::poll(&ready, 1, 60000) <= 0) return {};
        continue;
      }
      if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
      const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
      if (client->type == m_begin) message.clear();
      if (client->type != m_begin && client->type != m_more) continue;
      const char* bytes = reinterpret_cast<const char*>(client->data.data8);
      const std::size_t length = ::strnlen(bytes, 20);
      message.append(bytes, length);
      if (length < 20) return message;
    }
  }

 private:
  xcb_atom_t atom(const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(m_connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  }

  xcb_connection_t* m_connection;
  xcb_atom_t m_begin = XCB_ATOM_NONE;
  xcb_atom_t m_more = XCB_ATOM_NONE;
};

class StartupNotification : public SecondStart {
 protected:
  void SetUp() override {
    SecondStart::SetUp();
    ASSERT_FALSE(screen.name().size() < 2) << "Xvfb did not start";
    setenv("DISPLAY", screen.name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The screen has no session bus: without this, the launcher's looking
    // for one leaves libdbus's allocations, which the leak checker counts.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    unsetenv("DESKTOP_STARTUP_ID");
  }
  void TearDown() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("DISPLAY");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("DESKTOP_STARTUP_ID");
  }

  VirtualScreen screen;
};

TEST_F(StartupNotification, EndsWithTheHandOff) {
  StartupMonitor desktop(screen.name());
  auto running = startListening(first);
  // With a space and a quote, which the message must quote.
  const std::string id = "verrowin \"second\" start_TIME4242";
  setenv("DESKTOP_STARTUP_ID", id.c_str(), 1);
  EXPECT_EQ(start({disc.string()})->wait().code, 0);
  EXPECT_EQ(desktop.nextMessage(), "remove: ID=\"verrowin \\\"second\\\" start_TIME4242\"");
}

}  // namespace
}  // namespace verrowin
