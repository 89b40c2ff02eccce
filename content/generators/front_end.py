#!/usr/bin/env python3
"""Writes the front end's templates under content/resources/: the lobby widgets (Widget/DailyPanel,
Widget/ShopPanle, Widget/SettingPanel, Widget/ModesSelectPanel), the refuel and lives panels
(OilAddCanvas, PPAddCanvas).

Usage: front_end.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import os
import sys

import content_parts as parts
import outputs
from content_parts import call, rect, ref

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RESOURCES = os.path.join(ROOT, "content", "resources")

# Daily coins per day of the row (normal claim; the video claim pays the same again).
DAILY_COINS = [100, 150, 200, 250, 300, 400, 600]


def label(name, value, font=28, **kw):
    return rect(name, components=[parts.text(value, font, "MiddleCenter", raycast=False)], **kw)


def button(name, calls, caption, color=(0.2, 0.45, 0.85, 1), extra=(), anchor=None, pos=(0, 0), size=(200, 60),
           active=True, children=()):
    b = parts.button(name, parts.rect_transform(size, pos, anchor), calls, color, extra,
                     [label("Label", caption, stretch=True)] + list(children), active)
    b["components"][0]["fields"].update({"sprite": "UI/Panel/Button", "type": "Sliced"})  # a plate, tinted
    return b


def close_button(widget):
    # Top right of the screen, on every lobby panel: pops the panel off the widget stack.
    return rect("Close", anchor=(1, 1), pos=(-70, -70), size=(100, 100), components=[
        {"type": "Image", "fields": {"color": [0.7, 0.2, 0.2, 1]}}, {"type": "Button"},
        {"type": "WidgetButton", "fields": {"widgetData": {"id": widget}}}],
        children=[label("Label", "X", 44, stretch=True)])


FREE_RIDE_PRICE = 3000  # coins to unlock free ride in the mode panel


def widget(name, widget_type, children, extra=(), dim=0.6, fields=None):
    kind = {"type": widget_type}
    if fields:
        kind["fields"] = fields
    # A canvas of its own above the screen it covers, so nothing of that screen takes its taps.
    return rect(name, stretch=True, components=[
        {"type": "Canvas", "fields": {"overrideSorting": True, "sortingOrder": 10}},
        {"type": "CanvasGroup"},
        {"type": "Druvex.Widget.UITween", "fields": {"tweenType": "CanvasGroupAlpha", "tweenName": name,
                                                     "showTime": 0.25, "hideTime": 0.25, "startAlpha": 0,
                                                     "showTargetAlpha": 1, "hideAlpha": 0}},
        kind] + list(extra),
        children=[rect("Background", stretch=True, components=[
            {"type": "Image", "fields": {"color": [0, 0, 0, dim]}}]),
            plate(name),
            label("Title", name_title(name), 36, anchor=(0.5, 1), pos=(0, -140), size=(600, 60))] + children)


# Each lobby panel's plate: its width and its top and bottom edges in pixels from the top of the
# 1280x720 screen. Under the top bar, behind everything the panel shows, so the garage's swatches
# and buttons do not show through between the panel's own pieces.
PLATES = {"DailyPanel": (1120, 100, 620), "ShopPanle": (760, 100, 650), "SettingPanel": (760, 100, 630),
          "ModesSelectPanel": (820, 100, 690)}


def plate(name):
    width, top, bottom = PLATES[name]
    return rect("Plate", anchor=(0.5, 1), pos=(0, -(top + bottom) / 2), size=(width, bottom - top), components=[
        {"type": "Image", "fields": {"sprite": "UI/Panel/Panel", "type": "Sliced", "color": [0.08, 0.1, 0.14, 0.94],
                                     "raycastTarget": False}}])


def name_title(name):
    return {"DailyPanel": "Daily Bonus", "ShopPanle": "Shop", "SettingPanel": "Settings",
            "ModesSelectPanel": "Choose a Mode"}[name]


def amount(text, cell):
    # A claimed amount rises out of its cell and fades there; the panel's +N flies to the wallet.
    me = {"ref": cell + "/" + text["name"]}
    text["components"].append({"type": "GetRewardAnim", "fields": {"targetText": me,
                                                                   "isMoneyReward": False}})
    return text


def daily_panel():
    cells = []
    for i, coins in enumerate(DAILY_COINS):
        path = "Days/Day%d" % (i + 1)
        cells.append(rect("Day%d" % (i + 1), pos=(-450 + 150 * i, 40), size=(130, 170), components=[
            {"type": "Image", "fields": {"color": [0.15, 0.2, 0.3, 1]}},
            {"type": "CoinItem", "fields": {
                "nomalRewardShow": {"ref": path + "/Normal"}, "ADRewardShow": {"ref": path + "/Video"},
                "hasGotRewardShow": {"ref": path + "/Got"},
                "nomalReward": {"ref": path + "/Normal", "component": "Text"},
                "ADReward": {"ref": path + "/Video", "component": "Text"},
                "dayText": {"ref": path + "/Day", "component": "Text"}, "sound": "GetReward",
                "icon": {"ref": path + "/Icon", "component": "Image"},
                "todayReward": [call(".", "RewardResponses", "CoinReward", coins)],
                "watchADsReward": [call(".", "RewardResponses", "CoinReward", coins)]}}],
            children=[rect("Icon", size=(60, 60), components=[
                          {"type": "Image", "fields": {"color": [0.95, 0.75, 0.2, 1], "raycastTarget": False}}]),
                      label("Day", "Day %d" % (i + 1), 24, pos=(0, 60), size=(130, 40)),
                      amount(label("Normal", str(coins), 30, size=(130, 50)), path),
                      amount(label("Video", "+%d" % coins, 24, pos=(0, -50), size=(130, 40), active=False), path),
                      label("Got", "OK", 30, pos=(0, -50), size=(130, 40), active=False)]))
    return widget("DailyPanel", "DailyPanelW", [
        rect("Days", stretch=True, children=cells),
        button("Claim", [call(".", "DailyBonusControl", "OnClickGetRewards")], "CLAIM", (0.2, 0.6, 0.3, 1),
               pos=(-150, -180), size=(240, 80)),
        button("ClaimVideo", [call("ClaimVideo", "RewardWatchAdButton", "OnClickWatchVideo")], "x2 VIDEO",
               (0.85, 0.6, 0.2, 1), [{"type": "RewardWatchAdButton"}], pos=(150, -180), size=(240, 80)),
        # The +N of a claim: copied from PlusText, it rises and flies to the lobby's coin label.
        label("PlusText", "+0", 40, pos=(0, -60), size=(200, 60), active=False),
        rect("CashAnim", active=False, components=[{"type": "GetRewardAnim", "fields": {"targetText": {"ref": "PlusText"}}}]),
        close_button("DailyPanel")],
        [{"type": "RewardResponses", "fields": {"cashAnim": {"ref": "CashAnim"},
                                                "cashAnimText": {"ref": "PlusText", "component": "Text"}}},
         {"type": "DailyBonusControl", "fields": {
             "dayList": [{"ref": "Days/Day%d" % (i + 1), "component": "CoinItem"} for i in range(len(DAILY_COINS))],
             "watchAdToGetMoreReward": {"ref": "ClaimVideo", "component": "RewardWatchAdButton"},
             "getRewardButton": {"ref": "Claim", "component": "Button"}}}])


def shop_video_offer():
    """The shop's 1000-coin video: its watch, no-video and wait faces are the named tweens the offer
    switches; the watch face shows only while a video is loaded, the no-video face explains why."""
    def face(name, caption, color, extra=(), children=()):
        # Hidden until the offer shows the face its state asks for.
        made = rect(name, stretch=True, components=[
            {"type": "Image", "fields": {"color": list(color)}},
            {"type": "UITween", "fields": {"tweenName": name, "tweenType": "uiScale", "showTime": 0.2,
                                          "hideTime": 0.2, "showStartScale": [0, 0, 0],
                                          "showTargetScale": [1, 1, 1], "hideScale": [0, 0, 0]}}] + list(extra),
            children=[label("Label", caption, 26, stretch=True)] + list(children))
        made["transform"]["localScale"] = [0, 0, 0]
        return made
    offer = "FreeCoins"
    return rect("FreeCoins", pos=(0, -230), size=(300, 80), components=[{"type": "ShopWacthAd", "fields": {
        "coinCount": 1000, "text": {"ref": offer + "/Wait/Minutes", "component": "Text"}}}], children=[
        face("WatchAd", "+1000 VIDEO", (0.2, 0.6, 0.3, 1), [
            {"type": "Button", "fields": {"onClick": [call(offer, "ShopWacthAd", "OnWatchVideo")]}},
            {"type": "ButtonVideoLoadDeal"}]),
        face("NoAdToWatch", "NO VIDEO YET", (0.4, 0.4, 0.45, 1), [
            {"type": "Button", "fields": {"onClick": [call(offer + "/NoAdToWatch", "NoADAvailable", "OnClick")]}},
            {"type": "NoADAvailable"}]),
        face("Wait", "NEXT VIDEO IN", (0.3, 0.3, 0.36, 1),
             children=[label("Minutes", "", 22, anchor=(0.5, 0), pos=(0, 14), size=(200, 26))])])


def shop_panel():
    return widget("ShopPanle", "ShopW", [
        rect("Coins", anchor=(0, 1), pos=(160, -50), size=(240, 60), components=[
            {"type": "Text", "fields": {"text": "0", "fontSize": 30, "raycastTarget": False}},
            {"type": "Coins", "fields": {"text": {"ref": "Coins", "component": "Text"}}}]),
        label("Offer", "Coins come from levels, the daily bonus and videos.", 26, size=(900, 60)),
        button("Video", [call("Video", "RewardWatchAdButton", "OnClickWatchVideo")], "FREE COINS",
               (0.85, 0.6, 0.2, 1), [{"type": "RewardWatchAdButton"}], pos=(0, -120), size=(300, 80)),
        shop_video_offer(),
        # The close stays in the lobby too (the panel covers the lobby's back button), so it is not
        # the in-level close that ShopW shows only inside a level.
        close_button("ShopPanle")], fields={"Coins": {"ref": "Coins"}})


def setting_panel():
    def switch(name, method, y):
        return button(name, [call(".", "EasySetting", method)], name.upper(), pos=(0, y), size=(320, 90), children=[
            rect("On", anchor=(1, 0.5), pos=(-25, 0), size=(30, 30),
                 components=[{"type": "Image", "fields": {"color": [0.2, 0.8, 0.3, 1], "raycastTarget": False}}]),
            rect("Off", anchor=(1, 0.5), pos=(-25, 0), size=(30, 30), active=False,
                 components=[{"type": "Image", "fields": {"color": [0.8, 0.2, 0.2, 1], "raycastTarget": False}}])])

    # The control layout of the levels (stored as "CtrlType"): a mark under the one chosen.
    layouts = [("Arrows", "ARROWS"), ("Tilt", "TILT"), ("HighArrows", "HIGH ARROWS")]
    choices = [button(name, [call(".", "CtrlChoose", "Choose%d" % (i + 1))], caption, pos=(-230 + 230 * i, -200),
                      size=(210, 80), children=[rect("Yes", anchor=(0.5, 0), pos=(0, -8), size=(170, 8), active=False,
                                                     components=[{"type": "Image", "fields": {
                                                         "color": [1, 0.85, 0.2, 1], "raycastTarget": False}}])])
               for i, (name, caption) in enumerate(layouts)]
    return widget("SettingPanel", "SettingPanelW", [
        switch("Sound", "OnSound", 110), switch("Music", "OnMusic", -10),
        label("Controls", "CONTROLS", 28, pos=(0, -120), size=(400, 40))] + choices + [
        close_button("SettingPanel")], [{"type": "EasySetting", "fields": {
            "isHide": True, "soundOn": {"ref": "Sound/On"}, "soundOff": {"ref": "Sound/Off", "component": "Image"},
            "musicOn": {"ref": "Music/On"}, "musicOff": {"ref": "Music/Off", "component": "Image"}}},
            {"type": "CtrlChoose", "fields": {"yess": [{"ref": name + "/Yes"} for name, _ in layouts]}}])


def modes_panel():
    career = "Modes/Career"
    free = "Modes/FreeRide"

    def mode_button(name, kind, x, extra_fields):
        path = "Modes/" + name
        fields = {"modeName": name.replace("FreeRide", "Free Ride"),
                  "modeNameTexts": [ref(path + "/Label", "Text")],
                  "unlockStateDescribleText": ref("State", "Text"),
                  "selectFlags": [ref(path + "/Chosen")], "unSelectFlags": [],
                  "lockStateItems": [], "hasUnLockStateItems": []}
        fields.update(extra_fields)
        return rect(name, pos=(x, 40), size=(320, 200), components=[
            {"type": "Image", "fields": {"color": [0.15, 0.2, 0.3, 1]}},
            {"type": "Button", "fields": {"onClick": [call(".", "ModeSelect", "OnModeSelect", ref(path, kind))] + (
                [call("Unlock", "UnlockAnimate", "shake")] if name == "FreeRide" else [])}},
            {"type": kind, "fields": fields}],
            children=[label("Label", name, 34, stretch=True),
                      rect("Chosen", pos=(0, -90), size=(320, 12), active=False,
                           components=[{"type": "Image", "fields": {"color": [1, 0.85, 0.2, 1]}}]),
                      rect("Lock", pos=(116, 66), size=(60, 60), active=False,
                           components=[{"type": "Image", "fields": {"sprite": "UI/Hud/Lock", "raycastTarget": False}}]),
                      # Marks the mode being played; switched by the panel's ModeSelectUISetter.
                      label("Current", "PLAYING", 20, pos=(0, 70), size=(200, 30), active=False)])

    model_tween = {"type": "UITween", "fields": {"tweenName": "ModelPanel", "tweenType": "uiScale", "showTime": 0.3,
                                                 "hideTime": 0.2, "showStartScale": [0, 0, 0],
                                                 "showTargetScale": [1, 1, 1], "hideScale": [0, 0, 0]}}
    return widget("ModesSelectPanel", "Druvex.Widget.Widget", [
        rect("Modes", stretch=True, components=[model_tween], children=[
            mode_button("Career", "ModeSelect_Career", -200, {}),
            mode_button("FreeRide", "ModeSelect_FreeRide", 200, {
                "unLockType": ref("Unlock", "UnlockTypePanel"),
                "unLockItemPrice": {"money": FREE_RIDE_PRICE, "unlockType": "CoinAndWatchAd"},
                "lockStateItems": [ref(free + "/Lock"), ref("Unlock")],
                "hasUnLockStateItems": [ref("PlayFree")]})]),
        label("State", "", 26, pos=(0, -100), size=(700, 40)),
        button("Play", [call(".", "ModeSelect", "OnPlayCurrentSeelctMode")], "GO", (0.2, 0.6, 0.3, 1),
               pos=(0, -190), size=(240, 80)),
        rect("PlayFree", active=False),
        rect("Unlock", pos=(0, -280), size=(600, 90), active=False, components=[{"type": "UnlockAnimate", "fields": {
            "list": [ref(p, "RectTransform") for p in ("Unlock/Offers/ByCoins", "Unlock/Offers/ByVideo", "State")]}},
            {"type": "UnlockTypePanel", "fields": {
            "unlockTypesRoot": ref("Unlock/Offers"), "unlockTypeMaskRoot": ref("Unlock/Owned"),
            "coinUnlockRoot": ref("Unlock/Offers/ByCoins"),
            "coinPriceText": ref("Unlock/Offers/ByCoins/Label", "Text"),
            "watchUnlockRoot": ref("Unlock/Offers/ByVideo")}}],
            children=[rect("Offers", stretch=True, children=[
                # Labelled with the price before the panel writes it there, so it never shows blank.
                button("ByCoins", [call("Unlock", "UnlockTypePanel", "UnLockByCashBuy")],
                       "{:,}".format(FREE_RIDE_PRICE), pos=(-150, 0), size=(260, 80)),
                button("ByVideo", [call("Unlock", "UnlockTypePanel", "UnLockByWatchAd")], "VIDEO",
                       (0.85, 0.6, 0.2, 1), pos=(150, 0), size=(260, 80))]),
                rect("Owned", stretch=True, active=False)]),
        close_button("ModesSelectPanel")],
        [{"type": "ModeSelect", "fields": {"autoHideInStart": False, "initWithLastMode": True,
                                           "currentModeButton": ref(career, "ModeSelect_Career"),
                                           "modeList": [ref(career, "ModeSelect_Career"),
                                                        ref(free, "ModeSelect_FreeRide")]}},
         {"type": "ModeUnlockStateItems", "fields": {"modeList": [ref(career, "ModeSelect_Career"),
                                                                  ref(free, "ModeSelect_FreeRide")]}},
         {"type": "ModeSelectUISetter", "fields": {"modeItems": [
             {"modeType": ref(career, "ModeSelect_Career"), "items": [ref(career + "/Current")]},
             {"modeType": ref(free, "ModeSelect_FreeRide"), "items": [ref(free + "/Current")]}]}}])


def refill_panel(name, kind, fields, rows):
    mask = rect("Mask", stretch=True, active=False, components=[{"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}])
    common = {"WatchReward": ref("Panel/WatchADs", "RewardWatchAdButton"), "watchADsMask": ref("Panel/WatchADs/Mask"),
              "remainTime_OneLife": ref("Panel/RemainTime", "Text")}
    common.update(fields)
    return rect(name, stretch=True, components=[{"type": "Canvas", "fields": {"sortingOrder": 40}},
                                                {"type": kind, "fields": common}], children=[
        rect("Background", stretch=True, components=[{"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}]),
        rect("Panel", size=(720, 420), components=[{"type": "Image", "fields": {"color": [0.12, 0.12, 0.16, 0.95]}}],
             children=rows + [
                 label("RemainTime", "", 24, pos=(0, 100), size=(600, 40)),
                 button("WatchADs", [call("Panel/WatchADs", "RewardWatchAdButton", "OnClickWatchVideo")],
                        "Watch a video", (0.85, 0.6, 0.2, 1), [{"type": "RewardWatchAdButton"}], pos=(-150, -40),
                        size=(260, 70), children=[label("Pesent", "", 22, pos=(0, 55), size=(260, 30)), mask]),
                 button("Close", [call(".", kind, "OnClose")], "Close", (0.7, 0.2, 0.2, 1), pos=(120, -160),
                        size=(220, 60))])])


def oil_panel():
    mask = rect("Mask", stretch=True, active=False, components=[{"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}])
    return refill_panel("OilAddCanvas", "OilAddCanvas", {
        "watchAdAwardPesent": 50, "watchAdAwardPesentText": ref("Panel/WatchADs/Pesent", "Text"),
        "coinPrice": 200, "coinPriceText": ref("Panel/CoinBuy/Price", "Text"), "coinAddOilPersent": 60,
        "coinAddPesentText": ref("Panel/CoinBuy/Pesent", "Text"), "coinbuybuttonMask": ref("Panel/CoinBuy/Mask"),
        "garageButton": ref("Panel/Garage")}, [
        label("Title", "Out of fuel", 34, pos=(0, 160), size=(600, 60)),
        button("CoinBuy", [call(".", "OilAddCanvas", "OnCoinBuyOil")], "Buy with coins", (0.2, 0.6, 0.3, 1),
               pos=(150, -40), size=(260, 70), children=[label("Pesent", "", 22, pos=(0, 55), size=(260, 30)),
                                                         label("Price", "", 22, pos=(0, -55), size=(260, 30)), mask]),
        button("Garage", [call(".", "OilAddCanvas", "OnGarage")], "Garage", pos=(-120, -160), size=(220, 60),
               active=False)])


def lives_panel():
    return refill_panel("PPAddCanvas", "PPAdderCanvas", {}, [
        label("Title", "More lives", 34, pos=(0, 160), size=(600, 60))])


def documents():
    docs = {
        "Widget/DailyPanel": daily_panel(),
        "Widget/ShopPanle": shop_panel(),
        "Widget/SettingPanel": setting_panel(),
        "Widget/ModesSelectPanel": modes_panel(),
        "OilAddCanvas": oil_panel(),
        "PPAddCanvas": lives_panel(),
    }
    return docs


def main():
    docs = {rel + ".json": doc for rel, doc in documents().items()}
    return outputs.write_documents(docs, RESOURCES, 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
