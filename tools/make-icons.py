#!/usr/bin/env python3
"""Draws the game's icons with its own renderer: the baker of the bakery scene
(assets/scenes/bakery.json), carrying a stack of the bakery's goods (the item
templates), close up on a plain background. Writes packaging/icons/loafline-64.png
and loafline-256.png, which the install and the Debian package take.

The picture is a window screenshot (--screenshot) on a virtual display, cut to
a rounded square and scaled down with ImageMagick's convert. The tool's own
needs: a window build of the game, xvfb-run (package xvfb), convert (package
imagemagick).

    python3 tools/make-icons.py [path/to/build/loafline]
"""
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BAKER = ("playerBody", "playerFace", "playerHat")    # the baker's visible parts, as the bakery builds them
STACK = ("baguette", "bun", "croissant", "cake")     # bottom to top
RENDER = 512   # [px] the side rendered; the icons are scaled down from it
SIZES = (64, 256)


def read_json(path):
    """A scene or template file: JSON with whole-line // comments."""
    with open(path, encoding="utf-8") as f:
        return json.loads("".join(line for line in f if not re.match(r"\s*//", line)))


def baker_objects():
    objects = read_json(os.path.join(ROOT, "assets/scenes/bakery.json"))["objects"]
    found = {o["id"]: o for o in objects if o["id"] in BAKER}
    missing = [i for i in BAKER if i not in found]
    if missing:
        sys.exit("make-icons: bakery.json has no %s: update BAKER" % ", ".join(missing))
    return [dict(found[i], parent="baker") for i in BAKER]


def item_objects(kind, slot):
    """The template's visible parts (its MeshRenderers), under a stack slot."""
    template = read_json(os.path.join(ROOT, "assets/templates/%s.json" % kind))["objects"]
    parts = []
    for o in template:
        if any(c.get("type") == "MeshRenderer" for c in o.get("components", [])):
            part = dict(o, id="%s-%s" % (slot, o["id"]))
            part["parent"] = slot if o.get("parent") in ("box", "item", None) else "%s-%s" % (slot, o["parent"])
            parts.append(part)
    return parts


def icon_scene():
    objects = [
        {"id": "camera", "name": "Camera", "transform": {"position": [3.4, 2.4, 3.2]},
         "components": [{"type": "Camera", "fieldOfView": 33, "near": 0.3, "far": 50, "backgroundColor": "#f3c969",
                         "target": "focus", "offset": [3.4, 1.3, 3.2]}]},
        {"id": "sun", "name": "Sun", "transform": {"rotation": [45, 210, 0]},
         "components": [{"type": "DirectionalLight", "color": [1, 0.97, 0.92], "intensity": 0.65,
                         "ambient": [0.45, 0.44, 0.44]}]},
        {"id": "focus", "name": "Focus", "transform": {"position": [-0.25, 1.3, 0.35]}},
        {"id": "baker", "name": "Baker", "transform": {"rotation": [0, 150, 0]}},
    ]
    objects += baker_objects()
    # The stack on the baker's back, as the bag carries it: one above the other.
    height = 0.55
    for n, kind in enumerate(STACK):
        slot = "slot%d" % n
        objects.append({"id": slot, "name": "Stack%d" % n, "parent": "baker",
                        "transform": {"position": [0, height, -0.72], "scale": [2.2, 2.2, 2.2]}})
        objects += item_objects(kind, slot)
        height += 0.42
    return {"objects": objects}


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("make-icons: %s failed:\n%s%s" % (command[0], result.stdout, result.stderr))


def main():
    loafline = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/loafline")
    out = os.path.join(ROOT, "packaging/icons")
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        scene = os.path.join(work, "icon.json")
        with open(scene, "w", encoding="utf-8") as f:
            json.dump(icon_scene(), f, indent=1)
        shot = os.path.join(work, "shot.png")
        run(["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % (RENDER, RENDER), loafline, "--scene", scene,
             "--size", "%dx%d" % (RENDER, RENDER), "--frames", "3", "--screenshot", shot,
             "--data-dir", os.path.join(work, "data")])
        # A rounded square: the corners are made clear through a mask.
        rounded = os.path.join(work, "rounded.png")
        radius = RENDER // 6
        run(["convert", shot, "-alpha", "set", "(", "-size", "%dx%d" % (RENDER, RENDER), "xc:none", "-fill", "white",
             "-draw", "roundrectangle 0,0 %d,%d %d,%d" % (RENDER - 1, RENDER - 1, radius, radius), ")",
             "-compose", "DstIn", "-composite", rounded])
        for size in SIZES:
            icon = os.path.join(out, "loafline-%d.png" % size)
            run(["convert", rounded, "-filter", "Lanczos", "-resize", "%dx%d" % (size, size), "-strip", icon])
            print("packaging/icons/loafline-%d.png" % size)


if __name__ == "__main__":
    main()
