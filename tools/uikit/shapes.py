"""Drawing helpers for the UI kit: everything is drawn at four times the final
size and scaled down once, which gives smooth edges without any soft brush."""

import math

from PIL import Image, ImageDraw

SUPERSAMPLE = 4


class Mask:
    """A coverage mask drawn in final-pixel coordinates; 255 = ink."""

    def __init__(self, width, height=None):
        self.size = (width, height or width)
        self.image = Image.new("L", (self.size[0] * SUPERSAMPLE, self.size[1] * SUPERSAMPLE), 0)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _s(value):
        return value * SUPERSAMPLE

    def _box(self, x0, y0, x1, y1):
        return [self._s(x0), self._s(y0), self._s(x1), self._s(y1)]

    def circle(self, cx, cy, r, ink=255):
        self.draw.ellipse(self._box(cx - r, cy - r, cx + r, cy + r), fill=ink)

    def ring(self, cx, cy, r, width, ink=255):
        self.draw.ellipse(self._box(cx - r, cy - r, cx + r, cy + r), outline=ink, width=round(self._s(width)))

    def rounded_rect(self, x0, y0, x1, y1, radius, ink=255):
        self.draw.rounded_rectangle(self._box(x0, y0, x1, y1), radius=self._s(radius), fill=ink)

    def rounded_frame(self, x0, y0, x1, y1, radius, width, ink=255):
        self.draw.rounded_rectangle(self._box(x0, y0, x1, y1), radius=self._s(radius), outline=ink,
                                    width=round(self._s(width)))

    def polygon(self, points, ink=255):
        self.draw.polygon([(self._s(x), self._s(y)) for x, y in points], fill=ink)

    def stroke(self, points, width, ink=255):
        """A polyline with round caps and joints."""
        scaled = [(self._s(x), self._s(y)) for x, y in points]
        self.draw.line(scaled, fill=ink, width=round(self._s(width)), joint="curve")
        for x, y in points:
            self.circle(x, y, width / 2, ink)

    def arc(self, cx, cy, r, start, end, width, ink=255):
        """Degrees clockwise from 3 o'clock, with round caps."""
        self.draw.arc(self._box(cx - r, cy - r, cx + r, cy + r), start, end, fill=ink, width=round(self._s(width)))
        mid = r - width / 2
        for angle in (start, end):
            a = math.radians(angle)
            self.circle(cx + mid * math.cos(a), cy + mid * math.sin(a), width / 2, ink)

    def final(self):
        return self.image.resize(self.size, Image.LANCZOS)


def white_image(mask):
    """White ink on transparency: the UI tints it."""
    alpha = mask.final()
    image = Image.new("RGBA", alpha.size, (255, 255, 255, 0))
    image.putalpha(alpha)
    return image


def paint(target, mask, color):
    """Composites a flat colour through the mask onto an RGBA image."""
    layer = Image.new("RGBA", target.size, tuple(color) + (0,))
    layer.putalpha(mask.final())
    target.alpha_composite(layer)


def hex_color(value):
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))
