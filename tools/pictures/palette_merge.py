"""Merges palette colours that a player cannot tell apart on the palette bar.

The board gives every distinct colour its own number, so two oranges three
levels apart would be two swatches that look the same. Colours closer than
THRESHOLD (CIEDE2000) become one: the colour covering more pixels wins and
the other's pixels take it. Closest pairs go first, so a run of near shades
folds into its main colour step by step.

Two merges are refused, and the pair is reported instead:
  - one that erases a feature: the smaller colour has a patch lying wholly
    inside the larger one (an eye in a face, a highlight on a heart) and
    differs from it by at least FEATURE_DELTA_E, so the patch is seen today
    and would vanish without a trace;
  - one that would leave the picture fewer than MIN_COLORS colours, since a
    picture of one or two numbers is no longer the picture it was.
"""

from collections import Counter
from dataclasses import dataclass, field

from color_difference import ciede2000, lab

THRESHOLD = 10.0
FEATURE_DELTA_E = 5.0   # a patch closer than this to its surround is not seen as a feature
MIN_COLORS = 3
WHITE = (255, 255, 255)


@dataclass
class KeptPair:
    kept: tuple            # the colour that stays although it is close
    near: tuple            # the colour it would have merged into
    delta_e: float
    reason: str            # "feature" or "fewest colours"


@dataclass
class MergeReport:
    before: int                         # colours of the picture as quantised
    after: int                          # colours it is written with
    smallest_delta_e: float | None      # closest pair left; None with one colour
    kept: list = field(default_factory=list)     # KeptPair: close pairs left as they are
    spread: list = field(default_factory=list)   # palette_spread.SpreadGroup: close shades moved apart


class PaletteMerger:
    """Votes the picture's pixels from candidate colours and merges them.

    blocks: {(x, y): [(candidate, hits)]}, the candidate colours seen in the
    pixel's block of the supersampled picture, for every pixel that is a cell.
    colors: candidate -> RGB. weight_of: RGB -> vote weight of one hit.
    """

    def __init__(self, blocks, colors, weight_of):
        self._blocks = blocks
        self._colors = colors
        self._weight_of = weight_of
        self._labs = {c: lab(rgb) for c, rgb in colors.items()}
        self._owner = {c: c for c in colors}   # candidate -> the colour it now counts as

    def merge(self, limit):
        """Merges until no unguarded pair is closer than THRESHOLD and at most
        limit colours are left. Returns ({(x, y): RGB}, kept pairs)."""
        pixels = self._vote()
        while True:
            refused = {}   # only the last round's refusals describe the result
            area = Counter(pixels.values())
            pairs = self._pairs(area)
            merged = None
            for distance, a, b in pairs:
                if distance >= THRESHOLD:
                    break
                winner, loser = _by_area(area, a, b)
                reason = ""
                if distance >= FEATURE_DELTA_E and _has_enclosed_patch(pixels, loser, winner):
                    reason = "feature"
                else:
                    merged = self._try_fold(winner, loser)
                    reason = "" if merged else "fewest colours"
                if not reason:
                    break
                refused[loser, winner] = KeptPair(self._colors[loser], self._colors[winner], distance, reason)
            if merged is None and len(area) > limit:
                # Too many colours even though all differ: the closest pair goes.
                self._fold(*_by_area(area, *pairs[0][1:]))
                merged = self._vote()
            if merged is None:
                return {xy: self._colors[c] for xy, c in pixels.items()}, [p for _, p in sorted(refused.items())]
            pixels = merged

    def _try_fold(self, winner, loser):
        """The pixels after the merge, or None (and nothing merged) when the
        revote would leave fewer than MIN_COLORS colours: a merge can also take
        the last pixels of a third colour, whose votes now lose to the winner."""
        before = dict(self._owner)
        self._fold(winner, loser)
        pixels = self._vote()
        if len(set(pixels.values())) >= MIN_COLORS:
            return pixels
        self._owner = before
        return None

    def _fold(self, winner, loser):
        for candidate, owner in self._owner.items():
            if owner == loser:
                self._owner[candidate] = winner

    def _vote(self):
        """Each pixel takes the colour with the most weighted hits in its block."""
        weight = {}
        pixels = {}
        for xy, hits in self._blocks.items():
            votes = Counter()
            for candidate, count in hits:
                votes[self._owner[candidate]] += count
            for owner in votes:
                if owner not in weight:
                    weight[owner] = self._weight_of(self._colors[owner])
            pixels[xy] = max(sorted(votes), key=lambda owner: votes[owner] * weight[owner])
        return pixels

    def _pairs(self, area):
        present = sorted(area)
        return sorted((ciede2000(self._labs[a], self._labs[b]), a, b)
                      for n, a in enumerate(present) for b in present[n + 1:])



def _by_area(area, a, b):
    """(winner, loser): more pixels wins; on a tie, the lower candidate."""
    return (a, b) if (area[a], b) > (area[b], a) else (b, a)


def _has_enclosed_patch(pixels, inner, outer):
    """Whether some 4-connected patch of `inner` touches only `outer`: no other
    colour, no transparent pixel, no edge of the picture."""
    seen = set()
    for start, color in pixels.items():
        if color != inner or start in seen:
            continue
        seen.add(start)
        todo, enclosed = [start], True
        while todo:
            x, y = todo.pop()
            for near in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                neighbour = pixels.get(near)
                if neighbour == inner:
                    if near not in seen:
                        seen.add(near)
                        todo.append(near)
                elif neighbour != outer:
                    enclosed = False
        if enclosed:
            return True
    return False


def smallest_delta_e(colors):
    """The closest pair among colours (RGB), or None for fewer than two."""
    labs = [lab(c) for c in sorted(set(colors))]
    distances = [ciede2000(a, b) for n, a in enumerate(labs) for b in labs[n + 1:]]
    return min(distances) if distances else None


def delta_e_rgb(rgb1, rgb2):
    return ciede2000(lab(rgb1), lab(rgb2))
