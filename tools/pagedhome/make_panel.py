#!/usr/bin/env python3
"""Writes the retired paged home's view templates: assets/Resources/Panel/PanelMap.json and its pages
assets/Resources/Prefab/ListView0.json (shop), ListView1.json (game) and ListView2.json (skins).

The game page holds the live home's level list and controller: they are taken from
Panel/PanelMapGame.json, so rerun this after changing that template; with --check it only reports
(and fails on) a written template that differs from what it would write.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from templatekit import image, ltext, node, rect, text, write_templates  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "../../assets/Resources")
TAB_BAR = 104
TOP_BAR = 120


def button(name, size, pos, sprite, anchor=None, children=None):
    return node(name, [rect(size, pos, anchor), image(sprite, raycast=True), {"type": "Button"}], children)


def red_point():
    return node("Image_RedPoint", [rect([26, 26], [30, 26]), image("Atlas/Home#red_dot")], active=False)


def tab(name, x, key, icon):
    return node(name, [rect([240, TAB_BAR], [x, 0]), image(color=[1, 1, 1, 0.04], raycast=True), {"type": "Button"}], [
        node("Image_Small", [rect([52, 52], [0, 16]), image(icon, color=[1, 1, 1, 0.7])], [red_point()]),
        node("Image_Big", [rect([62, 62], [0, 16]), image(icon)], [red_point()], active=False),
        node("Label", [rect([230, 36], [0, -34]), ltext(key, 26)]),
    ])


def chip(name, x, icon_name, icon, text_name, extra=None):
    children = [node(icon_name, [rect([52, 52], [-82, 0]), image(icon)]),
                node(text_name, [rect([140, 56], [16, 0]), text("0", 32)])]
    return node(name, [rect([230, 66], [x, -60], [0.5, 1]), image("Atlas/LevelDialog#chip", raycast=True)]
                + ([{"type": "Button"}] if name.startswith("Btn_") else []), children + (extra or []))


panel = node("PanelMap", [rect()], [
    node("bg", [rect(full=True), image("Atlas/Home#home_bg", raycast=True)]),
    node("PanelListView", [
        # The pages fill the screen, as the live home does; the two bars stand over their edges.
        rect(full=True),
        {"type": "RectMask2D"},
        {"type": "RecyclingList", "direction": "LeftToRight", "content": "PanelListView/Content",
         "templateFolder": "Prefab/", "margin": 0, "snapEnabled": True}],
        [node("Content", [rect(full=True)])]),
    node("TopBar", [rect([0, TOP_BAR], [0, 0], pivot=[0.5, 1]) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
                    image(color=[0.1, 0.2, 0.4, 0.85])], [
        chip("Btn_Gold", -210, "Img_Gold", "Atlas/LevelDialog#coin", "Text_Gold",
             [node("img_Add_Gold", [rect([40, 40], [104, 0]), image("Atlas/Home#btn_add")])]),
        chip("DiamondChip", 40, "Img_Diamond", "Atlas/TaskIcon#ic_diamond", "Text_Diamond"),
        button("Btn_Help", [76, 76], [-130, -60], "Atlas/Home#btn_help", [1, 1]),
        button("Btn_Setting", [76, 76], [-50, -60], "Atlas/Home#btn_setting", [1, 1]),
    ]),
    node("TabBar", [rect([0, TAB_BAR], [0, 0], pivot=[0.5, 0]) | {"anchorMin": [0, 0], "anchorMax": [1, 0]},
                    image(color=[0.1, 0.2, 0.4, 0.95], raycast=True)], [
        node("SelectTab", [rect([220, TAB_BAR - 16], [0, 0]), image("Atlas/Home#btn_round", color=[1, 1, 1, 0.25])]),
        node("BottomTab", [rect(full=True)], [
            tab("Shop", -240, 2913, "Atlas/TaskIcon#task_booster"),
            tab("Game", 0, 3501, "Atlas/Home#btn_play"),
            tab("Skin", 240, 2954, "Atlas/Bubble#prop_diamond"),
        ]),
    ]),
    node("UnLock_Skin_Tip", [rect([420, 90], [130, TAB_BAR + 60], [0.5, 0]), image("Atlas/LevelDialog#chip")], [
        node("Text_UnLock_Skin_Tip", [rect([400, 80]), ltext(1269, 26)])], active=False),
    node("FlyTemplates", [rect([0, 0])], [
        node("trs_fly_Gold", [rect([56, 56]), image("Atlas/LevelDialog#coin")], active=False),
        node("trs_fly_Diamond", [rect([56, 56]), image("Atlas/TaskIcon#ic_diamond")], active=False),
    ]),
    node("trs_flys", [rect([0, 0])], active=False),
    node("EffGold", [rect([0, 0], [-292, 580])], [
        node("trs_eff_Gold", [rect([90, 90]), image("Atlas/LevelDialog#coin_glow")], active=False)]),
    node("EffDiamond", [rect([0, 0], [-42, 580])], [
        node("trs_eff_Diamond", [rect([90, 90]), image("Atlas/LevelDialog#sparkle")], active=False)]),
])


def page(name, children):
    return node(name, [rect([720, 1280])], children)


shop = page("ListView0", [
    node("Title", [rect([600, 80], [0, -190], [0.5, 1]), ltext(2913, 48)]),
    node("Chest", [rect([240, 204], [0, 40]), image("Atlas/Task#chest_big")]),
])

home = json.load(open(os.path.join(ROOT, "Panel/PanelMapGame.json"), encoding="utf-8"))
game = page("ListView1", [c for c in home["children"] if c["name"] in ("bg", "Stars", "Logo", "MapListViewMgr")])

skins = page("ListView2", [
    node("PanelSkin", [rect(full=True)], [
        node("Title", [rect([600, 80], [0, -190], [0.5, 1]), ltext(2954, 48)]),
        node("Preview", [rect([220, 220], [0, 40]), image("Atlas/Bubble#prop_diamond")])])])


write_templates(ROOT, [("Panel/PanelMap.json", panel), ("Prefab/ListView0.json", shop),
                       ("Prefab/ListView1.json", game), ("Prefab/ListView2.json", skins)],
                "tools/pagedhome/make_panel.py")
