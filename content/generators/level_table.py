"""The level table: one row per level, levels 1 to 40 and free ride. Not a generator itself (it is not
executable); levels.py writes the level templates from it, gde_data.py the level records and
level_scripts.py the scripts that play the parking levels.

A row holds what the level asks (its kind and its tasks, in the order the mission meets them, with
their places), its time, star thresholds, reward, task text, weather and snow.

Places, for anyone laying out a level's world (`import level_table`):
    sites(n)   every placed thing of level n (n = "free" for free ride): a list of Site
    course(n)  the sites a player travels through, in order: first the road from the start to the
               last bay, then the flight (to the pads and the helicopter tasks)
A Site is (kind, name, position, size, route):
    position   (x, y, z) in metres in the level's world; the course starts at the origin and runs
               along +z; y is 0 on the ground (0.2 where a vehicle is put down); no site is turned
    size       (width along x, length along z) of the site's marked area (its trigger, as levels.py
               checks against the node templates), or None
    route      "road" when the car reaches it, "air" when the helicopter does, None for a prop that
               stands beside or on the course
Site kinds:
    start      the car's start                   helicopter  where the helicopter stands
    waypoint   a point to drive through          bay         a parking bay
    patient    the patient's bay (by car) or     hospital    the hospital's bay
               landing spot (by helicopter)      bus_stop    a bus stop with its bay
    pad        a helicopter landing pad          ladder      people waiting for the ladder (hover)
    load       cargo to lift on the hook (hover) drop        where the cargo is set down (hover)
    fire       a fire to put out (hover)         goods       people waiting for relief goods (hover)
    exit       free ride's exit zone
    ramp, star, crush_car, cone                  stunt props
"""
from collections import namedtuple

Site = namedtuple("Site", "kind name position size route")

# A node of a level's mission list: its template under resources/, its node name (None for a prop
# outside the mission chain), where it stands ((x, y, z), or None for a node without a place), the
# extra node parameters as (name, type, value) strings, whether it starts a chain, and the sites it
# marks: (kind, offset from the node, size, route).
Task = namedtuple("Task", "template name at data first sites")

# What the level asks, as levels.py and the level scripts read it.
Course = namedtuple("Course", "kind tasks text")

# A row of the table. time: the level's time limit in seconds; stars: the three-, two- and one-star
# times (g3st, g2st, g1st of the level record); coins: the reward per star; item: the time bonus per second left; scene: the scene record
# the level belongs to; weather: 0 picks one of the first two presets, w > 0 preset w - 1; snow: 0
# none, 1 fluffy, 2 fast, 3 blizzard.
Level = namedtuple("Level", "number kind tasks time stars coins item scene weather snow text")

BAY = (5.0, 8.0)           # a car bay's marked area
LANDING = (6.0, 8.0)       # a task pad the helicopter lands on
HOVER = (10.0, 10.0)       # a task bay the helicopter hovers over
PAD = (8.0, 8.0)           # the landing pad the fire level shows once the fire is out
PATIENT_PAD = (12.0, 14.0)  # the helicopter's landing spot beside a patient


def task(template, name, at=None, data=(), first=False, sites=()):
    return Task(template, name, at, tuple(data), first, tuple(sites))


def here(kind, size=None, route="road"):
    """A site at the node's own place."""
    return (kind, (0, 0, 0), size, route)


def _start(x=0.0):
    # The rescue and stunt levels have always written this x as 0, the others as 0.0: the same place.
    return [task("Node/SetCarPositionNode", "Start", (x, 0.2, 0), first=True, sites=[here("start")]),
            task("Node/ChangeDriveNode", "Drive", data=[("changeDriveType", "DriveType", "car")])]


def _success():
    return task("Node/SuccessNode", "Success")


def _bay(name, z, x=0.0, kind="bay", template="Node/ParkCarNode"):
    return task(template, name, (x, 0, z), sites=[here(kind, BAY)])


def park(bay):
    return Course("park", _start() + [_bay("Park", bay), _success()],
                  "Drive to the marked bay and park the car.")


def park2(bay, bay2):
    return Course("park2", _start() + [_bay("Park", bay), _bay("Park2", bay2), _success()],
                  "Park in the first marked bay, then drive on and park in the second.")


def guide(waypoint, bay):
    return Course("guide", _start() + [task("Node/GuidePointNode", "Waypoint", (0.0, 0, waypoint),
                                            sites=[here("waypoint", (8.0, 6.0))]),
                                       _bay("Park", bay), _success()],
                  "Drive through the waypoint, then park in the marked bay.")


def tip(bay, delay="1"):
    return Course("tip", _start() + [task("Node/TipNode", "Tip", data=[("delayTime", "System.Single", delay)]),
                                     _bay("Park", bay), _success()],
                  "Read the tip, then drive to the marked bay and park the car.")


def _parked_helicopter(x, z):
    # Made first, out of the way; its node stops its own chain (a negative jump).
    return task("Node/SetCarPositionNode", "Helicopter", (x, 0.2, z),
                [("isCar", "System.Boolean", "False"), ("jumpType", "MissionNode+JumpType", "JUMP"),
                 ("JumpTo", "System.Int32", "-1")], first=True, sites=[here("helicopter", route="air")])


def _fly():
    return task("Node/ChangeDriveNode", "Fly", data=[("changeDriveType", "DriveType", "plane")])


def heli(bay, helicopter, pad):
    """Park the car, change to the helicopter and land it on a pad."""
    start = _start()
    start[0] = start[0]._replace(first=False)
    return Course("heli", [_parked_helicopter(*helicopter)] + start + [
        _bay("Park", bay), _fly(),
        task("Node/ParkPlaneNode", "Land", (pad[0], 0, pad[1]), sites=[here("pad", BAY, "air")]), _success()],
        "Park the car in the bay, then fly the helicopter to the landing pad.")


def bus(*stops):
    """Stops, each (distance, people waiting), in driving order."""
    nodes = [task("Node/BusStopNode", "BusStop%d" % (i + 1), (0.0, 0, z),
                  [("waitPeopleCount", "System.Int32", str(people))], sites=[here("bus_stop", BAY)])
             for i, (z, people) in enumerate(stops)]
    waiting = sum(people for _, people in stops)
    return Course("bus", _start() + nodes + [_success()],
                  "Stop at each bus stop and let the %d passengers get on." % waiting)


def rescue_car(patient, hospital):
    """The ambulance picks the patient up in the first bay and takes them to the hospital bay."""
    return Course("rescue_car", _start(0) + [
        _bay("Patient", patient, 0, "patient", "Node/ParkHelpNode1"), _bay("Hospital", hospital, 0, "hospital"),
        _success()],
        "Pick the patient up in the ambulance and take them to the hospital.")


def rescue_plane(bay, helicopter, patient):
    """Park the car, change to the helicopter and set it down beside the patient."""
    start = _start(0)
    start[0] = start[0]._replace(first=False)
    return Course("rescue_plane", [_parked_helicopter(*helicopter)] + start + [
        _bay("Park", bay, 0), _fly(),
        task("Node/PlaneHelpNode2", "Patient", (patient[0], 0, patient[1]),
             sites=[here("patient", PATIENT_PAD, "air")]), _success()],
        "Park the car, then fly the helicopter to the patient and land beside them.")


def stunt(finish, ramp, stars, crush_car, cone):
    """The finish bay, then the props: after the last node, so the mission chain never reaches them."""
    def prop(template, kind, x, z):
        return task(template, None, (x, 0, z), sites=[here(kind, route=None)])
    return Course("stunt", _start(0) + [
        _bay("Finish", finish, 0), _success(), task("Stunt/StuntSet", None),
        prop("Stunt/StuntRamp", "ramp", 0, ramp)] + [prop("Stunt/Star", "star", 0, z) for z in stars] + [
        prop("Stunt/CrushCar", "crush_car", *crush_car), prop("Stunt/RoadCone", "cone", *cone)],
        "Jump the ramp, collect the stars and park in the finish bay.")


def _helicopter_tasks(kind, text, *tasks):
    """A helicopter task level: the helicopter starts on the ground, its tasks straight ahead.
    tasks: (template, distance, sites). A fire level is won on the pad its fire's task shows; the
    others by their last task."""
    nodes = [task("Node/SetCarPositionNode", "Helicopter", (0, 0.2, 0),
                  [("isCar", "System.Boolean", "False"), ("isLand", "System.Boolean", "True")], first=True,
                  sites=[here("helicopter", route="air")]), _fly()]
    nodes += [task("Node/" + t, t, (0, 0, z), sites=s) for t, z, s in tasks]
    if kind != "fire":
        nodes.append(_success())
    return Course(kind, nodes, text)


def land(pad):
    return _helicopter_tasks("land", "Fly the helicopter to the landing pad and land on it.",
                             ("Task_Land", pad, [here("pad", LANDING, "air")]))


def ladder(people):
    return _helicopter_tasks("ladder", "Hover over the people, lower the ladder and lift them to safety.",
                             ("Task_LadderNode", people, [here("ladder", HOVER, "air")]))


def cargo(load, drop):
    return _helicopter_tasks("cargo", "Lift the cargo on the hook and set it down in the drop zone.",
                             ("Task_MoveObjs", load, [here("load", HOVER, "air")]),
                             ("Task_MoveObjsDrop", drop, [here("drop", HOVER, "air")]))


def fire(fire_at, pad_beyond=30):
    # The pad is part of the fire's node template, pad_beyond units past the fire.
    return _helicopter_tasks("fire", "Put out the fire with water from the helicopter, then land on the pad.",
                             ("Task_PutOutFire", fire_at, [here("fire", HOVER, "air"),
                                                           ("pad", (0, 0, pad_beyond), PAD, "air")]))


def goods(people):
    return _helicopter_tasks("goods", "Hover over the people and drop the relief goods to them.",
                             ("Task_ThrowGoods", people, [here("goods", HOVER, "air")]))


def free_ride(exit_at):
    return Course("free", _start() + [task("Node/ExitZone", None, (0.0, 0, exit_at),
                                           sites=[here("exit", (16.0, 16.0))])],
                  "Drive anywhere; leave through the exit zone.")


def row(n, course, time, stars, coins, item, scene, weather, snow=0, text=None):
    return Level(n, course.kind, course.tasks, time, stars, coins, item, scene, weather, snow,
                 text or course.text)


# The career. The distances grow with the level number, as the times do.
#   n  what the level asks                                          time   3-, 2-, 1-star time  coins item scene
#                                                                                                        weather
CAREER = [
    row(1, park(25.0),                                              60.0, (30.0, 18.0, 6.0), 50, 1.0, 1, 1),
    row(2, park(27.0),                                              65.0, (32.5, 19.5, 6.5), 60, 1.1, 1, 1),
    row(3, guide(14.5, 29.0),                                       70.0, (35.0, 21.0, 7.0), 70, 1.2, 1, 1),
    row(4, tip(31.0),                                               75.0, (37.5, 22.5, 7.5), 80, 1.3, 1, 2),
    row(5, park2(33.0, 53.0),                                       80.0, (40.0, 24.0, 8.0), 90, 1.4, 1, 0),
    row(6, guide(17.5, 35.0),                                       85.0, (42.5, 25.5, 8.5), 100, 1.5, 1, 3),
    row(7, heli(37.0, (30, 37.0), (30, 77.0)),                      90.0, (45.0, 27.0, 9.0), 110, 1.6, 1, 1),
    row(8, park(39.0),                                              95.0, (47.5, 28.5, 9.5), 120, 1.7, 2, 4),
    row(9, rescue_car(33.0, 53.0),                                  100.0, (50.0, 30.0, 10.0), 130, 1.8, 2, 0),
    row(10, bus((43.0, 2), (68.0, 3)),                              105.0, (52.5, 31.5, 10.5), 140, 1.9, 2, 2),
    row(11, stunt(33.0, 10, (14, 17, 20), (8, 12), (-6, 15)),       110.0, (55.0, 33.0, 11.0), 150, 2.0, 2, 1),
    row(12, park2(47.0, 67.0),                                      115.0, (57.5, 34.5, 11.5), 160, 2.1, 2, 2),
    row(13, ladder(40.0),                                           120.0, (60.0, 36.0, 12.0), 170, 2.2, 2, 0, snow=1),
    row(14, heli(51.0, (30, 51.0), (30, 91.0)),                     125.0, (62.5, 37.5, 12.5), 180, 2.3, 2, 3),
    row(15, park(53.0),                                             130.0, (65.0, 39.0, 13.0), 190, 2.4, 3, 1),
    row(16, rescue_plane(37.0, (30, 37.0), (30, 77.0)),             135.0, (67.5, 40.5, 13.5), 200, 2.5, 3, 4),
    row(17, guide(28.5, 57.0),                                      140.0, (70.0, 42.0, 14.0), 210, 2.6, 3, 0),
    row(18, tip(59.0),                                              145.0, (72.5, 43.5, 14.5), 220, 2.7, 3, 2),
    row(19, park2(61.0, 81.0),                                      150.0, (75.0, 45.0, 15.0), 230, 2.8, 3, 1),
    row(20, land(40.0),                                             155.0, (77.5, 46.5, 15.5), 240, 2.9, 3, 2, snow=2),
    row(21, heli(65.0, (30, 65.0), (30, 105.0)),                    160.0, (80.0, 48.0, 16.0), 250, 3.0, 3, 0),
    row(22, park(67.0),                                             165.0, (82.5, 49.5, 16.5), 260, 3.1, 4, 3),
    row(23, rescue_car(33.0, 53.0),                                 170.0, (85.0, 51.0, 17.0), 270, 3.2, 4, 1),
    row(24, bus((71.0, 3), (96.0, 2)),                              175.0, (87.5, 52.5, 17.5), 280, 3.3, 4, 4),
    row(25, stunt(33.0, 10, (14, 17, 20), (8, 12), (-6, 15)),       180.0, (90.0, 54.0, 18.0), 290, 3.4, 4, 0),
    row(26, park2(75.0, 95.0),                                      185.0, (92.5, 55.5, 18.5), 300, 3.5, 4, 2),
    row(27, cargo(40.0, 80.0),                                      190.0, (95.0, 57.0, 19.0), 310, 3.6, 4, 1),
    row(28, heli(79.0, (30, 79.0), (30, 119.0)),                    195.0, (97.5, 58.5, 19.5), 320, 3.7, 4, 2),
    row(29, park(81.0),                                             200.0, (100.0, 60.0, 20.0), 330, 3.8, 5, 0),
    row(30, park(83.0),                                             205.0, (102.5, 61.5, 20.5), 340, 3.9, 5, 3),
    row(31, bus((85.0, 3), (110.0, 3)),                             210.0, (105.0, 63.0, 21.0), 350, 4.0, 5, 1),
    row(32, tip(87.0),                                              215.0, (107.5, 64.5, 21.5), 360, 4.1, 5, 4),
    row(33, park2(89.0, 109.0),                                     220.0, (110.0, 66.0, 22.0), 370, 4.2, 5, 0),
    row(34, fire(40.0),                                             225.0, (112.5, 67.5, 22.5), 380, 4.3, 5, 2),
    row(35, heli(93.0, (30, 93.0), (30, 133.0)),                    230.0, (115.0, 69.0, 23.0), 390, 4.4, 5, 1),
    row(36, park(95.0),                                             235.0, (117.5, 70.5, 23.5), 400, 4.5, 6, 2),
    row(37, park(97.0),                                             240.0, (120.0, 72.0, 24.0), 410, 4.6, 6, 0),
    row(38, stunt(33.0, 10, (14, 17, 20), (8, 12), (-6, 15)),       245.0, (122.5, 73.5, 24.5), 420, 4.7, 6, 3),
    row(39, goods(40.0),                                            250.0, (125.0, 75.0, 25.0), 430, 4.8, 6, 1, snow=3),
    row(40, park2(103.0, 123.0),                                    255.0, (127.5, 76.5, 25.5), 440, 4.9, 6, 4),
]

# Free ride: no time, stars or reward; it ends in the exit zone behind the start.
_FREE_RIDE = free_ride(-60)
FREE = Level("free", _FREE_RIDE.kind, _FREE_RIDE.tasks, None, None, None, None, None, None, 0, _FREE_RIDE.text)


NUMBERS = [row_.number for row_ in CAREER] + ["free"]  # every level, for level(), sites() and course()


def level(n):
    """The row of level n (1 to 40), or free ride's for n = "free"."""
    if n == "free":
        return FREE
    if not isinstance(n, int) or not 1 <= n <= len(CAREER):
        raise KeyError("no level %r" % (n,))
    return CAREER[n - 1]


def sites(n):
    """Every placed thing of level n, in the order of its nodes."""
    out = []
    for t in level(n).tasks:
        for kind, offset, size, route in t.sites:
            position = tuple(float(a + b) for a, b in zip(t.at, offset))
            out.append(Site(kind, t.name or t.template.split("/")[-1], position, size, route))
    return out


def course(n):
    """The sites a player travels through: the road's from the start to the last bay, then the flight's."""
    placed = sites(n)
    return [s for s in placed if s.route == "road"] + [s for s in placed if s.route == "air"]


def _check():
    for i, row_ in enumerate(CAREER, start=1):
        assert row_.number == i, "level %d is row %d" % (row_.number, i)
        assert row_.stars[0] > row_.stars[1] > row_.stars[2] > 0, "level %d: star times out of order" % i
        assert row_.snow in (0, 1, 2, 3), "level %d: snow %r" % (i, row_.snow)
        assert 0 <= row_.weather <= 4, "level %d: weather %r" % (i, row_.weather)
        assert sum(t.first for t in row_.tasks) >= 1, "level %d: no chain starts" % i


_check()
