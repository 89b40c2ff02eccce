"""The stunt templates levels.py writes: the ramps, stars, crushable car and road cone under Stunt/,
the level's stunt counter Stunt/StuntSet and its pictures. Which levels use them is in level_table.py.
"""
import art
import stunt_art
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
        # The picture stands under the minimap, clear of the timer and the driving controls.
        rect("StuntCanvas", components=[{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {
            "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}}],
             children=[
            rect("StuntPicture", (-136, -335), (192, 96), [
                {"type": "Image", "fields": {"sprite": "UI/Panel/Panel", "raycastTarget": False}},
                {"type": "StuntImageLoader", "fields": {
                    "list": ["Stunt/Pictures/stunt_picture%d" % i for i in range(1, STUNT_PICTURES + 1)]}}],
                anchor=(1, 1)),
            rect("StuntInfo", components=[{"type": "StuntInfoShow", "fields": {
                "simpleText": ref("StuntSet/StuntCanvas/StuntInfo/Text", "Text")}}],
                children=[rect("Text", active=False, components=[{"type": "Text"}])])])])
    for i in range(1, STUNT_PICTURES + 1):
        t["Stunt/Pictures/stunt_texture%d" % i] = art.texture("Stunt/Pictures/stunt_texture%d.png" % i)
        t["Stunt/Pictures/stunt_picture%d" % i] = {"asset": "Sprite", "fields": {
            "texture": "Stunt/Pictures/stunt_texture%d" % i}}
    return t


def documents():
    docs = {"resources/%s.json" % path: doc for path, doc in templates().items()}
    for i, png in enumerate(stunt_art.pictures(), 1):
        docs["resources/Stunt/Pictures/stunt_texture%d.png" % i] = png
    return docs
