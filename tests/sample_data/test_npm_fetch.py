"""Fetching the pinned font packages: the sha512 check, the cache, the fallback without npm."""
import base64
import contextlib
import hashlib
import io
import os
import runpy
import shutil
import tarfile
import tempfile
import textwrap
import unittest

import fixture_fonts as ff
import npm_fetch
import sample_sources as src

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools')
SLICES = ['x-100-400-normal.woff', 'x-5-400-normal.woff', 'x-latin-400-normal.woff',
          'x-21-400-normal.woff', 'x-21-400-normal.woff2']


def fixture_tarball():
    buf = io.BytesIO()
    with tarfile.open(fileobj=buf, mode='w:gz') as tar:
        entries = [('package/LICENSE', b'Copyright 2024 Fixture Authors\nSIL OFL 1.1\n'),
                   ('package/package.json', b'{}')]
        entries += [('package/files/' + name, ff.make_slice('Fixture', {0x41 + i: ff.shape(i)}))
                    for i, name in enumerate(SLICES)]
        for name, data in entries:
            info = tarfile.TarInfo(name)
            info.size, info.mtime = len(data), 0
            tar.addfile(info, io.BytesIO(data))
    return buf.getvalue()


def sri(data):
    return 'sha512-' + base64.b64encode(hashlib.sha512(data).digest()).decode()


FAKE_NPM = textwrap.dedent('''\
    #!/usr/bin/python3
    """Stands in for npm: `npm pack PACKAGE@VERSION... --pack-destination DIR` copies tarballs."""
    import os, shutil, sys
    args = sys.argv[1:]
    with open(os.environ['FAKE_NPM_LOG'], 'a') as log:
        log.write(' '.join(args) + '\\n')
    dest = args[args.index('--pack-destination') + 1]
    for wanted in [a for a in args if a.startswith('@')]:
        name, version = wanted.rsplit('@', 1)
        tgz = '%s-%s.tgz' % (name.lstrip('@').replace('/', '-'), version)
        shutil.copy(os.path.join(os.environ['FAKE_NPM_STORE'], tgz), dest)
    ''')


def load_generator():
    """The generator script's functions, without running its main()."""
    return runpy.run_path(os.path.join(TOOLS, 'make-sample-data.py'))


class FetchTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.cache = os.path.join(self.tmp, 'cache')
        self.store = os.path.join(self.tmp, 'store')
        self.bin = os.path.join(self.tmp, 'bin')
        os.makedirs(self.store)
        os.makedirs(self.bin)
        self.log = os.path.join(self.tmp, 'npm.log')
        self.tarball = fixture_tarball()
        self.pin = src.NpmFont('@fontsource/fixture', '1.0.0', sri(self.tarball), 'cjk', 'Fixture')
        with open(os.path.join(self.store, 'fontsource-fixture-1.0.0.tgz'), 'wb') as f:
            f.write(self.tarball)
        npm = os.path.join(self.bin, 'npm')
        with open(npm, 'w') as f:
            f.write(FAKE_NPM)
        os.chmod(npm, 0o755)
        env = {'PATH': self.bin + os.pathsep + os.environ.get('PATH', ''),
               'FAKE_NPM_STORE': self.store, 'FAKE_NPM_LOG': self.log}
        self.saved_env = {k: os.environ.get(k) for k in env}
        os.environ.update(env)
        self.addCleanup(self.restore_env)

    def restore_env(self):
        for key, value in self.saved_env.items():
            if value is None:
                os.environ.pop(key, None)
            else:
                os.environ[key] = value

    def npm_calls(self):
        if not os.path.exists(self.log):
            return 0
        with open(self.log) as f:
            return len(f.readlines())

    def cached(self):
        return os.path.join(self.cache, 'fontsource-fixture-1.0.0.tgz')

    def test_a_pinned_tarball_is_fetched_once_then_read_from_the_cache(self):
        npm_fetch.ensure([self.pin], self.cache)
        npm_fetch.ensure([self.pin], self.cache)
        self.assertEqual(self.npm_calls(), 1)
        self.assertEqual(npm_fetch.verified(self.pin, self.cache), self.cached())
        with open(self.cached(), 'rb') as f:
            self.assertEqual(f.read(), self.tarball)
        self.assertEqual(self.npm_calls(), 1)

    def test_a_tarball_that_does_not_match_its_pin_stops_with_a_clear_message(self):
        wrong = self.pin._replace(integrity=sri(b'some other bytes'))
        with self.assertRaises(SystemExit) as stop:
            npm_fetch.ensure([wrong], self.cache)
        message = str(stop.exception.code)
        self.assertIn('@fontsource/fixture@1.0.0', message)
        self.assertIn('does not match its pinned sha512', message)
        self.assertIn(wrong.integrity, message)
        self.assertIn(self.pin.integrity, message)  # what arrived
        self.assertFalse(os.path.exists(self.cached()), 'an unchecked tarball was kept')

    def test_a_damaged_cached_tarball_is_fetched_again_before_use(self):
        os.makedirs(self.cache)
        with open(self.cached(), 'wb') as f:
            f.write(self.tarball[:-100])
        npm_fetch.ensure([self.pin], self.cache)  # present: no download yet
        self.assertEqual(self.npm_calls(), 0)
        npm_fetch.verified(self.pin, self.cache)
        self.assertEqual(self.npm_calls(), 1)
        self.assertEqual(npm_fetch.integrity_of(self.cached()), self.pin.integrity)

    def test_slices_come_in_natural_order_with_the_licence(self):
        npm_fetch.ensure([self.pin], self.cache)
        slices, licence = npm_fetch.read_package(self.cached())
        self.assertEqual([name for name, _ in slices],
                         ['x-5-400-normal.woff', 'x-21-400-normal.woff', 'x-100-400-normal.woff',
                          'x-latin-400-normal.woff'])
        self.assertTrue(licence.startswith(b'Copyright 2024 Fixture Authors'))
        self.assertEqual(ff.load(slices[0][1]).getBestCmap(), {0x42: 'g0042'})


class FallbackTest(unittest.TestCase):
    """Without the registry the generator says so in one line and makes the Debian styles."""

    def choose(self, env):
        saved = {k: os.environ.get(k) for k in env}
        os.environ.update(env)
        try:
            out = io.StringIO()
            with tempfile.TemporaryDirectory() as cache, contextlib.redirect_stdout(out):
                styles = load_generator()['choose_styles'](cache)
                left = os.listdir(cache) if os.path.isdir(cache) else []
        finally:
            for key, value in saved.items():
                if value is None:
                    os.environ.pop(key, None)
                else:
                    os.environ[key] = value
        return styles, out.getvalue(), left

    def check_fallback(self, styles, output, reason):
        self.assertIs(styles, src.DEBIAN_ONLY)
        self.assertEqual(len(output.splitlines()), 1, output)
        self.assertIn('using the Debian-font styles', output)
        self.assertIn(reason, output)
        for _, key, _, _ in src.pieces(styles):
            self.assertIn(key, src.DEBIAN)

    @unittest.skipUnless(shutil.which('npm'), 'npm is not installed')
    def test_an_unreachable_registry(self):
        with tempfile.TemporaryDirectory() as home:
            styles, output, left = self.choose({
                'npm_config_registry': 'http://127.0.0.1:9/', 'npm_config_userconfig':
                os.path.join(home, 'npmrc'), 'npm_config_cache': os.path.join(home, 'npm')})
        self.check_fallback(styles, output, 'ECONNREFUSED')
        self.assertEqual(left, [], 'nothing half-fetched stays in the cache')

    def test_no_npm_at_all(self):
        with tempfile.TemporaryDirectory() as empty:
            styles, output, _ = self.choose({'PATH': empty})
        self.check_fallback(styles, output, 'npm is not installed')


if __name__ == '__main__':
    unittest.main()
