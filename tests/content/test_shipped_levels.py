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
# The lessons that the game acts on: their levels, costs and the map held still.
ACTED_ON = {
    "level1_1_match", "level1_2_match", "level1_3_task", "level2_1_advance", "level2_2_play",
    "level3_1_match", "level3_2_use", "level7_1_bonusTile", "level7_2_play", "level7_3_added",
    "level14_1_hammer", "level14_2_use", "level17_1_extraMoves", "level17_2_play",
    "level17_3_added", "level24_2_detonator", "level28_1_wand", "level28_2_use",
    "level36_2_switch", "level36_3_use", "level47_1_rainbowTile", "level47_2_play",
    "level141_2_hit", "level141_3_explanation",
}
# The piece that each lesson of a newcomer shows, lit on the board of the level where it first
# stands.
NEWCOMERS = {
    "j": "level2_3_jelly", "&": "level5_1_collect", "=": "level6_1_blockers",
    "J": "level8_1_doubleJelly", "#": "level2_4_cage", "A": "level10_1_boss",
    "s": "level11_1_stones", "F": "level13_1_muffins", "@": "level16_1_floating",
    "B": "level17_4_movesBomb", "D": "level18_1_gingerbread", "c": "level19_1_chocolate",
    "\\": "level22_1_diagonal", "M": "level26_1_magician", "R": "level31_1_carousel",
    "G": "level34_1_muffinMaker", "T": "level42_1_ghost", "P": "level43_1_stoneMaker",
    "W": "level48_1_rainbow", "N": "level51_1_bomber", "U": "level141_1_burner",
}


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

    def test_every_lesson_the_game_acts_on_is_given_in_both_builds(self):
        for path in TUTORIALS:
            with self.subTest(path=path.parent.name):
                ids = {step["id"] for step in json.loads(path.read_text())}
                self.assertLessEqual(ACTED_ON, ids)

    def test_a_newcomer_is_shown_where_it_first_stands(self):
        for path in TUTORIALS:
            steps = {step["id"]: step for step in json.loads(path.read_text())}
            for code, lesson in NEWCOMERS.items():
                with self.subTest(path=path.parent.name, piece=code):
                    first = min(n for n, row in self.levels.items() if code in row[4])
                    self.assertEqual(lesson, f"level{first}_" + lesson.split("_", 1)[1])
                    cells = board(self.levels[first])
                    lit = [
                        cells[r][c]
                        for column, row, width, height in steps[lesson]["bubbles"]
                        for r in range(row, row + height)
                        for c in range(column, column + width)
                    ]
                    self.assertTrue(any(code in cell for cell in lit), lit)


if __name__ == "__main__":
    unittest.main()
