#!/usr/bin/env python3
"""Builds content/scenes/Ingame.json, the scene the older mission route plays: the forest valley of the career
map at dusk, with one inactive group per mission ("Level1" to "Level21") that the level set-up picks by the
mission chosen, each as hard as the career level of the same number.

    python3 tools/ingamescene.py            writes the scene
    python3 tools/ingamescene.py --check    exits 1 when the written scene differs from what this makes

The areas, level groups, scenery and the player, HUD and pools are those of tools/maps.py; only the light, the
fog and the seeds are the mission map's own.
"""

import os
import random
import sys

import maps

MISSIONS = list(range(1, 22))
PATH = os.path.join(maps.ROOT, "content", "scenes", "Ingame.json")


def build():
    rng = random.Random(3301)
    kinds = ["sandbags", "crates", "logs", "boulder"]
    areas = [maps.make_area("Camp", (0, 45), 180, rng, kinds, 11),
             maps.make_area("Crossing", (72, 100), 270, rng, ["boulder", "logs", "sandbags", "crates"], 11),
             maps.make_area("Ravine", (-62, 92), 180, rng, ["boulder", "boulder", "logs", "crates"], 11,
                            keep_out=[(x, z, 5) for x in maps.RAVINE[0] for z in range(55, 126, 5)]),
             maps.make_area("Clearing", (-45, 0), 90, rng, ["logs", "logs", "sandbags", "crates"], 11)]
    # The missions are career-style groups only: the challenge groups the career maps carry beside them stay out.
    setup, _ = maps.level_setup("Ingame", areas, MISSIONS, 3302)
    for component in setup.get("components") or []:
        component["fields"].pop("ChallengeLevels", None)
    starts = [tuple(c["position"][i] for i in (0, 2)) for g in setup["children"] for c in g["children"]
              if c["name"] == "Player Start"]
    # Dusk: a low amber sun through a warm haze, the sky fading to violet.
    objects = maps.header({"fog": True, "fogColor": [0.5, 0.43, 0.36], "fogDensity": 0.012,
                           "ambientLight": [0.46, 0.42, 0.4], "skyColor": [0.45, 0.4, 0.46]},
                          [("Low Sun", [14, 250, 0], [1.0, 0.74, 0.48], 0.9),
                           ("Sky Fill", [40, 70, 0], [0.55, 0.5, 0.75], 0.3)],
                          maps.HEALTH)
    objects += [setup, maps.cover_point_objects(areas), maps.forest_scenery(areas, starts, rng)]
    return {"name": "Ingame", "objects": objects}


def main(argv):
    text = maps.render(build())
    if "--check" in argv:
        with open(PATH, encoding="utf-8") as f:
            if f.read() != text:
                print("%s differs from what tools/ingamescene.py makes (it builds on tools/maps.py); run python3 "
                      "tools/ingamescene.py" % PATH,
                      file=sys.stderr)
                return 1
        return 0
    with open(PATH, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote", os.path.relpath(PATH, maps.ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
