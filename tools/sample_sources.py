"""What the sample data is made of: source fonts, styles, character sets, compound surnames.

Two sets of styles exist. The calligraphic and handwritten ones derive from font packages of the
npm registry, pinned by version and sha512; when the registry cannot be reached, the generator
falls back to styles made from Debian's font packages alone. The book faces of 电脑字 always come
from Debian.
"""
import collections

TT = '/usr/share/fonts/truetype/'
OT = '/usr/share/fonts/opentype/'

# A font of a Debian package: the file (a face index into a collection), its script
# ('cjk' or 'latin') and its original name, for the licence notes.
DebianFont = collections.namedtuple('DebianFont', 'package path index script original')
# A web font package of the npm registry, merged from its slices (see woff_merge).
NpmFont = collections.namedtuple('NpmFont', 'package version integrity script original')

DEBIAN = {
    'wk-bold': DebianFont('fonts-lxgw-wenkai', TT + 'lxgw-wenkai/LXGWWenKai-Bold.ttf', 0, 'cjk',
                          'LXGW WenKai Bold'),
    'wk-regular': DebianFont('fonts-lxgw-wenkai', TT + 'lxgw-wenkai/LXGWWenKai-Regular.ttf', 0,
                             'cjk', 'LXGW WenKai Regular'),
    'wk-light': DebianFont('fonts-lxgw-wenkai', TT + 'lxgw-wenkai/LXGWWenKai-Light.ttf', 0, 'cjk',
                           'LXGW WenKai Light'),
    'ukai': DebianFont('fonts-arphic-ukai', TT + 'arphic/ukai.ttc', 0, 'cjk', 'AR PL UKai CN'),
    'gkai': DebianFont('fonts-arphic-gkai00mp', TT + 'arphic-gkai00mp/gkai00mp.ttf', 0, 'cjk',
                       'AR PL KaitiM GB'),
    'gbsn': DebianFont('fonts-arphic-gbsn00lp', TT + 'arphic-gbsn00lp/gbsn00lp.ttf', 0, 'cjk',
                       'AR PL SungtiL GB'),
    'uming': DebianFont('fonts-arphic-uming', TT + 'arphic/uming.ttc', 0, 'cjk', 'AR PL UMing CN'),
    'smiley': DebianFont('fonts-smiley-sans', TT + 'smiley-sans/SmileySans-Oblique.ttf', 0, 'cjk',
                         'Smiley Sans Oblique'),
    'wqy': DebianFont('fonts-wqy-microhei', TT + 'wqy/wqy-microhei.ttc', 0, 'cjk',
                      'WenQuanYi Micro Hei'),
    'z003': DebianFont('fonts-urw-base35', OT + 'urw-base35/Z003-MediumItalic.otf', 0, 'latin',
                       'Z003 Medium Italic'),
    'dancing': DebianFont('fonts-dancingscript', OT + 'dancingscript/DancingScript-Regular.otf', 0,
                          'latin', 'Dancing Script Regular'),
}

NPM = {
    'longcang': NpmFont(
        '@fontsource/long-cang', '5.3.0',
        'sha512-lCcBJb+LWZpYCVtGvQRiZPy5/EaGPuYLycpJXUIOz28EYGGqhTVWBRqY6ucaW8l1F8gvfjutY1PoAPUrFiP0wg==',
        'cjk', 'Long Cang'),
    'maocao': NpmFont(
        '@fontsource/liu-jian-mao-cao', '5.3.0',
        'sha512-OaFm4okm77XoGA9jp1J89tDjdWlzb68yJCUL7LV75QxUWF/qOBRVqmhP7XFFsgcn/PL+nc2dPvRGT/8yit5LZg==',
        'cjk', 'Liu Jian Mao Cao'),
    'zhimang': NpmFont(
        '@fontsource/zhi-mang-xing', '5.3.0',
        'sha512-V21yCCm5o2PHdXF2P9KKh7uiqL8QFFuII4DRQkpG24tfyDzJPchXKsxkcvKM43xEPvQKdbhHCBbXEFjcm/TUCQ==',
        'cjk', 'Zhi Mang Xing'),
    'mashan': NpmFont(
        '@fontsource/ma-shan-zheng', '5.3.1',
        'sha512-cGGn7Yje2RSduXVxEk+rCfNZyD/T/7FMGj03LNPiK8TRL9Sing0tq1zJF3n+W29szPqgb2RNs5oIvmm+ikeI+Q==',
        'cjk', 'Ma Shan Zheng'),
    'qingke': NpmFont(
        '@fontsource/zcool-qingke-huangyou', '5.3.0',
        'sha512-6/ld8x/knq1NjDQxLSyg9pDnBPOmtWDb30ZTFk+n8OxfkBoUvPAxh3aV/6+UFGmA5CekJfcgpUwd2/x/weLvSQ==',
        'cjk', 'ZCOOL QingKe HuangYou'),
    'delafield': NpmFont(
        '@fontsource/mrs-saint-delafield', '5.3.0',
        'sha512-OH6pmSgyh8CqpiFmAxthdrlhreJj2jt49kk+NpEZ4UMRrSOcF7qxF1AT0QNxuVVCQWy4h5TOIvep7Hglenrtig==',
        'latin', 'Mrs Saint Delafield'),
    'dafoe': NpmFont(
        '@fontsource/mr-dafoe', '5.3.0',
        'sha512-zYTNXnERIkYWqFDTOaw5Z5xL9H1twFhAhFwxFIEWA/Y+dt0E3XpySsFFxhiOElIZUAOMuVvxrd/s976G/3cEzg==',
        'latin', 'Mr Dafoe'),
    'vibes': NpmFont(
        '@fontsource/great-vibes', '5.3.0',
        'sha512-1w60cXzXnC9V4y943po8044O1mqRQBiTTK75h7OpZE+1VQtx+KlAAzoIyEE5KNzu05gUpxaCQg7cbL7ITSwegQ==',
        'latin', 'Great Vibes'),
}

SOURCES = dict(DEBIAN, **NPM)
# Brush and pen faces whose hanzi are set close together, as a hand signs (font_build.tighten).
TIGHT = {'longcang', 'maocao', 'zhimang', 'mashan'}

DEBIAN_LICENCES = {
    'fonts-lxgw-wenkai': 'SIL Open Font License 1.1 (Reserved Font Names "LXGW", "霞鹜")',
    'fonts-arphic-ukai': 'Arphic Public License',
    'fonts-arphic-gkai00mp': 'Arphic Public License',
    'fonts-arphic-gbsn00lp': 'Arphic Public License',
    'fonts-arphic-uming': 'Arphic Public License',
    'fonts-smiley-sans': 'SIL Open Font License 1.1',
    'fonts-wqy-microhei': 'Apache License 2.0 (or GPL-3+ with font exception)',
    'fonts-urw-base35': 'AGPL-3 with font exception',
    'fonts-dancingscript': 'SIL Open Font License 1.1 (Reserved Font Name "Dancing Script")',
}
NPM_LICENCES = {
    'delafield': 'SIL Open Font License 1.1 (Reserved Font Name "Mrs Saint Delafield")',
    'dafoe': 'SIL Open Font License 1.1 (Reserved Font Name "Mr Dafoe")',
}
EXTRA_LICENCE_TEXTS = {'Apache-2.0': '/usr/share/common-licenses/Apache-2.0'}

# Three-font styles: folder, file prefix, sources of F1/F2/F3 (surname / middle / last); F1 of
# a Chinese style also gets the joined compound-surname glyphs. One-font styles of 电脑字:
# (display name, face name, source).
Styles = collections.namedtuple('Styles', 'three plain')
PLAIN_STYLE = '电脑字'
BOOK_FACES = [
    ('楷体', 'MQ Kai', 'gkai'),
    ('宋体', 'MQ Song', 'gbsn'),
    ('黑体', 'MQ Hei', 'wqy'),
    ('文楷', 'MQ WenKai', 'wk-regular'),
]
SIGNED = Styles(
    three=[
        ('公文签', 'gwq', ('longcang', 'longcang', 'longcang')),
        ('毛体', 'mao', ('maocao', 'maocao', 'maocao')),
        ('行书签', 'xsq', ('zhimang', 'zhimang', 'zhimang')),
        ('行楷签', 'xks', ('mashan', 'zhimang', 'zhimang')),
        ('钢笔行草', 'gbc', ('longcang', 'maocao', 'maocao')),
        ('楷书签', 'ksq', ('mashan', 'mashan', 'mashan')),
        ('英文签', 'ywq', ('delafield', 'delafield', 'delafield')),
        ('英文签-花体', 'ywh', ('vibes', 'vibes', 'vibes')),
        ('英文签-粗笔', 'ycb', ('dafoe', 'dafoe', 'dafoe')),
    ],
    plain=BOOK_FACES + [
        ('篆印体', 'MQ Seal', 'qingke'),
        ('篆印体-阴文', 'MQ Seal Yin', 'qingke'),
    ])
DEBIAN_ONLY = Styles(
    three=[
        ('公文签', 'gwq', ('wk-bold', 'wk-regular', 'wk-regular')),
        ('毛体', 'mao', ('ukai', 'ukai', 'ukai')),
        ('行楷签', 'xks', ('gkai', 'wk-light', 'wk-light')),
        ('潮流签', 'clq', ('smiley', 'smiley', 'smiley')),
        ('英文签', 'ywq', ('z003', 'dancing', 'dancing')),
    ],
    plain=BOOK_FACES + [
        ('篆印体', 'MQ Seal', 'wqy'),
        ('篆印体-阴文', 'MQ Seal Yin', 'wk-bold'),
    ])

# Fallback faces: each draws the hanzi beyond the style fonts' GB2312 (and the few those lack) in
# a face of one kind, so a rare character keeps the look of its style instead of Qt's sans. The
# program gives a style the face whose kind (the display name without 体) its name contains,
# else 楷 (README.md). Outside fonts/, so that no style lists them: (display name, face, source).
FALLBACK_DIR = 'data/fallback'
FALLBACK_FACES = [
    ('楷体', 'MQ Kai Plus', 'wk-regular'),
    ('宋体', 'MQ Song Plus', 'uming'),
    ('黑体', 'MQ Hei Plus', 'wqy'),
]


def fallback_files():
    """(relative path, source key, face name) of every fallback face."""
    return [('%s/%s(%s).dat' % (FALLBACK_DIR, display, face), key, face)
            for display, face, key in FALLBACK_FACES]


# Pen styles: folders holding a pen file, which the program reads to write the name from the
# stroke data (data/strokes.dat) instead of typesetting glyphs; made only where that data is.
# Each: folder, the file's comment line saying what the style is, and its "key = value" lines
# (the keys are documented in README.md; a key left out takes the program's default).
PEN_FILE = 'pen.txt'
PEN_SUBSTITUTE = '../%s/楷体(MQ Kai).dat' % PLAIN_STYLE  # for characters without strokes
PEN_STYLES = [
    ('连笔签', 'a joined running hand, strokes and characters running into each other',
     (('width', 0.048), ('nib_angle', -30), ('nib_ratio', 0.5), ('hairline', 0.25),
      ('join_within', 9), ('join_between', 0.9), ('slant', 15), ('rise', 0.08),
      ('compress', 0.8), ('surname_scale', 1.35), ('smoothing', 0.03), ('jitter', 0.02),
      ('spacing', 0.02), ('tail', 'auto'), ('body', 'centre'))),
    ('商务签', 'a neat pen, slanted, with a sweep under the name',
     (('width', 0.042), ('nib_ratio', 0.65), ('hairline', 0.22), ('join_within', 0.35),
      ('join_between', 0), ('slant', 12), ('rise', 0.05), ('compress', 0.85),
      ('surname_scale', 1.3), ('smoothing', 0.015), ('jitter', 0.012), ('spacing', 0.06),
      ('tail', 'sweep'), ('body', 'centre'))),
    ('毛笔签', 'a brush, bodies from the strokes\' outlines, ending in a brush tail',
     (('width', 0.05), ('nib_ratio', 0.6), ('hairline', 0.3), ('join_within', 0.3),
      ('slant', 12), ('compress', 0.85), ('surname_scale', 1.3), ('smoothing', 0.006),
      ('jitter', 0), ('spacing', 0.07), ('tail_scale', 1.2), ('tail', 'auto'),
      ('body', 'outline'))),
]


def pen_files():
    """(relative path, bytes) of each pen style's pen file, UTF-8."""
    out = []
    for folder, about, keys in PEN_STYLES:
        lines = ['# %s: %s' % (folder, about)]
        lines += ['%s = %s' % (key, value) for key, value in keys]
        lines.append('substitute = ' + PEN_SUBSTITUTE)
        out.append(('fonts/%s/%s' % (folder, PEN_FILE), ('\n'.join(lines) + '\n').encode('utf-8')))
    return out


# Order matters: entry i is drawn at U+E000 + i.
COMPOUND_SURNAMES = (
    '欧阳 司马 上官 诸葛 东方 皇甫 尉迟 公孙 慕容 长孙 宇文 司徒 夏侯 轩辕 令狐 钟离 '
    '端木 西门 南宫 独孤 呼延 百里 东郭 南门 羊舌 微生 公冶 太史 申屠 澹台 闻人 万俟 '
    '赫连 濮阳 淳于 单于 太叔 仲孙 公羊 司空 鲜于 闾丘 第五 梁丘 左丘 拓跋 公良 乐正 '
    '漆雕 宰父 谷梁 段干 东门 巫马 公西 壤驷 子车 颛孙 司寇 亓官 夹谷').split()
PUA_BASE = 0xE000


def gb2312_chars(rows):
    chars = []
    for row in rows:
        for col in range(0xA1, 0xFF):
            try:
                chars.append(bytes((row, col)).decode('gb2312'))
            except UnicodeDecodeError:
                pass  # unassigned cells, such as the tail of row 0xD7
    return chars


def gb2312_hanzi():
    return gb2312_chars(range(0xB0, 0xF8))


def gb2312_symbols():
    """Rows 1 and 3 of GB2312: CJK punctuation and full-width ASCII."""
    return gb2312_chars((0xA1, 0xA3))


def wanted_codepoints(script):
    latin = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    latin |= {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x20AC}
    if script == 'latin':
        return latin
    cjk = {ord(c) for c in gb2312_hanzi() + gb2312_symbols()}
    cjk |= set(range(0x3000, 0x3040)) | set(range(0xFF01, 0xFF5F)) | {0xB7, 0x2022, 0x2015}
    return cjk | set(range(0x20, 0x7F)) | {0x2018, 0x2019, 0x201C, 0x201D, 0x2026}


def pieces(styles):
    """Every font a style draws with: (relative path, source key, face name, joined glyphs?)."""
    out = []
    for folder, prefix, sources in styles.three:
        for i, key in enumerate(sources, 1):
            joined = i == 1 and SOURCES[key].script == 'cjk'
            out.append(('fonts/%s/%s%d.dat' % (folder, prefix, i), key, '%s%d' % (prefix, i), joined))
    for display, face, key in styles.plain:
        out.append(('fonts/%s/%s(%s).dat' % (PLAIN_STYLE, display, face), key, face, False))
    return out


def source_keys(styles):
    return sorted({key for _, key, _, _ in pieces(styles)})


# One font file to write: its path, its source, the faces it holds (one for each piece it serves,
# the file's own first; more than one make it a collection sharing every table but the names),
# whether it carries the joined glyphs, and the paths of the same folder that link to it.
FontFile = collections.namedtuple('FontFile', 'rel key faces joined links')


def plan(styles):
    """The files to write: the pieces of one folder drawn from one source share one file.

    A style that uses one font three times so takes the room of one font, not three, and every
    file still holds a face named after it (gwq2.dat links to gwq1.dat, which holds gwq2).
    """
    groups = {}
    for rel, key, face, joined in pieces(styles):
        group = groups.setdefault((rel.rsplit('/', 1)[0], key), [rel, key, [], False, []])
        if group[2]:
            group[4].append(rel)
        group[2].append(face)
        group[3] = group[3] or joined
    return [FontFile(rel, key, tuple(faces), joined, tuple(links))
            for rel, key, faces, joined, links in groups.values()]


def style_folders():
    """Every folder either set of styles writes, so a switch between them leaves nothing stale."""
    return sorted({'fonts/' + s[0] for s in SIGNED.three + DEBIAN_ONLY.three + PEN_STYLES} |
                  {'fonts/' + PLAIN_STYLE})
