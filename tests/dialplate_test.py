#!/usr/bin/python3
"""dialplate against an independent model of the shadow, the calculators and its own contract.

dialplate_test.py BUILD_DIR (Debian's python3: it reads renderings with
PIL): reads back every drawing and checks each hour
line against a vector model of the sun, the polar style and the plate
written here (it shares nothing with the program's arithmetic); checks the
CSV's table angles against the calculators' own printed tables; --help,
--version and paper names; the correction across the date line; and each
drawing well-formed and rendered where it says its lines are.  (Its
refusals are dialplate_refusals.py's, its output files
dialplate_edges_test.py's.)
"""
import io
import json
import math
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import (CROSS_ARM, MARGIN, SCALE_BAR, SVG, arguments_of,  # noqa: E402
                               read_drawing, run)
from plate_model_checks import check_drawing_against_model  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

from PIL import Image, ImageChops  # noqa: E402


# A year named, so that runs compared with each other draw the same clock
# correction even when the New Year in UTC falls between them.
YEAR = ["--year", "2026"]

# Both hemispheres, walls declining east and west and facing north, with
# and without a correction, whole hours and quarter hours.
CASES = [
    ("horizontal", 40, 122, 120, None, []),
    ("horizontal", 40, 122, 120, None, ["--step", "15"]),
    ("horizontal", -33.9, -18.4, -30, None, ["--step", "15"]),
    ("horizontal", 65, 75, 75, None, ["--sun-time"]),
    ("horizontal", -70, 10, 0, None, ["--step", "20", "--paper", "a3"]),
    ("vertical", 40, 122, 120, 30, []),
    ("vertical", 40, 75, 75, 20, ["--step", "15"]),
    ("vertical", 51.5, 0, 15, -40, ["--step", "15"]),
    ("vertical", -33.9, -18.4, -30, -25, []),
    ("vertical", -20, 10, 0, 160, ["--step", "30"]),
    ("vertical", 55, 5, 0, 135, ["--paper", "letter"]),
    ("vertical", 0, 75, 75, 20, []),
    ("vertical", 40, 75, 75, 0, ["--sun-time", "--step", "10"]),
    # Planes: (declination, reclination), leaning back and forward, level, both hemispheres.
    ("planar", 40, 122, 120, (20, 30), []),
    ("planar", 51.5, 0, 15, (-40, -20), ["--step", "15"]),
    ("planar", -33.9, -18.4, -30, (150, 60), []),
    ("planar", -20, 10, 0, (0, 90), ["--step", "30"]),
    ("planar", 55, 5, 0, (35, 90), ["--sun-time"]),
    ("planar", 40, 75, 75, (180, 40), []),  # the equatorial dial's upper face
]


def check_drawing(dialplate, case):
    name = " ".join(arguments_of(case))
    result = run(dialplate, arguments_of(case) + YEAR)
    if not check(result.returncode == 0, f"{name}: status {result.returncode} {result.stderr}"):
        return
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "gnomon.svg")
        run(dialplate, arguments_of(case) + YEAR + ["--gnomon-sheet", path])
        gnomon = open(path, "rb").read() if os.path.exists(path) else None
    check_drawing_against_model(case, result.stdout, name, gnomon)
    # The same input gives the same bytes.
    check(run(dialplate, arguments_of(case) + YEAR).stdout == result.stdout,
          f"{name}: not repeatable")
    return result.stdout


def check_tables_agree(dialplate, case, drawing):
    """The CSV and the JSON hold exactly what the drawing draws."""
    name = " ".join(arguments_of(case))
    _, lines, _, _ = read_drawing(drawing)
    ends = {m: (line.get("x2"), line.get("y2")) for m, _, line in lines.get("hour-line", [])}
    csv = run(dialplate, arguments_of(case) + ["--format", "csv"]).stdout.decode().splitlines()
    check(csv[0] == "minutes,clock,hour_angle,table_angle,direction,x,y", f"{name}: {csv[0]}")
    rows = [row.split(",") for row in csv[1:]]
    check({r[0]: (r[5], r[6]) for r in rows} == ends and len(rows) == len(ends),
          f"{name}: CSV and SVG differ")
    document = json.loads(run(dialplate, arguments_of(case) + ["--format", "json"]).stdout)
    check([(str(r["minutes"]), r["x"], r["y"]) for r in document["lines"]] ==
          [(r[0], float(r[5]), float(r[6])) for r in rows], f"{name}: JSON and CSV differ")
    return rows


def calculator_rows(program, answers):
    """Every (hour, table, hour angle text, line angle text) a calculator prints."""
    output = run(program, [], input=("\n".join(answers) + "\n\n\n\n").encode()).stdout.decode()
    rows = []
    table = "corrected"
    for line in output.split("\r\n"):
        if line.startswith("Uncorrected"):
            table = "uncorrected"
        elif line.startswith("Corrected"):
            table = "corrected"
        elif line.startswith("Hour:"):
            words = line.split()
            rows.append((int(words[1]), table, words[4], words[-1]))
    return rows


def same_line(printed, computed, digits):
    if abs(abs(printed) - 90) < 1e-9 and abs(abs(computed) - 90) < 0.01:
        return True  # -90 and 90 are one line
    return abs(printed - computed) <= 0.5 * 10 ** -digits + 1e-9


def check_against_calculators(build, dialplate):
    sites = [("horizontal", 40, 122, 120, None), ("horizontal", -33.9, -18.4, -30, None),
             ("horizontal", 52, 80, 75, None), ("vertical", 40, 122, 120, 30),
             ("vertical", 40, 75, 75, 20), ("vertical", -33.9, -18.4, -30, -25),
             ("vertical", 51.5, 0, 15, -40)]
    for dial, latitude, longitude, meridian, declination in sites:
        answers = [str(latitude), str(longitude), str(meridian)]
        if dial == "vertical":
            program = os.path.join(build, "plumbface", "plumbface")
            printed = calculator_rows(program, answers + [str(declination)])
        else:
            program = os.path.join(build, "levelface", "levelface")
            printed = calculator_rows(program, answers)
        for sun_time in (False, True):
            if sun_time and dial == "vertical":
                continue  # plumbface has no uncorrected table
            case = (dial, latitude, longitude, meridian, declination,
                    ["--sun-time"] if sun_time else [])
            drawing = run(dialplate, arguments_of(case)).stdout
            rows = {int(r[0]): r for r in check_tables_agree(dialplate, case, drawing)}
            table = "uncorrected" if sun_time else "corrected"
            compared = 0
            for hour, which, hour_angle, line_angle in printed:
                if which != table or hour * 60 not in rows:
                    continue
                compared += 1
                row = rows[hour * 60]
                digits = 2 if table == "corrected" else 15
                check(same_line(float(line_angle), float(row[3]), min(digits, 9)),
                      f"{dial} {answers} {table} hour {hour}: printed {line_angle}, CSV {row[3]}")
                check(abs(float(hour_angle) - float(row[2])) <= 0.5 * 10 ** -min(digits, 5),
                      f"{dial} {answers} hour {hour}: hour angle {hour_angle} vs {row[2]}")
            check(compared >= 5, f"{dial} {answers} {table}: only {compared} rows compared")


# --- help, version and paper names ------------------------------------------
# (The refusals are dialplate_refusals.py's, the output file's cases
# dialplate_edges_test.py's.)

BASE = ["--latitude", "40", "--longitude", "122", "--meridian", "120"]


def check_help_and_version(dialplate):
    for arguments in (["--help"], ["--version"], ["--dial", "horizontal", "--help"]):
        result = run(dialplate, arguments)
        check(result.returncode == 0 and result.stdout and result.stderr == b"",
              f"{arguments}: status {result.returncode}")
    check(run(dialplate, ["--help"]).stdout.startswith(b"Usage: dialplate"), "usage text")
    check(run(dialplate, ["--version"]).stdout.startswith(b"dialplate "), "version text")


# A sheet's name in any case, as every tool a user knows takes it; the
# size is the standard one (ISO 216, US Letter), in millimetres.
PAPER_NAMES = [
    ("a4", 'width="210.000mm" height="297.000mm"'),
    ("A4", 'width="210.000mm" height="297.000mm"'),
    ("A3", 'width="297.000mm" height="420.000mm"'),
    ("Letter", 'width="215.900mm" height="279.400mm"'),
    ("LETTER", 'width="215.900mm" height="279.400mm"'),
]


def check_paper_names(dialplate):
    plain = run(dialplate, ["--dial", "horizontal"] + BASE + YEAR).stdout
    for name, size in PAPER_NAMES:
        result = run(dialplate, ["--dial", "horizontal", "--paper", name] + BASE + YEAR)
        drawing = result.stdout.decode()
        check(result.returncode == 0 and f"<svg xmlns=\"http://www.w3.org/2000/svg\" {size}" in
              drawing, f"--paper {name}: status {result.returncode}, {drawing[:160]!r}")
        if name.lower() == "a4":
            check(result.stdout == plain, f"--paper {name} differs from the default sheet")
    refused = run(dialplate, ["--dial", "horizontal", "--paper", "A5"] + BASE)
    check(refused.returncode == 2 and b"'A5'" in refused.stderr, "--paper A5 is not refused")


# Longitude and meridian either side of the date line, 20 degrees apart the
# short way round, 340 the long way: the clock-time lines' correction is
# 4 x 20 = 80 minutes, 80/60 = 1.3333334 hours at single width, so noon's
# hour angle is 15 x 1.3333334 = 20.000001 degrees and its line on a
# horizontal plate at latitude 40 lies at atan(sin 40 tan 20) = 13.16783
# degrees (sin 40 = 0.642788, tan 20 = 0.363970, their product 0.233956),
# to the morning side when sun time runs behind the clock.
# (longitude, meridian, the correction as the sheet writes it, noon's hour
# angle as the CSV writes it, noon's table angle, a site the same number of
# degrees apart on one side of Greenwich)
DATE_LINE_ROWS = [
    (170, -170, "-80.00", "-20.000001", -13.16783, (-10, 10)),
    (-170, 170, "80.00", "20.000001", 13.16783, (10, -10)),
    # a degree apart: 4 minutes, atan(sin 40 tan 1) = 0.64283 (tan 1 = 0.017455)
    (179.5, -179.5, "-4.00", "-1.000000", -0.64283, (-0.5, 0.5)),
]


def check_correction_across_the_date_line(dialplate):
    for longitude, meridian, minutes, hour_angle, angle, alike in DATE_LINE_ROWS:
        def arguments(longitude, meridian):
            return ["--dial", "horizontal", "--latitude", "40", "--longitude", str(longitude),
                    "--meridian", str(meridian)] + YEAR
        name = f"--longitude {longitude} --meridian {meridian}"
        csv = run(dialplate, arguments(longitude, meridian) + ["--format", "csv"]).stdout
        noon = [row.split(",") for row in csv.decode().splitlines() if row.startswith("0,")]
        check(noon and noon[0][2] == hour_angle and abs(float(noon[0][3]) - angle) < 1e-5,
              f"{name}: noon's line {noon}, not at hour angle {hour_angle}, angle {angle}")
        document = json.loads(run(dialplate, arguments(longitude, meridian) +
                                  ["--format", "json"]).stdout)
        check(abs(document["correction"]["minutes"] - float(minutes)) < 1e-6,
              f"{name}: the JSON's correction {document['correction']}")
        sheet = run(dialplate, arguments(longitude, meridian)).stdout.decode()
        check(f"correction to shadow {minutes} minutes" in sheet,
              f"{name}: no 'correction to shadow {minutes} minutes' on the sheet")
        same = run(dialplate, arguments(*alike) + ["--format", "csv"]).stdout
        check(csv == same, f"{name}: lines other than those of {alike}")


# --- the drawing rendered ---------------------------------------------------------

# 25.4 mm to the inch: ten pixels to the millimetre.
DPI = 254
PIXELS_PER_MM = DPI / 25.4
# A pixel is inked when darker than mid-grey.
INK = 128
# How far a stroke's ink may spread beyond its half-width: a pixel's smoothing.
SMOOTHING = 0.15
# The cases rendered: a plate in each hemisphere, walls facing south-west and north.
RENDERED = [CASES[0], CASES[4], CASES[5], CASES[9]]


def rendered(svg):
    """The drawing at DPI, one grey level a pixel."""
    png = subprocess.run(["rsvg-convert", "-d", str(DPI), "-p", str(DPI)], input=svg,
                         capture_output=True, timeout=60)
    check(png.returncode == 0, f"rsvg-convert: {png.stderr!r}")
    return Image.open(io.BytesIO(png.stdout)).convert("L")


def without(svg, role):
    """The drawing with every element of the class taken out."""
    ElementTree.register_namespace("", SVG[1:-1])
    root = ElementTree.fromstring(svg)
    for parent in list(root.iter()):
        for child in list(parent):
            if child.get("class") == role:
                parent.remove(child)
    return ElementTree.tostring(root)


def pixel(mm):
    return int(mm * PIXELS_PER_MM)


def inked_run(image, start, step):
    """How many inked pixels follow each other through start along step, (1, 0) or (0, 1)."""
    count = 0
    for sense in (1, -1):
        x, y = start
        while 0 <= x < image.width and 0 <= y < image.height and image.getpixel((x, y)) < INK:
            count += 1
            x, y = x + sense * step[0], y + sense * step[1]
    return count - 1 if count else 0


def inked_near(image, point):
    """Ink within a pixel of a point in millimetres."""
    x, y = pixel(point[0]), pixel(point[1])
    return min(image.getpixel((i, j)) for i in range(x - 1, x + 2) for j in range(y - 1, y + 2)
               if 0 <= i < image.width and 0 <= j < image.height) < INK


def line_of(root, role):
    return [[float(e.get(k)) for k in ("x1", "y1", "x2", "y2")] + [float(e.get("stroke-width"))]
            for e in root.iter(SVG + "line") if e.get("class") == role]


def check_sheet_size(name, root, image):
    width, height = float(root.get("width")[:-2]), float(root.get("height")[:-2])
    check(abs(image.width - width * PIXELS_PER_MM) <= 1 and
          abs(image.height - height * PIXELS_PER_MM) <= 1,
          f"{name}: {image.width} x {image.height} pixels for a sheet of {width} x {height} mm")


def check_margin_blank(name, root, image):
    """No ink between the sheet's edge and its margin (a little less, for a glyph's overhang)."""
    band = pixel(MARGIN - 0.5)
    inside = (band, band, image.width - band, image.height - band)
    outer = image.copy()
    outer.paste(255, inside)
    darkest = min(outer.getdata())
    check(darkest >= INK, f"{name}: ink in the margin (grey {darkest})")


def check_scales_measured(name, root, image):
    """The scale bar inked 100 mm long, and the cross's upright arm 50 mm, as the sheet says."""
    (x1, y1, x2, _, _), = line_of(root, "scale-bar")
    bar = inked_run(image, (pixel((x1 + x2) / 2), pixel(y1)), (1, 0)) / PIXELS_PER_MM
    check(abs(bar - SCALE_BAR) <= 2 / PIXELS_PER_MM, f"{name}: the scale bar inked {bar} mm")
    upright = [arm for arm in line_of(root, "check-cross") if arm[0] == arm[2]]
    x, y1, _, y2, _ = upright[0]
    arm = inked_run(image, (pixel(x), pixel((y1 + y2) / 2)), (0, 1)) / PIXELS_PER_MM
    check(abs(arm - CROSS_ARM) <= 2 / PIXELS_PER_MM, f"{name}: the cross's arm inked {arm} mm")


def distance_to_segment(point, segment):
    (px, py), (ax, ay, bx, by) = point, segment
    dx, dy = bx - ax, by - ay
    along = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - along * dx, py - ay - along * dy)


def check_hour_lines_inked(name, svg, root, image):
    """Each hour line inked along its length where the SVG puts it, and its ink nowhere else:
    every pixel the hour lines change lies within a stroke's half-width of one of them."""
    lines = line_of(root, "hour-line")
    check(lines, f"{name}: no hour line")
    for x1, y1, x2, y2, _ in lines:
        for share in (0.5, 0.7, 0.9, 1.0):
            point = (x1 + share * (x2 - x1), y1 + share * (y2 - y1))
            if not check(inked_near(image, point),
                         f"{name}: no ink at {point} on the line to ({x2}, {y2})"):
                break
    plain = rendered(without(svg, "hour-line"))
    changed = ImageChops.difference(image, plain).point(lambda v: 255 if v >= 64 else 0)
    box = changed.getbbox()
    if not check(box is not None, f"{name}: the hour lines change no pixel"):
        return
    stray = 0
    for j in range(box[1], box[3]):
        for i in range(box[0], box[2]):
            if not changed.getpixel((i, j)):
                continue
            point = ((i + 0.5) / PIXELS_PER_MM, (j + 0.5) / PIXELS_PER_MM)
            stray += all(distance_to_segment(point, line[:4]) > line[4] / 2 + SMOOTHING
                         for line in lines)
    check(stray == 0, f"{name}: {stray} pixels of the hour lines' ink off every line")


def check_renders(dialplate):
    for case in RENDERED:
        name = " ".join(arguments_of(case))
        svg = run(dialplate, arguments_of(case) + YEAR).stdout
        lint = subprocess.run(["xmllint", "--noout", "-"], input=svg, capture_output=True)
        check(lint.returncode == 0, f"{name}: xmllint: {lint.stderr!r}")
        root = ElementTree.fromstring(svg)
        image = rendered(svg)
        check_sheet_size(name, root, image)
        check_margin_blank(name, root, image)
        check_scales_measured(name, root, image)
        check_hour_lines_inked(name, svg, root, image)


def main():
    build = sys.argv[1]
    dialplate = os.path.join(build, "dialplate", "dialplate")
    stages = [
        ("drawings against the vector model", lambda: [check_drawing(dialplate, c) for c in CASES]),
        ("table angles against the calculators", lambda: check_against_calculators(build, dialplate)),
        ("--help and --version", lambda: check_help_and_version(dialplate)),
        ("paper names in any case", lambda: check_paper_names(dialplate)),
        ("the correction across the date line",
         lambda: check_correction_across_the_date_line(dialplate)),
        ("well-formed, and rendered where it says", lambda: check_renders(dialplate)),
    ]
    return run_stages(stages)


if __name__ == "__main__":
    sys.exit(main())
