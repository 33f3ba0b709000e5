#!/usr/bin/env python3
"""Writes the home map's level-list templates: the list, its five item templates (map pages of level
cards) and the card template, with the sprites they use. Run from anywhere; rewrites the files."""

import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Resources"
UI = 5
WIDTH = 720
ROW = 150
COLUMNS = (-140, 0, 140)
# Map art of item templates 0 to 4.
BACKGROUNDS = ("#8FD27A", "#E9D39A", "#8CC8F0", "#C5A8E8", "#86D8C8")
STATE_SPRITES = ("card_locked", "card_current", "card_passed", "card_hard", "card_hard_locked")


def sprites():
    def card(name, fill, outline):
        return {"name": name, "shape": "roundedRect", "width": 110, "height": 110, "fill": fill,
                "outline": outline, "outlineWidth": 6, "radius": 28}
    out = [card("card_locked", "#8C93A8", "#5A607A"), card("card_current", "#4FA3F7", "#FFFFFF"),
           card("card_passed", "#5CC46B", "#2E7D3A"), card("card_hard", "#E0524A", "#FFE0A0"),
           card("card_hard_locked", "#9A5A60", "#5A2A30"),
           {"name": "hard_spikes", "shape": "star", "width": 140, "height": 140, "fill": "#7A1E1A",
            "points": 10, "innerRatio": 0.78},
           {"name": "buoy", "shape": "circle", "width": 46, "height": 46, "fill": "#FF5A5A",
            "outline": "#FFFFFF", "outlineWidth": 7},
           {"name": "star_group", "shape": "roundedRect", "width": 132, "height": 44, "fill": "#1B244099",
            "radius": 20},
           {"name": "path_dot", "shape": "circle", "width": 18, "height": 18, "fill": "#FFFFFFAA"}]
    for index, colour in enumerate(BACKGROUNDS):
        out.append({"name": "map_bg%d" % index, "shape": "rect", "width": WIDTH, "height": 64, "fill": colour})
    return {"sprites": out}


def rect(size, at=(0, 0), anchor=(0.5, 0.5), **extra):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size),
         "anchoredPosition": list(at)}
    r.update(extra)
    return r


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(sprite, raycast=False, colour=None):
    i = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        i["sprite"] = "Atlas/Map#" + sprite
    if colour:
        i["color"] = colour
    return i


def card(name, at, prefix):
    """A card object; `prefix` is its path from the template root (references are paths from there)."""
    def path(p):
        return prefix + p
    stars = []
    for k, x in enumerate((-40, 0, 40)):
        stars.append({"name": "Star%d" % k, "layer": UI,
                      "components": [rect((36, 36), (x, 0)), {"type": "Image", "sprite": "Atlas/Game#star_off",
                                                              "raycastTarget": False}],
                      "children": [{"name": "On", "layer": UI,
                                    "components": [rect((36, 36)), {"type": "Image", "sprite": "Atlas/Game#star_on",
                                                                    "raycastTarget": False}]}]})
    return {
        "name": name, "layer": UI,
        "components": [rect((120, 120), at, (0.5, 0)), {"type": "Button"},
                       {"type": "MapListItemCard", "Level": path("Level"), "LevelImage": path("LevelImage"),
                        "Skeleton": path("Skeleton"), "Stars": path("Stars"), "Buoy": path("Buoy"),
                        "StarSprites": ["Atlas/Game#star_off", "Atlas/Game#star_on"],
                        "IconSprites": ["Atlas/Map#" + s for s in STATE_SPRITES]}],
        "children": [
            {"name": "Skeleton", "layer": UI, "active": False,
             "components": [rect((140, 140)), image("hard_spikes")]},
            {"name": "LevelImage", "layer": UI, "components": [rect((110, 110)), image("card_locked", True)]},
            {"name": "Level", "layer": UI,
             "components": [rect((110, 60)), {"type": "Text", "text": "1", "fontSize": 40,
                                              "alignment": "MiddleCenter", "color": [1, 1, 1, 1],
                                              "raycastTarget": False}]},
            {"name": "Stars", "layer": UI, "active": False,
             "components": [rect((132, 44), (0, -66)), image("star_group")], "children": stars},
            {"name": "Buoy", "layer": UI, "active": False, "components": [rect((46, 46), (50, 50)), image("buoy")]},
        ],
    }


def card_position(k):
    row, column = divmod(k, 3)
    if row % 2:
        column = 2 - column
    # A winding path: the middle card of a row a little higher than its ends.
    return COLUMNS[column], 15 + row * ROW + (20 if column == 1 else 0)


def item(type_):
    count = 21 if type_ == 0 else 24
    height = (count // 3) * ROW
    cards = [card("Card%02d" % k, card_position(k), "Cards/Card%02d/" % k) for k in range(count)]
    dots = []
    for k in range(count - 1):
        (x0, y0), (x1, y1) = card_position(k), card_position(k + 1)
        dots.append({"name": "Dot%02d" % k, "layer": UI,
                     "components": [rect((18, 18), ((x0 + x1) / 2, (y0 + y1) / 2 + 60), (0.5, 0)),
                                    image("path_dot")]})
    return {
        "name": "MapListViewItem%d" % type_, "layer": UI,
        "components": [rect((WIDTH, height), (0, 0), (0.5, 0), pivot=[0.5, 0]), image("map_bg%d" % type_, True),
                       {"type": "MapListViewItem", "Cards": ["Cards/Card%02d" % k for k in range(count)]}],
        "children": [{"name": "Path", "layer": UI, "components": [stretch()], "children": dots},
                     {"name": "Cards", "layer": UI, "components": [stretch()], "children": cards}],
    }


def list_view():
    return {
        "name": "MapListView", "layer": UI,
        "components": [stretch(), image(None, True, [0.62, 0.85, 0.96, 1]), {"type": "RectMask2D"},
                       {"type": "RecyclingList", "direction": "BottomToTop", "content": "Content",
                        "templateFolder": "Prefab/", "margin": 200},
                       {"type": "MapListView"}],
        "children": [{"name": "Content", "layer": UI, "components": [stretch()]}],
    }


def node_text(node, depth=0):
    """A node on one line, its children below it, one per line, as the other templates are written."""
    pad = " " * depth
    head = {k: v for k, v in node.items() if k != "children"}
    text = json.dumps(head, ensure_ascii=False)
    children = node.get("children")
    if not children:
        return pad + text
    inner = ",\n".join(node_text(child, depth + 1) for child in children)
    return pad + text[:-1] + ',\n' + pad + ' "children": [\n' + inner + "]}"


def write(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = node_text(value) if "name" in value else json.dumps(value, indent=1, ensure_ascii=False)
    path.write_text(text + "\n")


def main():
    write(ROOT / "Atlas" / "Map.atlas.json", sprites())
    write(ROOT / "Prefab" / "MapListItemCard.json", card("MapListItemCard", (0, 0), ""))
    for type_ in range(5):
        write(ROOT / "Prefab" / ("MapListViewItem%d.json" % type_), item(type_))
    write(ROOT / "Prefab" / "MapListView.json", list_view())


if __name__ == "__main__":
    main()
