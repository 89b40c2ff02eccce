"""The props levels.py places around a level's tasks, after its last node so that the mission chain
never reaches them: the stunt road's ramp alignment, ring of fire, firework, colour door and pulsing
board, party light and finish sign; the night levels' street lamps; a stop aid and a screen marker
in each car bay; a waving person at each bus stop; the first level's arrow hint; free ride's bounds; the fire level's fire-button tip and its fire marker; free ride's
rideable tractor (its template is vehicle_parts').
Not a generator itself: levels.py appends nodes(row) to each level's node list and writes
documents() with its own templates.
"""
from content_parts import animator, animator_controller, box, rect, ref, text

import level_table

# Where the player's car comes in (tagged "Player" on its root) the props react.
PARK_KINDS = ("park", "park2", "guide", "tip")
NIGHT = 4  # a row's weather value for the night preset
LAMP_SPACING = 20  # metres between the street lamps along a night level's road
OUTSIDE = 400  # metres from free ride's start to its bounds


def _prop(kind, components, children=None):
    doc = {"name": kind, "components": [{"type": "EasyPrefabNode", "fields": {"assetName": kind}}] + components}
    if children:
        doc["children"] = children
    return doc


def _particles(name, colour=(1, 0.5, 0.1, 0.8), size=0.3):
    # Small sparks, not the engine's default metre-wide white squares.
    return {"name": name, "components": [{"type": "ParticleSystem", "fields": {
        "main": {"startLifetime": 0.8, "startSpeed": 1.5, "startSize": size, "maxParticles": 40,
                 "startColor": list(colour)},
        "emission": {"rateOverTime": 20}}}]}


def templates():
    t = {}
    # Lines a car coming at the ramp nearly straight up with it, and keeps it so up to the ramp.
    t["Props/RampAlign"] = _prop("RampAlign", [box((6, 3, 4), (0, 1.5, 0), True),
                                               {"type": "PositionFixedTrigger", "fields": {"keep": True}},
                                               {"type": "UseCarBackCameraTrigger"}])
    t["Props/FireRing"] = _prop("FireRing", [box((4, 4, 1), (0, 2, 0)), {"type": "FireRing", "fields": {
        "t0": ref("FireRing/Left"), "t1": ref("FireRing/Right")}}],
        [dict(_particles("Left"), transform={"localPosition": [-1.5, 2, 0]}),
         dict(_particles("Right"), transform={"localPosition": [1.5, 2, 0]})])
    t["Props/FireWork"] = _prop("FireWork", [box((6, 4, 8), (0, 2, 0), True), {"type": "FireWork", "fields": {
        "effect": ref("FireWork/Burst", "ParticleSystem")}}],
        [dict(_particles("Burst", (1, 0.9, 0.3, 0.9), 0.2), transform={"localPosition": [0, 4, 0]})])
    t["Props/ColorDoor"] = _prop("ColorDoor", [{"type": "MeshRenderer", "fields": {
        "sharedMaterial": "Props/DoorMaterial"}}, {"type": "ColorDoor"}])
    t["Props/Pai"] = _prop("Pai", [{"type": "MeshRenderer", "fields": {"sharedMaterial": "Props/BoardMaterial"}},
                                   {"type": "Pai", "fields": {"mat": "Props/BoardMaterial"}}])
    for name in ("DoorMaterial", "BoardMaterial"):
        t["Props/" + name] = {"asset": "Material", "fields": {
            "shader": "Standard", "colors": [{"name": "_Color", "value": [1, 1, 1, 1]}]}}
    # A party light over the stunt road's finish.
    t["Props/PartyLight"] = _prop("PartyLight", [{"type": "Light", "fields": {"type": "Point"}}, {"type": "LightChange"}])
    # A street lamp of the night levels: its pool of light is cast only while the lamp is in view.
    # The lamp is a glowing post at the kerb; its renderer tells the lamp when it comes into view.
    t["Props/StreetLamp"] = _prop("StreetLamp", [], [
        {"name": "Post", "transform": {"localPosition": [0, 0.45, 0], "localScale": [0.3, 0.9, 0.3]},
         "components": [{"type": "MeshFilter", "fields": {"primitive": "Cube"}},
                        {"type": "MeshRenderer", "fields": {"sharedMaterial": "World/Materials/Lamp"}},
                        {"type": "LampCull", "fields": {"light": ref("StreetLamp/Pool", "Projector")}}]},
        {"name": "Pool", "transform": {"localPosition": [0, 5, 0], "localEulerAngles": [90, 0, 0]},
         "components": [{"type": "Projector", "fields": {"fieldOfView": 60, "farClipPlane": 8}}]}])
    # The finish banner of the stunt roads, a panel in the world that turns to face the camera.
    sign = _prop("FinishSign", [{"type": "SceneFaceCanvas"}], [
        # 400 by 100 units drawn 8 by 2 metres.
        dict(rect("Panel", size=(400, 100), components=[{"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}],
                  children=[rect("Text", size=(400, 100), components=[text("FINISH", size=80, raycast=False)])]))])
    sign["children"][0]["transform"]["localScale"] = [0.02, 0.02, 0.02]
    t["Props/FinishSign"] = sign
    # A "P" over each car bay, pinned at the bay's screen point on a full-screen layer of a screen of
    # its own (the pinning counts from the layer's lower left corner), which leaves the level tree at
    # start so the markers find it at the top of the scene.
    t["Props/BayMarkers"] = rect("BayMarkers", components=[
        {"type": "EasyPrefabNode", "fields": {"assetName": "BayMarkers"}}, {"type": "Canvas"}, {"type": "SetParent"}],
        children=[rect("Layer", stretch=True)])
    t["Props/BayMarker"] = _prop("BayMarker", [], [rect("Marker", size=(60, 60), anchor=(0, 0), components=[
        text("P", size=48, color=[1, 0.85, 0.2, 1], raycast=False), {"type": "SceneUIItem", "fields": {
            "target": ref("BayMarker/Point", "Transform"), "TargetCanvas": "BayMarkers", "TargetUILayer": "Layer"}}]),
        # Bobs half a metre, so the marker draws the eye.
        {"name": "Point", "transform": {"localPosition": [0, 3, 0]},
         "components": [{"type": "AutoMove", "fields": {"Move_Y_Hight": 0.5, "MoveSpeed": 1}}]}])
    # Someone at a bus stop waving the bus down: the right hand reaches up over the head.
    t["Props/Waver"] = _prop("Waver", [
        {"type": "SetGroundPosition", "fields": {"groundLayer": ["Default"], "setTOGroundStart": True}},
        animator("Props/WaverAnimator"), {"type": "SetIKPosition", "fields": {
        "target": ref("Waver/Reach", "Transform"), "animator": ref("Waver", "Animator"), "type": "RightHand"}}],
        [{"name": "Reach", "transform": {"localPosition": [0.3, 2.2, 0]}}])
    t["Props/WaverAnimator"] = animator_controller([("Idle", 1.0, True)], ik_pass=True)
    # The first level's hint, given once as the car sets off; across the top, not tappable.
    t["Props/ArrowTip"] = _prop("ArrowTip", [box((8, 4, 4), (0, 2, 0), True),
                                             {"type": "LoadTipTrigger", "fields": {"tip": "Props/ArrowTipCard"}}])
    t["Props/ArrowTipCard"] = hint_card("ArrowTipCard", "Follow the arrow to the marked bay.")
    # Free ride's bounds: a wall of zones far round the start that report the car leaving the world.
    for name, size in (("OutSideX", (10, 20, OUTSIDE * 2)), ("OutSideZ", (OUTSIDE * 2, 20, 10))):
        t["Props/" + name] = _prop(name, [box(size, (0, 10, 0), True), {"type": "OutSideTriger"}])
    # Brings a car that has nearly stopped in the bay dead to rest.
    t["Props/EasyPark"] = _prop("EasyPark", [box((5, 4, 8), (0, 2, 0), True), {"type": "EasyParkTrigger"}])
    # High enough that the helicopter flies through it on its way to the fire.
    t["Props/FireButtonTip"] = _prop("FireButtonTip", [box((12, 60, 6), (0, 30, 0), True),
                                                       {"type": "LevelTip2", "fields": {"Tip": "Props/FireButtonCard"}}])
    t["Props/FireMarker"] = _prop("FireMarker", [{"type": "FirePointInfo", "fields": {
        "firePointTransform": ref("FireMarker/Point", "Transform")}}], [{"name": "Point"}])
    # Across the top of the screen and not tappable, so it hides none of the flight controls.
    t["Props/FireButtonCard"] = hint_card("FireButtonCard", "Over the fire, hold the fire button to spray water.")
    return t


def hint_card(name, words):
    """A hint shown while playing: its words on a dark plate under the level's timer, between the
    top left buttons and the minimap; nothing on it takes a tap."""
    plate = rect("Plate", (0, -200), (-580, 70), [{"type": "Image", "fields": {
        "sprite": "UI/Panel/Panel", "type": "Sliced", "color": [0.08, 0.1, 0.14, 0.85], "raycastTarget": False}}],
        anchor=(0, 1), children=[rect("Text", stretch=True, components=[
            text(words, size=24, align="MiddleCenter", raycast=False)])])
    plate["transform"]["anchorMax"] = [1, 1]  # as wide as the screen leaves between buttons and minimap
    plate["children"][0]["transform"]["sizeDelta"] = [-24, 0]
    scaler = {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                 "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}}
    return rect(name, (0, 0), (1280, 720), [{"type": "Canvas"}, scaler], children=[plate])


def _entry(template, at):
    return {"name": template.split("/")[-1], "position": list(at), "angle": [0, 0, 0], "scale": [1, 1, 1],
            "depth": 0, "prefab": template, "isFirsrOfChild": False, "exData": []}


def nodes(row):
    """The prop entries of a row of the level table, to follow its last node."""
    out = []
    placed = level_table.sites(row.number)
    if row.kind == "stunt":
        ramp = next(s for s in placed if s.kind == "ramp").position
        finish = next(s for s in placed if s.kind == "bay").position
        out += [_entry("Props/RampAlign", (ramp[0], 0, ramp[2] - 4)),
                _entry("Props/FireRing", (-8, 0, ramp[2] + 12)),
                _entry("Props/FireWork", finish),
                _entry("Props/ColorDoor", (6, 0, finish[2] - 6)),
                _entry("Props/Pai", (-6, 0, finish[2] - 4)),
                _entry("Props/PartyLight", (0, 6, finish[2])),
                _entry("Props/FinishSign", (0, 4, finish[2] + 5))]
    if row.kind in PARK_KINDS:
        out.append(_entry("Props/BayMarkers", (0, 0, 0)))
        out += [_entry(t, s.position) for s in placed if s.kind == "bay" for t in ("Props/EasyPark", "Props/BayMarker")]
    if row.kind == "bus":
        # Put down a little above the ground; it finds the ground itself.
        out += [_entry("Props/Waver", (s.position[0] + 4, 0.5, s.position[2])) for s in placed if s.kind == "bus_stop"]
    if row.number == 1:
        out.append(_entry("Props/ArrowTip", (0, 0, 5)))
    if row.weather == NIGHT:
        road = [s.position[2] for s in level_table.course(row.number) if s.route == "road"]
        out += [_entry("Props/StreetLamp", (side, 0, z)) for z in range(10, int(max(road)) + 1, LAMP_SPACING)
                for side in (-5, 5)]
    if row.kind == "fire":
        fire = next(s for s in placed if s.kind == "fire").position
        out += [_entry("Props/FireButtonTip", (fire[0], 0, fire[2] / 2)), _entry("Props/FireMarker", fire)]
    if row.kind == "free":
        # Beside the start, off the road: a rideable tractor (V beside it gets on, C off).
        out += [_entry("Ride/Tractor", (-15, 0.2, 5)), _entry("Ride/TractorControls", (0, 0, 0))]
        out += [_entry("Props/OutSideX", (x, 0, 0)) for x in (-OUTSIDE, OUTSIDE)]
        out += [_entry("Props/OutSideZ", (0, 0, z)) for z in (-OUTSIDE, OUTSIDE)]
    return out


def documents():
    return {"resources/%s.json" % path: doc for path, doc in templates().items()}
