#!/usr/bin/python3
"""The web build played as on a phone: the demo store serves build-web/, and
headless Chromium, emulating a 412 x 915 phone at 2.625 device pixels per CSS
pixel with touch, loads the page, accepts the privacy panel by a touch, opens
a 200 x 200 picture from the catalogue, zooms it with two fingers, paints by
taps and a drag, reloads and finds the progress (IndexedDB), then gives a
photo to the file input and sees the creation open. A screenshot is kept at
every step, and the timings and sizes a player feels are measured.

usage: journey.py BUILD_WEB_DIR STORE_BINARY OUT_DIR
Prints one line per step, the measurements, and "N passed, 0 failed"."""

import base64
import json
import os
import re
import secrets
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tools", "pictures"))
import cdp  # noqa: E402
import pixel_art  # noqa: E402

PHONE = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}
BIG = "quilt"  # the 200 x 200 catalogue picture the journey adds
PREFS = "/libsdl/tessera/tessera/prefs.sqlite"


def make_store_content(folder):
    """The demo store's content with a 200 x 200 picture first. Its colour 1
    (first met from either end) frames the picture and fills its middle, so
    a touch near the middle paints whatever the scan order."""
    shutil.copytree(os.path.join(ROOT, "assets", "store"), folder)
    colours = [(231, 76, 60, 255), (46, 204, 113, 255), (52, 152, 219, 255), (241, 196, 15, 255)]
    image = Image.new("RGBA", (200, 200), colours[1])
    pixels = image.load()
    for y in range(200):
        for x in range(200):
            edge = min(x, y, 199 - x, 199 - y)
            middle = max(abs(x - 100), abs(y - 100))
            if edge < 12 or middle < 45:
                pixels[x, y] = colours[0]
            elif (x // 10 + y // 10) % 3 == 0:
                pixels[x, y] = colours[2 + (x // 25) % 2]
    image.save(os.path.join(folder, "images", "color", f"{BIG}.png"))
    pixel_art.gray_twin(image).save(os.path.join(folder, "images", "gray", f"{BIG}.png"))
    path = os.path.join(folder, "catalogue.json")
    with open(path) as f:
        catalogue = json.load(f)
    catalogue["items"].insert(0, {
        "itemName": BIG, "title": "Quilt", "category": "pop",
        "colorImageUrl": f"{{{{store}}}}/images/color/{BIG}.png",
        "grayImageUrl": f"{{{{store}}}}/images/gray/{BIG}.png",
    })
    with open(path, "w") as f:
        json.dump(catalogue, f)


def start_store(store_binary, content, web, log_path):
    env = dict(os.environ, TESSERA_STORE_KEY=secrets.token_hex(16))
    log = open(log_path, "w")
    process = subprocess.Popen([store_binary, "--port", "0", "--content", content, "--web", web],
                               stdout=subprocess.PIPE, stderr=log, env=env, text=True)
    line = process.stdout.readline()
    match = re.match(r"port (\d+)", line)
    if not match:
        process.kill()
        raise RuntimeError(f"the store did not start: {line!r}; see {log_path}")
    return process, int(match.group(1))


class Journey:
    def __init__(self, page, out):
        self.page, self.out, self.passed, self.shots = page, out, 0, 0
        self.measured = {}

    def step(self, text):
        self.passed += 1
        print(f"ok {self.passed}: {text}", flush=True)

    def shot(self, name):
        self.shots += 1
        path = os.path.join(self.out, f"{self.shots:02d}_{name}.png")
        self.page.screenshot(path)
        return path

    def buttons(self, name):
        return self.page.evaluate(f"tessera.buttons({json.dumps(name)})")

    def wait_button(self, name, timeout=30):
        return self.page.wait_for(f"tessera.buttons({json.dumps(name)})[0]", timeout, f"the button {name}")

    def wait_gone(self, name, timeout=10):
        self.page.wait_for(f"tessera.buttons({json.dumps(name)}).length === 0", timeout, f"{name} to go")

    def tap_button(self, name, timeout=30):
        x, y = self.wait_button(name, timeout)
        self.page.tap(x, y)

    def find_big_tile(self, screenshot):
        """The visible tile of the 200 x 200 picture: the one whose middle is
        one even grey (its colour 1 block), unlike any drawn picture's."""
        picture = Image.open(screenshot).convert("L")
        scale = picture.width / PHONE["width"]
        for x, y in self.buttons("LibraryItem"):
            if not (20 < x < PHONE["width"] - 20 and 120 < y < PHONE["height"] - 120):
                continue
            box = [round(v * scale) for v in (x - 12, y - 12, x + 12, y + 12)]
            low, high = picture.crop(box).getextrema()
            if high - low <= 2 and high < 200:
                return x, y
        raise AssertionError("the 200x200 picture's tile is not on the screen")

    def frames_in(self, seconds, during=None):
        """Frames a second, and the game's own milliseconds a frame (the rest
        of a frame's time is the browser's: drawing, compositing)."""
        start = self.page.evaluate("[tessera.frames, performance.now(), tessera.frameWorkMs]")
        if during:
            during()
        else:
            time.sleep(seconds)
        end = self.page.evaluate("[tessera.frames, performance.now(), tessera.frameWorkMs]")
        frames = max(1, end[0] - start[0])
        return round(frames * 1000.0 / (end[1] - start[1]), 1), round((end[2] - start[2]) / frames, 2)

    def prefs(self, stored=False):
        """The game's preference file, read with SQLite: as the page holds it
        in memory, or (stored) as it reached IndexedDB."""
        bytes_of = "FS.readFile('" + PREFS + "')"
        if stored:
            bytes_of = """await new Promise((done) => {
                const open = indexedDB.open('/libsdl');
                open.onerror = () => done(null);
                open.onsuccess = () => {
                  const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('""" + PREFS + """');
                  get.onsuccess = () => done(get.result ? get.result.contents : null);
                  get.onerror = () => done(null);
                };
              })"""
        data = self.page.evaluate("""(async () => {
            try { const b = """ + bytes_of + """; if (!b) return null; let s = '';
                  for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
                  return btoa(s); } catch (e) { return null; } })()""")
        if not data:
            return {}
        with tempfile.NamedTemporaryFile(suffix=".sqlite") as copy:
            copy.write(base64.b64decode(data))
            copy.flush()
            with sqlite3.connect(copy.name) as db:
                return {key: value for key, value in db.execute("SELECT key, value FROM prefs")}


def main():
    web, store_binary, out = sys.argv[1:4]
    chromium = shutil.which("chromium") or "/usr/bin/chromium"
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        if old.endswith(".png"):
            os.remove(os.path.join(out, old))
    work = tempfile.mkdtemp(prefix="tessera-web-journey.")
    store = browser = page = None
    try:
        make_store_content(os.path.join(work, "store"))
        store, port = start_store(store_binary, os.path.join(work, "store"), web, os.path.join(out, "store.log"))
        browser = cdp.Browser(chromium, os.path.join(work, "profile"), os.path.join(out, "chromium.log"))
        page = browser.first_page()
        page.send("Page.enable")
        page.send("Runtime.enable")
        page.send("Emulation.setDeviceMetricsOverride", **PHONE)
        page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.send("Page.setInterceptFileChooserDialog", enabled=True)
        j = Journey(page, out)
        url = f"http://127.0.0.1:{port}/"

        # Load: the first frame, then the library under the privacy panel.
        page.send("Page.navigate", url=url)
        page.wait_for("window.tessera && tessera.frames > 0", 60, "the first frame")
        j.measured["first_frame_ms"] = page.evaluate("tessera.firstFrameAt")
        # The loading clip plays over the library; the library shows when it ends.
        page.wait_for("tessera.log.some((l) => l.includes('Loading screen done'))", 60, "the loading clip's end")
        j.measured["first_library_frame_ms"] = page.evaluate("performance.now()")
        j.wait_button("Accept", 10)
        size = page.evaluate("[innerWidth, innerHeight, devicePixelRatio, Module.canvas.width, Module.canvas.height,"
                             " navigator.maxTouchPoints]")
        assert size[:3] == [412, 915, 2.625], size
        # The canvas is drawn at the device's pixels, not stretched from CSS pixels.
        assert abs(size[3] - 412 * 2.625) <= 1 and abs(size[4] - 915 * 2.625) <= 1, size
        j.shot("library_privacy")
        j.step(f"the page loads at 412x915 CSS px, canvas {size[3]}x{size[4]} device px, touch points {size[5]}")

        audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
        before = page.evaluate(audio)
        j.tap_button("Accept")
        j.wait_gone("Accept")
        after = page.wait_for(f"({audio}) === 'running' && 'running'", 5, "the sound to start")
        j.shot("privacy_accepted")
        j.step(f"the privacy panel is accepted by a touch; sound was {before}, after the touch {after}")

        # The 200 x 200 picture is the first tile; its images come from the store.
        page.wait_for("tessera.log.some((l) => l.includes('/images/gray/" + BIG + ".png'))", 30,
                      "the big picture's images")
        time.sleep(0.5)
        j.wait_button("LibraryItem")
        tile = j.find_big_tile(j.shot("library"))
        tap_at = page.evaluate("performance.now()")
        page.tap(*tile)
        j.wait_button("backBttn", 30)
        page.evaluate("new Promise((done) => { const f = tessera.frames; const w = () => tessera.frames > f ? done()"
                      " : requestAnimationFrame(w); w(); })")
        j.measured["first_board_frame_200_ms"] = page.evaluate("performance.now()") - tap_at
        j.shot("board_opened")
        j.step(f"the 200x200 picture opens in {j.measured['first_board_frame_200_ms']:.0f} ms")

        j.measured["fps_and_frame_ms_at_rest"] = j.frames_in(2)
        # The middle of the screen is over the picture's middle, all colour 1.
        cx, cy = 206, page.evaluate("innerHeight") * 0.45
        before = j.shot("before_pinch")
        page.pinch((cx, cy), 60, 300, 0.6)
        time.sleep(0.5)
        after = j.shot("pinched")
        assert Image.open(before).tobytes() != Image.open(after).tobytes(), "the pinch changed nothing"
        j.step("a two-finger pinch zooms the board")

        def red_pixels(path):  # cells painted in colour 1, above the palette's red swatch
            picture = Image.open(path).convert("RGB")
            board = picture.crop((0, 0, picture.width, round((cy + 150) * picture.width / PHONE["width"])))
            return sum(n for n, c in board.getcolors(1 << 24) if c == (231, 76, 60))

        for dx, dy in ((-30, -20), (0, 0), (30, 20)):
            page.tap(cx + dx, cy + dy)
            time.sleep(0.25)
        time.sleep(0.3)
        tapped = red_pixels(j.shot("tapped"))
        assert tapped > 0, "the taps painted nothing"
        # Held still for longer than 0.3 s, a finger paints every cell it passes.
        page.drag((cx - 80, cy + 60), (cx + 80, cy + 60), 0.8, hold=0.5)
        # The first painting drag is praised with a panel (and bonus bombs).
        j.tap_button("closeBonusBombsPanel", 5)
        j.wait_gone("closeBonusBombsPanel")
        time.sleep(0.3)
        dragged = red_pixels(j.shot("drag_painted"))
        # Three taps painted three cells; the drag's 160 px cross about sixteen more.
        cell = tapped / 3
        assert dragged - tapped >= 12 * cell, f"the held drag painted too little ({tapped} -> {dragged} red pixels)"
        j.step("taps paint cells, and a held finger dragged across paints a row of them")
        # A drag that moves at once pans the board: frames a second meanwhile.
        j.measured["fps_and_frame_ms_panning"] = j.frames_in(
            2, lambda: page.drag((cx + 60, cy - 80), (cx - 60, cy - 80), 2.0))
        time.sleep(0.4)
        j.shot("panned")

        # Switching to another app hides the page: the game saves at once, as on going to the
        # background, for a phone may end a hidden page without a word.
        page.evaluate("""Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
                         document.dispatchEvent(new Event('visibilitychange'))""")
        deadline = time.monotonic() + 10
        while j.prefs(stored=True).get("item_status_" + BIG) != "painting":
            assert time.monotonic() < deadline, "hiding the page did not save the picture"
            time.sleep(0.1)
        page.evaluate("""delete document.visibilityState;
                         document.dispatchEvent(new Event('visibilitychange'))""")
        j.step("hiding the page saves the open picture to IndexedDB at once")
        j.tap_button("backBttn")
        j.wait_button("CreateTab")
        time.sleep(0.5)
        prefs = j.prefs()
        status = prefs.get("item_status_" + BIG)
        progress = prefs.get("game_progress_" + BIG, "")
        assert status == "painting", f"status {status!r}"
        painted = len(progress) - max(progress.count(c) for c in set(progress)) if progress else 0
        assert painted > 0, "no cell painted"
        j.step(f"leaving saved status '{status}' and {painted} painted cells")
        deadline = time.monotonic() + 10
        while j.prefs(stored=True).get("game_progress_" + BIG) != progress:
            assert time.monotonic() < deadline, "the save did not reach IndexedDB"
            time.sleep(0.1)
        j.shot("library_after_leaving")

        # Reload: the page starts again from IndexedDB.
        page.evaluate("window.beforeReload = true")
        page.send("Page.reload")
        page.wait_for("!window.beforeReload && window.tessera && tessera.frames > 30", 60, "frames after the reload")
        page.wait_for("tessera.log.some((l) => l.includes('Loading screen done'))", 60, "the loading clip's end")
        time.sleep(0.5)
        assert not j.buttons("Accept"), "the privacy panel came back after a reload"
        reloaded = j.prefs()
        assert reloaded.get("game_progress_" + BIG) == progress, "the progress did not survive the reload"
        j.shot("reloaded")
        j.step("after a reload the privacy answer and the painted cells are there (IndexedDB)")

        # A photo through the file input becomes a creation.
        j.tap_button("CreateTab")
        time.sleep(0.5)
        j.shot("creations")
        j.tap_button("makeButton")
        chooser = page.take_event("Page.fileChooserOpened", 10)
        page.send("DOM.getDocument")
        page.send("DOM.setFileInputFiles", files=[os.path.join(ROOT, "assets", "photos", "rocket.jpg")],
                  backendNodeId=chooser["backendNodeId"])
        j.wait_button("setButton", 20)
        time.sleep(0.5)
        j.shot("photo_framed")
        j.tap_button("setButton")
        j.wait_button("backBttn", 30)
        time.sleep(0.5)
        j.shot("creation_board")
        creations = j.prefs()
        made = [k for k in creations if k.startswith("item_status_c")] or [
            k for k, v in creations.items() if isinstance(v, str) and re.fullmatch(r"c\d+(\|c\d+)*", v)]
        assert made, "no creation was recorded"
        j.step("a photo given to the file input opens as a new creation on the board")


        # The back gesture (the browser's history back) is the game's back key.
        page.evaluate("history.back()")
        j.wait_gone("backBttn")
        j.wait_button("CreateTab")
        time.sleep(0.3)
        j.shot("back_gesture")
        j.step("the back gesture leaves the board")

        # Turned to landscape, the page fills the new viewport and the game lays itself out again.
        page.send("Emulation.setDeviceMetricsOverride", width=PHONE["height"], height=PHONE["width"],
                  deviceScaleFactor=PHONE["deviceScaleFactor"], mobile=True,
                  screenOrientation={"type": "landscapePrimary", "angle": 90})
        page.wait_for("Module.canvas.width > Module.canvas.height", 10, "the canvas to turn")
        time.sleep(0.5)
        turned = page.evaluate("[Module.canvas.width, Module.canvas.height]")
        assert abs(turned[0] - 915 * 2.625) <= 1 and abs(turned[1] - 412 * 2.625) <= 1, turned
        x, y = j.wait_button("CreateTab")
        assert 0 < x < PHONE["height"] and 0 < y < PHONE["width"], (x, y)
        j.shot("landscape")
        j.step(f"in landscape the canvas is {turned[0]}x{turned[1]} device px and the library is laid out anew")

        # A slower phone on a mobile network: 9 Mbit/s down, 40 ms, the CPU four times slower, nothing cached.
        page.send("Emulation.setDeviceMetricsOverride", **PHONE)
        page.send("Network.enable")
        page.send("Network.setCacheDisabled", cacheDisabled=True)
        page.send("Network.emulateNetworkConditions", offline=False, latency=40,
                  downloadThroughput=9e6 / 8, uploadThroughput=2e6 / 8)
        page.send("Emulation.setCPUThrottlingRate", rate=4)
        page.evaluate("window.beforeReload = true")
        page.send("Page.reload")
        page.wait_for("!window.beforeReload && window.tessera && tessera.frames > 0", 120, "the slow first frame")
        page.wait_for("tessera.log.some((l) => l.includes('Loading screen done'))", 120, "the slow library")
        j.measured["slow_phone_first_library_frame_ms"] = page.evaluate("performance.now()")
        page.send("Emulation.setCPUThrottlingRate", rate=1)
        j.step(f"on a slow phone the library shows after {j.measured['slow_phone_first_library_frame_ms']:.0f} ms")

        sizes = {name: os.path.getsize(os.path.join(web, name)) for name in ("tessera.wasm", "tessera.data",
                                                                             "tessera.js")}
        j.measured["sizes"] = sizes
        print("measured: " + json.dumps(j.measured, indent=None), flush=True)
        print(f"{j.passed} passed, 0 failed")
        return 0
    except Exception as error:  # noqa: BLE001 - the one line a reader needs
        print(f"journey failed: {error}", flush=True)
        if page:
            try:
                page.screenshot(os.path.join(out, "failure.png"))
                print("last log lines:\n  " + "\n  ".join(page.evaluate("tessera.log.slice(-15)") or []))
            except Exception:  # noqa: BLE001
                pass
        print("0 passed, 1 failed")
        return 1
    finally:
        if page:
            page.close()
        if browser:
            browser.close()
        if store:
            store.terminate()
            store.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
