#!/usr/bin/env python3
"""Writes the ads test scenes under content/scenes/: the ad network console (AdsTestDemo), the banner
slot tester (SDKBannarTest) and the facade demo (SDKDemoScene). Every operation of their components
has a button, toggle, drop-down or input field, so each can be pressed by hand; the scripts
content/scripts/ads-*.txt press them all.

Usage: ads_test_scenes.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import os
import sys

import outputs
from promotion_templates import (ACCENT, BG, GREEN, button, canvas, comp, drop_down, image, input_field, label,
                                 node, rect, ref, stretch)

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, ".."))

CAMERA = {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 1, -10]}}
GREY = [0.3, 0.3, 0.36, 1]


def call(target, component, method, argument=None):
    c = {"target": ref(target, component), "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def column(actions, target, component, x, top=300, step=58, width=330):
    """Buttons one under another: (object name, caption, method, argument or None)."""
    return [button(name, caption, rect((width, 50), (x, top - step * i)), ACCENT,
                   [call(target, component, method, argument)])
            for i, (name, caption, method, argument) in enumerate(actions)]


def toggle(name, caption, pos, on, calls):
    """A toggle whose value goes to `calls` (the event's own bool when a call has no argument)."""
    return node(name, rect((330, 50), pos),
                [image(GREY), comp("Toggle", isOn=on, graphic=ref("#%sCheck" % name, "Image"), onValueChanged=calls)],
                [node("Check", rect((36, 36), (-135, 0)), [image(GREEN)], id=name + "Check"),
                 label("Label", caption, 22, rect((270, 50), (25, 0)))], id=name)


def ads_test_demo():
    demo = "AdsTestDemo"
    target = "#Demo"
    actions = [
        ("ValidateIntegration", "Validate integration", "ValidateIntegration", None),
        ("FetchAds", "Fetch ads", "FetchAds", None),
        ("LoadBannerHidden", "Load banner hidden", "LoadBannerAd", True),
        ("LoadBannerShown", "Load banner shown", "LoadBannerAd", False),
        ("ShowBanner", "Show banner", "ShowBannerAd", None),
        ("DisplayBanner", "Show banner, no load", "DisplayBanenrWithoutLoad", None),
        ("HideBanner", "Hide banner", "HideBannerAd", None),
        ("DestroyBanner", "Destroy banner", "DestoryBanner", None),
        ("ShowInterstitial", "Network interstitial", "ShowInterstitialAd", None),
        ("ShowHouseInterstitial", "House interstitial", "ShowInterstitialHouseAd", None),
        ("ShowRewardVideo", "Reward video", "ShowRewardVideo", None),
    ]
    # Each toggle starts as the shipped adapter and facade are set.
    toggles = [
        toggle("DebugLog", "Network debug log", (-420, 300), True,
               [call(target, demo, "ToggleIronSourceDebug")]),
        toggle("AutoRefetch", "Fetch again on failure", (-420, 240), True,
               [call(target, demo, "ToggleAutoFetch")]),
        toggle("HouseAdWhenNoAd", "House ad when no ad", (-420, 180), False,
               [call(target, demo, "ToggleShowHouseAdsWhileNoInterstitialAd")]),
    ]
    # A full-screen house interstitial behind a state button: ready and not-ready faces.
    state_button = node(
        "FullScreenHouseAd", rect((330, 50), (-420, 100)),
        [image(GREY), comp("Button", onClick=[call("#FullScreenHouseAd", "InterstitialAdStateButton",
                                                   "ShowInterstitialAds")]),
         comp("InterstitialAdStateButton", adType="FullScreenInterstitialHouseAd",
              autoDetectAdStateAndChangeType=False, availableStateItems=[ref("#FullScreenReady")],
              noAvailableStateItems=[ref("#FullScreenWaiting")])],
        [label("Ready", "Full-screen house ad", 22, stretch(), idname="FullScreenReady"),
         label("Waiting", "Full-screen house ad (loading)", 22, stretch(), idname="FullScreenWaiting")],
        id="FullScreenHouseAd")
    console = node("Console", rect((560, 300), (-330, -180)),
                   [image([0.05, 0.05, 0.08, 1]),
                    comp("ScrollableText", textCompoment=ref("#ConsoleText", "Text"), heightLineCountLimit=12,
                         widthCharLimit=60)],
                   [label("Text", "", 18, stretch(), align="UpperLeft", idname="ConsoleText")], id="Console")
    ui = canvas("AdsTestCanvas", 10, [], [node("Background", stretch(), [image(BG)])] + toggles +
                [state_button, console] + column(actions, target, demo, 330))
    return {"name": "AdsTestDemo", "objects": [
        CAMERA,
        node("AdsTestDemo", {"type": "Transform"}, [comp(demo, console=ref("#Console", "ScrollableText"))], id="Demo"),
        ui]}


def banner_tester():
    tester = "SDKBannarTest"
    slot = comp("SDKBannerAdComponent", destroyToClose=False, promotBannerOption="ForcePromotBanner",
                ShowOption={"Position": "Bottom", "Size": "Banner"})
    ui = canvas("BannerTestCanvas", 10, [], [
        node("Background", stretch(), [image(BG)]),
        label("SizeLabel", "Size", 24, rect((200, 50), (-420, 250))),
        drop_down("Size", (-120, 250)),
        label("PositionLabel", "Position", 24, rect((200, 50), (-420, 170))),
        drop_down("Position", (-120, 170)),
        label("OptionLabel", "House banner", 24, rect((200, 50), (-420, 90))),
        drop_down("Option", (-120, 90)),
        button("ShowBanner", "Show banner", rect((300, 56), (-260, -40)), ACCENT,
               [call("#Tester", tester, "ShowBannerAd")]),
        button("CloseBanner", "Close banner", rect((300, 56), (80, -40)), ACCENT,
               [call("#Tester", tester, "CloseBannerAd")]),
    ])
    fields = {"admobBannerLoader": ref("#Slot", "SDKBannerAdComponent"),
              "bannerSizeTypeItemList": [ref("#Size", "DropDownItem")],
              "positionTypeItemList": [ref("#Position", "DropDownItem")],
              "bannerPromotOptionTypeItemList": [ref("#Option", "DropDownItem")]}
    return {"name": "SDKBannarTest", "objects": [
        CAMERA,
        node("BannerSlot", {"type": "Transform"}, [slot], id="Slot"),
        node("SDKBannarTest", {"type": "Transform"}, [comp(tester, **fields)], id="Tester"),
        ui]}


def facade_demo():
    demo = "SDKDemoScene"
    target = "#Demo"
    left = [
        ("ShowAd", "Interstitial", "ShowAd", None),
        ("TriggerComplete", "Level complete", "TriggerComplete", None),
        ("ShowWinmenuButton", "Win menu buttons", "ShowWinmenuButton", None),
        ("ShowRateme", "Rate-me dialog", "ShowRateme", None),
        ("ResetShowRateme", "Reset rate-me", "ResetShowRateme", None),
        ("TestAnalytics", "Send analytics hit", "TestAnalytics", None),
        ("Freeze", "Time scale 0", "SetTimeScaleFreeze", None),
        ("Normal", "Time scale 1", "SetTimeScaleNormal", None),
    ]
    right = [
        ("Reload", "Reload scene", "Reload", None),
        ("LoadLevel", "Load SDKBannarTest", "LoadLevel", "SDKBannarTest"),
        ("LoadGameScene", "Load game scene", "LoadGameScene", None),
        ("LoadCoverScene", "Load menu", "LoadCoverScene", None),
        ("DeleteAllPrefs", "Delete all settings", "DeleteAllPrefs", None),
        ("QuitGame", "Quit", "QuitGame", None),
    ]
    index_field = input_field("LevelIndex", "count", (-420, 300), (300, 50))
    index_field["components"][-1]["fields"]["onEndEdit"] = [call(target, demo, "LevelIndexChange")]
    ui = canvas("SDKDemoCanvas", 10, [], [
        node("Background", stretch(), [image(BG)]),
        index_field,
        input_field("LevelName", "level id / event name", (-420, 230), (300, 50)),
        label("TimeScale", "1", 28, rect((300, 50), (-420, 160)), idname="TimeScale"),
    ] + column(left, target, demo, -60) + column(right, target, demo, 330))
    fields = {"dot": ref("#Dot", "Transform"), "speed": 30, "coverSceneName": "Cover", "gameScenName": "",
              "levelInputField": ref("#LevelName", "InputField"),
              "levelIndexInputField": ref("#LevelIndex", "InputField"),
              "timeScaleText": ref("#TimeScale", "Text")}
    return {"name": "SDKDemoScene", "objects": [
        CAMERA,
        {"name": "Dot", "id": "Dot"},
        node("SDKDemoScene", {"type": "Transform"}, [comp(demo, **fields)], id="Demo"),
        ui]}


SCENES = {"AdsTestDemo": ads_test_demo, "SDKBannarTest": banner_tester, "SDKDemoScene": facade_demo}


def main():
    docs = {"scenes/%s.json" % n: make() for n, make in SCENES.items()}
    return outputs.write_documents(docs, CONTENT, 2, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
