#!/usr/bin/env python3
"""Writes content/scenes/testroad.scene.json: a road with slopes, a bump, a wall that opens,
a gap to jump, a boost, an auto-drive stretch and the finish.

    python3 tests/data/driving/make_testroad.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "..")
OUT = os.environ.get("TESTROAD_OUT", os.path.join(ROOT, "content", "scenes", "testroad.scene.json"))

# The road surface, left to right; None splits it where the gap is.
ROAD = [[(-16, 0), (10, 0), (16, 1.6), (22, 1.6), (28, 0), (34, 0), (34.5, 0.2), (35, 0.3), (35.5, 0.2),
         (36, 0), (46, 0), (52, 0.9)],
        [(54.2, 0.5), (56, 0.5), (57.5, 0.2), (112, 0.2)]]
TRUCK_START = float(os.environ.get("TESTROAD_START", "0"))
LEFT_WALL = -9.0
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


def ground(path, index):
    objs = []
    for i, ((x0, y0), (x1, y1)) in enumerate(zip(path, path[1:])):
        length = math.hypot(x1 - x0, y1 - y0)
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        if abs(angle) < 0.01:
            grass = sprite("world/ground_grass", order=10, drawMode="Tiled", size=[r(length + 0.04), 1])
            earth = sprite("world/ground_fill", order=9, drawMode="Tiled", size=[r(length + 0.04), 4])
            scale = 1
        else:
            # Tiled sprites do not turn: a slope is one stretched tile.
            grass = sprite("world/ground_grass", order=10)
            earth = sprite("world/ground_fill", order=9)
            scale = [r((length + 0.04) / 4), 1, 1]
        objs.append({"name": f"Grass {index}.{i}", "position": [x0, y0, 0], "rotation": r(angle), "scale": scale,
                     "components": [grass]})
        # Earth under the strip: a turned block, its corners sinking into the level earth below.
        cx = (x0 + x1) / 2 + math.sin(math.radians(angle)) * 2
        cy = (y0 + y1) / 2 - math.cos(math.radians(angle)) * 2
        objs.append({"name": f"Earth {index}.{i}", "position": [r(cx), r(cy), 0], "rotation": r(angle),
                     "scale": scale, "components": [earth]})
    x0, x1 = path[0][0], path[-1][0]
    low = min(y for _, y in path)
    objs.append({"name": f"Deep Earth {index}", "position": [r((x0 + x1) / 2), r(low - 2), 0],
                 "components": [sprite("world/ground_fill", order=8, drawMode="Tiled", size=[r(x1 - x0), 4])]})
    objs.append({"name": f"Road {index}", "components": [
        {"type": "EdgeCollider2D", "points": [[x, y] for x, y in path], "sharedMaterial": {"friction": 0.9}}]})
    return objs


def scenery():
    objs = [{"name": "Sky", "position": [0, 0, 10], "scale": 1.2,
             "components": [sprite("world/sky", "Background")]}]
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
            sprite("world/border_post", order=12)]},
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
    for i, path in enumerate(ROAD):
        objects += ground(path, i)
    objects += scenery()
    objects += triggers()
    objects.append({"name": "UI Root", "components": [{"type": "UIRoot"}], "children": [
        {"name": "Camera", "components": [{"type": "UICamera"}]},
        {"name": "Touch Area", "components": [{"type": "TouchFallThrough"}]},
        {"name": "Guide Finger", "position": [300, -200, 0], "components": [
            {"type": "UISprite", "sprite": "ui/finger", "width": 90, "height": 110, "depth": 5}]},
        {"name": "Home", "tag": "NextLevel", "position": [-440, 310, 0], "components": [
            {"type": "UISprite", "sprite": "ui/button_home", "width": 100, "height": 100, "depth": 6},
            {"type": "UIBoxCollider", "size": [100, 100]}]},
    ]})
    objects.append({"name": "Truck Spawn", "template": "Prefabs/Trucks/TestRoadSpawner",
                    "position": [TRUCK_START, 0.82, 0]})
    objects = [o for o in objects if o["name"] != "Sky"]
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
