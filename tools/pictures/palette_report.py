"""What the palette merge did to every picture, as lines for the console and
as a Markdown table for review: colours before and after, the closest pair
left, and why a pair closer than the threshold was kept."""

from palette_merge import FEATURE_DELTA_E, MIN_COLORS, THRESHOLD

WHY = {
    "feature": "a patch of it lies wholly inside the other colour and would vanish",
    "fewest colours": f"merging would leave fewer than {MIN_COLORS} colours",
}


def _delta(value):
    return "-" if value is None else f"{value:.1f}"


def _rgb(color):
    return "#%02x%02x%02x" % color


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
              + "".join(f"; kept {_rgb(k.kept)} near {_rgb(k.near)} ({k.delta_e:.1f}): {k.reason}" for k in report.kept))

    def below_threshold(self):
        return [row for row in self.rows
                if row[2].smallest_delta_e is not None and row[2].smallest_delta_e < THRESHOLD]


def summary(sections):
    parts = []
    for section in sections:
        rows = section.rows
        before = sum(r.before for _, _, r in rows)
        after = sum(r.after for _, _, r in rows)
        parts.append(f"{section.title}: {len(rows)} pictures, {before} colours before, {after} after, "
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
        f"fewer than {MIN_COLORS} colours; the last column names those pairs.",
        "",
        "```",
        summary(sections),
        "```",
    ]
    for section in sections:
        lines += ["", f"## {section.title}", "",
                  "| picture | size | colours before | colours after | smallest dE left | close pair kept |",
                  "|---|---|---|---|---|---|"]
        for name, side, report in section.rows:
            kept = "; ".join(f"{_rgb(k.kept)} near {_rgb(k.near)} ({k.delta_e:.1f}): {WHY[k.reason]}"
                             for k in report.kept)
            lines.append(f"| {name} | {side} | {report.before} | {report.after} | "
                         f"{_delta(report.smallest_delta_e)} | {kept} |")
    return "\n".join(lines) + "\n"
