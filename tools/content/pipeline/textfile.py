"""Reading the small text formats of the content sources.

Every format is made of lines. A "#" that starts a line (after blanks) makes it a comment; blank
lines are skipped. Values are written as JSON where that is natural (numbers, true, false, null,
"quoted text", [lists] and {objects}), as 0x followed by hexadecimal digits for colours, and
anything else stands as plain text.
"""

import json
import re

from .errors import ContentError

BUILDS = ("web", "mobile")
_HEX = re.compile(r"0x[0-9a-fA-F]+")
# A JSON text, or a hexadecimal number to be written in decimal inside a list or an object.
_STRING_OR_HEX = re.compile(r'"(?:[^"\\]|\\.)*"|\b0x[0-9a-fA-F]+\b')
_NUMBER = re.compile(r"-?\d+(\.\d+)?([eE][-+]?\d+)?")


class Line:
    """One meaningful line of a source file, with where it came from."""

    def __init__(self, path, number, text):
        self.path = path
        self.number = number
        self.text = text

    def error(self, message):
        return ContentError(self.path, self.number, message)


def read_lines(path):
    """The lines of a file that are neither blank nor comments, right-trimmed."""
    with open(path, encoding="utf-8") as source:
        for number, text in enumerate(source, start=1):
            text = text.rstrip("\r\n").rstrip()
            stripped = text.strip()
            if stripped and not stripped.startswith("#"):
                yield Line(path, number, text)


def split_assignment(line, separator="="):
    """Splits "key = value" into the trimmed key and value."""
    key, found, value = line.text.partition(separator)
    key = key.strip()
    if not found or not key:
        raise line.error(f'expected "key {separator} value"')
    return key, value.strip()



def parse_value(line, text):
    """A value as written after "=": JSON, a hexadecimal colour, or plain text."""
    if _HEX.fullmatch(text):
        return int(text, 16)
    if text[:1] in '[{"' or text in ("true", "false", "null") or _NUMBER.fullmatch(text):
        try:
            return json.loads(_STRING_OR_HEX.sub(_decimal, text))
        except json.JSONDecodeError as fault:
            raise line.error(f"bad value: {fault.msg}") from None
    return text


def _decimal(match):
    token = match.group()
    return token if token.startswith('"') else str(int(token, 16))


class Settings(dict):
    """Settings by name, each remembering the line that set it, so that a check of its value
    can point there."""

    def __init__(self, path, defaults):
        super().__init__(defaults)
        self.path = path
        self.lines = {}

    def error(self, key, message):
        return ContentError(self.path, self.lines.get(key, 1), message)


def read_settings(path, defaults, build):
    """A file of "key = value" lines whose keys are those of `defaults`. A key followed by "." and
    a build's name ("scale.mobile") holds that build's own value, whatever the order of the lines.
    Returns every key's value for the build."""
    settings = Settings(path, defaults)
    own = set()
    for line in read_lines(path):
        key, value = split_assignment(line)
        name, _, only = key.partition(".")
        if name not in defaults or (only and only not in BUILDS):
            raise line.error(f'unknown setting "{key}"; known: {", ".join(sorted(defaults))}')
        if only == build or (not only and name not in own):
            settings[name] = parse_value(line, value)
            settings.lines[name] = line.number
        if only == build:
            own.add(name)
    return settings
