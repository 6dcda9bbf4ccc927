#!/usr/bin/env python3
"""dialplate's thick gnomon against the independent vector model.

dialplate_gnomon_faces_test.py BUILD_DIR: a gnomon of thickness t is a
plate standing on the substyle.  The model here is that solid: a slab of
thickness t whose middle holds the polar style, standing square to the
dial's plate along the substyle, so that each face's top edge is a line
parallel to the style t/2 across the substyle.  Each edge is cast onto the
plate along the model's sunlight, point by point, on several days on which
the sun lights the plate at the line's hour.  On the broad table of sites,
without date lines, it checks that
- every hour line lies within 0.25 mm on the shadow of the top edge of the
  face on the side of the substyle its shadow falls, on each of those days
  (its start where that edge meets the plate), runs along the shadow and is
  as long as the plain lines (the radius);
- a line along the substyle is drawn from both centres, and the band
  between them is marked as the body's shadow;
- the triangle states the thickness, and a thickness of 0 draws exactly the
  plain template;
and the bound that a thickness of more than a third of the shortest hour
line is refused with, typed back (the bad values of --gnomon-thickness
are dialplate_refusals.py's).
"""
import json
import math
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import BROAD_SITES, SVG, arguments_of, drawn_length, run  # noqa: E402
from shadow_model import (across_substyle, cast_onto_plate, correction_hours,  # noqa: E402
                          distance_to_half_line, dot, edge_shadow_in_drawing, lit_declinations,
                          norm, plate_frame, style_out, sun, to_drawing)
from test_stages import check, run_stages  # noqa: E402

WORST = {}
ON_SHADOW = 0.25  # mm
DAYS = 5  # lit days per line on which the edges are cast


def worst(name, value):
    WORST[name] = max(WORST.get(name, 0.0), value)


def step_of(extra):
    return int(extra[extra.index("--step") + 1]) if "--step" in extra else 60


def check_site(dialplate, site, thickness):
    """Every check of a site drawn with a gnomon of the thickness."""
    dial, latitude, longitude, meridian, declination, extra = site
    case = (dial, latitude, longitude, meridian, declination,
            extra + ["--gnomon-thickness", str(thickness), "--year", "2026"])
    name = " ".join(arguments_of(case))
    result = run(dialplate, arguments_of(case))
    if not check(result.returncode == 0, f"{name}: status {result.returncode} {result.stderr}"):
        return
    root = ElementTree.fromstring(result.stdout)
    document = json.loads(run(dialplate, arguments_of(case) + ["--format", "json"]).stdout)
    hours = 0.0 if "--sun-time" in extra else correction_hours(longitude, meridian)
    plate = {"name": name, "latitude": latitude, "thickness": thickness, "hours": hours,
             "frame": plate_frame(dial, latitude, declination),
             "centre": (document["centre"]["x"], document["centre"]["y"]),
             "radius": document["radius"]}
    along = sum(check_hour_line(plate, minutes, segments)
                for minutes, segments in hour_lines_drawn(root).items())
    check_body_shadows(name, root, thickness, along)
    notes = [t.text for t in root.iter(SVG + "text") if t.get("class") == "gnomon-note"]
    check(any(f"{thickness:.2f} mm thick" in n for n in notes), f"{name}: notes {notes}")
    check(document["gnomon_thickness"] == thickness, f"{name}: JSON {document['gnomon_thickness']}")


def hour_lines_drawn(root):
    """Each hour's drawn segments, by its minutes."""
    drawn = {}
    for line in root.iter(SVG + "line"):
        if line.get("class") == "hour-line":
            drawn.setdefault(int(line.get("data-minutes")), []).append(
                [float(line.get(k)) for k in ("x1", "y1", "x2", "y2")])
    return drawn


def check_hour_line(plate, minutes, segments):
    """The hour's lines on its faces' edges' shadows on DAYS lit days, with the shadow, each the
    radius long; True when the thin shadow runs along the substyle (a line from each face)."""
    name, latitude = plate["name"], plate["latitude"]
    normal, right, up = plate["frame"]
    hour_angle = (-minutes / 60 + plate["hours"]) * 15
    lit = [d for d, w in lit_declinations(latitude, hour_angle, normal) if w > 0]
    if not check(lit, f"{name}: M={minutes} drawn but never lit"):
        return False
    days = [lit[round(k * (len(lit) - 1) / (DAYS - 1))] for k in range(DAYS)]
    along = False
    for number, day in enumerate(days):
        thin, sides = thin_shadow_sides(latitude, hour_angle, day, normal)
        if number == 0:
            check(len(segments) == len(sides),
                  f"{name}: M={minutes} drawn {len(segments)} times for {len(sides)} faces")
            along = len(sides) == 2
        shadows = [edge_shadow_in_drawing(latitude, hour_angle, day, normal, right, up, side,
                                          plate["thickness"]) for side in sides]
        check_lines_on_edge_shadows(plate, minutes, day, segments, shadows)
    shadow = to_drawing(thin, right, up)
    for x1, y1, x2, y2 in segments:
        check((x2 - x1) * shadow[0] + (y2 - y1) * shadow[1] > 0,
              f"{name}: M={minutes} runs against its shadow")
        check(abs(math.hypot(x2 - x1, y2 - y1) - drawn_length(minutes, plate["radius"])) < 2e-3,
              f"{name}: M={minutes} is not the radius {plate['radius']} long")
    return along


def thin_shadow_sides(latitude, hour_angle, day, normal):
    """The thin style's shadow on the plate, and the sides of the substyle it falls on (both,
    along it)."""
    thin = cast_onto_plate(style_out(latitude, normal), sun(latitude, hour_angle, day), normal)
    lean = dot(thin, across_substyle(latitude, normal)) / norm(thin)
    return thin, (1, -1) if abs(lean) < 1e-9 else ((1,) if lean > 0 else (-1,))


def check_lines_on_edge_shadows(plate, minutes, day, segments, shadows):
    """Each face's edge casts one drawn line of its own: the nearest to its shadow."""
    name, centre = plate["name"], plate["centre"]
    claimed = set()
    for start, direction in shadows:
        misses = []
        for x1, y1, x2, y2 in segments:
            ends = [(x1 - centre[0], y1 - centre[1]), (x2 - centre[0], y2 - centre[1])]
            misses.append(max(distance_to_half_line(e, start, direction) for e in ends))
        miss = min(misses)
        claimed.add(misses.index(miss))
        worst("face line from its face edge's shadow, mm", miss)
        check(miss < ON_SHADOW, f"{name}: M={minutes} on day {day:.2f}: no line within "
              f"{ON_SHADOW} mm of the edge's shadow ({miss:.4f} mm)")
    check(len(claimed) == len(shadows),
          f"{name}: M={minutes}: one line on the shadows of both edges")


def check_body_shadows(name, root, thickness, along):
    """One band of the body's shadow for each line along the substyle, the thickness across."""
    bands = [g for g in root.iter(SVG + "g") if g.get("class") == "gnomon-shadow"]
    check(len(bands) == along, f"{name}: {len(bands)} body shadows for {along} lines along it")
    for band in bands:
        corners = [tuple(map(float, p.split(","))) for polygon in band.iter(SVG + "polygon")
                   for p in polygon.get("points").split()]
        gap = math.dist(corners[0], corners[3])
        check(len(corners) == 4 and abs(gap - thickness) < 2e-3,
              f"{name}: the body's shadow is {gap} mm across, not {thickness}")


def check_zero_is_plain(dialplate):
    for site in BROAD_SITES[::8]:
        plain = arguments_of(site) + ["--year", "2026"]
        for form in ("svg", "csv"):
            a = run(dialplate, plain + ["--format", form]).stdout
            b = run(dialplate, plain + ["--format", form, "--gnomon-thickness", "0"]).stdout
            check(a == b, f"{' '.join(plain)} --gnomon-thickness 0 changes the {form}")


BASE = ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "120"]
def check_thickest_named(dialplate):
    """The thicknesses refused are dialplate_refusals.py's; here the bound one names holds."""
    # The largest thickness refused names the most that would do, and that does.
    message = run(dialplate, BASE + ["--gnomon-thickness", "40"]).stderr.decode()
    most = re.search(r"at most ([0-9.]+) mm", message)
    if check(most, f"no limit in {message!r}"):
        below = f"{float(most.group(1)) - 0.01:.2f}"
        check(run(dialplate, BASE + ["--gnomon-thickness", below]).returncode == 0,
              f"--gnomon-thickness {below} refused, though {most.group(1)} is said to do")
    check(run(dialplate, BASE + ["--radius", "30", "--gnomon-thickness", "10"]).returncode == 0,
          "a third of a 30 mm radius refused")


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    stages = [
        ("every site, 5 mm thick", lambda: [check_site(dialplate, s, 5.0) for s in BROAD_SITES]),
        ("every third site, 1.5 mm thick",
         lambda: [check_site(dialplate, s, 1.5) for s in BROAD_SITES[::3]]),
        ("a thickness of 0 is the plain template", lambda: check_zero_is_plain(dialplate)),
        ("the thickest gnomon named, and a third of the radius", lambda: check_thickest_named(dialplate)),
    ]

    def show_worst():
        for name, value in sorted(WORST.items()):
            print(f"  worst {name}: {value:.5f}")

    return run_stages(stages, summary=show_worst)


if __name__ == "__main__":
    sys.exit(main())
