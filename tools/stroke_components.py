#!/usr/bin/python3
"""Which strokes of a character make which of its components: the table beside the stroke data.

Converted by hand, once, from the Make Me a Hanzi dictionary (dictionary.txt, LGPL-3.0-or-later),
which no package registry the build reaches carries; the converted table and the licence texts are
committed under assets/stroke-components/, and the sample-data step only copies them into the
program folder. Run:

    /usr/bin/python3 tools/stroke_components.py FOLDER_WITH_DICTIONARY [OUT_FOLDER]

A dictionary.txt whose sha256 is not SOURCE_SHA256 is refused. The table's layout is in
tools/README.md; `parse_table` reads it back.
"""
import hashlib
import json
import os
import sys

SOURCE_NAME = 'dictionary.txt'
SOURCE_ORIGIN = 'Make Me a Hanzi dictionary.txt (commit 618dbab8, 2018-10-16)'
SOURCE_SHA256 = '744bb05d5b0742e9ee35c37791f94d56a173349b3367569e7ca11e510364d203'
LICENCE_TEXTS = ('COPYING', 'LGPL')  # copied unaltered

HERE = os.path.dirname(os.path.abspath(__file__))
COMMITTED = os.path.join(HERE, '..', 'assets', 'stroke-components')
TABLE_NAME = 'components.txt'
OUTPUT = 'data/stroke-components.txt'
LICENCE_FILES = {'COPYING': 'licenses/stroke-components-COPYING.txt',
                 'LGPL': 'licenses/stroke-components-LGPL.txt'}

NONE = '-'  # a stroke that belongs to no component
THREE_PARTS = '⿲⿳'


class BadData(Exception):
    """A dictionary entry or a table line is not what the converter understands."""


def is_operator(ch):
    """An ideographic description character (⿰ ⿱ … ⿻)."""
    return 0x2FF0 <= ord(ch) <= 0x2FFB


def leaf_paths(decomposition):
    """The path ([] for the whole, [1, 0] for the first part of the second) of every component
    (every character of the decomposition that is no ⿰-like operator), in order."""
    paths = []

    def walk(at, path):
        if at >= len(decomposition):
            raise BadData('decomposition %r ends early' % decomposition)
        if not is_operator(decomposition[at]):
            paths.append(path)
            return at + 1
        at += 1
        for part in range(3 if decomposition[at - 1] in THREE_PARTS else 2):
            at = walk(at, path + [part])
        return at

    if walk(0, []) != len(decomposition):
        raise BadData('decomposition %r has more than one whole' % decomposition)
    return paths


def table_line(entry):
    """character TAB decomposition TAB one character per stroke: its component's index, or -."""
    char, decomposition, matches = entry['character'], entry['decomposition'], entry['matches']
    if len(char) != 1 or not decomposition or any(c in '\t\n\r' for c in decomposition):
        raise BadData('character %r, decomposition %r' % (char, decomposition))
    paths = leaf_paths(decomposition)
    if len(paths) > 10 or not isinstance(matches, list) or not matches:
        raise BadData('%d components, %r' % (len(paths), matches))
    marks = ''
    for match in matches:
        if match is None:
            marks += NONE
        elif match in paths:
            marks += str(paths.index(match))
        else:
            raise BadData('stroke matched to %r, no component of %s' % (match, decomposition))
    return '%s\t%s\t%s' % (char, decomposition, marks)


def header(sha256):
    return [
        '# Which strokes make which component, for each character with stroke data.',
        '# Converted from %s, sha256 %s;' % (SOURCE_ORIGIN, sha256),
        '# LGPL-3.0-or-later (COPYING, LGPL). Modified: only each character, its decomposition',
        '# and its strokes\' components kept, one line a character, sorted by code point.',
        '# A line: character TAB decomposition TAB a mark per stroke in writing order: the index',
        '# of the stroke\'s component (0 = the first non-operator character of the decomposition),',
        '# or - for a stroke of no component.',
    ]


def convert(source, expected=SOURCE_SHA256):
    """The table's bytes from dictionary.txt's bytes; refuses a source of another sha256."""
    sha256 = hashlib.sha256(source).hexdigest()
    if sha256 != expected:
        raise SystemExit('stroke-components: %s has sha256 %s, expected %s; not converted'
                         % (SOURCE_NAME, sha256, expected))
    lines = {}
    for number, text in enumerate(source.decode('utf-8').splitlines(), 1):
        try:
            entry = json.loads(text)
            if ord(entry['character']) in lines:
                raise BadData('%s a second time' % entry['character'])
            lines[ord(entry['character'])] = table_line(entry)
        except (BadData, ValueError, KeyError, TypeError) as e:
            raise SystemExit('stroke-components: %s line %d: %s' % (SOURCE_NAME, number, e))
    body = header(sha256) + [lines[code] for code in sorted(lines)]
    return ('\n'.join(body) + '\n').encode('utf-8')


def parse_table(data):
    """{character: (decomposition, [component], [component index or None per stroke])}."""
    table = {}
    for number, text in enumerate(data.decode('utf-8').splitlines(), 1):
        if text.startswith('#'):
            continue
        parts = text.split('\t')
        if len(parts) != 3 or len(parts[0]) != 1 or not parts[2]:
            raise BadData('line %d: %r' % (number, text))
        char, decomposition, marks = parts
        components = [c for c in decomposition if not is_operator(c)]
        strokes = [None if m == NONE else int(m) for m in marks]
        if any(i is not None and i >= len(components) for i in strokes):
            raise BadData('line %d: a stroke of a component %s lacks' % (number, decomposition))
        table[char] = (decomposition, components, strokes)
    return table


def build():
    """(relative path, bytes) of the committed table and its licence texts, for the program folder.
    """
    files = [(OUTPUT, TABLE_NAME)] + [(rel, name) for name, rel in LICENCE_FILES.items()]
    out = []
    for rel, name in files:
        with open(os.path.join(COMMITTED, name), 'rb') as f:
            out.append((rel, f.read()))
    return out


def inputs():
    """The committed files whose change must make the sample data again."""
    return [os.path.join(COMMITTED, n) for n in (TABLE_NAME,) + LICENCE_TEXTS]


def readme_lines():
    return [
        '',
        '%s: for each character with stroke data, its decomposition and the component each'
        % OUTPUT,
        'stroke belongs to (only those fields kept), converted from %s,' % SOURCE_ORIGIN,
        'sha256 %s;' % SOURCE_SHA256,
        'LGPL-3.0-or-later, texts %s and %s (unaltered).'
        % tuple(os.path.basename(LICENCE_FILES[n]) for n in LICENCE_TEXTS),
        '%s：每个有笔画数据的汉字的部件拆分及每一笔所属的部件，转换自 Make Me a Hanzi 的 '
        'dictionary.txt（LGPL-3.0-or-later，仅保留上述字段）。' % OUTPUT,
    ]


def main(argv):
    if len(argv) not in (2, 3) or argv[1].startswith('-'):
        raise SystemExit('usage: /usr/bin/python3 %s FOLDER_WITH_DICTIONARY [OUT_FOLDER]' % argv[0])
    source_dir, out_dir = argv[1], argv[2] if len(argv) == 3 else COMMITTED
    with open(os.path.join(source_dir, SOURCE_NAME), 'rb') as f:
        table = convert(f.read())
    os.makedirs(out_dir, exist_ok=True)
    outputs = [(TABLE_NAME, table)]
    for name in LICENCE_TEXTS:
        with open(os.path.join(source_dir, name), 'rb') as f:
            outputs.append((name, f.read()))
    for name, data in outputs:
        with open(os.path.join(out_dir, name), 'wb') as f:
            f.write(data)
        print('  %-16s %9d bytes' % (name, len(data)))
    print('stroke components: %d characters -> %s' % (len(parse_table(table)), out_dir))


if __name__ == '__main__':
    main(sys.argv)
