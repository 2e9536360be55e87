"""The UI kit's shapes, badges and medals. Colours follow src/services/theme.h."""

import math

from PIL import Image, ImageDraw, ImageFilter, ImageFont

import icons
from shapes import Mask, hex_color, mix, paint, white_image

BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

PRIMARY = hex_color(0x7C5CFF)
PRIMARY_PRESSED = hex_color(0x5B3FD9)
ACCENT = hex_color(0xFF6B8B)
SUCCESS = hex_color(0x2EC98B)
CHALLENGE = hex_color(0xFF4D6D)
GOLD = hex_color(0xFFB938)
WHITE = (255, 255, 255)


def rounded(radius, middle=8):
    """A white rounded square for 9-slice drawing: corners of `radius`, a
    stretchable middle of `middle` pixels."""
    side = 2 * radius + middle
    m = Mask(side)
    m.rounded_rect(0, 0, side, side, radius)
    return white_image(m)


def ring(radius, width, middle=8):
    side = 2 * radius + middle
    m = Mask(side)
    m.rounded_frame(0, 0, side, side, radius, width)
    return white_image(m)


def shadow(radius, spread, middle=8):
    """The panel shape blurred into a soft shadow, `spread` pixels each side."""
    inner = 2 * radius + middle
    side = inner + 2 * spread
    m = Mask(side)
    m.rounded_rect(spread, spread, spread + inner, spread + inner, radius)
    alpha = m.final().filter(ImageFilter.GaussianBlur(spread / 2.5))
    image = Image.new("RGBA", (side, side), WHITE + (0,))
    image.putalpha(alpha)
    return image


def _text(image, text, size, color, center, outline=None):
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(BOLD_FONT, size)
    kwargs = {"stroke_width": max(1, size // 10), "stroke_fill": outline} if outline else {}
    draw.text(center, text, font=font, fill=color, anchor="mm", **kwargs)


BADGE = 96


def badge_new():
    image = Image.new("RGBA", (BADGE * 4,) * 2, (0, 0, 0, 0))
    outline = Mask(BADGE)
    outline.polygon(icons.star_points(48, 48, 47, 39, count=12))
    body = Mask(BADGE)
    body.polygon(icons.star_points(48, 48, 43, 35, count=12))
    small = Image.new("RGBA", (BADGE, BADGE), (0, 0, 0, 0))
    paint(small, outline, WHITE)
    paint(small, body, ACCENT)
    big = small.resize((BADGE * 4,) * 2, Image.LANCZOS)
    image.alpha_composite(big)
    _text(image, "NEW", 100, WHITE, (BADGE * 2, BADGE * 2 + 4))
    return image.resize((BADGE, BADGE), Image.LANCZOS)


def _round_badge(color, symbol):
    image = Image.new("RGBA", (BADGE, BADGE), (0, 0, 0, 0))
    rim = Mask(BADGE)
    rim.circle(48, 48, 46)
    disc = Mask(BADGE)
    disc.circle(48, 48, 40)
    paint(image, rim, WHITE)
    paint(image, disc, color)
    paint(image, symbol, WHITE)
    return image


def badge_finished():
    m = Mask(BADGE)
    m.stroke([(28, 50), (42, 64), (68, 34)], 11)
    return _round_badge(SUCCESS, m)


def badge_challenge():
    m = Mask(BADGE)
    m.ring(48, 52, 22, 7)
    m.stroke([(48, 52), (48, 38)], 6)
    m.stroke([(48, 52), (58, 58)], 6)
    m.rounded_rect(41, 18, 55, 26, 3)
    m.stroke([(68, 30), (72, 26)], 6)
    return _round_badge(CHALLENGE, m)


def badge_link():
    """A box with an arrow leaving it: the tile opens a web page."""
    m = Mask(BADGE)
    m.rounded_frame(24, 30, 66, 72, 8, 7)
    m.rounded_rect(44, 18, 80, 52, 1, ink=0)
    m.stroke([(44, 52), (64, 32)], 7)
    m.polygon([(50, 24), (72, 24), (72, 46)])
    return _round_badge(PRIMARY, m)


# base, light, dark for the medals of levels 0 to 10: stone, bronze, copper,
# silver, steel, gold, amber, emerald, sapphire, ruby, amethyst.
MEDAL_TONES = (
    (0xB8B3CC, 0xDCD8E8, 0x8A849F), (0xCD7F32, 0xE8A86A, 0x9A5A1E), (0xE07A5F, 0xF2A48C, 0xA85440),
    (0xC0C7D1, 0xE6EBF0, 0x8C96A3), (0x8FB3D9, 0xC2D8EE, 0x5E82A8), (0xF5B82E, 0xFFD970, 0xC48A10),
    (0xFF9F1C, 0xFFC266, 0xC9720A), (0x2EC98B, 0x7FE3B8, 0x1E8F62), (0x4C6FFF, 0x8FA6FF, 0x2E47B8),
    (0xFF4D6D, 0xFF8FA3, 0xB82E48), (0x9B5CFF, 0xC9A6FF, 0x6A35C4),
)
MEDAL = 256


def _medal_edge(mask, level, radius, ink=255):
    """Plain rim up to level 4, scalloped up to 8, a star burst for 9 and 10."""
    if level <= 4:
        mask.circle(128, 150, radius, ink)
    elif level <= 8:
        mask.circle(128, 150, radius - 6, ink)
        for n in range(20):
            a = math.radians(n * 18)
            mask.circle(128 + (radius - 8) * math.cos(a), 150 + (radius - 8) * math.sin(a), 10, ink)
    else:
        mask.polygon(icons.star_points(128, 150, radius + 4, radius - 10, count=16), ink)
        mask.circle(128, 150, radius - 8, ink)


def medal(level):
    base, light, dark = (hex_color(v) for v in MEDAL_TONES[level])
    image = Image.new("RGBA", (MEDAL, MEDAL), (0, 0, 0, 0))
    left, right = Mask(MEDAL), Mask(MEDAL)
    left.polygon([(72, 4), (112, 4), (146, 96), (106, 96)])
    right.polygon([(184, 4), (144, 4), (110, 96), (150, 96)])
    paint(image, left, PRIMARY)
    paint(image, right, PRIMARY_PRESSED)
    rim, face, shine = Mask(MEDAL), Mask(MEDAL), Mask(MEDAL)
    _medal_edge(rim, level, 98)
    face.circle(128, 150, 76)
    shine.arc(128, 150, 66, 200, 260, 10)
    paint(image, rim, dark)
    inner_rim = Mask(MEDAL)
    _medal_edge(inner_rim, level, 90)
    paint(image, inner_rim, base)
    paint(image, face, light)
    core = Mask(MEDAL)
    core.circle(128, 150, 64)
    paint(image, core, base)
    paint(image, shine, mix(light, WHITE, 0.5))
    big = image.resize((MEDAL * 2,) * 2, Image.LANCZOS)
    _text(big, str(level), 150, WHITE, (256, 306), outline=dark)
    return big.resize((MEDAL, MEDAL), Image.LANCZOS)
