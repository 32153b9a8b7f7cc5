"""A reader of AMF3 values, enough for the player's local store: the plain kinds, texts, dates,
lists, objects and byte arrays, with their references."""

import struct


class Damaged(Exception):
    pass


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0
        self.texts = []
        self.objects = []
        self.traits = []

    def byte(self):
        if self.at >= len(self.data):
            raise Damaged('the value is cut short')
        self.at += 1
        return self.data[self.at - 1]

    def take(self, count):
        if self.at + count > len(self.data):
            raise Damaged('the value is cut short')
        self.at += count
        return self.data[self.at - count:self.at]

    def u29(self):
        value = 0
        for _ in range(3):
            byte = self.byte()
            value = (value << 7) | (byte & 0x7f)
            if not byte & 0x80:
                return value
        return (value << 8) | self.byte()

    def text(self):
        header = self.u29()
        if not header & 1:
            return self.texts[header >> 1]
        text = self.take(header >> 1).decode('utf-8')
        if text:
            self.texts.append(text)
        return text

    def reference(self):
        """The header of a value that may stand for an earlier one: (inline, number)."""
        header = self.u29()
        if not header & 1:
            return False, self.objects[header >> 1]
        return True, header >> 1

    def value(self):
        marker = self.byte()
        if marker in (0, 1):
            return None
        if marker in (2, 3):
            return marker == 3
        if marker == 4:
            number = self.u29()
            return number - (1 << 29) if number & (1 << 28) else number
        if marker == 5:
            return struct.unpack('>d', self.take(8))[0]
        if marker == 6:
            return self.text()
        if marker == 8:
            inline, found = self.reference()
            if not inline:
                return found
            date = {'date': struct.unpack('>d', self.take(8))[0]}
            self.objects.append(date)
            return date
        if marker == 9:
            return self.array()
        if marker == 10:
            return self.object()
        if marker == 12:
            inline, found = self.reference()
            if not inline:
                return found
            content = self.take(found)
            self.objects.append(content)
            return content
        raise Damaged(f'no value of kind {marker} is kept in the store')

    def array(self):
        inline, found = self.reference()
        if not inline:
            return found
        members = {}
        self.objects.append(members)
        while True:
            key = self.text()
            if not key:
                break
            members[key] = self.value()
        dense = [self.value() for _ in range(found)]
        if members:
            members.update(enumerate(dense))
            return members
        self.objects[-1] = dense
        return dense

    def object(self):
        header = self.u29()
        if not header & 1:
            return self.objects[header >> 1]
        if not header & 2:
            dynamic, names = self.traits[header >> 2]
        else:
            if header & 4:
                raise Damaged('an externalisable object is not kept in the store')
            dynamic = bool(header & 8)
            self.text()
            names = [self.text() for _ in range(header >> 4)]
            self.traits.append((dynamic, names))
        members = {}
        self.objects.append(members)
        for name in names:
            members[name] = self.value()
        while dynamic:
            key = self.text()
            if not key:
                break
            members[key] = self.value()
        return members


def read(data):
    """The one value that the bytes hold; Damaged when they hold anything else."""
    reader = Reader(data)
    try:
        value = reader.value()
    except (IndexError, UnicodeDecodeError) as failure:
        raise Damaged(str(failure)) from failure
    if reader.at != len(data):
        raise Damaged('bytes follow the value')
    return value
