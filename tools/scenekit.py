"""Building blocks for the scene generators in tools/: a list of scene
objects, the writer that prints them the way our hand-kept scenes read (one
object a line where it fits, comments as section banners), and the common
components (labels, meshes).

    from scenekit import Scene
    s = Scene()
    s.comment("The room")
    s.obj("floor", "Floor", [{"type": "BoxCollider", "walkable": True}, s.mesh("Box", "#dcc8a0")], scale=[20, 1, 16])
    s.write("assets/scenes/room.json", "// A room.")

Everything written is checked against the component types the game
registers, docs/components.json (what `loafline --list-components` prints;
tools/write-scene-docs.py refreshes it): a type, field or enumeration value
the game does not know stops the generator before it writes.
"""

import json
import os

WIDTH = 118  # [characters] a line of the written scene


def compact(v):
    return json.dumps(v, separators=(", ", ": "), ensure_ascii=False)


def fmt(v, indent, col=None):
    """v printed from column col (indent when not given); its inner lines start at indent + 2."""
    col = indent if col is None else col
    c = compact(v)
    if col + len(c) <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return c
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        parts = [compact(k) + ": " + fmt(x, indent + 2, indent + 2 + len(compact(k)) + 2) for k, x in v.items()]
        return "{ " + (",\n" + pad).join(parts) + " }"
    parts = [fmt(x, indent + 2) for x in v]
    return "[\n" + pad + (",\n" + pad).join(parts) + " ]"


def fmt_object(o):
    c = compact(o)
    if 4 + len(c) + 1 <= WIDTH:
        return c
    head = {k: v for k, v in o.items() if k not in ("components", "transform")}
    line = compact(head)[:-1]
    rest = []
    if "transform" in o:
        rest.append('"transform": ' + compact(o["transform"]))
    if "components" in o:
        rest.append('"components": [')
    tail = ", ".join(rest)
    if 4 + len(line) + 2 + len(tail) <= WIDTH:
        text = line + ", " + tail
    else:
        text = line + ",\n      " + tail
    if "components" not in o:
        return text + "}"
    comps = [" " * 8 + fmt(x, 8) for x in o["components"]]
    return text + "\n" + ",\n".join(comps) + " ] }"


COMPONENTS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "docs", "components.json")
_types = None


def component_types():
    """The registered component types by name, from docs/components.json."""
    global _types
    if _types is None:
        with open(COMPONENTS) as f:
            _types = {t["name"]: t for t in json.load(f)["components"]}
    return _types


def _field(types, type_name, name):
    while type_name:
        t = types[type_name]
        for f in t["fields"]:
            if f["name"] == name:
                return f
        type_name = t.get("base")
    return None


def _check_value(schema, value, where):
    kind = schema["type"]
    if value is None and kind in ("reference", "template", "audioClip"):
        return
    ok = {"bool": lambda v: isinstance(v, bool),
          "int": lambda v: isinstance(v, int) and not isinstance(v, bool),
          "float": lambda v: isinstance(v, (int, float)) and not isinstance(v, bool),
          "text": lambda v: isinstance(v, str),
          "reference": lambda v: isinstance(v, str),
          "template": lambda v: isinstance(v, str),
          "vector2": lambda v: isinstance(v, list) and len(v) == 2,
          "vector3": lambda v: isinstance(v, list) and len(v) == 3,
          "rotation": lambda v: isinstance(v, list) and len(v) == 3,
          "color": lambda v: isinstance(v, str) or (isinstance(v, list) and len(v) in (3, 4)),
          "list": lambda v: isinstance(v, list),
          "record": lambda v: isinstance(v, dict),
          "calls": lambda v: isinstance(v, list)}.get(kind, lambda v: True)
    if not ok(value):
        raise ValueError("%s: %s is not a %s" % (where, json.dumps(value), kind))
    if kind == "enum" and isinstance(value, str) and value not in schema["values"]:
        raise ValueError("%s: %s is not one of %s" % (where, value, ", ".join(schema["values"])))
    if kind == "list":
        for i, item in enumerate(value):
            _check_value(schema["of"], item, "%s[%d]" % (where, i))
    if kind == "record":
        fields = {f["name"]: f for f in schema["fields"]}
        for key, item in value.items():
            if key not in fields:
                raise ValueError("%s: unknown field %s" % (where, key))
            _check_value(fields[key], item, where + "." + key)


def check(objects):
    """Raises ValueError naming the object, the component and the field of the
    first component the game would not load."""
    types = component_types()
    for o in objects:
        for c in o.get("components", []):
            where = "object %s: %s" % (o["id"], c.get("type"))
            t = types.get(c.get("type"))
            if t is None:
                raise ValueError(where + ": no such component type")
            if t["abstract"]:
                raise ValueError(where + ": the type is abstract")
            for key, value in c.items():
                if key in ("type", "enabled"):
                    continue
                f = _field(types, t["name"], key)
                if f is None:
                    raise ValueError("%s.%s: no such field" % (where, key))
                if f.get("injected"):
                    raise ValueError("%s.%s: the field is injected, not set in files" % (where, key))
                _check_value(f, value, "%s.%s" % (where, key))


def label(text, size=28, color=None, role=None):
    """A world label (a place's name, a price, a count). Its role ("Price", "Wish", "Sign", the default, or
    "Caption") decides which of two labels keeps its place when they would overlap on the screen."""
    c = {"type": "TextLabel", "text": text, "space": "World", "fontSize": size}
    if color:
        c["color"] = color
    if role:
        c["role"] = role
    return c


def mesh(kind, color, shadow=False):
    c = {"type": "MeshRenderer", "mesh": kind, "color": color}
    if shadow:
        c["castShadow"] = True
    return c


class Scene:
    """Scene objects in the order they are written; ids must be unique."""

    def __init__(self):
        self.items = []
        self.ids = set()

    def obj(self, id, name, components=None, pos=None, parent=None, active=True, tag=None, rot=None, scale=None):
        if id in self.ids:
            raise ValueError("duplicate scene object id " + id)
        self.ids.add(id)
        o = {"id": id, "name": name}
        if tag:
            o["tag"] = tag
        if parent:
            o["parent"] = parent
        if not active:
            o["active"] = False
        t = {}
        if pos is not None:
            t["position"] = [round(x, 3) for x in pos]
        if rot is not None:
            t["rotation"] = rot
        if scale is not None:
            t["scale"] = scale
        if t:
            o["transform"] = t
        if components:
            o["components"] = components
        self.items.append(o)
        return id

    def comment(self, text):
        self.items.append(text)

    def write(self, path, header):
        objs = [o for o in self.items if not isinstance(o, str)]
        check(objs)
        lines = [header, '{ "objects": [']
        last = objs[-1]
        first = True
        for o in self.items:
            if isinstance(o, str):
                if not first:
                    lines.append("")
                lines.append("    // ---- " + o + " " + "-" * max(3, 84 - len(o)))
                first = False
                continue
            comma = "" if o is last else ","
            lines.append("    " + fmt_object(o) + comma)
        lines.append("] }")
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")

    def feedback_services(self, parent):
        """The managers every game scene plays its feedback through: the sounds
        and music, the buy and money effects, the coin icons flying to the money
        label. The scene provides the objects they name (sound0 … sound3, music,
        buyFx, moneyFx, coinBurst, moneyIcon)."""
        groups = [("MoneyAdd", "coin", 0.8), ("Click1", "click", 1), ("Buy", "tick", 0.8), ("AddItem", "pop", 1),
                  ("Bought", "fanfare", 1), ("Garbage", "crunch", 1), ("MoneyAddEnd", "chime", 1),
                  ("TakeGarbage", "rustle", 1), ("GiveItem", "thud", 1), ("FoodDone", "ding-ding", 1),
                  ("ToOven", "whoosh", 1)]
        self.obj("audio", "AudioManager", [{"type": "AudioManager",
            "audioGroups": [{"clipType": g, "clips": ["../audio/%s.json" % f], "volume": v} for g, f, v in groups],
            "musicGroups": [{"clipType": "Main", "clips": ["../audio/theme.json"], "volume": 0.5}],
            "generalSources": ["sound0", "sound1", "sound2", "sound3"], "musicSource": "music"}], parent=parent)
        self.obj("effects", "FXManager", [{"type": "FXManager", "buyObjectFX": "buyFx", "moneyParticle": "moneyFx"}],
                 parent=parent)
        self.obj("moneyView", "MoneyViewManager", [{"type": "MoneyViewManager", "parentWrapper": "coinBurst",
            "moneyTarget": "moneyIcon", "moneyItemPrefab": "../templates/money-icon.json"}], parent=parent)
