#!/usr/bin/env python3
"""No text of dialplate's sheet is crossed by a line or laid over another text.

dialplate_text_clearance_test.py BUILD_DIR (Debian's /usr/bin/python3, for
python3-fitz): every <text> of a drawing is read with its size and anchor,
and its box is its advance in the font file that fontconfig gives for
sans-serif (oblique for italics), as PyMuPDF measures it from the glyphs,
laid from its anchor, from the ink of its size's tallest letters above the
baseline to its descenders below.  Against that box,
- no segment of a <line>, <polyline>, <polygon> or <path> passes through it,
  its stroke's half width counted (a line whose edge touches a glyph crosses
  it on the print);
- no other text's box meets it (labels that run together, "101112", read as
  one number).
The drawings: every golden sheet, the README's picture, and random
sites (both hemispheres, plates and walls of every declination, with a
step of 15 minutes, date lines, summer time and thick gnomons), and the
cases that were once struck through (London's plate with the signs and
summer time, latitude 3's crowded noon hours, a correction table of
three-digit minutes).  And latitude 2 on A4, whose
gnomon's triangle is longer than its room beside the check cross, is drawn,
the cross set where it crosses nothing of the triangle.
"""
import math
import os
import random
import re
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

import fitz

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dialplate_support import SVG, run  # noqa: E402
from drawing_records import font_file  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "dialplate")
GOLDEN = ["horizontal_north", "horizontal_south", "wall_declining_east", "wall_facing_north"]
README_PICTURE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "doc",
                              "dialplate-wall.svg")
# Of the size: DejaVu Sans's ascenders (b, d, l) and descenders (g, p, y).
ASCENT = 0.76
DESCENT = 0.24
DEFAULT_SIZE = 3.5
# At least this many random sites must be drawn (a few may be refused: a
# gnomon too thick for a short line, a wall the sun barely lights).
LEAST_RANDOM = 20
RANDOM_CASES = 28
FIRST_STATE = 20260101
YEAR = ["--year", "2026"]

FIXED_CASES = [
    ["--dial", "horizontal", "--latitude", "51.5", "--longitude", "0.12", "--zone",
     "Europe/London", "--date-lines", "signs", "--summer-time"],
    ["--dial", "horizontal", "--latitude", "3", "--longitude", "0", "--meridian", "0"],
    ["--dial", "horizontal", "--latitude", "-3", "--longitude", "0", "--meridian", "0",
     "--summer-time"],
    ["--dial", "vertical", "--latitude", "51.5", "--longitude", "0", "--meridian", "0",
     "--declination", "0", "--date-lines", "signs", "--gnomon-thickness", "6", "--summer-time"],
    ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "120",
     "--step", "15", "--summer-time"],
    # A meridian half the world from the longitude: the table's values of three digits.
    ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "-60",
     "--quiet"],
]

_FONTS = {}


def advance(text, size, italic):
    if italic not in _FONTS:
        _FONTS[italic] = fitz.Font(fontfile=font_file(italic))
    return _FONTS[italic].text_length(text, fontsize=size)


def path_points(d):
    """The vertices of a path of absolute M, L, H, V and Z commands, as runs of points."""
    runs, start, at = [], None, None
    for command, numbers in re.findall(r"([MLHVZmlhvz])([^MLHVZmlhvz]*)", d):
        values = [float(v) for v in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", numbers)]
        if command == "M":
            at = (values[0], values[1])
            start = at
            runs.append([at])
            pairs = values[2:]
        elif command == "L":
            pairs = values
        elif command == "H":
            at = (values[-1], at[1])
            runs[-1].append(at)
            pairs = []
        elif command == "V":
            at = (at[0], values[-1])
            runs[-1].append(at)
            pairs = []
        elif command in "Zz":
            runs[-1].append(start)
            pairs = []
        else:
            raise ValueError(f"path command {command} not read")
        for i in range(0, len(pairs) - 1, 2):
            at = (pairs[i], pairs[i + 1])
            runs[-1].append(at)
    return runs


def points_of(text):
    return [tuple(float(v) for v in pair.split(",")) for pair in text.split()]


def read_sheet(svg):
    """(texts, strokes): each text as (words, role, box); each stroke as (role, a, b, half width)."""
    root = ElementTree.fromstring(svg)
    texts, strokes = [], []
    for node in root.iter():
        tag = node.tag.replace(SVG, "")
        role = node.get("class")
        if tag == "text":
            words = node.text or ""
            size = float(node.get("font-size", DEFAULT_SIZE))
            width = advance(words, size, node.get("font-style") == "italic")
            x, y = float(node.get("x")), float(node.get("y"))
            left = x - {"start": 0.0, "middle": width / 2, "end": width}[
                node.get("text-anchor", "start")]
            texts.append((words, role, (left, y - ASCENT * size, left + width, y + DESCENT * size)))
            continue
        if tag not in ("line", "polyline", "polygon", "path"):
            continue
        half = float(node.get("stroke-width", "0")) / 2
        if tag == "line":
            runs = [[(float(node.get("x1")), float(node.get("y1"))),
                     (float(node.get("x2")), float(node.get("y2")))]]
        elif tag == "path":
            runs = path_points(node.get("d"))
        else:
            run_points = points_of(node.get("points"))
            runs = [run_points + ([run_points[0]] if tag == "polygon" else [])]
        for points in runs:
            for a, b in zip(points, points[1:]):
                strokes.append((role, a, b, half))
    return texts, strokes


def segment_meets_box(a, b, box):
    """Liang and Barsky: whether the segment from a to b passes inside the box."""
    low, high = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for p, q in ((-dx, a[0] - box[0]), (dx, box[2] - a[0]), (-dy, a[1] - box[1]),
                 (dy, box[3] - a[1])):
        if p == 0:
            if q < 0:
                return False
            continue
        t = q / p
        if p < 0:
            low = max(low, t)
        else:
            high = min(high, t)
        if low > high:
            return False
    return True


def boxes_meet(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check_sheet(name, svg):
    texts, strokes = read_sheet(svg)
    if not check(texts and strokes, f"{name}: no texts or no lines read"):
        return
    for words, role, box in texts:
        for line_role, a, b, half in strokes:
            wide = (box[0] - half, box[1] - half, box[2] + half, box[3] + half)
            if segment_meets_box(a, b, wide):
                check(False, f"{name}: {role} {words!r} at {tuple(round(v, 2) for v in box)} "
                      f"crossed by {line_role} {a}-{b}")
                break
    for i, (words, role, box) in enumerate(texts):
        for other, other_role, other_box in texts[i + 1:]:
            check(not boxes_meet(box, other_box),
                  f"{name}: {role} {words!r} meets {other_role} {other!r}")


def segments_cross(a, b, c, d):
    """Whether the segments ab and cd cross or touch."""
    def side(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    return side(a, b, c) * side(a, b, d) <= 0 and side(c, d, a) * side(c, d, b) <= 0


def check_low_style(dialplate):
    """Latitude 2 on A4 with date lines: a 5 mm nodus stands over FOOT 5 / tan 2 = 143.18 mm
    up the substyle, which the dial's part holds once the centre moves down; the sheet is
    drawn, clear of crossings, with the check cross's two 50 mm arms, the gnomon's triangle
    (on the sheet, crossing neither arm, or on a sheet of its own) at least that long."""
    for dates in ("solstices", "signs", "months"):
        case = ["--dial", "horizontal", "--latitude", "2", "--longitude", "0", "--meridian", "0",
                "--date-lines", dates]
        name = " ".join(case)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "gnomon.svg")
            result = run(dialplate, case + YEAR + ["--gnomon-sheet", path])
            if not check(result.returncode == 0, f"{name}: refused: {result.stderr!r}"):
                continue
            check_sheet(name, result.stdout)
            root = ElementTree.fromstring(result.stdout)
            here = [points_of(p.get("points")) for p in root.iter(SVG + "polygon")
                    if p.get("class") == "gnomon"]
            own = (ElementTree.fromstring(open(path, "rb").read())
                   if os.path.exists(path) else None)
        gnomon = here[0] if here else [points_of(p.get("points")) for p in own.iter(SVG + "polygon")
                                       if p.get("class") == "gnomon"][0]
        arms = [((float(n.get("x1")), float(n.get("y1"))), (float(n.get("x2")), float(n.get("y2"))))
                for n in root.iter(SVG + "line") if n.get("class") == "check-cross"]
        check(len(arms) == 2 and all(abs(math.dist(a, b) - 50.0) < 1e-3 for a, b in arms),
              f"{name}: the check cross's arms {arms}")
        if here:
            sides = list(zip(gnomon, gnomon[1:] + gnomon[:1]))
            check(not any(segments_cross(a, b, c, d) for a, b in arms for c, d in sides),
                  f"{name}: the check cross crosses the gnomon {gnomon}")
        check(max(p[0] for p in gnomon) - min(p[0] for p in gnomon) > 143.18,
              f"{name}: the triangle {gnomon} is shorter than a 5 mm nodus's")


def random_cases():
    """Sites from a fixed start: a third horizontal, the rest walls of every declination."""
    rng = random.Random(FIRST_STATE)
    cases = []
    for k in range(RANDOM_CASES):
        latitude = rng.choice([-1, 1]) * rng.uniform(8, 62)
        longitude = rng.uniform(-179, 179)
        meridian = 15 * round(longitude / 15)
        case = ["--latitude", f"{latitude:.2f}", "--longitude", f"{longitude:.2f}", "--meridian",
                str(meridian)]
        if k % 3 == 0:
            case = ["--dial", "horizontal"] + case
        else:
            case = ["--dial", "vertical"] + case + ["--declination",
                                                    f"{-180 + 360 * (k + rng.random()) / RANDOM_CASES:.1f}"]
        if k % 4 == 1:
            case += ["--step", "15"]
        if k % 3 != 2:
            case += ["--date-lines", ["solstices", "signs", "months"][k % 3]]
        if k % 2 == 0:
            case += ["--summer-time"]
        if k % 5 == 3:
            case += ["--gnomon-thickness", "3"]
        cases.append(case)
    return cases


def check_golden():
    for name in GOLDEN:
        with open(os.path.join(FIXTURES, name + ".svg"), "rb") as f:
            check_sheet(name, f.read())
    with open(README_PICTURE, "rb") as f:
        check_sheet("the README's picture", f.read())


def check_cases(dialplate, cases, least):
    drawn = 0
    for case in cases:
        result = run(dialplate, case + YEAR)
        if result.returncode != 0:
            continue
        drawn += 1
        check_sheet(" ".join(case), result.stdout)
    check(drawn >= least, f"only {drawn} of {len(cases)} sites drawn")


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    return run_stages([
        ("the golden sheets and the README's picture", check_golden),
        ("London with the signs, latitude 3, the README's wall",
         lambda: check_cases(dialplate, FIXED_CASES, len(FIXED_CASES))),
        ("random sites", lambda: check_cases(dialplate, random_cases(), LEAST_RANDOM)),
        ("latitude 2 on A4", lambda: check_low_style(dialplate)),
    ])


if __name__ == "__main__":
    sys.exit(main())
