#!/usr/bin/env python3
"""Writes the six level scenes (content/scenes/ex0N*.scene.json) from the tables below.

    python3 tools/levels/make_levels.py

A level is a road of stretches (flat, hills, rises, slots where a mechanism sits), the scenery
of its place in three depths, its sounds, and the burning building at the road's end with the
props of its floors. The scene files are the designer's to edit afterwards: the road is the
surface line of the "Road" object's LevelRoad, built when the scene loads; run
tools/content/format_content.py after editing by hand to keep the layout.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "firecontent"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
from format_content import write_content  # noqa: E402
import trucks  # noqa: E402  (the arm values of the blue truck per scene)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCENES = os.path.join(ROOT, "content", "scenes")

FLOOR_HEIGHT = 1.6   # world/building_floor is 6 x 1.6
FLOOR_WIDTH = 6
ROAD_START = -20     # far enough left that a 21:9 screen at the start sees no end of the world
LEFT_BORDER = -6.5
TRUCK_START = 0
MAX_SLOPE = 0.27     # about 15 degrees: every truck climbs it from a standing start
# Fixed by the mechanism components (see tests/mechanisms/make_mechanisms.py).
LIFT_RISE = 10.55
LADDER_DROP = 7.5
CABLE_SPAN = (14, 3)
ARRIVAL_SQUARE = 24


# ---------------------------------------------------------------- road ---------------------

class Road:
    """The surface line, built stretch by stretch, left to right."""

    def __init__(self, y=0.0):
        self.points = [(ROAD_START, y)]
        self.slots = []
        self.mechanisms = []

    @property
    def x(self):
        return self.points[-1][0]

    @property
    def y(self):
        return self.points[-1][1]

    def flat(self, length):
        self.points.append((self.x + length, self.y))
        return self

    def _curve(self, length, f, step=1.5):
        x0, y0 = self.x, self.y
        n = max(2, int(math.ceil(length / step)))
        for i in range(1, n + 1):
            t = i / n
            self.points.append((x0 + length * t, y0 + f(t)))

    def hill(self, length, height):
        assert math.pi * abs(height) / length <= MAX_SLOPE + 1e-6, f"hill {length} x {height} is too steep"
        self._curve(length, lambda t: height * (1 - math.cos(2 * math.pi * t)) / 2)
        return self

    def rise(self, length, height):
        assert math.pi * abs(height) / (2 * length) <= MAX_SLOPE + 1e-6, f"rise {length} x {height} is too steep"
        self._curve(length, lambda t: height * (1 - math.cos(math.pi * t)) / 2)
        return self

    def bumps(self, length, count, height=0.25):
        self._curve(length, lambda t: height * (1 - math.cos(2 * math.pi * count * t)) / 2, step=0.6)
        return self

    def to(self, *offsets):
        """Corners of a pit or cliff, relative to where the stretch begins."""
        x0, y0 = self.x, self.y
        for dx, dy in offsets:
            self.points.append((x0 + dx, y0 + dy))
        return self

    def place(self, name, template, dx=0.0, dy=0.0, **overrides):
        o = {"name": name, "template": "Prefabs/Mechanisms/" + template,
             "position": [r3(self.x + dx), r3(self.y + dy), 0]}
        if overrides:
            o["overrides"] = overrides
        self.mechanisms.append(o)
        self.slots.append(template)
        return self

    def rise_to(self, length, height):
        return self.rise(length, height - self.y)

    # Each mechanism's template has its origin where the truck meets it; the ground around it
    # (pits, cliffs, a new level) is the road's.
    def folding_bridge(self):
        return self.flat(4).place("Folding Bridge", "FoldingBridge").to((0, -3), (5, -3), (5, 0)).flat(10)

    def see_saw(self):
        return self.flat(14).place("See-saw", "SeeSaw").flat(16)

    def plank_bridge(self):
        return self.flat(14).place("Plank Bridge", "PlankBridge").to((0, -2), (3, -2), (3, 0)).flat(8)

    def hanging_bridge(self):
        return self.flat(4).place("Hanging Bridge", "HangingBridge").to((0, -3), (5, -3), (5, 0)).flat(8)

    def lift(self):
        return self.flat(4).place("Lift", "Lift").to((0, -1), (4, -1), (4, LIFT_RISE)).flat(10)

    def springboard(self):
        return self.flat(4).place("Springboard", "SpringBoard").to((0, -1.2), (3, -1.2), (3, 0)).flat(13)

    def ladder(self):
        return self.flat(2).place("Ladder", "Ladder").to((0, -LADDER_DROP - 2), (4, -LADDER_DROP - 2),
                                                         (4, -LADDER_DROP)).flat(10)

    def water_pool(self):
        self.flat(6).place("Water House", "WaterHouse").flat(3)
        self.place("Water Pool", "WaterPool", 6, -0.5, **{":Water._Size": [12, 1.2]})
        self.place("Crate 1", "FloatingCrate", 4, 0.3).place("Crate 2", "FloatingCrate", 8, 0.3)
        self.mechanisms.append(obj("In Water", [self.x + 6, self.y, 0],
                                   [{"type": "BoxCollider2D", "isTrigger": True, "size": [7, 1]},
                                    {"type": "WaterStateCollider"}]))
        return self.to((2.2, -1), (9.8, -1), (12, 0)).flat(8)

    def cable_car(self):
        sx, sy = CABLE_SPAN
        self.flat(6)
        cabin = 0.15  # the cabin (4.3 wide) waits with its floor flush with the road's end
        stations = {"startPos": [r3(self.x + cabin + 2 + sx), r3(self.y + sy), 0],
                    "endPos": [r3(self.x + cabin + 2), r3(self.y), 0]}
        self.place("Cable Car", "CableCar", cabin, 0,
                   **{f"{st}:lancheScript.{k}": v for st in ("LeftStation", "RightStation") for k, v in stations.items()})
        far = cabin + 2 + sx + 2.15
        return self.to((0, -6), (far, -6), (far, sy)).flat(10)

    def sliding_plate(self):
        self.flat(6)
        self.place("Sliding Plate", "SlidingPlate", 2, 0)
        return self.to((0, -6), (16.35, -6), (16.35, 0)).flat(10)

    def wood_pile(self):
        return self.flat(6).place("Wood Pile", "WoodPile").flat(8)

    def water_drop(self, n=1):
        for i in range(n):
            self.flat(5).place(f"Water Drop {len(self.slots) + 1}", "WaterDrop")
        return self.flat(5)

    def snow_drift(self):
        return self.flat(5).place("Snow Drift", "SnowDrift").flat(8)

    def snow_switch(self):
        self.flat(4).place("Snow Switch", "SnowSwitch", **{":StopSnowOrStart.snowObject": {"ref": "Camera Rig/Snowfall"},
                                                            ":StopSnowOrStart.mainSky": {"ref": "Camera Rig/Sky"}})
        return self.flat(6)

    def rope(self):
        return self.flat(3).place("Rope", "Rope", 0, 5.5).flat(6)

    def height_at(self, x):
        pts = self.points
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            if xa <= x <= xb:
                return ya + (yb - ya) * (x - xa) / (xb - xa)
        return pts[-1][1] if x > pts[-1][0] else pts[0][1]


def r3(v):
    return round(v, 3)


def sprite(name, order=8, layer="Default", **extra):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingLayer": layer, "sortingOrder": order}
    c.update(extra)
    return c


def obj(name, position=None, components=None, children=None, **keys):
    o = {"name": name}
    o.update(keys)
    if position is not None:
        o["position"] = [r3(v) for v in position]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


# ---------------------------------------------------------------- the building's props ---------

def fire(name, x, y):
    return obj(name, [x, y, 0], template="Demo/Fire")


def prop_glass(x, y):
    """A pane the first droplet shatters; its shards fall half a second later."""
    shards = [obj(f"Shard {i}", [dx, dy, 0], [sprite("world/glass_shard", 14),
                                              {"type": "BoxCollider2D", "isTrigger": True, "size": [0.4, 0.4]}])
              for i, (dx, dy) in enumerate([(-0.2, 0.15), (0.22, 0.1), (0, -0.2)])]
    return obj("Window Glass", [x, y, 0],
               [sprite("world/window_broken", 13), {"type": "BoxCollider2D", "size": [1.0, 1.1]},
                {"type": "glassDrop", "GlassBodys": [{"ref": f"Window Glass/Shard {i}"} for i in range(3)]}],
               shards)


def prop_flowerpot(name, x, y):
    """A pot on a sill that bumps audibly and, at the first hit, tumbles off."""
    return obj(name, [x, y, 0],
               [sprite("world/crate", 14), {"type": "BoxCollider2D", "size": [0.5, 0.5]},
                {"type": "Rigidbody2D", "constraints": "FreezeAll", "mass": 0.5},
                {"type": "HitAudio", "resetConstraints": True}], scale=0.5)


def prop_door(x, y):
    """A balcony door that swings open when the water first reaches it."""
    return obj("Balcony Door", [x, y, 0],
               [sprite("world/door", 13), {"type": "BoxCollider2D", "size": [0.9, 1.4]},
                {"type": "Animator", "controller": "Animations/DoorSwing", "enabled": False},
                {"type": "DoorDector"}], scale=0.7)


def prop_sign(x, y, floor="FourthFloor"):
    """A shop sign on a string that wears down under the water and snaps on its floor."""
    return obj("Hanging Sign", [x, y, 0],
               [{"type": "BoxCollider2D", "isTrigger": True, "size": [0.2, 0.6], "offset": [0, 0.3]},
                {"type": "lineDestoryScript", "hitFloor": floor, "hingeJoint": {"ref": "Hanging Sign/Board"}}],
               [obj("Board", [0, -0.35, 0],
                    [sprite("world/bridge_plank", 14, color="#FFCF24"),
                     {"type": "Rigidbody2D", "mass": 0.4},
                     {"type": "BoxCollider2D", "size": [0.9, 0.3]},
                     {"type": "HingeJoint2D", "anchor": [0, 0.3]}], scale=0.6)])


def prop_windmill(x, y, lights):
    """A toy windmill whose spinning switches the room lights of the floors named."""
    return obj("Toy Windmill", [x, y, 0],
               [sprite("world/windmill_tower", 13), {"type": "BoxCollider2D", "size": [0.8, 1.2], "offset": [0, 0.9]},
                {"type": "windmill", "lightAnimator": [{"ref": ref} for ref in lights]}],
               [obj("Blades", [0, 2.4, 0], [sprite("world/windmill_blades", 14)])], scale=0.5)


def room_light(name, x, y):
    return obj(name, [x, y, 0], [sprite("fx/soft_circle", 12, color="#FFE79A99"),
                                 {"type": "Animator", "controller": "Animations/RoomLight"}], scale=1.6)


def prop_pipe(x, y):
    """A drain pipe the water runs through; its outside pictures show once it carries water."""
    return obj("Drain Pipe", [x, y, 0],
               [{"type": "BoxCollider2D", "isTrigger": True, "size": [0.5, 1.4]},
                {"type": "PipeArea", "outsideSprite": {"ref": "Drain Pipe/Outside"},
                 "outsideSprite2": {"ref": "Drain Pipe/Splash"}}],
               [obj("Outside", [0, 0, 0], [sprite("world/lamp_post", 13, color="#9AA4B8")], active=False, scale=0.5),
                obj("Splash", [0, -0.8, 0], [sprite("fx/splash", 14)], active=False, scale=0.6)])


def prop_spring_ball(x, y):
    """A ball on a spring: the water on the spring shoots it up."""
    return obj("Spring Ball", [x, y, 0],
               [{"type": "ballFlyScript", "trigger": {"ref": "Spring Ball/Spring"}, "rig_ball": {"ref": "Spring Ball/Ball"}}],
               [obj("Spring", [0, 0, 0], [sprite("world/springboard", 13), {"type": "BoxCollider2D", "size": [0.8, 0.3]}],
                    scale=0.4),
                obj("Ball", [0, 0.45, 0], [sprite("world/balloon", 14, color="#4A90E0"),
                                           {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                                           {"type": "CircleCollider2D", "radius": 0.25}], scale=0.5)])


def prop_dinosaur(x, y):
    """A toy dinosaur built of blocks; water on the second floor knocks it over."""
    parts = [(0, 0.25, "#4FBF6A"), (0.3, 0.6, "#3F9A5A"), (-0.25, 0.6, "#4FBF6A")]
    return obj("Toy Dinosaur", [x, y, 0],
               [{"type": "BoxCollider2D", "size": [1.0, 1.0], "offset": [0, 0.5]},
                {"type": "dinosaurDestory", "rigs": [{"ref": f"Toy Dinosaur/Block {i}"} for i in range(len(parts))]}],
               [obj(f"Block {i}", [dx, dy, 0], [sprite("world/crate", 14, color=col),
                                                {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 0.3},
                                                {"type": "BoxCollider2D", "size": [1, 1]}], scale=0.4)
                for i, (dx, dy, col) in enumerate(parts)])


def prop_water_wheel(x, y):
    """A water wheel that lifts the shutter beside it while the water keeps it turning."""
    return obj("Water Wheel", [x, y, 0],
               [{"type": "CircleCollider2D", "radius": 0.45},
                {"type": "gearScript", "rig_gear": {"ref": "Water Wheel/Gear"}, "rig_door": {"ref": "Water Wheel/Shutter"}}],
               [obj("Gear", [0, 0, 0], [sprite("world/gear", 14), {"type": "Rigidbody2D", "bodyType": "Kinematic"}]),
                obj("Shutter", [0.9, -2.2, 0], [sprite("world/door", 12, color="#B8C4D8"),
                                                 {"type": "Rigidbody2D", "bodyType": "Kinematic"}], scale=0.6)])


def prop_gear_train(x, y):
    """A hand wheel the water turns; a second gear and a sliding wall follow it."""
    return obj("Gear Train", [x, y, 0],
               [sprite("world/gear", 14, color="#FF8A3A"), {"type": "CircleCollider2D", "radius": 0.45},
                {"type": "Rigidbody2D", "angularDrag": 2, "gravityScale": 0, "constraints": "FreezePosition"},
                {"type": "GearSync", "linkedGear": {"ref": "Gear Train/Linked Gear"}, "linkedGearScale": -1.5,
                 "linkedWall": {"ref": "Gear Train/Sliding Wall"}}],
               [obj("Linked Gear", [0.75, 0.1, 0], [sprite("world/gear", 14, color="#FFCF24"),
                                                     {"type": "Rigidbody2D", "bodyType": "Kinematic"}], scale=0.6),
                obj("Sliding Wall", [-0.9, 0, 0], [sprite("world/fence", 12)], scale=0.5)])


def prop_chair(x, y):
    """A chair by the window that the water turns over."""
    return obj("Chair", [x, y, 0], [{"type": "chairScript", "door": {"ref": "Chair/Seat"}}],
               [obj("Seat", [0, 0, 0], [sprite("levels/bench", 14),
                                        {"type": "BoxCollider2D", "size": [2.0, 1.0], "offset": [0, 0.5]}], scale=0.4)])


def prop_art_door(x, y):
    """The painted double door: loose pieces, a centre hinge, two side hinges and pictures."""
    pieces = [("Left Leaf", -0.3, 0, [0.3, 0]), ("Right Leaf", 0.3, 0, [-0.3, 0]), ("Middle", 0, 0.5, [0, 0.2])]
    children = [obj("Picture", [0, 1.0, 0], [sprite("world/window_broken", 14, color="#FFB0C8"),
                                             {"type": "Rigidbody2D", "mass": 0.3},
                                             {"type": "HingeJoint2D", "anchor": [0, 0.4]}], scale=0.35),
                obj("Pieces", None, None,
                    [obj(n, [px, py, 0], [sprite("world/door", 13, color="#FF8AA0"),
                                          {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 0.5},
                                          {"type": "HingeJoint2D", "anchor": a}], scale=[0.3, 0.5, 1])
                     for n, px, py, a in pieces])]
    return obj("Art Door", [x, y, 0],
               [{"type": "BoxCollider2D", "size": [1.2, 1.4], "offset": [0, 0.3]},
                {"type": "Animator", "controller": "Animations/ArtDoorPush"},
                {"type": "artDoor", "height": round(y - 4, 3),
                 "pictureJoints": [{"ref": "Art Door/Picture"}],
                 "leftHinge": {"ref": "Art Door/Pieces/Left Leaf"}, "rightHinge": {"ref": "Art Door/Pieces/Right Leaf"},
                 "centerHinge": {"ref": "Art Door/Pieces/Middle"}, "HingeAll": {"ref": "Art Door/Pieces"}}],
               children)


BALLOON_BURST_Y = 38  # DestoryBall's fixed line, in world units


def prop_party_balloon(x, y, world):
    """A balloon tied to the fifth-floor rail: pushed down by the water below y 38 it bursts.
    `world` is where the rail is in the world (the spring's anchor without a body)."""
    rest = world[1] + 0.6
    assert world[1] < BALLOON_BURST_Y < rest, f"the balloon rests at {rest}: the road must bring it up to y 38"
    return obj("Party Balloon", [x, y + 0.6, 0],
               [sprite("world/balloon", 15, color="#FF6A6A"), {"type": "CircleCollider2D", "radius": 0.3, "offset": [0, 0.5]},
                {"type": "Rigidbody2D", "gravityScale": -0.15, "drag": 2},
                {"type": "SpringJoint2D", "distance": 0.6, "frequency": 2, "dampingRatio": 0.6,
                 "connectedAnchor": [r3(world[0]), r3(world[1])]},
                {"type": "Animator", "controller": "Animations/BalloonPop"},
                {"type": "DestoryBall"}],
               [obj("String", [0, -0.3, 0], [sprite("world/lamp_post", 14, color="#3B3F5C"),
                                             {"type": "balloonLineDestory", "height": 37}], scale=[0.05, 0.2, 1])])


PROPS = {
    "glass": prop_glass, "door": prop_door, "sign": prop_sign, "pipe": prop_pipe,
    "spring_ball": prop_spring_ball, "dinosaur": prop_dinosaur, "water_wheel": prop_water_wheel,
    "gear_train": prop_gear_train, "chair": prop_chair, "art_door": prop_art_door, "balloon": prop_party_balloon,
}


def rooted(value, prefix):
    """References inside a prop name paths from the prop; the scene file wants them from its root."""
    if isinstance(value, dict):
        if set(value) == {"ref"} and not value["ref"].startswith(prefix):
            return {"ref": prefix + value["ref"]}
        return {k: rooted(v, prefix) for k, v in value.items()}
    if isinstance(value, list):
        return [rooted(v, prefix) for v in value]
    return value


def building_props(level, road, x):
    """The props of the building's floors, standing in front of its facade at x. Props that keep
    their colliders stand right of the last fire window (x 2.75): the water comes from the left, and a
    prop in front of a fire would keep it from being put out."""
    base = road.height_at(x)
    props, lights = [], []
    for kind, floor, px in level["props"]:
        fy = FLOOR_HEIGHT * floor + 0.25
        if kind == "windmill":
            names = [f"Room Light {k + 1}" for k in range(3)]
            lights += [room_light(n, -2.25 + 1.5 * k, FLOOR_HEIGHT * k + 0.9) for k, n in enumerate(names)]
            props.append(prop_windmill(px, fy, names))
        elif kind == "pot":
            props.append(prop_flowerpot(f"Flower Pot {len(props) + 1}", px, fy + 0.55))
        elif kind == "balloon":
            props.append(prop_party_balloon(px, fy + 0.4, (x + px, base + fy + 0.4)))
        else:
            props.append(PROPS[kind](px, fy))
    return obj("Building Props", [x, base, 0], None, [rooted(p, "Building Props/") for p in lights + props])


def stage(level, road, x, code):
    """The burning building with its stage, and the arrival in front of it."""
    y = road.height_at(x)
    at = lambda dx, dy: [r3(x + dx), r3(y + dy), -10]
    overrides = {":NextHomeDestoryFire.Camera": {"ref": "Camera Rig"},
                 ":NextHomeDestoryFire.LevelName": level["next"],
                 ":NextHomeDestoryFire.carmeraPos1": at(-3.4, 5.0),
                 ":NextHomeDestoryFire.carmeraPos2": at(-3.4, 6.4),
                 ":NextHomeDestoryFire.carmeraPos3": at(-3.4, 7.4),
                 "Kid:SpriteRenderer.sprite": f"characters/{level['rescued']}"}
    overrides.update({f":NextHomeDestoryFire.{k}": v for k, v in trucks.blue_stage_values(code).items()})
    for k in range(6):
        overrides[f"Floor{k + 1}:SpriteRenderer.color"] = level["tint"]
    overrides["Roof:SpriteRenderer.color"] = level["tint"]
    return [
        {"name": "NextHomeDestoryFire", "template": "Prefabs/FireBuilding", "position": [r3(x), r3(y), 0],
         "overrides": overrides},
        obj("ViewToSpwanWater", [x - 7.4, y + 1.5, 0], [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [0.4, 3]},
            {"type": "ViewToSpwanWater", "WitheSprite": {"ref": "UI Root/White"}, "_FingerClick": {"ref": "Tap Guide"},
             "dinasorAniamtor": {"ref": "NextHomeDestoryFire/Dino"}, "ads": {"ref": "NextHomeDestoryFire/Kid"},
             "Cameraparrent": {"ref": "Camera Rig"}, "Speed": 10, "TargetPos": at(0, 4.4),
             "NewHightCamera": at(0, 7.4), "DownPos": at(0, 3.7), "CameraNewPos": at(-3.4, 3.7)}]),
        {"name": "Tap Guide", "template": "Prefabs/FireTapGuide", "active": False,
         "position": [r3(x - 2.6), r3(y + 1.1), 0]},
        obj("Water", None, [{"type": "MetaballRenderer", "sortingLayer": "Effects", "sortingOrder": 10}]),
    ]


# ---------------------------------------------------------------- scenery -----------------------

def scenery(road, items, seed, until):
    """Props standing along the road behind the truck: (sprite, spacing, scale)."""
    rnd = random.Random(seed)
    out = []
    for n, (name, spacing, scale) in enumerate(items):
        x = ROAD_START + rnd.uniform(2, spacing)
        while x < until:
            y = road.height_at(x) - 0.1
            out.append(obj(f"{name.split('/')[-1]} {len(out)}", [x, y, 0.5],
                           [sprite(name, 6 - n)], scale=round(scale * rnd.uniform(0.9, 1.1), 3)))
            x += spacing * rnd.uniform(0.75, 1.3)
    return out


def parallax(name, factor, factor_y, sprites, y, spacing, until, order, seed, road, scale=1.0, jitter=0.0):
    """A backdrop layer that follows the camera by `factor`. Each picture sits at the height the
    road has when the camera comes by it, so the backdrop climbs the hills with the road."""
    rnd = random.Random(seed)
    kids = []
    x = ROAD_START - 12
    i = 0
    while x < until:
        s = sprites[i % len(sprites)]
        seen_at = (x - factor * (TRUCK_START + 2.5)) / (1 - factor)
        ly = y + road.height_at(seen_at) * (1 - factor_y) + rnd.uniform(-jitter, jitter)
        kids.append(obj(f"{s.split('/')[-1]} {i}", [x, ly, 0], [sprite(s, order, "Background")], scale=scale))
        x += spacing * (rnd.uniform(0.8, 1.2) if jitter else 1)
        i += 1
    return obj(name, [0, 0, 10 * factor], [{"type": "ParallaxLayer", "factor": factor, "factorY": factor_y}], kids)


# ---------------------------------------------------------------- levels ------------------------

def interlude(r, hill, bumps, rise):
    """A stretch of plain driving between the mechanisms: hills, a bumpy patch, a step up and down."""
    r.flat(12).hill(11.6 * hill + 8, hill).flat(12).bumps(14, 5, bumps).flat(10)
    r.hill(12 * hill + 12, hill * 1.2).flat(14).rise(20, rise).flat(16).rise(20, -rise).flat(10)
    return r


def road_apartment():
    r = Road()
    r.flat(30).hill(26, 1.6).flat(10).bumps(12, 4).folding_bridge().water_drop(2)
    r.rise(24, 2.2).flat(10).wood_pile().springboard().hill(30, 2.0).lift()
    interlude(r, 1.6, 0.22, 1.4)
    r.see_saw().water_drop().rise(30, -2.5).flat(10).hill(24, 1.4).plank_bridge().water_drop(2)
    return r


def road_hospital():
    r = Road()
    r.flat(30).rise(20, 1.5).flat(8).plank_bridge().water_drop().hill(22, 1.2).lift()
    r.bumps(12, 4, 0.2).ladder().water_drop(2)
    interlude(r, 1.3, 0.18, 1.2)
    r.cable_car().hill(28, 1.8).sliding_plate().water_drop()
    return r


def road_hotel():
    r = Road()
    r.flat(30).hill(24, 1.2).water_pool().water_drop().rise(22, 1.8).springboard()
    r.hill(26, 1.5).hanging_bridge().see_saw().wood_pile()
    interlude(r, 1.5, 0.2, 1.6)
    r.rise(22, -1.8).flat(8).folding_bridge().water_drop(2).bumps(10, 3)
    return r


def road_warehouse():
    r = Road()
    r.flat(30).bumps(12, 4).wood_pile().lift().water_drop().sliding_plate().rise(20, 2.0)
    r.cable_car().hill(26, 1.5).ladder().water_drop(2)
    interlude(r, 1.8, 0.25, 1.8)
    r.wood_pile().rise(24, -2.0).folding_bridge().water_drop()
    return r


def road_countytown():
    r = Road()
    r.flat(30).hill(28, 1.8).folding_bridge().water_drop().bumps(10, 3).water_pool().rise(22, 1.6)
    r.plank_bridge().rope().hill(26, 1.4).see_saw().water_drop(2)
    interlude(r, 2.0, 0.22, 1.5)
    r.rise(22, -1.6).hanging_bridge().wood_pile().water_drop()
    return r


def road_snowland():
    # The road climbs the mountain: the hut stands high, its fifth floor about y 39.
    r = Road()
    r.flat(30).snow_switch().rise(30, 3.5).snow_drift().springboard().rise(34, 4.5).water_drop()
    r.lift().snow_drift().hanging_bridge().rise(36, 5.0).cable_car().rope()
    r.rise(34, 3.0).water_drop(2).ladder().rise(40, 6.0).snow_drift()
    r.rise_to(60, SNOW_BUILDING_Y).flat(34)
    return r


SNOW_BUILDING_Y = 30.6


LEVELS = [
    dict(scene="ex01apartment", next="ex02hospital", road=road_apartment, seed=11,
         camera="#8FD3FF", sky="world/sky", surface="levels/ground_asphalt", fill="world/ground_fill",
         far=["levels/city_far"], far_y=-1.5, mid=["levels/apartment_0", "levels/apartment_1", "levels/apartment_2"],
         mid_spacing=7.5, mid_scale=1.0,
         near=[("world/tree_0", 14, 0.9), ("levels/hydrant", 23, 0.6), ("levels/bench", 31, 0.8), ("world/lamp_post", 17, 0.9)],
         music="loop6_4_5_retro-game", ambience="", tint="#FFE2B8", rescued="kid",
         props=[("glass", 0, -1.5), ("pot", 1, 3.25), ("door", 2, 1.4), ("windmill", 0, 3.35), ("sign", 3, 3.35),
                ("pipe", 4, 3.2), ("pot", 5, 3.25)]),
    dict(scene="ex02hospital", next="ex03hotel", road=road_hospital, seed=22,
         camera="#A8E0FF", sky="world/sky", surface="levels/ground_paving", fill="world/ground_fill",
         far=["levels/city_far"], far_y=-1.2, mid=["levels/hospital", "levels/ambulance_bay"],
         mid_spacing=12, mid_scale=0.8,
         near=[("levels/ambulance", 45, 0.9), ("world/bush", 9, 1.0), ("world/tree_1", 16, 0.9), ("levels/bench", 28, 0.8)],
         music="loop5_retro-game", ambience="", tint="#E8F4FF", rescued="grandma",
         props=[("spring_ball", 0, 3.35), ("dinosaur", 1, 3.35), ("water_wheel", 2, 3.35), ("glass", 3, -1.0),
                ("chair", 4, 3.35), ("pot", 5, 3.25)]),
    dict(scene="ex03hotel", next="ex04warehouse", road=road_hotel, seed=33,
         camera="#7FD8F0", sky="world/sky", surface="levels/ground_paving", fill="world/ground_fill",
         far=["levels/sea_far"], far_y=-1.8, mid=["levels/hotel", "levels/palm"], mid_spacing=9, mid_scale=0.85,
         near=[("levels/palm", 12, 0.9), ("levels/parasol", 19, 0.9), ("levels/sunbed", 21, 0.9)],
         music="loop6_retro-game", ambience="water_2", tint="#FFE0EC", rescued="cat",
         pool_art="levels/pool",
         props=[("gear_train", 0, 3.2), ("pot", 1, 3.25), ("glass", 2, 1.2), ("sign", 3, 3.35), ("art_door", 4, -0.6),
                ("door", 5, 1.6)]),
    dict(scene="ex04warehouse", next="ex05countytown", road=road_warehouse, seed=44,
         camera="#9CC8F0", sky="world/sky", surface="levels/ground_yard", fill="world/ground_fill",
         far=["levels/port_far"], far_y=-1.6, mid=["levels/warehouse", "levels/tower_crane"], mid_spacing=11,
         mid_scale=0.8,
         near=[("levels/container_red", 19, 0.9), ("levels/container_blue", 23, 0.9), ("world/crate", 8, 0.7),
               ("levels/container_green", 29, 0.9)],
         music="loop6_4_5_retro-game", ambience="", tint="#D8DCE8", rescued="stegosaurus",
         props=[("gear_train", 1, 3.2), ("pot", 0, 3.25), ("water_wheel", 3, 3.35), ("pipe", 2, 3.2),
                ("pot", 4, 3.25), ("glass", 5, 0.4)]),
    dict(scene="ex05countytown", next="ex06snowland", road=road_countytown, seed=55,
         camera="#9FE0FF", sky="world/sky", surface="world/ground_grass", fill="world/ground_fill",
         far=["levels/fields_far"], far_y=-1.4, mid=["levels/cottage_0", "levels/church", "levels/cottage_1"],
         mid_spacing=8, mid_scale=0.85,
         near=[("world/tree_2", 11, 0.9), ("world/fence", 7, 0.9), ("levels/reeds", 15, 0.9), ("world/bush", 9, 1.0)],
         music="loop5_retro-game", ambience="water_2", tint="#FFF4E0", rescued="kid",
         pool_art="levels/river",
         props=[("windmill", 1, 3.35), ("door", 0, -1.6), ("sign", 3, 3.35), ("glass", 4, -1.4), ("spring_ball", 2, 3.35),
                ("pot", 5, 3.25)]),
    dict(scene="ex06snowland", next="title", road=road_snowland, seed=66,
         camera="#BFE4FF", sky="levels/sky_winter", surface="world/ground_snow", fill="world/ground_fill",
         far=["levels/mountains_far"], far_y=-2.0, mid=["levels/snow_hill", "world/tree_snow"], mid_spacing=7,
         mid_scale=1.0,
         near=[("world/tree_snow", 9, 0.9), ("levels/snowman", 27, 0.9), ("levels/igloo", 41, 0.9)],
         music="loop6_retro-game", ambience="", tint="#E0F0FF", rescued="stegosaurus", snow=True,
         props=[("pot", 0, 3.25), ("water_wheel", 2, 3.35), ("balloon", 4, 3.35), ("chair", 5, 3.35), ("glass", 1, -1.5),
                ("door", 3, 1.5)]),
]


def snowfall():
    return obj("Snowfall", [0, 6, 5], [{"type": "ParticleSystem", "sortingLayer": "Front", "sortingOrder": 1,
                                        "prewarm": True, "texture": "fx/snowflake", "blend": "Alpha",
                                        "rateOverTime": 30, "startLifetime": [6, 8], "startSpeed": [0, 0.2],
                                        "startSize": [0.12, 0.26], "rotationSpeed": [-40, 40], "gravityModifier": 0.04, "simulationSpace": "Local",
                                        "shape": "Box", "boxSize": [24, 0.5],
                                        "colorOverLifetime": ["#FFFFFF00", "#FFFFFFE0", "#FFFFFFE0", "#FFFFFF00"]}])


def level_scene(level):
    road = level["road"]()
    # The square in front of the building: the truck stops there and raises its arm.
    road.flat(ARRIVAL_SQUARE)
    code = level["scene"][2:4]
    end = road.x
    building_x = end - 10
    objects = [
        obj("Gestures", None, [{"type": "FingerGestures"}]),
        obj("Camera Rig", [TRUCK_START + 2.5, 1.6, -10], [{"type": "FollowTarget", "LeftBorder": LEFT_BORDER + 3.5}],
            [obj("Main Camera", None, [{"type": "Camera", "orthographicSize": 5.2, "backgroundColor": level["camera"]}],
                 tag="MainCamera"),
             obj("Sky", [0, 0.5, 20], [sprite(level["sky"], -10, "Background")], scale=1.3)]
            + ([snowfall()] if level.get("snow") else [])),
        parallax("Far", 0.85, 0.9, level["far"], level["far_y"], 16, end * 0.15 + 40, -6, level["seed"], road),
        parallax("Middle", 0.5, 0.7, level["mid"], -0.6, level["mid_spacing"], end * 0.5 + 30, -3, level["seed"] + 1,
                 road, scale=level["mid_scale"], jitter=0.3),
        obj("Road", [0, 0, 0], [{"type": "LevelRoad", "points": [[r3(x), r3(y)] for x, y in road.points],
                                 "surface": level["surface"], "fill": level["fill"], "depth": 16}]),
        obj("Scenery", None, None, scenery(road, level["near"], level["seed"] + 2, building_x - 14)),
    ]
    pool = next((m for m in road.mechanisms if m["name"] == "Water Pool"), None)
    if pool and level.get("pool_art"):
        px, py = pool["position"][0], pool["position"][1]
        objects.append(obj("Pool Art", [px, py + 0.5, 1], [sprite(level["pool_art"], 7)], scale=[1.6, 1, 1]))
    objects.append(obj("Mechanisms", None, None, road.mechanisms))
    objects += [
        obj("LeftBorder", [LEFT_BORDER, road.height_at(LEFT_BORDER), 0],
            [{"type": "BoxCollider2D", "size": [0.4, 6], "offset": [0, 3]}, {"type": "LeftBorder"},
             sprite("world/border_post", 12)]),
    ]
    objects += stage(level, road, building_x, code)
    objects += [
        building_props(level, road, building_x),
        obj("End Wall", [end - 0.5, road.height_at(end), 0],
            [{"type": "BoxCollider2D", "size": [0.4, 14], "offset": [0, 7]}]),
        obj("Level Music", None, [{"type": "LevelMusic", "music": level["music"], "ambience": level["ambience"]}]),
        obj("UI Root", None, [{"type": "UIRoot"}], [
            obj("Camera", None, [{"type": "UICamera"}]), obj("Touch Area", None, [{"type": "TouchFallThrough"}]),
            obj("White", None, [{"type": "UISprite", "sprite": "fire/white_flash", "width": 4000, "height": 4000,
                                 "depth": 50, "color": "#FFFFFF00"},
                                {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.35}]),
            obj("Home", [-440, 310, 0], [{"type": "UISprite", "sprite": "ui/button_home", "width": 100, "height": 100,
                                          "depth": 6}, {"type": "UIBoxCollider", "size": [100, 100]}], tag="NextLevel")]),
    ]
    return {"objects": objects}, road


def main():
    for level in LEVELS:
        scene, road = level_scene(level)
        path = os.path.join(SCENES, level["scene"] + ".scene.json")
        write_content(path, scene, decimals=3)
        kinds = sorted(set(road.slots))
        print(f"{level['scene']}: road {road.x - ROAD_START:.0f} units, building at y {road.height_at(road.x - 10):.2f}, "
              f"mechanisms: {', '.join(kinds)}")


if __name__ == "__main__":
    main()
