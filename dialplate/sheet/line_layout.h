// The dial's face on the sheet: each hour line's segment, and with date lines the nodus, its
// curves and the dial centre's place; with a thick gnomon, the lines of its two faces.
//
// Contract.  layOutDialFace runs after layOutPlate and makes the face from
// the plan, which it leaves as it is (with date lines the face's centre
// moves from the plan's and its triangle is remade at true size); of the
// request it reads the dial alone (the date lines, the figure eights, the
// nodus's height and the gnomon's thickness), of the sky the geometry and
// its plate's axes, for the months' date lines the year's sun
// (monthDeclinationsOf) and for the figure eights the year and its clock:
//   - Every drawn hour line is a segment of a ray from its centre, in the
//     line's direction, with its ends on the sheet (HourSegment).  Without
//     a nodus it runs from the centre to the radius, as the plain
//     template draws it.  A line between the hours (--step below 60) is
//     then cut to a tick, the outer kTickLength (10 mm) of its segment, or
//     the whole segment when shorter: it keeps its end and its ray.
//   - A gnomon of thickness t is a plate standing on the substyle; its two
//     faces meet the plate along lines t/2 either side of the substyle, and
//     each face's edge (parallel to the style) casts the shadow on its own
//     side, so a line whose shadow falls on one side of the substyle has
//     its centre t/2 to that side of the dial centre, square to the
//     substyle, and the same direction as before.  A line along the
//     substyle is drawn from both centres, and the band between the two is
//     the shadow of the gnomon's body (face.bodyShadows).
//   - With date lines the nodus is the triangle's TIP, height h above FOOT,
//     FOOT on the substyle h / tan(SH) from the centre, and the dial keeps
//     the centre and the lines' length of the plain template.  The dial's
//     face (face.faceBox) is the dial's part (less what a triangle higher
//     than its row takes), less kLabelRoom at its edges for the labels,
//     widened to hold every line of the plain template.  Each date curve
//     (date_lines.h) is drawn wherever the nodus's shadow falls on the face
//     while the sun lights the plate, cut at the face's border; a day whose
//     curve has no piece on the face is listed in face.missingDates, with
//     whether the sun lights the plate at all then.  Each hour line runs as
//     reachOfLine says: between the two outermost curves it meets on the
//     face, or from the one it meets to the face's border (where that is
//     less than a dot, from its curve on out to the border); one that meets
//     none is drawn as the plain template draws it; every segment is cut to
//     the face, so that no line the plain template draws is left out.
//     Without --nodus-height, h sets the band's farther point where the
//     sun stands highest over the plate (for a level plate or a south wall,
//     the farther solstice's point at noon) at kBandReach (80 %) of the
//     face's reach from the centre that way (where that nodus would be
//     lower than kMinimumNodusHeight, the lowest that sets another curve's
//     point so), no less than kMinimumNodusHeight and no more than the
//     triangle's row is long.  A taller nodus is drawn, its curves cut,
//     while any curve meets the face.  The substyle is drawn from the
//     centre to FOOT, or to the face's border when FOOT lies beyond it
//     (face.footOnFace false).
//   - With --mean-time the nodus is the same, its default height set by the
//     same rule; without date lines the solstices' days (declinations
//     +-kObliquity, their curves not drawn) stand for the curves, so that
//     the farther solstice's point nearest FOOT lies at kBandReach of the
//     face's reach, as with --date-lines solstices.  The figure eights
//     (mean_time_lines.h) are drawn wherever the nodus's shadow falls on
//     the face while the sun lights the plate, cut at the face's border;
//     without date lines each hour line runs as reachOfLine says between
//     those two days' curves.
// Results:
//   fits
//   noDateCurve     the sun never lights the plate at any date line's declination
//   noMeanTimeCurve the sun never lights the plate at the figure eights'
//                   clock times (a north wall's noon), or, with --mean-time
//                   alone, on the solstices' days
//   nodusTooHigh    the --nodus-height given casts no curve (or, with
//                   --mean-time, no figure eight) on the face (or
//                   puts FOOT beyond the dial's part along the substyle,
//                   limit the highest nodus whose FOOT it holds)
//   sheetTooSmall   the default nodus casts no curve (or, with
//                   --mean-time, no figure eight) on the face, or its
//                   FOOT lies beyond the dial's part
//   triangleTooLong a style so low over the plate that even a nodus
//                   kMinimumNodusHeight high has its FOOT, h / tan(SH) from
//                   the centre, beyond the dial's part along the substyle;
//                   limit is that distance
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

#include <vector>

#include "correction_year.h"
#include "sheet_plan.h"

// One hour line as drawn: a segment of the ray from its centre (the dial
// centre, or the centre of the gnomon face whose edge casts it), laid out
// once for every output: the drawing and the tables read its ends.
struct HourSegment {
  int line;                // its index among the geometry's lines
  Point centre;            // the ray's origin
  long double start, end;  // mm along the ray: the drawn segment
  Point from, to;          // its ends on the sheet, start and end along the ray
};

// One piece of a figure eight on the sheet: the nodus's shadow at a clock
// time through one half of the year (mean_time_lines.h).
struct MeanTimeCurvePiece {
  int minutes;  // the zone's standard time, from noon
  int half;     // 1: January to June; 2: July to December
  std::vector<Point> points;
  std::vector<long double> days;  // of the year at each point, 0 for 1 January
};

// One piece of a date curve on the sheet.
struct DateCurvePiece {
  long double declination;  // the sun's, degrees
  const char* label;
  const char* sign;  // the zodiac's signs then, or nullptr
  std::vector<Point> points;
};

// A day of the set whose curve has no piece on the face.
struct MissingDate {
  long double declination;  // degrees
  const char* label;
  const char* sign;
  bool lit;  // the sun lights the plate that day (its shadow falls off the face)
};

// The dial's face: the segments of every hour line, with date lines or a
// thick gnomon what they add, and the plan's measures as the face settles
// them (the plan's own without date lines).
struct DialFace {
  Point centre;                 // the dial centre on the sheet
  long double radius;           // mm: the plan's, or with date lines the longest line's end
  Box dialArea;                 // the dial's part, less what a triangle higher than its row takes
  long double substyleLength;   // mm, also the gnomon's base
  Point gnomonFoot, gnomonTip;  // the triangle's FOOT and TIP (its ROOT is the plan's)
  std::vector<HourSegment> segments;  // in the order of the lines, a face's twin after it
  std::vector<DateCurvePiece> curves;
  std::vector<MeanTimeCurvePiece> meanTimeCurves;
  long double nodusHeight;  // mm, with date lines
  Point nodusFoot;          // FOOT on the dial, with date lines
  bool centreOnSheet;
  std::vector<std::vector<Point>> bodyShadows;  // a thick gnomon's own shadow along the substyle
  Point substyleStart;                          // the drawn substyle runs from here to substyleEnd
  Point substyleEnd;
  long double styleHeight;  // mm, a parallel-line dial's style over the face; 0 for a centre's
  Box faceBox;              // the dial's face: the box its lines and curves keep to
  bool footOnFace;          // FOOT within the face
  std::vector<MissingDate> missingDates;  // with date lines
};

enum class FaceResult {
  fits,
  noDateCurve,
  noMeanTimeCurve,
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

// face is made whole, from nothing, on every call; with a result other than
// fits it holds no more than was laid out before the refusal.
FaceReport layOutDialFace(const DialRequest& dial, const PlateGeometry& geometry,
                          const CorrectionYear& year, const PlateLayout& plan, DialFace& face);
