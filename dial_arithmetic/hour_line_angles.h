// Hour-line angles of the two dials, and the style of the vertical one.
//
// Contract.  All angles are in degrees, in extended precision, each formula
// evaluated in the order written; hour angles are positive before noon.
//
// Horizontal dial: tan X = sin(latitude) * tan(H).
//   horizontalLineTangent(sin 40deg, 75) -> 2.3991...;
//   lineAngleOfTangent(that) -> 67.37...
// The principal arctangent gives X strictly within -90..90: an hour angle
// beyond 90 gives the line measured on the other side of the noon line.
//
// Vertical declining dial, declination positive for a wall facing between
// south and west:
//   tan SD = sin(dec) / tan(lat)          (the style distance from the vertical)
//   sin SH = cos(lat) * cos(dec)          (the style height above the plate)
//   tan X  = cos(lat) / (cos(dec) * cot(H) - sin(dec) * sin(lat))
//   lat 40, dec 20: SD 22.18, SH 46.04; hour -5 (H = 75): X 87.61.
// On the equator tan(lat) is a zero and SD is the 90 degrees of the infinite
// quotient, its sign that of sin(dec) times that of the zero.  A row whose
// hour difference is exactly 12 divides by zero: with the traps armed that
// ends the run with "Division by zero"; with them masked it gives X = 0, the
// noon line, which is where the line of that hour angle lies.
#pragma once

#include "clock_correction.h"

// sin(latitude) * tangent(degreesToRadians(hourAngle)).
long double horizontalLineTangent(long double sineOfLatitude, long double hourAngle);

// radiansToDegrees(arctangent(lineTangent)).
long double lineAngleOfTangent(long double lineTangent);

// 90 - latitude, stored at double width: the vertical dial's rows work from it.
double coLatitudeOf(double latitude);

long double styleDistance(double latitude, float declination);

// SH in degrees, stored in degrees; false (nothing stored) when the arcsine's
// argument, cos(lat) * cos(dec), lies outside -1..1, which only a NaN or an
// angle beyond the trigonometry's range can give.
bool styleHeight(double latitude, float declination, long double& degrees);

// The terms of a row's angle that only the wall decides, with the
// declination turned in sign (stored at single width) and the latitude
// formed from the stored co-latitude:
//   sineProduct        A = sin(turned declination) * sin(latitude)
//   declinationCosine  U = cos(turned declination)
//   latitudeCosine     N = cos(latitude)
// They are the same for every row, and no fault can arise in them (finite
// arguments of the sine and cosine), so a table takes them once; each row
// gets the values it would have computed itself.
struct WallTerms {
  long double sineProduct;
  long double declinationCosine;
  long double latitudeCosine;
};

WallTerms declinedWallTerms(float declination, double coLatitude);

// One row's angle from the wall's terms and the hour difference stored at
// single width: theta = (12 - difference) * 15, B = U / tangent(theta),
// T = B + A, the angle the arctangent of N / T.
long double declinedHourLineAngle(const WallTerms& terms, float hourDifference);

// The line of the clock time `hour` hours from noon (whole in the tables,
// any fraction in a template): exactly 0 where the hour equals the
// correction, else declinedHourLineAngle of hour - hours stored at single
// width.
long double declinedRowLineAngle(long double hour, const ClockCorrection& correction,
                                 const WallTerms& terms);
