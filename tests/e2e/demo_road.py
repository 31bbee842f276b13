# SPDX-License-Identifier: GPL-3.0-or-later
"""The demo's whole road in a real window on a laptop's screen, driven from
outside as a user would: choose the disc image, wait for the engine to be
built for it, press Play, close the demo engine's window, find the new save
in the list, drop the image on the window, and start the launcher again.
A screen reader's listener hears each status on the way.

    /usr/bin/python3 demo_road.py BUILD_DIR
"""

import os
import shutil
import sys
import tempfile

from desktop_session import SCREEN, Desktop, enabled, extents, find, names, on_screen, showing

SAVE_NAME = "Road test"
# The demo's support folder is not the default one: the title names it.
TITLE = "Wrenfold Overmoor$"
KEY_HINT = "F8 xBR  ·  F9 screenshot  ·  F10 smoothing  ·  F11 full screen  ·  F12 scaling"
# The statuses along the road, one name change each: the chosen image, the
# game, the dropped image.
HEARD = ["Unpacking wrenfold-demo.iso…", "Disc unpacked.",
         "Recompiling the game from your disc… (one to three minutes the first time)", "Engine built for this disc.",
         "Playing…", KEY_HINT, "Unpacking wrenfold-demo.iso…", "Disc unpacked."]


def main(build):
    demo = os.path.join(build, "demo")
    image = os.path.join(demo, "wrenfold-demo.iso")
    work = tempfile.mkdtemp(prefix="demo-road-")
    support = os.path.join(work, "support")
    desktop = Desktop(work)
    statuses = []  # what the status line said, as a screen reader hears it
    status_line = None

    def name_changed(event):
        if event.source == status_line:
            statuses.append(event.source.name)

    desktop.listen("object:property-change:accessible-name", name_changed)
    try:
        desktop.start([os.path.join(build, "bin", "verrowin-launcher")], cwd=demo,
                      VERROWIN_KIT=os.path.join(demo, "kit"), VERROWIN_SAVE_DIR=support)
        launcher = desktop.wait_for("the launcher's window", lambda: desktop.application("verrowin-launcher"))
        window_has = lambda text: lambda: text in names(launcher)
        status_line = desktop.wait_for("the status line", lambda: beside_open_log(launcher))
        assert "Icon (48 x 48)" in desktop.window_property(TITLE, "_NET_WM_ICON"), "no window icon"

        # Choose the image.
        # Qt keeps pop-up menus out of the accessibility tree, so the menu's
        # first entry, the disc image, is taken with the keyboard; the
        # chooser's title tells that it was the right one.
        desktop.click(desktop.wait_for("the Choose menu", lambda: find(launcher, "push button", "Choose…")))
        desktop.key("Down", "Return")
        chooser = desktop.wait_for("the image chooser", lambda: find(launcher, "dialog", "Choose a Disc Image"))
        desktop.click(desktop.wait_for("the file name field", lambda: find(chooser, "text", contains="File name")
                                       or find(chooser, "text")))
        desktop.key("ctrl+a")
        desktop.type(image)
        desktop.key("Return")

        # Unpacked by the demo kit, then its engine built for the disc.
        desktop.wait_for("the disc to be found", window_has("Disc found"))
        desktop.wait_for("the engine to be built", window_has("Engine built for this disc"))
        play = desktop.wait_for("Play to be enabled", lambda: usable(find(launcher, "push button", "Play")))
        # On a laptop's screen the window with its disc fits, Play in sight.
        geometry = desktop.window_geometry(TITLE)
        assert on_screen(*geometry), f"the window lies at {geometry}, off the {SCREEN} screen"
        assert on_screen(*extents(play)), f"Play lies at {extents(play)}, off the {SCREEN} screen"
        desktop.click(play)

        # The demo engine's window, for the unpacked disc.
        engine = desktop.wait_for("the demo engine", lambda: desktop.application("verrowin-demo-engine"))
        disc = os.path.join(support, "disc")
        desktop.wait_for("the engine to show its disc", lambda: disc in names(engine))
        field = desktop.wait_for("the save name field", lambda: find(engine, "text"))
        desktop.click(field)
        desktop.key("ctrl+a")
        desktop.type(SAVE_NAME)
        desktop.click(find(engine, "push button", "Save and quit"))

        # The game has ended: the launcher lists the new save.
        desktop.wait_for("the new save in the list", window_has(SAVE_NAME))
        desktop.wait_for("Play to be enabled again", lambda: usable(find(launcher, "push button", "Play")))
        assert os.path.getsize(os.path.join(support, "QUARMBLE", "TOLVANE", "0.sav")) >= 242

        # The image dropped on the window, as from a file manager, is
        # unpacked again: a new disc folder takes the old one's place.
        played_disc = os.stat(disc).st_ino
        desktop.drop(image, TITLE, find(launcher, "frame"))
        # The status line announced each status on the way. Qt's event does
        # not carry the new name: each is read as its event is handled, when
        # the status may have moved on already.
        desktop.wait_for("the status line to announce each status", lambda: len(statuses) >= len(HEARD))
        assert len(statuses) == len(HEARD) and all(name in HEARD[i:] for i, name in enumerate(statuses)), \
            f"the status line announced {statuses}"
        assert os.stat(disc).st_ino != played_disc, "the dropped image was not unpacked"

        # A second start for the same support folder raises the first
        # window above one that covered it, and quits: one launcher stays.
        # (The focus is not looked at: with no window manager, the X server
        # drops a focus request whose time is older than the last change.)
        window = desktop.window_id(TITLE)
        cover = desktop.start(["xmessage", "-name", "cover", "-geometry", "{}x{}+0+0".format(*SCREEN),
                               "covering the launcher"], cwd=work)
        cover_window = desktop.wait_for("the covering window", lambda: desktop.window_id("^cover$", required=False))
        desktop.wait_for("the cover on top", lambda: desktop.stacked_above(cover_window, window))
        second = desktop.start([os.path.join(build, "bin", "verrowin-launcher")], cwd=demo,
                               VERROWIN_KIT=os.path.join(demo, "kit"), VERROWIN_SAVE_DIR=support)
        assert second.wait(timeout=60) == 0, "the second start did not hand off"
        desktop.wait_for("the first window raised", lambda: desktop.stacked_above(window, cover_window))
        assert [app.name for app in desktop.applications()].count("verrowin-launcher") == 1
        cover.terminate()
        print("demo road walked: image unpacked, engine built, game played, save listed, image dropped, "
              "second start handed off, each status heard")
    except AssertionError:
        launcher = desktop.application("verrowin-launcher")
        print("The launcher's window shows:", [name for name in names(launcher) if name], file=sys.stderr)
        raise
    finally:
        desktop.close()
        shutil.rmtree(work, ignore_errors=True)


def beside_open_log(launcher):
    """The status line: the label beside the link to the log."""
    link = find(launcher, "push button", "Open Log")
    return find(link.parent, "label") if link is not None else None


def usable(accessible):
    return accessible if accessible is not None and enabled(accessible) and showing(accessible) else None


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]))
