"""The rescue templates levels.py writes: the ambulance's patient bay Node/ParkHelpNode1, the
helicopter's landing spot beside a patient Node/PlaneHelpNode2, and the animators of the patient and
the first-aider. Which levels use them is in level_table.py.
"""
import vehicle_art
from content_parts import animator, animator_controller, box, ref


def people_controller(states):
    return animator_controller([(s, 2, True) for s in states], "Base", default_state=False, ik_pass=True)


def help_node(kind, area, area_fields, node_type, bay_size=(5, 4, 8)):
    """A rescue node template: the bay, and beside it the patient scene with its first-aider."""
    root = kind
    bay = {"name": "Bay", "components": [
        {"type": area, "fields": dict(area_fields, center=ref(root + "/Bay/Center", "ParkTriger"))}],
        "children": [{"name": "Center", "components": [box(bay_size, (0, bay_size[1] / 2, 0), True),
                                                       {"type": "ParkTriger"}]}]}
    people = {"name": "HelpPeople", "transform": {"localPosition": [bay_size[0] / 2 + 1.5, 0, 0]}, "children": [
        {"name": "FirstAider", "transform": {"localPosition": [0.8, 0, 0]},
         "components": [animator("Rescue/FirstAiderAnimator"),
                        vehicle_art.figure_pose(root + "/HelpPeople/FirstAider/")],
         "children": [vehicle_art.figure(vehicle_art.MAT + "Medic")]},
        {"name": "PatientPos", "transform": {"localPosition": [0, 0.1, 0]}},
        {"name": "Placeholder", "components": [animator("Rescue/PatientAnimator"),
                                               vehicle_art.figure_pose(root + "/HelpPeople/Placeholder/")],
         "children": [vehicle_art.figure(vehicle_art.MAT + "Gown")]},
    ]}
    fields = {"parckAre": ref(root + "/Bay", area), "helpPeople": ref(root + "/HelpPeople"),
              "patientpos": ref(root + "/HelpPeople/PatientPos"),
              "helpanim": ref(root + "/HelpPeople/FirstAider", "Animator"),
              "helpanim2": ref(root + "/HelpPeople/Placeholder", "Animator")}
    return {"name": kind, "components": [{"type": "EasyPrefabNode", "fields": {"assetName": kind, "CreatBySelf": True}},
                                         {"type": node_type, "fields": fields}],
            "children": [bay, people]}


def templates():
    t = {}
    t["Node/ParkHelpNode1"] = help_node("ParkHelpNode1", "ParkCarArea", {"isCar": True, "completeTime": 2},
                                        "ParkHelpNode1")
    # The helicopter sets down beside the patient.
    t["Node/PlaneHelpNode2"] = help_node("PlaneHelpNode2", "ParkArea", {"needLanded": True, "completeTime": 2},
                                         "PlaneHelpNode2", (12, 6, 14))
    t["Rescue/PatientAnimator"] = people_controller(["BenchLieDown", "IdleStand"])
    t["Rescue/FirstAiderAnimator"] = people_controller(["IdleStand", "CPRChest", "Gesture_Hand_up_look_around",
                                                        "walk", "BenchSittingIdle"])
    return t


def documents():
    return {"resources/%s.json" % path: doc for path, doc in templates().items()}


def dress_ingame(scene):
    """The patients the vehicle hub carries play the patient's animator."""
    hub = next(o for o in scene["objects"] if o["name"] == "DriveCarChange")
    for patient in hub.get("children", []):
        patient.setdefault("components", []).append(animator("Rescue/PatientAnimator"))
    return scene
