# SPDX-License-Identifier: GPL-3.0-or-later
"""A drag source of the test's own: drops one file on another application's
window through the X drag-and-drop protocol (XDND, version 5), as a file
manager would. The target sees the client messages and the selection
traffic of a real drag, nothing synthetic.

    drop_file(display_name, target_window, path, x, y, timeout)
"""

import pathlib
import select
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

VERSION = 5
URI_LIST = "text/uri-list"


class DragSource:
    def __init__(self, display_name, uri, timeout):
        self.display = display.Display(display_name)
        self.uri = uri.encode() + b"\r\n"
        self.deadline = time.monotonic() + timeout
        self.atoms = {name: self.display.intern_atom(name) for name in (
            "XdndAware", "XdndSelection", "XdndEnter", "XdndPosition", "XdndStatus", "XdndDrop", "XdndFinished",
            "XdndLeave", "XdndActionCopy", URI_LIST)}
        # Never mapped: the drag's messages and its selection only name it.
        self.window = self.display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                                               event_mask=X.PropertyChangeMask)

    def close(self):
        self.display.close()

    def drop(self, target, x, y):
        """Drops at the root position x, y; returns once the target said it
        took the drop."""
        self.target = self.display.create_resource_object("window", target)
        aware = self.target.get_full_property(self.atoms["XdndAware"], Xatom.ATOM)
        if aware is None or aware.value[0] < VERSION:
            raise AssertionError(f"window {target:#x} does not take XDND version {VERSION} drops")
        now = self.server_time()
        self.window.set_selection_owner(self.atoms["XdndSelection"], now)

        self._send("XdndEnter", [self.window.id, VERSION << 24, self.atoms[URI_LIST], 0, 0])
        self._send("XdndPosition", [self.window.id, 0, (x << 16) | y, now, self.atoms["XdndActionCopy"]])
        if not self._reply("XdndStatus").data[1][1] & 1:
            self._send("XdndLeave", [self.window.id, 0, 0, 0, 0])
            raise AssertionError("the window refused the drag")
        self._send("XdndDrop", [self.window.id, 0, now, 0, 0])
        if not self._reply("XdndFinished").data[1][1] & 1:
            raise AssertionError("the window did not take the drop")

    def server_time(self):
        """The server's time now, from a property change: a selection is
        taken at a real time, never at CurrentTime."""
        self.window.change_property(Xatom.WM_NAME, Xatom.STRING, 8, b"drag source")
        self.display.flush()
        return self._next(lambda e: e.type == X.PropertyNotify and e.window == self.window, "the time").time

    def _send(self, name, data):
        self.target.send_event(event.ClientMessage(window=self.target, client_type=self.atoms[name], data=(32, data)))
        self.display.flush()

    def _reply(self, name):
        return self._next(lambda e: e.type == X.ClientMessage and e.client_type == self.atoms[name], name)

    def _next(self, wanted, what):
        """The next event that is wanted, answering the target's requests
        for the dragged data on the way: it may ask at any step."""
        while True:
            while self.display.pending_events():
                received = self.display.next_event()
                if received.type == X.SelectionRequest:
                    self._answer(received)
                elif wanted(received):
                    return received
            left = self.deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"gave up waiting for {what} from the drop's target")
            select.select([self.display.fileno()], [], [], left)

    def _answer(self, request):
        """Hands over the URI, or tells that there is none of that type."""
        requestor = request.requestor
        property_ = request.property or request.target
        if request.target == self.atoms[URI_LIST]:
            requestor.change_property(property_, self.atoms[URI_LIST], 8, self.uri)
        else:
            property_ = X.NONE
        requestor.send_event(event.SelectionNotify(time=request.time, requestor=requestor, selection=request.selection,
                                                   target=request.target, property=property_))
        self.display.flush()


def drop_file(display_name, target_window, path, x, y, timeout):
    source = DragSource(display_name, pathlib.Path(path).as_uri(), timeout)
    try:
        source.drop(target_window, x, y)
    finally:
        source.close()
