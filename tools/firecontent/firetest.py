#!/usr/bin/env python3
"""Writes the burning building, its fire, the victory display, the tap guide and the fire
test scene.

    python3 tools/firecontent/firetest.py
"""
import os

import sys

HERE = os.path.dirname(__file__)
sys.path.insert(0, HERE)
import trucks  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "content"))
from format_content import write_content  # noqa: E402

CONTENT = os.path.join(HERE, "..", "..", "content")
PREFABS = os.path.join(CONTENT, "resources", "Prefabs")
ANIMATIONS = os.path.join(CONTENT, "resources", "Animations")
SCENES = os.path.join(CONTENT, "scenes")

BUILDING_X = 16.0
WINDOWS = [-2.25, -0.75, 0.75, 2.25]
# Windows that burn on each floor (the others stay dark; floor 6 keeps one for the dinosaur).
BURNING = [[0, 1, 2, 3], [0, 2, 3], [0, 1, 2, 3], [0, 1, 3], [0, 1, 2, 3], [1, 2, 3]]


def write(path, doc):
    write_content(path, doc)


def sprite(name, order, layer="Default", **extra):
    return dict({"type": "SpriteRenderer", "sprite": name, "sortingOrder": order, "sortingLayer": layer}, **extra)


def obj(name, pos=(0, 0, 0), comps=None, children=None, **extra):
    o = {"name": name, "position": list(pos)}
    o.update(extra)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def fire_flame():
    """One fire: a trigger for the water and three particle systems (flames, glow, smoke)."""
    return {"name": "FireFlame", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1.0, 1.1], "offset": [0, 0.45]},
        {"type": "FireColliderDetector"}], "children": [
        {"name": "Flames", "components": [{"type": "ParticleSystem", "sortingLayer": "Effects", "sortingOrder": 2,
            "prewarm": True, "texture": "fx/flame_1", "blend": "Alpha", "rateOverTime": 40,
            "startLifetime": [0.45, 0.75], "startSpeed": [0.9, 1.5], "startSize": [0.55, 0.85],
            "startRotation": [-12, 12], "rotationSpeed": [-30, 30], "shape": "Cone", "angle": 10, "radius": 0.32,
            "drag": 0.5, "colorOverLifetime": ["#FFFFFFE6", "#FFE0A0F0", "#FF702080", "#FF402000"],
            "sizeOverLifetime": [1.0, 0.35]}]},
        {"name": "Glow", "components": [{"type": "ParticleSystem", "sortingLayer": "Effects", "sortingOrder": 3,
            "prewarm": True, "blend": "Additive", "rateOverTime": 10, "startLifetime": [0.5, 0.8],
            "startSpeed": [0.4, 0.8], "startSize": [0.7, 1.1], "startColor": "#FF9A2A", "shape": "Circle",
            "radius": 0.3, "colorOverLifetime": ["#FFFFFF00", "#FFFFFF80", "#FFFFFF00"],
            "sizeOverLifetime": [0.8, 1.3]}]},
        {"name": "Smoke", "position": [0, 0.6, 0], "components": [{"type": "ParticleSystem",
            "sortingLayer": "Effects", "sortingOrder": 1, "prewarm": True, "texture": "fx/smoke", "blend": "Alpha",
            "rateOverTime": 5, "startLifetime": [1.6, 2.4], "startSpeed": [0.6, 1.0], "startSize": [0.6, 0.9],
            "startRotation": [-30, 30], "rotationSpeed": [-20, 20], "shape": "Cone", "angle": 14, "radius": 0.2,
            "colorOverLifetime": ["#FFFFFF00", "#FFFFFF70", "#FFFFFF40", "#FFFFFF00"],
            "sizeOverLifetime": [0.8, 2.2]}]}]}


def building():
    floors, lists = [], {}
    for k in range(6):
        y = 1.6 * k + 0.8
        fires = [{"template": "Prefabs/FireFlame", "name": "Fire%d" % (w + 1), "position": [WINDOWS[w], -0.5, 0]}
                 for w in BURNING[k]]
        floors.append(obj("Floor%d" % (k + 1), (0, y, 0), [sprite("world/building_floor", -2)], fires))
        lists["House%dFires" % (k + 1)] = [{"ref": "Floor%d/Fire%d" % (k + 1, w + 1)} for w in BURNING[k]]
    dino = obj("Dino", (WINDOWS[0], 1.6 * 5 + 0.25, 0), [{"type": "Animator", "controller": "Animations/FireDino"},
        {"type": "CallAndEyes", "audioName": "cute_dino_01"}], [
        obj("Body", (0, 0, 0), [sprite("characters/stegosaurus", 0)], scale=[0.75, 0.75, 1])])
    kid = obj("Kid", (1.6, 9.6 + 0.02, 0), [
        sprite("characters/kid", 1),
        {"type": "SkeletonAnimation", "AnimationName": "huxi", "animations": [
            {"name": "huxi", "duration": 2, "moves": [{"part": "", "motion": "Pulse", "amount": 0.03, "period": 2}]},
            {"name": "jinghuang5", "duration": 0.5, "moves": [
                {"part": "", "motion": "Shake", "amount": 0.05, "period": 0.25},
                {"part": "", "motion": "Lean", "amount": 6, "period": 0.5}]},
            {"name": "happy", "duration": 0.6, "moves": [{"part": "", "motion": "Jump", "amount": 0.3, "period": 0.6}]}]},
        {"type": "dragonAnimationSpine", "Visible": {"ref": "Kid"}, "normalAudio": "kolvanir_aha",
         "happySpineName": "happy", "scareSpineName": "jinghuang5", "waitTime1": 1.2, "waitTime2": 1.8}])
    stage = dict({"type": "NextHomeDestoryFire", "VictoryGameobject": "Prefabs/FireVictory", "IsFirstFloor": True,
                  "NowFloor": "firsfloor", "Smooth": 20}, **lists, **trucks.blue_stage_values("01"))
    return {"name": "NextHomeDestoryFire", "components": [stage], "children": floors + [
        obj("Roof", (0, 9.6, 0), [sprite("world/building_roof", -2)]),
        obj("Door", (0, 0.55, 0), [sprite("world/door", -1)], scale=[0.9, 0.9, 1]), dino, kid]}


# The victory banner's cheer in every interface language (ViewBase's lists, in its order).
VICTORY_TEXTS = [
    ("Chinese", "太棒了！"), ("ChineseTr", "太棒了！"), ("Japanese", "やったね！"), ("Korean", "잘했어요!"),
    ("Spanish", "¡Muy bien!"), ("Russian", "Молодец!"), ("French", "Bravo !"), ("German", "Super gemacht!"),
    ("Danish", "Godt klaret!"), ("English", "Well done!"), ("Polish", "Brawo!"), ("Finnish", "Hienoa!"),
    ("Norwegian", "Bra jobbet!"), ("Portuguese", "Muito bem!"), ("Swedish", "Bra jobbat!"), ("Thai", "เก่งมาก!"),
    ("Turkish", "Aferin!"), ("Itanlian", "Bravissimo!"), ("Indonesian", "Hebat!"), ("Vietnamese", "Giỏi lắm!"),
    ("Ukrainian", "Молодець!"), ("Arabic", "أحسنت!"), ("Dutch", "Goed gedaan!"), ("Persian", "آفرین!"),
    ("Hindi", "शाबाश!"), ("Malay", "Syabas!"),
]


def victory_texts():
    """One label a language on the ribbon; ViewBase shows the one of the game's language."""
    labels = [obj(lang, (0, 0, 0), [{"type": "WorldLabel", "text": text, "fontSize": 0.62, "color": "#FFFFFF",
                                     "effect": "Outline", "effectColor": "#8A1712E0", "effectDistance": 0.05,
                                     "maxWidth": 3.6, "sortingOrder": 32, "sortingLayer": "Front"}], active=False)
              for lang, text in VICTORY_TEXTS]
    view = {"type": "ViewBase"}
    view.update({"_" + lang: [{"ref": "Banner/Texts/" + lang}] for lang, _ in VICTORY_TEXTS})
    return obj("Texts", (0, -0.3, 0), children=labels), view


def victory():
    texts, view = victory_texts()
    stars = []
    for i, (x, y, s) in enumerate([(-2.2, -1.2, 1.5), (0, -0.7, 1.9), (2.2, -1.2, 1.5)]):
        stars.append(obj("Star%d" % (i + 1), (x, y, 0), [sprite("ui/star", 31, "Front"),
            {"type": "TweenScale", "enabled": False, "from": [0, 0, 1], "to": [s, s, 1], "duration": 0.35,
             "ease": "OutBack"}], active=False, scale=[0, 0, 1]))
    return {"name": "FireVictory", "components": [
        {"type": "Animator", "enabled": False, "controller": "Animations/FireVictory"},
        {"type": "VictoryAudio",
         "startScal1": {"ref": "Stars/Star1"}, "startScal2": {"ref": "Stars/Star2"},
         "startScal3": {"ref": "Stars/Star3"},
         "_Stars": [{"ref": "Stars/Star1"}, {"ref": "Stars/Star2"}, {"ref": "Stars/Star3"}]}, view], "children": [
        obj("Glow", (0, -1.8, 0), [sprite("fire/ember_glow", 28, "Front", color="#FFF3B0D0")], scale=[11, 7, 1]),
        obj("Banner", (0, -2.9, 0), [sprite("ui/victory_banner", 30, "Front")], [texts], scale=[1.5, 1.5, 1]),
        obj("Stars", (0, 0, 0), children=stars)]}


def tap_guide():
    ring = lambda n, d: obj(n, (0, 0, 0), [sprite("fire/ripple", 40, "Front", color="#FFFFFFFF"),
        {"type": "TweenScale", "enabled": False, "from": [0.2, 0.2, 1], "to": [1.1, 1.1, 1], "duration": 0.9,
         "delay": d, "style": "Loop"},
        {"type": "TweenAlpha", "enabled": False, "from": 1, "to": 0, "duration": 0.9, "delay": d, "style": "Loop"}],
        scale=[0.2, 0.2, 1])
    return {"name": "FireTapGuide", "components": [{"type": "FingerGuideClick", "_Duration": 0.6,
        "finger": {"ref": "Finger"}, "fingerPoint": {"ref": "Point"}, "circular1": {"ref": "Ring1"},
        "circular2": {"ref": "Ring2"}}], "children": [
        ring("Ring1", 0), ring("Ring2", 0.45),
        obj("Point", (0, 0, 0), [sprite("fx/soft_circle", 41, "Front", color="#FFFFFFFF"),
            {"type": "TweenScale", "enabled": False, "from": [0.2, 0.2, 1], "to": [0.45, 0.45, 1], "duration": 0.45,
             "style": "PingPong"},
            {"type": "TweenAlpha", "enabled": False, "from": 0.9, "to": 0.3, "duration": 0.45, "style": "PingPong"}],
            scale=[0.3, 0.3, 1]),
        obj("Finger", (0, 0, 0), [sprite("ui/finger", 42, "Front"),
            {"type": "TweenScale", "enabled": False, "from": [1, 1, 1], "to": [0.85, 0.85, 1], "duration": 0.45,
             "style": "PingPong"}])]}


def animations():
    write(os.path.join(ANIMATIONS, "FireDino.json"), {
        "parameters": {"Scare": "Trigger", "Yes": "Bool", "Call": "Trigger", "Eyes": "Trigger"},
        "entry": "Wait",
        "states": [
            {"name": "Wait", "length": 2, "loop": True, "curves": [
                {"path": "Body", "property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [1, 3], [2, 0]]}],
             "transitions": [{"to": "Scared", "conditions": [{"param": "Scare"}]},
                             {"to": "Call", "conditions": [{"param": "Call"}]},
                             {"to": "Blink", "conditions": [{"param": "Eyes"}]}]},
            {"name": "Call", "length": 0.6, "loop": False, "events": [{"time": 0.1, "function": "PlayCallSound"}],
             "curves": [{"path": "Body", "property": "scale.y", "interpolation": "smooth",
                         "keys": [[0, 0.75], [0.3, 0.84], [0.6, 0.75]]}],
             "transitions": [{"to": "Wait", "exitTime": 1}]},
            {"name": "Blink", "length": 0.3, "loop": False, "curves": [
                {"path": "Body", "property": "scale.y", "keys": [[0, 0.75], [0.15, 0.68], [0.3, 0.75]]}],
             "transitions": [{"to": "Wait", "exitTime": 1}]},
            {"name": "Scared", "length": 0.3, "loop": True, "curves": [
                {"path": "Body", "property": "position.x", "keys": [[0, -0.04], [0.15, 0.04], [0.3, -0.04]]}],
             "transitions": [{"to": "Happy", "conditions": [{"param": "Yes", "mode": "If"}]}]},
            {"name": "Happy", "length": 0.6, "loop": True, "curves": [
                {"path": "Body", "property": "position.y", "interpolation": "smooth",
                 "keys": [[0, 0], [0.3, 0.3], [0.6, 0]]}]}]})
    write(os.path.join(ANIMATIONS, "FireVictory.json"), {
        "parameters": {}, "entry": "Show",
        "states": [{"name": "Show", "length": 1.6, "loop": False, "events": [
            {"time": 0.2, "function": "OpenStar01"}, {"time": 0.25, "function": "PlayAddStarMusic"},
            {"time": 0.7, "function": "OpenStar02"}, {"time": 0.75, "function": "PlayAddStarMusic"},
            {"time": 1.2, "function": "OpenStar03"}, {"time": 1.25, "function": "PlayAddStarMusic"}],
            "curves": [{"path": "Banner", "property": "scale", "interpolation": "smooth",
                        "keys": [[0, 1.5], [0.15, 1.62], [0.3, 1.5]]}]}]})


def ground(x0, x1, y=0):
    tiles, x = [], x0
    while x < x1:
        w = min(24, x1 - x)
        tiles.append(obj("Grass %g" % x, (x, y, 0), [sprite("world/ground_grass", 10, drawMode="Tiled",
                                                            size=[w + 0.04, 1])]))
        tiles.append(obj("Earth %g" % x, (x + w / 2, y - 2, 0), [sprite("world/ground_fill", 9, drawMode="Tiled",
                                                                        size=[w + 0.04, 4])]))
        x += w
    return tiles


def scene():
    cam = (4.5, 2.6, -10)
    objects = [
        obj("Gestures", comps=[{"type": "FingerGestures"}]),
        {"template": "Prefabs/Screens/QuitApp"},
        obj("Camera Rig", cam, [{"type": "FollowTarget", "LeftBorder": 1.5}], [
            obj("CameraTrans", tag="MainCamera", comps=[{"type": "Camera", "orthographicSize": 5.2,
                                                        "backgroundColor": "#8FD3FF"}], children=[
                obj("Backdrop", (0, 0.5, 20), [sprite("world/sky", -1, "Background")], scale=1.3)])]),
    ] + ground(-16, 40) + [
        obj("Deep Earth", (12, -4, 0), [sprite("world/ground_fill", 8, drawMode="Tiled", size=[60, 4])]),
        obj("Road", comps=[{"type": "EdgeCollider2D", "points": [[-16, 0], [40, 0]], "sharedMaterial": {"friction": 0.9}}]),
    ]
    for i, (x, name, s) in enumerate([(-6, "hill_0", 0.9), (3, "hill_1", 1.0), (11, "hill_2", 1.1), (22, "hill_0", 1.0),
                                      (31, "hill_1", 0.9)]):
        objects.append(obj("Hill %d" % i, (x, -0.4, 0), [sprite("world/" + name, i % 2, "Far")], scale=s))
    for i, (x, y, name) in enumerate([(-4, 4.6, "cloud_0"), (6, 6.2, "cloud_1"), (13, 11.4, "cloud_2"),
                                      (21, 8.5, "cloud_0"), (27, 12.5, "cloud_1")]):
        objects.append(obj("Cloud %d" % i, (x, y, 0), [sprite("world/" + name, 1, "Background")]))
    for i, (x, name) in enumerate([(-3, "tree_0"), (2.5, "tree_1"), (6, "bush"), (11.6, "tree_2"), (21, "tree_0"),
                                   (24, "bush")]):
        objects.append(obj("Tree %d" % i, (x, 0, 0), [sprite("world/" + name, -5)]))
    objects += [
        obj("Lamp", (12.3, 0, 0), [sprite("world/lamp_post", -4)]),
        obj("LeftBorder", (-2.5, 0, 0), [{"type": "BoxCollider2D", "size": [0.4, 6], "offset": [0, 3]},
                                        {"type": "LeftBorder"}, sprite("world/border_post", 12)]),
        obj("End Wall", (26, 0, 0), [{"type": "BoxCollider2D", "size": [0.4, 14], "offset": [0, 7]}]),
        {"template": "Prefabs/FireBuilding", "name": "NextHomeDestoryFire", "position": [BUILDING_X, 0, 0],
         "overrides": {
             ":NextHomeDestoryFire.Camera": {"ref": "Camera Rig"},
             ":NextHomeDestoryFire.LevelName": "title",
             ":NextHomeDestoryFire.carmeraPos1": [12.6, 5.0, -10],
             ":NextHomeDestoryFire.carmeraPos2": [12.6, 6.4, -10],
             ":NextHomeDestoryFire.carmeraPos3": [12.6, 7.4, -10]}},
        obj("ViewToSpwanWater", (8.6, 1.5, 0), [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [0.4, 3]},
            {"type": "ViewToSpwanWater", "WitheSprite": {"ref": "UI Root/White"},
             "_FingerClick": {"ref": "Tap Guide"}, "dinasorAniamtor": {"ref": "NextHomeDestoryFire/Dino"},
             "ads": {"ref": "NextHomeDestoryFire/Kid"}, "Cameraparrent": {"ref": "Camera Rig"}, "Speed": 10,
             "TargetPos": [BUILDING_X, 4.4, -10], "NewHightCamera": [BUILDING_X, 7.4, -10],
             "DownPos": [BUILDING_X, 3.7, -10], "CameraNewPos": [12.6, 3.7, -10]}]),
        {"template": "Prefabs/FireTapGuide", "name": "Tap Guide", "position": [13.4, 1.1, 0], "active": False},
        obj("Water", comps=[{"type": "MetaballRenderer", "sortingLayer": "Effects", "sortingOrder": 10}]),
        obj("UI Root", comps=[{"type": "UIRoot"}], children=[
            obj("Camera", comps=[{"type": "UICamera"}]),
            obj("Touch Area", comps=[{"type": "TouchFallThrough"}]),
            obj("White", comps=[{"type": "UISprite", "sprite": "fire/white_flash", "width": 4000, "height": 4000,
                                 "depth": 50, "color": "#FFFFFF00"},
                                {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.35}]),
            obj("Home", (-440, 310, 0), tag="NextLevel", comps=[
                {"type": "UISprite", "sprite": "ui/button_home", "width": 100, "height": 100, "depth": 6},
                {"type": "UIBoxCollider", "size": [100, 100]}])]),
    ]
    return {"objects": objects}


if __name__ == "__main__":
    write(os.path.join(PREFABS, "FireFlame.prefab.json"), fire_flame())
    write(os.path.join(PREFABS, "FireBuilding.prefab.json"), building())
    write(os.path.join(PREFABS, "FireVictory.prefab.json"), victory())
    write(os.path.join(PREFABS, "FireTapGuide.prefab.json"), tap_guide())
    animations()
    write(os.path.join(SCENES, "firetest.scene.json"), scene())
