# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop for end-to-end tests: an X server of its own (Xvfb), a session
bus of its own with the accessibility bus on it, input through xdotool as a
user's would arrive, and the windows' content read through the
accessibility bus, the way a screen reader reads it.

Each desktop keeps its buses in a runtime folder of its own, so desktops
started side by side do not meet.
"""

import importlib
import os
import subprocess
import time

from xdnd_source import drop_file

# An outside process cannot join the launcher's event loop, so it waits by
# looking again; the limit only keeps a broken run from hanging.
POLL_SECONDS = 0.1
LIMIT_SECONDS = 120
# A laptop's screen: the smallest the window is made to fit.
SCREEN = (1366, 768)

# The accessibility bindings, loaded once this process's session bus is set.
pyatspi = None


def started_with_address(argv, env):
    """Starts a server that writes its address to a pipe; gives both."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen([arg.format(fd=write_end) for arg in argv], pass_fds=[write_end], env=env,
                               stdin=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as stream:
        address = stream.readline().strip()
    if not address:
        raise RuntimeError(f"{argv[0]} did not start")
    return process, address


class Desktop:
    def __init__(self, work):
        global pyatspi
        self.work = work
        self._servers = []
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ)
        for name in ("VERROWIN_KIT", "VERROWIN_ENGINE", "VERROWIN_SAVE_DIR", "WAYLAND_DISPLAY", "LANGUAGE",
                     "NO_AT_BRIDGE", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            env.pop(name, None)
        env["XDG_RUNTIME_DIR"] = runtime

        server, display = started_with_address(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", "{}x{}x24".format(*SCREEN), "-nolisten", "tcp"], env)
        self._servers.append(server)
        env["DISPLAY"] = ":" + display
        bus, address = started_with_address(
            ["dbus-daemon", "--session", "--nofork", "--nosyslog", "--print-address={fd}"], env)
        self._servers.append(bus)
        env["DBUS_SESSION_BUS_ADDRESS"] = address

        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            # The tests look for the English texts.
            "LC_ALL": "C.UTF-8",
            # The file chooser keeps its history here, not in the user's home.
            "XDG_CONFIG_HOME": os.path.join(work, "config"),
        })
        self.env = env
        os.environ.clear()
        os.environ.update(env)
        pyatspi = importlib.import_module("pyatspi")
        # Starts the accessibility bus before any application looks for it.
        pyatspi.Registry.getDesktop(0)
        # Events reach their listeners as this loop runs: each look runs it.
        self._events = importlib.import_module("gi.repository.GLib").MainContext.default()
        self._started = []

    def start(self, argv, cwd, **env):
        process = subprocess.Popen(argv, cwd=cwd, env={**self.env, **env}, stdin=subprocess.DEVNULL)
        self._started.append(process)
        return process

    def close(self):
        for process in self._started + self._servers[::-1]:
            if process.poll() is None:
                process.terminate()
                process.wait()

    # Reading.

    def application(self, name):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        return None

    def applications(self):
        return [app for app in pyatspi.Registry.getDesktop(0) if app is not None]

    def window_id(self, title, required=True):
        """The X window whose title matches, as a decimal id."""
        found = subprocess.run(["xdotool", "search", "--name", title], env=self.env, check=required,
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def stacked_above(self, upper, lower):
        """Whether one top-level window lies above the other."""
        tree = subprocess.run(["xwininfo", "-root", "-children"], env=self.env, check=True,
                              capture_output=True, text=True).stdout
        # Listed from the top of the stack down.
        order = [int(line.split()[0], 16) for line in tree.splitlines() if line.strip().startswith("0x")]
        return order.index(int(upper)) < order.index(int(lower))

    def window_property(self, title, name):
        """An X property of the window whose title matches, as xprop prints it."""
        return subprocess.run(["xprop", "-id", self.window_id(title), name], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def window_geometry(self, title):
        """The window's x, y, width and height on the screen."""
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.window_id(title)], env=self.env,
                               check=True, capture_output=True, text=True).stdout
        values = dict(line.split("=") for line in shell.split())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def listen(self, event_type, listener):
        """Calls listener with each event of the type from the accessibility
        bus, as the waits look. Listen before the application starts, so it
        sends the events from its first on."""
        pyatspi.Registry.registerEventListener(listener, event_type)

    def wait_for(self, what, probe):
        deadline = time.monotonic() + LIMIT_SECONDS
        while True:
            while self._events.pending():
                self._events.iteration(False)
            try:
                found = probe()
            except Exception:  # a widget went while we read it; look again
                found = None
            if found:
                return found
            if time.monotonic() > deadline:
                raise AssertionError(f"gave up waiting for {what}")
            time.sleep(POLL_SECONDS)

    # Acting, with real input events.

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True)

    def click(self, accessible):
        x, y = middle(accessible)
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")

    def drop(self, path, title, accessible):
        """Drops the file on the middle of the accessible, in the window whose
        title matches, from a drag source of our own. With no window manager
        the pointer goes there first, as it would in a real drag."""
        x, y = middle(accessible)
        self.xdotool("mousemove", "--sync", str(x), str(y))
        drop_file(self.env["DISPLAY"], int(self.window_id(title)), path, x, y, LIMIT_SECONDS)

    def type(self, text):
        self.xdotool("type", "--delay", "10", text)

    def key(self, *keys):
        self.xdotool("key", *keys)


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def middle(accessible):
    x, y, width, height = extents(accessible)
    return x + width // 2, y + height // 2


def on_screen(x, y, width, height):
    """Whether the box is not empty and lies wholly on the screen."""
    return width > 0 and height > 0 and x >= 0 and y >= 0 and x + width <= SCREEN[0] and y + height <= SCREEN[1]


def nodes(root):
    """Every accessible below root, root included, depth first."""
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))


def find(root, role, name=None, contains=None):
    if root is None:
        return None
    for node in nodes(root):
        if node.getRoleName() != role:
            continue
        if name is not None and node.name != name:
            continue
        if contains is not None and contains not in node.name:
            continue
        return node
    return None


def names(root):
    return [node.name for node in nodes(root)] if root is not None else []


def enabled(accessible):
    return accessible.getState().contains(pyatspi.STATE_ENABLED)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)
