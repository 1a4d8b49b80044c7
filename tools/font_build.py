"""Turn one source font into the renamed, subset .dat files of the sample styles."""
import io
import logging
import re

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

import joined_glyphs
import sample_sources as src

# the Arphic fonts pad 'glyf' by 4 bytes; harmless, but fontTools warns about it every run
logging.getLogger('fontTools.ttLib.tables._g_l_y_f').setLevel(logging.ERROR)

KEEP_NAME_IDS = {0, 5, 7, 8, 9, 11, 12, 13, 14}  # legal notices and credits, never a family
LEGAL_NAME_IDS = {0, 13, 14}  # copyright, licence and licence URL
DROP_TABLES = ['vhea', 'vmtx', 'VORG', 'BASE', 'mort', 'morx', 'FFTM', 'PCLT', 'DSIG']
GB2312_CODEPAGE_BIT = 18
TIGHT_SIDE = 0.0  # em of air either side of a hanzi's ink in fonts set as a hand signs


def is_hanzi(codepoint):
    return 0x4E00 <= codepoint <= 0x9FFF or 0x3400 <= codepoint <= 0x4DBF


def subset_in_place(font, script):
    """Keep the characters a signature needs; drop hinting and layout tables nothing uses."""
    opts = subset.Options()
    opts.hinting = False            # hints only add size; the app renders large, antialiased
    opts.glyph_names = True
    opts.notdef_outline = True
    opts.name_IDs = ['*']
    opts.name_languages = ['*']
    opts.name_legacy = True
    opts.drop_tables += DROP_TABLES
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=sorted(src.wanted_codepoints(script)))
    sub.subset(font)
    os2 = font['OS/2']
    os2.recalcUnicodeRanges(font)
    if script == 'cjk':  # a web font's Latin slice, the merge base, claims Latin only
        os2.ulCodePageRange1 |= 1 << GB2312_CODEPAGE_BIT


def rename(font, face):
    """Give the font a new family everywhere Qt, fontconfig and FreeType look for one.

    Only the copyright and licence records keep their text, verbatim; every other record that
    names the original family goes, so no original or Reserved Font Name remains a name.
    """
    ps = re.sub(r'[^A-Za-z0-9-]', '', face)
    name = font['name']
    families = {r.toUnicode().lower() for r in name.names if r.nameID in (1, 4, 16, 21)}
    families |= {r.toUnicode().lower() for r in name.names if r.nameID == 6}

    def keep(r):
        if r.nameID not in KEEP_NAME_IDS or r.platformID not in (1, 3):
            return False
        return r.nameID in LEGAL_NAME_IDS or not any(f in r.toUnicode().lower() for f in families)
    name.names = [r for r in name.names if keep(r)]
    version = name.getDebugName(5) or 'Version 1.0'
    values = {1: face, 2: 'Regular', 3: 'Moqian: %s: %s' % (face, version), 4: face, 6: ps,
              16: face, 17: 'Regular'}
    for nid, text in values.items():
        name.setName(text, nid, 3, 1, 0x409)
        name.setName(text, nid, 1, 0, 0)
    if 'CFF ' in font:
        cff = font['CFF '].cff
        top = cff.topDictIndex[0]
        cff.fontNames = [ps]
        top.FullName = face
        top.FamilyName = face
        top.Weight = 'Regular'
    # one face per family, so it must claim to be the plain upright member of it
    os2 = font['OS/2']
    os2.usWeightClass = 400
    os2.fsSelection = (os2.fsSelection & ~0b1000100001) | 0b1000000
    font['head'].macStyle = 0


def tighten(font, side):
    """Set hanzi as a hand signs them: each advance is its ink's width plus `side` em either side.

    A book face keeps every hanzi in a full em, which makes a name look typed; a signature's
    characters sit close. Outlines move sideways only, so the baseline is kept.
    """
    head = font['head']
    glyf, hmtx = font['glyf'], font['hmtx']
    pad = round(side * head.unitsPerEm)
    names = {g for cp, g in font.getBestCmap().items() if is_hanzi(cp)}
    for name in sorted(names):
        glyph = glyf[name]
        if glyph.numberOfContours <= 0:  # empty, or a composite: left as it is
            continue
        shift = pad - glyph.xMin
        glyph.coordinates.translate((shift, 0))
        glyph.xMin, glyph.xMax = glyph.xMin + shift, glyph.xMax + shift
        hmtx[name] = (glyph.xMax - glyph.xMin + 2 * pad, glyph.xMin)
        head.xMin, head.xMax = min(head.xMin, glyph.xMin), max(head.xMax, glyph.xMax)


def to_bytes(font, flavor=None):
    font.flavor = flavor
    buf = io.BytesIO()
    font.save(buf)
    return buf.getvalue()


def load_source(key, merged_blob=None):
    """The source font of `key`: a Debian file, or the merged bytes of an npm package."""
    if merged_blob is not None:
        return TTFont(io.BytesIO(merged_blob), recalcTimestamp=False)
    source = src.DEBIAN[key]
    return TTFont(source.path, fontNumber=source.index, recalcTimestamp=False)


def build_files(font, script, files, tight=False):
    """Yield (font file, bytes, joined glyphs added) for every file made from one source font.

    files: sample_sources.FontFile tuples. The font is subset once; each file is a renamed copy
    of it (a collection of renamed copies sharing their tables when it holds several faces),
    loaded lazily so that untouched glyphs are copied without decoding.
    tight: set the hanzi close together (see tighten).
    """
    subset_in_place(font, script)
    side = TIGHT_SIDE if tight else None
    if tight:
        tighten(font, side)
    # Bounds are kept right as glyphs move; the source's maxima still bound what the subset left.
    # Not recomputing them spares decoding every outline again.
    font.recalcBBoxes = False
    base = to_bytes(font)
    for file in files:
        added = 0
        if file.joined:
            copy = lazy_copy(base)
            added = joined_glyphs.add_joined_glyphs(copy, src.COMPOUND_SURNAMES, src.PUA_BASE,
                                                    side)
            shared = to_bytes(copy)
        else:
            shared = base
        faces = []
        for face in file.faces:
            copy = lazy_copy(shared)
            rename(copy, face)
            faces.append(copy)
        if len(faces) == 1:
            yield file, to_bytes(faces[0]), added
            continue
        collection = TTCollection()
        collection.fonts = faces
        buf = io.BytesIO()
        collection.save(buf, shareTables=True)
        yield file, buf.getvalue(), added


def lazy_copy(blob):
    return TTFont(io.BytesIO(blob), lazy=True, recalcTimestamp=False, recalcBBoxes=False)
