import unittest

from support import Files

from pipeline import layout, textfile
from pipeline.errors import ContentError


class ValueTest(unittest.TestCase):
    def test_values_are_json_hexadecimal_or_text(self):
        line = textfile.Line("layout.txt", 1, "")
        cases = [
            ("12", 12),
            ("-1.5", -1.5),
            ("0xff00ff", 0xFF00FF),
            ("true", True),
            ("null", None),
            ("Merge Pro", "Merge Pro"),
            ("12 px", "12 px"),
            ('"  spaced "', "  spaced "),
            ("[0x10, 2, \"0x10\"]", [16, 2, "0x10"]),
            ('{"color": 0x7a3d12, "font": "Merge Pro"}', {"color": 0x7A3D12, "font": "Merge Pro"}),
        ]
        for text, value in cases:
            with self.subTest(text):
                self.assertEqual(textfile.parse_value(line, text), value)

    def test_broken_json_is_refused_at_its_line(self):
        with self.assertRaises(ContentError) as caught:
            textfile.parse_value(textfile.Line("layout.txt", 7, ""), "[1, 2")
        self.assertEqual(str(caught.exception)[:13], "layout.txt:7:")


class LayoutTest(unittest.TestCase):
    def setUp(self):
        self.files = Files(self)
        self.files.write(
            "layout/mobile/panels.txt",
            """
            [GiftsPanel]
            closeButton.x = 300
            closeButton.y = 20
            txtTitle = {"font": "Merge Pro", "size": 24}
            txtTitle.color = 0x7a3d12
            """,
        )
        self.files.write("layout/portrait/panels.txt", "[GiftsPanel]\ncloseButton.x = 200\n")
        self.files.write("layout/web/panels.txt", "[GiftsPanel]\ncloseButton.x = 250\n")

    def test_branches_take_their_members_and_portrait_files_their_own_branch(self):
        mobile = layout.read_layout(self.files.root / "layout", "mobile")
        self.assertEqual(mobile["GiftsPanel"]["closeButton"], {"x": 300, "y": 20})
        title = {"font": "Merge Pro", "size": 24, "color": 0x7A3D12}
        self.assertEqual(mobile["GiftsPanel"]["txtTitle"], title)
        self.assertEqual(mobile["GiftsPanel_Portrait"], {"closeButton": {"x": 200}})
        web = layout.read_layout(self.files.root / "layout", "web")
        self.assertEqual(web, {"GiftsPanel": {"closeButton": {"x": 250}}})

    def test_a_member_set_twice_or_outside_a_branch_is_refused(self):
        cases = [
            ("twice", "[A]\nb.x = 1\nb.x = 2\n", 3, '"A.b.x" is set twice (set at bad.txt:2)'),
            ("below a value", "[A]\nb = 1\nb.x = 2\n", 3, '"A.b" is set twice (set at bad.txt:2)'),
            ("no branch", "b.x = 1\n", 1, "starts with the branch"),
            ("empty segment", "[A]\nb..x = 1\n", 2, "empty segment"),
        ]
        for name, text, line, words in cases:
            with self.subTest(name):
                self.files.write("layout/web/bad.txt", text)
                with self.assertRaises(ContentError) as caught:
                    layout.read_layout(self.files.root / "layout", "web")
                self.assertEqual(caught.exception.line, line)
                self.assertIn(words, caught.exception.message)


if __name__ == "__main__":
    unittest.main()
