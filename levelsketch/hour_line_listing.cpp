// Horizontal dial listing: each hour's row, handed on to the sketch.
#include "hour_line_listing.h"

#include <cstdint>

#include "angles.h"
#include "console.h"

namespace {

constexpr std::int32_t kFirstHour = -6;
constexpr std::int32_t kLastHour = 6;
constexpr long double kDegreesPerHour = 15.0L;

}  // namespace

void listHourLines(const DesignSite& site, const ClockCorrection& correction, SketchGrid& grid) {
  writeLine("Corrected hour line angles  (hit enter)");
  // The heading asks for Enter, so the listing waits for it.
  waitForEnter();
  writeLine("morning hours first");
  for (std::int32_t hour = kFirstHour; hour <= kLastHour; ++hour) {
    if (hour == 0) writeLine("noon");
    if (hour == 1) writeLine("noon");
    const long double sineOfLatitude = sine(degreesToRadians(site.latitude));
    const std::int32_t negatedHour = -hour;
    const long double hourAngle =
        (static_cast<long double>(negatedHour) + static_cast<long double>(correction.hours)) *
        kDegreesPerHour;
    const long double lineTangent = tangent(degreesToRadians(hourAngle)) * sineOfLatitude;
    const long double lineAngle = radiansToDegrees(arctangent(lineTangent));
    writeText("Hour:  ");
    writeInt(hour, 0);
    writeText(" solar hour angle: ");
    writeFixed(hourAngle, 6, 2, Precision::extendedWidth);
    writeText(" Hour Line Angle: ");
    writeFixed(lineAngle, 6, 2, Precision::extendedWidth);
    endLine();
    plotHourLine(grid, hour, hourAngle, lineTangent);
  }
  writeLine("afternoon hours last");
}
