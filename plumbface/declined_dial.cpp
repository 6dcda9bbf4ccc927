// Vertical declining dial: style distance and height, co-latitude, hour lines.
#include "declined_dial.h"

#include <cstdint>

#include "console.h"
#include "failure_report.h"
#include "hour_angle.h"
#include "hour_line_angles.h"
#include "hour_line_row.h"

namespace {

constexpr RowLabels kLabels{" hour angle: ", " Angle: "};

// The wall's style as the calculator stores it.
struct DeclinedWall {
  float styleDistance;  // degrees between the vertical and the substyle line
  float styleHeight;    // degrees between the style and the dial plate
};

}  // namespace

float askDeclination() {
  writeLine("Enter declination (+ve S..W, -ve S..E)");
  // The answer is narrowed to float here, so the style and the hour-line table both work from the
  // same rounded declination.
  return static_cast<float>(readNumber());
}

// Needs the site's true latitude, so it must run before useCoLatitude overwrites that field.
void reportStyle(double latitude, float declination) {
  // The comparison is exact: -0 also counts as non declining, while 0.001 goes on to a style
  // report.
  if (declination == 0.0f) {
    writeLine("non declining dial");
    return;
  }
  DeclinedWall wall{};
  wall.styleDistance = static_cast<float>(styleDistance(latitude, declination));
  long double height = 0.0L;
  if (!styleHeight(latitude, declination, height)) failInvalidArgument();
  wall.styleHeight = static_cast<float>(height);
  writeLine("this is a vertical declining dial");
  writeFixedLine("SD [stye distance from vertical]:              ", wall.styleDistance, 5, 2,
                 Precision::singleWidth);
  writeFixedLine("SH [stye height fr vertical dialplate]:        ", wall.styleHeight, 5, 2,
                 Precision::singleWidth);
}

void useCoLatitude(DesignSite& site) {
  // A second call would undo the first: 40 becomes 50, then 40 again.
  site.latitude = coLatitudeOf(site.latitude);
  writeFixedLine("Latitude set to co-latitude as vertical dial: ", site.latitude, 6, 2,
                 Precision::doubleWidth);
}

void printDeclinedTable(const DesignSite& site, const ClockCorrection& correction,
                        float declination) {
  writeLine("Corrected hour line angles follow");
  // The latitude field must already hold the co-latitude, 50 for a site at 40. The terms depend on
  // the wall and site alone, so they are worked out once, outside the row function.
  const WallTerms terms = declinedWallTerms(declination, site.latitude);
  writeHourLineTable(
      kLabels, AngleForm::twoDecimals, [&](std::int32_t hour) __attribute__((always_inline)) {
        // Both columns take the same hour and correction, so each line angle belongs to the hour
        // angle printed beside it.
        return HourLineRow{hour, correctedHourAngle(hour, correction),
                           declinedRowLineAngle(hour, correction, terms)};
      });
  endLineWithBlank();
  writeLine("*** END ***");
}
