#!/usr/bin/env python3
"""Writes the level content: the mission node templates Node/*, the bay bars ParkInfo and
ParkCarInfo, the level templates Level/Level1..Level40 and Level/LevelFree, and the scene ingame.

Each level template is the node list of one row of the level table (level_table.py).

Usage: levels.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
import outputs  # noqa: E402  (the shared write-or-check step)
import content_parts as parts  # noqa: E402  (the shared document builders)
from content_parts import box, rect, ref  # noqa: E402
import vehicles  # noqa: E402  (the helicopter control set is shared with the vehicle test scene)
import level_table  # noqa: E402  (one row per level)
import bus_levels  # noqa: E402  (people and bus stops)
import rescue_levels  # noqa: E402  (the patients' bays and animators)
import stunt_levels  # noqa: E402  (ramps, stars and the stunt counter)
import level_weather  # noqa: E402  (the weather presets, sky and water)
import helicopter_levels  # noqa: E402  (helicopter task templates)
import sounds  # noqa: E402  (the level's audio manager)
import hud  # noqa: E402  (the level scene's heads-up display)
import world_art  # noqa: E402  (the look of the nodes, the level scene and each level's world)
import level_props  # noqa: E402  (the props around the tasks)


def entry(template, depth, position=(0, 0, 0), data=(), first=False):
    return {"name": template.split("/")[-1], "position": list(position), "angle": [0, 0, 0], "scale": [1, 1, 1],
            "depth": depth, "prefab": template, "isFirsrOfChild": first,
            "exData": [{"Name": n, "type": t, "value": v} for (n, t, v) in data]}


def named(name, *more):
    return [("nodeName", "System.String", name)] + list(more)


def level_nodes(row):
    """The node list of a row of the level table."""
    nodes = [entry(t.template, 0, t.at or (0, 0, 0), named(t.name, *t.data) if t.name else t.data, t.first)
             for t in row.tasks]
    if row.snow:
        # After the last node, out of the mission chain: the snow effects the level's builder switches.
        nodes.append(entry("Weather/SnowEffects", 0))
    return nodes + level_props.nodes(row)


def dress_level(row, doc):
    """The level template with its snow builder, for the snowy levels."""
    if row.snow:
        doc["components"].append({"type": "LevelCreater_Helicopter", "fields": {"SnowType": row.snow}})
    return doc


def level(name, nodes):
    return {"name": name, "components": [
        {"type": "EasyPrefabNode", "fields": {"assetName": name, "AutoCreat": True, "nodeList": nodes}}]}


def node_template(kind, components, children=None, self_made=False):
    doc = {"name": kind, "components": [{"type": "EasyPrefabNode",
                                         "fields": {"assetName": kind, "CreatBySelf": self_made}}] + components}
    if children:
        doc["children"] = children
    return doc


def bay_children(root, area, fields):
    return [{"name": "Bay", "components": [
        {"type": area, "fields": dict(fields, center={"ref": root + "/Bay/Center", "component": "ParkTriger"})}],
        "children": [{"name": "Center", "components": [box((5, 4, 8), (0, 2, 0), True), {"type": "ParkTriger"}]}]}]


def node_templates():
    t = {}
    for kind in ("NoUseNode", "SuccessNode"):
        t[kind] = node_template(kind, [{"type": kind}])
    t["ChangeDriveNode"] = node_template("ChangeDriveNode", [{"type": "ChangeDriveNode"}])
    t["SetCarPositionNode"] = node_template("SetCarPositionNode", [{"type": "SetCarPositionNode",
                                                                    "fields": {"isCar": True}}], self_made=True)
    t["TipNode"] = node_template(
        "TipNode", [{"type": "TipNode", "fields": {"isNext": True, "tip": {"ref": "TipNode/Card"}}}],
        [tip_template("Card", "Drive into the marked bay and stop.")], self_made=True)
    t["GuidePointNode"] = node_template(
        "GuidePointNode", [box((8, 4, 6), (0, 2, 0), True),
                           {"type": "GuidePointNode", "fields": {"view": {"ref": "GuidePointNode/View"}}}],
        [{"name": "View"}], self_made=True)
    t["ParkCarNode"] = node_template(
        "ParkCarNode", [{"type": "ParkCarNode", "fields": {"parckAre": {"ref": "ParkCarNode/Bay",
                                                                       "component": "ParkCarArea"}}}],
        bay_children("ParkCarNode", "ParkCarArea", {"isCar": True, "completeTime": 2}), self_made=True)
    t["ParkPlaneNode"] = node_template(
        "ParkPlaneNode", [{"type": "ParkCarNode", "fields": {"parckAre": {"ref": "ParkPlaneNode/Bay",
                                                                         "component": "ParkArea"}}}],
        bay_children("ParkPlaneNode", "ParkArea", {"needLanded": True, "completeTime": 2}), self_made=True)
    # Free ride ends by driving into this zone (a career level would count it as an accident).
    t["ExitZone"] = node_template("ExitZone", [box((16, 6, 16), (0, 3, 0), True), {"type": "DeadZone"}],
                                  [{"name": "View"}])
    t.update(bus_levels.node_templates())
    t.update(helicopter_levels.node_templates())
    return t


def text(name, pos=(0, 0), value=""):
    return rect(name, pos, components=[parts.text(value)])


def ingame_scene():
    rules_fields = {
        "followCamera": ref("ZorelCamera", "SmoothFollow"),
        "arrow": ref("MissionArrow", "MissionArrow"),
        "ingameMission": ref("InGameMission", "InGameMission"),
        "cameraList": ["Camera", "CameraCar2", "CameraCar3"],
        "cameraListPlane": ["Camera", "CameraDanjia", "FristView"],
        "gameState": "running",
        "landCamera": "LandCamera",
        "FreeModeRewardMoney": 0,
        "trafficSystem": ref("Traffic", "EasyTrafficSystem"),
    }
    rules_fields.update(hud.rules_fields())
    plane_controls = next(o for o in vehicles.vehicle_test_scene()["objects"] if o["name"] == "PlaneControls")
    return {"name": "ingame", "objects": [
        {"name": "Ground", "transform": {"localPosition": [0, -0.5, 0]}, "components": [box((2000, 1, 2000))]},
        {"name": "ZorelCamera", "template": "Camera/ZorelCamera"},
        {"name": "MissionArrow", "components": [{"type": "MissionArrow"}]},
        {"name": "InGameMission", "components": [{"type": "InGameMission"}]},
        # The traffic manager keeps the recovery point; its road lies well off the levels' course.
        {"name": "Traffic", "template": "VehicleTest/RoadLoop", "transform": {"localPosition": [-600, 0, 0]}},
        {"name": "DriveCarChange", "components": [{"type": "DriveCarChange", "fields": {
            "nowDrivetype": "nothing", "PlaneUserUI": [ref("PlaneControls")],
            "allPeople": [ref("DriveCarChange/Patient1"), ref("DriveCarChange/Patient2")]}}],
         "children": [{"name": "Patient1", "active": False}, {"name": "Patient2", "active": False}]},
        plane_controls,
        hud.canvas(),
        {"name": "Rules", "components": [{"type": "CarParkGameRule", "fields": rules_fields}]},
        sounds.level_audio_manager(),
    ]}


TIPS = ["Follow the arrow to the next task.", "Slow down before the bay: it wants you nearly stopped.",
        "Press the camera button to change the view.", "Stuck? The recover button puts you back on the road.",
        "The helicopter lands with the rotor stopped: let the power run down."]


def tip_template(name, message, hint="TAP TO GO ON", order=20):
    # The level waits while a tip shows (any tap goes on): the level dimmed behind a dark plate with
    # the tip and how to go on, over the HUD like the level's panels (sorting `order`), high and
    # narrow enough to leave the free ride's pads beside it. The root's canvas fills the screen, so its
    # image is the dimming and the plate holds the words.
    scaler = {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                 "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}}
    plate = rect("Plate", (0, 60), (640, 220), components=[{"type": "Image", "fields": {
        "sprite": "UI/Panel/Panel", "type": "Sliced", "color": [0.08, 0.1, 0.14, 0.92], "raycastTarget": False}}],
        children=[rect("Text", (0, 28), (600, 110), [parts.text(message, 32, "MiddleCenter", raycast=False)]),
                  rect("Hint", (0, -66), (600, 40), [parts.text(hint, 24, "MiddleCenter", [1, 0.88, 0.3, 1],
                                                                raycast=False)])])
    canvas = {"type": "Canvas", "fields": {"sortingOrder": order}} if order else {"type": "Canvas"}
    return rect(name, components=[canvas, scaler,
                                  {"type": "Image", "fields": {"color": [0, 0, 0, 0.45]}}],
                children=[plate])


def free_ride_tip():
    # The whole tip is the close button: a tap anywhere on it puts free ride back to full speed.
    # Under the ride pads (their canvas is at 1), which take presses while it shows.
    tip = tip_template("FreeModeEnterTip", "Free ride: drive anywhere.", "TAP TO START", order=None)
    tip["transform"].update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    tip["components"] += [{"type": "DestoryFreeModeTip"}, {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": ".", "component": "DestoryFreeModeTip"}, "method": "OnClickDestory"}]}}]
    return tip


def trigger_area(doc, offset):
    """(width, length) of the trigger box that marks a site `offset` from a node template's origin:
    its bay's, or its own at the origin; a child's placed at the offset otherwise."""
    children = {c["name"]: c for c in doc.get("children", [])}
    if tuple(offset) == (0, 0, 0):
        bay = children.get("Bay", {})
        objects = [next((c for c in bay.get("children", []) if c["name"] == "Center"), None), doc]
    else:
        objects = [c for c in children.values() if c.get("transform", {}).get("localPosition") == list(offset)]
    for o in objects:
        for c in (o or {}).get("components", []):
            if c["type"] == "BoxCollider" and c["fields"].get("isTrigger"):
                size = c["fields"]["size"]
                return (float(size[0]), float(size[2]))
    return None


def check_sites(templates):
    """The table's site areas, which a level's world is laid out by, are its node templates' triggers.
    templates: {template path: document}."""
    for n in level_table.NUMBERS:
        for t in level_table.level(n).tasks:
            for kind, offset, size, _ in t.sites:
                area = trigger_area(templates[t.template], offset) if size is not None else None
                if area != size:
                    raise SystemExit("level %s: the %s of %s is %s in the table but %s in its template"
                                     % (n, kind, t.template, size, area))


def documents():
    docs = {}
    templates = node_templates()
    check_sites(dict({"Node/" + kind: doc for kind, doc in templates.items()}, **rescue_levels.templates()))
    for kind, doc in templates.items():
        docs["resources/Node/%s.json" % kind] = doc
    for name in ("ParkInfo", "ParkCarInfo"):
        # A filled image over the screen's lower middle shows the hold's progress; it shows only, so
        # a finger on a control under it (a small screen) still reaches the control.
        docs["resources/%s.json" % name] = rect(name, (0, -200), (300, 30), [
            {"type": "Canvas"}, {"type": "ParkInfo", "fields": {"bar": {"ref": name + "/Fill", "component": "Image"}}}],
            [rect("Fill", size=(300, 30), components=[{"type": "Image", "fields": {
                "sprite": "UI/Panel/Bar", "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0,
                "color": [0.35, 0.85, 0.45, 1], "raycastTarget": False}}])])
    for row in level_table.CAREER:
        doc = level("Level%d" % row.number, level_nodes(row))
        docs["resources/Level/Level%d.json" % row.number] = dress_level(row, doc)
    docs["resources/Level/LevelFree.json"] = level("LevelFree", level_nodes(level_table.FREE))
    for i, tip in enumerate(TIPS, start=2):
        docs["resources/Tips/Tip%d.json" % i] = tip_template("Tip%d" % i, tip)
    docs["resources/FreeModeEnterTip.json"] = free_ride_tip()
    docs["resources/Mission.json"] = rect("Mission", size=(400, 80), components=[{"type": "Canvas"}],
                                          children=[text("Text")])
    docs["resources/MissionArrow.json"] = {"name": "MissionArrow", "components": [{"type": "MissionArrow"}]}
    docs["scenes/ingame.json"] = level_weather.dress_ingame(rescue_levels.dress_ingame(ingame_scene()))
    docs.update(bus_levels.documents())
    docs.update(rescue_levels.documents())
    docs.update(stunt_levels.documents())
    docs.update(level_weather.documents())
    docs.update(helicopter_levels.documents())
    docs.update(level_props.documents())
    return hud.mark_targets(world_art.dress(docs))


def main():
    return outputs.write_documents(documents(), CONTENT, 1, sys.argv, ensure_ascii=False)


if __name__ == "__main__":
    sys.exit(main())
