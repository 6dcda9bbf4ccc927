#!/usr/bin/env python3
"""dialplate --serve's page in a real browser: headless Chromium driven by Debian's python3-selenium.

dialplate_serve_page_test.py BUILD_DIR SOURCE_DIR [--write-screenshot]:
- the page loads with no message in the browser's console (a script's
  error, a refusal by the page's own Content-Security-Policy, a file not
  found), and its form holds a field for each option of `dialplate --help`
  but the server's, the run's and the buttons' own;
- typing a site redraws the preview: its header then names the new latitude;
- for a table of cases typed into the form, the preview's hour lines are the
  command line's for the same options, the command shown under the form,
  run by the shell, writes that drawing into the file it names, and for a
  level plate of sun time
  each line's angle from the noon line is the textbook's,
  tan(angle) = sin(latitude) tan(15 degrees per hour);
- a latitude of 91 shows the command line's own message beside the latitude
  field, and the drawing before it stays;
- a warning of the command line (a meridian far from the longitude) shows
  above the drawing in its words, and goes with its cause;
- each download button (SVG, PDF, tiled PDF, DXF) saves a file named for
  what it holds whose bytes are the command line's output for those options;
- the page's screenshot in the README (doc/dialplate-page.png) is current:
  doc/dialplate-page.sha256 records the SHA-256 of what the page is made of
  (its three files and the usage text its form is built from), which must
  be that of this build's.  A screenshot is not compared pixel for pixel:
  fonts and antialiasing differ between machines, a hash of the sources does
  not.  --write-screenshot makes both files anew, at a fixed window size and
  a fixed year.
Chromium runs with --headless=new (no display), --no-sandbox as root (its
sandbox refuses root), a new empty profile and the loopback alone.
"""
import hashlib
import math
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve_support import FIXED_NOW, start_server, stop_server  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

WINDOW = (1400, 1000)
WAIT_SECONDS = 20
SVG = "{http://www.w3.org/2000/svg}"
PAGE_FILES = ["index.html", "page.js", "page.css"]
NOT_ON_THE_FORM = {"serve", "port", "help", "version", "output", "gnomon-sheet", "format", "tile",
                   "quiet"}
# Form values typed in, in the form's order; every case names its year.
CASES = [
    {"dial": "horizontal", "latitude": "51.5N", "longitude": "0.12W", "meridian": "0",
     "year": "2026"},
    {"dial": "vertical", "latitude": "40", "longitude": "75", "meridian": "75",
     "declination": "30", "step": "15", "year": "2027"},
    {"dial": "horizontal", "latitude": "33.87S", "longitude": "151.21E",
     "zone": "Australia/Sydney", "year": "2026"},
    {"dial": "horizontal", "latitude": "40", "longitude": "75", "meridian": "75",
     "sun-time": True, "year": "2026"},
]
SUN_TIME_CASE = CASES[3]


def command_arguments(values):
    arguments = []
    for key, value in values.items():
        arguments += [f"--{key}"] if value is True else [f"--{key}", value]
    return arguments


def run_dialplate(build, arguments):
    environment = dict(os.environ, SOURCE_DATE_EPOCH=FIXED_NOW)
    return subprocess.run([os.path.join(build, "dialplate", "dialplate")] + arguments,
                          capture_output=True, env=environment, timeout=60)


def hour_lines_of_svg(text):
    root = ET.fromstring(text)
    return sorted((e.get("data-minutes"), e.get("x1"), e.get("y1"), e.get("x2"), e.get("y2"))
                  for e in root.iter(f"{SVG}line") if e.get("class") == "hour-line")


def start_browser(downloads):
    options = Options()
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-extensions", "--disable-dev-shm-usage",
                     f"--window-size={WINDOW[0]},{WINDOW[1]}", "--hide-scrollbars"]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.binary_location = shutil.which("chromium")
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    # The page's size, whatever the window's frame takes.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": WINDOW[0], "height": WINDOW[1], "deviceScaleFactor": 1,
                            "mobile": False})
    driver.execute_cdp_cmd("Page.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    return driver


def wait_for(condition, what):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"no {what} within {WAIT_SECONDS} s")


def drawn_count(driver):
    return int(driver.execute_script("return document.body.dataset.drawn || '0'"))


def console_messages(driver):
    return [entry["message"] for entry in driver.get_log("browser")
            if entry["level"] in ("SEVERE", "WARNING")]


class Page:
    def __init__(self, build):
        self.build = build
        self.server = start_server(os.path.join(build, "dialplate", "dialplate"))
        self.downloads = tempfile.mkdtemp(prefix="dialplate-downloads-")
        self.driver = start_browser(self.downloads)
        self.driver.get(self.server.base + "/")
        wait_for(lambda: drawn_count(self.driver) > 0, "first drawing")

    def close(self):
        self.driver.quit()
        stop_server(self.server)
        shutil.rmtree(self.downloads, ignore_errors=True)
        shutil.rmtree(self.server.folder, ignore_errors=True)

    def field(self, name):
        return self.driver.find_element(By.ID, f"option-{name}")

    def fill(self, values):
        """The form set to the values at once (no drawing of a half-filled form);
        gives the query of its drawing, for wait_drawn."""
        return self.driver.execute_script("""
            const values = arguments[0];
            const form = document.getElementById('options');
            for (const input of form.querySelectorAll('input, select')) {
              const value = values[input.name];
              if (input.type === 'checkbox') input.checked = value === true;
              else input.value = value === undefined ? '' : value;
            }
            form.dispatchEvent(new Event('input'));
            return queryOf(formPairs(form));""", values)

    def wait_drawn(self, query):
        wait_for(lambda: self.driver.execute_script("return document.body.dataset.query") == query,
                 f"drawing of {query}")

    def preview_lines(self):
        return self.driver.execute_script("""
            return Array.from(document.querySelectorAll('#preview line.hour-line')).map(
                (e) => [e.getAttribute('data-minutes'), e.getAttribute('x1'), e.getAttribute('y1'),
                        e.getAttribute('x2'), e.getAttribute('y2')]);""")


def check_loads(page):
    check(console_messages(page.driver) == [], f"console: {console_messages(page.driver)}")
    usage = run_dialplate(page.build, ["--help"]).stdout.decode()
    options = {line.split()[0][2:] for line in usage.splitlines() if line.startswith("  --")}
    fields = {e.get_attribute("name") for e in
              page.driver.find_elements(By.CSS_SELECTOR, "#options input, #options select")}
    check(fields == options - NOT_ON_THE_FORM,
          f"fields {sorted(fields)} against the options {sorted(options - NOT_ON_THE_FORM)}")
    check(len(fields) >= 15, f"only {len(fields)} fields")


def check_typing_redraws(page):
    page.fill(dict(CASES[0], latitude=""))
    page.field("latitude").send_keys("4")
    page.field("latitude").send_keys("7.25N")
    page.wait_drawn(page.driver.execute_script(
        "return queryOf(formPairs(document.getElementById('options')))"))
    header = page.driver.find_element(By.CSS_SELECTOR, "#preview svg").text
    check("Latitude 47.25" in header, f"the preview's header after typing 47.25N: {header[:200]!r}")
    check("--latitude 47.25N" in page.driver.find_element(By.ID, "command").text,
          "the command line shown does not follow the typing")


def check_hour_lines(page):
    for values in CASES:
        page.wait_drawn(page.fill(values))
        shown = sorted(tuple(line) for line in page.preview_lines())
        command = run_dialplate(page.build, command_arguments(values))
        check(command.returncode == 0, f"{values}: the command line refused it")
        expected = hour_lines_of_svg(command.stdout)
        check(shown == expected and len(shown) >= 8,
              f"{values}: {len(shown)} hour lines shown, the command line's {len(expected)}")
        check_command_shown(page, command.stdout)
        if values is SUN_TIME_CASE:
            check_sun_time_angles(shown, float(values["latitude"]))


def check_command_shown(page, expected):
    """The command under the form, run by the shell in an empty folder, writes the drawing."""
    shown = page.driver.find_element(By.ID, "command").text
    words = shlex.split(shown)
    check(words[0] == "dialplate" and words[-2] == "--output", f"the command shown: {shown!r}")
    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(page.build, "dialplate", "dialplate")
        result = subprocess.run(f"{shlex.quote(program)} {shown[len('dialplate '):]}", shell=True,
                                cwd=folder, capture_output=True, timeout=60,
                                env=dict(os.environ, SOURCE_DATE_EPOCH=FIXED_NOW))
        written = os.path.join(folder, words[-1])
        check(result.returncode == 0 and os.listdir(folder) == [words[-1]],
              f"{shown}: status {result.returncode}, {result.stderr[:200]!r}")
        if os.path.exists(written):
            with open(written, "rb") as f:
                check(f.read() == expected, f"{shown} writes another drawing")


def check_sun_time_angles(lines, latitude):
    """A level plate: each line's angle from the noon line, tan a = sin(latitude) tan(h)."""
    noon = [line for line in lines if line[0] == "0"][0]
    root = (float(noon[1]), float(noon[2]))
    north = (float(noon[3]) - root[0], float(noon[4]) - root[1])
    for minutes, x1, y1, x2, y2 in lines:
        hour_angle = math.radians(int(minutes) / 4)
        if abs(hour_angle) >= math.radians(89):
            continue
        expected = math.degrees(math.atan(math.sin(math.radians(latitude)) * math.tan(hour_angle)))
        direction = (float(x2) - root[0], float(y2) - root[1])
        cross = north[0] * direction[1] - north[1] * direction[0]
        dot = north[0] * direction[0] + north[1] * direction[1]
        angle = math.degrees(math.atan2(abs(cross), dot))
        check(abs(angle - abs(expected)) < 0.01,
              f"sun time at {minutes} min: {angle:.4f} degrees from noon, expected {abs(expected):.4f}")


def check_bad_latitude(page):
    page.wait_drawn(page.fill(CASES[0]))
    kept = page.preview_lines()
    expected = run_dialplate(page.build, command_arguments(dict(CASES[0], latitude="91")))
    message = expected.stderr.decode().splitlines()[0].removeprefix("dialplate: ")
    check(message == "--latitude: '91' is beyond -90..90", f"the command line says {message!r}")
    page.field("latitude").clear()
    page.field("latitude").send_keys("91")
    # (Between the keys the field may be empty for a moment, and say so.)
    beside = lambda: page.driver.find_element(By.ID, "message-latitude").text  # noqa: E731
    try:
        wait_for(lambda: beside() == message, "the command line's message beside the latitude")
    except AssertionError:
        check(False, f"beside the field: {beside()!r}, the command line's {message!r}")
    check(page.preview_lines() == kept, "the last good drawing was not kept")
    # The browser notes the refusal's status, 400, and nothing else.
    others = [m for m in console_messages(page.driver) if "status of 400" not in m]
    check(others == [], f"console: {others}")


def check_warnings(page):
    values = dict(CASES[1], meridian="-75")
    page.wait_drawn(page.fill(values))
    command = run_dialplate(page.build, command_arguments(values))
    expected = [line.removeprefix("dialplate: warning: ")
                for line in command.stderr.decode().splitlines()]
    check(command.returncode == 0 and len(expected) == 1 and "meridian" in expected[0],
          f"the command line warns {expected}")
    shown = page.driver.find_element(By.ID, "warnings").text
    check(shown.splitlines() == expected, f"the page warns {shown!r}, the command line {expected}")
    page.wait_drawn(page.fill(CASES[1]))
    shown = page.driver.find_element(By.ID, "warnings").text
    check(shown == "", f"a warning stays after its cause is gone: {shown!r}")


DOWNLOADS = [
    ("download-svg", [], "dialplate-horizontal-51.5N-0.12W.svg"),
    ("download-pdf", ["--format", "pdf"], "dialplate-horizontal-51.5N-0.12W.pdf"),
    ("download-tiled", ["--format", "pdf", "--tile", "a4"],
     "dialplate-horizontal-51.5N-0.12W-tiled-a4.pdf"),
    ("download-dxf", ["--format", "dxf"], "dialplate-horizontal-51.5N-0.12W.dxf"),
]


def check_downloads(page):
    values = dict(CASES[0], paper="a3")
    page.wait_drawn(page.fill(values))
    for button, extra, name in DOWNLOADS:
        page.driver.find_element(By.ID, button).click()
        path = os.path.join(page.downloads, name)
        wait_for(lambda: os.path.exists(path) and not any(
            f.endswith(".crdownload") for f in os.listdir(page.downloads)), f"download {name}")
        with open(path, "rb") as f:
            saved = f.read()
        expected = run_dialplate(page.build, command_arguments(values) + extra)
        check(expected.returncode == 0 and saved == expected.stdout,
              f"{button}: {len(saved)} bytes saved as {name}, the command line's "
              f"{len(expected.stdout)}, equal: {saved == expected.stdout}")
    check(sorted(os.listdir(page.downloads)) == sorted(name for _, _, name in DOWNLOADS),
          f"the downloads folder holds {sorted(os.listdir(page.downloads))}")
    check(sorted(os.listdir(page.server.folder)) == [], "the server wrote a file")


def page_digest(build, source):
    digest = hashlib.sha256()
    for name in PAGE_FILES:
        with open(os.path.join(source, "dialplate", "serve", "page", name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read() + b"\0")
    digest.update(run_dialplate(build, ["--help"]).stdout)
    return digest.hexdigest()


def screenshot_files(source):
    folder = os.path.join(source, "doc")
    return os.path.join(folder, "dialplate-page.png"), os.path.join(folder, "dialplate-page.sha256")


def write_screenshot(page, source):
    picture, recorded = screenshot_files(source)
    page.wait_drawn(page.fill(dict(CASES[0], **{"date-lines": "signs", "summer-time": True})))
    page.driver.save_screenshot(picture)
    with open(recorded, "w") as f:
        f.write(page_digest(page.build, source) + "  dialplate-page.png's page and usage\n")


def check_screenshot(build, source):
    picture, recorded = screenshot_files(source)
    with open(picture, "rb") as f:
        png = f.read()
    check(png[:8] == b"\x89PNG\r\n\x1a\n", "doc/dialplate-page.png is not a PNG")
    width, height = int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")
    check((width, height) == WINDOW, f"the screenshot is {width}x{height}, not {WINDOW}")
    with open(recorded) as f:
        digest = f.read().split()[0]
    check(digest == page_digest(build, source),
          "doc/dialplate-page.png is older than the page or the usage: make it anew with "
          "tests/dialplate_serve_page_test.py BUILD_DIR SOURCE_DIR --write-screenshot")


def main():
    build, source = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    page = Page(build)
    try:
        if "--write-screenshot" in sys.argv[3:]:
            write_screenshot(page, source)
            return 0
        stages = [("the page loads, its form the usage's options", check_loads),
                  ("typing a site redraws", check_typing_redraws),
                  ("the preview's hour lines are the command line's", check_hour_lines),
                  ("a bad latitude: its message beside it, the drawing kept", check_bad_latitude),
                  ("the command line's warnings above the drawing", check_warnings),
                  ("the downloads are the command line's bytes", check_downloads)]
        status = run_stages(stages, page)
    finally:
        page.close()
    return status | run_stages([("the screenshot is current", check_screenshot)], build, source)


if __name__ == "__main__":
    sys.exit(main())
