#!/usr/bin/env python3
"""dialplate's summer-time labels.

dialplate_summer_time_test.py BUILD_DIR: with --summer-time every labelled
hour line gets a second label, the hour one later (23 becomes 0), smaller
and in italics, beside its own label; the header says which labels are
summer time; the lines and everything else on the sheet stay as they are
without the option, but for hour labels that a summer label beside them
would leave crossed by a line: those move out along their own line, never
across it.  Without it there is no summer label.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import SVG, arguments_of, run  # noqa: E402
from test_stages import check, run_stages  # noqa: E402


# dial, latitude, longitude, meridian, wall declination, options
CASES = [
    ("horizontal", 40, 122, 120, None, []),
    ("horizontal", 70, -20, -15, None, []),  # the midnight sun: 23 gets a summer 0
    ("horizontal", -33.9, -18.4, -30, None, ["--step", "15", "--sun-time"]),
    ("vertical", 51.5, 0, 0, 0, ["--date-lines", "signs"]),
    ("vertical", -25, -28, -30, 140, ["--gnomon-thickness", "3"]),
    ("vertical", 40, 122, 120, 30, ["--paper", "a3", "--date-lines", "solstices"]),
    ("planar", 45, -5, -15, (30, -25), ["--date-lines", "solstices", "--gnomon-thickness", "4"]),
    ("planar", -33.9, -18.4, -30, (150, 60), ["--step", "30"]),
]

SUMMER = re.compile(rb'<text class="summer-label"[^>]*>[^<]*</text>\n')
HOUR_LABEL = re.compile(rb'<text class="hour-label"[^>]*>[^<]*</text>\n')
# mm: a moved label's anchor off its line's direction from where it stood, at the SVG's rounding.
OFF_LINE = 0.005
CHART = re.compile(rb'<g class="clock-correction".*?</g>\n', re.S)
# The face's outline, widened round every label on the plate, the summer ones too.
OUTLINE = re.compile(rb'<polygon class="face-outline"[^>]*/>\n')
# The date labels, placed after the hours' in the room their pairs leave, and the note of
# what found none.
DATE_LABEL = re.compile(rb'<text class="(date-label|left-out-note)"[^>]*>[^<]*</text>\n')
# The mounting guides, which break round every label and find their words room among them.
GUIDES = re.compile(rb'<(line|polygon|text) class="(plumb|horizon|meridian|slope|level)-line"'
                    rb'[^>]*(/>|>[^<]*</text>)\n|<(polygon|text) class="north-arrow"[^>]*'
                    rb'(/>|>[^<]*</text>)\n')


def texts_of(svg, role):
    root = ElementTree.fromstring(svg)
    return [t for t in root.iter(SVG + "text") if t.get("class") == role]


def hour_directions(svg):
    """{hour: (dx, dy)} of each whole hour's line on the sheet, from its start to its end."""
    root = ElementTree.fromstring(svg)
    directions = {}
    for line in root.iter(SVG + "line"):
        minutes = line.get("data-minutes")
        if line.get("class") == "hour-line" and int(minutes) % 60 == 0:
            hour = (720 + int(minutes)) // 60
            directions.setdefault(hour, (float(line.get("x2")) - float(line.get("x1")),
                                         float(line.get("y2")) - float(line.get("y1"))))
    return directions


def outline_box(svg):
    """The face outline's box (left, top, right, bottom), or None without one."""
    for p in ElementTree.fromstring(svg).iter(SVG + "polygon"):
        if p.get("class") == "face-outline":
            points = [tuple(map(float, q.split(","))) for q in p.get("points").split()]
            return (min(x for x, _ in points), min(y for _, y in points),
                    max(x for x, _ in points), max(y for _, y in points))
    return None


def check_outline_widened(name, plain, summer):
    """The outline with summer time holds the plain one's: it only grows round the labels."""
    a, b = outline_box(plain), outline_box(summer)
    check((a is None) == (b is None) and (a is None or (
        b[0] <= a[0] + 1e-3 and b[1] <= a[1] + 1e-3 and b[2] >= a[2] - 1e-3 and
        b[3] >= a[3] - 1e-3)), f"{name}: the outline {b} does not hold the plain one's {a}")


def check_labels_along_lines(name, plain, summer):
    """Each hour's label where it stands without summer time, or further out along its line."""
    directions = hour_directions(plain)
    before = {t.text: (float(t.get("x")), float(t.get("y"))) for t in texts_of(plain, "hour-label")}
    after = {t.text: (float(t.get("x")), float(t.get("y"))) for t in texts_of(summer, "hour-label")}
    check(sorted(before) == sorted(after), f"{name}: hour labels {sorted(after)}, "
          f"without summer time {sorted(before)}")
    for hour, (x, y) in after.items():
        if hour not in before or (x, y) == before[hour]:
            continue
        dx, dy = directions[int(hour)]
        length = (dx * dx + dy * dy) ** 0.5
        mx, my = x - before[hour][0], y - before[hour][1]
        # Along its line: out, or back in where the pair with its summer twin
        # finds a clear place nearer the line's end than the label alone did.
        check(abs(mx * dy - my * dx) / length <= OFF_LINE,
              f"{name}: the label {hour} moved by ({mx:.3f}, {my:.3f}), not along its line")


def check_case(dialplate, case):
    name = " ".join(arguments_of(case))
    arguments = arguments_of(case) + ["--year", "2026"]
    plain = run(dialplate, arguments).stdout
    summer = run(dialplate, arguments + ["--summer-time"])
    if not check(summer.returncode == 0, f"{name}: status {summer.returncode} {summer.stderr}"):
        return
    check(not texts_of(plain, "summer-label"), f"{name}: summer labels without --summer-time")
    hours = texts_of(summer.stdout, "hour-label")
    labels = texts_of(summer.stdout, "summer-label")
    check(len(hours) > 3 and len(labels) == len(hours),
          f"{name}: {len(labels)} summer labels for {len(hours)} hour labels")
    # Each follows its hour's label: the hour one later, on the same
    # baseline, just right of it, smaller and in italics.
    root = ElementTree.fromstring(summer.stdout)
    order = [t for t in root.iter(SVG + "text") if t.get("class") in ("hour-label", "summer-label")]
    for hour, later in zip(order[::2], order[1::2]):
        check(hour.get("class") == "hour-label" and later.get("class") == "summer-label",
              f"{name}: labels out of order")
        check(later.text == str((int(hour.text) + 1) % 24),
              f"{name}: summer label {later.text} for the hour {hour.text}")
        minutes = int(later.get("data-minutes"))
        check((720 + minutes) // 60 == int(hour.text) and minutes % 60 == 0,
              f"{name}: data-minutes {minutes} for the hour {hour.text}")
        check(later.get("y") == hour.get("y") and float(later.get("x")) > float(hour.get("x")),
              f"{name}: the summer {later.text} not beside its hour")
        check(later.get("font-style") == "italic" and
              float(later.get("font-size", "3.5")) < float(hour.get("font-size", "3.5")),
              f"{name}: the summer {later.text} is not smaller italics")
    header = [t.text for t in texts_of(summer.stdout, "site")]
    check(any("italic labels: summer time" in t for t in header), f"{name}: header {header}")
    # Nothing else moves: without its summer labels and that note the sheet
    # is the plain one (but for the correction's chart, which takes the room
    # the labels leave, the guides, which keep clear of them, the hour
    # labels, which may move along their lines, the date labels, which take
    # the room left, and the outline round them all).
    check_labels_along_lines(name, plain, summer.stdout)
    rest = SUMMER.sub(b"", summer.stdout).replace(b"; small italic labels: summer time", b"")
    def bare(svg):
        return DATE_LABEL.sub(b"", OUTLINE.sub(b"", HOUR_LABEL.sub(b"", GUIDES.sub(
            b"", CHART.sub(b"", svg)))))
    check(bare(rest) == bare(plain), f"{name}: --summer-time changed more than its labels")
    check_outline_widened(name, plain, summer.stdout)


def check_midnight(dialplate):
    midnight = texts_of(run(dialplate, arguments_of(CASES[1]) + ["--summer-time"]).stdout,
                        "summer-label")
    check("0" in [t.text for t in midnight], "no summer 0 after the hour 23")


def main():
    dialplate = os.path.join(sys.argv[1], "dialplate", "dialplate")
    return run_stages([("summer-time labels", lambda d: [check_case(d, c) for c in CASES]),
                       ("the label after 23", check_midnight)],
                      dialplate)


if __name__ == "__main__":
    sys.exit(main())
