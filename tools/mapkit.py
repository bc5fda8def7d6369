"""What the map generators share: whether the game holds a class or a prefab yet (so a map places only what the
game can load), and small helpers that write scene objects, meshes and trigger volumes."""

import math
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCES = [os.path.join(ROOT, d) for d in ("game", "squadai", "engine")]
PREFABS = os.path.join(ROOT, "content", "prefabs")


# --- which classes and prefabs the game holds --------------------------------------------------------------------

def _registered_types():
    names = set()
    pattern = re.compile(r"void\s+(\w+)::registerType\s*\(|define<[\w:]+>\(\s*\"(\w+)\"")
    for top in SOURCES:
        for folder, _, files in os.walk(top):
            for f in files:
                if f.endswith(".cpp"):
                    with open(os.path.join(folder, f), encoding="utf-8") as src:
                        names.update(n for m in pattern.findall(src.read()) for n in m if n)
    return names


TYPES = _registered_types()


def has_type(name):
    return name in TYPES


def has_prefab(name):
    return os.path.exists(os.path.join(PREFABS, name + ".json"))


# --- object helpers ----------------------------------------------------------------------------------------------

def r2(v):
    return round(v, 2)


def vec(v):
    return [r2(x) for x in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=None, tag=None, layer=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = vec(pos)
    if rot is not None:
        o["rotation"] = vec(rot)
    if scale is not None:
        o["scale"] = vec(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(shape, color, collider=False, cast=True):
    fields = {"shape": shape, "color": color, "isStatic": True}
    if not cast:
        fields["castShadows"] = False
    comps = [{"type": "MeshRenderer", "fields": fields}]
    if collider:
        comps.append({"type": "BoxCollider", "fields": {"size": [1, 2, 1]}} if shape == "Cylinder"
                     else {"type": "BoxCollider"})
    return comps


def part(name, shape, color, pos, scale, rot=None, collider=False):
    return obj(name, pos, rot, scale, mesh(shape, color, collider))


def glow(name, shape, color, pos, scale, rot=None):
    """A lamp-lit window or a beacon: drawn at full brightness, with no light of its own (each real light costs
    every pixel on screen)."""
    return obj(name, pos, rot, scale, [{"type": "MeshRenderer", "fields": {
        "shape": shape, "color": color, "unlit": True, "castShadows": False, "isStatic": True}}])


def trigger(size):
    return {"type": "BoxCollider", "fields": {"isTrigger": True, "size": vec(size)}}


def yaw_to(src, dst):
    return math.degrees(math.atan2(dst[0] - src[0], dst[2] - src[2]))


def local_to_world(origin, yaw, lx, lz):
    a = math.radians(yaw)
    return (origin[0] + lx * math.cos(a) + lz * math.sin(a), origin[2] - lx * math.sin(a) + lz * math.cos(a))
