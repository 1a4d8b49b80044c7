#!/usr/bin/python3
"""Image checks for the end-to-end test (window screenshots, printed pages, saved pictures)."""
import sys

from PIL import Image, ImageChops, ImageStat

CANVAS = (39, 153, 39 + 388, 153 + 261)  # the canvas inside the window, in pixels
NAME_BOX = (96, 109, 96 + 97, 109 + 19)  # 姓名, the Chinese name box
INK_LEVEL = 70  # darker than any background


def ink_pixels(path):
    canvas = Image.open(path).convert('L').crop(CANVAS)
    w, h = canvas.size
    data = canvas.load()
    return [(x, y) for y in range(h) for x in range(w) if data[x, y] < INK_LEVEL]


def ink(path):
    return 0 if len(ink_pixels(path)) > 200 else 1


def blank(path):
    """Not a single pixel of ink on the canvas."""
    return 0 if not ink_pixels(path) else 1


def box_text(path):
    """Text is showing in 姓名: more dark pixels than the caret alone makes."""
    box = Image.open(path).convert('L').crop(NAME_BOX)
    return 0 if sum(1 for v in box.getdata() if v < 128) > 40 else 1


def same_canvas(path, picture_path):
    """The canvas inside the window looks like a picture of the canvas's size."""
    canvas = Image.open(path).convert('RGB').crop(CANVAS)
    picture = Image.open(picture_path).convert('RGB')
    if picture.size != canvas.size:
        print('picture is', picture.size)
        return 1
    diff = ImageStat.Stat(ImageChops.difference(canvas, picture)).mean
    print('mean colour difference', [round(d, 1) for d in diff])
    return 0 if max(diff) < 2 else 1


def ink_centre(path):
    pts = ink_pixels(path)
    if not pts:
        return 1
    x = sum(p[0] for p in pts) // len(pts) + CANVAS[0]
    y = sum(p[1] for p in pts) // len(pts) + CANVAS[1]
    print(x, y)
    return 0


def printed(page_path, canvas_path, dpi):
    """The picture sits near the page's top-left at 5820 x 3920 twips and looks like the canvas."""
    dpi = int(dpi)
    page = Image.open(page_path).convert('RGB')
    box = ImageChops.difference(page, Image.new('RGB', page.size, 'white')).getbbox()
    if not box:
        print('blank page')
        return 1
    width_in = (box[2] - box[0]) / dpi
    height_in = (box[3] - box[1]) / dpi
    want_w, want_h = 5820 / 1440, 3920 / 1440
    print(f'picture {width_in:.3f} x {height_in:.3f} in at {box[0] / dpi:.2f}, {box[1] / dpi:.2f} in')
    if abs(width_in - want_w) > 0.02 * want_w or abs(height_in - want_h) > 0.02 * want_h:
        return 1
    if box[0] / dpi > 0.5 or box[1] / dpi > 0.5:
        return 1
    picture = page.crop(box).resize((388, 261))
    canvas = Image.open(canvas_path).convert('RGB')
    diff = ImageStat.Stat(ImageChops.difference(picture, canvas)).mean
    print('mean colour difference', [round(d, 1) for d in diff])
    return 0 if max(diff) < 12 else 1


if __name__ == '__main__':
    command, *args = sys.argv[1:]
    sys.exit({'ink': ink, 'blank': blank, 'boxtext': box_text, 'same': same_canvas,
              'inkcentre': ink_centre, 'printed': printed}[command](*args))
