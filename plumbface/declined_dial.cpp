// Vertical declining dial: style distance and height, co-latitude, hour lines.
#include "declined_dial.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "angles.h"
#include "arcsine.h"
#include "console.h"
#include "hour_line_row.h"

namespace {

constexpr long double kRightAngle = 90.0L;
constexpr long double kDegreesPerHour = 15.0L;
constexpr long double kTurn = -1.0L;
constexpr long double kHalfDayHours = 12.0L;
constexpr RowLabels kLabels{" hour angle: ", " Angle: "};

// tan SD = sin(dec) / tan(lat).  On the equator tan(lat) is a zero of either
// sign, and the quotient is the infinity that the division would have given.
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

// sin SH = cos(lat) * cos(dec).
long double styleHeight(double latitude, float declination) {
  const long double c = cosine(degreesToRadians(latitude));
  const long double p = cosine(degreesToRadians(declination)) * c;
  return radiansToDegrees(arcsine(p));
}

}  // namespace

float askDeclination() {
  writeLine("Enter declination (+ve S..W, -ve S..E)");
  return static_cast<float>(readNumber());
}

DeclinedWall reportStyle(double latitude, float declination) {
  DeclinedWall wall{declination, 0.0f, 0.0f};
  if (declination == 0.0f) {
    writeLine("non declining dial");
    return wall;
  }
  wall.styleDistance = static_cast<float>(styleDistance(latitude, declination));
  wall.styleHeight = static_cast<float>(styleHeight(latitude, declination));
  writeLine("this is a vertical declining dial");
  writeText("SD [stye distance from vertical]:              ");
  writeFixed(wall.styleDistance, 5, 2, Precision::singleWidth);
  endLine();
  writeText("SH [stye height fr vertical dialplate]:        ");
  writeFixed(wall.styleHeight, 5, 2, Precision::singleWidth);
  endLine();
  return wall;
}

void useCoLatitude(DesignSite& site) {
  site.latitude = static_cast<double>(kRightAngle - static_cast<long double>(site.latitude));
  writeText("Latitude set to co-latitude as vertical dial: ");
  writeFixed(site.latitude, 6, 2, Precision::doubleWidth);
  endLine();
}

long double declinedHourLineAngle(float turnedDeclination, float hourDifference,
                                  double coLatitude) {
  // The latitude is formed again from the stored co-latitude each time.
  const long double a = sine(degreesToRadians(turnedDeclination)) *
                        sine(degreesToRadians(kRightAngle - static_cast<long double>(coLatitude)));
  const long double u = cosine(degreesToRadians(turnedDeclination));
  // theta lies 180 degrees past the hour angle, which leaves its tangent alone.
  const long double theta =
      (kHalfDayHours - static_cast<long double>(hourDifference)) * kDegreesPerHour;
  const long double b = u / tangent(degreesToRadians(theta));
  const long double t = b + a;
  const long double n =
      cosine(degreesToRadians(kRightAngle - static_cast<long double>(coLatitude)));
  return radiansToDegrees(arctangent(n / t));
}

void printDeclinedTable(const DesignSite& site, const ClockCorrection& correction,
                        float declination) {
  writeLine("Corrected hour line angles follow");
  writeLine("morning hours first");
  for (std::int32_t hour = kFirstHour; hour <= kLastHour; ++hour) {
    writeNoonLines(hour);
    HourLineRow row{hour, correctedHourAngle(hour, correction), 0.0L};
    const float turnedDeclination =
        static_cast<float>(static_cast<long double>(declination) * kTurn);
    const long double difference =
        static_cast<long double>(hour) - static_cast<long double>(correction.hours);
    const float hourDifference = static_cast<float>(difference);
    // Only the row whose hour equals the correction has a difference of zero.
    if (difference != 0.0L) {
      row.lineAngle = declinedHourLineAngle(turnedDeclination, hourDifference, site.latitude);
    }
    writeHourLineRow(row, kLabels, AngleForm::twoDecimals);
  }
  writeLine("afternoon hours last");
  writeChar(' ');
  endLine();
  writeLine("*** END ***");
}
