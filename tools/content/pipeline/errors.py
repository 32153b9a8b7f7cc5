"""The one kind of error of the content build: a fault in a source, with its place."""

import os


class ContentError(Exception):
    """A fault in a content source. Its text starts with the file and line, as compilers print
    them, so that an editor can jump there."""

    def __init__(self, path, line, message):
        self.path = str(path)
        self.line = line
        self.message = message
        super().__init__(f"{shown_path(path)}:{line}: {message}")


def shown_path(path):
    """The path as a person reads it: relative to the working folder when it lies below it."""
    path = str(path)
    relative = os.path.relpath(path)
    return path if relative.startswith("..") else relative
