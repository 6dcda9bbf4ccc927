// A wall's declination from the sun's azimuth and the shadow's angle on the board.
//
// The board lies level against the wall; a line on it runs perpendicular
// to the wall, and a plumb line hangs over its outer end.  Azimuths count
// from north through east, which is clockwise seen from above, so that an
// angle on the board taken clockwise from above adds to an azimuth:
//   - the wall faces azimuth F; the line, from the plumb line toward the
//     wall, points to F + 180;
//   - the shadow points away from the sun, to sunAzimuth + 180;
//   - the angle from the line to the shadow is therefore
//     (sunAzimuth + 180) - (F + 180) = sunAzimuth - F, and F = sunAzimuth - angle;
//   - the declination, as plumbface and dialplate take it (0 facing due
//     south, positive toward the west), is F - 180.
// So declination = sunAzimuth - 180 - angle, wrapped into -180..180 (-180
// given as 180).  None of it depends on the hemisphere: only the sun's
// azimuth does.
//   sun 200, angle 20  -> 0     (a wall facing due south)
//   sun 210, angle 0   -> 30    (facing S 30 W; the sun straight in front)
//   sun 10,  angle 10  -> 180   (facing due north, the southern summer's sun)
//   sun 100, angle -35 -> -45   (facing S 45 E, the morning sun left of its normal)
#pragma once

#include "survey.h"

// degrees, in (-180, 180]
double wallDeclination(double sunAzimuth, double angle);

// An angle in degrees wrapped into (-180, 180].
double wrapHalfTurn(double degrees);

// Each reading's declination from its sun and angle.
void measureDeclinations(Readings& readings);
