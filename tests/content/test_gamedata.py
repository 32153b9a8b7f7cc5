import unittest

from support import ROOT, Files

from pipeline import gamedata, sounds
from pipeline.errors import ContentError

# The tuning that the game's models and views read from CONFIG; the game holds no defaults.
CONFIG_KEYS = (
    "FREE_LIFE_TIME MAX_LIVES_SLOTS MAX_GIFT_AMOUNT SEND_LIFE_COOLDOWN SEND_LIVES_MAX_FRIENDS "
    "SEND_LIVES_LEVELS ONLINE_USER_PING STARS_PRIZE CURRENCY_VALUE FRIEND_VALUE RATE_PANEL_BONUS "
    "MERGE_GUEST_BONUS ACTIVE_TIME_AWARD ACTIVE_TIME_DURATION ACTIVE_TIME_IDLE "
    "AWARD_COIN_ALERT_LEVEL RATE_PANEL_LEVELS LIKE_PANEL_LEVELS INVITE_FRIENDS_LEVELS "
    "ZONE_UNLOCK_LEVELS PROMO_LEVELS MOBILE_BANNERS HOW_TO_PLAY_INTERVAL MIN_LEVEL_FOR_BONUS_GEMS "
    "HINT_INTERVAL HITS_BOSS_BY_NORMAL HITS_BOSS_BY_BOMB HITS_BOSS_BY_HAMMER ENCOURAGING_THRESHOLDS "
    "LEVEL_INTRO OFFER_BOMB"
).split()
BOOSTER_TYPES = ("preLevel", "inGame", "fixed", "permanent")
PRODUCT_LISTS = ("coins", "cash", "lives", "special_offers")


class GameDataTest(unittest.TestCase):
    def test_the_shipped_content_assembles_for_both_builds(self):
        for build in ("web", "mobile"):
            with self.subTest(build):
                data = gamedata.assemble(ROOT / "content", build)
                self.assertEqual(tuple(data), gamedata.SECTION_ORDER)
                numbers = [row[0] for row in data["LEVELS"]]
                self.assertEqual(numbers, list(range(1, len(numbers) + 1)))
                self.assertEqual(data["LOCALES"][0]["id"], "en")
                self.assertTrue(data["LAYOUT"])

    def test_the_shipped_tuning_has_what_its_readers_take(self):
        for build in ("web", "mobile"):
            with self.subTest(build):
                data = gamedata.assemble(ROOT / "content", build)
                config = data["CONFIG"]
                self.assertEqual([key for key in CONFIG_KEYS if key not in config], [])
                self.assertEqual(len(config["STARS_PRIZE"]), 3)

                helpers = data["HELPERS"]
                self.assertTrue(all(len(row) == 9 for row in helpers))
                # The life is listed only as a gift: no reader offers it as a booster.
                self.assertTrue(all(row[1] in BOOSTER_TYPES or row[:2] == ["life", "gift"]
                                    for row in helpers))
                self.assertTrue(all(row[3] in ("coins", "cash") for row in helpers))

                products = [row for name in PRODUCT_LISTS for row in data["PRODUCTS"].get(name, [])]
                self.assertTrue(products)
                for row in products:
                    self.assertTrue(row["id"].isdigit(), row["id"])
                    self.assertLessEqual({"fb", "price", "award", "bonus"}, set(row))

                texts = data["LOCALES"][0]["keys"]
                for step in data["TUTORIALS"]:
                    self.assertIn("tutorial_" + step["id"], texts)
                    self.assertEqual(len(step["trigger"]), 2, step["id"])

                self.assertTrue(all(isinstance(row[2], dict) for row in data["CHESTS"]))
                # Each zone of twenty levels ends at the level that opens the next one.
                zone_ends = list(range(20, len(data["LEVELS"]), 20))
                self.assertEqual(config["ZONE_UNLOCK_LEVELS"], zone_ends)
                self.assertEqual(len(data["LEVELS"]) % 20, 0)

    def test_a_tuning_file_of_a_build_replaces_the_shared_one(self):
        files = Files(self)
        for name in gamedata.TUNING_SECTIONS:
            files.write(f"tuning/{name}.json", "[]")
        files.write("tuning/mobile/CONFIG.json", '{"HINT_INTERVAL": 7}')
        mobile = gamedata.read_tuning(files.root / "tuning", "mobile")
        web = gamedata.read_tuning(files.root / "tuning", "web")
        self.assertEqual((mobile["CONFIG"], web["CONFIG"]), ({"HINT_INTERVAL": 7}, []))
        self.assertEqual(mobile["SCORING"], [])

    def test_faulty_tuning_is_refused_at_its_line(self):
        files = Files(self)
        for name in gamedata.TUNING_SECTIONS:
            files.write(f"tuning/{name}.json", "[]")
        cases = [
            ("broken JSON", "tuning/SCORING.json", '{\n  "match": [1, 2,]\n}', 2, ""),
            ("unknown section", "tuning/SCORE.json", "{}", 1, '"SCORE" is no section'),
        ]
        for name, file, text, line, words in cases:
            with self.subTest(name):
                path = files.write(file, text)
                with self.assertRaises(ContentError) as caught:
                    gamedata.read_tuning(files.root / "tuning", "web")
                self.assertEqual((caught.exception.path, caught.exception.line), (str(path), line))
                self.assertIn(words, caught.exception.message)
                path.unlink()


class SoundCatalogueTest(unittest.TestCase):
    def test_the_catalogue_gives_volume_and_synchronisation(self):
        files = Files(self)
        files.write("sounds/openPanel.abc", "X:1\n")
        files.write("sounds/buttonSound.abc", "X:1\n")
        files.write("sounds/sounds.txt", "openPanel = 0.5\nbuttonSound = 1 synch\n")
        self.assertEqual(
            sounds.read_catalogue(files.root / "sounds"),
            {
                "openPanel": {"volume": 0.5, "synch": False},
                "buttonSound": {"volume": 1, "synch": True},
            },
        )

    def test_a_faulty_entry_is_refused_at_its_line(self):
        files = Files(self)
        files.write("sounds/openPanel.abc", "X:1\n")
        cases = [
            ("no source", "closePanel = 1\n", "has no source closePanel.abc"),
            ("loud", "openPanel = 1.5\n", "from 0 to 1"),
            ("unknown word", "openPanel = 1 loop\n", 'only the word "synch"'),
        ]
        for name, text, words in cases:
            with self.subTest(name):
                files.write("sounds/sounds.txt", "# effects\n" + text)
                with self.assertRaises(ContentError) as caught:
                    sounds.read_catalogue(files.root / "sounds")
                self.assertEqual(caught.exception.line, 2)
                self.assertIn(words, caught.exception.message)


if __name__ == "__main__":
    unittest.main()
