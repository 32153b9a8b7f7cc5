"""The built sounds, as the game decodes them: nothing clips, the effects are about as loud as one
another, and the music is long, even and loops without a gap or a cut echo.

It reads the content build's sound folder, named by SOUNDS_FOLDER, so it runs after the build.
"""

import os
import statistics
import subprocess
import tempfile
import unittest
from pathlib import Path

from support import ROOT

from pipeline import sounds

CEILING_DECIBELS = -1.0
# How far an effect's loudest tenth of a second may lie from the middle of all the effects'.
EFFECT_SPREAD_DECIBELS = 6.0
MUSIC = ("menuMusic", "gameMusic")
SHORTEST_MUSIC_SECONDS = 60
MUSIC_SPREAD_DECIBELS = 2.0
# A track's first and last 2 ms sound no more than this far below the whole track, and the 5 ms
# on either side of the joint are about as loud.
EDGE_SECONDS = 0.002
QUIETEST_EDGE_DECIBELS = 20.0
SIDE_SECONDS = 0.005
JOINT_STEP_DECIBELS = 10.0


def decode(mp3, work):
    """The file as the players decode it, without the encoder's padding."""
    wav = Path(work) / (mp3.stem + ".wav")
    subprocess.run(["lame", "--quiet", "--decode", str(mp3), str(wav)], check=True)
    return wav


def level(samples):
    return sounds.decibels((sum(sample * sample for sample in samples) / len(samples)) ** 0.5)


class BuiltSoundsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(os.environ["SOUNDS_FOLDER"])
        cls.work = tempfile.TemporaryDirectory()
        names = sounds.read_catalogue(ROOT / "content" / "sounds")
        cls.effects = {}
        for name in names:
            mp3 = cls.folder / f"{name}.mp3"
            cls.effects[name] = sounds.measure(decode(mp3, cls.work.name)) if mp3.exists() else None
        cls.music = {}
        for name in MUSIC:
            wav = decode(cls.folder / sounds.MUSIC_FOLDER / f"{name}.mp3", cls.work.name)
            cls.music[name] = (sounds.measure(wav), sounds.read_samples(wav))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_every_catalogued_effect_is_built(self):
        missing = sorted(name for name, levels in self.effects.items() if levels is None)
        self.assertEqual(missing, [])

    def test_nothing_clips(self):
        levels = {name: found for name, found in self.effects.items() if found}
        levels.update({name: found for name, (found, _) in self.music.items()})
        for name, found in levels.items():
            with self.subTest(sound=name):
                self.assertLessEqual(found["peak"], CEILING_DECIBELS)

    def test_the_effects_are_about_as_loud_as_one_another(self):
        loudness = {name: found["loudest"] for name, found in self.effects.items() if found}
        middle = statistics.median(loudness.values())
        for name, level in loudness.items():
            with self.subTest(sound=name, median=round(middle, 1)):
                self.assertLess(abs(level - middle), EFFECT_SPREAD_DECIBELS)

    def test_the_music_lasts_a_minute_and_both_tracks_are_as_loud(self):
        for name, (found, _) in self.music.items():
            with self.subTest(track=name):
                self.assertGreaterEqual(found["seconds"], SHORTEST_MUSIC_SECONDS)
        levels = [found["rms"] for found, _ in self.music.values()]
        self.assertLess(max(levels) - min(levels), MUSIC_SPREAD_DECIBELS)

    def test_the_music_loops_without_a_gap_or_a_cut_echo(self):
        # A gap at the joint is silence at an end; an echo cut off at the end, or a first bar
        # that starts dry, is a drop in level from one side of the joint to the other.
        for name, (found, samples) in self.music.items():
            with self.subTest(track=name):
                for seconds, label in ((EDGE_SECONDS, "edge"), (SIDE_SECONDS, "side")):
                    frames = int(seconds * sounds.SAMPLE_RATE) * sounds.CHANNELS
                    first = level(samples[:frames])
                    last = level(samples[-frames:])
                    if label == "edge":
                        self.assertGreater(min(first, last), found["rms"] - QUIETEST_EDGE_DECIBELS)
                    else:
                        self.assertLess(abs(first - last), JOINT_STEP_DECIBELS)

if __name__ == "__main__":
    unittest.main()
