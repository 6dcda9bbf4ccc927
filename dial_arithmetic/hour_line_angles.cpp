// Hour-line angles: the horizontal and the vertical declining dial, and the style.
#include "hour_line_angles.h"

#include <cmath>
#include <limits>

#include "angles.h"
#include "arcsine.h"
#include "time_units.h"

namespace {

constexpr long double kRightAngle = 90.0L;
// A wall's declination enters the hour lines with its sign turned.
constexpr long double kSignFlip = -1.0L;
constexpr long double kHalfDayHours = 12.0L;

}  // namespace

long double horizontalLineTangent(long double sineOfLatitude, long double hourAngle) {
  return sineOfLatitude * tangent(degreesToRadians(hourAngle));
}

long double lineAngleOfTangent(long double lineTangent) {
  return radiansToDegrees(arctangent(lineTangent));
}

double coLatitudeOf(double latitude) {
  return static_cast<double>(kRightAngle - static_cast<long double>(latitude));
}

long double styleDistance(double latitude, float declination) {
  const long double s = sine(degreesToRadians(declination));
  const long double t = tangent(degreesToRadians(latitude));
  long double quotient;
  if (t == 0.0L) {
    const bool negative = std::signbit(s) != std::signbit(t);
    quotient = negative ? -std::numeric_limits<long double>::infinity()
                        : std::numeric_limits<long double>::infinity();
  } else {
    quotient = s / t;
  }
  return radiansToDegrees(arctangent(quotient));
}

bool styleHeight(double latitude, float declination, long double& degrees) {
  const long double c = cosine(degreesToRadians(latitude));
  const long double p = cosine(degreesToRadians(declination)) * c;
  long double radians = 0.0L;
  if (!arcsine(p, radians)) return false;
  degrees = radiansToDegrees(radians);
  return true;
}

WallTerms declinedWallTerms(float declination, double coLatitude) {
  const float turnedDeclination =
      static_cast<float>(static_cast<long double>(declination) * kSignFlip);
  // The latitude is formed again from the stored co-latitude, for each of
  // its two uses.
  const long double a = sine(degreesToRadians(turnedDeclination)) *
                        sine(degreesToRadians(kRightAngle - static_cast<long double>(coLatitude)));
  const long double u = cosine(degreesToRadians(turnedDeclination));
  const long double n =
      cosine(degreesToRadians(kRightAngle - static_cast<long double>(coLatitude)));
  return WallTerms{a, u, n};
}

long double declinedHourLineAngle(const WallTerms& terms, float hourDifference) {
  // theta lies 180 degrees past the hour angle, which leaves its tangent alone.
  const long double theta = (kHalfDayHours - static_cast<long double>(hourDifference)) *
                            static_cast<long double>(kDegreesPerHour);
  const long double b = terms.declinationCosine / tangent(degreesToRadians(theta));
  const long double t = b + terms.sineProduct;
  return radiansToDegrees(arctangent(terms.latitudeCosine / t));
}

long double declinedRowLineAngle(long double hour, const ClockCorrection& correction,
                                 const WallTerms& terms) {
  const long double difference = hour - static_cast<long double>(correction.hours);
  const float hourDifference = static_cast<float>(difference);
  // Only the row whose hour equals the correction has a difference of zero.
  if (difference == 0.0L) return 0.0L;
  return declinedHourLineAngle(terms, hourDifference);
}
