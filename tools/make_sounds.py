#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loop into resources/Audio/ as 16-bit mono WAV.

Only the standard library is used, and the output is deterministic, so the committed files can be
rebuilt byte for byte: python3 tools/make_sounds.py
"""
import math
import os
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


def music_loop():
    # Two bars of a bright major tune over a bass line at 120 beats per minute; 4 seconds, seamless.
    beat = 0.25
    melody = [523.3, 659.3, 784.0, 659.3, 698.5, 880.0, 784.0, 659.3,
              587.3, 698.5, 880.0, 698.5, 659.3, 523.3, 587.3, 523.3]
    bass = [130.8, 130.8, 174.6, 174.6, 146.8, 146.8, 196.0, 130.8]
    lead = []
    for freq in melody:
        lead += note(freq, beat, 0.22, attack=0.01, decay=0.18, shape="triangle")
    low = []
    for freq in bass:
        low += note(freq, beat * 2, 0.25, attack=0.01, decay=0.4)
    return mix(lead, low)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("click.wav", click())
    write("pop.wav", pop())
    write("unlock.wav", unlock())
    write("music_loop.wav", music_loop())
