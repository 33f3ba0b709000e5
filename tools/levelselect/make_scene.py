#!/usr/bin/env python3
"""Writes the level-select scene's view template, assets/Resources/Prefab/LevelSelectScene.json.

The scene is laid out in world units (the camera shows 10 units high); its world-space canvases
draw 128 pixels a unit, as the screen's root canvases do at the design height of 1280.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from templatekit import image, ltext, node, rect, text  # noqa: E402

PPU = 128
LEVELS = 120
PER_SEGMENT = 10
FIRST_Y = -3.2  # world y of level 1
STEP_Y = 0.66   # world units between two levels
# A button's size in pixels: below the rise from one level to the next (STEP_Y x PPU), so that
# neighbours where the path turns do not cover each other.
BUTTON = 80


def level_pos(i):
    return 1.9 * math.sin(i * 0.55), FIRST_Y + (i - 1) * STEP_Y


def world_canvas(name, centre_y, height, order, children, active=True):
    return node(name, [rect([720, height]), {"type": "Canvas", "worldSpace": True, "sortingOrder": order},
                       {"type": "GraphicRaycaster"}], children, active=active,
                transform={"localPosition": [0, centre_y, 0], "localScale": [1 / PPU, 1 / PPU, 1]})


def screen_canvas(name, order, children, active=True):
    return node(name, [rect(), {"type": "Canvas", "sortingOrder": order}, {"type": "GraphicRaycaster"}],
                children, active=active)


# The map: level buttons on branch segments, the icon and the back button.
MAP_TOP, MAP_BOTTOM = 81.0, -6.0
MAP_CENTRE = (MAP_TOP + MAP_BOTTOM) / 2
MAP_HEIGHT = (MAP_TOP - MAP_BOTTOM) * PPU


def px(x, y):
    return [round(x * PPU, 1), round((y - MAP_CENTRE) * PPU, 1)]


segments = []
for s in range(LEVELS // PER_SEGMENT):
    seg = "Branch%02d" % (s + 1)
    children, buttons = [], []
    for k in range(PER_SEGMENT):
        i = s * PER_SEGMENT + k + 1
        x, y = level_pos(i)
        if i < LEVELS:  # dots along the branch to the next level
            nx, ny = level_pos(i + 1)
            for t in (1 / 3, 2 / 3):
                children.append(node("Dot%03d_%d" % (i, round(t * 3)), [
                    rect([18, 18], px(x + (nx - x) * t, y + (ny - y) * t)), image("Atlas/Map#path_dot")]))
    for k in range(PER_SEGMENT):
        i = s * PER_SEGMENT + k + 1
        x, y = level_pos(i)
        name = "Level%03d" % i
        path = "Map/MapCanvas/%s/%s" % (seg, name)
        stars = [node("Off%d" % j, [rect([24, 24], [(j - 1) * 25, 0]), image("Atlas/LevelDialog#star_off")])
                 for j in range(3)]
        stars += [node("Star%d" % j, [rect([24, 24], [(j - 1) * 25, 0]), image("Atlas/LevelDialog#star_on")],
                       active=False) for j in range(3)]
        children.append(node(name, [
            rect([BUTTON, BUTTON], px(x, y)), image("Atlas/Home#btn_round", raycast=True),
            {"type": "Button", "interactable": False},
            {"type": "SelectLevel", "MapName": path + "/Number", "StarContainer": path + "/Stars",
             "Stars": [path + "/Stars/Star%d" % j for j in range(3)]}], [
            node("Number", [rect([BUTTON, 50], [0, 10]), text("0", 30)]),
            node("Stars", [rect([80, 26], [0, -26])], stars, active=False)]))
        buttons.append(path)
    segments.append(node(seg, [rect([0, 0]), {"type": "BranchPairSetup", "ButtonList": buttons}], children))

# The controller stretches "MapCanvas" sideways on screens wider than 16:9.
map_canvas = world_canvas("Map", MAP_CENTRE, MAP_HEIGHT, 0, [node("MapCanvas", [rect(full=True)], segments + [
    node("SquirrelIcon", [rect([60, 60], px(0, 0)), image("Atlas/Map#buoy"), {"type": "MovingQueue"}]),
    node("BackButton", [rect([150, 70], px(-2.1, 4.3)), image("Atlas/LevelDialog#btn_orange", raycast=True),
                        {"type": "Button"}], [node("Label", [rect(full=True), ltext(1228, 30)])]),
])])

# The background drifts slower than the map; it spans what the camera sees between its limits.
bands = [node("Band%d" % b, [rect([720, 800], [0, -1600 + b * 800]), image("Atlas/Map#map_bg%d" % b)])
         for b in range(5)]
clouds = [node("Drift%d" % c, [rect([64, 64], [-300 + c * 240, -1500 + c * 900]),
                               image("Atlas/Home#star_particle", color=[1, 1, 1, 0.8]),
                               {"type": "ParallaxScrolling", "Velocity": [24 + 8 * c, 0],
                                "VerticalLimit": [-400, 400], "VerticalParallax": True}]) for c in range(4)]
spinner = node("Sun", [rect([120, 120], [250, 1700]), image("Atlas/Widgets#gear", color=[1, 0.9, 0.5, 0.7]),
                       {"type": "RotateMe", "speed": 30}])
background = node("BackgroundContainer", [], [
    world_canvas("BgCanvas", 10, 4000, -10, bands + clouds + [spinner])], layer=0)

hud = screen_canvas("HudCanvas", 10, [
    node("StarCounter", [rect([220, 64], [-130, -60], anchor=[1, 1]), image("Atlas/LevelDialog#chip")], [
        node("Icon", [rect([48, 48], [-76, 0]), image("Atlas/LevelDialog#star_on")]),
        node("Count", [rect([150, 56], [24, 0]), text("0/360", 32)])]),
    node("FadeInScene", [rect(full=True),
                         {"type": "Animator", "states": [{"name": "FadeIn", "length": 0.5},
                                                         {"name": "FadeOut", "length": 0.5}]}]),
])

popup = world_canvas("ConfirmPlayMenu", 0, 1280, 20, [
    node("Shade", [rect(full=True), image(color=[0, 0, 0, 0.6], raycast=True)]),
    node("Popup", [rect([560, 600]), image("Atlas/LevelDialog#frame"),
                   {"type": "Animator", "states": [{"name": "CanvasScaleUp", "length": 0.3}]}], [
        node("Ribbon", [rect([420, 110], [0, 250]), image("Atlas/LevelDialog#ribbon")], [
            node("LevelText", [rect([300, 90], [0, 8]), text("00", 60)])]),
        node("Stars", [rect([300, 90], [0, 120])],
             [node("Off%d" % j, [rect([80, 80], [(j - 1) * 95, 0]), image("Atlas/LevelDialog#star_off")])
              for j in range(3)] +
             [node("Star%d" % j, [rect([80, 80], [(j - 1) * 95, 0]), image("Atlas/LevelDialog#star_on")],
                   active=False) for j in range(3)]),
        node("ScoreCaption", [rect([460, 50], [0, 20]), ltext(3500, 32, (0.35, 0.22, 0.12, 1))]),
        node("HighScoreText", [rect([460, 70], [0, -40]), text("0", 48, (0.35, 0.22, 0.12, 1))]),
        node("PlayButton", [rect([280, 100], [0, -190]), image("Atlas/LevelDialog#btn_green", raycast=True),
                            {"type": "Button"}], [node("Label", [rect(full=True), ltext(1006, 40)])]),
        node("CloseButton", [rect([72, 72], [250, 270]), image("Atlas/LevelDialog#close", raycast=True),
                             {"type": "Button"}])])], active=False)

loading = screen_canvas("LoadingCanvas", 30, [
    node("Bg", [rect(full=True), image(color=[0.1, 0.16, 0.3, 1], raycast=True)]),
    node("Label", [rect([500, 60], [0, 60]), ltext(2960, 36)]),
    node("BarBack", [rect([480, 36], [0, -20]), image(color=[0, 0, 0, 0.5])]),
    node("LoadingBar", [rect([472, 28], [0, -20]),
                        image(color=[0.4, 0.85, 0.35, 1], imageType="Filled", fillMethod="Horizontal",
                              fillAmount=0)])])

controller = {
    "type": "LevelSelectController",
    "BackButton": "Map/MapCanvas/BackButton", "backButtonDisplacement": 4.3,
    "BackgroundContainer": "BackgroundContainer", "maxBg": -20, "minBg": 0,
    "FadeInScene": "HudCanvas/FadeInScene", "StarCounterDisplay": "HudCanvas/StarCounter/Count",
    "ConfirmPlayMenu": "ConfirmPlayMenu", "ConfirmPlayPopup": "ConfirmPlayMenu/Popup",
    "LevelText": "ConfirmPlayMenu/Popup/Ribbon/LevelText",
    "HighScoreText": "ConfirmPlayMenu/Popup/HighScoreText",
    "HighestStars": ["ConfirmPlayMenu/Popup/Stars/Star%d" % j for j in range(3)],
    "SquirrelIcon": "Map/MapCanvas/SquirrelIcon", "LoadingCanvas": "LoadingCanvas",
    "LoadingBar": "LoadingCanvas/LoadingBar", "MapCanvas": "Map/MapCanvas",
    "PlayButton": "ConfirmPlayMenu/Popup/PlayButton", "CloseButton": "ConfirmPlayMenu/Popup/CloseButton",
}
camera = node("MapCamera", [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [0.55, 0.8, 0.95, 1]},
                            controller], transform={"localPosition": [0, 0, -10]}, layer=0)

scene = node("LevelSelectScene", [], [camera, background, map_canvas, hud, popup, loading], layer=0)
out = os.path.join(os.path.dirname(__file__), "../../assets/Resources/Prefab/LevelSelectScene.json")
with open(out, "w", encoding="utf-8") as f:
    json.dump(scene, f, ensure_ascii=False, separators=(",", ":"))
    f.write("\n")
print("wrote", os.path.normpath(out))
