"""The helicopter task content levels.py writes: the task node templates Node/Task_*, the prop
templates (FirePoint, FireAim, NoGoods, SellGoodsButton, the load HangObj/Crate, the goods
Goods/ReliefBox, the star's eat effect Effects/StarEat) and the ladder and hook animators. Which
levels use them is in level_table.py.
"""
from content_parts import animator_controller, box, node, rect_transform, ref, text

STOP_HEIGHT = 6.0  # where a task holds the helicopter over its bay
# Standing spots of the waiting people, in the node's own axes: beside the foot of the ladder, which
# hangs on the helicopter's right.
SPOTS = [(2.8, 0, 0.8), (2.8, 0, -0.8), (3.3, 0, 0.0)]


def bay(root, landed):
    """The task's bay: a landing bay on the ground, or a hover bay whose stop spot is up in the air."""
    if landed:
        center, stop = box((6, 4, 8), (0, 2, 0), True), 0.0
    else:
        center, stop = box((10, 14, 10), (0, 7, 0), True), STOP_HEIGHT
    return {"name": "Bay", "components": [{"type": "ParkArea", "fields": {
        "needLanded": landed, "completeTime": 2, "center": ref(root + "/Bay/Center", "ParkTriger"),
        "bestStopPosition": ref(root + "/Bay/StopSpot")}}],
        "children": [{"name": "Center", "components": [center, {"type": "ParkTriger"}]},
                     {"name": "StopSpot", "transform": {"localPosition": [0, stop, 0]}}]}


def spots(root):
    names = ["Spot%d" % (i + 1) for i in range(len(SPOTS))]
    return {"name": "Spots", "components": [{"type": "PeoplePositions", "fields": {
        "emptyGetInPosition": [ref(root + "/Spots/" + n) for n in names]}}],
        "children": [{"name": n, "transform": {"localPosition": list(p), "localEulerAngles": [0, -90, 0]}}
                     for n, p in zip(names, SPOTS)]}


def area(root, task, throw):
    fields = {"isThrowThing": throw}
    fields["task_ThrowGoods" if throw else "task_LadderNode"] = ref(root, task)
    return {"name": "Area", "components": [box((30, 20, 30), (0, 10, 0), True), {"type": "AreaTrigger", "fields": fields}]}


def fire_point(name="FirePoint"):
    return {"name": name, "tag": "Fire", "components": [
        box((6, 8, 6), (0, 4, 0), True), {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "FirePoint", "fields": {"hp": 5, "par": ref(name + "/Flames", "ParticleSystem")}}],
        "children": [{"name": "Flames", "components": [{"type": "ParticleSystem"}]}]}


def task_node(root, components, children):
    return {"name": root, "components": [{"type": "EasyPrefabNode", "fields": {"assetName": root, "CreatBySelf": True}}]
            + components, "children": children}


def node_templates():
    t = {}
    r = "Task_Land"
    t[r] = task_node(r, [{"type": r, "fields": {"parkArea": ref(r + "/Bay", "ParkArea")}}], [bay(r, True)])

    r = "Task_PutOutFire"
    fire = fire_point("Fire")
    fire["components"][2]["fields"]["par"] = ref(r + "/Fire/Flames", "ParticleSystem")
    t[r] = task_node(r, [{"type": r, "fields": {"parkArea": ref(r + "/Bay", "ParkArea"), "firePoint": ref(r + "/Fire", "FirePoint"),
                                          "view": [ref(r + "/Aim")]}},
                    {"type": "FHLevelDeal"}],
                [bay(r, False), fire, {"name": "Aim", "transform": {"localPosition": [0, 10, 0]},
                                       "components": [{"type": "LandArrow"}]},
                 # The pad appears once the fire is out; landing on it wins the level.
                 {"name": "Pad", "transform": {"localPosition": [0, 0, 30]}, "components": [
                     box((8, 4, 8), (0, 2, 0), True),
                     {"type": "HelicopterParkArea", "fields": {"parview": ref(r + "/Pad/View")}}],
                  "children": [{"name": "View", "components": [{"type": "LandArrow"}]}]}])

    for r, loading in (("Task_MoveObjs", True), ("Task_MoveObjsDrop", False)):
        fields = {"parkArea": ref(r + "/Bay", "ParkArea"), "isLoading": loading, "cameraName": "Camera_Ladder"}
        children = [bay(r, False)]
        if loading:
            fields.update({"objTransform": ref(r + "/LoadSpot"), "hangObj": ["HangObj/Crate"], "objNumber": 0})
            children.append({"name": "LoadSpot", "transform": {"localPosition": [0, 0.5, 0]}})
        t[r] = task_node(r, [{"type": "Task_MoveObjs", "fields": fields}], children)

    r = "Task_LadderNode"
    t[r] = task_node(r, [{"type": r, "fields": {"parkArea": ref(r + "/Bay", "ParkArea"), "waitPeopleCount": 2,
                                          "peoplePositions": ref(r + "/Spots", "PeoplePositions")}}],
                [bay(r, False), spots(r), area(r, r, False)])

    r = "Task_ThrowGoods"
    t[r] = task_node(r, [{"type": r, "fields": {"parkArea": ref(r + "/Bay", "ParkArea"), "waitPeopleCount": 2,
                                          "peoplePositions": ref(r + "/Spots", "PeoplePositions"),
                                          "goodPrefab": ["Goods/ReliefBox"], "goodNumber": 3}}],
                [bay(r, False), spots(r), area(r, r, True)])
    return t


def one_shot_animator(states):
    return animator_controller([(s, 1.0, False) for s in states])


def ui(name, components, children=()):
    return node(name, rect_transform((300, 80), None), components, children)


def documents():
    return {
        "resources/Anim/LadderAnimator.json": one_shot_animator(["LadderAnimation_Up", "LadderAnimation_Down"]),
        "resources/Anim/HookAnimator.json": one_shot_animator(["HookUp", "HookDown"]),
        "resources/FirePoint.json": fire_point(),
        "resources/FireAim.json": {"name": "FireAim", "components": [{"type": "LandArrow"}]},
        # A notice on a screen canvas of its own: a dark plate in the lower middle, the words on it.
        "resources/NoGoods.json": ui("NoGoods", [{"type": "Canvas"}, {"type": "CanvasScaler", "fields": {
            "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}}],
            [node("Plate", rect_transform((460, 80), (0, -180)), [{"type": "Image", "fields": {
                "sprite": "UI/Panel/Panel", "type": "Sliced", "color": [0.08, 0.1, 0.14, 0.92],
                "raycastTarget": False}}],
                [node("Text", rect_transform((440, 70)), [text("No goods left to drop.", 30, "MiddleCenter",
                                                               raycast=False)])])]),
        "resources/SellGoodsButton.json": ui("SellGoodsButton", [{"type": "Image", "fields": {
            "sprite": "UI/Panel/Button", "type": "Sliced", "color": [0.85, 0.55, 0.15, 1]}}, {"type": "Button"}],
            [ui("Text", [text("Drop goods", 30, "MiddleCenter", raycast=False)])]),
        "resources/HangObj/Crate.json": {"name": "Crate", "tag": "HangObj", "components": [
            box((1.2, 1.2, 1.2), (0, 0, 0)), box((2, 2, 2), (0, 0, 0), True),
            {"type": "Rigidbody", "fields": {"mass": 200}}, {"type": "HangObj"}]},
        # The box falls from under the helicopter's hull: made at the helicopter, it must not hit it.
        "resources/Goods/ReliefBox.json": {"name": "ReliefBox", "children": [
            {"name": "Box", "transform": {"localPosition": [0, -3, 0]},
             "components": [box((0.8, 0.8, 0.8)), {"type": "Rigidbody", "fields": {"mass": 20}}]}]},
        "resources/Effects/StarEat.json": {"name": "StarEat", "components": [
            {"type": "ParticleSystem"}]},
    }
