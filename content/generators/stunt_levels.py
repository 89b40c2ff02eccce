"""The stunt templates levels.py writes: the ramps, stars, crushable car and road cone under Stunt/,
the level's stunt counter Stunt/StuntSet and its pictures. Which levels use them is in level_table.py.
"""
import vehicle_art
from content_parts import box, rect, ref

STUNT_PICTURES = 8


def prop(kind, components, children=None):
    doc = {"name": kind, "components": [{"type": "EasyPrefabNode", "fields": {"assetName": kind}}] + components}
    if children:
        doc["children"] = children
    return doc


def templates():
    t = {}
    t["Stunt/StuntRamp"] = prop("StuntRamp", [box((6, 3, 2), (0, 1.5, 0), True),
                                              {"type": "StuntTrigger", "fields": {"stuntName": "Jump", "keepTime": 1}}],
                                vehicle_art.ramp(0.9))
    t["Stunt/SlowRamp"] = prop("SlowRamp", [box((6, 3, 2), (0, 1.5, 0), True),
                                            {"type": "StuntTrigger", "fields": {"stuntName": "Ramp", "slowMode": True}}],
                               vehicle_art.ramp(0.5))
    t["Stunt/Star"] = prop("Star", [box((2, 2, 2), (0, 1, 0), True),
                                    {"type": "StarItem", "fields": {"eatEffect": "Stunt/StarEatEffect"}}],
                           vehicle_art.star())
    t["Stunt/StarEatEffect"] = {"name": "StarEatEffect", "components": [{"type": "ParticleSystem"}]}
    t["Stunt/CrushCar"] = prop("CrushCar", [box((1.8, 1.2, 4), (0, 0.6, 0)),
                                            {"type": "CarItem", "fields": {
                                                "normalState": ref("CrushCar/Normal"),
                                                "breakState": ref("CrushCar/Broken"),
                                                "par": ref("CrushCar/Smoke", "ParticleSystem")}}],
                               [{"name": "Normal", "children": vehicle_art.car_shell(vehicle_art.CAR_SHAPES[0],
                                                                                     vehicle_art.MAT + "NpcGreen")},
                                {"name": "Broken", "transform": {"localScale": [1.05, 0.45, 1.0]},
                                 "children": vehicle_art.car_shell(vehicle_art.CAR_SHAPES[0],
                                                                   vehicle_art.MAT + "NpcGreen")},
                                {"name": "Smoke", "components": [{"type": "ParticleSystem"}]}])
    t["Stunt/RoadCone"] = prop("RoadCone", [box((0.5, 0.8, 0.5), (0, 0.4, 0)),
                                            {"type": "Rigidbody", "fields": {"mass": 5}},
                                            {"type": "RoadDyItem", "fields": {"itemName": "Cone", "destoryTime": 5}}],
                               vehicle_art.cone())
    # The level's stunt counter, the picture of the level and the pop-up list of completed stunts.
    t["Stunt/StuntSet"] = prop("StuntSet", [{"type": "StuntDetector"}], [
        rect("StuntCanvas", components=[{"type": "Canvas"}], children=[
            rect("StuntPicture", (0, 200), (256, 128), [
                {"type": "Image", "fields": {"sprite": "UI/Panel/Panel"}},
                {"type": "StuntImageLoader", "fields": {
                    "list": ["Stunt/Pictures/stunt_picture%d" % i for i in range(1, STUNT_PICTURES + 1)]}}]),
            rect("StuntInfo", components=[{"type": "StuntInfoShow", "fields": {
                "simpleText": ref("StuntSet/StuntCanvas/StuntInfo/Text", "Text")}}],
                children=[rect("Text", active=False, components=[{"type": "Text"}])])])])
    for i in range(1, STUNT_PICTURES + 1):
        shade = 0.2 + 0.1 * i
        t["Stunt/Pictures/stunt_texture%d" % i] = {"asset": "Texture2D", "fields": {
            "width": 4, "height": 4, "fill": [shade, 1 - shade, 0.5, 1]}}
        t["Stunt/Pictures/stunt_picture%d" % i] = {"asset": "Sprite", "fields": {
            "texture": "Stunt/Pictures/stunt_texture%d" % i}}
    return t


def documents():
    return {"resources/%s.json" % path: doc for path, doc in templates().items()}
