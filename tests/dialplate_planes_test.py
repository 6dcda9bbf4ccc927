#!/usr/bin/env python3
"""dialplate on planes of any declination and reclination, against a real ephemeris.

dialplate_planes_test.py BUILD_DIR draws planes of random declination
(-180..180) and reclination (-90..90) at random sites in both hemispheres,
the named planes that have a centre (the equatorial dial's two faces), and
level plates and walls, and holds each to a model that shares nothing with
the program: the sun's direction from PyEphem (tests/model/ephem_sun.py:
its altitude and azimuth at an instant of UTC), the style a line through
the dial centre along the earth's axis, its shadow the point where the
line from the style's point along the sun meets the face.
- The frame: the JSON's plate_frame is the closed form of the declination
  D and the reclination R: the normal at azimuth 180 + D (north through
  east) and altitude R, the page's right level, its up the normal crossed
  with its right; for the named planes, the equatorial faces' normals are
  the poles (the upper the elevated one), the polar plane's holds the axis.
- The style: its point is the dial centre on the face, its direction the
  earth's axis in the sheet's axes, pointing out of the face.
- The lines: for every whole hour and every 3rd day of 2027, at the UTC
  instant of that clock time (the zone's standard time at the meridian
  given, the equation of time from PyEphem), while the sun stands above
  the horizon and in front of the face, the line of that hour is drawn and
  the style's shadow passes within 0.25 mm of its end, on its side of the
  centre; a whole hour at which the sun never lights the face is not drawn.
- A plane at reclination 0 draws the wall of its declination, and a plane
  facing south at reclination 90 the level plate (north of the equator),
  to within the printed thousandth; horizontal and vertical JSON name their
  dial as before.
- The equatorial dial is two plates: two tables in the JSON ("faces"), two
  sheets side by side in the SVG, two pages in the PDF; at a pole, where
  the lower face is never lit, the upper alone.
Refused planes are counted: a random plane may be refused only as the model
says (the style within 1e-5 of the face, or a face never lit).
"""
import json
import math
import os
import random
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import SVG, run  # noqa: E402
from shadow_model import single  # noqa: E402
from ephem_sun import sun_in_sky, sun_of_date  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

YEAR = 2027
DAY_STEP = 3
# mm: the style's shadow from a line's end (the drawing is printed to 0.001 mm).
ON_LINE = 0.25
# mm: a plane drawn as the wall or the level plate it is.
SAME_DRAWING = 0.002
# A sun this close to the horizon or to the face's plane lights it or not by a hair.
MARGIN = math.sin(math.radians(0.5))
FRAME = 1e-9
RANDOM_PLANES = 64
WORST = {}
COUNTS = {}


def worst(name, value):
    WORST[name] = max(WORST.get(name, 0.0), value)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def plane_normal(declination, reclination):
    a, r = math.radians(180.0 + declination), math.radians(reclination)
    return (math.sin(a) * math.cos(r), math.cos(a) * math.cos(r), math.sin(r))


def frame_of_normal(normal, declination):
    """The page's right (level) and up for a face of that normal; a level face's right is the
    limit of a tilted one's, level and square to the azimuth it faces."""
    a = math.radians(180.0 + declination)
    right = (-math.cos(a), math.sin(a), 0.0)
    return right, cross(normal, right)


def earth_axis(latitude):
    f = math.radians(latitude)
    return (0.0, math.cos(f), math.sin(f))


def sun_vector(azimuth, altitude):
    a, h = math.radians(azimuth), math.radians(altitude)
    return (math.sin(a) * math.cos(h), math.cos(a) * math.cos(h), math.sin(h))


def equation_of_time_table():
    """Minutes, apparent less mean, at 0h UTC of every day from the day before the year on."""
    return [sun_of_date(YEAR, 1, 1, 24.0 * n)[1] for n in range(-1, 368)]


EQUATION = []


def equation_at(hours):
    """The equation of time at UTC hours from the year's start, interpolated."""
    k = hours / 24.0 + 1.0
    i = int(math.floor(k))
    return EQUATION[i] + (k - i) * (EQUATION[i + 1] - EQUATION[i])


def utc_hours(day, minutes, meridian, longitude, sun_time):
    """The UTC instant (hours from the year's start) at which the dial should read its line of
    minutes from noon on day (0-based) of the year: the zone's standard time at the meridian
    given, or with --sun-time the site's apparent solar time."""
    base = 24.0 * day + 12.0 + minutes / 60.0 + (longitude if sun_time else meridian) / 15.0
    hours = base
    for _ in range(3):
        hours = base - equation_at(hours) / 60.0
    return hours


class Plane:
    """A plane drawn, with the model's frame for it."""

    def __init__(self, name, site, normal, right, up, document):
        self.name, self.document = name, document
        self.latitude, self.longitude, self.meridian, self.sun_time = site
        self.normal, self.right, self.up = normal, right, up
        self.centre = (document["centre"]["x"], document["centre"]["y"])
        self.lines = {}
        for row in document["lines"]:
            self.lines.setdefault(row["minutes"], (row["x"], row["y"]))


def arguments_for(site):
    latitude, longitude, meridian, sun_time = site
    return (["--latitude", repr(latitude), "--longitude", repr(longitude), "--meridian",
             repr(meridian), "--year", str(YEAR), "--format", "json"] +
            (["--sun-time"] if sun_time else []))


def check_frame(name, frame, normal, right, up):
    for key, expected in (("normal", normal), ("right", right), ("up", up)):
        got = frame[key]
        off = max(abs(g - e) for g, e in zip(got, expected))
        worst("frame from the closed form", off)
        check(off < FRAME, f"{name}: plate_frame {key} {got}, the closed form {expected}")


def check_style(plane):
    """The style's point is the centre on the face, its direction the axis, out of the face."""
    style = plane.document["style"]
    point, direction = style["point"], style["direction"]
    check(math.dist(point, (*plane.centre, 0.0)) < 1e-9,
          f"{plane.name}: the style's point {point}, not the centre {plane.centre}")
    axis = earth_axis(plane.latitude)
    if dot(axis, plane.normal) < 0:
        axis = tuple(-x for x in axis)
    expected = (dot(axis, plane.right), -dot(axis, plane.up), dot(axis, plane.normal))
    off = max(abs(a - b) for a, b in zip(direction, expected))
    worst("style direction from the axis", off)
    check(off < FRAME, f"{plane.name}: the style's direction {direction}, the axis {expected}")


def shadow_direction(plane, sun):
    """The style's shadow from the centre, as a sheet offset (x right, y down): the shadow of
    the style's point one unit out, where its line toward the sun's opposite meets the face."""
    axis = earth_axis(plane.latitude)
    if dot(axis, plane.normal) < 0:
        axis = tuple(-x for x in axis)
    t = dot(axis, plane.normal) / dot(sun, plane.normal)
    shadow = tuple(a - t * s for a, s in zip(axis, sun))
    return dot(shadow, plane.right), -dot(shadow, plane.up)


def check_lines(plane):
    """Every lit instant of every whole hour on its line; no whole hour drawn that is never lit."""
    lit_hours = set()
    for minutes in range(-720, 720, 60):
        for day in range(0, 365, DAY_STEP):
            hours = utc_hours(day, minutes, plane.meridian, plane.longitude, plane.sun_time)
            azimuth, altitude = sun_in_sky(YEAR, 1, 1, hours, plane.latitude, plane.longitude, 0)
            sun = sun_vector(azimuth, altitude)
            over = dot(sun, plane.normal)
            if sun[2] <= 0 or over <= 0:
                continue
            lit_hours.add(minutes)
            if sun[2] < MARGIN or over < MARGIN:
                continue
            COUNTS["lit instants"] = COUNTS.get("lit instants", 0) + 1
            end = plane.lines.get(minutes)
            if not check(end is not None,
                         f"{plane.name}: {minutes} lit on day {day} (altitude {altitude:.2f}) "
                         "but not drawn"):
                break
            u = shadow_direction(plane, sun)
            v = (end[0] - plane.centre[0], end[1] - plane.centre[1])
            length = math.hypot(*u)
            off = abs(u[0] * v[1] - u[1] * v[0]) / length
            worst("line end from the style's shadow, mm", off)
            check(off < ON_LINE and dot(u, v) > 0,
                  f"{plane.name}: line {minutes} ends {off:.3f} mm from the shadow on day {day}"
                  f"{'' if dot(u, v) > 0 else ', on the other side of the centre'}")
    for minutes in plane.lines:
        if minutes % 60 == 0:
            check(minutes in lit_hours or near_never(plane, minutes),
                  f"{plane.name}: line {minutes} drawn, but the sun never lights it")


def near_never(plane, minutes):
    """True when the sun at that hour comes within a degree of lighting the face on some day (a
    day the sampling skipped, or the year's extreme declination)."""
    for day in range(0, 365):
        hours = utc_hours(day, minutes, plane.meridian, plane.longitude, plane.sun_time)
        azimuth, altitude = sun_in_sky(YEAR, 1, 1, hours, plane.latitude, plane.longitude, 0)
        sun = sun_vector(azimuth, altitude)
        if sun[2] > -0.02 and dot(sun, plane.normal) > -0.02:
            return True
    return False


def random_site(rng):
    latitude = round(rng.uniform(3.0, 66.0), 2) * rng.choice((1, -1))
    longitude = round(rng.uniform(-180.0, 180.0), 2)
    meridian = 15.0 * round(longitude / 15.0)
    return latitude, longitude, meridian, rng.random() < 0.2


def random_planes():
    rng = random.Random(2027)
    planes = []
    for _ in range(RANDOM_PLANES):
        declination = round(rng.uniform(-180.0, 180.0), 2)
        reclination = round(rng.uniform(-90.0, 90.0), 2)
        planes.append((random_site(rng), declination, reclination))
    # the ends of the reclination's range, and the quarters of the declination's
    for site, d, r in [((40.0, 122.0, 120.0, False), 90.0, 45.0),
                       ((-33.87, -151.21, -150.0, False), -90.0, -30.0),
                       ((51.5, 0.0, 0.0, False), 180.0, 90.0),
                       ((-20.0, -30.0, -30.0, True), 45.0, 90.0),
                       ((10.0, 5.0, 0.0, False), 180.0, -45.0)]:
        planes.append((site, d, r))
    return planes


REFUSED = []


def check_planes(dialplate):
    drawn = 0
    for site, declination, reclination in random_planes():
        name = f"plane D {declination} R {reclination} at {site}"
        result = run(dialplate, ["--dial", "planar", "--declination", repr(declination),
                                 "--reclination", repr(reclination)] + arguments_for(site))
        # the declination stored at single width, as the program stores it
        normal = plane_normal(single(declination), reclination)
        right, up = frame_of_normal(normal, single(declination))
        if result.returncode != 0:
            REFUSED.append(name)
            words = result.stderr.decode()
            in_face = abs(dot(earth_axis(site[0]), normal)) < 1e-5
            check(("style lies in the plate" in words and in_face) or "never" in words,
                  f"{name}: refused, {words!r}")
            continue
        drawn += 1
        document = json.loads(result.stdout)
        check(document["dial"] == "planar" and
              document["site"]["reclination"] == reclination, f"{name}: the JSON's dial and site")
        check_frame(name, document["plate_frame"], normal, right, up)
        plane = Plane(name, site, normal, right, up, document)
        check_style(plane)
        check_lines(plane)
    check(drawn >= 60, f"only {drawn} planes drawn")


EQUATORIAL_SITES = [(40.0, 122.0, 120.0, False), (-33.87, -151.21, -150.0, False),
                    (0.0, 10.0, 15.0, True), (65.0, -25.0, -30.0, False)]


def check_equatorial(dialplate):
    """Both faces: the upper's normal the elevated pole, the lower's the other; each face's
    lines on the style's shadow, which stands square to it."""
    for site in EQUATORIAL_SITES:
        name = f"equatorial at {site}"
        result = run(dialplate, ["--dial", "equatorial"] + arguments_for(site))
        if not check(result.returncode == 0, f"{name}: status {result.returncode}"):
            continue
        faces = json.loads(result.stdout)["faces"]
        check([f["face"] for f in faces] == ["upper", "lower"], f"{name}: faces {faces[0].keys()}")
        axis = earth_axis(site[0])
        elevated = axis if site[0] >= 0 else tuple(-x for x in axis)
        for face, sign in zip(faces, (1, -1)):
            normal = tuple(sign * x for x in elevated)
            # facing the elevated pole's azimuth (north in the north), or the other
            declination = 180.0 if (site[0] >= 0) == (sign > 0) else 0.0
            right, up = frame_of_normal(normal, declination)
            label = f"{name}, {face['face']} face"
            check_frame(label, face["plate_frame"], normal, right, up)
            check(abs(face["style"]["height"] - 90.0) < 1e-9, f"{label}: the style not square")
            plane = Plane(label, site, normal, right, up, face)
            check_style(plane)
            check_lines(plane)


def check_named_frames(dialplate):
    """A polar plane holds the axis and faces the equator: a parallel-line dial, its
    style over the face along the axis; east and west are the walls of declination
    -90 and 90, drawn alike."""
    for site in [(40.0, 122.0, 120.0, False), (-33.87, -151.21, -150.0, False)]:
        svg = [a for a in arguments_for(site) if a != "json"] + ["svg"]
        for dial, declination in (("east", "-90"), ("west", "90")):
            a = run(dialplate, ["--dial", dial] + svg)
            b = run(dialplate, ["--dial", "vertical", "--declination", declination] + svg)
            check(a.returncode == 0 and (a.stdout, a.stderr) == (b.stdout, b.stderr),
                  f"--dial {dial} at {site} is not the wall of declination {declination}")
        polar = run(dialplate, ["--dial", "polar"] + arguments_for(site))
        check(polar.returncode == 0, f"polar at {site}: {polar.returncode} {polar.stderr!r}")
        if polar.returncode != 0:
            continue
        table = json.loads(polar.stdout)
        style = table["style"]
        # Square to the face's normal and to the pole: the face holds the axis.
        normal = table["plate_frame"]["normal"]
        pole = (0.0, math.cos(math.radians(site[0])), math.sin(math.radians(site[0])))
        check(abs(sum(n * p for n, p in zip(normal, pole))) < 1e-9,
              f"polar at {site}: the face's normal {normal} leaves the axis")
        check(style["point"][2] > 0 and abs(style["direction"][2]) < 1e-9,
              f"polar at {site}: the style {style} is not over and along the face")
        directions = {r["direction"] for r in table["lines"]}
        check(len(directions) == 1, f"polar at {site}: lines not parallel, {directions}")


def check_same_as_plate_and_wall(dialplate):
    """Reclination 0 draws the wall, 90 facing south the level plate, line for line."""
    cases = [(["--dial", "vertical", "--declination", "30"], ["30", "0"]),
             (["--dial", "vertical", "--declination", "-140"], ["-140", "0"]),
             (["--dial", "vertical", "--declination", "0"], ["0", "0"]),
             (["--dial", "horizontal"], ["0", "90"])]
    for site in [(40.0, 122.0, 120.0, False), (51.5, 0.0, 0.0, True), (12.5, -77.6, -75.0, False)]:
        for given, (declination, reclination) in cases:
            a = json.loads(run(dialplate, given + arguments_for(site)).stdout)
            b = json.loads(run(dialplate, ["--dial", "planar", "--declination", declination,
                                           "--reclination", reclination] +
                               arguments_for(site)).stdout)
            name = f"{given} at {site}"
            check(a["dial"] == given[1], f"{name}: named {a['dial']}")
            check([r["minutes"] for r in a["lines"]] == [r["minutes"] for r in b["lines"]],
                  f"{name}: the plane draws other lines")
            for ra, rb in zip(a["lines"], b["lines"]):
                off = math.dist((ra["x"], ra["y"]), (rb["x"], rb["y"]))
                worst("plane from its wall or plate, mm", off)
                check(off <= SAME_DRAWING, f"{name}: line {ra['minutes']} {off} mm apart")
            check(abs(a["style"]["height"] - b["style"]["height"]) < 1e-5,
                  f"{name}: the style heights differ")


def check_equatorial_sheets(dialplate):
    """Two plates: the SVG two A4 sheets wide, the PDF two pages."""
    site = ["--latitude", "40", "--longitude", "122", "--meridian", "120", "--year", str(YEAR)]
    svg = run(dialplate, ["--dial", "equatorial"] + site)
    root = ElementTree.fromstring(svg.stdout)
    check(float(root.get("width").removesuffix("mm")) == 420.0, f"the equatorial SVG is {root.get('width')} wide")
    roots = [t for t in root.iter(SVG + "text") if t.text == "ROOT"]
    check(len(roots) == 2, f"{len(roots)} dial centres in the equatorial SVG")
    pdf = run(dialplate, ["--dial", "equatorial", "--format", "pdf"] + site)
    import fitz
    document = fitz.open(stream=pdf.stdout, filetype="pdf")
    check(document.page_count == 2, f"the equatorial PDF has {document.page_count} pages")
    texts = [document[i].get_text() for i in range(document.page_count)]
    check("upper face" in texts[0] and "lower face" in texts[-1],
          "the PDF's pages are not the upper face, then the lower")
    # At a pole the lower face is never lit: the upper face alone is the dial.
    pole = ["--latitude", "-90", "--longitude", "0", "--meridian", "0", "--year", str(YEAR)]
    table = json.loads(run(dialplate, ["--dial", "equatorial", "--format", "json"] + pole).stdout)
    check("faces" not in table and table["face"] == "upper" and len(table["lines"]) == 24,
          f"the equatorial dial at the south pole: {table.get('face')}")
    pdf = run(dialplate, ["--dial", "equatorial", "--format", "pdf"] + pole)
    check(fitz.open(stream=pdf.stdout, filetype="pdf").page_count == 1,
          "the equatorial dial at the south pole is not one page")


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    EQUATION.extend(equation_of_time_table())
    stages = [
        ("random planes, both hemispheres, against the ephemeris",
         lambda: check_planes(dialplate)),
        ("the equatorial dial's two faces", lambda: check_equatorial(dialplate)),
        ("the named planes without a centre", lambda: check_named_frames(dialplate)),
        ("a plane upright or level draws the wall or the plate",
         lambda: check_same_as_plate_and_wall(dialplate)),
        ("the equatorial dial's sheets and pages", lambda: check_equatorial_sheets(dialplate)),
    ]

    def summary():
        print(f"  {len(REFUSED)} random planes refused: {REFUSED}; {COUNTS}")
        for name, value in sorted(WORST.items()):
            print(f"  worst {name}: {value:.6f}")

    return run_stages(stages, summary=summary)


if __name__ == "__main__":
    sys.exit(main())
