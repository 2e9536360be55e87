#!/usr/bin/env python3
"""Makes the game's sound effects and music tracks with sox.

Everything is synthesised from tones and seeded noise (sox -R), so two runs
give the same bytes. The effects go to OUT/sounds, the music to OUT/music,
all as mono OGG Vorbis.

    python3 tools/sounds/make_sounds.py [--out assets]
"""

import argparse
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
RATE = 44100
EFFECT_QUALITY = 4  # Vorbis quality: effects are short, so spend a little more
MUSIC_QUALITY = 2  # about 60 kbit/s mono: small files for 25-second loops


def sox(*args):
    # -R: repeatable noise and dither; -V1: only errors.
    subprocess.run(["sox", "-R", "-V1", *map(str, args)], check=True)


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


class Workshop:
    """Renders pieces into a scratch folder; a name is rendered once."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.count = 0

    def path(self, stem):
        self.count += 1
        return self.folder / f"{self.count:04d}_{stem}.wav"

    def synth(self, seconds, tones, effects=(), stem="synth"):
        """One or more `synth` tone descriptions (one channel each), mixed to mono."""
        out = self.path(stem)
        voices = len(tones)
        args = ["-r", RATE, "-c", voices, "-n", "-c", 1, "-b", 16, out, "synth", seconds]
        for tone in tones:
            args += tone
        if voices > 1:
            args += ["remix", "-"]
        sox(*args, *effects)
        return out

    def mix(self, parts, effects=(), stem="mix"):
        """Parts given as (file, start seconds); sox scales each by 1/n, so nothing clips."""
        out = self.path(stem)
        if len(parts) == 1:
            sox(parts[0][0], out, "pad", parts[0][1], *effects)
            return out
        args = []
        for file, start in parts:
            args.append("|sox " + str(file) + " -p pad " + str(start))
        sox("-m", *args, "-b", 16, out, *effects)
        return out

    def join(self, files, effects=(), stem="join"):
        out = self.path(stem)
        sox(*files, out, *effects)
        return out


def encode(source, target, quality, effects=()):
    target.parent.mkdir(parents=True, exist_ok=True)
    sox(source, "-C", quality, target, *effects)


# --- Effects -----------------------------------------------------------------


def note(w, seconds, freq, wave="sine", attack=0.004, effects=(), stem="note"):
    """A struck note: a quick rise and a logarithmic decay to silence."""
    return w.synth(seconds, [[wave, freq]], ["fade", "l", attack, seconds, seconds - attack, *effects], stem)


def click(w):
    return w.synth(0.06, [["sine", "2200/900"]], ["fade", "l", 0.001, 0.06, 0.055, "gain", "-n", -4], "click")


def paint(w):
    # Soft and low so a fast drag over many cells stays pleasant.
    return w.synth(0.05, [["sine", "950/620"]],
                   ["fade", "l", 0.002, 0.05, 0.046, "lowpass", 2500, "gain", "-n", -12], "paint")


def toast(w):
    return w.synth(0.11, [["sine", "480/1150"]], ["fade", "q", 0.004, 0.11, 0.08, "gain", "-n", -8], "toast")


def error(w):
    low = [note(w, 0.16, midi(n), "square", 0.005, ["lowpass", 1400]) for n in (64, 60)]
    return w.mix([(low[0], 0), (low[1], 0.15)], ["gain", "-n", -6], "error")


def brush(w):
    return w.synth(0.42, [["pinknoise"]],
                   ["sinc", "900-5000", "fade", "h", 0.1, 0.42, 0.28, "gain", "-n", -8], "brush")


def bomb(w):
    rumble = w.synth(0.9, [["brownnoise"]], ["lowpass", 380, "fade", "l", 0.005, 0.9, 0.85], "rumble")
    thump = w.synth(0.6, [["sine", "95/38"]], ["fade", "l", 0.003, 0.6, 0.55], "thump")
    return w.mix([(rumble, 0), (thump, 0)], ["gain", "-n", -2], "bomb")


def bright(w, seconds, notes, stem):
    """Notes in triangle and an octave of sine, for the fanfares."""
    parts = []
    for n in notes:
        parts.append(note(w, seconds, midi(n), "triangle"))
        parts.append(note(w, seconds, midi(n + 12), "sine", effects=["gain", -9]))
    return parts


def ringing(seconds):
    """Room for the reverb's tail, faded out by `seconds`."""
    return ["pad", 0, seconds, "reverb", 30, "gain", "-n", -3, "trim", 0, seconds, "fade", "t", 0, seconds, 0.25]


def win(w):
    steps = [(n, i * 0.11) for i, n in enumerate((72, 76, 79))]
    parts = [(p, start) for n, start in steps for p in bright(w, 0.3, [n], "win")]
    chord = bright(w, 1.0, (84, 88, 91), "win_chord")
    parts += [(p, 0.33) for p in chord]
    return w.mix(parts, ringing(1.6), "win")


def level_up(w):
    parts = []
    for i, n in enumerate((67, 72, 76, 79, 84)):
        parts += [(p, i * 0.09) for p in bright(w, 0.28, [n], "level_up")]
    return w.mix(parts, ringing(0.95), "level_up")


EFFECTS = {
    "button_default": click,
    "paint_pop": paint,
    "toast_pop": toast,
    "error": error,
    "brush": brush,
    "bomb": bomb,
    "win": win,
    "level_up": level_up,
}

# --- Music -------------------------------------------------------------------

# Each track: beats per minute, chords (MIDI notes, root first), four beats a
# chord, an arpeggio of eighth notes over chord tones (indices into the chord
# spread over two octaves) and the arpeggio's voice.
TRACKS = {
    "MainMusic1": dict(
        bpm=72,
        chords=[(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62),
                (60, 64, 67), (52, 55, 59), (53, 57, 60), (55, 59, 62)],
        pattern=(0, 2, 3, 4, 3, 2, 1, 2),
        wave="sine",
    ),
    "MainMusic2": dict(
        bpm=66,
        chords=[(55, 59, 62), (52, 55, 59), (48, 52, 55), (50, 54, 57),
                (55, 59, 62), (59, 62, 66), (48, 52, 55), (50, 54, 57)],
        pattern=(0, 1, 2, 3, 4, 3, 2, 1),
        wave="sine",
    ),
    "MainMusic3": dict(
        bpm=80,
        chords=[(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62),
                (57, 60, 64), (53, 57, 60), (55, 59, 62), (52, 56, 59)],
        pattern=(0, 2, 3, 2, 5, 2, 3, 2),
        wave="triangle",
    ),
}


def spread(chord):
    """Chord tones over two octaves, from the chord's own octave up."""
    return [n + 12 * octave for octave in (0, 1) for n in chord]


def track(w, bpm, chords, pattern, wave):
    beat = 60.0 / bpm
    eighth = beat / 2
    bar = beat * 4
    arp_notes, pads, basses = {}, [], []
    sequence = []
    for chord in chords:
        tones = spread(chord)
        for index in pattern:
            n = tones[index % len(tones)] + 12
            if n not in arp_notes:
                arp_notes[n] = note(w, eighth, midi(n), wave, 0.01, ["lowpass", 3000], "arp")
            sequence.append(arp_notes[n])
        pads.append(w.synth(bar, [["triangle", midi(n)] for n in chord],
                            ["lowpass", 900, "fade", "q", 0.7, bar, 1.2], "pad"))
        basses.append(w.synth(bar, [["sine", midi(chord[0] - 24)]], ["fade", "q", 0.05, bar, 0.9], "bass"))
    # Played twice before the reverb and cut to the second pass, so the
    # reverb's tail from the end already sounds at the start: the loop is seamless.
    arp = w.join(sequence * 2, ["gain", -6], "arp_line")
    pad = w.join(pads * 2, ["gain", -14], "pad_line")
    bass = w.join(basses * 2, ["gain", -16], "bass_line")
    length = bar * len(chords)
    return w.mix([(arp, 0), (pad, 0), (bass, 0)],
                 ["reverb", 50, 50, 80, "gain", "-n", -9, "trim", length, length], "track")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, default=ROOT / "assets", help="folder that gets sounds/ and music/")
    options = parser.parse_args()
    if not shutil.which("sox"):
        sys.exit("sox is missing: apt-get install sox libsox-fmt-all")
    with tempfile.TemporaryDirectory() as scratch:
        w = Workshop(scratch)
        for name, make in EFFECTS.items():
            encode(make(w), options.out / "sounds" / f"{name}.ogg", EFFECT_QUALITY)
        for name, settings in TRACKS.items():
            encode(track(w, **settings), options.out / "music" / f"{name}.ogg", MUSIC_QUALITY)


if __name__ == "__main__":
    main()
