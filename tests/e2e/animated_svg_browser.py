#!/usr/bin/python3
"""An animated SVG from moqian-render, played in headless Chromium: before the pen starts only
the ground shows, half-way some of the name, and once the animation's time has passed the whole
name as the still SVG shows it. The animations are paused at each moment by a script in a page
around the drawing, so no clock is waited on. Exit 77 skips without Chromium."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops

PEN_STYLES = ('连笔签', '商务签', '毛笔签')
SIZE = (388, 261)
INK_LEVEL = 80  # darker than the sample backgrounds
# Edges are smoothed a little differently from one frame to the next; a missing stroke is not.
INK_TOLERANCE = 0.05
BLANK_SHARE = 0.005


def page(svg, milliseconds):
    drawing = re.sub(r'^<\?xml[^>]*\?>\s*', '', svg)
    return ('<!DOCTYPE html><html><head><meta charset="utf-8"><style>'
            'html,body{margin:0;overflow:hidden}svg{display:block}</style></head><body>'
            f'{drawing}<script>for (const a of document.getAnimations()) '
            f'{{ a.pause(); a.currentTime = {milliseconds}; }}</script></body></html>')


def screenshot(browser, work, svg, milliseconds, name):
    html = os.path.join(work, name + '.html')
    png = os.path.join(work, name + '.png')
    with open(html, 'w', encoding='utf-8') as f:
        f.write(page(svg, milliseconds))
    subprocess.run([browser, '--headless', '--no-sandbox', '--disable-gpu', '--hide-scrollbars',
                    '--no-first-run', '--user-data-dir=' + os.path.join(work, 'profile'),
                    f'--window-size={SIZE[0]},{SIZE[1]}', '--screenshot=' + png,
                    'file://' + html], check=True, capture_output=True, timeout=120)
    return Image.open(png).convert('L')


def ink(picture):
    return picture.point(lambda v: 255 if v < INK_LEVEL else 0)


def amount(mask):
    return mask.histogram()[255]


def check(style, browser, render, work):
    anim_path = os.path.join(work, 'animated.svg')
    still_path = os.path.join(work, 'still.svg')
    written = subprocess.run([render, '--style', style, '--cn', '张三丰', '--animate', anim_path],
                             check=True, capture_output=True, text=True)
    seconds = json.loads(written.stdout)['seconds']
    subprocess.run([render, '--style', style, '--cn', '张三丰', '-o', still_path], check=True,
                   capture_output=True)
    svg = open(anim_path, encoding='utf-8').read()
    still = ink(screenshot(browser, work, open(still_path, encoding='utf-8').read(), 0, 'still'))
    start = ink(screenshot(browser, work, svg, 0, 'start'))
    middle = ink(screenshot(browser, work, svg, seconds * 500, 'middle'))
    end = ink(screenshot(browser, work, svg, seconds * 1000 + 100, 'end'))
    whole = amount(still)
    print(f'{style}: {seconds:.2f} s; ink at the start {amount(start)}, half-way '
          f'{amount(middle)}, at the end {amount(end)}, still {whole} pixels')
    failures = []
    if whole < 500:
        failures.append('the still SVG shows no name')
    if amount(start) > BLANK_SHARE * whole:
        failures.append('ink before the pen starts')
    if not 0.1 * whole < amount(middle) < 0.9 * whole:
        failures.append('half-way is not part of the name')
    stray = amount(ImageChops.difference(end, still))
    if stray > INK_TOLERANCE * whole:
        failures.append(f'the end differs from the still SVG in {stray} pixels')
    return [f'{style}: {failure}' for failure in failures]


def main():
    browser = shutil.which('chromium')
    if not browser:
        print('SKIP: chromium is not installed')
        return 77
    render = os.path.join(os.environ['MOQIAN_BIN_DIR'], 'moqian-render')
    failures = []
    with tempfile.TemporaryDirectory() as work:
        # The browser keeps its profile, caches and keys in the test's folder.
        for variable in ('HOME', 'XDG_CONFIG_HOME', 'XDG_CACHE_HOME'):
            os.environ[variable] = work
        os.environ['QT_QPA_PLATFORM'] = 'offscreen'
        for style in PEN_STYLES:
            failures += check(style, browser, render, work)
    for failure in failures:
        print('FAIL:', failure)
    print(f'{len(PEN_STYLES)} pen styles played, {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
