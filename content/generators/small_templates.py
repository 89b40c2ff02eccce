#!/usr/bin/env python3
"""Writes the small templates of content/resources/: the refuel panel "OilAddCanvas" that the level's
fuel gauge opens, and empty stand-ins for the game's templates that no code of this build loads yet
(the show cars of the garage screen and the old buses and cars, the menu panels, the tips, the
level's small parts), so every asset the game's folders name is there by its name.

Usage: small_templates.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "resources")

REFERENCE = [1280, 720]
BG = [0.12, 0.12, 0.16, 0.95]
ACCENT = [0.2, 0.45, 0.85, 1]
MASK = [0, 0, 0, 0.5]

# Stand-ins: a named object and nothing else. UI ones get a rectangle.
WORLD_STANDINS = (
    ["Plane/Particle System"]
    + ["Screen/car%d" % i for i in range(1, 9)]
    + ["Screen/ParTable %d" % i for i in range(1, 6)]
    + ["ShowBus/OldBus/car%d" % i for i in range(1, 7)]
    + ["Car/OldCar/car1"]
    + ["CarMainTrigger", "Coins"]
)
UI_STANDINS = (
    ["UIPrefabs/" + n for n in ("DailyPanel", "SceneSelectPanel", "SettingPanel", "ShopPanel")]
    + ["Garege_Tip1", "SettingPanel", "Shop", "ShopPanel", "TopPanel"]
    + ["Tip1_1", "Tip1_2", "Tip1_3", "Tip1_FreeMode", "Tip2_1", "Tip2_2", "Tip2_3"]
)


def rect(size=None, pos=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos),
            "sizeDelta": list(size) if size is not None else [0, 0]}


def stretch():
    return rect(None, (0, 0), (0, 0), (1, 1))


def node(name, transform, components=(), children=(), **extra):
    n = {"name": name, "transform": transform}
    n.update(extra)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def label(name, value, size, transform):
    return node(name, transform, [comp("Text", text=value, fontSize=size, alignment="MiddleCenter")])


def button(name, caption, transform, calls, components=(), children=(), active=True):
    extra = {} if active else {"active": False}
    return node(name, transform, [comp("Image", color=ACCENT)] + list(components) + [comp("Button", onClick=calls)],
                [label("Label", caption, 24, stretch())] + list(children), **extra)


def on_panel(method):
    return [{"target": ref(".", "OilAddCanvas"), "method": method}]


def oil_add_canvas():
    watch = button("WatchADs", "Watch a video", rect((260, 70), (-150, -40)),
                   [{"target": ref("Panel/WatchADs", "RewardWatchAdButton"), "method": "OnClickWatchVideo"}],
                   [comp("RewardWatchAdButton")],
                   [label("Pesent", "", 22, rect((260, 30), (0, 55))),
                    node("Mask", stretch(), [comp("Image", color=MASK)], active=False)])
    coins = button("CoinBuy", "Buy with coins", rect((260, 70), (150, -40)), on_panel("OnCoinBuyOil"), (),
                   [label("Pesent", "", 22, rect((260, 30), (0, 55))), label("Price", "", 22, rect((260, 30), (0, -55))),
                    node("Mask", stretch(), [comp("Image", color=MASK)], active=False)])
    panel = node("Panel", rect((720, 420)), [comp("Image", color=BG)], [
        label("Title", "Out of fuel", 34, rect((600, 60), (0, 160))),
        label("RemainTime", "", 24, rect((600, 40), (0, 100))),
        watch, coins,
        button("Garage", "Garage", rect((220, 60), (-120, -160)), on_panel("OnGarage"), active=False),
        button("Close", "Close", rect((220, 60), (120, -160)), on_panel("OnClose")),
    ])
    fields = {
        "WatchReward": ref("Panel/WatchADs", "RewardWatchAdButton"),
        "watchAdAwardPesent": 50,
        "watchAdAwardPesentText": ref("Panel/WatchADs/Pesent", "Text"),
        "coinPrice": 200,
        "coinPriceText": ref("Panel/CoinBuy/Price", "Text"),
        "coinAddOilPersent": 60,
        "coinAddPesentText": ref("Panel/CoinBuy/Pesent", "Text"),
        "remainTime_OneLife": ref("Panel/RemainTime", "Text"),
        "watchADsMask": ref("Panel/WatchADs/Mask"),
        "coinbuybuttonMask": ref("Panel/CoinBuy/Mask"),
        "garageButton": ref("Panel/Garage"),
    }
    return node("OilAddCanvas", stretch(), [
        comp("Canvas", sortingOrder=40),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=REFERENCE, matchWidthOrHeight=0.5),
        comp("OilAddCanvas", **fields),
    ], [node("Background", stretch(), [comp("Image", color=MASK)]), panel])


def documents():
    docs = {"OilAddCanvas": oil_add_canvas()}
    for path in WORLD_STANDINS:
        docs[path] = node(path.rsplit("/", 1)[-1], {"type": "Transform"})
    for path in UI_STANDINS:
        docs[path] = node(path.rsplit("/", 1)[-1], rect((0, 0)))
    return docs


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for rel, doc in documents().items():
        path = os.path.join(OUT, rel + ".json")
        text = json.dumps(doc, indent=2) + "\n"
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            stale.append(os.path.relpath(path, ROOT))
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if stale:
        print("out of date: " + ", ".join(stale) + " (run content/generators/small_templates.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
