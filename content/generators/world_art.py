"""The look of the levels' world: the textures world.py writes (drawn pixel by pixel here), the
materials that use them, and the visual pieces that levels.py hangs on its node templates (bay paint,
pads, the bus shelter, the hospital, the fire, goods, the waypoint gate, the mission arrow). Not a
generator itself (it is not executable, so scripts/check-generated passes it over).

One style throughout: flat colours, low-poly primitives, a little texture where it reads (grass,
asphalt with its lines, windows, painted bays and pads). Every visual piece is a mesh without a
collider unless a player would expect to hit it.
"""
import art

# ---- textures -------------------------------------------------------------------------------------

TEX = "World/Textures/"
MAT = "World/Materials/"


def _noise(x, y, seed):
    """A repeatable value 0..1 per pixel (an integer hash, the same on every machine)."""
    h = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def _shade(colour, k):
    return tuple(max(0, min(255, int(round(c * k)))) for c in colour[:3]) + (colour[3] if len(colour) > 3 else 255,)


def _speckled(size, base, spread, seed):
    img = art.blank(size, size)
    for y in range(size):
        for x in range(size):
            # Two scales of noise so the tiling is less plain than one pixel grain.
            k = 1.0 + spread * (_noise(x, y, seed) - 0.5) + spread * 0.6 * (_noise(x // 4, y // 4, seed + 1) - 0.5)
            img[y][x] = _shade(base, k)
    return img


def _fill(img, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(img), y1)):
        row = img[y]
        for x in range(max(0, x0), min(len(row), x1)):
            row[x] = tuple(colour)


# A 5 x 7 pixel font for the few letters painted on the ground.
GLYPHS = {
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
}


def _text(img, word, x0, y0, cell, colour):
    """Paints `word` with its top left at (x0, y0), each font pixel `cell` image pixels square. Row 0
    of an image is its top, the texture's far (v = 1) edge: on the ground the letters read from the
    bay's entry side."""
    for i, ch in enumerate(word):
        for gy, line in enumerate(GLYPHS[ch]):
            for gx, on in enumerate(line):
                if on == "#":
                    x = x0 + (i * 6 + gx) * cell
                    y = y0 + gy * cell
                    _fill(img, x, y, x + cell, y + cell, colour)


def _outline(img, width, colour):
    h, w = len(img), len(img[0])
    _fill(img, 0, 0, w, width, colour)
    _fill(img, 0, h - width, w, h, colour)
    _fill(img, 0, 0, width, h, colour)
    _fill(img, w - width, 0, w, h, colour)


WHITE = (245, 245, 238, 255)
YELLOW = (255, 214, 40, 255)
CLEAR = (0, 0, 0, 0)

# The bays' paint: a yellow outline and a white "P" on a blue square. Tests look for this yellow.
BAY_PAINT = YELLOW
BAY_SIGN = (40, 100, 215, 255)


def grass():
    return _speckled(64, (70, 124, 56, 255), 0.22, 1)


def asphalt():
    """One 8-unit stretch of the road across its width (u across, v along): edge lines and a dashed
    centre line over speckled grey."""
    img = _speckled(64, (62, 64, 70, 255), 0.18, 2)
    _fill(img, 3, 0, 6, 64, WHITE)
    _fill(img, 58, 0, 61, 64, WHITE)
    _fill(img, 31, 0, 33, 30, YELLOW)
    return img


def bay(word="P"):
    """A parking bay 5 wide and 8 long (40 x 64 pixels): the outline and the sign, clear elsewhere."""
    img = art.blank(40, 64, CLEAR)
    _outline(img, 2, BAY_PAINT)
    _fill(img, 0, 0, 40, 5, BAY_PAINT)  # the bay's far end, thicker: a stop line
    width = len(word) * 6 - 1
    cell = 3 if len(word) == 1 else 2
    x0 = (40 - width * cell) // 2
    _fill(img, x0 - 3, 18, x0 + width * cell + 3, 18 + 7 * cell + 6, BAY_SIGN)
    _text(img, word, x0, 21, cell, WHITE)
    return img


def pad():
    """A round landing pad with a yellow ring and an "H" (64 x 64, clear outside the disc)."""
    img = art.blank(64, 64, CLEAR)
    for y in range(64):
        for x in range(64):
            r = ((x - 31.5) ** 2 + (y - 31.5) ** 2) ** 0.5
            if r < 26:
                img[y][x] = _shade((150, 152, 156, 255), 0.95 + 0.1 * _noise(x, y, 3))
            elif r < 31:
                img[y][x] = YELLOW
    _text(img, "H", 17, 11, 6, WHITE)
    return img


def zone():
    """A drop or rescue zone: an orange ring and cross hairs, clear elsewhere."""
    img = art.blank(64, 64, CLEAR)
    orange = (255, 128, 24, 230)
    for y in range(64):
        for x in range(64):
            r = ((x - 31.5) ** 2 + (y - 31.5) ** 2) ** 0.5
            if 26 <= r < 31 or 12 <= r < 15 or (r < 26 and (30 <= x <= 33 or 30 <= y <= 33)):
                img[y][x] = orange
    return img


def windows():
    """A wall 4 units wide and 4 high with two windows a floor (tinted by the material's colour)."""
    img = art.blank(64, 64, WHITE)
    glass = (70, 96, 128, 255)
    for y0 in (8, 40):
        for x0 in (8, 40):
            _fill(img, x0, y0, x0 + 16, y0 + 18, glass)
            _fill(img, x0, y0 + 8, x0 + 16, y0 + 10, (200, 205, 210, 255))
            _fill(img, x0 - 1, y0 - 2, x0 + 17, y0, (180, 180, 176, 255))  # the sill
    return img


def cross():
    """The hospital's sign: a red cross on white."""
    img = art.blank(32, 32, WHITE)
    red = (210, 36, 40, 255)
    _fill(img, 12, 4, 20, 28, red)
    _fill(img, 4, 12, 28, 20, red)
    return img


def water():
    img = art.blank(32, 32)
    for y in range(32):
        for x in range(32):
            k = 0.9 + 0.2 * _noise(x // 2, y, 5)
            img[y][x] = _shade((48, 118, 196, 255), k)
    return img


def snow():
    return _speckled(64, (178, 186, 198, 255), 0.06, 6)


def textures():
    """{name: image} of every world texture."""
    return {"Grass": grass(), "Asphalt": asphalt(), "Bay": bay("P"), "BusBay": bay("BUS"),
            "Pad": pad(), "Zone": zone(), "Windows": windows(), "Cross": cross(), "Water": water(),
            "Snow": snow()}


# ---- materials ------------------------------------------------------------------------------------

def material(colour, texture=None, scale=(1, 1), unlit=False, queue=None):
    fields = {"shader": "Unlit/Texture" if unlit else "Standard",
              "colors": [{"name": "_Color", "value": list(colour)}]}
    if texture:
        fields["textures"] = [{"name": "_MainTex", "texture": TEX + texture, "scale": list(scale)}]
    if queue:
        fields["renderQueue"] = queue
    return {"asset": "Material", "fields": fields}


DECAL = 3000  # drawn after the opaque ground, so its clear pixels show what lies under them

# Building wall colours; every building takes one by its place.
WALLS = [(0.93, 0.86, 0.72, 1), (0.82, 0.52, 0.4, 1), (0.66, 0.78, 0.88, 1), (0.85, 0.85, 0.82, 1),
         (0.95, 0.76, 0.45, 1)]

MATERIALS = {
    "Grass": material((1, 1, 1, 1), "Grass", (200, 200)),
    "Snow": material((1, 1, 1, 1), "Snow", (40, 40)),
    "Kerb": material((0.86, 0.86, 0.83, 1)),
    "Bay": material((1, 1, 1, 1), "Bay", queue=DECAL),
    "BusBay": material((1, 1, 1, 1), "BusBay", queue=DECAL),
    "Pad": material((1, 1, 1, 1), "Pad", queue=DECAL),
    "Zone": material((1, 1, 1, 1), "Zone", queue=DECAL),
    "Roof": material((0.42, 0.36, 0.34, 1)),
    "Concrete": material((0.7, 0.7, 0.68, 1)),
    "Trunk": material((0.45, 0.3, 0.18, 1)),
    "Leaves": material((0.2, 0.5, 0.22, 1)),
    "LeavesLight": material((0.36, 0.62, 0.24, 1)),
    "Pole": material((0.35, 0.37, 0.4, 1)),
    "Lamp": material((1.0, 0.93, 0.6, 1), unlit=True),
    "Fence": material((0.92, 0.9, 0.84, 1)),
    "Hospital": material((1, 1, 1, 1), "Windows"),
    "Cross": material((1, 1, 1, 1), "Cross"),
    "Water": material((1, 1, 1, 1), "Water", (4, 4)),
    "Glass": material((0.55, 0.75, 0.85, 1)),
    "Sign": material((0.15, 0.4, 0.85, 1)),
    "Crate": material((0.72, 0.52, 0.28, 1)),
    "Relief": material((0.85, 0.2, 0.2, 1)),
    "Burnt": material((0.3, 0.26, 0.24, 1)),
    "Gate": material((0.2, 0.85, 0.4, 1), unlit=True),
    "Arrow": material((1.0, 0.85, 0.1, 1), unlit=True),
}
for _i, _c in enumerate(WALLS):
    MATERIALS["Wall%d" % _i] = material(_c, "Windows")


# ---- pieces ---------------------------------------------------------------------------------------

def shape(name, primitive, material_name, position, scale, angles=(0, 0, 0), collider=False, extra=()):
    """A visual object: a primitive mesh with one of the world's materials, and with `collider` a box
    collider the size of the mesh (a cube's; the other shapes' boxes fit around them)."""
    comps = [{"type": "MeshFilter", "fields": {"primitive": primitive}},
             {"type": "MeshRenderer", "fields": {"sharedMaterial": MAT + material_name}}]
    if collider:
        size = {"Cube": (1, 1, 1), "Cylinder": (1, 2, 1), "Sphere": (1, 1, 1)}[primitive]
        comps.append({"type": "BoxCollider", "fields": {"size": list(size), "center": [0, 0, 0]}})
    comps += list(extra)
    return {"name": name, "transform": {"localPosition": [_r(v) for v in position],
                                        "localEulerAngles": [_r(v) for v in angles],
                                        "localScale": [_r(v) for v in scale]}, "components": comps}


def decal(name, material_name, width, length, y=0.03, position=(0, 0)):
    """A painted mark on the ground: a plane `width` x `length` just above it."""
    return shape(name, "Plane", material_name, (position[0], y, position[1]), (width / 10.0, 1, length / 10.0))


def _r(v):
    return round(float(v), 3)


def bay_paint(word="P"):
    return decal("Paint", "BusBay" if word == "BUS" else "Bay", 5, 8 if word == "P" else 8)


def pad_paint(size=10):
    return decal("Paint", "Pad", size, size)


def zone_paint(size=10):
    return decal("Paint", "Zone", size, size)


def gate():
    """The waypoint's gate: two green posts and a bar over the road (no colliders: it is driven through)."""
    return [shape("PostL", "Cylinder", "Gate", (-4.2, 2, 0), (0.3, 2, 0.3)),
            shape("PostR", "Cylinder", "Gate", (4.2, 2, 0), (0.3, 2, 0.3)),
            shape("Bar", "Cube", "Gate", (0, 4.1, 0), (8.7, 0.4, 0.3))]


def arrow():
    """The mission arrow over the car: a flat shaft and head pointing along +z."""
    return [shape("Shaft", "Cube", "Arrow", (0, 3.9, -0.3), (0.35, 0.12, 1.4)),
            shape("Head", "Cube", "Arrow", (0, 3.9, 0.45), (0.8, 0.12, 0.8), (0, 45, 0))]


def bus_shelter():
    """A shelter behind the stop's standing spots (on the bus's right), with a blue stop sign."""
    return {"name": "Shelter", "transform": {"localPosition": [5.0, 0, 0]}, "children": [
        shape("Back", "Cube", "Glass", (0.9, 1.2, 0), (0.1, 2.4, 3.6), collider=True),
        shape("Roof", "Cube", "Roof", (0.4, 2.5, 0), (1.4, 0.15, 3.8)),
        shape("Pole", "Cylinder", "Pole", (-0.2, 1.4, 2.4), (0.12, 1.4, 0.12)),
        shape("Sign", "Cube", "Sign", (-0.2, 2.9, 2.4), (0.08, 0.7, 0.7))]}


def hospital(position):
    """The hospital beside the ambulance's last bay: a white block with windows and red crosses."""
    x, z = position
    return {"name": "Hospital", "transform": {"localPosition": [x, 0, z]}, "children": [
        shape("Block", "Cube", "Hospital", (0, 5, 0), (10, 10, 14), collider=True),
        shape("Roof", "Cube", "Concrete", (0, 10.2, 0), (10.4, 0.4, 14.4)),
        shape("CrossFront", "Cube", "Cross", (-5.06, 7.5, 0), (0.1, 3, 3)),
        shape("CrossTop", "Cube", "Cross", (0, 10.45, 0), (4, 0.1, 4))]}


def burning_hut():
    """What burns at a fire point: a dark hut the flames come out of."""
    return [shape("Hut", "Cube", "Burnt", (0, 1.5, 0), (4, 3, 4)),
            shape("HutRoof", "Cube", "Roof", (0, 3.2, 0), (4.4, 0.4, 4.4))]


def flames():
    """The fire's particle look: orange flames rising from the hut."""
    return {"main": {"startLifetime": 1.2, "startSpeed": 3.0, "startSize": 1.4, "startColor": [1.0, 0.45, 0.1, 0.9],
                     "maxParticles": 60, "loop": True, "playOnAwake": True},
            "emission": {"enabled": True, "rateOverTime": 40}}


def pond(size=(16, 12)):
    return decal("Water", "Water", size[0], size[1], y=0.02)


def crate(size):
    return shape("Look", "Cube", "Crate", (0, 0, 0), (size, size, size))


# ---- dressing what levels.py writes -----------------------------------------------------------------

def _child(doc, name):
    return next(c for c in doc.get("children", []) if c["name"] == name)


def _add(doc, *pieces):
    doc.setdefault("children", []).extend(pieces)


# Node template -> (its bay's paint, size) for the bays a car parks in and the pads and zones of the
# helicopter.
BAY_LOOKS = {
    "ParkCarNode": ("P", None), "ParkHelpNode1": ("P", None), "BusStopNode": ("BUS", None),
    "ParkPlaneNode": ("pad", 10), "PlaneHelpNode2": ("pad", 12), "Task_Land": ("pad", 9),
    "Task_PutOutFire": ("zone", 10), "Task_MoveObjs": ("zone", 10), "Task_MoveObjsDrop": ("zone", 10),
    "Task_LadderNode": ("zone", 10), "Task_ThrowGoods": ("zone", 10),
}


def _paint(look, size):
    if look == "pad":
        return pad_paint(size)
    if look == "zone":
        return zone_paint(size)
    return bay_paint(look)


def dress(docs):
    """Gives levels.py's documents their look (in place): the node templates' bays, pads, zones and
    props, the goods, the mission arrow and the level scene's ground, sun, sky and rain; and adds each
    level's world (World/<level>) after its last node, where the mission chain never reaches."""
    def doc(path):
        return docs.get("resources/%s.json" % path)

    for kind, (look, size) in BAY_LOOKS.items():
        node = doc("Node/" + kind)
        if node:
            _add(_child(node, "Bay"), _paint(look, size))
    gp = doc("Node/GuidePointNode")
    if gp:
        _add(_child(gp, "View"), *gate())
    stop = doc("Node/BusStopNode")
    if stop:
        _add(stop, bus_shelter())
    fire = doc("Node/Task_PutOutFire")
    if fire:
        hut = _child(fire, "Fire")
        _add(hut, *burning_hut())
        _child(hut, "Flames")["components"][0]["fields"] = flames()
        _child(hut, "Flames")["transform"] = {"localPosition": [0, 3.4, 0]}
        _add(_child(fire, "Pad"), pad_paint(8))
    crate_doc = doc("HangObj/Crate")
    if crate_doc:
        _add(crate_doc, crate(1.2))
    relief = doc("Goods/ReliefBox")
    if relief:
        _add(_child(relief, "Box"), shape("Look", "Cube", "Relief", (0, 0, 0), (0.8, 0.8, 0.8)))
    for path, level in docs.items():
        if path.startswith("resources/Level/Level"):
            level["components"][0]["fields"]["nodeList"].append({
                "name": "World", "position": [0, 0, 0], "angle": [0, 0, 0], "scale": [1, 1, 1], "depth": 0,
                "prefab": "World/" + level["name"], "isFirsrOfChild": False, "exData": []})
    scene = docs.get("scenes/ingame.json")
    if scene:
        dress_ingame(scene)
    return docs


# Distance fog of the four weather presets (clear, dusk, rain, night), near each sky's horizon colour.
WEATHER_FOG = [
    {"fog": True, "fogColor": [0.68, 0.8, 0.95, 1], "fogDensity": 0.003},
    {"fog": True, "fogColor": [0.95, 0.72, 0.58, 1], "fogDensity": 0.005},
    {"fog": True, "fogColor": [0.58, 0.61, 0.65, 1], "fogDensity": 0.014},
    {"fog": True, "fogColor": [0.12, 0.14, 0.24, 1], "fogDensity": 0.009},
]


def dress_ingame(scene):
    objects = scene["objects"]

    def obj(name):
        return next(o for o in objects if o["name"] == name)

    _add(obj("Ground"), shape("Grass", "Plane", "Grass", (0, 0.5, 0), (200, 1, 200)))
    sun = obj("Sun")
    sun["transform"] = {"localEulerAngles": [50, -35, 0]}
    sun["components"][0]["fields"] = {"type": "Directional"}
    arrow_obj = obj("MissionArrow")
    arrow_obj["components"][0]["fields"] = {"arrowMat": MAT + "Arrow", "show": True}
    _add(arrow_obj, *arrow())
    rain = obj("Rain")
    rain["components"] = [
        {"type": "ParticleSystem", "fields": {
            "main": {"startLifetime": 0.8, "startSpeed": 30.0, "startSize": 0.12,
                     "startColor": [0.75, 0.8, 0.9, 0.7], "maxParticles": 400, "loop": True, "playOnAwake": True},
            "emission": {"enabled": True, "rateOverTime": 400}}},
        {"type": "weatherFollow", "fields": {"target": {"ref": "ZorelCamera"}, "offset": [0, 18, 10]}}]
    # Falling: the particles spread about the object's up axis, turned to point down.
    rain["transform"] = {"localEulerAngles": [180, 0, 0]}
    for preset, fog in zip(obj("SceneChanger")["components"][0]["fields"]["weatherList"], WEATHER_FOG):
        preset.update(fog)
    settings = obj("RenderSettings")["components"][0]["fields"]
    settings["ambientLight"] = [0.34, 0.36, 0.4, 1]
    objects.append({"name": "TrafficRoad", "template": "World/TrafficLoop",
                    "transform": {"localPosition": [-600, 0, 0]}})
    return scene
