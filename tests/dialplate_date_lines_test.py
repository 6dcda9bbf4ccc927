#!/usr/bin/env python3
"""dialplate's date lines, nodus and thick gnomon against the independent vector model.

dialplate_date_lines_test.py BUILD_DIR: draws the sites of a broad table
(both hemispheres, horizontal plates and walls declining across -170..170)
with date lines, and checks each drawing against the vector model of
shadow_model.py, which shares nothing with the program's arithmetic:
- every point of every date curve is where the shadow of the nodus (the
  gnomon's TIP, its height above FOOT) falls when the sun stands at the
  curve's declination, and the curve passes through that shadow at every
  hour line's time when the sun lights the plate then;
- every hour line lies on the shadow of the style (or of its face's edge,
  with a thickness), and runs between the outermost date curves it meets
  (a face's line ends on a traced curve, or where the face's own corner of
  the nodus casts the thin line's end: moved sideways by the face's
  offset, as on walls where a curve ends just short of the face's line);
- the gnomon's triangle is the nodus's: TIP above FOOT by the height, FOOT
  on the substyle h / tan(SH) from the centre, marked on the dial;
- the curves stay in the dial's part of the sheet, their points no more
  than 2 mm apart, the equinox curve straight;
- without --nodus-height the nodus is the highest that fits: a millimetre
  more is refused, and so is one that leaves the sheet;
- the substyle runs to FOOT from the dial centre, or, where the curves fit
  better with the centre off the sheet (and the header says so), from the
  dial part's edge;
- with --date-lines months, at level plates and walls in both hemispheres,
  each curve's declination is PyEphem's apparent declination of the sun
  (tests/model/ephem_sun.py) at 12:00 of the zone's standard time on the
  1st of a month of --year, within 0.001 degree, labelled with that day;
and the lowest nodus drawn (the bad values of the new options are
dialplate_refusals.py's).
"""
import json
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import (BROAD_SITES as SITES, CROSS_ARM, GNOMON_INSET, SVG,  # noqa: E402
                               TICK_LENGTH, arguments_of, dial_part, drawn_part, is_tick, run)
from shadow_model import (correction_hours, distance_to_line, distance_to_polyline,  # noqa: E402
                          face_centre, face_side, heights_of_sun, plate_frame,
                          shadow_in_drawing, shadow_of_point, substyle_in_drawing,
                          sun_behind_shadow)
from ephem_sun import sun_of_date  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

WORST = {}
OFF_SHEET_SEEN = []
# Styles at 90 degrees: the gnomon a rod, FOOT at the centre.
UPRIGHT = [("horizontal", 90, 0, 0, None, []), ("vertical", 0, 0, 0, 0, []),
           ("vertical", 0, -30, -30, 180, ["--step", "30"])]
# North-facing walls in the south whose face lines once ran far past their
# curves, off the sheet, where a curve ends just beyond the thin line's
# crossing: (site, date lines, thickness).
FACE_PAST_CURVE = [(("vertical", -11, 5, 0, 150, []), "solstices", 0.5),
                   (("vertical", -3.5, 5, 0, 150, []), "solstices", 4.0),
                   (("vertical", -18.5, 5, 0, -153, []), "solstices", 4.0),
                   (("vertical", -13.9, 5, 0, 167, []), "signs", 4.0)]
# Walls whose curves fit better with the dial centre off the sheet.
OFF_SHEET = [("vertical", -50.22, 0, 0, 63.24, []), ("vertical", 43.61, 0, 0, 147.27, []),
             ("vertical", 36.51, 0, 0, -118.35, ["--paper", "letter"])]

# The rules of the drawing, as its manual states them.
LOWEST_SUN = 10.0  # degrees over the plate, below which no curve is traced
DECLINATIONS = {"solstices": [23.44, 0.0, -23.44],
                "signs": [23.44, 20.15, 11.47, 0.0, -11.47, -20.15, -23.44]}
LABELS = {23.44: "21 Jun", 0.0: "equinoxes", -23.44: "21 Dec", 20.15: "21 May, 23 Jul",
          11.47: "20 Apr, 23 Aug", -11.47: "23 Oct, 19 Feb", -20.15: "22 Nov, 20 Jan"}
# The months' sites: both hemispheres, level plates and walls, each in a named year; the
# curves' days are the 1st of each month at 12:00 of the zone's standard time.
MONTH_SITES = [("horizontal", 40, 122, 120, None, ["--year", "2027"]),
               ("horizontal", -33.9, -18.4, -30, None, ["--year", "2031"]),
               ("vertical", 51.5, 0, 0, 15, ["--year", "2026"]),
               ("vertical", -25, -28, -30, 180, ["--year", "2040"]),
               ("vertical", 35, -139.7, -135, -100, ["--year", "2027"])]
MONTH_NAMES = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
               "Dec"]
# degrees: a month's curve against PyEphem's sun (the drawing prints four decimals).
ON_EPHEMERIS = 0.001
# mm: how far the program may be from the model (it prints three decimals).
ON_CURVE = 0.01
ON_LINE = 0.01
# degrees: a sun this close to a bound lights the plate or not by a hair
NEAR_BOUND = 0.02


def months_of(year, meridian):
    """PyEphem's apparent declination of the sun on the 1st of each month at the zone's noon
    (12 + meridian / 15 hours of UTC, the meridian positive west), with the day's label."""
    return {sun_of_date(year, month, 1, 12.0 + meridian / 15.0)[0]: f"1 {MONTH_NAMES[month - 1]}"
            for month in range(1, 13)}


def expected_declination(plate, d):
    """The set's declination a drawn curve's is, or None: the same for the fixed sets, within
    ON_EPHEMERIS of PyEphem's for the months."""
    tolerance = ON_EPHEMERIS if plate.date_set == "months" else 0.0
    near = min(plate.declinations, key=lambda e: abs(e - d))
    if plate.date_set == "months":
        worst("month's declination from PyEphem's, degrees", abs(near - d))
    return near if abs(near - d) <= tolerance else None


def worst(name, value):
    WORST[name] = max(WORST.get(name, 0.0), value)


def read_face(text):
    """The parts of a drawing the date lines concern."""
    import xml.etree.ElementTree as ElementTree
    root = ElementTree.fromstring(text)
    face = {"curves": [], "lines": [], "labels": [], "foot": None, "gnomon": None}
    for element in root.iter():
        tag = element.tag.replace(SVG, "")
        role = element.get("class")
        if tag == "polyline" and role == "date-line":
            points = [tuple(map(float, p.split(","))) for p in element.get("points").split()]
            face["curves"].append((float(element.get("data-declination")), points))
        elif tag == "line" and role == "hour-line":
            face["lines"].append((int(element.get("data-minutes")),
                                  [float(element.get(k)) for k in ("x1", "y1", "x2", "y2")]))
        elif tag == "circle" and role == "nodus-foot":
            face["foot"] = (float(element.get("cx")), float(element.get("cy")))
        elif tag == "polygon" and role == "gnomon":
            face["gnomon"] = [tuple(map(float, p.split(","))) for p in element.get("points").split()]
        elif tag == "polygon" and role == "gnomon-cut-away":
            face["cut_away"] = [tuple(map(float, p.split(",")))
                                for p in element.get("points").split()]
        elif tag == "line" and role == "gnomon-nodus" and "notch" not in face:
            face["notch"] = (float(element.get("x1")), float(element.get("y1")))
        elif tag == "text" and role == "date-label":
            face["labels"].append(element.text)
        elif tag == "line" and role == "substyle":
            face["substyle"] = [float(element.get(k)) for k in ("x1", "y1", "x2", "y2")]
        elif tag == "text" and role == "site":
            face.setdefault("header", []).append(element.text)
        elif tag == "line" and role == "check-cross" and element.get("x1") == element.get("x2"):
            face["cross_top"] = min(float(element.get("y1")), float(element.get("y2")))
    face["sheet"] = (float(root.get("width")[:-2]), float(root.get("height")[:-2]))
    return face


def hour_angle_of(minutes, hours):
    return (-minutes / 60 + hours) * 15


def lights(latitude, hour_angle, declination, normal):
    """True, False, or None when the sun is within a hair of a bound."""
    altitude, over = heights_of_sun(latitude, hour_angle, declination, normal)
    if abs(altitude) < NEAR_BOUND or abs(over - LOWEST_SUN) < NEAR_BOUND:
        return None
    return altitude > 0 and over > LOWEST_SUN


def lit_edge(lit_at, inside, outside):
    """Bisect between a lit value and an unlit one."""
    for _ in range(50):
        middle = (inside + outside) / 2
        if lit_at(middle):
            inside = middle
        else:
            outside = middle
    return inside


def days_lit(latitude, hour_angle, normal, low, high):
    """The declinations within low..high at which the sun lights the plate at
    the hour angle, as (first, last), or None; one run, as half a circle
    leaves one piece of each condition."""
    def lit_at(d):
        altitude, over = heights_of_sun(latitude, hour_angle, d, normal)
        return altitude > 0 and over >= LOWEST_SUN
    steps = 940
    samples = [low + (high - low) * i / steps for i in range(steps + 1)]
    lit = [d for d in samples if lit_at(d)]
    if not lit:
        return None
    first, last = lit[0], lit[-1]
    if first > low:
        first = lit_edge(lit_at, first, first - (high - low) / steps)
    if last < high:
        last = lit_edge(lit_at, last, last + (high - low) / steps)
    return first, last


def piece_lengths_near(latitude, hour_angle, d, normal, right, up, height, enough):
    """How long (mm, each up to `enough`) the lit curve of d runs on each side of the hour angle."""
    lengths = []
    for sense in (1, -1):
        previous = shadow_of_point(latitude, hour_angle, d, normal, right, up, height)
        h = hour_angle
        total = 0.0
        while total < enough and abs(h - hour_angle) < 360:
            h += sense * 0.05
            if not lights(latitude, h, d, normal):
                break
            p = shadow_of_point(latitude, h, d, normal, right, up, height)
            total += math.hypot(p[0] - previous[0], p[1] - previous[1])
            previous = p
        lengths.append(total)
    return lengths


def piece_length_near(latitude, hour_angle, d, normal, right, up, height):
    return sum(piece_lengths_near(latitude, hour_angle, d, normal, right, up, height, 1.0))


class Plate:
    """A drawn site and the vector model's frame for it: what every check of a site reads."""

    def __init__(self, name, site, date_set, thickness, face, document):
        dial, latitude, longitude, meridian, declination, extra = site
        self.name, self.face, self.document = name, face, document
        self.latitude, self.date_set, self.thickness = latitude, date_set, thickness
        if date_set == "months":
            self.labels = months_of(int(extra[extra.index("--year") + 1]), meridian)
        else:
            self.labels = {d: LABELS[d] for d in DECLINATIONS[date_set]}
        self.declinations = sorted(self.labels, reverse=True)
        self.step = step_of(extra)
        self.normal, self.right, self.up = plate_frame(dial, latitude, declination)
        self.hours = 0.0 if "--sun-time" in extra else correction_hours(longitude, meridian)
        self.height = document["nodus"]["height"]
        self.centre = (document["centre"]["x"], document["centre"]["y"])
        self.foot = face["foot"]
        self.substyle, self.style_height = substyle_in_drawing(latitude, self.normal, self.right,
                                                               self.up)

    def shadow_of_nodus(self, hour_angle, declination):
        """Where the nodus's shadow falls from FOOT, in mm, or None."""
        return shadow_of_point(self.latitude, hour_angle, declination, self.normal, self.right,
                               self.up, self.height)

    def on_sheet(self, offset):
        return (self.foot[0] + offset[0], self.foot[1] + offset[1])


def draw_site(dialplate, site, date_set, thickness):
    """The site drawn with its date lines (and thickness), as a Plate, or None if refused."""
    dial, latitude, longitude, meridian, declination, extra = site
    options = ["--date-lines", date_set] + extra
    if thickness:
        options += ["--gnomon-thickness", str(thickness)]
    case = (dial, latitude, longitude, meridian, declination, options)
    name = " ".join(arguments_of(case))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "gnomon.svg")
        result = run(dialplate, arguments_of(case) + ["--gnomon-sheet", path])
        if not check(result.returncode == 0, f"{name}: status {result.returncode} {result.stderr}"):
            return None
        face = read_face(result.stdout)
        if face["gnomon"] is None and os.path.exists(path):
            sheet = read_face(open(path, "rb").read())
            face["gnomon"], face["notch"] = sheet["gnomon"], sheet.get("notch")
            face["cut_away"] = sheet.get("cut_away")
    document = json.loads(run(dialplate, arguments_of(case) + ["--format", "json"]).stdout)
    return Plate(name, site, date_set, thickness, face, document)


CUT_DOWN_SEEN = []


def check_site(dialplate, site, date_set, thickness=0.0):
    """Every check of a site's date lines; its face and JSON, or None if refused."""
    plate = draw_site(dialplate, site, date_set, thickness)
    if plate is None:
        return None
    check_nodus(plate)
    part = dial_part_drawn(plate)
    check_substyle(plate, part)
    curves = check_curves(plate, part)
    check_hour_lines(plate, curves)
    return plate.face, plate.document


# 1. The nodus: a notch on the style h above the base, h / tan SH from ROOT; FOOT on the
#    substyle; the triangle over the whole base.

def check_nodus(plate):
    name, foot, document = plate.name, plate.foot, plate.document
    check(foot is not None and math.hypot(foot[0] - document["nodus"]["x"],
                                          foot[1] - document["nodus"]["y"]) < 2e-3,
          f"{name}: FOOT {foot} against the JSON's {document['nodus']}")
    if plate.style_height > 89.99:
        return  # a rod (checked with the upright styles)
    if not check(plate.face["gnomon"] is not None, f"{name}: no triangle"):
        return
    rise = math.tan(math.radians(plate.style_height))
    if len(plate.face["gnomon"]) == 4:
        check_cut_down(plate, rise)
        root = plate.face["cut_away"][0]
        _, gnomon_foot, tip, _ = plate.face["gnomon"]
    else:
        root, gnomon_foot, tip = plate.face["gnomon"]
    base = plate.height / rise
    length = document["gnomon"]["style_length"]
    check(length >= base - 5e-3 and abs(math.dist(gnomon_foot, root) - length) < 5e-3,
          f"{name}: the triangle's base {math.dist(gnomon_foot, root)}, the style's "
          f"{length}, the nodus's h / tan SH = {base}")
    check(abs(math.dist(tip, gnomon_foot) - length * rise) < 5e-3,
          f"{name}: the triangle's TIP is not {length} tan SH above FOOT")
    notch = plate.face.get("notch")
    if length > base + 5e-3:
        expected = (root[0] + base, root[1] - plate.height)
        check(notch is not None and math.dist(notch, expected) < 5e-3,
              f"{name}: the nodus's notch at {notch}, not h above the base at {expected}")
    expected_foot = (plate.centre[0] + base * plate.substyle[0],
                     plate.centre[1] + base * plate.substyle[1])
    off = math.dist(foot, expected_foot)
    worst("FOOT from the model's substyle, mm", off)
    check(off < 5e-3, f"{name}: FOOT {foot} is {off} mm from the model's {expected_foot}")


def check_cut_down(plate, rise):
    """With the centre off the sheet, the part of the triangle that stands on the plate: from
    where the substyle enters the dial's part (its drawn start) to FOOT, the style over it."""
    name = plate.name
    start, _, tip, over = plate.face["gnomon"]
    root, corner, top = plate.face.get("cut_away") or [None] * 3
    x1, y1 = plate.face["substyle"][:2]
    plate_from = math.dist(plate.centre, (x1, y1))
    check(not plate.document["nodus"]["centre_on_sheet"] and
          abs(plate.document["gnomon"]["plate_from"] - plate_from) < 2e-3,
          f"{name}: the plate begins {plate_from} mm from ROOT, the JSON says "
          f"{plate.document['gnomon']['plate_from']}")
    if not check(root is not None, f"{name}: no part cut away"):
        return
    check(abs(math.dist(root, start) - plate_from) < 5e-3 and math.dist(corner, start) < 1e-3 and
          math.dist(top, over) < 1e-3, f"{name}: the cut at {start}, {over}, the part cut away "
                                       f"{plate.face['cut_away']}")
    check(abs((start[1] - over[1]) - plate_from * rise) < 5e-3 and abs(start[0] - over[0]) < 1e-3,
          f"{name}: the cut's upright side {start}..{over} is not {plate_from} tan SH")
    CUT_DOWN_SEEN.append(name)


# 2. The dial's part of the sheet, and the substyle in it.

def dial_part_drawn(plate):
    """The dial's part of the sheet by the sheet's plan, its bottom held to the drawing: the top
    of the check cross's upright arm, which spans the gnomon's row."""
    part = dial_part(*plate.face["sheet"])
    check(abs(plate.face["cross_top"] - part[3]) < 2e-3,
          f"{plate.name}: the gnomon's row starts at {plate.face['cross_top']}, not {part[3]}")
    return part


def check_substyle(plate, part):
    """The substyle runs to FOOT from the centre, or, with the centre off the sheet (which the
    header says), from the dial part's edge."""
    name, foot, centre = plate.name, plate.foot, plate.centre
    x1, y1, x2, y2 = plate.face["substyle"]
    # On to the style's end, or to the face's outline (1 mm inside the dial's part) before
    # it, through FOOT.
    length = plate.document["gnomon"]["style_length"]
    end = (centre[0] + length * plate.substyle[0], centre[1] + length * plate.substyle[1])
    edge = min(abs(x2 - part[0] - 1), abs(x2 - part[2] + 1), abs(y2 - part[1] - 1),
               abs(y2 - part[3] + 1))
    check(math.dist((x2, y2), end) < 2e-3 or
          (edge < 2e-3 and math.dist(centre, (x2, y2)) < length),
          f"{name}: the substyle ends at {x2}, {y2}, not the style's end {end}")
    check(math.dist((x1, y1), foot) + math.dist(foot, (x2, y2)) - math.dist((x1, y1), (x2, y2))
          < 2e-3, f"{name}: FOOT {foot} is off the substyle")
    on_sheet = plate.document["nodus"]["centre_on_sheet"]
    inside = (part[0] - 1e-3 <= centre[0] <= part[2] + 1e-3 and
              part[1] - 1e-3 <= centre[1] <= part[3] + 1e-3)
    noted = any("the dial centre lies off the sheet" in t for t in plate.face["header"])
    check(inside == on_sheet and noted != on_sheet,
          f"{name}: centre {centre} on the sheet {on_sheet}, inside {inside}, noted {noted}")
    if on_sheet:
        check(math.hypot(x1 - centre[0], y1 - centre[1]) < 2e-3, f"{name}: substyle start")
    else:
        edge = min(abs(x1 - part[0]), abs(x1 - part[2]), abs(y1 - part[1]), abs(y1 - part[3]))
        along = distance_to_line((x1, y1), centre, (foot[0] - centre[0], foot[1] - centre[1]))
        check(edge < 2e-3 and along < 2e-3, f"{name}: the substyle starts at {x1}, {y1}")
    OFF_SHEET_SEEN.append(not on_sheet)


# 3. The curves: in the dial's part, finely traced, on the nodus's shadow, labelled.

def check_curves(plate, part):
    """The curves by declination, each a list of pieces, once each piece is checked."""
    curves = {}
    for d, points in plate.face["curves"]:
        curves.setdefault(d, []).append(points)
        check_curve_piece(plate, part, d, points)
    drawn_as = {}
    for d in curves:
        expected = expected_declination(plate, d)
        if not check(expected is not None, f"{plate.name}: a curve at {d}, of no day of the set"):
            continue
        drawn_as[expected] = d
        label = plate.labels[expected]
        check(label in plate.face["labels"], f"{plate.name}: no label {label!r}")
    # The hours are checked against the curves as drawn: a month's, printed to four decimals,
    # is within ON_EPHEMERIS of PyEphem's.
    plate.declinations = sorted((drawn_as.get(e, e) for e in plate.declinations), reverse=True)
    return curves


def check_curve_piece(plate, part, d, points):
    name = plate.name
    for p in points:
        check(part[0] <= p[0] <= part[2] and part[1] <= p[1] <= part[3],
              f"{name}: curve {d} leaves the dial's part at {p}")
    gaps = [math.dist(a, b) for a, b in zip(points, points[1:])]
    check(max(gaps) <= 2.0, f"{name}: curve {d} has points {max(gaps)} mm apart")
    for p in points:
        offset = (p[0] - plate.foot[0], p[1] - plate.foot[1])
        h, _ = sun_behind_shadow(plate.latitude, offset, plate.normal, plate.right, plate.up,
                                 plate.height)
        model = plate.shadow_of_nodus(h, d)
        miss = math.inf if model is None else math.dist(model, offset)
        worst("curve point from the nodus's shadow, mm", miss)
        if not check(miss < ON_CURVE, f"{name}: curve {d} point {p} is {miss} mm off"):
            break
    if d == 0.0:
        (ax, ay), (bx, by) = points[0], points[-1]
        bend = max(distance_to_line(p, (ax, ay), (bx - ax, by - ay)) for p in points)
        check(bend < ON_CURVE, f"{name}: the equinox line bends by {bend} mm")


# 4. The hour lines: on their shadows, between the curves they meet, and
#    each curve through the nodus's shadow at each lit hour.

def check_hour_lines(plate, curves):
    drawn = {}
    for minutes, ends in plate.face["lines"]:
        drawn.setdefault(minutes, []).append(ends)
    for minutes in set(drawn) | set(range(-720, 720, plate.step)):
        check_hour(plate, curves, drawn, minutes)


def curves_lit(plate, hour_angle):
    """The declinations of the set whose curves the sun reaches at the hour angle, and whether
    any is within a hair of a bound."""
    met, ambiguous = [], False
    for d in plate.declinations:
        lit = lights(plate.latitude, hour_angle, d, plate.normal)
        ambiguous |= lit is None
        if lit:
            met.append(d)
    return met, ambiguous


def check_nodus_shadow_on_curves(plate, curves, minutes, hour_angle, met):
    for d in met:
        if piece_length_near(plate.latitude, hour_angle, d, plate.normal, plate.right, plate.up,
                             plate.height) < 0.6:
            continue  # a piece too short to draw
        point = plate.on_sheet(plate.shadow_of_nodus(hour_angle, d))
        miss = min(distance_to_polyline(point, piece) for piece in curves.get(d, [[point]]))
        worst("nodus's shadow at an hour from its curve, mm", miss)
        check(d in curves and miss < ON_CURVE,
              f"{plate.name}: M={minutes} the nodus's shadow on {d} is {miss} mm from its curve")


def thin_reach(plate, hour_angle, met):
    """Where the thin line of the hour runs, nearer end first: a line that meets one curve
    covers the nodus's shadow at its hour on the days between the outermost curves; None when
    it meets none."""
    if len(met) >= 2:
        days = [met[0], met[-1]]
    elif met:
        days = days_lit(plate.latitude, hour_angle, plate.normal, plate.declinations[-1],
                        plate.declinations[0])
    else:
        return None
    reach = sorted(plate.on_sheet(plate.shadow_of_nodus(hour_angle, d)) for d in days)
    return sorted(reach, key=lambda e: math.dist(e, plate.centre))


def check_hour(plate, curves, drawn, minutes):
    hour_angle = hour_angle_of(minutes, plate.hours)
    met, ambiguous = curves_lit(plate, hour_angle)
    check_nodus_shadow_on_curves(plate, curves, minutes, hour_angle, met)
    if ambiguous:
        return
    reach = thin_reach(plate, hour_angle, met)
    if reach is not None and math.dist(*reach) < 0.6:
        return  # a dot, which may or may not be drawn
    if not check((reach is not None) == (minutes in drawn),
                 f"{plate.name}: M={minutes} meets {met} but drawn={minutes in drawn}"):
        return
    if reach is None:
        return
    shadow = shadow_in_drawing(plate.latitude, hour_angle, met[0], plate.normal, plate.right,
                               plate.up)
    side = face_side(plate.substyle, shadow) if plate.thickness else 0
    check(len(drawn[minutes]) == (2 if plate.thickness and side == 0 else 1),
          f"{plate.name}: M={minutes} drawn {len(drawn[minutes])} times")
    for segment in drawn[minutes]:
        origin = check_on_shadow(plate, minutes, segment, shadow, side)
        if not plate.thickness:
            check_thin_ends(plate, minutes, segment, reach)
            continue
        check_thick_ends_on_outer_curves(plate, curves, minutes, hour_angle, segment, met)
        check_thick_ends(plate, curves, minutes, segment, reach, origin)


def check_on_shadow(plate, minutes, segment, shadow, side):
    """The segment on the shadow of the style, or of the edge of the face that casts it, and
    running with the shadow; the ray's origin, the centre or that face's centre."""
    x1, y1, x2, y2 = segment
    if plate.thickness and side == 0:
        candidates = [face_centre(plate.centre, plate.substyle, s, plate.thickness)
                      for s in (1, -1)]
    elif plate.thickness:
        candidates = [face_centre(plate.centre, plate.substyle, side, plate.thickness)]
    else:
        candidates = [plate.centre]
    origin = min(candidates, key=lambda c: distance_to_line((x1, y1), c, shadow))
    miss = max(distance_to_line((x1, y1), origin, shadow),
               distance_to_line((x2, y2), origin, shadow))
    worst("hour line from its (face edge's) shadow, mm", miss)
    check(miss < ON_LINE, f"{plate.name}: M={minutes} is {miss} mm off its shadow line")
    forward = (x2 - x1) * shadow[0] + (y2 - y1) * shadow[1]
    check(forward > 0, f"{plate.name}: M={minutes} runs against its shadow")
    return origin


def tick_or_ends(minutes, segment):
    """The ends of a drawn segment that lie where its line's reach does: both, or of a tick
    TICK_LENGTH long the outer one alone (its start is the end's distance back)."""
    x1, y1, x2, y2 = segment
    if is_tick(minutes) and abs(math.hypot(x2 - x1, y2 - y1) - TICK_LENGTH) < 2e-3:
        return [(x2, y2)]
    return [(x1, y1), (x2, y2)]


def check_thin_ends(plate, minutes, segment, reach):
    x1, y1, x2, y2 = segment
    start = drawn_part(minutes, reach[0], reach[1])
    miss = max(math.hypot(x1 - start[0], y1 - start[1]),
               math.hypot(x2 - reach[1][0], y2 - reach[1][1]))
    worst("hour line's ends from the outer curves' shadows, mm", miss)
    check(miss < ON_CURVE, f"{plate.name}: M={minutes} ends {miss} mm from its curves")


def check_thick_ends_on_outer_curves(plate, curves, minutes, hour_angle, segment, met):
    """Where the outer curves run on 10 mm and more either side of the hour, a face's line ends
    on them (a face's ray, beside the thin one, may miss a curve that the thin one meets near
    its end)."""
    if len(met) < 2:
        return
    if min(min(piece_lengths_near(plate.latitude, hour_angle, d, plate.normal, plate.right,
                                  plate.up, plate.height, 10.0))
           for d in (met[0], met[-1])) < 10.0:
        return
    x1, y1, x2, y2 = segment
    for p in tick_or_ends(minutes, segment):
        miss = min(min(distance_to_polyline(p, piece) for piece in curves[d])
                   for d in (met[0], met[-1]))
        worst("thick line's ends from the outer curves, mm", miss)
        check(miss < 0.05, f"{plate.name}: M={minutes} ends {miss} mm from its curves")


def check_thick_ends(plate, curves, minutes, segment, reach, origin):
    """Each end on a traced curve, or where the face's own corner of the nodus casts it: the
    thin line's end moved by the face's offset."""
    x1, y1, x2, y2 = segment
    offset = (origin[0] - plate.centre[0], origin[1] - plate.centre[1])
    ends = (((x1, y1), reach[0]), ((x2, y2), reach[1]))
    for p, thin in ends if len(tick_or_ends(minutes, segment)) == 2 else ends[1:]:
        moved = math.dist(p, (thin[0] + offset[0], thin[1] + offset[1]))
        on_curve = min(distance_to_polyline(p, piece) for pieces in curves.values()
                       for piece in pieces)
        worst("thick line's ends from a curve or the moved thin end, mm", min(moved, on_curve))
        check(moved < ON_CURVE or on_curve < 0.05,
              f"{plate.name}: M={minutes} ends at {p}, {on_curve:.3f} mm from a curve and "
              f"{moved:.3f} from its thin end moved sideways")


def check_off_sheet(dialplate):
    del OFF_SHEET_SEEN[:]
    del CUT_DOWN_SEEN[:]
    for site in OFF_SHEET:
        check_site(dialplate, site, "signs")
        check_highest(dialplate, site, "signs")
    check(OFF_SHEET_SEEN == [True] * len(OFF_SHEET),
          f"the centre off the sheet: {OFF_SHEET_SEEN}")
    check(len(CUT_DOWN_SEEN) == len(OFF_SHEET), f"cut down: {CUT_DOWN_SEEN} of {OFF_SHEET}")


def check_large_sheet(dialplate):
    """On a large sheet the nodus may stand higher than the triangle's row:
    the triangle, at true size, then takes its room off the dial's part."""
    site = ("vertical", 51.5, 0, 0, 0, ["--paper", "600x800"])
    result = check_site(dialplate, site, "signs")
    if result is None:
        return
    face, document = result
    height = document["nodus"]["height"]
    check(height > 50, f"a nodus of {height} mm on a sheet of 600 x 800")
    lowest = max(p[1] for _, points in face["curves"] for p in points)
    row_top = face["cross_top"] + GNOMON_INSET
    check(lowest < row_top - (height - (CROSS_ARM - 2 * GNOMON_INSET)) - 4,
          f"the curves reach {lowest}, into the room the row's nodus of {height} takes")


def step_of(extra):
    return int(extra[extra.index("--step") + 1]) if "--step" in extra else 60


def check_highest(dialplate, site, date_set):
    """The nodus chosen is the highest that fits: a millimetre more is refused."""
    dial, latitude, longitude, meridian, declination, extra = site
    case = (dial, latitude, longitude, meridian, declination, ["--date-lines", date_set] + extra)
    document = json.loads(run(dialplate, arguments_of(case) + ["--format", "json"]).stdout)
    height = document["nodus"]["height"]
    for more, accepted in ((-1.0, True), (1.0, False)):
        given = f"{height + more:.3f}"
        result = run(dialplate, arguments_of(case) + ["--nodus-height", given])
        check((result.returncode == 0) == accepted,
              f"{' '.join(arguments_of(case))} --nodus-height {given}: status {result.returncode}")
        if not accepted:
            check(b"--nodus-height" in result.stderr and result.stdout == b"",
                  f"--nodus-height {given}: {result.stderr}")
    # A height given is kept, and its curves are that nodus's.
    given = round(height * 0.8, 1)
    face, document = check_site_with(dialplate, case, given)
    check(abs(document["nodus"]["height"] - given) < 1e-9, f"--nodus-height {given} not kept")


def check_site_with(dialplate, case, height):
    result = run(dialplate, arguments_of(case) + ["--nodus-height", str(height)])
    document = json.loads(run(dialplate, arguments_of(case) +
                              ["--nodus-height", str(height), "--format", "json"]).stdout)
    return read_face(result.stdout), document


BASE = ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "120"]
def check_lowest_nodus(dialplate):
    """The lowest nodus itself is drawn at the height asked for (the heights refused are
    dialplate_refusals.py's)."""
    floor = run(dialplate, BASE + ["--date-lines", "signs", "--nodus-height", "5", "--year",
                                   "2026", "--format", "json"])
    check(floor.returncode == 0 and json.loads(floor.stdout)["nodus"]["height"] == 5.0,
          f"--nodus-height 5: status {floor.returncode} {floor.stderr}")


def check_months(dialplate, site):
    """Every check of a site, and a curve for each 1st the sun lights the plate on: where the
    level plates and south walls see the sun every day, all twelve."""
    drawn = check_site(dialplate, site, "months")
    if drawn is None:
        return
    face, _ = drawn
    plate_sees_every_day = site[0] == "horizontal" and abs(site[1]) < 60
    declinations = {d for d, _ in face["curves"]}
    if plate_sees_every_day:
        check(len(declinations) == 12, f"{site}: {len(declinations)} months' curves, not 12")
        check(sorted(face["labels"]) == sorted(f"1 {m}" for m in MONTH_NAMES),
              f"{site}: labels {face['labels']}")


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    stages = [
        ("every site, signs", lambda: [check_site(dialplate, s, "signs") for s in SITES]),
        ("the months at level plates and walls, both hemispheres",
         lambda: [check_months(dialplate, s) for s in MONTH_SITES]),
        ("every third site, solstices",
         lambda: [check_site(dialplate, s, "solstices") for s in SITES[::3]]),
        ("every fourth site, signs, a gnomon 4 mm thick",
         lambda: [check_site(dialplate, s, "signs", 4.0) for s in SITES[1::4]]),
        ("face lines where a curve ends short of them",
         lambda: [check_site(dialplate, *case) for case in FACE_PAST_CURVE]),
        ("the highest nodus", lambda: [check_highest(dialplate, s, "signs") for s in SITES[::9]]),
        ("the dial centre off the sheet", lambda: check_off_sheet(dialplate)),
        ("a large sheet", lambda: check_large_sheet(dialplate)),
        ("an upright style, a rod", lambda: [check_site(dialplate, s, "signs") for s in UPRIGHT]),
        ("the lowest nodus", lambda: check_lowest_nodus(dialplate)),
    ]

    def show_worst():
        for name, value in sorted(WORST.items()):
            print(f"  worst {name}: {value:.5f}")

    return run_stages(stages, summary=show_worst)


if __name__ == "__main__":
    sys.exit(main())
