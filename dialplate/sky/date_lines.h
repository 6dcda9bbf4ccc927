// Date lines: the curves the nodus's shadow traces on a day of fixed solar declination, and how
// far each hour line runs between them.
//
// Contract.
//
// dateDeclinationsOf
//   The curves of a set, from the highest solar declination down, with the
//   label each carries: solstices 23.44 "21 Jun", 0 "equinoxes", -23.44
//   "21 Dec"; signs adds 20.15 "21 May, 23 Jul", 11.47 "20 Apr, 23 Aug",
//   -11.47 "23 Oct, 19 Feb" and -20.15 "22 Nov, 20 Jan" (the sun entering
//   Gemini and Leo, Taurus and Virgo, Scorpio and Pisces, Sagittarius and
//   Aquarius: declinations asin(sin 23.44 sin 60) and asin(sin 23.44 sin 30)).
//   none gives no curve; nor does months, whose curves come from the year.
//
// monthDeclinationsOf
//   Given:    year (correction_year.h): the sun of every day of the clock's
//             year at the zone's noon
//   Returned: the 1st of each month, from the highest declination down:
//             the sun's apparent declination then, labelled "1 Jan",
//             "1 Feb" ... (2027 at meridian 0: 1 Jul 23.11, 1 Jan -23.01).
//
// traceDateCurve
//   Given:    sky (sun_over_plate.h), nodus (foot in mm, drawing axes from
//             the dial centre; height in mm), solarDeclination (degrees)
//   Returned: the curve's pieces, one for each arc of litHourArcs, each
//             from its morning end to its evening end: points on the plate
//             (mm, drawing axes from the dial centre) where the nodus's
//             shadow falls, no two neighbours more than kMaxPointGap apart
//             and no chord more than kMaxChordSag from the curve between
//             them.  The equinox curve (declination 0) is a straight line;
//             the others are conics.  No piece when the sun never lights
//             the face at that declination, nor one shorter than
//             kShortestPiece.
//
// reachOfLine
//   Given:    sky, nodus, the set's declinations, an hour line's hour angle
//             (degrees) and unit direction (drawing axes), and the ray's
//             origin: the dial centre, or a gnomon face's centre
//   Returned: whether the line is drawn, and from which to which distance
//             along its ray (mm from the origin).  A line runs between the
//             two outermost date curves it meets (it meets a curve when the
//             sun at that hour and declination lights the face; a face's
//             line exactly when its thin line does).  The thin line meets a
//             curve at the nodus's shadow at that hour; a face's ray where
//             it crosses the traced curve, or where the curve ends short of
//             it, at the thin line's point moved sideways onto the ray (as
//             the face's own corner of the nodus casts it).  So each end of
//             a face's line lies on a traced curve or within the face's
//             offset of its thin line's, and no face's line is drawn whose
//             thin line is not.  A line that meets one runs over the part of
//             its ray the nodus's shadow covers at that hour on the days
//             between the outermost curves while the sun lights the face (a
//             part that holds the crossing); a line that meets none is not
//             drawn.  Latitude
//             40, horizontal, clock time with longitude 122 and meridian
//             120, solstices: 10 in the morning runs from the 21 Jun curve
//             to the 21 Dec curve; 7 meets 21 Jun only (the equinox sun
//             then stands 9.9 degrees high) and runs from that curve out to
//             where the shadow falls when the sun at 7 stands 10 degrees
//             high, days from the equinoxes; 5 meets none (2.9 degrees on
//             21 Jun) and is not drawn.
//
// Frames and units.  Points of the plate are in mm, in the drawing's axes
// (x right, y up the page, sun_over_plate.h) from the dial centre, where the
// style meets the plate; the nodus is the point of the style height mm
// over its foot, which lies on the substyle.  Declinations are the sun's,
// degrees, positive north; hour angles degrees, positive before noon.
//
// Method.  The nodus's shadow at a sun of direction s (sunOver) is the
// gnomonic projection of s through the nodus onto the plate: the point
// foot - height * along / overPlate, where along is s's part in the plate
// and overPlate its part along the outward normal.  At a fixed declination
// the sun's directions sweep a cone about the pole, so the curve is the
// plate's section of that cone: a straight line at the equinoxes, a conic
// (mostly a hyperbola) on other days (A. E. Waugh, Sundials: Their Theory
// and Construction, Dover, 1973, on declination lines; R. R. J. Rohr,
// Sundials: History, Theory, and Practice, Dover, 1996).  Each piece is
// traced in hour angle across its lit arc (litHourArcs), the step halved
// until neighbours are within kMaxPointGap and each chord's midpoint within
// kMaxChordSag of the curve; a line's reach solves for the declinations
// that light the face at its hour (litDeclinations) and crosses the curves
// by the same projection.
// Accuracy.  Every point is an exact shadow to extended arithmetic; the
// polyline between points is within kMaxChordSag (0.01 mm) of the curve.
// Against an independent vector model the drawn curves' points lie within
// 0.005 mm of the nodus's shadow, the lines' ends within 0.004 mm of the
// outer curves' shadows and FOOT within 0.005 mm of the model's substyle
// (measured over the tests' sites, both hemispheres, level plates and walls
// declining across -170..170; the drawing's coordinates are printed to
// 0.001 mm).
// Valid range.  Every plate computePlate computes (hour_lines.h) and any
// nodus height above 0; declinations within +-kObliquity.  Where the sun
// stands less than kLowestSun over the plate no curve is traced, since the
// shadow there runs off toward infinity.
#pragma once

#include <vector>

#include "correction_year.h"
#include "sun_over_plate.h"

// Millimetres: the largest gap between two neighbouring points of a curve.
constexpr long double kMaxPointGap = 1.9L;
constexpr long double kMaxChordSag = 0.01L;
// Millimetres: a piece of curve shorter than this (where the sun just
// touches the limits at that declination) is a dot, and left out.
constexpr long double kShortestPiece = 0.5L;
constexpr int kMaxDateCurves = 12;

struct DateDeclination {
  long double degrees;
  const char* label;
};

struct Nodus {
  PlateVector foot;    // mm, drawing axes from the dial centre
  long double height;  // mm
};

std::vector<DateDeclination> dateDeclinationsOf(DateLineSet set);

std::vector<DateDeclination> monthDeclinationsOf(const CorrectionYear& year);

std::vector<std::vector<PlateVector>> traceDateCurve(const PlateSky& sky, const Nodus& nodus,
                                                     long double solarDeclination);

struct LineReach {
  bool drawn;
  long double start, end;  // mm along the ray from its origin, start <= end
};

LineReach reachOfLine(const PlateSky& sky, const Nodus& nodus,
                      const std::vector<DateDeclination>& declinations, long double hourAngle,
                      PlateVector direction, PlateVector origin);
