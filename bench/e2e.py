#!/usr/bin/env python3
"""The game measured as a player feels it: the real binary, the whole process.

    bench/e2e.py --build before=/path/to/old/build --build after=build [--runs 3] [--only idle,zoom]

Every row runs each build in turn, round after round (interleaved, so a busy
machine weighs on all of them alike), and prints the median of the rounds
with its ratio to the row's yardstick. Windows are real: an Xvfb display of
the script's own, drawn by Mesa. See bench/README.md.
"""
import argparse
import ctypes
import os
import random
import shutil
import signal
import sqlite3
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
WIDTH, HEIGHT = 540, 960
TICK = os.sysconf("SC_CLK_TCK")


# ---- Pictures, written as the picture cache holds them ----------------------

def png(side, pixel):
    """An RGBA PNG of side x side, pixel(x, y) -> (r, g, b), top row first."""
    rows = bytearray()
    for y in range(side):
        rows.append(0)
        for x in range(side):
            rows += bytes(pixel(x, y)) + b"\xff"
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b""))


def colour_of(c):
    return (c & 255, 255 - (c & 255), (c * 37) & 255)


def grey(rgb):
    level = (rgb[0] * 299 + rgb[1] * 587 + rgb[2] * 114) // 1000
    return (level, level, level)


def write_pair(folder, name, side, number):
    """number(x, y) -> the colour number of a pixel, 0 to 255."""
    colours = [colour_of(c) for c in range(256)]
    with open(os.path.join(folder, "colorImage_" + name + ".png"), "wb") as out:
        out.write(png(side, lambda x, y: colours[number(x, y)]))
    with open(os.path.join(folder, "grayImage_" + name + ".png"), "wb") as out:
        out.write(png(side, lambda x, y: grey(colours[number(x, y)])))


def noise(seed, colours):
    def make(side):
        rng = random.Random(seed)
        numbers = [rng.randrange(colours) for _ in range(side * side)]
        return lambda x, y: numbers[y * side + x]
    return make


PICTURES = {
    # pixel art: 16 x 16 blocks of flat colour, 256 colours
    "e2e800": (800, lambda s: lambda x, y: (x * 16 // s) * 16 + y * 16 // s),
    # noise: every pixel one of 256 colours at random, the hardest to decode and to draw
    "e2enoise200": (200, noise(200, 256)),
    "e2enoise400": (400, noise(400, 256)),
    "e2enoise800": (800, noise(800, 256)),
    "e2enoise1024": (1024, noise(1024, 256)),
    # one colour, so that every cell a drag crosses is painted
    "e2eone50": (50, lambda s: lambda x, y: 3),
    "e2eone800": (800, lambda s: lambda x, y: 3),
}
OPENED = ("e2enoise200", "e2enoise400", "e2enoise800", "e2enoise1024")


def prefs(folder, values):
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
               "WITHOUT ROWID")
    for key, value in values.items():
        db.execute("INSERT OR REPLACE INTO prefs VALUES(?, ?, ?)", (key, 1 if isinstance(value, int) else 3, value))
    db.commit()
    db.close()


def stored(folder, key):
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
    row = db.execute("SELECT value FROM prefs WHERE key = ?", (key,)).fetchone()
    db.close()
    return row[0] if row else None


class Installations:
    """Data folders made once; each run gets a fresh copy."""

    def __init__(self, root):
        self.root = root
        self.plain = os.path.join(root, "plain")
        os.makedirs(self.plain)
        prefs(self.plain, {"PoliceAccepted": 1, "GetIt": 1})
        for name, (side, number) in PICTURES.items():
            write_pair(self.plain, name, side, number(side))
        self.catalogue = os.path.join(root, "catalogue")
        self._catalogue(5000)

    def _catalogue(self, entries):
        os.makedirs(self.catalogue)
        tile = png(32, lambda x, y: (x * 8, y * 8, 120))
        categories = ["pop", "ez", "wol", "f", "a", "nat", "hw", "ny", "new"]
        items = []
        for i in range(entries):
            name = "bench%d" % i
            # Nothing listens there: a tile that tries the web fails at once.
            items.append('{"itemName":"%s","colorImageUrl":"http://127.0.0.1:9/%s_c.png",'
                         '"grayImageUrl":"http://127.0.0.1:9/%s_g.png","category":"%s"}'
                         % (name, name, name, "pop" if i < entries // 10 else categories[i % len(categories)]))
            for kind in ("colorImage_", "grayImage_"):
                with open(os.path.join(self.catalogue, kind + name + ".png"), "wb") as out:
                    out.write(tile)
        prefs(self.catalogue, {"PoliceAccepted": 1, "library_items": '{"items":[' + ",".join(items) + "]}"})

    def fresh(self, which="plain"):
        target = tempfile.mkdtemp(dir=self.root)
        shutil.rmtree(target)
        shutil.copytree(os.path.join(self.root, which), target)
        return target


# ---- Running the binary -----------------------------------------------------

class Run:
    def __init__(self, wall, cpu, rss_kb, stats, output):
        self.wall, self.cpu, self.rss_kb, self.stats, self.output = wall, cpu, rss_kb, stats, output


def parse_stats(output):
    for line in output.splitlines():
        if line.startswith("stats: "):
            return {k: float(v) for k, v in (item.split("=") for item in line[7:].split())}
    return {}


def run(binary, data, args, script=None, env=None, sample=None):
    """Runs the game to its end. sample=(from, to) seconds also reads its CPU
    time between those moments of its life (a window left alone)."""
    command = [binary, "--data-dir", data, "--size", "%dx%d" % (WIDTH, HEIGHT), "--stats"] + args
    if script is not None:
        path = os.path.join(data, "e2e_script.txt")
        with open(path, "w") as out:
            out.write(script)
        command += ["--script", path]
    log = open(os.path.join(data, "e2e_output.txt"), "w+")
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=env)
    sampled = None
    if sample:
        time.sleep(sample[0])
        first = proc_cpu(child.pid)
        time.sleep(sample[1] - sample[0])
        sampled = (proc_cpu(child.pid) - first) / (sample[1] - sample[0])
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    log.seek(0)
    output = log.read()
    log.close()
    if child.returncode != 0:
        sys.exit("%s failed (%d):\n%s" % (" ".join(command), child.returncode, output[-2000:]))
    return Run(wall, sampled if sample else usage.ru_utime + usage.ru_stime, usage.ru_maxrss, parse_stats(output),
               output)


def proc_cpu(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


class Xvfb:
    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24",
                                         "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            got = os.read(read, 16)
            if not got:
                sys.exit("Xvfb did not start")
            number += got
        os.close(read)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip())
        self.env.pop("SDL_VIDEODRIVER", None)

    def close(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait()


def sdl_image_decode_ms(files, rounds=5):
    """The yardstick of opening: SDL_image decoding the picture's two PNGs."""
    image = ctypes.CDLL("libSDL2_image-2.0.so.0")
    sdl = ctypes.CDLL("libSDL2-2.0.so.0")
    image.IMG_Load.restype = ctypes.c_void_p
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    best = []
    for _ in range(rounds):
        start = time.perf_counter()
        for f in files:
            sdl.SDL_FreeSurface(image.IMG_Load(f.encode()))
        best.append((time.perf_counter() - start) * 1000)
    return statistics.median(best)


# ---- The rows ---------------------------------------------------------------

IDLE_SCRIPT = "wait 11\nquit\n"
# Some wheel steps in, then panning there by drag, back and forth.
ZOOM_SCRIPT = "wait 1\nwheel 270 480 %d\nwait 0.8\ndrag 120 420 420 560 1.5\ndrag 420 560 120 420 1.5\nquit\n"
ZOOM_STEPS = (4, 6, 7, 8, 9, 10)


def serpentine(rows, left, right, top, gap, step):
    """Holds a cell, then drags over `rows` rows of the picture, back and
    forth, `step` pixels a frame."""
    lines = ["down %d %d" % (left, top), "wait 0.6"]
    x, y = left, top
    for row in range(rows):
        end = right if row % 2 == 0 else left
        while x != end:
            x += max(-step, min(step, end - x))
            lines += ["move %d %d" % (x, y), "frames 1"]
        y += gap
        lines += ["move %d %d" % (x, y), "frames 1"]
    lines.append("up")
    return lines


def best(start, tries=3):
    """The quickest of a few runs: a short run's wall time only ever grows
    with what else the machine does."""
    return min((start() for _ in range(tries)), key=lambda r: r.wall)


def measure(rows, build, home, xvfb, runs_wanted):
    """One round of every row for one build: {row: value}."""
    binary = os.path.join(build, "tessera")
    got = {}
    if "idle" in rows:
        for label, extra in (("library", []), ("board", ["--open", "fox"])):
            data = home.fresh()
            r = run(binary, data, extra, IDLE_SCRIPT, env=xvfb.env, sample=(5, 10))
            got["idle " + label] = r.cpu * 100
    if "zoom" in rows:
        for name in ("e2e800", "e2enoise1024"):
            for steps in ZOOM_STEPS:
                data = home.fresh()
                r = run(binary, data, ["--open", name], ZOOM_SCRIPT % steps, env=xvfb.env)
                # The loop keeps to 60 frames a second; a drag draws every tick.
                got["zoom %s %2d steps: fps" % (name, steps)] = min(60.0, 1000.0 / max(r.stats["p50_ms"], 1e-3))
                got["zoom %s %2d steps: p95 ms" % (name, steps)] = r.stats["p95_ms"]
    if "open" in rows or "memory" in rows:
        # Headless the first frame's tick runs everything but the drawing (a
        # texture copy a layer); a screenshot would add a PNG encode that
        # grows with the noise on screen.
        first = ["--headless", "--frames", "1"]
        fox = best(lambda: run(binary, home.fresh(), ["--open", "fox"] + first))
        for name in OPENED:
            r = best(lambda: run(binary, home.fresh(), ["--open", name] + first))
            got["open ms " + name] = (r.wall - fox.wall) * 1000
            if name == OPENED[-1]:
                side = PICTURES[name][0]
                got["memory B/cell " + name] = (r.rss_kb - fox.rss_kb) * 1024 / (side * side)
    if "paint" in rows:
        # The whole picture, the pointer moving a cell a frame (11 px on the
        # 50-cell picture, a pixel over cells of 0.7 px on the 800-cell one),
        # so that each frame paints one cell on both.
        for name, step, rows_ in (("e2eone50", 11, 35), ("e2eone800", 1, 3)):
            drag = serpentine(rows_, 30, 510, 250, 12, step)
            base = ["wait 0.5", "wait 0.6"] + ["frames 1"] * (len(drag) // 2) + ["wait 0.5", "quit"]
            drag = ["wait 0.5"] + drag + ["wait 0.5", "quit"]
            data = home.fresh()
            r0 = run(binary, data, ["--headless", "--open", name], "\n".join(base) + "\n")
            data = home.fresh()
            r1 = run(binary, data, ["--headless", "--open", name], "\n".join(drag) + "\n")
            painted = (stored(data, "game_progress_" + name) or "").count("1")
            got["paint cells " + name] = painted
            got["paint us/cell " + name] = (r1.cpu - r0.cpu) * 1e6 / max(painted, 1)
    if "startup" in rows:
        args = ["--headless", "--frames", "1"]
        got["startup ms none"] = best(lambda: run(binary, home.fresh(), args)).wall * 1000
        got["startup ms 5000"] = best(lambda: run(binary, home.fresh("catalogue"), args)).wall * 1000
    if "merge" in rows:
        bench = os.path.join(build, "bench", "tessera_bench")
        if os.path.exists(bench):
            out = subprocess.run([bench, "--benchmark_filter=BM_Merge(Fast|PlainYardstick)/3$",
                                  "--benchmark_format=csv"], capture_output=True, text=True).stdout
            times = {line.split(",")[0].strip('"'): float(line.split(",")[3]) for line in out.splitlines()
                     if line.startswith('"BM_')}
            fast, plain = times.get("BM_MergeFast/3"), times.get("BM_MergePlainYardstick/3")
            if fast and plain:
                got["merge photo x plain"] = plain / fast
    return got


# Each ratio: the row, its yardstick, and what the player is promised.
def ratios(values):
    out = []
    def add(label, num, den, target):
        if num in values and den in values and values[den]:
            out.append((label, values[num] / values[den], target))
    for name in OPENED:
        if "decode ms " + name in values:
            add("open %s / decode" % name, "open ms " + name, "decode ms " + name, "<= 1.5")
    add("paint 800 / 50 per cell", "paint us/cell e2eone800", "paint us/cell e2eone50", "<= 1.2")
    add("startup 5000 / none", "startup ms 5000", "startup ms none", "<= 1.1")
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", action="append", required=True, help="LABEL=BUILD_DIR (holds tessera)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--only", default="idle,zoom,open,memory,paint,startup,merge")
    parser.add_argument("--keep", help="keep the data folders here")
    options = parser.parse_args()
    builds = [b.split("=", 1) for b in options.build]
    rows = set(options.only.split(","))
    root = options.keep or tempfile.mkdtemp(prefix="tessera_e2e_")
    os.makedirs(root, exist_ok=True)
    home = Installations(root)
    xvfb = Xvfb() if rows & {"idle", "zoom"} else None
    decode = {}
    if "open" in rows:
        for name in OPENED:
            decode["decode ms " + name] = sdl_image_decode_ms(
                [os.path.join(home.plain, kind + name + ".png") for kind in ("colorImage_", "grayImage_")])
    samples = {label: {} for label, _ in builds}
    try:
        for round_ in range(options.runs):
            for label, build in builds:
                for key, value in measure(rows, build, home, xvfb, options.runs).items():
                    samples[label].setdefault(key, []).append(value)
                print("round %d/%d: %s done" % (round_ + 1, options.runs, label), file=sys.stderr)
    finally:
        if xvfb:
            xvfb.close()
        if not options.keep:
            shutil.rmtree(root, ignore_errors=True)
    medians = {label: dict(decode, **{k: statistics.median(v) for k, v in s.items()}) for label, s in samples.items()}
    keys = sorted({k for m in medians.values() for k in m})
    labels = [label for label, _ in builds]
    print("| measure | " + " | ".join(labels) + (" | %s / %s |" % (labels[-1], labels[0]) if len(labels) > 1 else " |"))
    print("|---" * (len(labels) + 1 + (len(labels) > 1)) + "|")
    for key in keys:
        cells = [medians[l].get(key) for l in labels]
        line = "| %s | " % key + " | ".join("-" if c is None else "%.2f" % c for c in cells)
        if len(labels) > 1:
            line += " | " + ("%.2f" % (cells[-1] / cells[0]) if cells[0] and cells[-1] is not None else "-")
        print(line + " |")
    print()
    print("| ratio | " + " | ".join(labels) + " | target |")
    print("|---" * (len(labels) + 2) + "|")
    per_label = {l: dict(((r[0], (r[1], r[2])) for r in ratios(medians[l]))) for l in labels}
    for name in sorted({n for p in per_label.values() for n in p}):
        target = next(p[name][1] for p in per_label.values() if name in p)
        print("| %s | " % name + " | ".join("%.2f" % per_label[l][name][0] if name in per_label[l] else "-"
                                            for l in labels) + " | %s |" % target)


if __name__ == "__main__":
    main()
