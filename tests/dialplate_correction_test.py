#!/usr/bin/env python3
"""dialplate's clock correction against PyEphem and published facts of the equation of time.

dialplate_correction_test.py BUILD_DIR (Debian's /usr/bin/python3, for
python3-ephem): the minutes to add to the dial's reading to get clock time,
as dialplate gives them (the JSON's every day, the chart's curve, the
sheet's table), against
- the equation of time from PyEphem (VSOP87 and its own nutation, not the
  library the program uses): the sun's apparent right ascension and the
  apparent sidereal time give its hour angle, and so apparent less mean
  solar time, at 12:00 of the zone's clock on each day;
- the equation of time's published shape: zero about 15 April, 13 June,
  1 September and 25 December, least (-14.2 minutes) about 11 February and
  most (+16.4) about 3 November, with the lesser turns of +3.7 about
  14 May and -6.5 about 26 July;
and --year: its default, the ends of its range, and that it changes
nothing on the sheet but the correction (the years refused are
dialplate_refusals.py's).
"""
import datetime
import json
import math
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import SVG, arguments_of, run  # noqa: E402
from ephem_sun import sun_of_date  # noqa: E402
from shadow_model import single  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

WORST = {}
SECOND = 1 / 60  # of a minute
FIRST_YEAR, LAST_YEAR = 1960, 2100


def worst(name, value):
    WORST[name] = max(WORST.get(name, 0.0), value)


def days_of(year):
    day = datetime.date(year, 1, 1)
    while day.year == year:
        yield day
        day += datetime.timedelta(days=1)


def model_minutes(day, meridian, longitude, sun_time):
    """Minutes to add to the dial's reading: -E, and for sun-time lines the
    longitude's 4 minutes a degree (the programs keep both longitudes at
    single width, and their difference within -180..180), at 12:00 of the
    zone's clock."""
    _, equation = sun_of_date(day.year, day.month, day.day, 12 + single(meridian) / 15)
    # The longitude's difference from the meridian the short way round the Earth.
    difference = single(longitude) - single(meridian)
    difference += 360 if difference < -180 else -360 if difference > 180 else 0
    term = 4 * difference if sun_time else 0.0
    return term - equation


# dial, latitude, longitude, meridian, wall declination, options (each with --year)
CASES = [
    ("horizontal", 40, 122, 120, None, ["--year", "2026"]),
    ("horizontal", 40, 122, 120, None, ["--year", "2026", "--sun-time"]),
    ("vertical", 40.4, 3.7, -15, -20, ["--year", "2024", "--sun-time"]),
    ("horizontal", -33.9, -151.2, -150, None, ["--year", "2000", "--date-lines", "signs"]),
    ("vertical", 51.5, 0.1, 0, 10, ["--year", str(FIRST_YEAR), "--step", "30"]),
    ("horizontal", 64.1, 21.9, 0, None, ["--year", str(LAST_YEAR), "--sun-time"]),
    ("vertical", -41.3, -174.8, -180, 170, ["--year", "2026", "--summer-time"]),
    ("horizontal", 35.7, -139.7, -135, None, ["--year", "2038", "--paper", "a3"]),
    # across the date line: 20 degrees apart, not 340
    ("horizontal", 40, 170, -170, None, ["--year", "2026", "--sun-time"]),
    ("vertical", -15, -175, 175, 20, ["--year", "2026", "--sun-time"]),
]


def read_chart(svg):
    """The correction group's year, curve points, grid lines with their
    labels, month ticks and table cells."""
    root = ElementTree.fromstring(svg)
    group = [g for g in root.iter(SVG + "g") if g.get("class") == "clock-correction"]
    check(len(group) == 1, f"{len(group)} clock-correction groups")
    group = group[0]
    chart = {"year": group.get("data-year"), "curve": [], "grid": [], "labels": [], "table": [],
             "titles": [], "elements": list(group.iter())[1:]}
    for element in group.iter():
        tag, role = element.tag.replace(SVG, ""), element.get("class")
        if tag == "polyline" and role == "correction-curve":
            chart["curve"] = [tuple(map(float, p.split(","))) for p in element.get("points").split()]
        elif tag == "line" and role == "correction-grid":
            chart["grid"].append([float(element.get(k)) for k in ("x1", "y1", "x2", "y2")])
        elif tag == "text" and role == "correction-label":
            chart["labels"].append((float(element.get("x")), float(element.get("y")), element.text))
        elif tag == "text" and role == "correction-table":
            chart["table"].append((float(element.get("x")), float(element.get("y")), element.text))
        elif tag == "text" and role == "correction-title":
            chart["titles"].append(element.text)
    return root, chart


def check_values(dialplate, case):
    dial, latitude, longitude, meridian, declination, extra = case
    name = " ".join(arguments_of(case))
    year = int(extra[extra.index("--year") + 1])
    sun_time = "--sun-time" in extra
    document = json.loads(run(dialplate, arguments_of(case) + ["--format", "json"]).stdout)
    check(document["year"] == year, f"{name}: JSON year {document['year']}")
    entries = document["clock_correction"]
    days = list(days_of(year))
    check([(e["month"], e["day"]) for e in entries] == [(d.month, d.day) for d in days],
          f"{name}: the JSON's days are not the year's {len(days)}")
    expected = {(d.month, d.day): model_minutes(d, meridian, longitude, sun_time) for d in days}
    for entry in entries:
        miss = abs(entry["minutes"] - expected[(entry["month"], entry["day"])])
        worst("JSON from PyEphem, seconds", miss * 60)
        check(miss <= SECOND + 0.005, f"{name}: {entry} but PyEphem gives "
              f"{expected[(entry['month'], entry['day'])]:.4f}")
    svg = run(dialplate, arguments_of(case)).stdout
    root, chart = read_chart(svg)
    check(chart["year"] == str(year), f"{name}: data-year {chart['year']}")
    check(any(str(year) in t for t in chart["titles"]), f"{name}: no year in {chart['titles']}")
    if check(chart["curve"], f"{name}: no curve"):
        check_curve(name, chart, days, expected)
    if check(chart["table"], f"{name}: no table"):
        check_table(name, chart, expected)
    check_clear(name, root, chart)
    return svg


def check_curve(name, chart, days, expected):
    """The curve read back through its own grid: each labelled grid line
    gives minutes at a height, the ticks give the months' starts."""
    labelled = []
    for x1, y1, x2, y2 in chart["grid"]:
        if y1 != y2:
            continue
        near = [t for t in chart["labels"] if abs(t[1] - y1) < 2 and t[0] <= x1 + 0.01]
        if near:
            labelled.append((y1, float(near[0][2]), x1, x2))
    check(len(labelled) >= 3 and all(abs(b[1] - a[1]) == 5 for a, b in zip(labelled, labelled[1:])),
          f"{name}: grid lines every 5 minutes {[m for _, m, _, _ in labelled]}")
    (y_top, m_top, left, right), (y_bottom, m_bottom, _, _) = labelled[0], labelled[-1]
    per_mm = (m_top - m_bottom) / (y_bottom - y_top)
    curve = chart["curve"]
    check(len(curve) == len(days), f"{name}: {len(curve)} points for {len(days)} days")
    ticks = sorted({round(x1, 3) for x1, y1, x2, y2 in chart["grid"] if x1 == x2})
    check(len(ticks) == 13 and abs(ticks[0] - left) < 1e-3 and abs(ticks[-1] - right) < 1e-3,
          f"{name}: month ticks {ticks}")
    slot = (right - left) / len(days)
    for index, (day, (x, y)) in enumerate(zip(days, curve)):
        minutes = m_top - (y - y_top) * per_mm
        miss = abs(minutes - expected[(day.month, day.day)])
        worst("chart's curve from PyEphem, seconds", miss * 60)
        check(miss < 2 * SECOND, f"{name}: the curve on {day} reads {minutes:.3f}")
        check(abs(x - (left + (index + 0.5) * slot)) < 2e-3, f"{name}: {day} at x {x}")
        if day.day == 1:
            check(abs(x - slot / 2 - ticks[day.month - 1]) < 2e-3, f"{name}: {day} off its tick")


def check_table(name, chart, expected):
    """Rows 1st, 11th, 21st; a month's column under its initial."""
    rows = sorted({round(y, 2) for _, y, _ in chart["table"]})
    check(len(rows) == 3, f"{name}: table rows {rows}")
    initials = sorted((x, t) for x, y, t in chart["labels"] if t.isalpha())
    check("".join(t for _, t in initials) == "JFMAMJJASOND", f"{name}: months {initials}")
    for row, day in zip(rows, (1, 11, 21)):
        cells = sorted((x, t) for x, y, t in chart["table"] if round(y, 2) == row)
        check(cells[0][1] == f"{day}{'st' if day != 11 else 'th'}", f"{name}: row {cells[0]}")
        values = cells[1:]
        check(len(values) == 12, f"{name}: row {day} has {len(values)} values")
        for month, ((x, text), (ix, _)) in enumerate(zip(values, initials), start=1):
            check(abs(x - ix) < 1e-3, f"{name}: {month}/{day} not under its month")
            value = expected[(month, day)]
            # whole minutes, halves away from zero; either side within a second of a half
            nearest = {math.floor(abs(value) + 0.5) * (1 if value >= 0 else -1)}
            if abs(abs(value) % 1 - 0.5) < SECOND:
                nearest |= {math.floor(value), math.ceil(value)}
            texts = {("+" if n > 0 else "") + str(n) for n in nearest}
            check(text in texts, f"{name}: {month}/{day} reads {text}, PyEphem {value:.3f}")


def boxes_meet(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check_clear(name, root, chart):
    """The chart keeps off the sheet's margin and every line of the dial."""
    points = [(float(e.get(k)), float(e.get(v))) for e in chart["elements"]
              for k, v in (("x1", "y1"), ("x2", "y2"), ("x", "y")) if e.get(k)]
    points += chart["curve"]
    box = (min(p[0] for p in points), min(p[1] for p in points) - 2.5,
           max(p[0] for p in points), max(p[1] for p in points))
    width, height = float(root.get("width")[:-2]), float(root.get("height")[:-2])
    check(box[0] >= 10 and box[1] >= 10 and box[2] <= width - 10 and box[3] <= height - 10,
          f"{name}: the chart {box} crosses the margin")
    for line in root.iter(SVG + "line"):
        if line.get("class", "").startswith("correction"):
            continue
        x1, y1, x2, y2 = (float(line.get(k)) for k in ("x1", "y1", "x2", "y2"))
        for i in range(21):
            t = i / 20
            x, y = x1 + t * (x2 - x1), y1 + t * (y2 - y1)
            if not check(not (box[0] < x < box[2] and box[1] < y < box[3]),
                         f"{name}: {line.get('class')} crosses the chart at {x:.1f},{y:.1f}"):
                return


def check_published_shape(dialplate):
    """The turns and zeros of the equation of time, as almanacs give them."""
    case = ("horizontal", 40, 122, 120, None, ["--year", "2026", "--format", "json"])
    entries = json.loads(run(dialplate, arguments_of(case)).stdout)["clock_correction"]
    values = [(datetime.date(2026, e["month"], e["day"]), -e["minutes"]) for e in entries]
    equation = dict(values)

    def turn_near(month, day, sense):
        centre = datetime.date(2026, month, day)
        window = [(d, v) for d, v in values if abs((d - centre).days) <= 20]
        return max(window, key=lambda item: sense * item[1])

    for (month, day), value, sense in (((2, 11), -14.2, -1), ((5, 14), 3.7, 1),
                                      ((7, 26), -6.5, -1), ((11, 3), 16.4, 1)):
        found, extreme = turn_near(month, day, sense)
        check(abs((found - datetime.date(2026, month, day)).days) <= 2 and abs(extreme - value) < 0.15,
              f"the turn near {month}/{day}: {extreme:.2f} on {found}, published {value}")
    for month, day in ((4, 15), (6, 13), (9, 1), (12, 25)):
        centre = datetime.date(2026, month, day)
        before = equation[centre - datetime.timedelta(days=2)]
        after = equation[centre + datetime.timedelta(days=2)]
        check(before * after < 0, f"the equation of time does not change sign about {month}/{day}")
        small = min(abs(equation[centre + datetime.timedelta(days=k)]) for k in (-1, 0, 1))
        check(small < 0.25, f"no zero of the equation of time within a day of {month}/{day}")


BASE = ["--dial", "horizontal", "--latitude", "40", "--longitude", "122", "--meridian", "120"]
def utc_year(seconds):
    return (datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc) +
            datetime.timedelta(seconds=seconds)).year


# SOURCE_DATE_EPOCH and the default year it gives: the instants either side
# of a New Year in UTC and of the ephemeris's last year, and texts that are
# not a whole number of seconds as `date +%s` prints one.
EPOCHS = [("1924992000", 2031), ("1924991999", 2030), ("1956527990", 2031),
          ("4133980799", 2100), ("-1", 1969), ("0", 1970), ("1e9", "whole number"),
          ("1924992000.5", "whole number"), ("", "whole number"), (" 1924992000", "whole number"),
          ("+1924992000", "whole number"), ("99999999999999999999", "more seconds"),
          ("4133980800", "2101 (from SOURCE_DATE_EPOCH), is outside 1960..2100"),
          ("-315619201", "1959 (from SOURCE_DATE_EPOCH), is outside 1960..2100")]


def check_source_date(dialplate):
    for value, expected in EPOCHS:
        environment = dict(os.environ, SOURCE_DATE_EPOCH=value)
        result = run(dialplate, BASE + ["--format", "json"], env=environment)
        if isinstance(expected, int):
            check(result.returncode == 0 and json.loads(result.stdout)["year"] == expected,
                  f"SOURCE_DATE_EPOCH={value!r}: status {result.returncode} {result.stderr!r}")
            continue
        message = result.stderr.decode()
        check(result.returncode == 2 and result.stdout == b"" and expected in message and
              message.endswith("Try 'dialplate --help'.\n"), f"SOURCE_DATE_EPOCH={value!r}: {message!r}")
        # A year named on the command line needs no now.
        named = run(dialplate, BASE + ["--format", "json", "--year", "2030"], env=environment)
        check(named.returncode == 0 and json.loads(named.stdout)["year"] == 2030,
              f"SOURCE_DATE_EPOCH={value!r} with --year 2030: {named.stderr!r}")


def check_year_option(dialplate):
    """The years' ends taken (the years refused are dialplate_refusals.py's), the default year
    the run's now, and the year moving nothing but the correction."""
    for edge in (str(FIRST_YEAR), str(LAST_YEAR), "2026.0", "+2026"):
        check(run(dialplate, BASE + ["--year", edge]).returncode == 0, f"--year {edge} refused")
    # Without --year, the year in UTC of the run's now: SOURCE_DATE_EPOCH
    # where it is set, else the clock, read either side of the run (a run
    # at the New Year may take either).
    if "SOURCE_DATE_EPOCH" in os.environ:
        before = after = utc_year(int(os.environ["SOURCE_DATE_EPOCH"]))
    else:
        before = datetime.datetime.now(datetime.timezone.utc).year
    document = json.loads(run(dialplate, BASE + ["--format", "json"]).stdout)
    if "SOURCE_DATE_EPOCH" not in os.environ:
        after = datetime.datetime.now(datetime.timezone.utc).year
    check(document["year"] in (before, after),
          f"the default year is {document['year']}, not {before} (or {after})")
    # The year moves nothing on the sheet but the correction.
    strip = re.compile(rb'<g class="clock-correction".*?</g>\n', re.S)
    drawings = [strip.sub(b"", run(dialplate, BASE + ["--date-lines", "signs", "--year", y]).stdout)
                for y in ("2025", "2026")]
    check(drawings[0] == drawings[1], "the year changed more than the correction")


def check_farthest_zones(dialplate):
    """The first and the last year served, on the clocks 12 hours either side
    of Greenwich: noon of 31 December 2100 at the meridian 180 west is
    2101-01-01T00:00 UTC, of 1 January 1960 at 180 east 1960-01-01T00:00;
    every day of the zone's year is served, against PyEphem."""
    for year in (FIRST_YEAR, LAST_YEAR):
        for meridian in (180, -180):
            arguments = ["--dial", "horizontal", "--latitude", "40", "--longitude",
                         str(meridian), "--meridian", str(meridian), "--year", str(year)]
            result = run(dialplate, arguments + ["--format", "json"])
            name = " ".join(arguments)
            if not check(result.returncode == 0, f"{name}: status {result.returncode} "
                         f"{result.stderr}"):
                continue
            entries = json.loads(result.stdout)["clock_correction"]
            days = list(days_of(year))
            check(len(entries) == len(days), f"{name}: {len(entries)} days")
            for entry, day in ((entries[0], days[0]), (entries[-1], days[-1])):
                expected = model_minutes(day, meridian, meridian, False)
                check(abs(entry["minutes"] - expected) <= SECOND + 0.005,
                      f"{name}: {entry} but PyEphem gives {expected:.4f}")


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    stages = [
        ("every day against PyEphem: JSON, chart, table", lambda: [check_values(dialplate, c)
                                                                   for c in CASES]),
        ("the published shape of the equation of time", lambda: check_published_shape(dialplate)),
        ("--year", lambda: check_year_option(dialplate)),
        ("SOURCE_DATE_EPOCH", lambda: check_source_date(dialplate)),
        ("the years' ends at the farthest zones", lambda: check_farthest_zones(dialplate)),
    ]

    def show_worst():
        for name, value in sorted(WORST.items()):
            print(f"  worst {name}: {value:.4f}")

    return run_stages(stages, summary=show_worst)


if __name__ == "__main__":
    sys.exit(main())
