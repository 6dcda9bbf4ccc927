// Where a template's parts lie on the sheet, in millimetres.
//
// Contract.  layOutPlate reads of the request the dial (its kind and the
// gnomon's thickness) and the sheet (the paper and the radius asked for),
// and of the sky the geometry (hour_lines.h).  The sheet (portrait, origin
// at its top left, y down, one unit a millimetre) holds, inside a margin of
// 10 mm: five lines of text at the top; the dial, its hour lines radiating
// from the centre with their labels just beyond their ends; and along the
// bottom the gnomon's triangle, a check cross of two 50 mm arms and a
// 100 mm scale bar.  Without a radius asked for, the lines get the largest
// length for which every drawn line and its label stay in the dial's part
// of the sheet; the centre then sits in the middle of what the lines cover.
// layOutPlate fails with
//   sheetTooSmall     the sheet leaves less than kMinimumRadius of line (or
//                      no room for the scale bar and the gnomon),
//   radiusTooLarge    the radius asked for does not fit the dial's part, or
//   linesInseparable  two whole-hour lines next to each other end less than
//                      kSeparableDistance apart: a style so nearly in the
//                      plate that the drawing cannot show its hour lines
//                      apart (a horizontal plate at latitude 1e-6), which is
//                      refused as the style in the plate is.
// The gnomon is a right-angled triangle ROOT, FOOT, TIP with the style height
// at ROOT and the right angle at FOOT; its base, ROOT to FOOT, is as long as
// the substyle line drawn on the dial: the radius, or less where the
// triangle would not fit its part of the sheet (the row's room, which the
// dial face's nodus keeps to; the gnomon drawn and cut is gnomon_cut.h's, at
// the dial's size).  A style at 90 degrees (a
// horizontal plate at a pole, a wall on the equator facing due south or
// north) stands upright on the plate: the gnomon is then a rod, FOOT at
// ROOT and TIP straight above them, as tall as the gnomon's part of the
// sheet allows, and the substyle is the centre alone (length 0).  With a
// thick gnomon the lines keep half its thickness more from the dial's edges
// (each face's lines lie that far to the side).  Every line keeps
// kLabelRoom beyond its end for its labels.  layOutPlate also records the
// dial's part of the sheet and the room for the triangle (beside the cross,
// and the whole row's width, which a triangle too long for the first takes
// from the cross: layOutDialFace says when), for
// layOutDialFace (line_layout.h), which makes the dial face's own record
// from this one: every hour line's segment, what date lines and a thick
// gnomon add, and the centre, radius and triangle they settle.  The plan is
// final once made; the drawing and the tables read what the face settles
// from the face.
#pragma once

#include "hour_lines.h"
#include "request_limits.h"
#include "sheet_measures.h"
#include "sheet_sizes.h"

// Ends of lines closer than this are one line on a print (a fine printer's
// dot, 2400 per inch, is about 0.011 mm).
constexpr long double kSeparableDistance = 0.01L;

enum class LayoutResult { fits, sheetTooSmall, radiusTooLarge, linesInseparable };

struct PlateLayout {
  Sheet sheet;
  Point centre;
  long double radius;
  long double substyleLength;  // also the gnomon's base
  Point textStart;             // the first header line's baseline
  Point gnomonRoot, gnomonFoot, gnomonTip;
  bool uprightStyle;                            // a style at 90 degrees: the gnomon is a rod
  Point scaleBarStart;                          // the bar runs kScaleBarLength to the right
  Point crossCentre;                            // arms of kCrossArm, across and down
  Box dialArea;                                 // the dial's part of the sheet
  long double gnomonBoxWidth, gnomonBoxHeight;  // room for the triangle, from ROOT
};

LayoutResult layOutPlate(const DialRequest& dial, const SheetRequest& sheet,
                         const PlateGeometry& geometry, PlateLayout& layout);

// The parts of the plan that do not depend on the dial: the sheet, the dial's
// part of it, the header's start, the gnomon's row (its ROOT at the row's
// bottom left, and its room), the check cross and the scale bar, as
// layOutPlate places them; sheetTooSmall as layOutPlate refuses a sheet
// without room for them.  The dial's own measures are left at zero, for a
// parallel-line dial's layout (parallel_layout.h) to settle.
LayoutResult layOutSheetFrame(const SheetRequest& sheet, PlateLayout& layout);

// The point `distance` mm along the ray from origin (a point of the sheet)
// in a line's direction (hour_lines.h), on the sheet, whose y grows
// down the page: horizontal plate, origin (100, 150), direction 90 (to the
// right), 20 mm -> (120, 150); a wall, direction 0 (down) -> (100, 170).
Point pointAlong(DialKind dial, Point origin, long double direction, long double distance);
