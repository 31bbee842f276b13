# SPDX-License-Identifier: GPL-3.0-or-later
"""The demo build kit: a stand-in for the real one.

It answers the launcher's three commands as the real kit does:

  extract --replace IMAGE DISC   unpack an .iso (or a .zip holding one) into DISC
  check DISC ENGINEDIR           0 when ENGINEDIR holds an engine built for DISC
  build DISC ENGINEDIR           build that engine, writing its progress

but its "build" translates nothing: it takes a few seconds, then puts the
demo engine from this kit folder in place, stamped with the disc it was
built for.
"""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

NOT_THE_GAME = 65
GAME_PROGRAM = "TOLVANE.EXE"
BSDTAR = "/usr/bin/bsdtar"
KIT = os.path.dirname(os.path.abspath(__file__))
STAMP = "disc.sha256"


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
    # Unpacked beside the disc folder, so that the swap is two renames and
    # a failed unpack leaves the old disc as it was.
    work = tempfile.mkdtemp(prefix=".extract-", dir=parent)
    try:
        found = unpacked_disc(arguments.image, work)
        if found is None:
            complain(f"{arguments.image} holds no {GAME_PROGRAM}: not the game's disc")
            return NOT_THE_GAME
        previous = os.path.join(work, "previous")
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
        shutil.rmtree(work, ignore_errors=True)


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
    shutil.copyfile(source, partial)
    os.chmod(partial, 0o755)
    os.replace(partial, engine)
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
    return arguments.run(arguments)


if __name__ == "__main__":
    sys.exit(main())
