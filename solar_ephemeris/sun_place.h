// The sun's place from ERFA: its apparent declination, the equation of time, its azimuth and
// altitude.
//
// Contract, as ERFA documents its routines.
//
// apparentSunOfDate
//   Given:    instant   UTC (utc_instant.h)
//   Returned: sun.declination     degrees, apparent geocentric, on the
//                                 true equator of date, positive north
//             sun.equationOfTime  minutes of time, apparent minus mean
//                                 solar time, within -720..720: positive
//                                 when a sundial is ahead of mean time, so
//                                 about +16.4 in early November, about
//                                 -14.2 in mid-February
//   Status:   false for an instant outside the years served (utc_instant.h),
//             with sun untouched.
//
// topocentricSunOf
//   Given:    instant   UTC
//             site      latitude (degrees, geodetic, positive north,
//                       -90..90), longitude (degrees, positive WEST of
//                       Greenwich, as everywhere in this project), height
//                       (metres above the WGS84 ellipsoid)
//   Returned: sun.azimuth   degrees from north through east, 0 <= A < 360
//             sun.altitude  degrees above the horizon, topocentric,
//                           WITHOUT refraction (the sun's true direction
//                           from the site)
//   Status:   false for an instant outside the years served, or a site
//             ERFA refuses; sun untouched.
//
// Method.  The time scales: UTC to TAI by ERFA's leap-second table
// (eraUtctai), TAI to TT (eraTaitt), TT taken for TDB (they differ by under
// 2 ms), and UT1 = UTC, that is dut1 = 0 (see Accuracy).  The Earth's
// heliocentric and barycentric position and velocity come from eraEpv00
// (within eraApci13 and eraApco13), precession-nutation from IAU 2006/2000A
// (eraXys06a within them); the observer's place for the topocentric sun
// from WGS84 and the Earth rotation angle with polar motion taken as zero
// (eraApco13, its pressure zero, so refraction is zero).  The sun's
// geometric direction from the observer (the Sun-to-observer vector
// reversed) gets the observer's aberration (eraAb) and goes to the
// Celestial Intermediate System (the bias-precession-nutation matrix), and
// for the topocentric sun on to azimuth and altitude with diurnal aberration
// (eraAtioq).  The equation of time is the sun's Greenwich hour angle (the
// Earth rotation angle less its intermediate right ascension) plus 12 hours
// less UT1, reduced to -12..12 hours.  Reference: the IERS Conventions
// (2010) and the SOFA Tools for Earth Attitude, as in ERFA.
//
// Accuracy.  The Earth ephemeris is documented within 4.6 km of JPL's
// DE405 over 1900..2100, 0.006 arcsec as seen from the Earth; the sun's
// light time (8.3 minutes) is left out, and its motion about the
// barycentre over that time is under 0.01 arcsec.  So the declination is
// good to about 0.01 arcsec and the equation of time to about 0.001 s.
// dut1 = 0: UT1 - UTC is kept within 0.9 s, so the Earth rotation angle is
// off by up to 13.5 arcsec: the sun's hour angle by up to 0.0038 degrees,
// which moves the azimuth and the altitude by about as much (the azimuth
// by more within a few degrees of the zenith, where it changes fast), the
// equation of time by under 0.003 s (UT1 enters both the hour angle and
// the mean time), and the declination not at all.  A height above sea
// level instead of the ellipsoid (they differ by under 110 m) moves the
// sun by under 0.001 arcsec.  Outside the years served the status says so.
#pragma once

#include "utc_instant.h"

struct SunOfDate {
  double declination;     // degrees
  double equationOfTime;  // minutes of time
};

struct ObserverSite {
  double latitude;   // degrees, positive north
  double longitude;  // degrees, positive west
  double height;     // metres
};

struct SunInSky {
  double azimuth;   // degrees from north through east
  double altitude;  // degrees, no refraction
};

bool apparentSunOfDate(const UtcInstant& instant, SunOfDate& sun);

bool topocentricSunOf(const UtcInstant& instant, const ObserverSite& site, SunInSky& sun);
