"""data/fallback/: the faces that draw the hanzi a style's own fonts lack.

The style fonts are subset to GB2312, and the calligraphic ones lack a few of those too; a given
name such as 张喆 or 李玥 needs more. Each fallback face holds the hanzi (CJK Unified Ideographs and
Extension A) of a wide-coverage source beyond what every style font already has, renamed like the
other samples, so that Qt finds a Kai, a Song or a Hei glyph before its own sans.
"""
import io

from fontTools import subset

import font_build
import sample_sources as src

DROP_TABLES = font_build.DROP_TABLES + ['EBDT', 'EBLC', 'EBSC', 'BDF ', 'GSUB', 'GPOS', 'GDEF']


def covered_hanzi(cmaps):
    """The GB2312 hanzi every one of the style fonts' code point maps holds."""
    covered = {ord(c) for c in src.gb2312_hanzi()}
    for cmap in cmaps:
        covered &= set(cmap)
    return covered


def wanted(cmap, covered):
    """The source's hanzi that some style font may lack."""
    return sorted(cp for cp in cmap if font_build.is_hanzi(cp) and cp not in covered)


def build(font, face, covered):
    """(bytes, glyph count) of the renamed fallback face made from the source `font`."""
    codepoints = wanted(font.getBestCmap(), covered)
    opts = subset.Options()
    opts.hinting = False            # drawn large and antialiased, like the style fonts
    opts.glyph_names = False        # nothing reads them; they would add about 200 KB
    opts.notdef_outline = True
    opts.layout_features = []       # hanzi need no shaping; vertical forms are not drawn
    opts.name_IDs = ['*']
    opts.name_languages = ['*']
    opts.name_legacy = True
    opts.drop_tables += DROP_TABLES  # embedded bitmaps too: the glyphs are drawn from outlines
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=codepoints)
    sub.subset(font)
    font['OS/2'].recalcUnicodeRanges(font)
    font_build.rename(font, face)
    buf = io.BytesIO()
    font.save(buf)
    return buf.getvalue(), len(codepoints)


def readme_lines():
    lines = [
        '',
        'Fallback faces / 后备字体 (%s/): each draws the hanzi (CJK Unified Ideographs and' % src.FALLBACK_DIR,
        'Extension A) that the style fonts above lack, mostly those beyond GB2312; subset to those,',
        'hinting and embedded bitmaps removed, and RENAMED as below.',
        '每个后备字体绘制上列风格字体所缺的汉字（主要是 GB2312 以外的汉字）；已裁剪为这些字、去除',
        'hinting 与内嵌点阵，并已改名如下。',
        '',
    ]
    return lines
