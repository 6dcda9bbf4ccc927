// A parallel-line dial's face on the sheet: its style's height, its hour lines parallel to the
// substyle, the style's length and its support's place.
//
// Contract.  layOutParallelFace makes both the plan and the face of a plate
// whose geometry has a parallel style (parallel_lines.h), from the sheet's
// frame (layOutSheetFrame, sheet_plan.h).  Of the request it reads the dial
// (the style's height, the date lines, the style's width) and the sheet
// (the paper and the lines' length).  For a style h mm high:
//   - Each line lies offsetPerHeight * h along styleAcross from the
//     substyle, parallel to it (an HourSegment whose ray starts on the line
//     through the face's centre square to the substyle and runs along it).
//     Without date lines every line runs from -L/2 to L/2 along the style,
//     L the --radius asked for, or else as long as the lines' band is wide
//     (and at least twice h).  With date lines the nodus is the style's
//     point over FOOT, the face's centre, and each line runs between the
//     curves (reachOfLine, date_lines.h); one they never reach is left out.
//   - A style of width t: each line moves t/2 further from the substyle, the
//     shadow of the style's edge on its side; the substyle's own hour is
//     drawn from both edges, the band between them the style's shadow.
//   - The style runs over the substyle from where its shadow covers every
//     line's start on every lit day to where it covers every end (a point of
//     it casts its shadow h * shadowShiftPerHeight along the line, which the
//     sun moves through the year), face.substyleStart to face.substyleEnd,
//     face.substyleLength long.  Its support is a plate h high standing on
//     the substyle about the face's centre, as long as the style or, where
//     that is longer than the gnomon's row, as long as the row, about the
//     style's middle: plan.gnomonRoot to plan.gnomonFoot (plan.substyleLength
//     long), plan.gnomonTip on its top edge over the face's centre (the
//     nodus's place), or over the support's end nearer it.  A support higher than the row takes
//     what it needs off the dial's part, as a central dial's triangle does.
//   - Everything drawn (every line, its label's room beyond its end, the
//     style's extent, the curves, FOOT) lies in the dial's part, centred.
// Without --style-height, h is the highest that fits (bisection, to well
// under a hundredth of a millimetre).
// Results:
//   fits
//   sheetTooSmall   even a style kMinimumStyleHeight high does not fit
//   radiusTooLarge  lines as long as --radius do not fit with the lowest style
//   styleTooHigh    the --style-height asked for does not fit; limit is the
//                   highest that does, rounded down to the hundredth
//   noDateCurve     no date curve lights the face
//   noHourLine      no line meets the date curves
#pragma once

#include "correction_year.h"
#include "line_layout.h"
#include "sheet_plan.h"

enum class ParallelResult {
  fits,
  sheetTooSmall,
  radiusTooLarge,
  styleTooHigh,
  noDateCurve,
  noHourLine
};

struct ParallelReport {
  ParallelResult result;
  long double limit;  // mm, with styleTooHigh
};

ParallelReport layOutParallelFace(const DialRequest& dial, const SheetRequest& sheet,
                                  const PlateGeometry& geometry, const CorrectionYear& year,
                                  PlateLayout& plan, DialFace& face);
