"""Merging a web font's unicode-range slices back into one TrueType font."""
import unittest

import fixture_fonts as ff
import woff_merge

HAN = [0x4E00 + i for i in range(12)]


def slices():
    """A Latin base slice and three hanzi slices: one overlaps another, one has composites."""
    latin = ff.make_slice('Fixture Latin', {0x41: ff.shape(1, 50, 550), 0x42: ff.shape(2, 50, 550),
                                            0x20: []}, vertical=True)
    first = ff.make_slice('Fixture Han A', {cp: ff.shape(cp) for cp in HAN[:5]},
                          advances={HAN[0]: 930})
    # HAN[4] again, drawn differently: the earlier slice must win
    second = ff.make_slice('Fixture Han B', {cp: ff.shape(cp + 7) for cp in HAN[4:8]})
    composite = ff.make_slice('Fixture Han C', {HAN[8]: ff.shape(HAN[8]), HAN[9]: ff.shape(HAN[9])},
                              composites={HAN[10]: [(HAN[8], 0, 0), (HAN[9], 30, -40)],
                                          HAN[11]: [(HAN[8], 120, 0)]})
    # names as a font package has them; the Latin slice sorts last, like the real ones
    return [('x-21-400-normal.woff', first), ('x-22-400-normal.woff', second),
            ('x-100-400-normal.woff', composite), ('x-latin-400-normal.woff', latin)]


class MergeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sources = [(name, ff.load(blob)) for name, blob in slices()]
        cls.merged = ff.load(woff_merge.merge_blobs(slices()))

    def winner(self, codepoint):
        """The slice whose glyph the merge must keep: the base first, then the earliest."""
        base = [s for s in self.sources if s[0].endswith('latin-400-normal.woff')]
        for name, font in base + self.sources:
            if codepoint in font.getBestCmap():
                return font

    def test_every_code_point_of_every_slice_is_present_once_with_its_outline(self):
        wanted = set()
        for _, font in self.sources:
            wanted |= set(font.getBestCmap())
        cmap = self.merged.getBestCmap()
        self.assertEqual(set(cmap), wanted)
        self.assertEqual(len(set(cmap.values())), len(cmap), 'one glyph per code point')
        for cp in sorted(wanted):
            source = self.winner(cp)
            with self.subTest(codepoint='U+%04X' % cp):
                self.assertEqual(ff.outline_of(self.merged, cp), ff.outline_of(source, cp))
                self.assertEqual(self.merged['hmtx'][cmap[cp]][0],
                                 source['hmtx'][source.getBestCmap()[cp]][0])

    def test_the_first_slice_wins_where_two_map_one_code_point(self):
        first = self.sources[0][1]
        self.assertEqual(ff.outline_of(self.merged, HAN[4]), ff.outline_of(first, HAN[4]))
        self.assertNotEqual(ff.outline_of(self.merged, HAN[4]),
                            ff.outline_of(self.sources[1][1], HAN[4]))

    def test_composites_are_flattened(self):
        glyf = self.merged['glyf']
        for name in self.merged.getGlyphOrder():
            self.assertFalse(glyf[name].isComposite(), name)

    def test_the_slice_holding_A_is_the_base(self):
        self.assertEqual(self.merged['name'].getDebugName(1), 'Fixture Latin')
        self.assertEqual(woff_merge.pick_base(self.sources), 3)

    def test_glyph_count_bounds_and_point_maxima_agree_with_the_glyphs(self):
        font = self.merged
        glyf = font['glyf']
        order = font.getGlyphOrder()
        self.assertEqual(font['maxp'].numGlyphs, len(order))
        self.assertEqual(len(font['hmtx'].metrics), len(order))
        points = contours = 0
        box = None
        for name in order:
            glyph = glyf[name]
            if glyph.numberOfContours > 0:
                coords, ends, _ = glyph.getCoordinates(glyf)
                points, contours = max(points, len(coords)), max(contours, len(ends))
                ink = [glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax]
                box = ink if box is None else [min(box[0], ink[0]), min(box[1], ink[1]),
                                               max(box[2], ink[2]), max(box[3], ink[3])]
                self.assertEqual(font['hmtx'][name][1], glyph.xMin, name)
        self.assertGreaterEqual(font['maxp'].maxPoints, points)
        self.assertGreaterEqual(font['maxp'].maxContours, contours)
        head = font['head']
        self.assertEqual([head.xMin, head.yMin, head.xMax, head.yMax], box)

    def test_vertical_metrics_tables_are_dropped(self):
        for tag in woff_merge.VERTICAL_TABLES:
            self.assertNotIn(tag, self.merged)


if __name__ == '__main__':
    unittest.main()
