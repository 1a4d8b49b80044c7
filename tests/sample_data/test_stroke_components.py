"""The stroke components table: converting a stand-in dictionary, the committed table, and the
table in the program folder against the stroke data it sits beside."""
import contextlib
import hashlib
import io
import json
import os
import shutil
import tempfile
import unittest

import sample_sources as src
import stroke_components as sc
import stroke_data
import stroke_reader

# As the dictionary has them: 海 left-right, 国 with 囗's last stroke after 玉, 一 of no component,
# 丁 whose whole is one component, 湖 with a nested part, 鼻 of three parts, stored out of order.
ENTRIES = [
    {'character': '海', 'decomposition': '⿰氵每', 'radical': '氵',
     'matches': [[0], [0], [0], [1], [1], [1], [1], [1], [1], [1]]},
    {'character': '国', 'decomposition': '⿴囗玉', 'matches': [[0], [0], [1], [1], [1], [1], [1], [0]]},
    {'character': '一', 'decomposition': '？', 'matches': [None]},
    {'character': '丁', 'decomposition': '一', 'matches': [[], None]},
    {'character': '湖', 'decomposition': '⿰氵⿰古月',
     'matches': [[0], [0], [0], [1, 0], [1, 0], [1, 0], [1, 0], [1, 0], [1, 1], [1, 1], [1, 1],
                 [1, 1]]},
    {'character': '鼻', 'decomposition': '⿳自田丌',
     'matches': [[0]] * 6 + [[1]] * 5 + [[2]] * 3},
]


def dictionary(entries=ENTRIES):
    return ''.join(json.dumps(e, ensure_ascii=False) + '\n' for e in entries).encode('utf-8')


def sha(data):
    return hashlib.sha256(data).hexdigest()


class ConvertTest(unittest.TestCase):
    def convert(self, entries=ENTRIES):
        source = dictionary(entries)
        return sc.convert(source, sha(source))

    def test_round_trip_gives_each_stroke_its_component(self):
        table = sc.parse_table(self.convert())
        self.assertEqual(sorted(table), sorted('海国一丁湖鼻'))
        for entry in ENTRIES:
            with self.subTest(character=entry['character']):
                decomposition, components, strokes = table[entry['character']]
                self.assertEqual(decomposition, entry['decomposition'])
                self.assertEqual(len(strokes), len(entry['matches']))
                paths = sc.leaf_paths(decomposition)
                self.assertEqual([None if i is None else paths[i] for i in strokes],
                                 entry['matches'])
        self.assertEqual(table['国'][1], ['囗', '玉'])
        self.assertEqual([table['国'][1][i] for i in table['国'][2]], list('囗囗玉玉玉玉玉囗'))
        self.assertEqual(table['湖'][1], ['氵', '古', '月'])
        self.assertEqual(table['湖'][2], [0] * 3 + [1] * 5 + [2] * 4)
        self.assertEqual(table['鼻'][2], [0] * 6 + [1] * 5 + [2] * 3)
        self.assertEqual(table['丁'][2], [0, None])

    def test_lines_are_short_and_sorted_by_code_point_whatever_the_source_order(self):
        def lines_of(data):
            return [t for t in data.decode('utf-8').splitlines() if not t.startswith('#')]
        lines = lines_of(self.convert())
        self.assertEqual(lines_of(self.convert(list(reversed(ENTRIES)))), lines)
        self.assertEqual([t[0] for t in lines], sorted('海国一丁湖鼻'))
        self.assertIn('海\t⿰氵每\t0001111111', lines)
        self.assertIn('一\t？\t-', lines)

    def test_the_source_sha256_is_recorded_in_the_table(self):
        source = dictionary()
        self.assertIn('sha256 %s' % sha(source), sc.convert(source, sha(source)).decode('utf-8'))

    def test_a_changed_source_is_refused(self):
        source = dictionary()
        changed = source.replace('"⿰氵每"'.encode(), '"⿱氵每"'.encode())
        with self.assertRaises(SystemExit) as caught:
            sc.convert(changed, sha(source))
        self.assertIn(sha(changed), str(caught.exception))
        self.assertIn(sha(source), str(caught.exception))
        with self.assertRaises(SystemExit):
            sc.convert(source)  # the fixture is not the pinned dictionary

    def test_the_generator_writes_nothing_from_a_changed_source(self):
        tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, tmp)
        for name, data in (('dictionary.txt', dictionary()), ('COPYING', b'c'), ('LGPL', b'l')):
            with open(os.path.join(tmp, name), 'wb') as f:
                f.write(data)
        out = os.path.join(tmp, 'out')
        with self.assertRaises(SystemExit), contextlib.redirect_stdout(io.StringIO()):
            sc.main(['stroke_components.py', tmp, out])
        self.assertFalse(os.path.exists(out))

    def test_entries_it_cannot_convert_stop_it_with_the_line(self):
        cases = [
            ('a stroke of no component', {'character': '十', 'decomposition': '⿰一丨',
                                          'matches': [[0], [2]]}),
            ('a part too few', {'character': '十', 'decomposition': '⿰一', 'matches': [[0]]}),
            ('two wholes', {'character': '十', 'decomposition': '一丨', 'matches': [[0]]}),
            ('no strokes', {'character': '十', 'decomposition': '⿰一丨', 'matches': []}),
            ('no decomposition', {'character': '十', 'matches': [[0]]}),
            ('a character twice', dict(ENTRIES[0], matches=[[0]])),
        ]
        for label, entry in cases:
            with self.subTest(label), self.assertRaises(SystemExit) as caught:
                self.convert(ENTRIES + [entry])
            self.assertIn('line 7', str(caught.exception))

    def test_a_damaged_table_is_refused_when_read(self):
        for line in ('海\t⿰氵每', '海\t⿰氵每\t0002', '海海\t⿰氵每\t0', '海\t⿰氵每\t'):
            with self.subTest(line=line), self.assertRaises(sc.BadData):
                sc.parse_table(line.encode('utf-8'))


class CommittedTableTest(unittest.TestCase):
    def setUp(self):
        with open(os.path.join(sc.COMMITTED, sc.TABLE_NAME), 'rb') as f:
            self.data = f.read()

    def test_it_comes_from_the_pinned_source_and_covers_gb2312_and_beyond(self):
        self.assertIn('sha256 %s' % sc.SOURCE_SHA256, self.data.decode('utf-8'))
        table = sc.parse_table(self.data)
        self.assertEqual(len(table), 9574)
        self.assertLessEqual(set(src.gb2312_hanzi()) | set('喆堃昇彧祎垚'), set(table))
        self.assertEqual([table['张'][1][i] for i in table['张'][2]], list('弓弓弓长长长长'))

    def test_it_stays_compact(self):
        self.assertLess(len(self.data), 300_000)  # 261 172 bytes; the source is 2.6 MB

    def test_the_licence_texts_are_committed_beside_it(self):
        for name in sc.LICENCE_TEXTS:
            with open(os.path.join(sc.COMMITTED, name), 'rb') as f:
                self.assertIn(b'Lesser General Public', f.read(), name)


BIN = os.environ.get('MOQIAN_BIN_DIR', '')


@unittest.skipUnless(os.path.isfile(os.path.join(BIN, stroke_data.OUTPUT)),
                     'needs the generated stroke file')
class BesideTheStrokeDataTest(unittest.TestCase):
    def test_every_character_with_strokes_has_a_component_for_each_stroke(self):
        with open(os.path.join(BIN, stroke_data.OUTPUT), 'rb') as f:
            strokes = stroke_reader.Strokes(f.read())
        with open(os.path.join(BIN, sc.OUTPUT), 'rb') as f:
            table = sc.parse_table(f.read())
        mismatched = ['%s (%d strokes, %s)' % (ch, len(strokes.strokes(ch)),
                                               len(table[ch][2]) if ch in table else 'no entry')
                      for ch in strokes.characters()
                      if ch not in table or len(table[ch][2]) != len(strokes.strokes(ch))]
        self.assertEqual(mismatched, [])
        self.assertEqual(len(strokes.characters()), 9574)

    def test_the_program_folder_has_the_committed_table_and_its_licences(self):
        for rel, committed in sc.build():
            with self.subTest(rel), open(os.path.join(BIN, rel), 'rb') as f:
                self.assertEqual(f.read(), committed)
        with open(os.path.join(BIN, 'licenses', 'README.txt'), encoding='utf-8') as f:
            readme = f.read()
        self.assertIn('%s: for each character with stroke data' % sc.OUTPUT, readme)
        self.assertIn(sc.SOURCE_SHA256, readme)


if __name__ == '__main__':
    unittest.main()
