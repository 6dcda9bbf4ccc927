#!/usr/bin/env python3
"""dialplate's SVG printed by browsers with their default print, measured in the PDF they make.

dialplate_browser_print_test.py BUILD_DIR: for sheets a4, letter, a3 and
one of the user's own size, the SVG is opened and printed to PDF, with no
print options beyond the file, by
- headless Chromium (Debian's chromium): --print-to-pdf=FILE;
- Firefox ESR headless (Debian's firefox-esr).  Firefox has no command-line
  print: its print to PDF is reached through the remote protocol it carries
  (Marionette: --marionette, a JSON protocol on a local port), whose print
  command takes WebDriver's default print settings when given none: US
  Letter, margins of 1 cm, shrink to fit, scale 100 %, no headers and
  footers, the defaults that cut the scale bar off before the SVG stated its
  page.
and read with PyMuPDF (Debian's python3-fitz): one page, the sheet's size
(within 0.5 mm: Chromium rounds a page to its own units, 297.01 x 420.20 mm
for A3), the scale bar 100.0 +- 0.2 mm and both arms of the check cross
50.0 +- 0.2 mm where the SVG puts them, every text of the SVG on the page and
nothing else (no header or footer: Chromium prints its headers and footers in
the page's margins, and the SVG's page rule leaves none).
Both browsers run on the loopback alone, with a new empty profile, no
first-run, update, sync or background fetches, and time limits.
"""
import base64
import json
import math
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

import fitz

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dialplate_support import run  # noqa: E402
from drawing_records import MM_PER_POINT, svg_elements  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

PRINT_TOLERANCE = 0.2  # mm
PAGE_TOLERANCE = 0.5
BROWSER_SECONDS = 90
SITE = ["--latitude", "40", "--longitude", "122", "--meridian", "120"]
SHEETS = [
    ("a4", ["--dial", "horizontal"] + SITE, (210.0, 297.0)),
    ("letter", ["--dial", "vertical", "--declination", "30", "--paper", "letter"] + SITE,
     (215.9, 279.4)),
    ("a3", ["--dial", "horizontal", "--step", "15", "--paper", "a3"] + SITE, (297.0, 420.0)),
    ("250x353.5", ["--dial", "horizontal", "--paper", "250x353.5"] + SITE, (250.0, 353.5)),
]


def end_group(process):
    """The browser and every process it started."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    process.wait(timeout=30)


def print_with_chromium(svg_path, pdf_path, profile):
    command = [shutil.which("chromium"), "--headless", "--disable-gpu", "--disable-quic",
               "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", f"--user-data-dir={profile}", f"--print-to-pdf={pdf_path}"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium's sandbox refuses to start as root
    process = subprocess.Popen(command + ["file://" + svg_path], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               start_new_session=True)
    try:
        _, errors = process.communicate(timeout=BROWSER_SECONDS)
    except subprocess.TimeoutExpired:
        end_group(process)
        return f"no PDF within {BROWSER_SECONDS} s"
    end_group(process)
    if process.returncode != 0 or not os.path.exists(pdf_path):
        return f"status {process.returncode}: {errors.decode(errors='replace')[-300:]}"
    return None


class Marionette:
    """Firefox headless, driven through its remote protocol on a local port."""

    PREFERENCES = {
        "marionette.port": 0,  # any free port, written to the profile's MarionetteActivePort
        "app.update.disabledForTesting": True,
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.page": 0,
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "network.captive-portal-service.enabled": False,
        "network.connectivity-service.enabled": False,
        "browser.safebrowsing.update.enabled": False,
        "extensions.update.enabled": False,
    }

    def __init__(self, profile):
        with open(os.path.join(profile, "user.js"), "w") as f:
            for name, value in self.PREFERENCES.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            [shutil.which("firefox-esr"), "--headless", "--marionette", "--no-remote",
             "--profile", profile], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True,
            env=dict(os.environ, MOZ_HEADLESS="1"))
        self.socket = None
        self.buffer = b""
        self.number = 0
        port_file = os.path.join(profile, "MarionetteActivePort")
        deadline = time.monotonic() + BROWSER_SECONDS
        while time.monotonic() < deadline and self.process.poll() is None:
            if os.path.exists(port_file) and open(port_file).read().strip():
                break
            time.sleep(0.1)
        else:
            raise RuntimeError(f"Firefox did not open its port (status {self.process.poll()})")
        port = int(open(port_file).read())
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=BROWSER_SECONDS)
        self.receive()  # the greeting
        self.command("WebDriver:NewSession", {"capabilities": {}})

    def receive(self):
        while b":" not in self.buffer:
            self.take()
        size, rest = self.buffer.split(b":", 1)
        while len(rest) < int(size):
            self.buffer = rest
            self.take()
            rest = self.buffer
        self.buffer = rest[int(size):]
        return json.loads(rest[:int(size)])

    def take(self):
        data = self.socket.recv(1 << 20)
        if not data:
            raise RuntimeError("Firefox closed the connection")
        self.buffer += data

    def command(self, name, parameters):
        self.number += 1
        message = json.dumps([0, self.number, name, parameters]).encode()
        self.socket.sendall(str(len(message)).encode() + b":" + message)
        _, number, error, result = self.receive()
        if error:
            raise RuntimeError(f"{name}: {error}")
        return result

    def print_to_pdf(self, svg_path, pdf_path):
        self.command("WebDriver:Navigate", {"url": "file://" + svg_path})
        document = self.command("WebDriver:Print", {})["value"]  # WebDriver's defaults
        with open(pdf_path, "wb") as f:
            f.write(base64.b64decode(document))

    def close(self):
        try:
            if self.socket is not None:
                self.command("Marionette:Quit", {})
        except (OSError, RuntimeError):
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            pass
        end_group(self.process)


def segments_of(page):
    found = []
    for drawing in page.get_drawings():
        for item in drawing["items"]:
            if item[0] == "l":
                found.append(((item[1].x * MM_PER_POINT, item[1].y * MM_PER_POINT),
                              (item[2].x * MM_PER_POINT, item[2].y * MM_PER_POINT)))
    return found


def check_printed(browser, sheet_name, svg, sheet, pdf_path):
    name = f"{browser}, {sheet_name}"
    document = fitz.open(pdf_path)
    if not check(document.page_count == 1, f"{name}: {document.page_count} pages"):
        return
    page = document[0]
    size = (page.rect.width * MM_PER_POINT, page.rect.height * MM_PER_POINT)
    check(abs(size[0] - sheet[0]) < PAGE_TOLERANCE and abs(size[1] - sheet[1]) < PAGE_TOLERANCE,
          f"{name}: page {size[0]:.3f} x {size[1]:.3f} mm for a sheet {sheet}")
    segments = segments_of(page)
    measured = []
    for element in svg:
        if element["role"] not in ("scale-bar", "check-cross"):
            continue
        want = element["points"]
        if not check(segments, f"{name}: no lines in the PDF"):
            return
        best = min(segments, key=lambda s: min(
            math.dist(s[0], want[0]) + math.dist(s[1], want[1]),
            math.dist(s[1], want[0]) + math.dist(s[0], want[1])))
        printed = math.dist(*best)
        expected = 100.0 if element["role"] == "scale-bar" else 50.0
        measured.append(round(printed, 3))
        check(abs(printed - expected) <= PRINT_TOLERANCE,
              f"{name}: {element['role']} printed {printed:.3f} mm, not {expected}")
        check(all(min(math.dist(p, q) for q in best) < 1.0 for p in want),
              f"{name}: {element['role']} at {best}, the SVG has {want}")
    check(len(measured) == 3, f"{name}: found {measured}")
    check(all(0 <= x <= size[0] + 0.01 and 0 <= y <= size[1] + 0.01
              for s in segments for x, y in s), f"{name}: a line beyond the page")
    texts = [e["text"] for e in svg if e["shape"] == "text"]
    shown = [line.strip() for line in page.get_text().splitlines() if line.strip()]
    words = " ".join(shown)
    missing = [t for t in texts if t not in words]
    check(not missing, f"{name}: texts cut off: {missing}")
    # (A line the PDF's reader makes of texts side by side, as a row of the
    # correction table, is each of its words within some text of the SVG.)
    strange = [line for line in shown if not any(line in t for t in texts) and
               not all(any(word in t for t in texts) for word in line.split())]
    check(not strange, f"{name}: a header or footer: {strange}")
    print(f"    {name}: page {size[0]:.3f} x {size[1]:.3f} mm; scale bar, arms {measured}")


def main():
    build = sys.argv[1]
    dialplate = os.path.join(build, "dialplate", "dialplate")
    with tempfile.TemporaryDirectory() as folder:
        sheets = []
        for sheet_name, arguments, sheet in SHEETS:
            svg_path = os.path.join(folder, f"{sheet_name}.svg")
            result = run(dialplate, arguments + ["--output", svg_path])
            if check(result.returncode == 0, f"{sheet_name}: {result.stderr}"):
                with open(svg_path, "rb") as f:
                    sheets.append((sheet_name, svg_path, svg_elements(f.read()), sheet))

        def chromium():
            if not check(shutil.which("chromium"), "chromium is not installed (.ci/run has it)"):
                return
            for sheet_name, svg_path, svg, sheet in sheets:
                profile = tempfile.mkdtemp(dir=folder)
                pdf_path = os.path.join(folder, f"{sheet_name}.chromium.pdf")
                problem = print_with_chromium(svg_path, pdf_path, profile)
                if check(problem is None, f"Chromium, {sheet_name}: {problem}"):
                    check_printed("Chromium", sheet_name, svg, sheet, pdf_path)

        def firefox():
            if not check(shutil.which("firefox-esr"), "firefox-esr is not installed (.ci/run "
                                                      "has it)"):
                return
            try:
                browser = Marionette(tempfile.mkdtemp(dir=folder))
            except (OSError, RuntimeError) as problem:
                check(False, f"Firefox: {problem}")
                return
            try:
                for sheet_name, svg_path, svg, sheet in sheets:
                    pdf_path = os.path.join(folder, f"{sheet_name}.firefox.pdf")
                    try:
                        browser.print_to_pdf(svg_path, pdf_path)
                    except (OSError, RuntimeError) as problem:
                        check(False, f"Firefox, {sheet_name}: {problem}")
                        continue
                    check_printed("Firefox", sheet_name, svg, sheet, pdf_path)
            finally:
                browser.close()

        return run_stages([("Chromium's default print", chromium),
                           ("Firefox's default print", firefox)])


if __name__ == "__main__":
    sys.exit(main())
