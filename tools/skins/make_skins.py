#!/usr/bin/env python3
"""Writes the skin sets and the skin screens' templates: the atlases "skin_0" to "skin_4" (bubble
colours, cover halves, emoji covers and the background of each skin), the colour-blind set "skin_sm",
the small icons "SmallPic" and the preview templates "skin_<n>_bubble", both into the channel's skin
bundle and as the built-in fallback (Data/SkinResources); then the skin page, its sub-pages and items,
and the four skin dialogs. Run from anywhere; rewrites the files."""

import json
import pathlib

REPO = pathlib.Path(__file__).resolve().parents[2]
RES = REPO / "assets" / "Resources"
BUNDLE = REPO / "assets" / "StreamingAssets" / "AssetBundles" / "Local" / "skin"
UI = 5
SKINS = 5
COLOURS = 7  # six colours and the universal bubble
# Per skin: the six bubble colours, the universal bubble, and the background's two tones.
PALETTES = [
    (["#3DBE4A", "#F5C518", "#E5383B", "#3A86FF", "#9B5DE5", "#FF8C42"], "#FFFFFF", ("#5DB7F0", "#CDEBFA")),
    (["#FF7EB6", "#FFD166", "#EF476F", "#7BDFF2", "#B28DFF", "#F79D65"], "#FFF0F6", ("#0E4C75", "#2A7FB0")),
    (["#1ABC9C", "#F1C40F", "#C0392B", "#2980B9", "#8E44AD", "#D35400"], "#ECF0F1", ("#2F6B3A", "#5FA36A")),
    (["#6BCB77", "#FFD93D", "#FF6B6B", "#4D96FF", "#C77DFF", "#FF9F45"], "#F8F9FA", ("#141A3A", "#3B4A8C")),
    (["#7CB518", "#FFB703", "#D62828", "#219EBC", "#8338EC", "#FB8500"], "#FEFAE0", ("#F4A7C0", "#FFE3EC")),
]
FACES = [":)", ":D", ";)", ":P", ":O", "^^"]
BLIND = ["#009E73", "#F0E442", "#D55E00", "#0072B2", "#CC79A7", "#E69F00"]
BLIND_MARKS = ["1", "2", "3", "4", "5", "6"]


def bubble(name, fill, outline="#00000055", label=None, shape="circle"):
    s = {"name": name, "shape": shape, "width": 90, "height": 90, "fill": fill, "outline": outline,
         "outlineWidth": 5, "pixelsPerUnit": 90}
    if shape == "star":
        s.update({"points": 6, "innerRatio": 0.8})
    if label:
        s.update({"label": label, "labelColor": "#1B1B1B"})
    return s


def built_in(names):
    """Sprites of the board's own atlas renamed: the default skin and the colour-blind set look as the
    board does without skins."""
    own = {d["name"]: d for d in json.loads((RES / "Atlas" / "Bubble.atlas.json").read_text())["sprites"]}
    return [dict(own[source], name=target) for target, source in names]


def default_sets():
    colours = [("0_%d" % k, "bubble_%d" % (k + 1)) for k in range(6)] + [("0_6", "bubble_universal")]
    halves = [("0_%d-half" % k, "cover_half_%d" % (k + 1)) for k in range(6)]
    blind = [("sm_%d" % k, "sm_%d" % k) for k in range(COLOURS)] + [("sm_%d-half" % k, "sm_%d-half" % k)
                                                                    for k in range(6)]
    return built_in(colours + halves), built_in(blind)


def skin_atlas(prefix, colours, universal, background=None, marks=None):
    out = []
    for k in range(COLOURS):
        fill = colours[k] if k < len(colours) else universal
        mark = marks[k] if marks and k < len(marks) else None
        out.append(bubble("%s_%d" % (prefix, k), fill, label=mark))
    for k, fill in enumerate(colours):
        out.append({"name": "%s_%d-half" % (prefix, k), "shape": "roundedRect", "width": 90, "height": 45,
                    "fill": fill + "E0", "radius": 22, "pivotY": 1.0, "pixelsPerUnit": 90})
        out.append(bubble("%s_%d-emoji" % (prefix, k), fill + "CC", label=FACES[k]))
    if background:
        top, _ = background
        out.append({"name": "%s_bj-game" % prefix, "shape": "rect", "width": 720, "height": 1280, "fill": top})
    return {"sprites": out}


def small_pic():
    out = []
    for n, (colours, _, _) in enumerate(PALETTES):
        out.append({"name": "img_skin_bubble_%d" % n, "shape": "circle", "width": 110, "height": 110,
                    "fill": colours[n % len(colours)], "outline": "#FFFFFF", "outlineWidth": 6,
                    "label": str(n + 1), "labelColor": "white"})
    return {"sprites": out}


def ui_sprites():
    return {"sprites": [
        {"name": "panel", "shape": "roundedRect", "width": 640, "height": 700, "fill": "#FFF6E5",
         "outline": "#E0A458", "outlineWidth": 8, "radius": 40},
        {"name": "page", "shape": "roundedRect", "width": 680, "height": 1000, "fill": "#FFFFFFE6",
         "outline": "#8EC5FC", "outlineWidth": 6, "radius": 36},
        {"name": "frame", "shape": "roundedRect", "width": 130, "height": 130, "fill": "#FFFFFF",
         "outline": "#B0BEC5", "outlineWidth": 6, "radius": 24},
        {"name": "select", "shape": "roundedRect", "width": 140, "height": 140, "fill": "#00000000",
         "outline": "#FFB300", "outlineWidth": 8, "radius": 28},
        {"name": "lock", "shape": "roundedRect", "width": 44, "height": 44, "fill": "#546E7A", "radius": 10,
         "label": "L", "labelColor": "white"},
        {"name": "check", "shape": "circle", "width": 44, "height": 44, "fill": "#43A047", "label": "v",
         "labelColor": "white"},
        {"name": "btn", "shape": "roundedRect", "width": 380, "height": 110, "fill": "#35C759",
         "outline": "#1E7E34", "outlineWidth": 5, "radius": 40},
        {"name": "coin", "shape": "circle", "width": 48, "height": 48, "fill": "#FFC107", "outline": "#B8860B",
         "outlineWidth": 4},
        {"name": "diamond", "shape": "star", "width": 48, "height": 48, "fill": "#4FC3F7", "points": 4,
         "innerRatio": 0.5},
        {"name": "level", "shape": "star", "width": 48, "height": 48, "fill": "#FFB300", "points": 5,
         "innerRatio": 0.45},
        {"name": "dot_big", "shape": "circle", "width": 28, "height": 28, "fill": "#FF7043"},
        {"name": "dot_small", "shape": "circle", "width": 18, "height": 18, "fill": "#B0BEC5"},
        {"name": "ribbon", "shape": "roundedRect", "width": 480, "height": 96, "fill": "#FF7043", "radius": 30},
        {"name": "light", "shape": "star", "width": 420, "height": 420, "fill": "#FFF59D99", "points": 12,
         "innerRatio": 0.6},
        {"name": "border", "shape": "ring", "width": 360, "height": 220, "fill": "#90A4AE", "ringWidth": 8},
        {"name": "close", "shape": "circle", "width": 76, "height": 76, "fill": "#E53935", "label": "X",
         "labelColor": "white"},
        {"name": "tip", "shape": "roundedRect", "width": 600, "height": 180, "fill": "#FFFFFFF0",
         "outline": "#FF7043", "outlineWidth": 5, "radius": 30},
        {"name": "item", "shape": "roundedRect", "width": 560, "height": 120, "fill": "#FFFFFF",
         "outline": "#FFCC80", "outlineWidth": 5, "radius": 24},
        {"name": "free", "shape": "roundedRect", "width": 150, "height": 70, "fill": "#43A047", "radius": 20,
         "label": "RV", "labelColor": "white"},
    ]}


def rect(size, at=(0, 0), anchor=(0.5, 0.5), **extra):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size),
         "anchoredPosition": list(at)}
    r.update(extra)
    return r


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-inset, -inset]}


def image(sprite, raycast=False, colour=None):
    i = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        i["sprite"] = sprite if "#" in sprite else "Atlas/Skin#" + sprite
    if colour:
        i["color"] = colour
    return i


def text(key, size=36, colour=(0.25, 0.2, 0.15, 1)):
    return {"type": "LocalizationText", "Key": key, "fontSize": size, "alignment": "MiddleCenter",
            "color": list(colour), "raycastTarget": False}


def node(name, components, children=None, active=True):
    n = {"name": name, "layer": UI, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def group(size, children, sprite="Skin/Ui#panel"):
    return node("DialogGroup", [rect(size), image(sprite, True),
                                {"type": "Animator", "states": [{"name": "show", "length": 0.3},
                                                                {"name": "hide", "length": 0.2}]}], children)


def close_button(at):
    return node("Btn_Close", [rect((76, 76), at), image("Skin/Ui#close", True)])


def preview(n):
    """Skin n's preview: a framed row of its bubbles, drawn as sprites above their canvas."""
    colours = PALETTES[n][0]
    bubbles = []
    for k, x in enumerate((-1.2, -0.4, 0.4, 1.2)):
        bubbles.append({"name": "bubble_%d" % k, "transform": {"localPosition": [x, 0.25 * (k % 2), 0]},
                        "components": [{"type": "SpriteRenderer", "sprite": "Skin/skin_%d#%d_%d" % (n, n, k),
                                        "sortingOrder": 60 + k % 2}]})
    return {"name": "skin_%d_bubble" % n, "layer": UI,
            "components": [rect((360, 220))],
            "children": [node("border", [rect((360, 220)), image("Skin/Ui#border", colour=[0.6, 0.6, 0.6, 1])]),
                         {"name": "Bubbles", "layer": UI, "transform": {"localScale": [80, 80, 1]},
                          "children": bubbles}]}


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def skin_sets(root):
    default, blind = default_sets()
    for n, (colours, universal, background) in enumerate(PALETTES):
        atlas = skin_atlas(str(n), colours, universal, background)
        if n == 0:
            own = {d["name"]: d for d in default}
            atlas["sprites"] = [own.get(d["name"], d) for d in atlas["sprites"]]
        write(root / ("skin_%d.atlas.json" % n), atlas)
        write(root / ("skin_%d_bubble.json" % n), preview(n))
    atlas = skin_atlas("sm", BLIND, "#FFFFFF", marks=BLIND_MARKS)
    own = {d["name"]: d for d in blind}
    atlas["sprites"] = [own.get(d["name"], d) for d in atlas["sprites"]]
    write(root / "skin_sm.atlas.json", atlas)
    write(root / "SmallPic.atlas.json", small_pic())


def fallback_list():
    names = ["skin_%d" % n for n in range(SKINS)] + ["skin_sm", "SmallPic"]
    return {"SkinsAtlas": [{"name": n, "atlas": "Skin/" + n} for n in names],
            "SkinsCenterObjs": [{"name": "skin_%d_bubble" % n, "centerObj": "Skin/skin_%d_bubble" % n}
                                for n in range(SKINS)]}


def select_item():
    return node("SelectItem", [rect((130, 130)), image("Skin/Ui#frame", True), {"type": "Button"}], [
        node("Icon", [rect((100, 100)), image(None)]),
        node("Lock", [rect((44, 44), (40, -40)), image("Skin/Ui#lock")], active=False),
        node("Lock1", [rect((44, 44), (40, -40)), image("Skin/Ui#lock")], active=False),
        node("CurUse", [rect((44, 44), (-40, 40)), image("Skin/Ui#check")], active=False),
        node("Select", [rect((140, 140)), image("Skin/Ui#select")], active=False),
    ])


def sub_page(kind):
    centre = [] if kind == "Bubble" else [node("Icon", [rect((270, 480)), image(None)])]
    return node(kind, [rect((720, 1000)), image("Skin/Ui#page")], [
        node("Text_Title", [rect((600, 70), (0, 440)), text(-1, 44)]),
        node("Center", [rect((400, 500), (0, 150))], centre),
        node("Btn_Unlock", [rect((380, 110), (0, -170)), image("Skin/Ui#btn", True), {"type": "Button"}], [
            node("Text", [rect((270, 80), (-15, 0)), text(1249, 38, (1, 1, 1, 1))]),
            node("Coin", [rect((48, 48), (-110, 0)), image("Skin/Ui#coin")], active=False),
            node("Level", [rect((48, 48), (-110, 0)), image("Skin/Ui#level")], active=False),
            node("Diamond", [rect((48, 48), (-110, 0)), image("Skin/Ui#diamond")], active=False),
            node("Text_Num", [rect((180, 80), (30, 0)), text(-1, 40, (1, 1, 1, 1))], active=False),
            node("Select", [rect((1, 1))], active=False),
            node("Check", [rect((44, 44), (150, 0)), image("Skin/Ui#check")], active=False),
        ]),
        node("SelectView", [rect((680, 150), (0, -360)), {"type": "RectMask2D"},
                            {"type": "RecyclingList", "direction": "LeftToRight", "templateFolder": "Panel/Skin/",
                             "spacing": 6, "margin": 100}]),
    ])


def panel_skin():
    dots = [node(kind, [rect((40, 40), (x, 0))], [
        node("Big", [rect((28, 28)), image("Skin/Ui#dot_big")]),
        node("Small", [rect((18, 18)), image("Skin/Ui#dot_small")], active=False),
    ]) for kind, x in (("Bubble", -30), ("Bg", 30))]
    return node("PanelSkin", [stretch()], [
        node("bg", [stretch(), image(None, colour=[0.55, 0.78, 0.95, 1])]),
        node("Title", [rect((600, 80), (0, 560)), text(2954, 56, (1, 1, 1, 1))]),
        node("TitleTab", [rect((200, 40), (0, -590))], dots),
        node("SkinTabView", [rect((720, 1000), (0, -20)), {"type": "RectMask2D"},
                             {"type": "RecyclingList", "direction": "LeftToRight", "templateFolder": "Panel/Skin/",
                              "dragEnabled": True, "margin": 0}]),
    ])


def dialog(name, root_children):
    return {"name": name, "layer": UI, "components": [rect((720, 1280))], "children": root_children}


def skin_guide():
    return dialog("DialogSkinGuide", [
        node("Guide_Mask", [stretch(), image(None, colour=[0, 0, 0, 0.6]), {"type": "GuideMask", "target": "trs_Hand/Btn_Hand",
                                                     "_IsCircleMask": False}], active=False),
        node("trs_Hand", [rect((130, 130))], [
            node("Btn_Hand", [rect((130, 130)), image(None, True, [1, 1, 1, 0])]),
            node("img_Hand", [rect((110, 110), (50, -70)), image("Atlas/Game#hand")]),
        ], active=False),
        node("Btn_Guide", [rect((620, 200), (0, 321)), image("Skin/Ui#tip")], [
            node("Text_Des", [rect((560, 160)), text(-1, 36)]),
        ]),
        node("Btn_Close", [rect((76, 76), (300, 560)), image("Skin/Ui#close", True)], active=False),
    ])


def level_tip():
    return dialog("DialogSkinLevelTip", [group((600, 520), [
        node("Ribbon", [rect((480, 96), (0, 230)), image("Skin/Ui#ribbon")], [
            node("Text_Title", [stretch(), text(2954, 46, (1, 1, 1, 1))])]),
        close_button((260, 230)),
        node("Text_Info", [rect((520, 200), (0, 40)), text(1269, 38)]),
        node("Btn_Ok", [rect((320, 110), (0, -170)), image("Skin/Ui#btn", True)], [
            node("Label", [stretch(), text(1006, 44, (1, 1, 1, 1))])]),
    ])])


def unlock_skin():
    return dialog("DialogUnlockSkin", [group((620, 620), [
        node("Ribbon", [rect((480, 96), (0, 270)), image("Skin/Ui#ribbon")], [
            node("Text_Title", [stretch(), text(2957, 40, (1, 1, 1, 1))])]),
        node("Light", [rect((420, 420), (0, 20)), image("Skin/Ui#light")]),
        node("Text_SkinName", [rect((520, 80), (0, -240)),
                               {"type": "Text", "fontSize": 44, "alignment": "MiddleCenter",
                                "color": [0.35, 0.2, 0.1, 1], "raycastTarget": False}]),
    ])])


def coin_item():
    return node("CoinItem", [rect((560, 120)), image("Skin/Ui#item", True), {"type": "Button"}], [
        node("coin", [rect((70, 70), (-220, 0)), image("Skin/Ui#coin")]),
        node("Text_Info", [rect((260, 80), (-40, 0)), text(2005, 38)]),
        node("Free", [rect((150, 70), (180, 0)), image("Skin/Ui#free")], active=False),
        node("Text_Buy", [rect((180, 80), (180, 0)), text(2913, 36)]),
    ])


def buy_coin():
    return dialog("DialogSkinBuyCoin", [group((640, 900), [
        node("Ribbon", [rect((480, 96), (0, 400)), image("Skin/Ui#ribbon")], [
            node("Text_Title", [stretch(), text(1255, 40, (1, 1, 1, 1))])]),
        close_button((280, 400)),
        node("Text_Des", [rect((560, 80), (0, 300)), text(1256, 36)]),
        node("BuyScrollView", [rect((580, 640), (0, -90)), {"type": "RectMask2D"},
                               {"type": "RecyclingList", "direction": "TopToBottom",
                                "templateFolder": "Dialog/SkinBuyCoin/", "spacing": 10, "margin": 100}]),
    ])])


def main():
    skin_sets(BUNDLE)
    skin_sets(RES / "Skin")
    write(RES / "Skin" / "Ui.atlas.json", ui_sprites())
    write(RES / "Data" / "SkinResources.json", fallback_list())
    write(RES / "Panel" / "PanelSkin.json", panel_skin())
    for kind in ("Bubble", "Bg"):
        write(RES / "Panel" / "Skin" / (kind + ".json"), sub_page(kind))
    write(RES / "Panel" / "Skin" / "SelectItem.json", select_item())
    write(RES / "Dialog" / "DialogSkinGuide.json", skin_guide())
    write(RES / "Dialog" / "DialogSkinLevelTip.json", level_tip())
    write(RES / "Dialog" / "DialogUnlockSkin.json", unlock_skin())
    write(RES / "Dialog" / "DialogSkinBuyCoin.json", buy_coin())
    write(RES / "Dialog" / "SkinBuyCoin" / "CoinItem.json", coin_item())


if __name__ == "__main__":
    main()
