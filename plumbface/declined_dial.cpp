// Vertical declining dial: style distance and height, co-latitude, hour lines.
#include "declined_dial.h"

#include <cstdint>

#include "console.h"
#include "hour_line_angles.h"
#include "hour_line_row.h"

namespace {

constexpr RowLabels kLabels{" hour angle: ", " Angle: "};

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
  writeFixedLine("SD [stye distance from vertical]:              ", wall.styleDistance, 5, 2,
                 Precision::singleWidth);
  writeFixedLine("SH [stye height fr vertical dialplate]:        ", wall.styleHeight, 5, 2,
                 Precision::singleWidth);
  return wall;
}

double useCoLatitude(DesignSite& site) {
  site.latitude = coLatitudeOf(site.latitude);
  writeFixedLine("Latitude set to co-latitude as vertical dial: ", site.latitude, 6, 2,
                 Precision::doubleWidth);
  return site.latitude;
}

void printDeclinedTable(double coLatitude, const ClockCorrection& correction, float declination) {
  writeLine("Corrected hour line angles follow");
  writeTableHead();
  const HourLineTerms terms = declinedHourLineTerms(declination, coLatitude);
  for (std::int32_t hour = kFirstHour; hour <= kLastHour; ++hour) {
    writeNoonLines(hour);
    HourLineRow row{hour, correctedHourAngle(hour, correction), 0.0L};
    row.lineAngle = declinedRowLineAngle(hour, correction, terms);
    writeHourLineRow(row, kLabels, AngleForm::twoDecimals);
  }
  writeTableFoot();
  writeChar(' ');
  endLine();
  writeLine("*** END ***");
}
