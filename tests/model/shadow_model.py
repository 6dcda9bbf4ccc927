"""An independent vector model of the sun, the polar style and a dial plate.

It shares nothing with the programs' arithmetic: plain vectors in the local
axes east, north, up, in double precision.  The sun on a day of solar
declination d at hour angle H (degrees, positive before noon, so west of
the meridian is negative H); a plate given by its outward normal and the
drawing's right and up directions; the style pointing at the elevated pole.
"""
import math
import struct

OBLIQUITY = 23.44


def single(x):
    """x rounded to single width, as the programs store longitudes."""
    return struct.unpack("f", struct.pack("f", x))[0]


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def scale(k, a):
    return tuple(k * x for x in a)


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def sun(latitude, hour_angle, declination):
    f, h, d = (math.radians(v) for v in (latitude, -hour_angle, declination))
    return (-math.cos(d) * math.sin(h),
            math.sin(d) * math.cos(f) - math.cos(d) * math.cos(h) * math.sin(f),
            math.sin(d) * math.sin(f) + math.cos(d) * math.cos(h) * math.cos(f))


def plane_frame(declination, reclination):
    """A plane's outward normal, right and up: the normal at the azimuth the face looks to (180 +
    declination from north through east) and the altitude of the reclination; the page's right
    level and to the right of one facing the face; its up the normal crossed with its right (up
    the slope, the zenith on a wall)."""
    a, r = math.radians(180.0 + declination), math.radians(reclination)
    normal = (math.sin(a) * math.cos(r), math.cos(a) * math.cos(r), math.sin(r))
    right = (-math.cos(a), math.sin(a), 0.0)
    return normal, right, cross(normal, right)


def plate_frame(dial, latitude, declination):
    """The plate's outward normal and the drawing's right and up directions; a planar plate's
    declination is the pair (declination, reclination)."""
    if dial == "planar":
        return plane_frame(*declination)
    if dial == "horizontal":
        # seen from above, the elevated pole up the page
        if latitude > 0:
            return (0, 0, 1), (1, 0, 0), (0, 1, 0)
        return (0, 0, 1), (-1, 0, 0), (0, -1, 0)
    d = math.radians(declination)
    # a wall facing S..W for positive declination, seen from in front
    return (-math.sin(d), -math.cos(d), 0.0), (math.cos(d), -math.sin(d), 0.0), (0, 0, 1)


def style_out(latitude, normal):
    """The polar style, pointing out of the plate."""
    f = math.radians(latitude)
    pole = (0.0, math.cos(f), math.sin(f))
    return pole if dot(pole, normal) > 0 else scale(-1, pole)


def lit_declinations(latitude, hour_angle, normal, steps=941):
    """(declination, how well it is lit) for the days the sun lights the plate."""
    found = []
    for i in range(steps):
        d = -OBLIQUITY + 2 * OBLIQUITY * i / (steps - 1)
        s = sun(latitude, hour_angle, d)
        found.append((d, min(s[2], dot(s, normal))))
    return found


def shadow_in_drawing(latitude, hour_angle, declination_of_sun, normal, right, up):
    """Where the shadow of the style's tip falls, as an SVG direction (y down)."""
    s = sun(latitude, hour_angle, declination_of_sun)
    tip = style_out(latitude, normal)
    shadow = sub(tip, scale(dot(tip, normal) / dot(s, normal), s))
    return dot(shadow, right), -dot(shadow, up)


def angle_between(a, b):
    return abs(math.atan2(a[0] * b[1] - a[1] * b[0], a[0] * b[0] + a[1] * b[1]))


def correction_hours(longitude, meridian):
    return single((single(longitude) - single(meridian)) * 4 / 60)


def declination_bounds(latitude, hour_angle, normal):
    """The solar declinations, (low, high) in degrees within -90..90, for
    which the sun at this hour angle stands above the horizon and in front
    of the plate; None when none does.

    Closed form: the sun is cos d E + sin d P, with E = sun(.., 0) the
    celestial equator's point at the hour angle and P = sun(.., 90) the
    pole, so each condition v.s > 0 is (v.E) + (v.P) tan d > 0, a bound on
    tan d on the side that the sign of v.P gives.
    """
    equator = sun(latitude, hour_angle, 0.0)
    pole = sun(latitude, hour_angle, 90.0)
    low, high = -90.0, 90.0
    for v in ((0.0, 0.0, 1.0), normal):
        a, b = dot(v, equator), dot(v, pole)
        if abs(b) < 1e-15:
            if a <= 0:
                return None
            continue
        bound = math.degrees(math.atan(-a / b))
        if b > 0:
            low = max(low, bound)
        else:
            high = min(high, bound)
    return (low, high) if low < high else None


# --- a point held above the plate (the nodus), and a thick gnomon's faces --

def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    return math.sqrt(dot(a, a))


def pole(latitude):
    f = math.radians(latitude)
    return (0.0, math.cos(f), math.sin(f))


def heights_of_sun(latitude, hour_angle, declination, normal):
    """(altitude, elevation over the plate), degrees."""
    s = sun(latitude, hour_angle, declination)
    return (math.degrees(math.asin(max(-1.0, min(1.0, s[2])))),
            math.degrees(math.asin(max(-1.0, min(1.0, dot(s, normal))))))


def to_drawing(vector, right, up):
    """A vector in the plate as an SVG offset (x right, y down)."""
    return dot(vector, right), -dot(vector, up)


def from_drawing(offset, right, up):
    return tuple(offset[0] * r - offset[1] * u for r, u in zip(right, up))


def shadow_of_point(latitude, hour_angle, declination, normal, right, up, height):
    """Where the shadow of a point `height` above the plate falls, as an SVG
    offset from the point of the plate below it; None when the sun is not in
    front of the plate."""
    s = sun(latitude, hour_angle, declination)
    over = dot(s, normal)
    if over <= 0:
        return None
    point = scale(height, normal)
    shadow = sub(point, scale(height / over, s))
    return to_drawing(shadow, right, up)


def sun_behind_shadow(latitude, offset, normal, right, up, height):
    """The sun's (hour angle, declination), degrees, that throws the shadow of
    a point `height` above the plate to `offset` (SVG) from its foot."""
    towards = sub(scale(height, normal), from_drawing(offset, right, up))
    s = scale(1 / norm(towards), towards)
    declination = math.degrees(math.asin(max(-1.0, min(1.0, dot(s, pole(latitude))))))
    # The hour angle from the sun's part east and its part along the equator's noon point.
    f = math.radians(latitude)
    noon_point = (0.0, -math.sin(f), math.cos(f))
    hour_angle = math.degrees(math.atan2(s[0], dot(s, noon_point)))
    return hour_angle, declination


def substyle_in_drawing(latitude, normal, right, up):
    """The substyle's unit SVG direction and the style height in degrees."""
    tip = style_out(latitude, normal)
    foot = sub(tip, scale(dot(tip, normal), normal))
    x, y = to_drawing(foot, right, up)
    length = math.hypot(x, y)
    height = math.degrees(math.asin(min(1.0, abs(dot(tip, normal)))))
    return (x / length, y / length) if length > 1e-12 else (0.0, 0.0), height


def face_side(substyle, shadow):
    """Which side of the substyle (SVG) a shadow direction lies on: +1 or -1
    as the turn from one to the other in the SVG's axes, 0 along it."""
    turn = substyle[0] * shadow[1] - substyle[1] * shadow[0]
    along = abs(turn) < 1e-9 * math.hypot(*shadow)
    return 0 if along else (1 if turn > 0 else -1)


def face_centre(centre, substyle, side, thickness):
    """The centre of the face on `side` (+1/-1 as face_side), SVG: half the
    thickness from the dial centre, square to the substyle."""
    # the substyle turned a quarter in the SVG's axes, toward that side
    perpendicular = (-substyle[1] * side, substyle[0] * side)
    return (centre[0] + thickness / 2 * perpendicular[0],
            centre[1] + thickness / 2 * perpendicular[1])


def distance_to_line(point, origin, direction):
    length = math.hypot(*direction)
    return abs((point[0] - origin[0]) * direction[1] - (point[1] - origin[1]) * direction[0]) / length


def distance_to_polyline(point, points):
    best = math.inf
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((point[0] - ax) * dx + (point[1] - ay) * dy) / length2))
        best = min(best, math.hypot(point[0] - ax - t * dx, point[1] - ay - t * dy))
    return best


# --- a thick gnomon as a solid: a slab standing on the substyle ---------------

def across_substyle(latitude, normal):
    """The unit vector of the plate square to the substyle (the style's foot
    line), 3-D: the substyle turned a quarter turn about the plate's normal."""
    style = style_out(latitude, normal)
    foot = sub(style, scale(dot(style, normal), normal))
    return cross(normal, scale(1 / norm(foot), foot))


def face_edge(latitude, normal, side, thickness):
    """The top edge of one face of a gnomon plate `thickness` thick standing
    on the substyle, its middle on the polar style: a line parallel to the
    style, side * thickness / 2 across the substyle.  (The point where it
    meets the plate, 3-D from the dial centre; its unit direction.)"""
    return scale(side * thickness / 2, across_substyle(latitude, normal)), style_out(latitude, normal)


def cast_onto_plate(point, towards_sun, normal):
    """Where the shadow of a point (3-D, from the dial centre) falls on the
    plate: along the sunlight, away from the sun, to the plate's plane."""
    return sub(point, scale(dot(point, normal) / dot(towards_sun, normal), towards_sun))


def edge_shadow_in_drawing(latitude, hour_angle, declination, normal, right, up, side, thickness):
    """The shadow of a face's top edge (face_edge) on the plate as an SVG
    half-line from the dial centre: (its start, its unit direction)."""
    s = sun(latitude, hour_angle, declination)
    base, direction = face_edge(latitude, normal, side, thickness)
    start = cast_onto_plate(base, s, normal)
    far = cast_onto_plate(tuple(b + d for b, d in zip(base, direction)), s, normal)
    x0, y0 = to_drawing(start, right, up)
    x1, y1 = to_drawing(far, right, up)
    length = math.hypot(x1 - x0, y1 - y0)
    return (x0, y0), ((x1 - x0) / length, (y1 - y0) / length)


def distance_to_half_line(point, origin, direction):
    """From a point to the half-line from origin along a unit direction (SVG)."""
    along = (point[0] - origin[0]) * direction[0] + (point[1] - origin[1]) * direction[1]
    if along <= 0:
        return math.hypot(point[0] - origin[0], point[1] - origin[1])
    return distance_to_line(point, origin, direction)
