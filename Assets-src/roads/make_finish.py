"""The finish road (entity 70001): three customers, the triggers, the money stack and the two
eater variants. Written by make_roads.py."""
import os

from make_roads import (ROAD_DIR, box, capsule, cylinder, mesh_obj, rounded, sphere, shade, write)

LENGTH = 70.0
CUSTOMERS = [  # (x, z, shirt, skin, hair); each faces the road
    (3.9, 14, "#5CC8FF", "#FFD7B5", "#6B3E26"),
    (-3.9, 22, "#FFB347", "#F1C27D", "#2E1B10"),
    (3.9, 30, "#B58CFF", "#FFE0C4", "#E0A030"),
]
TEXT_TRIGGERS_Z = [12, 20, 28]
TEXT2_Z = 34
STOP_CAMERA_Z = 44
FORCE_FLY_Z = 48
END_Z = 50
EATER_Z = 61


def clip(name, loop, curves):
    return {"clip": {"name": name, "loop": loop, "curves": curves}, "fadeDuration": 0.15}


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}


def trigger_obj(name, z, size, comp, center=None, trig_id=None, width=6.4):
    cid = trig_id or name
    fields = dict(comp.get("fields", {}))
    return {"name": name, "id": cid, "layer": "Trigger", "transform": {"localPosition": [0, 0, z]},
            "components": [
                {"type": "BoxCollider", "id": cid + "Collider",
                 "fields": {"isTrigger": True, "size": size, "center": center or [0, size[1] / 2, 0]}},
                {"type": comp["type"], "fields": fields}]}


def customer(i, x, z, shirt, skin, hair):
    face = -1 if x > 0 else 1  # +1: looks towards +x
    yaw = -90 if x > 0 else 90
    model = {"name": "Model", "children": [
        capsule("Body", [0, 1.05, 0], 0.42, 1.3, shirt),
        sphere("Head", [0, 2.05, 0], 0.42, skin),
        sphere("Hair", [0, 2.22, 0.06], 0.4, hair, scale=[1.05, 0.75, 1.05]),
        sphere("EyeL", [-0.15, 2.1, -0.37], 0.06, "#2B1B2F"),
        sphere("EyeR", [0.15, 2.1, -0.37], 0.06, "#2B1B2F"),
        sphere("CheekL", [-0.26, 1.96, -0.33], 0.07, "#FF9AA8"),
        sphere("CheekR", [0.26, 1.96, -0.33], 0.07, "#FF9AA8"),
        rounded("Smile", [0, 1.9, -0.4], [0.2, 0.05, 0.04], "#B0305A", 0.02),
        capsule("LegL", [-0.18, 0.32, 0], 0.14, 0.64, "#3C4A78"),
        capsule("LegR", [0.18, 0.32, 0], 0.14, 0.64, "#3C4A78"),
        {"name": "ArmL", "transform": {"localPosition": [-0.48, 1.5, 0], "localEulerAngles": [0, 0, -20]},
         "children": [capsule("Sleeve", [0, -0.35, 0], 0.12, 0.7, shirt), sphere("Hand", [0, -0.72, 0], 0.13, skin)]},
        # The right arm holds its hand out over the road, where the frimble lands.
        {"name": "ArmR", "transform": {"localPosition": [0.48, 1.5, 0], "localEulerAngles": [-70, 0, 0]},
         "children": [capsule("Sleeve", [0, -0.35, 0], 0.12, 0.7, shirt), sphere("Hand", [0, -0.72, 0], 0.13, skin),
                      {"name": "Target%d" % i, "id": "target%d" % i,
                       "transform": {"localPosition": [0, -0.85, 0], "localScale": [0.8, 0.8, 0.8]}}]},
    ]}
    return {"name": "Customer%d" % i, "transform": {"localPosition": [x, 0, z], "localEulerAngles": [0, yaw, 0]},
            "components": [{"type": "ClipPlayer", "id": "customerPlayer%d" % i}],
            "children": [rounded("Stand", [0, 0.08, 0], [1.3, 0.16, 1.3], "#FFFFFF", 0.06), model]}


def customer_clips():
    idle = clip("Idle", True, [
        curve("Model", "localPosition.y", [(0, 0), (0.6, 0.06), (1.2, 0)]),
        curve("Model/ArmL", "localEulerAngles.z", [(0, -20), (0.6, -26), (1.2, -20)]),
    ])
    happy = clip("Happy", True, [
        curve("Model", "localPosition.y", [(0, 0), (0.18, 0.55), (0.36, 0), (0.54, 0.35), (0.72, 0)]),
        curve("Model/ArmL", "localEulerAngles.z", [(0, -20), (0.18, -150), (0.36, -120), (0.54, -150), (0.72, -120)]),
        curve("Model/Smile", "localScale.y", [(0, 1), (0.2, 2.6), (0.72, 2.6)]),
    ])
    return {"type": "ClipCollection", "id": "customerClips", "fields": {"clipGroup": [idle, happy]}}


def eater_clips(body, mouth, arms):
    """Clips 0 idle, 1 eating, 2 rating 3, 3 rating 4, 4 rating 5, 5 rating 2, 6 rating 1."""
    m = "Model/" + mouth
    al, ar = "Model/" + arms[0], "Model/" + arms[1]
    shut, wide = 0.25, 1.0
    clips = [
        clip("Idle", True, [
            curve("Model", "localScale.y", [(0, 1), (0.8, 1.04), (1.6, 1)]),
            curve(m, "localScale.y", [(0, shut), (1.6, shut)]),
            curve(al, "localEulerAngles.z", [(0, 25), (0.8, 32), (1.6, 25)]),
            curve(ar, "localEulerAngles.z", [(0, -25), (0.8, -32), (1.6, -25)]),
        ]),
        clip("Eat", True, [
            curve(m, "localScale.y", [(0, wide), (0.25, 0.8), (0.5, wide)]),
            curve("Model", "localEulerAngles.x", [(0, -6), (0.5, -6)]),
            curve(al, "localEulerAngles.z", [(0, 70), (0.25, 80), (0.5, 70)]),
            curve(ar, "localEulerAngles.z", [(0, -70), (0.25, -80), (0.5, -70)]),
        ]),
        clip("Rating3", False, [  # content: two nods, a satisfied smile
            curve(m, "localScale.y", [(0, wide), (0.3, 0.45), (1.6, 0.45)]),
            curve("Model", "localEulerAngles.x", [(0, 0), (0.3, 10), (0.6, 0), (0.9, 10), (1.2, 0)]),
            curve(al, "localEulerAngles.z", [(0, 25), (1.6, 25)]),
            curve(ar, "localEulerAngles.z", [(0, -25), (1.6, -25)]),
        ]),
        clip("Rating4", False, [  # happy: bounces with its arms up
            curve(m, "localScale.y", [(0, 0.7), (1.8, 0.7)]),
            curve("Model", "localPosition.y", [(0, 0), (0.3, 0.9), (0.6, 0), (0.9, 0.9), (1.2, 0)]),
            curve(al, "localEulerAngles.z", [(0, 25), (0.3, 140), (1.2, 140), (1.8, 120)]),
            curve(ar, "localEulerAngles.z", [(0, -25), (0.3, -140), (1.2, -140), (1.8, -120)]),
        ]),
        clip("Rating5", False, [  # delighted: a spinning jump, hearts out
            curve(m, "localScale.y", [(0, wide), (2.0, wide)]),
            curve("Model", "localPosition.y", [(0, 0), (0.4, 2.0), (0.8, 0), (1.1, 0.6), (1.4, 0)]),
            curve("Model", "localEulerAngles.y", [(0, 0), (0.8, 360), (2.0, 360)]),
            curve(al, "localEulerAngles.z", [(0, 150), (0.3, 120), (0.6, 150), (0.9, 120), (1.2, 150)]),
            curve(ar, "localEulerAngles.z", [(0, -150), (0.3, -120), (0.6, -150), (0.9, -120), (1.2, -150)]),
            curve("Model/Hearts", "active", [(0, 1), (2.0, 1)]),
            curve("Model/Hearts", "localPosition.y", [(0, 0), (2.0, 1.5)]),
        ]),
        clip("Rating2", False, [  # unimpressed: a small shrug, mouth to one side
            curve(m, "localScale.y", [(0, 0.3), (1.6, 0.3)]),
            curve(m, "localScale.x", [(0, 1), (0.3, 0.5), (1.6, 0.5)]),
            curve("Model", "localEulerAngles.z", [(0, 0), (0.4, 8), (1.6, 8)]),
            curve(al, "localEulerAngles.z", [(0, 25), (0.4, 60), (0.8, 25)]),
            curve(ar, "localEulerAngles.z", [(0, -25), (0.4, -60), (0.8, -25)]),
        ]),
        clip("Rating1", False, [  # sad: slumps, mouth a small o, arms hang
            curve(m, "localScale.y", [(0, 0.35), (1.8, 0.35)]),
            curve(m, "localScale.x", [(0, 1), (0.4, 0.35), (1.8, 0.35)]),
            curve("Model", "localScale.y", [(0, 1), (0.6, 0.88), (1.8, 0.88)]),
            curve("Model", "localEulerAngles.x", [(0, 0), (0.6, 12), (1.8, 12)]),
            curve(al, "localEulerAngles.z", [(0, 25), (0.6, 5), (1.8, 5)]),
            curve(ar, "localEulerAngles.z", [(0, -25), (0.6, -5), (1.8, -5)]),
        ]),
    ]
    return clips


def hearts():
    return {"name": "Hearts", "active": False, "children": [
        sphere("Heart", [-2.4, 6.0, -1.0], 0.32, "#FF4F7B", extra={"emission": [0.4, 0.05, 0.1, 1]}),
        sphere("Heart", [2.5, 6.4, -0.8], 0.28, "#FF4F7B", extra={"emission": [0.4, 0.05, 0.1, 1]}),
        sphere("Heart", [0.2, 7.3, -1.2], 0.36, "#FF6F91", extra={"emission": [0.4, 0.05, 0.1, 1]}),
        sphere("Sparkle", [-1.4, 7.0, -1.6], 0.18, "#FFE36E", extra={"emission": [0.6, 0.5, 0.1, 1]}),
        sphere("Sparkle", [1.6, 7.6, -1.4], 0.16, "#FFE36E", extra={"emission": [0.6, 0.5, 0.1, 1]}),
    ]}


def mouth(name, y, z, width, color, mouth_id):
    return {"name": name, "transform": {"localPosition": [0, y, z], "localScale": [1, 0.25, 1]}, "children": [
        sphere("Opening", [0, 0, 0], 1.0, "#5A1230", scale=[width, 1.0, 0.55]),
        sphere("Tongue", [0, -0.45, -0.2], 0.6, "#FF7A9A", scale=[width * 0.9, 0.5, 0.6]),
        rounded("Teeth", [0, 0.78, -0.35], [width * 1.1, 0.3, 0.2], "#FFFFFF", 0.08),
        rounded("Lip", [0, 0, 0.05], [width * 2.05, 0.16, 1.0], color, 0.08),
        {"name": "MouthPoint", "id": mouth_id, "transform": {"localPosition": [0, 0, -0.4], "localScale": [0.55, 0.55, 0.55]}},
    ]}


def big_man_1():
    pink, light = "#FF8FB8", "#FFD3E2"
    model = {"name": "Model", "children": [
        sphere("Body", [0, 3.2, 0], 3.0, pink, scale=[1.05, 1.0, 0.85]),
        sphere("Belly", [0, 2.6, -1.55], 1.9, light, scale=[1.0, 0.95, 0.45]),
        sphere("FootL", [-1.3, 0.35, -0.6], 0.9, shade(pink, 0.85), scale=[1, 0.45, 1.3]),
        sphere("FootR", [1.3, 0.35, -0.6], 0.9, shade(pink, 0.85), scale=[1, 0.45, 1.3]),
        sphere("EyeL", [-1.05, 5.0, -2.05], 0.62, "#FFFFFF"),
        sphere("EyeR", [1.05, 5.0, -2.05], 0.62, "#FFFFFF"),
        sphere("PupilL", [-1.0, 5.0, -2.6], 0.3, "#2B1B2F"),
        sphere("PupilR", [1.0, 5.0, -2.6], 0.3, "#2B1B2F"),
        sphere("ShineL", [-0.88, 5.15, -2.85], 0.09, "#FFFFFF", unlit=True),
        sphere("ShineR", [1.12, 5.15, -2.85], 0.09, "#FFFFFF", unlit=True),
        sphere("CheekL", [-1.9, 4.0, -2.0], 0.38, "#FF5C8A", scale=[1, 0.6, 0.4]),
        sphere("CheekR", [1.9, 4.0, -2.0], 0.38, "#FF5C8A", scale=[1, 0.6, 0.4]),
        sphere("HornL", [-1.6, 6.0, 0], 0.42, "#FFE36E"),
        sphere("HornR", [1.6, 6.0, 0], 0.42, "#FFE36E"),
        mouth("Mouth", 3.5, -2.35, 1.3, shade(pink, 0.8), "mouthPoint1"),
        {"name": "ArmL", "transform": {"localPosition": [-3.0, 3.4, -0.3], "localEulerAngles": [0, 0, 25]},
         "children": [capsule("Arm", [0, -1.0, 0], 0.5, 2.0, pink), sphere("Hand", [0, -2.0, 0], 0.6, light)]},
        {"name": "ArmR", "transform": {"localPosition": [3.0, 3.4, -0.3], "localEulerAngles": [0, 0, -25]},
         "children": [capsule("Arm", [0, -1.0, 0], 0.5, 2.0, pink), sphere("Hand", [0, -2.0, 0], 0.6, light)]},
        hearts(),
        {"name": "Cry", "id": "cry", "active": False, "children": [
            sphere("TearL", [-1.15, 4.2, -2.55], 0.2, "#5CC8FF", scale=[1, 1.6, 1], extra={"emission": [0.1, 0.3, 0.5, 1]}),
            sphere("TearR", [1.15, 4.2, -2.55], 0.2, "#5CC8FF", scale=[1, 1.6, 1], extra={"emission": [0.1, 0.3, 0.5, 1]}),
            sphere("DropL", [-1.3, 3.4, -2.5], 0.14, "#5CC8FF"),
            sphere("DropR", [1.3, 3.4, -2.5], 0.14, "#5CC8FF"),
            cylinder("Puddle", [0, 0.03, -2.8], 1.2, 0.04, "#8EDBFF"),
        ]},
    ]}
    return {"name": "SuccessBigMan", "components": [
        {"type": "ClipPlayer", "id": "eaterPlayer1"},
        {"type": "ClipCollection", "id": "eaterClips1",
         "fields": {"clipGroup": eater_clips("Body", "Mouth", ("ArmL", "ArmR"))}},
        {"type": "SuccessBigMan", "fields": {
            "bigManClipPlayer": {"ref": "eaterPlayer1"}, "bigManClipCollection": {"ref": "eaterClips1"},
            "cryEffect": {"ref": "cry"}, "mouthPoint": {"ref": "mouthPoint1"}}}],
        "children": [model]}


def big_man_2():
    green, light = "#7EDC8A", "#DDF8C8"
    model = {"name": "Model", "children": [
        sphere("Body", [0, 2.9, 0], 3.1, green, scale=[1.2, 0.9, 0.85]),
        sphere("Belly", [0, 2.2, -1.7], 1.9, light, scale=[1.2, 0.8, 0.4]),
        sphere("FootL", [-1.6, 0.3, -0.8], 0.9, shade(green, 0.85), scale=[1.2, 0.4, 1.4]),
        sphere("FootR", [1.6, 0.3, -0.8], 0.9, shade(green, 0.85), scale=[1.2, 0.4, 1.4]),
        # Eyes on stalks on top of the head.
        sphere("EyeBumpL", [-1.4, 5.3, -0.6], 0.95, green),
        sphere("EyeBumpR", [1.4, 5.3, -0.6], 0.95, green),
        sphere("EyeL", [-1.4, 5.45, -1.3], 0.62, "#FFFFFF"),
        sphere("EyeR", [1.4, 5.45, -1.3], 0.62, "#FFFFFF"),
        sphere("PupilL", [-1.35, 5.45, -1.85], 0.3, "#2B1B2F"),
        sphere("PupilR", [1.35, 5.45, -1.85], 0.3, "#2B1B2F"),
        sphere("CheekL", [-2.4, 3.7, -1.9], 0.4, "#FF9AA8", scale=[1, 0.6, 0.4]),
        sphere("CheekR", [2.4, 3.7, -1.9], 0.4, "#FF9AA8", scale=[1, 0.6, 0.4]),
        rounded("Crown", [0, 5.95, 0.2], [1.6, 0.6, 1.0], "#FFD84A", 0.2),
        mouth("Mouth", 3.4, -2.5, 2.0, shade(green, 0.8), "mouthPoint2"),
        {"name": "ArmL", "transform": {"localPosition": [-3.5, 3.0, -0.3], "localEulerAngles": [0, 0, 25]},
         "children": [capsule("Arm", [0, -0.9, 0], 0.55, 1.8, green), sphere("Hand", [0, -1.9, 0], 0.65, light)]},
        {"name": "ArmR", "transform": {"localPosition": [3.5, 3.0, -0.3], "localEulerAngles": [0, 0, -25]},
         "children": [capsule("Arm", [0, -0.9, 0], 0.55, 1.8, green), sphere("Hand", [0, -1.9, 0], 0.65, light)]},
        hearts(),
    ]}
    return {"name": "SuccessBigMan2", "active": False, "components": [
        {"type": "ClipPlayer", "id": "eaterPlayer2"},
        {"type": "ClipCollection", "id": "eaterClips2",
         "fields": {"clipGroup": eater_clips("Body", "Mouth", ("ArmL", "ArmR"))}},
        {"type": "SuccessBigMan2", "fields": {
            "bigManClipPlayer": {"ref": "eaterPlayer2"}, "bigManClipCollection": {"ref": "eaterClips2"},
            "mouthPoint": {"ref": "mouthPoint2"}}}],
        "children": [model]}


def ground():
    parts = [box("Surface", [0, -0.25, (LENGTH - 15) / 2], [6.4, 0.5, LENGTH + 15], "#FFF6C9")]
    for side in (-1, 1):
        parts.append(rounded("Rail", [side * 3.35, 0.18, (LENGTH - 15) / 2], [0.3, 0.36, LENGTH + 15], "#FFC93C", 0.12))
        # Sidewalks where the customers stand.
        parts.append(box("Walk", [side * 4.6, -0.2, 21], [2.2, 0.4, 22], "#FFE7A8"))
    # A checkered line at the start.
    for i in range(8):
        for row in range(2):
            color = "#2B2340" if (i + row) % 2 == 0 else "#FFFFFF"
            parts.append(box("Check", [-2.8 + i * 0.8, 0.01, -0.4 + row * 0.8], [0.8, 0.02, 0.8], color))
    # Gold stripes leading to the eater.
    for i in range(12):
        parts.append(box("Stripe", [0, 0.012, 36 + i * 2], [5.6, 0.01, 0.5], "#FFD84A"))
    # A plaza under the eater.
    parts.append(cylinder("Plaza", [0, -0.2, EATER_Z], 6.5, 0.4, "#FFDDEA"))
    return {"name": "Ground", "children": parts}


def arch(name, z, color, children_extra=None):
    kids = [rounded("PostL", [-3.3, 2.0, 0], [0.45, 4.0, 0.45], color, 0.15),
            rounded("PostR", [3.3, 2.0, 0], [0.45, 4.0, 0.45], color, 0.15),
            rounded("Beam", [0, 4.2, 0], [7.2, 0.7, 0.5], color, 0.2)]
    return {"name": name, "transform": {"localPosition": [0, 0, z]}, "children": kids + (children_extra or [])}


def money_stack():
    coins = [cylinder("Coin", [0, 0.1 + i * 0.22, 0], 0.7, 0.2, "#FFC93C" if i % 2 else "#FFD95E",
                      extra={"emission": [0.15, 0.1, 0, 1]}) for i in range(10)]
    coins += [cylinder("Coin", [1.2, 0.1 + i * 0.22, 0.4], 0.7, 0.2, "#FFC93C" if i % 2 else "#FFD95E",
                       extra={"emission": [0.15, 0.1, 0, 1]}) for i in range(6)]
    return {"name": "Money", "id": "money", "transform": {"localPosition": [-4.4, 0, EATER_Z - 5]}, "children": coins}


def main():
    children = [ground()]
    children.append(arch("FinishArch", 0, "#FF6F91", [
        {"name": "Sign", "transform": {"localPosition": [0, 4.25, -0.3]},
         "components": [{"type": "WorldText", "fields": {"text": "FINISH", "color": "#FFFFFF", "size": 0.55}}]}]))
    children.append(trigger_obj("SuccessStartTrigger", 0, [6.4, 3, 0.6], {"type": "SuccessStartTrigger"}))
    for i, (x, z, shirt, skin, hair) in enumerate(CUSTOMERS):
        children.append(customer(i, x, z, shirt, skin, hair))
    for i, z in enumerate(TEXT_TRIGGERS_Z):
        tid = "text1_%d" % i
        children.append(trigger_obj("SuccessText1Trigger%d" % i, z, [6.4, 3, 0.6], {
            "type": "SuccessText1Trigger",
            "fields": {"id": i, "value": (i + 1) * 5, "trigger": {"ref": tid + "Collider"}, "info": {"ref": "info"}}},
            trig_id=tid))
    # The second text trigger puffs the sign it hangs under.
    sign = arch("BonusArch", TEXT2_Z, "#5CC8FF", [
        {"name": "Banner", "transform": {"localPosition": [0, 4.2, -0.3]}, "children": [
            rounded("Board", [0, 0, 0], [3.0, 1.0, 0.12], "#FFFFFF", 0.3),
            {"name": "Text", "transform": {"localPosition": [0, 0, -0.1]},
             "components": [{"type": "WorldText", "fields": {"text": "YUM!", "color": "#FF4F7B", "size": 0.6}}]},
            {"name": "SuccessText2Trigger", "id": "text2", "layer": "Trigger", "transform": {"localPosition": [0, -4.2, 0.3]},
             "components": [
                 {"type": "BoxCollider", "id": "text2Collider",
                  "fields": {"isTrigger": True, "size": [6.4, 3, 0.6], "center": [0, 1.5, 0]}},
                 {"type": "SuccessText2Trigger", "fields": {"value": 20, "trigger": {"ref": "text2Collider"}}}]}]}])
    children.append(sign)
    children.append(trigger_obj("SuccessStopCameraTrigger", STOP_CAMERA_Z, [6.4, 3, 0.6], {"type": "SuccessStopCameraTrigger"}))
    children.append(trigger_obj("SuccessForceFlyTrigger", FORCE_FLY_Z, [6.4, 3, 0.6], {
        "type": "SuccessForceFlyTrigger", "fields": {"info": {"ref": "info"}, "bigMan": {"ref": "bigManManager"}}}))
    children.append(trigger_obj("SuccessEndTrigger", END_Z, [6.4, 3, 0.6], {
        "type": "SuccessEndTrigger", "fields": {"bigMan": {"ref": "bigManManager"}}}))
    children.append(money_stack())
    children.append({"name": "SuccessBigManManager", "id": "bigManManager",
                     "transform": {"localPosition": [0, 0, EATER_Z]},
                     "components": [{"type": "SuccessBigManManager", "fields": {"roadInfo": {"ref": "info"}}}],
                     "children": [big_man_1(), big_man_2()]})
    info = {"type": "SuccessRoadInfo", "id": "info", "fields": {
        "characterClipPlayerGroup": [{"ref": "customerPlayer%d" % i} for i in range(len(CUSTOMERS))],
        "frimbleTargetGroup": [{"ref": "target%d" % i} for i in range(len(CUSTOMERS))] + [None],
        "money": {"ref": "money"},
        "clipCollection": {"ref": "customerClips"}}}
    root = {"name": "SuccessRoad", "tag": "Road", "components": [info, customer_clips()], "children": children}
    write(os.path.join(ROAD_DIR, "SuccessRoad.template"),
          "The finish road: three customers each take a frimble, the rest fly into the eater's mouth; the eater "
          "rates what it ate.", root)
