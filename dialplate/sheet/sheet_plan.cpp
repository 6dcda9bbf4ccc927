// Plate layout: the dial's part of the sheet, the largest radius, the gnomon and the scales.
#include "sheet_plan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "angles.h"
#include "plate_vectors.h"
#include "time_units.h"

namespace {

constexpr long double kFooterHeight = 66.0L;  // gnomon row, then the scale bar's row
constexpr long double kGnomonRowHeight = 50.0L;
constexpr long double kCrossColumnWidth = 60.0L;
constexpr long double kGnomonInset = 4.0L;
constexpr long double kMinimumGnomonWidth = 30.0L;
constexpr long double kNoExtent = 1e-9L;

// The box, in units of (radius + label room), that the drawn lines and the
// substyle cover together with the centre.
Box extentOf(DialKind dial, const PlateGeometry& geometry) {
  Box extent = boxAt({0.0L, 0.0L});
  auto cover = [&](long double direction) {
    extent = widenedToHold(extent, pointAlong(dial, {0.0L, 0.0L}, direction, 1.0L));
  };
  cover(geometry.substyleDirectionDegrees);
  for (int i = 0; i < geometry.lineCount; ++i) cover(geometry.lines[i].directionDegrees);
  return extent;
}

// The largest reach (radius + label room) for which a span fits a length.
long double reachFor(long double span, long double length) {
  return span > kNoExtent ? length / span : HUGE_VALL;
}

// A style at 90 degrees has no triangle: its tangent is infinite (and the
// extended tangent of 90 degrees even negative), so the gnomon is a rod
// standing at ROOT, as tall as the box.
void placeUprightStyle(Point root, long double boxHeight, PlateLayout& layout) {
  layout.uprightStyle = true;
  layout.substyleLength = 0.0L;
  layout.gnomonRoot = root;
  layout.gnomonFoot = root;
  layout.gnomonTip = {root.x, root.y - boxHeight};
}

// True when every two whole-hour lines next to each other (in direction,
// round the centre) end at least kSeparableDistance apart.
bool wholeHourLinesSeparable(const PlateGeometry& geometry, long double radius) {
  std::vector<long double> directions;
  for (int i = 0; i < geometry.lineCount; ++i) {
    if (geometry.lines[i].minutes % kMinutesPerHour == 0) {
      directions.push_back(geometry.lines[i].directionDegrees);
    }
  }
  if (directions.size() < 2) return true;
  std::sort(directions.begin(), directions.end());
  directions.push_back(directions.front() + kFullTurn);
  for (std::size_t i = 1; i < directions.size(); ++i) {
    const long double apart = degreesToRadians(directions[i] - directions[i - 1]);
    // The chord between the two ends.
    if (2.0L * radius * sine(apart / 2.0L) < kSeparableDistance) return false;
  }
  return true;
}

}  // namespace

Point pointAlong(DialKind dial, Point origin, long double direction, long double distance) {
  // The plate's vectors have y up the page; the sheet's y grows down it.
  const PlateVector unit = directionVector(dial, direction);
  return {origin.x + distance * unit.x, origin.y - distance * unit.y};
}

LayoutResult layOutPlate(const DialRequest& dial, const SheetRequest& sheet,
                         const PlateGeometry& geometry, PlateLayout& layout) {
  layout = PlateLayout{};
  layout.sheet = sheet.paper;
  const long double innerWidth = sheet.paper.width - 2.0L * kMargin;
  const long double dialTop = kMargin + kHeaderHeight;
  const long double footerTop = sheet.paper.height - kMargin - kFooterHeight;
  const long double dialHeight = footerTop - dialTop;
  if (innerWidth < kScaleBarLength || innerWidth - kCrossColumnWidth < kMinimumGnomonWidth ||
      dialHeight <= 0.0L) {
    return LayoutResult::sheetTooSmall;
  }

  layout.dialArea = {kMargin, dialTop, kMargin + innerWidth, footerTop};

  // 1. The radius: the largest reach that keeps every line end and label in
  //    the dial's part; a thick gnomon's lines lie up to half its thickness
  //    to the side of the thin ones, so they keep that much more from the edges.
  const long double faceRoom = dial.gnomonThickness / 2.0L;
  const Box extent = extentOf(dial.kind, geometry);
  const long double width = extent.right - extent.left;
  const long double height = extent.bottom - extent.top;
  const long double reach = fminl(reachFor(width, innerWidth - 2.0L * faceRoom),
                                  reachFor(height, dialHeight - 2.0L * faceRoom));
  if (sheet.radius > 0.0L) {
    if (sheet.radius + kLabelRoom > reach) return LayoutResult::radiusTooLarge;
    layout.radius = sheet.radius;
  } else {
    if (reach - kLabelRoom < kMinimumRadius) return LayoutResult::sheetTooSmall;
    layout.radius = reach - kLabelRoom;
  }

  // 2. The centre: what the lines cover, in the middle of the dial's part.
  const long double used = layout.radius + kLabelRoom;
  layout.centre.x = kMargin + faceRoom + (innerWidth - 2.0L * faceRoom - used * width) / 2.0L -
                    used * extent.left;
  layout.centre.y = dialTop + faceRoom + (dialHeight - 2.0L * faceRoom - used * height) / 2.0L -
                    used * extent.top;
  layout.textStart = {kMargin, kMargin + kFirstBaseline};

  // 3. The gnomon in the bottom row's left part: its base as long as the
  //    substyle, shortened until the triangle fits.
  const long double boxLeft = kMargin + kGnomonInset;
  const long double boxWidth = innerWidth - kCrossColumnWidth - 2.0L * kGnomonInset;
  const long double boxHeight = kGnomonRowHeight - 2.0L * kGnomonInset;
  layout.gnomonBoxWidth = boxWidth;
  layout.gnomonBoxHeight = boxHeight;
  layout.gnomonRowWidth = innerWidth - 2.0L * kGnomonInset;
  const long double baseLine = footerTop + kGnomonRowHeight - kGnomonInset;
  if (geometry.styleHeightDegrees >= kRightAngle) {
    placeUprightStyle({boxLeft, baseLine}, boxHeight, layout);
  } else {
    const long double rise = styleHeightTangent(geometry);
    long double base = fminl(layout.radius, boxWidth);
    if (base * rise > boxHeight) base = boxHeight / rise;
    layout.substyleLength = base;
    layout.gnomonRoot = {boxLeft, baseLine};
    layout.gnomonFoot = {boxLeft + base, baseLine};
    layout.gnomonTip = {boxLeft + base, baseLine - base * rise};
  }

  // 4. The check cross beside it, the scale bar below.
  layout.crossCentre = {sheet.paper.width - kMargin - kCrossColumnWidth / 2.0L,
                        footerTop + kGnomonRowHeight / 2.0L};
  layout.scaleBarStart = {kMargin, sheet.paper.height - kMargin - kScaleBarRise};

  // 5. The drawing must show the hour lines apart.
  if (!wholeHourLinesSeparable(geometry, layout.radius)) return LayoutResult::linesInseparable;
  return LayoutResult::fits;
}
