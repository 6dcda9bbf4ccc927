"""The sun from PyEphem, an ephemeris independent of ERFA, on the UTC the project's programs use.

PyEphem (Debian python3-ephem) computes the sun from libastro's VSOP87
series, its own nutation and aberration, and its own model of Delta T
(TT - UT).  The programs here take UT1 = UTC and TT from the leap seconds;
so that the two ephemerides are compared on the same time scales, the sun
is taken from PyEphem at the instant whose TT is UTC + 32.184 s + the
leap-second count of the IERS table below (from 1972; before it PyEphem's
own Delta T, the measured one, is used), and the Earth's rotation at the
UTC instant itself.  Altitude and azimuth then follow from the spherical
triangle of the topocentric apparent place and the apparent sidereal time.
Where PyEphem's Delta T runs ahead of the leap seconds (it extrapolates,
reaching 226 s by 2100 against the 69.2 s of TT - UTC with no further leap
second) the sun would otherwise be 6 arcseconds off.
"""
import math

import ephem

# TAI - UTC from each date on (IERS Bulletin C): (year, month, seconds).
LEAP_SECONDS = [
    (1972, 1, 10), (1972, 7, 11), (1973, 1, 12), (1974, 1, 13), (1975, 1, 14), (1976, 1, 15),
    (1977, 1, 16), (1978, 1, 17), (1979, 1, 18), (1980, 1, 19), (1981, 7, 20), (1982, 7, 21),
    (1983, 7, 22), (1985, 7, 23), (1988, 1, 24), (1990, 1, 25), (1991, 1, 26), (1992, 7, 27),
    (1993, 7, 28), (1994, 7, 29), (1996, 1, 30), (1997, 7, 31), (1999, 1, 32), (2006, 1, 33),
    (2009, 1, 34), (2012, 7, 35), (2015, 7, 36), (2017, 1, 37),
]
TT_MINUS_TAI = 32.184
SECONDS_PER_DAY = 86400.0


def date_of(year, month, day, hours):
    """The UTC instant as PyEphem's date (days, UT)."""
    return ephem.Date((year, month, day)) + hours / 24.0


def tt_shift(date, year, month):
    """Days to add to a UT date so that PyEphem's TT is the leap-second TT."""
    if (year, month) < LEAP_SECONDS[0][:2]:
        return 0.0
    leap = max(count for (y, m, count) in LEAP_SECONDS if (y, m) <= (year, month))
    return (TT_MINUS_TAI + leap - ephem.delta_t(date)) / SECONDS_PER_DAY


def wrap(angle, turn):
    return (angle + turn / 2) % turn - turn / 2


def sun_of_date(year, month, day, hours):
    """(apparent geocentric declination in degrees, equation of time in minutes)."""
    date = date_of(year, month, day, hours)
    sun = ephem.Sun()
    sun.compute(ephem.Date(date + tt_shift(date, year, month)))
    greenwich = ephem.Observer()
    greenwich.lat, greenwich.lon, greenwich.date = 0.0, 0.0, date
    # Apparent solar time (the sun's hour angle + 12 h) less mean solar time (UT).
    hour_angle = greenwich.sidereal_time() - sun.g_ra
    equation = wrap(hour_angle + math.pi - 2 * math.pi * (hours / 24.0 % 1.0), 2 * math.pi)
    return math.degrees(sun.g_dec), equation / (2 * math.pi) * 1440.0


def sun_in_sky(year, month, day, hours, latitude, west_longitude, height):
    """(azimuth from north through east, altitude without refraction), degrees."""
    date = date_of(year, month, day, hours)
    shifted = ephem.Date(date + tt_shift(date, year, month))
    site = ephem.Observer()
    site.lat, site.lon = math.radians(latitude), math.radians(-west_longitude)
    site.elevation, site.pressure = height, 0.0
    site.date, site.epoch = shifted, shifted
    sun = ephem.Sun()
    sun.compute(site)  # topocentric apparent place, of date
    site.date = date
    h, d, f = site.sidereal_time() - sun.ra, sun.dec, site.lat
    altitude = math.asin(math.sin(f) * math.sin(d) + math.cos(f) * math.cos(d) * math.cos(h))
    azimuth = math.atan2(-math.cos(d) * math.sin(h),
                         math.sin(d) * math.cos(f) - math.cos(d) * math.cos(h) * math.sin(f))
    return math.degrees(azimuth) % 360.0, math.degrees(altitude)
