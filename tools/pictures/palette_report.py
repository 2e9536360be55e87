"""What the palette merge did to every picture, as lines for the console and
as a Markdown table for review: colours before and after, the closest pair
left, which close shades were spread apart in lightness, and why a pair
closer than the threshold was kept."""

from palette_merge import FEATURE_DELTA_E, MIN_COLORS, THRESHOLD
from palette_spread import FEATURE_MAX_SHIFT, LIGHTEST

WHY = {
    "feature": "a patch of it lies wholly inside the other colour and would vanish",
    "fewest colours": f"merging would leave fewer than {MIN_COLORS} colours",
}


def _delta(value):
    return "-" if value is None else f"{value:.1f}"


def _rgb(color):
    return "#%02x%02x%02x" % color


def _spread(group):
    moves = ", ".join(f"{_rgb(old)}>{_rgb(new)}" if old != new else f"{_rgb(old)} stays" for old, new in group.moves)
    return f"spread in lightness (closest was {group.closest_before:.1f}): {moves}"


def _notes(report):
    return [_spread(g) for g in report.spread] + [
        f"{_rgb(k.kept)} near {_rgb(k.near)} ({k.delta_e:.1f}): {WHY[k.reason]}" for k in report.kept]


def brief(report):
    """A few characters for the contact sheet: 11>6 dE 8.6"""
    return f"{report.before}>{report.after} dE {_delta(report.smallest_delta_e)}"


class Section:
    """The rows of one set of pictures, in the order they were made."""

    def __init__(self, title):
        self.title = title
        self.rows = []

    def add(self, name, side, report):
        self.rows.append((name, side, report))
        print(f"{name}: {side}px, {report.before} colours before, {report.after} after, "
              f"smallest dE {_delta(report.smallest_delta_e)}"
              + "".join(f"; {note}" for note in _notes(report)))

    def below_threshold(self):
        return [row for row in self.rows
                if row[2].smallest_delta_e is not None and row[2].smallest_delta_e < THRESHOLD]


def summary(sections):
    parts = []
    for section in sections:
        rows = section.rows
        before = sum(r.before for _, _, r in rows)
        after = sum(r.after for _, _, r in rows)
        spread = sum(1 for _, _, r in rows if r.spread)
        parts.append(f"{section.title}: {len(rows)} pictures, {before} colours before, {after} after, "
                     f"{spread} with shades spread in lightness, "
                     f"{len(section.below_threshold())} keep a pair closer than dE {THRESHOLD:g}")
    return "\n".join(parts)


def markdown(sections):
    lines = [
        "# Palettes of the generated pictures",
        "",
        "Written by `make_pictures.py --report`; do not edit by hand.",
        "",
        f"Two colours of a picture closer than CIEDE2000 dE {THRESHOLD:g} are merged, the one covering",
        "more pixels winning. A close pair is kept only when merging would erase a feature",
        f"(a patch of one colour wholly inside the other, at least dE {FEATURE_DELTA_E:g} apart) or leave",
        f"fewer than {MIN_COLORS} colours. Such shades are then spread apart in lightness (CIELAB L*; hue",
        "kept, and chroma too except where the sRGB gamut has no room; the larger colour staying where it",
        f"can; none lighter than L* {LIGHTEST:g}, which reads as the white background) until every pair is",
        f"dE {THRESHOLD:g} apart. Shades of a feature move at most L* {FEATURE_MAX_SHIFT:g}, so the feature still looks",
        "like itself. The last column names the spread shades and every close pair still kept.",
        "",
        "```",
        summary(sections),
        "```",
    ]
    for section in sections:
        lines += ["", f"## {section.title}", "",
                  "| picture | size | colours before | colours after | smallest dE left | close shades |",
                  "|---|---|---|---|---|---|"]
        for name, side, report in section.rows:
            kept = "; ".join(_notes(report))
            lines.append(f"| {name} | {side} | {report.before} | {report.after} | "
                         f"{_delta(report.smallest_delta_e)} | {kept} |")
    return "\n".join(lines) + "\n"
