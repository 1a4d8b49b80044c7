"""Fetch pinned packages from the npm registry with `npm pack` into a cache shared by all builds.

A tarball is used only when its sha512 equals the pinned integrity value. The cache lives outside
the build tree (${XDG_CACHE_HOME:-~/.cache}/moqian/npm, or $MOQIAN_CACHE_DIR/npm), so clean
builds and other clones reuse it.
"""
import base64
import hashlib
import os
import shutil
import subprocess
import tarfile
import tempfile

NPM_TIMEOUT = 600  # seconds for one `npm pack` of every missing package


class Unreachable(Exception):
    """npm is missing or the registry did not deliver a package."""


class IntegrityError(SystemExit):
    """A tarball is not the pinned one: stop rather than build fonts from unknown bytes."""


def cache_root():
    if os.environ.get('MOQIAN_CACHE_DIR'):
        return os.environ['MOQIAN_CACHE_DIR']
    base = os.environ.get('XDG_CACHE_HOME') or os.path.join(os.path.expanduser('~'), '.cache')
    return os.path.join(base, 'moqian')


def tarball_name(package, version):
    """The file name `npm pack` gives: @scope/name@1.0 -> scope-name-1.0.tgz."""
    return '%s-%s.tgz' % (package.lstrip('@').replace('/', '-'), version)


def integrity_of(path):
    h = hashlib.sha512()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(1 << 20), b''):
            h.update(block)
    return 'sha512-' + base64.b64encode(h.digest()).decode('ascii')


def check(path, pin):
    got = integrity_of(path)
    if got != pin.integrity:
        raise IntegrityError(
            'make-sample-data: %s@%s does not match its pinned sha512; refusing to use it.\n'
            '  file:     %s\n  pinned:   %s\n  received: %s\n'
            'Check which registry npm uses (npm config get registry) and the pin in '
            'tools/sample_sources.py.' % (pin.package, pin.version, path, pin.integrity, got))


def cached_path(pin, cache):
    return os.path.join(cache, tarball_name(pin.package, pin.version))


def missing(pins, cache):
    return [p for p in pins if not os.path.isfile(cached_path(p, cache))]


def download(pins, cache):
    """`npm pack` every pin into the cache, checking each tarball before it is kept."""
    if not pins:
        return
    npm = shutil.which('npm')
    if not npm:
        raise Unreachable('npm is not installed')
    os.makedirs(cache, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=cache, prefix='.fetch-') as tmp:
        # npm's own cache is thrown away: ours holds the tarballs. One quick retry, so that a
        # build without the registry falls back within a second or two.
        command = [npm, 'pack', '--loglevel', 'error', '--ignore-scripts',
                   '--pack-destination', tmp, '--cache', os.path.join(tmp, 'npm-cache'),
                   '--fetch-retries', '1', '--fetch-retry-mintimeout', '500',
                   '--fetch-retry-maxtimeout', '2000', '--fetch-timeout', '60000',
                   '--no-update-notifier']
        command += ['%s@%s' % (p.package, p.version) for p in pins]
        try:
            run = subprocess.run(command, cwd=tmp, stdin=subprocess.DEVNULL, capture_output=True,
                                 text=True, timeout=NPM_TIMEOUT)
        except (OSError, subprocess.TimeoutExpired) as e:
            raise Unreachable(str(e))
        if run.returncode != 0:
            raise Unreachable(npm_reason(run.stderr) or 'npm pack exited with %d' % run.returncode)
        for pin in pins:
            got = os.path.join(tmp, tarball_name(pin.package, pin.version))
            if not os.path.isfile(got):
                raise Unreachable('npm pack wrote no %s' % os.path.basename(got))
            check(got, pin)
            os.replace(got, cached_path(pin, cache))


def npm_reason(stderr):
    """The line of npm's error output that says why, without its prefix."""
    lines = [line.replace('npm error', '', 1).replace('npm ERR!', '', 1).strip()
             for line in stderr.splitlines()]
    lines = [line for line in lines if line]
    reasons = [line for line in lines if 'reason:' in line]
    return (reasons or lines or [''])[0]


def ensure(pins, cache):
    """Download whatever pin the cache lacks; raises Unreachable when that is impossible."""
    download(missing(pins, cache), cache)


def verified(pin, cache):
    """The cached tarball of `pin` after checking its sha512; a damaged copy is fetched again."""
    path = cached_path(pin, cache)
    if os.path.isfile(path):
        if integrity_of(path) == pin.integrity:
            return path
        os.remove(path)
    download([pin], cache)  # checks what it receives
    return path


LICENCE_FILES = ('package/LICENSE', 'package/LICENSE.md', 'package/OFL.txt')


def read_package(path, slices=True):
    """(slices, licence) of a font package tarball: [(file name, bytes)] and the LICENSE text.

    Slices are the package's WOFF files of the regular weight, in natural order of their names.
    """
    found, licence = [], None
    with tarfile.open(path, 'r:gz') as tar:
        for member in tar:
            if not member.isfile():
                continue
            name = member.name
            if slices and name.startswith('package/files/') and name.endswith('-400-normal.woff'):
                found.append((os.path.basename(name), tar.extractfile(member).read()))
            elif name in LICENCE_FILES:
                licence = tar.extractfile(member).read()
    if licence is None:
        raise SystemExit('make-sample-data: %s carries no licence file' % path)
    found.sort(key=lambda s: natural_key(s[0]))
    return found, licence


def natural_key(name):
    """Sort "x-5-" before "x-21-": digit runs compare as numbers."""
    key, digits = [], ''
    for ch in name + '\0':
        if ch.isdigit():
            digits += ch
            continue
        if digits:
            key.append((0, int(digits), ''))
            digits = ''
        key.append((1, 0, ch))
    return key
