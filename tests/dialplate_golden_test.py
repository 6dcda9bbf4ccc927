#!/usr/bin/env python3
"""dialplate's sheet and its JSON for one dial of each kind, to the byte.

dialplate_golden_test.py BUILD_DIR: for each case in fixtures/dialplate/
(a horizontal plate in the north and in the south, a wall declining east,
a wall facing north), NAME.args holds the options, one to a line, and
NAME.svg and NAME.json the drawing and the table those options give.
- The golden files themselves are held against the independent vector
  model of the shadow (every hour line on its shadow's half-line and lit
  exactly when the sun lights the plate, the substyle, the gnomon, the
  scales), and the JSON against the SVG: its lines end where the drawing's
  do, its radius is their length from the centre, its site is the one
  asked for, and its correction for each day is what the sheet's table
  paints for the 1st, 11th and 21st of each month.
- dialplate run with the options gives both files to the byte; a
  difference is shown at its first line, with both sides.
The year is named in the options, so the files hold for any year they are
run in.  After a change that is meant to change the drawing, make the
files again and hold them to the model here before they are committed.
"""
import json
import math
import os
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import SVG, read_drawing, run  # noqa: E402
from plate_model_checks import check_drawing_against_model  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "dialplate")
GOLDEN = ["horizontal_north", "horizontal_south", "wall_declining_east", "wall_facing_north"]
ROWS = {"1st": 1, "11th": 11, "21st": 21}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def options_of(name):
    return read(os.path.join(FIXTURES, name + ".args")).decode().split()


def case_of(options):
    """The options as the model's case: dial, latitude, longitude, meridian, declination."""
    value = {options[i]: options[i + 1] for i in range(0, len(options) - 1, 2)}
    declination = float(value["--declination"]) if "--declination" in value else None
    return (value["--dial"], float(value["--latitude"]), float(value["--longitude"]),
            float(value["--meridian"]), declination, [])


def first_difference(expected, got):
    """The first line where two texts differ, both sides shown, or ''."""
    expected_lines, got_lines = expected.split(b"\n"), got.split(b"\n")
    for number, (a, b) in enumerate(zip(expected_lines, got_lines), 1):
        if a != b:
            return f"line {number}:\n      golden  {a[:300]!r}\n      program {b[:300]!r}"
    if len(expected_lines) != len(got_lines):
        return f"{len(expected_lines)} lines in the golden file, {len(got_lines)} from the program"
    return ""


def check_golden_against_model(name):
    options = options_of(name)
    check_drawing_against_model(case_of(options), read(os.path.join(FIXTURES, name + ".svg")),
                                name)


def painted_table(svg):
    """{(month, day): whole minutes} as the sheet's correction table paints them."""
    root = ElementTree.fromstring(svg)
    cells = [t.text for t in root.iter(SVG + "text") if t.get("class") == "correction-table"]
    table = {}
    row = None
    month = 0
    for cell in cells:
        if cell in ROWS:
            row, month = ROWS[cell], 0
        elif row is not None and cell.lstrip("+-").isdigit():
            month += 1
            table[(month, row)] = int(cell)
    return table


def check_json_against_svg(name):
    options = options_of(name)
    dial, latitude, longitude, meridian, declination, _ = case_of(options)
    svg = read(os.path.join(FIXTURES, name + ".svg"))
    document = json.loads(read(os.path.join(FIXTURES, name + ".json")))
    _, lines, _, _ = read_drawing(svg)
    ends = {int(m): (c[2], c[3]) for m, c, _ in lines["hour-line"]}
    check({r["minutes"]: (r["x"], r["y"]) for r in document["lines"]} == ends,
          f"{name}: the JSON's line ends are not the drawing's")
    centre = (document["centre"]["x"], document["centre"]["y"])
    lengths = [math.hypot(x - centre[0], y - centre[1]) for x, y in ends.values()]
    check(lengths and all(abs(length - document["radius"]) < 2e-3 for length in lengths),
          f"{name}: radius {document['radius']}, lines {min(lengths)}..{max(lengths)}")
    site = document["site"]
    check((document["dial"], site["latitude"], site["longitude"], site["meridian"],
           site.get("declination")) == (dial, latitude, longitude, meridian, declination),
          f"{name}: the JSON's site {document['dial']} {site}")
    check(abs(document["correction"]["minutes"] - 4 * (longitude - meridian)) < 1e-4,
          f"{name}: correction {document['correction']}")
    year = int(options[options.index("--year") + 1])
    days = document["clock_correction"]
    leap = year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)
    check(document["year"] == year and len(days) == (366 if leap else 365),
          f"{name}: year {document['year']}, {len(days)} days")
    minutes = {(d["month"], d["day"]): d["minutes"] for d in days}
    table = painted_table(svg)
    check(len(table) == 36, f"{name}: the sheet's table paints {len(table)} days")
    for day, whole in table.items():
        check(abs(whole - minutes[day]) <= 0.505,
              f"{name}: {day} painted {whole}, the JSON's {minutes[day]}")


def check_program_gives_golden(dialplate, name):
    options = options_of(name)
    for extra, suffix in (([], ".svg"), (["--format", "json"], ".json")):
        result = run(dialplate, options + extra)
        golden = read(os.path.join(FIXTURES, name + suffix))
        check(result.returncode == 0 and result.stderr == b"",
              f"{name}{suffix}: status {result.returncode} {result.stderr[:200]}")
        difference = first_difference(golden, result.stdout)
        check(not difference, f"{name}{suffix} differs at {difference}")


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    return run_stages([
        ("the golden drawings against the vector model",
         lambda: [check_golden_against_model(name) for name in GOLDEN]),
        ("the golden JSON against its drawing", lambda: [check_json_against_svg(n) for n in GOLDEN]),
        ("dialplate gives the golden files", lambda: [check_program_gives_golden(dialplate, n)
                                                      for n in GOLDEN]),
    ])


if __name__ == "__main__":
    sys.exit(main())
