"""The sample pen styles: folders holding a pen file, made with the stroke data and only then."""
import json
import os
import runpy
import subprocess
import sys
import tempfile
import unittest

import sample_sources as src
import stroke_data

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools')
GENERATOR = os.path.join(TOOLS, 'make-sample-data.py')
BIN = os.environ.get('MOQIAN_BIN_DIR', '')


def pen_rels():
    return sorted(rel for rel, _ in src.pen_files())


class PenFileTest(unittest.TestCase):
    def test_each_says_what_it_is_and_names_a_font_every_set_of_styles_writes(self):
        self.assertEqual([os.path.dirname(rel) for rel in pen_rels()],
                         sorted('fonts/' + style[0] for style in src.PEN_STYLES))
        for rel, blob in src.pen_files():
            with self.subTest(rel=rel):
                lines = blob.decode('utf-8').splitlines()
                self.assertRegex(lines[0], r'^# \S+: \w')
                values = dict(line.split(' = ', 1) for line in lines[1:])
                self.assertFalse([v for v in values.values() if '#' in v])  # would cut it short
                font = os.path.normpath(os.path.join(os.path.dirname(rel), values['substitute']))
                for styles in (src.SIGNED, src.DEBIAN_ONLY):
                    self.assertIn(font, [piece[0] for piece in src.pieces(styles)])


class WithoutStrokesTest(unittest.TestCase):
    def setUp(self):
        self.make = runpy.run_path(GENERATOR)

    def test_a_build_without_the_stroke_data_drops_older_pen_styles(self):
        with tempfile.TemporaryDirectory() as out:
            for rel, blob in src.pen_files():
                os.makedirs(os.path.join(out, os.path.dirname(rel)))
                with open(os.path.join(out, rel), 'wb') as f:
                    f.write(blob)
            self.assertEqual(self.make['remove_stale'](out, set(pen_rels())), [])
            self.assertEqual(sorted(self.make['remove_stale'](out, set())), pen_rels())
            self.assertEqual(os.listdir(os.path.join(out, 'fonts')), [])

    def test_the_up_to_date_check_wants_them_with_the_stroke_data_only(self):
        with_strokes = set(self.make['expected_files'](src.SIGNED, 'strokes.tgz'))
        self.assertLessEqual(set(pen_rels()), with_strokes)
        self.assertFalse(set(pen_rels()) & set(self.make['expected_files'](src.SIGNED, None)))


class StampTest(unittest.TestCase):
    def test_every_tool_module_the_generator_loads_is_in_its_stamp(self):
        # A change to any of them (the pen styles' numbers among them) must make the data again.
        probe = ('import json, os, runpy, sys\n'
                 'tools = os.path.realpath(sys.argv[1])\n'
                 'made = runpy.run_path(os.path.join(tools, "make-sample-data.py"))\n'
                 'files = [getattr(m, "__file__", None) or "" for m in list(sys.modules.values())]\n'
                 'print(json.dumps([sorted(os.path.basename(f) for f in files\n'
                 '                         if os.path.dirname(os.path.realpath(f)) == tools),\n'
                 '                  made["TOOL_FILES"]]))\n')
        result = subprocess.run([sys.executable, '-B', '-c', probe, TOOLS], capture_output=True,
                                text=True, env=dict(os.environ, PYTHONPATH=''))
        self.assertEqual(result.returncode, 0, result.stderr)
        loaded, hashed = json.loads(result.stdout)
        self.assertIn('sample_sources.py', loaded)
        self.assertLessEqual(set(loaded), set(hashed))


@unittest.skipUnless(os.path.isfile(os.path.join(BIN, stroke_data.OUTPUT)),
                     'needs the generated stroke file')
class GeneratedTest(unittest.TestCase):
    def test_the_pen_styles_lie_beside_the_stroke_data(self):
        for rel, blob in src.pen_files():
            with self.subTest(rel=rel), open(os.path.join(BIN, rel), 'rb') as f:
                self.assertEqual(f.read(), blob)


if __name__ == '__main__':
    unittest.main()
