#!/usr/bin/python3
"""Draw one name in every style beside the program, a row each, into one picture.

Usage: /usr/bin/python3 tools/make-style-picture.py BINDIR OUT.png [--cn 张三丰] [--en Zhang]

Every row is what `BINDIR/moqian-render --style STYLE` draws (Latin names for the 英文签 styles),
cropped to the band that holds ink, with the style's name on the left. The README's picture of
the styles is made this way from the sample data.
"""
import argparse
import os
import subprocess
import sys
import tempfile

import numpy
from PIL import Image, ImageDraw, ImageFont

LABEL_WIDTH = 150
LABEL_SIZE = 24
PAD = 8
LABEL_FONT = 'fonts/电脑字/黑体(MQ Hei).dat'


def render(binary, style, cn, en, out):
    command = [binary, '--style', style, '--cn', cn, '--en', en, '-o', out]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit('moqian-render failed for %s: %s' % (style, run.stderr.strip()))
    return Image.open(out).convert('RGB')


def ink_rows(image):
    """(top, bottom) of the rows that differ from the picture's own background."""
    pixels = numpy.asarray(image).astype(int)
    background = numpy.median(pixels.reshape(-1, 3), axis=0)
    ink = numpy.abs(pixels - background).sum(axis=2) > 90
    rows = numpy.nonzero(ink.any(axis=1))[0]
    if rows.size == 0:
        return 0, image.height
    return max(0, rows[0] - PAD), min(image.height, rows[-1] + 1 + PAD)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('bindir')
    parser.add_argument('out')
    parser.add_argument('--cn', default='张三丰')
    parser.add_argument('--en', default='Zhang')
    args = parser.parse_args()
    binary = os.path.join(args.bindir, 'moqian-render')
    listing = subprocess.run([binary, '--list'], capture_output=True, text=True)
    if listing.returncode != 0:
        raise SystemExit('moqian-render --list failed: %s' % listing.stderr.strip())
    styles = [s for s in listing.stdout.splitlines() if s.strip()]
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for i, style in enumerate(styles):
            image = render(binary, style, args.cn, args.en, os.path.join(tmp, '%d.png' % i))
            top, bottom = ink_rows(image)
            rows.append((style, image.crop((0, top, image.width, bottom))))
    width = LABEL_WIDTH + max(r.width for _, r in rows)
    sheet = Image.new('RGB', (width, sum(r.height for _, r in rows) + len(rows) - 1), 'white')
    label_font = ImageFont.truetype(os.path.join(args.bindir, LABEL_FONT), LABEL_SIZE)
    draw = ImageDraw.Draw(sheet)
    y = 0
    for style, row in rows:
        sheet.paste(row, (LABEL_WIDTH, y))
        draw.text((PAD * 2, y + row.height // 2), style, fill=(60, 60, 60), font=label_font,
                  anchor='lm')
        y += row.height
        draw.line([(0, y), (width, y)], fill=(200, 200, 200))
        y += 1
    # 256 colours keep paper, ink and seal red; the picture shrinks to a third
    sheet.quantize(colors=256, method=Image.Quantize.FASTOCTREE).save(args.out, optimize=True)
    print('%d styles -> %s (%dx%d)' % (len(rows), args.out, sheet.width, sheet.height))


if __name__ == '__main__':
    sys.dont_write_bytecode = True
    main()
