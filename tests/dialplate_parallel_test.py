"""dialplate's parallel-line dials against an independent vector model.

dialplate_parallel_test.py BUILD_DIR: where the earth's axis lies in the
plate (a wall facing due east or west, a level plate on the equator, a wall
at a pole) the style is a straight line h mm above the face, parallel to
it, over the substyle.  The model here is that line in the sheet's axes
(x right, y down, z out of the face): through the JSON's style point, along
the model's own pole; the sun a unit vector from the latitude, hour angle
and declination (model/shadow_model.py); the style's shadow the plane
through the style and the sun, cut by the face.  On walls facing east and
west at several latitudes of both hemispheres, level plates on the
equator, walls at the poles, in clock and sun time, it checks that
- every lit instant's style shadow lies on the drawn hour line of its time
  within 0.25 mm at both of its ends (for a wide style, the shadow of the
  edge on the line's side);
- a line is drawn for exactly the times the sun lights the face 10 degrees
  or more on some day (a line nearer grazing runs off toward infinity);
- the lines are parallel to the substyle, which runs under the style's
  point, and the JSON's style direction is the model's pole in the face;
- the support is a rectangle as high as the style, as long as the span
  between its two marks on the substyle;
- with date lines, the nodus is the style's point and every point of a
  date line is its shadow on a day of that declination;
- a south wall on the equator, whose style stands square to it, still
  casts its lines from the centre (the same shadow check, its style the
  axis through the centre);
- the formats (CSV, JSON, PDF, tiles, DXF) carry the same lines, and the
  style height's bound, typed back, is drawn while its next hundredth is
  not.
(The bad values of --style-height are dialplate_refusals.py's rows.)
"""
import io
import json
import math
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import SVG, arguments_of, run  # noqa: E402
from shadow_model import correction_hours, cross, dot, norm, plate_frame, pole, sun  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

ON_SHADOW = 0.25  # mm
LOWEST_SUN = 10.0  # degrees over the face at which a line is drawn
OBLIQUITY = 23.44
DAYS = 25  # days per line on which the shadow is cast
YEAR = ["--year", "2026"]
WORST = {}

EAST, WEST = -90, 90
# (dial, latitude, longitude, meridian, declination, extra)
PARALLEL_SITES = [
    ("vertical", 51.5, 0, 0, EAST, []),
    ("vertical", 51.5, 0, 0, WEST, []),
    ("vertical", 40, 3.7, 0, EAST, ["--step", "30"]),
    ("vertical", -33.9, -18.4, -30, EAST, []),
    ("vertical", -33.9, -18.4, -30, WEST, ["--sun-time"]),
    ("vertical", 10, 74, 75, WEST, []),
    ("vertical", -60, 68, 60, WEST, []),
    ("vertical", 70, -20, -15, EAST, []),
    ("vertical", 0, 78.5, 75, EAST, []),
    ("horizontal", 0, 78.5, 75, None, []),
    ("horizontal", -0.0, -30, -30, None, ["--sun-time", "--step", "20"]),
    ("horizontal", 0, 0, 0, None, ["--paper", "a3"]),
    ("vertical", 90, 0, 0, 0, ["--sun-time"]),
    ("vertical", 90, 10, 0, 30, []),
    ("vertical", -90, 0, 0, -150, ["--sun-time"]),
    ("vertical", 40, 3.7, 0, EAST, ["--gnomon-thickness", "4"]),
    ("horizontal", 0, 78.5, 75, None, ["--gnomon-thickness", "3", "--summer-time"]),
    ("vertical", 51.5, 0, 0, WEST, ["--style-height", "20", "--radius", "60"]),
]
DATED_SITES = [
    ("vertical", 40, 3.7, 0, EAST, ["--date-lines", "signs"]),
    ("vertical", -33.9, -18.4, -30, WEST, ["--date-lines", "solstices",
                                            "--gnomon-thickness", "2"]),
    ("horizontal", 0, 78.5, 75, None, ["--date-lines", "months"]),
]


def worst(name, value):
    WORST[name] = max(WORST.get(name, 0.0), value)


def sheet_axes(vector, frame):
    """A vector of the sky (east, north, up) in the sheet's axes: x right, y down, z out."""
    normal, right, up = frame
    return (dot(vector, right), -dot(vector, up), dot(vector, normal))


def unit(v):
    n = norm(v)
    return tuple(x / n for x in v)


def hour_angle_of(minutes, hours):
    return (-minutes / 60 + hours) * 15


def lit_days(latitude, hour_angle, normal, steps=DAYS):
    """The declinations, within the year's, on which the sun lights the face at the hour."""
    days = []
    for i in range(steps):
        d = -OBLIQUITY + 2 * OBLIQUITY * i / (steps - 1)
        s = sun(latitude, hour_angle, d)
        if s[2] > 0 and dot(s, normal) > 0:
            days.append(d)
    return days


def highest_over_face(latitude, hour_angle, normal, steps=2001):
    """The highest the sun stands over the face at the hour on a day it is up (degrees)."""
    best = -90.0
    for i in range(steps):
        d = -OBLIQUITY + 2 * OBLIQUITY * i / (steps - 1)
        s = sun(latitude, hour_angle, d)
        if s[2] > 0:
            best = max(best, math.degrees(math.asin(max(-1.0, min(1.0, dot(s, normal))))))
    return best


def off_shadow(point, style_point, style_direction, sun_sheet):
    """mm from a point of the face to the shadow of the style line at that sun."""
    m = cross(style_direction, sun_sheet)
    across = math.hypot(m[0], m[1])
    offset = (point[0] - style_point[0], point[1] - style_point[1], -style_point[2])
    return abs(dot(m, offset)) / across


class Dial:
    """One run's drawing and JSON, and the model's frame for it."""

    def __init__(self, dialplate, case):
        dial, latitude, longitude, meridian, declination, extra = case
        self.name = " ".join(arguments_of(case))
        self.latitude = latitude
        self.frame = plate_frame(dial, latitude, declination)
        self.hours = 0.0 if "--sun-time" in extra else correction_hours(longitude, meridian)
        self.step = int(extra[extra.index("--step") + 1]) if "--step" in extra else 60
        self.thickness = (float(extra[extra.index("--gnomon-thickness") + 1])
                          if "--gnomon-thickness" in extra else 0.0)
        arguments = arguments_of(case) + YEAR
        svg = run(dialplate, arguments)
        table = run(dialplate, arguments + ["--format", "json"])
        self.ok = check(svg.returncode == 0 and table.returncode == 0,
                        f"{self.name}: status {svg.returncode} {svg.stderr!r}")
        if not self.ok:
            return
        self.root = ElementTree.fromstring(svg.stdout)
        self.table = json.loads(table.stdout)
        self.lines = [(int(e.get("data-minutes")),
                       (float(e.get("x1")), float(e.get("y1"))),
                       (float(e.get("x2")), float(e.get("y2"))))
                      for e in self.root.iter(SVG + "line") if e.get("class") == "hour-line"]
        self.pole = unit(sheet_axes(pole(latitude), self.frame))

    def style(self):
        """The style's point (x, y, height) and its direction, parallel to the face."""
        style = self.table["style"]
        along = unit((self.pole[0], self.pole[1], 0.0))
        return tuple(style["point"]), along, tuple(style["direction"])


def check_parallel_dial(dial):
    point, along, direction = dial.style()
    name = dial.name
    normal = dial.frame[0]
    check(abs(dial.pole[2]) < 1e-4, f"{name}: the model's axis leaves the face")
    # The JSON's direction: the pole's, in the face.
    worst("JSON direction from the pole", norm([a - b for a, b in zip(direction, along)]))
    check(norm([a - b for a, b in zip(direction, along)]) < 1e-5,
          f"{name}: style direction {direction}, the model's {along}")
    check(point[2] >= 5.0, f"{name}: style {point[2]} mm high")
    across = (-along[1], along[0], 0.0)
    edges = [point] if dial.thickness == 0 else [
        tuple(p + k * dial.thickness / 2 * a for p, a in zip(point, across)) for k in (-1, 1)]
    for minutes, start, end in dial.lines:
        h = hour_angle_of(minutes, dial.hours)
        # Parallel to the substyle.
        length = math.hypot(end[0] - start[0], end[1] - start[1])
        sine = abs((end[0] - start[0]) * along[1] - (end[1] - start[1]) * along[0]) / length
        worst("line's slope from the style's (sine)", sine)
        # its ends printed to 0.001 mm
        check(sine < 0.002 / length, f"{name} M {minutes}: line not parallel ({sine:.2e})")
        side = (end[0] - point[0]) * across[0] + (end[1] - point[1]) * across[1]
        days = lit_days(dial.latitude, h, normal)
        check(days, f"{name} M {minutes}: drawn, but never lit")
        for d in days:
            s = sheet_axes(sun(dial.latitude, h, d), dial.frame)
            for at in (start, end):
                distances = [off_shadow(at, e, along, s) for e in edges]
                if len(edges) == 2 and abs(side) > dial.thickness:
                    # the edge on the line's side casts it
                    distance = distances[1 if side > 0 else 0]
                else:
                    distance = min(distances)
                worst("line end off the style's shadow", distance)
                if not check(distance < ON_SHADOW,
                             f"{name} M {minutes} d {d:.2f}: {distance:.3f} mm off the shadow"):
                    return


def check_lit_hours(dial):
    """A line for exactly the times lit LOWEST_SUN or more over the face on some day."""
    drawn = {minutes for minutes, _, _ in dial.lines}
    for minutes in range(-720, 720, dial.step):
        highest = highest_over_face(dial.latitude, hour_angle_of(minutes, dial.hours),
                                    dial.frame[0])
        if abs(highest - LOWEST_SUN) < 0.05:
            continue  # too near the bound for the model's grid of days
        lit = highest > LOWEST_SUN
        check(lit == (minutes in drawn),
              f"{dial.name} M {minutes}: highest {highest:.2f} over the face, drawn "
              f"{minutes in drawn}")


def check_substyle_and_support(dial):
    point, along, _ = dial.style()
    name = dial.name
    substyle = [e for e in dial.root.iter(SVG + "line") if e.get("class") == "substyle"]
    if not check(len(substyle) == 1, f"{name}: {len(substyle)} substyles"):
        return
    a = (float(substyle[0].get("x1")), float(substyle[0].get("y1")))
    b = (float(substyle[0].get("x2")), float(substyle[0].get("y2")))
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    # The style's point over the substyle, and the substyle along the style.
    off = abs((point[0] - a[0]) * (b[1] - a[1]) - (point[1] - a[1]) * (b[0] - a[0])) / length
    check(off < 0.01, f"{name}: the style's point {off:.3f} mm off the substyle")
    check(abs(((b[0] - a[0]) * along[0] + (b[1] - a[1]) * along[1]) / length) > 1 - 1e-6,
          f"{name}: the substyle not along the style")
    # The support: a rectangle as high as the style, as long as its marks are apart.
    support = [p for p in dial.root.iter(SVG + "polygon") if p.get("class") == "gnomon"]
    marks = [e for e in dial.root.iter(SVG + "line") if e.get("class") == "support-mark"]
    if not check(len(support) == 1 and len(marks) == 2, f"{name}: support or marks missing"):
        return
    corners = [tuple(float(v) for v in p.split(",")) for p in support[0].get("points").split()]
    xs, ys = [c[0] for c in corners], [c[1] for c in corners]
    check(len(corners) == 4 and abs(max(ys) - min(ys) - point[2]) < 0.002,
          f"{name}: support {max(ys) - min(ys):.3f} high, the style {point[2]}")
    middles = [((float(m.get("x1")) + float(m.get("x2"))) / 2,
                (float(m.get("y1")) + float(m.get("y2"))) / 2) for m in marks]
    apart = math.hypot(middles[1][0] - middles[0][0], middles[1][1] - middles[0][1])
    check(abs(apart - (max(xs) - min(xs))) < 0.002,
          f"{name}: marks {apart:.3f} apart, the support {max(xs) - min(xs):.3f} long")
    check(abs(apart - length) < 0.002 or apart < length,
          f"{name}: the support longer than the style")
    words = " ".join(t.text or "" for t in dial.root.iter(SVG + "text"))
    stated = [float(v) for v in re.findall(r"([0-9.]+) mm (?:above the substyle|high)", words)]
    check(len(stated) == 2 and all(abs(v - point[2]) <= 0.0051 for v in stated),
          f"{name}: the style's height stated as {stated}, {point[2]} mm")


def check_dates(dial):
    point, _, _ = dial.style()
    nodus = dial.table["nodus"]
    name = dial.name
    check(abs(nodus["x"] - point[0]) < 0.002 and abs(nodus["y"] - point[1]) < 0.002 and
          abs(nodus["height"] - point[2]) < 0.002, f"{name}: the nodus is not the style's point")
    tip = (nodus["x"], nodus["y"], nodus["height"])
    curves = [e for e in dial.root.iter(SVG + "polyline") if e.get("class") == "date-line"]
    check(curves, f"{name}: no date line")
    for curve in curves:
        d = math.radians(float(curve.get("data-declination")))
        for pair in curve.get("points").split():
            x, y = (float(v) for v in pair.split(","))
            ray = (tip[0] - x, tip[1] - y, tip[2])  # toward the sun
            # the shadow's distance from the day's cone, along the face
            missed = abs(math.asin(dot(unit(ray), dial.pole)) - d) * norm(ray)
            worst("date line point off the nodus's shadow", missed)
            if not check(missed < 0.3, f"{name} {curve.get('data-declination')}: {missed:.3f} mm"):
                break


def check_parallel_sites(dialplate):
    for case in PARALLEL_SITES:
        dial = Dial(dialplate, case)
        if not dial.ok:
            continue
        check_parallel_dial(dial)
        check_lit_hours(dial)
        check_substyle_and_support(dial)


def check_dated_sites(dialplate):
    for case in DATED_SITES:
        dial = Dial(dialplate, case)
        if dial.ok:
            check_parallel_dial(dial)
            check_dates(dial)


def check_south_wall_on_the_equator(dialplate):
    """A style square to the wall: lines from the centre, on the axis's shadow."""
    for case in [("vertical", 0, 78.5, 75, 0, []), ("vertical", -0.0, 0, 0, 0, ["--sun-time"])]:
        dial = Dial(dialplate, case)
        if not dial.ok:
            continue
        centre = (dial.table["centre"]["x"], dial.table["centre"]["y"], 0.0)
        check(abs(abs(dial.pole[2]) - 1) < 1e-9, f"{dial.name}: the axis not square to the wall")
        for minutes, start, end in dial.lines:
            h = hour_angle_of(minutes, dial.hours)
            for d in lit_days(dial.latitude, h, dial.frame[0]):
                s = sheet_axes(sun(dial.latitude, h, d), dial.frame)
                distance = off_shadow(end, centre, dial.pole, s)
                worst("south wall at the equator, line end off the shadow", distance)
                check(distance < ON_SHADOW, f"{dial.name} M {minutes}: {distance:.3f} mm off")


EAST_WALL = arguments_of(("vertical", 51.5, 0, 0, EAST, [])) + YEAR


def check_formats(dialplate):
    svg = run(dialplate, EAST_WALL)
    root = ElementTree.fromstring(svg.stdout)
    lines = [e for e in root.iter(SVG + "line") if e.get("class") == "hour-line"]
    csv = run(dialplate, EAST_WALL + ["--format", "csv"]).stdout.decode().splitlines()
    check(csv[0].split(",")[:7] == ["minutes", "clock", "hour_angle", "table_angle", "direction",
                                    "x", "y"] and "start_x" in csv[0], f"CSV header {csv[0]}")
    check(len(csv) - 1 == len(lines), f"CSV {len(csv) - 1} rows, {len(lines)} lines")
    rows = [dict(zip(csv[0].split(","), r.split(","))) for r in csv[1:]]
    for row, line in zip(rows, lines):
        check(row["x"] == line.get("x2") and row["start_x"] == line.get("x1"),
              f"CSV row {row['minutes']} not the drawn line")
        # The table angle is the hour angle from the substyle's hour (6 in the morning).
        expected = -math.degrees(math.atan(math.tan(math.radians(float(row["hour_angle"]) - 90))))
        check(abs(abs(float(row["table_angle"])) - abs(expected)) < 1e-6,
              f"CSV row {row['minutes']}: table angle {row['table_angle']}")
    table = json.loads(run(dialplate, EAST_WALL + ["--format", "json"]).stdout)
    check(len(table["lines"]) == len(lines), "JSON lines")
    import fitz
    pdf = fitz.open(stream=run(dialplate, EAST_WALL + ["--format", "pdf"]).stdout,
                    filetype="pdf")
    check(len(pdf) == 1 and abs(pdf[0].rect.width / 72 * 25.4 - 210) < 0.1, "PDF page")
    tiled = run(dialplate, EAST_WALL + ["--format", "pdf", "--tile", "a4", "--paper", "a3"])
    check(tiled.returncode == 0 and len(fitz.open(stream=tiled.stdout, filetype="pdf")) > 2,
          "tiled PDF")
    import ezdxf
    dxf = run(dialplate, EAST_WALL + ["--format", "dxf"]).stdout.decode("ascii")
    document = ezdxf.read(io.StringIO(dxf.replace("\r\n", "\n")))
    engraved = [e for e in document.modelspace()
                if e.dxftype() == "LINE" and e.dxf.layer == "ENGRAVE"]
    check(len(engraved) >= len(lines), f"DXF {len(engraved)} engraved lines")


def check_style_height_bound(dialplate):
    refused = run(dialplate, EAST_WALL + ["--style-height", "400"])
    found = re.search(r"at most ([0-9.]+) mm fits", refused.stderr.decode())
    if not check(refused.returncode == 2 and found, f"bound: {refused.stderr!r}"):
        return
    bound = float(found.group(1))
    drawn = run(dialplate, EAST_WALL + ["--style-height", found.group(1), "--format", "json"])
    check(drawn.returncode == 0 and json.loads(drawn.stdout)["style"]["point"][2] == bound,
          f"the bound {bound} not drawn at that height")
    check(run(dialplate, EAST_WALL + ["--style-height", f"{bound + 0.01:.2f}"]).returncode == 2,
          f"the bound {bound}'s next hundredth drawn")
    # The default is the highest that fits.
    default = json.loads(run(dialplate, EAST_WALL + ["--format", "json"]).stdout)
    check(0 <= default["style"]["point"][2] - bound < 0.01,
          f"default {default['style']['point'][2]}, bound {bound}")


def summary():
    for name, value in sorted(WORST.items()):
        print(f"    worst {name}: {value:.2e}")


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    return run_stages([
        ("parallel-line dials on the style's shadow, lit hours, substyle and support",
         check_parallel_sites),
        ("date lines of the style's nodus", check_dated_sites),
        ("a south wall on the equator", check_south_wall_on_the_equator),
        ("the formats carry the same lines", check_formats),
        ("the style height's bound, typed back", check_style_height_bound),
    ], dialplate, summary=summary)


if __name__ == "__main__":
    sys.exit(main())
