// Date lines: the curves the nodus's shadow traces on a day of fixed solar declination, and how
// far each hour line runs between them.
//
// Contract.
//
// dateDeclinationsOf
//   The curves of a set, from the highest solar declination down, with the
//   label each carries and the signs of the zodiac the sun enters then:
//   solstices 23.44 "21 Jun" (Cancer), 0 "equinoxes" (Aries, Libra),
//   -23.44 "21 Dec" (Capricorn); signs adds 20.15 "21 May, 23 Jul"
//   (Gemini, Leo), 11.47 "20 Apr, 23 Aug" (Taurus, Virgo), -11.47 "23 Oct,
//   19 Feb" (Scorpio, Pisces) and -20.15 "22 Nov, 20 Jan" (Sagittarius,
//   Aquarius): declinations asin(sin 23.44 sin 60) and asin(sin 23.44 sin
//   30).  none gives no curve; nor does months, whose curves come from the
//   year.
//
// monthDeclinationsOf
//   Given:    year (correction_year.h): the sun of every day of the clock's
//             year at the zone's noon
//   Returned: the 1st of each month, from the highest declination down:
//             the sun's apparent declination then, labelled "1 Jan",
//             "1 Feb" ... (2027 at meridian 0: 1 Jul 23.11, 1 Jan -23.01),
//             with no sign.
//
// traceDateCurve
//   Given:    sky (sun_over_plate.h), nodus (foot in mm, drawing axes from
//             the dial centre; height in mm), face (the dial's face, a box
//             in the same axes), solarDeclination (degrees)
//   Returned: the curve's pieces on the face, one for each arc of
//             litHourArcsWhere on which the sun lights the plate and the
//             nodus's shadow lies within the face, each from its morning
//             end to its evening end: points on the plate (mm, drawing axes
//             from the dial centre) where the nodus's shadow falls, no two
//             neighbours more than kMaxPointGap apart and no chord more
//             than kMaxChordSag from the curve between them.  A piece that
//             leaves the face ends on its border, at the hour angle where
//             the shadow crosses it (solved, not searched), so that the
//             curve, which runs off to infinity as the sun nears the
//             plate's plane, is cut where the face ends and no point lies
//             off it.  The equinox curve (declination 0) is a straight
//             line; the others are conics.  No piece when the sun never
//             lights the plate at that declination or its shadow never
//             falls on the face, nor one shorter than kShortestPiece.
//
// reachOfLine
//   Given:    sky, nodus, face, the set's declinations, an hour line's hour
//             angle (degrees) and unit direction (drawing axes), and the
//             ray's origin: the dial centre, or a gnomon face's centre
//   Returned: how many curves the line meets on the face, and from which
//             to which distance along its ray (mm from the origin) it runs.
//             It meets a curve when the sun at that hour and declination
//             lights the plate and the nodus's shadow then lies on the face
//             (a face's line exactly when its thin line does).  Two or
//             more: the line runs between the two outermost.  The thin line
//             meets a curve at the nodus's shadow at that hour; a face's ray
//             where it crosses the traced curve, or where the curve ends
//             short of it, at the thin line's point moved sideways onto the
//             ray (as the face's own corner of the nodus casts it).  So each
//             end of a face's line lies on a traced curve or within the
//             face's offset of its thin line's.  One: the line runs over
//             the part of its ray the nodus's shadow covers at that hour on
//             the days between the outermost curves while the sun lights
//             the plate and the shadow stays on the face: from the curve to
//             the face's border (or to where the sun leaves the plate).
//             None: drawn is false, and the line is the caller's to draw
//             as a dial without date lines draws it.  Latitude 40,
//             horizontal, clock time with longitude 122 and meridian 120,
//             solstices, a nodus 50 mm high, a face 200 mm each way of the
//             centre: 10 in the morning runs from the 21 Jun curve to the
//             21 Dec curve; 7 meets 21 Jun only (the equinox sun then
//             stands 9.9 degrees high and its shadow falls 286 mm from
//             FOOT, the December sun is down) and runs from that curve to
//             the face's edge; 5 meets none (the June sun 2.9 degrees high,
//             its shadow 995 mm out).
//
// nearestShadowOf
//   Given:    sky, nodus, solarDeclination (degrees)
//   Returned: the point of that declination's whole curve (uncut by any
//             face) nearest FOOT: the shadow when the sun stands highest
//             over the plate while it lights it, at the hour of the
//             substyle when the sun is up then (the noon of a level plate
//             or a south wall), found false when the sun never lights the
//             plate that day.  A level plate at latitude 40, 23.44: h
//             tan(16.56) poleward of FOOT.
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
// Sundials: History, Theory, and Practice, Dover, 1996).  The shadow lies on
// one side of a line of the plate where w.s >= 0 for a sky direction w
// made of the normal and the plate's axis across that line
// (litHourArcsWhere): each side of the face is one such bound, so the
// shadow's hours on the face are the overlap of arcs, whose ends are the
// border's crossings to extended precision.  Each piece is traced in hour
// angle across its arc, the step halved until neighbours are within
// kMaxPointGap and each chord's midpoint within kMaxChordSag of the curve;
// a line's reach solves for the declinations whose shadows at its hour lie
// on the face (litDeclinationsWhere) and crosses the curves by the same
// projection.
// Accuracy.  Every point is an exact shadow to extended arithmetic; the
// polyline between points is within kMaxChordSag (0.01 mm) of the curve;
// a cut end lies on the face's border to within a few units of the last
// place.  Against an independent vector model the drawn curves' points lie
// within 0.005 mm of the nodus's shadow (measured over the tests' sites,
// both hemispheres, level plates and walls declining across -170..170; the
// drawing's coordinates are printed to 0.001 mm).
// Valid range.  Every plate computePlate computes (hour_lines.h), any nodus
// height above 0 and any face; declinations within +-kObliquity.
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
  const char* sign;  // the signs of the zodiac the sun enters then, or nullptr
};

// The dial's face: a box of the plate, mm in the drawing's axes from the dial centre.
struct FaceBounds {
  long double left, right, bottom, top;
};

struct Nodus {
  PlateVector foot;    // mm, drawing axes from the dial centre
  long double height;  // mm
};

std::vector<DateDeclination> dateDeclinationsOf(DateLineSet set);

std::vector<DateDeclination> monthDeclinationsOf(const CorrectionYear& year);

std::vector<std::vector<PlateVector>> traceDateCurve(const PlateSky& sky, const Nodus& nodus,
                                                     const FaceBounds& face,
                                                     long double solarDeclination);

struct LineReach {
  bool drawn;              // it meets a curve on the face
  int met;                 // how many
  long double start, end;  // mm along the ray from its origin, start <= end
};

LineReach reachOfLine(const PlateSky& sky, const Nodus& nodus, const FaceBounds& face,
                      const std::vector<DateDeclination>& declinations, long double hourAngle,
                      PlateVector direction, PlateVector origin);

PlateVector nearestShadowOf(const PlateSky& sky, const Nodus& nodus, long double solarDeclination,
                            bool& found);
