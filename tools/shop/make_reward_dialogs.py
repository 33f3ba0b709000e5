#!/usr/bin/env python3
"""Writes the view templates of the chest reward, chest odds, video-progress and daily reward dialogs
(assets/Resources/Dialog/DialogShopReward.json, DialogShopBoxInfo.json, DialogRVProcess.json,
DialogDayReward.json) and their sprites (assets/Resources/Atlas/ShopReward.atlas.json). With --check it
only reports (and fails on) a written file that differs from what it would write.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from templatekit import image, ltext, node, rect, text, write_templates  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "../../assets/Resources")
ATLAS = "Atlas/ShopReward#"
BROWN = (0.36, 0.22, 0.1, 1)

# The three chest kinds: body and trim colours.
KINDS = {1: ("#A1663A", "#5D3A1A"), 2: ("#3F7FBF", "#1D3F66"), 3: ("#7B3FA0", "#FFD54F")}


def sprites():
    out = []
    for kind, (body, trim) in KINDS.items():
        out.append({"name": f"chest{kind}_closed", "shape": "roundedRect", "width": 200, "height": 160,
                    "fill": body, "outline": trim, "outlineWidth": 8, "radius": 20, "label": "▣",
                    "labelColor": "#FFD54F"})
        out.append({"name": f"chest{kind}_lid", "shape": "roundedRect", "width": 210, "height": 56,
                    "fill": body, "outline": trim, "outlineWidth": 8, "radius": 16})
        out.append({"name": f"chest{kind}_open", "shape": "roundedRect", "width": 200, "height": 120,
                    "fill": body, "outline": trim, "outlineWidth": 8, "radius": 20})
    out += [
        {"name": "glow", "shape": "star", "width": 320, "height": 320, "fill": "#FFF59D", "points": 12,
         "innerRatio": 0.6},
        {"name": "shine", "shape": "circle", "width": 150, "height": 150, "fill": "#FFFDE7"},
        {"name": "toast", "shape": "roundedRect", "width": 660, "height": 160, "fill": "#2D3E66",
         "outline": "#FFD54F", "outlineWidth": 5, "radius": 30},
        {"name": "track", "shape": "roundedRect", "width": 440, "height": 28, "fill": "#1B2440",
         "outline": "#FFFFFF", "outlineWidth": 2, "radius": 14},
        {"name": "fill", "shape": "roundedRect", "width": 440, "height": 28, "fill": "#66BB6A", "radius": 14},
        {"name": "row", "shape": "roundedRect", "width": 560, "height": 76, "fill": "#FFF6E3",
         "outline": "#C8924A", "outlineWidth": 3, "radius": 18},
        {"name": "board", "shape": "roundedRect", "width": 640, "height": 860, "fill": "#F1E1C0",
         "outline": "#C8924A", "outlineWidth": 6, "radius": 36},
        {"name": "cell", "shape": "roundedRect", "width": 140, "height": 250, "fill": "#FFF6E3",
         "outline": "#C8924A", "outlineWidth": 4, "radius": 20},
        {"name": "cell_taken", "shape": "roundedRect", "width": 140, "height": 250, "fill": "#00000055",
         "radius": 20},
        {"name": "video", "shape": "roundedRect", "width": 116, "height": 50, "fill": "#3BB273",
         "outline": "#1F7A4A", "outlineWidth": 4, "radius": 20, "label": "▶", "labelColor": "#FFFFFF"},
        {"name": "later", "shape": "roundedRect", "width": 116, "height": 50, "fill": "#CDB99B", "radius": 20,
         "label": "…", "labelColor": "#FFFFFF"},
        {"name": "info", "shape": "circle", "width": 40, "height": 40, "fill": "#42A5F5", "outline": "#FFFFFF",
         "outlineWidth": 3, "label": "i", "labelColor": "#FFFFFF"},
        {"name": "dot", "shape": "circle", "width": 26, "height": 26, "fill": "#CDB99B", "outline": "#FFFFFF",
         "outlineWidth": 3},
        {"name": "dot_on", "shape": "circle", "width": 18, "height": 18, "fill": "#FF8F00"},
        {"name": "chip", "shape": "roundedRect", "width": 230, "height": 66, "fill": "#1B2440",
         "outline": "#FFFFFF", "outlineWidth": 3, "radius": 33},
    ]
    return {"sprites": out}


def animator():
    return {"type": "Animator", "states": [{"name": "show", "length": 0.3}, {"name": "hide", "length": 0.2}]}


def button(name, size, pos, sprite, children=None, raycast=True, anchor=None):
    return node(name, [rect(size, pos, anchor), image(sprite, raycast=raycast), {"type": "Button"}], children)


def chest_effect(kind):
    path = f"DialogGroup/Chests/EFF_Shop_BaoXiang_0{kind}"
    return node(f"EFF_Shop_BaoXiang_0{kind}", [
        rect([320, 320]),
        {"type": "Animator",
         "states": [{"name": "closed", "length": 0.5, "loop": True}, {"name": "opening", "length": 0.5}],
         "transitions": [{"to": "closed", "parameter": "state", "value": 1},
                         {"to": "opening", "parameter": "state", "value": 2}]},
        {"type": "AnimatorStateView", "animator": path, "objects": [f"{path}/closed", f"{path}/opening"]},
    ], [
        node("closed", [rect([200, 160], [0, -20]), image(f"{ATLAS}chest{kind}_closed")]),
        node("opening", [rect([320, 320])], [
            node("glow", [rect([320, 320], [0, 20]), image(f"{ATLAS}glow", color=[1, 1, 1, 0.8])]),
            node("shine", [rect([150, 150], [0, 30]), image(f"{ATLAS}shine")]),
            node("box", [rect([200, 120], [0, -40]), image(f"{ATLAS}chest{kind}_open")]),
            node("lid", [rect([210, 56], [0, 70]), image(f"{ATLAS}chest{kind}_lid")]),
        ], active=False),
    ], active=False)


shop_reward = node("DialogShopReward", [rect()], [
    node("DialogGroup", [rect(full=True), animator()], [
        node("title", [rect([520, 100], [0, 370]), image("Atlas/LevelDialog#ribbon")], [
            node("Text_Title", [rect([500, 90]), ltext(1261, 40)])]),
        node("Chests", [rect([320, 320], [0, 90])], [chest_effect(k) for k in KINDS]),
        node("trs_reward", [rect([360, 220], [0, -200]), image("Atlas/Task#slot")], [
            node("Img_reward", [rect([100, 100], [0, 40]), image("Atlas/PropIcon#ic_prop_gold")]),
            node("txt_reward", [rect([320, 50], [0, -40]), text("", 38, BROWN)]),
            node("txt_rewardName", [rect([360, 44], [0, -140]), text("", 32)]),
        ]),
        # Taps pass through to the mask, which closes the dialog.
        button("Btn_Conitnue", [280, 100], [0, -430], "Atlas/LevelDialog#btn_green",
               [node("Label", [rect([260, 90]), ltext(1037, 36)])], raycast=False),
    ])
])


def odds_row():
    return node("Item", [rect([560, 76]), image(f"{ATLAS}row")], [
        node("Icon", [rect([60, 60], [-238, 0]), image("Atlas/PropIcon#ic_prop_gold")]),
        node("Title", [rect([200, 60], [-95, 0]), text("", 26, BROWN)]),
        node("Num", [rect([150, 60], [90, 0]), text("", 28, BROWN)]),
        node("Probability", [rect([110, 60], [220, 0]), text("", 28, (0.2, 0.5, 0.25, 1))]),
    ], active=False)


box_info = node("DialogShopBoxInfo", [rect()], [
    node("DialogGroup", [rect(full=True), animator()], [
        node("Panel", [rect([640, 860], [0, -20]), image(f"{ATLAS}board", raycast=True)], [
            node("Ribbon", [rect([480, 100], [0, 420]), image("Atlas/LevelDialog#ribbon")], [
                node("Text_Title", [rect([460, 90]), ltext(1261, 40)])]),
            node("Caption", [rect([400, 50], [-60, 320]), ltext(3602, 28, BROWN)]),
            node("Chance", [rect([150, 50], [220, 320]), ltext(3601, 26, BROWN)]),
            node("Content", [rect([560, 640], [0, -30]),
                             {"type": "VerticalLayoutGroup", "spacing": 8, "childControlWidth": False,
                              "childControlHeight": False, "childForceExpandWidth": False,
                              "childForceExpandHeight": False}], [odds_row()]),
            button("Btn_Close", [76, 76], [290, 400], "Atlas/LevelDialog#close"),
        ]),
    ])
])


rv_process = node("DialogRVProcess", [rect()], [
    node("Img_topTip", [rect([660, 160], [0, -120], [0.5, 1]), image(f"{ATLAS}toast")], [
        node("Text_Title", [rect([620, 60], [0, 36]), ltext(1271, 26)]),
        node("RewardProgress", [rect([440, 28], [-60, -34]), image(f"{ATLAS}track"),
                                {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 10,
                                 "wholeNumbers": True, "value": 0,
                                 "fillRect": "Img_topTip/RewardProgress/FillArea/Fill"}], [
            node("FillArea", [rect([-6, -6], full=True)], [
                node("Fill", [rect([0, 0]) | {"anchorMin": [0, 0], "anchorMax": [0, 1]},
                              image(f"{ATLAS}fill")])])]),
        node("Text_Progress", [rect([140, 50], [240, -34]), text("0/10", 30, (1, 0.84, 0.31, 1))]),
    ], active=False),
])


def day_cell():
    path = "DialogGroup/Panel/Content/Item"
    return node("Item", [
        rect([140, 250]), image(f"{ATLAS}cell"),
        {"type": "DayItem", "mReceive": f"{path}/Receive", "mBtn_Eva": f"{path}/Btn_Eva", "mNot": f"{path}/Not",
         "mCheck": f"{path}/Check", "mIconBg": f"{path}/IconBg", "mBox": f"{path}/Box",
         "mIconText": f"{path}/IconText", "mToggle": f"{path}/Toggle", "mBtn_BoxInfo": f"{path}/Btn_BoxInfo"},
    ], [
        node("Toggle", [rect([26, 26], [0, 140]), image(f"{ATLAS}dot"),
                        {"type": "Toggle", "isOn": False, "graphic": f"{path}/Toggle/On"}], [
            node("On", [rect([18, 18]), image(f"{ATLAS}dot_on")])]),
        node("Box", [rect([120, 120], [0, 60]), image(f"{ATLAS}glow", color=[1, 1, 1, 0.6])], active=False),
        # The reward icon takes its sprite's own size; the scale fits it to the cell.
        node("IconBg", [rect([110, 110], [0, 60]), image("Atlas/LevelIcon#icon_jinbi4")],
             transform={"localScale": [0.75, 0.75, 1]}),
        node("IconText", [rect([136, 64], [0, -20]), text("", 22, BROWN)]),
        node("Receive", [rect([140, 250]), image(f"{ATLAS}cell_taken")], active=False),
        node("Check", [rect([56, 56], [0, -88]), image("Atlas/LevelDialog#tick")], active=False),
        node("Btn_Eva", [rect([116, 50], [0, -88]), image(f"{ATLAS}video", raycast=True), {"type": "Button"}],
             active=False),
        node("Not", [rect([116, 50], [0, -88]), image(f"{ATLAS}later")], active=False),
        node("Btn_BoxInfo", [rect([40, 40], [48, 100]), image(f"{ATLAS}info", raycast=True), {"type": "Button"}],
             active=False),
    ], active=False)


def chip(name, x, icon_name, icon, text_name):
    return node(name, [rect([230, 66], [x, -60], [0.5, 1]), image(f"{ATLAS}chip")], [
        node(icon_name, [rect([52, 52], [-82, 0]), image(icon)]),
        node(text_name, [rect([140, 56], [16, 0]), text("0", 32)])])


day_reward = node("DialogDayReward", [rect()], [
    node("DialogGroup", [rect(full=True), animator()], [
        node("TopBar", [rect([0, 120], [0, 0], pivot=[0.5, 1]) | {"anchorMin": [0, 1], "anchorMax": [1, 1]}], [
            chip("GoldChip", -130, "Img_Gold", "Atlas/LevelDialog#coin", "Text_Gold"),
            chip("DiamondChip", 130, "Img_Diamond", "Atlas/TaskIcon#ic_diamond", "Text_Diamond"),
        ]),
        node("Panel", [rect([640, 760], [0, -40]), image(f"{ATLAS}board", raycast=True)], [
            node("Ribbon", [rect([480, 100], [0, 370]), image("Atlas/LevelDialog#ribbon")], [
                node("Title", [rect([460, 90]), ltext(2958, 40)])]),
            button("Btn_Close", [76, 76], [290, 350], "Atlas/LevelDialog#close"),
            node("Slider", [rect([480, 20], [0, 230]), image(f"{ATLAS}track"),
                            {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 4,
                             "wholeNumbers": True, "value": 0, "fillRect": "DialogGroup/Panel/Slider/FillArea/Fill"}],
                 [node("FillArea", [rect([-4, -4], full=True)], [
                     node("Fill", [rect([0, 0]) | {"anchorMin": [0, 0], "anchorMax": [0, 1]}, image(f"{ATLAS}fill")])])]),
            node("Content", [rect([600, 280], [0, 20]),
                             {"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter", "spacing": 10,
                              "childForceExpandWidth": False, "childForceExpandHeight": False}], [day_cell()]),
            node("TimeCaption", [rect([500, 44], [0, -200]), ltext(3600, 28, BROWN)]),
            node("Text_Time", [rect([300, 60], [0, -254]), text("0h00m", 44, (0.8, 0.3, 0.1, 1))]),
        ]),
        node("FlyTemplates", [rect([0, 0])], [
            node("trs_fly_Gold", [rect([56, 56]), image("Atlas/LevelDialog#coin")], active=False),
            node("trs_fly_Diamond", [rect([56, 56]), image("Atlas/TaskIcon#ic_diamond")], active=False),
        ]),
        node("trs_flys", [rect([0, 0])], active=False),
        node("EffGold", [rect([0, 0], [-212, 580])], [
            node("trs_eff_Gold", [rect([90, 90]), image("Atlas/LevelDialog#coin_glow")], active=False)]),
        node("EffDiamond", [rect([0, 0], [48, 580])], [
            node("trs_eff_Diamond", [rect([90, 90]), image("Atlas/LevelDialog#sparkle")], active=False)]),
    ])
])


write_templates(ROOT, [("Atlas/ShopReward.atlas.json", sprites()), ("Dialog/DialogShopReward.json", shop_reward),
                       ("Dialog/DialogShopBoxInfo.json", box_info), ("Dialog/DialogRVProcess.json", rv_process),
                       ("Dialog/DialogDayReward.json", day_reward)],
                "tools/shop/make_reward_dialogs.py")
