#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loop into resources/Audio/ as 16-bit mono WAV.

Only the standard library is used, and the output is deterministic, so the committed files can be
rebuilt byte for byte: python3 tools/make_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Audio")


def note(freq, seconds, volume=0.5, attack=0.005, decay=None, shape="sine"):
    count = int(RATE * seconds)
    decay = seconds if decay is None else decay
    samples = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / attack) if attack > 0 else 1.0
        envelope *= math.exp(-3.0 * t / decay)
        phase = 2 * math.pi * freq * t
        if shape == "square":
            value = 1.0 if math.sin(phase) >= 0 else -1.0
            value *= 0.4
        elif shape == "triangle":
            value = 2 / math.pi * math.asin(math.sin(phase))
        else:
            value = math.sin(phase)
        samples.append(value * envelope * volume)
    return samples


def mix(*tracks):
    length = max(len(track) for track in tracks)
    return [sum(track[i] for track in tracks if i < len(track)) for i in range(length)]


def sweep(start, end, seconds, volume=0.5):
    count = int(RATE * seconds)
    samples, phase = [], 0.0
    for i in range(count):
        t = i / count
        freq = start + (end - start) * t
        phase += 2 * math.pi * freq / RATE
        samples.append(math.sin(phase) * volume * (1 - t) ** 2)
    return samples


def write(name, samples):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
        out.writeframes(frames)
    print("wrote", os.path.relpath(path))


def click():
    return mix(note(1800, 0.04, 0.6, attack=0.001, decay=0.01), note(900, 0.05, 0.3, attack=0.001, decay=0.02))


def pop():
    return sweep(300, 900, 0.12, 0.7)


def unlock():
    tones = []
    for index, freq in enumerate([1046.5, 1318.5, 1568.0, 2093.0]):
        tones.append([0.0] * int(RATE * 0.07 * index) + note(freq, 0.35, 0.25, decay=0.2, shape="triangle"))
    return mix(*tones)


def noise(seconds, volume, seed, decay):
    """A burst of white noise from a fixed seed, so it is the same on every run."""
    rng = random.Random(seed)
    count = int(RATE * seconds)
    return [rng.uniform(-1.0, 1.0) * volume * math.exp(-3.0 * (i / RATE) / decay) for i in range(count)]


def at(seconds, samples):
    return [0.0] * int(RATE * seconds) + samples


def put_on():
    # A bright rising sparkle: three quick bell tones with a shimmer on top.
    bells = [at(0.045 * i, note(f, 0.32, 0.22, attack=0.002, decay=0.12)) for i, f in enumerate((1318.5, 1760.0, 2637.0))]
    shimmer = [at(0.09 + 0.03 * i, note(f, 0.12, 0.06, attack=0.001, decay=0.05)) for i, f in enumerate((3520.0, 4186.0, 3951.1))]
    return mix(*bells, *shimmer)


def take_off():
    # A soft falling "whoop", gentler than putting on.
    count = int(RATE * 0.22)
    samples, phase = [], 0.0
    for i in range(count):
        t = i / count
        phase += 2 * math.pi * (880.0 - 560.0 * t) / RATE
        samples.append(math.sin(phase) * 0.4 * math.sin(math.pi * t) ** 1.5)
    return samples


def fanfare():
    # "Ta-da": two short pick-up notes and a held major chord, a little brassy.
    def brass(freq, seconds, volume):
        return mix(note(freq, seconds, volume, attack=0.02, decay=seconds * 1.4, shape="triangle"),
                   note(freq * 2, seconds, volume * 0.25, attack=0.02, decay=seconds, shape="square"))
    pickups = [at(0.0, brass(784.0, 0.11, 0.22)), at(0.12, brass(784.0, 0.11, 0.22))]
    chord = [at(0.25, brass(f, 0.7, 0.16)) for f in (1046.5, 1318.5, 1568.0)]
    sparkle = [at(0.3 + 0.05 * i, note(f, 0.2, 0.05, attack=0.001, decay=0.08)) for i, f in enumerate((2093.0, 2637.0, 3136.0, 4186.0))]
    return mix(*pickups, *chord, *sparkle)


def shutter():
    # The two clicks of a camera with a short mechanical rush between them.
    first = mix(noise(0.03, 0.7, 1, 0.008), note(2200, 0.02, 0.3, attack=0.0005, decay=0.005))
    rush = at(0.02, noise(0.07, 0.18, 2, 0.05))
    second = at(0.09, mix(noise(0.03, 0.6, 3, 0.006), note(1600, 0.02, 0.25, attack=0.0005, decay=0.006)))
    return mix(first, rush, second)


BEAT = 60.0 / 116.0
# C - G - Am - F, twice, with a sunny melody; each entry is (semitones above C5 or None, beats).
MELODY = [(4, 1), (7, 1), (9, 1), (7, 1), (5, 0.5), (4, 0.5), (2, 1), (4, 2),
          (2, 1), (4, 1), (7, 1), (4, 1), (2, 0.5), (0, 0.5), (2, 1), (None, 2),
          (4, 1), (7, 1), (9, 1), (12, 1), (11, 0.5), (9, 0.5), (7, 1), (9, 2),
          (5, 1), (4, 1), (2, 1), (4, 1), (0, 2), (None, 2)]
CHORDS = [(0, 4, 7), (7, 11, 14), (9, 12, 16), (5, 9, 12)] * 2


def semitone(base, steps):
    return base * 2 ** (steps / 12.0)


def music_loop():
    """Eight bars of a cheerful tune over bass, soft chords and light drums; loops seamlessly."""
    bar = BEAT * 4
    length = int(RATE * bar * len(CHORDS))
    lead, time = [], 0.0
    for steps, beats in MELODY:
        if steps is not None:
            lead.append(at(time, note(semitone(523.25, steps), beats * BEAT * 0.95, 0.18, attack=0.01,
                                      decay=beats * BEAT * 0.7, shape="triangle")))
        time += beats * BEAT
    tracks = lead
    for index, chord in enumerate(CHORDS):
        start = index * bar
        root = semitone(130.81, chord[0] % 12)
        for beat in range(4):
            tracks.append(at(start + beat * BEAT, note(root if beat % 2 == 0 else root * 1.5, BEAT * 0.9, 0.22,
                                                       attack=0.005, decay=BEAT * 0.6)))
        for steps in chord:
            for half in (0, 2):
                tracks.append(at(start + half * BEAT, note(semitone(261.63, steps), BEAT * 1.8, 0.045, attack=0.04,
                                                           decay=BEAT * 2.0, shape="triangle")))
        for eighth in range(8):
            tracks.append(at(start + eighth * BEAT / 2, noise(0.04, 0.05 if eighth % 2 else 0.08, 100 + index * 8 + eighth,
                                                              0.012)))
        for beat in (0, 2):
            tracks.append(at(start + beat * BEAT, sweep(150, 45, 0.12, 0.45)))
        tracks.append(at(start + BEAT, noise(0.09, 0.16, 200 + index, 0.04)))
        tracks.append(at(start + 3 * BEAT, noise(0.09, 0.16, 300 + index, 0.04)))
    mixed = mix(*tracks)
    return (mixed + [0.0] * length)[:length]


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("click.wav", click())
    write("pop.wav", pop())
    write("unlock.wav", unlock())
    write("put_on.wav", put_on())
    write("take_off.wav", take_off())
    write("fanfare.wav", fanfare())
    write("shutter.wav", shutter())
    write("music_loop.wav", music_loop())
