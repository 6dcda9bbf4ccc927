// The sun's direction over a plate and the shadow of a point held above it (the nodus).
//
// Contract, as the routines of an astronomy library state theirs.
//
// sunGeometryOf
//   Given:    request   the dial and the site: latitude (degrees, positive
//                       north), the wall's declination (degrees, positive
//                       for a wall facing between south and west)
//   Returned: the plate's axes in the local frame east, north, up: its
//             outward normal, and the drawing's right and up directions (a
//             horizontal plate seen from above with the elevated pole up
//             the page; a wall seen from in front, the zenith up the page)
//
// sunOver
//   Given:    hourAngle         degrees, positive before noon (east)
//             solarDeclination  degrees, positive north
//   Returned: the sun's unit direction in the plate's axes: its part along
//             the plate (drawing axes, x right, y up), the sine of its
//             elevation over the plate and the sine of its altitude.
//   Method:   s = cos(d) e(H) + sin(d) p, with e(H) the celestial equator's
//             point at the hour angle, (sin H, -cos H sin lat, cos H cos lat)
//             in east, north, up, and p the north celestial pole
//             (0, cos lat, sin lat).  Geometric: no refraction, no parallax.
//
// lightsTheFace
//   True when the sun is above the horizon and at least kLowestSun above
//   the plate.  Below that the nodus's shadow grows long and blurred (the
//   sun's disc, half a degree wide, spreads it along the line by 0.3 times
//   the nodus height at 10 degrees and by four times at 3), and at the
//   plate's own plane it runs off to infinity; date curves are traced only
//   where this holds.
//
// shadowOf
//   Given:    foot    the point of the plate under the casting point, mm,
//                     drawing axes (x right, y up) from the dial centre
//             height  mm above the plate, > 0
//             sun     from sunOver, with elevation over the plate > 0
//   Returned: where the shadow falls on the plate, mm, same axes.
//   Example:  a horizontal plate at latitude 40, noon (H = 0), the sun on
//             the equator: altitude 50 degrees, so a point 10 mm high
//             throws its shadow 10 / tan 50 = 8.391 mm up the page (north)
//             of its foot.
//
// Accuracy: extended arithmetic throughout; a shadow 300 mm from its foot
// is good to far below a micrometre for the directions given.
#pragma once

#include "plate_geometry.h"

// Degrees: the lowest elevation over the plate at which a date curve is traced.
constexpr long double kLowestSun = 10.0L;

struct SkyVector {
  long double east, north, up;
};

struct SunGeometry {
  long double sinLatitude, cosLatitude;
  SkyVector normal, right, up;  // the plate's axes
  long double lowestSine;       // sine of kLowestSun
};

struct SunOnPlate {
  PlateVector along;      // the unit direction's part in the plate, drawing axes
  long double overPlate;  // its part along the outward normal: sine of the elevation
  long double altitude;   // its part along the zenith: sine of the altitude
};

SunGeometry sunGeometryOf(const PlateRequest& request);

SunOnPlate sunOver(const SunGeometry& sun, long double hourAngle, long double solarDeclination);

bool lightsTheFace(const SunGeometry& sun, const SunOnPlate& place);

PlateVector shadowOf(PlateVector foot, long double height, const SunOnPlate& sun);

// The terms of p cos x + q sin x + c for the sun's part along a sky
// direction w: in the hour angle at a fixed solar declination, or in the
// solar declination at a fixed hour angle.  The date curves' arcs are where
// such a term reaches a bound.
struct SineTerms {
  long double p, q, c;
};

SineTerms termsInHourAngle(const SunGeometry& sun, SkyVector w, long double solarDeclination);
SineTerms termsInDeclination(const SunGeometry& sun, SkyVector w, long double hourAngle);

// The zenith, (0, 0, 1) in east, north, up.
constexpr SkyVector kZenith{0.0L, 0.0L, 1.0L};
