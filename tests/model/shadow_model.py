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


def plate_frame(dial, latitude, declination):
    """The plate's outward normal and the drawing's right and up directions."""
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
