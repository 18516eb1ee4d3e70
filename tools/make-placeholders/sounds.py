"""The placeholder sounds: one short synthesised clip per sound effect of the
sound object, and four music loops, written as mono 16-bit WAV files."""

import math
import random
import struct
import wave

RATE = 11025


# -- building blocks -----------------------------------------------------------
def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, wave_shape="sine", attack=0.005, decay=None, vibrato=(0, 0), sweep_to=None):
    """A tone with an attack and an exponential decay (time constant in seconds)."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq + (sweep_to - freq) * t / seconds
        f += vibrato[1] * math.sin(2 * math.pi * vibrato[0] * t)
        phase += f / RATE
        p = phase % 1.0
        if wave_shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif wave_shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif wave_shape == "saw":
            v = 2 * p - 1
        else:  # triangle
            v = 4 * abs(p - 0.5) - 1
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        else:
            env *= min(1.0, (seconds - t) / 0.01)
        out.append(v * env)
    return out


def noise(seconds, seed, decay=None, lowpass=1.0, attack=0.002):
    rnd = random.Random(seed)
    out = []
    y = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        y += lowpass * (rnd.uniform(-1, 1) - y)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        out.append(y * env)
    return out


def mix(*parts):
    n = max(len(p) for p, _, _ in parts)
    out = [0.0] * n
    for samples, at, gain in parts:
        start = int(at * RATE)
        for i, v in enumerate(samples):
            if start + i < n:
                out[start + i] += v * gain
            else:
                out.append(v * gain)
    return out


def place(length, *events):
    """Samples laid on a timeline of the given length: events are (samples, start, gain)."""
    out = [0.0] * int(length * RATE)
    for samples, at, gain in events:
        start = int(at * RATE)
        for i, v in enumerate(samples):
            j = start + i
            if 0 <= j < len(out):
                out[j] += v * gain
    return out


def gate(samples, rate_hz, duty=0.5):
    return [v if (i / RATE * rate_hz) % 1.0 < duty else 0.0 for i, v in enumerate(samples)]


def scale(samples, peak=0.8):
    top = max(1e-9, max(abs(v) for v in samples))
    return [v * peak / top for v in samples]


def fade_edges(samples, seconds=0.01):
    n = int(seconds * RATE)
    out = list(samples)
    for i in range(min(n, len(out))):
        out[i] *= i / n
        out[-1 - i] *= i / n
    return out


# -- effects ---------------------------------------------------------------------
def click(freq, seconds=0.03, seed=1):
    return mix((tone(freq, seconds, "sine", attack=0.001, decay=seconds / 4), 0, 0.8),
               (noise(seconds, seed, decay=seconds / 8, lowpass=0.6), 0, 0.3))


def knock(seed):
    return mix((tone(110, 0.16, "sine", 0.001, 0.04), 0, 1.0), (noise(0.1, seed, 0.02, 0.25), 0, 0.8))


def bell_tone(freq, seconds, decay):
    return mix((tone(freq, seconds, "sine", 0.002, decay), 0, 0.7), (tone(freq * 2.76, seconds, "sine", 0.002, decay / 3),
                                                                       0, 0.25),
               (tone(freq * 5.4, seconds, "sine", 0.002, decay / 6), 0, 0.1))


def clap(seed):
    return noise(0.05, seed, decay=0.012, lowpass=0.7)


def effect_recipes():
    r = {}
    r["Clock"] = place(1.0, (click(2400, 0.03, 2), 0.0, 0.9), (click(1700, 0.03, 3), 0.5, 0.8))
    ring = [a + b for a, b in zip(tone(440, 0.9, "sine"), tone(480, 0.9, "sine"))]
    r["Phone"] = place(1.6, (gate(ring, 20, 0.5), 0.0, 0.5))
    r["Bell"] = gate(mix((tone(1250, 1.4, "square", 0.002), 0, 0.25), (tone(2600, 1.4, "sine", 0.002), 0, 0.2)), 18, 0.45)
    r["Money"] = place(0.7, (bell_tone(2100, 0.3, 0.1), 0.0, 0.8), (bell_tone(2650, 0.5, 0.16), 0.12, 0.9),
                       (noise(0.25, 4, 0.06, 0.9), 0.0, 0.2))
    r["Calling"] = place(1.4, (tone(425, 0.8, "sine"), 0.0, 0.6))
    r["DoorNock"] = place(0.8, (knock(5), 0.0, 1), (knock(6), 0.2, 1), (knock(7), 0.4, 1))
    r["DoorBell"] = place(1.3, (bell_tone(660, 0.6, 0.3), 0.0, 0.8), (bell_tone(523, 0.8, 0.4), 0.45, 0.8))
    r["DoorOpen"] = mix((tone(190, 0.8, "saw", 0.05, None, (7, 18), 330), 0, 0.35), (noise(0.8, 8, None, 0.08), 0, 0.2))
    r["PhoneSMS"] = place(0.4, (tone(1800, 0.09, "sine"), 0.0, 0.6), (tone(2200, 0.09, "sine"), 0.15, 0.6))
    scribble = noise(0.9, 9, None, 0.5)
    r["WriteOnPaper"] = [v * (0.5 + 0.5 * math.sin(2 * math.pi * 7 * i / RATE)) ** 2 for i, v in enumerate(scribble)]
    whoosh = noise(0.45, 10, None, 0.15)
    r["ThrowPaper"] = [v * math.sin(math.pi * i / len(whoosh)) for i, v in enumerate(whoosh)]
    r["Pistaljka"] = tone(2800, 0.6, "sine", 0.02, None, (28, 90))
    crowd = noise(1.6, 11, None, 0.05)
    r["KosNavijaci"] = [v * (0.6 + 0.4 * math.sin(2 * math.pi * 1.3 * i / RATE)) for i, v in enumerate(crowd)]
    r["Kiss"] = place(0.3, (noise(0.03, 12, 0.008, 0.8), 0.0, 0.6), (tone(900, 0.18, "sine", 0.005, 0.05, (0, 0), 1300),
                                                                   0.02, 0.7))
    r["Samar"] = mix((noise(0.18, 13, 0.03, 0.9), 0, 1.0), (tone(180, 0.1, "sine", 0.001, 0.03), 0, 0.5))
    r["PhotoCamera"] = place(0.45, (click(3000, 0.02, 14), 0.0, 1), (noise(0.2, 15, None, 0.3), 0.05, 0.15),
                             (click(2000, 0.02, 16), 0.28, 1))
    r["AutoSirena"] = [math.sin(2 * math.pi * (750 * i / RATE + 150 * math.sin(2 * math.pi * 1.5 * i / RATE) / (
        2 * math.pi * 1.5))) * 0.6 for i in range(int(1.6 * RATE))]
    rumble = tone(48, 1.2, "saw", 0.05, None, (9, 6), 88)
    r["AutoStart"] = mix((rumble, 0, 0.5), (noise(1.2, 17, None, 0.06), 0, 0.4))
    r["KucanjeCasa"] = place(0.7, (bell_tone(3100, 0.25, 0.08), 0.0, 0.7), (bell_tone(3400, 0.3, 0.1), 0.2, 0.6))
    rnd = random.Random(18)
    r["PucketanjeGrancica"] = place(1.0, *[(click(rnd.uniform(600, 1800), 0.02, 19 + k), rnd.uniform(0, 0.95),
                                            rnd.uniform(0.4, 1.0)) for k in range(22)])
    r["Rezanje"] = place(0.9, *[(noise(0.12, 40 + k, 0.04, 0.6), k * 0.22, 0.8) for k in range(4)])
    r["PPA"] = mix((noise(0.12, 44, 0.03, 0.9), 0, 0.9), (tone(320, 0.2, "sine", 0.001, 0.05, (0, 0), 120), 0, 0.6))
    splash = noise(0.8, 45, 0.2, 0.35)
    r["JumpWater"] = mix((splash, 0, 0.9), (tone(140, 0.3, "sine", 0.002, 0.08, (0, 0), 60), 0, 0.6))
    r["GlassOnTable"] = mix((bell_tone(1600, 0.3, 0.06), 0, 0.6), (tone(160, 0.12, "sine", 0.001, 0.03), 0, 0.6))
    r["DoorBoom"] = mix((tone(70, 0.6, "sine", 0.001, 0.15), 0, 1.0), (noise(0.3, 46, 0.06, 0.3), 0, 0.8))
    r["Sampanjac"] = place(1.2, (click(700, 0.05, 47), 0.0, 1.0),
                           (noise(1.0, 48, 0.5, 0.9), 0.08, 0.12))
    rnd = random.Random(49)
    r["Aplauz"] = place(1.8, *[(clap(50 + k), rnd.uniform(0, 1.7), rnd.uniform(0.3, 1.0)) for k in range(70)])
    turb = noise(1.5, 51, None, 0.03)
    r["PlaneTurbulance"] = [v * (0.5 + 0.5 * abs(math.sin(2 * math.pi * 2.2 * i / RATE))) for i, v in enumerate(turb)]
    r["ToastGlass"] = place(0.8, (bell_tone(2900, 0.6, 0.2), 0.0, 0.7), (bell_tone(3350, 0.6, 0.2), 0.03, 0.6))
    r["Fireworks"] = place(1.7, (tone(900, 0.5, "sine", 0.01, None, (0, 0), 2200), 0.0, 0.3),
                           (noise(0.6, 52, 0.15, 0.6), 0.5, 1.0),
                           *[(click(rnd.uniform(1500, 3000), 0.02, 60 + k), 0.65 + rnd.uniform(0, 0.9), 0.5)
                             for k in range(14)])
    r["Click_Interface"] = click(1000, 0.04, 70)
    r["Click_Choiceser"] = click(700, 0.06, 71)
    r["Click_Next"] = click(1300, 0.03, 72)
    return r


# -- music ---------------------------------------------------------------------------
def note(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def drums(beats, bpm, pattern, seed):
    """pattern: per sixteenth step a string of 'k' (kick), 's' (snare), 'h' (hat)."""
    step = 60.0 / bpm / 4
    events = []
    for i in range(beats * 4):
        hits = pattern[i % len(pattern)]
        t = i * step
        if "k" in hits:
            events.append((tone(60, 0.25, "sine", 0.001, 0.07, (0, 0), 40), t, 0.9))
        if "s" in hits:
            events.append((noise(0.15, seed + i, 0.05, 0.8), t, 0.5))
        if "h" in hits:
            events.append((noise(0.04, seed + 100 + i, 0.01, 1.0), t, 0.18))
    return place(beats * 60.0 / bpm, *events)


def melody(notes, bpm, shape, decay, gain):
    beat = 60.0 / bpm
    events = []
    t = 0.0
    for n, length in notes:
        if n is not None:
            events.append((tone(note(n), length * beat, shape, 0.005, decay), t, gain))
        t += length * beat
    return events


def music_recipes():
    m = {}
    # Party: four on the floor, a bouncing bass and stabs.
    bpm = 124
    beats = 8
    d = drums(beats, bpm, ["kh", "h", "h", "h", "ksh", "h", "h", "h"], 200)
    bass = melody([(-24, .5), (-12, .5)] * 4 + [(-19, .5), (-7, .5)] * 4, bpm, "saw", 0.12, 0.25)
    stabs = melody([(None, 1), (3, .5), (None, .5)] * 4, bpm, "square", 0.08, 0.12)
    m["ZurkaMusic"] = mix((d, 0, 1), (place(beats * 60 / bpm, *bass), 0, 1), (place(beats * 60 / bpm, *stabs), 0, 1))
    # Schoolyard: a light plucked tune over far-off voices.
    bpm = 110
    beats = 8
    tune = melody([(3, .5), (7, .5), (10, .5), (7, .5), (5, 1), (None, 1), (3, .5), (5, .5), (7, 1), (None, 2)], bpm,
                  "triangle", 0.18, 0.35)
    voices = noise(beats * 60 / bpm, 300, None, 0.04)
    voices = [v * (0.5 + 0.5 * math.sin(2 * math.pi * 0.7 * i / RATE) ** 2) for i, v in enumerate(voices)]
    m["Skolsko dvoriste"] = mix((place(beats * 60 / bpm, *tune), 0, 1), (voices, 0, 0.5))
    # Classroom quiet: a soft pad and a clock.
    length = 6.0
    pad = mix((tone(note(-9), length, "sine", 1.0), 0, 0.25), (tone(note(-5), length, "sine", 1.0), 0, 0.2),
              (tone(note(-2), length, "sine", 1.0), 0, 0.15))
    ticks = place(length, *[(click(2200 if k % 2 else 1600, 0.02, 400 + k), k * 0.5, 0.25) for k in range(12)])
    m["UcionicaTisina"] = mix((pad, 0, 1), (ticks, 0, 1))
    # Rock: power chords and a driving beat.
    bpm = 140
    beats = 8
    d = drums(beats, bpm, ["kh", "h", "h", "h", "sh", "h", "kh", "h", "kh", "h", "kh", "h", "sh", "h", "h", "h"], 500)
    chords = []
    beat = 60 / bpm
    for k, root in enumerate([-17, -17, -12, -14]):
        for off in (0, 7, 12):
            chords.append((tone(note(root + off), 2 * beat, "square", 0.005, 0.6), k * 2 * beat, 0.12))
    m["RockMus"] = mix((d, 0, 1), (place(beats * beat, *chords), 0, 1))
    return m


def night():
    length = 4.0
    rnd = random.Random(600)
    chirps = []
    for k in range(10):
        t = rnd.uniform(0, length - 0.3)
        chirps.append((gate(tone(4200, 0.18, "sine", 0.01, None), 45, 0.5), t, 0.15))
    return mix((noise(length, 601, None, 0.02), 0, 0.5), (place(length, *chirps), 0, 1))


# -- output --------------------------------------------------------------------------
def write_wav(path, samples):
    path.parent.mkdir(parents=True, exist_ok=True)
    data = scale(fade_edges(samples))
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in data)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return path


def write_all(content):
    audio = content / "Audio"
    written = []
    for name, samples in effect_recipes().items():
        written.append(write_wav(audio / "Effects" / (name + ".wav"), samples))
    for name, samples in music_recipes().items():
        written.append(write_wav(audio / (name + ".wav"), samples))
    written.append(write_wav(audio / "Ambience" / "Night.wav", night()))
    return written
