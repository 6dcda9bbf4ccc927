"""A drawing of dialplate held against the independent vector model of the shadow."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import (TICK_LENGTH, drawn_length, is_tick, read_drawing,  # noqa: E402
                               texts_of)
from shadow_model import (angle_between, correction_hours, dot, lit_declinations,  # noqa: E402
                          plate_frame, scale, shadow_in_drawing, style_out, sub)
from test_stages import check  # noqa: E402


def meeting_point(segments):
    """The point nearest every segment's line in the least squares, each weighted by its
    length squared (the drawing's rounding turns a short one more): the rays' common origin,
    found from their directions alone (none of their ends is taken for it)."""
    a = b = c = p = q = 0.0
    for x1, y1, x2, y2 in segments:
        nx, ny = -(y2 - y1), x2 - x1
        d = nx * x1 + ny * y1
        a, b, c, p, q = a + nx * nx, b + nx * ny, c + ny * ny, p + nx * d, q + ny * d
    det = a * c - b * b
    return ((c * p - b * q) / det, (a * q - b * p) / det)


def check_centre_and_ticks(root, drawn, lines, name):
    """Every line on a ray from ROOT, the whole hours from it to the radius, a line between
    the hours its outer TICK_LENGTH; the cross's two arms crossing at ROOT."""
    whole = [c for m, c in drawn.items() if not is_tick(m)]
    radius = max(math.hypot(c[2] - root[0], c[3] - root[1]) for c in whole)
    for m, (x1, y1, x2, y2) in drawn.items():
        length = math.hypot(x2 - x1, y2 - y1)
        inner, outer = math.dist((x1, y1), root), math.dist((x2, y2), root)
        # the start's distance from the line through ROOT and the end
        off = abs((x2 - root[0]) * (y1 - root[1]) - (y2 - root[1]) * (x1 - root[0])) / outer
        check(off < 2e-3, f"{name}: M={m} starts {off} mm off its ray from ROOT {root}")
        check(abs(outer - radius) < 2e-3 and inner < outer,
              f"{name}: M={m} ends {outer} mm from ROOT, radius {radius}")
        check(abs(length - drawn_length(m, radius)) < 2e-3,
              f"{name}: M={m} drawn {length} mm long, tick {TICK_LENGTH}, radius {radius}")
    arms = [c for _, c, _ in lines.get("dial-centre", [])]
    check(len(arms) == 2, f"{name}: the dial centre's cross has {len(arms)} arms")
    for x1, y1, x2, y2 in arms:
        middle = ((x1 + x2) / 2, (y1 + y2) / 2)
        check(math.dist(middle, root) < 2e-3, f"{name}: the cross's arm centred on {middle}, "
              f"ROOT at {root}")
    if len(arms) == 2:
        a, b = arms
        across = ((a[2] - a[0]) * (b[2] - b[0]) + (a[3] - a[1]) * (b[3] - b[1])) / \
            (math.hypot(a[2] - a[0], a[3] - a[1]) * math.hypot(b[2] - b[0], b[3] - b[1]))
        check(abs(across) < 1e-3, f"{name}: the cross's arms not square: {arms}")


def check_root_word(root, words, segments, name):
    """One word ROOT, near the centre, and no line through the middle of its letters."""
    if not check([w[0] for w in words] == ["ROOT"], f"{name}: the centre's words {words}"):
        return
    _, x, y, _ = words[0]
    middle = (x, y - 0.35 * 2.6)  # half its capitals' height above the baseline
    # A polar fan of 24 hours and their ticks leaves a gap wide enough only some 30 mm out.
    check(math.dist(middle, root) < 40, f"{name}: ROOT written {math.dist(middle, root)} mm off")
    for _, (x1, y1, x2, y2), _ in segments:
        near = distance_to_segment(middle, (x1, y1), (x2, y2))
        check(near > 1.0, f"{name}: a line {near:.2f} mm from the middle of ROOT's word")


def distance_to_segment(p, a, b):
    along = ((p[0] - a[0]) * (b[0] - a[0]) + (p[1] - a[1]) * (b[1] - a[1])) / \
        max(1e-12, (b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2)
    t = min(1.0, max(0.0, along))
    return math.dist(p, (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])))


def check_drawing_against_model(case, drawing, name):
    """Every hour line of the drawing on the shadow's half-line, lit exactly
    when the model's sun lights the plate; the substyle; the gnomon's right
    angle, style height and base; the scale bar and the check cross."""
    dial, latitude, longitude, meridian, declination, extra = case
    root, lines, polygons, texts = read_drawing(drawing)
    width, height = root.get("width"), root.get("height")
    check(width.endswith("mm") and height.endswith("mm") and
          root.get("viewBox") == f"0 0 {width[:-2]} {height[:-2]}", f"{name}: root {root.attrib}")
    normal, right, up = plate_frame(dial, latitude, declination)
    hours = 0.0 if "--sun-time" in extra else correction_hours(longitude, meridian)
    step = int(extra[extra.index("--step") + 1]) if "--step" in extra else 60
    drawn = {int(m): coordinates for m, coordinates, _ in lines.get("hour-line", [])}
    check(len(drawn) == len(lines.get("hour-line", [])), f"{name}: a line drawn twice")
    for m, _, element in lines.get("hour-line", []):
        check(element.get("data-tick") == ("1" if is_tick(m) else None),
              f"{name}: M={m} data-tick={element.get('data-tick')}")
    centres = {tuple(c[:2]) for m, c in drawn.items() if not is_tick(m)}
    check(len(centres) == 1, f"{name}: the whole hours start at {len(centres)} centres")
    dial_root = meeting_point(list(drawn.values()))
    check_centre_and_ticks(dial_root, drawn, lines, name)
    for minutes in range(-720, 720, step):
        hour_angle = (-minutes / 60 + hours) * 15
        lit = lit_declinations(latitude, hour_angle, normal)
        best = max(lit, key=lambda entry: entry[1])
        if abs(best[1]) < 1e-3:
            continue  # the sun just grazes the plate or the horizon
        if not check((best[1] > 0) == (minutes in drawn),
                     f"{name}: M={minutes} lit={best[1] > 0} drawn={minutes in drawn}"):
            continue
        if best[1] <= 0:
            continue
        x1, y1, x2, y2 = drawn[minutes]
        line = (x2 - x1, y2 - y1)
        # the shadow's half-line is the same on every lit day
        for day in (best[0], min((d for d, w in lit if w > 0), key=abs)):
            shadow = shadow_in_drawing(latitude, hour_angle, day, normal, right, up)
            check(angle_between(line, shadow) < 2e-4,
                  f"{name}: M={minutes} drawn {line} but the shadow falls along {shadow}")
    # The substyle: the style's foot on the plate, and the gnomon's triangle.
    tip = style_out(latitude, normal)
    foot = sub(tip, scale(dot(tip, normal), normal))
    style_height = math.degrees(math.asin(min(1.0, abs(dot(tip, normal)))))
    (_, substyle, _), = lines["substyle"]
    along = (substyle[2] - substyle[0], substyle[3] - substyle[1])
    if math.hypot(dot(foot, right), dot(foot, up)) > 1e-9:
        check(angle_between(along, (dot(foot, right), -dot(foot, up))) < 2e-4,
              f"{name}: substyle {along}")
    check(tuple(substyle[:2]) in centres or not centres, f"{name}: substyle starts elsewhere")
    check_root_word(dial_root, texts_of(root, "dial-centre-label"),
                    lines.get("hour-line", []) + lines["substyle"], name)
    root_point, foot_point, tip_point = (tuple(map(float, p.split(","))) for p in polygons[0].split())
    base = sub(foot_point, root_point)
    rise = sub(tip_point, foot_point)
    check(abs(dot(base, rise)) < 1e-3 * (1 + math.hypot(*base) * math.hypot(*rise)),
          f"{name}: no right angle at FOOT")
    if math.hypot(*base) > 1:
        check(abs(math.degrees(math.atan2(math.hypot(*rise), math.hypot(*base))) - style_height)
              < 0.01, f"{name}: gnomon angle, style height {style_height}")
    check(abs(math.hypot(*base) - math.hypot(*along)) < 2e-3, f"{name}: base {base} != substyle")
    # The scales: 100 mm, and two equal arms across and down.
    (_, bar, _), = lines["scale-bar"]
    check(abs(math.hypot(bar[2] - bar[0], bar[3] - bar[1]) - 100) < 1e-9, f"{name}: scale bar")
    arms = [c for _, c, _ in lines["check-cross"]]
    lengths = [math.hypot(a[2] - a[0], a[3] - a[1]) for a in arms]
    check(len(arms) == 2 and abs(lengths[0] - lengths[1]) < 1e-9 and
          arms[0][1] == arms[0][3] and arms[1][0] == arms[1][2], f"{name}: check cross {arms}")
    check(any(t and "SH" in t for t in texts) and any(t and "up the page" in t for t in texts),
          f"{name}: labels {texts}")
