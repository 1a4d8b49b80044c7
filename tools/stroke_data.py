"""data/strokes.dat: the strokes of every character of the package in writing order, for the pen
styles (all of GB2312's hanzi among them).

Converted from the npm package hanzi-writer-data (Arphic Public License), pinned by version and
sha512 like the fonts. Per character it keeps every stroke's centre line (the package's
"medians") and its outline (the package's SVG "strokes" path), coordinates rounded to whole
units of the package's 1024-unit box. The layout is documented in tools/README.md; the reader
is stroke_reader.py.
"""
import json
import re
import struct
import tarfile
import zlib

import sample_sources as src

PIN = src.NpmFont(
    'hanzi-writer-data', '2.0.1',
    'sha512-nbQwM+MaryGoq7pBMIZLCd3lFq03nXuJuwku1+6UbjL58uU+9OULVcMkoNvNuJSoIV7f1bbPRfD4D/'
    'LQa5S7qg==',
    'cjk', 'hanzi-writer-data')
OUTPUT = 'data/strokes.dat'
LICENCE_FILE = 'licenses/ARPHICPL.TXT'
PACKAGE_LICENCE = 'package/ARPHICPL.TXT'

MAGIC = b'MQSTROKE'
VERSION = 1
UNITS = 1024
HEADER = struct.Struct('<8sHHI')  # magic, version, units per em box, character count
INDEX_ENTRY = struct.Struct('<II')  # code point, offset of its record in the body
ARGUMENTS = {'M': 1, 'L': 1, 'Q': 2, 'C': 3, 'Z': 0}  # points each path command takes

TOKEN = re.compile(r'[A-Za-z]|-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?')


class BadData(Exception):
    """A character's JSON is not what the converter understands."""


def parse_path(path):
    """[(command, [(x, y), ...])] of an SVG path of absolute M, L, Q, C and Z, rounded."""
    tokens = TOKEN.findall(path)
    commands, i = [], 0
    while i < len(tokens):
        op = tokens[i]
        if op not in ARGUMENTS:
            raise BadData('path command %r not supported' % op)
        count = ARGUMENTS[op]
        values = tokens[i + 1:i + 1 + 2 * count]
        if len(values) != 2 * count or any(v in ARGUMENTS for v in values):
            raise BadData('path command %s lacks coordinates' % op)
        points = [(quantise(values[2 * k]), quantise(values[2 * k + 1])) for k in range(count)]
        commands.append((op, points))
        i += 1 + 2 * count
    return commands


def quantise(value):
    v = round(float(value))
    if not -32768 <= v <= 32767:
        raise BadData('coordinate %s out of range' % value)
    return v


def varint(value):
    """Zigzag LEB128: small numbers of either sign take one byte."""
    v = (value << 1) ^ (value >> 63)
    out = bytearray()
    while True:
        low, v = v & 0x7F, v >> 7
        if v:
            out.append(low | 0x80)
        else:
            out.append(low)
            return bytes(out)


def points_bytes(points):
    """Each point as the difference to the one before (the first to 0, 0)."""
    out, px, py = bytearray(), 0, 0
    for x, y in points:
        out += varint(x - px) + varint(y - py)
        px, py = x, y
    return bytes(out)


def record(character):
    """The record of one character from its parsed JSON."""
    medians, strokes = character.get('medians'), character.get('strokes')
    if not isinstance(medians, list) or not isinstance(strokes, list) or \
            len(medians) != len(strokes) or not 0 < len(strokes) < 256:
        raise BadData('strokes and medians do not pair up')
    out = bytearray([len(strokes)])
    for median, path in zip(medians, strokes):
        points = [(quantise(x), quantise(y)) for x, y in median]
        commands = parse_path(path)
        if not 0 < len(points) < 256 or not 0 < len(commands) < 65536:
            raise BadData('stroke of %d median points, %d path commands'
                          % (len(points), len(commands)))
        out.append(len(points))
        out += points_bytes(points)
        out += struct.pack('<H', len(commands))
        out += ''.join(op for op, _ in commands).encode('ascii')
        out += points_bytes([p for _, ps in commands for p in ps])
    return bytes(out)


def file_bytes(characters):
    """The whole file from {character: parsed JSON}; sorted by code point, so deterministic."""
    codes = sorted(ord(c) for c in characters)
    records, offsets, at = [], [], INDEX_ENTRY.size * len(codes)
    for code in codes:
        try:
            blob = record(characters[chr(code)])
        except (BadData, TypeError, ValueError) as e:
            raise SystemExit('strokes: cannot convert %s (U+%04X): %s' % (chr(code), code, e))
        offsets.append(at)
        records.append(blob)
        at += len(blob)
    body = b''.join(INDEX_ENTRY.pack(c, o) for c, o in zip(codes, offsets)) + b''.join(records)
    # The body is stored the way Qt's qUncompress() reads it: its size big-endian, then zlib.
    packed = struct.pack('>I', len(body)) + zlib.compress(body, 9)
    return HEADER.pack(MAGIC, VERSION, UNITS, len(codes)) + packed


def character_of(member_name):
    """The character a member such as package/张.json holds, or None for the package's other files."""
    if not member_name.startswith('package/') or not member_name.endswith('.json'):
        return None
    stem = member_name[len('package/'):-len('.json')]
    return stem if len(stem) == 1 and ord(stem) > 0x7F else None


def read_package(path):
    """({character: parsed JSON} of every character, the package's licence text) from the tarball.
    """
    found, licence = {}, None
    with tarfile.open(path, 'r:gz') as tar:
        for member in tar:
            if not member.isfile():
                continue
            char = character_of(member.name)
            if char is not None:
                try:
                    found[char] = json.load(tar.extractfile(member))
                except ValueError as e:
                    raise SystemExit('strokes: %s is not JSON: %s' % (member.name, e))
            elif member.name == PACKAGE_LICENCE:
                licence = tar.extractfile(member).read()
    if licence is None:
        raise SystemExit('strokes: %s carries no %s' % (path, PACKAGE_LICENCE))
    return found, licence


def build(tarball, required):
    """(relative path, bytes) of the stroke file and of its licence text, unaltered.

    Every character of the package is converted; each of `required` (GB2312's hanzi) must be one.
    """
    found, licence = read_package(tarball)
    missing = [c for c in required if c not in found]
    if missing:
        raise SystemExit('strokes: %s@%s has no data for %d characters (%s)'
                         % (PIN.package, PIN.version, len(missing), ''.join(missing[:20])))
    return [(OUTPUT, file_bytes(found)), (LICENCE_FILE, licence)]


def readme_lines():
    return [
        '',
        '%s: the strokes of every character of the package (GB2312 and beyond) in writing order'
        % OUTPUT,
        '(their centre lines and outlines, the "medians" and "strokes" fields, rounded to whole',
        'units), converted from the npm package %s@%s; Arphic Public License, text %s'
        % (PIN.package, PIN.version, LICENCE_FILE.split('/')[-1]),
        '(unaltered).',
        '%s：包中每个汉字（GB2312 及其以外）按笔顺的笔画（中线与轮廓），转换自 npm 包 %s@%s（Arphic Public License）。'
        % (OUTPUT, PIN.package, PIN.version),
    ]
