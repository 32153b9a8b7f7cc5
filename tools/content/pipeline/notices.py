"""The notices of the work of others that the game carries, gathered into one text file.

Each line of the list names a part and where its licence text lies:

    SDL2.mobile = debian libsdl2-2.0-0
    Boost = debian libboost1.81-dev main
    M PLUS Rounded 1c, the font = npm @expo-google-fonts/m-plus-rounded-1c/LICENSE_FONT
    Fluent Emoji, the props = file fluent-emoji.txt

"debian" takes an installed package's copyright file, whole, or with "main" only its general
part: its header, the paragraph for all its files ("Files: *") and the licence texts that this
paragraph names. "npm" takes a file of an installed npm package, "file" one beside the list. A
name followed by ".web" or ".mobile" ships with that build only.
"""

import re
from pathlib import Path

from .textfile import BUILDS, read_lines, split_assignment

DEBIAN_DOCS = Path("/usr/share/doc")
KINDS = ("debian", "npm", "file")
RULE = "=" * 78
OPENING = (
    "Vovuz Azuz carries the work of others, each part under its own licence. This file gathers\n"
    "the notices of every part: its copyright lines and the full text of each licence.\n"
)
_LICENCE_NAME = re.compile(r"[A-Za-z0-9.+~_-]+")


class Part:
    def __init__(self, name, kind, source, main):
        self.name = name
        self.kind = kind
        self.source = source
        self.main = main

    def heading(self):
        if self.kind == "debian":
            return f"{self.name}\n(from the Debian package {self.source.parent.name})"
        if self.kind == "npm":
            return f"{self.name}\n(from the npm package {_npm_name(self.source)})"
        return self.name

    def text(self):
        text = self.source.read_text(encoding="utf-8", errors="replace")
        return main_licence(text) if self.main else text


def _npm_name(path):
    parts = path.parts
    at = len(parts) - 1 - parts[::-1].index("node_modules")
    first = parts[at + 1]
    return f"{first}/{parts[at + 2]}" if first.startswith("@") else first


def read_list(path, build, node_modules):
    """The parts that one build carries, in the list's order; a source that is not there fails
    at its line."""
    path = Path(path)
    parts = []
    for line in read_lines(path):
        name, value = split_assignment(line)
        stem, _, only = name.rpartition(".")
        if only in BUILDS:
            if only != build:
                continue
            name = stem
        words = value.split()
        if len(words) not in (2, 3) or words[0] not in KINDS:
            raise line.error('expected "debian PACKAGE [main]", "npm PATH" or "file NAME"')
        kind, where = words[0], words[1]
        main = words[2:] == ["main"]
        if len(words) == 3 and (kind != "debian" or not main):
            raise line.error('only a Debian package may be followed by "main"')
        if kind == "debian":
            source = DEBIAN_DOCS / where / "copyright"
            missing = f"the Debian package {where} is not installed"
        elif kind == "npm":
            source = Path(node_modules) / where
            missing = f"the npm file {where} is not installed; run npm ci"
        else:
            source = path.parent / where
            missing = f"there is no file {where} beside the list"
        if not source.is_file():
            raise line.error(missing)
        parts.append(Part(name, kind, source, main))
    return parts


def write(parts, target):
    sections = [OPENING]
    for part in parts:
        sections.append(f"{RULE}\n{part.heading()}\n{RULE}\n\n{part.text().rstrip()}\n")
    Path(target).write_text("\n".join(sections), encoding="utf-8")


def main_licence(text):
    """The general part of a machine-readable Debian copyright file: its header, the paragraph
    for all files and the stand-alone licence paragraphs that it names."""
    paragraphs = [block for block in re.split(r"\n[ \t]*\n", text.strip()) if block.strip()]
    kept = [paragraphs[0]] if paragraphs and paragraphs[0].startswith("Format:") else []
    general = next((block for block in paragraphs if _files(block) == ["*"]), None)
    if general is None:
        return text
    kept.append(general)
    names = set(_LICENCE_NAME.findall(_field(general, "License")))
    for block in paragraphs:
        if block.startswith("License:") and _field(block, "License").strip() in names:
            kept.append(block)
    return "\n\n".join(kept) + "\n"


def _field(block, name):
    """The first line of a field of a paragraph, with what follows it on that line."""
    match = re.search(rf"^{name}:[ \t]*(.*)$", block, re.MULTILINE)
    return match.group(1) if match else ""


def _files(block):
    match = re.search(r"^Files:((?:.*)(?:\n[ \t]+.*)*)", block, re.MULTILINE)
    return match.group(1).split() if match else None
