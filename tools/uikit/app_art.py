"""The game's own icon ("app_icon": window, notifications, the loading
screen's still) and the loading screen's background pattern."""

from PIL import Image, ImageDraw

from shapes import Mask, hex_color, mix, paint

PRIMARY = hex_color(0x7C5CFF)
PRIMARY_DEEP = hex_color(0x5B3FD9)
BACKGROUND = hex_color(0xF4F1FB)
DIVIDER = hex_color(0xE2DDF0)
WHITE = (255, 255, 255)

# A heart in 7 x 6 cells, half painted: the game in one glance.
HEART = ["0110110",
         "1111111",
         "1111111",
         "0111110",
         "0011100",
         "0001000"]
PAINTED = [hex_color(0xFF4D6D), hex_color(0xFF6B8B), hex_color(0xFF8FA8)]
UNPAINTED = hex_color(0xD9D2F5)


def app_icon(side=256):
    icon = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    body = Mask(side)
    body.rounded_rect(0, 0, side, side, side * 0.22)
    # A soft vertical gradient in the accent colour.
    fill = Image.new("RGBA", (side, side))
    draw = ImageDraw.Draw(fill)
    for y in range(side):
        draw.line([(0, y), (side, y)], fill=mix(PRIMARY, PRIMARY_DEEP, y / (side - 1)) + (255,))
    fill.putalpha(body.final())
    icon.alpha_composite(fill)

    cell = side // 10
    gap = max(2, cell // 8)
    columns, rows = len(HEART[0]), len(HEART)
    x0 = (side - columns * cell) // 2
    y0 = (side - rows * cell) // 2 + cell // 4
    for r, row in enumerate(HEART):
        for c, on in enumerate(row):
            if on != "1":
                continue
            painted = c + r < 6
            color = PAINTED[(c + 2 * r) % len(PAINTED)] if painted else UNPAINTED
            m = Mask(side)
            x, y = x0 + c * cell, y0 + r * cell
            m.rounded_rect(x + gap, y + gap, x + cell - gap, y + cell - gap, cell * 0.22)
            paint(icon, m, color)
            if not painted:
                dot = Mask(side)
                dot.circle(x + cell / 2, y + cell / 2, cell * 0.12)
                paint(icon, dot, PRIMARY)
    return icon


def loading_pattern(side=128):
    """One tile of rounded cells in two pale tints, seamless at its edges."""
    tile = Image.new("RGBA", (side, side), BACKGROUND + (255,))
    step = side // 4
    for r in range(4):
        for c in range(4):
            if (r + c) % 2:
                continue
            m = Mask(side)
            x, y = c * step, r * step
            inset = step * 0.18
            m.rounded_rect(x + inset, y + inset, x + step - inset, y + step - inset, step * 0.2)
            paint(tile, m, mix(BACKGROUND, DIVIDER, 0.7) if (r // 2 + c // 2) % 2 == 0 else mix(BACKGROUND, PRIMARY, 0.1))
    return tile
