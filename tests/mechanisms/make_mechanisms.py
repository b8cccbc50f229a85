#!/usr/bin/env python3
"""Writes the mechanism templates (content/resources/Prefabs/Mechanisms/*.prefab.json) and the
gallery scene (content/scenes/mechanisms.scene.json) in which a truck meets each of them.

    python3 tests/mechanisms/make_mechanisms.py

Every template's origin sits on the road where the truck meets the mechanism; the road
around it (gaps, pits, cliffs) is the scene's. The carriers' travel ends are fixed by the
components (lift -26.3 / -15.75, ladder 9.1 / 16.6, plate 4.15 / 16.5), so their templates
are built around those numbers.
"""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
from format_content import write_content  # noqa: E402
PREFABS = os.path.join(ROOT, "content/resources/Prefabs/Mechanisms")
SCENES = os.path.join(ROOT, "content/scenes")


def obj(name, pos=(0, 0), comps=(), children=(), rot=None, scale=None, active=True, tag=None, layer=None):
    o = {"name": name, "position": [round(pos[0], 3), round(pos[1], 3), 0]}
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def sprite(name, order=12, layer="Default", **kw):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingLayer": layer, "sortingOrder": order}
    c.update(kw)
    return c


def box(size, offset=(0, 0), trigger=False, **kw):
    c = {"type": "BoxCollider2D", "size": list(size), "offset": list(offset)}
    if trigger:
        c["isTrigger"] = True
    c.update(kw)
    return c


def body(kind="Dynamic", **kw):
    c = {"type": "Rigidbody2D", "bodyType": kind}
    c.update(kw)
    return c


def ref(path):
    return {"ref": path}


def write(path, data):
    write_content(path, data)


# ---------------------------------------------------------------- templates
# A second component of a type on one object needs "add": true (the loader configures the
# first one again otherwise).

def folding_bridge(right_handed):
    """Five flaps over a gap 0..5 that lie down one after another. The right-handed pair serves a
    truck driving right (entry on the left); the other a truck driving left (entry on the right).
    A flap hinges at the end of its span nearer the entry and lies flat at 0 degrees, so no
    angle ever crosses the +-180 seam the bridges read angles across."""
    standing = [82, 88, 88, 88, 135]  # segments 1..5, folded
    flaps = []
    for i in range(5):
        if right_handed:
            hinge, rot, art, reach = i, standing[i], "mechanisms/bridge_segment", 0.5
        else:
            hinge, rot, art, reach = 5 - i, -standing[i], "mechanisms/bridge_segment_left", -0.5
        flaps.append(obj(f"Circle{i + 1}", (hinge, -0.15), rot=rot, comps=[
            sprite(art, 12), box((1.04, 0.3), (reach, 0), sharedMaterial={"friction": 0.9})]))
    # Closed, the near end is barred; the far barrier only stands while the bridge is open.
    near, far = (-0.5, 9.3) if right_handed else (5.5, -4.3)
    entry_x, exit_x = (-3.5, 8.0) if right_handed else (8.5, -3.0)
    left_x, right_x = (near, far) if right_handed else (far, near)
    barrier = lambda name, x, on: obj(name, (x, 0), active=on, comps=[
        sprite("mechanisms/barrier", 13), box((0.3, 2.1), (0, 1.05))])
    common = {"RotateSpeed": 100, "Circle1": ref("./Circle1"), "Circle2": ref("./Circle2"),
              "Circle3": ref("./Circle3"), "Circle4": ref("./Circle4"), "Circle5": ref("./Circle5"),
              "CircleLeft": ref("./CircleLeft"), "CircleRight": ref("./CircleRight")}
    entry_fields, exit_fields = dict(common), dict(common)
    if not right_handed:
        # This pair opens to its entry's angles and folds to its exit's.
        for i, a in enumerate(standing):
            entry_fields[f"Angle{i + 1}"] = 0
            exit_fields[f"Angle{i + 1}"] = -a
    entry_type, exit_type = ("CircleBridge", "OutBridge") if right_handed else ("CirCleBridgeRight", "OutBridgeRight")
    entry = obj("Entry", (entry_x, 1.5), comps=[box((1, 3), trigger=True),
                                                 dict(type=entry_type, ExitCollider=ref("./Exit"), **entry_fields)])
    exit_ = obj("Exit", (exit_x, 1.5), active=False, comps=[box((1, 3), trigger=True),
                                                           dict(type=exit_type, EnterCollider=ref("./Entry"), **exit_fields)])
    return obj("FoldingBridge" if right_handed else "FoldingBridgeLeft", children=[
        barrier("CircleLeft", left_x, right_handed), barrier("CircleRight", right_x, not right_handed),
        *flaps, entry, exit_])


def seesaw():
    """Two 4-unit halves about a hinge 0.85 above the road at x = 4; tilted down on the left."""
    halves = [obj("LeftHalf", rot=12, comps=[], children=[
                  obj("Deck", rot=180, comps=[sprite("mechanisms/seesaw_half", 12),
                                              box((4, 0.3), (2, 0), sharedMaterial={"friction": 0.9})])]),
              obj("RightHalf", rot=12, comps=[sprite("mechanisms/seesaw_half", 12),
                                              box((4, 0.3), (2, 0), sharedMaterial={"friction": 0.9})])]
    return obj("SeeSaw", children=[
        obj("Stand", (4, -0.6), comps=[sprite("mechanisms/pivot_stand", 11)]),
        obj("Hinge", (4, 0.7), children=halves),
        obj("Sensor", (4, 1.8), comps=[box((8.4, 3), trigger=True),
                                      {"type": "DoubleBridgeRotation", "LeftDoubleBridge": ref("./Hinge/LeftHalf"),
                                       "RightDoubleBridge": ref("./Hinge/RightHalf"), "Speed": 8,
                                       "MaxAngel": 12, "MinAngel": -12, "IsLeft": True}])])


def plank():
    """A 3-unit plank over a ditch 0..3, hinged on the left bank; once the truck has left it the
    motor swings it up behind the truck."""
    return obj("PlankBridge", children=[
        obj("Plank", (0, -0.15), comps=[
            body(mass=2, angularDrag=2),
            sprite("mechanisms/plank", 12),
            box((3, 0.3), (1.5, 0), sharedMaterial={"friction": 0.9}),
            {"type": "HingeJoint2D", "connectedBody": None, "anchor": [0, 0], "useLimits": True,
             "limits": {"min": -2, "max": 60}}]),
        obj("Sensor", (5.6, 1.5), comps=[box((1, 3), trigger=True),
                                        {"type": "PlankBridge", "PlankJoint": ref("./Plank")}])])


def hanging_bridge():
    """A deck hinged on the left bank over a gap 0..5, its far end on a ledge; held by drag until
    a truck arrives. It may swing up, never below the ledge: a deck flung up by a landing truck
    could otherwise come down past the ledge and wedge the truck in the gap."""
    return obj("HangingBridge", children=[
        obj("Deck", (0, -0.15), comps=[
            body(mass=3, drag=40, angularDrag=4),
            sprite("mechanisms/hanging_bridge", 12),
            box((5.1, 0.3), (2.55, 0), sharedMaterial={"friction": 0.9}),
            {"type": "HingeJoint2D", "connectedBody": None, "anchor": [0, 0], "useLimits": True,
             "limits": {"min": -1, "max": 40}}]),
        obj("Ledge", (5.2, -0.35), comps=[box((0.6, 0.3))]),
        obj("Sensor", (-1.5, 1.5), comps=[box((1, 3), trigger=True),
                                         {"type": "SingleBridgeEnter", "SingleBridge": ref("./Deck"),
                                          "gmCollider": ref("./Deck")}])])


LIFT_BOTTOM, LIFT_TOP = -26.3, -15.75
# On a 4-unit carrier the cab meets this sensor (from either side) once both wheels are on.
SENSOR_AT, SENSOR_SIZE = (0.9, 1.2), (0.4, 2.2)
# A trigger riding a carrier body with a frozen rotation gets no contacts; on a kinematic body
# of its own it does, but that body stays where the carrier started: such a carrier is met
# only at its starting end.


def lift():
    """A 4-unit platform at 0..4 whose top is flush with the lower road; it rises 10.55 to the
    upper road on the right."""
    rails = [obj(f"Rail{i}", (x, -0.6), comps=[sprite("mechanisms/lift_rail", 9, drawMode="Tiled", size=[0.4, 11.6])])
             for i, x in enumerate((-0.15, 4.15))]
    sensor = obj("Sensor", SENSOR_AT, comps=[
        box(SENSOR_SIZE, trigger=True),
        {"type": "UPBridgeMove", "IsRight": True, "UpBridge": ref("./Shaft/Platform"), "UpSpeed": 3},
        {"add": True, "type": "UPBridgeMove", "IsRight": False, "UpBridge": ref("./Shaft/Platform"), "UpSpeed": 3}])
    platform = obj("Platform", (0, LIFT_BOTTOM), comps=[
        sprite("mechanisms/lift_platform", 12),
        box((4, 0.35), (0, -0.175), sharedMaterial={"friction": 1})], children=[sensor])
    return obj("Lift", children=[*rails, obj("Shaft", (2, -LIFT_BOTTOM), children=[platform])])


def ladder():
    """A cage hanging on a spring from an anchor 9.1 above its top position: at 9.1 it is flush
    with the upper road, at 16.6 (7.5 lower) with the lower road."""
    top = 0.0
    anchor = top + 9.1
    cage = obj("Cage", (2, top), comps=[
        body(mass=40, constraints=["FreezePositionX", "FreezeRotation"], gravityScale=1, sleepMode="NeverSleep"),
        sprite("mechanisms/ladder_cage", 12),
        box((3.9, 0.3), (0, -0.15), sharedMaterial={"friction": 1}),
        {"type": "SpringJoint2D", "connectedBody": ref("./Hook"), "anchor": [0, 0], "connectedAnchor": [0, 0],
         "autoConfigureConnectedAnchor": False, "autoConfigureDistance": False, "distance": 9.1,
         "frequency": 4, "dampingRatio": 1}], children=[
        # The cable reaches the hook from the cage's top position; lower down its end is out of view.
        obj("Cable", (0, 1.75 + 3.7), rot=90, scale=[7.4, 1, 1], comps=[sprite("mechanisms/cable", 11)]),
        obj("Sensor", SENSOR_AT, comps=[
            box(SENSOR_SIZE, trigger=True),
            {"type": "upDownLadder", "IsRight": True, "UpSpeed": 3, "UpBridge": ref("./Cage")},
            {"add": True, "type": "upDownLadder", "IsRight": False, "UpSpeed": 3, "UpBridge": ref("./Cage")}])])
    return obj("Ladder", children=[obj("Hook", (2, anchor), comps=[body("Static"), sprite("mechanisms/pulley", 11)]), cage])


def plate():
    """A plate on a horizontal spring whose anchor lies 16.5 right of the plate's start (its long
    end): it carries the truck 12.35 to the right."""
    anchor = 16.5
    return obj("SlidingPlate", children=[
        obj("Anchor", (anchor, -0.3), comps=[body("Static"), sprite("mechanisms/pulley", 11)]),
        # The plate slides on a frictionless rail; the spring alone sets where it stands.
        obj("Rail", ((anchor - 2) / 2, -0.3), comps=[
            {"type": "EdgeCollider2D", "points": [[-(anchor + 2) / 2, 0], [(anchor + 2) / 2, 0]], "sharedMaterial": {"friction": 0}},
            sprite("mechanisms/cable", 10, drawMode="Tiled", size=[anchor + 2, 0.08])]),
        obj("Plate", (0, 0), comps=[
            body(mass=40, constraints="FreezeRotation", gravityScale=0, sleepMode="NeverSleep"),
            sprite("mechanisms/plate", 12),
            box((3.9, 0.3), (0, -0.15), sharedMaterial={"friction": 1}),
            {"type": "SpringJoint2D", "connectedBody": ref("./Anchor"), "anchor": [0, -0.3], "connectedAnchor": [0, 0],
             "autoConfigureConnectedAnchor": False, "autoConfigureDistance": False, "distance": 16.5,
             "frequency": 3, "dampingRatio": 1}], children=[
            obj("Sensor", SENSOR_AT, comps=[
                box(SENSOR_SIZE, trigger=True),
                {"type": "antiskidPlateMove", "IsRight": True, "UpSpeed": 3, "UpBridge": ref("./Plate")},
                {"add": True, "type": "antiskidPlateMove", "IsRight": False, "UpSpeed": 3, "UpBridge": ref("./Plate")}])])])


CABLE_SPAN = (14, 3)  # from the left station to the right one


def cable_car():
    """Two stations 14 apart, the right one 3 higher. The cabin waits at the left station (endPos)
    for a truck driving right and carries it to the right one (startPos)."""
    sx, sy = CABLE_SPAN
    end_pos, start_pos = [2, 0, 0], [2 + sx, sy, 0]
    doors = [obj(f"Door{i}", (x, 0.1), active=True, comps=[
        sprite("mechanisms/cable_door", 14),
        {"type": "Animator", "controller": "Prefabs/Mechanisms/CableDoor"}]) for i, x in ((0, -2.05), (1, 2.05))]
    cabin = obj("Cabin", (end_pos[0], end_pos[1]), comps=[
        body("Kinematic", sleepMode="NeverSleep"),
        sprite("mechanisms/cable_cabin", 13),
        box((4.3, 0.26), (0, -0.13), sharedMaterial={"friction": 1}),
        {"type": "FixedJoint2D", "connectedBody": None},
        {"add": True, "type": "FixedJoint2D", "connectedBody": None}], children=doors)
    wheels = [obj(f"Pulley{i}", (x, y + 3.25), comps=[
        sprite("mechanisms/pulley", 12),
        {"type": "TweenRotation", "from": [0, 0, 0], "to": [0, 0, -360], "duration": 1.2, "style": "Loop",
         "enabled": False}]) for i, (x, y) in enumerate(((end_pos[0], end_pos[1]), (start_pos[0], start_pos[1])))]
    length = math.hypot(sx, sy)
    # Stretched rather than tiled: a tiled sprite does not turn.
    cable = obj("Cable", (end_pos[0] + sx / 2, end_pos[1] + sy / 2 + 3.14), rot=round(math.degrees(math.atan2(sy, sx)), 3),
                scale=[round(length, 3), 1, 1], comps=[sprite("mechanisms/cable", 10)])
    station = lambda name, p, is_right, other: obj(name, (p[0], p[1] + 1.2), comps=[
        # Met by the cab once the whole truck stands in the cabin (driving right or left).
        box((0.6, 2.2), (1.3 if is_right else 0.5, 0), trigger=True),
        {"type": "lancheScript", "startPos": start_pos, "endPos": end_pos, "IsRight": is_right,
         "lancheMain": ref("./Cabin"), "otherLancheScript": ref("./" + other), "UpSpeed": 4,
         "mAnimator": [ref("./Cabin/Door0"), ref("./Cabin/Door1")],
         "mWheel": [ref("./Pulley0"), ref("./Pulley1")], "waitTime": 1, "brakeSpeed": 1, "closeDoorTime": 1,
         "sportName": "machine-move-loop"}])
    towers = [obj(f"Tower{i}", (x, y - 5.5), comps=[sprite("mechanisms/station", 8)])
              for i, (x, y) in enumerate(((end_pos[0] - 2.6, end_pos[1]), (start_pos[0] + 2.6, start_pos[1])))]
    return obj("CableCar", children=[*towers, cable, *wheels, cabin,
                                     station("LeftStation", end_pos, True, "RightStation"),
                                     station("RightStation", start_pos, False, "LeftStation")])


def cable_door_animation():
    # Doors slide down to close and back up to open.
    def state(name, y0, y1):
        return {"name": name, "length": 0.5, "loop": False,
                "curves": [{"path": "", "property": "position.y", "interpolation": "smooth",
                            "keys": [[0, y0], [0.5, y1]]}],
                "transitions": [{"to": "Closing" if name == "Opening" else "Opening",
                                 "conditions": [{"param": "closeDoor", "mode": "If" if name == "Opening" else "IfNot"}]}]}
    return {"parameters": {"closeDoor": "Bool"}, "entry": "Open",
            "states": [{"name": "Open", "length": 1, "loop": True,
                        "curves": [{"path": "", "property": "position.y", "keys": [[0, 1.7]]}],
                        "transitions": [{"to": "Closing", "conditions": [{"param": "closeDoor"}]}]},
                       state("Closing", 1.7, 0.1), state("Opening", 0.1, 1.7)]}


def springboard():
    """A 3-unit board in a pit 0..3, flush with the road; the base lies 1.2 below."""
    n = 6
    coils = lambda side, x: [obj(f"{side}Coil{i}", (x, -0.6), comps=[sprite("mechanisms/coil", 11)]) for i in range(n)]
    return obj("SpringBoard", comps=[
        {"type": "SpringBoard", "Bridge": ref("./Board"), "Bottom": ref("./Base"),
         "_leftSprings": [ref(f"./LeftCoil{i}") for i in range(n)],
         "_RightSprings": [ref(f"./RightCoil{i}") for i in range(n)],
         "Enter": ref("./Board/Sensor"), "_AddForce": [3, 12], "MaxDown": -0.45}], children=[
        obj("Base", (1.5, -1.2), comps=[body("Static"), sprite("mechanisms/board_base", 10), box((3.2, 0.2))]),
        *coils("Left", 0.6), *coils("Right", 2.4),
        obj("Board", (1.5, -0.2), comps=[
            body(mass=3, constraints="FreezeRotation", sleepMode="NeverSleep"),
            sprite("mechanisms/board", 12),
            box((3, 0.4), sharedMaterial={"friction": 1}),
            {"type": "SpringJoint2D", "connectedBody": ref("./Base"), "anchor": [0, 0], "connectedAnchor": [0, 0],
             "autoConfigureConnectedAnchor": False, "autoConfigureDistance": False, "distance": 1.0,
             "frequency": 2, "dampingRatio": 0.3}], children=[
            obj("Sensor", (0, 1.0), comps=[box((3, 1.6), trigger=True),
                                          {"type": "SpringBoardEnter", "SpringBoardUp": ref("./Board")}])])])


def particles(name, texture, pos=(0, 0), active=True, **kw):
    c = {"type": "ParticleSystem", "sortingLayer": "Effects", "sortingOrder": 2, "texture": texture}
    c.update(kw)
    return obj(name, pos, active=active, comps=[c])


def wood_pile():
    chips = [particles(f"Chips{i}", "fx/wood_chip", (x, 0.4), active=False, loop=False, duration=0.6,
                       rateOverTime=0, bursts=[{"time": 0, "count": 14}], startLifetime=[0.6, 1.0],
                       startSpeed=[3, 5], startSize=[0.18, 0.3], rotationSpeed=[-300, 300],
                       gravityModifier=1, shape="Cone", angle=40, playOnAwake=True)
             for i, x in enumerate((-0.4, 0.4))]
    return obj("WoodPile", comps=[sprite("mechanisms/wood_pile", 14),
                                  {"type": "PolygonCollider2D", "points": [[-0.7, 0], [-0.3, 0.22], [0.3, 0.22], [0.7, 0]]},
                                  {"type": "woodPar", "woodParticle": [ref(f"./Chips{i}") for i in range(2)]}],
               children=chips)


def snow_puff():
    return particles("SnowPuff", "fx/snowflake", loop=False, duration=0.5, rateOverTime=0,
                     bursts=[{"time": 0, "count": 18}], startLifetime=[0.5, 0.9], startSpeed=[1.5, 3],
                     startSize=[0.15, 0.3], gravityModifier=0.5, shape="Cone", angle=50, playOnAwake=True,
                     startColor="#FFFFFF")


def snow_drift():
    return obj("SnowDrift", comps=[sprite("mechanisms/snow_mound", 14), box((2, 0.6), (0, 0.3), trigger=True),
                                   {"type": "createSnow", "snowPar": "Prefabs/Mechanisms/SnowPuff"}])


def snow_switch():
    return obj("SnowSwitch", comps=[sprite("mechanisms/snow_sign", 9), box((0.6, 4), (0, 2), trigger=True),
                                    {"type": "StopSnowOrStart", "minMax": [30, 60], "isActSelf": 1}])


def water_drop():
    return obj("WaterDrop", comps=[sprite("mechanisms/water_drop_big", 14), box((0.8, 1.1), (0, 0.55), trigger=True),
                                   {"type": "Animator", "controller": "Prefabs/Mechanisms/WaterDropBurst"},
                                   {"type": "SmallWater", "water": "Prefabs/Mechanisms/Droplet"}])


def water_drop_animation():
    return {"parameters": {"IsBroken": "Trigger"}, "entry": "Wobble",
            "states": [{"name": "Wobble", "length": 1.2, "loop": True,
                        "curves": [{"path": "", "property": "scale.y", "interpolation": "smooth",
                                    "keys": [[0, 1], [0.6, 0.93], [1.2, 1]]}],
                        "transitions": [{"to": "Burst", "conditions": [{"param": "IsBroken"}]}]},
                       {"name": "Burst", "length": 0.3, "loop": False,
                        "curves": [{"path": "", "property": "scale", "keys": [[0, 1], [0.3, 1.6]]},
                                   {"path": "", "property": "alpha", "keys": [[0, 1], [0.3, 0]]}]}]}


def droplet():
    return obj("Droplet", comps=[sprite("mechanisms/droplet", 30), {"type": "waterRandomRun"}])


def water_pool(width=10, depth=1.6):
    return obj("WaterPool", comps=[
        {"type": "Water", "_Type": "Interaction", "_Shape": "Rectangle", "_Color": "#2D9CF0C8",
         "_Size": [width, depth], "_EdgeCount": int(width * 5), "_IdleWaveNum": 3, "_IdleWaveForce": 0.004,
         "_IdleWavesSpeed": 20, "_Splash": "Prefabs/Mechanisms/Splash", "_SplashRate": 0.08,
         # Node velocities are units per step: a crossing truck may push a node by 0.1 at most.
         "_MaxVelocity": [0.4, 0.4], "_VelocityScale": [0.5, 0.5], "_Tension": 0.04, "_Damping": 0.06,
         "_SplashAudio": "water_2", "_IntoWaterAudio": "water-drop-hitting"},
        {"type": "MeshRenderer", "sortingLayer": "Default", "sortingOrder": 15}])


def splash():
    return particles("Splash", "fx/water_drop", loop=False, duration=0.3, rateOverTime=0,
                     bursts=[{"time": 0, "count": 6}], startLifetime=[0.5, 0.8], startSpeed=[2, 4],
                     startSize=[0.1, 0.16], gravityModifier=1, shape="Cone", angle=30, playOnAwake=False)


def crate():
    return obj("FloatingCrate", comps=[body(mass=0.6), sprite("world/crate", 16),
                                       box((0.8, 0.8)), {"type": "FloatingObject", "_Size": [0.8, 0.8], "_Density": 0.7},
                                       # Out of a 12-wide pool, from anywhere in it.
                                       {"type": "ReturnToStart", "Reach": 9}],
               scale=0.8)


def rope(n=8):
    segs = []
    for i in range(n):
        comps = [body(mass=0.1, angularDrag=0.5), sprite("mechanisms/rope_segment", 13),
                 {"type": "CircleCollider2D", "radius": 0.06},
                 {"type": "HingeJoint2D", "connectedBody": ref(f"./Link{i - 1}") if i else None,
                  "anchor": [0, 0.2]}]
        if i == 0:
            comps[0] = body("Kinematic")
        segs.append(obj(f"Link{i}", (0, -0.4 * i), comps=comps, layer=2))
    return obj("Rope", comps=[{"type": "Rope", "UseLineRenderer": True, "Width": 0.09, "RenderOrder": 13,
                               "RopeMaterial": "#8A5A2EFF"},
                              {"type": "RopeSlefMovementControl", "rope": ref(".")}], children=segs)


def cloud(name, sprite_name):
    return obj(name, comps=[sprite(sprite_name, 1, "Background"), {"type": "CloudSmartMove", "_MoveWidth": 40}])


def water_house():
    return obj("WaterHouse", comps=[box((1, 4), (0, 2), trigger=True), {"type": "WaterCommpentShow", "WaterHouse": ref("./House")}],
               children=[obj("House", (3, 0), comps=[sprite("mechanisms/water_house", 8)])])


def templates():
    out = {
        "FoldingBridge": folding_bridge(True), "FoldingBridgeLeft": folding_bridge(False),
        "SeeSaw": seesaw(), "PlankBridge": plank(), "HangingBridge": hanging_bridge(),
        "Lift": lift(), "Ladder": ladder(), "SlidingPlate": plate(), "CableCar": cable_car(),
        "SpringBoard": springboard(), "WoodPile": wood_pile(), "SnowPuff": snow_puff(),
        "SnowDrift": snow_drift(), "SnowSwitch": snow_switch(), "WaterDrop": water_drop(),
        "Droplet": droplet(), "WaterPool": water_pool(), "Splash": splash(), "FloatingCrate": crate(),
        "Rope": rope(), "WaterHouse": water_house(),
    }
    for name, data in out.items():
        write(os.path.join(PREFABS, name + ".prefab.json"), data)
    write(os.path.join(PREFABS, "CableDoor.json"), cable_door_animation())
    write(os.path.join(PREFABS, "WaterDropBurst.json"), water_drop_animation())


# ---------------------------------------------------------------- gallery scene

class Road:
    """The road as polylines of physics edges with grass and earth drawn along them."""

    def __init__(self):
        self.objects = []
        self.n = 0

    def strip(self, points, fill_to=-6):
        name = f"Road {self.n}"
        self.n += 1
        self.objects.append(obj(name, comps=[{"type": "EdgeCollider2D", "points": [list(p) for p in points],
                                              "sharedMaterial": {"friction": 0.9}}]))
        for k, ((x0, y0), (x1, y1)) in enumerate(zip(points, points[1:])):
            length = math.hypot(x1 - x0, y1 - y0)
            ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
            if abs(abs(ang) - 90) < 1:
                continue  # a cliff face: the earth block below covers it
            if abs(ang) < 0.01:
                self.objects.append(obj(f"{name}.{k} Grass", (x0, y0), comps=[
                    sprite("world/ground_grass", 10, drawMode="Tiled", size=[round(length + 0.04, 3), 1])]))
                self.objects.append(obj(f"{name}.{k} Earth", ((x0 + x1) / 2, (y0 + fill_to) / 2 - 0.5), comps=[
                    sprite("world/ground_fill", 9, drawMode="Tiled", size=[round(length + 0.04, 3), round(y0 - fill_to, 3)])]))
            else:
                self.objects.append(obj(f"{name}.{k} Grass", (x0, y0), rot=round(ang, 3),
                                        scale=[round(length / 4, 3), 1, 1],
                                        comps=[sprite("world/ground_grass", 10)]))
                low = min(y0, y1)
                self.objects.append(obj(f"{name}.{k} Earth", ((x0 + x1) / 2, (low + fill_to) / 2 - 0.3), comps=[
                    sprite("world/ground_fill", 9, drawMode="Tiled", size=[round(length, 3), round(low - fill_to + 0.6, 3)])]))
        return name


def place(name, template, pos, **overrides):
    o = {"name": name, "template": "Prefabs/Mechanisms/" + template, "position": [pos[0], pos[1], 0]}
    if overrides:
        o["overrides"] = overrides
    return o


def gallery():
    road = Road()
    objs = [
        {"name": "Gestures", "components": [{"type": "FingerGestures"}]},
        {"name": "Camera Rig", "position": [2.5, 1.6, -10], "components": [{"type": "FollowTarget", "LeftBorder": -3}],
         "children": [{"name": "Main Camera", "tag": "MainCamera",
                       "components": [{"type": "Camera", "orthographicSize": 5.5, "backgroundColor": "#8FD3FF"}]},
                      {"name": "Backdrop", "position": [0, 0.5, 20], "scale": 1.4,
                       "components": [{"type": "SpriteRenderer", "sprite": "world/sky", "sortingLayer": "Background",
                                       "sortingOrder": -1, "color": "#FFFFFF"}]},
                      {"name": "Snowfall", "position": [0, 7, 0], "components": [
                          {"type": "ParticleSystem", "sortingLayer": "Effects", "sortingOrder": 5, "texture": "fx/snowflake",
                           "rateOverTime": 0, "startLifetime": [3, 4], "startSpeed": [0.5, 1.2], "startSize": [0.1, 0.22],
                           "gravityModifier": 0.08, "shape": "Box", "boxSize": [26, 0.5], "startRotation": [0, 360],
                           "rotationSpeed": [-60, 60], "simulationSpace": "World", "startColor": "#FFFFFF"}]}]},
    ]
    # Stretch 1: folding bridge (gap 10..15), see-saw (24..32), plank (38..41), hanging bridge (48..53).
    road.strip([(-16, 0), (10, 0), (10, -3), (15, -3), (15, 0), (38, 0), (38, -2)])
    road.strip([(41, -2), (41, 0), (48, 0), (48, -3)])
    road.strip([(53, -3), (53, 0), (58, 0), (58, -1)])
    objs += [place("Folding Bridge", "FoldingBridge", (10, 0)),
             place("See-saw", "SeeSaw", (24, 0)),
             place("Plank Bridge", "PlankBridge", (38, 0)),
             place("Hanging Bridge", "HangingBridge", (48, 0)),
             place("Wood Pile", "WoodPile", (19, 0)),
             place("Drop 1", "WaterDrop", (35, 0)), place("Drop 2", "WaterDrop", (56, 0))]
    # Stretch 2: the lift (58..62) up to the upper road at 10.55.
    top = LIFT_TOP - LIFT_BOTTOM
    road.strip([(62, -1), (62, top), (80, top), (80, top - 1.2)], fill_to=-6)
    road.strip([(83, top - 1.2), (83, top), (96, top), (96, top - 7.5 - 2)], fill_to=-6)
    objs += [place("Lift", "Lift", (58, 0)),
             place("Springboard", "SpringBoard", (80, top)),
             obj("Snow Switch", (66, top), comps=[sprite("mechanisms/snow_sign", 9), box((0.6, 4), (0, 2), trigger=True),
                 {"type": "StopSnowOrStart", "minMax": [30, 60], "isActSelf": 1,
                  "snowObject": ref("Camera Rig/Snowfall"), "mainSky": ref("Camera Rig/Backdrop")}]),
             place("Snow Drift", "SnowDrift", (74, top)),
             place("Rope", "Rope", (70, top + 5.5))]
    # Stretch 3: the ladder (96..100) down 7.5, the water pool (108..118), the cable car.
    low = top - 7.5
    road.strip([(100, low - 2), (100, low), (106, low), (109, low - 0.7), (117, low - 0.7), (120, low),
                (124, low), (124, low - 2)])
    objs += [place("Ladder", "Ladder", (96, top)),
             {"name": "Water Pool", "template": "Prefabs/Mechanisms/WaterPool", "position": [113, low - 0.4, 0],
              "overrides": {":Water._Size": [14, 1.0]}},
             {"name": "Crate", "template": "Prefabs/Mechanisms/FloatingCrate", "position": [114, low + 0.2, 0]},
             obj("In Water", (113, low), comps=[box((7, 1), (0, 0), trigger=True), {"type": "WaterStateCollider"}]),
             place("Water House", "WaterHouse", (104, low)),
             place("Drop 3", "WaterDrop", (120, low))]
    # The cabin (4.3 wide) waits with its floor flush with the road that ends at 124.
    sx, sy = CABLE_SPAN
    cable_x = 124 + 2.15 - 2
    # The stations are world points: each instance sets its own.
    stations = {"startPos": [cable_x + 2 + sx, low + sy, 0], "endPos": [cable_x + 2, low, 0]}
    objs.append(place("Cable Car", "CableCar", (cable_x, low),
                      **{f"{st}:lancheScript.{k}": v for st in ("LeftStation", "RightStation") for k, v in stations.items()}))
    y4 = low + sy
    right_edge = cable_x + 2 + sx + 2.15
    # Stretch 4: the sliding plate (starting 2 past the road's end) over a chasm, then the finish.
    plate_x = right_edge + 10
    road.strip([(right_edge, y4 - 2), (right_edge, y4), (plate_x - 2, y4), (plate_x - 2, y4 - 2)])
    objs.append(place("Sliding Plate", "SlidingPlate", (plate_x, y4)))
    road.strip([(plate_x + 14.35, y4 - 2), (plate_x + 14.35, y4), (plate_x + 45, y4), (plate_x + 45, y4 + 6)])
    # The far end: the truck turns back there and drives home through every carrier the other
    # way over the plate and by the cable car. Arriving, it raises the flag on the way home (a
    # show-on-arrival trigger), which the truck meets on the upper road once the ladder has
    # lifted it back up.
    far = plate_x + 36
    objs += [obj("Far End", (far, y4), comps=[sprite("world/flag_finish", -3), box((0.6, 4), (0, 2), trigger=True),
                                               {"type": "WaterCommpentShow", "WaterHouse": ref("Finish")}]),
             obj("Finish", (90, top), comps=[sprite("world/flag_finish", -3), box((0.4, 4), (0, 2), trigger=True),
                                           {"type": "FinishLine", "quitAfter": 1.5}]),
             obj("LeftBorder", (-9, 0), comps=[box((0.4, 6), (0, 3)), {"type": "LeftBorder"},
                                               sprite("world/border_post", 12)])]
    objs += road.objects
    objs += [cloud(f"Cloud {i}", f"world/cloud_{i % 3}") for i in range(5)]
    objs.append({"name": "UI Root", "components": [{"type": "UIRoot"}], "children": [
        {"name": "Camera", "components": [{"type": "UICamera"}]},
        {"name": "Touch Area", "components": [{"type": "TouchFallThrough"}]}]})
    objs.append({"name": "Truck Spawn", "template": "Prefabs/Trucks/TestRoadSpawner", "position": [0.0, 0.82, 0]})
    write(os.path.join(SCENES, "mechanisms.scene.json"), {"objects": objs})


if __name__ == "__main__":
    templates()
    gallery()
