#!/usr/bin/env python3
"""Level and spectrum report of generated clips (python3 standard library only).

    python3 tools/audiogen/analyse.py build/release/assets/Sound

For each WAV: channels, length, sample peak (dBFS), RMS, loudest 100 ms, spectral centroid and
the share of energy below 250 Hz, 250 Hz - 2 kHz and above 2 kHz. For looping music it also
compares the jump across the loop point with the ordinary sample-to-sample steps and prints the
RMS of each eight-bar section.
"""
import cmath
import math
import os
import struct
import sys
import wave


def read(path):
    with wave.open(path, "rb") as w:
        ch, width, rate, n = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
        raw = w.readframes(n)
    assert width == 2, "16-bit expected"
    data = struct.unpack("<%dh" % (len(raw) // 2), raw)
    chans = [[x / 32768.0 for x in data[c::ch]] for c in range(ch)]
    return rate, chans


def db(x):
    return 20 * math.log10(x) if x > 0 else -300.0


def fft(a):
    n = len(a)
    if n == 1:
        return a
    even, odd = fft(a[0::2]), fft(a[1::2])
    t = [cmath.exp(-2j * math.pi * k / n) * odd[k] for k in range(n // 2)]
    return [even[k] + t[k] for k in range(n // 2)] + [even[k] - t[k] for k in range(n // 2)]


def spectrum(mono, rate, max_frames=24, size=2048):
    hops = max(1, (len(mono) - size) // max_frames) if len(mono) > size else size
    power = [0.0] * (size // 2)
    frames = 0
    for start in range(0, max(1, len(mono) - size + 1), hops):
        seg = mono[start:start + size] + [0.0] * max(0, size - len(mono[start:start + size]))
        win = [seg[i] * (0.5 - 0.5 * math.cos(2 * math.pi * i / size)) for i in range(size)]
        spec = fft([complex(x) for x in win])
        for k in range(size // 2):
            power[k] += abs(spec[k]) ** 2
        frames += 1
        if frames >= max_frames:
            break
    total = sum(power) or 1.0
    freq = [k * rate / size for k in range(size // 2)]
    centroid = sum(f * p for f, p in zip(freq, power)) / total
    low = sum(p for f, p in zip(freq, power) if f < 250) / total
    high = sum(p for f, p in zip(freq, power) if f >= 2000) / total
    return centroid, low, 1 - low - high, high


def loudest_moment(mono, rate):
    win = int(0.1 * rate)
    hop = int(0.01 * rate)
    best = 0.0
    for start in range(0, max(1, len(mono) - win + 1), hop):
        seg = mono[start:start + win]
        best = max(best, sum(x * x for x in seg) / win)
    return 10 * math.log10(best) if best > 0 else -300.0


def report(path):
    rate, chans = read(path)
    mono = [sum(v) / len(chans) for v in zip(*chans)]
    peak = max(max(abs(x) for x in c) for c in chans)
    rms = math.sqrt(sum(x * x for c in chans for x in c) / sum(len(c) for c in chans))
    centroid, low, mid, high = spectrum(mono, rate)
    name = os.path.basename(path)
    print("%-20s ch=%d %6.2fs peak=%6.1f dBFS rms=%6.1f dB loudest100ms=%6.1f dB "
          "centroid=%5.0f Hz low/mid/high=%2.0f/%2.0f/%2.0f %%"
          % (name, len(chans), len(mono) / rate, db(peak), db(rms), loudest_moment(mono, rate),
             centroid, 100 * low, 100 * mid, 100 * high))
    if len(chans) == 2:
        for c, label in zip(chans, "LR"):
            steps = sorted(abs(c[i + 1] - c[i]) for i in range(len(c) - 1))
            seam = abs(c[0] - c[-1])
            print("   loop %s: seam step %.5f, median step %.5f, 99.9%% step %.5f, max %.5f"
                  % (label, seam, steps[len(steps) // 2], steps[int(len(steps) * 0.999)],
                     steps[-1]))
        bar = 98000
        sections = [mono[i:i + 8 * bar] for i in range(0, len(mono), 8 * bar)]
        print("   section rms dB: " + " ".join(
            "%.1f" % db(math.sqrt(sum(x * x for x in s) / len(s))) for s in sections if s))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name in sorted(os.listdir(folder)):
        if name.endswith(".wav"):
            report(os.path.join(folder, name))


if __name__ == "__main__":
    main()
