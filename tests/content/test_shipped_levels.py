"""What the shipped levels and their lessons promise the player, whatever falls onto the board."""

import json
import re
import unittest

from support import ROOT

from pipeline import levels

LEVELS = ROOT / "content" / "levels"
TUNING = ROOT / "content" / "tuning"
TUTORIALS = [TUNING / "TUTORIALS.json", TUNING / "mobile" / "TUTORIALS.json"]
# The time mode has no clock in this game, so no level is played against one.
MODES = {"score", "jelly", "collect", "tasks", "boss", "combos", "captured"}
# Pieces that wander or throw, and what they would ruin: a ghost or a bomber can take a
# collectable; a stone maker buries a cage and a gingerbread man climbs over one.
COLLECT_SPOILERS = set("TN")
CAGE_SPOILERS = set("PD")
# Pieces that never leave the board: a collectable that falls onto one can never come down.
FIXTURES = set("RCG")


def shipped():
    rows = [levels.read_level(path) for path in sorted(LEVELS.glob("*.txt"))]
    return {row[0]: row for row in rows}


def board(row):
    return [line.split() for line in row[4].split(",")]


class ShippedLevelsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.levels = shipped()

    def test_every_mode_and_every_piece_is_played(self):
        self.assertEqual({row[1] for row in self.levels.values()}, MODES)
        written = set("".join(row[4] for row in self.levels.values()))
        self.assertLessEqual(set("o*=jJsS$Cc B A_|\\/&RMWFEG#@UNDTP".replace(" ", "")), written)

    def test_no_two_levels_share_a_board(self):
        seen = {}
        for number, row in self.levels.items():
            self.assertNotIn(row[4], seen, f"level {number} repeats level {seen.get(row[4])}")
            seen[row[4]] = number

    def test_nothing_on_a_board_can_spoil_its_goal(self):
        for number, row in self.levels.items():
            with self.subTest(level=number):
                mode, params = row[1], row[3]
                written = set(row[4])
                if mode == "collect":
                    self.assertFalse(written & (COLLECT_SPOILERS | FIXTURES))
                if mode == "captured":
                    self.assertFalse(written & CAGE_SPOILERS)
                    self.assertNotIn("stoneMakerRate", params)
                    self.assertNotIn("gingerbreadsMax", params)

    def test_a_lesson_shows_what_its_level_holds(self):
        for path in TUTORIALS:
            for step in json.loads(path.read_text()):
                if not step.get("boardBubble"):
                    continue
                level = int(re.match(r"level(\d+)_", step["id"]).group(1))
                with self.subTest(path=path.parent.name, step=step["id"]):
                    cells = board(self.levels[level])
                    holes = step.get("touchBubbles") or step["bubbles"]
                    for column, row, width, height in holes:
                        for r in range(row, row + height):
                            for c in range(column, column + width):
                                self.assertNotEqual(cells[r][c], "-")
                    if step.get("requiredMatches"):
                        # The guided chain runs through the touch holes, all in one colour.
                        chain = [
                            cells[r][c]
                            for column, row, width, height in holes
                            for r in range(row, row + height)
                            for c in range(column, column + width)
                        ]
                        self.assertEqual(len(chain), step["requiredMatches"])
                        self.assertEqual(len({token[0] for token in chain}), 1, chain)
                        self.assertTrue(chain[0][0].isdigit(), chain)
                    for candidate in step.get("params", {}).get("burntCandidates", []):
                        column, row = candidate["slot"]
                        self.assertTrue(cells[row][column][0].isdigit())


if __name__ == "__main__":
    unittest.main()
