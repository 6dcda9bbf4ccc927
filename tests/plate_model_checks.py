"""A drawing of dialplate held against the independent vector model of the shadow."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "model"))
from dialplate_support import (TICK_LENGTH, drawn_length, is_tick, read_drawing,  # noqa: E402
                               texts_of)
from shadow_model import (angle_between, correction_hours, cross, dot, lit_declinations,  # noqa: E402
                          norm, plate_frame, scale, shadow_in_drawing, style_out, sub,
                          to_drawing)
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


GUIDE_WORDS = {"plumb-line": "plumb line", "horizon-line": "horizon"}
SVG_NS = "{http://www.w3.org/2000/svg}"


def label_points(text):
    """Points across the middle of a label's letters: its ends and middle at half their height,
    the width taken short (0.45 of the size a character) so that no font's is smaller."""
    _, x, y, element = text
    size = float(element.get("font-size", 3.5))
    width = 0.45 * size * len(element.text)
    start = {"start": x, "middle": x - width / 2, "end": x - width}[element.get("text-anchor",
                                                                               "start")]
    middle_y = y - 0.35 * size
    return [(start + width * k / 4, middle_y) for k in range(5)]


def check_guide_line(pieces, through, direction, name, role):
    """Every piece of a guide on the line through the point along the direction."""
    check(pieces, f"{name}: no {role}")
    for x1, y1, x2, y2 in pieces:
        check(angle_between((x2 - x1, y2 - y1), direction) < 1e-4 or
              angle_between((x1 - x2, y1 - y2), direction) < 1e-4,
              f"{name}: {role} piece {(x1, y1, x2, y2)} not along {direction}")
        for end in ((x1, y1), (x2, y2)):
            off = abs((end[0] - through[0]) * direction[1] - (end[1] - through[1]) * direction[0]) \
                / math.hypot(*direction)
            check(off < 2e-3, f"{name}: {role} {off} mm off the line through {through}")


def check_guide_labels(root, lines, name):
    """Each guide's word, no line through its letters, and no guide through any text."""
    strokes = [c for role in lines for _, c, _ in lines[role]]
    guides = {"plumb-line", "horizon-line", "meridian-line", "slope-line", "level-line"}
    for role in guides & set(lines):
        words = texts_of(root, role)
        check(len(words) == 1, f"{name}: {role} labelled {[w[0] for w in words]}")
        for word in words + (texts_of(root, "north-arrow") if role == "meridian-line" else []):
            for point in label_points(word):
                for c in strokes:
                    near = distance_to_segment(point, c[:2], c[2:])
                    check(near > 0.5, f"{name}: a line {near:.2f} mm through {word[0]!r}")
    for text in root.iter(SVG_NS + "text"):
        if text.get("class") in guides or not text.text:
            continue
        word = (text.text, float(text.get("x")), float(text.get("y")), text)
        for role in guides & set(lines):
            for _, c, _ in lines[role]:
                for point in label_points(word):
                    near = distance_to_segment(point, c[:2], c[2:])
                    check(near > 0.3, f"{name}: the {role} {near:.2f} mm through {text.text!r}")


def check_plane_guides(pieces, root, through, normal, right, up, name):
    """On a plane the slope line up the slope (the zenith's part in the face) and the level
    line across it; on a level plane the first alone, toward the compass point the page's up
    looks to."""
    check(not pieces["meridian-line"] and not pieces["plumb-line"] and
          not pieces["horizon-line"], f"{name}: a plate's or a wall's guides on a plane")
    zenith = (0.0, 0.0, 1.0)
    in_face = sub(zenith, scale(dot(zenith, normal), normal))
    if norm(in_face) < 1e-12:
        check_guide_line(pieces["slope-line"], through, (0.0, -1.0), name, "up the page")
        check(not pieces["level-line"], f"{name}: a level line on a level face")
        azimuth = math.degrees(math.atan2(up[0], up[1]))
        words = [w[0] for w in texts_of(root, "slope-line")]
        check(len(words) <= 1 and all(w.startswith("toward ") for w in words),
              f"{name}: the level face's up labelled {words} (azimuth {azimuth:.2f})")
        return
    slope = to_drawing(in_face, right, up)
    check(abs(slope[0]) < 1e-12 and slope[1] < 0, f"{name}: the slope's up is {slope}")
    check_guide_line(pieces["slope-line"], through, slope, name, "slope line")
    check_guide_line(pieces["level-line"], through, to_drawing(cross(zenith, normal), right, up),
                     name, "level line")
    words = [w[0] for w in texts_of(root, "level-line")]
    check(words in ([], ["level"]), f"{name}: the level line's word {words}")


def check_mounting_guides(case, root, lines, dial_root, name):
    """On a wall the plumb line along the zenith as the wall shows it and the horizon across
    it, through ROOT (FOOT when ROOT is off the sheet); on a plate the meridian along the true
    noon shadow from ROOT, its arrow at its far end pointing at the pole, which the manual
    puts up the page, with the pole's letter."""
    dial, latitude, _, _, declination, _ = case
    normal, right, up = plate_frame(dial, latitude, declination)
    foot = [c for c in root.iter(SVG_NS + "circle") if c.get("class") == "nodus-foot"]
    through = dial_root if lines.get("dial-centre") else \
        (float(foot[0].get("cx")), float(foot[0].get("cy")))
    pieces = {role: [c for _, c, _ in lines.get(role, [])]
              for role in ("plumb-line", "horizon-line", "meridian-line", "slope-line",
                           "level-line")}
    if dial == "planar":
        check_plane_guides(pieces, root, through, normal, right, up, name)
        return
    if dial == "vertical":
        check(not pieces["meridian-line"], f"{name}: a meridian on a wall")
        zenith = to_drawing((0.0, 0.0, 1.0), right, up)
        level = to_drawing(cross((0.0, 0.0, 1.0), normal), right, up)  # level, in the wall
        check(abs(zenith[0]) < 1e-12 and zenith[1] < 0, f"{name}: the wall's up is {zenith}")
        check_guide_line(pieces["plumb-line"], through, zenith, name, "plumb line")
        check_guide_line(pieces["horizon-line"], through, level, name, "horizon")
        for role, words in GUIDE_WORDS.items():
            check([w[0] for w in texts_of(root, role)] == [words], f"{name}: {role}'s word")
        return
    check(not pieces["plumb-line"] and not pieces["horizon-line"], f"{name}: wall guides on a plate")
    noon = shadow_in_drawing(latitude, 0.0, 0.0, normal, right, up)
    check_guide_line(pieces["meridian-line"], through, noon, name, "meridian")
    arrows = [p.get("points") for p in root.iter(SVG_NS + "polygon")
              if p.get("class") == "north-arrow"]
    if not check(len(arrows) == 1, f"{name}: {len(arrows)} arrows"):
        return
    corners = [tuple(map(float, p.split(","))) for p in arrows[0].split()]
    tip = max(corners, key=lambda p: math.dist(p, through))
    far = max((e for c in pieces["meridian-line"] for e in (c[:2], c[2:])),
              key=lambda p: math.dist(p, through))
    pole_way = to_drawing(style_out(latitude, normal), right, up)
    check(angle_between(sub(tip, through), pole_way) < 1e-4 and tip[1] < through[1],
          f"{name}: the arrow's tip {tip} not up the page toward the pole {pole_way}")
    check(math.dist(tip, through) > math.dist(far, through), f"{name}: the arrow short of {far}")
    bases = [c for c in corners if c != tip]
    base_middle = ((bases[0][0] + bases[1][0]) / 2, (bases[0][1] + bases[1][1]) / 2)
    check(math.dist(base_middle, far) < 2e-3, f"{name}: the arrow's base {base_middle}, the "
          f"meridian's end {far}")
    letter = "N" if latitude > 0 else "S"
    check([w[0] for w in texts_of(root, "north-arrow")] == [letter], f"{name}: the pole's letter")
    toward = "north" if latitude > 0 else "south"
    check([w[0] for w in texts_of(root, "meridian-line")] == [f"meridian: toward true {toward}"],
          f"{name}: the meridian's word")


def check_drawing_against_model(case, drawing, name, gnomon_sheet=None):
    """Every hour line of the drawing on the shadow's half-line, lit exactly
    when the model's sun lights the plate; the substyle; the gnomon's right
    angle, style height and base, on the drawing or on its own sheet
    (gnomon_sheet, the SVG of --gnomon-sheet, where the drawing's row says it
    is; without one, the row must give the base and the angle); the scale bar
    and the check cross."""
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
    check_mounting_guides(case, root, lines, dial_root, name)
    check_guide_labels(root, lines, name)
    if not polygons and gnomon_sheet is not None:
        polygons = read_drawing(gnomon_sheet)[2]
    if not polygons:
        row = " ".join(t[0] for t in texts_of(root, "gnomon-label"))
        check(f"base {math.hypot(*along):.2f} mm" in row and f"{style_height:.2f} degrees" in row,
              f"{name}: no gnomon drawn, and the row says {row!r}")
        return check_scales(lines, texts, name)
    root_point, foot_point, tip_point = (tuple(map(float, p.split(","))) for p in polygons[0].split())
    base = sub(foot_point, root_point)
    rise = sub(tip_point, foot_point)
    check(abs(dot(base, rise)) < 1e-3 * (1 + math.hypot(*base) * math.hypot(*rise)),
          f"{name}: no right angle at FOOT")
    if math.hypot(*base) > 1:
        check(abs(math.degrees(math.atan2(math.hypot(*rise), math.hypot(*base))) - style_height)
              < 0.01, f"{name}: gnomon angle, style height {style_height}")
    check(abs(math.hypot(*base) - math.hypot(*along)) < 2e-3, f"{name}: base {base} != substyle")
    check_scales(lines, texts, name)


def check_scales(lines, texts, name):
    # The scales: 100 mm, and two equal arms across and down.
    (_, bar, _), = lines["scale-bar"]
    check(abs(math.hypot(bar[2] - bar[0], bar[3] - bar[1]) - 100) < 1e-9, f"{name}: scale bar")
    arms = [c for _, c, _ in lines["check-cross"]]
    lengths = [math.hypot(a[2] - a[0], a[3] - a[1]) for a in arms]
    check(len(arms) == 2 and abs(lengths[0] - lengths[1]) < 1e-9 and
          arms[0][1] == arms[0][3] and arms[1][0] == arms[1][2], f"{name}: check cross {arms}")
    check(any(t and "SH" in t for t in texts) and any(t and "up the page" in t for t in texts),
          f"{name}: labels {texts}")
