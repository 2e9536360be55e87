"""Moves close shades that the merge had to keep apart in lightness.

The merge keeps a pair closer than THRESHOLD when merging would leave too few
colours (the moon is three yellows) or erase a feature (a highlight on a
heart). Kept as they are, such shades are two swatches a player cannot tell
apart. Here they become lighter and darker versions of themselves instead:
CIELAB L* changes, a* and b* (hue and chroma) stay, so the picture is still
"shades of one colour" and every swatch differs from every other by at least
THRESHOLD. Where sRGB holds no colour of the new lightness at that chroma
(the moon's yellows sit at the gamut's edge), the chroma gives way, never the
hue. The colour covering most pixels stays where it is when the others
find room around it; only when the gamut leaves no room does it move too,
as little as it must. Pixels keep their colour index, so the cell layout
never changes.
"""

from collections import Counter
from dataclasses import dataclass

from color_difference import ciede2000, lab, srgb
from palette_merge import THRESHOLD, WHITE

STEP = 0.25                 # L* step of the search
MAX_ANCHOR_SHIFT = 40.0     # how far the main colour may move when the others find no room
FEATURE_MAX_SHIFT = 20.0    # a feature moved further than this no longer looks like itself
LIGHTEST = 97.0             # a cell lighter than this reads as the white background


@dataclass
class SpreadGroup:
    moves: list             # [(colour before, colour after)], darkest first
    closest_before: float   # the closest pair of the group before spreading


class LightnessSpreader:
    """Finds new lightness for a group of close colours of one picture.

    area: {RGB: pixels} of every colour of the picture; the colours outside a
    group stay, and the group's new colours keep THRESHOLD from them too.
    """

    def __init__(self, area):
        self._area = dict(area)
        self._labs = {c: lab(c) for c in area}

    def spread(self, group, max_shift=None):
        """{old RGB: new RGB} for the group's colours, or None when no
        lightness within the gamut (and within max_shift of each colour's own)
        puts every pair of the picture at least THRESHOLD apart."""
        order = sorted(group, key=lambda c: (self._labs[c][0], c))
        anchor = max(group, key=lambda c: (self._area[c], c))
        at = order.index(anchor)
        fixed = [c for c in self._area if c not in group]
        self._bound = {c: [o for o in fixed if self._lightness_bound(c, o)] for c in group}
        limit = MAX_ANCHOR_SHIFT if max_shift is None else max_shift
        for shift in _shifts(limit):
            placed = self._place(anchor, self._labs[anchor][0] + shift, fixed, max_shift)
            if placed is None:
                continue
            placed = {anchor: placed}
            upward = self._place_run(order[at + 1:], placed, fixed, max_shift, +1)
            downward = upward and self._place_run(reversed(order[:at]), placed, fixed, max_shift, -1)
            if upward and downward:
                return placed
        return None

    def _place_run(self, colors, placed, fixed, max_shift, direction):
        """Places each colour at the nearest lightness, going away from the
        colours already placed, that keeps THRESHOLD from all of them."""
        previous = self._lightness(next(iter(placed.values())))
        for color in colors:
            start = self._labs[color][0]
            start = max(start, previous) if direction > 0 else min(start, previous)
            found = None
            lightness = start
            while 0 <= lightness <= 100:
                if max_shift is not None and abs(lightness - self._labs[color][0]) > max_shift:
                    break
                found = self._place(color, lightness, list(placed.values()) + fixed, max_shift)
                if found:
                    break
                lightness += direction * STEP
            if not found:
                return False
            placed[color] = found
            previous = self._lightness(found)
        return True

    def _place(self, color, lightness, others, max_shift):
        """color at the given lightness, rounded to 8 bits, if it is not white
        (white is no cell), keeps its side of every shade it could be
        confused with, and is far enough from others. Where the gamut holds
        no colour of that lightness, hue and chroma, the chroma gives way."""
        if max_shift is not None and abs(lightness - self._labs[color][0]) > max_shift:
            return None
        if lightness > max(LIGHTEST, self._labs[color][0]):
            return None
        for other in self._bound.get(color, ()):
            if (lightness - self._labs[other][0]) * (self._labs[color][0] - self._labs[other][0]) <= 0:
                return None
        channels = _in_gamut(lightness, *self._labs[color][1:])
        if channels is None:
            return None
        rgb = tuple(min(255, max(0, round(c))) for c in channels)
        if rgb == WHITE:
            return None
        new_lab = lab(rgb)
        if all(ciede2000(new_lab, self._labs.get(o) or lab(o)) >= THRESHOLD for o in others if o != color):
            return rgb
        return None

    def movement(self, moves):
        """How much the picture changes: the lightness moved, weighted by area."""
        moved = sum(self._area[c] * abs(self._lightness(new) - self._labs[c][0]) for c, new in moves.items())
        return moved / sum(self._area.values())

    def bound_outside(self, group):
        """The colours outside group that a group colour could only be told
        from by lightness: moving it past one of them would swap which of
        the two is the lighter, and so the look of the picture."""
        return {o for c in group for o in self._area if o not in group and self._lightness_bound(c, o)}

    def _lightness_bound(self, color, other):
        _, a, b = self._labs[color]
        return ciede2000((self._labs[other][0], a, b), self._labs[other]) < THRESHOLD

    @staticmethod
    def _lightness(rgb):
        return lab(rgb)[0]


def _in_gamut(lightness, a, b):
    """sRGB channels of (lightness, a, b), its chroma reduced at the same hue
    as little as the gamut needs; None outside 0..100."""
    if not 0 <= lightness <= 100:
        return None
    channels = srgb((lightness, a, b))
    if channels is not None:
        return channels
    low, high = 0.0, 1.0
    for _ in range(20):
        mid = (low + high) / 2
        if srgb((lightness, a * mid, b * mid)) is None:
            high = mid
        else:
            low = mid
    return srgb((lightness, a * low, b * low))


def _shifts(limit):
    """0, then ever larger moves either way: the main colour moves as little as it can."""
    yield 0.0
    n = 1
    while n * STEP <= limit:
        yield -n * STEP
        yield n * STEP
        n += 1


def spread_close_pairs(pixels, kept):
    """pixels: {(x, y): RGB} after the merge; kept: its KeptPair list.

    Spreads each group of colours joined by kept pairs. A group held together
    only by features moves at most FEATURE_MAX_SHIFT, so the feature still
    looks like what it was; a group the fewest-colours rule kept may move as
    far as it needs. Returns (pixels, pairs still kept, [SpreadGroup])."""
    groups = _groups(kept)
    spreads = []
    left = list(kept)
    for group, pairs in groups:
        spreader = LightnessSpreader(Counter(pixels.values()))
        features_only = all(p.reason == "feature" for p in pairs)
        max_shift = FEATURE_MAX_SHIFT if features_only else None
        # A group squeezed between neighbouring shades it may not pass can
        # make room by moving its main colour, or by moving those neighbours
        # too: of the ways that work, the one that changes the picture least.
        tries = []
        while True:
            moves = spreader.spread(group, max_shift)
            if moves is not None:
                tries.append((spreader.movement(moves), len(tries), group, moves))
            wider = group | spreader.bound_outside(group)
            if wider == group:
                break
            group = wider
        if not tries:
            continue
        _, _, group, moves = min(tries, key=lambda t: t[:2])
        pixels = {xy: moves.get(c, c) for xy, c in pixels.items()}
        left = [p for p in left if p not in pairs]
        order = sorted(group, key=lambda c: lab(c)[0])
        spreads.append(SpreadGroup([(c, moves[c]) for c in order], min(p.delta_e for p in pairs)))
    return pixels, left, spreads


def _groups(kept):
    """The colours joined by kept pairs, as [(set of colours, [pairs])],
    in the order their first pair was reported."""
    groups = []
    for pair in kept:
        joined = [g for g in groups if pair.kept in g[0] or pair.near in g[0]]
        colors, pairs = {pair.kept, pair.near}, [pair]
        for g in joined:
            colors |= g[0]
            pairs = g[1] + pairs
            groups.remove(g)
        groups.append((colors, pairs))
    return groups
