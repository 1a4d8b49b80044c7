"""Converting the stroke package into data/strokes.dat, on a tiny stand-in for the package."""
import base64
import contextlib
import hashlib
import io
import json
import os
import runpy
import shutil
import tarfile
import tempfile
import unittest

import npm_fetch
import stroke_data
import stroke_reader

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools')

LICENCE = b'ARPHIC PUBLIC LICENSE\r\n\r\nFixture copy\r\n'
# 一 as the package has it; 十 with a cubic junction, a fractional and a negative coordinate
CHARACTERS = {
    '一': {'strokes': ['M 518 382 Q 572 385 623 389 Q 758 399 900 383 Q 928 379 935 390 Z'],
          'medians': [[[121, 393], [193, 372], [417, 402], [827, 434], [920, 401]]],
          'radStrokes': [0]},
    '十': {'strokes': ['M 100 500 L 900 500.4 Q 950 520 900 540 L 100 540 Z',
                       'M 480 820 C 490 700 495.6 300 500 -60 L 520 -60 L 520 820 Z'],
          'medians': [[[100, 520], [900, 520]], [[500, 820], [500.5, 100], [510, -60]]]},
    '丁': {'strokes': ['M 1 2 L 3 4 Z'], 'medians': [[[-300, 0], [300, 70]]]},
}


def fixture_tarball(characters=CHARACTERS):
    buf = io.BytesIO()
    with tarfile.open(fileobj=buf, mode='w:gz') as tar:
        entries = [('package/ARPHICPL.TXT', LICENCE), ('package/package.json', b'{}'),
                   ('package/APL/english/ARPHICPL.TXT', b'another copy')]
        entries += [('package/%s.json' % c, json.dumps(d).encode()) for c, d in characters.items()]
        for name, data in entries:
            info = tarfile.TarInfo(name)
            info.size, info.mtime = len(data), 0
            tar.addfile(info, io.BytesIO(data))
    return buf.getvalue()


def sri(data):
    return 'sha512-' + base64.b64encode(hashlib.sha512(data).digest()).decode()


class ConvertTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.tarball = os.path.join(self.tmp, 'hanzi-writer-data-2.0.1.tgz')
        with open(self.tarball, 'wb') as f:
            f.write(fixture_tarball())

    def build(self, chars='一十丁'):
        return dict(stroke_data.build(self.tarball, chars))

    def test_round_trip_keeps_medians_and_outline_commands(self):
        strokes = stroke_reader.Strokes(self.build()[stroke_data.OUTPUT])
        self.assertEqual(strokes.units, 1024)
        self.assertEqual(strokes.characters(), sorted('一十丁'))
        for ch, source in CHARACTERS.items():
            with self.subTest(ch=ch):
                got = strokes.strokes(ch)
                self.assertEqual([m for m, _ in got],
                                 [[(round(x), round(y)) for x, y in m] for m in source['medians']])
                self.assertEqual([p for _, p in got],
                                 [stroke_data.parse_path(s) for s in source['strokes']])
        self.assertIsNone(strokes.strokes('二'))

    def test_outline_commands_are_quantised_to_whole_units(self):
        self.assertEqual(stroke_data.parse_path('M 900 500.4 C 490 700 495.6 -300 500 -60.5 Z'),
                         [('M', [(900, 500)]), ('C', [(490, 700), (496, -300), (500, -60)]),
                          ('Z', [])])

    def test_paths_the_converter_does_not_understand_stop_it(self):
        for path in ('M 1 2 A 3 4 0 0 1 5 6 Z', 'M 1 2 L 3 Z', 'M 1 99999 Z'):
            with self.subTest(path=path), self.assertRaises(stroke_data.BadData):
                stroke_data.parse_path(path)
        broken = dict(CHARACTERS, 十={'strokes': ['M 1 2 Z'], 'medians': []})
        with self.assertRaises(SystemExit) as stop:
            stroke_data.file_bytes(broken)
        self.assertIn('十', str(stop.exception.code))

    def test_same_bytes_whatever_the_order_of_the_package(self):
        first = stroke_data.file_bytes(CHARACTERS)
        self.assertEqual(stroke_data.file_bytes(dict(reversed(list(CHARACTERS.items())))), first)
        self.assertEqual(first[:8], b'MQSTROKE')

    def test_licence_is_copied_unaltered(self):
        self.assertEqual(self.build()[stroke_data.LICENCE_FILE], LICENCE)

    def test_every_character_of_the_package_is_kept_not_only_the_required(self):
        strokes = stroke_reader.Strokes(self.build('一')[stroke_data.OUTPUT])
        self.assertEqual(strokes.characters(), sorted('一十丁'))
        for name in ('package/张.json', 'package/喆.json'):
            self.assertEqual(stroke_data.character_of(name), name[8])
        for name in ('package/package.json', 'package/APL/x.json', 'package/a.json'):
            self.assertIsNone(stroke_data.character_of(name))

    def test_a_character_the_package_lacks_stops_the_build(self):
        with self.assertRaises(SystemExit) as stop:
            self.build('一十丁二')
        self.assertIn('1 characters (二)', str(stop.exception.code))

    def test_a_damaged_file_is_refused(self):
        data = self.build()[stroke_data.OUTPUT]
        for damaged in (b'MQSTROKX' + data[8:], data[:-5], data[:10]):
            with self.assertRaises(ValueError):
                stroke_reader.Strokes(damaged)


FAKE_NPM = """#!/usr/bin/python3
import os, shutil, sys
args = sys.argv[1:]
dest = args[args.index('--pack-destination') + 1]
for wanted in [a for a in args if '@' in a and not a.startswith('-')]:
    name, version = wanted.rsplit('@', 1)
    shutil.copy(os.path.join(os.environ['FAKE_NPM_STORE'], '%s-%s.tgz' % (name, version)), dest)
"""


class FetchTest(unittest.TestCase):
    """The package comes through the font packages' cache and its sha512 check."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.cache = os.path.join(self.tmp, 'cache')
        self.bin = os.path.join(self.tmp, 'bin')
        os.makedirs(self.bin)
        with open(os.path.join(self.bin, 'npm'), 'w') as f:
            f.write(FAKE_NPM)
        os.chmod(os.path.join(self.bin, 'npm'), 0o755)
        self.good = fixture_tarball()
        self.pin = stroke_data.PIN._replace(integrity=sri(self.good))
        self.set_env({'PATH': self.bin, 'FAKE_NPM_STORE': self.tmp})

    def set_env(self, env):
        saved = {k: os.environ.get(k) for k in env}
        os.environ.update(env)

        def restore():
            for key, value in saved.items():
                if value is None:
                    os.environ.pop(key, None)
                else:
                    os.environ[key] = value
        self.addCleanup(restore)

    def offer(self, data):
        with open(os.path.join(self.tmp, 'hanzi-writer-data-2.0.1.tgz'), 'wb') as f:
            f.write(data)

    def test_the_pinned_tarball_is_fetched_into_the_cache(self):
        self.offer(self.good)
        path = npm_fetch.verified(self.pin, self.cache)
        self.assertEqual(path, os.path.join(self.cache, 'hanzi-writer-data-2.0.1.tgz'))
        self.assertIn(stroke_data.OUTPUT, dict(stroke_data.build(path, '一十')))

    def test_a_tarball_that_does_not_match_the_pin_is_refused(self):
        self.offer(fixture_tarball(dict(CHARACTERS, 丁={'strokes': ['M 0 0 Z'],
                                                        'medians': [[[0, 0]]]})))
        with self.assertRaises(SystemExit) as stop:
            npm_fetch.verified(self.pin, self.cache)
        self.assertIn('hanzi-writer-data@2.0.1 does not match its pinned sha512',
                      str(stop.exception.code))
        self.assertFalse(os.path.exists(npm_fetch.cached_path(self.pin, self.cache)))

    def test_without_npm_the_generator_says_so_in_one_line_and_goes_on(self):
        os.remove(os.path.join(self.bin, 'npm'))
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            got = runpy.run_path(os.path.join(TOOLS, 'make-sample-data.py'))['stroke_tarball'](
                self.cache)
        self.assertIsNone(got)
        self.assertEqual(len(out.getvalue().splitlines()), 1, out.getvalue())
        self.assertIn('stroke data not made', out.getvalue())
        self.assertIn('npm is not installed', out.getvalue())


class StaleTest(unittest.TestCase):
    def test_a_build_without_the_package_drops_an_older_stroke_file(self):
        remove_stale = runpy.run_path(os.path.join(TOOLS, 'make-sample-data.py'))['remove_stale']
        with tempfile.TemporaryDirectory() as out:
            os.makedirs(os.path.join(out, 'data'))
            for rel in (stroke_data.OUTPUT, 'data/pinyin.dat', 'data/other.dat'):
                with open(os.path.join(out, rel), 'wb') as f:
                    f.write(b'x')
            self.assertEqual(remove_stale(out, {stroke_data.OUTPUT}), [])
            self.assertEqual(remove_stale(out, {'data/pinyin.dat'}), [stroke_data.OUTPUT])
            self.assertEqual(sorted(os.listdir(os.path.join(out, 'data'))),
                             ['other.dat', 'pinyin.dat'])


@unittest.skipUnless(os.environ.get('MOQIAN_BIN_DIR') and os.path.isfile(os.path.join(
    os.environ.get('MOQIAN_BIN_DIR', ''), stroke_data.OUTPUT)), 'needs the generated stroke file')
class GeneratedFileTest(unittest.TestCase):
    def setUp(self):
        with open(os.path.join(os.environ['MOQIAN_BIN_DIR'], stroke_data.OUTPUT), 'rb') as f:
            self.data = f.read()

    def test_every_character_of_the_package_has_strokes_gb2312_among_them(self):
        import sample_sources as src
        strokes = stroke_reader.Strokes(self.data)
        self.assertEqual(len(strokes.characters()), 9574)
        self.assertLessEqual(set(src.gb2312_hanzi()) | set('喆堃昇彧祎垚'),
                             set(strokes.characters()))
        for ch in src.gb2312_hanzi() + list('喆堃昇彧祎垚'):
            got = strokes.strokes(ch)
            self.assertTrue(got and all(m and p and p[0][0] == 'M' for m, p in got), ch)
        self.assertEqual(len(strokes.strokes('张')), 7)
        self.assertEqual(len(strokes.strokes('一')), 1)

    def test_file_stays_compact(self):
        # 6.7 MB for 9574 characters (4.4 MB when it held GB2312's 6763 alone)
        self.assertLess(len(self.data), 7_000_000)

    def test_licence_travels_with_it(self):
        licences = os.path.join(os.environ['MOQIAN_BIN_DIR'], 'licenses')
        with open(os.path.join(licences, 'ARPHICPL.TXT'), 'rb') as f:
            self.assertTrue(f.read().startswith(b'ARPHIC PUBLIC LICENSE'))
        with open(os.path.join(licences, 'README.txt'), encoding='utf-8') as f:
            self.assertIn('hanzi-writer-data@2.0.1', f.read())


if __name__ == '__main__':
    unittest.main()
