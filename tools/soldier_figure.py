#!/usr/bin/env python3
"""Writes the soldier figure prefabs (content/prefabs/Soldier*.json).

The figure is built from primitives around named joints that the character pose, the clips and the ragdoll
drive: Hips > Chest > Head, LeftArm > LeftElbow, RightArm > RightElbow, and Hips > LeftLeg > LeftKnee,
RightLeg > RightKnee. Every joint object carries its limb's collider and a kinematic rigid body (the ragdoll's
bodies); the meshes below the joints have none. The figure stands on its root's origin and faces +Z.

Each side differs only in colours, in the layer and tags of its colliders, and in what it carries:
    python3 tools/soldier_figure.py          # rewrites every variant
"""
import os
import sys
from contentfile import write_json

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.join(HERE, "..", "content", "prefabs")

SKIN = "#c9a27e"
BOOTS = "#1e1a16"
GUNMETAL = "#262729"
GUNWOOD = "#4a3524"

# name: colours, collider layer, head tag, head collider name, whether it wears a helmet and carries a rifle
SIDES = {
    "SoldierEnemy": dict(uniform="#6e5a42", trousers="#5e4c38", vest="#2c2a26", helmet="#383630",
                         band="#8e1c1c", layer=10, headTag="Head", bodyTag="Untagged", armed=True),
    "SoldierAlly": dict(uniform="#4d6a3a", trousers="#445c33", vest="#2f4227", helmet="#3c5230",
                        band="#2b62b8", layer=0, headTag="Head", bodyTag="Untagged", armed=True),
    "SoldierCivilian": dict(uniform="#3f73a6", trousers="#4a4036", vest=None, helmet=None, hair="#2a1c12",
                            band=None, layer=0, headTag="Head", bodyTag="Untagged", armed=False,
                            clips={"Idle": "civilian_idle", "Idle2": "civilian_idle", "Walk": "civilian_walk",
                                   "Run": "civilian_run"}),
}


# The animator's states and the clips (content/anim) they play; SoldierAnimationSet adds the triggers' ways in.
STATES = [("Idle", "soldier_idle"), ("Idle2", "soldier_idle2"), ("Walk", "soldier_walk"), ("Run", "soldier_run"),
          ("Aim", "soldier_aim"), ("Fire", "soldier_fire"), ("Crouch", "soldier_crouch"),
          ("CrouchFire", "soldier_crouchfire"), ("Reload", "soldier_reload"), ("Hit", "soldier_hit"),
          ("CrouchHit", "soldier_crouchhit"), ("Death", "soldier_death")]


def mesh(name, shape, color, position, scale, rotation=None):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "fields": {"shape": shape, "color": color}}]}
    if rotation:
        o["rotation"] = rotation
    return o


# How each limb hangs from the one above it when the ragdoll is released: (parent path, kind, limits).
JOINTS = {
    "Chest": ("Hips", "ConeTwist", dict(swingLimit1=25, swingLimit2=20, twistLimit=15)),
    "Head": ("Hips/Chest", "ConeTwist", dict(swingLimit1=35, swingLimit2=30, twistLimit=30)),
    "LeftArm": ("Hips/Chest", "ConeTwist", dict(swingLimit1=80, swingLimit2=70, twistLimit=30)),
    "RightArm": ("Hips/Chest", "ConeTwist", dict(swingLimit1=80, swingLimit2=70, twistLimit=30)),
    "LeftElbow": ("Hips/Chest/LeftArm", "Hinge", dict(lowLimit=-130, highLimit=0)),
    "RightElbow": ("Hips/Chest/RightArm", "Hinge", dict(lowLimit=-130, highLimit=0)),
    "LeftLeg": ("Hips", "ConeTwist", dict(swingLimit1=70, swingLimit2=35, twistLimit=15)),
    "RightLeg": ("Hips", "ConeTwist", dict(swingLimit1=70, swingLimit2=35, twistLimit=15)),
    "LeftKnee": ("Hips/LeftLeg", "Hinge", dict(lowLimit=0, highLimit=130)),
    "RightKnee": ("Hips/RightLeg", "Hinge", dict(lowLimit=0, highLimit=130)),
}


def ragdoll_joint(name):
    parent, kind, limits = JOINTS[name]
    fields = {"connectedBody": parent, "kind": kind, "anchor": [0, 0, 0],
              "axis": [1, 0, 0] if kind == "Hinge" else [0, 1, 0]}
    fields.update(limits)
    return {"type": "RagdollJoint", "fields": fields}


def joint(name, position, side, collider, mass, children, tag=None):
    components = [collider, {"type": "Rigidbody", "fields": {"mass": mass, "isKinematic": True}}]
    if name in JOINTS:
        components.append(ragdoll_joint(name))
    o = {"name": name, "layer": side["layer"], "position": position, "components": components,
         "children": children}
    if tag and tag != "Untagged":
        o["tag"] = tag
    elif side["bodyTag"] != "Untagged":
        o["tag"] = side["bodyTag"]
    return o


def capsule(center, radius, height):
    return {"type": "CapsuleCollider", "fields": {"center": center, "radius": radius, "height": height}}


def box(center, size):
    return {"type": "BoxCollider", "fields": {"center": center, "size": size}}


def sphere(center, radius):
    return {"type": "SphereCollider", "fields": {"center": center, "radius": radius}}


def arm(prefix, x, side):
    sleeve = side["uniform"]
    hand_children = [mesh(prefix + "Hand", "Sphere", SKIN, [0, -0.27, 0.0], [0.085, 0.1, 0.085])]
    forearm = joint(prefix + "Elbow", [0, -0.29, 0], side, capsule([0, -0.13, 0], 0.05, 0.3), 2.0,
                    [mesh(prefix + "Forearm", "Capsule", sleeve, [0, -0.13, 0], [0.095, 0.15, 0.095])] +
                    hand_children)
    upper = [mesh(prefix + "UpperArm", "Capsule", sleeve, [0, -0.14, 0], [0.11, 0.16, 0.11])]
    if side.get("band"):
        upper.append(mesh(prefix + "Armband", "Cylinder", side["band"], [0, -0.08, 0], [0.118, 0.025, 0.118]))
    upper.append(forearm)
    return joint(prefix + "Arm", [x, 0.42, 0], side, capsule([0, -0.14, 0], 0.06, 0.32), 2.5, upper)


def leg(prefix, x, side):
    shin = joint(prefix + "Knee", [0, -0.44, 0], side, capsule([0, -0.2, 0], 0.065, 0.42), 5.0,
                 [mesh(prefix + "Shin", "Capsule", side["trousers"], [0, -0.2, 0], [0.12, 0.21, 0.12]),
                  mesh(prefix + "Boot", "Cube", BOOTS, [0, -0.41, 0.04], [0.12, 0.11, 0.27])])
    return joint(prefix + "Leg", [x, -0.06, 0], side, capsule([0, -0.22, 0], 0.08, 0.46), 8.0,
                 [mesh(prefix + "Thigh", "Capsule", side["trousers"], [0, -0.22, 0], [0.15, 0.23, 0.15]), shin])


def head(side):
    parts = [mesh("Neck", "Cylinder", SKIN, [0, 0.03, 0], [0.11, 0.05, 0.11]),
             mesh("Face", "Sphere", SKIN, [0, 0.15, 0.005], [0.21, 0.25, 0.23])]
    if side.get("helmet"):
        parts += [mesh("Helmet", "Sphere", side["helmet"], [0, 0.21, -0.01], [0.27, 0.19, 0.29]),
                  mesh("HelmetRim", "Cylinder", side["helmet"], [0, 0.2, -0.01], [0.29, 0.012, 0.31]),
                  mesh("Eyes", "Cube", "#1a1612", [0, 0.16, 0.108], [0.14, 0.025, 0.02])]
        if side.get("band"):
            parts.append(mesh("Scarf", "Cylinder", side["band"], [0, 0.02, 0], [0.15, 0.04, 0.15]))
    else:
        parts += [mesh("Hair", "Sphere", side["hair"], [0, 0.215, -0.015], [0.225, 0.16, 0.24]),
                  mesh("Eyes", "Cube", "#1a1612", [0, 0.16, 0.108], [0.12, 0.02, 0.02])]
    return joint("Head", [0, 0.5, 0], side, sphere([0, 0.15, 0], 0.13), 5.0, parts, tag=side["headTag"])


def rifle():
    """The rifle and its two poses, in the chest's space: carried across the body and at the shoulder."""
    gun = {"name": "Rifle", "position": [0.09, 0.2, 0.27], "rotation": [28, 0, 0], "children": [
        mesh("Stock", "Cube", GUNWOOD, [0, -0.02, -0.24], [0.045, 0.1, 0.2]),
        mesh("Receiver", "Cube", GUNMETAL, [0, 0, 0.04], [0.055, 0.085, 0.36]),
        mesh("Handguard", "Cube", GUNWOOD, [0, -0.005, 0.3], [0.06, 0.07, 0.18]),
        mesh("Barrel", "Cylinder", GUNMETAL, [0, 0.01, 0.5], [0.025, 0.12, 0.025], rotation=[90, 0, 0]),
        mesh("Magazine", "Cube", GUNMETAL, [0, -0.11, 0.1], [0.04, 0.16, 0.07], rotation=[15, 0, 0]),
        mesh("Sight", "Cube", GUNMETAL, [0, 0.06, 0.02], [0.02, 0.03, 0.1]),
        {"name": "Muzzle", "active": False, "position": [0, 0.01, 0.64], "rotation": [90, 0, 0],
         "components": [{"type": "ParticleSystem", "fields": {
             "look": "Flash", "startColor": "#ffd27a", "duration": 0.1, "loop": True, "playOnAwake": True,
             "startLifetime": 0.06, "startSpeed": 1.5, "startSize": 0.14, "emissionRate": 40, "burstCount": 4,
             "spreadAngle": 12}},
                        {"type": "Light", "fields": {"type": "Point", "color": "#ffc060", "intensity": 0.7,
                                                     "range": 2.5}},
                        {"type": "AudioSource", "fields": {"clip": "shot_assault", "loop": True, "playOnAwake": True,
                                                           "volume": 0.6, "spatialBlend": 1, "minDistance": 3,
                                                           "maxDistance": 90}}]},
        {"name": "LeftHandPos", "position": [0, -0.05, 0.3]},
        {"name": "RightHandPos", "position": [0, -0.06, -0.06]},
    ]}
    carried = {"name": "NormalPosition", "position": [0.09, 0.2, 0.27], "rotation": [28, 0, 0]}
    aiming = {"name": "AimPosition", "position": [0.1, 0.3, 0.24], "rotation": [0, 0, 0]}
    return [gun, carried, aiming]


def figure(name, side):
    chest_parts = [mesh("Torso", "Cube", side["uniform"], [0, 0.24, 0], [0.4, 0.46, 0.23])]
    if side.get("vest"):
        chest_parts += [mesh("Vest", "Cube", side["vest"], [0, 0.27, 0.005], [0.42, 0.3, 0.26]),
                        mesh("Pouches", "Cube", side["vest"], [0, 0.13, 0.13], [0.3, 0.08, 0.05])]
    chest_parts += [head(side), arm("Left", -0.26, side), arm("Right", 0.26, side)]
    if side["armed"]:
        chest_parts += rifle()
    chest = joint("Chest", [0, 0.1, 0], side, box([0, 0.22, 0], [0.4, 0.5, 0.24]), 20.0, chest_parts)
    hips = joint("Hips", [0, 0.98, 0], side, box([0, 0, 0], [0.36, 0.2, 0.22]), 12.0,
                 [mesh("Pelvis", "Cube", side["trousers"], [0, 0, 0], [0.36, 0.2, 0.22]),
                  mesh("Belt", "Cube", "#2a241c", [0, 0.08, 0], [0.38, 0.05, 0.24]),
                  chest, leg("Left", -0.1, side), leg("Right", 0.1, side)])
    return {"name": name, "components": [
        {"type": "Animator", "fields": {"states": [s for s, _ in STATES],
                                        "stateClips": [side.get("clips", {}).get(s, c) for s, c in STATES],
                                        "defaultState": "Idle"}},
        {"type": "KeyframePose", "fields": {"chestPart": "Chest", "headPart": "Head", "blendTime": 0.15,
                                            "chestShare": 0.5, "maxLookAngle": 60}},
        {"type": "SoldierAnimationSet"},
        {"type": "Ragdoll", "fields": {"linearDamping": 0.1, "angularDamping": 0.85}}], "children": [hips]}


def main():
    for name, side in SIDES.items():
        path = os.path.join(PREFABS, name + ".json")
        write_json(path, figure(name, side))
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    sys.exit(main())
