#!/usr/bin/env python3
"""Writes the six truck templates and their 36 per-scene variants.

Run from the repository root after changing the layout here:
    python3 tests/data/driving/make_trucks.py
Positions follow content/art/README.md (world units from the rear body's centre).
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "..")
TRUCKS = os.path.join(ROOT, "content", "resources", "Prefabs", "Trucks")
VARIANTS = os.path.join(ROOT, "content", "resources")

COLOURS = [  # (truck name, art prefix, carType)
    ("BuleFireCar", "blue", "BlueCar"),
    ("RedFireCar", "red", "RedCar"),
    ("OrangeFireCar", "orange", "OrangeCar"),
    ("YellowFireCar", "yellow", "YellowCar"),
    ("PinkFireCar", "pink", "PinkCar"),
    ("GreenFireCar", "green", "GreenCar"),
]
# Every truck drives alike but sounds like itself: engine pitch and horn (played at its pitch).
VOICE = {"blue": (1.0, "car_horn_1"), "red": (0.85, "car_horn_4"), "orange": (1.1, "car_horn_2"),
         "yellow": (1.25, "car_horn_3"), "pink": (1.4, "car_horn_1"), "green": (0.75, "car_horn_10")}
# Length of arm_1 from its hinge to its far end (art width x (1 - pivot x) / 100).
ARM1_LENGTH = {"blue": 2.15, "red": 1.93, "orange": 1.85, "yellow": 2.04, "pink": 1.95, "green": 1.74}

SPAWNER = "SpwanWater"  # the same name on every truck: the stage looks the active one up by it
CAB_X, CAB_Y = 1.52, -0.02
WHEEL_R = 0.3
# Drawing order, back to front.
ORDER = {"arm_base": 10, "body": 11, "cab": 12, "driver": 13, "head": 14, "hand": 15, "cab_front": 16,
         "wheel": 17, "beacon": 18, "arm_2": 19, "arm_1": 20, "gun": 21, "skid": 22}


def sprite(name, order, **extra):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": ORDER[order]}
    c.update(extra)
    return c


def obj(name, pos=(0, 0), components=None, children=None, **extra):
    o = {"name": name, "position": [round(pos[0], 3), round(pos[1], 3), 0]}
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def wheel(name, pos, carrier, sensor_type):
    return obj(name, pos, tag="Wheel", components=[
        {"type": "Rigidbody2D", "mass": 0.4, "angularDrag": 0.5, "collisionDetectionMode": "Continuous", "interpolation": "Interpolate",
         "sleepMode": "NeverSleep"},
        {"type": "CircleCollider2D", "radius": WHEEL_R, "sharedMaterial": {"friction": 1.2, "bounciness": 0}},
        {"type": "HingeJoint2D", "connectedBody": {"ref": carrier}},
        {"type": "BeWheel"},
        sprite("trucks/wheel", "wheel"),
    ], children=[
        obj("GroundSensor", components=[{"type": sensor_type},
                                         {"type": "CircleCollider2D", "isTrigger": True, "radius": WHEEL_R + 0.04}]),
    ])


def skid(name, pos, flip):
    return obj(name, pos, components=[sprite("trucks/skid_smoke", "skid", flipX=flip)])


def gun_chain(c):
    """UpStage / WaterGun / spawner, the end of every arm."""
    return obj("UpStage", (ARM1_LENGTH[c] - 0.1, 0.0), children=[
        obj("WaterGun", (0.05, 0.02), components=[sprite(f"trucks/{c}_gun", "gun")], children=[
            obj(SPAWNER, (0.45, 0), active=False),
        ]),
    ])


def arm_1(c, name="FireSupport", children=(), components=()):
    return obj(name, (0, 0.62), components=[sprite(f"trucks/{c}_arm_1", "arm_1")] + list(components),
               children=list(children))


def arm_2(c, name, pos=(0.12, 0.1)):
    return obj(name, pos, components=[sprite(f"trucks/{c}_arm_2", "arm_2")])


def links(names):
    return [obj(n) for n in names]


def arm_parts(c):
    """The arm of each colour, folded over the rear body, and its extra supports."""
    base = (-0.48, 0.38)
    base_sprite = [sprite(f"trucks/{c}_arm_base", "arm_base")]
    if c == "blue":  # ladder: SupportDrag is the extension the stage stretches
        return [obj("Cover", base, components=base_sprite, children=[
            arm_1(c, children=[arm_2(c, "SupportDrag"), gun_chain(c)])])]
    if c == "red":  # crane boom on a scissor lift
        return [obj("Cover", base, components=base_sprite, children=[
            arm_1(c, children=[arm_2(c, "Boom"), gun_chain(c), obj("jijia", (0.9, 0.1))]
                  + links([f"leftzhijia{i}" for i in range(5)] + [f"righzhijia{i}" for i in range(5)]))]),
                obj("zhijia", (0.2, -0.1), active=False, components=[sprite("trucks/red_arm_2", "arm_2")])]
    if c == "orange":  # boom with a rescue platform
        return [obj("Cover", base, components=base_sprite, children=[
            arm_1(c, children=[arm_2(c, "Platform"), gun_chain(c), obj("jijia", (0.9, 0.1))]
                  + links([f"zhijia{i}" for i in range(1, 7)]))]),
                obj("Zhijia", (0.2, -0.1), active=False, components=[sprite("trucks/orange_arm_2", "arm_2")])]
    if c == "yellow":  # telescopic tubes: no tilting cover
        return [obj("Base", base, components=base_sprite),
                obj("FireSupport", (base[0], base[1] + 0.62), components=[sprite("trucks/yellow_arm_1", "arm_1")],
                    children=[arm_2(c, "DragSupport"), gun_chain(c), obj("Zhijiashow", active=False),
                              obj("RightZhijia"), obj("LeftZhijia")]
                    + links([f"rightZhijia{i}" for i in range(1, 6)]
                            + ["leftZhijia1", "lefttZhijia2", "leftZhijia3", "leftZhijia4", "leftZhijia5"]))]
    if c == "pink":  # water tower: Cover / pivot2 / FireSupport / pivot / UpStage / WaterGun
        up = gun_chain(c)
        up["position"] = [0, 0, 0]
        return [obj("Cover", base, components=base_sprite, children=[
            obj("pivot2Position", (0, 0.62)),
            obj("pivot2", (0, 0.62), children=[
                obj("FireSupport", components=[sprite("trucks/pink_arm_1", "arm_1")], children=[
                    arm_2(c, "supportDrag"),
                    obj("pivot", (ARM1_LENGTH[c] - 0.1, 0), children=[up]),
                ]),
            ]),
        ])]
    # green: articulated boom, Cover / FireSupport / FireAll / waterI / waterGun
    return [obj("Cover", base, components=base_sprite, children=[
        arm_1(c, children=[
            obj("FireAll", (0.12, 0.1), components=[sprite("trucks/green_arm_2", "arm_2")], children=[
                obj("UpStage", (ARM1_LENGTH[c] - 0.2, 0)),
                obj("waterI", (ARM1_LENGTH[c] - 0.2, -0.08), children=[
                    obj("waterGun", components=[sprite("trucks/green_gun", "gun")], children=[
                        obj(SPAWNER, (0.45, 0), active=False)]),
                ]),
            ]),
        ])]),
            obj("otherSupport", (1.0, -0.05), active=False, components=[sprite("trucks/green_arm_2", "arm_2")])]


def driver():
    return obj("Allosaurus", (1.73 - CAB_X, -0.17 - CAB_Y), components=[
        {"type": "Animator", "controller": "Animations/AllosaurusDriver"},
    ], children=[
        obj("Body", components=[
            sprite("characters/allosaurus_body", "driver"),
            {"type": "TweenPosition", "enabled": False, "from": [0, 0, 0], "to": [0, 0.05, 0], "duration": 0.15,
             "ignoreTimeScale": False}], children=[
            obj("Head", (0, 0.22), components=[sprite("characters/allosaurus_head", "head")]),
            obj("Arm", (0.09, 0.20), components=[sprite("characters/allosaurus_arm", "hand")]),
        ]),
    ])


def truck(name, c, car_type):
    wheel_y = -0.48
    cab = obj("CarBody", (CAB_X, CAB_Y), tag="Car", components=[
        {"type": "Rigidbody2D", "mass": 2, "angularDrag": 1, "collisionDetectionMode": "Continuous", "interpolation": "Interpolate",
         "sleepMode": "NeverSleep"},
        {"type": "BoxCollider2D", "size": [1.3, 0.6], "offset": [0.05, 0.27]},
        {"type": "HingeJoint2D", "connectedBody": {"ref": "CarBehind"}, "anchor": [-0.62, -0.25],
         "useLimits": True, "limits": {"min": -3, "max": 3}},
        {"type": "CarMove", "carType": car_type, "speed": 0.12, "MaxSpeed": 8, "UpForce": 8, "RightForce": 3,
         "force": 150, "canStop": True, "enginePitch": VOICE[c][0], "horn": VOICE[c][1],
         "RightDragBeAnimator": {"ref": "CarBody/RightDragBe"}, "LeftDragBeAnimator": {"ref": "CarBody/LeftDragBe"},
         "RightDragBhAnimator": {"ref": "CarBehind/RightDragBh"},
         "LeftDragBhAnimator": {"ref": "CarBehind/LeftDragBh"},
         "Carbody": {"ref": "CarBody"}, "CarBehind": {"ref": "CarBehind"},
         "BeWheel": {"ref": "CarBody/BeWheel"}, "BhWheel": {"ref": "CarBehind/BhWheel"},
         "Wheels": [{"ref": "CarBody/BeWheel"}, {"ref": "CarBehind/BhWheel"}],
         "CarBodyMassCenter": {"ref": "CarBody/CarBodyMassCenter"},
         "CarBehindMassCenter": {"ref": "CarBehind/CarBehindMassCenter"},
         "ToughCollider": {"ref": "CarBehind/ToughCollider"},
         "goldTexiao": {"ref": "CarBody/goldTexiao"}},
        {"type": "CarDou", "TWCarDou": {"ref": "CarBody/Allosaurus/Body"}},
        sprite(f"trucks/{c}_cab", "cab"),
    ], children=[
        obj("ForwardPt", (0.62, -0.2)),
        obj("CarBodyMassCenter", (0, -0.32)),
        obj("goldTexiao", (0, 0.7), active=False),
        driver(),
        obj("CabFront", components=[sprite(f"trucks/{c}_cab_front", "cab_front")]),
        obj("LightRed", (1.46 - CAB_X, 0.54 - CAB_Y), components=[sprite("trucks/light_red", "beacon")]),
        obj("LightBlue", (1.72 - CAB_X, 0.54 - CAB_Y), components=[sprite("trucks/light_blue", "beacon")]),
        wheel("BeWheel", (1.62 - CAB_X, wheel_y - CAB_Y), "CarBody", "DragShowRight"),
        skid("RightDragBe", (1.62 - CAB_X + 0.3, wheel_y - CAB_Y - 0.12), False),
        skid("LeftDragBe", (1.62 - CAB_X - 0.3, wheel_y - CAB_Y - 0.12), True),
    ])
    rear = obj("CarBehind", tag="Car", components=[
        {"type": "Rigidbody2D", "mass": 3, "angularDrag": 1, "collisionDetectionMode": "Continuous", "interpolation": "Interpolate",
         "sleepMode": "NeverSleep"},
        {"type": "BoxCollider2D", "size": [1.9, 0.55], "offset": [0, 0.225]},
        sprite(f"trucks/{c}_body", "body"),
    ], children=[
        obj("CarBehindMassCenter", (0.1, -0.32)),
        obj("ToughCollider", tag="Car", components=[{"type": "BoxCollider2D", "size": [0.8, 0.2],
                                                     "offset": [0.5, -0.25]}]),
        wheel("BhWheel", (-0.32, wheel_y), "CarBehind", "DragShowLeft"),
        skid("RightDragBh", (-0.32 + 0.3, wheel_y - 0.12), False),
        skid("LeftDragBh", (-0.32 - 0.3, wheel_y - 0.12), True),
    ] + arm_parts(c))
    return {"name": name, "components": [{"type": "TruckRecovery"}], "children": [rear, cab]}


def main():
    os.makedirs(TRUCKS, exist_ok=True)
    for name, c, car_type in COLOURS:
        with open(os.path.join(TRUCKS, name + ".prefab.json"), "w") as f:
            json.dump(truck(name, c, car_type), f, indent=1)
            f.write("\n")
        for n in range(1, 7):
            variant = f"{name}{n:02d}"
            with open(os.path.join(VARIANTS, variant + ".prefab.json"), "w") as f:
                json.dump({"template": f"Prefabs/Trucks/{name}", "name": variant, "position": [0, 0, 0]}, f)
                f.write("\n")


if __name__ == "__main__":
    main()
