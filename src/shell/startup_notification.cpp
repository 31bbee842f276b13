// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup_notification.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace verrowin {
namespace {

// Waits for the server's reply. The 0 asks it to create a missing atom, so XCB_ATOM_NONE here
// means the request itself failed.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The protocol's "remove" message for the id, its value quoted, nul
// included.
QByteArray startupRemoveMessage(const QString& startupId) {
  QByteArray value = startupId.toUtf8();
  // Backslashes first: the other way round, those put before quotes would be doubled too. The id
  // a"b becomes a\"b.
  value.replace('\\', "\\\\").replace('"', "\\\"");
  return "remove: ID=\"" + value + "\"" + '\0';
}

}  // namespace

void endStartupNotification(const QWidget* window, const QString& startupId) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || startupId.isEmpty()) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE || !screen) return;

  // Twenty bytes a message, the first marked as the beginning.
  const QByteArray message = startupRemoveMessage(startupId);
  // The text around the id takes 14 bytes with its nul, so a plain 30-byte id makes 44 bytes: 20
  // sent as begin, then 20 and 4 as more.
  for (qsizetype at = 0; at < message.size(); at += 20) {
    // Zeroed for each piece, so a short last one is padded with nuls.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    // The same window in every piece lets the receiver join them into one message.
    event.window = static_cast<xcb_window_t>(window->winId());
    event.type = at == 0 ? begin : more;
    std::memcpy(event.data.data8, message.constData() + at, std::min<qsizetype>(20, message.size() - at));
    xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
  }
  // xcb only queues the events; without this they could sit in its buffer.
  xcb_flush(connection);
}

}  // namespace verrowin
