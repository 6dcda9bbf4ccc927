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
//   Status:   false for an instant outside the years served (utc_instant.h)
//             by half a day or more, with sun untouched: the half day
//             either side of them is served, so that noon on the clock of
//             every zone on every day of those years is.
//
// apparentSunOfDays
//   Given:    instants  UTC, any number (none included) in any order, all
//                       within kLongestSunRun days of the earliest
//   Returned: suns      suns[i] the sun of date at instants[i], as
//                       apparentSunOfDate gives it to within the
//                       interpolation's error (see Accuracy); suns holds
//                       at least as many entries as instants
//   Status:   false, with suns untouched, when an instant is one that
//             apparentSunOfDate refuses, the instants span more than
//             kLongestSunRun days, or suns is the shorter.
//   Example:  the 365 instants of 20:00 UTC on each day of 2026 give the
//             year's equation of time for 12:00 on the clock of the zone at
//             120 degrees west, from 47 evaluations of the Earth's
//             ephemeris in place of 365: with the abridged nutation, about
//             a ninth of the work of the IAU 2006/2000A route every day.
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
//   Status:   false for an instant outside the years served (in UTC: no
//             half day beyond them), or a site ERFA refuses; sun untouched.
//
// Method.  The time scales: UTC to TAI by ERFA's leap-second table
// (eraUtctai), TAI to TT (eraTaitt), TT taken for TDB (they differ by under
// 2 ms), and UT1 = UTC, that is dut1 = 0 (see Accuracy).  The Earth's
// heliocentric and barycentric position and velocity come from eraEpv00.
// The sun of date (apparentSunOfDate, apparentSunOfDays) is what a dial's
// clock correction needs, the equation of time to 0.1 s and the
// declination to 0.001 degrees, and takes the route ERFA gives for that
// accuracy and no more: precession-nutation by IAU 2000B (eraPn00b, the
// abridged nutation of 77 luni-solar terms in place of IAU 2000A's 1365,
// with the IAU 2000 precession and frame bias), and Greenwich apparent
// sidereal time as eraGst00a forms it from eraGmst00 and eraEe00, on the
// 2000B nutation.  The sun's geometric direction from the Earth (the
// Sun-to-Earth vector reversed) gets the Earth's aberration (eraApcg,
// eraAb) and goes to the true equator and equinox of date (the
// bias-precession-nutation matrix); the equation of time is the sun's
// Greenwich hour angle (apparent sidereal time less its apparent right
// ascension) plus 12 hours less UT1, reduced to -12..12 hours.
// apparentSunOfDays evaluates eraEpv00 once every kSunRunStep days of TT
// from the earliest instant on (the last evaluation at or past the latest)
// and takes the Earth's heliocentric position and velocity at each instant
// from the cubic Hermite interpolant of the two evaluations either side
// (position and velocity at both), and the Sun's barycentric position and
// velocity linearly between them; the nutation and sidereal time are
// evaluated at each instant itself.  The sun in the sky (topocentricSunOf)
// keeps the full model, for a few readings at a time: precession-nutation
// from IAU 2006/2000A (eraXys06a within eraApco13), the observer's place
// from WGS84 and the Earth rotation angle with polar motion taken as zero
// (eraApco13, its pressure zero, so refraction is zero); the sun's
// direction from the observer gets the observer's aberration (eraAb), goes
// to the Celestial Intermediate System (the bias-precession-nutation
// matrix) and on to azimuth and altitude with diurnal aberration
// (eraAtioq).  References: the IERS Conventions (2010) and the SOFA Tools
// for Earth Attitude, as in ERFA; for IAU 2000B, D. D. McCarthy and
// B. J. Luzum, "An abridged model of the precession-nutation of the
// celestial pole", Celestial Mechanics and Dynamical Astronomy 85, 37-49
// (2003), who give it as within 1 mas of IAU 2000A over 1995..2050.
//
// Accuracy.  The Earth ephemeris is documented within 4.6 km of JPL's
// DE405 over 1900..2100, 0.006 arcsec as seen from the Earth; the sun's
// light time (8.3 minutes) is left out, and its motion about the
// barycentre over that time is under 0.01 arcsec.  So the sun in the sky
// is good to about 0.01 arcsec.  The IAU 2000B nutation moves the sun of
// date from that of the IAU 2006/2000A model by under 0.000001 degrees of
// declination and 0.0001 s of the equation of time on every day of
// 1960..2100 (measured here), so apparentSunOfDate is good to about
// 0.01 arcsec and 0.001 s.  apparentSunOfDays's interpolation is within
// 0.00004 degrees and 0.02 s of apparentSunOfDate on every day of
// 1960..2100 (measured; the error goes with the fourth power of the step,
// the Moon's pull on the Earth over the step its largest part), a fifth of
// what the chart needs; its last evaluation may fall up to kSunRunStep
// days past 2100, where eraEpv00 warns that it leaves its documented span
// and changes nothing measurable in a week.
// dut1 = 0: UT1 - UTC is kept within 0.9 s, so the Earth rotation angle is
// off by up to 13.5 arcsec: the sun's hour angle by up to 0.0038 degrees,
// which moves the azimuth and the altitude by about as much (the azimuth
// by more within a few degrees of the zenith, where it changes fast), the
// equation of time by under 0.003 s (UT1 enters both the hour angle and
// the mean time), and the declination not at all.  A height above sea
// level instead of the ellipsoid (they differ by under 110 m) moves the
// sun by under 0.001 arcsec.  In the half day before 1960, before UTC
// began, TAI - UTC is held at its value at 1960-01-01 0h (1.418 s, where
// UTC then drifted by 1.3 ms a day) and UT1 is the instant itself; in the
// half day after 2100, TAI - UTC is the last known, as for every year past
// the leap-second table's horizon; eraEpv00 is 12 hours past its range,
// which changes nothing measurable.  Outside that the status says so.
#pragma once

#include <span>

#include "utc_instant.h"

// The longest span of instants apparentSunOfDays takes, and the days of TT
// between its evaluations of the Earth's ephemeris.
constexpr double kLongestSunRun = 400.0;
constexpr double kSunRunStep = 8.0;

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

bool apparentSunOfDays(std::span<const UtcInstant> instants, std::span<SunOfDate> suns);

bool topocentricSunOf(const UtcInstant& instant, const ObserverSite& site, SunInSky& sun);
