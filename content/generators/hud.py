"""The level scene's heads-up display, for levels.py (not a generator itself: it is not executable, so
scripts/check-generated passes it over): the HUD canvas with its texts, buttons, panels and minimap,
the fields of the rules and the UI controller that point into it, and the black flash.

The HUD is laid out for a 1280x720 reference screen that scales with the screen's height, so at 4:3
it is 960 units wide: the corners carry the controls, the top middle the level's texts, and nothing
interactable shares a spot with anything else. The panels (pause, fail, win) sit on a canvas above
the driving controls and the black flash, the dialogs' anchor above those.
"""

HUD = "HUD"
# Sorting orders: the driving controls' canvases are at 0 (MobileCarControl, PlaneControls). The
# flash sits under the panels: its timing runs on game time, so a pause during it must still show.
FLASH_ORDER = 15
PANELS_ORDER = 20
DIALOG_ORDER = 50

HUD_TWEENS = ["ShowInfo", "OverHide", "Pause", "OilShow", "FristView", "ArrowTargetAnim", "MissionTip", "FireButton",
              "ShowStar1", "ShowStar2", "ShowStar3"]

# Coins of the win screen's one-use extra reward.
EXTRA_REWARD = 100

PLATE = [0.08, 0.1, 0.14, 0.78]  # the dark plate under the HUD texts
BUTTON_BLUE = [0.2, 0.45, 0.85, 1]
BUTTON_GREEN = [0.2, 0.62, 0.3, 1]
BUTTON_ORANGE = [0.9, 0.58, 0.15, 1]


def ref(path, comp=None):
    return {"ref": path, "component": comp} if comp else {"ref": path}


def scaler():
    return {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                               "matchWidthOrHeight": 1}}


def rect(name, pos=(0, 0), size=(200, 60), components=(), children=None, active=True, anchor=(0.5, 0.5),
         stretch=False):
    t = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if stretch:
        t.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]})
    elif tuple(anchor) != (0.5, 0.5):
        t.update({"anchorMin": list(anchor), "anchorMax": list(anchor)})
    o = {"name": name, "transform": t, "components": list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def text_fields(value="", size=30, colour=(1, 1, 1, 1), align="MiddleCenter", bold=True):
    f = {"text": value, "fontSize": size, "color": list(colour), "alignment": align, "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    return f


def text(name, pos=(0, 0), value="", size=30, box=(240, 50), **kw):
    colour = kw.pop("colour", (1, 1, 1, 1))
    return rect(name, pos, box, [{"type": "Text", "fields": text_fields(value, size, colour)}], **kw)


def plate(name, pos, size, children, anchor=(0.5, 0.5), active=True, colour=PLATE):
    """A dark rounded plate (no raycast) that the texts on it read against."""
    return rect(name, pos, size, [{"type": "Image", "fields": {
        "sprite": "UI/Panel/Panel", "type": "Sliced", "color": list(colour), "raycastTarget": False}}],
        children, anchor=anchor, active=active)


def panel_image(colour=(0.1, 0.12, 0.18, 0.98)):
    return {"type": "Image", "fields": {"sprite": "UI/Panel/Panel", "type": "Sliced", "color": list(colour)}}


def overlay_canvas(order):
    return {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": order}}


def tween(name, tween_name, children=None, active=True, pos=(0, 0)):
    # Shown at full size, hidden at none: the scales default to zero.
    return rect(name, pos, components=[{"type": "UITween", "fields": {"tweenName": tween_name, "tweenType": "uiScale",
                                                                   "showStartScale": [0, 0, 0],
                                                                   "showTargetScale": [1, 1, 1],
                                                                   "hideScale": [0, 0, 0]}}],
                children=children, active=active)


def button(name, method, pos=(0, 0), caption=None, colour=BUTTON_BLUE, size=(160, 64)):
    return rect(name, pos, size, [
        {"type": "Image", "fields": {"sprite": "UI/Panel/Button", "type": "Sliced", "color": list(colour)}},
        {"type": "Button", "fields": {"onClick": [
            {"target": {"ref": "Rules", "component": "CarParkGameRule"}, "method": method}]}}],
        [text("Label", value=caption or name.upper(), size=26, box=size)])


def icon_button(name, method, pos, icon, anchor, size=90):
    return rect(name, pos, (size, size), [
        {"type": "Image", "fields": {"sprite": "UI/Hud/" + icon}},
        {"type": "Button", "fields": {"onClick": [
            {"target": {"ref": "Rules", "component": "CarParkGameRule"}, "method": method}]}}], anchor=anchor)


def counter(name, pos=(0, 0), value="", size=30):
    # A bonus text that can count up to a new value.
    o = text(name, pos, value, size)
    o["components"].append({"type": "TextChangeAnimation", "fields": {"changeTime": 1}})
    return o


def extra_reward_button(panel, pos):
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
        [rect("Watch", size=(240, 60), components=[
            {"type": "Image", "fields": {"sprite": "UI/Panel/Button", "type": "Sliced", "color": BUTTON_ORANGE}},
            {"type": "Button"}], children=[text("Label", value="+%d VIDEO" % EXTRA_REWARD, size=26, box=(240, 60))])])


def skip_button(path, pos=(0, -250)):
    # A watched video moves on to the next level from the fail screen.
    video = {"ref": path, "component": "RewardWatchAdButton"}
    return rect(path.split("/")[-1], pos, (260, 64), [
        {"type": "Image", "fields": {"sprite": "UI/Panel/Button", "type": "Sliced", "color": BUTTON_ORANGE}},
        {"type": "RewardWatchAdButton"},
        {"type": "WatchADsToSkipLevel", "fields": {"watchADToSkipLevel": video}},
        {"type": "Button", "fields": {"onClick": [{"target": video, "method": "OnClickWatchVideo"}]}}],
        [text("Label", value="SKIP (VIDEO)", size=26, box=(260, 64))])


def rules_fields():
    """The level rules' fields that point into the HUD."""
    hud = HUD
    return {
        "uiCtrl": ref(hud, "CarParkUICtrl"),
        "freeModeShow": ref(hud + "/FreeMode"),
        "proModeShow": ref(hud + "/ProMode"),
        "freeModeUnLockTip": ref(hud + "/FreeModeUnLockTip"),
        "blackPanel": ref(hud + "/BlackPanel", "Image"),
        "oilFill": ref(hud + "/FreeMode/OilFill", "Image"),
        "freeModeTaskText": ref(hud + "/FreeMode/TaskText", "Text"),
        "FreeModeReward": ref(hud + "/FreeMode/Reward", "Text"),
        "promodePanel": ref(hud + "/ProMode"),
        "paitentsNum": ref(hud + "/ProMode/PatientsPlate/Patients", "Text"),
    }


def ui_fields():
    hud = HUD
    t = lambda name: ref(hud + "/" + name, "Text")  # noqa: E731
    return {
        "gameRule": ref("Rules", "CarParkGameRule"),
        "gameTimeText": t("ProMode/TimePlate/Time"), "gameTimeText2": t("ProMode/TimeShort"), "infoText": t("ShowInfo/InfoPlate/Info"),
        "waterBar": ref(hud + "/Gauges/WaterBar", "Image"),
        "pause": ref(hud + "/PausePanel"), "win": ref(hud + "/WinPanel"), "fail": ref(hud + "/FailPanel"),
        "starBonue": t("WinPanel/StarBonus"), "timeBonus": t("WinPanel/TimeBonus"),
        "totalBonus": t("WinPanel/TotalBonus"), "starInfo": t("WinPanel/StarInfo"),
        "timeInfo": t("WinPanel/TimeInfo"), "speedText": t("Gauges/Speed"), "heightText": t("Gauges/Height"),
        "failClass": t("FailPanel/Reason"), "blackmask": ref(hud + "/BlackMask"),
        "heightImage": ref(hud + "/Gauges/HeightBar", "Image"), "speedImage": ref(hud + "/Gauges/SpeedBar", "Image"),
        "ObjectInPromode": [ref(hud + "/ProMode")], "ObjectInFreeMode": [ref(hud + "/FreeMode")],
    }


def filled(name, pos, size, colour, active=True):
    return rect(name, pos, size, [{"type": "Image", "fields": {
        "sprite": "UI/Panel/Bar", "type": "Filled", "fillMethod": "Horizontal", "fillOrigin": 0,
        "color": list(colour), "raycastTarget": False}}], active=active)


def caption(name, pos, value, box=(200, 24)):
    return text(name, pos, value, 18, box, colour=(0.75, 0.82, 0.9, 1))


def gauges():
    # Speed, height and the distance to the task in the bottom left corner, between the steering
    # arrows below and the car's switches (in flight, the helicopter's cross) above, so the vehicle
    # in the middle stays in view.
    hud = HUD

    def bar_fill(name, y, colour, height=10):
        return rect(name, (0, y), (220, height), [{"type": "Image", "fields": {
            "sprite": "UI/Panel/Bar", "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0,
            "color": list(colour), "raycastTarget": False}}])

    return plate("Gauges", (150, 274), (260, 172), anchor=(0, 0), children=[
        caption("SpeedCaption", (-60, 66), "SPEED", (120, 24)),
        text("Speed", (40, 66), "0KM/H", 32, (160, 40)),
        bar_fill("SpeedBar", 38, (0.35, 0.85, 0.45, 1)),
        caption("HeightCaption", (-60, 4), "HEIGHT", (120, 24)),
        text("Height", (40, 4), "0M", 32, (160, 40)),
        bar_fill("HeightBar", -24, (0.4, 0.7, 1, 1)),
        bar_fill("WaterBar", -40, (0.5, 0.8, 1, 1), 8),
        caption("DistanceCaption", (-60, -66), "TO TASK", (120, 24)),
        rect("Distance", (40, -66), (160, 40), [{"type": "Text", "fields": text_fields("", 32, (1, 0.88, 0.3, 1))},
                                                {"type": "TaskDistanceText", "fields": {
                                                    "text": ref(hud + "/Gauges/Distance", "Text")}}]),
    ])


def pro_mode():
    # The career's texts at the top middle: the time left, the patients saved, the next star's time.
    hud = HUD
    return rect("ProMode", (0, -70), (440, 120), anchor=(0.5, 1), children=[
        plate("TimePlate", (0, 25), (300, 64), [text("Time", value="Time:00:00", size=40, box=(300, 64))]),
        text("TimeShort", active=False),
        plate("PatientsPlate", (0, -30), (300, 40), [
            caption("Caption", (-80, 0), "PATIENTS", (120, 30)),
            text("Patients", (70, 0), "", 28, (140, 40))]),
        # The time to beat for the best star still in reach.
        rect("StarTimer", (0, -72), (300, 36), components=[
            {"type": "Text", "fields": text_fields("", 24, (1, 0.88, 0.3, 1))},
            {"type": "ShowUIStarsContr", "fields": {
                "carParkGameRule": ref("Rules", "CarParkGameRule"),
                "StarText": ref(hud + "/ProMode/StarTimer", "Text")}}])])


def free_mode():
    return plate("FreeMode", (0, -60), (380, 100), anchor=(0.5, 1), children=[
        caption("FuelCaption", (-140, 26), "FUEL", (80, 24)),
        rect("OilTrack", (40, 26), (260, 18), [{"type": "Image", "fields": {
            "sprite": "UI/Panel/Bar", "type": "Sliced", "color": [0, 0, 0, 0.5], "raycastTarget": False}}]),
        filled("OilFill", (40, 26), (260, 18), (1, 0.7, 0.2, 1)),
        text("TaskText", (-40, -18), "", 24, (280, 36)),
        text("Reward", (140, -18), "", 26, (90, 36), colour=(1, 0.88, 0.3, 1))])


def oil_panel():
    # The fuel gauge of free ride; it opens the refuel panel when the tank runs dry.
    hud = HUD
    return plate("OilPanel", (-130, -330), (220, 76), anchor=(1, 1), children=[
        caption("Caption", (-70, 18), "FUEL", (80, 24)),
        rect("Fill", (20, 18), (140, 14), [{"type": "Image", "fields": {
            "sprite": "UI/Panel/Bar", "type": "Filled", "fillMethod": "Horizontal", "color": [1, 0.7, 0.2, 1],
            "raycastTarget": False}}]),
        text("Percent", (-50, -16), "", 24, (110, 32)),
        text("Remain", (50, -16), "", 22, (110, 32)),
        rect("Warning", (96, 18), (20, 20), active=False, components=[{"type": "Image", "fields": {
            "sprite": "UI/Panel/Bar", "color": [0.95, 0.2, 0.15, 1], "raycastTarget": False}}])],
        ) | {"components": [
            {"type": "Image", "fields": {"sprite": "UI/Panel/Panel", "type": "Sliced", "color": PLATE,
                                         "raycastTarget": False}},
            {"type": "OiShowlPanel", "fields": {
                "pesentText": ref(hud + "/OilPanel/Percent", "Text"),
                "pesentImage": ref(hud + "/OilPanel/Fill", "Image"),
                "remainText": ref(hud + "/OilPanel/Remain", "Text"),
                "warningFlag": ref(hud + "/OilPanel/Warning")}}]}


def modal(name, tween_name, size, title, children):
    """A panel in the middle of the screen on its own canvas above the driving controls."""
    return rect(name, active=False, size=size, components=[
        overlay_canvas(PANELS_ORDER), panel_image(),
        {"type": "UITween", "fields": {"tweenName": tween_name}}],
        children=[text("Title", (0, size[1] / 2 - 40), title, 40, (size[0], 56))] + children)


def minimap():
    # Twice the template's scale: the first levels' bays, 25 units ahead, sit well clear of the car.
    return {"name": "MiniMap", "template": "MiniMap/MiniMapPanel",
            "components": [{"type": "MiniMap", "override": True, "fields": {"scale": 2}}]}


def black_screen(path=HUD + "/BlackScreen"):
    """The flash of a vehicle change, a recovery or a rescue scene at `path`: black at once, fading
    out, the pending change made at its darkest."""
    return rect(path.split("/")[-1], stretch=True, components=[
        overlay_canvas(FLASH_ORDER),
        {"type": "Image", "fields": {"color": [0, 0, 0, 0], "raycastTarget": False}},
        {"type": "UITween", "fields": {"tweenName": "BlackScreen", "tweenType": "uiColor", "showTime": 1,
                                       "showStartColor": [0, 0, 0, 1], "showTargetColor": [0, 0, 0, 0],
                                       "hideColor": [0, 0, 0, 0]}},
        {"type": "BlackScreen", "fields": {"blackimage": ref(path, "Image")}}])


def dialog_anchor():
    # Dialogs ("Dialog") open under this anchor, on top of everything but the flash.
    return rect("FWindow", stretch=True, components=[
        overlay_canvas(DIALOG_ORDER), {"type": "FinalPosition", "fields": {"positionType": "FWindow"}}])


def hud_children():
    hud = HUD
    top_left = (0, 1)
    return [
        rect("BlackPanel", stretch=True, components=[{"type": "Image", "fields": {
            "color": [0, 0, 0, 1], "raycastTarget": False}}]),
        rect("BlackMask", stretch=True, components=[{"type": "Image", "fields": {
            "color": [0, 0, 0, 1], "raycastTarget": False}}]),
        gauges(),
        pro_mode(),
        free_mode(),
        rect("FreeModeUnLockTip", active=False),
        oil_panel(),
        minimap(),
        hidden(tween("ShowInfo", "ShowInfo", [rect("InfoPlate", (0, 150), (640, 70), [{"type": "Image", "fields": {
            "sprite": "UI/Panel/Panel", "type": "Sliced", "color": PLATE, "raycastTarget": False}}],
            [text("Info", value="", size=32, box=(620, 70))])])),
        modal("PausePanel", "Pause", (460, 420), "PAUSED", [
            button("Resume", "HidePause", (0, 60), colour=BUTTON_GREEN, size=(260, 70)),
            button("Menu", "OnMenu", (0, -30), size=(260, 70)),
            button("Retry", "OnReset", (0, -120), size=(260, 70))]),
        modal("FailPanel", "Fail", (560, 560), "FAILED", [
            text("Reason", (0, 150), "", 30, (500, 50), colour=(1, 0.75, 0.7, 1)),
            button("Retry", "OnReset", (0, 70), colour=BUTTON_GREEN, size=(260, 64)),
            button("Menu", "OnMenu", (0, -10), size=(260, 64)),
            button("LevelSelect", "OnLevelSelect", (0, -90), "LEVELS", size=(260, 64)),
            skip_button(hud + "/FailPanel/Skip", (0, -170))]),
        # The buttons' row and the extra reward below it leave the point under the right of the row
        # free: the rating question that can come over this screen has its "No" there.
        modal("WinPanel", "win", (900, 520), "LEVEL COMPLETE", [
            tween("Star1", "Star1", [star()], pos=(-100, 132)), tween("Star2", "Star2", [star()], pos=(0, 138)),
            tween("Star3", "Star3", [star()], pos=(100, 132)),
            text("StarBonus", (-200, 72), "", 28, (380, 40)), text("TimeBonus", (200, 72), "", 28, (380, 40)),
            text("StarInfo", (-200, 38), "", 22, (380, 30)), text("TimeInfo", (200, 38), "", 22, (380, 30)),
            counter("TotalBonus", (0, -2), "", 40),
            counter("ExtraBonus", (0, -45), "0", 28),
            # The +N of the extra reward; its tween brings it up each time it pays.
            rect("ExtraMoney", (200, -45), active=False, components=[
                {"type": "Text", "fields": text_fields("+0", 32, (1, 0.88, 0.3, 1))},
                {"type": "UITween", "fields": {"tweenName": "ExtraMoney", "tweenType": "uiScale",
                                               "showStartScale": [0, 0, 0], "showTargetScale": [1, 1, 1],
                                               "hideScale": [0, 0, 0], "showTime": 0.3}}]),
            tween("WinOver", "winOver"),
            # Side by side under the panel, so a tap finds the button it aims at.
            tween("WinOverButton", "winOverButton", [button("Next", "OnNextLevel", (300, -100), colour=BUTTON_GREEN),
                                                     button("Retry", "OnReset", (100, -100)),
                                                     button("LevelSelect", "OnLevelSelect", (-100, -100), "LEVELS"),
                                                     button("Menu", "OnMenu", (-300, -100)),
                                                     extra_reward_button(hud + "/WinPanel", (0, -195))])]),
        # A row in the top left corner, one button beside the other.
        rect("Buttons", (0, 0), (0, 0), anchor=top_left, children=[
            icon_button("Pause", "ShowPause", (55, -55), "Pause", top_left, 80),
            icon_button("Camera", "CameraNextChange", (145, -55), "Camera", top_left, 80),
            icon_button("Recover", "RecoverCarPosition", (235, -55), "Recover", top_left, 80)]),
    ] + [tween("Tween" + n, n) for n in HUD_TWEENS if n not in ("ShowInfo", "Pause")] + [
        dialog_anchor(), black_screen()]


def hidden(o):
    """`o` at scale zero until its tween shows it."""
    o["transform"]["localScale"] = [0, 0, 0]
    return o


def star():
    return rect("Star", size=(80, 80), components=[{"type": "Image", "fields": {
        "sprite": "UI/Hud/Star", "raycastTarget": False}}])


def canvas():
    """The HUD object of the level scene."""
    return {"name": HUD, "transform": {"type": "RectTransform"},
            "components": [{"type": "Canvas"}, scaler(), {"type": "CarParkUICtrl", "fields": ui_fields()}],
            "children": hud_children()}


def target_marker():
    """The minimap marker of a task's target: a blinking dot kept inside the map's edges."""
    return {"type": "MiniMapPoint", "fields": {"type": "Other", "pointSptite": "UI/Hud/MapTarget", "width": 30,
                                               "height": 30, "alwaysShow": True, "flashPoint": True}}


def mark_targets(docs):
    """Gives every mission node template's bay or view (shown only while its task runs) a minimap
    marker, so the map shows where the task in hand is. `docs` maps output paths to documents."""
    for path, doc in docs.items():
        if not path.startswith("resources/Node/"):
            continue
        for child in doc.get("children", []):
            if child["name"] in ("Bay", "View"):
                child.setdefault("children", []).append({"name": "MapMarker", "components": [target_marker()]})
    return docs
