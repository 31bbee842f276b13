# SPDX-License-Identifier: GPL-3.0-or-later
"""The demo build kit: a stand-in for the real one.

It answers the launcher's three commands as the real kit does:

  extract --replace IMAGE DISC   unpack an .iso (or a .zip holding one) into DISC
  check DISC ENGINEDIR           0 when ENGINEDIR holds an engine built for DISC
  build DISC ENGINEDIR           build that engine, writing its progress

but its "build" translates nothing: it takes a few seconds, then puts the
demo engine from this kit folder in place, stamped with the disc it was
built for.

SIGTERM (the launcher's Cancel, or the launcher's end) stops it at once:
what it had started ends, its partial work goes, and it ends by that
signal. An extract first removes the work folders that a killed run left.
"""

import argparse
import fcntl
import hashlib
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

NOT_THE_GAME = 65
GAME_PROGRAM = "TOLVANE.EXE"
BSDTAR = "/usr/bin/bsdtar"
KIT = os.path.dirname(os.path.abspath(__file__))
STAMP = "disc.sha256"
WORK_PREFIX = ".extract-"
# In each work folder, locked for the life of the run that made it.
OWNER = ".owner"


class Terminated(Exception):
    """SIGTERM arrived: the work stops, and its clean-up runs on the way out."""


def on_terminate(number, frame):
    raise Terminated()


def say(*words):
    print(*words, flush=True)


def complain(*words):
    print(*words, file=sys.stderr, flush=True)


def game_program(folder):
    """The disc's TOLVANE.EXE directly in the folder, in any letter case."""
    try:
        names = os.listdir(folder)
    except OSError:
        return None
    for name in names:
        if name.upper() == GAME_PROGRAM:
            return os.path.join(folder, name)
    return None


def fingerprint(disc):
    program = game_program(disc)
    if program is None:
        return None
    digest = hashlib.sha256()
    with open(program, "rb") as stream:
        for block in iter(lambda: stream.read(1 << 16), b""):
            digest.update(block)
    return digest.hexdigest()


def make_writable(folder):
    # Files from a disc image come read-only; the next --replace must be
    # able to remove them.
    for root, folders, files in os.walk(folder):
        os.chmod(root, os.stat(root).st_mode | 0o700)
        for name in files:
            path = os.path.join(root, name)
            if not os.path.islink(path):
                os.chmod(path, os.stat(path).st_mode | 0o600)


def remove_tree(folder):
    try:
        make_writable(folder)
    except OSError:
        pass
    shutil.rmtree(folder, ignore_errors=True)


def claim(work):
    """Marks the work folder as this run's: its owner file stays locked
    until the run ends, however it ends."""
    owner = open(os.path.join(work, OWNER), "w", encoding="utf-8")
    fcntl.flock(owner, fcntl.LOCK_EX)
    return owner


def remove_leftovers(parent):
    """Removes the work folders of runs that were killed: ours (they hold an
    owner file) that no running extract holds locked."""
    for name in os.listdir(parent):
        folder = os.path.join(parent, name)
        if not name.startswith(WORK_PREFIX) or os.path.islink(folder) or not os.path.isdir(folder):
            continue
        try:
            with open(os.path.join(folder, OWNER), "rb") as owner:
                fcntl.flock(owner, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError:
            continue
        remove_tree(folder)


def unpack(image, into):
    result = subprocess.run([BSDTAR, "-xf", image, "-C", into], stdin=subprocess.DEVNULL)
    if result.returncode != 0:
        raise OSError(f"bsdtar could not unpack {image}")
    make_writable(into)


def unpacked_disc(image, work):
    """Unpacks the image into a new folder below `work`; a .zip holding an
    .iso is opened twice. Gives the folder, or None when it is not the game."""
    outer = tempfile.mkdtemp(prefix="image-", dir=work)
    unpack(image, outer)
    if game_program(outer):
        return outer
    inner_images = sorted(name for name in os.listdir(outer) if name.lower().endswith(".iso"))
    if not inner_images:
        return None
    inner = tempfile.mkdtemp(prefix="inner-", dir=work)
    unpack(os.path.join(outer, inner_images[0]), inner)
    return inner if game_program(inner) else None


def extract(arguments):
    disc = os.path.abspath(arguments.disc)
    if os.path.exists(disc) and not arguments.replace:
        complain(f"{disc} exists; pass --replace to replace it")
        return 1
    parent = os.path.dirname(disc)
    os.makedirs(parent, exist_ok=True)
    remove_leftovers(parent)
    # Unpacked beside the disc folder, so that the swap is two renames and
    # a failed unpack leaves the old disc as it was.
    work = tempfile.mkdtemp(prefix=WORK_PREFIX, dir=parent)
    owner = None
    try:
        owner = claim(work)
        found = unpacked_disc(arguments.image, work)
        if found is None:
            complain(f"{arguments.image} holds no {GAME_PROGRAM}: not the game's disc")
            return NOT_THE_GAME
        previous = os.path.join(work, "previous")
        # The two renames go together, or the old disc would go with the
        # work folder.
        signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
        if os.path.exists(disc):
            os.rename(disc, previous)
        try:
            os.rename(found, disc)
        except OSError:
            if os.path.exists(previous):
                os.rename(previous, disc)
            raise
        return 0
    except OSError as error:
        complain(error)
        return 1
    finally:
        signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
        remove_tree(work)
        if owner is not None:
            owner.close()


def check(arguments):
    engine = os.path.join(arguments.engine_dir, "verrowin")
    if not os.access(engine, os.X_OK):
        return 1
    try:
        with open(os.path.join(arguments.engine_dir, STAMP), encoding="utf-8") as stream:
            built_for = stream.read().strip()
    except OSError:
        return 1
    return 0 if built_for == fingerprint(arguments.disc) else 1


def build(arguments):
    started = time.monotonic()
    say(f"Demo kit build for {arguments.disc}")
    disc_print = fingerprint(arguments.disc)
    if disc_print is None:
        complain(f"error: {arguments.disc} holds no {GAME_PROGRAM}")
        return 1
    say(f"{GAME_PROGRAM}: sha256 {disc_print}")
    with open(os.path.join(KIT, "kit.json"), encoding="utf-8") as stream:
        source = os.path.join(KIT, json.load(stream)["engine"])

    # The real kit translates the game's program here; the stand-in only
    # takes its time, so the launcher's build state can be seen.
    stages = ["reading the program", "finding the functions", "translating", "compiling", "linking"]
    for number, stage in enumerate(stages, 1):
        say(f"[{number}/{len(stages)}] {stage}")
        time.sleep(0.6)
    complain("note: the demo kit translates nothing; it puts the demo engine in place")

    os.makedirs(arguments.engine_dir, exist_ok=True)
    engine = os.path.join(arguments.engine_dir, "verrowin")
    partial = engine + ".partial"
    try:
        shutil.copyfile(source, partial)
        os.chmod(partial, 0o755)
        os.replace(partial, engine)
    finally:
        if os.path.exists(partial):
            os.remove(partial)
    with open(os.path.join(arguments.engine_dir, STAMP), "w", encoding="utf-8") as stream:
        stream.write(disc_print + "\n")
    say(f"Engine written to {engine} in {time.monotonic() - started:.1f} s")
    return 0


def main():
    parser = argparse.ArgumentParser(prog="verrowin_kit.py", description="The demo build kit.")
    commands = parser.add_subparsers(dest="command", required=True)
    extracting = commands.add_parser("extract", help="unpack a disc image")
    extracting.add_argument("--replace", action="store_true", help="replace the disc folder's content")
    extracting.add_argument("image")
    extracting.add_argument("disc")
    extracting.set_defaults(run=extract)
    for name, run in (("check", check), ("build", build)):
        command = commands.add_parser(name)
        command.add_argument("disc")
        command.add_argument("engine_dir")
        command.set_defaults(run=run)
    arguments = parser.parse_args()
    signal.signal(signal.SIGTERM, on_terminate)
    try:
        status = arguments.run(arguments)
        # A SIGTERM held back during a swap or a clean-up ends it now.
        signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGTERM})
        return status
    except Terminated:
        # Ended by the signal, as if it had not been caught.
        signal.signal(signal.SIGTERM, signal.SIG_DFL)
        signal.pthread_sigmask(signal.SIG_UNBLOCK, {signal.SIGTERM})
        os.kill(os.getpid(), signal.SIGTERM)
        return 1


if __name__ == "__main__":
    sys.exit(main())
