#!/usr/bin/python3
"""Build Moqian's sample data (signature fonts, backgrounds, compound surnames, licences).

Usage: /usr/bin/python3 tools/make-sample-data.py OUTDIR

Everything derives from Debian's free font packages under /usr/share/fonts; the fonts are
subset, renamed (new unique face names, as their licences require) and saved as .dat files.
"""
import hashlib
import io
import json
import logging
import multiprocessing
import os
import re
import shutil
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

try:
    import fontTools  # noqa: E402
except ImportError:
    raise SystemExit('make-sample-data: needs python3-fonttools, python3-pil and python3-numpy; '
                     'run it with /usr/bin/python3')
import numpy  # noqa: E402
import PIL  # noqa: E402
from fontTools import subset  # noqa: E402
from fontTools.pens.boundsPen import BoundsPen  # noqa: E402
from fontTools.pens.recordingPen import DecomposingRecordingPen  # noqa: E402
from fontTools.pens.transformPen import TransformPen  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

import sample_backgrounds  # noqa: E402

# the Arphic fonts pad 'glyf' by 4 bytes; harmless, but fontTools warns about it every run
logging.getLogger('fontTools.ttLib.tables._g_l_y_f').setLevel(logging.ERROR)

TT = '/usr/share/fonts/truetype/'
OT = '/usr/share/fonts/opentype/'

# key: (Debian package, file, face index in a collection, script, original name for the README)
SOURCES = {
    'wk-bold': ('fonts-lxgw-wenkai', TT + 'lxgw-wenkai/LXGWWenKai-Bold.ttf', 0, 'cjk',
                'LXGW WenKai Bold'),
    'wk-regular': ('fonts-lxgw-wenkai', TT + 'lxgw-wenkai/LXGWWenKai-Regular.ttf', 0, 'cjk',
                   'LXGW WenKai Regular'),
    'wk-light': ('fonts-lxgw-wenkai', TT + 'lxgw-wenkai/LXGWWenKai-Light.ttf', 0, 'cjk',
                 'LXGW WenKai Light'),
    'ukai': ('fonts-arphic-ukai', TT + 'arphic/ukai.ttc', 0, 'cjk', 'AR PL UKai CN'),
    'gkai': ('fonts-arphic-gkai00mp', TT + 'arphic-gkai00mp/gkai00mp.ttf', 0, 'cjk',
             'AR PL KaitiM GB'),
    'gbsn': ('fonts-arphic-gbsn00lp', TT + 'arphic-gbsn00lp/gbsn00lp.ttf', 0, 'cjk',
             'AR PL SungtiL GB'),
    'smiley': ('fonts-smiley-sans', TT + 'smiley-sans/SmileySans-Oblique.ttf', 0, 'cjk',
               'Smiley Sans Oblique'),
    'wqy': ('fonts-wqy-microhei', TT + 'wqy/wqy-microhei.ttc', 0, 'cjk', 'WenQuanYi Micro Hei'),
    'z003': ('fonts-urw-base35', OT + 'urw-base35/Z003-MediumItalic.otf', 0, 'latin',
             'Z003 Medium Italic'),
    'dancing': ('fonts-dancingscript', OT + 'dancingscript/DancingScript-Regular.otf', 0, 'latin',
                'Dancing Script Regular'),
}

LICENCES = {
    'fonts-lxgw-wenkai': 'SIL Open Font License 1.1 (Reserved Font Names "LXGW", "霞鹜")',
    'fonts-arphic-ukai': 'Arphic Public License',
    'fonts-arphic-gkai00mp': 'Arphic Public License',
    'fonts-arphic-gbsn00lp': 'Arphic Public License',
    'fonts-smiley-sans': 'SIL Open Font License 1.1',
    'fonts-wqy-microhei': 'Apache License 2.0 (or GPL-3+ with font exception)',
    'fonts-urw-base35': 'AGPL-3 with font exception',
    'fonts-dancingscript': 'SIL Open Font License 1.1 (Reserved Font Name "Dancing Script")',
}
EXTRA_LICENCE_TEXTS = {'Apache-2.0': '/usr/share/common-licenses/Apache-2.0'}

# three-font styles: folder, file prefix, sources of F1/F2/F3; F1 of a Chinese style
# also gets the joined compound-surname glyphs
STYLES = [
    ('公文签', 'gwq', ('wk-bold', 'wk-regular', 'wk-regular')),
    ('毛体', 'mao', ('ukai', 'ukai', 'ukai')),
    ('行楷签', 'xks', ('gkai', 'wk-light', 'wk-light')),
    ('潮流签', 'clq', ('smiley', 'smiley', 'smiley')),
    ('英文签', 'ywq', ('z003', 'dancing', 'dancing')),
]
PLAIN_STYLE = '电脑字'
PLAIN_FONTS = [  # (display name, face name, source)
    ('楷体', 'MQ Kai', 'gkai'),
    ('宋体', 'MQ Song', 'gbsn'),
    ('黑体', 'MQ Hei', 'wqy'),
    ('文楷', 'MQ WenKai', 'wk-regular'),
    ('篆印体', 'MQ Seal', 'wqy'),
    ('篆印体-阴文', 'MQ Seal Yin', 'wk-bold'),
]

# order matters: entry i is drawn at U+E000 + i
COMPOUND_SURNAMES = (
    '欧阳 司马 上官 诸葛 东方 皇甫 尉迟 公孙 慕容 长孙 宇文 司徒 夏侯 轩辕 令狐 钟离 '
    '端木 西门 南宫 独孤 呼延 百里 东郭 南门 羊舌 微生 公冶 太史 申屠 澹台 闻人 万俟 '
    '赫连 濮阳 淳于 单于 太叔 仲孙 公羊 司空 鲜于 闾丘 第五 梁丘 左丘 拓跋 公良 乐正 '
    '漆雕 宰父 谷梁 段干 东门 巫马 公西 壤驷 子车 颛孙 司寇 亓官 夹谷').split()
PUA_BASE = 0xE000
JOIN_SCALE_X = 0.55    # each half squeezed so the pair fits one cell
JOIN_ADVANCE = 1.10    # in em: a little wider than a single character
JOIN_OVERLAP = 0.04    # in em: the halves touch, so they read as one mark

KEEP_NAME_IDS = {0, 5, 7, 8, 9, 11, 12, 13, 14}  # legal notices and credits, never a family
LEGAL_NAME_IDS = {0, 13, 14}  # copyright, licence and licence URL
CJK_DROP_TABLES = ['vhea', 'vmtx', 'VORG', 'BASE', 'mort', 'morx', 'FFTM', 'PCLT', 'DSIG']
STAMP_NAME = '.sample-data-stamp'
TMP_DIR = '.sample-data-tmp'


def gb2312_hanzi():
    chars = []
    for row in range(0xB0, 0xF8):
        for col in range(0xA1, 0xFF):
            try:
                chars.append(bytes((row, col)).decode('gb2312'))
            except UnicodeDecodeError:
                pass  # the unassigned tail of row 0xD7
    return chars


def gb2312_symbols():
    """Rows 1 and 3 of GB2312: CJK punctuation and full-width ASCII."""
    chars = []
    for row in (0xA1, 0xA3):
        for col in range(0xA1, 0xFF):
            try:
                chars.append(bytes((row, col)).decode('gb2312'))
            except UnicodeDecodeError:
                pass
    return chars


def wanted_codepoints(script):
    latin = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    latin |= {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x20AC}
    if script == 'latin':
        return latin
    cjk = {ord(c) for c in gb2312_hanzi() + gb2312_symbols()}
    cjk |= set(range(0x3000, 0x3040)) | set(range(0xFF01, 0xFF5F)) | {0xB7, 0x2022, 0x2015}
    return cjk | set(range(0x20, 0x7F))


def plan():
    """Every font file to write: (relative path, source key, face name, joined glyphs?)."""
    out = []
    for folder, prefix, sources in STYLES:
        for i, key in enumerate(sources, 1):
            joined = i == 1 and SOURCES[key][3] == 'cjk'
            out.append(('fonts/%s/%s%d.dat' % (folder, prefix, i), key, '%s%d' % (prefix, i), joined))
    for display, face, key in PLAIN_FONTS:
        out.append(('fonts/%s/%s(%s).dat' % (PLAIN_STYLE, display, face), key, face, False))
    return out


def atomic_write(outdir, rel, data):
    """Write via a scratch folder and rename, so an interrupted run leaves no half file."""
    final = os.path.join(outdir, rel)
    os.makedirs(os.path.dirname(final), exist_ok=True)
    tmp_dir = os.path.join(outdir, TMP_DIR)
    os.makedirs(tmp_dir, exist_ok=True)
    tmp = os.path.join(tmp_dir, hashlib.sha1(rel.encode()).hexdigest())
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, final)
    return len(data)


def load_subset(key):
    package, path, index, script, _ = SOURCES[key]
    font = TTFont(path, fontNumber=index, recalcTimestamp=False)
    opts = subset.Options()
    opts.hinting = False            # hints only add size; the app renders large, antialiased
    opts.glyph_names = True
    opts.notdef_outline = True
    opts.name_IDs = ['*']
    opts.name_languages = ['*']
    opts.name_legacy = True
    opts.drop_tables += CJK_DROP_TABLES
    sub = subset.Subsetter(opts)
    sub.populate(unicodes=sorted(wanted_codepoints(script)))
    sub.subset(font)
    return font


def rename(font, face):
    """Give the font a new family everywhere Qt, fontconfig and FreeType look for one."""
    ps = re.sub(r'[^A-Za-z0-9-]', '', face)
    name = font['name']
    families = {r.toUnicode().lower() for r in name.names if r.nameID in (1, 16, 21)}

    def keep(r):
        if r.nameID not in KEEP_NAME_IDS or r.platformID not in (1, 3):
            return False
        # copyright and licence texts must stay verbatim; other notices go if they name the family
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


def outline(glyph_set, cmap, char):
    rec = DecomposingRecordingPen(glyph_set)
    glyph_set[cmap[ord(char)]].draw(rec)
    bounds = BoundsPen(glyph_set)
    rec.replay(bounds)
    return rec, bounds.bounds


def add_joined_glyphs(font):
    """At U+E000+i put the i-th compound surname drawn as one squeezed two-character glyph."""
    upm = font['head'].unitsPerEm
    cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()
    glyf, hmtx = font['glyf'], font['hmtx']
    order = list(font.getGlyphOrder())
    advance = round(JOIN_ADVANCE * upm)
    overlap = JOIN_OVERLAP * upm
    added = 0
    for i, pair in enumerate(COMPOUND_SURNAMES):
        if not all(ord(c) in cmap for c in pair):
            continue
        (rec_a, box_a), (rec_b, box_b) = outline(glyph_set, cmap, pair[0]), outline(glyph_set, cmap, pair[1])
        if box_a is None or box_b is None:
            continue
        width_a = (box_a[2] - box_a[0]) * JOIN_SCALE_X
        width_b = (box_b[2] - box_b[0]) * JOIN_SCALE_X
        left = (advance - (width_a + width_b - overlap)) / 2
        pen = TTGlyphPen(None)
        rec_a.replay(TransformPen(pen, (JOIN_SCALE_X, 0, 0, 1, left - box_a[0] * JOIN_SCALE_X, 0)))
        right = left + width_a - overlap
        rec_b.replay(TransformPen(pen, (JOIN_SCALE_X, 0, 0, 1, right - box_b[0] * JOIN_SCALE_X, 0)))
        glyph = pen.glyph()
        gname = 'uni%04X' % (PUA_BASE + i)
        order.append(gname)
        font.setGlyphOrder(order)
        glyf.glyphOrder = order
        glyf[gname] = glyph
        glyph.recalcBounds(glyf)
        hmtx[gname] = (advance, glyph.xMin)
        for table in font['cmap'].tables:
            if table.isUnicode():
                table.cmap[PUA_BASE + i] = gname
        added += 1
    font['OS/2'].ulUnicodeRange2 |= 1 << 28  # announce Private Use Area coverage
    return added


def save_bytes(font):
    buf = io.BytesIO()
    font.save(buf)
    return buf.getvalue()


def build_source(args):
    """Subset one source font once and write every renamed file that derives from it."""
    key, jobs, outdir = args
    started = time.time()
    font = load_subset(key)
    results = []
    plain = [j for j in jobs if not j[3]]
    if plain:
        base = save_bytes(font)
        for rel, _, face, _ in plain:
            copy = TTFont(io.BytesIO(base), lazy=True, recalcTimestamp=False)
            rename(copy, face)
            results.append((rel, atomic_write(outdir, rel, save_bytes(copy)), 0))
    for rel, _, face, _ in [j for j in jobs if j[3]]:
        added = add_joined_glyphs(font)
        rename(font, face)
        results.append((rel, atomic_write(outdir, rel, save_bytes(font)), added))
    return key, results, time.time() - started


def fuxing_bytes():
    """One entry a line: space, surname, '-', '>', joined character; GBK with CR LF."""
    out = bytearray()
    for i, pair in enumerate(COMPOUND_SURNAMES):
        out += (' %s->' % pair).encode('gbk')
        # Python's gbk codec has no PUA mapping; GBK puts U+E000.. at AAA1.. in rows of 94
        out += bytes((0xAA + i // 94, 0xA1 + i % 94))
        out += b'\r\n'
    expected = ''.join(' %s->%s\r\n' % (p, chr(PUA_BASE + i)) for i, p in enumerate(COMPOUND_SURNAMES))
    if bytes(out).decode('gb18030') != expected:
        raise SystemExit('fuxing.dat does not round-trip through gb18030')
    return bytes(out)


def licence_files():
    """(relative path, bytes) of every licence text that must travel with the fonts."""
    files = []
    for package in sorted({SOURCES[k][0] for k in SOURCES}):
        with open('/usr/share/doc/%s/copyright' % package, 'rb') as f:
            files.append(('licenses/%s.txt' % package, f.read()))
    for label, path in EXTRA_LICENCE_TEXTS.items():
        with open(path, 'rb') as f:
            files.append(('licenses/%s.txt' % label, f.read()))
    files.append(('licenses/README.txt', licence_readme().encode('utf-8')))
    return files


def licence_readme():
    lines = [
        'Moqian sample fonts - origin and licences / 墨签示例字体 - 来源与许可',
        '',
        'Every .dat file under fonts/ is a TrueType/OpenType font. Each one is a MODIFIED',
        'version of a free font shipped by Debian: it was subset (GB2312 hanzi, ASCII and',
        'punctuation; Latin-1 for Latin fonts), its hinting was removed, some first fonts',
        'got extra joined compound-surname glyphs at U+E000 onwards, and it was RENAMED',
        'to the face name given below, so that no Reserved Font Name or original family',
        'name is used. The original copyright and licence notices are kept inside each',
        'font and in the <package>.txt files of this folder (copied from',
        '/usr/share/doc/<package>/copyright). The modified fonts are distributed under',
        'the same licence as their source.',
        '',
        'fonts/ 下每个 .dat 文件都是 TrueType/OpenType 字体，均为 Debian 自由字体的修改版：',
        '已裁剪字符集（GB2312 汉字、ASCII 与标点；西文字体为 Latin-1），去除了 hinting，',
        '部分首字体在 U+E000 起加入了复姓合体字形，并已改名为下列新字体名，不使用任何保留',
        '字体名或原字体族名。原版权与许可声明保留在字体内部及本目录的 <软件包>.txt 中',
        '（复制自 /usr/share/doc/<软件包>/copyright）。修改后的字体按其原字体的许可发布。',
        '',
        'file / 文件 | face name / 字体名 | source font / 原字体 | Debian package / 软件包 | licence / 许可',
        '',
    ]
    for rel, key, face, joined in plan():
        package, path, _, _, original = SOURCES[key]
        lines.append('%s | %s | %s (%s) | %s | %s' % (
            rel, face, original, os.path.basename(path), package, LICENCES[package]))
    lines += ['', 'Apache-2.0.txt: the licence text referred to by fonts-wqy-microhei.txt.',
              'Apache-2.0.txt：fonts-wqy-microhei.txt 所引用的许可全文。', '']
    return '\r\n'.join(lines)


def stamp_value():
    """Hash of everything the output depends on: this tool, its helper, sources, libraries."""
    h = hashlib.sha256()
    for path in (os.path.abspath(__file__), sample_backgrounds.__file__):
        with open(path, 'rb') as f:
            h.update(f.read())
    deps = [SOURCES[k][1] for k in sorted(SOURCES)]
    deps += ['/usr/share/doc/%s/copyright' % p for p in sorted(LICENCES)]
    deps += sorted(EXTRA_LICENCE_TEXTS.values())
    for path in deps:
        st = os.stat(path)
        h.update(('%s %d %d\n' % (path, st.st_size, st.st_mtime_ns)).encode())
    h.update(('%s %s %s' % (fontTools.version, PIL.__version__, numpy.__version__)).encode())
    return h.hexdigest()


def expected_files():
    rels = [p[0] for p in plan()]
    rels += ['images/' + n for n, _ in sample_backgrounds.BACKGROUNDS]
    rels += ['data/fuxing.dat', 'licenses/README.txt']
    return rels


def remove_stale(outdir, keep):
    """Drop files an older version of this tool wrote, so every style folder holds only its fonts."""
    removed = []
    folders = ['fonts/' + s[0] for s in STYLES] + ['fonts/' + PLAIN_STYLE, 'images', 'licenses']
    for folder in folders:
        full = os.path.join(outdir, folder)
        if not os.path.isdir(full):
            continue
        for name in os.listdir(full):
            rel = folder + '/' + name
            if rel not in keep and os.path.isfile(os.path.join(full, name)):
                os.remove(os.path.join(full, name))
                removed.append(rel)
    return removed


def human(n):
    return '%.1f MB' % (n / 1e6) if n >= 1e6 else '%.1f KB' % (n / 1e3)


def main():
    if len(sys.argv) != 2 or sys.argv[1].startswith('-'):
        raise SystemExit('usage: /usr/bin/python3 %s OUTDIR' % sys.argv[0])
    outdir = os.path.abspath(sys.argv[1])
    started = time.time()
    missing = sorted({pkg for pkg, path, *_ in SOURCES.values() if not os.path.isfile(path)})
    if missing:
        raise SystemExit('make-sample-data: source fonts missing; install them with\n'
                         '  apt-get install %s python3-fonttools python3-pil python3-numpy'
                         % ' '.join(missing))
    stamp_path = os.path.join(outdir, STAMP_NAME)
    stamp = stamp_value()
    try:
        with open(stamp_path) as f:
            old = json.load(f)
    except (OSError, ValueError):
        old = {}
    if old.get('hash') == stamp and all(os.path.isfile(os.path.join(outdir, r)) for r in expected_files()):
        print('sample data up to date in %s (%.2f s)' % (outdir, time.time() - started))
        return
    os.makedirs(outdir, exist_ok=True)
    shutil.rmtree(os.path.join(outdir, TMP_DIR), ignore_errors=True)

    written = []  # (rel, size, note)
    groups = {}
    for job in plan():
        groups.setdefault(job[1], []).append(job)
    # biggest sources first, so the two workers finish at about the same time
    tasks = sorted(((k, jobs, outdir) for k, jobs in groups.items()),
                   key=lambda t: -os.path.getsize(SOURCES[t[0]][1]) * (1 + len(t[1])))
    with multiprocessing.get_context('fork').Pool(min(2, os.cpu_count() or 1)) as pool:
        async_fonts = pool.map_async(build_source, tasks, chunksize=1)
        for name, draw in sample_backgrounds.BACKGROUNDS:
            buf = io.BytesIO()
            draw().save(buf, 'JPEG', quality=92, optimize=True)
            written.append(('images/' + name, atomic_write(outdir, 'images/' + name, buf.getvalue()), ''))
        data = fuxing_bytes()
        written.append(('data/fuxing.dat', atomic_write(outdir, 'data/fuxing.dat', data),
                        '%d entries' % len(COMPOUND_SURNAMES)))
        for rel, blob in licence_files():
            written.append((rel, atomic_write(outdir, rel, blob), ''))
        for key, results, seconds in async_fonts.get():
            for rel, size, added in results:
                note = 'from %s' % SOURCES[key][4]
                if added:
                    note += ', %d joined glyphs' % added
                written.append((rel, size, note))
    keep = {w[0] for w in written}
    removed = remove_stale(outdir, keep)
    atomic_write(outdir, STAMP_NAME, json.dumps({'hash': stamp}).encode())
    shutil.rmtree(os.path.join(outdir, TMP_DIR), ignore_errors=True)

    for rel, size, note in sorted(written):
        print('  %-40s %9s  %s' % (rel, human(size), note))
    for rel in removed:
        print('  removed stale %s' % rel)
    print('sample data: %d files, %s, %.1f s -> %s' % (
        len(written), human(sum(w[1] for w in written)), time.time() - started, outdir))


if __name__ == '__main__':
    main()
