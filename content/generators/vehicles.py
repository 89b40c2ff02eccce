#!/usr/bin/env python3
"""Writes the vehicle content: the car templates Car/car1..car5, the helicopter templates
Plane/car1..car8, the car control panel MobileCarControl, CarTriggerPoint, the follow camera rig
Camera/ZorelCamera, the car paint and wheel pictures CarTex/* and the shared materials VehicleArt/*
(their looks from vehicle_art.py), the tag and layer tables and the scene VehicleTest.

Usage: vehicles.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import os
import sys

import content_parts as parts
import hud  # the black flash is the level HUD's
import outputs
import sounds
import vehicle_art as va
from content_parts import box, ref
import vehicle_parts  # noqa: E402  (the working parts added to each vehicle)

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, ".."))
RES = os.path.join(CONTENT, "resources")

CARS = 5
PLANES = 8
PAINTS = 5
WHEELS = 5

# Camera presets the game switches to by name, with their damping; the first four are the driving ones.
PRESETS = [
    ("Camera", 10, (1, 1, 1)),
    ("CameraCar2", 7, (1, 2, 1)),
    ("CameraCar3", 0.1, (0, 8, 0)),
    ("FristView", 0.1, (0, 8, 0)),
    ("Camera1", 14, (0, 1, 0)),
    ("CameraDanjia", 8, (0, 1, 0)),
    ("CameraCart", 12, (0, 1, 0)),
    ("CameraLadder", 12, (0, 1, 0)),
    ("Camera_Ladder", 14, (0, 1, 0)),
    ("Cam2", 12, (0, 1, 0)),
    ("StartCamera1", 20, (0, 0.3, 0)),
    ("StartCamera2", 20, (0, 0.3, 0)),
    ("StartCamera3", 20, (0, 0.3, 0)),
    ("GameOver2", 15, (0, 0.5, 0)),
    ("LandCamera", 18, (0, 1, 0)),
]


def rect(pos, size, anchor=(0.5, 0.5)):
    return parts.rect_transform(size, pos, anchor)


def player_marker():
    # The minimap's mark of the vehicle in use; the vehicle hub switches it with the vehicle.
    return {"type": "MiniMapPoint", "fields": {"type": "Player", "pointSptite": "UI/Hud/MapPlayer",
                                               "width": 34, "height": 34}}


def car(index):
    shape = va.CAR_SHAPES[index - 1]
    wheels = []
    for name, x, z in (("WheelFL", -0.8, 1.3), ("WheelFR", 0.8, 1.3), ("WheelRL", -0.8, -1.3), ("WheelRR", 0.8, -1.3)):
        wheels.append({"name": name, "tag": "Player", "transform": {"localPosition": [x, 0.35, z]},
                       "components": [{"type": "WheelCollider", "fields": {"radius": 0.35, "suspensionDistance": 0.2}}]})
    return {
        "name": "car%d" % index, "tag": "Player",
        "components": [
            {"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 4.0], "center": [0, 0.6, 0]}},
            {"type": "Rigidbody", "fields": {"mass": 1200, "centerOfMass": [0, 0.25, 0], "drag": 0.05}},
            {"type": "CarController", "fields": {"canControl": False,
                                                 "engineSound": sounds.VEHICLE_CLIPS["engineSound"]}},
            {"type": "CarComponent", "fields": {
                "ambulanceAudio": sounds.VEHICLE_CLIPS["ambulanceAudio"],
                "fristTarget": ref("FristTarget"), "CarBody": ref("Body"), "fristBody": ref("FristBody"),
                "DoctorAndDanjia": ref("DoctorAndDanjia"), "patientpos": ref("DoctorAndDanjia/Danjia/PatientPos"),
                "doctoranim": ref("DoctorAndDanjia/Doctor", "Animator")}},
            {"type": "CarMachineCtrl", "fields": {
                "leftBackLight": ref("Lamps/LeftBackLight"), "rightBackLight": ref("Lamps/RightBackLight"),
                "backRunLight": ref("Lamps/BackRunLight"), "breakLight": ref("Lamps/BreakLight"),
                "nearLight": ref("Lamps/NearLight"), "farLight": ref("Lamps/FarLight"),
                "swperRight": ref("FristBody/SwperRight"), "swperLeft": ref("FristBody/SwperLeft"),
                "steeringWheel": ref("FristBody/SteeringWheel"),
                "insideSpeedArrow": ref("FristBody/SpeedArrow"), "insideRpmArrow": ref("FristBody/RpmArrow"),
                "insideWaterArrow": ref("FristBody/WaterArrow"),
                "speedRate": 1.5, "EngineRPMs": -0.016, "EngineRPMs_2": -1.375, "SpeedRPMs": -1.17857,
                "flashSoundClip": sounds.VEHICLE_CLIPS["flashSoundClip"],
                "breakSoundClip": sounds.VEHICLE_CLIPS["breakSoundClip"]}},
            player_marker(),
        ],
        "children": wheels + [
            # The paint goes on every renderer under Body, the wheel set on those under Wheels.
            {"name": "Body", "children": va.car_shell(shape, va.MAT + "CarBody")},
            {"name": "Trim", "children": va.car_trim(shape)},
            {"name": "Wheels", "components": [{"type": "WheelModels", "fields": {
                "wheels": [ref(n, "WheelCollider") for n in ("WheelFL", "WheelFR", "WheelRL", "WheelRR")],
                "models": [ref("Wheels/Wheel" + n, "Transform") for n in ("FL", "FR", "RL", "RR")]}}],
             "children": va.car_wheels(va.MAT + "CarWheel")},
            {"name": "FristBody", "active": False, "children": [
                {"name": "SwperRight"}, {"name": "SwperLeft"}, {"name": "SteeringWheel"},
                {"name": "SpeedArrow"}, {"name": "RpmArrow"}, {"name": "WaterArrow"}] + va.dashboard()},
            {"name": "FristTarget", "transform": {"localPosition": [-0.35, 1.1, 0.2]}},
            {"name": "ParkCube", "tag": "Player",
             "components": [box((1.8, 1.2, 4.0), (0, 0.8, 0), True),
                            {"type": "BusRoadInfo", "fields": {"list": [ref("ParkCube/Door"), ref("ParkCube/Seat")]}}],
             # The boarding path: up to the door on the right, then in and up to a seat.
             "children": [{"name": "Door", "transform": {"localPosition": [1.3, 0, 1.0]}},
                          {"name": "Seat", "transform": {"localPosition": [0.4, 1.0, 1.0]}}]},
            {"name": "CarMainTrigger", "tag": "Player", "components": [box((2.0, 1.5, 4.4), (0, 0.8, 0), True)]},
            {"name": "Lamps", "children": va.car_lamps(shape)},
            # The siren's beacon flashes red and blue with the pulsing flare; dark without the siren.
            {"name": "RoofLight", "transform": {"localPosition": va.roof_spot(shape)},
             "components": [{"type": "LensFlare"},
                            {"type": "AmbulanceLight", "fields": {"speed": 4, "carcomponent": ref("", "CarComponent")}},
                            {"type": "FlareLamps", "fields": {"lamps": [ref("RoofLight/Red"), ref("RoofLight/Blue")]}}],
             "children": va.beacon()},
            {"name": "DoctorAndDanjia", "active": False, "children": [
                # The stretcher rolls out of the back with the patient on it, the doctor pushing.
                {"name": "Danjia", "transform": {"localPosition": [0, 0, -3.0]}, "components": [
                    {"type": "UITween", "fields": {"tweenName": "DanjiaAnim", "tweenType": "uiPosition",
                                                   "isTransfromPosition": True, "showTime": 2,
                                                   "showStartPosition": [0, 0, -2.5],
                                                   "showTargetPosition": [0, 0, -4.5]}}],
                 "children": va.stretcher() + [{"name": "PatientPos", "transform": {"localPosition": [0, 0.8, 0]}},
                              {"name": "LeftHandle", "transform": {"localPosition": [-0.3, 0.9, -1.1]}},
                              {"name": "RightHandle", "transform": {"localPosition": [0.3, 0.9, -1.1]}}]},
                {"name": "Doctor", "transform": {"localPosition": [0, 0, -5.0]}, "components": [
                    {"type": "Animator", "fields": {"controller": "Rescue/FirstAiderAnimator"}},
                    {"type": "DoctorShoveCar", "fields": {
                        "animator": ref("DoctorAndDanjia/Doctor", "Animator"),
                        "leftpos": ref("DoctorAndDanjia/Danjia/LeftHandle"),
                        "rightpos": ref("DoctorAndDanjia/Danjia/RightHandle")}},
                    va.figure_pose("DoctorAndDanjia/Doctor/")],
                 "children": [va.figure(va.MAT + "Medic")]}]},
        ],
    }


def plane(index):
    return {
        "name": "car%d" % index, "tag": "Player",
        "transform": {"localPosition": [20, 0, 0]},
        "components": [
            {"type": "BoxCollider", "fields": {"size": [2.0, 1.6, 6.0], "center": [0, 0.8, 0]}},
            {"type": "Rigidbody", "fields": {"mass": 1000, "drag": 0.5, "angularDrag": 2}},
            {"type": "Helicopter", "fields": {
                "isCanUse": False, "isEasyMode": True, "hp": 3, "maxHeight": 80, "powerSpeed": 0.1,
                "powerValue": 0, "upAcceleration": 200, "sideAcceleration": 200, "forwardAcceleration": 200,
                "maxSpeed": 10, "stableValue": 0.0001, "landDetectDistance": 1, "state": "Land",
                "body": ref("Body"), "hitEffect": ref("Effects/HitEffect"), "fireEffct": ref("Effects/FireEffect"),
                "expoEffct": ref("Effects/ExpoEffect"),
                "breakBodys": [ref("Wreck/Piece1"), ref("Wreck/Piece2")]}},
            {"type": "HelicopterCtrl", "fields": {
                "water": ref("Water", "ParticleSystem"), "maxTime": 20, "waterTrigger": ref("waterTrigger"),
                "wingShadow": ref("WingShadow"), "ladder": ref("Body/Ladder", "LadderContro"),
                "hook": ref("Body/Hook", "HookAnimation")}},
            {"type": "HelicopterComponent", "fields": {
                "Ladderanim": ref("Body/Ladder", "Animator"), "doctor": ref("Body/Doctor"),
                "patients": [ref("Body/Patients/Patient1"), ref("Body/Patients/Patient2")]}},
            {"type": "HelicopterAudioCtrl", "fields": {"effect3D": 0.1,
                                                       "audioClip": sounds.VEHICLE_CLIPS["audioClip"]}},
            {"type": "HelicopterDataLoad", "fields": {"id": "car%d" % index, "isReadData": True,
                                                      "bodyMat": va.MAT + "HeliBody_car%d" % index}},
            {"type": "ReachLand", "fields": {"ray": ref("Ray"), "rayDistance": 0.5, "particleSystem": ref("Dust")}},
            player_marker(),
        ],
        "children": [
            {"name": "Body", "children": [
                {"name": "Shell", "children": va.helicopter_shell(va.MAT + "HeliBody_car%d" % index)},
                {"name": "Trim", "children": va.helicopter_trim()},
                {"name": "Center", "transform": {"localPosition": [0, 1, 0]}},
                {"name": "Up", "children": [
                    {"name": "Hull", "components": [box((2.2, 1.8, 6.2), (0, 0.9, 0))]}]},
                {"name": "MainRotor", "transform": {"localPosition": [0, 2, 0], "localEulerAngles": [90, 0, 0]},
                 "components": [{"type": "Airscrew", "fields": {
                     "maxSpeed": 1000, "changeSpeed": 500, "wingObj": ref("Body/MainRotor/Blades"),
                     "wingShadow": ref("Body/MainRotor/Disc")}}],
                 "children": [{"name": "Blades", "children": va.rotor_blades()},
                              {"name": "Disc", "active": False, "children": va.rotor_disc()}]},
                {"name": "Ladder", "components": [
                    {"type": "Animator", "fields": {"controller": "Anim/LadderAnimator"}},
                    {"type": "LadderContro", "fields": {"ladderAnimator": ref("Body/Ladder", "Animator")}}]},
                {"name": "Hook", "components": [
                    {"type": "Animator", "fields": {"controller": "Anim/HookAnimator"}},
                    {"type": "HookAnimation", "fields": {"hookAnimator": ref("Body/Hook", "Animator"),
                                                         "connectPoint": ref("Body/Hook/ConnectPoint")}}],
                 "children": [{"name": "ConnectPoint", "transform": {"localPosition": [0, -3, 0]}}]},
                # Standing in the open door while the ladder is down.
                {"name": "Doctor", "active": False, "transform": {"localPosition": [1.0, 0.1, 0.6]},
                 "children": [va.figure(va.MAT + "Medic")]},
                {"name": "Patients", "children": [
                    {"name": "Patient1", "active": False, "transform": {"localPosition": [1.0, 0.1, -0.2]},
                     "children": [va.figure(va.MAT + "Gown")]},
                    {"name": "Patient2", "active": False, "transform": {"localPosition": [1.0, 0.1, -0.2]},
                     "children": [va.figure(va.MAT + "Gown", height=0.94)]}]},
            ]},
            {"name": "Ray", "transform": {"localEulerAngles": [90, 0, 0]}},
            {"name": "Dust", "children": [{"name": "DustParticles", "components": [{"type": "ParticleSystem"}]}]},
            {"name": "Water", "components": [{"type": "ParticleSystem"}]},
            {"name": "waterTrigger", "tag": "Water", "active": False, "components": [box((3, 3, 3), (0, -2, 0), True)]},
            {"name": "WingShadow", "active": False},
            {"name": "Effects", "active": False, "children": [
                {"name": "HitEffect"}, {"name": "FireEffect"}, {"name": "ExpoEffect"}]},
            {"name": "Wreck", "active": False, "children": [
                {"name": "Piece1", "components": [{"type": "MeshCollider"}]},
                {"name": "Piece2", "components": [{"type": "MeshCollider"}]}]},
            {"name": "ParkCube", "tag": "Player",
             "components": [box((2.0, 1.6, 6.0), (0, 0.8, 0), True),
                            {"type": "BusRoadInfo", "fields": {"list": [ref("ParkCube/LadderFoot"),
                                                                        ref("ParkCube/LadderTop")]}}],
             # The boarding path: to the foot of the lowered ladder on the right, then up it.
             "children": [{"name": "LadderFoot", "transform": {"localPosition": [1.6, -8, 0]}},
                          {"name": "LadderTop", "transform": {"localPosition": [1.6, 0.5, 0]}}]},
        ],
    }


def sprite(name):
    return "UI/Hud/" + name


def button(name, pos, two_state=True, size=76, anchor=(0, 0), icon=None):
    # A toggle shows its on picture while on; the button itself stays up (isHide) so it can be
    # switched off again.
    comps = [{"type": "Image", "fields": {"sprite": sprite(icon or name)}}, {"type": "Button"}]
    if two_state:
        comps.append({"type": "TwoStateButton", "fields": {"isHide": True,
                                                           "icons": [sprite(name), sprite(name + "On")]}})
    return {"name": name, "transform": rect(pos, (size, size), anchor), "components": comps}


def pad(name, pos, axis, multiplier, anchor=(1, 0), size=140, icon=None):
    return {"name": name, "transform": rect(pos, (size, size), anchor),
            "components": [{"type": "Image", "fields": {"sprite": sprite(icon or name)}},
                           {"type": "DPadAxis", "fields": {"axisName": axis, "multiplier": multiplier}}]}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def steering_layout(name, active, left, right, size):
    return {"name": name, "active": active, "transform": stretch(),
            "components": [{"type": "MobileButtonDirHandle", "fields": {
                "axisName": "Horizontal", "responseSpeed": 3, "returnToCentreSpeed": 3,
                "addButton": ref("%s/SteerRight" % name), "subButton": ref("%s/SteerLeft" % name)}}],
            "children": [
                {"name": "SteerLeft", "transform": rect(left, (size, size), (0, 0)),
                 "components": [{"type": "Image", "fields": {"sprite": sprite("SteerLeft")}}]},
                {"name": "SteerRight", "transform": rect(right, (size, size), (0, 0)),
                 "components": [{"type": "Image", "fields": {"sprite": sprite("SteerRight")}}]},
            ]}


def text_fields(value, size, bold=True):
    f = {"text": value, "fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False}
    if bold:
        f["fontStyle"] = "Bold"
    return f


def needle(name, pos, length):
    t = rect(pos, (6, length))
    t["pivot"] = [0.5, 0]  # turns about its foot
    return {"name": name, "transform": t, "components": [{"type": "Image", "fields": {
        "sprite": "UI/Panel/Bar", "color": [1, 0.45, 0.3, 1], "raycastTarget": False}}]}


def mobile_car_control():
    # Laid out for a 1280x720 reference screen scaled by its height, so 960 units wide at 4:3: the
    # steering on the left, pedal, brake and gear on the right, the car's switches in three columns
    # above the steering, the dashboard in the free middle. Layout 1: big arrows low down; layout 2:
    # tilt to steer; layout 3: smaller arrows higher up, for a grip further up the phone.
    return {
        "name": "MobileCarControl",
        "transform": {"type": "RectTransform"},
        "components": [
            {"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}},
            {"type": "TruckUi", "fields": {
                "twoFlashButton": ref("TwoFlash", "TwoStateButton"), "leftFlashButton": ref("LeftFlash", "TwoStateButton"),
                "rightFlashButton": ref("RightFlash", "TwoStateButton"), "wiperButton": ref("Wiper", "TwoStateButton"),
                "carLightButton": ref("CarLight", "TwoStateButton"), "trumpetButton": ref("Trumpet", "Button"),
                "engineButton": ref("Engine", "TwoStateButton"), "carRunDir": ref("Pedal", "DPadAxis"),
                "speedArrow": ref("Biao/SpeedArrow"), "rpmArrow": ref("Biao/RpmArrow"),
                "waterArrow": ref("Biao/WaterArrow"), "biao": ref("Biao"),
                "speedText": ref("Biao/SpeedText", "Text"), "dirText": ref("Biao/DirText", "Text")}},
            {"type": "CarControlUI", "fields": {"contrls": [ref("Layout1"), ref("Layout2"), ref("Layout3")]}},
        ],
        "children": [
            steering_layout("Layout1", True, (100, 110), (270, 110), 150),
            {"name": "Layout2", "active": False, "transform": stretch(),
             "components": [{"type": "AccelerometerAxis", "fields": {"axisName": "Horizontal", "gyroTiltMultiplier": 2}}],
             "children": [{"name": "Hint", "transform": rect((150, 60), (260, 40), (0, 0)),
                           "components": [{"type": "Text", "fields": text_fields("TILT TO STEER", 24)}]}]},
            steering_layout("Layout3", False, (90, 260), (240, 260), 130),
            pad("Pedal", (-95, 125), "Vertical", 1, size=150),
            pad("Handbrake", (-265, 95), "Jump", 1, size=130),
            {"name": "Gear", "transform": rect((-95, 290), (100, 100), (1, 0)),
             "components": [{"type": "Image", "fields": {"sprite": sprite("GearD")}},
                            {"type": "TwoStateButton", "fields": {"isHide": True,
                                                                  "icons": [sprite("GearR"), sprite("GearD")]}},
                            {"type": "DirCtrl", "fields": {"button": ref("Pedal", "DPadAxis"),
                                                           "dButton": ref("Gear", "TwoStateButton")}},
                            {"type": "Button", "fields": {"onClick": [
                                {"target": ref("Gear", "DirCtrl"), "method": "OnDown"}]}}]},
            button("TwoFlash", (50, 400)), button("Wiper", (135, 400)), button("Trumpet", (220, 400), False, icon="Horn"),
            button("LeftFlash", (50, 485)), button("RightFlash", (135, 485)),
            button("Engine", (50, 570)), button("CarLight", (135, 570)),
            {"name": "Biao", "transform": rect((0, 62), (250, 110), (0.5, 0)),
             "components": [{"type": "Image", "fields": {"sprite": "UI/Panel/Panel", "type": "Sliced",
                                                         "color": [0.08, 0.1, 0.14, 0.78], "raycastTarget": False}}],
             "children": [
                needle("SpeedArrow", (-70, -10), 56), needle("RpmArrow", (70, -10), 56),
                needle("WaterArrow", (0, 10), 30),
                {"name": "SpeedText", "transform": rect((-40, -30), (160, 40)),
                 "components": [{"type": "Text", "fields": text_fields("0KM/H", 28)}]},
                {"name": "DirText", "transform": rect((80, -30), (60, 40)),
                 "components": [{"type": "Text", "fields": text_fields("D", 30)}]},
            ]},
        ],
    }


def car_trigger_point():
    return {"name": "CarTriggerPoint", "layer": 2,
            "components": [box((6, 4, 6), (0, 2, 0), True), {"type": "CreatCarTrigger"}]}


def camera_rig():
    presets = []
    for name, distance, damping in PRESETS:
        offset, pitch = [0, 0, 0], 0
        if distance > 1:
            # The anchor hangs under the pitched rig, so the pitch lifts the camera and looks down on
            # the vehicle while the offset alone sets where it sits: a little below the middle.
            offset[1] = round(0.8 + 0.08 * distance, 2)
            pitch = 14
        elif name == "FristView":
            # The helicopter's own view: just in front of the nose, clear of the cabin.
            offset = [0, 1.3, 3.1]
        presets.append({"name": name, "distance": distance, "distanceDamping": 5,
                        "rotationVec3Damping": list(damping), "positionOffset": offset,
                        "angleOffset": [pitch, 0, 0], "useShake": True})
    return {"name": "ZorelCamera", "tag": "ZorelCamera",
            "components": [{"type": "SmoothFollow", "fields": {
                "updateType": "LateUpdate", "cameraList": presets, "nowFollowData": presets[0]}}],
            "children": [{"name": "AnchorPoint", "transform": {"localPosition": [0, 3, -10]},
                          "children": [{"name": "Main Camera", "tag": "MainCamera",
                                        # The ears ride with the camera: 3D sounds fade with distance from it.
                                        "components": [{"type": "Camera"}, {"type": "AudioListener"}]}]}]}


def vehicle_test_scene():
    return {"name": "VehicleTest", "objects": [
        {"name": "Ground", "transform": {"localPosition": [0, -0.5, 0]},
         "components": [box((600, 1, 600))]},
        {"name": "LandingPad", "transform": {"localPosition": [20, 0.05, 40]},
         "components": [box((10, 0.1, 10))]},
        {"name": "RoadLoop", "template": "VehicleTest/RoadLoop"},
        sounds.vehicle_test_audio_manager(),
        {"name": "ZorelCamera", "template": "Camera/ZorelCamera",
         "components": [{"type": "SmoothFollow", "override": True, "fields": {"target": ref("Car")}}]},
        {"name": "Car", "template": "Car/car1", "transform": {"localPosition": [0, 0.2, 0]},
         "components": [{"type": "CarController", "override": True, "fields": {"canControl": True}}]},
        {"name": "Helicopter", "template": "Plane/car1", "active": False, "transform": {"localPosition": [20, 0.05, 0]}},
        {"name": "DriveCarChange", "components": [{"type": "DriveCarChange", "fields": {
            "nowDrivetype": "car", "userCar": ref("Car", "CarController"), "userHelicopter": ref("Helicopter", "Helicopter"),
            "PlaneUserUI": [ref("PlaneControls")], "allPeople": [ref("DriveCarChange/Patient1"), ref("DriveCarChange/Patient2")]}}],
         "children": [{"name": "Patient1", "active": False}, {"name": "Patient2", "active": False}]},
        {"name": "PlaneControls", "active": False, "transform": {"type": "RectTransform"},
         "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {
             "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}}],
         # Height and spray on the right; forward, back and the turns as a cross on the left, above
         # the HUD's gauges in the bottom left corner and below its top left buttons (where the
         # car's switches sit while driving): 960 units wide at 4:3 still leave the middle free.
         "children": [pad("ClimbUp", (-95, 290), "LeftVertical", 1, size=130),
                      pad("ClimbDown", (-95, 125), "LeftVertical", -1, size=130),
                      pad("Spray", (-255, 95), "Jump", 1, size=120),
                      # Yaw outside the easy mode.
                      pad("TurnLeft", (60, 490), "LeftHorizontal", -1, (0, 0), size=84),
                      pad("TurnRight", (240, 490), "LeftHorizontal", 1, (0, 0), size=84),
                      pad("Forward", (150, 575), "Vertical", 1, (0, 0), size=84),
                      pad("Back", (150, 405), "Vertical", -1, (0, 0), size=84)]},
        # The vehicle hub's black flash.
        {"name": "Flash", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
         "children": [hud.black_screen("Flash/BlackScreen")]},
        {"name": "HubButtons", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
         "children": [
             {"name": "ToHelicopter", "transform": rect((-80, -80), (100, 100), (1, 1)),
              "components": [{"type": "Image", "fields": {"sprite": sprite("ToHelicopter")}},
                             {"type": "Button", "fields": {"onClick": [
                  {"target": ref("DriveCarChange", "DriveCarChange"), "method": "ChangeUserDrive", "argument": "plane"}]}}]},
             {"name": "ToCar", "transform": rect((-200, -80), (100, 100), (1, 1)),
              "components": [{"type": "Image", "fields": {"sprite": sprite("ToCar")}},
                             {"type": "Button", "fields": {"onClick": [
                  {"target": ref("DriveCarChange", "DriveCarChange"), "method": "ChangeUserDrive", "argument": "car"}]}}]},
         ]},
    ]}


def documents():
    docs = {}
    for i in range(1, CARS + 1):
        docs["resources/Car/car%d.json" % i] = vehicle_parts.dress_car(car(i))
    for i in range(1, PLANES + 1):
        docs["resources/Plane/car%d.json" % i] = vehicle_parts.dress_plane(plane(i))
    docs["resources/MobileCarControl.json"] = vehicle_parts.dress_controls(mobile_car_control())
    docs.update(vehicle_parts.documents())
    docs["resources/CarTriggerPoint.json"] = car_trigger_point()
    docs["resources/Camera/ZorelCamera.json"] = camera_rig()
    for path, doc in va.assets().items():
        docs["resources/" + path] = doc
    docs["scenes/VehicleTest.json"] = vehicle_test_scene()
    # The game's tags in the project's order, then the two the cameras and the helicopter use.
    docs["tags.json"] = {"tags": ["Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                  "GameController", "Hook", "Parent", "parkrevise", "Fire", "Water",
                                  "FxTemporaire", "MissionPoint", "FinalPoint", "AnimTag", "RoadItem", "HangObj",
                                  "ColliderItem", "ZorelCamera", "AirWall"]}
    docs["physics.json"] = {"layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
                                       "GlobalProjectorLayer", "NpcCar", "Hook", "SmallItem", "Build", "Ground"]}
    vehicle_parts.dress_rig(docs["resources/Camera/ZorelCamera.json"], docs["physics.json"]["layers"])
    return docs


def main():
    return outputs.write_documents(documents(), CONTENT, 1, sys.argv, ensure_ascii=False)


if __name__ == "__main__":
    sys.exit(main())
