// The geometry of a template: which hour lines the sun reaches, and on which side.
//
// Contract.  computePlate works from the request's site at the calculators'
// widths and with their arithmetic: the correction of the site dialogue
// (its longitude less meridian taken the short way round the Earth, within
// -180..180, by longitudeCorrectionMinutes, correction_year.h), the
// corrected hour angle ((-hour) + hours) * 15 of the tables, the hour-line
// angle of levelface (horizontal) or plumbface (vertical), plumbface's style
// distance and height.  For every clock time M minutes from noon
// (-720 <= M < 720, in steps of the request) it gives:
//   tableAngleDegrees  the line's angle as the calculators print it, within -90..90
//               (positive toward the morning side);
//   directionDegrees   the half-line on which the style's shadow falls at that time,
//               in degrees clockwise in the drawing from the reference
//               half-line, 0 <= direction < 360.  The reference is the shadow
//               side of the line of sun-time noon: toward the elevated pole
//               (up the page) on a horizontal plate, straight down on a wall.
// A line is kept only when, for some solar declination within +-23.44
// degrees, the sun at its hour angle stands above the horizon and in front
// of the plate (sunReachesPlate, sun_over_plate.h).  Horizontal plate, latitude 40, no correction:
// M = -180 (9 in the morning) has tableAngleDegrees 32.73 and directionDegrees 327.27; M = -420 (5
// in the morning) is kept, M = -720 (midnight) is not. A plate whose style lies in its plane has
// parallel hour lines and no centre (a horizontal plate on the equator, a wall at a pole or facing
// due east or west): computePlate then gives styleInThePlate and computes nothing.  noStyleHeight
// is for an arcsine argument beyond -1..1, which no finite site gives.
#pragma once

#include "plate_request.h"
#include "sun_over_plate.h"
#include "time_units.h"

constexpr int kMaxPlateLines = kMinutesPerDay;

struct PlateLine {
  int minutes;                    // clock (or sun) time from noon, negative before it
  long double hourAngleDegrees;   // positive before noon
  long double tableAngleDegrees;  // as the calculators print it, -90..90
  long double directionDegrees;   // of the shadow's half-line, 0 <= d < 360
};

struct PlateGeometry {
  ClockCorrection correction;            // zero for sun-time lines; minutes within -720..720
  long double styleDistanceDegrees;      // from the vertical (vertical dial; 0 otherwise)
  long double styleHeightDegrees;        // between the style and the plate, 0..90
  long double substyleDirectionDegrees;  // the style's foot line, measured as a line's direction
  PlateSky sky;                          // the plate's axes in the sky, for the dial face
  PlateLine lines[kMaxPlateLines];
  int lineCount;
};

// The unit vector of a direction: clockwise in the drawing from the
// reference half-line, which points up the page on a horizontal plate and
// down on a wall.
PlateVector directionVector(DialKind dial, long double direction);

enum class PlateResult { computed, styleInThePlate, noStyleHeight };

PlateResult computePlate(const DialRequest& dial, const DesignSite& site, PlateGeometry& geometry);

// The style height's tangent, for the gnomon's right-angled triangle.
long double styleHeightTangent(const PlateGeometry& geometry);
