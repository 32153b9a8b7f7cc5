import unittest

from support import Files

from pipeline import gamedata, levels
from pipeline.errors import ContentError

HEADER = "mode = jelly\nstars = 40 70 90\ncolors = 4\nscore = 1000\nmoves = 20\nboard:\n"


class LevelTest(unittest.TestCase):
    def setUp(self):
        self.files = Files(self)

    def level(self, text, name="001.txt"):
        return levels.read_level(self.files.write(name, text))

    def assertRefused(self, text, line, words, name="001.txt"):
        with self.assertRaises(ContentError) as caught:
            self.level(text, name)
        self.assertEqual(caught.exception.path, str(self.files.root / name))
        self.assertEqual(caught.exception.line, line)
        self.assertIn(words, caught.exception.message)
        shown = f"{name}:{line}: {caught.exception.message}"
        self.assertTrue(str(caught.exception).endswith(shown))

    def test_a_level_becomes_its_row(self):
        row = self.level(
            """
            # A comment, then the settings.
            mode = tasks
            stars = 40 70
            position = 120, 45.5
            colors = 2 7 5
            score = 900
            bombRate = 12
            task = colorTask 3 20
            task = collectTask muffin 4
            gingerbreadEntrances = yes no yes
            failedAttempts = 3, 5
            board:
              - o o -
              A O W4 #:3
              O O *#2:3 B
            """
        )
        self.assertEqual(row[:3], [1, "tasks", [40, 70]])
        self.assertEqual(row[3]["colors"], [2, 7, 5])
        muffins = {"taskType": "collectTask", "target": "muffin", "amount": 4}
        colours = {"taskType": "colorTask", "target": 3, "amount": 20}
        self.assertEqual(row[3]["tasks"], [colours, muffins])
        self.assertEqual(row[3]["gingerbreadEntrances"], [True, False, True])
        self.assertEqual(row[3]["failedAttempts"], "3,5")
        self.assertEqual(row[4], "- o o -,A O W4 #:3,O O *#2:3 B")
        self.assertEqual(row[5:], [None, "120,45.5"])

    def test_a_board_the_game_cannot_play_is_refused_at_its_line(self):
        wide = "o " * 8
        cases = [
            ("ragged", "o o o\no o\n", 8, "a row of 2 cells"),
            ("too many rows", "o\n" * 10, 16, "at most 9 rows"),
            ("too many columns", wide + "\n", 7, "at most 7 columns"),
            ("boss in the last column", "o o A\no o o\n", 7, "the boss in column 3"),
            ("boss in the last row", "o o o\nA o o\n", 8, "the boss in column 1"),
            ("boss beside a hole", "A o\n- o\n", 7, "the boss in column 1"),
            ("cage without a count", "o #\n", 7, 'the cage "#" in column 2'),
            ("floating cage with an empty count", "@3: o\n", 7, 'the cage "@3:"'),
            ("unknown code", "o x\n", 7, '"x" is not a cell'),
        ]
        for name, board, line, words in cases:
            with self.subTest(name):
                self.assertRefused(HEADER + board, line, words)

    def test_faulty_settings_are_refused_at_their_line(self):
        cases = [
            ("unknown mode", "mode = speed\n", 1, 'unknown mode "speed"'),
            ("misspelt key", "mode = score\nmovess = 3\n", 2, 'unknown setting "movess"'),
            ("rate above 100", "bombRate = 101\n", 1, "a percentage from 0 to 100"),
            ("fraction of moves", "moves = 2.5\n", 1, "one whole number"),
            ("no board", "mode = score\nstars = 50\n", 1, "needs its board"),
            ("bad task", "task = colourTask 1 2\n", 1, "a task is"),
            ("position of one number", "position = 120\n", 1, "a position is x and y"),
        ]
        for name, text, line, words in cases:
            with self.subTest(name):
                self.assertRefused(text, line, words)

    def test_a_level_file_is_named_by_its_number(self):
        self.assertRefused(HEADER + "o\n", 1, "named by its number", name="first.txt")

    def test_levels_run_from_one_without_a_gap(self):
        for number in (1, 2, 4):
            self.files.write(f"levels/{number:03}.txt", HEADER + "o\n")
        with self.assertRaises(ContentError) as caught:
            gamedata.read_levels(self.files.root / "levels")
        self.assertIn("004.txt:1: level 3 is missing", str(caught.exception))

    def test_the_web_stores_its_lowered_levels_higher_so_both_builds_show_one_place(self):
        settings = "mode = score\nstars = 50\nposition = 200, 5000\n"
        for number in range(1, 125):
            self.files.write(f"levels/{number:03}.txt", settings + "board:\no\n")
        for build, first, last in (("mobile", "200,5000", "200,5000"),
                                   ("web", "200,1200", "200,5000")):
            with self.subTest(build):
                rows = gamedata.read_levels(self.files.root / "levels", build)
                self.assertEqual([rows[0][6], rows[122][6], rows[123][6]], [first, first, last])


if __name__ == "__main__":
    unittest.main()
