#!/usr/bin/env python3
"""Writes the soldier figure's clips (content/anim/soldier_*.json): idle, a second idle, walk, run, aim, fire,
crouch (its end event Enablesitnow), crouched fire, reload, hit, crouched hit and death, as keyed rotations of the
figure's joints (see tools/soldier_figure.py) from their rest pose. Fire clips call Enableshootnow as they start;
the reload calls DisableShootnow and, when the rifle is up again, Enableshootnow.

    python3 tools/soldier_clips.py
"""
import os
from contentfile import write_json
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "anim")

def k(t, rot=None, pos=None):
    d = {"time": round(t, 3)}
    if rot is not None: d["rotation"] = rot
    if pos is not None: d["position"] = pos
    return d

def hold(pose):
    """A still pose: each part one key at 0."""
    return {p: [k(0, **v)] for p, v in pose.items()}

# Arms holding the rifle across the body (carried) and at the shoulder (aiming).
CARRY = {"RightArm": dict(rot=[-22, 0, 16]), "RightElbow": dict(rot=[-70, 0, 0]),
         "LeftArm": dict(rot=[-48, 0, 30]), "LeftElbow": dict(rot=[-38, 0, 0])}
AIM = {"RightArm": dict(rot=[-40, 0, 22]), "RightElbow": dict(rot=[-85, 0, 0]),
       "LeftArm": dict(rot=[-68, 0, 34]), "LeftElbow": dict(rot=[-22, 0, 0]),
       "Head": dict(rot=[6, 0, 0])}
KNEEL = {"Hips": dict(pos=[0, -0.42, 0]), "LeftLeg": dict(rot=[-88, 0, 0]), "LeftKnee": dict(rot=[92, 0, 0]),
         "RightLeg": dict(rot=[8, 0, 0]), "RightKnee": dict(rot=[98, 0, 0])}

def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out

def clip(name, length, parts, loop=False, events=None):
    d = {"length": length, "loop": loop, "parts": parts}
    if events:
        d["events"] = events
    write_json(os.path.join(OUT, name + ".json"), d)

def keys(times, values, kind="rot"):
    return [k(t, **{kind: v}) for t, v in zip(times, values)]

# Idle: the rifle carried, a slow breath.
idle = hold(CARRY)
idle["Chest"] = keys([0, 1.5, 3.0], [[0, 0, 0], [-2, 0, 0], [0, 0, 0]])
idle["Head"] = keys([0, 1.5, 3.0], [[0, 0, 0], [-2, 4, 0], [0, 0, 0]])
clip("soldier_idle", 3.0, idle, loop=True)

# A second idle: it looks about.
idle2 = hold(CARRY)
idle2["Head"] = keys([0, 1.0, 2.0, 3.0, 4.0], [[0, 0, 0], [0, 35, 0], [4, 0, 0], [0, -35, 0], [0, 0, 0]])
idle2["Chest"] = keys([0, 1.0, 3.0, 4.0], [[0, 0, 0], [0, 8, 0], [0, -8, 0], [0, 0, 0]])
clip("soldier_idle2", 4.0, idle2, loop=True)

def gait(length, swing, knee, lift, lean, bob, arms):
    h = length / 2
    parts = {
        "LeftLeg": keys([0, h, length], [[-swing, 0, 0], [swing, 0, 0], [-swing, 0, 0]]),
        "RightLeg": keys([0, h, length], [[swing, 0, 0], [-swing, 0, 0], [swing, 0, 0]]),
        "LeftKnee": keys([0, h * 0.5, h, h * 1.5, length], [[knee, 0, 0], [knee, 0, 0], [lift, 0, 0], [knee + lift, 0, 0], [knee, 0, 0]]),
        "RightKnee": keys([0, h * 0.5, h, h * 1.5, length], [[lift, 0, 0], [knee + lift, 0, 0], [knee, 0, 0], [knee, 0, 0], [lift, 0, 0]]),
        "Hips": [k(0, rot=[lean, 0, 0], pos=[0, 0, 0]), k(h * 0.5, rot=[lean, 0, 0], pos=[0, -bob, 0]),
                 k(h, rot=[lean, 0, 0], pos=[0, 0, 0]), k(h * 1.5, rot=[lean, 0, 0], pos=[0, -bob, 0]),
                 k(length, rot=[lean, 0, 0], pos=[0, 0, 0])],
        "Chest": keys([0, h, length], [[0, 4, 0], [0, -4, 0], [0, 4, 0]]),
    }
    parts.update(hold(arms))
    return parts

clip("soldier_walk", 1.0, gait(1.0, 24, 6, 30, 2, 0.03, CARRY), loop=True)
run = gait(0.6, 42, 12, 75, 10, 0.06, CARRY)
run["Head"] = [k(0, rot=[-8, 0, 0])]
clip("soldier_run", 0.6, run, loop=True)

# Aim: the rifle at the shoulder, feet apart.
aim = hold(merge(AIM, {"LeftLeg": dict(rot=[-12, 0, -4]), "RightLeg": dict(rot=[8, 0, 4])}))
aim["Chest"] = keys([0, 1.0, 2.0], [[0, 0, 0], [-1, 1, 0], [0, 0, 0]])
clip("soldier_aim", 2.0, aim, loop=True)

def recoil(base, length):
    parts = hold(base)
    parts["Chest"] = keys([0, 0.05, length], [[0, 0, 0], [-5, 0, 0], [0, 0, 0]])
    parts["RightElbow"] = keys([0, 0.05, length], [[-85, 0, 0], [-92, 0, 0], [-85, 0, 0]])
    return parts

fire_events = [{"time": 0.0, "function": "Enableshootnow"}]
clip("soldier_fire", 0.3, recoil(merge(AIM, {"LeftLeg": dict(rot=[-12, 0, -4]), "RightLeg": dict(rot=[8, 0, 4])}), 0.3),
     loop=True, events=fire_events)

# Crouch: from standing down onto the right knee, then still; the soldier counts as sitting at the end.
crouch = {}
for part, v in merge(KNEEL, AIM).items():
    start = dict(pos=[0, 0, 0]) if "pos" in v else dict(rot=CARRY.get(part, {}).get("rot", [0, 0, 0]))
    crouch[part] = [k(0, **start), k(0.5, **v)]
clip("soldier_crouch", 0.5, crouch, events=[{"time": 0.5, "function": "Enablesitnow"}])

crouchfire = recoil(merge(KNEEL, AIM), 0.3)
clip("soldier_crouchfire", 0.3, crouchfire, loop=True, events=fire_events)

# Reload: the rifle lowered, the left hand to the magazine and back, aiming again at the end.
reload_ = hold({"RightArm": dict(rot=[-30, 0, 20]), "RightElbow": dict(rot=[-95, 0, 0])})
reload_["LeftArm"] = keys([0, 0.3, 0.8, 1.3, 1.6], [AIM["LeftArm"]["rot"], [-30, 0, 25], [-20, 0, 20], [-30, 0, 25], AIM["LeftArm"]["rot"]])
reload_["LeftElbow"] = keys([0, 0.3, 0.8, 1.3, 1.6], [[-22, 0, 0], [-90, 0, 0], [-70, 0, 0], [-90, 0, 0], [-22, 0, 0]])
reload_["Head"] = keys([0, 0.4, 1.2, 1.6], [[6, 0, 0], [25, 0, 0], [25, 0, 0], [6, 0, 0]])
clip("soldier_reload", 1.6, reload_, events=[{"time": 0.0, "function": "DisableShootnow"},
                                              {"time": 1.6, "function": "Enableshootnow"}])

# Hit: thrown back at the chest, arms out, then recovering.
def hit(base, length):
    parts = hold(base)
    parts["Chest"] = keys([0, 0.1, length], [[0, 0, 0], [-22, -10, 0], [0, 0, 0]])
    parts["Head"] = keys([0, 0.1, length], [[0, 0, 0], [-25, 10, 0], [0, 0, 0]])
    parts["LeftArm"] = keys([0, 0.1, length], [base["LeftArm"]["rot"], [-50, 0, -40], base["LeftArm"]["rot"]])
    return parts

clip("soldier_hit", 0.45, hit(merge(AIM, {"LeftKnee": dict(rot=[15, 0, 0]), "RightKnee": dict(rot=[15, 0, 0])}), 0.45))
clip("soldier_crouchhit", 0.45, hit(merge(KNEEL, AIM), 0.45))

# Death: the knees give, the body falls back and lies still.
death = {
    "Hips": [k(0, rot=[0, 0, 0], pos=[0, 0, 0]), k(0.35, rot=[-15, 0, 0], pos=[0, -0.3, 0]),
             k(0.9, rot=[-88, 0, 5], pos=[0, -0.8, -0.3]), k(1.2, rot=[-90, 0, 5], pos=[0, -0.82, -0.3])],
    "LeftKnee": keys([0, 0.35, 0.9], [[0, 0, 0], [60, 0, 0], [10, 0, 0]]),
    "RightKnee": keys([0, 0.35, 0.9], [[0, 0, 0], [70, 0, 0], [25, 0, 0]]),
    "LeftLeg": keys([0, 0.35, 0.9], [[0, 0, 0], [-40, 0, 0], [-10, 0, -8]]),
    "RightLeg": keys([0, 0.35, 0.9], [[0, 0, 0], [-35, 0, 0], [-25, 0, 6]]),
    "LeftArm": keys([0, 0.4, 1.0], [AIM["LeftArm"]["rot"], [-60, 0, -50], [0, 0, -85]]),
    "RightArm": keys([0, 0.4, 1.0], [AIM["RightArm"]["rot"], [-40, 0, 60], [10, 0, 80]]),
    "LeftElbow": keys([0, 1.0], [[-22, 0, 0], [-20, 0, 0]]),
    "RightElbow": keys([0, 1.0], [[-85, 0, 0], [-30, 0, 0]]),
    "Head": keys([0, 0.9, 1.2], [[0, 0, 0], [-20, 0, 0], [-10, 30, 0]]),
}
clip("soldier_death", 1.2, death)

# The unarmed figure (civilians): arms hang and swing against the legs.
def swing(length, degrees, elbow):
    h = length / 2
    return {"LeftArm": keys([0, h, length], [[degrees, 0, -4], [-degrees, 0, -4], [degrees, 0, -4]]),
            "RightArm": keys([0, h, length], [[-degrees, 0, 4], [degrees, 0, 4], [-degrees, 0, 4]]),
            "LeftElbow": [k(0, rot=[elbow, 0, 0])], "RightElbow": [k(0, rot=[elbow, 0, 0])]}

still = {"LeftArm": dict(rot=[0, 0, -4]), "RightArm": dict(rot=[0, 0, 4]),
         "LeftElbow": dict(rot=[-8, 0, 0]), "RightElbow": dict(rot=[-8, 0, 0])}
civilian_idle = hold(still)
civilian_idle["Chest"] = idle["Chest"]
civilian_idle["Head"] = idle2["Head"]
clip("civilian_idle", 4.0, civilian_idle, loop=True)
walk = gait(1.0, 24, 6, 30, 2, 0.03, {})
walk.update(swing(1.0, 18, -12))
clip("civilian_walk", 1.0, walk, loop=True)
run = gait(0.6, 42, 12, 75, 10, 0.06, {})
run.update(swing(0.6, 35, -80))
clip("civilian_run", 0.6, run, loop=True)
print("clips written")
