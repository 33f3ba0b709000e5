"""Builders of view-template nodes (the JSON of assets/Resources), shared by the template writers."""

UI = 5  # the UI layer


def rect(size=None, pos=None, anchor=None, pivot=None, full=False):
    r = {"type": "RectTransform"}
    if full:
        r.update(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])
    if anchor:
        r.update(anchorMin=anchor, anchorMax=anchor)
    if pivot:
        r["pivot"] = pivot
    if size is not None:
        r["sizeDelta"] = size
    if pos:
        r["anchoredPosition"] = pos
    return r


def node(name, components, children=None, active=True, transform=None, layer=UI):
    n = {"name": name, "layer": layer}
    if not active:
        n["active"] = False
    if transform:
        n["transform"] = transform
    n["components"] = components
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, raycast=False, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size, color=(1, 1, 1, 1)):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter", "color": list(color),
            "raycastTarget": False}


def ltext(key, size, color=(1, 1, 1, 1)):
    return {"type": "LocalizationText", "Key": key, "fontSize": size, "alignment": "MiddleCenter",
            "color": list(color), "raycastTarget": False}


def write_templates(root, files, tool):
    """Writes each (path, data) of `files` below `root` as compact JSON. With --check on the command
    line it writes nothing, names the files that differ (or are missing) and exits with status 1."""
    import json
    import os
    import sys

    check = "--check" in sys.argv[1:]
    stale = []
    for path, data in files:
        body = json.dumps(data, ensure_ascii=False, separators=(",", ":")) + "\n"
        file = os.path.join(root, path)
        if check:
            try:
                with open(file, encoding="utf-8") as f:
                    if f.read() != body:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
            continue
        with open(file, "w", encoding="utf-8") as f:
            f.write(body)
        print("wrote", path)
    if stale:
        print(f"out of date (run {tool}):", ", ".join(stale))
        sys.exit(1)
