#!/usr/bin/env python3
"""Writes the cross-promotion templates under content/resources/ (the manager, the house banner,
the two house interstitials, the more-games window, the splash list and the app and publisher
link holders) and the promotion test scene under content/scenes/. The game card is the same block
in every surface, so it is written once here.

Usage: promotion_templates.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import os
import sys

import content_parts
import outputs
from content_parts import call, comp, image, node, ref, stretch, text
from content_parts import rect_transform as rect

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")

REFERENCE = [1280, 720]
CARD = "PromotSystem.PromotDetailFillItem"
BG = [0.12, 0.12, 0.16, 0.96]
ACCENT = [0.2, 0.45, 0.85, 1]
GREEN = [0.2, 0.65, 0.3, 1]
# What the game pictures show until their downloaded images arrive.
WAITING = "UI/Panel/Panel"


def label(name, value, size, transform, align="MiddleCenter", idname=None, color=None):
    extra = {"id": idname} if idname else {}
    return node(name, transform, [text(value, size, align, color)], **extra)


def button(name, caption, transform, color, calls, idname=None):
    extra = {"id": idname} if idname else {}
    return content_parts.button(name, transform, calls, color, children=[label("Label", caption, 24, stretch())],
                                **extra)


def card(prefix, size, layout, image_types, with_layout_element=False, active=True):
    """A game card; `layout` places its parts: "tile" (icon on top), "bar" (a banner row),
    "poster" (a large picture with the icon and name below)."""
    cid = prefix + "Card"

    def i(name):
        return prefix + name

    w, h = size
    parts = []
    images = []
    if layout == "tile":
        parts.append(node("Icon", rect((w - 40, w - 40), (0, h / 2 - (w - 40) / 2 - 16)), [image([1, 1, 1, 1], sprite=WAITING)],
                          id=i("Icon")))
        # The install count and the price take the row under the rating's count.
        name_pos, rating_pos, install_pos, price_pos, button_pos = (0, -40), (0, -78), (0, -126), (0, -126), (0, -h / 2 + 34)
        images.append(("Icon", i("Icon")))
    elif layout == "bar":
        parts.append(node("Icon", rect((h - 16, h - 16), (-w / 2 + h / 2, 0)), [image([1, 1, 1, 1], sprite=WAITING)],
                          id=i("Icon")))
        name_pos, rating_pos, install_pos, price_pos, button_pos = (-20, 18), (-20, -16), (110, -16), (110, -16), (w / 2 - 90, 0)
        images.append(("Icon", i("Icon")))
    else:  # poster
        picture = image_types[0]
        parts.append(node("Picture", rect((w - 40, h - 200), (0, 70)), [image([1, 1, 1, 1], preserveAspect=True,
                                                                               sprite=WAITING)],
                          id=i("Picture")))
        parts.append(node("Icon", rect((110, 110), (-w / 2 + 90, -h / 2 + 80)), [image([1, 1, 1, 1], sprite=WAITING)],
                          id=i("Icon")))
        name_pos, rating_pos, install_pos, price_pos, button_pos = (-60, -h / 2 + 100), (-60, -h / 2 + 62), (90, -h / 2 + 62), (90, -h / 2 + 62), (w / 2 - 110, -h / 2 + 80)
        images.append((picture, i("Picture")))
        images.append(("Icon", i("Icon")))
    bar_w = 120
    parts += [
        label("Name", "", 26, rect((w - 40 if layout == "tile" else w * 0.45, 36), name_pos), idname=i("Name")),
        node("RatingBar", rect((bar_w, 18), (rating_pos[0] - 30, rating_pos[1])),
             [image([0.98, 0.78, 0.1, 1], type="Filled", fillMethod="Horizontal", fillOrigin=0, fillAmount=0)],
             id=i("RatingBar")),
        label("RatingValue", "", 18, rect((70, 24), (rating_pos[0] + 70, rating_pos[1])), idname=i("RatingValue")),
        label("RatingCount", "", 16, rect((90, 22), (rating_pos[0] - 30, rating_pos[1] - 22)), idname=i("RatingCount")),
        label("Install", "", 18, rect((120, 24), install_pos), idname=i("Install")),
        label("Price", "", 18, rect((80, 24), (price_pos[0] + 90, price_pos[1])), idname=i("Price")),
        button("Free", "FREE", rect((150, 50), button_pos), GREEN, [call("#" + cid, CARD, "InvokeClickEvent")],
               idname=i("Free")),
        # Free and buy share a spot: the card shows the one the game's price asks for.
        dict(button("Buy", "BUY", rect((150, 50), button_pos), ACCENT, [call("#" + cid, CARD, "InvokeClickEvent")],
                    idname=i("Buy")), active=False),
        label("AndroidStore", "Android store", 14, rect((120, 20), (button_pos[0], button_pos[1] - 38)),
              idname=i("Android")),
        label("IosStore", "iOS store", 14, rect((120, 20), (button_pos[0], button_pos[1] - 38)), idname=i("IOS")),
        node("NewBadge", rect((70, 28), (w / 2 - 40, h / 2 - 20)), [image([0.9, 0.2, 0.2, 1])],
             [label("Label", "NEW", 16, stretch())], id=i("Badge1")),
        node("HotBadge", rect((70, 28), (w / 2 - 40, h / 2 - 20)), [image([0.95, 0.5, 0.1, 1])],
             [label("Label", "HOT", 16, stretch())], id=i("Badge2")),
    ]
    fields = {
        "onClickEvent": [call("#" + cid, CARD, "SendClickPromotEvent"), call("#" + cid, CARD, "OpenPromotItem")],
        "platformFlags": [
            {"platformType": "Android", "platformFlags": [ref("#" + i("Android"))]},
            {"platformType": "IOS", "platformFlags": [ref("#" + i("IOS"))]},
        ],
        "randomShowItems": [ref("#" + i("Badge1")), ref("#" + i("Badge2"))],
        "imageInfos": [{"resourceType": t, "image": ref("#" + n, "Image")} for t, n in images],
        "rating_value": ref("#" + i("RatingBar"), "Image"),
        "gameName": ref("#" + i("Name"), "Text"),
        "rating_ValueText": ref("#" + i("RatingValue"), "Text"),
        "rating_Count": ref("#" + i("RatingCount"), "Text"),
        "install": ref("#" + i("Install"), "Text"),
        "price": ref("#" + i("Price"), "Text"),
        "payforDownLoadButtons": [ref("#" + i("Buy"))],
        "freeDownLoadButtons": [ref("#" + i("Free"))],
    }
    components = [image([0.2, 0.2, 0.26, 1]), comp("Button", onClick=[call("#" + cid, CARD, "InvokeClickEvent")]),
                  comp(CARD, **fields)]
    if with_layout_element:
        components.append(comp("LayoutElement", minWidth=w, minHeight=h, preferredWidth=w, preferredHeight=h))
    extra = {"id": cid}
    if not active:
        extra["active"] = False
    return node("Card", rect(size), components, parts, **extra)


def canvas(name, order, components, children, **extra):
    base = [comp("Canvas", sortingOrder=order),
            comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=REFERENCE,
                 matchWidthOrHeight=0.5)]
    return node(name, stretch(), base + list(components), children, **extra)


def manager():
    fields = {
        "_bundle": "",
        "_platform": "Unknown",
        "debugFlag": False,
        "simulateInstallInEditor": False,
        "_cullInstalledGames": True,
        "promotListResourceTypes": [],
        "promotBannerResourceTypes": ["Icon"],
        "promotInterstitialResourceTypes": [],
        "promotFullScreenInterstitialResourceTypes": [],
        "promotVideoResourceTypes": [],
        "unPromotResourceTypes": ["Icon"],
        "maxVideoCacheResourceCount": 10,
        "maxImageCacheResourceCount": 200,
        "preLoadPromotInterstitialResourceCount": 5,
        "maxResourceLoading": 5,
        "failReconnectDelay": 10,
        "autoFreshResourceTypeTimeInterval": 10,
        "expireErrorCode": "403",
        "expireErrorKeyWord": "<Expires>",
        "maxExpiresResourceUrlCount": 0,
        "minSendEventOffsetTime": 60,
    }
    return node("PromotSystemManagers", {"type": "Transform"}, [comp("PromotSystem.PromotSystemManagers", **fields)])


def banner():
    presets = [{"type": "Banner", "lengthRation": 0.6, "heightPreset": 100},
               {"type": "SmartBanner", "lengthRation": 1.0, "heightPreset": 90}]
    item = comp("PromotSystem.PromotBanner", itemRoot=ref("#Root"), updateBanenrTimeInterval=60,
                detailItem=ref("#BannerCard", CARD), bannerSizeLandscapePreset=presets,
                bannerSizePortraitPreset=[{"type": "Banner", "lengthRation": 1.0, "heightPreset": 110},
                                          {"type": "SmartBanner", "lengthRation": 1.0, "heightPreset": 100}])
    root = node("Root", stretch(), [], [card("Banner", (768, 100), "bar", [])], id="Root", active=False)
    return canvas("PromotBanner", 80, [item], [root])


def interstitial(name, picture, full_screen):
    kind = "PromotSystem." + name
    size = (1280, 620) if full_screen else (900, 560)
    dim = node("Dim", stretch(), [image([0, 0, 0, 0.7])])
    close = button("Close", "X", rect((64, 64), (-40, -40), (1, 1), (1, 1)), [0.3, 0.3, 0.34, 1],
                   [call(".", kind, "Close")])
    # The card stops short of the top edge, so the close button beside it takes its own taps.
    poster = card(name, size, "poster", [picture])
    poster["transform"]["anchoredPosition"] = [0, -50 if full_screen else -20]
    root = node("Root", stretch(), [], [dim, poster, close], id="Root", active=False)
    item = comp(kind, itemRoot=ref("#Root"), updateBanenrTimeInterval=0, detailItem=ref("#" + name + "Card", CARD))
    return canvas(name, 95, [item], [root])


def tab_window(index, title, list_kind, extra_children=()):
    prefix = "Tab%d" % index
    content = node("Content", rect((0, 480), (0, 0), (0, 0.5), (0, 0.5), pivot=(0, 0.5)),
                   [comp("HorizontalLayoutGroup", spacing=24, childForceExpandWidth=False,
                         childForceExpandHeight=False, childControlWidth=False, childControlHeight=False,
                         childAlignment="MiddleLeft",
                         padding={"left": 24, "right": 24, "top": 0, "bottom": 0})],
                   id=prefix + "Content")
    view = node("View", rect((1200, 500), (0, -10)),
                [image([0, 0, 0, 0.2]), comp("RectMask2D"),
                 comp("ScrollRect", content=ref("#" + prefix + "Content", "RectTransform"), horizontal=True,
                      vertical=False, movementType="Clamped")],
                [content], id=prefix + "View")
    empty = label("Empty", "Loading games...", 28, rect((600, 60), (0, -10)), idname=prefix + "Empty")
    done = label("AllShown", "That's all for now", 20, rect((400, 30), (0, -275)), idname=prefix + "Done")
    lst = comp(list_kind, scrollRect=ref("#" + prefix + "View", "ScrollRect"),
               itemParent=ref("#" + prefix + "Content", "RectTransform"),
               layoutGroup=ref("#" + prefix + "Content", "HorizontalLayoutGroup"),
               itemPrefab=ref("#" + prefix + "Card", CARD), maxCountLimit=-1, limitMinShowAreaSize=True,
               emptyItemFlags=[ref("#" + prefix + "Empty")], hasLoadAllContentFlags=[ref("#" + prefix + "Done")])
    children = [view, empty, done, card(prefix, (260, 420), "tile", [], with_layout_element=True, active=False)]
    children += list(extra_children)
    return node(title, rect((1200, 560), (0, -40)), [lst], children, id=prefix)


def moregames():
    unpromoted = "PromotSystem.PromotScrollList_UnPromotGames"
    load_more = button("LoadMore", "More", rect((140, 44), (520, 270)), ACCENT,
                       [call("#Tab1", unpromoted, "LoadNextPage")], idname="Tab1LoadMore")
    tabs = [
        tab_window(0, "HotGames", "PromotSystem.PromotScrollList_PromotGames"),
        tab_window(1, "MoreGames", unpromoted, [load_more]),
    ]
    buttons = []
    for index, caption in enumerate(["Hot", "More Games"]):
        bid = "TapButton%d" % index
        buttons.append(node(caption.replace(" ", "") + "Button", rect((220, 56), (-120 + 240 * index, 300)),
                            [image([0.25, 0.25, 0.3, 1]),
                             comp("Button", onClick=[call("#" + bid, "PromotSystem.PromotMoregameTapButton",
                                                          "InvokeClickEvent")]),
                             comp("PromotSystem.PromotMoregameTapButton", stateLable=ref("#" + bid + "Label", "Text"),
                                  onStateLableColor=[1, 0.85, 0.2, 1], offStateLableColor=[0.8, 0.8, 0.8, 1])],
                            [label("Label", caption, 26, stretch(), idname=bid + "Label")], id=bid))
    markers = [node(n, rect((10, 10), (x, -40))) for n, x in (("LeftHide", -1400), ("CenterShow", 0),
                                                             ("RightHide", 1400))]
    taps = [{"tapIndex": i, "disactiveInHide": True, "tapButton": ref("#TapButton%d" % i,
                                                                      "PromotSystem.PromotMoregameTapButton"),
             "tapWindow": ref("#Tab%d" % i, "RectTransform"),
             "scrollList": ref("#Tab%d" % i, "PromotSystem.PromotScrollList")} for i in range(2)]
    window = comp("PromotSystem.PromotMoregames", destroyToClose=True, hideTweenType="OutQuad",
                  showTweenType="OutQuad", tweenDuration=0.35, leftSideHideTransform=ref("LeftHide", "RectTransform"),
                  centerShowTransform=ref("CenterShow", "RectTransform"),
                  rightSideHideTransform=ref("RightHide", "RectTransform"),
                  currentTap={"tapButton": ref("#TapButton0", "PromotSystem.PromotMoregameTapButton")}, taps=taps)
    close = button("Close", "X", rect((64, 64), (-40, -40), (1, 1), (1, 1)), [0.3, 0.3, 0.34, 1],
                   [call(".", "PromotSystem.PromotMoregames", "Close")])
    background = node("Background", stretch(), [image(BG)])
    return canvas("PromotMoregames", 90, [window], [background] + markers + tabs + buttons + [close])


def splash_list():
    promoted = "PromotSystem.PromotScrollList_PromotGames"
    content = node("Content", rect((0, 480), (0, 0), (0, 0.5), (0, 0.5), pivot=(0, 0.5)),
                   [comp("HorizontalLayoutGroup", spacing=24, childForceExpandWidth=False,
                         childForceExpandHeight=False, childControlWidth=False, childControlHeight=False,
                         childAlignment="MiddleLeft", padding={"left": 24, "right": 24, "top": 0, "bottom": 0})],
                   id="ListContent")
    view = node("View", rect((1200, 500), (0, -20)),
                [comp("RectMask2D"), comp("ScrollRect", content=ref("#ListContent", "RectTransform"),
                                          horizontal=True, vertical=False, movementType="Clamped")],
                [content], id="ListView")
    games = node("Games", stretch(),
                 [comp(promoted, scrollRect=ref("#ListView", "ScrollRect"),
                       itemParent=ref("#ListContent", "RectTransform"),
                       layoutGroup=ref("#ListContent", "HorizontalLayoutGroup"),
                       itemPrefab=ref("#ListCard", CARD), limitMinShowAreaSize=True)],
                 [view, card("List", (260, 420), "tile", [], with_layout_element=True, active=False)])
    title = label("Title", "More games from us", 34, rect((800, 60), (0, 310)))
    app_name = label("AppName", "", 22, rect((800, 40), (0, 268)), idname="AppName")
    close = button("Close", "Continue", rect((220, 60), (0, -310)), ACCENT,
                   [call(".", "PromotSystem.PromotMoreGamesList", "OnClickClose")])
    root = node("Root", stretch(), [image(BG)], [title, app_name, games, close], id="Root", active=False)
    lst = comp("PromotSystem.PromotMoreGamesList", gameTitles=[ref("#AppName", "Text")],
               destroyToClose=True, freezeTimeWhileShowing=True,
               hideItemDelay=0.5, rootItem=ref("#Root"), defaultMaxTimeout=10, requireResourceReady=False,
               landscapeResourceReadyConfig=[{"gameCount": 3, "resourceTypes": ["Icon"]}],
               portraitResourceReadyConfig=[{"gameCount": 2, "resourceTypes": ["Icon"]}])
    return canvas("PromotMoreGamesList", 100, [lst], [root])


def app_infos():
    return node("AppInfos", {"type": "Transform"},
                [comp("AppInfos", appMarkDetailUrl="", AndroidBundleID="", iOSAppID="",
                      ratemePrefsKey="ratemeDisabled")])


def publisher_infos():
    return node("Brimvale_PublisherInfos", {"type": "Transform"},
                [comp("PublisherInfos", publisherSupportEmail="support@brimvale.test",
                      publisherMarkDetailUrl="", AndroidPublisherID="", AndroidPublisherName="Brimvale Games",
                      iOSPubliserID="", facebookWebsiteLink="https://www.brimvale.test/social/facebook",
                      twitterWebsiteLink="https://www.brimvale.test/social/twitter")])


def demo_scene():
    demo = "PromotSystem.PromotSystemDemo"
    actions = [
        ("Init", "Init manager", None),
        ("ShowBannerAd", "Show banner", None),
        ("HideBannerAd", "Hide banner", None),
        ("CheckReload", "Reload banner", None),
        ("ShowInterstitialAds", "House interstitial", None),
        ("MoreGameList_ShowWithDelay", "Splash list (wait)", None),
        ("MoreGameList_ShowAndCheck", "Splash list (now)", True),
        ("OpenMoreGames", "More games window", None),
        ("SendEmail", "Send email", None),
    ]
    buttons = []
    for index, (method, caption, argument) in enumerate(actions):
        c = call("PromotDemo", demo, method)
        if argument is not None:
            c["argument"] = argument
        buttons.append(button(method, caption, rect((360, 56), (0, 280 - 66 * index)), ACCENT, [c]))
    # The settings column: drop-downs, inputs and the culling toggle, left of the buttons.
    settings = [
        drop_down("Platform", (-420, 280)),
        drop_down("Bundle", (-420, 200)),
        input_field("BundleInput", "new application id", (-480, 130), (240, 50)),
        button("AddBundle", "Add", rect((100, 50), (-300, 130)), ACCENT, [call("PromotDemo", demo, "AddBundle")]),
        drop_down("BannerType", (-420, 50)),
        drop_down("BannerPosition", (-420, -30)),
        node("CullInstallFlagToggle", rect((300, 50), (-420, -110)),
             [image([0.3, 0.3, 0.36, 1]), comp("Toggle", isOn=True, graphic=ref("#CullCheck", "Image"))],
             [node("Check", rect((36, 36), (-120, 0)), [image(GREEN)], id="CullCheck"),
              label("Label", "Cull installed games", 22, rect((240, 50), (30, 0)))], id="CullInstallFlagToggle"),
        input_field("StartHead", "mailto:", (-520, -190), (140, 50), "mailto:"),
        input_field("TargetEmail", "address", (-350, -190), (190, 50)),
    ]
    ui = canvas("PromotDemoCanvas", 10, [], [node("Background", stretch(), [image(BG)])] + settings + buttons)
    fields = {
        "startHead": ref("#StartHead", "InputField"),
        "targetEmail": ref("#TargetEmail", "InputField"),
        "bundleDrowDown": ref("#Bundle", "DropDownItem"),
        "bundleInput": ref("#BundleInput", "InputField"),
        "platform": ref("#Platform", "DropDownItem"),
        "bannerType": ref("#BannerType", "DropDownItem"),
        "bannerPosition": ref("#BannerPosition", "DropDownItem"),
        "bannerAdItem": ref("BannerSlot", "SDKBannerAdComponent"),
        "CullInstallFlagToggle": ref("#CullInstallFlagToggle", "Toggle"),
    }
    return {
        "name": "PromotSystemDemo",
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 1, -10]}},
            node("PromotDemo", {"type": "Transform"}, [comp(demo, **fields)]),
            node("BannerSlot", {"type": "Transform"}, [comp("SDKBannerAdComponent")]),
            ui,
        ],
    }


def drop_down_element(prefix, name, size, with_check):
    children = [label("Label", "", 22, stretch(), idname=prefix + name + "Label")]
    fields = {"elementText": ref("#" + prefix + name + "Label", "Text")}
    if with_check:
        children.append(node("Check", rect((16, 16), (-size[0] / 2 + 16, 0)), [image(GREEN)], id=prefix + name + "Check"))
        fields["checkImage"] = ref("#" + prefix + name + "Check", "Image")
    return node(name, rect(size), [image([0.25, 0.25, 0.3, 1], sprite="UI/Panel/Button", type="Sliced"), comp("Button"),
                                   comp("DropDownItemElement", **fields)],
                children, id=prefix + name)


def drop_down(name, pos):
    """A drop-down 300 x 50 that unfolds downwards over a full-screen mask; the demo sets its entries."""
    face = drop_down_element(name, "Face", (300, 50), False)
    template = drop_down_element(name, "Template", (300, 44), True)
    # The entries unfold below the face.
    lst = node("List", rect((300, 0), (0, -47)), [comp("CanvasGroup")], [template], id=name + "List")
    menu = node("Menu", rect((300, 50)), [], [lst], id=name + "Menu")
    mask = node("Mask", stretch(), [image([0, 0, 0, 0.3], sprite="UI/Panel/Bar"), comp("Button")], active=False,
                id=name + "Mask")
    arrow = node("Arrow", rect((24, 24), (135, 0)), [image([1, 1, 1, 1], sprite="UI/Hud/Back")], id=name + "Arrow")
    dd = comp("DropDownItem", direction="Down", selectValue=ref("#%sFace" % name, "DropDownItemElement"),
              itemPrefab=ref("#%sTemplate" % name, "DropDownItemElement"),
              itemButtonRoot=ref("#%sList" % name, "RectTransform"), menuBgMask=ref("#%sMask" % name, "RectTransform"),
              foldArrowFlag=ref("#%sArrow" % name, "RectTransform"), _menuRoot=ref("#%sMenu" % name, "Transform"))
    return node(name, rect((300, 50), pos), [dd], [mask, face, arrow, menu], id=name)


def input_field(name, hint, pos, size, value=""):
    field = comp("InputField", text=value, textComponent=ref("#%sText" % name, "Text"),
                 placeholder=ref("#%sHint" % name, "Text"))
    return node(name, rect(size, pos), [image([0.95, 0.95, 0.95, 1]), field],
                [label("Text", value, 20, stretch(), idname=name + "Text", color=[0, 0, 0, 1]),
                 label("Hint", hint, 20, stretch(), idname=name + "Hint", color=[0.5, 0.5, 0.5, 1])], id=name)


TEMPLATES = {
    "PromotSystemManagers": manager,
    "PromotBanner": banner,
    "PromotInterstital": lambda: interstitial("PromotInterstital", "InterstitialHouseAd", False),
    "PromotFullScreenInterstital": lambda: interstitial("PromotFullScreenInterstital", "FullScreenHouseAd", True),
    "PromotMoregames": moregames,
    "PromotMoreGamesList": splash_list,
    "AppInfos": app_infos,
    "Brimvale_PublisherInfos": publisher_infos,
}


SCENES = {"PromotSystemDemo": demo_scene}


def main():
    docs = {"resources/%s.json" % n: make() for n, make in TEMPLATES.items()}
    docs.update({"scenes/%s.json" % n: make() for n, make in SCENES.items()})
    return outputs.write_documents(docs, CONTENT, 2, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
