#!/usr/bin/env python3
"""Rebuilds the fire-fighting parts of the six truck templates and writes the 36 per-scene
truck templates with their floor targets.

    python3 tools/firecontent/trucks.py

Each truck's arm lives under "CarBehind"; the rest of the template (driving parts) is kept
as it is. The floor targets come from FLOORS below: where the truck stops in front of the
building of each scene and how high the building's floors are. Every target is the value
at which the arm's nozzle is level with the middle of that floor.
"""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "resources")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
from format_content import write_content  # noqa: E402
TRUCKS = os.path.join(ROOT, "Prefabs", "Trucks")

# Per scene: the road height under the truck where it stops, the building's ground floor
# height and its floor height, and where the truck starts (x, y of the template).
FLOORS = {
    "01": {"ground": 0.0, "floor": 1.6, "start": [0, 0.82, 0]},
    "02": {"ground": 0.0, "floor": 1.6, "start": [0, 0.82, 0]},
    "03": {"ground": 0.0, "floor": 1.6, "start": [0, 0.82, 0]},
    "04": {"ground": 0.0, "floor": 1.6, "start": [0, 0.82, 0]},
    "05": {"ground": 0.0, "floor": 1.6, "start": [0, 0.82, 0]},
    "06": {"ground": 0.0, "floor": 1.6, "start": [0, 0.82, 0]},
}
# The rear body's height above the road once the truck stands (its pivot).
REAR_ABOVE_ROAD = 0.80

COLOURS = {"Bule": "blue", "Red": "red", "Orange": "orange", "Yellow": "yellow", "Pink": "pink", "Green": "green"}
DRIVER = {"ref": "CarBody/Allosaurus"}
WATER = {"blue": "#3FA9F5", "red": "#45B0FA", "orange": "#3FA9F5", "yellow": "#45B0FA", "pink": "#3FA9F5", "green": "#45B0FA"}


def sprite(name, order, **extra):
    return dict({"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}, **extra)


def obj(name, pos=(0, 0, 0), comps=None, children=None, **extra):
    o = {"name": name, "position": list(pos)}
    o.update(extra)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def gun(colour, pos=(0, 0, 0), name="WaterGun"):
    """The gun with the water spawner object."""
    spawner = obj("SpwanWater", (0.45, 0, 0), [
        {"type": "WaterSpawner", "poolSize": 64, "delay": 0.025, "lifetime": 1.7, "radius": 0.09,
         "gravityScale": 0.8155, "color": WATER[colour]},
        {"type": "WaterControl", "Allosaurus": DRIVER},
    ], active=False)
    return obj(name, pos, [sprite("trucks/%s_gun" % colour, 22)], [spawner])


def base(colour):
    return obj("Base", (-0.48, 0.38, 0), [sprite("trucks/%s_arm_base" % colour, 10)])


# ---- the arms ------------------------------------------------------------------------

def blue_arm():
    return [base("blue"), obj("Cover", (-0.48, 1.0, 0), children=[
        # The lower ladder grows with its scale: one unit of scale is 1 / 4.355 of a unit long.
        obj("SupportDrag", (0, 0, 0), children=[
            obj("Rail", (0, 0, 0), [sprite("trucks/blue_arm_1", 19)], scale=[0.2296 / 2.15, 1, 1])],
            scale=[8, 1, 1]),
        obj("FireSupport", (0.15, 0.05, 0), [sprite("trucks/blue_arm_2", 20)], [
            obj("UpStage", (1.85, 0, 0), children=[gun("blue", (0.05, 0.02, 0))])]),
    ])]


RED_LINKS_LEFT = ["leftzhijia0", "leftzhijia1", "leftzhijia2", "leftzhijia3", "leftzhijia4"]
RED_LINKS_RIGHT = ["righzhijia0", "righzhijia1", "righzhijia2", "righzhijia3", "righzhijia4"]
SCISSOR_SCALE = 0.6


def red_arm():
    links = []
    for i, n in enumerate(RED_LINKS_LEFT):
        links.append(obj(n, (-1.2, 0.08 * i, 0), [sprite("fire/scissor_link", 17 + (i % 2))], rotation=4))
    for i, n in enumerate(RED_LINKS_RIGHT):
        links.append(obj(n, (1.4, 0.08 * i, 0), [sprite("fire/scissor_link", 18 - (i % 2))], rotation=176))
    deck = obj("FireSupport", (0, 0.45, 0), [sprite("fire/lift_deck", 20), {
        "type": "RedCarFireSupportMove", "Smooth": 0.45,
        "SpwanWaterGreen": {"ref": "CarBehind/Cover/Scissor/FireSupport/UpStage/WaterGun/SpwanWater"},
        "AllosaurusAnimator": DRIVER,
        **{n: {"ref": "CarBehind/Cover/Scissor/" + n} for n in RED_LINKS_LEFT + RED_LINKS_RIGHT},
        "leftzhijia": [{"ref": "CarBehind/Cover/Scissor/" + n} for n in RED_LINKS_LEFT],
        "rightzhijia": [{"ref": "CarBehind/Cover/Scissor/" + n} for n in RED_LINKS_RIGHT],
        "jijia": {"ref": "CarBehind/Cover/Scissor/jijia"}}], [
        obj("Mast", (0.1, 0, 0), [sprite("fire/lift_column", 5, drawMode="Tiled", size=[0.3, 22])]),
        obj("UpStage", (1.3, 0.5, 0), children=[gun("red", (0, 0, 0))], scale=[1 / SCISSOR_SCALE] * 3),
    ])
    basket = obj("jijia", (0.9, 0.75, 0), [sprite("fire/lift_basket", 21)])
    return [base("red"), obj("Cover", (-0.48, 0.78, 0), children=[
        obj("Scissor", (0.1, 0, 0), children=links + [deck, basket], scale=[SCISSOR_SCALE] * 3)]),
        obj("zhijia", (0.1, -0.15, 0), [sprite("fire/outrigger", 9)], active=False)]


ORANGE_LINKS = ["zhijia1", "zhijia2", "zhijia3", "zhijia4", "zhijia5", "zhijia6"]
# The orange links' frame: their fixed points (about 10 to 14 high) meet the platform there.
ORANGE_LINK_FRAME = (3.2, -7.85, 0)


def orange_arm():
    links = []
    points_x = [-1.24, -3.81, -1.17, -3.73, -1.12, -3.7]
    for i, n in enumerate(ORANGE_LINKS):
        # The links on the right side point left and the ones on the left point right: they cross.
        links.append(obj(n, (points_x[i], 8.05 + 0.1 * (5 - i), 0),
                         [sprite("fire/scissor_link", 17 + (i % 2))], rotation=(176 if i % 2 == 0 else 4),
                         scale=[0.6, 1, 1]))
    deck = obj("FireSupport", (0, 0.45, 0), [sprite("fire/lift_deck", 20), {
        "type": "orangeCarSupportMove", "Smooth": 0.4, "zhijiaShow": 6.2,
        "SpwanWaterGreen": {"ref": "CarBehind/Cover/Scissor/FireSupport/UpStage/WaterGun/SpwanWater"},
        "AllosaurusAnimator": DRIVER,
        **{n: {"ref": "CarBehind/Cover/Scissor/Links/" + n} for n in ORANGE_LINKS},
        "jijia": {"ref": "CarBehind/Cover/Scissor/jijia"}}], [
        obj("Mast", (0.1, 0, 0), [sprite("fire/lift_column", 5, drawMode="Tiled", size=[0.3, 22])]),
        obj("UpStage", (1.3, 0.5, 0), children=[gun("orange", (0, 0, 0))], scale=[1 / SCISSOR_SCALE] * 3),
    ])
    basket = obj("jijia", (0.9, 6.6, 0), [sprite("fire/lift_basket", 21)], active=False)
    return [base("orange"), obj("Cover", (-0.48, 0.78, 0), children=[
        obj("Scissor", (0.1, 0, 0), children=[obj("Links", ORANGE_LINK_FRAME, children=links), deck, basket],
            scale=[SCISSOR_SCALE] * 3)]),
        obj("Zhijia", (0.1, -0.15, 0), [sprite("fire/outrigger", 9)], active=False)]


YELLOW_RIGHT = ["rightZhijia1", "rightZhijia2", "rightZhijia3", "rightZhijia4", "rightZhijia5"]
YELLOW_LEFT = ["leftZhijia1", "lefttZhijia2", "leftZhijia3", "leftZhijia4", "leftZhijia5"]
YELLOW_MAST_UNIT = 5 / 15.2  # the mast's height per unit of its vertical scale: it keeps up with the platform


def yellow_arm():
    tubes = []
    for i, n in enumerate(YELLOW_LEFT):
        tubes.append(obj(n, (-0.78, 0.62, 0), [sprite("fire/tube_%d" % (i + 1), 14 - i)]))
    for i, n in enumerate(YELLOW_RIGHT):
        tubes.append(obj(n, (-0.18, 0.62, 0), [sprite("fire/tube_%d" % (i + 1), 14 - i)]))
    platform = obj("FireSupport", (-0.48, 1.0, 0), [sprite("fire/yellow_deck", 20), {
        "type": "YellowSipportMovenew", "Smooth": 0.35,
        "SpwanWaterGreen": {"ref": "CarBehind/FireSupport/UpStage/WaterGun/SpwanWater"},
        "AllosaurusAnimator": DRIVER,
        **{n: {"ref": "CarBehind/" + n} for n in YELLOW_LEFT + YELLOW_RIGHT},
        "DragSupport": {"ref": "CarBehind/DragSupport"},
        "RightZhijia": {"ref": "CarBehind/RightZhijia"}, "LeftZhijia": {"ref": "CarBehind/LeftZhijia"},
        "Zhijiashow": {"ref": "CarBehind/FireSupport/Zhijiashow"}}], [
        obj("UpStage", (1.2, 0.18, 0), children=[gun("yellow", (0, 0, 0))]),
        obj("Zhijiashow", (0, 0.22, 0), [sprite("fire/lift_basket", 21)], active=False),
    ])
    drag = obj("DragSupport", (-0.48, 0.55, 0), children=[
        obj("Column", (0, 0, 0), [sprite("fire/mast_up", 8, drawMode="Tiled", size=[0.26, YELLOW_MAST_UNIT])])])
    rails = [obj("RightZhijia", (-0.05, 0.9, 0), [sprite("fire/side_rail", 19)]),
             obj("LeftZhijia", (-0.91, 0.9, 0), [sprite("fire/side_rail", 19)])]
    return [base("yellow"), drag] + tubes + rails + [platform]


def pink_arm():
    # Unfolded, the boom rises at 20 degrees and the nozzle segment points at the building.
    arm = {"type": "PinkCarFireSupportMove", "Smooth": 60, "moveSmooth": 2.5,
           "SpwanWaterGreen": {"ref": "CarBehind/Cover/pivot2/FireSupport/pivot/UpStage/WaterGun/SpwanWater"},
           "AllosaurusAnimator": DRIVER,
           "Cover": {"ref": "CarBehind/Cover"}, "pivot": {"ref": "CarBehind/Cover/pivot2/FireSupport/pivot"},
           "pivot2": {"ref": "CarBehind/Cover/pivot2"}, "supportDrag": {"ref": "CarBehind/Cover/supportDrag"},
           "pivot2Position": {"ref": "CarBehind/Cover/supportDrag/pivot2Position"}}
    return [obj("Cover", (-0.48, 0.38, 0), [sprite("trucks/pink_arm_base", 10)], [
        obj("supportDrag", (0, 0.15, 0), children=[
            obj("Lattice", (0, 0, 0), [sprite("fire/pink_mast", 9, drawMode="Tiled", size=[0.28, 0.5])]),
            obj("pivot2Position", (0, 0.5, 0))]),
        obj("pivot2", (0, 0.65, 0), children=[
            obj("FireSupport", (0, 0, 0), [sprite("trucks/pink_arm_1", 20), arm], [
                obj("pivot", (1.6, 0, 0), children=[
                    obj("Segment", (0, 0, 0), [sprite("trucks/pink_arm_2", 19)], rotation=-135),
                    obj("UpStage", (1.45 * math.cos(math.radians(-135)), 1.45 * math.sin(math.radians(-135)), 0),
                        children=[gun("pink", (0, 0, 0))], rotation=-135),
                ], rotation=315)], rotation=85)], rotation=275),
    ])]


def green_arm():
    nozzle = obj("FireAll", (0.3, 0.62, 0), [sprite("trucks/green_arm_1", 20)], [
        obj("Mast", (0.05, 0, 0), [sprite("fire/lift_column", 5, drawMode="Tiled", size=[0.3, 22])]),
        obj("UpStage", (1.5, 0, 0)),
        obj("waterI", (1.55, -0.02, 0), children=[gun("green", (0, 0, 0), name="waterGun")]),
    ])
    return [obj("Cover", (-0.48, 0.38, 0), [sprite("trucks/green_arm_base", 10)], [
        obj("FireSupport", (0, 0, 0), [{
            "type": "GreenCarFireSupportMove", "Smooth": 1.6,
            "SpwanWaterGreen": {"ref": "CarBehind/Cover/FireSupport/FireAll/waterI/waterGun/SpwanWater"},
            "AllosaurusAnimator": DRIVER,
            "otherSupport": {"ref": "CarBehind/otherSupport"},
            "fireAll": {"ref": "CarBehind/Cover/FireSupport/FireAll"}}], [nozzle])]),
        obj("otherSupport", (0.9, -0.12, 0), [sprite("fire/outrigger", 9)], active=False)]


ARMS = {"Bule": blue_arm, "Red": red_arm, "Orange": orange_arm, "Yellow": yellow_arm, "Pink": pink_arm,
        "Green": green_arm}
ARM_PARTS = {"Cover", "FireSupport", "Base", "zhijia", "Zhijia", "otherSupport", "DragSupport", "RightZhijia",
             "LeftZhijia"} | set(YELLOW_LEFT) | set(YELLOW_RIGHT)


def rebuild(truck):
    path = os.path.join(TRUCKS, truck + "FireCar.prefab.json")
    doc = json.load(open(path))
    rear = next(c for c in doc["children"] if c["name"] == "CarBehind")
    rear["children"] = [c for c in rear["children"] if c["name"] not in ARM_PARTS] + ARMS[truck]()
    write_content(path, doc)


# ---- floor targets -------------------------------------------------------------------

def floor_middles(scene):
    s = FLOORS[scene]
    return [s["ground"] + s["floor"] * (k + 0.5) for k in range(6)]


def targets(truck, scene):
    """Overrides of the arm's floor targets for one scene."""
    rear_y = FLOORS[scene]["ground"] + REAR_ABOVE_ROAD
    mids = floor_middles(scene)
    if truck in ("Red", "Orange"):
        comp = "RedCarFireSupportMove" if truck == "Red" else "orangeCarSupportMove"
        # nozzle = rear + Cover 0.9 + scale * (deck + UpStage 0.35) + gun 0.02
        local = [(m - rear_y - 0.78 - 0.02) / SCISSOR_SCALE - 0.5 for m in mids]
        names = ["FirstFloorHight", "SecondFloorHight", "ThirdFloorHight", "FourthFloorHight", "FiftyFloorHight",
                 "SixFloorHight"]
        return {"CarBehind/Cover/Scissor/FireSupport:%s.%s" % (comp, n): round(v, 3) for n, v in zip(names, local)}
    if truck == "Yellow":
        local = [m - rear_y - 0.18 for m in mids]
        names = ["SceondFloorHight", "ThirdFloorHight", "FourthFloorHight", "FiftyFloorHight", "SixFloorHight"]
        return {"CarBehind/FireSupport:YellowSipportMovenew.%s" % n: round(v, 3) for n, v in zip(names, local[1:])}
    if truck == "Green":
        world = [m + 0.02 for m in mids]
        names = ["SencondFloorHeight", "ThirdFloorHeight", "FourthFloorHeight", "FiftyFloorHeight", "SixFloorHeight"]
        return {"CarBehind/Cover/FireSupport:GreenCarFireSupportMove.%s" % n: round(v, 3)
                for n, v in zip(names, world[1:])}
    if truck == "Pink":
        out = {}
        angles = [0, 4, 2, -3, 0]
        names = ["Second", "Third", "Fourth", "Fifty", "Six"]
        for name, angle, m in zip(names, angles, mids[1:]):
            a = math.radians(angle)
            # nozzle = Cover + R(a) * mast top (0, 0.3 + 0.5 s) + boom 1.6 at (a + 20) + level segment;
            # the mast never shortens, so a floor below its folded reach keeps scale 1
            need = m - rear_y - 0.38 - 1.6 * math.sin(a + math.radians(20)) - 0.02
            s = max(1.0, (need / math.cos(a) - 0.15) / 0.5)
            out["CarBehind/Cover/pivot2/FireSupport:PinkCarFireSupportMove.%sFloorHight" % name] = round(s, 3)
            out["CarBehind/Cover/pivot2/FireSupport:PinkCarFireSupportMove.%sFloorAngle" % name] = angle
        return out
    return {}


def blue_stage_values(scene):
    """The blue ladder's lengths and tilts for the stage of a scene (they live on the stage)."""
    rear_y = FLOORS[scene]["ground"] + REAR_ABOVE_ROAD
    out = {}
    tilts = [12, 33, 47, 56, 62]
    names = [("SecondFloorLength", "SecondFloorRotation"), ("ThirdFloorLength", "ThirdFloorRotation"),
             ("FourthFloorLength", "FourthFloorRotation"), ("FifthFloorLength", "FifthFloorRotation"),
             ("SixhFloorLength", "SixFloorRotation")]
    for (ln, rn), tilt, m in zip(names, tilts, floor_middles(scene)[1:]):
        a = math.radians(tilt)
        # nozzle = Cover (1.0 above the rear) + R(a) * (0.15 + d + 1.85, 0.05) + level gun (0.5, 0.02)
        reach = (m - rear_y - 1.0 - 0.02 - 0.05 * math.cos(a)) / math.sin(a)
        out[ln] = round((reach - 2.0) * 4.355, 3)
        out[rn] = tilt
    return out


def write_scene_templates():
    for truck in COLOURS:
        for scene in FLOORS:
            doc = {"template": "Prefabs/Trucks/%sFireCar" % truck, "name": "%sFireCar%s" % (truck, scene),
                   "position": FLOORS[scene]["start"]}
            o = targets(truck, scene)
            if o:
                doc["overrides"] = o
            write_content(os.path.join(ROOT, "%sFireCar%s.prefab.json" % (truck, scene)), doc)


if __name__ == "__main__":
    for t in ARMS:
        rebuild(t)
    write_scene_templates()
    print(json.dumps(blue_stage_values("01")))
