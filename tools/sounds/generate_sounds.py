#!/usr/bin/env python3
"""Writes the game's sound clips to assets/Resources/Sounds/ as small mono WAV files, and the audio
list asset assets/Resources/Data/M_Audio.json that names them.

Every clip the game plays by name has a short synthesised sound here, each with its own pitch, shape
and length so that they can be told apart by ear. The output is the same on every run.

Usage: generate_sounds.py
"""
import json
import math
import os
import random
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "assets", "Resources")
OUTPUT = os.path.join(RESOURCES, "Sounds")
RATE = 16000

# Shipped with the audio module and measured by its tests: left as they are.
KEPT = {"ui.button", "bubble_pop_01"}
MUSIC = {"music.game.bg"}


def envelope(i, n, attack=0.01, decay=True):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    d = (1.0 - i / n) ** 2 if decay else 1.0
    return a * d


def tone(freq, seconds, wave_shape="sine", sweep=1.0, attack=0.01, decay=True):
    """A tone gliding from freq to freq * sweep."""
    n = int(seconds * RATE)
    if freq <= 0:
        return [0.0] * n
    out = []
    phase = 0.0
    for i in range(n):
        f = freq * (sweep ** (i / n))
        phase += 2 * math.pi * f / RATE
        if wave_shape == "sine":
            s = math.sin(phase)
        elif wave_shape == "square":
            s = 0.6 if math.sin(phase) >= 0 else -0.6
        elif wave_shape == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:  # saw
            s = ((phase / (2 * math.pi)) % 1.0) * 2 - 1
        out.append(s * envelope(i, n, attack, decay))
    return out


def noise(seconds, seed, low_pass=0.2, attack=0.002):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out = []
    y = 0.0
    for i in range(n):
        y += low_pass * (rng.uniform(-1, 1) - y)
        out.append(y * 2.5 * envelope(i, n, attack))
    return out


def notes(freqs, each, wave_shape="triangle", gap=0.0):
    """A tune of equal notes; a frequency of 0 is a rest."""
    out = []
    for f in freqs:
        out += tone(f, each, wave_shape)
        out += [0.0] * int(gap * RATE)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) / len(parts) * 1.6 for i in range(n)]


def music():
    """Four bars of a looping tune over a bass line."""
    beat = 0.25
    melody = [523, 659, 784, 659, 587, 698, 880, 698, 523, 659, 784, 1047, 988, 784, 659, 587]
    bass = [131, 131, 175, 175, 147, 147, 196, 196]
    lead = []
    for f in melody:
        lead += tone(f, beat, "triangle", attack=0.005)
    low = []
    for f in bass:
        low += tone(f, beat * 2, "sine", attack=0.02)
    return mix(lead, low)


# Name -> samples. Families share a shape and differ in pitch and length.
CLIPS = {
    "music.game.bg": music(),
    "ui.button": None,
    "bubble_pop_01": None,
    "ui_back": tone(660, 0.12, "square", sweep=0.6),
    "ui_select": tone(880, 0.1, "square", sweep=1.3),
    "ui_buycoins": notes([988, 1319, 1568], 0.08, "square"),
    "bubble_break_01": mix(tone(1200, 0.15, "sine", sweep=0.5), noise(0.08, 1, 0.5)),
    "bubble_nomatch_01": tone(220, 0.15, "sine", sweep=0.9),
    "bubble_collision_01": mix(tone(1500, 0.06, "triangle"), noise(0.03, 2, 0.6)),
    "bubble_switch_01": tone(500, 0.12, "sine", sweep=1.8),
    "bubble_cascade": notes([784, 698, 659, 587, 523, 494, 440], 0.06, "sine"),
    "unhook": tone(700, 0.25, "sine", sweep=0.4),
    "fireball_shoot_01": mix(noise(0.3, 3, 0.35), tone(300, 0.3, "saw", sweep=2.0)),
    "fireball_explode": mix(noise(0.45, 4, 0.25), tone(120, 0.45, "saw", sweep=0.5)),
    "bomb_explode": mix(noise(0.6, 5, 0.08), tone(70, 0.6, "sine", sweep=0.6)),
    "sound.horizontal.explode": mix(noise(0.35, 6, 0.7), tone(2000, 0.35, "saw", sweep=0.3)),
    "rainbow": notes([523, 587, 659, 698, 784, 880, 988], 0.05, "sine"),
    "Challenge_frozen": mix(tone(2637, 0.4, "sine", sweep=0.9), tone(3136, 0.4, "triangle")),
    "Challenge_hourglass": notes([1000, 0, 1000, 0, 1000], 0.05, "square"),
    "rock_collision_04": mix(noise(0.1, 7, 0.15), tone(180, 0.1, "square")),
    "rock_destroyed_01": mix(noise(0.35, 8, 0.12), tone(90, 0.35, "square", sweep=0.7)),
    "ElementBombBreak": mix(noise(0.4, 9, 0.1), tone(160, 0.4, "saw", sweep=0.4)),
    "sound_get_coin": notes([1319, 1976], 0.07, "square"),
    "splash_01": noise(0.3, 10, 0.45, attack=0.03),
    "ice": mix(tone(3520, 0.2, "triangle", sweep=0.8), noise(0.1, 11, 0.9)),
    "sniper": mix(tone(1800, 0.18, "saw", sweep=0.2), noise(0.05, 12, 0.8)),
    "blackhole": tone(400, 0.6, "sine", sweep=0.15, attack=0.05),
    "Chromosphere-fracture": mix(notes([1047, 1319, 1568], 0.07, "sine"), noise(0.2, 13, 0.6)),
    "jixieqiu1": notes([300, 450], 0.09, "square"),
    "jixieqiu2": tone(600, 0.5, "square", sweep=1.0, decay=False),
    "lightingball1": mix(noise(0.2, 14, 0.95), tone(2500, 0.2, "saw", sweep=0.5)),
    "lightingball2": mix(noise(0.25, 15, 0.95), tone(1800, 0.25, "saw", sweep=0.4)),
    "shark": tone(150, 0.35, "saw", sweep=1.5, attack=0.03),
    "mirror_ball_fly": tone(1200, 0.3, "sine", sweep=2.0),
    "Paper_Airplane": mix(noise(0.4, 16, 0.3, attack=0.1), tone(900, 0.4, "sine", sweep=1.3)),
    "zhizhutusi": notes([392, 330, 262], 0.07, "triangle"),
    "star": tone(1568, 0.2, "sine", sweep=1.2),
    "sound.get.star1": notes([1047, 1568], 0.08, "sine"),
    "sound.get.star2": notes([1175, 1760], 0.08, "sine"),
    "sound.get.star3": notes([1319, 1976], 0.08, "sine"),
    "sound.game.success": notes([523, 659, 784, 1047], 0.12, "triangle"),
    "sound.game.failed": notes([392, 370, 349, 330], 0.15, "triangle"),
    "colorburst_hit": mix(tone(880, 0.2, "square", sweep=0.7), noise(0.1, 17, 0.5)),
    "combo_star": notes([1568, 2093], 0.06, "triangle"),
    "bombBubble_activate": tone(200, 0.3, "square", sweep=2.5),
    "fireBubble_activate": mix(tone(350, 0.3, "saw", sweep=2.0), noise(0.3, 18, 0.4)),
}


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 * 32767 / peak
    frames = b"".join(struct.pack("<h", int(round(s * scale))) for s in samples)
    with wave.open(os.path.join(OUTPUT, name + ".wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def write_audio_list():
    def paths(names):
        return ["Sounds/" + n for n in names]

    record = {
        "bgmClips": paths(n for n in CLIPS if n in MUSIC),
        "audioClips": paths(n for n in CLIPS if n not in MUSIC),
    }
    with open(os.path.join(RESOURCES, "Data", "M_Audio.json"), "w", encoding="utf-8") as out:
        json.dump(record, out, indent=2)
        out.write("\n")


def main():
    os.makedirs(OUTPUT, exist_ok=True)
    for name, samples in CLIPS.items():
        if name not in KEPT:
            write(name, samples)
    write_audio_list()


if __name__ == "__main__":
    main()
