// The dial's face on the sheet: each hour line's segment, and with date lines the nodus, its
// curves and the dial centre's place; with a thick gnomon, the lines of its two faces.
//
// Contract.  layOutDialFace runs after layOutPlate and fills layout.face
// (and, with date lines, moves the centre and remakes the gnomon's
// triangle at true size):
//   - Every drawn hour line is a segment of a ray from its centre, in the
//     line's direction, with its ends on the sheet (HourSegment).  Without
//     date lines it runs from the centre to the radius, as the plain
//     template draws it.
//   - A gnomon of thickness t is a plate standing on the substyle; its two
//     faces meet the plate along lines t/2 either side of the substyle, and
//     each face's edge (parallel to the style) casts the shadow on its own
//     side, so a line whose shadow falls on one side of the substyle has
//     its centre t/2 to that side of the dial centre, square to the
//     substyle, and the same direction as before.  A line along the
//     substyle is drawn from both centres, and the band between the two is
//     the shadow of the gnomon's body (face.bodyShadows).
//   - With date lines the nodus is the triangle's TIP, height h above FOOT,
//     FOOT on the substyle h / tan(SH) from the centre.  Each date curve
//     (date_lines.h) is traced on the sheet; each hour line runs as
//     reachOfLine says, and one that the nodus's shadow never reaches is
//     not drawn.  Without --nodus-height, h is the largest for which every
//     curve, every line, FOOT and the labels stay within the dial's part
//     and the triangle's base fits its row (a triangle higher than the row
//     takes what it needs off the dial's part); the dial centre is kept within the
//     dial's part unless leaving it out lets h grow by a tenth or more, or
//     reach kMinimumNodusHeight (face.centreOnSheet says which).  The substyle is drawn from the
//     centre (or from where it enters the dial's part) to FOOT.
// Results:
//   fits
//   noDateCurve     the sun never lights the face at any date line's declination
//   nodusTooHigh    the --nodus-height given leaves the dial's part (or its
//                   triangle the gnomon's row); limit is the largest that fits
//   sheetTooSmall   less than kMinimumNodusHeight fits (a height asked for is
//                   never below it: the command line refuses it)
//   triangleTooLong a style so low over the plate that even the triangle of
//                   a nodus kMinimumNodusHeight high, h / tan(SH) long, does
//                   not fit the gnomon's row; limit is that length
//   noHourLine      no hour line is drawn: with date lines none meets a curve
//                   (or each is shorter than a dot), and with a thick gnomon
//                   none of its faces' lines is left
//   gnomonTooThick  a thickness above a third of the shortest hour line, measured
//                   from its centre to its end; limit is that third
//   thickRod        a thickness for an upright style (90 degrees), a rod with
//                   no substyle for a plate to stand on
// An upright style's nodus is the rod's top: FOOT is the centre, the rod as
// tall as the nodus is high (no triangle, so no limit on its length).
#pragma once

#include "sheet_plan.h"

enum class FaceResult {
  fits,
  noDateCurve,
  nodusTooHigh,
  sheetTooSmall,
  triangleTooLong,
  noHourLine,
  gnomonTooThick,
  thickRod
};

struct FaceReport {
  FaceResult result;
  long double limit;  // mm, with nodusTooHigh and gnomonTooThick
};

FaceReport layOutDialFace(const PlateRequest& request, const PlateGeometry& geometry,
                          PlateLayout& layout);
