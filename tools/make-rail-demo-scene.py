#!/usr/bin/env python3
"""Writes assets/scenes/rail-demo.json: the rail traffic demo.

A 4 x 4 grid of junctions joined by one-way curved rails (rows alternate
east and west, columns south and north, so every junction reaches every
other), ten vehicles driving to random junctions, and a guide arrow that
runs along a rail of its own. Edit the numbers here and run it again:

    python3 tools/make-rail-demo-scene.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import check  # noqa: E402

SIZE = 4            # junctions per side (even, so the one-way grid is connected)
SPACING = 12.0      # [units] between neighbouring junctions
TANGENT = 0.3       # handle length as a share of the spacing
VEHICLES = [        # (column, row, colour, cruising speed)
    (0, 0, "#e0483a", 3.0), (1, 0, "#3aa1e0", 3.4), (3, 0, "#e0b83a", 2.8), (2, 1, "#5ec46a", 3.2),
    (0, 2, "#c45ec0", 3.0), (3, 1, "#ff8a3a", 3.6), (1, 2, "#2f6fff", 2.6), (2, 3, "#8ad0c8", 3.0),
    (0, 3, "#f0f0f0", 3.3), (3, 3, "#a0522d", 2.9),
]
ARROW_BONES = 12
ARROW_BONE_SPACING = 0.6  # [units]; with the arrow's speed this sets the bones' start delays
ARROW_SPEED = 3.0


def position(column, row):
    return [(column - (SIZE - 1) / 2) * SPACING, 0.0, (row - (SIZE - 1) / 2) * SPACING]


def row_direction(row):
    return (1.0, 0.0) if row % 2 == 0 else (-1.0, 0.0)     # east or west


def column_direction(column):
    return (0.0, -1.0) if column % 2 == 0 else (0.0, 1.0)  # south or north


def yaw(direction):
    """Euler y angle [degrees] that turns +z to face direction (x, z)."""
    return math.degrees(math.atan2(direction[0], direction[1]))


def junction_heading(column, row):
    """Every rail passes a junction along one diagonal, so turns are smooth."""
    h = row_direction(row)
    v = column_direction(column)
    return (h[0] + v[0], h[1] + v[1])


def edges():
    for row in range(SIZE):
        dx = int(row_direction(row)[0])
        for column in range(SIZE):
            if 0 <= column + dx < SIZE:
                yield (column, row), (column + dx, row)
    for column in range(SIZE):
        dz = int(column_direction(column)[1])
        for row in range(SIZE):
            if 0 <= row + dz < SIZE:
                yield (column, row), (column, row + dz)


def check_connected(links):
    nodes = {(c, r) for c in range(SIZE) for r in range(SIZE)}
    for start in nodes:
        seen = {start}
        pending = [start]
        while pending:
            here = pending.pop()
            for a, b in links:
                if a == here and b not in seen:
                    seen.add(b)
                    pending.append(b)
        assert seen == nodes, f"junction {start} does not reach every other"


def main():
    links = list(edges())
    check_connected(links)
    objects = [
        {"id": "camera", "name": "Camera", "transform": {"position": [0, 46, -32]},
         "components": [{"type": "Camera", "fieldOfView": 50, "near": 0.3, "far": 300,
                         "backgroundColor": "#2b3440", "target": "focus", "offset": [0, 46, -30]}]},
        {"id": "sun", "name": "Sun", "transform": {"rotation": [50, 150, 0]},
         "components": [{"type": "DirectionalLight", "color": [1, 0.97, 0.9], "intensity": 0.6,
                         "ambient": [0.42, 0.42, 0.45]}]},
        {"id": "focus", "name": "Focus", "transform": {"position": [0, 0, -2]}},
        {"id": "floor", "name": "Floor", "transform": {"position": [0, -0.1, 0], "scale": [56, 0.2, 56]},
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#c9d3bd"}]},
        {"id": "title", "name": "Title",
         "components": [{"type": "TextLabel", "text": "Rail traffic: %d vehicles on a %d x %d junction grid"
                         % (len(VEHICLES), SIZE, SIZE), "fontSize": 24, "anchor": [0.5, 0.05]}]},
        {"id": "grid", "name": "Grid",
         "components": [{"type": "RailNavigationGrid", "autoDetectRails": True, "tolerance": 0.1}]},
    ]
    for column in range(SIZE):
        for row in range(SIZE):
            p = position(column, row)
            objects.append({"id": f"junction{column}{row}", "name": f"Junction{column}{row}",
                            "transform": {"position": [p[0], 0.01, p[2]], "scale": [1.4, 0.04, 1.4]},
                            "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#46515e"}]})
    for (a, b) in links:
        name = f"Rail{a[0]}{a[1]}-{b[0]}{b[1]}"
        rail_id = name.lower()
        objects.append({"id": rail_id, "name": name, "parent": "grid",
                        "components": [{"type": "Rail", "railMotionType": "Bezier", "quality": 10},
                                       {"type": "MeshRenderer", "mesh": "Custom", "color": "#5a6b7d"},
                                       {"type": "RailStrip", "width": 0.5, "lift": 0.02, "sampleSpacing": 0.5}]})
        for index, junction in enumerate((a, b)):
            objects.append({"id": f"{rail_id}-p{index}", "name": f"{name}-point{index}", "parent": rail_id,
                            "transform": {"position": position(*junction),
                                          "rotation": [0, round(yaw(junction_heading(*junction)), 3), 0]},
                            "components": [{"type": "RailPoint", "BezierTangentLength": TANGENT * SPACING}]})
    for index, (column, row, colour, speed) in enumerate(VEHICLES):
        vehicle = f"vehicle{index}"
        objects.append({"id": vehicle, "name": f"Vehicle{index}", "transform": {"position": position(column, row)},
                        "components": [
                            {"type": "RailPointController", "controlRotation": True, "speed": speed,
                             "acceleration": 1.5, "lookAhead": 4},
                            {"type": "DemoRailVehicle", "navigationGrid": "grid", "brakeOnArrival": True,
                             "stuckLabel": f"{vehicle}-label"},
                            {"type": "RailDynamicReaction", "innerObject": f"{vehicle}-tilt", "reactionAmp": 0.12, "springK": 4.0,
                             "reactionLimit": 0.5, "bankingCorrection": 1.0, "bodyLift": 0.3}]})
        objects.append({"id": f"{vehicle}-tilt", "name": f"Vehicle{index}-tilt", "parent": vehicle})
        objects.append({"id": f"{vehicle}-box", "name": f"Vehicle{index}-box", "parent": f"{vehicle}-tilt",
                        "transform": {"position": [0, 0.4, 0], "scale": [0.9, 0.6, 1.6]},
                        "components": [{"type": "MeshRenderer", "mesh": "Box", "color": colour,
                                        "castShadow": True}]})
        objects.append({"id": f"{vehicle}-label", "name": f"Vehicle{index}-label", "parent": vehicle,
                        "transform": {"position": [0, 1.6, 0]},
                        "components": [{"type": "TextLabel", "text": "", "space": "World", "fontSize": 26,
                                        "color": "#ffe27a"}]})

    # The guide: a rail of its own (not in the grid) and an arrow that crawls along it.
    guide = [([-22, 0, -24], 30), ([-8, 0, -10], 60), ([8, 0, 6], 20), ([22, 0, 24], 45)]
    objects.append({"id": "guideRail", "name": "GuideRail", "transform": {"position": [0, 0.03, 0]},
                    "components": [{"type": "Rail", "quality": 10},
                                   {"type": "MeshRenderer", "mesh": "Custom", "color": [1.0, 0.9, 0.6, 0.5]},
                                   {"type": "RailStrip", "width": 0.12, "lift": 0.0, "sampleSpacing": 0.5}]})
    for index, (point, heading) in enumerate(guide):
        objects.append({"id": f"guide-p{index}", "name": f"GuideRail-point{index}", "parent": "guideRail",
                        "transform": {"position": point, "rotation": [0, heading, 0]},
                        "components": [{"type": "RailPoint", "BezierTangentLength": 6}]})
    bones = [f"arrow-bone{i}" for i in range(ARROW_BONES)]
    objects.append({"id": "arrowHead", "name": "GuideArrowHead",
                    "components": [{"type": "RailPointController", "controlRotation": True}]})
    objects.append({"id": "arrow", "name": "GuideArrow",
                    "components": [
                        {"type": "SkinnedMeshRenderer", "color": [1.0, 0.82, 0.23, 0.9]},
                        {"type": "RailArrow", "rail": "guideRail", "meshRenderer": "arrow", "points": bones,
                         "pointTimeOffset": [round(ARROW_BONE_SPACING / ARROW_SPEED, 3)] * ARROW_BONES,
                         "frontPoint": "arrowHead", "speed": ARROW_SPEED, "playOnStart": True},
                        {"type": "RailArrowMesh", "width": 0.8, "headWidth": 1.8, "headLength": 1.5, "lift": 0.05}]})
    for i, bone in enumerate(bones):
        objects.append({"id": bone, "name": f"GuideArrow-bone{i}", "parent": "arrow",
                        "transform": {"position": [0, 0, -ARROW_BONE_SPACING * i]}})

    check(objects)
    out = os.path.join(os.path.dirname(__file__), "..", "assets", "scenes", "rail-demo.json")
    with open(out, "w") as file:
        file.write("// The rail traffic demo, written by tools/make-rail-demo-scene.py: edit that and run it again.\n")
        file.write('{ "objects": [\n')
        file.write(",\n".join("  " + json.dumps(item) for item in objects))
        file.write("\n] }\n")


if __name__ == "__main__":
    main()
