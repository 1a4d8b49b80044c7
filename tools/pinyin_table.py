"""data/pinyin.dat: the common toneless reading of every CJK ideograph, for English names.

The readings come from the dictionary of Debian's golang-github-mozillazg-go-pinyin-dev (MIT),
whose first reading of a character is its most common one. The program reads the file only when
it first turns a Chinese name into pinyin.
"""
import gzip
import re
import unicodedata

PACKAGE = 'golang-github-mozillazg-go-pinyin-dev'
SOURCE = '/usr/share/gocode/src/github.com/mozillazg/go-pinyin/pinyin_dict.go'
COPYRIGHT = '/usr/share/doc/%s/copyright' % PACKAGE
CHANGELOG = '/usr/share/doc/%s/changelog.Debian.gz' % PACKAGE
LICENCE_FILE = 'licenses/%s.txt' % PACKAGE
OUTPUT = 'data/pinyin.dat'

ENTRY = re.compile(r'^\s*0x([0-9A-Fa-f]+):\s*"([^"]*)"', re.M)
DIAERESIS = '\u0308'


def is_ideograph(codepoint):
    """〇, CJK Unified Ideographs, Extension A, the Compatibility Ideographs and the supplementary
    planes' extensions: the characters a given name may be written with."""
    return (codepoint == 0x3007 or 0x3400 <= codepoint <= 0x4DBF or
            0x4E00 <= codepoint <= 0x9FFF or
            0xF900 <= codepoint <= 0xFAFF or 0x20000 <= codepoint <= 0x3FFFF)


def parse_dictionary(text):
    """{code point: [readings with tone marks]} from the Go source's map literal."""
    return {int(code, 16): [r for r in readings.split(',') if r]
            for code, readings in ENTRY.findall(text)}


def toneless(reading):
    """The reading without its tone mark; ü keeps its dots, as names write it (Lü)."""
    kept = ''.join(c for c in unicodedata.normalize('NFD', reading)
                   if not unicodedata.combining(c) or c == DIAERESIS)
    return unicodedata.normalize('NFC', kept).lower()


def table_lines(dictionary, chars):
    """One line a reading, the characters that take it as their common one after a space.

    Returns (lines, characters of `chars` the dictionary has no reading for).
    """
    by_reading = {}
    missing = []
    for c in chars:
        readings = dictionary.get(ord(c))
        if not readings:
            missing.append(c)
            continue
        by_reading.setdefault(toneless(readings[0]), []).append(c)
    lines = ['%s %s' % (r, ''.join(cs)) for r, cs in sorted(by_reading.items())]
    return lines, missing


def table_bytes(dictionary, chars):
    """The file's UTF-8 text; every character must have a reading."""
    lines, missing = table_lines(dictionary, chars)
    if missing:
        raise SystemExit('pinyin: no reading for %d characters (%s)'
                         % (len(missing), ''.join(missing[:20])))
    return ('\n'.join(lines) + '\n').encode('utf-8')


def package_version():
    """The Debian version the table was converted from, for the licences' README."""
    try:
        with gzip.open(CHANGELOG, 'rt', encoding='utf-8') as f:
            first = f.readline()
    except OSError:
        return 'unknown version'
    match = re.search(r'\(([^)]+)\)', first)
    return match.group(1) if match else 'unknown version'


def table_chars(dictionary, required):
    """Every ideograph the dictionary reads, in code point order; each of `required` must be one.
    """
    chars = [chr(cp) for cp in sorted(dictionary) if is_ideograph(cp) and dictionary[cp]]
    have = set(chars)
    return chars + [c for c in required if c not in have]  # the missing stop the build


def build(required):
    """(relative path, bytes) of the table and of its licence text, unaltered.

    required: the characters that must have a reading (GB2312's hanzi).
    """
    with open(SOURCE, encoding='utf-8') as f:
        dictionary = parse_dictionary(f.read())
    chars = table_chars(dictionary, required)
    with open(COPYRIGHT, 'rb') as f:
        licence = f.read()
    return [(OUTPUT, table_bytes(dictionary, chars)), (LICENCE_FILE, licence)]


def readme_lines():
    return [
        '',
        '%s: the most common reading of each CJK ideograph, tone marks removed, converted from'
        % OUTPUT,
        'pinyin_dict.go of the Debian package %s %s (go-pinyin, MIT);' % (PACKAGE,
                                                                        package_version()),
        'licence text %s.' % LICENCE_FILE.split('/')[-1],
        '%s：各中日韩统一表意文字的常用读音（去声调），转换自 Debian 包 %s 的 pinyin_dict.go（MIT）。'
        % (OUTPUT, PACKAGE),
    ]
