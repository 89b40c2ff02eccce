"""The passenger content levels.py writes: the person templates People/* with their animator, the
template loader PeoplePrefabLoader, the bus stop node Node/BusStopNode, and the bus levels with
passengers (10, 24 and 31).

A bus level drives to two stops; at each, the waiting people walk to the bus's door and get in before
the stop completes.
"""
import vehicle_art

# Animator states a person plays; "walk" is the cart-pushing walk of the doctor.
PERSON_STATES = [("IdleStand", 2.0, True), ("run", 0.8, True), ("ClimbUp", 1.2, True),
                 ("Gesture_Hand_up_look_around", 3.0, True), ("IdleWalk", 1.0, True), ("SwimIdle", 1.5, True),
                 ("BenchLieDown", 2.0, True), ("walk", 1.0, True)]

# (template name, male voice)
PEOPLE = [("Man1", True), ("Man2", True), ("Woman1", False), ("Woman2", False)]

# Level number -> people waiting at each stop, in driving order.
BUS_LEVELS = {10: (2, 3), 24: (3, 2), 31: (3, 3)}
KINDS = ("bus",)

# The stand of a stop, beside the bay's door side (the bus's right), in the node's own axes.
SPOTS = [(2.6, 0, 0.0), (2.6, 0, 1.2), (2.6, 0, -1.2)]
STOP_GAP = 25.0  # from one stop to the next


def override(levels):
    """The level rows with the bus levels put in."""
    rows = list(levels)
    for n in BUS_LEVELS:
        rows[n - 1] = "bus"
    return rows


def animator():
    return {"asset": "AnimatorController", "fields": {"layers": [{
        "name": "Base Layer", "defaultState": "IdleStand",
        "states": [{"name": n, "length": length, "loop": loop} for (n, length, loop) in PERSON_STATES]}]}}


def person(name, male):
    return {"name": name, "components": [
        {"type": "DancePeople", "fields": {"isMale": male}},
        {"type": "Animator", "fields": {"controller": "People/PersonAnimator"}},
        {"type": "LookAtCamera"}, vehicle_art.figure_pose()],
        "children": [{"name": "Body", "transform": {"localPosition": [0, 0.9, 0]},
                      "components": [{"type": "MeshRenderer"}]},
                     vehicle_art.figure(vehicle_art.MAT + "Shirt" + name, height=1.0 if male else 0.94)]}


def loader():
    return {"name": "PeoplePrefabLoader", "components": [{"type": "PeoplePrefabLoader", "fields": {
        "dancePeoplePrefabList": ["People/" + n for (n, _) in PEOPLE]}}]}


def bus_stop_template(box):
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


def level_nodes(n, kind, d, entry, named, road_x):
    nodes = [entry("Node/SetCarPositionNode", 0, (road_x, 0.2, 0), named("Start"), first=True),
             entry("Node/ChangeDriveNode", 0, data=named("Drive", ("changeDriveType", "DriveType", "car")))]
    for i, waiting in enumerate(BUS_LEVELS[n]):
        nodes.append(entry("Node/BusStopNode", 0, (road_x, 0, d + STOP_GAP * i),
                           named("BusStop%d" % (i + 1), ("waitPeopleCount", "System.Int32", str(waiting)))))
    nodes.append(entry("Node/SuccessNode", 0, data=named("Success")))
    return nodes


def node_templates(box):
    return {"BusStopNode": bus_stop_template(box)}


def documents():
    docs = {"resources/People/PersonAnimator.json": animator(),
            "resources/PeoplePrefabLoader.json": loader()}
    for name, male in PEOPLE:
        docs["resources/People/%s.json" % name] = person(name, male)
    return docs
