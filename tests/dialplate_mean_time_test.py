#!/usr/bin/env python3
"""dialplate's figure eights (--mean-time) against PyEphem's sun and a vector model of the shadow.

dialplate_mean_time_test.py BUILD_DIR draws level plates and walls in both
hemispheres, in several years, with --mean-time (and --mean-time noon), and
checks each drawing against a model written here that shares nothing with
the program: the sun's unit vector in east, north, up from PyEphem's
azimuth and altitude at the instant (tests/model/ephem_sun.py, an
ephemeris independent of ERFA), the plate's frame from the manual's words
(a level plate seen from above with the elevated pole up the page, a wall
from in front with the zenith up), the nodus the point the JSON's height
above FOOT, and its shadow the ray's intersection with the face:
- on every day of the year, at every clock time drawn (12:00 + M minutes
  of the zone's standard time, UTC = that + meridian / 15 hours), where
  the sun stands above the horizon and in front of the plate (with a
  margin for the edge) and the nodus's shadow falls on the dial's face
  (the manual's rule: the dial's part less the labels' room, widened to
  hold the lines of the same dial without a nodus; a margin inside its
  border), the shadow lies within 0.3 mm of a drawn mean-time-line of that
  M and of the date's half (1 January to 1 July the first, solid; 1 July
  to 31 December the second, dashed);
- every point drawn is the shadow at its day (the JSON's days) within
  0.05 mm and on the face, with the sun lighting the plate there; each
  piece ends at 1 January, 1 July or 31 December, where the sun stops
  lighting the plate, or on the face's border (between two days, the sun
  of the instant that fraction of a day on, turned back about the Earth's
  axis by that fraction of a turn: the clock time's hour angle, the later
  instant's declination and equation of time), so that nothing is drawn
  where no shadow falls; the SVG's polylines are the JSON's pieces;
- each clock time drawn has its label, on the dial's part of the sheet;
  --mean-time noon draws noon alone;
  the straight hour lines stay, and without date lines each runs between
  the nodus's shadows at its hour on the solstices (the declinations
  +-23.44) where the sun lights the plate on both and both fall on the
  face, or from the one on the face to the face's border; the CSV's second table
  holds the points;
  the DXF puts the curves on their own layer, the second half dashed.
The bad values are dialplate_refusals.py's.
"""
import json
import math
import os
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import SVG, arguments_of, dial_part, run  # noqa: E402
from ephem_sun import sun_in_sky  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

EDGE_MARGIN = 0.05  # degrees: instants this near the edge are left to either side
LABEL_ROOM = 9.0  # mm the dial's part keeps at its edges for the labels
FACE_MARGIN = 0.05  # mm: shadows this near the face's border are left to either side
ON_BORDER = 0.002  # mm: a cut end from the face's border (the files' three decimals)
ON_CURVE = 0.3  # mm: a day's shadow from the drawn curve of its time and half
ON_SHADOW = 0.05  # mm: a drawn point from the shadow at its own day
OBLIQUITY = 23.44  # degrees: the year's outermost declinations, as the manual names them
MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
# dial, latitude, longitude, meridian, wall declination, options (each names its year)
CASES = [
    ("horizontal", 40, 122, 120, None, ["--mean-time", "--year", "2027"]),
    ("horizontal", -33.87, -151.21, -150, None, ["--mean-time", "--year", "2031"]),
    ("horizontal", 51.5, 0, 0, None, ["--mean-time", "--sun-time", "--year", "2100",
                                      "--date-lines", "solstices"]),
    ("vertical", 51.5, 0, 0, 20, ["--mean-time", "--year", "2026"]),
    ("vertical", -25, -28, -30, 180, ["--mean-time", "--year", "2040"]),
    ("vertical", 35, -139.7, -135, -100, ["--mean-time", "--year", "1961"]),
    ("vertical", 51.5, 0, 0, 0, ["--mean-time", "noon", "--year", "2027"]),
    # a zone's standard time (Paris: UTC+01:00, meridian 15 east), its summer time aside
    ("vertical", 48.85, -2.35, -15, -30, ["--zone", "Europe/Paris", "--mean-time", "--year",
                                          "2028"]),
    ("horizontal", 47.4, -8.5, -15, None, ["--mean-time", "--step", "30", "--year", "2044",
                                           "--paper", "a3"]),
]
WORST = {}
BORDER_ENDS = []  # the pieces' ends cut at the face's border
LINES_REACHED = []  # per case: the hour lines whose reach was checked


def worst(name, value):
    WORST[name] = max(WORST.get(name, 0.0), value)


def leap(year):
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def dates_of(year):
    """(month, day) of every day of the year, 1 January first."""
    days = []
    for month, count in enumerate(MONTH_DAYS, start=1):
        for day in range(1, count + (1 if month == 2 and leap(year) else 0) + 1):
            days.append((month, day))
    return days


def frame(dial, latitude, declination):
    """(normal, right, up) of the face in east, north, up."""
    if dial == "horizontal":
        side = 1.0 if latitude > 0 else -1.0
        return (0.0, 0.0, 1.0), (side, 0.0, 0.0), (0.0, side, 0.0)
    d = math.radians(declination)
    return (-math.sin(d), -math.cos(d), 0.0), (math.cos(d), -math.sin(d), 0.0), (0.0, 0.0, 1.0)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


class Plate:
    def __init__(self, case, document):
        dial, latitude, longitude, meridian, declination, extra = case
        self.latitude, self.longitude, self.meridian = latitude, longitude, meridian
        self.normal, self.right, self.up = frame(dial, latitude, declination)
        nodus = document["nodus"]
        self.foot = (nodus["x"], nodus["y"])
        self.height = nodus["height"]
        self.year = int(extra[extra.index("--year") + 1])

    def sun(self, month, day, hours):
        """The sun's unit vector (east, north, up) at hours of UTC on the date."""
        azimuth, altitude = sun_in_sky(self.year, month, day, hours, self.latitude,
                                       self.longitude, 0.0)
        a, h = math.radians(azimuth), math.radians(altitude)
        return (math.cos(h) * math.sin(a), math.cos(h) * math.cos(a), math.sin(h)), altitude

    def sun_at_clock(self, month, day, hours, fraction):
        """The sun at that clock time on a day and a fraction: the sun of the instant a fraction
        of a day later, turned back about the Earth's axis by that fraction of a turn (the
        mean sun's turn in a day of UT), so that its declination and equation of time are the
        later instant's and its hour angle the clock time's."""
        s, altitude = self.sun(month, day, hours + 24.0 * fraction)
        if fraction == 0.0:
            return s, altitude
        f = math.radians(self.latitude)
        axis = (0.0, math.cos(f), math.sin(f))
        turn = 2.0 * math.pi * fraction
        c, n = math.cos(turn), math.sin(turn)
        across = (axis[1] * s[2] - axis[2] * s[1], axis[2] * s[0] - axis[0] * s[2],
                  axis[0] * s[1] - axis[1] * s[0])
        along = dot(axis, s) * (1.0 - c)
        turned = tuple(s[i] * c + across[i] * n + axis[i] * along for i in range(3))
        return turned, math.degrees(math.asin(max(-1.0, min(1.0, turned[2]))))

    def shadow(self, s):
        """Where the ray from the nodus away from the sun meets the face, on the sheet (y down)."""
        t = self.height / dot(s, self.normal)
        return (self.foot[0] - t * dot(s, self.right), self.foot[1] + t * dot(s, self.up))

    def utc_hours(self, minutes):
        return 12.0 + minutes / 60.0 + self.meridian / 15.0

    def lit(self, s, altitude, margin):
        """The sun above the horizon and in front of the plate, by margin degrees."""
        return altitude > margin and self.over(s) > margin

    def over(self, s):
        return math.degrees(math.asin(max(-1.0, min(1.0, dot(s, self.normal)))))


def face_of(part, centre, plain_lines, height):
    """The dial's face by the manual's rule: the dial's part less LABEL_ROOM at its edges,
    widened to hold the centre and the lines of the dial without a nodus, within the part
    (the gnomon's triangle stands elsewhere: it takes none of the part)."""
    left, top, right, bottom = part
    box = [left + LABEL_ROOM, top + LABEL_ROOM, right - LABEL_ROOM, bottom - LABEL_ROOM]
    for x, y in [centre] + [p for a, b in plain_lines for p in (a, b)]:
        box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    return (max(box[0], left), max(box[1], top), min(box[2], right), min(box[3], bottom))


def within(box, p, margin):
    return (box[0] + margin <= p[0] <= box[2] - margin and
            box[1] + margin <= p[1] <= box[3] - margin)


def from_border(box, p):
    return min(abs(p[0] - box[0]), abs(p[0] - box[2]), abs(p[1] - box[1]), abs(p[1] - box[3]))


def without_nodus(options):
    """The options of the same dial drawn without figure eights, date lines or a nodus."""
    plain, skip = [], 0
    for k, option in enumerate(options):
        if skip:
            skip -= 1
        elif option in ("--date-lines", "--nodus-height"):
            skip = 1
        elif option == "--mean-time":
            skip = 1 if options[k + 1:k + 2] in (["hours"], ["noon"]) else 0
        else:
            plain.append(option)
    return plain


def distance_to_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) /
                                             length))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy)


def distance_to_pieces(p, pieces):
    best = math.inf
    for points in pieces:
        if len(points) == 1:
            best = min(best, math.dist(p, points[0]))
        for a, b in zip(points, points[1:]):
            best = min(best, distance_to_segment(p, a, b))
    return best


def points_of(text):
    return [tuple(float(v) for v in pair.split(",")) for pair in text.split()]


def draw(dialplate, case, fmt):
    result = run(dialplate, arguments_of(case) + ["--format", fmt])
    check(result.returncode == 0, f"{case}: {fmt}: {result.stderr.decode()!r}")
    return result.stdout.decode()


def minutes_drawn(extra):
    if "noon" in extra:
        return [0]
    step = int(extra[extra.index("--step") + 1]) if "--step" in extra else 60
    return list(range(-720, 720, step))


def check_svg_matches_json(name, root, curves):
    drawn = [line for line in root.iter(SVG + "polyline") if line.get("class") == "mean-time-line"]
    check(len(drawn) == len(curves), f"{name}: {len(drawn)} polylines, {len(curves)} in the JSON")
    for line, curve in zip(drawn, curves):
        key = (int(line.get("data-minutes")), int(line.get("data-half")))
        check(key == (curve["minutes"], curve["half"]), f"{name}: polyline {key} against {curve}")
        points = points_of(line.get("points"))
        check(len(points) == len(curve["points"]) and all(
            math.dist(p, q) < 0.0015 for p, q in zip(points, curve["points"])),
            f"{name}: the SVG's points of {key} are not the JSON's")
        dashed = line.get("stroke-dasharray") is not None
        check(dashed == (key[1] == 2), f"{name}: half {key[1]} of {key[0]} dashed: {dashed}")


def check_labels(name, root, curves, part):
    """One label for each clock time drawn, its hour, on the dial's part of the sheet."""
    found = [t for t in root.iter(SVG + "text") if t.get("class") == "mean-time-label"]
    labels = {int(t.get("data-minutes")): t.text for t in found}
    check(len(labels) == len(found), f"{name}: a clock time labelled twice")
    for t in found:
        x, y = float(t.get("x")), float(t.get("y"))
        check(part[0] <= x <= part[2] and part[1] <= y <= part[3],
              f"{name}: the label {t.text} at {x}, {y} is off the dial's part")
    for m in sorted({c["minutes"] for c in curves}):
        hour, minute = divmod(720 + m, 60)
        expected = str(hour) if minute == 0 else f"{hour}:{minute:02d}"
        check(labels.get(m) == expected, f"{name}: the label of {m} is {labels.get(m)!r}")


def check_points_are_shadows(name, plate, curves, dates, box):
    """Every drawn point is the shadow at its own day, lit and on the face; each piece ends at
    the year's ends or its middle, where the sun leaves the plate, or on the face's border."""
    july = dates.index((7, 1))
    for curve in curves:
        m, half = curve["minutes"], curve["half"]
        days = curve["days"]
        check(all(a <= b for a, b in zip(days, days[1:])), f"{name}: {m}'s days out of order")
        inside = (0 <= days[0] and days[-1] <= july) if half == 1 else \
            (july <= days[0] and days[-1] <= len(dates) - 1)
        check(inside, f"{name}: half {half} of {m} spans days {days[0]}..{days[-1]}")
        for point, u in zip(curve["points"], days):
            k = min(int(u), len(dates) - 1)
            month, day = dates[k]
            s, altitude = plate.sun_at_clock(month, day, plate.utc_hours(m), u - k)
            check(plate.lit(s, altitude, -EDGE_MARGIN),
                  f"{name}: {m} day {u}: drawn where the sun does not light the face")
            check(within(box, point, -ON_BORDER), f"{name}: {m} day {u}: {point} off the face")
            off = math.dist(point, plate.shadow(s))
            worst("point from its shadow", off)
            check(off <= ON_SHADOW, f"{name}: {m} day {u}: {off:.4f} mm from the shadow")
        for point, u in ((curve["points"][0], days[0]), (curve["points"][-1], days[-1])):
            if u in (0, july, len(dates) - 1):
                continue
            k = min(int(u), len(dates) - 1)
            s, altitude = plate.sun_at_clock(*dates[k], plate.utc_hours(m), u - k)
            at_edge = min(altitude, plate.over(s)) < EDGE_MARGIN
            check(at_edge or from_border(box, point) <= ON_BORDER,
                  f"{name}: {m} day {u}: the piece ends at {point}, off the face's border, "
                  f"the sun {altitude:.3f} degrees high")
            if not at_edge:
                BORDER_ENDS.append(point)


def check_days_on_curves(name, plate, curves, dates, minutes, box):
    """Every lit day's shadow at each clock time lies on the drawn curve of its half."""
    pieces = {}
    for curve in curves:
        pieces.setdefault((curve["minutes"], curve["half"]), []).append(curve["points"])
    july = dates.index((7, 1))
    seen = 0
    for m in minutes:
        for k, (month, day) in enumerate(dates):
            s, altitude = plate.sun(month, day, plate.utc_hours(m))
            if not plate.lit(s, altitude, EDGE_MARGIN):
                continue
            p = plate.shadow(s)
            if not within(box, p, FACE_MARGIN):
                continue
            seen += 1
            halves = [1, 2] if k == july else [1 if k < july else 2]
            off = min(distance_to_pieces(p, pieces.get((m, h), [])) for h in halves)
            worst("day's shadow from its curve", off)
            check(off <= ON_CURVE, f"{name}: {m} on {month}/{day}: {off:.3f} mm from the curve")
    check(seen > 0, f"{name}: no lit instant was checked")
    return seen


def sun_at(latitude, hour_angle, declination):
    """The sun's unit vector (east, north, up) at an hour angle (degrees, positive before noon)
    and declination: the celestial equator's point at that hour angle and the pole."""
    f, h, d = (math.radians(v) for v in (latitude, hour_angle, declination))
    equator = (math.sin(h), -math.cos(h) * math.sin(f), math.cos(h) * math.cos(f))
    pole = (0.0, math.cos(f), math.sin(f))
    return tuple(math.cos(d) * e + math.sin(d) * p for e, p in zip(equator, pole))


def check_hour_line_reach(name, plate, document, box):
    """Without date lines, each hour line lit at both solstices runs between the nodus's
    shadows at its hour on those days where both fall on the face, or from the one that does
    to the face's border."""
    checked = 0
    for line in document["lines"]:
        ends = []
        for d in (OBLIQUITY, -OBLIQUITY):
            s = sun_at(plate.latitude, line["hour_angle"], d)
            if plate.lit(s, math.degrees(math.asin(s[2])), EDGE_MARGIN):
                ends.append(plate.shadow(s))
        if len(ends) < 2 or line["minutes"] % 60 != 0:
            continue
        drawn = [(line["start_x"], line["start_y"]), (line["x"], line["y"])]
        on_face = [p for p in ends if within(box, p, FACE_MARGIN)]
        if not on_face:
            continue
        if len(on_face) == 1:
            off = min(math.dist(end, on_face[0]) for end in drawn)
            border = max(from_border(box, end) for end in drawn
                         if math.dist(end, on_face[0]) > off)
            worst("hour line's end from a solstice's shadow", off)
            check(off <= ON_SHADOW and border <= ON_BORDER,
                  f"{name}: line {line['minutes']} ends {drawn}, the shadow on the face "
                  f"{on_face[0]}, the other end {border:.4f} mm from the border")
            checked += 1
            continue
        off = min(max(math.dist(drawn[0], ends[0]), math.dist(drawn[1], ends[1])),
                  max(math.dist(drawn[0], ends[1]), math.dist(drawn[1], ends[0])))
        worst("hour line's end from a solstice's shadow", off)
        check(off <= ON_SHADOW, f"{name}: line {line['minutes']} ends {drawn}, shadows {ends}")
        checked += 1
    LINES_REACHED.append(checked)


def check_case(dialplate, case):
    name = " ".join(str(v) for v in case[:5] if v is not None) + " " + " ".join(case[5])
    document = json.loads(draw(dialplate, case, "json"))
    root = ElementTree.fromstring(draw(dialplate, case, "svg"))
    plate = Plate(case, document)
    check(abs(document["site"]["meridian"] - case[3]) < 1e-9,
          f"{name}: meridian {document['site']['meridian']}")
    dates = dates_of(plate.year)
    curves = document["mean_time_lines"]["curves"]
    check(curves, f"{name}: no figure eight")
    check_svg_matches_json(name, root, curves)
    sheet = document["sheet"]
    part = dial_part(sheet["width"], sheet["height"])
    plain = ElementTree.fromstring(draw(dialplate, case[:5] + (without_nodus(case[5]),), "svg"))
    plain_lines = [((float(e.get("x1")), float(e.get("y1"))), (float(e.get("x2")),
                                                                float(e.get("y2"))))
                   for e in plain.iter(SVG + "line") if e.get("class") == "hour-line"]
    centre = (document["centre"]["x"], document["centre"]["y"])
    box = face_of(part, centre, plain_lines, plate.height)
    check_labels(name, root, curves, part)
    minutes = minutes_drawn(case[5])
    check({c["minutes"] for c in curves} <= set(minutes), f"{name}: a clock time not asked for")
    hour_lines = [line for line in root.iter(SVG + "line") if line.get("class") == "hour-line"]
    check(hour_lines, f"{name}: the straight hour lines are gone")
    if "--date-lines" not in case[5]:
        check_hour_line_reach(name, plate, document, box)
    check_points_are_shadows(name, plate, curves, dates, box)
    seen = check_days_on_curves(name, plate, curves, dates, minutes, box)
    return seen


def check_tables(dialplate):
    """The CSV's second table is the JSON's points; the DXF's layer and its dashes."""
    case = CASES[6]
    document = json.loads(draw(dialplate, case, "json"))
    csv = draw(dialplate, case, "csv")
    lines, table = csv.split("\n\n")
    check(lines.startswith("minutes,clock,"), "the CSV's lines table moved")
    rows = table.strip().split("\n")
    check(rows[0] == "mean_time_minutes,clock,half,day,date,x,y", f"CSV header {rows[0]!r}")
    expected = [(c["minutes"], c["half"], u, p) for c in document["mean_time_lines"]["curves"]
                for u, p in zip(c["days"], c["points"])]
    check(len(rows) - 1 == len(expected), "the CSV's rows are not the JSON's points")
    for row, (m, half, u, p) in zip(rows[1:], expected):
        f = row.split(",")
        check(int(f[0]) == m and f[1] == "12:00" and int(f[2]) == half and
              abs(float(f[3]) - u) < 1e-4 and abs(float(f[5]) - p[0]) < 1e-3 and
              abs(float(f[6]) - p[1]) < 1e-3, f"CSV row {row!r} against {(m, half, u, p)}")
    # 1 January, 1 July and 31 December fall on the days of the CSV
    dates = [f.split(",")[4] for f in rows[1:]]
    check("2027-01-01" in dates and "2027-07-01" in dates and "2027-12-31" in dates,
          "the CSV's dates miss the year's ends or its middle")
    dxf = draw(dialplate, case, "dxf").split("\r\n")
    pairs = list(zip(dxf[0::2], dxf[1::2]))
    layers = [value for (code, value), (_, kind) in zip(pairs[1:], pairs) if code == "2" and
              kind == "LAYER"]
    check("MEAN_TIME" in layers, f"the DXF's layers {layers} lack MEAN_TIME")
    polylines = []
    for i, (code, value) in enumerate(pairs):
        if code == "0" and value == "POLYLINE" and pairs[i + 1] == ("8", "MEAN_TIME"):
            polylines.append(pairs[i + 2] == ("6", "DASHED"))
    check(polylines == [False, True], f"the DXF's figure eight halves dashed: {polylines}")
    plain = draw(dialplate, case[:5] + (["--year", "2027"],), "dxf")
    check("MEAN_TIME" not in plain, "a DXF without figure eights has their layer")


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    counts = []

    def cases():
        for case in CASES:
            counts.append(check_case(dialplate, case))
        # a north wall south of the tropic has no line lit at both solstices
        check(sum(1 for n in LINES_REACHED if n > 0) >= len(LINES_REACHED) - 1,
              f"hour lines' reach checked: {LINES_REACHED}")
        # the curves run off the face at the morning's and evening's hours
        check(len(BORDER_ENDS) >= 10, f"only {len(BORDER_ENDS)} pieces cut at the face's border")

    def show_worst():
        for key, value in sorted(WORST.items()):
            print(f"worst {key}: {value:.4f} mm")
        print(f"lit instants checked: {sum(counts)}")
        print(f"pieces' ends on the face's border: {len(BORDER_ENDS)}")

    return run_stages([
        ("every lit day's shadow on its figure eight", cases),
        ("the CSV and the DXF", lambda: check_tables(dialplate)),
        ("measured", show_worst),
    ])


if __name__ == "__main__":
    sys.exit(main())
