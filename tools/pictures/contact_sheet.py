"""One PNG that shows every picture with its name and its palette, grouped in
sections, so a person can check at a glance that each picture looks like what
it is called and that no two of its swatches look alike."""

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
COLUMNS = 12
CELL_W = 120
PICTURE_BOX = 104
SWATCH, SWATCH_GAP, SWATCHES_PER_ROW = 14, 2, 7   # three rows hold the largest palette
SWATCH_TOP = PICTURE_BOX + 14
LABEL_TOP = SWATCH_TOP + 3 * (SWATCH + SWATCH_GAP) + 2
CELL_H = LABEL_TOP + 34
TITLE_H = 40
WHITE = (255, 255, 255)


def _scaled(image):
    scale = PICTURE_BOX / max(image.size)
    return image.resize((round(image.width * scale), round(image.height * scale)), Image.NEAREST)


def board_palette(image):
    """The picture's colours as the board numbers them: columns from the left,
    each from the bottom row up, skipping clear and white pixels."""
    pixels = image.load()
    palette = []
    for x in range(image.width):
        for y in range(image.height - 1, -1, -1):
            r, g, b, a = pixels[x, y]
            if a and (r, g, b) != WHITE and (r, g, b) not in palette:
                palette.append((r, g, b))
    return palette


def _draw_swatches(draw, left, top, palette):
    for n, color in enumerate(palette):
        x = left + (n % SWATCHES_PER_ROW) * (SWATCH + SWATCH_GAP)
        y = top + (n // SWATCHES_PER_ROW) * (SWATCH + SWATCH_GAP)
        draw.rectangle((x, y, x + SWATCH - 1, y + SWATCH - 1), fill=color, outline=(90, 90, 100))


def write(path, sections):
    """sections: list of (title, [(label, detail, image)])."""
    label_font = ImageFont.truetype(FONT, 12)
    title_font = ImageFont.truetype(BOLD_FONT, 22)
    height = sum(TITLE_H + CELL_H * -(-len(items) // COLUMNS) for _, items in sections)
    sheet = Image.new("RGB", (COLUMNS * CELL_W, height), WHITE)
    draw = ImageDraw.Draw(sheet)
    y = 0
    for title, items in sections:
        draw.text((8, y + 8), f"{title} ({len(items)})", font=title_font, fill=(40, 35, 70))
        y += TITLE_H
        for n, (label, detail, image) in enumerate(items):
            x0, y0 = (n % COLUMNS) * CELL_W, y + (n // COLUMNS) * CELL_H
            draw.rectangle((x0 + 4, y0 + 2, x0 + CELL_W - 4, y0 + PICTURE_BOX + 10), fill=(228, 228, 234))
            big = _scaled(image)
            left = x0 + (CELL_W - big.width) // 2
            top = y0 + 6 + (PICTURE_BOX - big.height) // 2
            sheet.paste(big, (left, top), big)
            _draw_swatches(draw, x0 + 6, y0 + SWATCH_TOP, board_palette(image))
            draw.text((x0 + 6, y0 + LABEL_TOP), label, font=label_font, fill=(20, 20, 20))
            draw.text((x0 + 6, y0 + LABEL_TOP + 14), detail, font=label_font, fill=(110, 110, 120))
        y += CELL_H * -(-len(items) // COLUMNS)
    sheet.save(path, format="PNG")
