// Where the sun lights a dial's face: arcs of hour angle at a solar declination, and ranges of
// solar declination at an hour angle.
//
// Contract.  "Lights the face" is nodus_shadow.h's lightsTheFace: the sun
// above the horizon and at least kLowestSun above the plate.  Each of the
// two conditions is a sine term p cos x + q sin x + c reaching a bound, so
// it holds on one arc of the circle of x (or everywhere, or nowhere), and
// the face is lit where both arcs overlap.
//
// litHourArcs
//   Given:    sun, solarDeclination (degrees)
//   Returned: the arcs of hour angle (degrees, positive before noon) on
//             which the sun at that declination lights the face: none,
//             one, or two (a north-facing wall in summer is lit in the
//             morning and the evening, not at noon); each runs from low to
//             high, low within -180..180, high - low within 0..360 (so high
//             may pass 180: the arc then runs on past midnight); the whole
//             circle when the sun never sets and never leaves the face.
//   Example:  a horizontal plate at latitude 40, declination 0: the sun
//             climbs past 10 degrees at an hour angle of 76.82 and falls
//             below it at -76.82, so one arc from -76.82 to 76.82.
//
// litDeclinations
//   Given:    sun, hourAngle (degrees), low..high (degrees, within -90..90)
//   Returned: false when no solar declination within low..high lights the
//             face at that hour angle; otherwise range, the declinations
//             that do (one interval: within less than half a circle each
//             condition's arc can leave one piece only).
#pragma once

#include <vector>

#include "nodus_shadow.h"

struct Arc {
  long double low, high;  // degrees, low <= high
};

std::vector<Arc> litHourArcs(const SunGeometry& sun, long double solarDeclination);

bool litDeclinations(const SunGeometry& sun, long double hourAngle, long double low,
                     long double high, Arc& range);

// True when x (degrees) lies on the arc, counted modulo 360.
bool arcHolds(const Arc& arc, long double x);
