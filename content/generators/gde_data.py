#!/usr/bin/env python3
"""Writes content/resources/gde_data.json, the game-data file, from the tables below, the level table
(level_table.py: one level record per row) and the schemas in game/core/generator/gde_schema.py.

Usage: gde_data.py [--check]   (--check: write nothing; exit 1 when the committed file differs)

Record order matters to the game: key lists follow the file, so the level map shows "level1" to
"level40" in that order and the garage shows the cars in the order of CAR_ORDER.
"""
import json
import os
import sys

import outputs

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.join(ROOT, "game", "core", "generator"))
import gde_schema  # noqa: E402
import level_table  # noqa: E402  (one row per level)

OUT = os.path.join(ROOT, "content", "resources", "gde_data.json")

# The garage's display order; "car1" is the starting car.
CAR_ORDER = ["car1", "car7", "car8", "car2", "car3", "car4", "car5", "car6"]
ITEMS_PER_KIND = 5

# Car tables, in CAR_ORDER: coin price, base speed, base handling, fuel, score factor, unlock kind,
# driver (name, sex, age, origin).
CARS = {
    "car1": (0, 42.0, 24.0, 100.0, 1.0, "None", ("Tom", "male", 28, "Springfield")),
    "car7": (1500, 45.0, 26.0, 110.0, 1.1, "Coin", ("Lily", "female", 24, "Harbour Town")),
    "car8": (2500, 47.0, 27.0, 115.0, 1.15, "WatchAd", ("Max", "male", 35, "Lakeside")),
    "car2": (4000, 50.0, 28.0, 120.0, 1.2, "Coin", ("Anna", "female", 31, "Hill Valley")),
    "car3": (6000, 53.0, 30.0, 130.0, 1.3, "CoinAndWatchAd", ("Ben", "male", 42, "Riverside")),
    "car4": (8500, 56.0, 31.0, 140.0, 1.4, "Coin", ("Sara", "female", 27, "Sunnydale")),
    "car5": (11000, 59.0, 33.0, 150.0, 1.5, "CoinAndWatchAd", ("Jack", "male", 39, "Port City")),
    "car6": (15000, 62.0, 35.0, 160.0, 1.6, "Coin", ("Mia", "female", 33, "Greenfield")),
}

# Paint swatches, the same five for every car.
PAINTS = [
    ("White", (1.0, 1.0, 1.0, 1.0)),
    ("Red", (0.86, 0.12, 0.12, 1.0)),
    ("Blue", (0.15, 0.35, 0.85, 1.0)),
    ("Yellow", (0.98, 0.8, 0.1, 1.0)),
    ("Green", (0.2, 0.7, 0.3, 1.0)),
]
ITEM_PRICES = [0, 200, 400, 700, 1000]  # item 1 comes with the car

UNLOCK_INFO = {
    "None": "Owned from the start",
    "Coin": "Unlock with coins",
    "WatchAd": "Unlock by watching a video",
    "CoinAndWatchAd": "Unlock with coins or by watching a video",
}

STUNTS = [  # key, hit name, points, hits needed, display name
    ("stunt1", "Jump", 100, 1, "Big Jump!"),
    ("stunt2", "Ramp", 150, 1, "Ramp Flyer!"),
    ("stunt3", "Loop", 300, 2, "Loop the Loop!"),
    ("stunt4", "星星", 50, 3, "Star Run!"),
    ("stunt5", "Cone", 30, 5, "Cone Slalom!"),
    ("stunt6", "汽车", 40, 1, "Car Crusher!"),
    ("stunt7", "Fence", 60, 2, "Fence Crasher!"),
    ("stunt8", "Tyre", 80, 2, "Tyre Bounce!"),
    ("stunt9", "Bridge", 200, 1, "Bridge Leap!"),
    ("stunt10", "Tunnel", 120, 1, "Tunnel Rush!"),
    ("stunt11", "Drift", 250, 2, "Drift King!"),
    ("stunt12", "Wheelie", 180, 1, "Wheelie!"),
    ("stunt14", "Flip", 500, 1, "Barrel Roll!"),
]

SCENES = [  # name, unlock price, light, show name, info
    ("City", 0, 1.0, "Downtown", "Busy streets and tight parking bays."),
    ("Harbour", 5000, 0.95, "Harbour", "Docks, cranes and cargo to carry."),
    ("Desert", 10000, 1.1, "Desert", "Hot roads and long jumps."),
    ("Mountain", 15000, 0.9, "Mountains", "Steep roads and rescues on the peaks."),
    ("Airport", 20000, 1.0, "Airport", "Helicopter pads and runways."),
    ("Island", 30000, 1.05, "Island", "Beaches, fires and relief drops."),
]

USER = {
    "money": 500,
    "nowlevel": 1,
    "nowcar": "car1",
    "nowScene": "scene1",
    "gamePP": 5,
    "maxPP": 5,
    "ppAddTime": 600.0,        # one life every 10 minutes
    "unlockStarsNumber": 60,   # half of the 120 stars of the career
    "gameOil": 100.0,
    "MaxOil": 100.0,
    "oilAddTime": 3000.0,      # an empty tank refills in 50 minutes, one unit every 30 s
    "oilUseEmptyTime": 300.0,  # five minutes of accelerating empty a full tank
}


def level(row):
    n = row.number
    g3, g2, g1 = row.stars
    return {
        "isunlcok": n == 1,
        "showName": "Level %d" % n,
        "belongscene": "scene%d" % row.scene,
        "unlockMoney": 0,
        "Time": row.time,
        "g3st": g3,
        "g2st": g2,
        "g1st": g1,
        "hp": 100,
        "nowStars": 0,
        "money": row.coins,
        "best": 0.0,
        "itemmoney": row.item,
        "TargetMoney": 0,
        "mission1": row.text,
        "weather": row.weather,
        "isCompleted": False,
        "mission1Completed": False,
    }


def item_keys(car, kind):
    return ["%s_%s%d" % (car, kind, i) for i in range(1, ITEMS_PER_KIND + 1)]


def car(key, index):
    price, speed, handl, oil, score, unlock, (name, sex, age, origin) = CARS[key]
    number = int(key[3:])
    return {
        "isunlcok": unlock == "None",
        "Index": index,
        "unlockType": unlock,
        "money": price,
        "speed": speed,
        "handl": handl,
        "oil": oil,
        "nowLanLevel": 0,
        "nowLevel": 0,
        "temppaint": key + "_Paint1",
        "nowpaint": key + "_Paint1",
        "tempwheel": key + "_Wheel1",
        "nowwheel": key + "_Wheel1",
        "toshow": key,
        "speedAdd": round(speed * 0.12, 1),
        "handlAdd": round(handl * 0.12, 1),
        "upDateMoney": 300 + 100 * index,
        "fullUpdatekey": "FullUpgrade_" + key,
        "playerName": name,
        "sex": sex,
        "age": age,
        "comefrom": origin,
        "headimage": "Head/driver%d" % number,
        "scoreAd": score,
        "paint_list": item_keys(key, "Paint"),
        "wheel_list": item_keys(key, "Wheel"),
        "borad_list": item_keys(key, "Borad"),
    }


def ResourceName(key, kind, i):
    # The texture descriptors under CarTex/: "texture<car>_<paint>" and "wheel<n>", two digits each.
    if kind == "Paint":
        return "texture%02d_%02d" % (int(key[3:]), i)
    if kind == "Wheel":
        return "wheel%02d" % i
    return "%s%d" % (kind, i)


def items(key, index):
    out = []
    scale = 1 + index // 2
    for kind in ("Paint", "Borad", "Wheel"):
        for i in range(1, ITEMS_PER_KIND + 1):
            colour = PAINTS[i - 1][1] if kind == "Paint" else (1.0, 1.0, 1.0, 1.0)
            r, g, b, a = colour
            out.append(("%s_%s%d" % (key, kind, i), {
                "isunlcok": i == 1,
                "money": ITEM_PRICES[i - 1] * scale,
                "resouce": ResourceName(key, kind, i),
                "icon": "%sIcon/%s%d" % (kind, kind, i),
                "paintcolor": {"r": r, "g": g, "b": b, "a": a},
                "isUsed": i == 1,
            }))
    return out


def scene(n):
    name, price, light, show, info = SCENES[n - 1]
    low = name.lower()
    return {
        "isunlcok": n == 1,
        "sceneName": name,
        "money": price,
        "viewImage": "SceneView/" + low,
        "roadTexture": low + "_road",
        "cliffTexture": low + "_cliff",
        "groundTexture": low + "_ground",
        "twoTexture": low + "_detail",
        "bottomTexture": low + "_bottom",
        "itemSkin": n - 1,
        "light": light,
        "info": info,
        "sceneShowName": show,
    }


def build():
    fields = dict(gde_schema.SCHEMAS)
    data = {"_gdeSchemas": {name: dict(f) for name, f in gde_schema.SCHEMAS}}
    records = [("UserData", "UserData", USER)]
    records += [("LevelData", "level%d" % row.number, level(row)) for row in level_table.CAREER]
    records += [("Car", key, car(key, i)) for i, key in enumerate(CAR_ORDER)]
    for i, key in enumerate(CAR_ORDER):
        records += [("Item", k, v) for k, v in items(key, i)]
    records += [("StuntData", key, {"itemName": hit, "score": pts, "scoreb": 0, "needTrigger": need,
                                    "stuntName": shown}) for key, hit, pts, need, shown in STUNTS]
    records += [("SceneData", "scene%d" % n, scene(n)) for n in range(1, len(SCENES) + 1)]
    records += [("UnlockType", name, {"TypeName": name, "info": UNLOCK_INFO[name]})
                for name, _ in gde_schema.KEY_ENUMS["UnlockType"]]
    for schema, key, values in records:
        declared = [f for f, _ in fields[schema]]
        if list(values) != declared:
            raise SystemExit("record %s does not list the fields of %s in order" % (key, schema))
        if key in data:
            raise SystemExit("duplicate key " + key)
        record = {"_gdeSchema": schema}
        for field, type_text in fields[schema]:
            value = values[field]
            if type_text == "float":
                value = float(value)
            record[field] = value
        data[key] = record
    return json.dumps(data, indent=1) + "\n"


def main():
    return outputs.write_documents({os.path.basename(OUT): build()}, os.path.dirname(OUT), 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
