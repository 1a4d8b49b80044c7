#!/usr/bin/python3
"""Joins the icon pictures the program draws (moqian-<size>.png) into one Windows .ico file."""
import sys
from pathlib import Path

from PIL import Image


def main(icons_dir, out):
    pictures = sorted((Image.open(p) for p in Path(icons_dir).glob('moqian-*.png')),
                      key=lambda im: im.width)
    if not pictures:
        sys.exit(f'no moqian-*.png in {icons_dir}')
    largest = pictures[-1]
    largest.save(out, format='ICO', sizes=[im.size for im in pictures],
                 append_images=pictures[:-1])


if __name__ == '__main__':
    main(*sys.argv[1:])
