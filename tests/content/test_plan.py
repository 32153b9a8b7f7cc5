import unittest

from support import Files

from pipeline import plan
from pipeline.errors import ContentError

SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>\n'


class PlanTest(unittest.TestCase):
    def setUp(self):
        self.files = Files(self)
        write = self.files.write
        for name in ("art/common/panels/okButton.svg", "art/common/gems/gem1.svg"):
            write(name, SVG)
        write("art/common/atlas.txt", "scale = 2\n")
        write("art/map1/map1-1.svg", SVG)
        write("art/map1/atlas.txt", "format = jpg\nbuilds = web\n")
        write("backgrounds/background-1.svg", SVG)
        write("sounds/openPanel.abc", "X:1\n")
        write("sounds/music/menuMusic.abc", "X:1\n")
        write("texts/en.txt", "button_ok = OK\n")
        write("node_modules/font/Round.ttf", "")
        write("fonts/fonts.txt", "MergePro-Regular.ttf = font/Round.ttf\n")

    def commands(self, build):
        root = self.files.root
        planner = plan.Planner(root, build, root / "out", root / "work", root / "node_modules")
        return planner.plan()

    def by_comment(self, build):
        return {command.comment: command for command in self.commands(build)}

    def test_each_picture_is_drawn_alone_and_packed_only_into_its_atlas(self):
        commands = self.by_comment("web")
        root = self.files.root
        ok_button = commands["Drawing common/panels/okButton"]
        self.assertEqual(ok_button.inputs, [str(root / "art/common/panels/okButton.svg"),
                                            str(root / "art/common/atlas.txt")])
        common = commands["Packing the atlas common"]
        self.assertEqual(sorted(common.inputs), sorted([
            str(root / "work/art/common/gems/gem1.png"),
            str(root / "work/art/common/panels/okButton.png"),
            str(root / "art/common/atlas.txt"),
        ]))
        graphics = root / "out/graphics/web"
        atf = [str(graphics / f"common.{end}") for end in ("xml", "png", "atf")]
        self.assertEqual(common.outputs, atf)
        map1 = commands["Packing the atlas map1"]
        self.assertEqual(map1.outputs, [str(graphics / f"map1.{end}") for end in ("xml", "jpg")])

    def test_outputs_land_at_the_game_addresses_of_each_build(self):
        for build, expected in [
            ("web", ["graphics/web/background-1.jpg", "sounds/openPanel.mp3",
                     "sounds/music/menuMusic.mp3", "fonts/MergePro-Regular.ttf", "webData.json"]),
            ("mobile", ["graphics/mobile/background-1.jpg", "mobileData.json"]),
        ]:
            with self.subTest(build):
                outputs = {output for command in self.commands(build) for output in command.outputs}
                for path in expected:
                    self.assertIn(str(self.files.root / "out" / path), outputs)
                map1 = str(self.files.root / "out/graphics/web/map1.xml")
                self.assertEqual(build == "web", map1 in outputs)

    def test_an_atlas_of_single_pictures_in_one_build_is_a_sheet_in_the_other(self):
        write = self.files.write
        write("art/story/storyScreen1.svg", SVG)
        write("art/story/atlas.txt", "format = jpg\nformat.mobile = singles\nscale.mobile = 1\n")
        root = self.files.root
        mobile = {output for command in self.commands("mobile") for output in command.outputs}
        self.assertIn(str(root / "out/graphics/mobile/storyScreen1.jpg"), mobile)
        self.assertNotIn(str(root / "out/graphics/mobile/story.xml"), mobile)
        web = {output for command in self.commands("web") for output in command.outputs}
        self.assertIn(str(root / "out/graphics/web/story.jpg"), web)
        self.assertNotIn(str(root / "out/graphics/web/storyScreen1.jpg"), web)

    def test_a_build_draws_its_own_variant_of_a_picture(self):
        write = self.files.write
        write("art/common/map/section.svg", SVG)
        write("art/common/map/section.web.svg", SVG)
        write("art/common/map/corner.mobile.svg", SVG)
        root = self.files.root
        for build, drawn in [("web", {"map/section": "map/section.web.svg"}),
                             ("mobile", {"map/section": "map/section.svg",
                                         "map/corner": "map/corner.mobile.svg"})]:
            with self.subTest(build):
                commands = self.by_comment(build)
                found = {comment.removeprefix("Drawing common/"): command.inputs[0]
                         for comment, command in commands.items()
                         if comment.startswith("Drawing common/map/")}
                self.assertEqual(found, {name: str(root / "art/common" / svg)
                                         for name, svg in drawn.items()})

    def test_the_game_data_depends_on_every_source_of_its_sections(self):
        self.files.write("levels/001.txt", "mode = score\n")
        self.files.write("tuning/mobile/CONFIG.json", "{}")
        data = self.by_comment("mobile")["Assembling mobileData.json"]
        for name in ("levels/001.txt", "tuning/mobile/CONFIG.json", "texts/en.txt"):
            self.assertIn(str(self.files.root / name), data.inputs)

    def test_faulty_atlas_settings_are_refused_at_their_line(self):
        cases = [
            ("scale = 1", "a scale of 1.5 or more"),
            ("scale = two", '"scale" is a number of 0 or more'),
            ("padding = 1.5", '"padding" is a whole number'),
            ("format = gif", 'unknown format "gif"'),
            ("builds = web desktop", 'unknown build "desktop"'),
            ("scales = 2", 'unknown setting "scales"'),
            ("scale.phone = 2", 'unknown setting "scale.phone"'),
        ]
        for text, words in cases:
            with self.subTest(text):
                settings = f"# settings\nextrude = 1\n{text}\n"
                path = self.files.write("art/common/atlas.txt", settings)
                with self.assertRaises(ContentError) as caught:
                    self.commands("web")
                self.assertEqual((caught.exception.path, caught.exception.line), (str(path), 3))
                self.assertIn(words, caught.exception.message)

    def test_a_build_takes_its_own_setting(self):
        path = self.files.write("art/common/atlas.txt", "scale.mobile = 3\nscale = 2\n")
        for build, scale in (("mobile", 3), ("web", 2)):
            with self.subTest(build):
                settings = plan.read_settings(path, plan.ATLAS_DEFAULTS, build)
                self.assertEqual(settings["scale"], scale)

    def test_a_generated_family_is_drawn_by_one_command_into_its_atlas(self):
        self.files.write("art/game/atlas.txt", 'generate = ["particles"]\n')
        commands = self.by_comment("web")
        draw = commands["Drawing game: particles"]
        work = self.files.root / "work/art/game"
        self.assertEqual(sorted(draw.outputs), sorted(
            str(work / f"particles/{name}.png")
            for name in ("hitBoss", "showLine", "starParticle", "trailing")))
        self.assertTrue(set(draw.outputs) <= set(commands["Packing the atlas game"].inputs))

    def test_an_atlas_takes_in_the_pictures_of_the_atlases_it_includes_for_its_build(self):
        self.files.write("art/game1/atlas.txt", 'generate = ["padlock"]\n'
                                                 'includes.mobile = ["game2"]\n')
        self.files.write("art/game2/atlas.txt", 'builds = web\ngenerate = ["particles"]\n')
        self.files.write("art/game2/extra/shine.svg", SVG)
        for build, expected in (("web", 1), ("mobile", 6)):
            with self.subTest(build):
                commands = self.by_comment(build)
                pack = commands["Packing the atlas game1"]
                self.assertEqual(len(pack.inputs) - 1, expected)
                self.assertEqual(build == "web", "Packing the atlas game2" in commands)
        shine = self.by_comment("mobile")["Drawing game1/extra/shine"]
        self.assertEqual(shine.outputs, [str(self.files.root / "work/art/game1/extra/shine.png")])

    def test_an_atlas_makes_exactly_the_textures_that_it_lists(self):
        self.files.write("art/game/atlas.txt", 'generate = ["padlock"]\n')
        cases = [
            ("gems/captured\n", None, None),
            ("# list\ngems/captured\ngems/nothing\n", 3, 'no picture makes the texture '
                                                        '"gems/nothing"'),
            ("gems/captured\ngems/captured\n", 2, "listed twice"),
            ("# nothing\n", 1, 'leaves out the texture "gems/captured"'),
        ]
        for text, line, words in cases:
            with self.subTest(text):
                path = self.files.write("art/game/textures.txt", text)
                if line is None:
                    self.commands("web")
                    continue
                with self.assertRaises(ContentError) as caught:
                    self.commands("web")
                self.assertEqual((caught.exception.path, caught.exception.line), (str(path), line))
                self.assertIn(words, caught.exception.message)

    def test_unknown_families_and_atlases_are_refused_at_their_line(self):
        for text, words in (('generate = ["gems"]', 'unknown family "gems"'),
                            ('includes = ["game9"]', 'no atlas "game9"'),
                            ('generate = "bombs"', 'a list of names')):
            with self.subTest(text):
                path = self.files.write("art/game/atlas.txt", f"# settings\n{text}\n")
                with self.assertRaises(ContentError) as caught:
                    self.commands("web")
                self.assertEqual((str(caught.exception.path), caught.exception.line),
                                 (str(path), 2))
                self.assertIn(words, caught.exception.message)

    def test_the_cmake_code_quotes_what_cmake_would_expand(self):
        command = plan.Command("copy", ["out/a;b"], ["in/$x"], ['say "hi"'], "Copying")
        code = plan.cmake_code([command], [], "/usr/bin/python3", "tools/content/build.py", "/root")
        self.assertIn('OUTPUT "out/a\\;b"', code)
        self.assertIn('"in/\\$x"', code)
        self.assertIn('"say \\"hi\\""', code)


if __name__ == "__main__":
    unittest.main()
