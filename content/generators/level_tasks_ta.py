"""Rescue and stunt levels, the level scene's weather presets and the sound groups they play.

levels.py imports this module: LEVEL_KINDS overrides rows of its level table, task_nodes() builds the
node list of those rows, task_documents() adds the templates and assets, dress_ingame() adds the
scene presentation to the "ingame" scene.
"""

RESCUE_CAR, RESCUE_PLANE, STUNT = "rescue_car", "rescue_plane", "stunt"
LEVEL_KINDS = {9: RESCUE_CAR, 23: RESCUE_CAR, 16: RESCUE_PLANE, 11: STUNT, 25: STUNT, 38: STUNT}

# The ambulance picks the patient up in the first bay and takes it to the hospital bay 20 units on.
RESCUE_BAY, HOSPITAL_BAY = 33.0, 53.0
# The helicopter rescue: the car's bay, and the patient's pad 40 units ahead of the helicopter.
HELI_CAR_BAY = 37.0
# The stunt road: ramps and stars on the way to the finish bay.
STUNT_BAY = 33.0
STUNT_PICTURES = 8

# The four weather presets of the level scene: clear, dusk, rain, night. A level record's weather
# w > 0 picks preset w - 1; 0 picks one of the first two.
WEATHER_PRESETS = [
    {"skyColor": [0.5, 0.7, 1.0, 1], "waterColor": [0.2, 0.5, 0.8, 1], "lightColor": [1, 0.96, 0.9, 1],
     "lightValue": 1.2, "rain": False},
    {"skyColor": [1.0, 0.6, 0.4, 1], "waterColor": [0.5, 0.35, 0.3, 1], "lightColor": [1, 0.7, 0.5, 1],
     "lightValue": 0.9, "rain": False},
    {"skyColor": [0.45, 0.5, 0.55, 1], "waterColor": [0.3, 0.35, 0.4, 1], "lightColor": [0.7, 0.75, 0.8, 1],
     "lightValue": 0.6, "rain": True},
    {"skyColor": [0.1, 0.12, 0.25, 1], "waterColor": [0.05, 0.08, 0.15, 1], "lightColor": [0.4, 0.45, 0.7, 1],
     "lightValue": 0.35, "rain": False},
]


def _ref(path, comp=None):
    return {"ref": path, "component": comp} if comp else {"ref": path}


def _box(size, center=(0, 0, 0), trigger=False):
    fields = {"size": list(size), "center": list(center)}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider", "fields": fields}


def _animator(controller):
    return {"type": "Animator", "fields": {"controller": controller}}


def _rect(name, pos=(0, 0), size=(200, 60), components=(), children=None, active=True):
    o = {"name": name, "transform": {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)},
         "components": list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def _people_controller(states):
    return {"asset": "AnimatorController", "fields": {"layers": [
        {"name": "Base", "ikPass": True, "states": [{"name": s, "length": 2, "loop": True} for s in states]}]}}


def _help_node(kind, area, area_fields, node_type, bay_size=(5, 4, 8)):
    """A rescue node template: the bay, and beside it the patient scene with its first-aider."""
    root = kind
    bay = {"name": "Bay", "components": [
        {"type": area, "fields": dict(area_fields, center=_ref(root + "/Bay/Center", "ParkTriger"))}],
        "children": [{"name": "Center", "components": [_box(bay_size, (0, bay_size[1] / 2, 0), True),
                                                       {"type": "ParkTriger"}]}]}
    people = {"name": "HelpPeople", "transform": {"localPosition": [bay_size[0] / 2 + 1.5, 0, 0]}, "children": [
        {"name": "FirstAider", "transform": {"localPosition": [0.8, 0, 0]},
         "components": [_animator("Rescue/FirstAiderAnimator")]},
        {"name": "PatientPos", "transform": {"localPosition": [0, 0.1, 0]}},
        {"name": "Placeholder", "components": [_animator("Rescue/PatientAnimator")]},
    ]}
    fields = {"parckAre": _ref(root + "/Bay", area), "helpPeople": _ref(root + "/HelpPeople"),
              "patientpos": _ref(root + "/HelpPeople/PatientPos"),
              "helpanim": _ref(root + "/HelpPeople/FirstAider", "Animator"),
              "helpanim2": _ref(root + "/HelpPeople/Placeholder", "Animator")}
    return {"name": kind, "components": [{"type": "EasyPrefabNode", "fields": {"assetName": kind, "CreatBySelf": True}},
                                         {"type": node_type, "fields": fields}],
            "children": [bay, people]}


def _prop(kind, components, children=None):
    doc = {"name": kind, "components": [{"type": "EasyPrefabNode", "fields": {"assetName": kind}}] + components}
    if children:
        doc["children"] = children
    return doc


def stunt_templates():
    t = {}
    t["Stunt/StuntRamp"] = _prop("StuntRamp", [_box((6, 3, 2), (0, 1.5, 0), True),
                                               {"type": "StuntTrigger", "fields": {"stuntName": "Jump", "keepTime": 1}}])
    t["Stunt/SlowRamp"] = _prop("SlowRamp", [_box((6, 3, 2), (0, 1.5, 0), True),
                                             {"type": "StuntTrigger", "fields": {"stuntName": "Ramp", "slowMode": True}}])
    t["Stunt/Star"] = _prop("Star", [_box((2, 2, 2), (0, 1, 0), True),
                                     {"type": "StarItem", "fields": {"eatEffect": "Stunt/StarEatEffect"}}])
    t["Stunt/StarEatEffect"] = {"name": "StarEatEffect", "components": [{"type": "ParticleSystem"}]}
    t["Stunt/CrushCar"] = _prop("CrushCar", [_box((1.8, 1.2, 4), (0, 0.6, 0)),
                                             {"type": "CarItem", "fields": {
                                                 "normalState": _ref("CrushCar/Normal"),
                                                 "breakState": _ref("CrushCar/Broken"),
                                                 "par": _ref("CrushCar/Smoke", "ParticleSystem")}}],
                                [{"name": "Normal", "components": [{"type": "MeshRenderer"}]},
                                 {"name": "Broken", "components": [{"type": "MeshRenderer"}]},
                                 {"name": "Smoke", "components": [{"type": "ParticleSystem"}]}])
    t["Stunt/RoadCone"] = _prop("RoadCone", [_box((0.5, 0.8, 0.5), (0, 0.4, 0)),
                                             {"type": "Rigidbody", "fields": {"mass": 5}},
                                             {"type": "RoadDyItem", "fields": {"itemName": "Cone", "destoryTime": 5}}])
    # The level's stunt counter, the picture of the level and the pop-up list of completed stunts.
    t["Stunt/StuntSet"] = _prop("StuntSet", [{"type": "StuntDetector"}], [
        _rect("StuntCanvas", components=[{"type": "Canvas"}], children=[
            _rect("StuntPicture", (0, 200), (256, 128), [
                {"type": "Image", "fields": {"sprite": "UI/Panel/Panel"}},
                {"type": "StuntImageLoader", "fields": {
                    "list": ["Stunt/Pictures/stunt_picture%d" % i for i in range(1, STUNT_PICTURES + 1)]}}]),
            _rect("StuntInfo", components=[{"type": "StuntInfoShow", "fields": {
                "simpleText": _ref("StuntSet/StuntCanvas/StuntInfo/Text", "Text")}}],
                children=[_rect("Text", active=False, components=[{"type": "Text"}])])])])
    for i in range(1, STUNT_PICTURES + 1):
        shade = 0.2 + 0.1 * i
        t["Stunt/Pictures/stunt_texture%d" % i] = {"asset": "Texture2D", "fields": {
            "width": 4, "height": 4, "fill": [shade, 1 - shade, 0.5, 1]}}
        t["Stunt/Pictures/stunt_picture%d" % i] = {"asset": "Sprite", "fields": {
            "texture": "Stunt/Pictures/stunt_texture%d" % i}}
    return t


def task_templates():
    t = {}
    t["Node/ParkHelpNode1"] = _help_node("ParkHelpNode1", "ParkCarArea", {"isCar": True, "completeTime": 2},
                                         "ParkHelpNode1")
    # The helicopter sets down beside the patient.
    t["Node/PlaneHelpNode2"] = _help_node("PlaneHelpNode2", "ParkArea", {"needLanded": True, "completeTime": 2},
                                          "PlaneHelpNode2", (12, 6, 14))
    t["Rescue/PatientAnimator"] = _people_controller(["BenchLieDown", "IdleStand"])
    t["Rescue/FirstAiderAnimator"] = _people_controller(["IdleStand", "CPRChest", "Gesture_Hand_up_look_around",
                                                         "walk", "BenchSittingIdle"])
    t.update(stunt_templates())
    t["Scene/Sky"] = {"asset": "Material", "fields": {
        "shader": "Skybox/Procedural", "colors": [{"name": "_Tint", "value": [0.5, 0.5, 0.5, 1]}],
        "floats": [{"name": "_Exposure", "value": 1.73}]}}
    t["Scene/Water"] = {"asset": "Material", "fields": {
        "shader": "Water", "colors": [{"name": "_horizonColor", "value": [0.2, 0.5, 0.8, 1]}]}}
    return t


def task_documents():
    return {"resources/%s.json" % path: doc for path, doc in task_templates().items()}


def task_nodes(n, kind, entry, named):
    """The node list of level `n` of one of this module's kinds; `entry` and `named` are levels.py's."""
    nodes = [entry("Node/SetCarPositionNode", 0, (0, 0.2, 0), named("Start"), first=True),
             entry("Node/ChangeDriveNode", 0, data=named("Drive", ("changeDriveType", "DriveType", "car")))]
    if kind == RESCUE_CAR:
        nodes.append(entry("Node/ParkHelpNode1", 0, (0, 0, RESCUE_BAY), named("Patient")))
        nodes.append(entry("Node/ParkCarNode", 0, (0, 0, HOSPITAL_BAY), named("Hospital")))
        nodes.append(entry("Node/SuccessNode", 0, data=named("Success")))
    elif kind == STUNT:
        nodes.append(entry("Node/ParkCarNode", 0, (0, 0, STUNT_BAY), named("Finish")))
        nodes.append(entry("Node/SuccessNode", 0, data=named("Success")))
        # Props after the last node: the mission chain never reaches them.
        nodes.append(entry("Stunt/StuntSet", 0))
        nodes.append(entry("Stunt/StuntRamp", 0, (0, 0, 10)))
        for z in (14, 17, 20):
            nodes.append(entry("Stunt/Star", 0, (0, 0, z)))
        nodes.append(entry("Stunt/CrushCar", 0, (8, 0, 12)))
        nodes.append(entry("Stunt/RoadCone", 0, (-6, 0, 15)))
    elif kind == RESCUE_PLANE:
        # Park the car, change to the helicopter (made first, out of the way; its node stops its own
        # chain) and set it down by the patient.
        nodes.insert(0, entry("Node/SetCarPositionNode", 0, (30, 0.2, HELI_CAR_BAY),
                              named("Helicopter", ("isCar", "System.Boolean", "False"),
                                    ("jumpType", "MissionNode+JumpType", "JUMP"), ("JumpTo", "System.Int32", "-1")),
                              first=True))
        nodes[1]["isFirsrOfChild"] = False
        nodes.append(entry("Node/ParkCarNode", 0, (0, 0, HELI_CAR_BAY), named("Park")))
        nodes.append(entry("Node/ChangeDriveNode", 0, data=named("Fly", ("changeDriveType", "DriveType", "plane"))))
        nodes.append(entry("Node/PlaneHelpNode2", 0, (30, 0, HELI_CAR_BAY + 40), named("Patient")))
        nodes.append(entry("Node/SuccessNode", 0, data=named("Success")))
    return nodes


def dress_ingame(scene):
    """Adds the weather presets to the level scene (the task sound groups come with the helicopter tasks)."""
    objects = scene["objects"]
    hub = next(o for o in objects if o["name"] == "DriveCarChange")
    for patient in hub.get("children", []):
        patient.setdefault("components", []).append(_animator("Rescue/PatientAnimator"))
    objects.append({"name": "Sun", "components": [{"type": "Light"}]})
    objects.append({"name": "Rain", "active": False, "components": [{"type": "ParticleSystem"}]})
    objects.append({"name": "RenderSettings", "components": [
        {"type": "SceneRenderSettings", "fields": {"skybox": "Scene/Sky"}}]})
    objects.append({"name": "SceneChanger", "components": [{"type": "SceneChanger", "fields": {
        "sky": "Scene/Sky", "water": "Scene/Water", "rain": _ref("Rain"), "light": _ref("Sun", "Light"),
        "weatherList": WEATHER_PRESETS}}]})
    return scene
