#!/usr/bin/env python3
"""Independent slow model of the three calculators' output.

Every extended step is an exact rational rounded to a 64-bit significand;
sine, cosine and arctangent are evaluated to 60 digits and then rounded, and
numbers are formatted by correct rounding of the exact binary value.  It
shares no code with the programs.  Where a printed value lies so near a
rounding boundary that the platform's last bit could decide it, the model
says so (`Model.doubtful`) instead of guessing.
"""
import decimal
import sys
from fractions import Fraction as F

decimal.getcontext().prec = 70
D = decimal.Decimal


def round_bits(x, bits):
    """x rounded to `bits` significant bits, to nearest, ties to even."""
    if x == 0:
        return F(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while F(2) ** e > a:
        e -= 1
    while F(2) ** (e + 1) <= a:
        e += 1
    scale = F(2) ** (bits - 1 - e)
    m = a * scale
    q, r = divmod(m.numerator, m.denominator)
    twice = 2 * r
    if twice > m.denominator or (twice == m.denominator and q % 2 == 1):
        q += 1
    return sign * F(q) / scale


class X:
    """A real with its sign bit, so that negative zeros survive."""

    def __init__(self, value, negative=None):
        self.v = F(value)
        self.neg = (self.v < 0) if negative is None else negative

    def __repr__(self):
        return f"X({float(self.v)!r}{', -' if self.neg and self.v == 0 else ''})"


def ext(x, neg=None):
    v = round_bits(F(x), 64)
    return X(v, (v < 0) if v != 0 else bool(neg))


def mul(a, b):
    return ext(a.v * b.v, a.neg != b.neg)


def div(a, b):
    if b.v == 0:
        raise ZeroDivisionError
    return ext(a.v / b.v, a.neg != b.neg)


def add(a, b):
    return ext(a.v + b.v, a.neg and b.neg)


def sub(a, b):
    return ext(a.v - b.v, a.neg and not b.neg)


def narrow(a, bits):
    v = round_bits(a.v, bits)
    return X(v, a.neg if v == 0 else v < 0)


def single(a):
    return narrow(a, 24)


def double(a):
    return narrow(a, 53)


# --- high-precision functions -------------------------------------------------
def dec(f):
    return D(f.numerator) / D(f.denominator)


def pi_dec():
    decimal.getcontext().prec += 5
    three = D(3)
    lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
    while s != lasts:
        lasts = s
        n, na = n + na, na + 8
        d, da = d + da, da + 32
        t = (t * n) / d
        s += t
    decimal.getcontext().prec -= 5
    return +s


PI = pi_dec()


def sin_dec(x):
    # reduce by the true pi, then Taylor
    k = (x / PI).to_integral_value(rounding=decimal.ROUND_HALF_EVEN)
    r = x - k * PI
    term, total, n = r, r, 1
    while abs(term) > D(10) ** -75:
        term = -term * r * r / ((n + 1) * (n + 2))
        total += term
        n += 2
    return -total if int(k) % 2 else total


def cos_dec(x):
    return sin_dec(x + PI / 2)


def atan_dec(q):
    if q < 0:
        return -atan_dec(-q)
    if q > 1:
        return PI / 2 - atan_dec(1 / q)
    for _ in range(4):  # atan x = 2 atan(x / (1 + sqrt(1 + x^2)))
        q = q / (1 + (1 + q * q).sqrt())
    total, power, n = D(0), q, 0
    while abs(power) > D(10) ** -75:
        total += power / (2 * n + 1) * (1 if n % 2 == 0 else -1)
        power *= q * q
        n += 1
    return total * 16


def to_frac(d):
    return F(d)


def fn(f, a):
    if a.v == 0:
        return X(0, a.neg)
    return ext(to_frac(f(dec(a.v))))


PI_EXT = X(F(0xC90FDAA22168C235, 2 ** 62))
C180 = X(180)
RAD_PER_DEG = div(PI_EXT, C180)
DEG_PER_RAD = div(C180, PI_EXT)


def d2r(a):
    return mul(a, RAD_PER_DEG)


def r2d(a):
    return mul(a, DEG_PER_RAD)


def sine(a):
    return fn(sin_dec, a)


def cosine(a):
    return ext(to_frac(cos_dec(dec(a.v))))


def tangent(a):
    return div(sine(a), cosine(a))


def arctangent(a):
    return fn(atan_dec, a)


def sqrt_(a):
    return ext(to_frac(dec(a.v).sqrt()))


# --- number text by correct rounding -----------------------------------------
class Model:
    doubtful = []  # texts whose last digit the platform's last bit could change


BUDGET = {"single": 10, "double": 16, "extended": 17}
EXPDIG = {"single": 2, "double": 3, "extended": 4}


def _round_scaled(a, scale, what, reach=F(1, 10 ** 12)):
    """a * scale rounded to a whole number; `reach` is how near a halfway point
    (in units of the last digit) the programs' digit steps may decide otherwise."""
    m = a * scale
    q, r = divmod(m.numerator, m.denominator)
    frac = F(r, m.denominator)
    if abs(frac - F(1, 2)) < reach:
        Model.doubtful.append(what)
    if frac > F(1, 2):
        q += 1
    return q


def fixed(x, width, decimals, cls):
    a = abs(x.v)
    p = BUDGET[cls]
    decimals = min(decimals, p)
    q = _round_scaled(a, F(10) ** decimals, (float(x.v), decimals))
    digits = str(q).rjust(decimals + 1, "0")
    if len(digits) > p:  # beyond the budget: round at P significant digits, then zeros
        e = len(str(int(a))) - 1 if a >= 1 else 0
        q2 = _round_scaled(a, F(10) ** (p - 1 - e), (float(x.v), "budget"))
        digits = (str(q2) + "0" * (e + 1 + decimals - p)).rjust(decimals + 1, "0")
    whole, frac = digits[: len(digits) - decimals], digits[len(digits) - decimals:]
    text = ("-" if x.neg else "") + whole + ("." + frac if decimals else "")
    return text.rjust(width)


def real(x, cls):
    p = BUDGET[cls]
    a = abs(x.v)
    if a == 0:
        mant, e = "0" * p, 0
    else:
        e = 0
        while F(10) ** (e + 1) <= a:
            e += 1
        while F(10) ** e > a:
            e -= 1
        # 17 digits sit at the limit of the extended format: the repeated
        # multiplications by ten decide within a twentieth of a unit.
        q = _round_scaled(a, F(10) ** (p - 1 - e), (float(x.v), "real"), F(1, 20))
        if q >= 10 ** p:
            q //= 10
            e += 1
        mant = str(q)
    sign = "-" if x.neg else " "
    return f"{sign}{mant[0]}.{mant[1:]}E{'-' if e < 0 else '+'}{str(abs(e)).zfill(EXPDIG[cls])}"


def integer(n):
    return str(n)


# --- a second derivation: the closed forms ------------------------------------
# The rows above follow the programs' order of operations; these give the same
# angles another way, from the closed forms in true degrees, so that a slip
# that the model and the programs shared would show.  Each raises
# ClosedFormDisagrees when the two texts differ and neither lies within a
# hair of a rounding boundary (nor are they the two ends, -90 and 90, of one
# line).


class ClosedFormDisagrees(AssertionError):
    pass


RAD = PI / 180
HAIR = D(10) ** -6  # degrees: far beyond any rounding of the programs' steps
TINY = D(10) ** -50


def _two_decimals_agree(text, closed, what, hair=HAIR):
    if closed is None:
        return  # the closed form is 0/0 there: no second value to check against
    value = D(text.strip())
    if abs(abs(value) - 90) < D("0.005") and abs(abs(closed) - 90) < D("0.01"):
        return  # -90 and 90 are one line
    scaled = closed * 100
    # the boundary between the two-decimal texts on either side: k + 1/2
    nearest_half = scaled.to_integral_value(rounding=decimal.ROUND_FLOOR) + D("0.5")
    if abs(scaled - nearest_half) < hair * 100:
        return  # the closed form sits on a rounding boundary
    exact = (scaled.to_integral_value(rounding=decimal.ROUND_HALF_EVEN)) / 100
    if exact != value:
        raise ClosedFormDisagrees(f"{what}: the steps give {text.strip()}, the closed form {closed}")


def horizontal_closed(latitude, hour_angle):
    """tan X = sin(latitude) tan(H), X within -90..90."""
    h = dec(hour_angle.v) * RAD
    numerator = sin_dec(dec(latitude.v) * RAD) * sin_dec(h)
    if abs(cos_dec(h)) < TINY:
        # the east-west line (-90 and 90 alike), or on the equator the noon line
        return D(0) if abs(numerator) < TINY else D(90)
    return atan_dec(numerator / cos_dec(h)) / RAD


def declined_closed(latitude, declination, hour_angle):
    """tan X = cos(lat) / (cos(dec) cot(H) - sin(dec) sin(lat))."""
    f, d, h = (dec(v.v) * RAD for v in (latitude, declination, hour_angle))
    if abs(sin_dec(h)) < TINY:
        return D(0)  # the hour angle of noon or midnight: the noon line
    denominator = cos_dec(d) * cos_dec(h) / sin_dec(h) - sin_dec(d) * sin_dec(f)
    if abs(denominator) < TINY:
        # 0/0 at a pole: the steps divide two round-offs, nothing to check
        return None if abs(cos_dec(f)) < TINY else D(90)
    return atan_dec(cos_dec(f) / denominator) / RAD


def style_closed(latitude, declination):
    """SD from tan SD = sin(dec) / tan(lat), in the limit on the side of the
    latitude's sign at the equator; SH from sin SH = cos(lat) cos(dec)."""
    f, d = dec(latitude.v) * RAD, dec(declination.v) * RAD
    if latitude.v == 0:
        f = D(10) ** -40 * (-1 if latitude.neg else 1)
    sd = atan_dec(sin_dec(d) * cos_dec(f) / sin_dec(f)) / RAD
    p = cos_dec(f) * cos_dec(d)
    sh = atan_dec(p / (1 - p * p).sqrt()) / RAD if abs(p) < 1 else D(90) * (1 if p > 0 else -1)
    return sd, sh


def sketch_column_closed(line_angle_degrees, row):
    """The picture's column from the line's angle: up `row` rows the line has
    moved tan(X) rows sideways, 1.49 columns a row; truncated toward zero.
    None where the offset lies within a hair of a whole column."""
    x = line_angle_degrees * RAD
    offset = D(39) - D(row) * D("1.49") * sin_dec(x) / cos_dec(x)
    whole = int(offset)  # toward zero
    if abs(offset - whole) < D(10) ** -9 or abs(offset - whole - (1 if offset > 0 else -1)) < D(10) ** -9:
        return None
    return whole


# --- the programs -------------------------------------------------------------
ADDRESS = "https://sundials.example.org"
BANNERS = {
    "plumbface": ("*------------ Vertical (dec) Dial ------------*",
                  "*------------ March 6, 2007 0903 -------------*"),
    "levelface": ("*------------ Horizontal Dial ------------*",
                  "*----------- March 5, 2007 1930 ----------*"),
    "levelsketch": ("*---------------- Horizontal Dial ----------------*",
                    "*---------------- January 24, 2014 ---------------*"),
}


def number(text):
    neg = text.startswith("-")
    v = F(text)
    return X(round_bits(v, 64), neg)


def opening(program, lat, lon, mer, declination=None):
    title, date = BANNERS[program]
    out = [title, f"{ADDRESS}  {program}", date,
           "Enter latitude      ", "Enter longitude     ", "Enter legal meridian"]
    site_lat, site_lon, site_mer = double(number(lat)), single(number(lon)), single(number(mer))
    dec_ = None
    if program == "plumbface":
        out.append("Enter declination (+ve S..W, -ve S..E)")
        dec_ = single(number(declination))
    minutes = mul(sub(site_lon, site_mer), X(4))
    hours = single(div(minutes, X(60)))
    out += ["Design latitude:     " + fixed(site_lat, 6, 2, "double"),
            "Design longitude:    " + fixed(site_lon, 6, 2, "single"),
            "Reference meridian:  " + fixed(site_mer, 6, 2, "single"),
            "Correction to shadow " + fixed(minutes, 6, 2, "extended") + " minutes.",
            "Correction to shadow " + fixed(hours, 6, 1, "single") + " hours.",
            " "]
    return out, site_lat, hours, dec_


class Failed(Exception):
    """The run ends with a failure report after the lines in `lines`."""

    def __init__(self, lines, message):
        super().__init__(message)
        self.lines, self.message = lines, message


def hour_frame(out, rows_for):
    """Appends a table frame to out; a row that fails ends the run there."""
    out.append("morning hours first")
    for hour in range(-6, 7):
        if hour in (0, 1):
            out.append("noon")
        try:
            out.append(rows_for(hour))
        except ZeroDivisionError:
            raise Failed(out, "Division by zero")
    out.append("afternoon hours last")
    return out


def levelface(lat, lon, mer):
    out, site_lat, hours, _ = opening("levelface", lat, lon, mer)

    def row(hour, corrected):
        s = sine(d2r(site_lat))
        ha = mul(add(X(-hour), hours), X(15)) if corrected else X(-hour * 15)
        la = r2d(arctangent(mul(s, tangent(d2r(ha)))))
        _two_decimals_agree(fixed(la, 6, 2, 'extended'), horizontal_closed(site_lat, ha),
                            f"levelface {lat} hour {hour}")
        if corrected:
            return (f"Hour:  {hour} hour angle: {fixed(ha, 6, 2, 'extended')}"
                    f" Angle: {fixed(la, 6, 2, 'extended')}")
        return f"Hour:  {hour} hour angle: {real(ha, 'extended')} Angle: {real(la, 'extended')}"

    out.append("Uncorrected hour line angles  (hit enter)")
    hour_frame(out, lambda h: row(h, False)).append(" ")
    out.append("Corrected hour line angles  (hit enter)")
    hour_frame(out, lambda h: row(h, True)).append(" ")
    out.append("*** END ***")
    return out


def arcsine(x):
    if not abs(x.v) <= 1:
        raise ValueError("Invalid argument")
    if abs(x.v) < F(1, 2):
        return arctangent(div(x, sqrt_(sub(X(1), mul(x, x)))))
    sign = X(1 if x.v > 0 else -1)
    inner = arctangent(sqrt_(sub(div(X(1), mul(x, x)), X(1))))
    return mul(sub(mul(PI_EXT, X(F(1, 2))), inner), sign)


def plumbface(lat, lon, mer, declination):
    out, site_lat, hours, dec_ = opening("plumbface", lat, lon, mer, declination)
    if dec_.v == 0:
        out.append("non declining dial")
    else:
        s = sine(d2r(dec_))
        t = tangent(d2r(site_lat))
        if t.v == 0:  # the equator: an infinite quotient, 90 degrees
            sd = single(X(90 if s.neg == t.neg else -90))
        else:
            sd = single(r2d(arctangent(div(s, t))))
        c = cosine(d2r(site_lat))
        sh = single(r2d(arcsine(mul(cosine(d2r(dec_)), c))))
        sd_closed, sh_closed = style_closed(site_lat, dec_)
        # SD and SH are stored at single width, which moves them by up to half
        # a float unit: the boundary's reach grows to a whole one.
        for value, closed, name in ((sd, sd_closed, "SD"), (sh, sh_closed, "SH")):
            reach = max(HAIR, abs(closed) * D(2) ** -23) if closed is not None else HAIR
            _two_decimals_agree(fixed(value, 5, 2, "single"), closed,
                                f"plumbface {lat} {declination} {name}", reach)
        out += ["this is a vertical declining dial",
                "SD [stye distance from vertical]:              " + fixed(sd, 5, 2, "single"),
                "SH [stye height fr vertical dialplate]:        " + fixed(sh, 5, 2, "single")]
    colat = double(sub(X(90), site_lat))
    out.append("Latitude set to co-latitude as vertical dial: " + fixed(colat, 6, 2, "double"))
    out += ["Corrected hour line angles follow"]

    def row(hour):
        ha = mul(add(X(-hour), hours), X(15))
        turned = single(mul(dec_, X(-1)))
        e = sub(X(hour), hours)
        diff = single(e)
        if e.v == 0:
            la = X(0)
        else:
            lam = sub(X(90), colat)
            a = mul(sine(d2r(turned)), sine(d2r(lam)))
            u = cosine(d2r(turned))
            theta = mul(sub(X(12), diff), X(15))
            b = div(u, tangent(d2r(theta)))
            t_ = add(b, a)
            n = cosine(d2r(sub(X(90), colat)))
            la = r2d(arctangent(div(n, t_)))
            # The rows read the hour difference stored at single width, so
            # the closed form takes the hour angle that difference gives.
            stored_ha = X(-diff.v * 15)
            _two_decimals_agree(fixed(la, 6, 2, 'extended'),
                                declined_closed(site_lat, dec_, stored_ha),
                                f"plumbface {lat} {declination} hour {hour}")
        return f"Hour:  {hour} hour angle: {fixed(ha, 6, 2, 'extended')} Angle: {fixed(la, 6, 2, 'extended')}"

    hour_frame(out, row).extend([" ", "*** END ***"])
    return out


def levelsketch(lat, lon, mer):
    out, site_lat, hours, _ = opening("levelsketch", lat, lon, mer)
    grid = [["."] * 78 for _ in range(22)]
    aspect = ext(F("1.49"))
    out.append("Corrected hour line angles  (hit enter)")

    def row(hour):
        s = sine(d2r(site_lat))
        ha = mul(add(X(-hour), hours), X(15))
        lt = mul(tangent(d2r(ha)), s)
        la = r2d(arctangent(lt))
        closed = horizontal_closed(site_lat, ha)
        _two_decimals_agree(fixed(la, 6, 2, 'extended'), closed, f"levelsketch {lat} hour {hour}")
        # The window by time: within 85/15 hours of the sun's noon.
        drawn = abs(F(hour) - hours.v) * 15 <= 85
        if drawn != (-85 <= ha.v <= 85):
            raise ClosedFormDisagrees(f"levelsketch {lat} hour {hour}: the window")
        if -85 <= ha.v <= 85:
            for j in range(1, 23):
                off = mul(mul(X(-j), aspect), lt)
                col = int(add(X(39), off).v)  # int() truncates toward zero
                second = sketch_column_closed(closed, j)
                if second is not None and second != col and abs(closed) < D(89):
                    raise ClosedFormDisagrees(
                        f"levelsketch {lat} hour {hour} row {j}: column {col}, closed form {second}")
                if 1 <= col <= 77:
                    grid[j - 1][col - 1] = "*"
                if 1 <= col <= 78:
                    mark = "\\" if -6 < hour < 0 else "|" if hour == 0 else "/" if hour > 0 else None
                    if mark:
                        grid[j - 1][col - 1] = mark
        return (f"Hour:  {hour} solar hour angle: {fixed(ha, 6, 2, 'extended')}"
                f" Hour Line Angle: {fixed(la, 6, 2, 'extended')}")

    hour_frame(out, row)
    grid[0][38] = "*"
    out.append(" ")
    out += ["".join(grid[j]) + " " for j in range(21, -1, -1)]
    out.append(" ")
    out.append("*** END ***    Aspect ratio used was: " + fixed(aspect, 6, 2, "extended"))
    return out


PROGRAMS = {"levelface": levelface, "plumbface": plumbface, "levelsketch": levelsketch}

if __name__ == "__main__":
    # dial_model.py PROGRAM LATITUDE LONGITUDE MERIDIAN [DECLINATION]
    lines = PROGRAMS[sys.argv[1]](*sys.argv[2:])
    sys.stdout.buffer.write("".join(line + "\r\n" for line in lines).encode())
    if Model.doubtful:
        sys.stderr.write(f"doubtful: {Model.doubtful}\n")
        sys.exit(3)
