#!/usr/bin/python3
"""Measures how much of the free part of the screen (what the interface
leaves free, `overlay.free` in --dump-state) shows the bakery rather than the
empty background beyond its floor: for each window shape and moment it runs
the game in a window on a virtual display, takes a screenshot and the state
dump of the same frame, and counts the pixels of the free part that are not
the camera's background colour.

    tools/measure-floor-share.py                      # build/loafline
    tools/measure-floor-share.py OLD/loafline build/loafline

With two binaries or more it runs them side by side on the same moments and
prints a column for each, so a before and after share one machine load. The
moments are on the steady 1/60 s clock (the screenshot puts the game on it),
so each is the same game time however fast the machine draws:

    start    the autoplay's first half second
    3 min    three minutes into the autoplay's game
    late     the late game (assets/scenes/bakery-late-prefs.json), 60 s in
    front    8 s in, the player walked into the front wall, where the view
             meets the floor's edge

A pixel counts as floor when it differs from the background: the floor, its
walls and whatever stands on them; world labels drawn over the background
count too, which the figure tolerates (they are a few per cent at most).
The screenshot is taken without smoothing, so the background is its exact
colour. Needs xvfb-run and Debian's python3-pil (which python3-matplotlib
brings, see tools/install-deps.sh).
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "assets/scenes/bakery.json")
SHAPES = ["1280x720", "1920x1080", "800x600", "720x1280"]
MOMENTS = {
    "start": ["--autoplay", "--frames", "30"],
    "3 min": ["--autoplay", "--fast-forward", "180", "--frames", "30"],
    "late": ["--prefs", os.path.join(ROOT, "assets/scenes/bakery-late-prefs.json"), "--fast-forward", "60",
             "--frames", "30"],
    "front": ["--input", "{folder}/to-front.json", "--frames", "480"],
}


def background_colour(scene_path):
    """The camera's clear colour in the scene (a JSON file with // comments), as 8-bit RGB."""
    with open(scene_path, encoding="utf-8") as f:
        found = re.search(r'"type": "Camera"[^}]*"backgroundColor": "#([0-9a-fA-F]{6})"', f.read())
    if not found:
        sys.exit(f"{scene_path}: no Camera with a backgroundColor \"#rrggbb\"")
    return tuple(int(found.group(1)[i:i + 2], 16) for i in (0, 2, 4))


def floor_share(shot_path, state_path, background):
    """The share of overlay.free whose pixels are not the background colour."""
    with open(state_path, encoding="utf-8") as f:
        overlay = json.load(f)["overlay"]
    image = Image.open(shot_path).convert("RGB")
    # The dump is in window points, the screenshot in pixels (more on a HiDPI screen).
    scale = image.size[0] / overlay["screen"][0]
    x, y, w, h = (round(v * scale) for v in overlay["free"])
    pixels = image.crop((x, y, x + w, y + h)).getdata()
    shown = sum(1 for pixel in pixels if pixel != background)
    return shown / max(1, w * h)


def run(binary, shape, moment, folder, name, background):
    """One window run; returns the share, or raises with the run's output."""
    shot, state = os.path.join(folder, name + ".png"), os.path.join(folder, name + ".json")
    command = ["xvfb-run", "-a", "-s", "-screen 0 1920x1920x24", binary, "--size", shape,
               "--data-dir", os.path.join(folder, name + "-data"), "--screenshot", shot, "--dump-state", state]
    flags = [flag.format(folder=folder) for flag in MOMENTS[moment]]
    done = subprocess.run(command + flags, capture_output=True, text=True,
                          env=dict(os.environ, LP_NUM_THREADS="2"))
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command + flags)} exited {done.returncode}:\n{done.stderr}")
    return floor_share(shot, state, background)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binaries", nargs="*", default=[os.path.join(ROOT, "build/loafline")])
    parser.add_argument("--jobs", type=int, default=3, help="window runs at once (default 3)")
    args = parser.parse_args()
    binaries = [os.path.abspath(b) for b in args.binaries]
    background = background_colour(SCENE)
    # The binaries alternate within each moment, so changes of load hit them alike.
    keys = [(b, s, m) for s in SHAPES for m in MOMENTS for b in binaries]
    with tempfile.TemporaryDirectory() as folder, ThreadPoolExecutor(args.jobs) as pool:
        with open(os.path.join(folder, "to-front.json"), "w", encoding="utf-8") as f:
            json.dump({"events": [{"time": 0, "joystick": [0, -1]}]}, f)
        futures = {key: pool.submit(run, *key, folder, str(i), background) for i, key in enumerate(keys)}
        try:
            shares = {key: future.result() for key, future in futures.items()}
        except RuntimeError as error:
            sys.exit(str(error))
    header = "| window | " + " | ".join(MOMENTS) + " |"
    print("binaries: " + " → ".join(binaries))
    print(header)
    print("|" + "---|" * (len(MOMENTS) + 1))
    for shape in SHAPES:
        cells = [" → ".join(f"{100 * shares[(b, shape, m)]:.0f} %" for b in binaries) for m in MOMENTS]
        print(f"| {shape} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
