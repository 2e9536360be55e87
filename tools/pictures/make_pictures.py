#!/usr/bin/env python3
"""Makes the game's built-in pictures and the demo store's pictures.

Writes, under the assets folder:
  pictures/color/NAME.png, pictures/gray/NAME.png, pictures/manifest.json
  store/images/color/NAME.png, store/images/gray/NAME.png, store/catalogue.json,
  store/faults/not_square.png
The output depends only on this tool and the emoji font, so two runs give
byte-identical files.
"""

import argparse
import json
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import contact_sheet  # noqa: E402
import palette_report  # noqa: E402
import picture_titles  # noqa: E402
import pixel_art  # noqa: E402
from picture_table import BUILT_IN_PAGES, NOT_SQUARE, STORE_ENTRIES  # noqa: E402

REPO_ASSETS = Path(__file__).resolve().parents[2] / "assets"
SAFE_NAME = re.compile(r"^[a-z0-9_]+$")
STORE_BASE = "{{store}}"   # the store puts its own address here when serving
SOURCE = ("Noto Color Emoji (Debian fonts-noto-color-emoji), Copyright 2013-2017 Google Inc.; "
          "font under SIL OFL 1.1, artwork under Apache-2.0. See assets/CREDITS.md.")


def save_png(image, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, format="PNG", optimize=False, compress_level=9)


def save_json(document, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


def make_pair(emoji, side, folder, name, report):
    art = pixel_art.pixelate(pixel_art.render_emoji(emoji), side)
    save_png(art.image, folder / "color" / f"{name}.png")
    save_png(pixel_art.gray_twin(art.image), folder / "gray" / f"{name}.png")
    report.add(name, side, art.report)
    return art


def remove_stale(folder, kept):
    """Drops pictures of an earlier table so the folder holds exactly this set."""
    for kind in ("color", "gray"):
        for path in sorted((folder / kind).glob("*.png")):
            if path.stem not in kept:
                path.unlink()


def built_in_plan():
    plan = []
    for page in BUILT_IN_PAGES:
        indices = page.indices()
        if len(indices) != len(page.pictures):
            raise SystemExit(f"page {page.name}: {len(page.pictures)} pictures for {len(indices)} indices")
        for n, (index, (name, emoji)) in enumerate(zip(indices, page.pictures)):
            plan.append((index, name, emoji, page.sizes[n % len(page.sizes)], page.challenge, page.name))
    return sorted(plan)


def check_names(names):
    seen = set()
    for name in names:
        if not SAFE_NAME.match(name) or name in seen:
            raise SystemExit(f"picture name {name!r} is not a unique [a-z0-9_] word")
        seen.add(name)


def make_built_ins(assets, only, report):
    folder = assets / "pictures"
    plan = built_in_plan()
    entries, sheet = [], {}
    for index, name, emoji, side, challenge, page in plan:
        if only and name not in only:
            continue
        art = make_pair(emoji, side, folder, name, report)
        count = pixel_art.color_count(art.image)
        entries.append({"index": index, "name": name, "title": picture_titles.title(name), "challenge": challenge,
                        "size": side, "colors": count})
        sheet.setdefault(page, []).append((f"{index} {name}", f"{side}px {palette_report.brief(art.report)}", art.image))
    save_json({"source": SOURCE, "pictures": entries}, folder / "manifest.json")
    if not only:
        remove_stale(folder, {name for _, name, *_ in plan})
    return sheet


def catalogue_item(entry):
    item = {
        "itemName": entry.name,
        "title": picture_titles.title(entry.name),
        "colorImageUrl": f"{STORE_BASE}/images/color/{entry.name}.png",
        "grayImageUrl": f"{STORE_BASE}/images/gray/{entry.name}.png",
        "category": entry.category,
    }
    if entry.url:
        item.update(withUrl=True, url=entry.url)
    if entry.challenge:
        item["challenge"] = True
        if entry.time:   # without its own time a challenge takes the game's default
            item["time"] = entry.time
    return item


def make_store(assets, only, report):
    folder = assets / "store"
    images = folder / "images"
    items, sheet = [], []
    for entry in STORE_ENTRIES:
        if only and entry.name not in only:
            continue
        art = make_pair(entry.emoji, entry.size, images, entry.name, report)
        items.append(catalogue_item(entry))
        kind = "link" if entry.url else ("challenge" if entry.challenge else "picture")
        sheet.append((f"{entry.category or '(none)'} {entry.name}",
                      f"{entry.size}px {palette_report.brief(art.report)} {kind}", art.image))
    save_json({"items": items}, folder / "catalogue.json")
    name, width, height = NOT_SQUARE
    emoji = next(e.emoji for e in STORE_ENTRIES if e.name == name)
    save_png(pixel_art.pixelate(pixel_art.render_emoji(emoji), width, height).image, folder / "faults" / "not_square.png")
    if not only:
        remove_stale(images, {e.name for e in STORE_ENTRIES})
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=REPO_ASSETS, help="assets folder to write into")
    parser.add_argument("--only", default="", help="comma-separated picture names: make just these")
    parser.add_argument("--contact-sheet", type=Path, help="also write a PNG showing every picture")
    parser.add_argument("--report", type=Path, help="also write the palette table (Markdown) here")
    args = parser.parse_args()

    check_names([name for _, name, *_ in built_in_plan()] + [e.name for e in STORE_ENTRIES])
    only = {name for name in args.only.split(",") if name}
    built_ins_report, store_report = palette_report.Section("built-in"), palette_report.Section("demo store")
    built_ins = make_built_ins(args.out, only, built_ins_report)
    store = make_store(args.out, only, store_report)
    sections = (built_ins_report, store_report)
    print(palette_report.summary(sections))
    if args.report:
        args.report.parent.mkdir(parents=True, exist_ok=True)
        args.report.write_text(palette_report.markdown(sections), encoding="utf-8")
    if args.contact_sheet:
        sections = [(f"page {page}", items) for page, items in built_ins.items()]
        sections.append(("demo store", store))
        args.contact_sheet.parent.mkdir(parents=True, exist_ok=True)
        contact_sheet.write(args.contact_sheet, sections)


if __name__ == "__main__":
    main()
