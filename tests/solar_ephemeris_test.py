#!/usr/bin/env python3
"""The solar ephemeris against PyEphem, an independent ephemeris, and the calculators free of it.

solar_ephemeris_test.py BUILD_DIR: through tests/sun_place_probe, the
library's apparent declination and equation of time on every day of
several years (twice a day), each instant alone and each year's days as
one run, and its azimuth and altitude at random sites and instants over
all the years served, against tests/model/ephem_sun.py; instants outside
the years are refused.  The three calculators carry no
ERFA routine; declinometer takes ERFA's.  Prints the largest differences.
"""
import datetime
import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
import ephem_sun  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

YEARS = [1961, 1972, 1988, 2000, 2016, 2024, 2026, 2027, 2050, 2075, 2100]
HOURS = [0.0, 12.0]
DECLINATION_TOLERANCE = 0.001  # degrees
EQUATION_TOLERANCE = 0.1 / 60.0  # minutes: a tenth of a second of time
SKY_TOLERANCE = 0.01  # degrees
# Within a few degrees of the zenith the azimuth turns fast for any error in
# the place (a difference of an arcsecond is a minute of azimuth at 89
# degrees); there the direction on the sky is compared instead.
AZIMUTH_ALTITUDE_LIMIT = 85.0
SKY_SAMPLES = 3000


def probe(build, lines):
    run = subprocess.run([os.path.join(build, "tests", "sun_place_probe")],
                         input="".join(line + "\n" for line in lines), capture_output=True,
                         text=True, timeout=60)
    check(run.returncode == 0, f"sun_place_probe: status {run.returncode} {run.stderr}")
    return run.stdout.splitlines()


def check_sun_of_date(build):
    rows = []
    for year in YEARS:
        for hours in HOURS:
            day = datetime.date(year, 1, 1)
            while day.year == year:
                rows.append((year, day.month, day.day, hours))
                day += datetime.timedelta(days=1)
    alone = probe(build, [f"{y} {m} {d} {h!r}" for (y, m, d, h) in rows])
    runs = probe(build, [f"year {year} {hours!r}" for year in YEARS for hours in HOURS])
    check(len(alone) == len(rows) and len(runs) == len(rows),
          f"{len(alone)} and {len(runs)} answers to {len(rows)} instants")
    for name, out in (("each instant alone", alone), ("each year as one run", runs)):
        worst_declination = worst_equation = 0.0
        for row, line in zip(rows, out):
            declination, equation = map(float, line.split())
            model_declination, model_equation = ephem_sun.sun_of_date(*row)
            dd, de = abs(declination - model_declination), abs(equation - model_equation)
            worst_declination, worst_equation = max(worst_declination, dd), max(worst_equation, de)
            check(dd <= DECLINATION_TOLERANCE, f"{name}, {row}: declination {declination} "
                  f"against {model_declination}")
            check(de <= EQUATION_TOLERANCE, f"{name}, {row}: equation of time {equation} against "
                  f"{model_equation}")
        print(f"{len(rows)} instants of {YEARS[0]}..{YEARS[-1]}, {name}: declination within "
              f"{worst_declination:.6f} degrees, equation of time within {worst_equation * 60:.3f} s")


def separation(a, b):
    """The angle between two (azimuth, altitude) directions, degrees."""
    (az1, alt1), (az2, alt2) = [(math.radians(x), math.radians(y)) for x, y in (a, b)]
    cosine = (math.sin(alt1) * math.sin(alt2) +
              math.cos(alt1) * math.cos(alt2) * math.cos(az1 - az2))
    return math.degrees(math.acos(max(-1.0, min(1.0, cosine))))


def check_sun_in_sky(build):
    rng = random.Random(20251224)
    rows = []
    while len(rows) < SKY_SAMPLES:
        year = rng.randint(1960, 2100)
        rows.append((year, rng.randint(1, 12), rng.randint(1, 28), rng.uniform(0, 24),
                     rng.uniform(-90, 90), rng.uniform(-180, 180), rng.uniform(0, 4000)))
    # the poles and the equator, at the edges of the years
    rows += [(1960, 1, 1, 0.5, 90.0, 0.0, 0.0), (2100, 12, 31, 23.5, -90.0, 45.0, 0.0),
             (2024, 3, 20, 3.1, 0.0, 0.0, 0.0), (2024, 6, 20, 20.85, 0.0, 140.0, 0.0)]
    out = probe(build, [" ".join(repr(v) for v in row) for row in rows])
    worst_azimuth = worst_altitude = worst_separation = 0.0
    for row, line in zip(rows, out):
        azimuth, altitude = map(float, line.split())
        model = ephem_sun.sun_in_sky(*row)
        da = abs(ephem_sun.wrap(azimuth - model[0], 360.0))
        dh = abs(altitude - model[1])
        ds = separation((azimuth, altitude), model)
        worst_altitude, worst_separation = max(worst_altitude, dh), max(worst_separation, ds)
        check(dh <= SKY_TOLERANCE, f"{row}: altitude {altitude} against {model[1]}")
        check(ds <= SKY_TOLERANCE, f"{row}: {azimuth, altitude} is {ds} degrees from {model}")
        check(0.0 <= azimuth < 360.0, f"{row}: azimuth {azimuth}")
        if abs(model[1]) <= AZIMUTH_ALTITUDE_LIMIT and abs(row[4]) < 90.0:
            worst_azimuth = max(worst_azimuth, da)
            check(da <= SKY_TOLERANCE, f"{row}: azimuth {azimuth} against {model[0]}")
    check(len(out) == len(rows), f"{len(out)} answers to {len(rows)} sites")
    print(f"{len(rows)} sites and instants: azimuth within {worst_azimuth:.5f} degrees "
          f"(altitudes up to {AZIMUTH_ALTITUDE_LIMIT}), altitude within {worst_altitude:.5f}, "
          f"direction within {worst_separation:.5f}")


def check_years(build):
    # A date of the years served, and the half day either side of them (noon
    # on the clocks of zones up to 12 hours from Greenwich), for the sun of
    # date; the sun in the sky for the years alone.
    cases = {"1959 12 31 23.99": False, "1960 1 1 0": True, "2100 12 31 23.99": True,
             "2101 1 1 0": False, "2100 12 31 24.5": True, "1960 1 1 -0.5": True,
             "2100 12 31 35.99": True, "2100 12 31 36": False, "1960 1 1 -11.99": True,
             "1960 1 1 -12": False, "1959 12 31 24.5": False,
             "2101 1 1 0 40 75 0": False, "1959 6 1 12 40 75 0": False,
             "2100 12 31 24.5 40 75 0": False, "1960 1 1 -0.5 40 75 0": False,
             "2100 6 1 12 40 75 0": True}
    out = probe(build, list(cases))
    for (line, served), answer in zip(cases.items(), out):
        check((answer != "refused") == served, f"'{line}' gives {answer!r}")
    # A run may reach as far: the last year at 12 hours past the end of each
    # day, the first at 12 hours before its start; a run past them is refused.
    for year, hours in ((2100, 35.99), (1960, -11.99)):
        out = probe(build, [f"year {year} {hours!r}"])
        days = (datetime.date(year + 1, 1, 1) - datetime.date(year, 1, 1)).days
        check(len(out) == days and out[0] != "refused", f"year {year} {hours}: {out[:1]}")
        for day, line in zip((datetime.date(year, 1, 1), datetime.date(year, 12, 31)),
                             (out[0], out[-1])):
            declination, equation = map(float, line.split())
            model = ephem_sun.sun_of_date(day.year, day.month, day.day, hours)
            check(abs(declination - model[0]) <= DECLINATION_TOLERANCE and
                  abs(equation - model[1]) <= EQUATION_TOLERANCE,
                  f"year {year} {hours}, {day}: {declination} {equation} against {model}")
    for run in ("year 2100 36", "year 1960 -12", "year 2101 12", "year 1959 12"):
        check(probe(build, [run]) == ["refused"], f"'{run}' is not refused")
    # The sun of those instants beyond the years, against PyEphem.
    edges = [(2100, 12, 31, 24.0), (2100, 12, 31, 35.99), (1960, 1, 1, 0.0),
             (1960, 1, 1, -0.5), (1960, 1, 1, -11.99)]
    for row, line in zip(edges, probe(build, [f"{y} {m} {d} {h!r}" for y, m, d, h in edges])):
        if not check(line != "refused", f"{row}: refused"):
            continue
        declination, equation = map(float, line.split())
        model_declination, model_equation = ephem_sun.sun_of_date(*row)
        check(abs(declination - model_declination) <= DECLINATION_TOLERANCE and
              abs(equation - model_equation) <= EQUATION_TOLERANCE,
              f"{row}: {declination} {equation} against {model_declination} {model_equation}")


def symbols(path):
    """Every symbol a program holds or takes from a shared library."""
    names = []
    for options in ([], ["-D"]):
        run = subprocess.run(["nm", *options, path], capture_output=True, text=True)
        names += [line.split()[-1] for line in run.stdout.splitlines() if line.split()]
    return names


def check_links(build):
    for program in ("levelface", "levelsketch", "plumbface"):
        found = [name for name in symbols(os.path.join(build, program, program))
                 if name.startswith("era")]
        check(not found, f"{program} carries ERFA's {found[:3]}")
    declinometer = os.path.join(build, "declinometer", "declinometer")
    if os.path.exists(declinometer):
        check(any(name.startswith("eraApco13") for name in symbols(declinometer)),
              "declinometer does not take ERFA's eraApco13")


def main():
    build = sys.argv[1]
    stages = [
        ("declination and equation of time against PyEphem", lambda: check_sun_of_date(build)),
        ("azimuth and altitude against PyEphem", lambda: check_sun_in_sky(build)),
        ("the years served", lambda: check_years(build)),
        ("the calculators carry no ERFA", lambda: check_links(build)),
    ]
    return run_stages(stages)


if __name__ == "__main__":
    sys.exit(main())
