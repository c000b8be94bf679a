#!/usr/bin/env python3
"""Writes the alarm chime SOUND.wav: PCM, mono, 44100 Hz, 16-bit, 3.75 s.

Four bell-like notes of a G major arpeggio (G5, B5, D6, G6), each a few
decaying partials, ringing into each other; the last 0.3 s are silence so
that a sound server does not cut off the tail. The output is deterministic.

Usage: python3 make_chime.py [output.wav]   (default: SOUND.wav next to this script)
"""
import math
import os
import struct
import sys
import wave

RATE = 44100
TOTAL_SECONDS = 3.75
SILENCE_SECONDS = 0.3
FADE_SECONDS = 0.35      # the ringing fades to zero before the silence
ATTACK_SECONDS = 0.006   # a soft strike instead of a click
PEAK = 0.70              # of full scale

# (start in seconds, fundamental in Hz)
NOTES = [(0.00, 783.99), (0.30, 987.77), (0.60, 1174.66), (0.90, 1567.98)]
# (frequency ratio, relative amplitude, decay time constant in seconds): a
# slightly inharmonic set gives the bell colour.
PARTIALS = [(1.0, 1.00, 1.10), (2.0, 0.35, 0.60), (3.01, 0.12, 0.35), (4.17, 0.06, 0.22)]


def sample(t):
    value = 0.0
    for start, fundamental in NOTES:
        local = t - start
        if local < 0.0:
            continue
        attack = min(1.0, local / ATTACK_SECONDS)
        for ratio, amplitude, decay in PARTIALS:
            value += attack * amplitude * math.exp(-local / decay) * math.sin(
                2.0 * math.pi * fundamental * ratio * local)
    return value


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "SOUND.wav")
    total = round(TOTAL_SECONDS * RATE)
    sounding = total - round(SILENCE_SECONDS * RATE)
    fade = round(FADE_SECONDS * RATE)
    raw = [sample(i / RATE) for i in range(sounding)]
    for i in range(sounding - fade, sounding):
        raw[i] *= 0.5 * (1.0 + math.cos(math.pi * (i - (sounding - fade)) / fade))
    scale = PEAK * 32767.0 / max(abs(v) for v in raw)
    frames = struct.pack("<%dh" % total, *([round(v * scale) for v in raw] + [0] * (total - sounding)))
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


if __name__ == "__main__":
    main()
