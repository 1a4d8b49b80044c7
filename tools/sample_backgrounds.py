"""Procedural signature-canvas backgrounds for make-sample-data.py (numpy + PIL only)."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

W, H = 388, 261  # the signature canvas size, so the app never rescales them


def smooth_noise(rng, cell, octaves=3, w=W, h=H, stretch=1):
    """Fractal value noise in about [-1, 1]: bicubic-upscaled random grids summed.

    `stretch` makes cells that much wider than tall, for long horizontal fibres."""
    out = np.zeros((h, w), np.float32)
    amp, total = 1.0, 0.0
    for _ in range(octaves):
        cx = cell * stretch
        gw, gh = max(2, w // cx + 2), max(2, h // cell + 2)
        grid = rng.random((gh, gw), dtype=np.float32)
        img = Image.fromarray(grid, 'F').resize((gw * cx, gh * cell), Image.BICUBIC)
        out += amp * (np.asarray(img)[:h, :w] * 2 - 1)
        total += amp
        amp *= 0.5
        cell = max(2, cell // 2)
    return out / total


def fine_grain(rng, sigma):
    """Per-pixel grain, so flat areas don't band after JPEG compression."""
    return rng.normal(0.0, sigma, (H, W)).astype(np.float32)


def tint(base, shade):
    """Base RGB colour lightened/darkened per pixel by `shade` (in 0..255 units)."""
    arr = np.empty((H, W, 3), np.float32)
    for i in range(3):
        arr[..., i] = base[i] + shade
    return arr


def to_image(arr):
    return Image.fromarray(np.clip(arr + 0.5, 0, 255).astype(np.uint8), 'RGB')


def vignette(strength):
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    d = ((x - W / 2) / (W / 2)) ** 2 + ((y - H / 2) / (H / 2)) ** 2
    return -strength * d


def rice_paper():
    rng = np.random.default_rng(101)
    shade = 5 * smooth_noise(rng, 64, 4) + fine_grain(rng, 1.6) + vignette(5)
    img = to_image(tint((234, 228, 211), shade))
    # fibres: thin wavy strands, half darker and half lighter than the sheet
    for colour, count, seed in (((206, 196, 172), 170, 1), ((255, 253, 246), 120, 2)):
        layer = Image.new('L', (W, H), 0)
        d = ImageDraw.Draw(layer)
        frng = np.random.default_rng(200 + seed)
        for _ in range(count):
            x, y = frng.uniform(-20, W + 20), frng.uniform(-20, H + 20)
            ang = frng.uniform(0, math.pi)
            pts = []
            for _ in range(int(frng.integers(6, 26))):
                pts.append((x, y))
                ang += frng.normal(0, 0.35)
                x += 3 * math.cos(ang)
                y += 3 * math.sin(ang)
            d.line(pts, fill=int(frng.integers(60, 150)), width=1)
        layer = layer.filter(ImageFilter.GaussianBlur(0.6))
        img = Image.composite(Image.new('RGB', (W, H), colour), img, layer.point(lambda v: v * 0.55))
    return img


def beige_paper():
    rng = np.random.default_rng(202)
    shade = 3 * smooth_noise(rng, 96, 4) + fine_grain(rng, 1.3) + vignette(7)
    shade += 1.2 * smooth_noise(rng, 6, 1)
    return to_image(tint((232, 221, 196), shade))


def ink_wash():
    rng = np.random.default_rng(303)
    y = np.arange(H, dtype=np.float32)[:, None]
    shade = 2.5 * smooth_noise(rng, 80, 3) + fine_grain(rng, 1.2) - 6 * (1 - y / H)
    arr = tint((232, 229, 220), shade)
    ink = np.zeros((H, W), np.float32)
    # distant-to-near ridges: each a 1-D fractal profile, paler further away
    for base_y, rough, dark, seed in ((0.52, 38, 0.10, 1), (0.66, 30, 0.16, 2), (0.82, 22, 0.22, 3)):
        prng = np.random.default_rng(310 + seed)
        prof = smooth_noise(prng, 48, 4, W, 2)[0] * rough + base_y * H
        prof += 18 * np.sin(np.linspace(0, math.pi * prng.uniform(1.2, 2.2), W) + prng.uniform(0, 6))
        depth = np.clip((y - prof[None, :]) / 55.0, 0, 1)
        body = dark * (0.45 + 0.55 * (1 - depth)) * (y > prof[None, :])
        ink = np.maximum(ink, body)
    mist = np.clip(1 - np.abs(y - 0.78 * H) / 28.0, 0, 1) * 0.5
    ink *= 1 - mist
    ink_img = Image.fromarray((ink * 255).astype(np.uint8), 'L').filter(ImageFilter.GaussianBlur(2.2))
    ink = np.asarray(ink_img, np.float32) / 255 * (1 + 0.25 * smooth_noise(rng, 12, 2))
    arr *= 1 - ink[..., None]
    arr += np.array((-2, -1, 3), np.float32) * ink[..., None] * 10  # faint cool ink tone
    img = to_image(arr)
    d = ImageDraw.Draw(img, 'RGBA')
    d.ellipse((300, 26, 338, 64), fill=(205, 120, 96, 38))  # pale evening sun
    return img.filter(ImageFilter.GaussianBlur(0.3))


def wood_grain():
    rng = np.random.default_rng(404)
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    # a knot off to one side bends the growth lines around it
    kx, ky = 0.78 * W, 0.30 * H
    knot = 9 * np.exp(-(((x - kx) / 38) ** 2 + ((y - ky) / 14) ** 2))
    warp = 9 * smooth_noise(rng, 60, 3, stretch=4) + knot * np.sign(y - ky)
    rings = np.sin((y + warp) / 4.2 + 2 * smooth_noise(rng, 80, 2, stretch=5))
    rings = np.abs(rings) ** 3  # thin dark late-wood lines on lighter early wood
    streak = smooth_noise(rng, 3, 1, stretch=30)
    shade = -9 * rings + 3 * streak + 4 * smooth_noise(rng, 70, 3, stretch=3)
    shade += fine_grain(rng, 1.0) + vignette(6)
    shade -= 12 * np.exp(-(((x - kx) / 9) ** 2 + ((y - ky) / 4) ** 2))
    arr = tint((214, 184, 142), shade)
    arr[..., 2] += 0.3 * shade  # darker grain is redder, not greyer
    return to_image(arr)


def silk():
    rng = np.random.default_rng(505)
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    warp = 30 * smooth_noise(rng, 110, 3)
    sheen = np.sin((x * 0.8 + y * 1.1 + warp) / 46.0)
    sheen = np.sign(sheen) * np.abs(sheen) ** 1.6
    weave = 1.3 * np.sin(x * math.pi / 1.5) * np.sin(y * math.pi / 1.5) + 0.8 * np.sin(y * 2.2)
    shade = 9 * sheen + weave + 2 * smooth_noise(rng, 40, 2) + fine_grain(rng, 0.8) + vignette(5)
    arr = tint((226, 214, 200), shade)
    arr[..., 0] += 0.25 * shade  # warm highlights like champagne silk
    return to_image(arr)


def porcelain():
    rng = np.random.default_rng(606)
    shade = 2 * smooth_noise(rng, 90, 3) + fine_grain(rng, 1.0) + vignette(5)
    img = to_image(tint((226, 233, 241), shade))
    layer = Image.new('L', (W, H), 0)
    d = ImageDraw.Draw(layer)
    for inset, width in ((8, 2), (14, 1), (35, 1)):
        d.rectangle((inset, inset, W - 1 - inset, H - 1 - inset), outline=255, width=width)
    # scrolling cloud band between the outer lines, top and bottom
    for band_y in (24, H - 25):
        for cx in range(30, W - 20, 24):
            d.arc((cx - 9, band_y - 7, cx + 9, band_y + 7), 180 if band_y < H / 2 else 0,
                  360 if band_y < H / 2 else 180, fill=255, width=1)
            d.ellipse((cx - 3, band_y - 3, cx + 3, band_y + 3), outline=255)
    # lotus rosettes in the corners: petals are ellipses round a centre
    for cx, cy in ((24, 24), (W - 25, 24), (24, H - 25), (W - 25, H - 25)):
        for k in range(8):
            a = k * math.pi / 4
            px, py = cx + 7 * math.cos(a), cy + 7 * math.sin(a)
            d.ellipse((px - 4, py - 4, px + 4, py + 4), outline=255)
        d.ellipse((cx - 3, cy - 3, cx + 3, cy + 3), fill=255)
    # a faint scattered-flower field inside the inner frame
    frng = np.random.default_rng(607)
    for _ in range(22):
        cx, cy = frng.uniform(50, W - 50), frng.uniform(50, H - 50)
        r = frng.uniform(4, 7)
        for k in range(5):
            a = k * 2 * math.pi / 5 + frng.uniform(0, 1)
            px, py = cx + r * math.cos(a), cy + r * math.sin(a)
            d.ellipse((px - r * 0.6, py - r * 0.6, px + r * 0.6, py + r * 0.6), fill=45)
    layer = layer.filter(ImageFilter.GaussianBlur(0.5))
    blue = Image.new('RGB', (W, H), (60, 95, 170))
    return Image.composite(blue, img, layer.point(lambda v: v * 0.42))


BACKGROUNDS = [
    ('1-宣纸.jpg', rice_paper),
    ('2-米色.jpg', beige_paper),
    ('3-水墨.jpg', ink_wash),
    ('4-木纹.jpg', wood_grain),
    ('5-丝绸.jpg', silk),
    ('6-青花.jpg', porcelain),
]
