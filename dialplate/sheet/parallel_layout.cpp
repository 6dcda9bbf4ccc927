// Parallel-line dial layout: the style's height, the lines across the substyle and the style's
// reach, fitted to the sheet.
#include "parallel_layout.h"

#include <cmath>

#include "date_lines.h"
#include "parallel_lines.h"
#include "request_limits.h"

namespace {

// Without --radius the style's height is the highest that fits with lines this
// many heights long; the lines then take the longest length that fits.
constexpr long double kLeastLengthPerHeight = 2.0L;
// Halvings of the height's range: from a sheet's side down to far below a hundredth.
constexpr int kHeightSearches = 60;
// Days sampled on each line for the reach of the style's shadow.
constexpr int kDaysSampled = 48;
// mm: a shorter line would be a dot.
constexpr long double kShortestSegment = 0.5L;
constexpr long double kHundredths = 100.0L;
constexpr long double kSearchPrecision = 1e-6L;  // mm

PlateVector scaled(long double k, PlateVector v) { return {k * v.x, k * v.y}; }

// A point of the drawing's axes (y up) from a point of the sheet (y down).
Point onSheet(Point origin, PlateVector v) { return {origin.x + v.x, origin.y - v.y}; }

struct Reach {
  long double start, end;
};

// The sun's shift of a style point's shadow along the line, per mm of
// height, over the days that light the face at the hour.
bool shiftsOfLine(const PlateGeometry& geometry, const PlateLine& line, Reach& shifts) {
  Arc days{};
  if (!highLitDeclinations(geometry.sky, line.hourAngleDegrees, days)) {
    return false;
  }
  bool any = false;
  for (int k = 0; k <= kDaysSampled; ++k) {
    const long double d = days.low + (days.high - days.low) * k / kDaysSampled;
    const DirectionOnPlate sun = sunOver(geometry.sky, line.hourAngleDegrees, d);
    if (!litHighOverPlate(sun)) continue;
    const long double shift =
        shadowShiftPerHeight({geometry.styleAlong, geometry.styleAcross}, sun);
    shifts =
        any ? Reach{fminl(shifts.start, shift), fmaxl(shifts.end, shift)} : Reach{shift, shift};
    any = true;
  }
  return any;
}

// The offsets (mm across the substyle, t/2 out for a wide style) a line is drawn at.
int offsetsOf(const DialRequest& dial, long double offset, long double (&at)[2]) {
  const long double half = dial.gnomonThickness / 2.0L;
  if (half == 0.0L) {
    at[0] = offset;
    return 1;
  }
  if (fabsl(offset) < kSeparableDistance) {
    at[0] = offset - half;
    at[1] = offset + half;
    return 2;
  }
  at[0] = offset + (offset > 0.0L ? half : -half);
  return 1;
}

// A line's shifts, the same at every height: none when no day lights it kLowestParallelSun high.
struct LineShifts {
  bool lit;
  Reach shifts;
};

struct Attempt {
  const DialRequest& dial;
  const SheetRequest& sheet;
  const PlateGeometry& geometry;
  const std::vector<LineShifts>& shifts;  // one for each of the geometry's lines
  const std::vector<DateDeclination>& dates;
  const PlateLayout& frame;
};

// The face for a style h high with lines `length` long (0: kLeastLengthPerHeight
// heights) about a centre; with `box` what it covers.
ParallelResult faceAt(const Attempt& a, long double h, long double length, Point centre,
                      DialFace& face, Box& box) {
  const PlateGeometry& geometry = a.geometry;
  const DialRequest& dial = a.dial;
  const long double direction = geometry.substyleDirectionDegrees;
  face = DialFace{};
  face.centre = centre;
  face.dialArea = a.frame.dialArea;
  face.dialArea.bottom -= fmaxl(0.0L, h - a.frame.gnomonBoxHeight);
  face.centreOnSheet = true;
  face.styleHeight = h;
  face.nodusFoot = centre;
  box = boxAt(centre);
  const bool dated = !a.dates.empty();
  const Nodus nodus{{0.0L, 0.0L}, h};
  // The curves keep to the dial's part less the hour labels' room at its edges.
  face.faceBox = {face.dialArea.left + kLabelRoom, face.dialArea.top + kLabelRoom,
                  face.dialArea.right - kLabelRoom, face.dialArea.bottom - kLabelRoom};
  face.footOnFace = true;
  const FaceBounds bounds{face.faceBox.left - centre.x, face.faceBox.right - centre.x,
                          centre.y - face.faceBox.bottom, centre.y - face.faceBox.top};
  if (dated) {
    face.nodusHeight = h;
    for (const DateDeclination& date : a.dates) {
      for (const auto& piece : traceDateCurve(geometry.sky, nodus, bounds, date.degrees)) {
        DateCurvePiece curve{date.degrees, date.label, date.sign, {}};
        for (const PlateVector& p : piece) {
          curve.points.push_back(onSheet(centre, p));
          box = widenedToHold(box, curve.points.back());
        }
        face.curves.push_back(std::move(curve));
      }
    }
    if (face.curves.empty()) return ParallelResult::noDateCurve;
  }
  if (length == 0.0L) length = kLeastLengthPerHeight * h;
  long double first = HUGE_VALL, last = -HUGE_VALL, shiftLow = 0.0L, shiftHigh = 0.0L;
  bool anyShift = false;
  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    Reach reach{-length / 2.0L, length / 2.0L};
    if (dated) {
      const LineReach met = reachOfLine(geometry.sky, nodus, bounds, a.dates, line.hourAngleDegrees,
                                        geometry.styleAlong, {0.0L, 0.0L});
      if (!met.drawn || met.end - met.start < kShortestSegment) continue;
      reach = {met.start, met.end};
    }
    long double at[2];
    const int count = offsetsOf(dial, line.offsetPerHeight * h, at);
    const std::size_t firstSegment = face.segments.size();
    for (int k = 0; k < count; ++k) {
      const Point origin = onSheet(centre, scaled(at[k], geometry.styleAcross));
      face.segments.push_back({i, origin, reach.start, reach.end,
                               pointAlong(dial.kind, origin, direction, reach.start),
                               pointAlong(dial.kind, origin, direction, reach.end)});
      box = widenedToHold(box, face.segments.back().from);
      box = widenedToHold(box, pointAlong(dial.kind, origin, direction, reach.end + kLabelRoom));
    }
    if (count == 2) {
      const HourSegment& s = face.segments[firstSegment];
      const HourSegment& t = face.segments[firstSegment + 1];
      face.bodyShadows.push_back({s.from, s.to, t.to, t.from});
    }
    first = fminl(first, reach.start);
    last = fmaxl(last, reach.end);
    const LineShifts& shifts = a.shifts[i];
    if (shifts.lit) {
      shiftLow = anyShift ? fminl(shiftLow, shifts.shifts.start) : shifts.shifts.start;
      shiftHigh = anyShift ? fmaxl(shiftHigh, shifts.shifts.end) : shifts.shifts.end;
      anyShift = true;
    }
  }
  if (face.segments.empty()) return ParallelResult::noHourLine;
  // The style's ends: its shadow covers every start and every end on every lit day.
  const long double styleStart = first - h * shiftHigh;
  const long double styleEnd = last - h * shiftLow;
  face.substyleStart = pointAlong(dial.kind, centre, direction, styleStart);
  face.substyleEnd = pointAlong(dial.kind, centre, direction, styleEnd);
  box = widenedToHold(widenedToHold(box, face.substyleStart), face.substyleEnd);
  face.substyleLength = styleEnd - styleStart;
  face.radius = dated ? fmaxl(fabsl(first), fabsl(last)) : length;
  // The support's ROOT end, from the centre along the style: about the style's middle.
  const long double support = fminl(face.substyleLength, a.frame.gnomonBoxWidth);
  const long double rootEnd = (styleStart + styleEnd) / 2.0L - support / 2.0L;
  const Point root = a.frame.gnomonRoot;
  face.gnomonFoot = {root.x + support, root.y};
  face.gnomonTip = {root.x + fminl(fmaxl(-rootEnd, 0.0L), support), root.y - h};
  return ParallelResult::fits;
}

bool within(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// The face at h, centred in the dial's part; false when it does not fit there.
// A first face about the part's middle measures the box its lines and its
// curves (cut at the part's border) cover, and the second is moved by the
// box's offset from the middle.
ParallelResult fittedFaceAt(const Attempt& a, long double h, long double length, DialFace& face) {
  Box area = a.frame.dialArea;
  area.bottom -= fmaxl(0.0L, h - a.frame.gnomonBoxHeight);
  const Point middle{(area.left + area.right) / 2.0L, (area.top + area.bottom) / 2.0L};
  Box box{};
  const ParallelResult made = faceAt(a, h, length, middle, face, box);
  if (made != ParallelResult::fits) return made;
  const Point centre{middle.x + middle.x - (box.left + box.right) / 2.0L,
                     middle.y + middle.y - (box.top + box.bottom) / 2.0L};
  faceAt(a, h, length, centre, face, box);
  return within(box, face.dialArea) ? ParallelResult::fits : ParallelResult::styleTooHigh;
}

// The largest value within fits..fails for which `fit` holds, fit(fits) holding.
template <typename Fit>
long double largestFitting(long double fits, long double fails, Fit fit) {
  for (int step = 0; step < kHeightSearches && fails - fits > kSearchPrecision; ++step) {
    const long double middle = (fits + fails) / 2.0L;
    (fit(middle) ? fits : fails) = middle;
  }
  return fits;
}

// The plan's measures as the face settles them: the support in the gnomon's row.
void settlePlan(const DialFace& face, PlateLayout& plan) {
  plan.radius = face.radius;
  plan.centre = face.centre;
  plan.substyleLength = face.gnomonFoot.x - plan.gnomonRoot.x;
  plan.gnomonFoot = face.gnomonFoot;
  plan.gnomonTip = face.gnomonTip;
}

}  // namespace

ParallelReport layOutParallelFace(const DialRequest& dial, const SheetRequest& sheet,
                                  const PlateGeometry& geometry, const CorrectionYear& year,
                                  PlateLayout& plan, DialFace& face) {
  if (layOutSheetFrame(sheet, plan) != LayoutResult::fits) {
    return {ParallelResult::sheetTooSmall, 0.0L};
  }
  const std::vector<DateDeclination> dates =
      dial.dateLines == DateLineSet::none     ? std::vector<DateDeclination>{}
      : dial.dateLines == DateLineSet::months ? monthDeclinationsOf(year)
                                              : dateDeclinationsOf(dial.dateLines);
  std::vector<LineShifts> shifts(geometry.lineCount);
  for (int i = 0; i < geometry.lineCount; ++i) {
    shifts[i].lit = shiftsOfLine(geometry, geometry.lines[i], shifts[i].shifts);
  }
  const Attempt attempt{dial, sheet, geometry, shifts, dates, plan};
  // Lines as long as --radius, or (then made as long as they fit) kLeastLengthPerHeight heights.
  const long double asked = dial.dateLines == DateLineSet::none ? sheet.radius : 0.0L;
  const ParallelResult lowest = fittedFaceAt(attempt, kMinimumStyleHeight, asked, face);
  if (lowest == ParallelResult::styleTooHigh) {
    return {asked > 0.0L ? ParallelResult::radiusTooLarge : ParallelResult::sheetTooSmall, 0.0L};
  }
  if (lowest != ParallelResult::fits) return {lowest, 0.0L};
  const long double side = fmaxl(sheet.paper.width, sheet.paper.height);
  const long double highest = largestFitting(kMinimumStyleHeight, side, [&](long double h) {
    return fittedFaceAt(attempt, h, asked, face) == ParallelResult::fits;
  });
  long double h = highest;
  if (dial.styleHeight > 0.0L) {
    h = dial.styleHeight;
    if (fittedFaceAt(attempt, h, asked, face) != ParallelResult::fits) {
      return {ParallelResult::styleTooHigh, floorl(highest * kHundredths) / kHundredths};
    }
  }
  long double length = asked;
  if (asked == 0.0L && dial.dateLines == DateLineSet::none) {
    length = largestFitting(kLeastLengthPerHeight * h, side, [&](long double l) {
      return fittedFaceAt(attempt, h, l, face) == ParallelResult::fits;
    });
  }
  fittedFaceAt(attempt, h, length, face);
  settlePlan(face, plan);
  return {ParallelResult::fits, 0.0L};
}
