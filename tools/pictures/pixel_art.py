"""Turns one emoji into a small pixel-art pair: a colour image and its grey twin.

The emoji is drawn large, quantised to a few colours at four times the target
size, and each target pixel then takes the colour that covers most of its 4x4
block. Picking a block's main colour, instead of averaging it, keeps edges hard
and never invents in-between colours; a mild bias toward darker colours keeps
eyes and outlines that would otherwise vanish at small sizes.
"""

from collections import Counter

from PIL import Image, ImageDraw, ImageFont

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_FONT_SIZE = 109          # the one size the font's colour bitmaps come in
SUPERSAMPLE = 4
MAX_COLORS = 20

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


def pixelate(square, width, height=None):
    """Colour image of width x height with at most palette_size colours."""
    height = height or width
    big_w, big_h = width * SUPERSAMPLE, height * SUPERSAMPLE
    big = square.resize((big_w, big_h), Image.LANCZOS)
    rgb = Image.new("RGB", big.size, (255, 255, 255))
    rgb.paste(big, (0, 0), big)
    mask = big.getchannel("A").point(lambda a: 255 if a >= 128 else 0)

    palette_img = _palette_image(_opaque_colors(rgb, mask), palette_size(max(width, height)))
    indexed = list(rgb.quantize(palette=palette_img, dither=Image.Dither.NONE).getdata())
    palette = palette_img.getpalette()
    opaque = list(mask.getdata())

    def color_of(index):
        return tuple(palette[3 * index:3 * index + 3])

    weight = {i: 1 + (255 - _luma(color_of(i))) / 400 for i in set(indexed)}
    result = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    pixels = result.load()
    half_block = SUPERSAMPLE * SUPERSAMPLE // 2
    for y in range(height):
        for x in range(width):
            votes = Counter()
            covered = 0
            for dy in range(SUPERSAMPLE):
                row = (y * SUPERSAMPLE + dy) * big_w + x * SUPERSAMPLE
                for i in range(row, row + SUPERSAMPLE):
                    if opaque[i]:
                        covered += 1
                        votes[indexed[i]] += weight[indexed[i]]
            # A pixel is opaque when at least half of its block is.
            if covered >= half_block:
                winner = max(sorted(votes), key=votes.__getitem__)
                pixels[x, y] = color_of(winner) + (255,)
    return result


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
