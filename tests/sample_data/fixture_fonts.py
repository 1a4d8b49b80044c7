"""Tiny web-font slices with known outlines, for the sample-data generator's tests."""
import io
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))

from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.pens.recordingPen import DecomposingRecordingPen  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402


def shape(seed, x0=100, x1=900):
    """Box contours plus a curved one, varied by `seed`, so every glyph differs."""
    return [('box', (x0, 0, x1, 700)), ('curve', (x0 + seed % 97, 100, x1 - seed % 53, 600))]


def draw(pen, parts):
    for kind, (x0, y0, x1, y1) in parts:
        if kind == 'box':
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y1))
            pen.lineTo((x1, y1))
            pen.lineTo((x1, y0))
            pen.closePath()
        else:  # two quadratic arcs with an implied on-curve point between their controls
            mid = (x0 + x1) // 2
            pen.moveTo((x0, y0))
            pen.qCurveTo((x0, y1), (x1, y1), (x1, y0))
            pen.lineTo((mid, y0 + 20))
            pen.closePath()


def make_slice(family, glyphs, composites=None, advances=None, upm=1000, flavor='woff',
               vertical=False):
    """A font as bytes: glyphs maps code point -> parts (see shape); composites maps
    code point -> [(component code point, dx, dy)] of glyphs in the same slice; vertical adds
    vertical metrics, as CJK fonts often have."""
    composites = composites or {}
    advances = advances or {}
    names = {cp: 'g%04X' % cp for cp in list(glyphs) + list(composites)}
    order = ['.notdef'] + [names[cp] for cp in sorted(names)]
    built = {'.notdef': TTGlyphPen(None).glyph()}
    for cp, parts in glyphs.items():
        pen = TTGlyphPen(None)
        draw(pen, parts)
        built[names[cp]] = pen.glyph()
    for cp, components in composites.items():
        pen = TTGlyphPen(built)
        for base, dx, dy in components:
            pen.addComponent(names[base], (1, 0, 0, 1, dx, dy))
        built[names[cp]] = pen.glyph()
    fb = FontBuilder(upm, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({cp: names[cp] for cp in names})
    fb.setupGlyf(built)
    glyf = fb.font['glyf']
    metrics = {}
    for name in order:
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        cp = next((c for c, n in names.items() if n == name), None)
        metrics[name] = (advances.get(cp, upm if (cp or 0) >= 0x80 else upm * 6 // 10),
                         getattr(glyph, 'xMin', 0))
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=upm * 8 // 10, descent=-upm // 5)
    fb.setupNameTable({'familyName': family, 'styleName': 'Regular',
                       'copyright': 'Copyright 2024 The %s Project Authors' % family,
                       'psName': family.replace(' ', '') + '-Regular'})
    fb.setupOS2(sTypoAscender=upm * 8 // 10, sTypoDescender=-upm // 5, usWinAscent=upm * 8 // 10,
                usWinDescent=upm // 5)
    fb.setupPost()
    if vertical:
        fb.setupVerticalMetrics({name: (upm, 0) for name in order})
        fb.setupVerticalHeader(ascent=upm // 2, descent=-upm // 2)
    fb.font.flavor = flavor
    buf = io.BytesIO()
    fb.save(buf)
    return buf.getvalue()


def outline_of(font, codepoint):
    """The decomposed drawing commands of a code point's glyph, comparable across fonts."""
    glyph_set = font.getGlyphSet()
    rec = DecomposingRecordingPen(glyph_set)
    glyph_set[font.getBestCmap()[codepoint]].draw(rec)
    return rec.value


def load(blob):
    return TTFont(io.BytesIO(blob))
