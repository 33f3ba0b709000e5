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
