"""The working parts vehicles.py adds to the vehicles it draws: each car's wheel contacts, tail lamps,
exhaust, radio sound and cockpit radio; the helicopters' first-person model swap; the siren button of
the car controls (its pictures are the level display's); the follow rig's helicopter tilt, rear-view holder and per-layer cull distances;
the rideable tractor on wheel colliders with its driver and steering-following
front axle, and its controls (Ride/Tractor and Ride/TractorControls, which free ride places); and
the assets they use.
Not a generator itself: vehicles.py calls dress_car, dress_plane, dress_controls and dress_rig once per
template and writes documents() with its own.
"""
from content_parts import animator, animator_controller, box, image, ref, rect_transform, text

DRIVER_STATES = ["IdleDrive", "DriveTurnLeft", "DriveTurnRight"]
RADIO_BARS = 5


def _child(doc, name):
    return next(c for c in doc["children"] if c["name"] == name)


def _tail_lamp(name, x, right):
    # Separate from the flasher lamps, which CarMachineCtrl switches on and off.
    return {"name": name, "transform": {"localPosition": [x, 0.8, -2.0]}, "components": [
        {"type": "SpriteRenderer", "fields": {"color": [1, 0, 0, 1]}},
        {"type": "BackLight", "fields": {"isRight": right, "darkAlpha": 0.2}}]}


def _radio():
    bars = [{"name": "Bar%d" % i, "transform": rect_transform((6, 20), (-12 + 6 * i, 0)),
             "components": [image((0.2, 1, 0.3, 1))]} for i in range(RADIO_BARS)]
    return {"name": "Radio", "transform": {"type": "RectTransform", "sizeDelta": [40, 24]},
            "components": [{"type": "Canvas"}, {"type": "CarInsideRadio", "fields": {
                "bars": [ref("FristBody/Radio/Bar%d" % i, "RectTransform") for i in range(RADIO_BARS)]}}],
            "children": bars}


def dress_car(doc):
    """Adds the working parts to a car template (a document of vehicles.car) and returns it."""
    for wheel in doc["children"]:
        if any(c["type"] == "WheelCollider" for c in wheel.get("components", [])):
            # Tells a crushable prop under the wheel that the car stands on it.
            wheel["components"].append({"type": "WheelColiiderEnter"})
    for c in doc["components"]:
        if c["type"] == "CarMachineCtrl":
            c["fields"]["radioui"] = ref("FristBody/Radio", "CarInsideRadio")
    _child(doc, "FristBody")["children"].append(_radio())
    _child(doc, "Lamps")["children"] += [_tail_lamp("TailLeft", -0.6, False), _tail_lamp("TailRight", 0.6, True)]
    doc["children"] += [
        {"name": "Exhaust", "transform": {"localPosition": [0.5, 0.3, -2.1]}, "components": [
            # A thin grey puff, small beside the car.
            {"type": "ParticleSystem", "fields": {
                "main": {"startLifetime": 0.6, "startSpeed": 0.5, "startSize": 0.12, "maxParticles": 12,
                         "startColor": [0.6, 0.6, 0.6, 0.5]},
                "emission": {"rateOverTime": 8}}},
            {"type": "SmokePar", "fields": {"smoke": ref("Exhaust", "ParticleSystem")}}]},
        {"name": "Radio", "components": [{"type": "AudioSource", "fields": {"loop": True}}, {"type": "CarAudioDeal"}]},
        # What a stop aid in a bay looks for: the car's footprint, as its bay probe's.
        {"name": "ParkArea", "components": [box((1.8, 1.0, 4.0), (0, 0.6, 0), True)]},
    ]
    return doc


def dress_plane(doc):
    """Adds the first-person model swap to a helicopter template (vehicles.plane) and returns it."""
    doc["components"].append({"type": "FirstViewObj", "fields": {
        "insideObj": ref("Cockpit"), "outSideObj": ref("Body/Up")}})
    doc["children"].append({"name": "Cockpit", "active": False, "transform": {"localPosition": [0, 1.2, 1.5]}})
    return doc


def dress_controls(doc):
    """Adds the siren button to the car controls (vehicles.mobile_car_control) and returns it."""
    doc["children"].append({
        # Beside the flashers in the switch columns over the steering.
        "name": "Siren", "transform": rect_transform((76, 76), (220, 485), (0, 0)),
        "components": [image(sprite="UI/Hud/Siren"), {"type": "OpenAmbulanceDecorate", "fields": {
            "sprite1": "UI/Hud/SirenOn", "sprite2": "UI/Hud/Siren"}},
            {"type": "Button", "fields": {"onClick": [
                {"target": ref("Siren", "OpenAmbulanceDecorate"), "method": "OpenAmbulanceAudio"}]}}]})
    return doc


def _tractor_wheel(name, x, z, front):
    return {"name": name, "transform": {"localPosition": [x, 0.5, z]}, "components": [
        {"type": "WheelCollider", "fields": {"radius": 0.5 if front else 0.7, "suspensionDistance": 0.2}},
        {"type": "WheelColiiderEnter"}]}


TRACTOR_WHEELS = [("WheelFL", -0.9, 1.2, True), ("WheelFR", 0.9, 1.2, True),
                  ("WheelRL", -0.9, -1.0, False), ("WheelRR", 0.9, -1.0, False)]


def _ride_pad(name, label, pos, axis, multiplier, size=76):
    return {"name": name, "transform": rect_transform((size, size), pos, (1, 0.5)), "components": [
        image((0.2, 0.5, 0.2, 0.8)),
        {"type": "DPadAxis", "fields": {"axisName": axis, "multiplier": multiplier, "secondRegistry": True}}],
        "children": [{"name": "Label", "transform": rect_transform((size, size)), "components": [
            text(label, 22, "MiddleCenter", raycast=False)]}]}


def _ride_controls():
    # The rider's pedals, steering and brake, on the second axis registry; on the screen's right, below
    # the fuel gauge, left of the car's gear and above its handbrake, scaled with the screen as the
    # car's controls are, so they cover neither the minimap nor those. They move the tractor only
    # while it is ridden. A template of its own, placed at the level's origin: a screen canvas takes
    # its place from the world. Above the level display, whose full-screen masks would take the
    # presses; out of the level tree at start, as the game's other screens are.
    return {"name": "TractorControls", "transform": {"type": "RectTransform"}, "components": [
        {"type": "EasyPrefabNode", "fields": {"assetName": "TractorControls"}},
        {"type": "Canvas", "fields": {"sortingOrder": 1}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
                                            "matchWidthOrHeight": 1}},
        {"type": "SetParent"}],
            "children": [_ride_pad("Forward", "GO", (-280, -42), "Vertical", 1),
                         _ride_pad("Back", "BACK", (-280, -150), "Vertical", -1),
                         _ride_pad("Left", "<", (-370, -96), "Horizontal", -1),
                         _ride_pad("Right", ">", (-190, -96), "Horizontal", 1),
                         _ride_pad("Brake", "STOP", (-370, -180), "Jump", 1)]}


def tractor():
    """A rideable vehicle: V at its side gets the rider on behind a fade, C off; it then drives from
    the second axis registry."""
    wheels = [{"Collider": ref(n, "WheelCollider"), "Transform": ref("Models/" + n),
               "SteerAngle": 30 if front else 0, "Torque": 0 if front else 400,
               "HasSteering": front, "HasTorque": not front, "HasEBrake": not front}
              for n, _, _, front in TRACTOR_WHEELS]
    return {"name": "Tractor", "components": [
        {"type": "EasyPrefabNode", "fields": {"assetName": "Tractor"}},
        box((1.8, 1.4, 3.2), (0, 1.1, 0)),
        {"type": "Rigidbody", "fields": {"mass": 900, "drag": 0.05}},
        {"type": "VehicleController", "fields": {
            "NumWheels": 4, "Wheels": wheels, "EBrakePower": 800, "CenterOfMass": [0, 0.4, 0],
            "LimitHorizontalVelocity": True, "MaxHorizontalVelocity": 8}},
        {"type": "AudioCtrl", "fields": {"lowClip": "Audio/Cheer", "hightClip": "Audio/Cheer"}}],
        "children": [_tractor_wheel(*w) for w in TRACTOR_WHEELS] + [
            {"name": "Models", "children": [
                {"name": n, "components": [{"type": "WheelFollow", "fields": {"wheel": ref(n, "WheelCollider")}}]}
                for n, _, _, _ in TRACTOR_WHEELS]},
            {"name": "FrontAxle", "transform": {"localPosition": [0, 0.5, 1.2]}, "components": [{"type": "TLJHear"}]},
            {"name": "Driver", "transform": {"localPosition": [0, 1.4, -0.4]},
             "components": [animator("Anim/DriverAnimator"), {"type": "DriverMan"}]},
            {"name": "RideZone", "transform": {"localPosition": [-2, 0, 0]}, "components": [
                box((2, 3, 3), (0, 1.5, 0), True), {"type": "RideTriger", "fields": {"car": ref("")}}]},
            {"name": "StepZone", "transform": {"localPosition": [0, 0, -2.4]}, "components": [
                box((2, 3, 1.5), (0, 1.5, 0), True), {"type": "GoUpTriger", "fields": {"car": ref("")}}]}]}


# Layers drawn only this near (metres); the others out to the far clip.
CULL_DISTANCES = {"NpcCar": 300, "SmallItem": 150}


def dress_rig(doc, layers):
    """Adds the camera aids to the follow rig (vehicles.camera_rig) and returns it. layers: the physics
    layer names by index."""
    doc["components"] += [{"type": "HelicopterCameraEx"}, {"type": "CarBackCameraDeal"}]
    camera = doc["children"][0]["children"][0]
    distances = [float(CULL_DISTANCES.get(name, 0)) for name in layers] + [0.0] * (32 - len(layers))
    camera["components"].append({"type": "CameraCullByDistanceWithLayer", "fields": {
        "layerName": list(layers) + [""] * (32 - len(layers)), "cullDistance": distances}})
    return doc


def documents():
    docs = {"resources/Ride/Tractor.json": tractor(), "resources/Ride/TractorControls.json": _ride_controls(),
            "resources/Anim/DriverAnimator.json": animator_controller([(s, 1.0, True) for s in DRIVER_STATES])}
    return docs
