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


class TemplateWriter:
    """Writes templates as compact JSON under `root`, or with --check on the command line only notes
    those that differ from what is on disk; `finish` then fails the run naming them."""

    def __init__(self, root, tool):
        import sys
        self.root, self.tool = root, tool
        self.check = "--check" in sys.argv[1:]
        self.stale = []

    def write(self, path, data):
        import json
        import os
        out = json.dumps(data, ensure_ascii=False, separators=(",", ":")) + "\n"
        file = os.path.join(self.root, path)
        if self.check:
            with open(file, encoding="utf-8") as f:
                if f.read() != out:
                    self.stale.append(path)
            return
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "w", encoding="utf-8") as f:
            f.write(out)
        print("wrote", path)

    def finish(self):
        import sys
        if self.stale:
            print("out of date (run %s):" % self.tool, ", ".join(self.stale))
            sys.exit(1)
