#!/usr/bin/env python3
"""dialplate's thick gnomon against the independent vector model.

dialplate_gnomon_faces_test.py BUILD_DIR: a gnomon of thickness t is a
plate standing on the substyle; each face's edge runs parallel to the style
from the point of the plate t/2 square to the substyle from the dial centre,
and the shadow's edge on each side of the substyle is that side's face's.
On the broad table of sites, without date lines, it checks that
- every hour line lies on the shadow of the edge of the face on the side its
  shadow falls, from that face's centre, as long as the plain lines (the
  radius), at the same angle as the thin gnomon's;
- a line along the substyle is drawn from both centres, and the band
  between them is marked as the body's shadow;
- the triangle states the thickness, and a thickness of 0 draws exactly the
  plain template;
and the bad values of --gnomon-thickness, among them more than a third of
the shortest hour line.
"""
import json
import math
import os
import re
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import BROAD_SITES, SVG, arguments_of, run  # noqa: E402
from shadow_model import (correction_hours, distance_to_line, face_centre,  # noqa: E402
                          face_side, lit_declinations, plate_frame, shadow_in_drawing,
                          substyle_in_drawing)
from test_stages import check, run_stages  # noqa: E402

WORST = {}
ON_LINE = 0.01  # mm


def worst(name, value):
    WORST[name] = max(WORST.get(name, 0.0), value)


def step_of(extra):
    return int(extra[extra.index("--step") + 1]) if "--step" in extra else 60


def check_site(dialplate, site, thickness):
    dial, latitude, longitude, meridian, declination, extra = site
    case = (dial, latitude, longitude, meridian, declination,
            extra + ["--gnomon-thickness", str(thickness), "--year", "2026"])
    name = " ".join(arguments_of(case))
    result = run(dialplate, arguments_of(case))
    if not check(result.returncode == 0, f"{name}: status {result.returncode} {result.stderr}"):
        return
    root = ElementTree.fromstring(result.stdout)
    document = json.loads(run(dialplate, arguments_of(case) + ["--format", "json"]).stdout)
    centre = (document["centre"]["x"], document["centre"]["y"])
    radius = document["radius"]
    normal, right, up = plate_frame(dial, latitude, declination)
    substyle, _ = substyle_in_drawing(latitude, normal, right, up)
    hours = 0.0 if "--sun-time" in extra else correction_hours(longitude, meridian)
    drawn = {}
    for line in root.iter(SVG + "line"):
        if line.get("class") == "hour-line":
            drawn.setdefault(int(line.get("data-minutes")), []).append(
                [float(line.get(k)) for k in ("x1", "y1", "x2", "y2")])
    along = 0
    for minutes, segments in drawn.items():
        hour_angle = (-minutes / 60 + hours) * 15
        lit = [d for d, w in lit_declinations(latitude, hour_angle, normal) if w > 0]
        if not check(lit, f"{name}: M={minutes} drawn but never lit"):
            continue
        shadow = shadow_in_drawing(latitude, hour_angle, lit[len(lit) // 2], normal, right, up)
        side = face_side(substyle, shadow)
        sides = (1, -1) if side == 0 else (side,)
        check(len(segments) == len(sides), f"{name}: M={minutes} drawn {len(segments)} times")
        along += side == 0
        for x1, y1, x2, y2 in segments:
            origin = min((face_centre(centre, substyle, s, thickness) for s in sides),
                         key=lambda c: math.hypot(x1 - c[0], y1 - c[1]))
            start = math.hypot(x1 - origin[0], y1 - origin[1])
            miss = max(start, distance_to_line((x2, y2), origin, shadow))
            worst("face line from its face edge's shadow, mm", miss)
            check(miss < ON_LINE, f"{name}: M={minutes} starts {start:.4f} mm from its face "
                  f"centre, ends {distance_to_line((x2, y2), origin, shadow):.4f} mm off")
            check((x2 - x1) * shadow[0] + (y2 - y1) * shadow[1] > 0,
                  f"{name}: M={minutes} runs against its shadow")
            check(abs(math.hypot(x2 - x1, y2 - y1) - radius) < 2e-3,
                  f"{name}: M={minutes} is not the radius {radius} long")
    bands = [g for g in root.iter(SVG + "g") if g.get("class") == "gnomon-shadow"]
    check(len(bands) == along, f"{name}: {len(bands)} body shadows for {along} lines along it")
    for band in bands:
        corners = [tuple(map(float, p.split(","))) for polygon in band.iter(SVG + "polygon")
                   for p in polygon.get("points").split()]
        gap = math.dist(corners[0], corners[3])
        check(len(corners) == 4 and abs(gap - thickness) < 2e-3,
              f"{name}: the body's shadow is {gap} mm across, not {thickness}")
    notes = [t.text for t in root.iter(SVG + "text") if t.get("class") == "gnomon-note"]
    check(any(f"{thickness:.2f} mm thick" in n for n in notes), f"{name}: notes {notes}")
    check(document["gnomon_thickness"] == thickness, f"{name}: JSON {document['gnomon_thickness']}")


def check_zero_is_plain(dialplate):
    for site in BROAD_SITES[::8]:
        plain = arguments_of(site) + ["--year", "2026"]
        for form in ("svg", "csv"):
            a = run(dialplate, plain + ["--format", form]).stdout
            b = run(dialplate, plain + ["--format", form, "--gnomon-thickness", "0"]).stdout
            check(a == b, f"{' '.join(plain)} --gnomon-thickness 0 changes the {form}")


BASE = ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "120"]
BAD_INPUTS = [
    (BASE + ["--gnomon-thickness"], "--gnomon-thickness"),
    (BASE + ["--gnomon-thickness", "thick"], "--gnomon-thickness"),
    (BASE + ["--gnomon-thickness", "-1"], "--gnomon-thickness"),
    (BASE + ["--gnomon-thickness", "-0.001"], "--gnomon-thickness"),
    (BASE + ["--gnomon-thickness", "nan"], "--gnomon-thickness"),
    (BASE + ["--gnomon-thickness", "inf"], "--gnomon-thickness"),
    (BASE + ["--gnomon-thickness", "1e5000"], "--gnomon-thickness"),
    (BASE + ["--gnomon-thickness", "6mm"], "--gnomon-thickness"),
    (BASE + ["--gnomon-thickness", "40"], "third of the shortest hour line"),
    (BASE + ["--radius", "30", "--gnomon-thickness", "10.5"], "third of the shortest hour line"),
    (BASE + ["--date-lines", "signs", "--gnomon-thickness", "30"], "--gnomon-thickness"),
    (["--dial", "horizontal", "--latitude", "90", "--longitude", "0", "--meridian", "0",
      "--gnomon-thickness", "2"], "upright"),
]


def check_bad_inputs(dialplate):
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "dial.svg")
        for arguments, named in BAD_INPUTS:
            result = run(dialplate, arguments + ["--output", target])
            message = result.stderr.decode()
            check(result.returncode == 2 and result.stdout == b"" and named in message and
                  message.count("\n") == 2,
                  f"{arguments}: status {result.returncode}, stderr {message!r}")
        check(os.listdir(folder) == [], f"a refused run wrote {os.listdir(folder)}")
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
        ("bad input", lambda: check_bad_inputs(dialplate)),
    ]

    def show_worst():
        for name, value in sorted(WORST.items()):
            print(f"  worst {name}: {value:.5f}")

    return run_stages(stages, summary=show_worst)


if __name__ == "__main__":
    sys.exit(main())
