"""How long one time round of a looping tune lasts, which must meet the synthesiser's blocks."""

import tempfile
import unittest

from support import Files

from pipeline import sounds
from pipeline.errors import ContentError

TUNE = """
    X:1
    T:Loop
    M:4/4
    L:1/8
    Q:1/4={tempo}
    K:C
    V:1
    "C"c2 e2 g2 e2 | "F"f2 a2 c'2 a2 | "G"g2 b2 d'2 b2 | "C"c'4 z2 GA |]
    V:2
    C8 | F8 | G8 | C4 z4 |]
    """


class LoopTest(unittest.TestCase):
    def setUp(self):
        self.files = Files(self)
        self.work = tempfile.TemporaryDirectory()
        self.addCleanup(self.work.cleanup)

    def test_a_loop_lasts_its_bars_to_the_frame(self):
        # Four bars of four beats: at 125 beats a minute 7.68 s, at 100 9.6 s.
        for tempo, frames in ((125, 338688), (100, 423360)):
            with self.subTest(tempo=tempo):
                tune = self.files.write(f"music/loop{tempo}.abc", TUNE.format(tempo=tempo))
                self.assertEqual(sounds.loop_frames(tune, self.work.name), frames)

    def test_a_loop_that_ends_inside_a_block_fails(self):
        for tempo in (130, 111):
            with self.subTest(tempo=tempo):
                tune = self.files.write(f"music/loop{tempo}.abc", TUNE.format(tempo=tempo))
                with self.assertRaises(ContentError) as raised:
                    sounds.loop_frames(tune, self.work.name)
                self.assertIn("whole number of 64-sample blocks", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
