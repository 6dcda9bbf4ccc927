#!/usr/bin/env python3
"""dialplate's sheet as a user prints and measures it, read back by meaning.

dialplate_sheet_test.py BUILD_DIR: the sheets' sizes; the radius asked
for, and the largest one that fits; the check cross and the scale bar; the
parts of the sheet kept apart and inside the margin; the hour labels and
the lines' weights; the header's words for the page's up, the wall's
facing, the site, the correction and the style; the tables' columns and
the JSON's site, correction, style and radius; a symmetric dial centred;
the gnomon's base; the ends of each range (the refusals are
dialplate_refusals.py's, the failed writes dialplate_edges_test.py's); the lines at the edge of the sun's yearly reach; a line
every minute.  Expected values come from the manual's rules and the
vector model of tests/model/shadow_model.py.  Every drawing is parsed
(classes, coordinates), so elements added to the sheet elsewhere leave
these checks alone.
"""
import json
import math
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import (CROSS_ARM, CROSS_COLUMN, GNOMON_SHEET_ROOM, MARGIN,  # noqa: E402
                               SCALE_BAR, arguments_of, drawn_length, is_tick, points_of, read_drawing,
                               run, texts_of)
from shadow_model import (OBLIQUITY, correction_hours, declination_bounds, dot,  # noqa: E402
                          plate_frame, single, style_out, sun)
from test_stages import check, run_stages  # noqa: E402


# Three decimals in the drawing: half a unit of the last one, and a little.
COORDINATE = 6e-4

NORTH = ("horizontal", 40, 122, 120, None, [])
SOUTH = ("horizontal", -33.9, -18.4, -30, None, ["--step", "15"])
WALL_EAST = ("vertical", 51.5, 0, 15, -40, ["--step", "15"])
WALL_WEST = ("vertical", 40, 122, 120, 30, [])
WALL_NORTH = ("vertical", 55, 5, 0, 135, [])
POLAR = ("horizontal", 70, 10, 0, None, [])


def name_of(case):
    return " ".join(arguments_of(case))


def with_extra(case, extra):
    return case[:5] + (case[5] + extra,)


def drawing_of(dialplate, case):
    """The parsed SVG of a run that must succeed, or None after a failure."""
    result = run(dialplate, arguments_of(case))
    if not check(result.returncode == 0, f"{name_of(case)}: status {result.returncode} "
                                         f"{result.stderr}"):
        return None
    return read_drawing(result.stdout)


def json_of(dialplate, case):
    result = run(dialplate, arguments_of(case) + ["--format", "json"])
    if not check(result.returncode == 0, f"{name_of(case)} json: status {result.returncode}"):
        return None
    return json.loads(result.stdout)


def length(segment):
    x1, y1, x2, y2 = segment
    return math.hypot(x2 - x1, y2 - y1)


def hour_lines(lines):
    return {int(m): c for m, c, _ in lines.get("hour-line", [])}


def close(a, b, tolerance=COORDINATE):
    return abs(a - b) <= tolerance


# --- the sheet: its size, the radius, the scales -------------------------------

SHEETS = [
    ([], 210.0, 297.0),
    (["--paper", "a4"], 210.0, 297.0),
    (["--paper", "a3"], 297.0, 420.0),
    (["--paper", "letter"], 215.9, 279.4),
    (["--paper", "300x400"], 300.0, 400.0),
    (["--paper", "1.5e2x2.5e2"], 150.0, 250.0),
]


def check_sheet_sizes(dialplate):
    """Each sheet's size in the root, the view box, the sheet's rectangle and the JSON."""
    for extra, width, height in SHEETS:
        for case in (with_extra(NORTH, extra), with_extra(WALL_WEST, extra)):
            name = name_of(case)
            parsed = drawing_of(dialplate, case)
            if parsed is None:
                continue
            root = parsed[0]
            check(root.get("width") == f"{width:.3f}mm" and root.get("height") == f"{height:.3f}mm"
                  and root.get("viewBox") == f"0 0 {width:.3f} {height:.3f}",
                  f"{name}: root {root.attrib}, expected {width} x {height} mm")
            sheet = [r for r in root.iter("{http://www.w3.org/2000/svg}rect")
                     if r.get("class") == "sheet"]
            check(len(sheet) == 1 and float(sheet[0].get("width")) == width and
                  float(sheet[0].get("height")) == height, f"{name}: sheet rectangle")
            document = json_of(dialplate, case)
            if document is not None:
                check(document["sheet"] == {"width": width, "height": height},
                      f"{name}: JSON sheet {document['sheet']}")


def check_radius_asked_is_drawn(dialplate):
    """--radius sets every hour line's length, the JSON's radius and its line ends."""
    for case, radius in ((NORTH, 60.0), (NORTH, 35.5), (WALL_WEST, 45.0), (SOUTH, 50.0),
                         (with_extra(WALL_NORTH, ["--paper", "a3"]), 80.0)):
        asked = with_extra(case, ["--radius", f"{radius}"])
        name = name_of(asked)
        default = json_of(dialplate, case)
        check(default is not None and abs(default["radius"] - radius) > 1,
              f"{name}: the case does not tell the radius asked from the default")
        parsed = drawing_of(dialplate, asked)
        if parsed is None:
            continue
        drawn = hour_lines(parsed[1])
        check(len(drawn) > 3, f"{name}: {len(drawn)} lines")
        for minutes, segment in drawn.items():
            check(close(length(segment), drawn_length(minutes, radius), 2e-3),
                  f"{name}: M={minutes} drawn {length(segment):.4f} mm long")
        document = json_of(dialplate, asked)
        if document is None:
            continue
        check(document["radius"] == radius, f"{name}: JSON radius {document['radius']}")
        centre = document["centre"]
        for line in document["lines"]:
            reach = math.hypot(line["x"] - centre["x"], line["y"] - centre["y"])
            check(close(reach, document["radius"], 2e-3),
                  f"{name}: JSON line {line['minutes']} ends {reach:.4f} from the centre")


def check_default_radius_is_the_largest(dialplate):
    """By default the lines are the longest that fit: a hair longer is refused."""
    for case in (NORTH, SOUTH, WALL_EAST, WALL_WEST, WALL_NORTH, POLAR,
                 with_extra(NORTH, ["--paper", "letter"])):
        name = name_of(case)
        document = json_of(dialplate, case)
        if document is None:
            continue
        radius = document["radius"]
        # the lines' own length in the drawing is the JSON's radius
        parsed = drawing_of(dialplate, case)
        if parsed is not None:
            for minutes, segment in hour_lines(parsed[1]).items():
                check(close(length(segment), drawn_length(minutes, radius), 2e-3),
                      f"{name}: M={minutes} is {length(segment):.4f} long, radius {radius}")
        fits = run(dialplate, arguments_of(case) + ["--radius", f"{radius - 0.01:.3f}"])
        check(fits.returncode == 0, f"{name}: radius {radius - 0.01:.3f} refused")
        longer = run(dialplate, arguments_of(case) + ["--radius", f"{radius + 0.01:.3f}"])
        check(longer.returncode == 2 and b"--radius" in longer.stderr,
              f"{name}: radius {radius + 0.01:.3f} accepted (default {radius})")


def check_scales_measure_true(dialplate):
    """The check cross has two 50 mm arms, across and down, crossing at their middles."""
    for case in (NORTH, WALL_WEST, with_extra(NORTH, ["--paper", "a3"]),
                 with_extra(WALL_NORTH, ["--paper", "letter"])):
        name = name_of(case)
        parsed = drawing_of(dialplate, case)
        if parsed is None:
            continue
        lines = parsed[1]
        arms = [c for _, c, _ in lines.get("check-cross", [])]
        if not check(len(arms) == 2, f"{name}: {len(arms)} arms"):
            continue
        across = [a for a in arms if a[1] == a[3]]
        down = [a for a in arms if a[0] == a[2]]
        check(len(across) == 1 and len(down) == 1, f"{name}: arms {arms}")
        for arm in arms:
            check(close(length(arm), CROSS_ARM), f"{name}: an arm of {length(arm)} mm")
        if len(across) == 1 and len(down) == 1:
            a, d = across[0], down[0]
            check(close((a[0] + a[2]) / 2, d[0]) and close((d[1] + d[3]) / 2, a[1]),
                  f"{name}: the arms do not cross at their middles")
        (_, bar, _), = lines["scale-bar"]
        check(close(length(bar), SCALE_BAR) and bar[1] == bar[3], f"{name}: scale bar {bar}")


# --- the parts of the sheet ----------------------------------------------------

def text_box(text, x, y, element):
    """A generous box around a text from its anchor, size and length (digits
    stand on the baseline; other texts may reach below it)."""
    size = float(element.get("font-size") or 3.5)
    wide = 0.62 * size * len(text or "")
    anchor = element.get("text-anchor")
    left = x if anchor == "start" else x - wide / 2 if anchor == "middle" else x - wide
    descent = 0.0 if (text or "").isdigit() else 0.25 * size
    return left, y - 0.8 * size, left + wide, y + descent


def check_parts_apart_on_the_sheet(dialplate):
    """The dial lies between the header and the bottom row, all inside the margin."""
    cases = [NORTH, SOUTH, WALL_EAST, WALL_WEST, WALL_NORTH, POLAR,
             with_extra(NORTH, ["--paper", "a3"]), with_extra(WALL_WEST, ["--paper", "letter"]),
             with_extra(SOUTH, ["--paper", "400x250"]), with_extra(NORTH, ["--radius", "40"])]
    for case in cases:
        name = name_of(case)
        parsed = drawing_of(dialplate, case)
        if parsed is None:
            continue
        root, lines, polygons, _ = parsed
        width, height = float(root.get("width")[:-2]), float(root.get("height")[:-2])
        dial = [(c[0], c[1]) for _, c, _ in lines.get("hour-line", [])]
        dial += [(c[2], c[3]) for _, c, _ in lines.get("hour-line", [])]
        labels = [text_box(*t) for t in texts_of(root, "hour-label")]
        header = [text_box(*t) for t in texts_of(root, "site")]
        bottom = [p for polygon in polygons for p in points_of(polygon)]
        for role in ("check-cross", "scale-bar"):
            bottom += [p for _, c, _ in lines.get(role, []) for p in ((c[0], c[1]), (c[2], c[3]))]
        for role in ("gnomon-label", "scale-label", "cross-label"):
            for box in (text_box(*t) for t in texts_of(root, role)):
                bottom += [(box[0], box[1]), (box[0], box[3])]
        for x, y in dial + bottom:
            check(MARGIN - COORDINATE <= x <= width - MARGIN + COORDINATE and
                  MARGIN - COORDINATE <= y <= height - MARGIN + COORDINATE,
                  f"{name}: a point ({x}, {y}) beyond the margin")
        for left, top, right, low in labels:
            check(MARGIN <= left and right <= width - MARGIN and MARGIN <= top and
                  low <= height - MARGIN, f"{name}: a label at {left:.1f}..{right:.1f}, "
                                          f"{top:.1f}..{low:.1f} beyond the margin")
        for _, top, _, _ in header:
            check(top >= MARGIN - COORDINATE, f"{name}: the header starts at {top}")
        header_low = max(box[3] for box in header)
        dial_top = min([y for _, y in dial] + [box[1] for box in labels])
        dial_low = max([y for _, y in dial] + [box[3] for box in labels])
        bottom_top = min(y for _, y in bottom)
        check(header_low < dial_top, f"{name}: the dial reaches {dial_top:.2f} into the header "
                                     f"(down to {header_low:.2f})")
        check(dial_low < bottom_top, f"{name}: the dial reaches {dial_low:.2f} into the bottom "
                                     f"row (from {bottom_top:.2f})")
        # The bottom row: the gnomon's label above the scale bar and its
        # label, clear of the cross's column; the triangle, where it is on this
        # sheet, clear of every hour line.
        gnomon_labels = [text_box(*t) for t in texts_of(root, "gnomon-label")]
        scale = [c for _, c, _ in lines.get("scale-bar", [])]
        scale_labels = [text_box(*t) for t in texts_of(root, "scale-label")]
        down = [c for _, c, _ in lines.get("check-cross", []) if c[0] == c[2]]
        if not check(gnomon_labels and scale and scale_labels and down,
                     f"{name}: a part of the bottom row is missing"):
            continue
        label_low = max(box[3] for box in gnomon_labels)
        scale_top = min([min(c[1], c[3]) for c in scale] + [box[1] for box in scale_labels])
        check(label_low < scale_top, f"{name}: the gnomon's label reaches {label_low:.2f}, the "
                                     f"scale bar starts at {scale_top:.2f}")
        check(max(box[2] for box in gnomon_labels) < down[0][0],
              f"{name}: the gnomon's label reaches the cross's upright arm")
        for polygon in polygons:
            corners = points_of(polygon)
            box = (min(x for x, _ in corners), min(y for _, y in corners),
                   max(x for x, _ in corners), max(y for _, y in corners))
            crossing = [m for m, c, _ in lines.get("hour-line", [])
                        if segment_meets_box(c, box)]
            check(not crossing, f"{name}: hour lines {crossing} cross the gnomon at {box}")


def segment_meets_box(segment, box):
    """Whether the segment (x1, y1, x2, y2) passes through the box (left, top, right, bottom)."""
    x1, y1, x2, y2 = segment
    low, high = 0.0, 1.0
    for start, delta, least, most in ((x1, x2 - x1, box[0], box[2]), (y1, y2 - y1, box[1], box[3])):
        if delta == 0:
            if not least <= start <= most:
                return False
            continue
        a, b = (least - start) / delta, (most - start) / delta
        low, high = max(low, min(a, b)), min(high, max(a, b))
    return low <= high


# --- hour labels and line weights -------------------------------------------------

def clock_hour(minutes):
    """The hour of the day, 0 to 23, of a whole hour M minutes from noon."""
    return 12 + minutes // 60


def check_labels_are_clock_hours(dialplate):
    """Each whole hour's line has one label just beyond its end: the hour of the day."""
    for case in (NORTH, SOUTH, WALL_EAST, WALL_WEST, WALL_NORTH, POLAR,
                 with_extra(NORTH, ["--sun-time", "--step", "20"]),
                 with_extra(POLAR, ["--paper", "a3", "--step", "30"])):
        name = name_of(case)
        parsed = drawing_of(dialplate, case)
        if parsed is None:
            continue
        root, lines, _, _ = parsed
        labels = texts_of(root, "hour-label")
        whole = {m: c for m, c in hour_lines(lines).items() if m % 60 == 0}
        check(len(labels) == len(whole),
              f"{name}: {len(labels)} labels for {len(whole)} whole-hour lines")
        used = set()
        for minutes, (x1, y1, x2, y2) in sorted(whole.items()):
            reach = math.hypot(x2 - x1, y2 - y1)
            beyond = (x2 + 5 * (x2 - x1) / reach, y2 + 5 * (y2 - y1) / reach)
            nearest = min(range(len(labels)),
                          key=lambda i: math.hypot(labels[i][1] - beyond[0],
                                                   labels[i][2] - beyond[1]))
            text, x, y, _ = labels[nearest]
            used.add(nearest)
            check(math.hypot(x - beyond[0], y - beyond[1]) < 2.5,
                  f"{name}: M={minutes} has no label beyond its end (nearest at {x}, {y})")
            check(text == str(clock_hour(minutes)),
                  f"{name}: M={minutes} labelled {text!r}, the hour is {clock_hour(minutes)}")
        check(len(used) == len(labels), f"{name}: a label shared by two lines")
        if case is POLAR:
            check(sorted(int(t) for t, _, _, _ in labels) == list(range(24)),
                  f"{name}: labels {[t for t, _, _, _ in labels]}")


def check_whole_hours_heavier(dialplate):
    """Whole hours are drawn heavier than the lines between them, each kind alike."""
    for case in (with_extra(NORTH, ["--step", "15"]), with_extra(WALL_EAST, ["--step", "10"]),
                 with_extra(SOUTH, ["--step", "30"])):
        name = name_of(case)
        parsed = drawing_of(dialplate, case)
        if parsed is None:
            continue
        weights = {}
        for minutes, _, element in parsed[1].get("hour-line", []):
            whole = int(minutes) % 60 == 0
            weights.setdefault(whole, set()).add(float(element.get("stroke-width")))
        if not check(len(weights.get(True, ())) == 1 and len(weights.get(False, ())) == 1,
                     f"{name}: stroke widths {weights}"):
            continue
        check(min(weights[True]) > max(weights[False]),
              f"{name}: whole hours {weights[True]}, the others {weights[False]}")


# --- the header's words -----------------------------------------------------

def facing_words(declination):
    """A wall's facing in compass words: its azimuth (from north, clockwise)
    is 180 + declination, a positive declination facing between south and west."""
    azimuth = (180 + declination) % 360
    if azimuth == 180:
        return "due S"
    if azimuth == 0:
        return "due N"
    if 90 < azimuth < 270:
        return f"S {abs(azimuth - 180):.2f} {'W' if azimuth > 180 else 'E'}"
    if azimuth >= 270:
        return f"N {360 - azimuth:.2f} W"
    return f"N {azimuth:.2f} E"


def header_of(dialplate, case):
    parsed = drawing_of(dialplate, case)
    return [] if parsed is None else [t for t, _, _, _ in texts_of(parsed[0], "site")]


def check_page_up_named(dialplate):
    """A horizontal plate has its elevated pole up the page; a wall its zenith."""
    for case, word, other in ((NORTH, "north", "south"), (POLAR, "north", "south"),
                              (SOUTH, "south", "north"),
                              (("horizontal", -70, 10, 0, None, []), "south", "north"),
                              (WALL_WEST, "zenith", "north"), (WALL_EAST, "zenith", "south")):
        name = name_of(case)
        up = [t for t in header_of(dialplate, case) if "up the page" in t]
        check(len(up) == 1 and word in up[0] and other not in up[0], f"{name}: {up}")


def check_wall_facing_named(dialplate):
    """The header names the wall's facing from the declination's sign convention."""
    for declination in (30, -40, 12.5, -25, 135, -160, 0, 89.5, -91, 180, -180):
        case = ("vertical", 40, 75, 75, declination, [])
        name = name_of(case)
        expected = "wall facing " + facing_words(declination)
        first = [t for t in header_of(dialplate, case) if "wall facing" in t]
        check(len(first) == 1 and first[0].endswith(expected), f"{name}: {first}, "
                                                               f"expected {expected!r}")


def style_of(case):
    """The style's distance from the vertical (its size) and its height above
    the plate, in degrees, from the vector model."""
    dial, latitude, _, _, declination, _ = case
    normal, right, up = plate_frame(dial, latitude, declination)
    tip = style_out(latitude, normal)
    rise = dot(tip, normal)
    foot = tuple(t - rise * n for t, n in zip(tip, normal))
    height = math.degrees(math.asin(min(1.0, abs(rise))))
    if dial == "horizontal":
        return 0.0, height
    return math.degrees(math.atan2(abs(dot(foot, right)), abs(dot(foot, up)))), height


def correction_minutes(case):
    _, _, longitude, meridian, _, extra = case
    return 0.0 if "--sun-time" in extra else 4 * (single(longitude) - single(meridian))


def check_header_states_the_site(dialplate):
    """The header gives the site as read, the correction and the style."""
    for case in (NORTH, SOUTH, WALL_EAST, WALL_WEST, WALL_NORTH, with_extra(NORTH, ["--sun-time"]),
                 ("vertical", 40, 75, 75, 0, []), ("horizontal", 52.25, -3.5, 0, None, [])):
        dial, latitude, longitude, meridian, _, extra = case
        name = name_of(case)
        header = header_of(dialplate, case)
        site = (f"Latitude {latitude:.2f}, longitude {single(longitude):.2f}, "
                f"legal meridian {single(meridian):.2f}")
        check(any(site in t for t in header), f"{name}: no {site!r} in {header}")
        if "--sun-time" in extra:
            correction = "no correction"
        else:
            correction = f"{correction_minutes(case):.2f} minutes"
        check(any(correction in t for t in header), f"{name}: no {correction!r} in {header}")
        distance, height = style_of(case)
        style = [re.search(r"SD (-?[0-9.]+), SH (-?[0-9.]+)", t) for t in header]
        style = [m for m in style if m]
        check(len(style) == 1 and abs(abs(float(style[0][1])) - distance) < 0.006 and
              abs(float(style[0][2]) - height) < 0.006,
              f"{name}: {header}, the style is SD {distance:.4f}, SH {height:.4f}")


def drawn_direction(dial, vector):
    """A vector of the drawing (y down) as a direction: clockwise from up
    the page on a horizontal plate, from straight down on a wall."""
    dx, dy = vector
    angle = math.atan2(dx, -dy) if dial == "horizontal" else math.atan2(-dx, dy)
    return math.degrees(angle) % 360


def direction_apart(a, b):
    return abs((a - b + 180) % 360 - 180)


def check_tables_state_the_rules(dialplate):
    """The CSV's clock, hour angle and direction, and the JSON's site,
    correction and style, each as the rules give them."""
    for case in (with_extra(NORTH, ["--step", "15"]), SOUTH, WALL_EAST, WALL_NORTH,
                 with_extra(WALL_WEST, ["--sun-time", "--step", "20"]),
                 with_extra(POLAR, ["--sun-time"])):
        dial, latitude, longitude, meridian, declination, extra = case
        name = name_of(case)
        sun_time = "--sun-time" in extra
        hours = 0.0 if sun_time else correction_hours(longitude, meridian)
        parsed = drawing_of(dialplate, case)
        document = json_of(dialplate, case)
        csv = run(dialplate, arguments_of(case) + ["--format", "csv"]).stdout.decode()
        if parsed is None or document is None:
            continue
        drawn = hour_lines(parsed[1])
        for row in csv.splitlines()[1:]:
            minutes, clock, hour_angle, _, direction, _, _ = row.split(",")
            m = int(minutes)
            check(clock == f"{(720 + m) // 60:02d}:{(720 + m) % 60:02d}",
                  f"{name}: M={m} at {clock}")
            check(abs(float(hour_angle) - (-m / 60 + hours) * 15) < 2e-6,
                  f"{name}: M={m} hour angle {hour_angle}")
            check(not direction.startswith("-") and 0 <= float(direction) < 360,
                  f"{name}: M={m} direction {direction}")
            x1, y1, x2, y2 = drawn[m]
            check(direction_apart(float(direction), drawn_direction(dial, (x2 - x1, y2 - y1)))
                  < 0.01, f"{name}: M={m} direction {direction} is not the drawn line's")
        expected_site = {"latitude": latitude, "longitude": single(longitude),
                         "meridian": single(meridian)}
        if dial == "vertical":
            expected_site["declination"] = single(declination)
        check(document["dial"] == dial and document["site"].keys() == expected_site.keys() and
              all(abs(document["site"][k] - v) < 1e-6 for k, v in expected_site.items()),
              f"{name}: JSON site {document['site']}")
        correction = document["correction"]
        check(correction["sun_time"] is sun_time and
              abs(correction["minutes"] - correction_minutes(case)) < 1e-6 and
              abs(correction["hours"] - hours) < 1e-6, f"{name}: JSON correction {correction}")
        distance, height = style_of(case)
        style = document["style"]
        check(abs(abs(style["distance"]) - distance) < 1e-5 and
              abs(style["height"] - height) < 1e-5, f"{name}: JSON style {style}, the model "
                                                    f"SD {distance}, SH {height}")
        (_, substyle, element), = parsed[1]["substyle"]
        if length(substyle) > 1:
            along = (substyle[2] - substyle[0], substyle[3] - substyle[1])
            check(direction_apart(style["substyle_direction"], drawn_direction(dial, along))
                  < 0.01, f"{name}: JSON substyle direction {style['substyle_direction']}")
        check(element.get("stroke-dasharray") and
              not any(e.get("stroke-dasharray") for _, _, e in parsed[1]["hour-line"]),
              f"{name}: the substyle is not the one dashed line")


def check_symmetric_dial_centred(dialplate):
    """A horizontal dial of sun time is its own mirror image about the noon
    line, so the sheet's middle is its centre's."""
    for case in (with_extra(NORTH, ["--sun-time"]), with_extra(SOUTH, ["--sun-time"]),
                 with_extra(POLAR, ["--sun-time", "--paper", "a3"]),
                 with_extra(NORTH, ["--sun-time", "--paper", "400x300"]),
                 with_extra(NORTH, ["--sun-time", "--radius", "40"])):
        name = name_of(case)
        document = json_of(dialplate, case)
        if document is None:
            continue
        check(close(document["centre"]["x"], document["sheet"]["width"] / 2),
              f"{name}: centre {document['centre']} on a sheet {document['sheet']}")


# --- the JSON's radius and the gnomon ------------------------------------------

def check_json_radius_is_drawn(dialplate):
    """The JSON's radius and substyle are the lengths the SVG draws."""
    for case in (NORTH, SOUTH, WALL_EAST, WALL_WEST, WALL_NORTH, POLAR,
                 with_extra(NORTH, ["--paper", "a3"])):
        name = name_of(case)
        parsed = drawing_of(dialplate, case)
        document = json_of(dialplate, case)
        if parsed is None or document is None:
            continue
        lengths = [length(c) for m, c in hour_lines(parsed[1]).items() if not is_tick(m)]
        check(all(close(r, document["radius"], 2e-3) for r in lengths),
              f"{name}: JSON radius {document['radius']}, drawn {min(lengths)}..{max(lengths)}")
        (_, substyle, _), = parsed[1]["substyle"]
        check(close(length(substyle), document["style"]["substyle_length"], 2e-3),
              f"{name}: JSON substyle {document['style']['substyle_length']}, "
              f"drawn {length(substyle)}")
        check(close(substyle[0], document["centre"]["x"]) and
              close(substyle[1], document["centre"]["y"]), f"{name}: JSON centre")


def style_height_tangent(case):
    dial, latitude, _, _, declination, _ = case
    normal, _, _ = plate_frame(dial, latitude, declination)
    rise = abs(dot(style_out(latitude, normal), normal))
    return rise / math.sqrt(1 - rise * rise)


def check_gnomon_base(dialplate):
    """The gnomon's base is the substyle drawn on the dial, as long as the hour
    lines (the JSON's radius and its gnomon's style_length); the triangle over
    it, on the dial's sheet or its own, rises at the style height."""
    cases = [
        with_extra(NORTH, ["--radius", "40"]),
        NORTH,
        POLAR,
        WALL_WEST,
        with_extra(WALL_NORTH, ["--radius", "20"]),
        # narrow sheets and walls whose lines fan out to one side
        ("vertical", 30, 0, 0, 70, ["--paper", "150x400"]),
        ("vertical", -20, 0, 0, -75, ["--paper", "150x300"]),
        ("vertical", 45, 0, 0, -80, ["--paper", "160x400"]),
    ]
    for case in cases:
        name = name_of(case)
        document = json_of(dialplate, case)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "gnomon.svg")
            result = run(dialplate, arguments_of(case) + ["--gnomon-sheet", path])
            if not check(result.returncode == 0 and document is not None,
                         f"{name}: status {result.returncode} {result.stderr}"):
                continue
            lines, polygons = read_drawing(result.stdout)[1:3]
            if not polygons:
                polygons = read_drawing(open(path, "rb").read())[2]
        if not check(len(polygons) == 1, f"{name}: {len(polygons)} gnomons"):
            continue
        # As long as the lines, unless the triangle would stand higher than the paper holds.
        tangent = style_height_tangent(case)
        expected = min(document["radius"], (document["sheet"]["height"] - GNOMON_SHEET_ROOM) /
                       tangent)
        SHORTENED.append(expected < document["radius"])
        check(close(document["gnomon"]["style_length"], expected, 2e-3) and
              close(document["style"]["substyle_length"], expected, 2e-3),
              f"{name}: JSON style length {document['gnomon']}, expected {expected}")
        root_point, foot, tip = points_of(polygons[0])
        base = math.hypot(foot[0] - root_point[0], foot[1] - root_point[1])
        rise = math.hypot(tip[0] - foot[0], tip[1] - foot[1])
        check(close(base, expected, 2e-3), f"{name}: base {base}, expected {expected}")
        check(close(rise, expected * tangent, 2e-3),
              f"{name}: FOOT to TIP {rise}, not {expected * tangent:.4f}")
        (_, substyle, _), = lines["substyle"]
        check(close(length(substyle), expected, 2e-3), f"{name}: substyle {length(substyle)}")
    check(any(SHORTENED) and not all(SHORTENED), f"shortened styles among the cases: {SHORTENED}")


SHORTENED = []


# --- messages ---------------------------------------------------------------

BASE = ["--latitude", "40", "--longitude", "122", "--meridian", "120"]
HORIZONTAL = ["--dial", "horizontal"] + BASE

# (The refusals are dialplate_refusals.py's, in one table.)

# Values at the ends of their ranges, each taken.
ACCEPTED = [
    ["--dial", "horizontal", "--latitude", "90", "--longitude", "0", "--meridian", "0"],
    ["--dial", "horizontal", "--latitude", "-90", "--longitude", "0", "--meridian", "0"],
    ["--dial", "vertical", "--declination", "180"] + BASE,
    ["--dial", "vertical", "--declination", "-180"] + BASE,
    HORIZONTAL + ["--step", "60"],
    HORIZONTAL + ["--step", "1"],
    HORIZONTAL + ["--paper", "5000x300"],
    HORIZONTAL + ["--paper", "300x5000"],
    # a south wall on the equator lies in the equator's plane: its style
    # stands square to it (SH 90)
    ["--dial", "vertical", "--declination", "0", "--latitude", "0", "--longitude", "0",
     "--meridian", "0"],
]


def check_range_ends_accepted(dialplate):
    """The ends of each option's range are inside it."""
    for arguments in ACCEPTED:
        result = run(dialplate, arguments + ["--format", "json"])
        check(result.returncode == 0 and result.stderr == b"" and
              json.loads(result.stdout)["lines"], f"{arguments}: status {result.returncode} "
                                                  f"{result.stderr}")


# --- the edge of the sun's yearly reach ---------------------------------------

def boundary_cases():
    """Sites where one line's light begins at a chosen solar declination.

    (dial, latitude, wall declination, minutes of sun time, the declination
    at which the sun starts to reach the plate along that line.)  A line
    whose light begins between 23.44 and 23.5 degrees is never lit; one
    whose light begins a hair inside 23.44 is lit on the solstice's days.
    """
    cases = []
    for edge in (23.47, 23.4395, 23.4405, 23.4305):
        # Horizontal, before six in the morning (H = 112.5): by the sunrise
        # equation, cos H = -tan(latitude) tan(declination) at the horizon.
        hour_angle = 112.5
        for sign, minutes in ((1, -450), (-1, 450)):
            latitude = math.degrees(math.atan(-math.cos(math.radians(hour_angle)) /
                                              math.tan(math.radians(sign * edge))))
            cases.append(("horizontal", latitude, None, minutes, sign * edge))
        # A wall facing the elevated pole, at noon: the sun is in front of
        # it when its declination passes the latitude, on the pole's side.
        cases.append(("vertical", edge, 180, 0, edge))
        cases.append(("vertical", -edge, 0, 0, -edge))
    return [(dial, float(f"{latitude:.10f}"), declination, minutes, edge)
            for dial, latitude, declination, minutes, edge in cases]


# Horizontal sites where the sun reaches a line's side only on the
# solstice, standing there on the horizon: in the programs' arithmetic the
# bound from the horizon equals the obliquity's to the last bit (found by a
# search over longitudes and latitudes).  An interval of one declination
# lights nothing.  (latitude, longitude, clock minutes, step)
GRAZING = [
    (64.879633069921283, 0.125, -630, 30),
    (66.499355340983172, 0.609375, 705, 15),
]


def check_lit_boundary(dialplate):
    """A line lit only on days beyond the obliquity is not drawn; one lit on
    the solstice alone is."""
    for dial, latitude, declination, minutes, edge in boundary_cases():
        normal, _, _ = plate_frame(dial, latitude, declination)
        hour_angle = -minutes / 60 * 15
        bounds = declination_bounds(latitude, hour_angle, normal)
        # the two closed forms agree, and the vector model's sun shows the edge
        inner = edge + math.copysign(1e-4, edge)
        outer = edge - math.copysign(1e-4, edge)

        def lit(d):
            s = sun(latitude, hour_angle, d)
            return s[2] > 0 and dot(s, normal) > 0

        name = f"{dial} latitude {latitude} declination {declination} M={minutes}"
        if not check(bounds is not None and min(abs(b - edge) for b in bounds) < 1e-7 and
                     lit(inner) and not lit(outer), f"{name}: the case is not at {edge}"):
            continue
        low, high = bounds
        expected = max(low, -OBLIQUITY) < min(high, OBLIQUITY)
        check(expected == (abs(edge) < OBLIQUITY), f"{name}: the case is not what it says")
        case = (dial, latitude, 0, 0, declination, ["--sun-time", "--step", "30"])
        parsed = drawing_of(dialplate, case)
        if parsed is None:
            continue
        drawn = minutes in hour_lines(parsed[1])
        check(drawn == expected, f"{name}: light from solar declination {edge}: "
                                 f"drawn {drawn}, expected {expected}")
    for latitude, longitude, minutes, step in GRAZING:
        case = ("horizontal", latitude, longitude, 0, None, ["--step", str(step)])
        name = name_of(case)
        hour_angle = (-minutes / 60 + correction_hours(longitude, 0)) * 15
        normal, _, _ = plate_frame("horizontal", latitude, None)
        bounds = declination_bounds(latitude, hour_angle, normal)
        check(bounds is not None and abs(bounds[0] - OBLIQUITY) < 1e-9,
              f"{name}: M={minutes} is lit from {bounds}, not from the solstice")
        parsed = drawing_of(dialplate, case)
        if parsed is not None:
            check(minutes not in hour_lines(parsed[1]), f"{name}: M={minutes} drawn, lit only "
                                                        f"by a sun on the horizon")


# --- a line every minute ----------------------------------------------------

def check_every_minute(dialplate):
    """--step 1: each lit minute once, 1440 at most, every one near the pole."""
    for case in (with_extra(POLAR, ["--step", "1"]),
                 with_extra(("horizontal", -75, 10, 0, None, []), ["--step", "1", "--sun-time"]),
                 with_extra(NORTH, ["--step", "1"]),
                 with_extra(WALL_WEST, ["--step", "1"]),
                 with_extra(("vertical", 80, 0, 0, 180, []), ["--step", "1", "--paper", "a3"])):
        dial, latitude, longitude, meridian, declination, extra = case
        name = name_of(case)
        result = run(dialplate, arguments_of(case))
        if not check(result.returncode == 0, f"{name}: status {result.returncode}"):
            continue
        root, lines, _, _ = read_drawing(result.stdout)
        minutes = [int(m) for m, _, _ in lines.get("hour-line", [])]
        check(len(minutes) == len(set(minutes)) and len(minutes) <= 1440 and
              all(-720 <= m < 720 for m in minutes), f"{name}: {len(minutes)} lines, "
                                                     f"{len(set(minutes))} minutes")
        normal, _, _ = plate_frame(dial, latitude, declination)
        hours = 0.0 if "--sun-time" in extra else correction_hours(longitude, meridian)
        expected = set()
        for m in range(-720, 720):
            bounds = declination_bounds(latitude, (-m / 60 + hours) * 15, normal)
            low, high = bounds if bounds else (0.0, 0.0)
            reach = min(high, OBLIQUITY) - max(low, -OBLIQUITY)
            if abs(reach) < 1e-6:
                continue  # the sun just grazes the plate or the horizon
            if reach > 0:
                expected.add(m)
            check((reach > 0) == (m in minutes), f"{name}: M={m} lit {reach > 0}")
        if abs(latitude) > 90 - OBLIQUITY + 1 and dial == "horizontal":
            check(sorted(minutes) == list(range(-720, 720)), f"{name}: {len(minutes)} minutes")
        csv = run(dialplate, arguments_of(case) + ["--format", "csv"]).stdout.decode()
        rows = [int(r.split(",")[0]) for r in csv.splitlines()[1:]]
        check(rows == minutes, f"{name}: CSV rows {len(rows)}, drawn {len(minutes)}")


def main():
    build = sys.argv[1]
    dialplate = os.path.join(build, "dialplate", "dialplate")
    stages = [
        ("each sheet's size", check_sheet_sizes),
        ("the radius asked is drawn", check_radius_asked_is_drawn),
        ("the default radius is the largest that fits", check_default_radius_is_the_largest),
        ("the scales measure true", check_scales_measure_true),
        ("the parts lie apart inside the margin", check_parts_apart_on_the_sheet),
        ("hour labels are clock hours", check_labels_are_clock_hours),
        ("whole hours drawn heavier", check_whole_hours_heavier),
        ("the page's up named", check_page_up_named),
        ("the wall's facing named", check_wall_facing_named),
        ("the header states the site", check_header_states_the_site),
        ("the tables state the rules", check_tables_state_the_rules),
        ("a symmetric dial is centred", check_symmetric_dial_centred),
        ("the JSON's radius is the drawn one", check_json_radius_is_drawn),
        ("the gnomon's base", check_gnomon_base),
        ("the ends of the ranges accepted", check_range_ends_accepted),
        ("lines at the edge of the sun's reach", check_lit_boundary),
        ("a line every minute", check_every_minute),
    ]
    return run_stages(stages, dialplate)


if __name__ == "__main__":
    sys.exit(main())
