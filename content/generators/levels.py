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
        [rect("Card", size=(600, 300), components=[{"type": "Canvas"}, {"type": "Image"}],
              children=[text("Text", value="Drive into the marked bay and stop. Tap to go on.")])], self_made=True)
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


def tween(name, tween_name, children=None, active=True):
    # Shown at full size, hidden at none: the scales default to zero.
    return rect(name, components=[{"type": "UITween", "fields": {"tweenName": tween_name, "tweenType": "uiScale",
                                                                   "showStartScale": [0, 0, 0],
                                                                   "showTargetScale": [1, 1, 1],
                                                                   "hideScale": [0, 0, 0]}}],
                children=children, active=active)


def button(name, method, pos=(0, 0)):
    return parts.button(name, parts.rect_transform((160, 60), pos), [parts.call("Rules", "CarParkGameRule", method)])


def counter(name, pos=(0, 0), value=""):
    # A bonus text that can count up to a new value.
    o = text(name, pos, value)
    o["components"].append({"type": "TextChangeAnimation", "fields": {"changeTime": 1}})
    return o


# Coins of the win screen's one-use extra reward.
EXTRA_REWARD = 100


def extra_reward_button(panel, pos=(0, -180)):
    # A watched video pays at once; the counters and the +N only show it. The whole offer shrinks away
    # after one use; its button hides while no video is ready.
    me = panel + "/WinOverButton/Extra"
    return rect("Extra", pos, (240, 60), [
        {"type": "RewardMoneyScript", "fields": {
            "rewardcoinnum": EXTRA_REWARD, "showMoney": {"ref": panel + "/ExtraMoney", "component": "Text"},
            "Oextrat": {"ref": panel + "/ExtraBonus", "component": "TextChangeAnimation"},
            "Totaltext": {"ref": panel + "/TotalBonus", "component": "TextChangeAnimation"}}},
        {"type": "WatchADsGetRewardNoWait", "fields": {
            "watchAdButton": {"ref": me + "/Watch", "component": "Button"},
            "OnReward": [{"target": {"ref": me, "component": "RewardMoneyScript"}, "method": "LevelRewardMultiply"}]}}],
        [parts.button("Watch", parts.rect_transform((240, 60)), children=[
            rect("Label", components=[parts.text("+%d VIDEO" % EXTRA_REWARD, raycast=False)])])])


def skip_button(path, pos=(0, -320)):
    # A watched video moves on to the next level from the fail screen.
    video = {"ref": path, "component": "RewardWatchAdButton"}
    return rect(path.split("/")[-1], pos, (160, 60), [
        {"type": "Image"}, {"type": "RewardWatchAdButton"},
        {"type": "WatchADsToSkipLevel", "fields": {"watchADToSkipLevel": video}},
        {"type": "Button", "fields": {"onClick": [{"target": video, "method": "OnClickWatchVideo"}]}}])


HUD_TWEENS = ["ShowInfo", "OverHide", "Pause", "OilShow", "FristView", "ArrowTargetAnim", "MissionTip", "FireButton",
              "ShowStar1", "ShowStar2", "ShowStar3"]


def ingame_scene():
    hud = "HUD"
    rules_fields = {
        "followCamera": ref("ZorelCamera", "SmoothFollow"),
        "arrow": ref("MissionArrow", "MissionArrow"),
        "ingameMission": ref("InGameMission", "InGameMission"),
        "cameraList": ["Camera", "CameraCar2", "CameraCar3"],
        "cameraListPlane": ["Camera", "CameraDanjia", "FristView"],
        "uiCtrl": ref(hud, "CarParkUICtrl"),
        "gameState": "running",
        "landCamera": "LandCamera",
        "freeModeShow": ref(hud + "/FreeMode"),
        "proModeShow": ref(hud + "/ProMode"),
        "freeModeUnLockTip": ref(hud + "/FreeModeUnLockTip"),
        "blackPanel": ref(hud + "/BlackPanel", "Image"),
        "oilFill": ref(hud + "/FreeMode/OilFill", "Image"),
        "freeModeTaskText": ref(hud + "/FreeMode/TaskText", "Text"),
        "FreeModeReward": ref(hud + "/FreeMode/Reward", "Text"),
        "FreeModeRewardMoney": 0,
        "trafficSystem": ref("Traffic", "EasyTrafficSystem"),
        "promodePanel": ref(hud + "/ProMode"),
        "paitentsNum": ref(hud + "/ProMode/Patients", "Text"),
    }
    t = lambda name: ref(hud + "/" + name, "Text")  # noqa: E731
    ui_fields = {
        "gameRule": ref("Rules", "CarParkGameRule"),
        "gameTimeText": t("ProMode/Time"), "gameTimeText2": t("ProMode/TimeShort"), "infoText": t("ShowInfo/Info"),
        "waterBar": ref(hud + "/WaterBar", "Image"),
        "pause": ref(hud + "/PausePanel"), "win": ref(hud + "/WinPanel"), "fail": ref(hud + "/FailPanel"),
        "starBonue": t("WinPanel/StarBonus"), "timeBonus": t("WinPanel/TimeBonus"),
        "totalBonus": t("WinPanel/TotalBonus"), "starInfo": t("WinPanel/StarInfo"),
        "timeInfo": t("WinPanel/TimeInfo"), "speedText": t("Speed"), "heightText": t("Height"),
        "failClass": t("FailPanel/Reason"), "blackmask": ref(hud + "/BlackMask"),
        "heightImage": ref(hud + "/HeightBar", "Image"), "speedImage": ref(hud + "/SpeedBar", "Image"),
        "ObjectInPromode": [ref(hud + "/ProMode")], "ObjectInFreeMode": [ref(hud + "/FreeMode")],
    }
    hud_children = [
        rect("BlackPanel", size=(4000, 4000), components=[{"type": "Image"}]),
        rect("BlackMask", size=(4000, 4000), components=[{"type": "Image"}]),
        text("Speed", (-300, -40)), text("Height", (-300, -100)),
        rect("SpeedBar", components=[{"type": "Image", "fields": {"type": "Filled"}}]),
        rect("HeightBar", components=[{"type": "Image", "fields": {"type": "Filled"}}]),
        rect("WaterBar", components=[{"type": "Image", "fields": {"type": "Filled"}}]),
        rect("ProMode", children=[text("Time"), text("TimeShort"), text("Patients"),
                                  # The time to beat for the best star still in reach.
                                  rect("StarTimer", (0, -60), components=[
                                      {"type": "Text"}, {"type": "ShowUIStarsContr", "fields": {
                                          "carParkGameRule": ref("Rules", "CarParkGameRule"),
                                          "StarText": ref(hud + "/ProMode/StarTimer", "Text")}}])]),
        rect("FreeMode", children=[rect("OilFill", components=[{"type": "Image", "fields": {"type": "Filled"}}]),
                                   text("TaskText"), text("Reward")]),
        rect("FreeModeUnLockTip", active=False),
        # The fuel gauge of free ride; it opens the refuel panel when the tank runs dry.
        rect("OilPanel", (400, 300), components=[{"type": "OiShowlPanel", "fields": {
            "pesentText": ref(hud + "/OilPanel/Percent", "Text"), "pesentImage": ref(hud + "/OilPanel/Fill", "Image"),
            "remainText": ref(hud + "/OilPanel/Remain", "Text"), "warningFlag": ref(hud + "/OilPanel/Warning")}}],
             children=[rect("Fill", components=[{"type": "Image", "fields": {"type": "Filled"}}]), text("Percent"),
                       text("Remain", (0, -40)), rect("Warning", active=False, components=[{"type": "Image"}])]),
        tween("ShowInfo", "ShowInfo", [text("Info")]),
        rect("PausePanel", active=False, components=[{"type": "UITween", "fields": {"tweenName": "Pause"}}],
             children=[button("Resume", "HidePause"), button("Menu", "OnMenu", (0, -80)),
                       button("Retry", "OnReset", (0, -160))]),
        rect("FailPanel", active=False, components=[{"type": "UITween", "fields": {"tweenName": "Fail"}}],
             children=[text("Reason"), button("Retry", "OnReset", (0, -80)), button("Menu", "OnMenu", (0, -160)),
                       button("LevelSelect", "OnLevelSelect", (0, -240)), skip_button(hud + "/FailPanel/Skip")]),
        rect("WinPanel", active=False, components=[{"type": "UITween", "fields": {"tweenName": "win"}}], children=[
            tween("Star1", "Star1"), tween("Star2", "Star2"), tween("Star3", "Star3"),
            text("StarBonus"), text("TimeBonus"), counter("TotalBonus"), text("StarInfo"), text("TimeInfo"),
            counter("ExtraBonus", (0, -40), "0"),
            # The +N of the extra reward; its tween brings it up each time it pays.
            rect("ExtraMoney", (0, 40), active=False, components=[
                {"type": "Text", "fields": {"text": "+0"}},
                {"type": "UITween", "fields": {"tweenName": "ExtraMoney", "tweenType": "uiScale",
                                               "showStartScale": [0, 0, 0], "showTargetScale": [1, 1, 1],
                                               "hideScale": [0, 0, 0], "showTime": 0.3}}]),
            tween("WinOver", "winOver"),
            # Side by side under the panel, so a tap finds the button it aims at.
            tween("WinOverButton", "winOverButton", [button("Next", "OnNextLevel", (270, -100)),
                                                     button("Retry", "OnReset", (90, -100)),
                                                     button("LevelSelect", "OnLevelSelect", (-90, -100)),
                                                     button("Menu", "OnMenu", (-270, -100)),
                                                     extra_reward_button(hud + "/WinPanel")])]),
        # A row in the top left corner: stacked on one spot, only the last of them could be tapped.
        rect("Buttons", (-350, 300), children=[button("Pause", "ShowPause", (-180, 0)),
                                               button("Camera", "CameraNextChange"),
                                               button("Recover", "RecoverCarPosition", (180, 0))]),
    ] + [tween("Tween" + n, n) for n in HUD_TWEENS if n not in ("ShowInfo", "Pause")]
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
        {"name": hud, "transform": {"type": "RectTransform"},
         "components": [{"type": "Canvas"}, {"type": "CarParkUICtrl", "fields": ui_fields}],
         "children": hud_children},
        {"name": "Rules", "components": [{"type": "CarParkGameRule", "fields": rules_fields}]},
    ] + helicopter_levels.scene_objects()}


TIPS = ["Follow the arrow to the next task.", "Slow down before the bay: it wants you nearly stopped.",
        "Press the camera button to change the view.", "Stuck? The recover button puts you back on the road.",
        "The helicopter lands with the rotor stopped: let the power run down."]


def tip_template(name, message):
    return rect(name, size=(600, 300), components=[{"type": "Canvas"}, {"type": "Image"}],
                children=[text("Text", value=message)])


def free_ride_tip():
    # The whole tip is the close button: a tap anywhere on it puts free ride back to full speed.
    tip = tip_template("FreeModeEnterTip", "Free ride: drive anywhere. Tap to start.")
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
        # A filled image over the screen's lower middle shows the hold's progress.
        docs["resources/%s.json" % name] = rect(name, (0, -200), (300, 30), [
            {"type": "Canvas"}, {"type": "ParkInfo", "fields": {"bar": {"ref": name + "/Fill", "component": "Image"}}}],
            [rect("Fill", size=(300, 30), components=[{"type": "Image", "fields": {"type": "Filled", "fillAmount": 0}}])])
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
    return docs


def main():
    return outputs.write_documents(documents(), CONTENT, 1, sys.argv, ensure_ascii=False)


if __name__ == "__main__":
    sys.exit(main())
