#!/usr/bin/env python3
"""declinometer against an independent sun, and its refusals.

declinometer_test.py BUILD_DIR: the board angles of every case come from
PyEphem's sun (tests/model/ephem_sun.py) and a wall of known declination:
the angle is the sun's azimuth less the azimuth the wall faces, the
declination that azimuth less 180 (as plumbface takes it), worked out here
from the geometry of the board, not from the program.  Checks the issue's
three worked examples, walls in both hemispheres, 200 readings on random
walls, walls with one wrong reading among several, the text and JSON
layouts, every refusal with its message and status, the output's failure,
and that the dialplate command it prints draws the dial.
"""
import datetime
import json
import math
import os
import random
import re
import resource
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
import ephem_sun  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

TOLERANCE = 0.01  # degrees, one reading from an exact angle
RANDOM_TOLERANCE = 0.02


def run(program, arguments, text=None, **options):
    return subprocess.run([program] + arguments, input=(text or "").encode(), capture_output=True,
                          timeout=60, **options)


def wrap(angle):
    """Into (-180, 180]."""
    wrapped = math.remainder(angle, 360.0)
    return 180.0 if wrapped <= -180.0 else wrapped


# --- instants and the sun ---------------------------------------------------

class Instant:
    """A UTC instant and its clock text at an offset."""

    def __init__(self, moment, offset_minutes=0):
        self.moment = moment  # a naive datetime in UTC
        self.offset = offset_minutes

    def clock_text(self, separator="T", seconds=True):
        local = self.moment + datetime.timedelta(minutes=self.offset)
        text = local.strftime(f"%Y-%m-%d{separator}%H:%M")
        if seconds:
            text += local.strftime(":%S")
            if local.microsecond:
                text += f".{local.microsecond:06d}"
        if self.offset == 0:
            return text + "Z"
        sign = "+" if self.offset > 0 else "-"
        return text + f"{sign}{abs(self.offset) // 60:02d}:{abs(self.offset) % 60:02d}"

    def utc_text(self):
        rounded = self.moment + datetime.timedelta(microseconds=500000)
        return rounded.strftime("%Y-%m-%dT%H:%M:%SZ")

    def sun(self, site):
        m = self.moment
        hours = m.hour + m.minute / 60 + (m.second + m.microsecond * 1e-6) / 3600
        return ephem_sun.sun_in_sky(m.year, m.month, m.day, hours, site[0], site[1], site[2])


def board_angle(instant, site, facing):
    """The angle on the board, clockwise from above, from the line toward the wall to the shadow."""
    azimuth, altitude = instant.sun(site)
    # the shadow points to azimuth + 180, the line toward the wall to facing + 180
    return wrap(azimuth - facing), altitude


def instant_of_azimuth(site, day, target, offset=0):
    """An instant of the day when the sun, more than 10 degrees up, stands at azimuth target."""
    def off(moment):
        return wrap(Instant(moment).sun(site)[0] - target)

    start = datetime.datetime(day.year, day.month, day.day)
    step = datetime.timedelta(minutes=10)
    for i in range(24 * 6):
        low, high = start + i * step, start + (i + 1) * step
        up = min(Instant(low).sun(site)[1], Instant(high).sun(site)[1]) > 10
        if up and off(low) * off(high) < 0 and abs(off(low) - off(high)) < 90:
            for _ in range(60):
                middle = low + (high - low) / 2
                if off(middle) * off(low) > 0:
                    low = middle
                else:
                    high = middle
            return Instant(low, offset)
    raise ValueError(f"the sun does not reach azimuth {target} at {site} on {day}")


def program_json(declinometer, site, readings_text=None, at=None, extra=()):
    arguments = ["--latitude", repr(site[0]), "--longitude", repr(site[1]), "--height",
                 repr(site[2]), "--format", "json", *extra]
    if at is not None:
        arguments += ["--at", at[0], "--angle", at[1]]
    result = run(declinometer, arguments, readings_text)
    if not check(result.returncode == 0, f"{arguments}: status {result.returncode} "
                 f"{result.stderr.decode()}"):
        return None
    return json.loads(result.stdout)


# --- the cases --------------------------------------------------------------

def check_worked_examples(declinometer):
    """The issue's three: the sun at 200, 210 and 10 with angles 20, 0 and 10."""
    examples = [
        ("a south wall, the sun at azimuth 200", (51.48, 0.0, 20.0), datetime.date(2026, 3, 20),
         200.0, 20.0, "0.00", "due S", 0),
        ("a wall facing S 30 W, the sun at 210", (41.9, -12.5, 50.0), datetime.date(2026, 12, 24),
         210.0, 0.0, "30.00", "S 30.00 W", 60),
        ("a north wall in the southern summer, the sun at 10", (-42.88, -147.33, 0.0),
         datetime.date(2026, 12, 21), 10.0, 10.0, "180.00", "due N", 660),
    ]
    for what, site, day, azimuth, angle, declination, facing, offset in examples:
        instant = instant_of_azimuth(site, day, azimuth, offset)
        arguments = ["--latitude", repr(site[0]), "--longitude", repr(site[1]), "--height",
                     repr(site[2]), "--at", instant.clock_text(), "--angle", repr(angle)]
        result = run(declinometer, arguments)
        text = result.stdout.decode()
        check(result.returncode == 0 and
              f"wall declination: {declination} degrees (facing {facing}), from 1 reading\n"
              in text, f"{what}: {text}{result.stderr.decode()}")
        check(f"dialplate --dial vertical --latitude {site[0]!r} --longitude {site[1]!r} "
              f"--meridian MERIDIAN --declination {declination}\n" in text,
              f"{what}: the dialplate command in {text}")


# (what, site (latitude, longitude west, height), UTC instant, offset, the
# azimuth the wall faces, the declination and facing the program must give)
HEMISPHERE_ROWS = [
    ("north: a south wall, morning", (51.48, 0.0, 20.0), (2026, 3, 20, 9, 30), 0, 180.0,
     "0.00", "due S"),
    ("north: a wall facing S 30 W, afternoon", (41.9, -12.5, 50.0), (2026, 12, 24, 12, 30), 60,
     210.0, "30.00", "S 30.00 W"),
    ("north: an east wall, summer morning", (39.74, 104.99, 1600.0), (2026, 6, 21, 13, 30),
     -360, 90.0, "-90.00", "due E"),
    ("north: a west wall, summer evening", (59.91, -10.75, 0.0), (2026, 6, 21, 17, 0), 120,
     270.0, "90.00", "due W"),
    ("north: a wall facing S 62.5 E, winter morning", (45.5, 73.6, 30.0), (2026, 1, 15, 14, 0),
     -300, 117.5, "-62.50", "S 62.50 E"),
    ("the northern tropics: a north wall, the summer sun", (19.08, -72.88, 10.0),
     (2026, 6, 21, 2, 30), 330, 0.0, "180.00", "due N"),
    ("south: a north wall, winter noon", (-33.87, -151.21, 0.0), (2026, 6, 21, 2, 0), 600, 0.0,
     "180.00", "due N"),
    ("south: a wall facing N 30 E, morning", (-33.92, -18.42, 0.0), (2026, 9, 23, 8, 0), 120,
     30.0, "-150.00", "N 30.00 E"),
    ("south: a wall facing N 45 W, summer afternoon", (-34.6, 58.38, 25.0), (2026, 12, 21, 19, 0),
     -180, 315.0, "135.00", "N 45.00 W"),
    ("south: a south wall, summer morning", (-42.88, -147.33, 0.0), (2026, 12, 20, 20, 0), 660,
     180.0, "0.00", "due S"),
    ("south: a wall facing S 20 W, summer evening", (-42.88, -147.33, 0.0), (2026, 12, 21, 8, 0),
     660, 200.0, "20.00", "S 20.00 W"),
    ("the equator: an east wall, equinox morning", (-0.18, 78.47, 2850.0), (2026, 3, 20, 13, 0),
     -300, 90.0, "-90.00", "due E"),
]


def check_hemispheres(declinometer):
    for what, site, moment, offset, facing, declination, bearing in HEMISPHERE_ROWS:
        instant = Instant(datetime.datetime(*moment), offset)
        angle, altitude = board_angle(instant, site, facing)
        if not check(altitude > 5 and abs(angle) < 85, f"{what}: the sun is not up and in front "
                     f"(altitude {altitude:.1f}, angle {angle:.1f})"):
            continue
        result = run(declinometer, ["--latitude", repr(site[0]), "--longitude", repr(site[1]),
                                    "--height", repr(site[2]), "--at", instant.clock_text(),
                                    "--angle", f"{angle:.6f}"])
        text = result.stdout.decode()
        check(f"wall declination: {declination} degrees (facing {bearing}), from 1 reading\n"
              in text, f"{what}: {text}{result.stderr.decode()}")
        azimuth = instant.sun(site)[0]
        line = re.search(r"^--at  \S+ +([0-9.]+) +([0-9.]+) +\S+$", text, re.M)
        check(line and abs(wrap(float(line.group(1)) - azimuth)) <= TOLERANCE + 0.005 and
              abs(float(line.group(2)) - altitude) <= TOLERANCE + 0.005,
              f"{what}: the sun's place in {text!r}, the model's {azimuth:.4f} {altitude:.4f}")
        check(instant.utc_text() in text, f"{what}: {instant.utc_text()} not in {text!r}")


def random_wall(rng):
    """A site, a wall, and a UTC instant when the sun is up and in front of it."""
    for _ in range(1000):
        site = (rng.uniform(-65, 65), rng.uniform(-180, 180), rng.uniform(0, 2500))
        facing = rng.uniform(0, 360)
        day = datetime.date(rng.randint(1972, 2100), rng.randint(1, 12), rng.randint(1, 28))
        for _ in range(24):
            moment = datetime.datetime(day.year, day.month, day.day) + \
                datetime.timedelta(seconds=rng.randint(0, 86399))
            instant = Instant(moment, rng.choice([0, 60, -300, 330, 600, -600, 345, 780]))
            angle, altitude = board_angle(instant, site, facing)
            if altitude > 10 and abs(angle) < 80:
                return site, facing, instant
    raise ValueError("no random wall found")


def check_random_walls(declinometer):
    rng = random.Random(25)
    worst = 0.0
    southern = 0
    for _ in range(200):
        site, facing, instant = random_wall(rng)
        southern += site[0] < 0
        angle, _ = board_angle(instant, site, facing)
        survey = program_json(declinometer, site,
                              at=(instant.clock_text(rng.choice("T ")), f"{angle:.6f}"))
        if survey is None:
            continue
        error = abs(wrap(survey["declination"] - (facing - 180.0)))
        worst = max(worst, error)
        check(error <= RANDOM_TOLERANCE, f"{site} facing {facing}, {instant.clock_text()}: "
              f"{survey['declination']}, not {wrap(facing - 180.0):.4f}")
    check(southern > 50 and 200 - southern > 50, f"{southern} of 200 walls in the south")
    print(f"200 random walls ({southern} in the southern hemisphere): each within {worst:.4f} "
          f"degrees")


def check_one_wrong_among_several(declinometer):
    rng = random.Random(26)
    worst = 0.0
    for wall in range(30):
        # six readings, four minutes apart, while the sun stays up and in front
        while True:
            site, facing, first = random_wall(rng)
            instants = [Instant(first.moment + datetime.timedelta(minutes=4 * k), first.offset)
                        for k in range(6)]
            sights = [board_angle(instant, site, facing) for instant in instants]
            if all(altitude > 10 and abs(angle) < 75 for angle, altitude in sights):
                break
        lines, wrong = [], rng.randrange(6)
        for k, (instant, (angle, _)) in enumerate(zip(instants, sights)):
            if k == wrong:
                # off by 3 to 10 degrees, toward the line when that keeps it on the board
                angle -= math.copysign(rng.uniform(3, 10), angle if abs(angle) > 60 else
                                       rng.choice([-1, 1]))
            # the angle as a careful user notes it, to the hundredth
            lines.append(f"{instant.clock_text()}  {angle:.2f}")
        text = "# wall %d\n" % wall + "\n".join(lines) + "\n"
        survey = program_json(declinometer, site, text)
        if survey is None:
            continue
        marked = [reading["outlier"] for reading in survey["readings"]]
        check(marked == [k == wrong for k in range(6)], f"wall {wall}: outliers {marked}, the "
              f"wrong reading is {wrong + 1}")
        check([reading["line"] for reading in survey["readings"]] == list(range(2, 8)),
              f"wall {wall}: lines {[reading['line'] for reading in survey['readings']]}")
        check(survey["readings_kept"] == 5 and survey["outliers"] == 1 and
              survey["outliers_tested"], f"wall {wall}: {survey}")
        error = abs(wrap(survey["declination"] - (facing - 180.0)))
        worst = max(worst, error)
        check(error <= RANDOM_TOLERANCE, f"wall {wall}: {survey['declination']}, not "
              f"{wrap(facing - 180.0):.4f}")
        check(survey["spread"] is not None and survey["spread"] < 0.02,
              f"wall {wall}: spread {survey['spread']}")
    print(f"30 walls with one wrong reading among six: each marked, the rest within {worst:.4f}")


def check_layouts(declinometer):
    """Text and JSON of the same readings carry the same values, and the command draws."""
    site, facing = (40.0, 122.0, 0.0), 203.47
    lines = []
    for minutes in (0, 20, 40, 60, 80):
        instant = Instant(datetime.datetime(2026, 12, 24, 19, 0) + datetime.timedelta(
            minutes=minutes), -480)
        angle, _ = board_angle(instant, site, facing)
        lines.append(f"{instant.clock_text()} {angle:.3f}")
    readings = "\n".join(lines) + "\n"
    arguments = ["--latitude", "40", "--longitude", "122", "--meridian", "120"]
    text = run(declinometer, arguments, readings).stdout.decode()
    survey = program_json(declinometer, site, readings, extra=["--meridian", "120"])
    if survey is None:
        return
    result = re.search(r"^wall declination: (\S+) degrees \(facing (S|N) (\S+) (W|E)\), from 5 "
                       r"readings, spread (\S+)$", text, re.M)
    if not check(result, f"no result line in {text!r}"):
        return
    check(abs(float(result.group(1)) - 23.47) <= TOLERANCE and
          result.group(1) == f"{survey['declination']:.2f}" and
          survey["facing"] == f"S {result.group(3)} W" and
          result.group(5) == f"{survey['spread']:.2f}", f"{text!r} against {survey}")
    check(text.startswith("line  time (UTC)            sun azimuth  altitude  declination\n"),
          f"the heading of {text!r}")
    for line, reading in zip(text.splitlines()[1:], survey["readings"]):
        check(line == f"{reading['line']:>4}  {reading['time']}  {reading['sun_azimuth']:>11.2f}"
              f"  {reading['sun_altitude']:>8.2f}  {reading['declination']:>11.2f}",
              f"{line!r} against {reading}")
    command = text.splitlines()[-1]
    check(command == f"dialplate --dial vertical --latitude 40 --longitude 122 --meridian 120 "
          f"--declination {result.group(1)}", f"the command {command!r}")
    dialplate = os.path.join(os.path.dirname(declinometer), "..", "dialplate", "dialplate")
    drawn = run(dialplate, command.split()[1:])
    check(drawn.returncode == 0 and drawn.stdout.startswith(b"<?xml"),
          f"{command}: status {drawn.returncode} {drawn.stderr}")
    # the same readings from a file, with CR LF line ends, and from "-"
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "readings.txt")
        with open(path, "wb") as f:
            f.write(readings.replace("\n", "\r\n").encode())
        from_file = run(declinometer, arguments + ["--readings", path]).stdout.decode()
        check(from_file == text, f"--readings FILE gives {from_file!r}")
        check(run(declinometer, arguments + ["--readings", "-"], readings).stdout.decode() == text,
              "--readings - is not standard input")


# (what, arguments, standard input, the message on standard error)
SITE = ["--latitude", "40", "--longitude", "75"]
USAGE = "\nTry 'declinometer --help'.\n"
REFUSALS = [
    ("an unparseable time", SITE, "2026-06-21T14:00Z 10\n2026-06-21T14:0OZ 10\n",
     "line 2: '2026-06-21T14:0OZ' is not a time (write it as 2026-12-24T11:32:10+01:00)\n"),
    ("a time without an offset", SITE, "# east\n\n2026-06-21T10:00:00 10\n",
     "line 3: '2026-06-21T10:00:00' has no offset from UTC (add Z or one such as +01:00): the "
     "sun does not know the zone\n"),
    ("a time without an offset on the command line", SITE + ["--at", "2026-06-21 10:00",
                                                             "--angle", "10"], None,
     "--at: '2026-06-21 10:00' has no offset from UTC (add Z or one such as +01:00): the sun "
     "does not know the zone\n"),
    ("an offset east of every zone", SITE, "2026-06-21T14:00+14:01 10\n",
     "line 1: '2026-06-21T14:00+14:01' has an offset from UTC beyond -12:00..+14:00, the "
     "offsets of the world's clocks\n"),
    ("an offset of more than a day", SITE + ["--at", "2026-06-21 14:00+25:00", "--angle", "10"],
     None, "--at: '2026-06-21 14:00+25:00' has an offset from UTC beyond -12:00..+14:00, the "
     "offsets of the world's clocks\n"),
    ("an offset west of every zone", SITE, "2026-06-21T14:00Z 10\n2026-06-21T01:00-1230 10\n",
     "line 2: '2026-06-21T01:00-1230' has an offset from UTC beyond -12:00..+14:00, the "
     "offsets of the world's clocks\n"),
    ("a line longer than 4096 bytes", SITE,
     "2026-06-21T14:00Z 10\n\n2026-06-21T14:10Z 11 " + "x" * 10_000_000 + "\n",
     "line 3: longer than 4096 bytes, the most a line of readings may hold\n"),
    ("no such day", SITE, "2026-06-31T14:00Z 10\n",
     "line 1: '2026-06-31T14:00Z' is not a date of the calendar\n"),
    ("no such time of day", SITE, "2026-06-21T14:60Z 10\n",
     "line 1: '2026-06-21T14:60Z' is not a time of day\n"),
    ("no such leap second", SITE, "2026-06-30T23:59:60Z 10\n",
     "line 1: '2026-06-30T23:59:60Z' is not a leap second of UTC\n"),
    ("an unparseable angle", SITE, "2026-06-21T14:00Z 10°\n",
     "line 1: '10\u00b0' is not an angle in degrees\n"),
    ("an angle with a comma", SITE + ["--at", "2026-06-21T14:00Z", "--angle", "12,5"], None,
     "--angle: '12,5' is not an angle in degrees\n"),
    ("an angle outside -90..90", SITE, "2026-06-21T14:00Z 10\n2026-06-21T14:10Z -91\n",
     "line 2: angle '-91' is not within -90..90 (exclusive): the sun must stand in front of "
     "the wall\n"),
    ("an angle of 90", SITE + ["--at", "2026-06-21T14:00Z", "--angle", "90"], None,
     "--angle: angle '90' is not within -90..90 (exclusive): the sun must stand in front of "
     "the wall\n"),
    ("no angle", SITE, "2026-06-21T14:00Z\n",
     "line 1: no angle after the time (a reading is TIME ANGLE)\n"),
    ("more than a reading on a line", SITE, "2026-06-21T14:00Z 10 2026-06-21T14:10Z 11\n",
     "line 1: '2026-06-21T14:10Z' follows the angle (a reading is TIME ANGLE)\n"),
    ("a year after the ephemeris", SITE, "2101-06-21T14:00Z 10\n",
     "line 1: '2101-06-21T14:00Z' lies outside the years 1960..2100 (in UTC) for which the "
     "solar ephemeris is accurate\n"),
    ("a year before it", SITE + ["--at", "1959-06-21T14:00Z", "--angle", "1"], None,
     "--at: '1959-06-21T14:00Z' lies outside the years 1960..2100 (in UTC) for which the "
     "solar ephemeris is accurate\n"),
    ("no readings", SITE, "# nothing yet\n",
     "no readings: give them one a line, TIME ANGLE (or --at TIME --angle DEG)\n"),
    ("latitude beyond 90", ["--latitude", "90.5", "--longitude", "75"], "",
     "--latitude: '90.5' is beyond -90..90" + USAGE),
    ("latitude beyond -90", ["--latitude", "-91", "--longitude", "75"], "",
     "--latitude: '-91' is beyond -90..90" + USAGE),
    ("the north pole", ["--latitude", "90", "--longitude", "75"], "",
     "--latitude: '90' is a pole: a wall there faces no way of the compass and has no "
     "declination" + USAGE),
    ("the south pole", ["--latitude", "-90", "--longitude", "-30"], "",
     "--latitude: '-90' is a pole: a wall there faces no way of the compass and has no "
     "declination" + USAGE),
    ("latitude not a number", ["--latitude", "nan", "--longitude", "75"], "",
     "--latitude: 'nan' is not a number" + USAGE),
    ("longitude beyond 180", ["--latitude", "40", "--longitude", "180.01"], "",
     "--longitude: '180.01' is beyond -180..180" + USAGE),
    ("longitude beyond -180", ["--latitude", "40", "--longitude", "-200"], "",
     "--longitude: '-200' is beyond -180..180" + USAGE),
    ("longitude overflowing", ["--latitude", "40", "--longitude", "1e5000"], "",
     "--longitude: '1e5000' is beyond -180..180" + USAGE),
    ("latitude beyond 90 only in its 23rd decimal",
     ["--latitude", "90.00000000000000000000001", "--longitude", "75"], "",
     "--latitude: '90.00000000000000000000001' is beyond -90..90" + USAGE),
    ("meridian overflowing as it is read", SITE + ["--meridian", "1e-5000"], "",
     "--meridian: '1e-5000' overflows the calculators' arithmetic as it is read" + USAGE),
    ("height beyond its bound only in its decimals", SITE + ["--height", "10000.0000000000000000001"],
     "", "--height: '10000.0000000000000000001' is not a height in metres within -1000..10000" +
     USAGE),
    ("meridian beyond 180", SITE + ["--meridian", "400"], "",
     "--meridian: '400' is beyond -210..180" + USAGE),
    ("height out of range", SITE + ["--height", "20000"], "",
     "--height: '20000' is not a height in metres within -1000..10000" + USAGE),
    ("height not a number", SITE + ["--height", "high"], "",
     "--height: 'high' is not a height in metres within -1000..10000" + USAGE),
    ("missing latitude", ["--longitude", "75"], "", "missing --latitude" + USAGE),
    ("missing longitude", ["--latitude", "40"], "", "missing --longitude" + USAGE),
    ("--at without --angle", SITE + ["--at", "2026-06-21T14:00Z"], "",
     "--at needs --angle (one reading: --at TIME --angle DEG)" + USAGE),
    ("--angle without --at", SITE + ["--angle", "3"], "",
     "--angle needs --at (one reading: --at TIME --angle DEG)" + USAGE),
    ("--at and --readings", SITE + ["--at", "2026-06-21T14:00Z", "--angle", "3", "--readings",
                                    "x"], "",
     "--at and --readings exclude each other: one reading on the command line, or several "
     "from a file" + USAGE),
    ("a format unknown", SITE + ["--format", "xml"], "",
     "--format: 'xml' is not text or json" + USAGE),
    ("an option unknown", SITE + ["--declination", "3"], "",
     "unrecognized option '--declination'" + USAGE),
    ("an option without its value", SITE + ["--height"], "",
     "option '--height' requires an argument" + USAGE),
    ("an argument left over", SITE + ["readings.txt"], "", "extra operand 'readings.txt'" + USAGE),
    ("a readings file that is not there", SITE + ["--readings", "/nonexistent/readings.txt"], "",
     "--readings: cannot open '/nonexistent/readings.txt': No such file or directory\n"),
    ("a readings file that is a folder", SITE + ["--readings", "/"], "",
     "cannot read '/': Is a directory\n"),
    ("a readings file whose name holds an escape", SITE + ["--readings", "/nonexistent/\x1b[2J"], "",
     "--readings: cannot open '/nonexistent/\\e[2J': No such file or directory\n"),
]


def check_refusals(declinometer):
    for what, arguments, stdin, message in REFUSALS:
        result = run(declinometer, arguments, stdin)
        check(result.returncode == 2 and result.stdout == b"" and
              result.stderr.decode() == "declinometer: " + message,
              f"{what}: status {result.returncode}, {result.stdout[:80]!r}, "
              f"{result.stderr.decode()!r}")


# --- option messages, wired as dialplate's ---------------------------------------

READING = ["--at", "2026-06-21T14:00Z", "--angle", "10"]
LONG = "1" * 300
# (arguments, the first line of standard error; the second is USAGE's.)  The
# rules of these messages are tested row by row on the option reader itself
# (tests/long_options_test.cpp, tests/quoted_text_test.cpp); here enough of
# them to show declinometer's own table of options wired to them: its
# ambiguous prefixes, --help among them, and an option of dialplate's that
# it has not.
OPTION_MESSAGES = [
    (SITE + ["-xy"], "invalid option -- 'x'"),
    (SITE + ["--a", "x"], "option '--a' is ambiguous; possibilities: '--at' '--angle'"),
    (SITE + ["--he", "20"], "option '--he' is ambiguous; possibilities: '--height' '--help'"),
    (SITE + ["--vers=1"], "option '--version' doesn't allow an argument"),
    (SITE + ["--declination=3"], "unrecognized option '--declination=3'"),
    (SITE + ["--ang"], "option '--angle' requires an argument"),
    (SITE + ["wall.txt"], "extra operand 'wall.txt'"),
    (["--latitude", LONG, "--longitude", "75"],
     "--latitude: '" + "1" * 40 + "..." + "1" * 20 + "' is beyond -90..90"),
    (SITE + ["--readings", ""], "--readings: '' is not a file name"),
]

# Prefixes stand for the whole names, a value after "=" or as the next
# argument, whatever it looks like.
ABBREVIATIONS = [
    (["--lat", "40", "--lon", "75", "--hei", "20", "--m", "75", "--at", "2026-06-21T14:00Z",
      "--an", "10", "--f", "json"],
     ["--latitude", "40", "--longitude", "75", "--height", "20", "--meridian", "75"] + READING +
     ["--format", "json"]),
    (["--latitude=-33.9", "--longitude=-151.2", "--at=2026-06-21T02:00Z", "--angle=-3"],
     ["--latitude", "-33.9", "--longitude", "-151.2", "--at", "2026-06-21T02:00Z", "--angle",
      "-3"]),
    (SITE + ["--r", "-"], SITE),
]


def check_option_messages(declinometer):
    for arguments, first in OPTION_MESSAGES:
        result = run(declinometer, [a.encode("utf-8", "surrogateescape") for a in arguments])
        message = result.stderr.decode("utf-8", "replace")
        check(result.returncode == 2 and result.stdout == b"" and
              message == f"declinometer: {first}{USAGE}", f"{arguments[-1][:20]!r}: {message!r}")
    # Two readings that agree (at the first site), so that its runs warn of nothing.
    readings = "2026-06-21T14:00Z 10\n2026-06-21T14:10Z 12\n"
    for arguments, whole in ABBREVIATIONS:
        short, full = run(declinometer, arguments, readings), run(declinometer, whole, readings)
        check(short.returncode == 0 and full.returncode == 0 and short.stdout == full.stdout,
              f"{arguments}: status {short.returncode} {short.stderr!r}")
    usage = run(declinometer, ["--help"]).stdout.decode()
    check("unambiguous prefix" in usage, "--help does not say that prefixes are accepted")
    # A usage error is two lines at most; a refused reading one; none holds a raw control byte.
    generator = random.Random(2125)
    tokens = ["--latitude", "--longitude", "--height", "--meridian", "--at", "--angle",
              "--readings", "--format", "json", "text", "--l", "--a", "--lat", "--he", "--", "-",
              "-x", "40", "75", "-33.9", "1e5000", "90.0000000000000000001", "2026-06-21T14:00Z",
              "2026-06-21 14:00", "10", "95", "--help=1", "--at=", "--format=JSON"]
    for attempt in range(300):
        arguments = SITE[:] if generator.random() < 0.6 else []
        for _ in range(generator.randint(0, 6)):
            if generator.random() < 0.85:
                arguments.append(generator.choice(tokens))
            else:
                arguments.append("".join(chr(generator.choice(
                    [generator.randint(1, 127), generator.randint(0xdc80, 0xdcff)]))
                    for _ in range(generator.randint(0, 200))).replace("/", "_"))
        encoded = [a.encode("utf-8", "surrogateescape") for a in arguments]
        result = run(declinometer, encoded, readings)
        lines = result.stderr.split(b"\n")
        raw = [b for b in result.stderr if b < 0x20 and b != 0x0a or b == 0x7f]
        if result.returncode == 2:
            usage_error = len(lines) == 3 and lines[1] == USAGE[1:-1].encode()
            ok = (lines[0].startswith(b"declinometer: ") and lines[-1] == b"" and
                  (usage_error or len(lines) == 2) and result.stdout == b"")
        else:
            # A run that is done may warn (another site sees a low sun), one line a warning.
            ok = result.returncode == 0 and all(line.startswith(b"declinometer: warning: ")
                                                for line in lines[:-1]) and lines[-1] == b""
        check(ok and not raw, f"{encoded}: status {result.returncode}, {result.stderr[:300]!r}")


# (option, typed value, the refusal or None when taken, an instant when the
# sun is up there); the values are checked as typed, and the latitude,
# longitude and meridian, when taken, are repeated as typed in the
# dialplate command, which dialplate takes too.
JUNE, DECEMBER, DATE_LINE = "2026-06-21T14:00Z", "2026-12-21T14:00Z", "2026-06-21T23:00Z"
VALUES = [
    ("--latitude", "90.0000000000000000000001", "is beyond -90..90", JUNE),
    # a pole, as typed or as stored: a wall there has no declination
    ("--latitude", "-9e1", "is a pole: a wall there faces no way of the compass and has no "
     "declination", DECEMBER),
    ("--latitude", "90.000", "is a pole: a wall there faces no way of the compass and has no "
     "declination", JUNE),
    ("--latitude", "89.9999999999999999999999", "is a pole once stored at double width: a wall "
     "there faces no way of the compass and has no declination", JUNE),
    ("--latitude", "4e1", None, JUNE),
    ("--latitude", "89.99999999999999", None, JUNE),
    ("--latitude", "-89.99999999999999", None, DECEMBER),
    ("--longitude", "180", None, DATE_LINE),
    ("--longitude", "-180.000", None, DATE_LINE),
    ("--longitude", "180.0000001", "is beyond -180..180", JUNE),
    ("--longitude", "1e99999999999999999999", "is beyond -180..180", JUNE),
    ("--meridian", "-1.8e2", None, JUNE),
    ("--meridian", "-210.0000000000000000000001", "is beyond -210..180", JUNE),
    ("--meridian", "180.0000000000000000000001", "is beyond -210..180", JUNE),
    ("--meridian", "-2.1e2", None, JUNE),
    ("--height", "-1000", None, JUNE),
    ("--height", "-1000.0000000000000000001", "is not a height in metres within -1000..10000",
     JUNE),
]


def check_values(declinometer):
    dialplate = os.path.join(os.path.dirname(declinometer), "..", "dialplate", "dialplate")
    base = {"--latitude": "40", "--longitude": "75"}
    for option, value, refusal, at in VALUES:
        given = dict(base, **{option: value})
        arguments = [word for pair in given.items() for word in pair] + ["--at", at, "--angle",
                                                                          "10"]
        result = run(declinometer, arguments)
        if refusal is not None:
            check(result.returncode == 2 and result.stderr.decode() ==
                  f"declinometer: {option}: '{value}' {refusal}{USAGE}",
                  f"{option} {value}: {result.returncode} {result.stderr!r}")
            continue
        command = result.stdout.decode().splitlines()[-1] if result.returncode == 0 else ""
        repeated = option == "--height" or f"{option} {value} " in command + " "
        if not check(result.returncode == 0 and repeated,
                     f"{option} {value}: {result.returncode} {result.stderr!r} {command!r}"):
            continue
        words = command.split()[1:]
        words[words.index("--meridian") + 1] = given.get("--meridian", "0")
        drawn = run(dialplate, words + ["--format", "csv"])
        # (a wall this near a pole has no dial, and dialplate says so)
        check(drawn.returncode == 0 or b"the style lies in the plate" in drawn.stderr,
              f"{command}: dialplate says {drawn.returncode} {drawn.stderr!r}")


def check_sun_below_horizon(declinometer):
    """Refused with the depth the model gives, naming the reading and the instant."""
    site = (40.0, 75.0, 0.0)
    for moment, offset in ((datetime.datetime(2026, 6, 21, 4, 30), -240),
                           (datetime.datetime(2026, 12, 24, 23, 0), 60)):
        instant = Instant(moment, offset)
        altitude = instant.sun(site)[1]
        readings = f"2026-06-21T14:00Z 10\n{instant.clock_text()} 10\n"
        result = run(declinometer, ["--latitude", "40", "--longitude", "75"], readings)
        said = re.fullmatch(r"declinometer: line 2: the sun is ([0-9]+\.[0-9]{2}) degrees below "
                            r"the horizon at (\S+)\n", result.stderr.decode())
        check(result.returncode == 2 and result.stdout == b"" and said and
              abs(float(said.group(1)) + altitude) <= 0.015 and
              said.group(2) == instant.utc_text(),
              f"below the horizon ({altitude:.2f}): {result.returncode} {result.stderr}")


def check_shallow_depth(declinometer):
    """A sun just below the horizon is never written 0.00 degrees below it:
    the instant is found by halving, with the program's refusal as the
    judge, until the depth is thousandths of a degree or less; the text has
    two decimals, or just as many more as show a digit, and agrees with the
    model."""
    site = (40.0, 75.0, 0.0)
    arguments = ["--latitude", "40", "--longitude", "75"]
    # The sun sets there between 00:20 and 00:40 UTC on 22 June 2026.
    up, down = datetime.datetime(2026, 6, 22, 0, 20), datetime.datetime(2026, 6, 22, 0, 40)
    said = None
    for _ in range(40):
        middle = up + (down - up) / 2
        result = run(declinometer, arguments + ["--at", Instant(middle).clock_text(),
                                                "--angle", "10"])
        if result.returncode == 0:
            up = middle
            continue
        down = middle
        said = re.fullmatch(r"declinometer: --at: the sun is ([0-9]+)\.([0-9]+) degrees below "
                            r"the horizon at \S+\n", result.stderr.decode())
        if not check(said, f"{middle}: {result.stderr}"):
            return
        if len(said.group(2)) > 3:
            break
    whole, decimals = said.group(1), said.group(2)
    depth = float(whole + "." + decimals)
    altitude = Instant(down).sun(site)[1]
    check(depth > 0 and len(decimals) >= 2 and
          (len(decimals) == 2 or depth < 0.5 * 10.0 ** -(len(decimals) - 1)),
          f"the depth {whole}.{decimals}: not the fewest decimals that show a digit")
    check(abs(depth + altitude) <= 0.005, f"the depth {depth}, the model's {-altitude:.5f}")
    print(f"a sun {whole}.{decimals} degrees below the horizon (the model: {-altitude:.5f})")


ZENITH_SITE = (23.43, 0.0, 0.0)
HIGH_SUN = ("80 or more, where its azimuth can turn fast: a few seconds' error in the time can "
            "move the declination by a tenth of a degree or more")


def instant_of_altitude(site, start, target, step=datetime.timedelta(seconds=10)):
    """The first instant from start, to the step, when the model's sun stands target high."""
    moment = start
    for _ in range(10000):
        if Instant(moment).sun(site)[1] >= target:
            return Instant(moment)
        moment += step
    raise ValueError(f"the sun does not reach {target} degrees after {start}")


def check_sun_near_zenith(declinometer):
    """Latitude 23.43 on the June solstice, the sun passing a hundredth of a
    degree from the zenith (PyEphem): a reading within a degree of it is
    refused, naming the reading; one 80 degrees high or more is warned of,
    one line on standard error, and the run goes on."""
    site = ZENITH_SITE
    arguments = ["--latitude", "23.43", "--longitude", "0"]
    morning = datetime.datetime(2026, 6, 21, 9, 0)
    low = instant_of_altitude(site, morning, 70.0)
    high = instant_of_altitude(site, morning, 85.0)
    higher = instant_of_altitude(site, morning, 88.5)
    near = instant_of_altitude(site, morning, 89.5)
    top = instant_of_altitude(site, near.moment, 89.95, datetime.timedelta(seconds=1))
    after = Instant(top.moment + datetime.timedelta(seconds=15))
    facing = 80.0  # a wall facing a little north of east, the morning sun in front
    lines = []
    for instant in (low, high, higher):
        angle, _ = board_angle(instant, site, facing)
        check(abs(angle) < 80, f"the angle {angle} at {instant.utc_text()}")
        lines.append(f"{instant.clock_text()}  {angle:.3f}")
    result = run(declinometer, arguments, "\n".join(lines) + "\n")
    warnings = result.stderr.decode().splitlines()
    check(result.returncode == 0 and len(warnings) == 2 and
          b"wall declination: -100.00 degrees (facing N 80.00 E), from 3 readings" in
          result.stdout, f"the sun 85 and 88.5 degrees high: {result.returncode} "
          f"{result.stdout!r} {result.stderr!r}")
    for line, instant, warning in zip((2, 3), (high, higher), warnings):
        said = re.fullmatch(rf"declinometer: warning: line {line}: the sun is ([0-9.]+) degrees "
                            rf"high at {instant.utc_text()}, {re.escape(HIGH_SUN)}", warning)
        check(said and abs(float(said.group(1)) - instant.sun(site)[1]) <= 0.01 + 0.005,
              f"line {line}, the model's {instant.sun(site)[1]:.3f}: {warning!r}")
    # two readings 15 seconds apart at the top, and one half a degree off it
    for readings, line, instant in (([low, top, after], 2, top), ([low, after], 2, after),
                                    ([near], 1, near)):
        text = "".join(f"{r.clock_text()}  10\n" for r in readings)
        result = run(declinometer, arguments, text)
        said = re.fullmatch(rf"declinometer: line {line}: the sun is ([0-9.]+) degrees high at "
                            rf"{instant.utc_text()}, within 1 degree of the zenith: its azimuth "
                            r"there gives no declination\n", result.stderr.decode())
        altitude = instant.sun(site)[1]
        check(result.returncode == 2 and result.stdout == b"" and said and
              abs(float(said.group(1)) - altitude) <= 0.015,
              f"the sun {altitude:.3f} high on line {line}: {result.returncode} "
              f"{result.stderr!r}")
    result = run(declinometer, arguments + ["--at", top.clock_text(), "--angle", "10"])
    check(result.returncode == 2 and result.stderr.decode().startswith(
        "declinometer: --at: the sun is ") and b"within 1 degree of the zenith" in result.stderr,
        f"--at at the zenith: {result.returncode} {result.stderr!r}")


def limit_file_size():
    resource.setrlimit(resource.RLIMIT_FSIZE, (100, 100))
    signal.signal(signal.SIGXFSZ, signal.SIG_DFL)


def check_output_failure(declinometer):
    """Each way standard output fails: status 1 and the system's reason, never a signal."""
    arguments = [declinometer, "--latitude", "40", "--longitude", "75", "--at",
                 "2026-06-21T14:00Z", "--angle", "10"]
    with tempfile.TemporaryDirectory() as folder:
        with open("/dev/full", "wb") as full, open(os.path.join(folder, "out"), "wb") as small:
            cases = [("full", {"stdout": full}, "No space left on device"),
                     ("closed", {"stdout": subprocess.DEVNULL,
                                 "preexec_fn": lambda: os.close(1)}, "Bad file descriptor"),
                     ("over the file-size limit", {"stdout": small,
                                                   "preexec_fn": limit_file_size},
                      "File too large")]
            for what, streams, reason in cases:
                result = subprocess.run(arguments, stderr=subprocess.PIPE, timeout=60, **streams)
                check(result.returncode == 1 and result.stderr.decode() ==
                      f"declinometer: cannot write standard output: {reason}\n",
                      f"standard output {what}: {result.returncode} {result.stderr}")
            for option in ("--help", "--version"):
                result = subprocess.run([declinometer, option], stdout=full,
                                        stderr=subprocess.PIPE, timeout=60)
                check(result.returncode == 1 and result.stderr.decode() ==
                      "declinometer: cannot write standard output: No space left on device\n",
                      f"{option} >/dev/full: {result.returncode} {result.stderr}")
    for option in ("--help", "--version"):
        shown = run(declinometer, [option])
        check(shown.returncode == 0 and shown.stdout.startswith(
            b"Usage: declinometer" if option == "--help" else b"declinometer "),
            f"{option}: {shown.returncode} {shown.stdout[:40]}")


def main():
    declinometer = os.path.join(sys.argv[1], "declinometer", "declinometer")
    stages = [
        ("the worked examples", lambda: check_worked_examples(declinometer)),
        ("walls in both hemispheres", lambda: check_hemispheres(declinometer)),
        ("200 random walls", lambda: check_random_walls(declinometer)),
        ("one wrong reading among several", lambda: check_one_wrong_among_several(declinometer)),
        ("text and JSON, files, the dialplate command", lambda: check_layouts(declinometer)),
        ("refusals", lambda: check_refusals(declinometer)),
        ("option messages, prefixes and random command lines",
         lambda: check_option_messages(declinometer)),
        ("values as typed", lambda: check_values(declinometer)),
        ("the sun below the horizon", lambda: check_sun_below_horizon(declinometer)),
        ("the sun a hair below the horizon", lambda: check_shallow_depth(declinometer)),
        ("the sun near the zenith", lambda: check_sun_near_zenith(declinometer)),
        ("output failure, --help and --version", lambda: check_output_failure(declinometer)),
    ]
    return run_stages(stages)


if __name__ == "__main__":
    sys.exit(main())
