#!/usr/bin/python3
"""Picture and geometry comparisons for the Wine tests."""
import json
import sys

from PIL import Image, ImageChops

CANVAS = (39, 153, 39 + 388, 153 + 261)  # the canvas inside the window, in pixels
# Glyph rasterisers may differ by a shade on edge pixels; a misplaced or missing stroke does not.
PIXEL_TOLERANCE = 24
MAX_STRAY_SHARE = 0.002
TWIP_TOLERANCE = 2
INK_LEVEL = 70  # darker than any background
INK_BOX_TOLERANCE = 2  # pixels
INK_AMOUNT_TOLERANCE = 0.05


def stray_share(a, b):
    if a.size != b.size:
        print(f'sizes differ: {a.size} and {b.size}')
        return 1.0
    diff = ImageChops.difference(a.convert('RGB'), b.convert('RGB')).convert('L')
    histogram = diff.histogram()
    return sum(histogram[PIXEL_TOLERANCE + 1:]) / sum(histogram)


def same(path_a, path_b):
    share = stray_share(Image.open(path_a), Image.open(path_b))
    if share > MAX_STRAY_SHARE:
        print(f'{path_a} and {path_b}: {share:.2%} of the pixels differ')
        return 1
    return 0


def frames_of(path):
    """Every frame of an animated GIF as shown, with its delay in milliseconds."""
    frames = []
    with Image.open(path) as gif:
        for index in range(getattr(gif, 'n_frames', 1)):
            gif.seek(index)
            frames.append((gif.convert('RGBA'), gif.info.get('duration')))
    return frames


def gif(path_a, path_b):
    """Two animated GIFs play alike: as many frames, the same delays, each frame the same."""
    a, b = frames_of(path_a), frames_of(path_b)
    if len(a) != len(b):
        print(f'{len(a)} frames against {len(b)}')
        return 1
    if [delay for _, delay in a] != [delay for _, delay in b]:
        print(f'the delays differ: {[d for _, d in a]} and {[d for _, d in b]}')
        return 1
    for index, ((frame_a, _), (frame_b, _)) in enumerate(zip(a, b)):
        share = stray_share(frame_a, frame_b)
        if share > MAX_STRAY_SHARE:
            print(f'frame {index}: {share:.2%} of the pixels differ')
            return 1
    print(f'{len(a)} frames alike')
    return 0


def timing(path_a, path_b):
    """Two renderer JSON lines of an animation: as many frames, as long within a frame's time."""
    a, b = (json.loads(open(p, encoding='utf-8').read()) for p in (path_a, path_b))
    if a.get('frames') != b.get('frames') or abs(a['seconds'] - b['seconds']) > 0.04:
        print(f'the animations differ: {a} and {b}')
        return 1
    return 0


def ink_of(picture):
    ink = picture.convert('L').point(lambda v: 255 if v < INK_LEVEL else 0)
    return ink.getbbox(), ink.histogram()[255]


def drawn_alike(shown, expected):
    """The same name in the same place: the native font engine of the window shades strokes a
    little differently from the renderer's, so ink outline and amount are compared, not pixels."""
    box, amount = ink_of(expected)
    if not box or amount < 200:
        print('the expected picture holds no ink')
        return 1
    shown_box, shown_amount = ink_of(shown)
    print(f'ink {shown_box}, {shown_amount} pixels; expected {box}, {amount} pixels')
    if not shown_box or max(abs(p - q) for p, q in zip(shown_box, box)) > INK_BOX_TOLERANCE:
        return 1
    return 0 if abs(shown_amount - amount) <= INK_AMOUNT_TOLERANCE * amount else 1


def canvas(shot_path, expected_path):
    """The window's canvas shows what the renderer draws."""
    shown = Image.open(shot_path).convert('RGB').crop(CANVAS)
    return drawn_alike(shown, Image.open(expected_path).convert('RGB'))


def alike(path_a, path_b):
    return drawn_alike(Image.open(path_a).convert('RGB'), Image.open(path_b).convert('RGB'))


def geometry(path_a, path_b):
    """Two renderer JSON lines agree within a couple of twips."""
    a, b = (json.loads(open(p, encoding='utf-8').read()) for p in (path_a, path_b))
    worst = 0.0
    for part in ('canvas', 'overlay'):
        if a[part].keys() != b[part].keys():
            print(f'{part} fields differ: {sorted(a[part])} and {sorted(b[part])}')
            return 1
        for key in a[part]:
            worst = max(worst, abs(a[part][key] - b[part][key]))
    if worst > TWIP_TOLERANCE:
        print(f'geometry differs by {worst} twips: {a} and {b}')
        return 1
    return 0


if __name__ == '__main__':
    command, *args = sys.argv[1:]
    sys.exit({'same': same, 'alike': alike, 'canvas': canvas, 'geometry': geometry,
              'gif': gif, 'timing': timing}[command](*args))
