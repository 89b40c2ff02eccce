"""The look of the vehicles, people and props: low-poly parts made of the engine's built-in shapes
with shared materials under content/resources/VehicleArt/, and the paint and wheel pictures under
content/resources/CarTex/. Not a generator itself (it is not executable, so scripts/check-generated
passes it over); vehicles.py writes the materials and textures, and the template generators take the
parts from here.

Visual parts carry no colliders. Parts that the paint reaches sit under a car's "Body" (every mesh
renderer there gets the paint texture), the wheels under "Wheels" (the wheel texture); lights, bumpers
and the like sit under "Trim", which nothing repaints.
"""
import json
import math
import os

import art

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "resources", "gde_data.json")

# A car's own colour, by its record's Index (the garage's car icons use the same list).
CAR_COLOURS = [
    (0.85, 0.2, 0.2), (0.2, 0.55, 0.85), (0.95, 0.75, 0.2), (0.3, 0.7, 0.35),
    (0.6, 0.35, 0.75), (0.95, 0.5, 0.15), (0.2, 0.75, 0.7), (0.55, 0.55, 0.6),
]
# Wheel sets 1..5: rim colour and number of spokes.
WHEEL_STYLES = [((0.75, 0.75, 0.78), 5), ((0.25, 0.25, 0.28), 6), ((0.9, 0.75, 0.3), 4),
                ((0.8, 0.2, 0.2), 8), ((0.55, 0.7, 0.9), 3)]

MAT = "VehicleArt/"


def car_records():
    """The car records of the game data: [(key, record)] in file order."""
    data = json.load(open(DATA))
    return [(k, r) for k, r in data.items() if isinstance(r, dict) and r.get("_gdeSchema") == "Car"]


def paint_colour(car_number, paint):
    """The colour of paint `paint` (1..5) of car record "car<car_number>": the first paint is the car's
    own colour, the others the colour the game data gives the paint."""
    data = json.load(open(DATA))
    record = data.get("car%d" % car_number, {})
    if paint == 1:
        return CAR_COLOURS[record.get("Index", car_number - 1) % len(CAR_COLOURS)]
    c = data.get("car%d_Paint%d" % (car_number, paint), {}).get("paintcolor", {})
    return (c.get("r", 1.0), c.get("g", 1.0), c.get("b", 1.0))


def colour_material(rgb, alpha=1.0, unlit=False, texture=None, queue=None):
    fields = {"shader": "Unlit/Color" if unlit else "Standard",
              "colors": [{"name": "_Color", "value": [round(c, 3) for c in rgb] + [alpha]}]}
    if texture:
        fields["textures"] = [{"name": "_MainTex", "texture": texture}]
    if queue:
        fields["renderQueue"] = queue
    return {"asset": "Material", "fields": fields}


# Shared materials by name (VehicleArt/<name>).
COLOURS = {
    "Glass": ((0.16, 0.22, 0.3), {}),
    "Trim": ((0.14, 0.14, 0.15), {}),
    "Chrome": ((0.7, 0.72, 0.75), {}),
    "HeadLamp": ((0.85, 0.85, 0.78), {}),
    "TailLamp": ((0.45, 0.06, 0.06), {}),
    "LampOn": ((1.0, 0.97, 0.8), {"unlit": True}),
    "BrakeOn": ((1.0, 0.12, 0.1), {"unlit": True}),
    "SignalOn": ((1.0, 0.6, 0.1), {"unlit": True}),
    "ReverseOn": ((0.95, 0.95, 1.0), {"unlit": True}),
    "SirenRed": ((1.0, 0.1, 0.1), {"unlit": True}),
    "SirenBlue": ((0.15, 0.35, 1.0), {"unlit": True}),
    "White": ((0.92, 0.92, 0.9), {}),
    "Dash": ((0.2, 0.2, 0.22), {}),
    "RotorBlur": ((0.2, 0.2, 0.22), {"alpha": 0.35, "queue": 3000}),
    "Skin": ((0.93, 0.76, 0.62), {}),
    "Hair": ((0.25, 0.16, 0.1), {}),
    "Trousers": ((0.2, 0.25, 0.4), {}),
    "Shoes": ((0.12, 0.1, 0.1), {}),
    "ShirtMan1": ((0.2, 0.5, 0.8), {}), "ShirtMan2": ((0.3, 0.65, 0.3), {}),
    "ShirtWoman1": ((0.85, 0.3, 0.45), {}), "ShirtWoman2": ((0.95, 0.7, 0.2), {}),
    "Medic": ((0.9, 0.95, 0.95), {}), "Gown": ((0.6, 0.8, 0.9), {}),
    "Stretcher": ((0.75, 0.77, 0.8), {}), "Mattress": ((0.9, 0.35, 0.3), {}),
    "BusYellow": ((0.95, 0.72, 0.12), {}), "AmbulanceWhite": ((0.95, 0.95, 0.95), {}),
    "AmbulanceStripe": ((0.85, 0.12, 0.12), {}),
    "NpcBlue": ((0.3, 0.45, 0.75), {}), "NpcGreen": ((0.35, 0.6, 0.35), {}),
    "ConeOrange": ((1.0, 0.45, 0.05), {}), "RampWood": ((0.65, 0.48, 0.3), {}),
    "RampStripe": ((0.95, 0.85, 0.15), {}), "StarGold": ((1.0, 0.85, 0.15), {"unlit": True}),
    "Crate": ((0.6, 0.42, 0.22), {}),
}


def paint_texture(car_number, paint):
    return "CarTex/texture%02d_%02d" % (car_number, paint)


def wheel_texture(wheel):
    return "CarTex/wheel%02d" % wheel


def assets():
    """{path below content/resources: document or bytes}: the paint and wheel pictures with their
    descriptors and every shared material (the per-car body and wheel materials included)."""
    out = {}
    for car in range(1, 9):
        for paint in range(1, 6):
            tex = paint_texture(car, paint)
            out[tex + ".png"] = art.png(art.paint_image(paint_colour(car, paint)))
            out[tex + ".json"] = art.texture(tex + ".png")
        # The bodies and wheels of the garage's show model and of the helicopter of each record:
        # shared, so the record's loaders repaint every user at once.
        out[MAT + "ShowBody_car%d.json" % car] = colour_material((1, 1, 1), texture=paint_texture(car, 1))
        out[MAT + "ShowWheel_car%d.json" % car] = colour_material((1, 1, 1), texture=wheel_texture(1))
        out[MAT + "HeliBody_car%d.json" % car] = colour_material((1, 1, 1), texture=paint_texture(car, 1))
    for wheel, (rim, spokes) in enumerate(WHEEL_STYLES, start=1):
        tex = wheel_texture(wheel)
        out[tex + ".png"] = art.png(art.wheel_image(rim, spokes))
        out[tex + ".json"] = art.texture(tex + ".png")
    out[MAT + "CarBody.json"] = colour_material((1, 1, 1), texture=paint_texture(1, 1))
    out[MAT + "CarWheel.json"] = colour_material((1, 1, 1), texture=wheel_texture(1))
    out[MAT + "Tyre.json"] = colour_material((1, 1, 1), texture=wheel_texture(2))
    for name, (rgb, opts) in COLOURS.items():
        out[MAT + name + ".json"] = colour_material(rgb, opts.get("alpha", 1.0), opts.get("unlit", False),
                                                    queue=opts.get("queue"))
    return {path: doc for path, doc in sorted(out.items())}


# ---------------------------------------------------------------- parts

def r3(v):
    return [round(float(c), 4) for c in v]


def part(name, shape, pos, scale, material, rot=None, active=True, children=None):
    """An object drawing a built-in shape; no collider."""
    t = {"localPosition": r3(pos), "localScale": r3(scale)}
    if rot:
        t["localEulerAngles"] = r3(rot)
    doc = {"name": name, "transform": t,
           "components": [{"type": "MeshFilter", "fields": {"primitive": shape}},
                          {"type": "MeshRenderer", "fields": {"sharedMaterial": material}}]}
    if not active:
        doc["active"] = False
    if children:
        doc["children"] = children
    return doc


def holder(name, pos=(0, 0, 0), children=(), rot=None, active=True, components=None):
    t = {"localPosition": r3(pos)}
    if rot:
        t["localEulerAngles"] = r3(rot)
    doc = {"name": name, "transform": t, "children": list(children)}
    if components:
        doc["components"] = components
    if not active:
        doc["active"] = False
    return doc


# A car shape: length, width, shell height, cabin length, cabin offset (z), cabin height, roof slope.
CAR_SHAPES = [
    (4.0, 1.76, 0.5, 2.0, -0.2, 0.42),   # saloon
    (4.0, 1.76, 0.55, 2.3, -0.5, 0.45),  # estate
    (4.0, 1.8, 0.62, 2.4, -0.35, 0.5),   # off-roader
    (4.0, 1.7, 0.48, 1.7, -0.1, 0.38),   # coupe
    (4.0, 1.8, 0.58, 2.8, -0.55, 0.55),  # people carrier
]
WHEEL_SPOTS = (("FL", -0.8, 1.3), ("FR", 0.8, 1.3), ("RL", -0.8, -1.3), ("RR", 0.8, -1.3))


def car_shell(shape, paint, glass=MAT + "Glass"):
    """The painted parts of a car (to go under "Body"): shell, cabin glass band and roof."""
    length, width, height, cabin, cz, ch = shape
    base = 0.36
    top = base + height
    return [
        part("Shell", "Cube", (0, base + height / 2, 0), (width, height, length), paint),
        part("Bonnet", "Cube", (0, top + 0.02, cz + cabin / 2 + (length / 2 - cz - cabin / 2) / 2 - 0.05),
             (width - 0.1, 0.05, length / 2 - cz - cabin / 2 - 0.2), paint),
        part("Glass", "Cube", (0, top + ch / 2, cz), (width - 0.18, ch, cabin), glass),
        part("Roof", "Cube", (0, top + ch + 0.04, cz), (width - 0.12, 0.08, cabin + 0.06), paint),
    ]


def car_trim(shape):
    """The unpainted parts: bumpers and the lamps' housings."""
    length, width, height, _, _, _ = shape
    front, back = length / 2, -length / 2
    y = 0.36 + height * 0.55
    return [
        part("FrontBumper", "Cube", (0, 0.42, front + 0.04), (width + 0.04, 0.16, 0.12), MAT + "Trim"),
        part("RearBumper", "Cube", (0, 0.42, back - 0.04), (width + 0.04, 0.16, 0.12), MAT + "Trim"),
        part("HeadLampL", "Cube", (-width / 2 + 0.3, y, front + 0.01), (0.36, 0.14, 0.04), MAT + "HeadLamp"),
        part("HeadLampR", "Cube", (width / 2 - 0.3, y, front + 0.01), (0.36, 0.14, 0.04), MAT + "HeadLamp"),
        part("TailLampL", "Cube", (-width / 2 + 0.25, y, back - 0.01), (0.32, 0.14, 0.04), MAT + "TailLamp"),
        part("TailLampR", "Cube", (width / 2 - 0.25, y, back - 0.01), (0.32, 0.14, 0.04), MAT + "TailLamp"),
    ]


def wheel_model(name, pos, material, radius=0.35, width=0.28):
    """A wheel pivot (what the wheel pose follower moves) with its tyre turned onto the x axis."""
    return holder(name, pos, [part("Tyre", "Cylinder", (0, 0, 0), (radius * 2, width / 2, radius * 2), material,
                                   rot=(0, 0, 90))])


def car_wheels(material, y=0.35, spots=WHEEL_SPOTS):
    return [wheel_model("Wheel" + suffix, (x, y, z), material) for suffix, x, z in spots]


def car_lamps(shape):
    """The switchable lamps by the names the car's machine control drives, each dark until switched on.
    The head lamps also light the road ahead."""
    length, width, height, _, _, _ = shape
    front, back = length / 2 + 0.03, -length / 2 - 0.03
    y = 0.36 + height * 0.55

    def lamp(name, pos, parts, light=None):
        children = list(parts)
        if light:
            children.append({"name": "Beam", "transform": {"localPosition": [0, 0, light[0]]},
                             "components": [{"type": "Light", "fields": {
                                 "type": "Point", "color": [1, 0.95, 0.8, 1], "intensity": light[1],
                                 "range": light[2]}}]})
        return {"name": name, "active": False, "transform": {"localPosition": r3(pos)}, "children": children}

    def pair(material, dx, size):
        return [part("L", "Cube", (-dx, 0, 0), size, material), part("R", "Cube", (dx, 0, 0), size, material)]

    head = pair(MAT + "LampOn", width / 2 - 0.3, (0.38, 0.16, 0.05))
    return [
        lamp("LeftBackLight", (-width / 2 + 0.12, y, back), [part("L", "Cube", (0, 0, 0), (0.14, 0.14, 0.05),
                                                                 MAT + "SignalOn")]),
        lamp("RightBackLight", (width / 2 - 0.12, y, back), [part("R", "Cube", (0, 0, 0), (0.14, 0.14, 0.05),
                                                                 MAT + "SignalOn")]),
        lamp("BackRunLight", (0, y, back), pair(MAT + "ReverseOn", 0.3, (0.16, 0.1, 0.05))),
        lamp("BreakLight", (0, y, back - 0.01), pair(MAT + "BrakeOn", width / 2 - 0.25, (0.34, 0.16, 0.05))),
        lamp("NearLight", (0, y, front), head, (4, 1.2, 10)),
        lamp("FarLight", (0, y, front), head, (8, 1.6, 22)),
    ]


def roof_spot(shape):
    """Just above the middle of a car's roof."""
    _, _, height, _, cz, ch = shape
    return r3((0, 0.36 + height + ch + 0.16, cz))


def beacon():
    """The siren's two lamps on the roof (the object sits just above it), each with a glow on the road."""
    def lamp(name, x, material, rgb):
        return part(name, "Cube", (x, 0, 0), (0.5, 0.16, 0.24), material, active=False,
                    children=[{"name": "Glow", "components": [{"type": "Light", "fields": {
                        "type": "Point", "color": list(rgb) + [1], "intensity": 1.0, "range": 6}}]}])
    return [lamp("Red", -0.28, MAT + "SirenRed", (1, 0.1, 0.1)), lamp("Blue", 0.28, MAT + "SirenBlue", (0.2, 0.4, 1))]


def dashboard():
    """The inside the first-person camera sees with the body hidden: a dash and a steering wheel."""
    return [part("Dash", "Cube", (0, 0.95, 0.95), (1.5, 0.22, 0.35), MAT + "Dash"),
            part("Wheel", "Cylinder", (-0.35, 1.0, 0.7), (0.36, 0.02, 0.36), MAT + "Trim", rot=(65, 0, 0))]


def stretcher():
    """A wheeled stretcher round its origin on the ground, the mattress at the patient's height."""
    legs = [part("Leg%d" % i, "Cube", (x, 0.38, z), (0.05, 0.7, 0.05), MAT + "Stretcher")
            for i, (x, z) in enumerate(((-0.28, 0.8), (0.28, 0.8), (-0.28, -0.8), (0.28, -0.8)))]
    return legs + [part("Frame", "Cube", (0, 0.72, 0), (0.62, 0.06, 2.0), MAT + "Stretcher"),
                   part("Mattress", "Cube", (0, 0.78, 0), (0.56, 0.08, 1.9), MAT + "Mattress")]


def ramp(height):
    """A striped ramp rising to `height` over the stunt trigger's depth, the car driving up +z."""
    pitch = -math.degrees(math.atan2(height, 2.0))
    return [part("Deck", "Cube", (0, height / 2, 0), (5.6, 0.12, math.hypot(2.0, height)), MAT + "RampWood",
                 rot=(pitch, 0, 0)),
            part("Stripe", "Cube", (0, height / 2 + 0.07, 0), (5.6, 0.02, 0.3), MAT + "RampStripe", rot=(pitch, 0, 0))]


def star():
    return [part("Star", "Cube", (0, 1, 0), (0.9, 0.9, 0.2), MAT + "StarGold", rot=(0, 0, 45)),
            part("StarCross", "Cube", (0, 1, 0), (0.9, 0.9, 0.2), MAT + "StarGold")]


def cone():
    return [part("Base", "Cube", (0, 0.03, 0), (0.5, 0.06, 0.5), MAT + "ConeOrange"),
            part("Cone", "Capsule", (0, 0.4, 0), (0.3, 0.38, 0.3), MAT + "ConeOrange"),
            part("Band", "Cylinder", (0, 0.45, 0), (0.27, 0.05, 0.27), MAT + "White")]


# ---------------------------------------------------------------- helicopters

def helicopter_shell(paint):
    """The painted fuselage (to go under the helicopter's "Body"): cabin, tail boom and fins."""
    return [
        part("Cabin", "Sphere", (0, 1.0, 0.8), (2.0, 1.7, 3.4), paint),
        part("Engine", "Cube", (0, 1.75, -0.2), (1.0, 0.4, 1.6), paint),
        part("Boom", "Cube", (0, 1.3, -2.7), (0.34, 0.34, 3.4), paint),
        part("Fin", "Cube", (0, 1.85, -4.25), (0.08, 1.0, 0.6), paint),
        part("Stabiliser", "Cube", (0, 1.35, -3.7), (1.4, 0.06, 0.4), paint),
    ]


def helicopter_trim():
    return [
        part("Windscreen", "Sphere", (0, 1.25, 1.55), (1.6, 1.0, 1.8), MAT + "Glass"),
        part("SkidL", "Cube", (-0.85, 0.05, 0.6), (0.1, 0.1, 3.4), MAT + "Trim"),
        part("SkidR", "Cube", (0.85, 0.05, 0.6), (0.1, 0.1, 3.4), MAT + "Trim"),
        part("StrutFL", "Cube", (-0.75, 0.28, 1.4), (0.07, 0.5, 0.07), MAT + "Trim", rot=(0, 0, -15)),
        part("StrutFR", "Cube", (0.75, 0.28, 1.4), (0.07, 0.5, 0.07), MAT + "Trim", rot=(0, 0, 15)),
        part("StrutBL", "Cube", (-0.75, 0.28, -0.3), (0.07, 0.5, 0.07), MAT + "Trim", rot=(0, 0, -15)),
        part("StrutBR", "Cube", (0.75, 0.28, -0.3), (0.07, 0.5, 0.07), MAT + "Trim", rot=(0, 0, 15)),
        part("Mast", "Cylinder", (0, 2.0, 0), (0.18, 0.12, 0.18), MAT + "Trim"),
        part("TailRotor", "Cube", (0.12, 1.9, -4.25), (0.04, 1.1, 0.14), MAT + "Trim"),
    ]


def rotor_blades():
    """The solid blades in the rotor's own frame (it spins about its local z)."""
    return [part("BladeA", "Cube", (0, 0, 0), (7.6, 0.32, 0.05), MAT + "Trim"),
            part("BladeB", "Cube", (0, 0, 0), (0.32, 7.6, 0.05), MAT + "Trim")]


def rotor_disc():
    """The blurred disc shown instead of the blades at speed."""
    return [part("Blur", "Cylinder", (0, 0, 0), (7.6, 0.01, 7.6), MAT + "RotorBlur", rot=(90, 0, 0))]


# ---------------------------------------------------------------- people

def figure(shirt, legs=MAT + "Trousers", height=1.0):
    """A person standing on the object's origin, facing +z: the parts the pose driver moves sit on
    pivots at the joints (hips, shoulders, neck)."""
    s = height

    def limb(name, pivot, length, thick, material, end=None):
        kids = [part("Segment", "Cube", (0, -length / 2, 0), (thick, length, thick), material)]
        if end:
            kids.append(part("End", "Cube", (0, -length, end[1]), end[0], end[2]))
        return holder(name, pivot, kids)

    return holder("Figure", (0, 0, 0), [
        limb("LegL", (-0.12 * s, 0.9 * s, 0), 0.85 * s, 0.16 * s, legs, ((0.16 * s, 0.08 * s, 0.26 * s), 0.05 * s,
                                                                            MAT + "Shoes")),
        limb("LegR", (0.12 * s, 0.9 * s, 0), 0.85 * s, 0.16 * s, legs, ((0.16 * s, 0.08 * s, 0.26 * s), 0.05 * s,
                                                                           MAT + "Shoes")),
        part("Torso", "Cube", (0, 1.2 * s, 0), (0.44 * s, 0.62 * s, 0.24 * s), shirt),
        limb("ArmL", (-0.3 * s, 1.48 * s, 0), 0.62 * s, 0.12 * s, shirt, ((0.11 * s, 0.11 * s, 0.11 * s), 0,
                                                                          MAT + "Skin")),
        limb("ArmR", (0.3 * s, 1.48 * s, 0), 0.62 * s, 0.12 * s, shirt, ((0.11 * s, 0.11 * s, 0.11 * s), 0,
                                                                         MAT + "Skin")),
        holder("Neck", (0, 1.55 * s, 0), [
            part("Head", "Sphere", (0, 0.16 * s, 0), (0.26 * s, 0.3 * s, 0.26 * s), MAT + "Skin"),
            part("Hair", "Cube", (0, 0.27 * s, -0.02 * s), (0.27 * s, 0.08 * s, 0.27 * s), MAT + "Hair")]),
    ])


def figure_pose(prefix=""):
    """The pose driver for a figure built by figure() under the object at path `prefix` (with a
    trailing "/"; empty for the template's root), reading the animator on that object."""
    def t(name):
        return {"ref": prefix + "Figure" + name, "component": "Transform"}
    return {"type": "PersonPose", "fields": {
        "animator": {"ref": prefix.rstrip("/"), "component": "Animator"},
        "figure": t(""), "legL": t("/LegL"), "legR": t("/LegR"), "armL": t("/ArmL"), "armR": t("/ArmR")}}
