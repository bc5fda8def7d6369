#!/usr/bin/env python3
"""Writes the two tutorials of the first level (content/prefabs/), each a full-screen layer of the HUD:

    BasicTutorial      look, move, fire, zoom in and out, jump, crouch and stand, then free play (challenge)
    ControlsTutorial   look, move, crouch, stand, jump, zoom in, fire, zoom out, then back to the menu (career)

Each instruction is a caption across the upper screen with a yellow frame (the hand) round the control it
asks for; the frames lie where the HUD's controls lie (content/prefabs/HUDControls.json), and the HUD's entries
for these prefabs point the tutorials at its control images.

    python3 tools/tutorial_prefabs.py
"""
import os
from contentfile import write_json

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.join(HERE, "..", "content", "prefabs")

# The HUD controls: anchor, anchored position and size.
CONTROLS = {
    "Joystick": ((0, 0), (190, 170), (220, 220)),
    "Fire": ((1, 0), (-150, 200), (140, 140)),
    "Zoom": ((1, 0), (-320, 120), (100, 100)),
    "Crouch": ((1, 0), (-110, 380), (100, 100)),
    "Jump": ((1, 0), (-110, 60), (100, 100)),
    "Look": ((0.5, 0.5), (160, 0), (360, 220)),
}

BASIC = [
    ("SWIPE ACROSS THE SCREEN TO LOOK AROUND", "Look"),
    ("GOOD! NOW HOLD THE JOYSTICK TO MOVE", "Joystick"),
    ("TAP FIRE TO SHOOT", "Fire"),
    ("NICE SHOT! TAP ZOOM TO AIM THROUGH THE SCOPE", "Zoom"),
    ("TAP ZOOM AGAIN TO ZOOM OUT", "Zoom"),
    ("NOW TAP CROUCH TO DUCK BEHIND COVER", "Crouch"),
    ("TAP CROUCH AGAIN TO STAND UP", "Crouch"),
    ("TAP JUMP TO JUMP", "Jump"),
    ("YOU ARE READY, SOLDIER! COMPLETE THE MISSION", None),
]

CONTROLS_TEXTS = [
    ("SWIPE ACROSS THE SCREEN TO LOOK AROUND", "Look"),
    ("HOLD THE JOYSTICK TO MOVE", "Joystick"),
    ("TAP CROUCH TO DUCK BEHIND COVER", "Crouch"),
    ("TAP CROUCH AGAIN TO STAND UP", "Crouch"),
    ("TAP JUMP TO JUMP", "Jump"),
    ("TAP ZOOM TO AIM THROUGH THE SCOPE", "Zoom"),
    ("TAP FIRE TO SHOOT", "Fire"),
    ("TAP ZOOM AGAIN TO ZOOM OUT", "Zoom"),
    ("WELL DONE! TRAINING COMPLETE", None),
]


def rect(anchor, position, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": list(pivot), "anchoredPosition": list(position),
                                                "sizeDelta": list(size)}}


def image(color):
    return {"type": "Image", "fields": {"color": color, "raycastTarget": False}}


def hand(target):
    anchor, (x, y), (w, h) = CONTROLS[target]
    pad = 18
    bars = []
    for name, pos, size in (("Top", (0, (h + pad) / 2), (w + pad, 8)), ("Bottom", (0, -(h + pad) / 2), (w + pad, 8)),
                            ("Left", (-(w + pad) / 2, 0), (8, h + pad)), ("Right", ((w + pad) / 2, 0), (8, h + pad))):
        bars.append({"name": name, "components": [rect((0.5, 0.5), pos, size), image("#FFD040FF")]})
    bars.append({"name": "Pointer", "components": [
        rect((0.5, 0.5), (0, (h + pad) / 2 + 34), (44, 44)), image("#FFD040E0")], "rotation": [0, 0, 45]})
    return {"name": "Hand", "components": [rect(anchor, (x, y), (w, h))], "children": bars}


def caption(index, words, target):
    children = []
    if target is not None:
        children.append(hand(target))
    children.append({"name": "Banner", "components": [rect((0.5, 1), (0, -150), (1100, 84)), image("#101820C8")],
                     "children": [{"name": "Caption", "components": [
                         rect((0.5, 0.5), (0, 0), (1080, 84)),
                         {"type": "Text", "fields": {"text": words, "fontSize": 36, "alignment": "MiddleCenter",
                                                     "color": "#FFE890FF", "raycastTarget": False}}]}]})
    return {"name": "Text %d" % index, "active": False, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Text", "fields": {"text": "", "raycastTarget": False}}], "children": children}


def tutorial(name, component, texts_field, texts):
    return {"name": name, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": component, "fields": {texts_field: ["Text %d" % i for i in range(len(texts))]}}],
        "children": [caption(i, w, t) for i, (w, t) in enumerate(texts)]}


def write(name, prefab):
    write_json(os.path.join(PREFABS, name + ".json"), prefab)


def main():
    write("BasicTutorial", tutorial("BasicTutorial", "Tutorial", "Alltutorialtexts", BASIC))
    write("ControlsTutorial", tutorial("ControlsTutorial", "Controlstutorial", "Alltexts", CONTROLS_TEXTS))


if __name__ == "__main__":
    main()
