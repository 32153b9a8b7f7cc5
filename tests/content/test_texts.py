import unittest

from support import Files

from pipeline import texts
from pipeline.errors import ContentError

ENGLISH = """
# The reference.
button_play = Play
goal_score = Reach %0 points!%nGo!
"""


class TextsTest(unittest.TestCase):
    def setUp(self):
        self.files = Files(self)
        self.files.write("texts/en.txt", ENGLISH)

    def locales(self):
        return texts.read_locales(self.files.root / "texts")

    def assertRefused(self, name, line, words):
        with self.assertRaises(ContentError) as caught:
            self.locales()
        place = (caught.exception.path, caught.exception.line)
        self.assertEqual(place, (str(self.files.root / name), line))
        self.assertIn(words, caught.exception.message)

    def test_languages_become_entries_with_english_first(self):
        self.files.write("texts/de.txt", "goal_score = %0 Punkte!%nLos!\nbutton_play = Spielen\n")
        self.files.write("texts/nb.txt", "button_play = Spill\ngoal_score = %0 poeng = mål%n\n")
        entries = self.locales()
        self.assertEqual([entry["id"] for entry in entries], ["en", "de", "nb"])
        self.assertEqual(entries[0]["keys"]["goal_score"], "Reach %0 points!%nGo!")
        self.assertEqual(entries[2]["keys"]["goal_score"], "%0 poeng = mål%n")
        self.assertIn("å", texts.used_characters(entries))

    def test_a_language_must_hold_exactly_the_english_keys_and_places(self):
        cases = [
            ("missing key", "button_play = Spielen\n", 2, '"goal_score" of en.txt:3 is missing'),
            ("extra key", ENGLISH + "button_quit = Aus\n", 4, '"button_quit" is not in en.txt'),
            ("key twice", ENGLISH + "button_play = Los\n", 4, "given twice (first on line 2)"),
            ("no separator", "button_play Spielen\n", 1, 'expected "key = value"'),
            ("bad key", "button play = Los\n", 1, "is not a key"),
            ("lost place", "button_play = Los\ngoal_score = Punkte!%nLos!\n", 2, "holds %n where"),
            (
                "extra place",
                "button_play = Los %0\ngoal_score = %0 Punkte!%nLos!\n",
                1,
                '"button_play" holds %0 where English holds none',
            ),
            ("lost break", "button_play = Los\ngoal_score = %0 Punkte!\n", 2, "holds %0 where"),
            ("other place", "button_play = Los\ngoal_score = %1 Punkte!%n\n", 2, "English holds %0 %n"),
        ]
        for name, german, line, words in cases:
            with self.subTest(name):
                self.files.write("texts/de.txt", german)
                self.assertRefused("texts/de.txt", line, words)

    def test_english_is_required(self):
        (self.files.root / "texts" / "en.txt").unlink()
        self.files.write("texts/de.txt", "button_play = Spielen\n")
        self.assertRefused("texts/en.txt", 1, "English texts are missing")


if __name__ == "__main__":
    unittest.main()
