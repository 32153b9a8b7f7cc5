"""The sound catalogue and the making of sounds from their sources.

Each sound is a tune in ABC notation ("openPanel.abc"); music lies in the folder "music". The
catalogue "sounds.txt" names the effects that the game loads, one a line: the name, "=", the
volume from 0 to 1 and, for a sound that plays once at a time, the word "synch":

    buttonSound = 0.8 synch

An effect is cut after its last note and brought to the loudness of every other effect, as far as
its peak allows, so that the catalogue's volumes alone set the mix. A piece of music loops: it is
played dry three times over, given a room, and the middle time round is kept, so that its first
bar begins with the echo of its last and the joint is as smooth as any other bar line.
"""

import array
import math
import os
import re
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

from .errors import ContentError
from .textfile import read_lines, split_assignment

CATALOGUE = "sounds.txt"
MUSIC_FOLDER = "music"
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
SAMPLE_RATE = 44100
CHANNELS = 2
# The encoder may overshoot a peak by a few tenths of a decibel, so sounds are evened below the
# ceiling that the played file must keep.
PEAK_DECIBELS = -1.6
# The loudest tenth of a second of an effect, and the whole of a piece of music, aim at these
# levels.
EFFECT_LOUDNESS_DECIBELS = -13.0
MUSIC_LOUDNESS_DECIBELS = -17.0
# An effect whose peak would leave it this many decibels short of that loudness is compressed:
# attack and release in seconds, then the curve from input to output levels in dB.
SHORTFALL = 1.0
SOFTEN = ["0.001,0.06", "-70,-70,-30,-30,0,-15", "0", "-70", "0.002"]
SILENCE_LEVEL = "-60d"
MP3_QUALITY = "4"
# The synthesiser plays MIDI events at the start of each block of this many samples: a loop whose
# length is a whole number of blocks plays each time round exactly as the time before.
SYNTH_BLOCK = 64
LOOP_PLAYS = 3
# Reverberance, damping, room size and stereo depth in per cent, pre-delay in ms, wet gain in dB.
MUSIC_ROOM = ["40", "50", "70", "100", "10", "-3"]


def read_catalogue(folder):
    """The SOUNDS section: each catalogued effect with its volume and whether it is synchronised."""
    folder = Path(folder)
    catalogue = {}
    for line in read_lines(folder / CATALOGUE):
        name, value = split_assignment(line)
        words = value.split()
        volume = _volume(line, words[0] if words else "")
        if words[1:] not in ([], ["synch"]):
            raise line.error('after the volume only the word "synch" may follow')
        if not (folder / f"{name}.abc").exists():
            raise line.error(f'the sound "{name}" has no source {name}.abc')
        catalogue[name] = {"volume": volume, "synch": words[1:] == ["synch"]}
    return catalogue


def _volume(line, text):
    try:
        volume = float(text)
    except ValueError:
        volume = -1.0
    if not 0 <= volume <= 1:
        raise line.error(f'a volume is a number from 0 to 1, not "{text}"')
    return int(volume) if volume.is_integer() else volume


def is_music(source):
    return Path(source).parent.name == MUSIC_FOLDER


def make_mp3(source, target):
    """Plays the tune with the General MIDI sound font, evens its level and encodes it."""
    source = Path(source)
    with tempfile.TemporaryDirectory() as work:
        raw = os.path.join(work, "raw.wav")
        cut = os.path.join(work, "cut.wav")
        even = os.path.join(work, "even.wav")
        if is_music(source):
            _render_loop(source, work, raw, cut)
            loudness = MUSIC_LOUDNESS_DECIBELS
        else:
            _render(source, source.read_text(encoding="utf-8"), work, raw)
            # Cut the silence that the synthesiser leaves after the last note.
            trim = ["reverse", "silence", "1", "0.01", SILENCE_LEVEL, "reverse"]
            _run(source, ["sox", raw, cut] + trim)
            loudness = EFFECT_LOUDNESS_DECIBELS
        levels = measure(cut, source)
        level = levels["rms"] if is_music(source) else levels["loudest"]
        if not is_music(source) and levels["peak"] - level > PEAK_DECIBELS - loudness + SHORTFALL:
            # A sharp attack would hold the rest of the sound down: soften it first.
            softened = os.path.join(work, "softened.wav")
            _run(source, ["sox", cut, softened, "gain", "-n", "-1", "compand", *SOFTEN])
            cut = softened
            levels = measure(cut, source)
            level = levels["loudest"]
        gain = min(loudness - level, PEAK_DECIBELS - levels["peak"])
        _run(source, ["sox", cut, even, "gain", f"{gain:.2f}"])
        _run(source, ["lame", "--quiet", "-V", MP3_QUALITY, even, str(target)])


def read_samples(wav, source=None):
    """The 16-bit samples of a sound file that sox can read, as stereo frames one after another."""
    command = ["sox", str(wav), "-t", "s16", "-e", "signed", "-c", str(CHANNELS), "-"]
    result = subprocess.run(command, capture_output=True)
    if result.returncode != 0:
        raise ContentError(source or wav, 1, f"sox failed: {result.stderr.decode().strip()}")
    samples = array.array("h", result.stdout)
    if sys.byteorder == "big":
        samples.byteswap()
    return samples


def measure(wav, source=None):
    """The peak, the loudness of the whole and of the loudest tenth of a second, in dBFS, of a
    sound file that sox can read."""
    samples = read_samples(wav, source)
    rate = SAMPLE_RATE
    peak = max((abs(sample) for sample in samples), default=0)
    if peak == 0:
        raise ContentError(source or wav, 1, "the sound is silent")
    # Running sums of squares give every window's energy at once.
    sums = [0]
    for sample in samples:
        sums.append(sums[-1] + sample * sample)
    window = min(len(samples), CHANNELS * rate // 10)
    step = CHANNELS * rate // 100
    loudest = max(sums[end] - sums[end - window] for end in range(window, len(sums), step))
    return {
        "seconds": len(samples) / CHANNELS / rate,
        "peak": decibels(peak),
        "rms": decibels(math.sqrt(sums[-1] / len(samples))),
        "loudest": decibels(math.sqrt(loudest / window)),
    }


def decibels(level):
    return 20 * math.log10(max(level, 1) / 32768)


def _midi(source, tune, work):
    abc = os.path.join(work, "tune.abc")
    midi = os.path.join(work, "tune.mid")
    Path(abc).write_text(tune, encoding="utf-8")
    _run(source, ["abc2midi", abc, "-o", midi, "-silent"])
    return midi


def _render(source, tune, work, wav, effects=True):
    midi = _midi(source, tune, work)
    settings = [] if effects else ["-C", "0", "-R", "0"]
    rate = str(SAMPLE_RATE)
    command = ["fluidsynth", "-q", "-n", "-i", *settings, "-F", wav, "-r", rate, SOUND_FONT, midi]
    _run(source, command)
    return midi


def _render_loop(source, work, raw, cut):
    """Renders one time round of a looping tune, with the echo of its end in its beginning."""
    header, body = _split_tune(source)
    length = loop_frames(source, work)
    # The synthesiser's chorus and reverb drift on clocks of their own, which would not meet
    # themselves at the joint: the tune is played dry and given a steady room afterwards.
    _render(source, header + body * LOOP_PLAYS, work, raw, effects=False)
    _run(source, ["sox", "-D", raw, cut, "reverb", *MUSIC_ROOM, "trim", f"{length}s", f"{length}s"])


def loop_frames(source, work):
    """How many frames one time round of a looping tune lasts; it must be whole blocks."""
    header, body = _split_tune(Path(source))
    # The MIDI file ends a moment after its last bar: one time round is what a second one adds.
    once = _midi_length(source, _midi(source, header + body, work))
    twice = _midi_length(source, _midi(source, header + body * 2, work))
    frames = (twice - once) * SAMPLE_RATE / 1_000_000
    if frames.denominator != 1 or frames % SYNTH_BLOCK:
        raise ContentError(source, 1, f"a loop must last a whole number of {SYNTH_BLOCK}-sample "
                           "blocks: choose a tempo and a number of bars that give one")
    return int(frames)


def _split_tune(source):
    """The tune's header, up to and with its key, and its body, which ends on a new line."""
    lines = source.read_text(encoding="utf-8").splitlines(keepends=True)
    for number, line in enumerate(lines):
        if re.match(r"K:", line):
            body = "".join(lines[number + 1:]).replace("|]", "|")
            return "".join(lines[: number + 1]), body if body.endswith("\n") else body + "\n"
    raise ContentError(source, 1, "a tune needs a key line (K:)")


def _midi_length(source, midi):
    """When the last track of a MIDI file ends, in microseconds."""
    data = Path(midi).read_bytes()
    division = int.from_bytes(data[12:14], "big")
    tempo = 500_000
    end_ticks = 0
    at = 14
    while at < len(data):
        size = int.from_bytes(data[at + 4:at + 8], "big")
        track = data[at + 8:at + 8 + size]
        ticks, tempo_in_track = _track_end(track)
        tempo = tempo_in_track or tempo
        end_ticks = max(end_ticks, ticks)
        at += 8 + size
    if division & 0x8000:
        raise ContentError(source, 1, "the tune's MIDI file counts in frames, not beats")
    return Fraction(end_ticks * tempo, division)


def _track_end(track):
    """The tick of a track's end and the tempo that it sets, if any (one tempo a tune)."""
    at, ticks, tempo, status = 0, 0, None, 0
    while at < len(track):
        delta, at = _variable(track, at)
        ticks += delta
        if track[at] & 0x80:
            status = track[at]
            at += 1
        if status == 0xFF:
            kind = track[at]
            size, at = _variable(track, at + 1)
            if kind == 0x51:
                tempo = int.from_bytes(track[at:at + 3], "big")
            at += size
        elif status in (0xF0, 0xF7):
            size, at = _variable(track, at)
            at += size
        else:
            at += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
    return ticks, tempo


def _variable(data, at):
    value = 0
    while True:
        byte = data[at]
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, at


def _run(source, command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        output = (result.stderr or result.stdout).strip()
        raise ContentError(source, 1, f"{command[0]} failed: {output}")
