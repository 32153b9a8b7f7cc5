import unittest

from support import ROOT, Files

from fontTools.ttLib import TTFont

from pipeline import fonts
from pipeline.errors import ContentError

PACKAGE = ROOT / "node_modules/@expo-google-fonts/m-plus-rounded-1c"
FONT = PACKAGE / "500Medium/MPLUSRounded1c_500Medium.ttf"


class FontTest(unittest.TestCase):
    def setUp(self):
        self.files = Files(self)

    def test_a_text_the_font_cannot_show_is_refused_at_its_line(self):
        self.files.write("texts/en.txt", "button_ok = OK\n")
        self.files.write("texts/tr.txt", "button_ok = Tamam ğ\nprice = 5 ₺\n")
        with self.assertRaises(ContentError) as caught:
            fonts.check_coverage(FONT, self.files.root / "texts")
        place = (caught.exception.path, caught.exception.line)
        self.assertEqual(place, (str(self.files.root / "texts/tr.txt"), 2))
        self.assertIn('cannot show ₺ of "price"', caught.exception.message)

    def test_the_cut_font_keeps_the_texts_and_the_basic_set_and_nothing_else(self):
        target = self.files.root / "cut.ttf"
        fonts.cut(FONT, target, set("Ωあ") | set(fonts.BASIC_CHARACTERS))
        kept = set(TTFont(target).getBestCmap())
        # A name typed at run time in any of the game's languages finds its letters.
        for char in "Ωあ€Aé…ğİışñßøåœΆάΰΐώς":
            self.assertIn(ord(char), kept, char)
        self.assertNotIn(ord("い"), kept)
        self.assertIn(ord("い"), TTFont(FONT).getBestCmap())


if __name__ == "__main__":
    unittest.main()
