"""A drawing of dialplate held against the independent vector model of the shadow."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import read_drawing  # noqa: E402
from shadow_model import (angle_between, correction_hours, dot, lit_declinations,  # noqa: E402
                          plate_frame, scale, shadow_in_drawing, style_out, sub)
from test_stages import check  # noqa: E402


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
    centres = {tuple(c[:2]) for c in drawn.values()}
    check(len(centres) == 1, f"{name}: the lines start at {len(centres)} centres")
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
