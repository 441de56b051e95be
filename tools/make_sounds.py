#!/usr/bin/env python3
"""Makes the game's sounds (assets/sounds/*.wav) from simple synthesis, reproducibly.

Every sound is computed from fixed formulas and a fixed-seed noise source, so running the script
again gives byte-identical files. Mono, 16-bit; effects at 22050 Hz, the two music loops at 11025 Hz
to keep them small.

    python3 tools/make_sounds.py            # writes assets/sounds/
"""
import math
import os
import random
import struct
import wave

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def write(name, samples, rate):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples)
        w.writeframes(frames)
    print("wrote", os.path.relpath(path), f"{len(samples) / rate:.2f} s")


def envelope(i, n, attack=0.005, rate=22050):
    a = int(attack * rate)
    if i < a:
        return i / max(1, a)
    return max(0.0, 1.0 - (i - a) / max(1, n - a))


def tone(freq, seconds, rate=22050, volume=0.6, shape="sine", decay=True):
    n = int(seconds * rate)
    out = []
    for i in range(n):
        t = i / rate
        phase = (freq * t) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * phase)
        elif shape == "square":
            v = 1.0 if phase < 0.5 else -1.0
        else:  # triangle
            v = 4 * abs(phase - 0.5) - 1
        out.append(v * volume * (envelope(i, n, rate=rate) if decay else 1.0))
    return out


def noise(seconds, rng, rate=22050, volume=0.5, lowpass=0.5):
    n = int(seconds * rate)
    out, last = [], 0.0
    for i in range(n):
        last = last + lowpass * (rng.uniform(-1, 1) - last)
        out.append(last * volume * envelope(i, n, rate=rate))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def sweep(f0, f1, seconds, rate=22050, volume=0.6):
    n = int(seconds * rate)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += f / rate
        out.append(math.sin(2 * math.pi * phase) * volume * envelope(i, n, rate=rate))
    return out


def melody(notes, beat, rate, volume, shape):
    out = []
    for freq in notes:
        out += tone(freq, beat, rate=rate, volume=volume, shape=shape) if freq else [0.0] * int(beat * rate)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(20261223)
    write("tap.wav", mix(tone(1400, 0.04, volume=0.35), noise(0.02, rng, volume=0.2, lowpass=0.9)), 22050)
    write("hit.wav", mix(noise(0.09, rng, volume=0.7, lowpass=0.6), tone(180, 0.09, volume=0.4)), 22050)
    write("damage.wav", mix(sweep(220, 70, 0.16, volume=0.7), noise(0.06, rng, volume=0.3, lowpass=0.3)), 22050)
    write("death.wav", mix(sweep(520, 60, 0.6, volume=0.6), noise(0.35, rng, volume=0.25, lowpass=0.2)), 22050)
    # "3", "2", "1" a second apart, then a longer, higher "GO!".
    countdown = []
    for k in range(3):
        countdown += tone(660, 0.15, volume=0.5, shape="square") + [0.0] * int(0.85 * 22050)
    countdown += tone(990, 0.45, volume=0.5, shape="square")
    write("countdown.wav", countdown, 22050)
    # Two small music loops (8 s each): calm for the menus, driving for the matches.
    a, c, d, e, g = 220.0, 261.63, 293.66, 329.63, 392.0
    menu_notes = [a, c, e, g, e, c, a, 0, d, 349.23, a * 2, 349.23, d, a, 0, 0] * 2
    write("menu_music.wav", melody(menu_notes, 0.25, 11025, 0.28, "triangle"), 11025)
    bass = melody([110, 110, 0, 110, 130.81, 0, 146.83, 0] * 8, 0.125, 11025, 0.35, "square")
    lead = melody([e, 0, g, e, d, 0, c, d] * 8, 0.125, 11025, 0.18, "triangle")
    write("match_music.wav", mix(bass, lead), 11025)


if __name__ == "__main__":
    main()
