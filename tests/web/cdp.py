"""A small client of Chromium's DevTools protocol: one headless browser on a
profile of its own, one page, commands answered in order and events kept."""

import base64
import json
import os
import subprocess
import time
import urllib.request

import websocket

# Nothing in the background reaches beyond the machine; the page's own
# requests go to the loopback store only.
QUIET_FLAGS = [
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-quic",
    "--disable-default-apps",
    "--disable-extensions",
    "--no-default-browser-check",
    "--metrics-recording-only",
    "--password-store=basic",
    # WebGL on the CPU: the test machines have no GPU.
    "--enable-unsafe-swiftshader",
    "--use-angle=swiftshader",
    # Containers give /dev/shm little room; Chromium's shared memory goes to /tmp instead.
    "--disable-dev-shm-usage",
]


class CdpError(RuntimeError):
    pass


class Browser:
    def __init__(self, chromium, profile, log_path):
        args = [chromium, "--headless=new", f"--user-data-dir={profile}", "--remote-debugging-port=0"]
        args += QUIET_FLAGS
        # Chromium's sandbox refuses to start as root; anyone else keeps it.
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        args.append("about:blank")
        self._log = open(log_path, "wb")
        self.process = subprocess.Popen(args, stdout=self._log, stderr=subprocess.STDOUT)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise CdpError(f"Chromium did not start; see {log_path}")
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.readline())

    def first_page(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list") as answer:
                pages = [t for t in json.load(answer) if t["type"] == "page"]
            if pages:
                return Page(pages[0]["webSocketDebuggerUrl"])
            time.sleep(0.1)
        raise CdpError("Chromium opened no page")

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self._log.close()


class Page:
    def __init__(self, url):
        self._socket = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self._next = 0
        self.events = []

    def send(self, method, **params):
        self._next += 1
        wanted = self._next
        self._socket.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get("id") == wanted:
                if "error" in message:
                    raise CdpError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise CdpError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        """Polls until the expression is truthy; its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise CdpError(f"timed out after {timeout} s waiting for {what}")
            time.sleep(0.05)

    def take_event(self, method, timeout):
        deadline = time.monotonic() + timeout
        while True:
            for event in self.events:
                if event["method"] == method:
                    self.events.remove(event)
                    return event["params"]
            if time.monotonic() > deadline:
                raise CdpError(f"timed out waiting for {method}")
            self.evaluate("0")  # lets the events that came meanwhile in
            time.sleep(0.05)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    # Touches: real touch events, one point per finger, in CSS pixels.
    def touch(self, kind, points):
        self.send("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}
                               for i, (x, y) in enumerate(points)])

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        time.sleep(0.08)
        self.touch("touchEnd", [])

    def drag(self, start, end, seconds, hold=0.0):
        """One finger from start to end; held still first for `hold` seconds."""
        steps = max(2, int(seconds * 60))
        self.touch("touchStart", [start])
        time.sleep(hold)
        for i in range(1, steps + 1):
            t = i / steps
            self.touch("touchMove", [(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)])
            time.sleep(seconds / steps)
        self.touch("touchEnd", [])

    def pinch(self, centre, from_distance, to_distance, seconds):
        steps = max(2, int(seconds * 60))

        def fingers(distance):
            return [(centre[0] - distance / 2, centre[1]), (centre[0] + distance / 2, centre[1])]

        self.touch("touchStart", fingers(from_distance))
        for i in range(1, steps + 1):
            self.touch("touchMove", fingers(from_distance + (to_distance - from_distance) * i / steps))
            time.sleep(seconds / steps)
        self.touch("touchEnd", [])

    def close(self):
        self._socket.close()
