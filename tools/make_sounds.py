#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into content/sounds (16-bit mono WAV).
The music is written at the mix rate (44100 Hz): the game converts every clip when it loads, and
resampling 16 s of music was the larger part of its start-up; the short effects stay at 22050 Hz.

Run from the repository root: python3 tools/make_sounds.py. The output is deterministic.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
MUSIC_RATE = 44100
OUT = os.path.join(os.path.dirname(__file__), "..", "content", "sounds")


def write(name, samples, rate=RATE):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def env(i, n, attack=0.005, release=0.3, rate=RATE):
    t = i / rate
    total = n / rate
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - t) / (release * total)) if release > 0 else 1.0
    return a * max(0.0, r)


def tone(freqs, seconds, amp=0.5, shape="sine", release=0.3, rate=RATE):
    n = int(seconds * rate)
    out = []
    for i in range(n):
        t = i / rate
        f = freqs(t) if callable(freqs) else freqs
        phase = 2 * math.pi * f * t
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        out.append(v * amp * env(i, n, release=release, rate=rate))
    return out


def noise(seconds, amp=0.6, seed=1, decay=6.0):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out = []
    low = 0.0
    for i in range(n):
        low = low * 0.8 + rnd.uniform(-1, 1) * 0.2
        out.append(low * amp * math.exp(-decay * i / RATE) * 3)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def melody(notes, beat, shape, amp, rate=MUSIC_RATE):
    parts = []
    for midi, beats in notes:
        seconds = beat * beats
        if midi is None:
            parts.append([0.0] * int(seconds * rate))
        else:
            f = 440.0 * 2 ** ((midi - 69) / 12)
            parts.append(tone(f, seconds, amp, shape, release=0.5, rate=rate))
    return concat(*parts)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("Tap.wav", tone(lambda t: 1200 - 4000 * t, 0.06, 0.5, "triangle", release=0.6))
    write("Buy.wav", concat(tone(880, 0.08, 0.4), tone(1318.5, 0.14, 0.4)))
    write("Collide.wav", mix(noise(0.12, 0.5, seed=2, decay=30), tone(lambda t: 180 - 600 * t, 0.12, 0.4)))
    write("Die.wav", tone(lambda t: 500 - 900 * t, 0.4, 0.45, "square", release=0.5))
    write("Bomb.wav", mix(noise(0.9, 0.9, seed=3, decay=5), tone(lambda t: 90 - 60 * t, 0.9, 0.6, release=0.8)))
    write("Lose.wav", concat(tone(392, 0.2, 0.4, "triangle"), tone(349.2, 0.2, 0.4, "triangle"),
                             tone(261.6, 0.5, 0.4, "triangle")))
    write("Win.wav", concat(tone(523.3, 0.12, 0.4, "triangle"), tone(659.3, 0.12, 0.4, "triangle"),
                            tone(784, 0.12, 0.4, "triangle"), tone(1046.5, 0.4, 0.4, "triangle")))
    beat = 0.25
    lead1 = [(72, 1), (76, 1), (79, 1), (76, 1), (74, 1), (77, 1), (81, 2),
             (79, 1), (76, 1), (72, 1), (74, 1), (76, 2), (None, 2)] * 2
    bass1 = [(48, 4), (53, 4), (55, 4), (48, 4)] * 2
    write("Music1.wav", mix(melody(lead1, beat, "triangle", 0.25), melody(bass1, beat, "sine", 0.25)), MUSIC_RATE)
    lead2 = [(69, 1), (72, 1), (76, 2), (74, 1), (72, 1), (71, 2),
             (72, 1), (74, 1), (76, 1), (79, 1), (76, 4)] * 2
    bass2 = [(45, 4), (41, 4), (43, 4), (45, 4)] * 2
    write("Music2.wav", mix(melody(lead2, beat, "triangle", 0.25), melody(bass2, beat, "sine", 0.25)), MUSIC_RATE)


if __name__ == "__main__":
    main()
