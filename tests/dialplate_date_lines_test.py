#!/usr/bin/env python3
"""dialplate's date lines, nodus and thick gnomon against the independent vector model.

dialplate_date_lines_test.py BUILD_DIR: draws the sites of a broad table
(both hemispheres, horizontal plates and walls declining across -170..170)
with date lines, and checks each drawing against the vector model of
shadow_model.py, which shares nothing with the program's arithmetic:
- the dial's face is the dial's part of the sheet less the labels' room at
  its edges, widened to hold the lines of the same dial drawn without date
  lines (the plan's, as the manual states it); no point of any curve lies
  off it, and each piece that ends short of the sun's setting ends on its
  border;
- the nodus's shadow at each curve's declination falls on a drawn curve
  wherever it lies on the face while the sun lights the plate (above the
  horizon and in front of it: no height of the sun is cut), over the whole
  day in steps of half a degree of hour angle; and every point of every
  curve is where the shadow of the nodus falls when the sun stands at the
  curve's declination;
- every hour line of the dial without date lines is drawn, on the shadow of
  the style (or of its face's edge, with a thickness): between the two
  outermost curves it meets on the face, from the one it meets to the
  face's border, or meeting none as the plain dial draws it, cut to the
  face;
- the gnomon's triangle is the nodus's: TIP above FOOT by the height, FOOT
  on the substyle h / tan(SH) from the centre, circled when on the face;
- without --nodus-height the farther of the solstices' curves' points where
  the sun stands highest over the plate (the noon of a level plate) lies at
  80 % of the face's reach that way; a taller nodus is drawn or, when refused, casts no
  shadow of any curve on the face;
- a day whose curve is not on the face is named in the note on the sheet
  and in the JSON, with whether the sun lights the plate that day;
- each curve is labelled with its days, the signs the sun enters then and
  its declination ("21 Jun \u00b7 Cancer \u00b7 +23.44\u00b0");
- with --date-lines months, at level plates and walls in both hemispheres,
  each curve's declination is PyEphem's apparent declination of the sun
  (tests/model/ephem_sun.py) at 12:00 of the zone's standard time on the
  1st of a month of --year, within 0.001 degree, labelled with that day;
planes of any declination and reclination (the frame of
shadow_model.plane_frame) and the equatorial dial's face are held to the
same checks; and the lowest nodus drawn (the bad values of the new options are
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
# Planes of every declination and reclination, both hemispheres: (declination, reclination).
PLANES = [("planar", 40, 122, 120, (20, 30), []),
          ("planar", 51.5, 0, 0, (-35, 60), []),
          ("planar", 35, -139.7, -135, (160, 45), []),
          ("planar", -33.9, -18.4, -30, (170, 35), []),
          ("planar", -25, -28, -30, (-120, 20), ["--sun-time"]),
          ("planar", 45, 5, 0, (10, -25), []),
          ("planar", -40, -175, -180, (15, -30), []),
          ("planar", 60, -10, -15, (75, 80), ["--step", "30"]),
          ("planar", 20, 100, 105, (-60, 90), []),
          ("planar", -12, 47, 45, (0, 90), []),
          # the equatorial dial's upper faces, a rod square to the plate
          ("planar", 40, 0, 0, (180, 40), []),
          ("planar", -30, 0, 0, (0, 30), [])]

# The rules of the drawing, as its manual states them.
LABEL_ROOM = 9.0  # mm the dial's part keeps at its edges for the labels
GNOMON_ROW = CROSS_ARM - 2 * GNOMON_INSET  # mm: the triangle's height within its row
BAND_REACH = 0.8  # of the face's reach: the default nodus's band
LOWEST_NODUS = 5.0  # mm
DECLINATIONS = {"solstices": [23.44, 0.0, -23.44],
                "signs": [23.44, 20.15, 11.47, 0.0, -11.47, -20.15, -23.44]}
LABELS = {23.44: "21 Jun", 0.0: "equinoxes", -23.44: "21 Dec", 20.15: "21 May, 23 Jul",
          11.47: "20 Apr, 23 Aug", -11.47: "23 Oct, 19 Feb", -20.15: "22 Nov, 20 Jan"}
# The signs of the zodiac the sun enters on those days: at ecliptic longitudes 90 (Cancer),
# 60 and 120 (Gemini, Leo), 30 and 150, 0 and 180, 210 and 330, 240 and 300, 270.
SIGNS = {23.44: "Cancer", 20.15: "Gemini, Leo", 11.47: "Taurus, Virgo", 0.0: "Aries, Libra",
         -11.47: "Scorpio, Pisces", -20.15: "Sagittarius, Aquarius", -23.44: "Capricorn"}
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
ON_BORDER = 2e-3
# degrees: a sun this close to a bound lights the plate or not by a hair
NEAR_BOUND = 0.02
# mm: a shadow this close to the face's border is on it or not by a hair
NEAR_BORDER = 0.05
# degrees of hour angle between the model's suns along a day
DAY_STEP = 0.5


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


def hour_angle_of(minutes, hours):
    return (-minutes / 60 + hours) * 15


def lights(latitude, hour_angle, declination, normal):
    """True, False, or None when the sun is within a hair of a bound."""
    altitude, over = heights_of_sun(latitude, hour_angle, declination, normal)
    if abs(altitude) < NEAR_BOUND or abs(over) < NEAR_BOUND:
        return None
    return altitude > 0 and over > 0


def inside(box, p, margin=0.0):
    """Whether p lies within the box (left, top, right, bottom), by margin (mm) and more."""
    return (box[0] + margin <= p[0] <= box[2] - margin and
            box[1] + margin <= p[1] <= box[3] - margin)


def on_border(box, p):
    return inside(box, p, -ON_BORDER) and not inside(box, p, ON_BORDER)


def clipped(box, a, b):
    """The part of the segment a..b within the box, or None (Liang and Barsky's slabs)."""
    low, high = 0.0, 1.0
    for start, delta, lo, hi in ((a[0], b[0] - a[0], box[0], box[2]),
                                 (a[1], b[1] - a[1], box[1], box[3])):
        if delta == 0:
            if not lo <= start <= hi:
                return None
            continue
        t1, t2 = sorted(((lo - start) / delta, (hi - start) / delta))
        low, high = max(low, t1), min(high, t2)
    if low >= high:
        return None
    return ((a[0] + low * (b[0] - a[0]), a[1] + low * (b[1] - a[1])),
            (a[0] + high * (b[0] - a[0]), a[1] + high * (b[1] - a[1])))


def read_face(text):
    """The parts of a drawing the date lines concern."""
    import xml.etree.ElementTree as ElementTree
    root = ElementTree.fromstring(text)
    face = {"curves": [], "lines": [], "labels": [], "notes": [], "header": [], "foot": None,
            "gnomon": None}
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
            face["labels"].append((element.text, float(element.get("data-declination"))))
        elif tag == "text" and role == "date-note":
            face["notes"].append(element.text)
        elif tag == "text" and role == "left-out-note":
            face["left_out"] = element.text
        elif tag == "line" and role == "substyle":
            face["substyle"] = [float(element.get(k)) for k in ("x1", "y1", "x2", "y2")]
        elif tag == "text" and role == "site":
            face["header"].append(element.text)
        elif tag == "line" and role == "check-cross" and element.get("x1") == element.get("x2"):
            face["cross_top"] = min(float(element.get("y1")), float(element.get("y2")))
    face["sheet"] = (float(root.get("width")[:-2]), float(root.get("height")[:-2]))
    return face


def without_date_lines(options):
    """The options of the same dial drawn without date lines (nor a nodus)."""
    plain, skip = [], 0
    for k, option in enumerate(options):
        if skip:
            skip -= 1
        elif option in ("--date-lines", "--nodus-height"):
            skip = 1
        else:
            plain.append(option)
    return plain


def face_of(part, centre, plain_lines, height):
    """The dial's face by the manual's rule: the dial's part less LABEL_ROOM at its edges,
    widened to hold the centre and the plain dial's lines, within the part."""
    left, top, right, bottom = part
    box = [left + LABEL_ROOM, top + LABEL_ROOM, right - LABEL_ROOM, bottom - LABEL_ROOM]
    points = [centre] + [p for _, (x1, y1, x2, y2) in plain_lines for p in ((x1, y1), (x2, y2))]
    for x, y in points:
        box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    return (max(box[0], left), max(box[1], top), min(box[2], right), min(box[3], bottom))


class Plate:
    """A drawn site and the vector model's frame for it: what every check of a site reads."""

    def __init__(self, name, site, date_set, thickness, face, document, plain):
        dial, latitude, longitude, meridian, declination, extra = site
        self.name, self.face, self.document, self.plain = name, face, document, plain
        self.latitude, self.date_set, self.thickness = latitude, date_set, thickness
        if date_set == "months":
            self.labels = months_of(int(extra[extra.index("--year") + 1]), meridian)
        else:
            self.labels = {d: LABELS[d] for d in DECLINATIONS[date_set]}
        self.declinations = sorted(self.labels, reverse=True)
        self.set_declinations = list(self.declinations)
        self.step = step_of(extra)
        self.normal, self.right, self.up = plate_frame(dial, latitude, declination)
        self.hours = 0.0 if "--sun-time" in extra else correction_hours(longitude, meridian)
        self.height = document["nodus"]["height"]
        self.centre = (document["centre"]["x"], document["centre"]["y"])
        self.foot = (document["nodus"]["x"], document["nodus"]["y"])
        self.substyle, self.style_height = substyle_in_drawing(latitude, self.normal, self.right,
                                                               self.up)
        self.part = dial_part(*face["sheet"])
        self.box = face_of(self.part, self.centre, plain["lines"], self.height)

    def tolerance(self, p):
        """How far (mm) a point p of the sheet may be from the model's: ON_CURVE, and the
        nodus's height and FOOT as the JSON prints them, to 0.001 mm, whose shadow's error
        grows with the distance from FOOT."""
        return ON_CURVE + 0.0006 * (1 + math.dist(p, self.foot) / self.height)

    def shadow_of_nodus(self, hour_angle, declination):
        """Where the nodus's shadow falls from FOOT, in mm, or None."""
        return shadow_of_point(self.latitude, hour_angle, declination, self.normal, self.right,
                               self.up, self.height)

    def on_sheet(self, offset):
        return (self.foot[0] + offset[0], self.foot[1] + offset[1])

    def shadow_on_sheet(self, hour_angle, declination):
        offset = self.shadow_of_nodus(hour_angle, declination)
        return None if offset is None else self.on_sheet(offset)


def draw_site(dialplate, site, date_set, thickness, height=None):
    """The site drawn with its date lines (and thickness), as a Plate, or None if refused."""
    dial, latitude, longitude, meridian, declination, extra = site
    options = ["--date-lines", date_set] + extra
    if thickness:
        options += ["--gnomon-thickness", str(thickness)]
    if height is not None:
        options += ["--nodus-height", str(height)]
    case = (dial, latitude, longitude, meridian, declination, options)
    name = " ".join(arguments_of(case))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "gnomon.svg")
        result = run(dialplate, arguments_of(case) + ["--gnomon-sheet", path])
        if not check(result.returncode == 0, f"{name}: status {result.returncode} {result.stderr}"):
            return None
        face = read_face(result.stdout)
        face["gnomon_here"] = face["gnomon"] is not None
        if face["gnomon"] is None and os.path.exists(path):
            sheet = read_face(open(path, "rb").read())
            face["gnomon"], face["notch"] = sheet["gnomon"], sheet.get("notch")
            face["cut_away"] = sheet.get("cut_away")
    document = json.loads(run(dialplate, arguments_of(case) + ["--format", "json"]).stdout)
    plain_case = (dial, latitude, longitude, meridian, declination, without_date_lines(options))
    plain = run(dialplate, arguments_of(plain_case))
    if not check(plain.returncode == 0, f"{name}: without date lines, status {plain.returncode}"):
        return None
    plain_face = read_face(plain.stdout)
    plate = Plate(name, site, date_set, thickness, face, document, plain_face)
    plain_document = json.loads(run(dialplate, arguments_of(plain_case) +
                                    ["--format", "json"]).stdout)
    check(math.dist(plate.centre, (plain_document["centre"]["x"],
                                   plain_document["centre"]["y"])) < 2e-3,
          f"{name}: the centre moves from the plain dial's")
    return plate


def check_site(dialplate, site, date_set, thickness=0.0, height=None):
    """Every check of a site's date lines; the Plate, or None if refused."""
    plate = draw_site(dialplate, site, date_set, thickness, height)
    if plate is None:
        return None
    check_nodus(plate)
    check_substyle(plate)
    curves = check_curves(plate)
    check_shadow_on_curves(plate, curves)
    check_missing(plate, curves)
    check_hour_lines(plate, curves)
    return plate


# 1. The nodus: a notch on the style h above the base, h / tan SH from ROOT; FOOT on the
#    substyle; the triangle over the whole base.

def check_nodus(plate):
    name, foot, document = plate.name, plate.foot, plate.document
    circled = plate.face["foot"]
    if inside(plate.box, foot, ON_BORDER):
        check(circled is not None and math.dist(circled, foot) < 2e-3,
              f"{name}: FOOT {foot} on the face, circled at {circled}")
    elif not inside(plate.box, foot, -ON_BORDER):
        check(circled is None, f"{name}: FOOT {foot} off the face, circled")
    if plate.style_height > 89.99:
        return  # a rod (checked with the upright styles)
    if not check(plate.face["gnomon"] is not None, f"{name}: no triangle"):
        return
    rise = math.tan(math.radians(plate.style_height))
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


# 2. The substyle: from the centre, on the sheet, to FOOT or the face's border.

def check_substyle(plate):
    name, foot, centre = plate.name, plate.foot, plate.centre
    check(abs(plate.face["cross_top"] - plate.part[3]) < 2e-3,
          f"{name}: the gnomon's row starts at {plate.face['cross_top']}, not {plate.part[3]}")
    check(plate.document["nodus"]["centre_on_sheet"], f"{name}: the centre off the sheet")
    x1, y1, x2, y2 = plate.face["substyle"]
    check(math.hypot(x1 - centre[0], y1 - centre[1]) < 2e-3, f"{name}: substyle start")
    if plate.substyle == (0.0, 0.0):
        return  # a rod: no substyle
    # On to the style's end, or to where the face ends before it; FOOT on it where on the face.
    length = plate.document["gnomon"]["style_length"]
    end = (centre[0] + length * plate.substyle[0], centre[1] + length * plate.substyle[1])
    along = distance_to_line((x2, y2), centre, plate.substyle)
    check(along < 2e-3 and (math.dist((x2, y2), end) < 2e-3 or
                            math.dist(centre, (x2, y2)) < length),
          f"{name}: the substyle ends at {x2}, {y2}, not on the style's end {end} or before it")
    if inside(plate.box, foot):
        check(math.dist((x1, y1), foot) + math.dist(foot, (x2, y2)) -
              math.dist((x1, y1), (x2, y2)) < 2e-3, f"{name}: FOOT {foot} is off the substyle")
    else:
        along = distance_to_line((x2, y2), centre, plate.substyle)
        check(on_border(plate.box, (x2, y2)) and along < 2e-3,
              f"{name}: the substyle ends at {x2}, {y2}, not on the face's border")


# 3. The curves: on the face, finely traced, on the nodus's shadow, labelled.

def label_of(plate, d):
    """The label the manual gives the curve of d: its days, its signs, its declination."""
    degrees = ("+" if d > 0 else "") + f"{d:.2f}\u00b0"
    parts = [plate.labels[d]] + ([SIGNS[d]] if d in SIGNS and plate.date_set != "months" else [])
    return " \u00b7 ".join(parts + [degrees])


def check_curves(plate):
    """The curves by declination, each a list of pieces, once each piece is checked."""
    curves = {}
    for d, points in plate.face["curves"]:
        curves.setdefault(d, []).append(points)
        check_curve_piece(plate, d, points)
    drawn_as = {}
    texts = [text for text, _ in plate.face["labels"]]
    for d in curves:
        expected = expected_declination(plate, d)
        if not check(expected is not None, f"{plate.name}: a curve at {d}, of no day of the set"):
            continue
        drawn_as[expected] = d
        # The whole label, or where it finds no room the shorter ones (without the signs,
        # then the declination alone), or named in the note of what has no room.
        degrees = f"{d:+.2f}\u00b0".replace("+0.00", "0.00")
        left_out = plate.face.get("left_out", "")
        if plate.date_set == "months":
            check(any(t == degrees or (t.startswith(plate.labels[expected]) and
                                       t.endswith(degrees)) for t in texts) or
                  plate.labels[expected] in left_out,
                  f"{plate.name}: no label of {plate.labels[expected]}")
        else:
            label = label_of(plate, expected)
            parts = label.split(" \u00b7 ")
            forms = {label, f"{parts[0]} \u00b7 {parts[-1]}", parts[-1]}
            check(any(t in forms for t in texts) or label in left_out,
                  f"{plate.name}: no label {label!r} in {texts}")
    for text, _ in plate.face["labels"]:
        check(text.endswith("\u00b0"), f"{plate.name}: label {text!r}")
    # The hours are checked against the curves as drawn: a month's, printed to four decimals,
    # is within ON_EPHEMERIS of PyEphem's.
    plate.declinations = sorted((drawn_as.get(e, e) for e in plate.declinations), reverse=True)
    return curves


def check_curve_piece(plate, d, points):
    name = plate.name
    for p in points:
        if not check(inside(plate.box, p, -ON_BORDER),
                     f"{name}: curve {d} leaves the face {plate.box} at {p}"):
            break
    gaps = [math.dist(a, b) for a, b in zip(points, points[1:])]
    check(max(gaps) <= 2.0, f"{name}: curve {d} has points {max(gaps)} mm apart")
    for p in points:
        offset = (p[0] - plate.foot[0], p[1] - plate.foot[1])
        h, _ = sun_behind_shadow(plate.latitude, offset, plate.normal, plate.right, plate.up,
                                 plate.height)
        model = plate.shadow_of_nodus(h, d)
        miss = math.inf if model is None else math.dist(model, offset)
        worst("curve point from the nodus's shadow, mm", miss)
        if not check(miss < plate.tolerance(p), f"{name}: curve {d} point {p} is {miss} mm off"):
            break
    # Each end on the face's border, or where the sun sets while it lights the plate (or
    # none: a closed curve, where the sun circles the pole and lights the plate all day).
    closed = math.dist(points[0], points[-1]) < 2e-3
    for p in (points[0], points[-1]) if not closed else ():
        offset = (p[0] - plate.foot[0], p[1] - plate.foot[1])
        h, e = sun_behind_shadow(plate.latitude, offset, plate.normal, plate.right, plate.up,
                                 plate.height)
        altitude, _ = heights_of_sun(plate.latitude, h, e, plate.normal)
        check(on_border(plate.box, p) or abs(altitude) < 0.05,
              f"{name}: curve {d} ends at {p}, off the face's border, the sun {altitude} high")
    if d == 0.0:
        (ax, ay), (bx, by) = points[0], points[-1]
        bend = max(distance_to_line(p, (ax, ay), (bx - ax, by - ay)) for p in points)
        check(bend < ON_CURVE, f"{name}: the equinox line bends by {bend} mm")


def day_on_face(plate, d):
    """The model's nodus shadows of the day d on the face while the sun lights the plate,
    clear of the border and of the bounds by a hair: (hour angle, point on the sheet)."""
    found = []
    steps = int(360 / DAY_STEP)
    for k in range(steps):
        h = -180 + k * DAY_STEP
        if not lights(plate.latitude, h, d, plate.normal):
            continue
        p = plate.shadow_on_sheet(h, d)
        if p is not None and inside(plate.box, p, NEAR_BORDER):
            found.append((h, p))
    return found


def check_shadow_on_curves(plate, curves):
    """The nodus's shadow at each curve's declination falls on a drawn curve wherever it lies
    on the face while the sun lights the plate."""
    for d in plate.declinations:
        for h, p in day_on_face(plate, d):
            miss = min((distance_to_polyline(p, piece) for piece in curves.get(d, [])),
                       default=math.inf)
            worst("nodus's shadow on the face from its curve, mm", miss)
            if not check(miss < plate.tolerance(p), f"{plate.name}: the shadow of {d} at H={h:.2f}, {p}, "
                                          f"is {miss} mm from its curve"):
                break


def lit_ever(plate, d):
    return any(lights(plate.latitude, -180 + k * DAY_STEP, d, plate.normal)
               for k in range(int(360 / DAY_STEP)))


def check_missing(plate, curves):
    """A day of the set with no curve on the face is named on the sheet and in the JSON."""
    listed = {round(entry["declination"], 4): entry
              for entry in plate.document.get("date_lines_off_face", [])}
    noted = " ".join(plate.face["notes"] + plate.face["header"])
    for d in plate.declinations:
        if d in curves:
            check(round(d, 4) not in listed, f"{plate.name}: {d} drawn and listed off the face")
            continue
        entry = listed.get(round(d, 4))
        if not check(entry is not None, f"{plate.name}: no curve of {d}, and none listed"):
            continue
        check(entry["label"] == plate.labels[d] and plate.labels[d] in noted or
              " date lines not on this face" in noted,
              f"{plate.name}: {plate.labels[d]} off the face, not named: {noted!r}")
        check(entry["lit"] == lit_ever(plate, d) or any(
            abs(heights_of_sun(plate.latitude, -180 + k * DAY_STEP, d, plate.normal)[i]) < 0.5
            for k in range(int(360 / DAY_STEP)) for i in (0, 1)),
              f"{plate.name}: {d} lit {entry['lit']}")


# 4. The hour lines: the plain dial's all, on their shadows, between the curves on the face.

def check_hour_lines(plate, curves):
    drawn, plain = {}, {}
    for minutes, ends in plate.face["lines"]:
        drawn.setdefault(minutes, []).append(ends)
    for minutes, ends in plate.plain["lines"]:
        plain.setdefault(minutes, []).append(ends)
    check(set(drawn) <= set(plain),
          f"{plate.name}: lines {sorted(set(drawn) - set(plain))} the plain dial does not draw")
    for minutes in plain:
        check_hour(plate, drawn, plain, minutes)


def curves_met(plate, hour_angle):
    """The declinations whose curves the line of the hour meets on the face (the nodus's
    shadow on the face, the sun lighting the plate), and whether any is within a hair."""
    met, ambiguous = [], False
    for d in plate.declinations:
        lit = lights(plate.latitude, hour_angle, d, plate.normal)
        ambiguous |= lit is None
        if not lit:
            continue
        p = plate.shadow_on_sheet(hour_angle, d)
        if p is None or not inside(plate.box, p, -NEAR_BORDER):
            continue
        ambiguous |= not inside(plate.box, p, NEAR_BORDER)
        met.append(d)
    return met, ambiguous


def band_on_face(plate, hour_angle):
    """The first and last declinations within the set's whose shadow at the hour lies on the
    face while the sun lights the plate (one run), by sampling and bisection."""
    low, high = plate.declinations[-1], plate.declinations[0]

    def ok(d):
        altitude, over = heights_of_sun(plate.latitude, hour_angle, d, plate.normal)
        if not (altitude > 0 and over > 0):
            return False
        p = plate.shadow_on_sheet(hour_angle, d)
        return p is not None and inside(plate.box, p)

    steps = 940
    samples = [low + (high - low) * i / steps for i in range(steps + 1)]
    good = [d for d in samples if ok(d)]
    if not good:
        return None

    def edge(inside_d, outside_d):
        for _ in range(60):
            middle = (inside_d + outside_d) / 2
            if ok(middle):
                inside_d = middle
            else:
                outside_d = middle
        return inside_d

    first, last = good[0], good[-1]
    if first > low:
        first = edge(first, first - (high - low) / steps)
    if last < high:
        last = edge(last, last + (high - low) / steps)
    return first, last


def expected_thin(plate, minutes, plain_segment):
    """Where the thin line of the hour runs, nearer end first, or None when ambiguous."""
    hour_angle = hour_angle_of(minutes, plate.hours)
    met, ambiguous = curves_met(plate, hour_angle)
    if ambiguous:
        return None
    if len(met) >= 2:
        days = [met[0], met[-1]]
    elif met:
        days = band_on_face(plate, hour_angle)
        if days is None:
            return None
    else:
        x1, y1, x2, y2 = plain_segment
        # the plain line, its tick's start taken back to the centre's end
        start = plate.centre if is_tick(minutes) else (x1, y1)
        return clipped(plate.box, start, (x2, y2))
    ends = [plate.shadow_on_sheet(hour_angle, d) for d in days]
    return tuple(sorted(ends, key=lambda e: math.dist(e, plate.centre)))


def shadow_of_hour(plate, hour_angle):
    """The style's shadow's SVG direction at the hour, on a day the sun lights the plate then
    (the same on every such day), or None when it never does."""
    for k in range(95):
        d = -23.44 + k * 0.5
        altitude, over = heights_of_sun(plate.latitude, hour_angle, d, plate.normal)
        if altitude > 0 and over > 0:
            return shadow_in_drawing(plate.latitude, hour_angle, d, plate.normal, plate.right,
                                     plate.up)
    return None


def check_hour(plate, drawn, plain, minutes):
    hour_angle = hour_angle_of(minutes, plate.hours)
    if not plate.thickness:
        reach = expected_thin(plate, minutes, plain[minutes][0])
        if reach is None:
            return  # within a hair of a bound
        if math.dist(*reach) < 0.6:
            # a dot between its curves: drawn all the same, its ends the program's
            check(minutes in drawn, f"{plate.name}: M={minutes}, a dot, is not drawn")
            return
        if not check(minutes in drawn, f"{plate.name}: M={minutes}, drawn by the plain dial, "
                                       f"is not drawn; it runs {reach}"):
            return
        (segment,) = drawn[minutes]
        shadow = shadow_of_hour(plate, hour_angle)
        if shadow is not None:
            check_on_shadow(plate, minutes, segment, shadow, 0)
        x1, y1, x2, y2 = segment
        start = drawn_part(minutes, reach[0], reach[1])
        miss = max(math.hypot(x1 - start[0], y1 - start[1]) / plate.tolerance(start),
                   math.hypot(x2 - reach[1][0], y2 - reach[1][1]) / plate.tolerance(reach[1]))
        worst("hour line's ends from the model's, in tolerances", miss)
        check(miss < 1, f"{plate.name}: M={minutes} runs {segment}, not {reach}")
        return
    # A thick gnomon: each face's line of the plain dial, on its face edge's shadow, on the face.
    shadow = shadow_of_hour(plate, hour_angle)
    if shadow is None:
        return
    side = face_side(plate.substyle, shadow)
    lines = drawn.get(minutes, [])
    # Left out only where the thin line's reach is a dot (a face's line, the thickness's
    # half to the side, may then miss its curves).
    thin = expected_thin(plate, minutes, plain[minutes][0])
    dot = thin is None or math.dist(*thin) < 0.6 + plate.thickness
    check(len(lines) <= len(plain[minutes]) and (lines or dot),
          f"{plate.name}: M={minutes} drawn {len(lines)} times, the plain dial "
          f"{len(plain[minutes])}")
    for segment in lines:
        check_on_shadow(plate, minutes, segment, shadow, side)
        for p in (segment[:2], segment[2:]):
            check(inside(plate.box, p, -ON_BORDER), f"{plate.name}: M={minutes} leaves the face")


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


# 5. The nodus's height: the default's band at 80 % of the face's reach; taller ones.

def nearest_point(plate, d, height):
    """Of the day d's shadows of a nodus `height` high (its FOOT where the drawing's is for
    that height), the one where the sun stands highest over the plate while it lights it."""
    best = None
    for k in range(int(360 / 0.05)):
        h = -180 + k * 0.05
        altitude, over = heights_of_sun(plate.latitude, h, d, plate.normal)
        if altitude > 0 and over > 0 and (best is None or over > best[0]):
            best = (over, h)
    if best is None:
        return None
    offset = shadow_of_point(plate.latitude, best[1], d, plate.normal, plate.right, plate.up,
                             height)
    base = height / math.tan(math.radians(plate.style_height))
    return (plate.centre[0] + base * plate.substyle[0] + offset[0],
            plate.centre[1] + base * plate.substyle[1] + offset[1])


def reach_of(box, origin, direction):
    """How far the ray from origin along the unit direction runs within the box."""
    far = clipped(box, origin, (origin[0] + 1e5 * direction[0], origin[1] + 1e5 * direction[1]))
    return 0.0 if far is None else math.dist(origin, far[1])


def share_of_reach(plate, point):
    """How far a point lies from the centre, as a part of the face's reach that way."""
    length = math.dist(point, plate.centre)
    direction = ((point[0] - plate.centre[0]) / length, (point[1] - plate.centre[1]) / length)
    return length / reach_of(plate.box, plate.centre, direction)


def check_default_height(plate):
    """The farther solstice's point nearest FOOT at about 80 % of the face's reach that way; or,
    where that would take a nodus under the lowest, the lowest nodus that sets another curve's
    point so; unless the height is the lowest or the triangle's row holds no more."""
    longest = plate.face["sheet"][0] - 2 * 10.0 - 60.0 - 2 * GNOMON_INSET
    capped = plate.height >= longest * math.tan(math.radians(plate.style_height)) - 0.01
    if plate.height <= LOWEST_NODUS + 1e-9 or capped:
        return
    # The solstices' (the set's outermost days'), or every lit day's when neither is lit.
    outermost = [plate.set_declinations[0], plate.set_declinations[-1]]
    points = [p for p in (nearest_point(plate, d, plate.height) for d in outermost)
              if p is not None]
    every = [p for p in (nearest_point(plate, d, plate.height) for d in plate.set_declinations)
             if p is not None]
    far = max(points or every, key=lambda p: math.dist(p, plate.centre))
    share = share_of_reach(plate, far)
    if 0.7 <= share <= BAND_REACH + 0.005:
        worst("default band's reach from 80 % of the face's", abs(share - BAND_REACH))
        return
    # The farther solstice's point at 80 % would need a nodus under the lowest (its share
    # then is that much more); another curve's is at 80 %, and none beyond it could be.
    shares = [share_of_reach(plate, p) for p in every]
    check(share * LOWEST_NODUS / plate.height > BAND_REACH and
          any(0.7 <= x <= BAND_REACH + 0.005 for x in shares) and
          all(x * LOWEST_NODUS / plate.height > BAND_REACH for x in shares
              if x > BAND_REACH + 0.005),
          f"{plate.name}: the band's point at {share:.3f} of the face's reach, the curves' at "
          f"{[round(x, 3) for x in shares]}")


def check_taller(dialplate, site, date_set):
    """A taller nodus is drawn, its curves cut at the face, or refused only when the model
    casts no curve's shadow on its face."""
    plate = check_site(dialplate, site, date_set)
    if plate is None:
        return
    check_default_height(plate)
    for factor in (1.6, 3.0, 8.0):
        height = round(plate.height * factor, 2)
        dial, latitude, longitude, meridian, declination, extra = site
        case = (dial, latitude, longitude, meridian, declination,
                ["--date-lines", date_set, "--nodus-height", str(height)] + extra)
        result = run(dialplate, arguments_of(case))
        if result.returncode == 0:
            check_site(dialplate, site, date_set, height=height)
            continue
        message = result.stderr.decode()
        check(result.returncode == 2 and message.startswith("dialplate: --nodus-height: ") and
              "at most" in message and result.stdout == b"",
              f"{plate.name} --nodus-height {height}: {message!r}")
        taller = Plate(plate.name, site, date_set, 0.0, plate.face,
                       dict(plate.document, nodus=dict(plate.document["nodus"], height=height)),
                       plate.plain)
        base = height / math.tan(math.radians(plate.style_height))
        taller.foot = (plate.centre[0] + base * plate.substyle[0],
                       plate.centre[1] + base * plate.substyle[1])
        longest = plate.face["sheet"][0] - 2 * 10.0 - 60.0 - 2 * GNOMON_INSET
        if base > longest:
            continue  # the triangle longer than its row
        on_face = [d for d in plate.set_declinations if day_on_face(taller, d)]
        check(not on_face, f"{plate.name}: --nodus-height {height} refused, but the curves of "
                           f"{on_face} fall on the face")


def check_large_sheet(dialplate):
    """On a large sheet the nodus may stand higher than the triangle's row: the triangle, at
    true size, then takes its room off the dial's part."""
    site = ("vertical", 51.5, 0, 0, 0, ["--paper", "600x800"])
    plate = check_site(dialplate, site, "signs")
    if plate is None:
        return
    check(plate.height > GNOMON_ROW, f"a nodus of {plate.height} mm on a sheet of 600 x 800")
    root, _, tip = plate.face["gnomon"]
    lowest = max(p[1] for _, points in plate.face["curves"] for p in points)
    if plate.face.get("gnomon_here"):
        check(lowest < min(root[1], tip[1]) - 4 or all(
                  not (min(root[0], tip[0]) <= p[0] <= max(root[0], tip[0]) and
                       min(root[1], tip[1]) <= p[1] <= max(root[1], tip[1]))
                  for _, points in plate.face["curves"] for p in points),
              f"the curves reach {lowest}, into the triangle at {root}..{tip}")


def step_of(extra):
    return int(extra[extra.index("--step") + 1]) if "--step" in extra else 60


BASE = ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "120"]
def check_lowest_nodus(dialplate):
    """The lowest nodus itself is drawn at the height asked for (the heights refused are
    dialplate_refusals.py's)."""
    floor = run(dialplate, BASE + ["--date-lines", "signs", "--nodus-height", "5", "--year",
                                   "2026", "--format", "json"])
    check(floor.returncode == 0 and json.loads(floor.stdout)["nodus"]["height"] == 5.0,
          f"--nodus-height 5: status {floor.returncode} {floor.stderr}")


def check_london(dialplate):
    """London's level A4 dial with the signs and summer time keeps every hour line of the
    plain dial, 4, 5, 19 and 20 among them."""
    site = ("horizontal", 51.5, 0, 0, None, ["--summer-time", "--year", "2026"])
    plate = check_site(dialplate, site, "signs")
    if plate is None:
        return
    drawn = {m for m, _ in plate.face["lines"]}
    plain = {m for m, _ in plate.plain["lines"]}
    check(plain == drawn, f"London: the plain dial's {sorted(plain - drawn)} not drawn")
    check({-480, -420, 420, 480} <= drawn, f"London: 4, 5, 19, 20 h not all drawn: {drawn}")


def check_far_north(dialplate):
    """At latitude 66 the December sun stands half a degree high at noon: its shadow falls far
    off the face, and the sheet says so; the equinox line then spreads the band."""
    site = ("horizontal", 66, 0, 0, None, ["--year", "2026"])
    plate = check_site(dialplate, site, "solstices")
    if plate is None:
        return
    check_default_height(plate)
    check(plate.height > LOWEST_NODUS, f"latitude 66: a nodus of {plate.height}")
    check(-23.44 not in {d for d, _ in plate.face["curves"]}, "latitude 66: a December curve")
    check(any("21 Dec" in note for note in plate.face["notes"]),
          f"latitude 66: the note {plate.face['notes']}")
    listed = plate.document.get("date_lines_off_face", [])
    check([(e["label"], e["lit"]) for e in listed] == [("21 Dec", True)],
          f"latitude 66: off the face {listed}")


def check_months(dialplate, site):
    """Every check of a site, and a curve for each 1st the sun lights the plate on: where the
    level plates see the sun every day, all twelve."""
    plate = check_site(dialplate, site, "months")
    if plate is None:
        return
    plate_sees_every_day = site[0] == "horizontal" and abs(site[1]) < 60
    declinations = {d for d, _ in plate.face["curves"]}
    if plate_sees_every_day:
        check(len(declinations) == 12, f"{site}: {len(declinations)} months' curves, not 12")
        days = {text.split(" \u00b7 ")[0] for text, _ in plate.face["labels"]}
        check(days == {f"1 {m}" for m in MONTH_NAMES}, f"{site}: labels {days}")


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    stages = [
        ("every site, signs", lambda: [check_site(dialplate, s, "signs") for s in SITES]),
        ("London keeps the plain dial's hours", lambda: check_london(dialplate)),
        ("latitude 66: the December curve off the face, named",
         lambda: check_far_north(dialplate)),
        ("the months at level plates and walls, both hemispheres",
         lambda: [check_months(dialplate, s) for s in MONTH_SITES]),
        ("every third site, solstices",
         lambda: [check_site(dialplate, s, "solstices") for s in SITES[::3]]),
        ("every fourth site, signs, a gnomon 4 mm thick",
         lambda: [check_site(dialplate, s, "signs", 4.0) for s in SITES[1::4]]),
        ("face lines where a curve ends short of them",
         lambda: [check_site(dialplate, *case) for case in FACE_PAST_CURVE]),
        ("the default nodus, and taller ones",
         lambda: [check_taller(dialplate, s, "signs") for s in SITES[::7]]),
        ("a large sheet", lambda: check_large_sheet(dialplate)),
        ("an upright style, a rod", lambda: [check_site(dialplate, s, "signs") for s in UPRIGHT]),
        ("planes of any declination and reclination, signs",
         lambda: [check_site(dialplate, s, "signs") for s in PLANES]),
        ("planes, solstices, a gnomon 3 mm thick",
         lambda: [check_site(dialplate, s, "solstices", 3.0) for s in PLANES[:10:2]]),
        ("planes, the months", lambda: [check_site(dialplate, s, "months")
                                        for s in [(*p[:5], p[5] + ["--year", "2027"])
                                                  for p in PLANES[1:10:3]]]),
        ("the lowest nodus", lambda: check_lowest_nodus(dialplate)),
    ]

    def show_worst():
        for name, value in sorted(WORST.items()):
            print(f"  worst {name}: {value:.5f}")

    return run_stages(stages, summary=show_worst)


if __name__ == "__main__":
    sys.exit(main())
