"""Reads the layout tree: where views place their elements and how their texts look.

A layout file holds branches. A line "[GiftsPanel]" opens the branch of a view; each following
"closeButton.x = 300" sets a member by its dot path below that branch. Files of the folder
"portrait" hold the portrait variants of the mobile build: their branches get "_Portrait" added.
"""

from pathlib import Path

from .textfile import parse_value, read_lines, split_assignment

PORTRAIT_SUFFIX = "_Portrait"
FOLDERS_OF_BUILD = {"web": [("web", "")], "mobile": [("mobile", ""), ("portrait", PORTRAIT_SUFFIX)]}


def read_layout(folder, build):
    """The LAYOUT section of a build from the layout folder."""
    tree = _Tree()
    for name, suffix in FOLDERS_OF_BUILD[build]:
        for path in sorted((Path(folder) / name).glob("*.txt")):
            _read_file(path, suffix, tree)
    return tree.root


def _read_file(path, suffix, tree):
    branch = None
    for line in read_lines(path):
        text = line.text.strip()
        if text.startswith("[") and text.endswith("]"):
            branch = text[1:-1].strip() + suffix
            continue
        if branch is None:
            raise line.error('a layout file starts with the branch of a view, as "[GiftsPanel]"')
        key, value = split_assignment(line)
        tree.set(line, [branch] + key.split("."), parse_value(line, value))


class _Tree:
    """Members set by path, each set once; a node that holds members holds no value."""

    def __init__(self):
        self.root = {}
        self.origins = {}

    def set(self, line, path, value):
        if any(not segment for segment in path):
            raise line.error(f'"{".".join(path[1:])}" has an empty segment')
        node = self.root
        for depth, segment in enumerate(path[:-1], start=1):
            node = node.setdefault(segment, {})
            if not isinstance(node, dict):
                raise self._clash(line, path[:depth])
        if path[-1] in node:
            raise self._clash(line, path)
        node[path[-1]] = value
        self.origins[tuple(path)] = line

    def _clash(self, line, path):
        first = self.origins.get(tuple(path))
        where = f" (set at {first.path.name}:{first.number})" if first else ""
        return line.error(f'"{".".join(path)}" is set twice{where}')
