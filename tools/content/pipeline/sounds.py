"""The sound catalogue and the making of sounds from their sources.

Each sound is a tune in ABC notation ("openPanel.abc"); music lies in the folder "music". The
catalogue "sounds.txt" names the effects that the game loads, one a line: the name, "=", the
volume from 0 to 1 and, for a sound that plays once at a time, the word "synch":

    buttonSound = 0.8 synch
"""

import os
import subprocess
import tempfile
from pathlib import Path

from .errors import ContentError
from .textfile import read_lines, split_assignment

CATALOGUE = "sounds.txt"
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
SAMPLE_RATE = 44100
PEAK_DECIBELS = -1.0
SILENCE_LEVEL = "-60d"
MP3_QUALITY = "4"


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


def make_mp3(source, target):
    """Plays the tune with the General MIDI sound font, evens its level and encodes it."""
    with tempfile.TemporaryDirectory() as work:
        midi = os.path.join(work, "tune.mid")
        raw = os.path.join(work, "raw.wav")
        even = os.path.join(work, "even.wav")
        _run(source, ["abc2midi", str(source), "-o", midi, "-silent"])
        rate = str(SAMPLE_RATE)
        _run(source, ["fluidsynth", "-q", "-n", "-i", "-F", raw, "-r", rate, SOUND_FONT, midi])
        # Cut the silence that the synthesiser leaves after the last note, then even the peak.
        trim = ["reverse", "silence", "1", "0.01", SILENCE_LEVEL, "reverse"]
        _run(source, ["sox", raw, even] + trim + ["norm", str(PEAK_DECIBELS)])
        _run(source, ["lame", "--quiet", "-V", MP3_QUALITY, even, str(target)])


def _run(source, command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        output = (result.stderr or result.stdout).strip()
        raise ContentError(source, 1, f"{command[0]} failed: {output}")
