"""The rescue and stunt templates and the level scene's weather presets.

levels.py imports this module: task_documents() adds the templates and assets of the rescue and stunt
levels (which levels they are is in level_table.py), dress_ingame() adds the scene presentation to
the "ingame" scene.
"""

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
                {"type": "Image"},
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
