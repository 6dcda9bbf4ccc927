#!/usr/bin/env python3
"""declinometer's outliers on honest and misread surveys, the sun from PyEphem.

declinometer_outliers_test.py BUILD_DIR [SURVEYS]: surveys of 3 to 10
readings on random walls in both hemispheres, five minutes apart, each
angle the one PyEphem's sun casts (tests/model/ephem_sun.py) with the
scatter of a careful reading, a normal error of 0.1 degree, noted to the
thousandth.
- Honest surveys keep every reading in all but a small fraction.  Each
  reading is marked only when it lies more than 3 x 0.1 = 0.3 degree from
  the mean of the others (the least the rule's floor allows), and that
  difference is normal with deviation 0.1 * sqrt(1 + 1/(n - 1)); the sum of
  that chance over the n readings bounds the chance that a survey loses
  one: 4.3 % for 3 readings, 3.6 % for 5, 4.4 % for 10 (the others'
  deviation, often above 0.1, keeps the fraction found lower: 3.1 % of
  2000 surveys).  The test holds the fraction found to STATED_FRACTION,
  above the bound by what 600 surveys can scatter.
- One reading misread by 2 to 5 degrees among 4 to 10 is marked and left
  out in every survey, and the others are kept in all but that fraction.
- Two readings alike and one 0.11 degree away keep all three; 0.31 away
  the third is marked.
The manual and --help state the 0.3 degree and the tenth it comes from.
"""
import datetime
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from declinometer_test import (Instant, board_angle, program_json, random_wall,  # noqa: E402
                               run)
from test_stages import check, run_stages  # noqa: E402

SCATTER = 0.1  # degrees: one normal deviation of a reading on the board
LEAST_MARKED = 0.3  # degrees from the others' mean: three deviations of at least 0.1
STATED_FRACTION = 0.06
MINUTES_APART = 5


def loss_bound(count):
    """The union bound on the chance that an honest survey of count readings loses one."""
    spread = SCATTER * math.sqrt(1.0 + 1.0 / (count - 1))
    return count * math.erfc(LEAST_MARKED / spread / math.sqrt(2.0))


def survey_sights(rng, count):
    """A site, and count instants and exact board angles with the sun up and in front."""
    while True:
        site, facing, first = random_wall(rng)
        instants = [Instant(first.moment + datetime.timedelta(minutes=MINUTES_APART * k),
                            first.offset) for k in range(count)]
        sights = [board_angle(instant, site, facing) for instant in instants]
        if all(altitude > 10 and abs(angle) < 75 for angle, altitude in sights):
            return site, instants, [angle for angle, _ in sights]


def readings_text(instants, angles):
    return "".join(f"{instant.clock_text()}  {angle:.3f}\n" for instant, angle in
                   zip(instants, angles))


def marked_of(survey):
    return [reading["outlier"] for reading in survey["readings"]]


def check_honest_surveys(declinometer, surveys):
    rng = random.Random(4125)
    lost, bounds, by_count = 0, [], {}
    for _ in range(surveys):
        count = rng.randint(3, 10)
        site, instants, angles = survey_sights(rng, count)
        noted = [angle + rng.gauss(0.0, SCATTER) for angle in angles]
        survey = program_json(declinometer, site, readings_text(instants, noted))
        if survey is None:
            continue
        marked = any(marked_of(survey))
        lost += marked
        bounds.append(loss_bound(count))
        tally = by_count.setdefault(count, [0, 0])
        tally[0] += marked
        tally[1] += 1
    fraction, bound = lost / surveys, sum(bounds) / len(bounds)
    print(f"{surveys} honest surveys of 3 to 10 readings: a reading left out in {lost} "
          f"({100 * fraction:.1f} %; the bound {100 * bound:.1f} %, stated "
          f"{100 * STATED_FRACTION:.0f} %); by count " +
          ", ".join(f"{n}: {m}/{t}" for n, (m, t) in sorted(by_count.items())))
    check(fraction <= STATED_FRACTION,
          f"{lost} of {surveys} honest surveys lost a reading, more than "
          f"{100 * STATED_FRACTION:.0f} %")


def check_one_misread(declinometer, surveys):
    rng = random.Random(4126)
    others_lost = 0
    for _ in range(surveys):
        count = rng.randint(4, 10)
        site, instants, angles = survey_sights(rng, count)
        noted = [angle + rng.gauss(0.0, SCATTER) for angle in angles]
        wrong = rng.randrange(count)
        # off by 2 to 5 degrees, toward the line when that keeps it on the board
        error = rng.uniform(2.0, 5.0)
        noted[wrong] -= math.copysign(error, noted[wrong] if abs(noted[wrong]) > 70 else
                                      rng.choice([-1, 1]))
        survey = program_json(declinometer, site, readings_text(instants, noted))
        if survey is None:
            continue
        marked = marked_of(survey)
        check(marked[wrong] and survey["outliers"] >= 1 and
              survey["readings_kept"] == count - survey["outliers"],
              f"{site}: reading {wrong + 1} of {count}, {error:.2f} off, kept: {marked}")
        others_lost += sum(marked) > 1
    print(f"{surveys} surveys of 4 to 10 readings with one misread by 2 to 5 degrees: each "
          f"marked; another left out too in {others_lost}")
    check(others_lost / surveys <= STATED_FRACTION,
          f"{others_lost} of {surveys} misread surveys lost an honest reading as well")


def check_equal_readings(declinometer):
    """Three readings at one instant: two alike and one a little off, so the declinations are."""
    site = (40.0, 75.0, 0.0)
    at = "2026-06-21T16:00Z"
    for off, marked in ((0.11, [False, False, False]), (0.29, [False, False, False]),
                        (0.31, [False, False, True])):
        text = f"{at} 10.00\n{at} 10.00\n{at} {10.0 - off:.2f}\n"
        survey = program_json(declinometer, site, text)
        if survey is None:
            continue
        check(marked_of(survey) == marked and survey["outliers_tested"],
              f"two alike and one {off} away: marked {marked_of(survey)}, not {marked}")


def check_documented(declinometer):
    usage = run(declinometer, ["--help"]).stdout.decode()
    manual_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "declinometer",
                               "declinometer.1")
    with open(manual_path) as f:
        manual = " ".join(f.read().split())
    for where, text in (("--help", " ".join(usage.split())), ("the manual", manual)):
        check("0.1 degree" in text and "0.3 degree" in text,
              f"{where} does not state the 0.1 degree floor and its 0.3 degree")


def main():
    declinometer = os.path.join(sys.argv[1], "declinometer", "declinometer")
    surveys = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    stages = [
        ("honest surveys keep their readings", lambda: check_honest_surveys(declinometer, surveys)),
        ("one misread reading is marked", lambda: check_one_misread(declinometer, surveys // 2)),
        ("two alike and one a little off", lambda: check_equal_readings(declinometer)),
        ("the floor documented", lambda: check_documented(declinometer)),
    ]
    return run_stages(stages)


if __name__ == "__main__":
    sys.exit(main())
