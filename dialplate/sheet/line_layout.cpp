// Dial face layout: the hour lines' segments from their centres, the nodus, its date curves and
// the place of the dial centre.
#include "line_layout.h"

#include <cmath>

#include "date_lines.h"
#include "gnomon_faces.h"
#include "mean_time_lines.h"
#include "time_units.h"

namespace {

// mm: the nodus height at which the curves' shape is first measured.
constexpr long double kTracingHeight = 100.0L;
// The dial centre leaves the dial's part only for a nodus this much higher.
constexpr long double kCentreGain = 1.1L;
// mm: a shorter segment would be a dot.
constexpr long double kShortestSegment = 0.5L;
// A line between the hours is a tick of the outer kTickLength of its
// segment, so that the fan's many rays leave the centre and the substyle clear.
constexpr long double kTickLength = 10.0L;

// A point of the drawing's axes (y up) from the dial centre, as an offset on the sheet (y down).
Point sheetOffsetOf(PlateVector v) { return {v.x, -v.y}; }

// What a shape covers: its box on the sheet, from the dial centre.
void cover(Box& box, PlateVector p) { box = widenedToHold(box, sheetOffsetOf(p)); }

PlateVector scaled(long double k, PlateVector v) { return {k * v.x, k * v.y}; }

// A point of the drawing's axes from the dial centre, on the sheet.
Point onSheet(Point centre, PlateVector v) { return {centre.x + v.x, centre.y - v.y}; }

// The faces a line is drawn from: one, or both for a line along the substyle.
int facesOf(const DialRequest& dial, const PlateGeometry& geometry, const PlateLine& line,
            FaceSide (&sides)[2]) {
  if (dial.gnomonThickness == 0.0L) {
    sides[0] = FaceSide::centre;
    return 1;
  }
  const FaceSide side =
      faceSideOf(dial.kind, geometry.substyleDirectionDegrees, line.directionDegrees);
  if (side != FaceSide::both) {
    sides[0] = side;
    return 1;
  }
  sides[0] = FaceSide::left;
  sides[1] = FaceSide::right;
  return 2;
}

// The face centre less the dial centre (zero for a thin gnomon).
PlateVector offsetOf(const DialRequest& dial, const PlateGeometry& geometry, FaceSide side) {
  if (side == FaceSide::centre) return {0.0L, 0.0L};
  return faceOffset(dial.kind, geometry.substyleDirectionDegrees, side, dial.gnomonThickness);
}

Point centreOf(const DialFace& face, PlateVector offset) {
  if (offset.x == 0.0L && offset.y == 0.0L) return face.centre;
  return onSheet(face.centre, offset);
}

// A line's segment from start to end along its ray from centre, its ends on the sheet.
HourSegment segmentOf(const DialRequest& dial, const PlateGeometry& geometry, int line,
                      Point centre, long double start, long double end) {
  const long double direction = geometry.lines[line].directionDegrees;
  return {line,
          centre,
          start,
          end,
          pointAlong(dial.kind, centre, direction, start),
          pointAlong(dial.kind, centre, direction, end)};
}

// Each line between the hours cut to its outer kTickLength (or left whole when shorter).
void shortenPartHours(const DialRequest& dial, const PlateGeometry& geometry, DialFace& face) {
  for (HourSegment& segment : face.segments) {
    if (geometry.lines[segment.line].minutes % kMinutesPerHour == 0) continue;
    if (segment.end - segment.start <= kTickLength) continue;
    segment = segmentOf(dial, geometry, segment.line, segment.centre, segment.end - kTickLength,
                        segment.end);
  }
}

// The band between the two lines of one hour along the substyle.
void addBodyShadow(DialFace& face, std::size_t first) {
  const std::vector<HourSegment>& segments = face.segments;
  if (segments.size() != first + 2) return;
  const HourSegment& a = segments[first];
  const HourSegment& b = segments[first + 1];
  face.bodyShadows.push_back({a.from, a.to, b.to, b.from});
}

void layOutPlainSegments(const DialRequest& dial, const PlateGeometry& geometry, DialFace& face) {
  for (int i = 0; i < geometry.lineCount; ++i) {
    FaceSide sides[2];
    const int count = facesOf(dial, geometry, geometry.lines[i], sides);
    const std::size_t first = face.segments.size();
    for (int k = 0; k < count; ++k) {
      face.segments.push_back(segmentOf(dial, geometry, i,
                                        centreOf(face, offsetOf(dial, geometry, sides[k])), 0.0L,
                                        face.radius));
    }
    if (count == 2) addBodyShadow(face, first);
  }
  face.substyleStart = face.centre;
  face.substyleEnd =
      pointAlong(dial.kind, face.centre, geometry.substyleDirectionDegrees, face.substyleLength);
}

// The largest nodus height for which a shape measured at kTracingHeight,
// with room for labels and the faces' offsets, fits the dial's part, when
// the gnomon's row grows up into that part by as much as the triangle of a
// nodus higher than the row needs.
long double heightFitting(const DialRequest& dial, const PlateLayout& plan, const Box& shape) {
  const long double room = 2.0L * kLabelRoom + dial.gnomonThickness;
  const long double width = plan.dialArea.right - plan.dialArea.left - room;
  const long double height = plan.dialArea.bottom - plan.dialArea.top - room;
  if (width <= 0.0L || height <= 0.0L) return 0.0L;
  const long double spanX = (shape.right - shape.left) / kTracingHeight;
  const long double spanY = (shape.bottom - shape.top) / kTracingHeight;
  const long double row = plan.gnomonBoxHeight;
  long double h = HUGE_VALL;
  if (spanX > 0.0L) h = fminl(h, width / spanX);
  if (spanY > 0.0L) {
    // h spanY <= height - max(0, h - row)
    const long double level = height / spanY;
    h = fminl(h, level <= row ? level : (height + row) / (spanY + 1.0L));
  }
  return h;
}

// The year's outermost days, which bound the hour lines of figure eights without date lines.
const std::vector<DateDeclination> kYearBounds = {{kObliquity, ""}, {-kObliquity, ""}};

// Every figure eight's pieces with the nodus there; false when no piece is lit (or the
// ephemeris refuses the year).
bool traceMeanTimeCurves(const DialRequest& dial, const PlateSky& sky, const Nodus& nodus,
                         const CorrectionYear& year,
                         std::vector<std::pair<int, MeanTimePiece>>& curves) {
  curves.clear();
  for (const int minutes : meanTimeMinutesOf(dial.meanTime, dial.stepMinutes)) {
    std::vector<MeanTimePiece> pieces;
    if (!traceMeanTimeCurve(sky, nodus, year, minutes, pieces)) return false;
    for (MeanTimePiece& piece : pieces) curves.emplace_back(minutes, std::move(piece));
  }
  return !curves.empty();
}

// Where the segment from `outside` to `inside` (which lies in the box) enters the box.
Point entryInto(const Box& box, Point outside, Point inside) {
  long double enter = 0.0L;
  const long double dx = inside.x - outside.x;
  const long double dy = inside.y - outside.y;
  auto slab = [&](long double from, long double delta, long double low, long double high) {
    if (delta == 0.0L) return;
    const long double a = (low - from) / delta;
    const long double b = (high - from) / delta;
    enter = fmaxl(enter, fminl(a, b));
  };
  slab(outside.x, dx, box.left, box.right);
  slab(outside.y, dy, box.top, box.bottom);
  enter = fminl(fmaxl(enter, 0.0L), 1.0L);
  return {outside.x + enter * dx, outside.y + enter * dy};
}

FaceReport layOutDateLines(const DialRequest& dial, const PlateGeometry& geometry,
                           const CorrectionYear& year, const PlateLayout& plan, DialFace& face) {
  const PlateSky& sky = geometry.sky;
  const std::vector<DateDeclination> dates = dial.dateLines == DateLineSet::months
                                                 ? monthDeclinationsOf(year)
                                                 : dateDeclinationsOf(dial.dateLines);
  const std::vector<DateDeclination>& bounds = dates.empty() ? kYearBounds : dates;
  const bool meanTime = dial.meanTime != MeanTimeSet::none;
  // An upright style (90 degrees) is a rod: FOOT at the centre, no triangle.
  const bool upright = plan.uprightStyle;
  const long double rise = upright ? 0.0L : styleHeightTangent(geometry);
  const PlateVector substyle = directionVector(dial.kind, geometry.substyleDirectionDegrees);
  auto footAt = [&](long double height) {
    return upright ? PlateVector{0.0L, 0.0L} : scaled(height / rise, substyle);
  };

  // 1. The shape at the tracing height: curves, line ends and FOOT.
  const Nodus traced{footAt(kTracingHeight), kTracingHeight};
  Box shape = boxAt(sheetOffsetOf(traced.foot));
  bool anyCurve = false;
  for (const DateDeclination& date : dates) {
    for (const auto& piece : traceDateCurve(sky, traced, date.degrees)) {
      anyCurve = true;
      for (const PlateVector& p : piece) cover(shape, p);
    }
  }
  if (!dates.empty() && !anyCurve) return {FaceResult::noDateCurve, 0.0L};
  std::vector<std::pair<int, MeanTimePiece>> eights;
  if (meanTime) {
    if (!traceMeanTimeCurves(dial, sky, traced, year, eights)) {
      return {FaceResult::noMeanTimeCurve, 0.0L};
    }
    for (const auto& [minutes, piece] : eights) {
      for (const PlateVector& p : piece.points) cover(shape, p);
    }
  }
  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    const PlateVector d = directionVector(dial.kind, line.directionDegrees);
    const LineReach reach =
        reachOfLine(sky, traced, bounds, line.hourAngleDegrees, d, {0.0L, 0.0L});
    if (!reach.drawn) continue;
    cover(shape, scaled(reach.start, d));
    cover(shape, scaled(reach.end, d));
  }
  Box withCentre = shape;
  cover(withCentre, {0.0L, 0.0L});

  // 2. The nodus height, and whether the dial centre stays in the dial's part.
  // The triangle at true size: as long as its row, and as high as the
  // dial's part leaves (heightFitting takes that height from the dial).
  const long double triangle = upright ? HUGE_VALL : plan.gnomonBoxWidth * rise;
  if (triangle < kMinimumNodusHeight) {
    return {FaceResult::triangleTooLong, kMinimumNodusHeight / rise};
  }
  const long double highestWith = fminl(heightFitting(dial, plan, withCentre), triangle);
  const long double highestWithout = fminl(heightFitting(dial, plan, shape), triangle);
  long double h = 0.0L;
  bool centreOnSheet = true;
  if (dial.nodusHeight > 0.0L) {
    h = dial.nodusHeight;
    if (h > highestWith) {
      if (h > highestWithout) {
        return {FaceResult::nodusTooHigh, fmaxl(highestWith, highestWithout)};
      }
      centreOnSheet = false;
    }
  } else {
    // Off the sheet too where only that leaves room for the lowest nodus.
    centreOnSheet = !(highestWithout >= kCentreGain * highestWith ||
                      (highestWith < kMinimumNodusHeight && highestWithout >= kMinimumNodusHeight));
    h = centreOnSheet ? highestWith : highestWithout;
  }
  if (h < kMinimumNodusHeight) return {FaceResult::sheetTooSmall, 0.0L};

  // 3. The centre: what the dial covers, in the middle of the dial's part
  //    (less what a triangle higher than its row takes of it).
  const Box& used = centreOnSheet ? withCentre : shape;
  const long double k = h / kTracingHeight;
  face.dialArea.bottom -= fmaxl(0.0L, h - plan.gnomonBoxHeight);
  const Box& area = face.dialArea;
  face.centre.x = (area.left + area.right) / 2.0L - k * (used.left + used.right) / 2.0L;
  face.centre.y = (area.top + area.bottom) / 2.0L - k * (used.top + used.bottom) / 2.0L;

  // 4. The nodus and its curves at that height.
  const long double base = upright ? 0.0L : h / rise;
  const Nodus nodus{footAt(h), h};
  face.nodusHeight = h;
  face.nodusFoot = onSheet(face.centre, nodus.foot);
  face.centreOnSheet = centreOnSheet;
  for (const DateDeclination& date : dates) {
    for (const auto& piece : traceDateCurve(sky, nodus, date.degrees)) {
      DateCurvePiece curve{date.degrees, date.label, {}};
      for (const PlateVector& p : piece) curve.points.push_back(onSheet(face.centre, p));
      face.curves.push_back(std::move(curve));
    }
  }
  if (meanTime && !traceMeanTimeCurves(dial, sky, nodus, year, eights)) {
    return {FaceResult::noMeanTimeCurve, 0.0L};
  }
  for (auto& [minutes, piece] : eights) {
    MeanTimeCurvePiece curve{minutes, piece.half, {}, std::move(piece.days)};
    for (const PlateVector& p : piece.points) curve.points.push_back(onSheet(face.centre, p));
    face.meanTimeCurves.push_back(std::move(curve));
  }

  // 5. Each hour line from its face's centre, between the curves.
  long double longest = 0.0L;
  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    const PlateVector d = directionVector(dial.kind, line.directionDegrees);
    FaceSide sides[2];
    const int count = facesOf(dial, geometry, line, sides);
    const std::size_t first = face.segments.size();
    for (int s = 0; s < count; ++s) {
      const PlateVector offset = offsetOf(dial, geometry, sides[s]);
      const LineReach reach = reachOfLine(sky, nodus, bounds, line.hourAngleDegrees, d, offset);
      if (!reach.drawn || reach.end - reach.start < kShortestSegment) continue;
      face.segments.push_back(
          segmentOf(dial, geometry, i, centreOf(face, offset), reach.start, reach.end));
      longest = fmaxl(longest, reach.end);
    }
    if (count == 2) addBodyShadow(face, first);
  }
  face.radius = longest;

  // 6. The substyle to FOOT, and the gnomon's triangle at true size.
  face.substyleEnd = face.nodusFoot;
  face.substyleStart = centreOnSheet ? face.centre : entryInto(area, face.centre, face.nodusFoot);
  face.substyleLength = base;
  face.gnomonFoot = {plan.gnomonRoot.x + base, plan.gnomonRoot.y};
  face.gnomonTip = {face.gnomonFoot.x, face.gnomonFoot.y - h};
  return {FaceResult::fits, 0.0L};
}

}  // namespace

FaceReport layOutDialFace(const DialRequest& dial, const PlateGeometry& geometry,
                          const CorrectionYear& year, const PlateLayout& plan, DialFace& face) {
  // What date lines settle anew starts as the plan has it.
  face = DialFace{.centre = plan.centre,
                  .radius = plan.radius,
                  .dialArea = plan.dialArea,
                  .substyleLength = plan.substyleLength,
                  .gnomonFoot = plan.gnomonFoot,
                  .gnomonTip = plan.gnomonTip,
                  .segments = {},
                  .curves = {},
                  .meanTimeCurves = {},
                  .nodusHeight = 0.0L,
                  .nodusFoot = {0.0L, 0.0L},
                  .centreOnSheet = true,
                  .bodyShadows = {},
                  .substyleStart = {0.0L, 0.0L},
                  .substyleEnd = {0.0L, 0.0L}};
  if (plan.uprightStyle && dial.gnomonThickness > 0.0L) {
    return {FaceResult::thickRod, 0.0L};
  }
  if (!hasNodus(dial)) {
    layOutPlainSegments(dial, geometry, face);
  } else {
    const FaceReport report = layOutDateLines(dial, geometry, year, plan, face);
    if (report.result != FaceResult::fits) return report;
  }
  if (face.segments.empty()) return {FaceResult::noHourLine, 0.0L};
  if (dial.gnomonThickness > 0.0L) {
    long double shortest = HUGE_VALL;
    for (const HourSegment& segment : face.segments) {
      shortest = fminl(shortest, segment.end);
    }
    if (dial.gnomonThickness > shortest / 3.0L) {
      return {FaceResult::gnomonTooThick, shortest / 3.0L};
    }
  }
  shortenPartHours(dial, geometry, face);
  return {FaceResult::fits, 0.0L};
}
