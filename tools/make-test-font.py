#!/usr/bin/python3
"""Build a tiny TrueType font of solid boxes with exactly known metrics, for tests.

Usage: /usr/bin/python3 tools/make-test-font.py OUT.ttf --family NAME [--glyphs TEXT] [--slim]

unitsPerEm 1000, ascent 800, descent 200, line gap 0 (hhea, OS/2 typo and win all agree).
  ASCII characters:      advance 600,  box x 50..550,  y 0..700
  other characters:      advance 1000, box x 100..900, y 0..700 (--slim: x 400..600)
  U+E000..U+F8FF (PUA):  advance 1100, two boxes x 50..500 and 600..1050, y 0..700
  space (always added):  advance 600, no outline;  .notdef: advance 500, no outline
TEXT is the string whose characters get glyphs; "U+XXXX" (exactly 4 hex digits) inside it
stands for that BMP code point; write other characters literally.
Default TEXT: 张三李四王五欧阳某印之ABCSmith plus U+E000.
"""
import argparse
import re
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

DEFAULT_GLYPHS = '张三李四王五欧阳某印之ABCSmithU+E000'
FIXED_TIME = 0x7C259DC0  # 2021-01-01 in head's 1904 epoch, so output bytes never change


def parse_glyphs(text):
    codepoints = []
    for token in re.findall(r'U\+[0-9A-Fa-f]{4}|.', text, flags=re.S):
        cp = int(token[2:], 16) if len(token) > 1 else ord(token)
        if cp not in codepoints:
            codepoints.append(cp)
    return codepoints


def boxes_for(cp, slim=False):
    """(advance, list of (xMin, yMin, xMax, yMax)) for one code point."""
    if cp == 0x20:
        return 600, []
    if cp < 0x80:
        return 600, [(50, 0, 550, 700)]
    if 0xE000 <= cp <= 0xF8FF:
        return 1100, [(50, 0, 500, 700), (600, 0, 1050, 700)]
    return 1000, [(400, 0, 600, 700) if slim else (100, 0, 900, 700)]


def draw(boxes):
    pen = TTGlyphPen(None)
    for x0, y0, x1, y1 in boxes:
        pen.moveTo((x0, y0))  # clockwise, as TrueType outer contours must be
        pen.lineTo((x0, y1))
        pen.lineTo((x1, y1))
        pen.lineTo((x1, y0))
        pen.closePath()
    return pen.glyph()


def build(out, family, text, slim=False):
    codepoints = parse_glyphs(text)
    if 0x20 not in codepoints:
        codepoints.append(0x20)
    names = ['.notdef'] + ['uni%04X' % cp if cp <= 0xFFFF else 'u%05X' % cp for cp in codepoints]
    glyphs, metrics = {'.notdef': draw([])}, {'.notdef': (500, 0)}
    for cp, name in zip(codepoints, names[1:]):
        advance, boxes = boxes_for(cp, slim)
        glyphs[name] = draw(boxes)
        metrics[name] = (advance, boxes[0][0] if boxes else 0)

    fb = FontBuilder(1000, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(dict(zip(codepoints, names[1:])))
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200, lineGap=0)
    ps = re.sub(r'[^A-Za-z0-9-]', '', family) or 'TestFont'
    fb.setupNameTable({'familyName': family, 'styleName': 'Regular', 'fullName': family,
                       'psName': ps, 'uniqueFontIdentifier': 'MoqianTest:' + ps,
                       'version': 'Version 1.000'})
    fb.setupOS2(version=4, sTypoAscender=800, sTypoDescender=-200, sTypoLineGap=0, usWinAscent=800,
                usWinDescent=200, sxHeight=700, sCapHeight=700, usWeightClass=400,
                fsSelection=0x40 | 0x80, achVendID='MQTS')
    fb.setupPost()
    fb.updateHead(created=FIXED_TIME, modified=FIXED_TIME)
    fb.save(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('out')
    parser.add_argument('--family', required=True)
    parser.add_argument('--glyphs', default=DEFAULT_GLYPHS, metavar="TEXT")
    parser.add_argument('--slim', action='store_true', help='narrow boxes for non-ASCII glyphs')
    args = parser.parse_args()
    build(args.out, args.family, args.glyphs, args.slim)


if __name__ == '__main__':
    sys.exit(main())
