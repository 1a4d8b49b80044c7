"""The licence texts and the origin table that travel with the sample fonts in licenses/."""
import os

import fallback_faces
import pinyin_table
import sample_sources as src
import stroke_components
import stroke_data


def npm_licence_name(key):
    return src.NPM_LICENCES.get(key, 'SIL Open Font License 1.1')


def licence_file_of(key):
    """The licenses/ file holding the licence of source `key`."""
    if key in src.NPM:
        return 'licenses/%s.txt' % src.NPM[key].package.lstrip('@').replace('/', '-')
    return 'licenses/%s.txt' % src.DEBIAN[key].package


def licence_files(styles, npm_texts, strokes=False):
    """(relative path, bytes) of every licence text the fonts of `styles` must carry.

    npm_texts: source key -> the LICENSE text of its package.
    """
    files = {}
    for key in all_source_keys(styles):
        if key in src.NPM:
            files[licence_file_of(key)] = npm_texts[key]
        else:
            with open('/usr/share/doc/%s/copyright' % src.DEBIAN[key].package, 'rb') as f:
                files[licence_file_of(key)] = f.read()
    if 'licenses/fonts-wqy-microhei.txt' in files:
        for label, path in src.EXTRA_LICENCE_TEXTS.items():
            with open(path, 'rb') as f:
                files['licenses/%s.txt' % label] = f.read()
    files['licenses/README.txt'] = licence_readme(styles, strokes).encode('utf-8')
    return sorted(files.items())


def all_source_keys(styles):
    """The sources of the styles' fonts and of the fallback faces."""
    return sorted(set(src.source_keys(styles)) | {key for _, key, _ in src.fallback_files()})


def licence_inputs(styles):
    """Files on disk whose change must rebuild licenses/."""
    paths = ['/usr/share/doc/%s/copyright' % src.DEBIAN[k].package
             for k in all_source_keys(styles) if k in src.DEBIAN]
    return sorted(set(paths)) + sorted(src.EXTRA_LICENCE_TEXTS.values())


def origin(key):
    """(source font, where it comes from, licence) for the README table."""
    if key in src.NPM:
        pin = src.NPM[key]
        return (pin.original, 'npm package %s@%s' % (pin.package, pin.version),
                npm_licence_name(key))
    font = src.DEBIAN[key]
    return ('%s (%s)' % (font.original, os.path.basename(font.path)),
            'Debian package %s' % font.package, src.DEBIAN_LICENCES[font.package])


def licence_readme(styles, strokes=False):
    lines = [
        'Moqian sample fonts - origin and licences / 墨签示例字体 - 来源与许可',
        '',
        'Every .dat file under fonts/ is a TrueType font, or a TrueType collection whose',
        'faces share their outlines; a .dat file that is a symbolic link names another file',
        'of its folder that holds its face. Each font is a MODIFIED version of a free font:',
        'web fonts shipped in slices were merged into one font; every font was subset',
        '(GB2312 hanzi, ASCII and punctuation; Latin-1 for Latin fonts), its hinting was',
        'removed, the hanzi of brush and pen faces were set closer together, some fonts got',
        'extra joined compound-surname glyphs at U+E000 onwards, and it was RENAMED to the',
        'face name given below, so that no Reserved Font Name or original family name is',
        'used. The original copyright and licence notices are kept inside each font and in',
        'the .txt files of this folder (the LICENSE file of the npm package, or',
        '/usr/share/doc/<package>/copyright of the Debian package). The modified fonts are',
        'distributed under the same licence as their source.',
        '',
        'fonts/ 下每个 .dat 文件都是 TrueType 字体，或共用字形的 TrueType 字体集；作为符号链接',
        '的 .dat 文件指向同一文件夹中含有其字体的文件。每个字体均为自由字体的修改版：分片发布的',
        '网页字体已合并为一个字体；所有字体均已裁剪字符集（GB2312 汉字、ASCII 与标点；西文字体',
        '为 Latin-1），去除了 hinting，毛笔与钢笔字体的汉字间距已收紧，部分字体在 U+E000 起加入',
        '了复姓合体字形，并已改名为下列新字体名，不使用任何保留字体名或原字体族名。原版权与许可',
        '声明保留在字体内部及本目录的 .txt 文件中（npm 包的 LICENSE，或 Debian 包的',
        'copyright）。修改后的字体按其原字体的许可发布。',
        '',
        'file / 文件 | face name / 字体名 | source font / 原字体 | from / 来自 | licence / 许可'
        ' | licence text / 许可全文',
        '',
    ]
    for rel, key, face, _ in src.pieces(styles):
        original, where, licence = origin(key)
        lines.append('%s | %s | %s | %s | %s | %s' % (
            rel, face, original, where, licence, os.path.basename(licence_file_of(key))))
    lines += fallback_faces.readme_lines()
    for rel, key, face in src.fallback_files():
        original, where, licence = origin(key)
        lines.append('%s | %s | %s | %s | %s | %s' % (
            rel, face, original, where, licence, os.path.basename(licence_file_of(key))))
    if any(src.DEBIAN.get(k) and src.DEBIAN[k].package == 'fonts-wqy-microhei'
           for k in all_source_keys(styles)):
        lines += ['', 'Apache-2.0.txt: the licence text referred to by fonts-wqy-microhei.txt.',
                  'Apache-2.0.txt：fonts-wqy-microhei.txt 所引用的许可全文。']
    lines += pinyin_table.readme_lines()
    lines += stroke_data.readme_lines() if strokes else []
    lines += stroke_components.readme_lines()
    lines.append('')
    return '\r\n'.join(lines)
