"""Turns one emoji into a small pixel-art pair: a colour image and its grey twin.

The emoji is drawn large, quantised to a few colours at four times the target
size, and each target pixel then takes the colour that covers most of its 4x4
block. Picking a block's main colour, instead of averaging it, keeps edges hard
and never invents in-between colours; a mild bias toward darker colours keeps
eyes and outlines that would otherwise vanish at small sizes.
"""

from collections import Counter
from dataclasses import dataclass

from PIL import Image, ImageDraw, ImageFont

import palette_merge
import palette_spread

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_FONT_SIZE = 109          # the one size the font's colour bitmaps come in
SUPERSAMPLE = 4
MAX_COLORS = 20
CANDIDATES_PER_COLOR = 3   # shades quantised per palette colour, before merging

_font = None


def _emoji_font():
    global _font
    if _font is None:
        # The basic layout keeps the result independent of whether the text
        # shaping library happens to be installed.
        _font = ImageFont.truetype(EMOJI_FONT, EMOJI_FONT_SIZE, layout_engine=ImageFont.Layout.BASIC)
    return _font


def palette_size(side):
    """More colours for bigger pictures: 6 at 16 px up to 20 at 100 px."""
    return max(6, min(MAX_COLORS, round(3 + side / 5.5)))


def render_emoji(emoji):
    """The emoji on a transparent square canvas, cropped to its drawing."""
    canvas = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((16, 16), emoji, font=_emoji_font(), embedded_color=True)
    box = canvas.getbbox()
    if box is None:
        raise ValueError(f"the emoji font draws nothing for {emoji!r}")
    drawing = canvas.crop(box)
    width, height = drawing.size
    side = max(width, height) + 4
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(drawing, ((side - width) // 2, (side - height) // 2))
    return square


def _opaque_colors(rgb, mask):
    return [color for color, keep in zip(rgb.getdata(), mask.getdata()) if keep]


def _palette_image(colors, count):
    strip = Image.new("RGB", (len(colors), 1))
    strip.putdata(colors)
    return strip.quantize(colors=count, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def _vote_weight(color):
    """A mild bias toward darker colours keeps thin dark lines and eyes."""
    return 1 + (255 - _luma(color)) / 400


class _Supersampled:
    """The drawing at SUPERSAMPLE times the target size, with its opaque
    pixels, ready to be quantised to a palette and voted into target pixels."""

    def __init__(self, square, width, height):
        self.width, self.height = width, height
        self.big_w = width * SUPERSAMPLE
        big = square.resize((self.big_w, height * SUPERSAMPLE), Image.LANCZOS)
        self.rgb = Image.new("RGB", big.size, (255, 255, 255))
        self.rgb.paste(big, (0, 0), big)
        mask = big.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
        self.opaque = list(mask.getdata())
        self.opaque_colors = _opaque_colors(self.rgb, mask)

    def quantised(self, count):
        """(palette as index -> RGB, {(x, y): [(index, hits)]}) for every
        target pixel at least half of whose block is opaque."""
        palette_img = _palette_image(self.opaque_colors, count)
        indexed = list(self.rgb.quantize(palette=palette_img, dither=Image.Dither.NONE).getdata())
        flat = palette_img.getpalette()
        palette = {i: tuple(flat[3 * i:3 * i + 3]) for i in set(indexed)}
        blocks = {}
        half_block = SUPERSAMPLE * SUPERSAMPLE // 2
        for y in range(self.height):
            for x in range(self.width):
                hits = Counter()
                for dy in range(SUPERSAMPLE):
                    row = (y * SUPERSAMPLE + dy) * self.big_w + x * SUPERSAMPLE
                    for i in range(row, row + SUPERSAMPLE):
                        if self.opaque[i]:
                            hits[indexed[i]] += 1
                # A pixel is opaque when at least half of its block is.
                if sum(hits.values()) >= half_block:
                    blocks[x, y] = sorted(hits.items())
        return palette, blocks


def _voted(palette, blocks):
    """Each pixel takes its block's main colour, with the bias to dark."""
    weight = {i: _vote_weight(color) for i, color in palette.items()}
    pixels = {}
    for xy, hits in blocks.items():
        score = {i: n * weight[i] for i, n in hits}
        pixels[xy] = palette[max(sorted(score), key=score.__getitem__)]
    return pixels


def _image(width, height, pixels):
    result = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    target = result.load()
    for (x, y), color in pixels.items():
        target[x, y] = color + (255,)
    return result


@dataclass
class PixelArt:
    image: Image.Image                  # the colour image
    report: palette_merge.MergeReport


def pixelate(square, width, height=None):
    """Colour image of width x height with at most palette_size colours, no
    two of them closer than palette_merge.THRESHOLD unless the report says why.
    Close shades the merge must keep are spread apart in lightness.

    Which pixels are cells is decided by a plain quantisation to palette_size
    colours: a pixel is transparent when less than half its block is opaque,
    and white (no cell) when white wins its block. Merging then only recolours
    cells, so a saved progress string keeps its meaning across the change.
    """
    height = height or width
    limit = palette_size(max(width, height))
    drawing = _Supersampled(square, width, height)
    plain = _voted(*drawing.quantised(limit))
    plain_colors = {c for c in plain.values() if c != palette_merge.WHITE}

    # Quantise finer than the palette needs, then let the merge choose which
    # of those shades a player can tell apart.
    palette, blocks = drawing.quantised(limit * CANDIDATES_PER_COLOR)
    shades = {i: c for i, c in palette.items() if c != palette_merge.WHITE}
    cells = {}
    for xy, color in plain.items():
        if color == palette_merge.WHITE:
            continue
        hits = [(i, n) for i, n in blocks[xy] if i in shades]
        if not hits:   # only white in the finer block: the shade nearest the plain colour
            hits = [(min(shades, key=lambda i: palette_merge.delta_e_rgb(shades[i], color)), 1)]
        cells[xy] = hits
    merged, kept = palette_merge.PaletteMerger(cells, shades, _vote_weight).merge(limit)
    merged, kept, spread = palette_spread.spread_close_pairs(merged, kept)
    colors = set(merged.values())
    report = palette_merge.MergeReport(len(plain_colors), len(colors), palette_merge.smallest_delta_e(colors),
                                       kept, spread)
    pixels = {xy: palette_merge.WHITE for xy, c in plain.items() if c == palette_merge.WHITE}
    pixels.update(merged)
    return PixelArt(_image(width, height, pixels), report)


def _luma(color):
    r, g, b = color
    return (299 * r + 587 * g + 114 * b) // 1000


def gray_twin(color_image):
    """The same picture without colour: one grey level per pixel, same alpha."""
    gray = Image.new("RGBA", color_image.size, (0, 0, 0, 0))
    source = color_image.load()
    target = gray.load()
    for y in range(color_image.height):
        for x in range(color_image.width):
            r, g, b, a = source[x, y]
            if a:
                level = _luma((r, g, b))
                target[x, y] = (level, level, level, 255)
    return gray


def color_count(image):
    return len({p for p in image.getdata() if p[3]})
