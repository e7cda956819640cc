#!/usr/bin/env python3
"""Writes the road segment templates (Road_70xxx) and the finish road (SuccessRoad) under
Assets/GameMain/Resources_Release/Entities/Road/.

Segments are put together from the dispenser, gate and trap templates in Road/Gears and
Road/Traps, so a change there reaches every segment when this script runs again. Run it from
anywhere: python3 Assets-src/roads/make_roads.py
"""
import copy
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ROAD_DIR = os.path.join(ROOT, "Assets", "GameMain", "Resources_Release", "Entities", "Road")

HALF = 1.35  # the centre of a half-road gear
LENGTH = 100.0


def load(name):
    with open(os.path.join(ROAD_DIR, name + ".template"), encoding="utf-8") as f:
        text = re.sub(r"^\s*//.*$", "", f.read(), flags=re.M)
    return json.loads(text)


TEMPLATES = {}


def piece_template(name):
    if name not in TEMPLATES:
        TEMPLATES[name] = load(name)
    return TEMPLATES[name]


def prefixed(node, prefix, in_fields=False):
    """A copy of `node` whose object and component ids and references are unique in the file (a
    component's own fields named "id" are data and stay as they are)."""
    if isinstance(node, dict):
        out = {}
        for key, value in node.items():
            if key == "id" and not in_fields:
                out[key] = "%s_%s" % (prefix, value)
            elif key == "ref":
                out[key] = "%s_%s" % (prefix, value)
            else:
                out[key] = prefixed(value, prefix, in_fields or key == "fields")
        return out
    if isinstance(node, list):
        return [prefixed(v, prefix, in_fields) for v in node]
    return node


class Segment:
    def __init__(self, road_id, comment, surface, accent):
        self.road_id = road_id
        self.comment = comment
        self.surface = surface
        self.accent = accent
        self.children = []
        self.count = 0

    def add(self, template, x, z, name=None, rotate=None):
        self.count += 1
        obj = prefixed(copy.deepcopy(piece_template(template)), "p%d" % self.count)
        obj["name"] = name or obj.get("name", template.split("/")[-1])
        t = {"localPosition": [x, 0, z]}
        if rotate:
            t["localEulerAngles"] = rotate
        obj["transform"] = t
        self.children.append(obj)
        return obj

    def gate_pair(self, left, right, z):
        self.add("Gears/" + left, -HALF, z)
        self.add("Gears/" + right, HALF, z)

    def pickup(self, x, z):
        self.count += 1
        self.children.append({"name": "PickupPoint", "transform": {"localPosition": [x, 0, z]},
                              "components": [{"type": "PropFrimbleGenerator"}]})

    def pickups(self, x, z, n, step=2.0):
        for i in range(n):
            self.pickup(x, z + i * step)

    def ground(self):
        parts = []
        parts.append(box("Surface", [0, -0.25, LENGTH / 2], [6.4, 0.5, LENGTH], self.surface))
        for side in (-1, 1):
            parts.append(rounded("Rail", [side * 3.35, 0.18, LENGTH / 2], [0.3, 0.36, LENGTH], self.accent, 0.12))
        # Soft bands across the road every ten units, so that speed reads on screen.
        for i in range(5):
            z = 10 + i * 20
            parts.append(box("Band", [0, 0.005, z], [6.4, 0.01, 10], shade(self.surface, 0.94), unlit=False))
        # Dashes down the middle.
        for i in range(0, int(LENGTH), 5):
            parts.append(box("Dash", [0, 0.012, i + 2.5], [0.14, 0.01, 2.2], "#FFFFFF"))
        return parts

    def write(self):
        root = {"name": "Road_%d" % self.road_id, "tag": "Road",
                "children": [{"name": "Ground", "children": self.ground()}] + self.children}
        path = os.path.join(ROAD_DIR, "Road_%d.template" % self.road_id)
        write(path, self.comment, root)


def shade(color, f):
    c = color.lstrip("#")
    rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join("%02X" % max(0, min(255, int(v * f))) for v in rgb)


def mesh_obj(name, pos, mesh, color, rot=None, scale=None, unlit=False, extra=None, active=True):
    t = {"localPosition": pos}
    if rot:
        t["localEulerAngles"] = rot
    if scale:
        t["localScale"] = scale
    mat = {"name": name, "color": color}
    if unlit:
        mat["unlit"] = True
    if extra:
        mat.update(extra)
    o = {"name": name, "transform": t,
         "components": [{"type": "MeshFilter", "fields": {"mesh": mesh}},
                        {"type": "MeshRenderer", "fields": {"materials": [mat]}}]}
    if not active:
        o["active"] = False
    return o


def box(name, pos, size, color, **kw):
    return mesh_obj(name, pos, {"shape": "box", "size": size}, color, **kw)


def rounded(name, pos, size, color, radius=0.1, **kw):
    return mesh_obj(name, pos, {"shape": "roundedBox", "size": size, "radius": radius}, color, **kw)


def sphere(name, pos, radius, color, **kw):
    return mesh_obj(name, pos, {"shape": "sphere", "radius": radius, "segments": 24, "rings": 16}, color, **kw)


def capsule(name, pos, radius, height, color, **kw):
    return mesh_obj(name, pos, {"shape": "capsule", "radius": radius, "height": height, "segments": 20}, color, **kw)


def cylinder(name, pos, radius, height, color, **kw):
    return mesh_obj(name, pos, {"shape": "cylinder", "radius": radius, "height": height, "segments": 28}, color, **kw)


def write(path, comment, root):
    text = json.dumps(root, ensure_ascii=False, indent=1, separators=(",", ": "))
    # Short lists of numbers on one line.
    text = re.sub(r"\[\s+([-0-9.e,\s]+?)\s+\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
    with open(path, "w", encoding="utf-8") as f:
        f.write("// " + comment + "\n// Written by Assets-src/roads/make_roads.py; edit the script, not this file.\n")
        f.write(text + "\n")


# ------------------------------------------------------------------------------------------------
# The fourteen segments. Type 2 opens every level; the higher the type, the harder the road. Each
# pair of dispensers of one kind hands its two halves different ids, so left or right is a choice.

def segments():
    out = []

    s = Segment(70201, "Road type 2, variant 1: a cream run. Gather the spare cones, then three cream pairs.",
                "#F9DCE6", "#FF9FBE")
    s.pickups(0, 14, 3)
    s.gate_pair("GearCream", "GearCream", 30)
    s.pickups(-1.5, 40, 2)
    s.pickups(1.5, 40, 2)
    s.gate_pair("GearCream", "GearCream", 52)
    s.pickups(0, 62, 3)
    s.gate_pair("GearCream", "GearCream", 76)
    s.gate_pair("GearCandy", "GearCandy", 90)
    out.append(s)

    s = Segment(70202, "Road type 2, variant 2: the first road of every level. Spare cones, cream, then candy or fruit.",
                "#FBE3EC", "#FFB3CB")
    s.pickups(0, 16, 3)
    s.gate_pair("GearCream", "GearCream", 32)
    s.pickups(-1.6, 42, 3)
    s.pickups(1.6, 50, 3)
    s.gate_pair("GearCream", "GearCream", 62)
    s.gate_pair("GearCandy", "GearFruit", 78)
    s.pickups(0, 88, 2)
    out.append(s)

    s = Segment(70301, "Road type 3, variant 1: choices. Cream left or right, then a cone upgrade gate against fruit.",
                "#E3F1FF", "#8FC8FF")
    s.pickups(-1.6, 10, 2)
    s.gate_pair("GearCream", "GearCream", 22)
    s.gate_pair("GearFruit", "GearFruit", 36)
    s.pickups(1.6, 46, 3)
    s.gate_pair("GearUpgradeLower", "GearFruit", 60)
    s.pickups(0, 70, 2)
    s.gate_pair("GearCream", "GearCandy", 84)
    out.append(s)

    s = Segment(70302, "Road type 3, variant 2: a top upgrade against more cream, and candy to finish.",
                "#E6F4FF", "#9ED0FF")
    s.gate_pair("GearCream", "GearCream", 14)
    s.pickups(0, 24, 3)
    s.gate_pair("GearUpgradeUpper", "GearCream", 40)
    s.gate_pair("GearCandy", "GearCandy", 56)
    s.pickups(-1.6, 66, 2)
    s.gate_pair("GearFruit", "GearUpgradeLower", 80)
    out.append(s)

    s = Segment(70401, "Road type 4, variant 1: the first walls. One half is blocked; the other has the cream.",
                "#FFF1D6", "#FFC46B")
    s.pickups(0, 10, 2)
    s.add("Traps/TrapWall", -HALF, 24)
    s.add("Gears/GearCream", HALF, 24)
    s.gate_pair("GearFruit", "GearCandy", 38)
    s.pickups(-1.6, 48, 3)
    s.add("Gears/GearCream", -HALF, 62)
    s.add("Traps/TrapWall", HALF, 62)
    s.pickups(1.6, 72, 2)
    s.gate_pair("GearUpgradeLower", "GearUpgradeLower", 86)
    out.append(s)

    s = Segment(70402, "Road type 4, variant 2: spikes in the middle lane between two rounds of dispensers.",
                "#FFF3DD", "#FFCC80")
    s.gate_pair("GearCream", "GearCream", 14)
    s.add("Traps/TrapSpiked", 0, 28)
    s.pickups(-2.0, 36, 2)
    s.pickups(2.0, 36, 2)
    s.gate_pair("GearCandy", "GearFruit", 50)
    s.add("Traps/TrapWall", -HALF, 64)
    s.pickups(1.6, 64, 2)
    s.gate_pair("GearUpgradeUpper", "GearUpgradeUpper", 82)
    out.append(s)

    s = Segment(70501, "Road type 5, variant 1: a hole to go round, and a sell gate that pays but takes frimbles.",
                "#E9FBEA", "#7EE081")
    s.pickups(0, 10, 3)
    s.add("Traps/TrapHole", -1.4, 24)
    s.add("Gears/GearCream", HALF, 34)
    s.add("Gears/GearCandy", -HALF, 34)
    s.add("Gears/GearSell", -HALF, 50)
    s.add("Gears/GearFruit", HALF, 50)
    s.add("Traps/TrapHole", 1.4, 64)
    s.pickups(-1.6, 70, 2)
    s.gate_pair("GearUpgradeLower", "GearCream", 84)
    out.append(s)

    s = Segment(70502, "Road type 5, variant 2: holes on both sides of a narrow middle and a sell gate on the right.",
                "#EDFCEE", "#8FE592")
    s.gate_pair("GearCream", "GearCream", 12)
    s.add("Traps/TrapHole", -1.9, 26)
    s.add("Traps/TrapHole", 1.9, 26)
    s.pickups(0, 34, 3)
    s.add("Gears/GearUpgradeUpper", -HALF, 50)
    s.add("Gears/GearSell", HALF, 50)
    s.add("Traps/TrapSpiked", 1.4, 64)
    s.gate_pair("GearFruit", "GearCandy", 78)
    s.pickups(-1.6, 88, 2)
    out.append(s)

    s = Segment(70601, "Road type 6, variant 1: a trap gauntlet. Walls switch sides; the spare cones show the way.",
                "#F1E8FF", "#B79CFF")
    s.gate_pair("GearCream", "GearCream", 10)
    for i, z in enumerate((24, 34, 44, 54)):
        side = -1 if i % 2 == 0 else 1
        s.add("Traps/TrapWall", side * HALF, z)
        s.pickup(-side * 1.6, z - 3)
    s.gate_pair("GearCandy", "GearFruit", 68)
    s.add("Traps/TrapSpiked", 0, 80)
    s.gate_pair("GearUpgradeLower", "GearUpgradeUpper", 92)
    out.append(s)

    s = Segment(70602, "Road type 6, variant 2: a saw running across the road, then walls and a wheel.",
                "#F3EBFF", "#C3ADFF")
    s.pickups(0, 10, 2)
    s.add("Traps/TrapSawtooth", 0, 24)
    s.gate_pair("GearCream", "GearCream", 36)
    s.add("Traps/TrapWall", -HALF, 48)
    s.add("Traps/TrapWheel", 1.6, 56)
    s.pickups(-1.6, 58, 2)
    s.gate_pair("GearFruit", "GearFruit", 70)
    s.add("Traps/TrapSpiked", -1.4, 82)
    s.gate_pair("GearCandy", "GearUpgradeUpper", 92)
    out.append(s)

    s = Segment(70701, "Road type 7, variant 1: holes to avoid under a swinging hammer, with rich dispensers between.",
                "#FFE9E3", "#FF9C85")
    s.gate_pair("GearCream", "GearCream", 10)
    s.add("Traps/TrapHole", 0, 22)
    s.pickups(-2.1, 20, 2)
    s.add("Traps/TrapHammer", 0, 36)
    s.gate_pair("GearUpgradeLower", "GearUpgradeLower", 48)
    s.add("Traps/TrapHole", -1.5, 60)
    s.add("Traps/TrapHole", 1.5, 68)
    s.gate_pair("GearCandy", "GearFruit", 80)
    s.add("Gears/GearSell", -HALF, 92)
    s.pickups(1.6, 90, 2)
    out.append(s)

    s = Segment(70702, "Road type 7, variant 2: wheels and a hammer, then a top upgrade worth the risk.",
                "#FFEDE8", "#FFAA96")
    s.pickups(0, 10, 3)
    s.add("Traps/TrapWheel", -1.6, 24)
    s.gate_pair("GearCream", "GearCream", 34)
    s.add("Traps/TrapHammer", 0, 46)
    s.add("Traps/TrapWheel", 1.6, 58)
    s.pickups(-1.6, 58, 2)
    s.gate_pair("GearUpgradeUpper", "GearFruit", 72)
    s.add("Traps/TrapHole", 0, 84)
    s.gate_pair("GearCandy", "GearCandy", 94)
    out.append(s)

    s = Segment(70801, "Road type 8, variant 1: the hardest stretch. Saws, spikes and holes guard the best gates.",
                "#E0FAF7", "#5FD6C8")
    s.gate_pair("GearCream", "GearCream", 10)
    s.add("Traps/TrapSawtooth", 0, 22)
    s.add("Traps/TrapHole", -1.5, 32)
    s.add("Traps/TrapSpiked", 1.4, 32)
    s.pickups(0, 40, 2)
    s.gate_pair("GearUpgradeLower", "GearUpgradeUpper", 52)
    s.add("Traps/TrapWall", -HALF, 64)
    s.add("Traps/TrapWheel", 1.6, 70)
    s.add("Gears/GearSell", HALF, 82)
    s.add("Gears/GearFruit", -HALF, 82)
    s.add("Traps/TrapHammer", 0, 94)
    out.append(s)

    s = Segment(70802, "Road type 8, variant 2: a hole in the middle, walls at the sides, and the last choice of gates.",
                "#E4FBF8", "#6EDCCF")
    s.pickups(-1.6, 10, 2)
    s.pickups(1.6, 10, 2)
    s.add("Traps/TrapHole", 0, 22)
    s.add("Traps/TrapWall", -HALF, 32)
    s.add("Traps/TrapWall", HALF, 40)
    s.gate_pair("GearCream", "GearCandy", 52)
    s.add("Traps/TrapSawtooth", 0, 64)
    s.gate_pair("GearUpgradeUpper", "GearUpgradeLower", 76)
    s.add("Traps/TrapHole", -1.9, 88)
    s.add("Traps/TrapHole", 1.9, 88)
    s.pickups(0, 92, 2)
    out.append(s)
    return out


if __name__ == "__main__":
    for segment in segments():
        segment.write()
    import make_finish  # noqa: E402  (beside this script)
    make_finish.main()
