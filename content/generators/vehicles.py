#!/usr/bin/env python3
"""Writes the vehicle content: the car templates Car/car1..car5, the helicopter templates
Plane/car1..car8, the car control panel MobileCarControl, CarTriggerPoint, the follow camera rig
Camera/ZorelCamera, the car textures CarTex/*, the tag and layer tables and the scene VehicleTest.

Usage: vehicles.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import os
import sys

import content_parts as parts
import outputs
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


def lamp(name, pos):
    return {"name": name, "active": False, "transform": {"localPosition": list(pos)},
            "components": [{"type": "SpriteRenderer"}]}


def car(index):
    wheels = []
    for name, x, z in (("WheelFL", -0.8, 1.3), ("WheelFR", 0.8, 1.3), ("WheelRL", -0.8, -1.3), ("WheelRR", 0.8, -1.3)):
        wheels.append({"name": name, "tag": "Player", "transform": {"localPosition": [x, 0.35, z]},
                       "components": [{"type": "WheelCollider", "fields": {"radius": 0.35, "suspensionDistance": 0.2}}]})
    return {
        "name": "car%d" % index, "tag": "Player",
        "components": [
            {"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 4.0], "center": [0, 0.6, 0]}},
            {"type": "Rigidbody", "fields": {"mass": 1200, "centerOfMass": [0, 0.25, 0], "drag": 0.05}},
            {"type": "CarController", "fields": {"canControl": False}},
            {"type": "CarComponent", "fields": {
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
                "speedRate": 1.5, "EngineRPMs": -0.016, "EngineRPMs_2": -1.375, "SpeedRPMs": -1.17857}},
        ],
        "children": wheels + [
            {"name": "Body", "components": [{"type": "MeshRenderer"}]},
            {"name": "Wheels", "components": [{"type": "MeshRenderer"}]},
            {"name": "FristBody", "active": False, "children": [
                {"name": "SwperRight"}, {"name": "SwperLeft"}, {"name": "SteeringWheel"},
                {"name": "SpeedArrow"}, {"name": "RpmArrow"}, {"name": "WaterArrow"}]},
            {"name": "FristTarget", "transform": {"localPosition": [-0.35, 1.1, 0.2]}},
            {"name": "ParkCube", "tag": "Player",
             "components": [box((1.8, 1.2, 4.0), (0, 0.8, 0), True),
                            {"type": "BusRoadInfo", "fields": {"list": [ref("ParkCube/Door"), ref("ParkCube/Seat")]}}],
             # The boarding path: up to the door on the right, then in and up to a seat.
             "children": [{"name": "Door", "transform": {"localPosition": [1.3, 0, 1.0]}},
                          {"name": "Seat", "transform": {"localPosition": [0.4, 1.0, 1.0]}}]},
            {"name": "CarMainTrigger", "tag": "Player", "components": [box((2.0, 1.5, 4.4), (0, 0.8, 0), True)]},
            {"name": "Lamps", "children": [
                lamp("LeftBackLight", (-0.7, 0.7, -2.0)), lamp("RightBackLight", (0.7, 0.7, -2.0)),
                lamp("BackRunLight", (0, 0.7, -2.0)), lamp("BreakLight", (0, 0.9, -2.0)),
                lamp("NearLight", (0, 0.6, 2.0)), lamp("FarLight", (0, 0.6, 2.0))]},
            {"name": "RoofLight", "transform": {"localPosition": [0, 1.5, 0]},
             "components": [{"type": "LensFlare"},
                            {"type": "AmbulanceLight", "fields": {"speed": 4, "carcomponent": ref("", "CarComponent")}}]},
            {"name": "DoctorAndDanjia", "active": False, "children": [
                # The stretcher rolls out of the back with the patient on it, the doctor pushing.
                {"name": "Danjia", "transform": {"localPosition": [0, 0, -3.0]}, "components": [
                    {"type": "UITween", "fields": {"tweenName": "DanjiaAnim", "tweenType": "uiPosition",
                                                   "isTransfromPosition": True, "showTime": 2,
                                                   "showStartPosition": [0, 0, -2.5],
                                                   "showTargetPosition": [0, 0, -4.5]}}],
                 "children": [{"name": "PatientPos", "transform": {"localPosition": [0, 0.8, 0]}},
                              {"name": "LeftHandle", "transform": {"localPosition": [-0.3, 0.9, -1.1]}},
                              {"name": "RightHandle", "transform": {"localPosition": [0.3, 0.9, -1.1]}}]},
                {"name": "Doctor", "transform": {"localPosition": [0, 0, -5.0]}, "components": [
                    {"type": "Animator", "fields": {"controller": "Rescue/FirstAiderAnimator"}},
                    {"type": "DoctorShoveCar", "fields": {
                        "animator": ref("DoctorAndDanjia/Doctor", "Animator"),
                        "leftpos": ref("DoctorAndDanjia/Danjia/LeftHandle"),
                        "rightpos": ref("DoctorAndDanjia/Danjia/RightHandle")}}]}]},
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
            {"type": "HelicopterAudioCtrl", "fields": {"effect3D": 0.1}},
            {"type": "HelicopterDataLoad", "fields": {"id": "car%d" % index, "isReadData": True}},
            {"type": "ReachLand", "fields": {"ray": ref("Ray"), "rayDistance": 0.5, "particleSystem": ref("Dust")}},
        ],
        "children": [
            {"name": "Body", "children": [
                {"name": "Center", "transform": {"localPosition": [0, 1, 0]}},
                {"name": "Up", "children": [
                    {"name": "Hull", "components": [box((2.2, 1.8, 6.2), (0, 0.9, 0))]}]},
                {"name": "MainRotor", "transform": {"localPosition": [0, 2, 0], "localEulerAngles": [90, 0, 0]},
                 "components": [{"type": "Airscrew", "fields": {
                     "maxSpeed": 1000, "changeSpeed": 500, "wingObj": ref("Body/MainRotor/Blades"),
                     "wingShadow": ref("Body/MainRotor/Disc")}}],
                 "children": [{"name": "Blades"}, {"name": "Disc", "active": False}]},
                {"name": "Ladder", "components": [
                    {"type": "Animator", "fields": {"controller": "Anim/LadderAnimator"}},
                    {"type": "LadderContro", "fields": {"ladderAnimator": ref("Body/Ladder", "Animator")}}]},
                {"name": "Hook", "components": [
                    {"type": "Animator", "fields": {"controller": "Anim/HookAnimator"}},
                    {"type": "HookAnimation", "fields": {"hookAnimator": ref("Body/Hook", "Animator"),
                                                         "connectPoint": ref("Body/Hook/ConnectPoint")}}],
                 "children": [{"name": "ConnectPoint", "transform": {"localPosition": [0, -3, 0]}}]},
                {"name": "Doctor", "active": False},
                {"name": "Patients", "children": [{"name": "Patient1", "active": False},
                                                  {"name": "Patient2", "active": False}]},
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


def button(name, pos, two_state=True, icons=0):
    return parts.button(name, rect(pos, (90, 90), (1, 0)), extra=[{"type": "TwoStateButton"}] if two_state else [])


def pad(name, pos, axis, multiplier, anchor=(1, 0)):
    return {"name": name, "transform": rect(pos, (140, 140), anchor),
            "components": [{"type": "Image"}, {"type": "DPadAxis", "fields": {"axisName": axis, "multiplier": multiplier}}]}


def steering_layout(name, active):
    return {"name": name, "active": active, "transform": rect((0, 0), (0, 0)),
            "components": [{"type": "MobileButtonDirHandle", "fields": {
                "axisName": "Horizontal", "responseSpeed": 3, "returnToCentreSpeed": 3,
                "addButton": ref("%s/SteerRight" % name), "subButton": ref("%s/SteerLeft" % name)}}],
            "children": [
                {"name": "SteerLeft", "transform": rect((120, 120), (150, 150), (0, 0)), "components": [{"type": "Image"}]},
                {"name": "SteerRight", "transform": rect((320, 120), (150, 150), (0, 0)), "components": [{"type": "Image"}]},
            ]}


def mobile_car_control():
    return {
        "name": "MobileCarControl",
        "transform": {"type": "RectTransform"},
        "components": [
            {"type": "Canvas"},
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
            steering_layout("Layout1", True),
            {"name": "Layout2", "active": False, "transform": rect((0, 0), (0, 0)),
             "components": [{"type": "AccelerometerAxis", "fields": {"axisName": "Horizontal", "gyroTiltMultiplier": 2}}]},
            steering_layout("Layout3", False),
            pad("Pedal", (-120, 140), "Vertical", 1),
            pad("Handbrake", (-300, 120), "Jump", 1),
            {"name": "Gear", "transform": rect((-120, 320), (90, 90), (1, 0)),
             "components": [{"type": "Image"}, {"type": "TwoStateButton"},
                            {"type": "DirCtrl", "fields": {"button": ref("Pedal", "DPadAxis"),
                                                           "dButton": ref("Gear", "TwoStateButton")}},
                            {"type": "Button", "fields": {"onClick": [
                                {"target": ref("Gear", "DirCtrl"), "method": "OnDown"}]}}]},
            button("TwoFlash", (-480, 60)), button("LeftFlash", (-580, 60)), button("RightFlash", (-380, 60)),
            button("Wiper", (-680, 60)), button("CarLight", (-780, 60)), button("Trumpet", (-880, 60), False),
            button("Engine", (-980, 60)),
            {"name": "Biao", "transform": rect((0, 80), (400, 160), (0.5, 0)), "children": [
                {"name": "SpeedArrow", "transform": rect((-100, 0), (10, 80))},
                {"name": "RpmArrow", "transform": rect((100, 0), (10, 80))},
                {"name": "WaterArrow", "transform": rect((0, 40), (6, 40))},
                {"name": "SpeedText", "transform": rect((-100, -60), (160, 40)), "components": [{"type": "Text"}]},
                {"name": "DirText", "transform": rect((0, -60), (60, 40)), "components": [{"type": "Text", "fields": {"text": "D"}}]},
            ]},
        ],
    }


def car_trigger_point():
    return {"name": "CarTriggerPoint", "layer": 2,
            "components": [box((6, 4, 6), (0, 2, 0), True), {"type": "CreatCarTrigger"}]}


def camera_rig():
    presets = []
    for name, distance, damping in PRESETS:
        presets.append({"name": name, "distance": distance, "distanceDamping": 5,
                        "rotationVec3Damping": list(damping), "positionOffset": [0, 3 if distance > 1 else 0, 0],
                        "angleOffset": [12 if distance > 1 else 0, 0, 0], "useShake": True})
    return {"name": "ZorelCamera", "tag": "ZorelCamera",
            "components": [{"type": "SmoothFollow", "fields": {
                "updateType": "LateUpdate", "cameraList": presets, "nowFollowData": presets[0]}}],
            "children": [{"name": "AnchorPoint", "transform": {"localPosition": [0, 3, -10]},
                          "children": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]}]}


def texture(r, g, b):
    return {"asset": "Texture2D", "fields": {"width": 4, "height": 4, "fill": [round(r, 3), round(g, 3), round(b, 3), 1]}}


def textures():
    out = {}
    for car_i in range(1, 9):
        for paint in range(1, PAINTS + 1):
            out["CarTex/texture%02d_%02d" % (car_i, paint)] = texture(car_i / 8.0, paint / 5.0, 0.5)
    for wheel in range(1, WHEELS + 1):
        out["CarTex/wheel%02d" % wheel] = texture(0.1 * wheel, 0.1 * wheel, 0.1 * wheel)
    return out


def vehicle_test_scene():
    return {"name": "VehicleTest", "objects": [
        {"name": "Ground", "transform": {"localPosition": [0, -0.5, 0]},
         "components": [box((600, 1, 600))]},
        {"name": "LandingPad", "transform": {"localPosition": [20, 0.05, 40]},
         "components": [box((10, 0.1, 10))]},
        {"name": "RoadLoop", "template": "VehicleTest/RoadLoop"},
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
         "components": [{"type": "Canvas"}],
         "children": [pad("ClimbUp", (-120, 320), "LeftVertical", 1), pad("ClimbDown", (-120, 140), "LeftVertical", -1),
                      pad("Spray", (-300, 120), "Jump", 1),
                      # Yaw outside the easy mode.
                      pad("TurnLeft", (-460, 320), "LeftHorizontal", -1),
                      pad("TurnRight", (-300, 320), "LeftHorizontal", 1),
                      pad("Forward", (120, 320), "Vertical", 1, (0, 0)), pad("Back", (120, 140), "Vertical", -1, (0, 0))]},
        {"name": "HubButtons", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
         "children": [
             {"name": "ToHelicopter", "transform": rect((-80, -80), (120, 80), (1, 1)),
              "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
                  {"target": ref("DriveCarChange", "DriveCarChange"), "method": "ChangeUserDrive", "argument": "plane"}]}}]},
             {"name": "ToCar", "transform": rect((-220, -80), (120, 80), (1, 1)),
              "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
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
    for path, doc in textures().items():
        docs["resources/%s.json" % path] = doc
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
