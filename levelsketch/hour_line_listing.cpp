// Horizontal dial listing: each hour's row, handed on to the sketch.
#include "hour_line_listing.h"

#include <cstdint>

#include "angles.h"
#include "console.h"
#include "hour_angle.h"
#include "hour_line_angles.h"
#include "hour_line_row.h"

namespace {

constexpr RowLabels kLabels{" solar hour angle: ", " Hour Line Angle: "};

}  // namespace

void listHourLines(const DesignSite& site, const ClockCorrection& correction, SketchGrid& grid) {
  writeLine("Corrected hour line angles  (hit enter)");
  // The heading asks for Enter, so the listing waits for it.
  waitForEnter();
  // The same for every row, so it is taken once: the value each row's first
  // step would give it.
  const long double sineOfLatitude = sine(degreesToRadians(site.latitude));
  // The row's tangent, which the sketch draws from: writeHourLineTable hands
  // each row to plotRow right after computeRow has made it.
  long double lineTangent = 0.0L;
  auto computeRow = [&](std::int32_t hour) __attribute__((always_inline)) {
    HourLineRow row{hour, correctedHourAngle(hour, correction), 0.0L};
    // The product is the same in either order: the listing's
    // tangent * sine is the levelface table's sine * tangent.
    lineTangent = horizontalLineTangent(sineOfLatitude, row.hourAngle);
    row.lineAngle = lineAngleOfTangent(lineTangent);
    return row;
  };
  auto plotRow = [&](const HourLineRow& row) __attribute__((always_inline)) {
    plotHourLine(grid, row.hour, row.hourAngle, lineTangent);
  };
  writeHourLineTable(kLabels, AngleForm::twoDecimals, computeRow, plotRow);
}
