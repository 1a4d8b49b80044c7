"""Reads data/strokes.dat (layout in tools/README.md): the reference for the program's reader."""
import struct
import zlib

import stroke_data as sd


class Strokes:
    """The characters of one stroke file; `strokes(ch)` gives [(median, commands)]."""

    def __init__(self, data):
        if len(data) < sd.HEADER.size + 4:
            raise ValueError('stroke file too short')
        magic, version, self.units, count = sd.HEADER.unpack_from(data)
        if magic != sd.MAGIC or version != sd.VERSION:
            raise ValueError('not a stroke file of version %d' % sd.VERSION)
        size, = struct.unpack_from('>I', data, sd.HEADER.size)
        try:
            self.body = zlib.decompress(data[sd.HEADER.size + 4:])
        except zlib.error as e:
            raise ValueError('stroke file body damaged: %s' % e)
        if len(self.body) != size or size < count * sd.INDEX_ENTRY.size:
            raise ValueError('stroke file body damaged')
        self.offsets = dict(sd.INDEX_ENTRY.iter_unpack(self.body[:count * sd.INDEX_ENTRY.size]))

    def characters(self):
        return [chr(c) for c in self.offsets]

    def strokes(self, ch):
        """Each stroke as (median points, [(command, points)]), or None for a missing one."""
        at = self.offsets.get(ord(ch))
        if at is None:
            return None
        body, out = self.body, []
        count, at = body[at], at + 1
        for _ in range(count):
            n, at = body[at], at + 1
            median, at = read_points(body, at, n)
            commands, = struct.unpack_from('<H', body, at)
            ops = body[at + 2:at + 2 + commands].decode('ascii')
            at += 2 + commands
            points, at = read_points(body, at, sum(sd.ARGUMENTS[op] for op in ops))
            path, i = [], 0
            for op in ops:
                path.append((op, points[i:i + sd.ARGUMENTS[op]]))
                i += sd.ARGUMENTS[op]
            out.append((median, path))
        return out


def read_varint(body, at):
    shift, v = 0, 0
    while True:
        byte = body[at]
        at += 1
        v |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return (v >> 1) ^ -(v & 1), at


def read_points(body, at, n):
    points, x, y = [], 0, 0
    for _ in range(n):
        dx, at = read_varint(body, at)
        dy, at = read_varint(body, at)
        x, y = x + dx, y + dy
        points.append((x, y))
    return points, at
