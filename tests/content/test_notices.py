"""Gathering the notices: which parts a build carries, where their texts come from, and the
general part of a Debian copyright file."""

import unittest
from unittest import mock

from support import Files

from pipeline import notices
from pipeline.errors import ContentError

COPYRIGHT = """\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: widgets

Files: *
Copyright: 2020 The Widget Makers
License: Calm-1.0 or Plain

Files: tests/*
Copyright: 2019 Someone Else
License: Noisy

License: Calm-1.0
 Use it calmly.
 .
 And keep this notice.

License: Noisy
 Shout about it.

License: Plain
 Plain words.
"""


class NoticesTest(unittest.TestCase):
    def setUp(self):
        self.files = Files(self)
        self.docs = self.files.root / "doc"
        self.files.write("doc/libwidget1/copyright", COPYRIGHT)
        self.files.write("node_modules/@fonts/round/LICENSE", "Round font licence")
        patch = mock.patch.object(notices, "DEBIAN_DOCS", self.docs)
        patch.start()
        self.addCleanup(patch.stop)

    def read(self, text, build):
        listing = self.files.write("content/notices.txt", text)
        self.files.write("content/emoji.txt", "Emoji licence")
        return notices.read_list(listing, build, self.files.root / "node_modules")

    def test_each_build_carries_its_own_parts_from_their_sources(self):
        text = """
            Round, the font = npm @fonts/round/LICENSE
            Emoji = file emoji.txt
            Widgets.mobile = debian libwidget1
            Widgets, general.web = debian libwidget1 main
            """
        for build, expected in (("mobile", ["Round, the font", "Emoji", "Widgets"]),
                                ("web", ["Round, the font", "Emoji", "Widgets, general"])):
            with self.subTest(build=build):
                parts = self.read(text, build)
                self.assertEqual([part.name for part in parts], expected)
                target = self.files.root / f"{build}.txt"
                notices.write(parts, target)
                written = target.read_text()
                self.assertIn("(from the npm package @fonts/round)\n", written)
                self.assertIn("(from the Debian package libwidget1)\n", written)
                for licence in ("Round font licence", "Emoji licence", "Use it calmly."):
                    self.assertIn(licence, written)
                self.assertEqual("Shout about it." in written, build == "mobile")

    def test_a_missing_source_or_a_bad_line_fails_at_its_line(self):
        for line, message in (("Gone = debian libgone0", "libgone0 is not installed"),
                              ("Gone = npm gone/LICENSE", "run npm ci"),
                              ("Gone = file gone.txt", "no file gone.txt"),
                              ("Odd = pip widgets", "expected"),
                              ("Odd = npm @fonts/round/LICENSE main", "only a Debian package")):
            with self.subTest(line=line):
                with self.assertRaises(ContentError) as raised:
                    self.read(f"Round = npm @fonts/round/LICENSE\n{line}\n", "web")
                self.assertIn(":2:", str(raised.exception))
                self.assertIn(message, str(raised.exception))

    def test_the_general_part_keeps_the_header_all_files_and_their_licences(self):
        general = notices.main_licence(COPYRIGHT)
        self.assertIn("Upstream-Name: widgets", general)
        self.assertIn("2020 The Widget Makers", general)
        self.assertIn("Use it calmly.\n .\n And keep this notice.", general)
        self.assertIn("Plain words.", general)
        self.assertNotIn("Someone Else", general)
        self.assertNotIn("Shout about it.", general)


if __name__ == "__main__":
    unittest.main()
