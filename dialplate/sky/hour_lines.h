// The geometry of a template: which hour lines the sun reaches, and on which side.
//
// Contract, as the routines of an astronomy library state theirs.
//
// computePlate
//   Given:    dial      the plate: horizontal, or a wall of declination
//                       -180..180 (degrees, positive facing between south
//                       and west); sun time or clock time; the step between
//                       lines (minutes, a divisor of 60)
//             site      latitude (degrees, positive north, -90..90),
//                       longitude and legal meridian (degrees, positive
//                       west), at the calculators' stored widths
//   Returned: geometry.correction   minutes of time added to sun time to
//                       get clock time, the site dialogue's: 4 (longitude -
//                       meridian), the difference taken the short way round
//                       the Earth (longitudeCorrectionMinutes,
//                       correction_year.h), within -720..720; zero for
//                       sun-time lines
//             geometry.styleDistanceDegrees, styleHeightDegrees   the
//                       style's distance from the wall's vertical and its
//                       height over the plate (degrees, 0..90), plumbface's
//                       to the bit (0 and |latitude| on a horizontal plate)
//             geometry.substyleDirectionDegrees   the style's foot line, as
//                       a line's direction (below)
//             geometry.sky      the plate's axes (plateSkyOf,
//                       sun_over_plate.h), for the dial face
//             geometry.lines    one for every clock time M minutes from noon
//                       (-720 <= M < 720, in steps of the request) that the
//                       sun reaches: on some day, a solar declination within
//                       +-23.44 degrees, it stands above the horizon and in
//                       front of the plate (sunReachesPlate); each with
//               hourAngleDegrees   ((-hour) + hours) * 15 of the tables,
//                                  positive before noon;
//               tableAngleDegrees  the line's angle from the noon line as the
//                                  calculators print it, within -90..90
//                                  (positive toward the morning side);
//               directionDegrees   the half-line on which the style's shadow
//                                  falls, in degrees clockwise in the
//                                  drawing from the reference half-line,
//                                  0 <= direction < 360.  The reference is
//                                  the shadow side of the line of sun-time
//                                  noon: toward the elevated pole (up the
//                                  page) on a horizontal plate, straight
//                                  down on a wall.
//             geometry.parallelStyle   false; true for a plate whose style
//                       lies in its plane (styleParallelToPlate,
//                       parallel_lines.h: a horizontal plate on the
//                       equator, a wall at a pole or facing due east or
//                       west), whose lines are parallel, with no centre:
//                       then styleAlong and styleAcross are the style's
//                       direction on the plate and square to it
//                       (parallelStyleOf), the substyle's direction
//                       styleAlong's, styleDistanceDegrees a wall's
//                       substyle's angle from the vertical (0 on a level
//                       plate), styleHeightDegrees 0, and the lines those
//                       of the times lit kLowestParallelSun or more over the face
//                       (parallelLineOffset), each with its offsetPerHeight,
//                       tableAngleDegrees atan of it (the hour angle from
//                       the substyle's hour) and the substyle's direction
//   Status:   faceNeverLit for a parallel-line plate that the sun never lights
//             at any hour; noStyleHeight for an arcsine argument beyond
//             -1..1, which no finite site gives.
//   Example:  horizontal plate, latitude 40, no correction: M = -180 (9 in
//             the morning) has tableAngleDegrees 32.73 (tan X = sin 40
//             tan 45) and directionDegrees 327.27; M = -420 (5 in the
//             morning) is kept, M = -720 (midnight) is not.  A south wall
//             at latitude 51.5, no correction, M = -180: tan X = cos 51.5 tan 45, X =
//             31.90.
//   Method:   each line is the shadow of the polar style, the plane through
//             the style and the sun cut by the plate: the gnomonic
//             projection of the sun's hour circle onto the plate, whose
//             angles are the horizontal dial's tan X = sin(lat) tan H and
//             the declining wall's of R. R. J. Rohr, Sundials: History,
//             Theory, and Practice (Dover, 1996), and A. E. Waugh,
//             Sundials: Their Theory and Construction (Dover, 1973), as
//             levelface and plumbface compute them, with their arithmetic
//             (hour_line_angles.h); the half-line on which the shadow falls
//             is the one pointing away from the equinox sun at that hour
//             (sunOver), and the style's foot the pole's direction in the
//             plate, on the side the style leans out of it.
//   Accuracy: the table angles are the calculators' own, by their
//             arithmetic (the tests compare them with levelface's and
//             plumbface's printed tables); the drawn lines lie on the style's shadow of an
//             independent vector model to within 0.0012 mm (measured over
//             the tests' sites, the drawing's coordinates printed to 0.001
//             mm).
//   Valid range: every latitude within -90..90 and declination within
//             -180..180.
//
// A planar plate has its lines from the vector geometry of the style
// (computePlaneLines, plane_lines.h, which also tells faceNeverLit, a face
// the sun never lights, and draws a plane through the axis by
// placeParallelLines); computePlate draws the level plate and the wall.
//
// directionVector
//   Given:    dial, direction (degrees clockwise in the drawing from the
//             reference half-line: up the page on a horizontal plate, down
//             it on a wall or a plane)
//   Returned: its unit vector in the drawing's axes (x right, y up):
//             horizontal, 90 -> (1, 0); a wall or a plane, 0 -> (0, -1).
//   directionOf is its inverse: horizontal, (1, 0) -> 90.
//
// styleHeightTangent
//   Returned: tan of the style height, the gnomon triangle's rise per mm of
//             base (extended arithmetic; infinite or negative at 90
//             degrees, where the gnomon is a rod and no triangle is drawn).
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
  long double offsetPerHeight;    // a parallel-line dial's: across the substyle per mm of style
};

struct PlateGeometry {
  ClockCorrection correction;            // zero for sun-time lines; minutes within -720..720
  long double styleDistanceDegrees;      // from the vertical (vertical dial; 0 otherwise)
  long double styleHeightDegrees;        // between the style and the plate, 0..90
  long double substyleDirectionDegrees;  // the style's foot line, measured as a line's direction
  PlateSky sky;                          // the plate's axes in the sky, for the dial face
  bool parallelStyle;                    // the style lies in the plate: its lines are parallel
  PlateVector styleAlong, styleAcross;   // parallel style: its direction, and square to it
  PlateLine lines[kMaxPlateLines];
  int lineCount;
};

// The unit vector of a direction: clockwise in the drawing from the
// reference half-line, which points up the page on a horizontal plate and
// down on a wall.
PlateVector directionVector(DialKind dial, long double direction);

// The direction of a vector of the drawing (not zero), as directionVector
// counts it: 0 <= direction < 360.
long double directionOf(DialKind dial, PlateVector v);

// The minutes added to sun time to get clock time: zero for sun-time lines.
ClockCorrection plateCorrectionOf(const DialRequest& dial, const DesignSite& site);

enum class PlateResult { computed, noStyleHeight, faceNeverLit };

// The parallel lines of a plate whose style lies in it (styleParallelToPlate),
// given its sky and correction: the rest of computePlate's geometry, or
// faceNeverLit when no hour is lit kLowestParallelSun over the face.
PlateResult placeParallelLines(const DialRequest& dial, PlateGeometry& geometry);

PlateResult computePlate(const DialRequest& dial, const DesignSite& site, PlateGeometry& geometry);

// The style height's tangent, for the gnomon's right-angled triangle.
long double styleHeightTangent(const PlateGeometry& geometry);
