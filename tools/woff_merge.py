"""Merge the unicode-range slices of one web font back into a single TrueType font.

A font package for the web ships one face as many small WOFF files, each holding the glyphs of
some code points. The slice that holds "A" becomes the base (it carries the names, metrics and
Latin layout tables); every code point of the other slices that the base lacks is drawn through a
decomposing pen into a new simple glyph (composites flattened, outlines otherwise unchanged) and
added to glyf, hmtx, cmap and the glyph order. maxp and the bounding boxes are recomputed when the
font is compiled.
"""
import io
import struct

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4, cmap_format_12

VERTICAL_TABLES = ('vhea', 'vmtx', 'VORG')


def load(blob):
    """A TTFont from WOFF, WOFF2 or plain sfnt bytes."""
    return TTFont(io.BytesIO(blob), recalcTimestamp=False)


def pick_base(slices):
    """Index of the slice holding "A" (the Latin one when several do); the first slice if none."""
    holding = [i for i, (name, font) in enumerate(slices) if 0x41 in font.getBestCmap()]
    if not holding:
        return 0
    latin = [i for i in holding if slices[i][0].endswith('-latin-400-normal.woff')]
    return (latin or holding)[0]


def glyph_name_for(codepoint, taken):
    name = 'uni%04X' % codepoint if codepoint <= 0xFFFF else 'u%05X' % codepoint
    base, n = name, 1
    while name in taken:
        name = '%s.%d' % (base, n)
        n += 1
    return name


def flattened(glyph_set, name):
    """The glyph as one simple TrueType glyph: components drawn in place."""
    rec = DecomposingRecordingPen(glyph_set)
    glyph_set[name].draw(rec)
    pen = TTGlyphPen(None)
    rec.replay(pen)
    return pen.glyph()


def transplant(piece, name):
    """A glyph of `piece` that can live in another font.

    A simple glyph is moved as it is compiled (outline and bounds untouched, no decoding); a
    composite one is flattened, since its components are named in the slice's own glyph order.
    """
    glyph = piece['glyf'].glyphs[name]
    if glyph.isComposite():
        glyph = flattened(piece.getGlyphSet(), name)
        glyph.recalcBounds(None)
    return glyph


def header(glyph):
    """(contours, points, (xMin, yMin, xMax, yMax)) of a glyph, decoding no more than needed."""
    if hasattr(glyph, 'data'):
        if not glyph.data:
            return 0, 0, None
        contours, x0, y0, x1, y1 = struct.unpack('>hhhhh', glyph.data[:10])
        last = struct.unpack('>H', glyph.data[10 + 2 * (contours - 1):12 + 2 * (contours - 1)])[0]
        return contours, last + 1, (x0, y0, x1, y1)
    if glyph.numberOfContours <= 0:
        return 0, 0, None
    return (glyph.numberOfContours, len(glyph.coordinates),
            (glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax))


def set_cmap(font, mapping):
    """Replace the cmap by Unicode subtables holding exactly `mapping`."""
    bmp = {cp: g for cp, g in mapping.items() if cp <= 0xFFFF}
    tables = []
    for platform, encoding in ((0, 3), (3, 1)):
        sub = cmap_format_4(4)
        sub.platformID, sub.platEncID, sub.language, sub.cmap = platform, encoding, 0, dict(bmp)
        tables.append(sub)
    if len(bmp) != len(mapping):
        for platform, encoding in ((0, 4), (3, 10)):
            sub = cmap_format_12(12)
            sub.platformID, sub.platEncID, sub.language, sub.cmap = platform, encoding, 0, dict(mapping)
            tables.append(sub)
    table = newTable('cmap')
    table.tableVersion = 0
    table.tables = tables
    font['cmap'] = table


def merge_slices(slices):
    """One TTFont holding every code point of the (name, TTFont) slices, each exactly once.

    Where two slices both map a code point, the base's glyph wins, then the slice that comes
    first. Returns the merged font; the slices must not be used afterwards.
    """
    if not slices:
        raise ValueError('no font slices to merge')
    base_index = pick_base(slices)
    font = slices[base_index][1]
    for tag in VERTICAL_TABLES:
        if tag in font:
            del font[tag]
    mapping = dict(font.getBestCmap())
    order = list(font.getGlyphOrder())
    taken = set(order)
    glyf, hmtx, maxp, head = font['glyf'], font['hmtx'], font['maxp'], font['head']
    added = []
    for i, (_, piece) in enumerate(slices):
        if i == base_index:
            continue
        copied = {}  # this slice's glyph name -> name in the merged font
        for cp, source in sorted(piece.getBestCmap().items()):
            if cp in mapping:
                continue
            if source not in copied:
                name = glyph_name_for(cp, taken)
                taken.add(name)
                order.append(name)
                added.append((name, transplant(piece, source), piece['hmtx'][source][0]))
                copied[source] = name
            mapping[cp] = copied[source]
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    for name, glyph, advance in added:
        glyf.glyphs[name] = glyph
        contours, points, box = header(glyph)
        hmtx[name] = (advance, box[0] if box else 0)
        maxp.maxContours = max(maxp.maxContours, contours)
        maxp.maxPoints = max(maxp.maxPoints, points)
        if box:
            head.xMin, head.yMin = min(head.xMin, box[0]), min(head.yMin, box[1])
            head.xMax, head.yMax = max(head.xMax, box[2]), max(head.yMax, box[3])
    maxp.numGlyphs = len(order)
    set_cmap(font, mapping)
    if 'post' in font and font['post'].formatType == 2.0:
        font['post'].extraNames = []
        font['post'].mapping = {}
    return font


def merge_blobs(named_blobs):
    """merge_slices over (file name, bytes) pairs; returns the merged font as TrueType bytes."""
    font = merge_slices([(name, load(blob)) for name, blob in named_blobs])
    font.flavor = None
    font.recalcBBoxes = False  # merge_slices kept bounds and maxp right without decoding
    buf = io.BytesIO()
    font.save(buf)
    return buf.getvalue()
