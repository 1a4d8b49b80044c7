"""Joined compound-surname glyphs built from a font's own two glyphs."""
import io
import unittest

from fontTools.ttLib import TTFont

import fixture_fonts as ff
import joined_glyphs

OU, YANG, SI = 0x6B27, 0x9633, 0x53F8  # 欧 阳 司; 马 is left out of the fixture
UPM = 1000


def fixture():
    """欧 wide and low, 阳 narrow and tall: the halves must keep their own heights."""
    return ff.load(ff.make_slice('Fixture Brush', {
        OU: [('box', (60, -80, 940, 690)), ('curve', (120, 100, 880, 600))],
        YANG: [('box', (150, 0, 850, 820)), ('curve', (250, 200, 650, 700))],
        SI: ff.shape(SI)}, flavor=None))


def halves(font, codepoint):
    """Ink boxes of the joined glyph's first two and last two contours (one character each)."""
    glyf = font['glyf']
    glyph = glyf[font.getBestCmap()[codepoint]]
    coords, ends, _ = glyph.getCoordinates(glyf)
    boxes = []
    for first, last in ((0, ends[1]), (ends[1] + 1, ends[3])):
        xs = [coords[i][0] for i in range(first, last + 1)]
        ys = [coords[i][1] for i in range(first, last + 1)]
        boxes.append((min(xs), min(ys), max(xs), max(ys)))
    return glyph, boxes


def saved(font):
    buf = io.BytesIO()
    font.save(buf)
    return TTFont(io.BytesIO(buf.getvalue()))


class JoinedGlyphTest(unittest.TestCase):
    def test_each_half_is_narrowed_on_the_baseline_overlapping_within_one_em(self):
        font = fixture()
        self.assertEqual(joined_glyphs.add_joined_glyphs(font, ['欧阳', '司马'], 0xE000), 1)
        font = saved(font)
        cmap = font.getBestCmap()
        self.assertIn(0xE000, cmap)
        self.assertNotIn(0xE001, cmap, '马 is missing, so 司马 gets no glyph')
        glyph, (a, b) = halves(font, 0xE000)
        for half, (x0, y0, x1, y1) in ((a, (60, -80, 940, 690)), (b, (150, 0, 850, 820))):
            self.assertGreaterEqual((half[2] - half[0]) / (x1 - x0), 0.60)
            self.assertLessEqual((half[2] - half[0]) / (x1 - x0), 0.65)
            self.assertEqual((half[1], half[3]), (y0, y1), 'heights and baseline kept')
        overlap = a[2] - b[0]
        self.assertGreater(overlap, 0)
        self.assertLessEqual(overlap, 0.1 * UPM)
        advance = font['hmtx'][cmap[0xE000]][0]
        self.assertEqual(advance, UPM)
        ink = b[2] - a[0]
        self.assertTrue(0.85 * UPM <= ink <= 1.05 * UPM, ink)
        self.assertAlmostEqual(a[0], advance - b[2], delta=2, msg='centred in its cell')

    def test_in_a_tightened_font_the_pair_is_as_wide_as_its_ink(self):
        font = fixture()
        joined_glyphs.add_joined_glyphs(font, ['欧阳'], 0xE000, side=0.02)
        font = saved(font)
        glyph, (a, b) = halves(font, 0xE000)
        advance, lsb = font['hmtx'][font.getBestCmap()[0xE000]]
        self.assertEqual(lsb, 20)
        self.assertEqual(a[0], 20)
        self.assertAlmostEqual(advance, b[2] + 20, delta=1)

    def test_the_font_stays_consistent_for_its_new_glyphs(self):
        font = fixture()
        joined_glyphs.add_joined_glyphs(font, ['欧阳'], 0xE000)
        font.recalcBBoxes = False  # as the generator saves it: nothing else is decoded
        font = saved(font)
        glyph, _ = halves(font, 0xE000)
        self.assertEqual(font['maxp'].numGlyphs, len(font.getGlyphOrder()))
        self.assertGreaterEqual(font['maxp'].maxPoints, len(glyph.coordinates))
        head = font['head']
        self.assertLessEqual(head.xMin, glyph.xMin)
        self.assertGreaterEqual(head.xMax, glyph.xMax)
        self.assertTrue(font['OS/2'].ulUnicodeRange2 & (1 << 28), 'Private Use Area announced')


if __name__ == '__main__':
    unittest.main()
