#!/usr/bin/env python3
"""Writes content/scenes/testroad.scene.json: a road with slopes, a bump, a wall that opens,
a dip to jump (solid ground all the way), a boost, an auto-drive stretch and the finish.

    python3 tests/data/driving/make_testroad.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "..")
OUT = os.environ.get("TESTROAD_OUT", os.path.join(ROOT, "content", "scenes", "testroad.scene.json"))

# The road surface, left to right: one unbroken line, so nothing can fall off an end or
# slip under an edge. The dip after the ramp is the jump: a fast truck flies over it, a
# slow one rolls through it and climbs out.
ROAD = [(-16, 0), (10, 0), (16, 1.6), (22, 1.6), (28, 0), (34, 0), (34.5, 0.2), (35, 0.3), (35.5, 0.2),
        (36, 0), (46, 0), (52, 0.9), (53.2, 0.3), (54.2, 0.15), (55.4, 0.5), (56.5, 0.5), (57.5, 0.2), (112, 0.2)]
ROUND = 0.8    # how far before and after each bend the curve begins
EARTH_TOP = -0.6  # the level earth below the whole road, under the grass band
TRUCK_START = float(os.environ.get("TESTROAD_START", "0"))
LEFT_WALL = -8.7  # its post stays whole at the left edge of a 4:3 screen
RIGHT_WALL = 42.0
BOOST_X = 60.0
AUTO_X = 70.0
FINISH_X = 88.0


def r(v):
    return round(v, 3)


def sprite(name, layer="Default", order=0, **extra):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingLayer": layer, "sortingOrder": order}
    c.update(extra)
    return c


def rounded(path):
    """Each bend replaced by a short curve, so the surface has no kinks a wheel catches on
    and the strips drawn along it meet at small angles."""
    out = [path[0]]
    for a, b, c in zip(path, path[1:], path[2:]):
        d = min(ROUND, math.dist(a, b) / 2, math.dist(b, c) / 2)
        p0 = (b[0] + (a[0] - b[0]) * d / math.dist(a, b), b[1] + (a[1] - b[1]) * d / math.dist(a, b))
        p2 = (b[0] + (c[0] - b[0]) * d / math.dist(b, c), b[1] + (c[1] - b[1]) * d / math.dist(b, c))
        for i in range(5):  # quadratic curve with the bend as its control point
            t = i / 4
            out.append(((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * b[0] + t * t * p2[0],
                        (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * b[1] + t * t * p2[1]))
    out.append(path[-1])
    return [(r(x), r(y)) for x, y in out]


def ground(path):
    """The road drawn as one surface: a turned grass strip along every piece of the line,
    overlapping its neighbours, and turned earth below each reaching down into the level
    earth, which covers their lower ends."""
    objs = []
    lap = 0.06
    for i, ((x0, y0), (x1, y1)) in enumerate(zip(path, path[1:])):
        length = math.hypot(x1 - x0, y1 - y0)
        if length < 1e-3:
            continue
        ux, uy = (x1 - x0) / length, (y1 - y0) / length
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        objs.append({"name": f"Grass {i}", "position": [r(x0 - ux * lap), r(y0 - uy * lap), 0], "rotation": r(angle),
                     "components": [sprite("world/ground_grass", order=10, drawMode="Tiled",
                                           size=[r(length + 2 * lap), 1])]})
        depth = max(y0, y1) - EARTH_TOP + 0.6
        cx, cy = (x0 + x1) / 2 + uy * (0.3 + depth / 2), (y0 + y1) / 2 - ux * (0.3 + depth / 2)
        objs.append({"name": f"Earth {i}", "position": [r(cx), r(cy), 0], "rotation": r(angle),
                     "components": [sprite("world/ground_fill", order=8, drawMode="Tiled",
                                           size=[r(length + 2 * lap), r(depth)])]})
    x0, x1 = path[0][0], path[-1][0]
    objs.append({"name": "Deep Earth", "position": [r((x0 + x1) / 2), EARTH_TOP - 3, 0],
                 "components": [sprite("world/ground_fill", order=9, drawMode="Tiled", size=[r(x1 - x0), 6])]})
    objs.append({"name": "Road", "components": [
        {"type": "EdgeCollider2D", "points": [[x, y] for x, y in path], "sharedMaterial": {"friction": 0.9}}]})
    return objs


def scenery():
    objs = []
    for i, x in enumerate(range(-14, 116, 9)):
        objs.append({"name": f"Hill {i}", "position": [x, -0.4, 0], "scale": 0.9 + 0.1 * (i % 3),
                     "components": [sprite(f"world/hill_{i % 3}", "Far", i % 2)]})
    for i, x in enumerate(range(-10, 116, 11)):
        objs.append({"name": f"Cloud {i}", "position": [x, 4.2 + 0.6 * (i % 3), 0],
                     "components": [sprite(f"world/cloud_{i % 3}", "Background", 1)]})
    for i, x in enumerate([-6, 5, 24.5, 31, 46, 63, 77, 95]):
        kind = ["tree_0", "tree_1", "bush", "tree_2"][i % 4]
        objs.append({"name": f"Tree {i}", "position": [x, 0 if x < 52 else 0.2, 0],
                     "components": [sprite(f"world/{kind}", order=-5)]})
    objs.append({"name": "Bump Art", "position": [35, -0.06, 0], "components": [sprite("world/bump", order=11)]})
    return objs


def triggers():
    return [
        {"name": "LeftBorder", "position": [LEFT_WALL, 0, 0], "components": [
            {"type": "BoxCollider2D", "size": [0.4, 6], "offset": [0, 3]}, {"type": "LeftBorder"},
            sprite("world/border_post", order=12)]},
        {"name": "RightBorder", "position": [RIGHT_WALL, 0, 0], "components": [
            {"type": "BoxCollider2D", "size": [0.4, 3], "offset": [0, 1.5]}, {"type": "RightBorder"},
            # Behind the truck: once the wall opens the truck drives past it, not through it.
            sprite("world/border_post", order=-4)]},
        {"name": "Guide Trigger", "position": [4, 1, 0], "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [0.5, 3]},
            {"type": "GuideButtonTrigger", "_GuideButton": {"ref": "UI Root/Guide Finger"}}]},
        {"name": "Boost", "position": [BOOST_X, 0.2, 0], "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [0.6, 1.2], "offset": [0, 0.6]},
            {"type": "AddSpeedCollider", "AddSpeed": 3}],
         "children": [{"name": "Arrow", "position": [0, 0.45, 0], "scale": 0.8,
                       "components": [sprite("world/boost_arrow", order=11)]}]},
        {"name": "AutoDrive", "position": [AUTO_X, 0.2, 0], "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [0.6, 3], "offset": [0, 1.5]},
            {"type": "RightAutoMove"}]},
        {"name": "Finish", "position": [FINISH_X, 0.2, 0], "components": [
            sprite("world/flag_finish", order=-3),
            {"type": "BoxCollider2D", "isTrigger": True, "size": [0.4, 4], "offset": [0, 2]},
            {"type": "FinishLine", "quitAfter": 1.5}]},
        {"name": "End Wall", "position": [93, 0.2, 0], "components": [
            {"type": "BoxCollider2D", "size": [0.4, 6], "offset": [0, 3]}, sprite("world/border_post", order=12)]},
    ]


HOME_TEMPLATE = "Prefabs/Screens/HomeButton"


def home_button():
    """The front end's corner button (kept in the top-left corner on every screen, a press goes to
    the title) once the build has it; until then a picture where a 4:3 screen shows it."""
    if os.path.exists(os.path.join(ROOT, "content", "resources", HOME_TEMPLATE + ".prefab.json")):
        return {"name": "Home", "template": HOME_TEMPLATE}
    return {"name": "Home", "tag": "NextLevel", "position": [-440, 310, 0], "components": [
        {"type": "UISprite", "sprite": "ui/button_home", "width": 100, "height": 100, "depth": 6},
        {"type": "UIBoxCollider", "size": [100, 100]}]}


def main():
    objects = [
        {"name": "Gestures", "components": [{"type": "FingerGestures"}]},
        {"name": "Camera Rig", "position": [TRUCK_START + 2.5, 1.6, -10], "components": [
            {"type": "FollowTarget", "LeftBorder": -3}],
         "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [
             {"type": "Camera", "orthographicSize": 4.5, "backgroundColor": "#8FD3FF"}]},
             {"name": "Backdrop", "position": [0, 0.5, 20], "scale": 1.1,
              "components": [sprite("world/sky", "Background", -1)]}]},
    ]
    objects += ground(rounded(ROAD))
    objects += scenery()
    objects += triggers()
    objects.append({"name": "UI Root", "components": [{"type": "UIRoot"}], "children": [
        {"name": "Camera", "components": [{"type": "UICamera"}]},
        {"name": "Touch Area", "components": [{"type": "TouchFallThrough"}]},
        {"name": "Guide Finger", "position": [300, -200, 0], "components": [
            {"type": "UISprite", "sprite": "ui/finger", "width": 90, "height": 110, "depth": 5}]},
        home_button(),
    ]})
    objects.append({"name": "Truck Spawn", "template": "Prefabs/Trucks/TestRoadSpawner",
                    "position": [TRUCK_START, 0.82, 0]})
    with open(os.path.join(ROOT, "content", "resources", "Prefabs", "Trucks", "TestRoadSpawner.prefab.json"),
              "w") as f:
        json.dump({"name": "Truck Spawn", "components": [{"type": "TestRoadSpawner"}]}, f)
        f.write("\n")
    with open(OUT, "w") as f:
        f.write('{"objects": [\n')
        f.write(",\n".join("  " + json.dumps(o) for o in objects))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
