#!/usr/bin/env python3
"""Writes the game's sounds: every clip a short synthesized WAV (mono, 16 bits, 22050 Hz) with its
AudioClip document beside it under content/resources/, and (for levels.py and vehicles.py, which
import this module) the audio managers of the scenes ingame and VehicleTest.

Everything is made here from oscillators and a seeded noise source, so the bytes are the same on
every run. Loops are cross-faded end into start so they repeat without a click.

Usage: sounds.py [--check]   (--check: write nothing; exit 1 when a committed file differs)
"""
import math
import os
import struct
import sys

import outputs

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.normpath(os.path.join(HERE, "..", "resources"))

RATE = 22050
TAU = 2 * math.pi


# ------------------------------------------------------------------ building blocks

class Noise:
    """White noise from a linear congruential generator: the same numbers on every machine."""

    def __init__(self, seed):
        self.x = seed & 0x7FFFFFFF

    def __call__(self):
        self.x = (self.x * 1103515245 + 12345) & 0x7FFFFFFF
        return self.x / 0x3FFFFFFF - 1.0


def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


_TABLES = {}


def _table(shape, harmonics):
    """One cycle of a wave shape, 2048 points (and the first again at the end)."""
    key = (shape, harmonics)
    if key not in _TABLES:
        size, t = 2048, []
        for j in range(size + 1):
            p = j / size
            if shape == "sine":
                v = math.sin(TAU * p)
            elif shape == "square":  # a few odd harmonics: softer than a hard edge
                v = sum(math.sin(TAU * p * k) / k for k in range(1, 2 * harmonics, 2)) * 0.9
            elif shape == "saw":
                v = sum(math.sin(TAU * p * k) / k for k in range(1, harmonics + 1)) * 0.6
            else:  # triangle
                v = 1.0 - 4.0 * abs(p - 0.5)
            t.append(v)
        _TABLES[key] = t
    return _TABLES[key]


def tone(freq, seconds, shape="sine", harmonics=8, glide=None):
    """An oscillator; `glide` (a frequency) slides the pitch there linearly over the tone."""
    n = frames(seconds)
    table = _table(shape, harmonics)
    out, phase = [0.0] * n, 0.0
    for i in range(n):
        f = freq if glide is None else freq + (glide - freq) * i / n
        phase = (phase + f / RATE) % 1.0
        x = phase * 2048
        j = int(x)
        out[i] = table[j] + (table[j + 1] - table[j]) * (x - j)
    return out


def noise(seconds, seed):
    rnd = Noise(seed)
    return [rnd() for _ in range(frames(seconds))]


def lowpass(x, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    out, y = [], 0.0
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - lv for v, lv in zip(x, low)]


def envelope(x, attack=0.005, decay=None, release=0.02):
    """Attack ramp, then an exponential decay (time constant `decay` seconds) or a hold, then a release."""
    n = len(x)
    a, r = max(1, frames(attack)), max(1, frames(release))
    out = []
    for i, v in enumerate(x):
        g = min(1.0, i / a)
        if decay:
            g *= math.exp(-max(0, i - a) / (decay * RATE))
        g *= min(1.0, (n - i) / r)
        out.append(v * g)
    return out


def gain(x, g):
    return [v * g for v in x]


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def place(out, x, seconds):
    """Adds `x` into `out` from `seconds` on (cut at its end); returns `out`."""
    start = frames(seconds)
    for i, v in enumerate(x[:max(0, len(out) - start)]):
        out[start + i] += v
    return out


def at(x, seconds, total):
    """`x` placed `seconds` into a silence of `total` seconds (cut at the end)."""
    return place(silence(total), x, seconds)


def tremolo(x, rate, depth):
    return [v * (1.0 - depth * 0.5 * (1 + math.sin(TAU * rate * i / RATE))) for i, v in enumerate(x)]


def loop(x, seconds, fade=0.05):
    """The first `seconds` of `x` (which runs longer by at least `fade`), its tail faded into its head."""
    n, f = frames(seconds), frames(fade)
    out = x[:n]
    for i in range(f):
        k = i / f
        out[i] = x[i] * k + x[n + i] * (1 - k)
    return out


def normalise(x, peak):
    top = max(1e-9, max(abs(v) for v in x))
    return [v * peak / top for v in x]


def note(name):
    """Frequency of a note name such as "A4" or "C#3"."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def wav(samples):
    data = struct.pack("<%dh" % len(samples), *(max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, 1, RATE,
                         RATE * 2, 2, 16, b"data", len(data))
    return header + data


# ------------------------------------------------------------------ the sounds

def click():
    return normalise(mix(envelope(tone(1800, 0.05), 0.001, 0.008), envelope(noise(0.05, 3), 0.001, 0.004)), 0.6)


def coin():
    """A bright two-step ching."""
    a = envelope(mix(tone(note("B5"), 0.5), gain(tone(note("B5") * 2.7, 0.5), 0.3)), 0.002, 0.12)
    b = envelope(mix(tone(note("E6"), 0.5), gain(tone(note("E6") * 2.7, 0.5), 0.3)), 0.002, 0.15)
    return normalise(mix(at(a, 0, 0.6), at(b, 0.08, 0.6)), 0.7)


def sparkle(seconds=1.0, seed=7):
    """Coins pouring: little chimes at seeded times and pitches."""
    rnd, out = Noise(seed), silence(seconds)
    for k in range(14):
        t = k * (seconds - 0.25) / 14 + 0.02 * rnd()
        f = note("C6") * 2 ** ((int((rnd() + 1) * 6)) / 12)
        place(out, envelope(tone(f, 0.2), 0.002, 0.05), max(0, t))
    return normalise(out, 0.6)


def arpeggio(notes, step, length, shape="triangle", decay=0.25):
    out = silence(length)
    for i, n in enumerate(notes):
        place(out, envelope(tone(note(n), length - i * step, shape), 0.005, decay), i * step)
    return out


def fanfare(length=2.0):
    up = arpeggio(["C5", "E5", "G5", "C6"], 0.12, length, "square", 0.35)
    chord = at(envelope(mix(tone(note("C5"), 1.2, "saw"), tone(note("E5"), 1.2, "saw"),
                            tone(note("G5"), 1.2, "saw")), 0.01, 0.5), 0.5, length)
    return normalise(mix(up, gain(chord, 0.5)), 0.75)


def jingle():
    """The task's small success: three rising notes."""
    return normalise(arpeggio(["G5", "B5", "D6"], 0.1, 1.5, "triangle", 0.3), 0.7)


def time_out():
    """A falling buzz, twice."""
    b = envelope(tone(440, 0.45, "square", glide=220), 0.005, None, 0.05)
    return normalise(mix(at(b, 0, 1.0), at(b, 0.5, 1.0)), 0.6)


def horn():
    """Two reedy tones a third apart, as a car horn."""
    h = mix(tone(410, 0.6, "square", 6), tone(520, 0.6, "square", 6))
    return normalise(envelope(lowpass(h, 2500), 0.01, None, 0.05), 0.8)


def explosion(seconds, seed, cutoff):
    body = envelope(lowpass(noise(seconds, seed), cutoff), 0.003, seconds / 4)
    thump = envelope(tone(55, seconds, glide=30), 0.002, seconds / 6)
    return normalise(mix(body, gain(thump, 0.8)), 0.85)


def thud():
    """A body hitting metal: a low knock and a short ring."""
    knock = envelope(tone(90, 0.4, glide=60), 0.001, 0.06)
    ring = envelope(mix(tone(630, 0.4), tone(1130, 0.4)), 0.001, 0.05)
    return normalise(mix(knock, gain(ring, 0.3), envelope(lowpass(noise(0.4, 11), 1500), 0.001, 0.02)), 0.8)


def wood():
    """Splintering: a crack, then rattling bits."""
    out = envelope(highpass(noise(0.6, 21), 800), 0.001, 0.03)
    rnd = Noise(22)
    for k in range(6):
        place(out, envelope(lowpass(noise(0.08, 30 + k), 3000), 0.001, 0.015), 0.08 + 0.07 * k + 0.02 * rnd())
    return normalise(mix(out, envelope(tone(160, 0.6, glide=90), 0.001, 0.05)), 0.8)


def voice(pitch, seconds, formants):
    """A vowel "heeelp" shape: a buzzing glottal source through formant-like resonances."""
    src = tone(pitch, seconds, "saw", 24, glide=pitch * 0.8)
    shaped = mix(*[gain(highpass(lowpass(src, f * 1.2), f * 0.8), g) for f, g in formants])
    return normalise(envelope(tremolo(shaped, 5, 0.2), 0.05, None, 0.25), 0.7)


def cheer(seconds=2.0):
    """A crowd's yell: many voices of noise swelling and falling."""
    crowd = lowpass(highpass(noise(seconds, 41), 500), 3500)
    vowels = mix(*[gain(voice(180 + 37 * k, seconds, [(700, 1.0), (1200, 0.6)]), 0.25) for k in range(4)])
    swell = [math.sin(math.pi * min(1.0, i / frames(seconds))) for i in range(frames(seconds))]
    return normalise([(c + v) * s for c, v, s in zip(crowd, vowels, swell)], 0.7)


def crowd_loop(seconds=3.0):
    murmur = lowpass(highpass(noise(seconds + 0.1, 51), 300), 1800)
    return normalise(loop(tremolo(murmur, 0.7, 0.3), seconds, 0.1), 0.4)


def fire_loop(seconds=2.0):
    """A roar of low noise with crackling pops."""
    roar = lowpass(noise(seconds + 0.1, 61), 400)
    pops, rnd = silence(seconds + 0.1), Noise(62)
    for k in range(24):
        t = (k + 0.5 * (rnd() + 1)) * seconds / 24
        place(pops, envelope(highpass(noise(0.02, 70 + k), 2000), 0.0005, 0.004), t)
    return normalise(loop(mix(gain(roar, 3.0), gain(pops, 0.6)), seconds), 0.6)


def hiss_loop(seconds=2.0, seed=81):
    """Water from the spray nozzle: bright noise, slightly wavering."""
    return normalise(loop(tremolo(lowpass(highpass(noise(seconds + 0.1, seed), 1500), 7000), 3, 0.15), seconds), 0.5)


def spray():
    return normalise(envelope(highpass(noise(0.5, 91), 3000), 0.03, None, 0.15), 0.5)


def ratchet():
    out = silence(0.5)
    for k in range(5):
        place(out, click(), 0.09 * k)
    return normalise(out, 0.6)


def upgrade():
    """A rising sweep into a chord."""
    sweep = envelope(tone(300, 0.5, "saw", 8, glide=900), 0.01, None, 0.05)
    chord = at(envelope(mix(tone(note("C6"), 0.4), tone(note("G6"), 0.4)), 0.005, 0.12), 0.4, 0.8)
    return normalise(mix(at(sweep, 0, 0.8), chord), 0.7)


def whoosh():
    n = frames(0.5)
    swell = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return normalise([v * s for v, s in zip(lowpass(noise(0.5, 101), 1200), swell)], 0.6)


def siren_loop():
    """A two-tone siren, 0.5 s on each tone."""
    hi, lo = tone(960, 0.5, "square", 4), tone(720, 0.5, "square", 4)
    return normalise(lowpass(hi + lo, 3000), 0.6)


def rotor_loop(seconds=1.0):
    """Blade chops: 12 thumps a second over a turbine whine."""
    chops, per = silence(seconds + 0.1), 1.0 / 12
    for k in range(13):
        place(chops, envelope(lowpass(noise(0.06, 111 + k), 500), 0.002, 0.02), k * per)
    whine = gain(tone(1400, seconds + 0.1), 0.05)
    return normalise(loop(mix(gain(chops, 4.0), whine), seconds, 0.02), 0.7)


def engine_loop(freq, seconds=1.0):
    """An engine's drone: firing pulses at `freq` with their harmonics, a little rough."""
    d = tone(freq, seconds + 0.1, "saw", 10)
    return normalise(loop(mix(lowpass(d, freq * 6), gain(lowpass(noise(seconds + 0.1, 121), 300), 0.3)),
                          seconds, 0.02), 0.6)


def indicator_loop():
    """Tick and tock of the turn signal, one each 0.4 s."""
    tick = envelope(mix(tone(2400, 0.03), tone(1200, 0.03)), 0.0005, 0.005)
    tock = envelope(mix(tone(1800, 0.03), tone(900, 0.03)), 0.0005, 0.005)
    return normalise(mix(at(tick, 0, 0.8), at(tock, 0.4, 0.8)), 0.4)


def squeal():
    s = envelope(mix(tone(2900, 0.5, glide=2600), gain(highpass(noise(0.5, 131), 2500), 0.4)), 0.02, None, 0.15)
    return normalise(s, 0.5)


def music(chords, bpm, bars, seed):
    """A looping tune: a bass on the beat, an arpeggio in eighths and a soft hi-hat, one chord a bar."""
    beat = 60.0 / bpm
    length = bars * 4 * beat
    total = length + 0.5
    bass, arp, hats = silence(total), silence(total), silence(total)
    for b in range(bars):
        root, third, fifth = chords[b % len(chords)]
        t0 = b * 4 * beat
        for k in range(4):
            place(bass, envelope(tone(note(root) / 4, beat, "triangle"), 0.005, beat / 2), t0 + k * beat)
        for k, n in enumerate([root, third, fifth, third, root, fifth, third, fifth]):
            place(arp, envelope(tone(note(n), beat, "square", 3), 0.005, beat / 4), t0 + k * beat / 2)
        for k in range(8):
            place(hats, envelope(highpass(noise(0.05, seed + 8 * b + k), 6000), 0.001, 0.01), t0 + k * beat / 2)
    return normalise(loop(mix(gain(bass, 0.9), gain(arp, 0.35), gain(hats, 0.25)), length, 0.02), 0.4)


def menu_music():
    return music([("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")], 120, 4, 151)


def drive_music():
    return music([("A3", "C4", "E4"), ("F3", "A3", "C4"), ("C4", "E4", "G4"), ("G3", "B3", "D4")], 140, 4, 171)


# Every clip: resource path (no extension) -> the function that makes its samples.
CLIPS = {
    "Sounds/Menu/Menu_Click01": click,
    "Sounds/Menu/GetReward": sparkle,
    "Sounds/Menu/MenuMusic": menu_music,
    "Sounds/Garage/Buy": coin,
    "Sounds/Garage/upgrade": upgrade,
    "Sounds/Garage/Paint": spray,
    "Sounds/Garage/WheelUpdate": ratchet,
    "Audio/Cheer": cheer,
    "Audio/Eat_Start": lambda: normalise(arpeggio(["E6", "A6", "C#7"], 0.06, 0.5, "sine", 0.1), 0.6),
    "Audio/Explo_Small": lambda: explosion(1.0, 31, 900),
    "Audio/Explo": lambda: explosion(2.0, 32, 600),
    "Audio/Smash_Wood": wood,
    "Audio/Help_Male1": lambda: voice(120, 1.2, [(600, 1.0), (1000, 0.5), (2400, 0.2)]),
    "Audio/Help_Male2": lambda: voice(100, 1.2, [(550, 1.0), (950, 0.5), (2300, 0.2)]),
    "Audio/Help_Female1": lambda: voice(230, 1.2, [(800, 1.0), (1300, 0.6), (2800, 0.3)]),
    "Audio/Fire_Loop": fire_loop,
    "Audio/missioncomcomplete": jingle,
    "Audio/TimeOut": time_out,
    "Audio/LevelComplete": fanfare,
    "Audio/BodyHit": thud,
    "Audio/Steam_Loop": hiss_loop,
    "Audio/Horn4": horn,
    "Audio/CrowdLoopBig": crowd_loop,
    "Audio/Ride": whoosh,
    "Audio/InGameMusic": drive_music,
    "Audio/Siren": siren_loop,
    "Audio/Rotor": rotor_loop,
    "Audio/Engine": lambda: engine_loop(45),
    "Audio/Indicator": indicator_loop,
    "Audio/BrakeSqueal": squeal,
}

# Sound groups of the audio managers: (group, clip, looping, voices, 3D blend of 3D plays).
LEVEL_GROUPS = [
    ("Cheer", "Audio/Cheer", False, 2, 1.0),
    ("Eat_Start", "Audio/Eat_Start", False, 2, 1.0),
    ("Explo_Small", "Audio/Explo_Small", False, 2, 1.0),
    ("Smash_Wood", "Audio/Smash_Wood", False, 2, 1.0),
    ("Help_Male1", "Audio/Help_Male1", False, 2, 1.0),
    ("Help_Male2", "Audio/Help_Male2", False, 2, 1.0),
    ("Help_Female1", "Audio/Help_Female1", False, 2, 1.0),
    ("Fire_Loop", "Audio/Fire_Loop", True, 4, 1.0),
    ("missioncomcomplete", "Audio/missioncomcomplete", False, 2, 1.0),
    ("TimeOut", "Audio/TimeOut", False, 1, 1.0),
    ("LevelComplete", "Audio/LevelComplete", False, 1, 1.0),
    ("CrowdLoopBig", "Audio/CrowdLoopBig", True, 1, 1.0),
    ("Buy", "Sounds/Garage/Buy", False, 2, 1.0),
    ("GetReward", "Sounds/Menu/GetReward", False, 1, 1.0),
    ("Menu_Click01", "Sounds/Menu/Menu_Click01", False, 2, 1.0),
]
# The vehicles' own: the helicopter's spray, hits and crash (heard a little in 3D), the horn, the ride fade.
VEHICLE_GROUPS = [
    ("Steam_Loop", "Audio/Steam_Loop", True, 1, 0.5),
    ("BodyHit", "Audio/BodyHit", False, 2, 0.5),
    ("Explo", "Audio/Explo", False, 1, 0.5),
    ("Horn4", "Audio/Horn4", False, 1, 1.0),
    ("Ride", "Audio/Ride", False, 1, 1.0),
]
PLAYLISTS = {"InGame": "Audio/InGameMusic", "Menu": "Sounds/Menu/MenuMusic"}

# The clips the vehicle templates carry, by field.
VEHICLE_CLIPS = {"ambulanceAudio": "Audio/Siren", "audioClip": "Audio/Rotor", "flashSoundClip": "Audio/Indicator",
                 "breakSoundClip": "Audio/BrakeSqueal", "engineSound": "Audio/Engine"}


def audio_manager(groups, playlist):
    """An "AudioManager" object with `groups` (rows as in LEVEL_GROUPS) and the playlist named `playlist`."""
    rows = [{"name": g, "spatialBlend": blend, "minDistance": 5, "maxDistance": 200,
             "variations": [{"clip": clip, "loop": looping, "voices": voices}]}
            for g, clip, looping, voices, blend in groups]
    return {"name": "AudioManager", "components": [{"type": "AudioManager", "fields": {
        "soundGroups": rows, "playlists": [{"name": playlist, "songs": [{"clip": PLAYLISTS[playlist]}]}]}}]}


def level_audio_manager():
    """The level scene's audio manager: the task, result, coin and vehicle sounds, and the "InGame" music."""
    return audio_manager(LEVEL_GROUPS + VEHICLE_GROUPS, "InGame")


def vehicle_test_audio_manager():
    return audio_manager(VEHICLE_GROUPS, "InGame")


def documents():
    docs = {}
    for path, make in sorted(CLIPS.items()):
        samples = make()
        docs[path + ".wav"] = wav(samples)
        docs[path + ".json"] = {"asset": "AudioClip", "fields": {
            "length": round(len(samples) / RATE, 6), "frequency": RATE, "wav": path + ".wav"}}
    return docs


def main():
    return outputs.write_documents(documents(), RESOURCES, 1, sys.argv)


if __name__ == "__main__":
    sys.exit(main())
