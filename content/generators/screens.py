#!/usr/bin/env python3
"""Writes the help screen, the scene "Help" the menu's "?" opens: how to drive, park, fly and rescue,
with the controls' own pictures beside the words, and the buttons back to the menu and on to the
garage.

Usage: screens.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
import hud  # noqa: E402  (the shared UI pieces: rects, texts, plates, the canvas scaler)
import outputs  # noqa: E402  (the shared write-or-check step)

# Each row: the pictures it shows (sprites under UI/Hud) and what it says.
HOW_TO_PLAY = [
    (["SteerLeft", "SteerRight"], "Steer with the arrows, or tilt the phone (Settings: controls)."),
    (["Pedal", "GearD", "Handbrake"], "Hold the pedal to drive; the gear button turns D into R; the P brake stops you."),
    (["Pause", "Camera", "Recover"], "Pause, change the view, or put the car back on the road."),
    (["ClimbUp", "ClimbDown", "Spray"], "In the helicopter: climb, descend, and spray water on fires."),
    (["MapTarget"], "The map in the corner shows your task: park in the bay before the time runs out."),
]


def row(i, icons, words):
    y = 150 - 82 * i
    pictures = [hud.rect("Icon%d" % (k + 1), (-420 + 74 * k, 0), (66, 66), [
        {"type": "Image", "fields": {"sprite": "UI/Hud/" + icon, "raycastTarget": False}}])
        for k, icon in enumerate(icons)]
    words_box = hud.rect("Text", (170, 0), (740, 70), [{"type": "Text", "fields": dict(
        hud.text_fields(words, 26, bold=False), alignment="MiddleLeft")}])
    return hud.rect("Row%d" % (i + 1), (0, y), (1100, 76), children=pictures + [words_box])


def help_scene():
    ref = hud.ref
    canvas = "Canvas"
    go = lambda method: [{"target": ref(canvas, "HelpCtrl"), "method": method}]  # noqa: E731

    def big_button(name, pos, colour, label, method):
        return hud.rect(name, pos, (260, 80), [
            {"type": "Image", "fields": {"sprite": "UI/Panel/Button", "type": "Sliced", "color": colour}},
            {"type": "Button", "fields": {"onClick": go(method)}}],
            [hud.text("Label", value=label, size=32, box=(260, 80))])

    return {"name": "Help", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 1, -10]},
         "components": [{"type": "Camera", "fields": {"clearFlags": "SolidColor",
                                                      "backgroundColor": [0.16, 0.3, 0.5, 1]}}]},
        {"name": "GameSetting", "components": [
            {"type": "CheckExitGame", "fields": {"exitGamePrefab": "ExitGame"}}, {"type": "SoundSetting"},
            {"type": "BGMStayCtrl", "fields": {"MusicName": "Menu"}},
            {"type": "SceneSoundPlay", "fields": {"soundName": "Menu_Click01"}}]},
        {"name": "AudioManager", "components": [{"type": "AudioManager", "fields": {
            "soundGroups": [{"name": "Menu_Click01", "spatialBlend": 0,
                             "variations": [{"clip": "Sounds/Menu/Menu_Click01"}]}],
            "playlists": [{"name": "Menu", "songs": [{"clip": "Sounds/Menu/MenuMusic"}]}]}}]},
        {"name": canvas, "transform": {"type": "RectTransform"},
         "components": [{"type": "Canvas"}, hud.scaler(), {"type": "HelpCtrl"},
                        {"type": "UITween", "fields": {"tweenName": "Help", "tweenType": "uiScale", "showTime": 0.3,
                                                       "showStartScale": [0.9, 0.9, 1],
                                                       "showTargetScale": [1, 1, 1], "hideScale": [0, 0, 0]}}],
         "children": [
             hud.plate("Sheet", (0, 20), (1180, 580), [
                 hud.text("Title", (0, 250), "HOW TO PLAY", 48, (800, 70), colour=(1, 0.85, 0.25, 1))] +
                 [row(i, icons, words) for i, (icons, words) in enumerate(HOW_TO_PLAY)]),
             big_button("Back", (-160, -320), hud.BUTTON_BLUE, "MENU", "OnBack"),
             big_button("Play", (160, -320), hud.BUTTON_GREEN, "PLAY", "OnPlay")]},
    ]}


def documents():
    return {"scenes/Help.json": help_scene()}


def main():
    return outputs.write_documents(documents(), CONTENT, 1, sys.argv, ensure_ascii=False)


if __name__ == "__main__":
    sys.exit(main())
