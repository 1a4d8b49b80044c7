"""The generated sample fonts beside the program: names, faces and joined glyphs."""
import os
import re
import sys
import unittest

from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTCollection, TTFont

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import sample_sources as src  # noqa: E402

BIN = os.environ.get('MOQIAN_BIN_DIR', '')
LEGAL_NAME_IDS = {0, 13, 14}


def faces(path):
    with open(path, 'rb') as f:
        collection = f.read(4) == b'ttcf'
    return TTCollection(path).fonts if collection else [TTFont(path)]


def original_names():
    """Family names of the source fonts, which no derived font may use as a name."""
    names = set()
    for source in src.SOURCES.values():
        family = re.sub(r' (Regular|Bold|Light|Medium Italic|Oblique|CN|GB)$', '',
                        source.original)
        names |= {family.lower(), family.replace(' ', '').lower()}
    return names | {'lxgw', '霞鹜', 'wenquanyi', 'zcool'}  # reserved or distinctive parts


def fuxing_entries():
    with open(os.path.join(BIN, 'data', 'fuxing.dat'), 'rb') as f:
        text = f.read().decode('gb18030')
    return re.findall(r' (\S\S)->(\S)', text)


def style_files():
    """(style, [piece files]) of every font folder style and every one-font style."""
    fonts = os.path.join(BIN, 'fonts')
    for style in sorted(os.listdir(fonts)):
        folder = os.path.join(fonts, style)
        if os.path.isfile(os.path.join(folder, src.PEN_FILE)):
            continue  # a pen style writes from the stroke data, with no font of its own
        files = sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith('.dat'))
        if style == src.PLAIN_STYLE:
            for file in files:
                yield os.path.basename(file), [file]
        else:
            yield style, files


def face_name_of(path):
    name = os.path.basename(path)[:-len('.dat')]
    return name[name.rindex('(') + 1:-1] if name.endswith(')') else name


@unittest.skipUnless(os.path.isdir(os.path.join(BIN, 'fonts')), 'no sample data in MOQIAN_BIN_DIR')
class SampleFontTest(unittest.TestCase):
    def test_every_file_holds_the_face_it_is_named_after_and_no_original_name(self):
        forbidden = original_names()
        seen = set()
        for style, files in style_files():
            for path in files:
                with self.subTest(file=os.path.relpath(path, BIN)):
                    held = faces(path)
                    families = [f['name'].getDebugName(1) for f in held]
                    self.assertIn(face_name_of(path), families)
                    for font in held:
                        for record in font['name'].names:
                            if record.nameID in LEGAL_NAME_IDS:
                                continue
                            text = record.toUnicode().lower()
                            self.assertFalse([n for n in forbidden if n in text],
                                             'name %d: %s' % (record.nameID, text))
                    real = os.path.realpath(path)
                    if real not in seen:
                        seen.add(real)
                        self.assertEqual(len(set(families)), len(families))

    def test_fallback_faces_hold_the_rare_hanzi_of_names_under_new_names_only(self):
        forbidden = original_names()
        names = '喆玥珺堃昇彧祎垚晞赟翀暐璟'
        rare_gb2312 = '劐阢坶塥蒈蓰猸弪艴骣'  # GB2312 hanzi the calligraphic fonts lack
        for rel, _, face in src.fallback_files():
            with self.subTest(file=rel):
                font = TTFont(os.path.join(BIN, rel))
                self.assertEqual(font['name'].getDebugName(1), face)
                self.assertEqual(face_name_of(rel), face)
                for record in font['name'].names:
                    if record.nameID not in LEGAL_NAME_IDS:
                        text = record.toUnicode().lower()
                        self.assertFalse([n for n in forbidden if n in text], text)
                cmap = font.getBestCmap()
                glyf = font['glyf']
                for c in names + rare_gb2312:
                    self.assertIn(ord(c), cmap, c)
                    self.assertNotEqual(glyf[cmap[ord(c)]].numberOfContours, 0, c)  # -1: composite
                # what every style font has stays out, which keeps the face small
                self.assertFalse([c for c in '张王李赵三丰' if ord(c) in cmap])

    def test_first_fonts_join_each_compound_surname_from_their_own_glyphs(self):
        entries = fuxing_entries()
        self.assertGreaterEqual(len(entries), 60)
        checked = 0
        for style, files in style_files():
            if style.endswith('.dat') or src.PLAIN_STYLE in style or '英文签' in style:
                continue
            font = faces(files[0])[0]
            cmap, glyf, hmtx = font.getBestCmap(), font['glyf'], font['hmtx']
            glyph_set = font.getGlyphSet()
            upm = font['head'].unitsPerEm
            for pair, joined in entries:
                with self.subTest(style=style, pair=pair):
                    self.assertIn(ord(joined), cmap)
                    glyph = glyf[cmap[ord(joined)]]
                    parts = [glyf[cmap[ord(c)]] for c in pair]
                    self.assertEqual(glyph.numberOfContours,
                                     sum(p.numberOfContours for p in parts))
                    self.assertEqual(len(glyph.coordinates),
                                     sum(len(p.coordinates) for p in parts))
                    # one signed unit about an em wide, not two characters side by side
                    bounds = BoundsPen(glyph_set)
                    glyph_set[cmap[ord(joined)]].draw(bounds)
                    width = bounds.bounds[2] - bounds.bounds[0]
                    self.assertTrue(0.6 * upm <= width <= 1.1 * upm, width)
                    advance = hmtx[cmap[ord(joined)]][0]
                    self.assertTrue(width - 2 <= advance <= 1.1 * upm, (width, advance))
            checked += 1
        self.assertGreaterEqual(checked, 3)


if __name__ == '__main__':
    unittest.main()
