#!/usr/bin/env python3
"""Makes the game's UI images (assets/ui): white 9-slice shapes and icons that
the UI tints, full-colour tile badges, the eleven level medals, the game's
own icon and the loading screen's pattern.

Sizes and slice borders match src/services/theme.h. Two runs give
byte-identical files.
"""

import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import app_art  # noqa: E402
import icons  # noqa: E402
import kit_pieces  # noqa: E402
from PIL import Image  # noqa: E402
from shapes import Mask, hex_color, paint, white_image  # noqa: E402

REPO_UI = Path(__file__).resolve().parents[2] / "assets" / "ui"
LEVELS = 11


def kit():
    """File stem -> image, for every file of the kit."""
    pieces = {
        "panel": kit_pieces.rounded(56),
        "button": kit_pieces.rounded(40),
        "tile": kit_pieces.rounded(32),
        "small": kit_pieces.rounded(20),
        "pill": kit_pieces.rounded(60),
        "ring": kit_pieces.ring(60, 8),
        "shadow": kit_pieces.shadow(56, 40),
    }
    pieces.update({stem: white_image(draw()) for stem, draw in icons.ICONS.items()})
    pieces.update(badge_new=kit_pieces.badge_new(), badge_finished=kit_pieces.badge_finished(),
                  badge_challenge=kit_pieces.badge_challenge(), badge_link=kit_pieces.badge_link())
    pieces.update({f"medal_{level:02d}": kit_pieces.medal(level) for level in range(LEVELS)})
    pieces.update(app_icon=app_art.app_icon(), loading_pattern=app_art.loading_pattern())
    return pieces


def tinted(image, color):
    layer = Image.new("RGBA", image.size, color + (0,))
    layer.putalpha(image.getchannel("A"))
    return layer


def preview(pieces, path):
    """One sheet for a person: icons on the accent colour and in text colour,
    badges, shapes and medals on the game's backdrop."""
    sheet = Image.new("RGBA", (1400, 860), hex_color(0xF4F1FB) + (255,))
    icon_stems = list(icons.ICONS)
    for n, stem in enumerate(icon_stems):
        x, y = 20 + (n % 11) * 124, 20 + (n // 11) * 130
        tile = Mask(120)
        tile.rounded_rect(0, 0, 116, 116, 28)
        square = Image.new("RGBA", (120, 120), (0, 0, 0, 0))
        paint(square, tile, kit_pieces.PRIMARY)
        square.alpha_composite(pieces[stem].resize((80, 80), Image.LANCZOS), (18, 18))
        sheet.alpha_composite(square, (x, y))
    for n, stem in enumerate(icon_stems):
        x, y = 20 + (n % 11) * 124, 290 + (n // 11) * 80
        sheet.alpha_composite(tinted(pieces[stem], hex_color(0x2B2345)).resize((64, 64), Image.LANCZOS), (x, y))
    for n, stem in enumerate(("badge_new", "badge_finished", "badge_challenge", "badge_link")):
        sheet.alpha_composite(pieces[stem], (20 + n * 110, 460))
    sheet.alpha_composite(tinted(pieces["shadow"], hex_color(0x2B2345)), (360, 440))
    sheet.alpha_composite(tinted(pieces["panel"], (255, 255, 255)), (400, 468))
    sheet.alpha_composite(tinted(pieces["button"], kit_pieces.PRIMARY), (560, 480))
    sheet.alpha_composite(tinted(pieces["pill"], kit_pieces.ACCENT), (680, 470))
    sheet.alpha_composite(tinted(pieces["ring"], kit_pieces.PRIMARY), (830, 470))
    sheet.alpha_composite(tinted(pieces["tile"], (255, 255, 255)), (980, 480))
    for level in range(LEVELS):
        medal = pieces[f"medal_{level:02d}"].resize((120, 120), Image.LANCZOS)
        sheet.alpha_composite(medal, (20 + level * 126, 640))
    sheet.save(path, format="PNG")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=REPO_UI, help="folder to write the images into")
    parser.add_argument("--preview", type=Path, help="also write a PNG showing the whole kit")
    args = parser.parse_args()
    pieces = kit()
    args.out.mkdir(parents=True, exist_ok=True)
    for stem, image in pieces.items():
        image.save(args.out / f"{stem}.png", format="PNG", optimize=False, compress_level=9)
    if args.preview:
        preview(pieces, args.preview)


if __name__ == "__main__":
    main()
