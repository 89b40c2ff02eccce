#!/usr/bin/env python3
"""Writes content/scripts/levelN.txt, the input scripts that play the road levels of the level table
(level_table.py) to a win with the starting car: drive the course, brake in each bay, hold still there;
on a helicopter level then fly to the pad and land; in the ambulance wait by the patient while the
stretcher goes aboard; on a stunt road drive over the ramp and through the stars to the finish bay.
Also content/scripts/free-ride.txt, which backs free ride's car into the exit zone behind its start.
Levels of other kinds (bus stops, helicopter tasks), and the levels in HAND_WRITTEN, have scripts
written by hand.

Usage: level_scripts.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import outputs  # noqa: E402  (the shared write-or-check step)
import level_table  # noqa: E402  (one row per level)

SCRIPTS = os.path.normpath(os.path.join(HERE, "..", "scripts"))

# Scripts of parking levels that were written (and tuned) by hand before this generator.
HAND_WRITTEN = {1, 3, 4, 5, 7}

# How long the starting car holds the pedal from rest so that the handbrake stops it d units on:
# (distance, seconds), measured; between two points the time is interpolated, beyond the last the car
# runs at its top speed.
PEDAL = [(20.0, 1.6), (25.0, 1.9), (39.0, 2.6), (53.0, 3.55), (97.0, 7.35)]

# From the car's bay to the helicopter's pad, as level 7 flies it: the pad lies 40 units ahead of the
# helicopter, which waits 30 units to the side of the bay.
# The car holds still 8.5 s in its bay first: the bay completes and the level changes to the helicopter.
FLIGHT_AFTER = 8.5
FLIGHT = """press PlaneControls/ClimbUp 0
wait 10.1
release PlaneControls/ClimbUp 0
press PlaneControls/Forward 1
wait 0.95
release PlaneControls/Forward 1
press PlaneControls/Back 1
wait 0.25
release PlaneControls/Back 1
press PlaneControls/ClimbDown 0
wait 6
release PlaneControls/ClimbDown 0
wait 4
"""
FLIGHT_GAP = (30.0, 40.0)  # the helicopter's offset from the bay, the pad's from the helicopter


def pedal_time(distance):
    """Seconds of pedal from rest that bring the starting car to a stop `distance` units on."""
    if distance <= PEDAL[0][0]:
        return PEDAL[0][1]
    for (d0, t0), (d1, t1) in zip(PEDAL, PEDAL[1:]):
        if distance <= d1:
            return t0 + (t1 - t0) * (distance - d0) / (d1 - d0)
    (d0, t0), (d1, t1) = PEDAL[-2:]
    return t1 + (t1 - t0) * (distance - d1) / (d1 - d0)


def drive(distance, hold, first=True):
    """Pedal from rest, then the handbrake, held for `hold` seconds (in the bay). Backwards too, once
    the gear is in reverse: the car takes about as long to stop as going forwards."""
    steps = [] if first else ["release MobileCarControl/Handbrake 2"]
    steps += ["press MobileCarControl/Pedal 0", "wait %g" % round(pedal_time(distance), 2),
              "release MobileCarControl/Pedal 0", "press MobileCarControl/Handbrake 2", "wait %g" % hold]
    return "\n".join(steps) + "\n"


# The sites the car stops in, by kind of level.
STOPS = {"rescue_car": ("patient", "hospital")}

# Seconds the car holds still in the patient's bay: the stretcher comes out, takes the patient and goes
# back aboard before the ambulance may drive on.
RESCUE_HOLD = 10


def bays(row):
    """The distances of the row's car bays along the course, in order."""
    stops = STOPS.get(row.kind, ("bay",))
    return [s.position[2] for s in level_table.course(row.number) if s.kind in stops]


def places(row, kind):
    """The z of the row's sites of one kind, in the order of its nodes."""
    return [s.position[2] for s in level_table.sites(row.number) if s.kind == kind]


def spoken(numbers):
    """1, 2 and 3."""
    words = ["%g" % n for n in numbers]
    return " and ".join([", ".join(words[:-1]), words[-1]] if len(words) > 1 else words)


def describe(row, course):
    if row.kind == "park2":
        return "two bays, %g and %g units ahead" % (course[0], course[1])
    if row.kind == "rescue_car":
        return "the ambulance takes the patient %g units ahead to the hospital bay %g units on" % (
            course[0], course[1] - course[0])
    if row.kind == "stunt":
        return "over the ramp at %g and through the stars at %s to the finish bay %g units ahead" % (
            places(row, "ramp")[0], spoken(places(row, "star")), course[0])
    return {"park": "park in one bay %g units ahead", "guide": "a waypoint, then one bay %g units ahead",
            "tip": "a tip, then one bay %g units ahead",
            "heli": "park the car %g units ahead, then fly the helicopter to its pad"}[row.kind] % course[0]


def script(row):
    """The script of a road row, or None for a row of another kind."""
    if row.kind not in ("park", "guide", "tip", "park2", "heli", "rescue_car", "stunt"):
        return None
    course = bays(row)
    text = "# Level %d: %s.\n# Written by content/generators/level_scripts.py from the level table.\n" % (
        row.number, describe(row, course))
    # A tip comes up after the start and takes a tap once it is up; any tap closes it.
    text += "wait 2.5\ntap-at 10 10\nwait 0.5\n" if row.kind == "tip" else "wait 2\n"
    if row.kind == "heli":
        helicopter, pad = [s.position for s in level_table.course(row.number) if s.kind in ("helicopter", "pad")]
        if (helicopter[0] - 0.0, pad[2] - helicopter[2]) != FLIGHT_GAP:
            raise SystemExit("level %d: its pad is not where the scripted flight goes" % row.number)
        return text + drive(course[0], FLIGHT_AFTER) + FLIGHT
    text += drive(course[0], RESCUE_HOLD if row.kind == "rescue_car" else 6)
    for a, b in zip(course, course[1:]):
        text += drive(b - a, 7, first=False)
    return text


def free_ride():
    """Free ride: the start's tip closes on a tap (its time runs at half speed until then); the gear
    goes to reverse and the car backs straight into the exit zone."""
    exit_z = [s.position[2] for s in level_table.course("free") if s.kind == "exit"][0]
    if exit_z >= 0:
        raise SystemExit("free ride: its exit is not behind the start, where the script backs the car")
    text = ("# Free ride: back the car %g units into the exit zone behind the start.\n"
            "# Written by content/generators/level_scripts.py from the level table.\n" % -exit_z)
    text += "wait 2\ntap FreeModeEnterTip\nwait 0.5\ntap MobileCarControl/Gear\n"
    return text + drive(-exit_z, 6)


def documents():
    docs = {"free-ride.txt": free_ride()}
    for row in level_table.CAREER:
        if row.number in HAND_WRITTEN:
            continue
        text = script(row)
        if text is not None:
            docs["level%d.txt" % row.number] = text
    return docs


def main():
    return outputs.write_documents(documents(), SCRIPTS, 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
