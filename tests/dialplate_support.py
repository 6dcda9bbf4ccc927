"""Running dialplate and reading its drawings back, for the tests of dialplate."""
import math
import subprocess
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"


# The sheet's plan as dialplate lays it out (dialplate/sheet/sheet_sizes.h
# and sheet_plan.cpp; the manual and the README state only the scale bar's
# 100 mm and the check cross's 50 mm arms), named here once for every test
# that needs it: a change of the layout is a change of these lines alone.
# The tests hold the drawing to it where the drawing shows it (the cross's
# upright arm spans the gnomon's row, whose top is the dial part's bottom).
MARGIN = 10.0  # mm all round the sheet
HEADER = 28.0  # mm below the top margin: the header's five lines
FOOTER = 66.0  # mm above the bottom margin: the gnomon's row, then the scale bar's
CROSS_ARM = 50.0  # mm, each arm of the check cross; the gnomon's row as high
CROSS_COLUMN = 60.0  # mm: the cross's column, at the right of the gnomon's row
GNOMON_INSET = 4.0  # mm: the triangle inside the rest of the row
SCALE_BAR = 100.0  # mm
# mm of the gnomon's own sheet's height beside its triangle (margins, title, scale bar): an
# unasked style whose triangle would stand higher than the paper less this is shortened to it.
GNOMON_SHEET_ROOM = 80.0
# A line between the hours is drawn as a tick, the outer part of its segment
# this long (the whole segment when shorter), as the manual says.
TICK_LENGTH = 10.0  # mm


def is_tick(minutes):
    """Whether line M (minutes from noon, a number or its text) is drawn as a tick."""
    return int(minutes) % 60 != 0


def drawn_part(minutes, start, end):
    """Of the segment from start to end ((x, y) in mm) that line M spans, the start of what is
    drawn: the start itself for a whole hour, else the point TICK_LENGTH back from the end
    toward it (the start when the segment is no longer)."""
    span = math.dist(start, end)
    if not is_tick(minutes) or span <= TICK_LENGTH:
        return start
    t = TICK_LENGTH / span
    return (end[0] + t * (start[0] - end[0]), end[1] + t * (start[1] - end[1]))


def drawn_length(minutes, full):
    """How long line M is drawn when its segment is full mm long."""
    return min(full, TICK_LENGTH) if is_tick(minutes) else full


def dial_part(width, height):
    """The part of a sheet of width x height mm that holds the dial's lines, curves and labels,
    as (left, top, right, bottom) in mm."""
    return (MARGIN, MARGIN + HEADER, width - MARGIN, height - MARGIN - FOOTER)


def run(program, arguments, **options):
    return subprocess.run([program] + arguments, capture_output=True, timeout=60, **options)


def read_drawing(text):
    root = ElementTree.fromstring(text)
    lines = {}
    for line in root.iter(SVG + "line"):
        lines.setdefault(line.get("class"), []).append(
            (line.get("data-minutes"), [float(line.get(k)) for k in ("x1", "y1", "x2", "y2")],
             line))
    polygons = [p.get("points") for p in root.iter(SVG + "polygon") if p.get("class") == "gnomon"]
    texts = [t.text for t in root.iter(SVG + "text")]
    return root, lines, polygons, texts


def arguments_of(case):
    dial, latitude, longitude, meridian, declination, extra = case
    arguments = ["--dial", dial, "--latitude", str(latitude), "--longitude", str(longitude),
                 "--meridian", str(meridian)]
    if dial == "vertical":
        arguments += ["--declination", str(declination)]
    if dial == "planar":
        arguments += ["--declination", str(declination[0]), "--reclination", str(declination[1])]
    return arguments + extra


def texts_of(root, role):
    """(text, x, y, element) of every <text> of a class, in drawing order."""
    return [(t.text, float(t.get("x")), float(t.get("y")), t)
            for t in root.iter(SVG + "text") if t.get("class") == role]


def points_of(text):
    """A polygon's points attribute as (x, y) pairs."""
    return [tuple(float(v) for v in p.split(",")) for p in text.split()]


# A broad table of sites for the tests of dialplate's shadows: both
# hemispheres, horizontal plates from 5 to 68 degrees of latitude, and walls
# declining across -170..180 at latitudes from 60 south to 65 north.
# dial, latitude, longitude, meridian, wall declination, options
BROAD_SITES = [
    ("horizontal", 5, 0, 0, None, []),
    ("horizontal", 12.5, -77.6, -75, None, []),
    ("horizontal", 23.5, 0, 0, None, ["--sun-time"]),
    ("horizontal", 30, 31.2, 30, None, []),
    ("horizontal", 40, 122, 120, None, []),
    ("horizontal", 47.4, -8.5, -15, None, ["--step", "30"]),
    ("horizontal", 55, 3.2, 0, None, []),
    ("horizontal", 62, -25, -30, None, ["--paper", "a3"]),
    ("horizontal", 68, -18, -15, None, []),
    ("horizontal", -8, -115, -120, None, []),
    ("horizontal", -20, -57.5, -60, None, ["--sun-time"]),
    ("horizontal", -33.9, -18.4, -30, None, []),
    ("horizontal", -41.3, -174.8, -180, None, ["--paper", "letter"]),
    ("horizontal", -50, 68, 60, None, []),
    ("horizontal", -60, 45, 60, None, []),
    ("vertical", 51.5, 0, 0, 0, []),
    ("vertical", 51.5, 0, 0, 15, []),
    ("vertical", 51.5, 0, 0, -15, ["--step", "30"]),
    ("vertical", 51.5, 0.1, 0, 30, []),
    ("vertical", 51.5, 0, 0, -45, []),
    ("vertical", 51.5, 0, 0, 60, []),
    ("vertical", 51.5, 0, 0, -75, []),
    ("vertical", 51.5, 0, 0, 100, []),
    ("vertical", 51.5, 0, 0, -120, []),
    ("vertical", 51.5, 0, 0, 150, []),
    ("vertical", 51.5, 0, 0, -170, []),
    ("vertical", 51.5, 0, 0, 170, []),
    ("vertical", 40, 122, 120, 30, []),
    ("vertical", 40, 75, 75, 0, ["--sun-time"]),
    ("vertical", 40, 75, 75, -20, []),
    ("vertical", 40, 80, 75, 50, []),
    ("vertical", 40, 75, 75, -65, []),
    ("vertical", 40, 75, 75, 110, []),
    ("vertical", 40, 75, 75, -135, []),
    ("vertical", 35, -139.7, -135, 10, []),
    ("vertical", 35, -139.7, -135, -100, []),
    ("vertical", 25, -55, -60, 40, []),
    ("vertical", 15, -100, -90, -10, []),
    ("vertical", 10, 75, 75, 160, []),
    ("vertical", 60, -10, -15, 5, []),
    ("vertical", 60, -10, -15, -35, []),
    ("vertical", 65, -25, -15, 20, ["--paper", "a3"]),
    ("vertical", -5, -36, -45, 20, []),
    ("vertical", -15, 47.9, 45, 170, []),
    ("vertical", -15, 47.9, 45, -160, []),
    ("vertical", -25, -28, -30, 180, []),
    ("vertical", -25, -28, -30, 140, []),
    ("vertical", -25, -28, -30, -120, []),
    ("vertical", -33.9, -18.4, -30, -25, []),
    ("vertical", -33.9, -151.2, -150, 160, []),
    ("vertical", -33.9, -151.2, -150, -170, []),
    ("vertical", -33.9, -151.2, -150, 95, []),
    ("vertical", -33.9, -18.4, -30, -85, []),
    ("vertical", -41, -175, -180, 135, []),
    ("vertical", -41, -175, -180, -150, ["--step", "30"]),
    ("vertical", -45, 70, 75, 175, []),
    ("vertical", -50, 70, 75, -175, []),
    ("vertical", -55, 68, 60, 150, ["--paper", "a3"]),
    ("vertical", -55, 68, 60, 0, []),
    ("vertical", -60, 45, 60, 165, []),
    ("vertical", -12, 77, 75, 60, []),
    ("vertical", 45, -7, -15, -150, []),
    ("vertical", 45, -7, -15, 125, []),
    ("vertical", 20, -10, 0, -170, []),
]
