"""One PNG that shows every picture with its name, grouped in sections, so a
person can check at a glance that each picture looks like what it is called."""

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
COLUMNS = 12
CELL_W, CELL_H = 120, 150
PICTURE_BOX = 104
TITLE_H = 40


def _scaled(image):
    scale = PICTURE_BOX / max(image.size)
    return image.resize((round(image.width * scale), round(image.height * scale)), Image.NEAREST)


def write(path, sections):
    """sections: list of (title, [(label, detail, image)])."""
    label_font = ImageFont.truetype(FONT, 12)
    title_font = ImageFont.truetype(BOLD_FONT, 22)
    height = sum(TITLE_H + CELL_H * -(-len(items) // COLUMNS) for _, items in sections)
    sheet = Image.new("RGB", (COLUMNS * CELL_W, height), (255, 255, 255))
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
            draw.text((x0 + 6, y0 + PICTURE_BOX + 14), label, font=label_font, fill=(20, 20, 20))
            draw.text((x0 + 6, y0 + PICTURE_BOX + 28), detail, font=label_font, fill=(110, 110, 120))
        y += CELL_H * -(-len(items) // COLUMNS)
    sheet.save(path, format="PNG")
