#!/usr/bin/env python3
"""Writes the shop dialog's view templates and sprites:

assets/Resources/Dialog/DialogShop.json (the dialog: top bar, the pack, chest and coin sections),
assets/Resources/Dialog/Shop/PackItem.json (one page of the pack pager) and
assets/Resources/Atlas/Shop.atlas.json (the shop's frames, cards, buttons and dots).

Usage: make_shop.py [--check]   (--check: only report templates that differ from this script)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from templatekit import image, ltext, node, rect, text, write_templates  # noqa: E402

ROOT = os.path.join(HERE, "..", "..", "assets", "Resources")
BROWN = (0.36, 0.23, 0.12, 1)
WHITE = (1, 1, 1, 1)

SPRITES = [
    {"name": "section", "shape": "roundedRect", "width": 700, "height": 300, "fill": "#FFF6E3",
     "outline": "#C8924A", "outlineWidth": 6, "radius": 36},
    {"name": "header", "shape": "roundedRect", "width": 360, "height": 64, "fill": "#F2A91E",
     "outline": "#FFFFFF", "outlineWidth": 4, "radius": 28},
    {"name": "card", "shape": "roundedRect", "width": 200, "height": 250, "fill": "#FFFFFF",
     "outline": "#E0A526", "outlineWidth": 5, "radius": 24},
    {"name": "pack_bg", "shape": "roundedRect", "width": 600, "height": 400, "fill": "#FFE0B2",
     "outline": "#E65100", "outlineWidth": 6, "radius": 32},
    {"name": "pack_bg1", "shape": "roundedRect", "width": 600, "height": 400, "fill": "#E1F5FE",
     "outline": "#0277BD", "outlineWidth": 6, "radius": 32},
    {"name": "price", "shape": "roundedRect", "width": 180, "height": 60, "fill": "#66BB6A",
     "outline": "#2E7D32", "outlineWidth": 4, "radius": 28},
    {"name": "video", "shape": "roundedRect", "width": 420, "height": 84, "fill": "#42A5F5",
     "outline": "#1565C0", "outlineWidth": 5, "radius": 36},
    {"name": "arrow_left", "shape": "circle", "width": 64, "height": 64, "fill": "#FF8F00",
     "outline": "#FFFFFF", "outlineWidth": 4, "glyph": "\u2039", "glyphColor": "#FFFFFF"},
    {"name": "arrow_right", "shape": "circle", "width": 64, "height": 64, "fill": "#FF8F00",
     "outline": "#FFFFFF", "outlineWidth": 4, "glyph": "\u203a", "glyphColor": "#FFFFFF"},
    {"name": "dot_big", "shape": "circle", "width": 24, "height": 24, "fill": "#FF8F00"},
    {"name": "dot_small", "shape": "circle", "width": 16, "height": 16, "fill": "#CDB99B"},
    {"name": "info", "shape": "circle", "width": 44, "height": 44, "fill": "#29B6F6", "outline": "#FFFFFF",
     "outlineWidth": 3, "glyph": "i", "glyphColor": "#FFFFFF"},
    {"name": "badge", "shape": "roundedRect", "width": 110, "height": 40, "fill": "#E53935", "radius": 20},
    {"name": "track", "shape": "roundedRect", "width": 360, "height": 30, "fill": "#D7C4A8", "radius": 15},
    {"name": "fill", "shape": "roundedRect", "width": 360, "height": 30, "fill": "#FFA726", "radius": 15},
    {"name": "claim", "shape": "roundedRect", "width": 200, "height": 84, "fill": "#66BB6A",
     "outline": "#2E7D32", "outlineWidth": 5, "radius": 36},
]


def s(name):
    return "Atlas/Shop#" + name


def button(name, size, pos, sprite, children=None, anchor=None, path=None):
    return node(name, [rect(size, pos, anchor), image(sprite, raycast=True),
                       {"type": "Button", "targetGraphic": path or name}], children)


def left_text(value, size, colour=BROWN):
    t = text(value, size, colour)
    t["alignment"] = "MiddleLeft"
    return t


def section(name, height, title_key, children):
    return node(name, [rect((700, height))], [
        node("Frame", [rect(full=True), image(s("section"))]),
        node("Header", [rect((360, 64), (0, -40), (0.5, 1)), image(s("header"))], [
            node("Title", [rect((340, 60)), ltext(title_key, 34, WHITE)])]),
    ] + children)


def pack_section(base):
    dot = node("mBottomItem", [rect((30, 30))], [
        node("Big", [rect((24, 24)), image(s("dot_big"))]),
        node("Small", [rect((16, 16)), image(s("dot_small"))], active=False),
    ], active=False)
    return section("Section_Pack", 540, 3620, [
        node("PackView", [rect((600, 400), (0, -20)), {"type": "RectMask2D"},
                          {"type": "RecyclingList", "direction": "LeftToRight", "templateFolder": "Dialog/Shop/",
                           "margin": 0, "dragEnabled": True}]),
        button("Btn_Left", (64, 64), (-318, -20), s("arrow_left"), path=base + "/Section_Pack/Btn_Left"),
        button("Btn_Right", (64, 64), (318, -20), s("arrow_right"), path=base + "/Section_Pack/Btn_Right"),
        node("mBottom", [rect((400, 30), (0, -245)),
                         {"type": "HorizontalLayoutGroup", "spacing": 8, "childAlignment": "MiddleCenter",
                          "childControlWidth": False, "childControlHeight": False,
                          "childForceExpandWidth": False, "childForceExpandHeight": False}], [dot]),
    ])


def chest_card(button_name, info_name, x, chest_sprite, name_key, price_children, base):
    path = base + "/Section_Box/" + button_name
    card = button(button_name, (200, 270), (x, -40), s("card"), [
        node("Chest", [rect((140, 120), (0, 55)), image(chest_sprite)]),
        node("Name", [rect((190, 60), (0, -28)), ltext(name_key, 22, BROWN) | {"horizontalOverflow": "Wrap"}]),
        node("Price", [rect((180, 60), (0, -95)), image(s("price"))], price_children),
    ], path=path)
    info = button(info_name, (44, 44), (x + 78, 73), s("info"), path=base + "/Section_Box/" + info_name)
    return [card, info]


def coin_price(name):
    return [node("Coin", [rect((40, 40), (-50, 0)), image("Atlas/Game#coin")]),
            node(name, [rect((110, 50), (20, 0)), text("0", 30, WHITE)])]


def box_section(base):
    fill_path = base + "/Section_Box/Crazy/mRewardProgress/mSlider_crazy/FillArea/Fill"
    slider = node("mSlider_crazy", [rect((330, 30), (0, -10)), image(s("track")),
                                    {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 10,
                                     "value": 0, "fillRect": fill_path}], [
        node("FillArea", [rect(full=True)], [
            node("Fill", [rect((0, 0), anchor=None) | {"anchorMin": [0, 0], "anchorMax": [0, 1]},
                          image(s("fill"))])])])
    lucky_price = [
        node("mText_Usd1", [rect((170, 50)), text("00:00:00", 28, WHITE)], active=False),
        node("Text_FreeState", [rect((170, 50)), ltext(1282, 28, WHITE)]),
        node("Image_Confirm", [rect((44, 44), (-70, 0)), image("Atlas/DefeatDialogs#video_icon")], active=False),
        node("Image_RedPoint", [rect((28, 28), (82, 24)), image("Atlas/Game#red_dot")]),
    ]
    reward_icon = node("RewardIcon", [rect((60, 60), (-160, 0))], [
        node("Img_reward", [rect((110, 110)), image("Atlas/LevelIcon#icon_jinbi4")])],
        transform={"localScale": [0.5, 0.5, 1]})
    return section("Section_Box", 680, 3621, [
        node("Crazy", [rect((660, 130), (0, 190))], [
            node("Chest", [rect((110, 96), (-265, 0)), image("Atlas/Task#chest_big")]),
            node("Des", [rect((360, 60), (-5, 32)), ltext(1271, 22, BROWN) | {"horizontalOverflow": "Wrap"}]),
            node("mRewardProgress", [rect((330, 40), (-20, -30))], [slider]),
            node("mText_Progress", [rect((330, 40), (-20, -40)), ltext(0, 26, BROWN)]),
        ]),
        button("Btn_RewardBg", (200, 84), (225, 190), s("claim"), [
            node("Label", [rect((190, 80)), ltext(1278, 28, WHITE)])], path=base + "/Section_Box/Btn_RewardBg"),
    ] + chest_card("Btn_Daily", "Btn_DailyInfo", -220, "Atlas/Task#chest_closed", 1261, lucky_price, base)
      + chest_card("Btn_Mystery", "Btn_MysteryInfo", 0, "Atlas/MetaDialogs#chest", 1262, coin_price("mText_Usd2"),
                   base)
      + chest_card("Btn_Icon", "Btn_IconInfo", 220, "Atlas/Task#chest_big", 1263, coin_price("mText_Usd3"), base)
      + [button("Btn_RvGet", (420, 84), (0, -250), s("video"), [
            reward_icon,
            node("Label", [rect((300, 70), (30, 0)), ltext(1264, 32, WHITE)])], path=base + "/Section_Box/Btn_RvGet")])


def coin_item():
    badge = node("Img_Self", [rect((110, 40), (45, 100)), image(s("badge"))], [
        node("Text_Self", [rect((106, 38)), text("+0%", 24, WHITE)])])
    return node("trs_Coin", [rect((200, 250))], [
        node("BG", [rect(full=True), image(s("card"), raycast=True)]),
        node("Img_Icon", [rect((110, 110), (0, 40)), image("Atlas/LevelIcon#icon_jinbi4")]),
        badge,
        node("Text_GetGold", [rect((190, 44), (0, -40)), text("x0", 32, BROWN)]),
        node("Price", [rect((170, 56), (0, -95)), image(s("price"))], [
            node("Text_USD", [rect((160, 50)), text("", 28, WHITE)])]),
    ], active=False)


def coin_section():
    return section("Section_Coin", 610, 2005, [
        node("trs_CoinContent", [rect((660, 520), (0, -30), (0.5, 1)) | {"pivot": [0.5, 1],
                                                                         "anchoredPosition": [0, -90]},
                                 {"type": "GridLayoutGroup", "cellSize": [200, 250], "spacing": [20, 20],
                                  "childAlignment": "UpperCenter", "constraint": "FixedColumnCount",
                                  "constraintCount": 3}]),
        coin_item(),
    ])


def dialog():
    base = "ScrollView/Content"
    content = node("Content", [rect((700, 1800)) | {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]},
                               {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": "UpperCenter",
                                "childControlWidth": False, "childControlHeight": False,
                                "childForceExpandWidth": False, "childForceExpandHeight": False}],
                   [pack_section(base), box_section(base), coin_section()])
    top = node("Top", [rect((720, 120), (0, -70), (0.5, 1))], [
        node("GoldBar", [rect((220, 64), (-215, 0)), image("Atlas/Home#gold_bar")], [
            node("Coin", [rect((56, 56), (-82, 0)), image("Atlas/Game#coin")]),
            node("Text_Gold", [rect((150, 56), (20, 0)), text("0", 34, WHITE)])]),
        node("Title", [rect((240, 80), (50, 0)), ltext(2913, 50, BROWN)]),
        button("Btn_Setting", (80, 80), (215, 0), "Atlas/Game#btn_setting", [
            node("img_SettingRed", [rect((26, 26), (28, 28)), image("Atlas/Game#red_dot")], active=False)],
            path="Top/Btn_Setting"),
        button("Btn_Close", (80, 80), (305, 0), "Atlas/Game#close", path="Top/Btn_Close"),
    ])
    scroll = node("ScrollView", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                  "sizeDelta": [0, -160], "anchoredPosition": [0, -70]},
                                 image(None, color=[1, 1, 1, 0], raycast=True), {"type": "RectMask2D"},
                                 {"type": "ScrollRect", "content": base, "viewport": "ScrollView",
                                  "horizontal": False, "vertical": True, "movementType": "Clamped"}], [content])
    return {"name": "DialogShop", "layer": 5, "components": [rect((720, 1280))], "children": [
        node("Bg", [rect(full=True), image(None, color=[0.99, 0.87, 0.62, 1], raycast=True)]),
        top, scroll,
        node("PanelShop", [rect((0, 0))]),
    ]}


def pack_item():
    props = [node("Img_Prop%d" % (k + 1), [rect((80, 80), (-70 + 92 * k, -20)), image("Atlas/PropIcon#ic_prop_bomb")], [
        node("Text", [rect((60, 36), (26, -30)), text("", 26, BROWN) | {"alignment": "MiddleRight"}])])
        for k in range(4)]
    return node("PackItem", [rect((600, 400))], [
        node("Bg", [rect(full=True), image(s("pack_bg"))], active=False),
        node("Bg1", [rect(full=True), image(s("pack_bg1"))]),
        node("Text_Name", [rect((360, 56), (-90, 160)), ltext(0, 36, BROWN)]),
        node("Img_Self", [rect((170, 50), (190, 160)), image("Atlas/LevelIcon#img_hotdeal_bj")], [
            node("Text_Self", [rect((166, 46)), ltext(0, 22, WHITE)])]),
        node("Img_Icon", [rect((200, 160), (-170, 10)), image("Atlas/LevelIcon#img_bundle_starter")]),
        node("Img_Get", [rect((56, 56), (10, 80)), image("Atlas/Game#coin")]),
        node("Text_GetGold", [rect((200, 56), (140, 80)), left_text("x0", 36)]),
    ] + props + [
        node("Buy", [rect((240, 76), (0, -140)), image(s("price"), raycast=True),
                     {"type": "Button", "targetGraphic": "Buy"}], [
            node("Text_USD", [rect((230, 70)), text("", 34, WHITE)])]),
    ])


write_templates(ROOT, [("Dialog/DialogShop.json", dialog()), ("Dialog/Shop/PackItem.json", pack_item()),
                       ("Atlas/Shop.atlas.json", {"sprites": SPRITES})], "tools/shop/make_shop.py")
