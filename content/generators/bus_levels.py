"""The passenger content levels.py writes: the person templates People/* with their animator, the
template loader PeoplePrefabLoader and the bus stop node Node/BusStopNode.

At each stop of a bus level (level_table.py) the waiting people walk to the bus's door and get in
before the stop completes.
"""
import vehicle_art
from content_parts import animator, animator_controller, box

# Animator states a person plays; "walk" is the cart-pushing walk of the doctor.
PERSON_STATES = [("IdleStand", 2.0, True), ("run", 0.8, True), ("ClimbUp", 1.2, True),
                 ("Gesture_Hand_up_look_around", 3.0, True), ("IdleWalk", 1.0, True), ("SwimIdle", 1.5, True),
                 ("BenchLieDown", 2.0, True), ("walk", 1.0, True)]

# (template name, male voice)
PEOPLE = [("Man1", True), ("Man2", True), ("Woman1", False), ("Woman2", False)]

# The stand of a stop, beside the bay's door side (the bus's right), in the node's own axes.
SPOTS = [(2.6, 0, 0.0), (2.6, 0, 1.2), (2.6, 0, -1.2)]


def person(name, male):
    return {"name": name, "components": [
        {"type": "DancePeople", "fields": {"isMale": male}},
        animator("People/PersonAnimator"),
        {"type": "LookAtCamera"}, vehicle_art.figure_pose()],
        "children": [{"name": "Body", "transform": {"localPosition": [0, 0.9, 0]},
                      "components": [{"type": "MeshRenderer"}]},
                     vehicle_art.figure(vehicle_art.MAT + "Shirt" + name, height=1.0 if male else 0.94)]}


def loader():
    return {"name": "PeoplePrefabLoader", "components": [{"type": "PeoplePrefabLoader", "fields": {
        "dancePeoplePrefabList": ["People/" + n for (n, _) in PEOPLE]}}]}


def bus_stop_template():
    root = "BusStopNode"
    spots = [{"name": "Spot%d" % (i + 1), "transform": {"localPosition": list(p), "localEulerAngles": [0, -90, 0]}}
             for i, p in enumerate(SPOTS)]
    return {"name": root, "components": [
        {"type": "EasyPrefabNode", "fields": {"assetName": root, "CreatBySelf": True}},
        {"type": "BusStopNode", "fields": {
            "parckAre": {"ref": root + "/Bay", "component": "ParkCarArea"},
            "busParkMission": {"ref": root + "/Bay", "component": "BusParkMission"},
            "peoplePositions": {"ref": root + "/Spots", "component": "PeoplePositions"}}}],
        "children": [
            {"name": "Bay", "components": [
                {"type": "ParkCarArea", "fields": {"isCar": True, "completeTime": 2,
                                                   "center": {"ref": root + "/Bay/Center", "component": "ParkTriger"}}},
                {"type": "BusParkMission"}],
             "children": [{"name": "Center", "components": [box((5, 4, 8), (0, 2, 0), True), {"type": "ParkTriger"}]}]},
            {"name": "Spots", "components": [{"type": "PeoplePositions", "fields": {
                "emptyGetInPosition": [{"ref": root + "/Spots/" + s["name"]} for s in spots]}}],
             "children": spots}]}


def node_templates():
    return {"BusStopNode": bus_stop_template()}


def documents():
    docs = {"resources/People/PersonAnimator.json": animator_controller(PERSON_STATES),
            "resources/PeoplePrefabLoader.json": loader()}
    for name, male in PEOPLE:
        docs["resources/People/%s.json" % name] = person(name, male)
    return docs
