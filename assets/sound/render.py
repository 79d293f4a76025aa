#!/usr/bin/env python3
"""Renders one sound recipe of the game into its packaged file.

    render.py RECIPE OUTPUT [--work DIR] [--level loud|medium|soft|voice]

RECIPE is an effect recipe (*.sfx) or a tune (*.tune); OUTPUT ends in .ogg or .mp3.
Both recipe formats are described in README.md next to this script. Everything is drawn
by sox (and espeak-ng for voices) into 32-bit float intermediates so nothing clips before
the final level is set; the last step brings the sound to the loudness of its kind (an effect's level
from the manifest; music has its own), limits its peak, and encodes it. Any "clipped" warning from sox fails the render, so a recipe that
would sound harsh never reaches the package.
"""

import argparse
import array
import math
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import zlib

RATE = 44100
FLOAT_WAV = ["-e", "floating-point", "-b", "32"]

# Loudness by kind, in dBFS. Effects are judged by their loudest 50 ms window (short sounds
# would otherwise be judged by their silence), music by its overall RMS. A blast, a blow
# or a siren should startle; a click or a step should only be felt; the maid's voice must
# be understood over the theme, so it sits well above the music's level. Peaks are held
# under a ceiling per kind, chosen so that the music at its peak plus the loudest effect at
# its peak stays under full scale (0.63 + 0.28 of it, with room for the lossy encoders'
# overshoot): the game plays both at full volume, and the mix must not clip.
LEVELS = {
    # kind: (loudness target, peak ceiling)
    "loud": (-11.0, -4.0),
    "medium": (-16.0, -4.0),
    "soft": (-24.0, -4.0),
    "voice": (-12.0, -4.0),
    "music": (-21.0, -11.0),
}

# Every effect gets at least these edges, so none starts or stops with a click.
EDGE_FADE_IN_S = 0.004
EDGE_FADE_OUT_S = 0.015


class RecipeError(Exception):
    pass


def run(cmd, what):
    if cmd[0] == "sox":
        # Repeatable mode: noise and dither from a fixed seed, so a recipe always renders the
        # same file.
        cmd = cmd[:1] + ["-R"] + cmd[1:]
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if proc.returncode != 0:
        raise RecipeError("%s failed (%s): %s" % (what, " ".join(cmd), proc.stderr.strip()))
    if "clipped" in proc.stderr:
        raise RecipeError("%s clips; lower its gain: %s" % (what, proc.stderr.strip()))
    return proc.stderr


def run_output(cmd, what):
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if proc.returncode != 0:
        raise RecipeError("%s failed: %s" % (what, proc.stderr.strip()))
    return proc.stdout.strip()


def read_samples(path, effects=()):
    """The file's samples as floats, all channels interleaved, after the given sox effects."""
    proc = subprocess.run(["sox", "-R", path, "-t", "f32", "-"] + list(effects),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if proc.returncode != 0:
        raise RecipeError("reading %s failed: %s" % (path, proc.stderr.decode().strip()))
    samples = array.array("f")
    samples.frombytes(proc.stdout[:len(proc.stdout) // 4 * 4])
    return samples


def db(value):
    return 20 * math.log10(value) if value > 0 else -math.inf


def loudness_db(path, windowed):
    """RMS in dBFS through a rough broadcast-meter weighting (a sub-bass cut and a gentle
    high shelf), so a boom and a whistle of equal reading sound about as loud. Windowed:
    the loudest 50 ms, the fair reading for a short effect that is mostly decay."""
    samples = read_samples(path, ["highpass", "38", "treble", "4", "1680"])
    if not samples:
        return -math.inf
    if not windowed:
        return db(math.sqrt(math.fsum(x * x for x in samples) / len(samples)))
    window = int(RATE * 0.05)
    squares = [x * x for x in samples]
    total = math.fsum(squares[:window])
    loudest = total
    for i in range(window, len(squares)):
        total += squares[i] - squares[i - window]
        loudest = max(loudest, total)
    return db(math.sqrt(max(loudest, 0.0) / min(window, len(squares))))


def recipe_lines(path):
    """Yields (line number, words) with comments stripped and indented lines joined on."""
    joined = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].rstrip()
            if not line.strip():
                continue
            if raw[0] in " \t" and joined:
                joined[-1] = (joined[-1][0], joined[-1][1] + " " + line.strip())
            else:
                joined.append((number, line.strip()))
    for number, line in joined:
        try:
            yield number, shlex.split(line)
        except ValueError as e:
            raise RecipeError("%s:%d: %s" % (path, number, e))


def finish(mix, out_path, work, level, fade_out_s):
    """Loudness, peak limit, edge fades, 16-bit, encoding; written atomically."""
    is_music = level == "music"
    samples = read_samples(mix)
    peak = db(max((abs(x) for x in samples), default=0.0))
    if not math.isfinite(peak):
        raise RecipeError("the recipe renders silence")
    loudness = loudness_db(mix, windowed=not is_music)
    target, ceiling = LEVELS[level]
    gain = min(target - loudness, ceiling - peak)

    channels = int(run_output(["soxi", "-c", mix], "reading channels"))
    length = len(samples) / channels / RATE
    fade_in = min(EDGE_FADE_IN_S, length / 4)
    fade_out = min(max(fade_out_s, EDGE_FADE_OUT_S), length / 2)
    level = os.path.join(work, "final.wav")
    run(["sox", mix, "-b", "16", level, "gain", "%.3f" % gain,
         "fade", "q", "%.4f" % fade_in, "-0", "%.4f" % fade_out], "levelling")

    # Encoded beside the target and moved over it, so a failed build never leaves a
    # truncated sound that looks up to date.
    partial = out_path + ".part"
    try:
        if out_path.endswith(".ogg"):
            # A fixed stream serial (oggenc draws one at random) keeps builds identical.
            serial = str(zlib.crc32(os.path.basename(out_path).encode()) & 0x7FFFFFFF)
            run(["oggenc", "-Q", "-q", "4", "-s", serial, "-o", partial, level], "ogg encoding")
        elif out_path.endswith(".mp3"):
            run(["lame", "--quiet", "--noreplaygain", "-b", "160", level, partial],
                "mp3 encoding")
        else:
            raise RecipeError("unknown output kind: " + out_path)
        os.replace(partial, out_path)
    finally:
        if os.path.exists(partial):
            os.remove(partial)


def check_not_flat(path, where):
    # sox's exponential "/" sweep draws a constant for every wave but the sine: no error,
    # just a silent layer that thumps where it starts and stops. Once faded the constant is
    # no longer flat, so the layer is compared with itself high-passed.
    def energy(samples):
        return math.fsum(x * x for x in samples)

    whole = energy(read_samples(path))
    if whole > 0 and energy(read_samples(path, ["highpass", "20"])) < 0.01 * whole:
        raise RecipeError(where + ": the layer is a flat line (a '/' sweep on a non-sine wave?)")


def mix_down(inputs, post, mix):
    """Sums the inputs as they are, with headroom for the post chain: the synth draws at
    full scale, and sox clips even float files at 1.0. The final level is set later. The
    high-pass takes out the drift of brown noise, which would otherwise thump at the
    edges."""
    if len(inputs) == 1:
        args, headroom = [inputs[0]], "-12"
    else:
        args, headroom = ["-m"], "-6"
        for path in inputs:
            args += ["-v", "%.4f" % (1.0 / len(inputs)), path]
    run(["sox"] + args + FLOAT_WAV + [mix, "gain", headroom, "highpass", "20"] + post, "mixing")


# ---------------------------------------------------------------------------------------
# Effects: layers drawn by sox or spoken by espeak-ng, mixed, then one shared chain.


def render_effect(recipe, out_path, work, level):
    layers = []
    post = []
    fade_out = EDGE_FADE_OUT_S
    for number, words in recipe_lines(recipe):
        where = "%s:%d" % (os.path.basename(recipe), number)
        head, rest = words[0], words[1:]
        layer = os.path.join(work, "layer%d.wav" % len(layers))
        if head == "layer":
            if not rest:
                raise RecipeError(where + ": an empty layer")
            run(["sox", "-r", str(RATE), "-c", "1", "-n"] + FLOAT_WAV + [layer] + rest, where)
            check_not_flat(layer, where)
            layers.append(layer)
        elif head == "voice":
            if len(rest) < 4:
                raise RecipeError(where + ": voice VOICE PITCH SPEED TEXT [sox effects]")
            voice, pitch, speed, text = rest[:4]
            spoken = os.path.join(work, "spoken%d.wav" % len(layers))
            run(["espeak-ng", "-v", voice, "-p", pitch, "-s", speed, "-w", spoken, text],
                where)
            run(["sox", spoken] + FLOAT_WAV + ["-r", str(RATE), layer] + rest[4:], where)
            layers.append(layer)
        elif head == "post":
            post += rest
        elif head == "fadeout":
            fade_out = float(rest[0])
        else:
            raise RecipeError("%s: unknown word %r" % (where, head))
    if not layers:
        raise RecipeError(recipe + ": no layer")

    mix = os.path.join(work, "mix.wav")
    mix_down(layers, post, mix)
    finish(mix, out_path, work, level, fade_out_s=fade_out)


# ---------------------------------------------------------------------------------------
# Tunes: instruments, phrases of notes, tracks of phrases. Every note is drawn once per
# distinct (instrument, pitches, length) and the tracks are concatenations of those.

NOTE_RE = re.compile(r"^([A-Ga-g])([#b]?)(-?[0-9])$")
SEMITONE = {"c": -9, "d": -7, "e": -5, "f": -4, "g": -2, "a": 0, "b": 2}


def note_hz(name, where):
    m = NOTE_RE.match(name)
    if not m:
        raise RecipeError("%s: not a note: %r" % (where, name))
    step = SEMITONE[m.group(1).lower()] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    step += 12 * (int(m.group(3)) - 4)
    return 440.0 * 2.0 ** (step / 12.0)


def parse_beats(text, where):
    try:
        if "/" in text:
            top, bottom = text.split("/", 1)
            value = float(top) / float(bottom)
        else:
            value = float(text)
    except (ValueError, ZeroDivisionError):
        raise RecipeError("%s: not a length: %r" % (where, text))
    if value <= 0:
        raise RecipeError("%s: a length must be positive: %r" % (where, text))
    return value


class Instrument:
    KEYS = {"wave", "gain", "pan", "attack", "release", "freq", "fx"}

    def __init__(self, name, settings, where):
        unknown = set(settings) - self.KEYS
        if unknown:
            raise RecipeError("%s: unknown instrument settings %s" % (where, sorted(unknown)))
        self.name = name
        self.waves = settings.get("wave", "sine").split("+")
        self.gain_db = float(settings.get("gain", "-12"))
        self.pan = max(-1.0, min(1.0, float(settings.get("pan", "0"))))
        self.attack = float(settings.get("attack", "0.005"))
        self.release = float(settings.get("release", "0.05"))
        self.fixed_freq = settings.get("freq")  # drums: one sound whatever the note says
        self.fx = shlex.split(settings.get("fx", ""))

    def synth_args(self, count, pitches):
        seconds = count / RATE
        args = ["synth", "%ds" % count]
        first = True
        for hz in pitches:
            for wave in self.waves:
                args += [wave] if first else [wave, "mix"]
                if not wave.endswith("noise"):
                    args.append(self.fixed_freq or "%.3f" % hz)
                first = False
        attack = min(self.attack, seconds / 3)
        release = min(self.release, seconds - attack)
        # The synth draws at full scale; filters overshoot, so give them room first.
        return args + ["gain", "-6"] + self.fx + [
            "fade", "q", "%.4f" % attack, "%ds" % count, "%.4f" % release]


def render_tune(recipe, out_path, work):
    tempo = None
    instruments = {}
    phrases = {}
    tracks = []
    post = []
    fade_out = 0.05
    for number, words in recipe_lines(recipe):
        where = "%s:%d" % (os.path.basename(recipe), number)
        head, rest = words[0], words[1:]
        if head == "tempo":
            tempo = float(rest[0])
        elif head == "instrument":
            settings = dict(w.split("=", 1) for w in rest[1:] if "=" in w)
            instruments[rest[0]] = Instrument(rest[0], settings, where)
        elif head == "phrase":
            notes = []
            for token in rest[1:]:
                pitch, _, beats = token.partition(":")
                length = parse_beats(beats, where)
                if pitch == "r":
                    notes.append((None, length))
                elif pitch == "x":
                    notes.append(((0.0,), length))
                else:
                    notes.append((tuple(note_hz(p, where) for p in pitch.split("+")), length))
            phrases[rest[0]] = notes
        elif head == "track":
            if not rest or rest[0] not in instruments:
                raise RecipeError("%s: a track names a known instrument first" % where)
            order = []
            for name in rest[1:]:
                base, _, times = name.partition("*")
                if base not in phrases:
                    raise RecipeError("%s: unknown phrase %r" % (where, base))
                order += [base] * (int(times) if times else 1)
            tracks.append((instruments[rest[0]], order, where))
        elif head == "post":
            post += rest
        elif head == "fadeout":
            fade_out = float(rest[0])
        else:
            raise RecipeError("%s: unknown word %r" % (where, head))
    if not tempo or not tracks:
        raise RecipeError(recipe + ": a tune needs a tempo and at least one track")

    samples_per_beat = RATE * 60.0 / tempo
    drawn = {}
    silence = {}
    track_files = []
    lengths = set()
    for index, (instrument, order, where) in enumerate(tracks):
        # Event edges are placed on the sample grid from the track start, so tracks of the
        # same total length stay in step however their notes round.
        pieces = []
        position = 0.0
        for phrase in order:
            for pitches, beats in phrases[phrase]:
                start = round(position * samples_per_beat)
                position += beats
                count = round(position * samples_per_beat) - start
                if pitches is None:
                    key = count
                    if key not in silence:
                        silence[key] = os.path.join(work, "rest%d.wav" % count)
                        run(["sox", "-r", str(RATE), "-c", "1", "-n"] + FLOAT_WAV +
                            [silence[key], "trim", "0", "%ds" % count], where)
                    pieces.append(silence[key])
                    continue
                key = (instrument.name, pitches, count)
                if key not in drawn:
                    drawn[key] = os.path.join(work, "note%d.wav" % len(drawn))
                    args = instrument.synth_args(count, pitches)
                    run(["sox", "-r", str(RATE), "-c", "1", "-n"] + FLOAT_WAV +
                        [drawn[key]] + args + ["trim", "0", "%ds" % count], where)
                pieces.append(drawn[key])
        lengths.add(round(position * 1000))
        # Concatenate in batches: a tune has hundreds of notes and argument lists are finite.
        track = os.path.join(work, "track%d.wav" % index)
        batch_files = []
        for b in range(0, len(pieces), 200):
            part = os.path.join(work, "track%d_%d.wav" % (index, b))
            run(["sox"] + pieces[b:b + 200] + FLOAT_WAV + [part], where)
            batch_files.append(part)
        if len(batch_files) == 1:
            os.replace(batch_files[0], track)
        else:
            run(["sox"] + batch_files + FLOAT_WAV + [track], where)
        left = math.cos((instrument.pan + 1) * math.pi / 4)
        right = math.sin((instrument.pan + 1) * math.pi / 4)
        gain = 10 ** (instrument.gain_db / 20.0)
        stereo = os.path.join(work, "stereo%d.wav" % index)
        run(["sox", track] + FLOAT_WAV + [stereo, "remix", "1v%.4f" % (left * gain),
                                          "1v%.4f" % (right * gain)], where)
        track_files.append(stereo)
    if len(lengths) > 1:
        raise RecipeError("%s: tracks differ in length (beats x1000: %s)"
                          % (recipe, sorted(lengths)))

    mix = os.path.join(work, "mix.wav")
    mix_down(track_files, post, mix)
    finish(mix, out_path, work, "music", fade_out_s=fade_out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("recipe")
    parser.add_argument("output")
    parser.add_argument("--work", help="folder for intermediates (a fresh one inside it)")
    parser.add_argument("--level", choices=sorted(k for k in LEVELS if k != "music"),
                        default="medium", help="an effect's loudness by kind (the manifest's)")
    args = parser.parse_args()

    if args.work:
        os.makedirs(args.work, exist_ok=True)
    work = tempfile.mkdtemp(prefix=os.path.basename(args.output) + ".", dir=args.work)
    try:
        os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
        if args.recipe.endswith(".sfx"):
            render_effect(args.recipe, args.output, work, args.level)
        elif args.recipe.endswith(".tune"):
            render_tune(args.recipe, args.output, work)
        else:
            raise RecipeError("a recipe ends in .sfx or .tune: " + args.recipe)
    except (RecipeError, OSError, ValueError, IndexError) as e:
        # ValueError and IndexError come from a recipe line with a missing or unreadable
        # number; the line is named where the parser knows it.
        print("render.py: %s: %s" % (os.path.basename(args.output), e), file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
