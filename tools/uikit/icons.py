"""White line icons on a 128 px grid: 10 px strokes, round ends, a 12 px margin."""

import math

from shapes import Mask

SIZE = 128
LINE = 10


def library():
    m = Mask(SIZE)
    for x, y in ((18, 18), (68, 18), (18, 68), (68, 68)):
        m.rounded_rect(x, y, x + 42, y + 42, 10)
    return m


def works():
    m = Mask(SIZE)
    m.rounded_frame(14, 22, 114, 106, 16, LINE)
    m.circle(84, 48, 9)
    m.polygon([(24, 98), (54, 56), (78, 86), (90, 72), (106, 98)])
    return m


def creations():
    m = Mask(SIZE)
    m.rounded_rect(12, 36, 116, 108, 16)
    m.rounded_rect(40, 22, 88, 44, 8)
    m.circle(64, 72, 24, ink=0)
    m.circle(64, 72, 15)
    m.circle(97, 52, 5, ink=0)
    return m


def brush():
    m = Mask(SIZE)
    m.stroke([(104, 24), (64, 64)], 14)
    m.polygon([(56, 58), (70, 72), (62, 80), (48, 66)])
    # The bristles: a leaf-shaped tip toward the lower left.
    m.polygon([(50, 68), (60, 78), (52, 96), (34, 108), (18, 110), (22, 96), (34, 80)])
    return m


def bomb():
    m = Mask(SIZE)
    m.circle(56, 76, 38)
    m.rounded_rect(64, 28, 86, 46, 4)
    m.arc(94, 30, 16, 180, 300, 7)
    for angle in range(0, 360, 60):
        a = math.radians(angle)
        m.stroke([(108 + 6 * math.cos(a), 16 + 6 * math.sin(a)), (108 + 12 * math.cos(a), 16 + 12 * math.sin(a))], 5)
    m.arc(56, 76, 24, 200, 250, 8, ink=0)
    return m


def back():
    m = Mask(SIZE)
    m.stroke([(78, 22), (36, 64), (78, 106)], 14)
    return m


def share():
    m = Mask(SIZE)
    m.stroke([(34, 64), (92, 32)], LINE)
    m.stroke([(34, 64), (92, 96)], LINE)
    for x, y in ((34, 64), (92, 32), (92, 96)):
        m.circle(x, y, 17)
    return m


def settings():
    m = Mask(SIZE)
    for n in range(8):
        a = math.radians(n * 45)
        cx, cy = 64 + 42 * math.cos(a), 64 + 42 * math.sin(a)
        dx, dy = 11 * math.cos(a + math.pi / 2), 11 * math.sin(a + math.pi / 2)
        ix, iy = 64 + 30 * math.cos(a), 64 + 30 * math.sin(a)
        m.polygon([(ix + dx * 1.3, iy + dy * 1.3), (cx + dx, cy + dy), (cx - dx, cy - dy), (ix - dx * 1.3, iy - dy * 1.3)])
    m.circle(64, 64, 36)
    m.circle(64, 64, 16, ink=0)
    return m


def close():
    m = Mask(SIZE)
    m.stroke([(30, 30), (98, 98)], 14)
    m.stroke([(98, 30), (30, 98)], 14)
    return m


def restart():
    m = Mask(SIZE)
    m.arc(64, 66, 44, 300, 230, 12)
    # Arrow head at the open end of the circle, pointing clockwise.
    m.polygon([(66, 8), (66, 48), (36, 28)])
    return m


def _speaker(m):
    m.rounded_rect(12, 46, 36, 82, 5)
    m.polygon([(30, 48), (62, 20), (62, 108), (30, 80)])


def sound_on():
    m = Mask(SIZE)
    _speaker(m)
    m.arc(66, 64, 24, -45, 45, LINE)
    m.arc(66, 64, 46, -50, 50, LINE)
    return m


def _cross(m, cx, cy, half):
    m.stroke([(cx - half, cy - half), (cx + half, cy + half)], LINE)
    m.stroke([(cx + half, cy - half), (cx - half, cy + half)], LINE)


def sound_off():
    m = Mask(SIZE)
    _speaker(m)
    _cross(m, 94, 64, 16)
    return m


def _notes(m):
    m.polygon([(44, 30), (108, 16), (108, 34), (44, 48)])
    m.stroke([(49, 40), (49, 92)], LINE)
    m.stroke([(103, 26), (103, 80)], LINE)
    m.circle(36, 94, 16)
    m.circle(90, 82, 16)


def music_on():
    m = Mask(SIZE)
    _notes(m)
    return m


def _slash(m):
    # A cut through the icon with a clear gap on both sides.
    m.stroke([(16, 16), (112, 112)], 22, ink=0)
    m.stroke([(18, 18), (110, 110)], LINE)


def music_off():
    m = Mask(SIZE)
    _notes(m)
    _slash(m)
    return m


def _phone(m):
    m.rounded_frame(40, 14, 88, 114, 12, LINE)
    m.stroke([(58, 100), (70, 100)], 6)


def vibration_on():
    m = Mask(SIZE)
    _phone(m)
    for side in (-1, 1):
        x = 64 + side * 38
        m.stroke([(x, 40), (x + side * 8, 52), (x, 64), (x + side * 8, 76), (x, 88)], 7)
    return m


def vibration_off():
    m = Mask(SIZE)
    _phone(m)
    _slash(m)
    return m


def star_points(cx, cy, outer, inner, count=5, turn=-90):
    points = []
    for n in range(count * 2):
        r = outer if n % 2 == 0 else inner
        a = math.radians(turn + n * 180 / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def star():
    m = Mask(SIZE)
    m.polygon(star_points(64, 68, 54, 24))
    return m


def lock():
    m = Mask(SIZE)
    m.arc(64, 50, 30, 180, 360, LINE + 2)
    m.stroke([(40, 50), (40, 60)], LINE + 2)
    m.stroke([(88, 50), (88, 60)], LINE + 2)
    m.rounded_rect(22, 56, 106, 116, 14)
    m.circle(64, 80, 9, ink=0)
    m.stroke([(64, 84), (64, 98)], 8, ink=0)
    return m


def clock():
    m = Mask(SIZE)
    m.ring(64, 64, 50, LINE)
    m.stroke([(64, 34), (64, 64), (86, 76)], LINE)
    return m


def search():
    m = Mask(SIZE)
    m.ring(54, 54, 34, LINE + 2)
    m.stroke([(80, 80), (108, 108)], LINE + 6)
    return m


def plus():
    m = Mask(SIZE)
    m.stroke([(64, 22), (64, 106)], 16)
    m.stroke([(22, 64), (106, 64)], 16)
    return m


def check():
    m = Mask(SIZE)
    m.stroke([(24, 66), (52, 94), (104, 36)], 18)
    return m


# File stem -> drawing, in the order the preview shows them.
ICONS = {
    "icon_library": library, "icon_works": works, "icon_creations": creations,
    "icon_brush": brush, "icon_bomb": bomb, "icon_back": back, "icon_share": share,
    "icon_settings": settings, "icon_close": close, "icon_restart": restart,
    "icon_sound_on": sound_on, "icon_sound_off": sound_off,
    "icon_music_on": music_on, "icon_music_off": music_off,
    "icon_vibration_on": vibration_on, "icon_vibration_off": vibration_off,
    "icon_star": star, "icon_lock": lock, "icon_clock": clock, "icon_plus": plus,
    "icon_search": search,
    "check": check,
}
