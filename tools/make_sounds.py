#!/usr/bin/env python3
"""Synthesises the game's sounds as small mono 16-bit WAV files.

    python3 tools/make_sounds.py [OUTPUT_DIR]      (default: assets/Sounds)

Everything is computed from fixed recipes (no randomness but a seeded noise
generator), so running it again writes the same bytes. The music bed is a
whole number of bars whose notes all end inside the loop, so it repeats
without a seam.
"""

import math
import os
import struct
import sys
import wave

EFFECT_RATE = 22050
MUSIC_RATE = 11025


def note(name):
    """Frequency of a note such as "A4" or "C#5" (equal temperament, A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


class Noise:
    """A small linear congruential generator: the same noise on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def silence(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def add(buffer, start, samples):
    """Mixes samples into buffer from sample index start, growing it as needed."""
    end = start + len(samples)
    if end > len(buffer):
        buffer.extend([0.0] * (end - len(buffer)))
    for i, s in enumerate(samples):
        buffer[start + i] += s


def tone(freq, seconds, rate, attack=0.005, decay=8.0, harmonics=((1, 1.0),), sweep=0.0):
    """A struck tone: fast attack, exponential decay, a few harmonics, optional pitch sweep
    (octaves per second)."""
    n = int(round(seconds * rate))
    out = []
    phase = [0.0] * len(harmonics)
    for i in range(n):
        t = i / rate
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-decay * t)
        # The last few milliseconds fade to zero, so no tone ends in a click.
        tail = (n - i) / (0.004 * rate)
        env *= min(1.0, tail)
        f = freq * 2.0 ** (sweep * t)
        s = 0.0
        for k, (mult, amp) in enumerate(harmonics):
            phase[k] += 2 * math.pi * f * mult / rate
            s += amp * math.sin(phase[k])
        out.append(s * env)
    return out


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.08))
SOFT = ((1, 1.0), (2, 0.15))


def click(rate):
    noise = Noise(7)
    n = int(0.035 * rate)
    out = []
    low = 0.0
    for i in range(n):
        t = i / rate
        low += 0.35 * (noise.next() - low)  # a little filtering takes the hiss off
        out.append(low * math.exp(-120 * t) * 0.9)
    add(out, 0, [s * 0.5 for s in tone(1800, 0.03, rate, attack=0.0005, decay=140)])
    return out


def coin(rate):
    out = silence(0.0, rate)
    add(out, 0, [s * 0.45 for s in tone(note("B5"), 0.09, rate, decay=18, harmonics=BELL)])
    add(out, int(0.07 * rate), [s * 0.5 for s in tone(note("E6"), 0.32, rate, decay=10, harmonics=BELL)])
    return out


def arpeggio(names, step, length, rate, gain=0.4, decay=7.0, harmonics=BELL):
    out = []
    for i, name in enumerate(names):
        add(out, int(i * step * rate), [s * gain for s in tone(note(name), length, rate, decay=decay, harmonics=harmonics)])
    return out


def summon(rate):
    out = [s * 0.5 for s in tone(note("C5"), 0.22, rate, attack=0.002, decay=12, harmonics=SOFT, sweep=2.5)]
    add(out, int(0.05 * rate), [s * 0.25 for s in tone(note("G6"), 0.15, rate, decay=20, harmonics=BELL)])
    return out


def merge(rate):
    return arpeggio(["C5", "E5", "G5", "C6"], 0.06, 0.35, rate, gain=0.35, decay=9)


def upgrade(rate):
    out = arpeggio(["G4", "C5", "E5", "G5"], 0.07, 0.45, rate, gain=0.3, decay=6)
    add(out, int(0.28 * rate), [s * 0.3 for s in tone(note("C6"), 0.4, rate, decay=6, harmonics=BELL)])
    return out


def unlock(rate):
    out = arpeggio(["C5", "E5", "G5"], 0.12, 0.3, rate, gain=0.3, decay=7, harmonics=SOFT)
    for name in ("C5", "E5", "G5", "C6"):
        add(out, int(0.36 * rate), [s * 0.18 for s in tone(note(name), 0.7, rate, decay=3.5, harmonics=BELL)])
    return out


def reward(rate):
    out = []
    for i, name in enumerate(["E6", "G6", "B6", "E7", "B6", "E7"]):
        add(out, int(i * 0.05 * rate), [s * 0.22 for s in tone(note(name), 0.25, rate, decay=14, harmonics=BELL)])
    return out


def music(rate):
    """Four bars at 120 beats a minute in C: a soft bass, a pad and a bell line."""
    beat = 0.5
    bars = 4
    total = int(round(bars * 4 * beat * rate))
    out = [0.0] * total
    chords = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]),
              ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"])]
    melody = [["E5", "G5", "C6", "G5"], ["E5", "A5", "C6", "A5"],
              ["F5", "A5", "C6", "A5"], ["D5", "G5", "B5", "D6"]]
    for bar, (bass, pad) in enumerate(chords):
        start = int(bar * 4 * beat * rate)
        for b in range(2):
            add(out, start + int(b * 2 * beat * rate),
                [s * 0.28 for s in tone(note(bass), 2 * beat - 0.02, rate, attack=0.01, decay=1.8, harmonics=SOFT)])
        for name in pad:
            add(out, start, [s * 0.07 for s in tone(note(name), 4 * beat - 0.02, rate, attack=0.25, decay=0.6,
                                                      harmonics=SOFT)])
        for b, name in enumerate(melody[bar]):
            add(out, start + int(b * beat * rate),
                [s * 0.12 for s in tone(note(name), beat - 0.01, rate, decay=5, harmonics=BELL)])
    return out[:total]


def write(path, samples, rate):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.89 / peak)  # about -1 dBFS at the loudest, never clipped
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * scale)) * 32767))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)
    return len(frames) + 44


SOUNDS = [
    ("click", click, EFFECT_RATE),
    ("coin", coin, EFFECT_RATE),
    ("summon", summon, EFFECT_RATE),
    ("merge", merge, EFFECT_RATE),
    ("upgrade", upgrade, EFFECT_RATE),
    ("unlock", unlock, EFFECT_RATE),
    ("reward", reward, EFFECT_RATE),
    ("music", music, MUSIC_RATE),
]


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(root, "assets", "Sounds")
    os.makedirs(out_dir, exist_ok=True)
    total = 0
    for name, make, rate in SOUNDS:
        path = os.path.join(out_dir, name + ".wav")
        size = write(path, make(rate), rate)
        total += size
        print(f"{path}: {size} bytes")
    print(f"total {total} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
