#!/usr/bin/env python3
"""Builds content/scenes/Theme_1.json, the cargo yard by the harbour where the team battle and the free world are
fought, from the layout below.

    python3 tools/theme1.py            writes the scene
    python3 tools/theme1.py --check    exits 1 when the written scene differs from what the layout makes

The yard lies between a gatehouse in the south and a quay in the north, where two ship-to-shore cranes stand over
a moored freighter. Between them run rows of stacked containers with lanes between the stacks, a gantry crane
straddling two rows, warehouses along the west fence and a truck park in the east. Every ground-level container,
crate stack and concrete barrier is cover, with cover points along its long faces.

The team battle ("TeamSetup") holds three inactive groups, one of which a match draws: the player's allies always
muster by the gate, the enemy comes from the quay, the warehouses or the truck park. Every spawner has its key
position, the place it fights toward. Respawn points ring the yard; the handler hides their pads. The free world's
group ("LevelSetup/FreeWorld") is a pool of spawners all over the yard with the player's start points beside it.

Everything random comes from one seeded generator, so a run writes the same file again.
"""

import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from contentfile import write_json  # noqa: E402
from maps import (Cover, crates, glow, header, has_type, local_to_world, mesh, obj, part, r2,  # noqa: E402
                  vec, yaw_to)

ROOT = os.path.dirname(HERE)
SCENE = os.path.join(ROOT, "content", "scenes", "Theme_1.json")

# --- the yard's palette ------------------------------------------------------------------------------------------

ASPHALT, LINE, CONCRETE, KERB = "#45484d", "#d8b838", "#8f8c86", "#c9a93a"
WATER, SHINE = "#1b3640", "#2f5663"
STEEL, DARK_STEEL, CRANE = "#5d646c", "#33383e", "#d2a326"
CONTAINERS = ["#9c3b2a", "#1f5a8c", "#2e7a6e", "#c08a2a", "#b7b9b4", "#3d6b36", "#7a2f52", "#c4562a"]
SHED, SHED_ROOF, SHED_DOOR = "#7d8790", "#5a6168", "#a8b0b6"
WINDOW = "#f2cf86"

QUAY_Z = 76.0  # the quay's edge; the harbour lies beyond
GATE_Z = -88.0  # the fence line with the gatehouse
WEST_X, EAST_X = -96.0, 96.0
PLAYER_START = (0.0, 0.05, -70.0)

CONTAINER_LENGTH, CONTAINER_WIDTH, CONTAINER_HEIGHT = 12.0, 2.5, 2.6


# --- pieces ------------------------------------------------------------------------------------------------------

def shade(colour, by=0.8):
    """The same paint in shadow: a container's corrugations."""
    rgb = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(c * by) for c in rgb)


class BoxCover(Cover):
    """A container's cover: every other point along each long face (a crouching soldier's width apart is plenty,
    and the stacks are many)."""

    def points(self):
        dense = super().points()
        half = len(dense) // 2  # one face, then the other
        return dense[:half:2] + dense[half::2]


def container_box(name, pos, yaw, colour, length=CONTAINER_LENGTH):
    """One steel box: its body, the corrugated sides and the doors at one end."""
    return obj(name, pos, (0, yaw, 0), None, None, [
        part("Body", "Cube", colour, (0, 1.3, 0), (length, CONTAINER_HEIGHT, CONTAINER_WIDTH)),
        part("Ribs", "Cube", shade(colour), (0, 1.3, 0), (length - 0.5, 2.3, CONTAINER_WIDTH + 0.06)),
        part("Doors", "Cube", DARK_STEEL, (length / 2 + 0.02, 1.3, 0), (0.05, 2.4, CONTAINER_WIDTH - 0.2)),
    ])


def stack(name, x, z, yaw, levels, rng):
    """A stack of containers, one to three high, with one collider for all of it (the agents' cover)."""
    children = [container_box("Box %d" % (k + 1), (rng.uniform(-0.15, 0.15), k * CONTAINER_HEIGHT, 0),
                              rng.uniform(-1.5, 1.5), rng.choice(CONTAINERS)) for k in range(levels)]
    height = levels * CONTAINER_HEIGHT
    children.append(obj("Hull", (0, height / 2, 0), None, (CONTAINER_LENGTH, height, CONTAINER_WIDTH),
                        [{"type": "BoxCollider"}]))
    return obj(name, (x, 0, z), (0, yaw, 0), None, None, children)


def barrier(cov):
    """A concrete jersey barrier with a painted stripe."""
    return obj("Barrier", (cov.x, 0, cov.z), (0, cov.yaw, 0), None, None, [
        part("Base", "Cube", CONCRETE, (0, 0.3, 0), (cov.length, 0.6, cov.depth), collider=True),
        part("Top", "Cube", CONCRETE, (0, 0.85, 0), (cov.length, 0.5, cov.depth * 0.55)),
        part("Stripe", "Cube", KERB, (0, 0.62, 0), (cov.length + 0.02, 0.08, cov.depth * 0.8)),
    ])


def pallet_crates(cov):
    return crates(cov, "#7a5e3a", "#3a2c1c")


def wheel(name, pos):
    return part(name, "Cylinder", "#1c1c1c", pos, (1.0, 0.18, 1.0), (0, 0, 90))


def truck(name, x, z, yaw, cab, load):
    """A tractor unit with its trailer: cab, windscreen, chassis, wheels and a container on the trailer."""
    wheels = [wheel("Wheel %d" % (i + 1), (s * 1.15, 0.5, wz))
              for i, (s, wz) in enumerate(((-1, 5.2), (1, 5.2), (-1, 3.4), (1, 3.4),
                                           (-1, -3.6), (1, -3.6), (-1, -4.8), (1, -4.8)))]
    return obj(name, (x, 0, z), (0, yaw, 0), None, None, [
        part("Cab", "Cube", cab, (0, 2.0, 5.4), (2.4, 2.2, 2.2), collider=True),
        part("Cab Roof", "Cube", cab, (0, 3.3, 5.0), (2.3, 0.4, 1.4)),
        glow("Windscreen", "Cube", "#9fc4d8", (0, 2.4, 6.52), (2.0, 0.9, 0.04)),
        glow("Headlamp 1", "Cube", "#fff2c8", (-0.9, 1.2, 6.52), (0.35, 0.2, 0.04)),
        glow("Headlamp 2", "Cube", "#fff2c8", (0.9, 1.2, 6.52), (0.35, 0.2, 0.04)),
        part("Grille", "Cube", DARK_STEEL, (0, 1.3, 6.51), (1.2, 0.6, 0.04)),
        part("Chassis", "Cube", DARK_STEEL, (0, 0.9, 0), (2.2, 0.3, 12.5), collider=True),
        part("Exhaust", "Cylinder", "#8a8a8a", (1.3, 3.0, 4.2), (0.16, 1.0, 0.16)),
        container_box("Load", (0, 1.05, -1.2), 90, load, length=10.0),
    ] + wheels)


def light_pole(name, x, z):
    return obj(name, (x, 0, z), None, None, None, [
        part("Mast", "Cylinder", STEEL, (0, 7.5, 0), (0.35, 7.5, 0.35), collider=True),
        part("Arm", "Cube", STEEL, (0, 14.8, 0), (3.2, 0.25, 0.5)),
        glow("Lamp 1", "Cube", "#fff0c4", (-1.3, 14.6, 0), (0.8, 0.12, 0.5)),
        glow("Lamp 2", "Cube", "#fff0c4", (1.3, 14.6, 0), (0.8, 0.12, 0.5)),
    ])


def quay_crane(name, x):
    """A ship-to-shore crane on the quay: four legs on rails, portal beams, a machinery house and a boom that
    reaches out over the moored ship."""
    legs = [part("Leg %d" % (i + 1), "Cube", CRANE, (lx, 14, lz), (1.2, 28, 1.2), collider=True)
            for i, (lx, lz) in enumerate(((-8, -9), (8, -9), (-8, 3), (8, 3)))]
    braces = [part("Brace %d" % (i + 1), "Cube", CRANE, (s * 8, 14, -3), (0.6, 0.6, 16), (38 * t, 0, 0))
              for i, (s, t) in enumerate(((-1, 1), (1, -1)))]
    return obj(name, (x, 0, QUAY_Z - 6), None, None, None, legs + braces + [
        part("Sill 1", "Cube", CRANE, (0, 28.5, -9), (17.5, 1.4, 1.4)),
        part("Sill 2", "Cube", CRANE, (0, 28.5, 3), (17.5, 1.4, 1.4)),
        part("Girder 1", "Cube", CRANE, (-3, 31, 14), (1.2, 1.6, 62)),
        part("Girder 2", "Cube", CRANE, (3, 31, 14), (1.2, 1.6, 62)),
        part("Machinery House", "Cube", "#e6e2d8", (0, 33.5, -10), (8, 4, 7)),
        part("Apex", "Cube", CRANE, (0, 40, -4), (1.0, 16, 1.0), (20, 0, 0)),
        part("Stay", "Cube", DARK_STEEL, (0, 37, 16), (0.2, 0.2, 42), (-14, 0, 0)),
        part("Trolley", "Cube", "#3a3f46", (0, 30, 30), (6.4, 1.4, 3.2)),
        part("Spreader", "Cube", CRANE, (0, 18, 30), (3.0, 0.6, 12.5), (0, 90, 0)),
        part("Cable", "Cylinder", DARK_STEEL, (0, 24, 30), (0.08, 6, 0.08)),
        part("Cab", "Cube", "#e6e2d8", (0, 28.6, 26), (2.4, 2.2, 2.6)),
        glow("Cab Window", "Cube", WINDOW, (0, 28.8, 27.35), (2.0, 1.0, 0.04)),
        glow("Beacon", "Sphere", "#ff3a20", (0, 48, -6), (0.6, 0.6, 0.6)),
        glow("Boom Tip Light", "Sphere", "#ff3a20", (0, 32.2, 45), (0.5, 0.5, 0.5)),
    ] + [part("Bogie %d" % (i + 1), "Cube", DARK_STEEL, (lx, 0.6, lz), (2.2, 1.2, 3.2))
         for i, (lx, lz) in enumerate(((-8, -9), (8, -9), (-8, 3), (8, 3)))])


def gantry(name, x, z):
    """A rubber-tyred gantry crane straddling two container rows."""
    legs = [part("Leg %d" % (i + 1), "Cube", CRANE, (lx, 8.5, lz), (0.9, 17, 0.9), collider=True)
            for i, (lx, lz) in enumerate(((-11, -5), (11, -5), (-11, 5), (11, 5)))]
    tyres = [part("Tyre %d" % (i + 1), "Cylinder", "#1c1c1c", (lx, 0.7, lz), (1.4, 0.5, 1.4), (0, 0, 90))
             for i, (lx, lz) in enumerate(((-11, -5), (11, -5), (-11, 5), (11, 5)))]
    return obj(name, (x, 0, z), None, None, None, legs + tyres + [
        part("Beam 1", "Cube", CRANE, (0, 17.5, -5), (23, 1.2, 1.2)),
        part("Beam 2", "Cube", CRANE, (0, 17.5, 5), (23, 1.2, 1.2)),
        part("Sill 1", "Cube", CRANE, (-11, 2.0, 0), (1.2, 0.8, 11)),
        part("Sill 2", "Cube", CRANE, (11, 2.0, 0), (1.2, 0.8, 11)),
        part("Trolley", "Cube", "#3a3f46", (3, 18.4, 0), (3.6, 1.2, 11)),
        part("Cab", "Cube", "#e6e2d8", (-9, 15, -5.8), (2.0, 2.0, 2.0)),
        glow("Cab Window", "Cube", WINDOW, (-9, 15.2, -6.82), (1.6, 0.8, 0.04)),
        part("Spreader", "Cube", CRANE, (3, 9.5, 0), (2.8, 0.5, 12.4)),
        part("Cable 1", "Cylinder", DARK_STEEL, (3, 14, -4), (0.07, 4.4, 0.07)),
        part("Cable 2", "Cylinder", DARK_STEEL, (3, 14, 4), (0.07, 4.4, 0.07)),
    ])


def warehouse(name, x, z, yaw):
    """A steel shed: walls, a pitched roof in two panels, roller doors facing the yard, lit office windows."""
    w, h, d = 20.0, 9.0, 36.0
    doors = [part("Roller Door %d" % (i + 1), "Cube", SHED_DOOR, (w / 2 + 0.03, 2.6, dz), (0.08, 5.2, 6.0))
             for i, dz in enumerate((-10.0, 0.0, 10.0))]
    windows = [glow("Window %d" % (i + 1), "Cube", WINDOW, (w / 2 + 0.03, 6.8, dz), (0.06, 1.0, 2.4))
               for i, dz in enumerate((-15.0, -5.0, 5.0, 15.0))]
    return obj(name, (x, 0, z), (0, yaw, 0), None, None, [
        part("Walls", "Cube", SHED, (0, h / 2, 0), (w, h, d), collider=True),
        part("Roof West", "Cube", SHED_ROOF, (-w / 4, h + 1.2, 0), (w / 2 + 1.4, 0.35, d + 1.0), (0, 0, 14)),
        part("Roof East", "Cube", SHED_ROOF, (w / 4, h + 1.2, 0), (w / 2 + 1.4, 0.35, d + 1.0), (0, 0, -14)),
        part("Gable", "Cube", SHED, (0, h + 0.8, 0), (w - 2, 1.6, d - 0.2)),
        part("Sign", "Cube", "#1f5a8c", (w / 2 + 0.05, h - 1.0, 0), (0.06, 1.4, 10.0)),
        part("Dock Apron", "Cube", CONCRETE, (w / 2 + 2.5, 0.02, 0), (5.0, 0.04, d), ),
    ] + doors + windows)


def gatehouse(x, z):
    """The gate: a guard booth with its lit window, a canopy over both lanes and a striped barrier arm."""
    return obj("Gatehouse", (x, 0, z), None, None, None, [
        part("Booth", "Cube", "#d8d4c8", (9, 1.5, 0), (4, 3, 3.2), collider=True),
        part("Booth Roof", "Cube", DARK_STEEL, (9, 3.15, 0), (4.8, 0.3, 4.0)),
        glow("Booth Window", "Cube", WINDOW, (9, 1.9, 1.62), (3.0, 1.0, 0.04)),
        glow("Booth Window Side", "Cube", WINDOW, (6.98, 1.9, 0), (0.04, 1.0, 2.2)),
        part("Canopy", "Cube", "#e4e0d6", (0, 6.2, 0), (22, 0.6, 8)),
        part("Canopy Edge", "Cube", "#1f5a8c", (0, 6.2, 4.02), (22, 0.6, 0.05)),
        part("Canopy Post 1", "Cylinder", STEEL, (-10.5, 3, 0), (0.4, 3, 0.4), collider=True),
        part("Canopy Post 2", "Cylinder", STEEL, (10.5, 3, 0), (0.4, 3, 0.4)),
        part("Island", "Cube", CONCRETE, (0, 0.15, 0), (1.2, 0.3, 7)),
        part("Barrier Stand", "Cube", KERB, (0, 0.6, -2.5), (0.5, 1.2, 0.5)),
        part("Barrier Arm", "Cube", "#f0f0f0", (-4, 1.1, -2.5), (7.5, 0.15, 0.15)),
        part("Arm Stripe 1", "Cube", "#c02020", (-2, 1.1, -2.5), (1.0, 0.17, 0.17)),
        part("Arm Stripe 2", "Cube", "#c02020", (-5.5, 1.1, -2.5), (1.0, 0.17, 0.17)),
    ])


def fence(name, a, b):
    (x0, z0), (x1, z1) = a, b
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    posts = [part("Post %d" % (k + 1), "Cylinder", STEEL, (0, 1.3, -length / 2 + k * 6.0), (0.12, 1.3, 0.12))
             for k in range(int(length // 6) + 1)]
    return obj(name, ((x0 + x1) / 2, 0, (z0 + z1) / 2), (0, yaw, 0), None, None, posts + [
        part("Mesh", "Cube", "#9aa0a6", (0, 1.2, 0), (0.04, 2.4, length), collider=True),
        part("Top Rail", "Cube", STEEL, (0, 2.5, 0), (0.06, 0.06, length)),
    ])


def freighter():
    """The moored ship: a long hull, a bridge house at the stern and containers on deck."""
    rng = random.Random(7)
    deck = [container_box("Deck Box %d" % (i + 1), (-34 + (i % 6) * 12.6, 6 + (i // 6) * CONTAINER_HEIGHT,
                                                    (i % 3 - 1) * 2.7), 0, rng.choice(CONTAINERS))
            for i in range(18)]
    return obj("Freighter", (-10, 0, QUAY_Z + 14), None, None, None, [
        part("Hull", "Cube", "#2a2f38", (0, 2.5, 0), (110, 9, 16)),
        part("Boot Top", "Cube", "#8a2a22", (0, -1.2, 0), (110.2, 1.6, 16.2)),
        part("Bow", "Cube", "#2a2f38", (56, 2.5, 0), (11.3, 9, 11.3), (0, 45, 0)),
        part("Deck", "Cube", "#5a4a3a", (0, 7.05, 0), (110, 0.1, 15.6)),
        part("Bridge", "Cube", "#e6e2d8", (-48, 13, 0), (10, 12, 14)),
        glow("Bridge Windows", "Cube", WINDOW, (-42.98, 17, 0), (0.05, 1.4, 12)),
        part("Funnel", "Cylinder", "#8a2a22", (-52, 21, 0), (3, 3, 3)),
    ] + deck)


def tug(x, z, yaw):
    """A harbour tug at its mooring: a low hull, the wheelhouse with lit windows, a mast and tyre fenders."""
    return obj("Tug", (x, 0, z), (0, yaw, 0), None, None, [
        part("Hull", "Cube", "#8a2a22", (0, -0.6, 0), (6, 2.2, 16)),
        part("Bow", "Cube", "#8a2a22", (0, -0.6, 8), (4.2, 2.2, 4.2), (0, 45, 0)),
        part("Deck", "Cube", "#3a3f46", (0, 0.55, 0), (5.6, 0.1, 15.6)),
        part("Wheelhouse", "Cube", "#e6e2d8", (0, 2.0, 2), (4, 2.8, 5)),
        glow("Wheelhouse Windows", "Cube", WINDOW, (0, 2.6, 4.52), (3.4, 0.8, 0.04)),
        part("Mast", "Cylinder", DARK_STEEL, (0, 5.2, 1), (0.15, 1.8, 0.15)),
        glow("Mast Light", "Sphere", "#7cff8a", (0, 7.1, 1), (0.3, 0.3, 0.3)),
        part("Tyre 1", "Cylinder", "#1a1a1a", (3.1, 0.1, -3), (0.9, 0.25, 0.9), (0, 0, 90)),
        part("Tyre 2", "Cylinder", "#1a1a1a", (3.1, 0.1, 3), (0.9, 0.25, 0.9), (0, 0, 90)),
    ])


def breakwater():
    """The harbour's breakwater across the water with its lighthouse, and buoys marking the channel."""
    return obj("Breakwater", (70, 0, QUAY_Z + 70), (0, -12, 0), None, None, [
        part("Mole", "Cube", "#6a6a66", (0, -0.6, 0), (90, 2.4, 6)),
        part("Armour", "Cube", "#55575a", (0, -0.9, 3.6), (90, 1.6, 2.0), (20, 0, 0)),
        part("Lighthouse", "Cylinder", "#e8e4dc", (-42, 6, 0), (2.4, 6, 2.4)),
        part("Band", "Cylinder", "#b8322a", (-42, 8, 0), (2.5, 1.2, 2.5)),
        part("Lantern Deck", "Cylinder", DARK_STEEL, (-42, 12.3, 0), (3.2, 0.3, 3.2)),
        glow("Lantern", "Cylinder", "#fff2b0", (-42, 13.4, 0), (1.6, 0.9, 1.6)),
        part("Cap", "Sphere", "#b8322a", (-42, 14.6, 0), (1.8, 1.2, 1.8)),
    ] + [glow("Buoy %d" % (i + 1), "Sphere", colour, (bx, -1.2, bz), (1.0, 1.4, 1.0))
         for i, (bx, bz, colour) in enumerate(((-70, -30, "#d8342a"), (-55, -44, "#2fa04a"),
                                                (-100, -20, "#d8342a"), (-88, -36, "#2fa04a")))])


def harbour():
    """The quay with its kerb, bollards and fenders, the water beyond and the ship at its berth."""
    bollards = [part("Bollard %d" % (i + 1), "Cylinder", "#2a2a2a", (x, 0.5, QUAY_Z - 1.2), (0.6, 0.5, 0.6))
                for i, x in enumerate(range(-84, 90, 14))]
    fenders = [part("Fender %d" % (i + 1), "Cube", "#1a1a1a", (x, -0.8, QUAY_Z + 0.2), (2.0, 1.4, 0.5))
               for i, x in enumerate(range(-80, 90, 16))]
    water = [obj("Water", (0, -1.6, QUAY_Z + 110), None, (600, 0.2, 220), mesh("Cube", WATER, cast=False))]
    water += [obj("Swell %d" % (i + 1), (x, -1.45, QUAY_Z + z), (0, 8 * (i % 3 - 1), 0), (w, 0.02, 1.2),
                  mesh("Cube", SHINE, cast=False))
              for i, (x, z, w) in enumerate(((-70, 30, 40), (40, 36, 60), (-20, 52, 50), (80, 60, 40),
                                             (-110, 70, 70), (10, 90, 80)))]
    return obj("Harbour", children=water + bollards + fenders + [
        part("Quay Wall", "Cube", CONCRETE, (0, -1.2, QUAY_Z - 0.5), (200, 2.4, 1.0)),
        part("Quay Apron", "Cube", "#6a6a66", (0, 0.01, QUAY_Z - 7), (196, 0.02, 13.5)),
        part("Kerb", "Cube", KERB, (0, 0.45, QUAY_Z - 0.4), (196, 0.9, 0.6), collider=True),
        part("Rail 1", "Cube", DARK_STEEL, (0, 0.04, QUAY_Z - 5), (196, 0.08, 0.3)),
        part("Rail 2", "Cube", DARK_STEEL, (0, 0.04, QUAY_Z - 17), (196, 0.08, 0.3)),
        freighter(), tug(62, QUAY_Z + 9, 0), breakwater(),
    ])


# --- the yard's layout -------------------------------------------------------------------------------------------

# Container rows: (z of the row, x of each stack, heights drawn from). Lanes run north-south between the stacks.
ROWS = [(50.0, (-62, -47, -26, -11, 10, 25, 46, 61), (1, 2, 3)),
        (36.0, (-62, -47, -26, -11, 10, 25, 46, 61), (2, 3)),
        (14.0, (-55, -40, -19, 2, 17, 38, 53), (1, 2, 3)),
        (0.0, (-55, -40, -19, 2, 17, 38, 53), (1, 2)),
        (-22.0, (-62, -47, -26, -11, 10, 25, 46), (1, 2, 3)),
        (-36.0, (-62, -47, -26, -11, 10, 25, 46), (1, 1, 2))]


def yard_cover(rng):
    """Every container stack is cover, and so are the crate stacks and barriers in the lanes and the open ground;
    the pieces come back with their scenery."""
    cover, pieces = [], []
    for r, (z, xs, heights) in enumerate(ROWS):
        for i, x in enumerate(xs):
            levels = rng.choice(heights)
            yaw = r2(rng.uniform(-2, 2))
            pieces.append(stack("Stack %d-%d" % (r + 1, i + 1), x, z, yaw, levels, rng))
            cover.append(BoxCover("container", x, z, yaw, CONTAINER_LENGTH, CONTAINER_WIDTH, levels * CONTAINER_HEIGHT))
    loose = [("barrier", -4, -55, 0), ("barrier", 8, -52, 10), ("crates", -18, -58, 80), ("barrier", 22, -60, -5),
             ("crates", -34, -50, 5), ("barrier", 36, -48, 90), ("crates", -70, -54, 30), ("barrier", 66, -58, 0),
             ("crates", -36, 25, 0), ("barrier", -8, 25, 90), ("crates", 28, 26, 0), ("barrier", 54, 25, 90),
             ("barrier", -66, 7, 90), ("crates", 70, 6, 0), ("barrier", -30, 62, 0), ("crates", 6, 63, 90),
             ("barrier", 36, 63, 0), ("crates", -58, 64, 0), ("barrier", 70, 64, 90), ("crates", -2, -10, 0),
             ("barrier", 30, -10, 0), ("crates", -30, -10, 90), ("barrier", 62, -26, 90), ("crates", -74, -28, 0)]
    for kind, x, z, yaw in loose:
        if kind == "barrier":
            c = Cover("sandbags", x, z, yaw, 3.6, 0.8, 1.1)
            pieces.append(barrier(c))
        else:
            c = Cover("tallcrates", x, z, yaw, 3.3, 1.1, 2.0)
            pieces.append(pallet_crates(c))
        cover.append(c)
    for i, p in enumerate(pieces):
        p["name"] = "%s %d" % (p["name"], i + 1)
    return cover, pieces


def cover_points(cover):
    points = []
    for cov in cover:
        for (x, z) in cov.points():
            points.append(obj("Cover %d" % (len(points) + 1), (x, 0, z),
                              comps=[{"type": "CoverPoint", "fields": {"crouch": cov.height < 1.5}}]))
    return obj("Cover Points", children=points)


def scenery(rng, pieces):
    out = [obj("Ground", (0, -0.5, (GATE_Z - 12 + QUAY_Z) / 2), None, (200, 1, QUAY_Z - GATE_Z + 12),
               mesh("Cube", ASPHALT, True))]
    # Painted lane lines and bay numbers on the asphalt.
    for i, z in enumerate((-47.0, -11.0, 25.0, 43.0, 60.0)):
        out.append(obj("Lane Line %d" % (i + 1), (0, 0.01, z), None, (170, 0.02, 0.3), mesh("Cube", LINE, cast=False)))
    for i, x in enumerate((-33.0, 33.0)):
        out.append(obj("Cross Line %d" % (i + 1), (x, 0.01, -10), None, (0.3, 0.02, 120),
                       mesh("Cube", "#c8c8c0", cast=False)))
    for i in range(10):
        x, z = rng.uniform(-90, 90), rng.uniform(-80, 70)
        out.append(obj("Patch %d" % (i + 1), (x, 0.012, z), (0, rng.uniform(0, 180), 0),
                       (rng.uniform(6, 14), 0.02, rng.uniform(4, 10)), mesh("Cube", "#3c3f44", cast=False)))
    out.append(obj("Containers", children=pieces))
    out.append(harbour())
    out += [quay_crane("Quay Crane 1", -34.0), quay_crane("Quay Crane 2", 30.0)]
    out.append(gantry("Gantry Crane", -18.5, 43.0))
    out += [warehouse("Warehouse 1", -82.0, 28.0, 0), warehouse("Warehouse 2", -82.0, -30.0, 0)]
    out.append(gatehouse(0.0, GATE_Z + 2))
    trucks = [("Truck 1", 76, -30, 0, "#b8322a", "#1f5a8c"), ("Truck 2", 84, -30, 0, "#e6e2d8", "#c08a2a"),
              ("Truck 3", 76, 0, 180, "#1f5a8c", "#9c3b2a"), ("Truck 4", 84, 2, 180, "#3d6b36", "#b7b9b4"),
              ("Truck 5", -22, -77, 0, "#c08a2a", "#2e7a6e"), ("Truck 6", 40, 22, 90, "#b8322a", "#7a2f52")]
    out.append(obj("Truck Park", children=[truck(n, x, z, yaw, cab, load) for n, x, z, yaw, cab, load in trucks]))
    poles = [(-88, -70), (-40, -70), (40, -70), (88, -70), (-88, 0), (88, -12), (-36, 22), (36, 22), (-88, 60),
             (-4, 66), (60, 68), (88, 48)]
    out.append(obj("Floodlights", children=[light_pole("Floodlight %d" % (i + 1), x, z)
                                           for i, (x, z) in enumerate(poles)]))
    fences = [((WEST_X, GATE_Z), (WEST_X, QUAY_Z - 2)), ((EAST_X, GATE_Z), (EAST_X, QUAY_Z - 2)),
              ((WEST_X, GATE_Z), (-12.0, GATE_Z)), ((12.0, GATE_Z), (EAST_X, GATE_Z))]
    out.append(obj("Fence", children=[fence("Fence %d" % (i + 1), a, b) for i, (a, b) in enumerate(fences)]))
    # The town beyond the fence and the hills behind the harbour, dim in the haze.
    skyline = []
    for i in range(9):
        x = -100 + i * 25 + rng.uniform(-5, 5)
        h = rng.uniform(10, 26)
        skyline.append(obj("Block %d" % (i + 1), (x, h / 2, GATE_Z - 40 - rng.uniform(0, 20)), None,
                           (rng.uniform(12, 20), h, rng.uniform(10, 16)),
                           mesh("Cube", rng.choice(["#6a7078", "#5e646c", "#747a80"]), cast=False)))
    for i, (x, z, s) in enumerate(((-160, 330, 70), (-20, 360, 90), (140, 340, 80))):
        skyline.append(obj("Headland %d" % (i + 1), (x, -6, z), None, (s * 2.4, s * 0.8, s * 1.2),
                           mesh("Sphere", "#56636a", cast=False)))
    out.append(obj("Skyline", children=skyline))
    return obj("Scenery", children=out)


# --- the team battle ---------------------------------------------------------------------------------------------

USER_NAMES = ["Viper", "Hawk", "Ghost", "Rook", "Falcon", "Nomad", "Blaze", "Saber", "Wolf", "Cobra", "Maverick",
              "Shadow", "Titan", "Raven", "Bishop", "Jackal", "Frost", "Onyx", "Kodiak", "Havoc"]

# Where the allies muster (the same for every group: the player's side holds the gate), and per group where the
# enemy comes from and the ground both sides fight toward.
ALLY_POSTS = [(-12, -74), (12, -74), (-24, -66), (24, -66), (0, -62), (-36, -72)]
TEAM_GROUPS = [
    ("Quay", [(-50, 66), (-22, 68), (0, 70), (22, 68), (46, 66), (66, 64), (-66, 64)],
     [(-19, 25), (2, 7), (17, 25), (-40, 7), (38, 7), (-11, -11), (25, -11)]),
    ("Warehouses", [(-68, 40), (-68, 20), (-68, 0), (-68, -18), (-68, -40), (-60, 56), (-60, -48)],
     [(-40, 25), (-33, -10), (-47, -47), (-19, 7), (-26, -29), (-4, -29), (-55, -11)]),
    ("Truck Park", [(70, -40), (70, -18), (72, 12), (80, 30), (66, 40), (62, -50), (88, -50)],
     [(38, -11), (53, 7), (32, -29), (17, 7), (46, -47), (2, -11), (60, 25)]),
]

RESPAWN_POINTS = [(-28, -78), (28, -78), (-80, -60), (80, -62), (-88, -1), (90, 16), (-40, 58), (40, 58),
                  (0, 30), (-52, -10), (60, -10), (-6, -44)]


def team_group(number, enemy_posts, keys):
    path = "TeamSetup/TeamGroup%d" % number
    children = []
    for i, (x, z) in enumerate(keys):
        children.append(obj("Key %d" % (i + 1), (x, 0, z)))

    def spawner(label, post, key, ally, k):
        fields = {"Currentplayertype": "Tacticalplayer" if k % 3 else "Followplayer", "LineOfSight": 120,
                  "Patrolingnode": "%s/Key %d" % (path, key + 1)}
        if ally:
            fields["_Currentplayerteamtype"] = "PlayerTeam"
        pos = (post[0], 0, post[1])
        return obj(label, pos, (0, r2(yaw_to(pos, (keys[key][0], 0, keys[key][1]))), 0),
                   comps=[{"type": "CreateAIplayer", "fields": fields}])

    for i, post in enumerate(enemy_posts):
        children.append(spawner("Enemy %d" % (i + 1), post, i % len(keys), False, i))
    for i, post in enumerate(ALLY_POSTS):
        children.append(spawner("Ally %d" % (i + 1), post, (i + 3) % len(keys), True, i))
    return obj("TeamGroup%d" % number, active=False, children=children)


def respawn_points():
    return obj("Respawn Points", children=[
        obj("Respawn %d" % (i + 1), (x, 0, z), children=[
            part("Pad", "Cylinder", "#2a9d4a", (0, 0.03, 0), (2.4, 0.03, 2.4)),
            part("Arrow", "Cube", "#e8e8e8", (0, 0.07, 0), (0.4, 0.02, 1.4))])
        for i, (x, z) in enumerate(RESPAWN_POINTS)])


def team_setup():
    groups = [team_group(i + 1, posts, keys) for i, (_, posts, keys) in enumerate(TEAM_GROUPS)]
    fields = {"Allteammodelevels": ["TeamSetup/" + g["name"] for g in groups], "Maxnoofplayers": 6,
              "Allusernames": USER_NAMES,
              "Respawnpositions": ["TeamSetup/Respawn Points/Respawn %d" % (i + 1) for i in range(len(RESPAWN_POINTS))]}
    comps = [{"type": "Teammodehandler", "fields": fields}] if has_type("Teammodehandler") else None
    return obj("TeamSetup", comps=comps, children=groups + [respawn_points()])


# --- the free world and the start -------------------------------------------------------------------------------

FREE_WORLD_POSTS = [(-54, 58), (-18, 58), (18, 58), (54, 58), (-70, 44), (0, 44), (70, 44), (-33, 25), (33, 25),
                    (-62, 14), (-8, 7), (28, 7), (62, 14), (-47, -11), (10, -11), (47, -11), (-70, -30), (-33, -29),
                    (0, -29), (33, -29), (70, -30), (-54, -47), (18, -47), (54, -47)]
PLAYER_STARTS = [(0, -70, 0), (-80, -78, 40), (80, -78, -40), (0, -48, 0)]


def free_world(rng):
    children = []
    for i, (x, z) in enumerate(FREE_WORLD_POSTS):
        tactical = i % 3 != 0
        fields = {"Currentplayertype": "Tacticalplayer" if tactical else "Followplayer", "LineOfSight": 80}
        if i % 4 == 1:
            node = "Patrol %d" % (i + 1)
            children.append(obj(node, (x + rng.uniform(-8, 8), 0, z + rng.uniform(-6, 6))))
            fields["Patrolingnode"] = "LevelSetup/FreeWorld/" + node
        pos = (x, 0, z)
        children.append(obj("Spawner %d" % (i + 1), pos, (0, r2(yaw_to(pos, PLAYER_START)), 0),
                            comps=[{"type": "CreateAIplayer", "fields": fields}]))
    return obj("FreeWorld", active=False, children=children)


def level_setup(rng):
    # Under the team battle's own start, so placed relative to it.
    sx, _, sz = PLAYER_START
    starts = [obj("Start %d" % (i + 1), (x - sx, 0, z - sz), (0, yaw, 0)) for i, (x, z, yaw) in enumerate(PLAYER_STARTS)]
    start_comps = None
    if has_type("Setplayerposition"):
        start_comps = [{"type": "Setplayerposition", "fields": {
            "PlayerPosi": ["LevelSetup/Player Start/Start %d" % (i + 1) for i in range(len(starts))]}}]
    comps = None
    if has_type("Levelshandler"):
        comps = [{"type": "Levelshandler", "fields": {
            "FreeWorld": "LevelSetup/FreeWorld", "CameraRotationValuesList": [[0.0, 0.0] for _ in range(22)]}}]
    return obj("LevelSetup", comps=comps, children=[
        obj("Player Start", PLAYER_START, (0, 0, 0), comps=start_comps, children=starts), free_world(rng)])


HEALTH = [100, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250, 260, 270, 280, 300,
          320]


def build():
    rng = random.Random(1401)
    objects = header({"fog": True, "fogColor": [0.58, 0.63, 0.68], "fogDensity": 0.0085,
                      "ambientLight": [0.46, 0.48, 0.53], "skyColor": [0.55, 0.63, 0.72]},
                     [("Sun", [24, 235, 0], [1.0, 0.84, 0.66], 0.95),
                      ("Sky Fill", [40, 60, 0], [0.66, 0.76, 0.9], 0.3)],
                     HEALTH)
    for o in objects:
        if o.get("prefab") == "Player":
            o["position"] = vec(PLAYER_START)
    cover, pieces = yard_cover(rng)
    objects += [level_setup(rng), team_setup(), cover_points(cover), scenery(rng, pieces)]
    add_free_world_draw(objects)
    return {"name": "Theme_1", "objects": objects}


def main(argv):
    scene = build()
    if "--check" in argv:
        with open(SCENE, encoding="utf-8") as f:
            same = f.read() == json.dumps(scene, indent=1) + "\n"
        if not same:
            print("%s differs from what tools/theme1.py makes; run python3 tools/theme1.py" % SCENE, file=sys.stderr)
            return 1
        return 0
    write_json(SCENE, scene)
    print("wrote", os.path.relpath(SCENE, ROOT))
    return 0


# --- the free world's draw ---------------------------------------------------------------------------------------

def add_free_world_draw(objects):
    """The free world's own component on its group: the pool it draws the match's enemies from is every spawner of
    the group (never a patrol node), held by the group itself."""
    if not has_type("FreeWorld"):
        return
    setup = next(o for o in objects if o.get("name") == "LevelSetup")
    group = next(c for c in setup["children"] if c["name"] == "FreeWorld")
    path = "LevelSetup/FreeWorld"
    pool = [path + "/" + c["name"] for c in group["children"]
            if any(k["type"] == "CreateAIplayer" for k in c.get("components", []))]
    group["components"] = [{"type": "FreeWorld", "fields": {"AIPlayerList": pool, "AiplayerParent": path}}]


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
