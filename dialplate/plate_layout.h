// Where a template's parts lie on the sheet, in millimetres.
//
// Contract.  The sheet (portrait, origin at its top left, y down, one unit a
// millimetre) holds, inside a margin of 10 mm: five lines of text at the top;
// the dial, its hour lines radiating from the centre with their labels just
// beyond their ends; and along the bottom the gnomon's triangle, a check
// cross of two 50 mm arms and a 100 mm scale bar.  Without a radius asked
// for, the lines get the largest length for which every drawn line and its
// label stay in the dial's part of the sheet; the centre then sits in the
// middle of what the lines cover.  layOutPlate fails with
//   sheetTooSmall   the sheet leaves less than 20 mm of line (or no room for
//                    the scale bar and the gnomon), or
//   radiusTooLarge  the radius asked for does not fit the dial's part.
// The gnomon is a right-angled triangle ROOT, FOOT, TIP with the style height
// at ROOT and the right angle at FOOT; its base, ROOT to FOOT, is as long as
// the substyle line drawn on the dial: the radius, or less where the
// triangle would not fit its part of the sheet.
#pragma once

#include "plate_geometry.h"

constexpr long double kMargin = 10.0L;
constexpr long double kScaleBarLength = 100.0L;
constexpr long double kCrossArm = 50.0L;

enum class LayoutResult { fits, sheetTooSmall, radiusTooLarge };

struct Point {
  long double x;
  long double y;
};

struct PlateLayout {
  Sheet sheet;
  Point centre;
  long double radius;
  long double substyleLength;  // also the gnomon's base
  Point textStart;             // the first header line's baseline
  Point gnomonRoot, gnomonFoot, gnomonTip;
  Point scaleBarStart;  // the bar runs kScaleBarLength to the right
  Point crossCentre;    // arms of kCrossArm, across and down
};

LayoutResult layOutPlate(const PlateRequest& request, const PlateGeometry& geometry,
                         PlateLayout& layout);

// The end of a line of the given direction on the dial, at distance from the centre.
Point pointAlong(DialKind dial, const PlateLayout& layout, long double direction,
                 long double distance);
