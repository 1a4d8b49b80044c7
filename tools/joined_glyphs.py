"""Joined compound-surname glyphs: the two characters of 欧阳, 司马, … as one signed unit.

Each character is drawn from the font's own outline, narrowed to about 60-65 % of its width,
the second reaching slightly into the first, both on the font's baseline (heights unchanged), the
pair's ink about one em wide and centred in a cell one em wide. Characters much narrower or wider
than usual are narrowed less or more (within SCALE_RANGE), so the unit keeps about that width.
"""
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen

SCALE_RANGE = (0.55, 0.75)  # how much of its width each character keeps, at the extremes
INK_WIDTH = 0.96            # em: the pair's ink width aimed at (60-65 % for usual widths)
OVERLAP = 0.05              # em: how far the second character reaches into the first
ADVANCE = 1.0               # em: the joined glyph is as wide as one character


def outline(glyph_set, glyph_name):
    rec = DecomposingRecordingPen(glyph_set)
    glyph_set[glyph_name].draw(rec)
    bounds = BoundsPen(glyph_set)
    rec.replay(bounds)
    return rec, bounds.bounds


def layout(box_a, box_b, upm, side=None):
    """(scale, x offset of a, x offset of b, advance) placing the two ink boxes side by side.

    The pair is centred in a one-em cell, or, given `side` in em, set with that much air on
    either side of its ink, like the hanzi of a font whose spacing was tightened.
    """
    width_a, width_b = box_a[2] - box_a[0], box_b[2] - box_b[0]
    overlap = OVERLAP * upm
    lo, hi = SCALE_RANGE
    scale = (INK_WIDTH * upm + overlap) / max(1.0, width_a + width_b)
    scale = min(hi, max(lo, scale))
    ink = scale * (width_a + width_b) - overlap
    if side is None:
        advance = round(ADVANCE * upm)
        left = (advance - ink) / 2
    else:
        left = round(side * upm)
        advance = round(ink + 2 * left)
    right = left + scale * width_a - overlap
    return scale, left - box_a[0] * scale, right - box_b[0] * scale, advance


def joined_glyph(glyph_set, name_a, name_b, upm, side=None):
    """(glyph, advance) of the pair as one simple TrueType glyph; None if either has no ink."""
    (rec_a, box_a), (rec_b, box_b) = outline(glyph_set, name_a), outline(glyph_set, name_b)
    if box_a is None or box_b is None:
        return None
    scale, dx_a, dx_b, advance = layout(box_a, box_b, upm, side)
    pen = TTGlyphPen(None)
    rec_a.replay(TransformPen(pen, (scale, 0, 0, 1, dx_a, 0)))
    rec_b.replay(TransformPen(pen, (scale, 0, 0, 1, dx_b, 0)))
    glyph = pen.glyph()
    glyph.recalcBounds(None)
    return glyph, advance


def add_joined_glyphs(font, pairs, first_codepoint, side=None):
    """Map first_codepoint + i to the joined glyph of pairs[i]; returns how many were added.

    side: air on either side of the ink in em, for a font whose hanzi were set tight.
    Leaves every existing glyph undecoded: bounds, hmtx and maxp are updated for the new glyphs
    alone, so save the font with recalcBBoxes off.
    """
    upm = font['head'].unitsPerEm
    cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()
    glyf, hmtx, maxp, head = font['glyf'], font['hmtx'], font['maxp'], font['head']
    order = list(font.getGlyphOrder())
    made = []
    for i, pair in enumerate(pairs):
        if not all(ord(c) in cmap for c in pair):
            continue
        result = joined_glyph(glyph_set, cmap[ord(pair[0])], cmap[ord(pair[1])], upm, side)
        if result:
            made.append((first_codepoint + i, 'uni%04X' % (first_codepoint + i)) + result)
    order += [m[1] for m in made]
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    for codepoint, name, glyph, advance in made:
        glyf.glyphs[name] = glyph
        hmtx[name] = (advance, glyph.xMin)
        maxp.maxContours = max(maxp.maxContours, glyph.numberOfContours)
        maxp.maxPoints = max(maxp.maxPoints, len(glyph.coordinates))
        head.xMin, head.yMin = min(head.xMin, glyph.xMin), min(head.yMin, glyph.yMin)
        head.xMax, head.yMax = max(head.xMax, glyph.xMax), max(head.yMax, glyph.yMax)
        for table in font['cmap'].tables:
            if table.isUnicode():
                table.cmap[codepoint] = name
    maxp.numGlyphs = len(order)
    if made:
        font['OS/2'].ulUnicodeRange2 |= 1 << 28  # announce Private Use Area coverage
    return len(made)
