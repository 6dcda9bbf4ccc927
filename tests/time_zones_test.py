#!/usr/bin/env python3
"""Zones, hemispheres and warnings of dialplate and declinometer, on the system's own zone data.

time_zones_test.py BUILD_DIR:
- for a dozen zones of both hemispheres (a 45-minute offset, 30-minute
  summer time, none at all, a rule that changed, the zones east of the
  date line, a standard time that the database flags as summer), each
  zone's standard offset and summer-time dates in a year, as dialplate's
  JSON gives them, against a model of the same rule on the transitions
  that `zdump -v` prints, and against dates published for the year;
- declinometer's readings of local times with --zone at instants around
  every transition of those zones in 2015..2030 and at random instants:
  the UTC time it reads is the instant zdump gives, and a time that the
  clocks skipped or showed twice is refused, naming the line;
- the done cases: Tonga by --zone and by --meridian -195, London by zone
  and letters against --meridian 0, Sydney's flipped meridian warned of;
- declinometer's warnings on a table of honest and faulty surveys, the
  readings cast by PyEphem's sun (tests/model/ephem_sun.py): silent on the
  honest ones, each fault named on the faulty ones, none with --quiet;
- every new option's bad values: a message, status 2, no file.
"""
import datetime
import json
import os
import random
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from declinometer_test import Instant, board_angle, run  # noqa: E402
from test_stages import check, run_stages  # noqa: E402

EPOCH = datetime.datetime(1970, 1, 1)
ZONES = ["Europe/London", "Europe/Dublin", "Australia/Sydney", "Pacific/Chatham", "Asia/Tokyo",
         "America/Sao_Paulo", "America/New_York", "Pacific/Tongatapu", "Pacific/Kiritimati",
         "Pacific/Apia", "Asia/Kathmandu", "America/St_Johns", "Australia/Lord_Howe",
         "Africa/Johannesburg", "America/Santiago"]
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
ZDUMP_LINE = re.compile(r"^\S+\s+(\w{3} \w{3}\s+\d+ \d\d:\d\d:\d\d -?\d+) UT = .* "
                        r"isdst=(\d) gmtoff=(-?\d+)$")
USAGE = "Try '{} --help'.\n"


# --- the zone data as zdump prints it ------------------------------------------------------

def transitions_of(zone):
    """[(UTC seconds since 1970, offset after, isdst after)], from zdump's pairs of lines."""
    listing = subprocess.run(["zdump", "-v", "-c", "1900,2102", zone], capture_output=True,
                             text=True, check=True).stdout
    found = []
    lines = [ZDUMP_LINE.match(line) for line in listing.splitlines()]
    lines = [m for m in lines if m]
    for i in range(1, len(lines), 2):
        moment = datetime.datetime.strptime(lines[i].group(1), "%a %b %d %H:%M:%S %Y")
        found.append((int((moment - EPOCH).total_seconds()), int(lines[i].group(3)),
                      lines[i].group(2) == "1"))
    # The state before the first change, from its own line.
    first = (-(2 ** 62), int(lines[0].group(3)), lines[0].group(2) == "1")
    return [first] + found


def state_at(transitions, instant):
    state = transitions[0]
    for change in transitions:
        if change[0] <= instant:
            state = change
    return state[1], state[2]


def model_year(transitions, year):
    """(standard offset, [(from date, to date, saving minutes)]) by the rule of zone_year.h."""
    start = int((datetime.datetime(year, 1, 1) - EPOCH).total_seconds())
    end = int((datetime.datetime(year + 1, 1, 1) - EPOCH).total_seconds())
    spans = []
    for i, (at, offset, dst) in enumerate(transitions):
        until = transitions[i + 1][0] if i + 1 < len(transitions) else 2 ** 62
        spans.append((at, until, offset, dst))
    summer = []
    for i, (at, until, offset, dst) in enumerate(spans):
        neighbours = [spans[j] for j in (i - 1, i + 1) if 0 <= j < len(spans)]
        summer.append(any(n[3] != dst and n[2] < offset for n in neighbours))
    kept, parts = {}, []
    for i, (at, until, offset, dst) in enumerate(spans):
        local_from, local_to = max(at + offset, start), min(until + offset, end)
        if local_from >= local_to:
            continue
        parts.append((local_from, local_to, offset, summer[i]))
        if not summer[i]:
            kept[offset] = kept.get(offset, 0) + local_to - local_from
    standards = [p for p in parts if not p[3]]
    standard = min(p[2] for p in parts)
    best = -1
    for p in standards:
        if kept[p[2]] >= best:
            best, standard = kept[p[2]], p[2]
    periods = []
    last_summer = False
    for local_from, local_to, offset, is_summer in parts:
        if not is_summer:
            last_summer = False
            continue
        first = (EPOCH + datetime.timedelta(seconds=local_from)).date()
        final = (EPOCH + datetime.timedelta(seconds=local_to - 1)).date()
        saving = (offset - standard) // 60
        if last_summer and periods[-1][2] == saving:
            periods[-1] = (periods[-1][0], final, saving)
        else:
            periods.append((first, final, saving))
        last_summer = True
    return standard, periods


def offset_text(seconds):
    sign = "-" if seconds < 0 else "+"
    seconds = abs(seconds)
    return f"{sign}{seconds // 3600:02d}:{seconds // 60 % 60:02d}"


def dialplate_zone(dialplate, zone, year, extra=()):
    result = run(dialplate, ["--dial", "horizontal", "--latitude", "10", "--longitude", "0",
                             "--zone", zone, "--year", str(year), "--format", "json", "--quiet",
                             *extra])
    if not check(result.returncode == 0, f"{zone} {year}: {result.stderr.decode()}"):
        return None
    return json.loads(result.stdout)


# Published dates, checked by hand against the governments' notices.
PUBLISHED = [
    ("Europe/London", 2026, "+00:00", [("2026-03-29", "2026-10-25", 60)]),
    ("Europe/Dublin", 2026, "+00:00", [("2026-03-29", "2026-10-25", 60)]),
    ("Australia/Sydney", 2026, "+10:00",
     [("2026-01-01", "2026-04-05", 60), ("2026-10-04", "2026-12-31", 60)]),
    ("Pacific/Chatham", 2026, "+12:45",
     [("2026-01-01", "2026-04-05", 60), ("2026-09-27", "2026-12-31", 60)]),
    ("Australia/Lord_Howe", 2026, "+10:30",
     [("2026-01-01", "2026-04-05", 30), ("2026-10-04", "2026-12-31", 30)]),
    ("Asia/Tokyo", 2026, "+09:00", []),
    ("America/Sao_Paulo", 2018, "-03:00",
     [("2018-01-01", "2018-02-17", 60), ("2018-11-04", "2018-12-31", 60)]),
    ("America/Sao_Paulo", 2020, "-03:00", []),
    ("Pacific/Kiritimati", 2026, "+14:00", []),
    ("Pacific/Tongatapu", 2026, "+13:00", []),
]


def check_zone_years(dialplate):
    for zone in ZONES:
        transitions = transitions_of(zone)
        for year in (1975, 1996, 2011, 2018, 2020, 2026, 2099):
            got = dialplate_zone(dialplate, zone, year)
            if got is None:
                continue
            standard, periods = model_year(transitions, year)
            expected = {"name": zone, "standard_offset": offset_text(standard),
                        "summer_time": [{"from": a.isoformat(), "to": b.isoformat(),
                                         "saving_minutes": s} for a, b, s in periods]}
            check(got["zone"] == expected, f"{zone} {year}: {got['zone']} against {expected}")
            check(got["site"]["meridian"] == -standard / 240,
                  f"{zone} {year}: meridian {got['site']['meridian']}")
    for zone, year, standard, periods in PUBLISHED:
        got = dialplate_zone(dialplate, zone, year)
        if got is None:
            continue
        check(got["zone"]["standard_offset"] == standard and
              [(p["from"], p["to"], p["saving_minutes"]) for p in got["zone"]["summer_time"]]
              == periods, f"{zone} {year}: {got['zone']} against the published {periods}")


# --- declinometer's local times ----------------------------------------------------------

def local_text(seconds):
    return (EPOCH + datetime.timedelta(seconds=seconds)).strftime("%Y-%m-%dT%H:%M:%S")


def offsets_showing(transitions, shown):
    """The offsets at which the zone's clocks showed the local time `shown` (as if UTC)."""
    offsets = {t[1] for t in transitions}
    return sorted(o for o in offsets if state_at(transitions, shown - o)[0] == o)


def read_local(declinometer, zone, shown, utc):
    # The sun high over the equator at that instant, so it is up for any reading.
    hours = (utc % 86400) / 3600
    longitude = round((hours - 12) * 15 - 360 * ((hours - 12) * 15 > 180), 2)
    return run(declinometer, ["--latitude", "0", "--longitude", repr(longitude), "--zone", zone,
                              "--at", local_text(shown), "--angle", "0", "--format", "json",
                              "--quiet"])


def check_local_times(declinometer):
    generator = random.Random(3402)
    low = int((datetime.datetime(2015, 1, 1) - EPOCH).total_seconds())
    high = int((datetime.datetime(2031, 1, 1) - EPOCH).total_seconds())
    counts = {"single": 0, "skipped": 0, "repeated": 0}
    for zone in ZONES:
        transitions = transitions_of(zone)
        instants = [generator.randrange(low, high) // 60 * 60 for _ in range(4)]
        for at, offset, dst in transitions:
            if low <= at < high:
                instants += [at - 1800, at + 1800]
        for utc in instants:
            offset = state_at(transitions, utc)[0]
            shown = utc + offset
            offsets = offsets_showing(transitions, shown)
            result = read_local(declinometer, zone, shown, utc)
            name = f"{zone} {local_text(shown)}"
            if len(offsets) == 1:
                counts["single"] += 1
                ok = result.returncode == 0
                time = json.loads(result.stdout)["readings"][0]["time"] if ok else None
                check(time == local_text(utc) + "Z", f"{name}: {time} {result.stderr!r}")
            else:
                counts["repeated"] += 1
                expected = (f"declinometer: --at: '{local_text(shown)}' is a time the clocks of "
                            f"{zone} showed twice, at {offset_text(offsets[-1])} and "
                            f"{offset_text(offsets[0])}: add the offset meant\n")
                check(result.returncode == 2 and result.stderr.decode() == expected,
                      f"{name}: {result.stderr!r} against {expected!r}")
        # A time skipped: the second after each change forward, read at the old offset.
        for i in range(1, len(transitions)):
            at, offset, dst = transitions[i]
            before = transitions[i - 1][1]
            if not (low <= at < high) or offset <= before:
                continue
            shown = at + before + (offset - before) // 2
            if offsets_showing(transitions, shown):
                continue
            counts["skipped"] += 1
            result = read_local(declinometer, zone, shown, at)
            expected = (f"declinometer: --at: '{local_text(shown)}' is a time the clocks of "
                        f"{zone} skipped: check it\n")
            check(result.returncode == 2 and result.stderr.decode() == expected,
                  f"{zone} {local_text(shown)}: {result.stderr!r}")
    check(min(counts.values()) > 20, f"too few cases of a kind: {counts}")
    print(f"local times: {counts}")


# --- the done cases ----------------------------------------------------------------------

def lines_of(dialplate, arguments):
    result = run(dialplate, arguments + ["--format", "csv", "--year", "2026"])
    check(result.returncode == 0, f"{arguments}: {result.stderr.decode()}")
    return result


def check_done_cases(dialplate):
    tonga = ["--dial", "horizontal", "--latitude", "21.14S", "--longitude", "175.2W"]
    by_zone = lines_of(dialplate, tonga + ["--zone", "Pacific/Tongatapu"])
    by_meridian = lines_of(dialplate, tonga + ["--meridian", "-195"])
    check(by_zone.stdout == by_meridian.stdout and by_zone.stderr == b"",
          "Tonga by its zone and by -195 differ, or warn")
    # 175.2 W and 195 E are 10.2 degrees apart: 40.8 minutes, the clock ahead of the sun.
    sheet = run(dialplate, tonga + ["--meridian", "-195", "--year", "2026"]).stdout.decode()
    check("correction to shadow 40.80 minutes" in sheet, "Tonga's correction is not 40.80")
    london = ["--dial", "horizontal", "--zone", "Europe/London", "--latitude", "51.5N",
              "--longitude", "0.12W"]
    plain = ["--dial", "horizontal", "--meridian", "0", "--latitude", "51.5", "--longitude",
             "0.12"]
    check(lines_of(dialplate, london).stdout == lines_of(dialplate, plain).stdout,
          "London by zone and letters draws other lines than by --meridian 0")
    svg = run(dialplate, london + ["--year", "2026"]).stdout.decode()
    plain_svg = run(dialplate, plain + ["--year", "2026"]).stdout.decode()
    hour_lines = re.compile(r'<line class="hour-line"[^>]*>')
    check(hour_lines.findall(svg) == hour_lines.findall(plain_svg), "the SVGs' hour lines differ")
    check('class="summer-label"' in svg, "London's sheet has no summer-time labels")
    check(">Summer time (Europe/London): add 60 minutes<" in svg and
          ">29 Mar \u2013 25 Oct 2026<" in svg, "London's sheet lacks its summer-time dates")
    sydney = ["--dial", "horizontal", "--latitude", "-33.87", "--longitude", "-151.21",
              "--year", "2026"]
    flipped = run(dialplate, sydney + ["--meridian", "150", "--format", "csv"])
    message = flipped.stderr.decode()
    check(flipped.returncode == 0 and message.startswith("dialplate: warning: the meridian is "
                                                         "58.79\u00b0 from the longitude")
          and "-150 would be 1.21\u00b0 from it" in message and message.count("\n") == 1,
          f"Sydney at 150: {message!r}")
    right = run(dialplate, sydney + ["--meridian", "-150", "--format", "csv"])
    quiet = run(dialplate, sydney + ["--meridian", "150", "--format", "csv", "--quiet"])
    check(right.stderr == b"" and quiet.stderr == b"" and quiet.stdout == flipped.stdout,
          "a right meridian warns, or --quiet does not silence")
    for meridian in ("-210", "180", "-191.25"):
        result = run(dialplate, ["--dial", "horizontal", "--latitude", "10", "--longitude",
                                 "0", "--meridian", meridian, "--format", "csv", "--quiet"])
        check(result.returncode == 0, f"--meridian {meridian}: {result.stderr!r}")


# --- the surveys and their warnings -------------------------------------------------------

SITE = (51.5, 0.12, 0.0)  # a London wall, west positive
WALL = 180.0 - 12.30  # the wall's facing: S 12.30 E, declination -12.30


def survey(site, facing, moments, offset=0, shift=0, angles=None):
    """Readings cast by PyEphem's sun at moments, written at offset minutes, `shift` off."""
    lines = []
    for i, moment in enumerate(moments):
        angle = board_angle(Instant(moment), site, facing)[0] if angles is None else angles[i]
        written = Instant(moment + datetime.timedelta(minutes=shift), offset)
        lines.append(f"{written.clock_text()} {angle:.2f}")
    return "\n".join(lines) + "\n"


def moments(day, first_hour, count, minutes=40):
    start = datetime.datetime(day.year, day.month, day.day) + datetime.timedelta(hours=first_hour)
    return [start + datetime.timedelta(minutes=minutes * i) for i in range(count)]


def low_sun_moment(site, day):
    """Morning, the sun 1.3..1.6 degrees up."""
    moment = datetime.datetime(day.year, day.month, day.day)
    for _ in range(24 * 60):
        altitude = Instant(moment).sun(site)[1]
        if 1.3 < altitude < 1.6:
            return moment
        moment += datetime.timedelta(minutes=1)
    raise AssertionError("no low sun")


def glancing_moment(site, day, facing, angle):
    """The instant of the day when the sun casts that angle on the board."""
    moment = datetime.datetime(day.year, day.month, day.day, 3)
    for _ in range(12 * 60 * 6):
        cast, altitude = board_angle(Instant(moment), site, facing)
        if abs(cast - angle) < 0.2 and altitude > 10:
            return moment
        moment += datetime.timedelta(seconds=10)
    raise AssertionError("no glancing sun")


def declinometer_run(declinometer, site, text, extra=()):
    return run(declinometer, ["--latitude", repr(site[0]), "--longitude", repr(site[1]), *extra],
               text)


def check_surveys(declinometer):
    june, winter = datetime.date(2026, 6, 21), datetime.date(2026, 12, 21)
    east = 180.0 - 80.0  # S 80 E
    low = low_sun_moment(SITE, winter)
    glance = glancing_moment(SITE, june, east, 87.5)
    sydney = (-33.87, -151.21, 0.0)
    honest = [
        ("a south-east wall in June", SITE, survey(SITE, WALL, moments(june, 8, 8))),
        ("the same in December", SITE, survey(SITE, WALL, moments(winter, 10, 4, 30))),
        ("an east wall in the morning", SITE, survey(SITE, east, moments(june, 6, 5))),
        ("a Sydney wall, UTC+10", sydney, survey(sydney, 10.0, moments(june, 0, 6), offset=600)),
    ]
    faulty = [
        ("the clock an hour out", SITE, survey(SITE, WALL, moments(june, 8, 8), shift=60),
         ["the readings spread ", "the readings agree far better with every time 1 hour "
          "earlier"]),
        ("a reading with the sun low", SITE,
         survey(SITE, WALL, [low] + moments(winter, 10, 4)),
         ["line 1: the sun is only 1."]),
        ("a glancing reading on an east wall", SITE,
         survey(SITE, east, moments(june, 6, 3) + [glance]),
         ["line 4: the angle 87."]),
    ]
    for name, site, text in honest:
        result = declinometer_run(declinometer, site, text)
        check(result.returncode == 0 and result.stderr == b"",
              f"{name}: status {result.returncode} {result.stderr.decode()}")
    for name, site, text, warnings in faulty:
        result = declinometer_run(declinometer, site, text)
        lines = result.stderr.decode().splitlines()
        check(result.returncode == 0 and
              all(any(line.startswith("declinometer: warning: " + w) for line in lines)
                  for w in warnings) and len(lines) == len(warnings),
              f"{name}: {lines} against {warnings}")
        quiet = declinometer_run(declinometer, site, text, ["--quiet"])
        check(quiet.returncode == 0 and quiet.stderr == b"" and quiet.stdout == result.stdout,
              f"{name}: --quiet does not silence")
    flipped = declinometer_run(declinometer, sydney, honest[3][2], ["--meridian", "150"])
    check("-150 would be" in flipped.stderr.decode(), f"Sydney at 150: {flipped.stderr!r}")
    # The same survey in the zone's own clock times, summer time included.
    for zone, site, facing, offset in [("Europe/London", SITE, WALL, 60),
                                       ("Australia/Sydney", sydney, 10.0, 660)]:
        day = june if offset == 60 else winter
        explicit = survey(site, facing, moments(day, 8 if offset == 60 else 0, 6), offset=offset)
        local = re.sub(r"[+-]\d\d:\d\d ", " ", explicit)
        a = declinometer_run(declinometer, site, explicit, ["--format", "json"])
        b = declinometer_run(declinometer, site, local, ["--format", "json", "--zone", zone])
        check(a.returncode == 0 and b.returncode == 0 and
              json.loads(a.stdout)["declination"] == json.loads(b.stdout)["declination"] and
              json.loads(a.stdout)["readings"] == json.loads(b.stdout)["readings"],
              f"{zone}: local times give another survey: {b.stderr!r}")
        check(f"--zone {zone} --declination" in json.loads(b.stdout)["dialplate"],
              f"{zone}: the dialplate command does not repeat the zone")


# --- bad values ---------------------------------------------------------------------------

BAD = [
    (["--zone", "../etc/passwd"], "--zone: '../etc/passwd' is not a zone name (such as "
     "Europe/London or Australia/Sydney)"),
    (["--zone", "/usr/share/zoneinfo/UTC"], "--zone: '/usr/share/zoneinfo/UTC' is not a zone "
     "name (such as Europe/London or Australia/Sydney)"),
    (["--zone", "Europe/Lon;don"], "--zone: 'Europe/Lon;don' is not a zone name (such as "
     "Europe/London or Australia/Sydney)"),
    (["--zone", ""], "--zone: '' is not a zone name (such as Europe/London or Australia/Sydney)"),
    (["--zone", "Europe/Londn"], "--zone: 'Europe/Londn' is not a zone of this system's "
     "time-zone database (see /usr/share/zoneinfo; such as Europe/London or Australia/Sydney)"),
    (["--zone", "Europe"], "--zone: 'Europe' is not a zone of this system's time-zone database "
     "(see /usr/share/zoneinfo; such as Europe/London or Australia/Sydney)"),
    (["--utc-offset", "+15"], "--utc-offset: '+15' is not an offset from UTC within "
     "-12:00..+14:00 (as +10, +05:30 or -03:00)"),
    (["--utc-offset", "10"], "--utc-offset: '10' is not an offset from UTC within "
     "-12:00..+14:00 (as +10, +05:30 or -03:00)"),
    (["--utc-offset", "+05:60"], "--utc-offset: '+05:60' is not an offset from UTC within "
     "-12:00..+14:00 (as +10, +05:30 or -03:00)"),
    (["--utc-offset", "-12:01"], "--utc-offset: '-12:01' is not an offset from UTC within "
     "-12:00..+14:00 (as +10, +05:30 or -03:00)"),
    (["--meridian", "-210.01"], "--meridian: '-210.01' is beyond -210..180"),
    (["--meridian", "-15", "--zone", "Europe/London"], "--meridian -15 does not agree with "
     "--zone Europe/London, whose standard time in 2026 is UTC+00:00 (meridian 0)"),
    (["--zone", "Asia/Tokyo", "--utc-offset", "+10"], "--zone Asia/Tokyo, whose standard time "
     "in 2026 is UTC+09:00 (meridian -135) does not agree with --utc-offset +10 (meridian -150)"),
]
BAD_COORDINATES = [
    ("--latitude", "-51.5N", "has both a sign and a hemisphere letter: give one or the other"),
    ("--latitude", "51.5E", "has E, a letter of longitude: a latitude takes N or S"),
    ("--latitude", "90.01s", "is beyond 90 (N or S)"),
    ("--latitude", "12x", "is not a number with N or S after it"),
    ("--longitude", "+0.12W", "has both a sign and a hemisphere letter: give one or the other"),
    ("--longitude", "151n", "has N, a letter of latitude: a longitude takes E or W"),
    ("--longitude", "180.5e", "is beyond 180 (E or W)"),
]


def check_bad_values(dialplate, declinometer):
    with tempfile.TemporaryDirectory() as folder:
        for arguments, message in BAD + [([o, v], f"{o}: '{v}' {m}")
                                         for o, v, m in BAD_COORDINATES]:
            site = {"--latitude": "40", "--longitude": "0.12"}
            for option, value in zip(arguments[::2], arguments[1::2]):
                site.pop(option, None)
            base = [x for pair in site.items() for x in pair]
            if "--meridian" not in arguments and "--zone" not in arguments and \
                    "--utc-offset" not in arguments:
                base += ["--meridian", "0"]
            target = os.path.join(folder, "dial.svg")
            plate = run(dialplate, ["--dial", "horizontal", "--year", "2026", "--output",
                                    target] + base + arguments)
            check(plate.returncode == 2 and not os.path.exists(target) and
                  plate.stderr.decode() == f"dialplate: {message}\n" + USAGE.format("dialplate"),
                  f"dialplate {arguments}: {plate.returncode} {plate.stderr!r}")
            survey_run = run(declinometer, base + arguments + ["--at", "2026-06-21T12:00Z",
                                                               "--angle", "0"])
            check(survey_run.returncode == 2 and survey_run.stdout == b"" and
                  survey_run.stderr.decode() == f"declinometer: {message}\n" +
                  USAGE.format("declinometer"),
                  f"declinometer {arguments}: {survey_run.returncode} {survey_run.stderr!r}")


def main():
    build = sys.argv[1]
    dialplate = os.path.join(build, "dialplate", "dialplate")
    declinometer = os.path.join(build, "declinometer", "declinometer")
    os.environ["SOURCE_DATE_EPOCH"] = "1782000000"  # 2026-06-21
    return run_stages([
        ("zone years against zdump and the published dates", lambda: check_zone_years(dialplate)),
        ("local times against zdump", lambda: check_local_times(declinometer)),
        ("Tonga, London and Sydney", lambda: check_done_cases(dialplate)),
        ("honest and faulty surveys", lambda: check_surveys(declinometer)),
        ("bad values", lambda: check_bad_values(dialplate, declinometer)),
    ])


if __name__ == "__main__":
    sys.exit(main())
