#!/usr/bin/env python3
"""Writes the developer scene, content/scenes/DeveloperScene.json, and the script that presses
everything in it, content/scripts/developer.txt. The scene hosts what no game screen uses: the UI
framework's spare pieces (rotating texts and tips, an on/off toggle face, a frame animation, a colour
pulse, a freezing tip, the contact panel, a tween holder, a paged strip with its dots, a choice image)
on the left, and the developer tools and
harnesses (message-box demo, folder read-out, level setter, component searches, rectangle viewer,
colour picker, analytics name list, name filter, frame-rate read-out, test camera, mover, trigger logger,
walker, a rideable buggy on wheel colliders) on the
right. The scene comes after the game's scenes in the build list and is opened with
`--scene DeveloperScene`.

Usage: developer_scene.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import os
import sys

import outputs
from promotion_templates import ACCENT, BG, GREEN, button, canvas, comp, image, label, node, rect, ref, stretch

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, ".."))

GREY = [0.3, 0.3, 0.36, 1]
RED = [0.7, 0.2, 0.2, 1]
CANVAS = "DevCanvas"
FRAMES = ["UI/GarageTab/ActiveBg", "UI/GarageTab/NoActiveBg"]
ENGINE_SOUND = "Sounds/Menu/MenuMusic"


def call(target, component, method, argument=None):
    c = {"target": ref(target, component), "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def small_button(name, caption, pos, calls, width=200):
    return button(name, caption, rect((width, 44), pos), ACCENT, calls)


def ui_pieces(x):
    """The left column: the UI framework's pieces no game screen uses."""
    y = 250
    pieces = [label("UiTitle", "UI pieces", 26, rect((460, 40), (x, 310)))]
    # A text that moves on to its next entry every few seconds, or at once by its button.
    pieces.append(node("RotatingText", rect((250, 44), (x - 110, y)),
                       [comp("Text", text="", fontSize=22, alignment="MiddleCenter"),
                        comp("ChangeText", strs=["Park in the bay", "Mind the cones", "Watch the fuel"],
                             changetime=3)], id="RotatingText"))
    pieces.append(small_button("NextText", "Next text", (x + 130, y), [call("#RotatingText", "ChangeText", "Change")]))
    y -= 56
    # A tip picture with its caption, changing together.
    pieces.append(node("TipPicture", rect((44, 44), (x - 210, y)), [image([1, 1, 1, 1])], id="TipPicture"))
    pieces.append(node("TipCaption", rect((190, 44), (x - 80, y)),
                       [comp("Text", text="", fontSize=20, alignment="MiddleLeft")], id="TipCaption"))
    pieces.append(node("Tips", {"type": "Transform"},
                       [comp("ChangeTips", strs=["first", "second"], changetime=3,
                             tipsImage=ref("#TipPicture", "Image"), tipsSprite=FRAMES,
                             tipsText=ref("#TipCaption", "Text"),
                             tipstexts=["Tap the pedal to drive", "Hold the brake to reverse"])], id="Tips"))
    pieces.append(small_button("NextTip", "Next tip", (x + 130, y), [call("#Tips", "ChangeTips", "Change")]))
    y -= 56
    # A sound switch whose face follows the toggle.
    pieces.append(node("SoundSwitch", rect((250, 44), (x - 110, y)),
                       [image(GREY), comp("Toggle", isOn=True),
                        comp("ONOFF", on=ref("#SwitchOn", "Image"), off=ref("#SwitchOff", "Image"),
                             toggle=ref("#SoundSwitch", "Toggle"))],
                       [node("On", rect((110, 36), (-60, 0)), [image(GREEN)], [label("Label", "ON", 20, stretch())],
                             id="SwitchOn"),
                        node("Off", rect((110, 36), (60, 0)), [image(RED)], [label("Label", "OFF", 20, stretch())],
                             id="SwitchOff")], id="SoundSwitch"))
    y -= 56
    # A two-frame animation and a colour pulse.
    pieces.append(node("Blinker", rect((44, 44), (x - 210, y)),
                       [image([1, 1, 1, 1], sprite=FRAMES[0]),
                        comp("UiAnimation", movieName="Blink", lSprites=FRAMES, fSep=0.25, aotoPlay=False, loop=0,
                             hideWhenStop=False)], id="Blinker"))
    pieces.append(small_button("PlayBlink", "Play", (x - 90, y), [call("#Blinker", "UiAnimation", "StartPlay")], 150))
    pieces.append(small_button("StopBlink", "Stop", (x + 70, y), [call("#Blinker", "UiAnimation", "StopPlay")], 150))
    y -= 56
    pieces.append(node("Pulse", rect((44, 44), (x - 210, y)),
                       [image([1, 1, 1, 1], sprite=FRAMES[0]),
                        comp("ColorAniamtion", item=ref("#Pulse", "Image"), duration=1.0, startValue=0.0,
                             endValue=1.0, loopCount=2)], id="Pulse"))
    pieces.append(small_button("StartPulse", "Pulse", (x - 90, y), [call("#Pulse", "ColorAniamtion", "StartTween")],
                               150))
    pieces.append(small_button("EndPulse", "End pulse", (x + 70, y), [call("#Pulse", "ColorAniamtion", "EndTween")],
                               150))
    y -= 56
    # The contact panel: its own template opens over the screen, with copy and close buttons.
    pieces.append(node("ContactText", rect((250, 44), (x - 110, y)),
                       [comp("Text", text="support@brimvale.example", fontSize=18, alignment="MiddleCenter")],
                       id="ContactText"))
    pieces.append(node("Contact", {"type": "Transform"}, [comp("FillInfo", contactText=ref("#ContactText", "Text"))],
                       id="Contact"))
    pieces.append(small_button("CopyContact", "Copy", (x + 70, y), [call("#Contact", "FillInfo", "CopyToBoard")],
                               150))
    pieces.append(small_button("OpenContact", "Contact", (x + 230, y), [call("#Contact", "FillInfo", "OpenInfo")],
                               150))
    y -= 56
    # A panel tween and the holder that keeps a reference to it.
    pieces.append(node("SlidePanel", rect((250, 44), (x - 110, y)),
                       [image(GREY), comp("UITween", tweenName="DevSlidePanel", tweenType="uiScale", showTime=0.3,
                                          hideTime=0.2, showStartScale=[0, 0, 0], showTargetScale=[1, 1, 1],
                                          hideScale=[0, 0, 0]),
                        comp("TweenSaver", tween=ref("#SlidePanel", "UITween"))],
                       [label("Label", "Tween holder", 20, stretch())], id="SlidePanel"))
    y -= 56
    # A paged strip dragged with the finger, with its page dots, and an image that marks a choice.
    pages = [label("Page%d" % i, "Page %d" % (i + 1), 22, rect((150, 44), (150 * i, 0))) for i in range(3)]
    pieces.append(node("Pages", rect((150, 44), (x - 165, y)),
                       [image(GREY), comp("RectMask2D"),
                        comp("SelectType1", rectTransfrom=ref("#PagesContent", "RectTransform"), pageDistance=150,
                             maxPage=3, moveScale=1)],
                       [node("Content", rect((450, 44), (150, 0)), [], pages, id="PagesContent")], id="Pages"))
    pieces.append(node("PageDots", rect((100, 20), (x + 10, y)),
                       [comp("PagePoint1", choosePoint=FRAMES[0], noChoosePoint=FRAMES[1], xDistance=30,
                             selector=ref("#Pages", "SelectType1"))], id="PageDots"))
    pieces.append(node("Choice", rect((150, 44), (x + 160, y)),
                       [image([1, 1, 1, 1], sprite=FRAMES[1]),
                        comp("ChangeImage", TypeName="DevChoice", ImageName="Choice", ActivateImage=FRAMES[0],
                             NoActivateImage=FRAMES[1], isImageChange=True),
                        comp("Button", onClick=[call("#Choice", "ChangeImage", "SetImage", True)])],
                       [label("Label", "Choose", 20, stretch())], id="Choice"))
    return pieces


TOOLS = [
    # (object name, component, fields, [(button name, caption, method)])
    ("PathInfo", "LogApplicationPath", None, [("ShowPaths", "Folders", "LogApplicationPathInfo"),
                                              ("CacheItems", "Cache items", "TryToCacheItem")]),
    ("LevelSetter", "SerLevelTest", {"CurrentLevel": 3}, [("SetLevel", "Set level 3", "SetLevel")]),
    ("ComponentSearch", "DemoScript1", {"targetTypeName": "DemoScript1", "includeInactive": True},
     [("ListComponents", "List components", "GetComponentList")]),
    ("TextSearch", "GameObjectSelector", {"targetTypeName": "Text", "includeInactive": False,
                                          "roots": [ref("#" + CANVAS, "Transform")]},
     [("SearchTexts", "Find texts", "SearchType")]),
    ("RectViewer", "RectTransformInfoViewer", None, [("AnchorAll", "Anchor to parent", "SetAllAnchorToParentAnchor"),
                                                     ("AnchorReset", "Reset", "Reset")]),
    ("NameFilter", "SelectorNameCondition", {"targetSelector": ref("#TextSearch", "GameObjectSelector"),
                                              "selfExpectWords": ["Label"]},
     [("FindLabels", "Find labels", "CullResultWithResearch"), ("KeepLabels", "Keep labels", "CullResult")]),
    ("ColorPicker", "GetColorTool", {"nowColor": [0.2, 0.45, 0.85, 1]}, [("SaveColor", "Save colour", "SaveColor")]),
    ("Analytics", "AnalyticsEvent", {}, [("AnalyticsNames", "Analytics names", "LogSampleAnalytics")]),
    # Last: its answers stay open (the demo closes none), so its own row sits above the message box.
    ("MessageBoxDemo", "MessageBoxDemo", {}, [("OkTip", "OK tip", "ShowOkTip"), ("YesNo", "Yes / no", "ShowYesNo"),
                                              ("Options", "Options", "ShowOption")]),
]
ABOVE_MESSAGE_BOX = "MessageBoxDemo"


def tools(x):
    """The right column: developer tools, one row each with its buttons."""
    rows = [label("ToolsTitle", "Developer tools", 26, rect((560, 40), (x, 310)))]
    y = 250
    objects = []
    for name, kind, fields, buttons in TOOLS:
        if fields is None:
            fields = {"infoText": ref("#PathInfoText", "InputField")} if kind == "LogApplicationPath" else \
                {"targetRect": ref("#SlidePanel", "RectTransform")}
        objects.append(node(name, {"type": "Transform"}, [comp(kind, **fields)], id=name))
        bx = x - 180
        row = []
        for bname, caption, method in buttons:
            row.append(small_button(bname, caption, (bx, y), [call("#" + name, kind, method)], 170))
            bx += 180
        if name == ABOVE_MESSAGE_BOX:
            row = [node(name + "Row", stretch(), [comp("Canvas", overrideSorting=True, sortingOrder=200)], row)]
        rows += row
        y -= 54
    # The folder read-out writes into this field.
    rows.append(node("PathInfoText", rect((540, 50), (x, y - 10)),
                     [image([0.95, 0.95, 0.95, 1]),
                      comp("InputField", textComponent=ref("#PathInfoValue", "Text"), readOnly=True,
                           text="Folders show here")],
                     [label("Text", "Folders show here", 14, stretch(), align="UpperLeft", idname="PathInfoValue",
                            color=[0, 0, 0, 1])],
                     id="PathInfoText"))
    rows.append(label("Fps", "", 22, rect((160, 40), (x + 200, -342)), idname="Fps"))
    # Pedals of the walker: forward on "Vertical", a half turn on "Horizontal".
    for name, axis, multiplier, px in (("WalkPedal", "Vertical", 1, x - 180), ("TurnPedal", "Horizontal", 0.5, x)):
        rows.append(node(name, rect((160, 44), (px, -342)),
                         [image(GREY), comp("DPadAxis", axisName=axis, multiplier=multiplier)],
                         [label("Label", "Walk" if axis == "Vertical" else "Turn", 20, stretch())]))
    # The buggy's controls: getting on and off, and its pedals on the second axis registry.
    rows.append(small_button("RideBuggy", "Ride buggy", (x - 180, -296), [call("#BuggyRide", "RideTriger", "DoRide")],
                             170))
    rows.append(small_button("LeaveBuggy", "Get off", (x, -296), [call("#BuggyGoUp", "GoUpTriger", "DoUnRide")], 170))
    for name, axis, caption, px in (("BuggyGas", "Vertical", "Gas", -470), ("BuggySteer", "Horizontal", "Steer", -350),
                                    ("BuggyBrake", "Jump", "Brake", -230)):
        rows.append(node(name, rect((110, 44), (px, -290)),
                         [image(GREY), comp("DPadAxis", axisName=axis, multiplier=1, secondRegistry=True)],
                         [label("Label", caption, 20, stretch())]))
    return rows, objects


def news_list():
    """A scroll list whose adjuster measures it and asks for more entries when pulled past its end."""
    entries = [label("News%d" % i, "News %d" % (i + 1), 18, rect((110, 40), (0, 280 - 50 * i))) for i in range(12)]
    content = node("Content", rect((110, 600), (0, 0)), [], entries, id="NewsContent")
    return node("News", rect((120, 300), (-40, -20)),
                [image([0.08, 0.08, 0.1, 1]), comp("RectMask2D"),
                 comp("ScrollRect", content=ref("#NewsContent", "RectTransform"), horizontal=False, vertical=True,
                      viewport=ref("#News", "RectTransform")),
                 comp("ScrollRectAdjust", scrollRect=ref("#News", "ScrollRect"),
                      requestMoreContensEvent=[call("#RotatingText", "ChangeText", "Change")])],
                [content], id="News")


def harnesses():
    """Scene objects: a mover the test camera follows, and a box that falls through the trigger logger."""
    return [
        node("Mover", {"type": "Transform", "localPosition": [0, 0, 0]}, [comp("MoverTest")], id="Mover"),
        node("TriggerLogger", {"type": "Transform", "localPosition": [0, -5, 0]},
             [comp("BoxCollider", size=[4, 1, 4], isTrigger=True), comp("triggrttrrtrt")]),
        node("FallingBox", {"type": "Transform", "localPosition": [0, 0, 0]},
             [comp("BoxCollider", size=[1, 1, 1]), comp("Rigidbody", mass=1)]),
        node("Placeholders", {"type": "Transform"}, [comp("TestButton"), comp("DemoScript2")]),
        # A walker on the on-screen axes (the script leans on "Vertical" and "Horizontal" for a while).
        node("Ground", {"type": "Transform", "localPosition": [0, -12, 20]}, [comp("BoxCollider", size=[60, 1, 60])]),
        node("Walker", {"type": "Transform", "localPosition": [0, -10, 20]},
             [comp("CharacterController"), comp("Player", body=ref("#WalkerBody", "Transform"))],
             [node("Body", {"type": "Transform"}, [], id="WalkerBody")], id="Walker"),
    ]


def buggy():
    """A rideable buggy on four wheel colliders, driven from the second axis registry; its front left
    wheel reports the ground it stands on. Two ride triggers (under both names) put the rider on and
    off."""
    wheels, children = [], []
    for i, (x, z) in enumerate(((-1, 1.5), (1, 1.5), (-1, -1.5), (1, -1.5))):
        comps = [comp("WheelCollider", radius=0.4, suspensionDistance=0.3)]
        if i == 0:
            comps.append(comp("WheelColiiderEnter"))
        children.append(node("Wheel%d" % i, {"type": "Transform", "localPosition": [x, 0, z]}, comps,
                             id="BuggyWheel%d" % i))
        # The model starts off its wheel: its follower puts it in place.
        children.append(node("Model%d" % i, {"type": "Transform", "localPosition": [x, 1, z]},
                             [comp("WheelFollow", wheel=ref("#BuggyWheel%d" % i, "WheelCollider"))],
                             id="BuggyModel%d" % i))
        wheels.append({"Collider": ref("#BuggyWheel%d" % i, "WheelCollider"),
                       "Transform": ref("#BuggyModel%d" % i, "Transform"), "Torque": 300, "SteerAngle": 25,
                       "HasTorque": i >= 2, "HasSteering": i < 2, "HasEBrake": i >= 2})
    car = node("Buggy", {"type": "Transform", "localPosition": [40, -10.5, 20]},
               [comp("BoxCollider", size=[2, 0.5, 4]), comp("Rigidbody", mass=500, drag=0.3),
                comp("VehicleController", NumWheels=4, Wheels=wheels, EBrakePower=50),
                comp("AudioCtrl", lowClip=ENGINE_SOUND, hightClip=ENGINE_SOUND)], children, id="Buggy")
    return [node("BuggyGround", {"type": "Transform", "localPosition": [40, -12, 20]},
                 [comp("BoxCollider", size=[60, 1, 60])]),
            car,
            node("BuggyRide", {"type": "Transform"}, [comp("RideTriger", car=ref("#Buggy"))], id="BuggyRide"),
            node("BuggyGoUp", {"type": "Transform"}, [comp("GoUpTriger", car=ref("#Buggy"))], id="BuggyGoUp")]


def scene():
    rows, tool_objects = tools(330)
    ui = canvas(CANVAS, 10, [comp("ShowTestInfo", info=ref("#Fps", "Text"))],
                [node("Background", stretch(), [image(BG)])] + ui_pieces(-360) + rows + [
                    # The new-games panel (it has no game to show, so its no-ready content), the button
                    # that opens it and the retired house-ad banner, which switches itself off.
                    {"name": "NewGamesPanel", "template": "InterstitalHouseAdPanel"},
                    node("NewGames", rect((200, 44), (-470, -210)),
                         [image(ACCENT), comp("Button"),
                          comp("InterstitalHouseAdPanelButton", analyticsKeyWord="developer",
                               showMoreGamesWhileNoReady=False)],
                         [label("Label", "New games", 22, stretch())]),
                    {"name": "houseadnew", "template": "houseadnew"},
                    news_list(),
                    # A tip that freezes the game from the start until it is tapped after a second.
                    node("FreezeTip", stretch(), [image([0, 0, 0, 0.7]), comp("Tip")],
                         [label("Label", "Game frozen: tap to go on", 34, stretch())], id="FreezeTip")],
                id=CANVAS)
    camera = {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 1, -10]},
              "components": [comp("CameraTest", target=ref("#Mover", "Transform"), distance=8,
                                                  angleDamping=[2, 2, 0])]}
    # The buggy's engine sound joins the sound settings, which look for the scene's audio manager.
    audio = node("AudioManager", {"type": "Transform"}, [comp("AudioManager")])
    return {"name": "DeveloperScene", "objects": [camera, audio] + harnesses() + buggy() + tool_objects + [ui]}


def script():
    taps = ["wait 1.5", "# The freezing tip takes a tap once it has been up a second.",
            "tap %s/FreezeTip" % CANVAS, "wait 0.5"]
    for name in ["NextText", "NextTip", "SoundSwitch", "PlayBlink"]:
        taps += ["tap %s/%s" % (CANVAS, name), "wait 0.3"]
    taps += ["drag %s/Pages -300 0 10" % CANVAS, "wait 1", "tap %s/Choice" % CANVAS,
             "press %s/WalkPedal 1" % CANVAS, "press %s/TurnPedal 2" % CANVAS, "wait 1",
             "release %s/WalkPedal 1" % CANVAS, "release %s/TurnPedal 2" % CANVAS,
             "tap %s/RideBuggy" % CANVAS, "wait 0.5", "press %s/BuggyGas 1" % CANVAS, "wait 2",
             "release %s/BuggyGas 1" % CANVAS, "tap %s/BuggyBrake" % CANVAS, "tap %s/LeaveBuggy" % CANVAS]
    taps += ["drag %s/News 0 200 20" % CANVAS, "wait 1"]
    taps += ["wait 1", "tap %s/StopBlink" % CANVAS, "tap %s/StartPulse" % CANVAS, "wait 2.5",
             "tap %s/EndPulse" % CANVAS, "tap %s/OpenContact" % CANVAS, "wait 0.5",
             "tap InfoContact/Panel/Copy", "tap InfoContact/Panel/Close", "wait 0.5", "tap %s/CopyContact" % CANVAS]
    taps += ["tap %s/NewGames" % CANVAS, "wait 0.5", "tap %s/NewGamesPanel/Root/Close" % CANVAS, "wait 0.5"]
    for name, kind, fields, buttons in TOOLS:
        for bname, caption, method in buttons:
            if kind != "MessageBoxDemo":
                taps += ["tap %s/%s" % (CANVAS, bname), "wait 0.3"]
                continue
            # Each form of the box answers its button with a tip in the same box.
            answer = {"OkTip": "Ok", "YesNo": "No", "Options": "Cancel"}[bname]
            taps += ["tap %s/%sRow/%s" % (CANVAS, name, bname), "wait 0.3",
                     "tap MessageBox/MessageBoxRoot/%s" % answer, "wait 0.3"]
    taps += ["wait 1", 'log "developer scene pressed"']
    head = ["# DeveloperScene (written by content/generators/developer_scene.py): taps through every piece",
            "# and tool of the scene once."]
    return "\n".join(head + taps) + "\n"


def main():
    docs = {"scenes/DeveloperScene.json": scene(), "scripts/developer.txt": script()}
    return outputs.write_documents(docs, CONTENT, 2, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
