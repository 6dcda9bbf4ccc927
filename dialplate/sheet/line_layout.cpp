// Dial face layout: the hour lines' segments from their centres, the nodus, its date curves and
// the place of the dial centre.
#include "line_layout.h"

#include <algorithm>
#include <cmath>

#include "date_lines.h"
#include "gnomon_faces.h"
#include "mean_time_lines.h"
#include "time_units.h"

namespace {

// The default nodus sets the farther point of its band's middle (where the
// sun stands highest over the plate, the noon of a level plate) at this
// part of the face's reach from the centre that way; a few rounds settle
// the face that its own triangle leaves.
constexpr long double kBandReach = 0.8L;
constexpr int kHeightRounds = 8;
// mm: a shorter segment would be a dot.
constexpr long double kShortestSegment = 0.5L;
// A line between the hours is a tick of the outer kTickLength of its
// segment, so that the fan's many rays leave the centre and the substyle clear.
constexpr long double kTickLength = 10.0L;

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

// The dial's face: the dial's part less the room its labels keep at its
// edges, widened to hold the lines of the dial without date lines, within
// the dial's part.
Box faceBoxOf(const Box& area, Point centre, const std::vector<HourSegment>& plain) {
  Box face = boxAt(centre);
  if (area.right - area.left > 2.0L * kLabelRoom && area.bottom - area.top > 2.0L * kLabelRoom) {
    face = {area.left + kLabelRoom, area.top + kLabelRoom, area.right - kLabelRoom,
            area.bottom - kLabelRoom};
    face = widenedToHold(face, centre);
  }
  for (const HourSegment& segment : plain) {
    face = widenedToHold(widenedToHold(face, segment.from), segment.to);
  }
  return {fmaxl(face.left, area.left), fmaxl(face.top, area.top), fminl(face.right, area.right),
          fminl(face.bottom, area.bottom)};
}

// The face in the drawing's axes from the dial centre.
FaceBounds boundsOf(const Box& box, Point centre) {
  return {box.left - centre.x, box.right - centre.x, centre.y - box.bottom, centre.y - box.top};
}

// The part start..end of the ray from origin along unit (on the sheet) that
// lies within the box; false when none does.
bool clippedToBox(const Box& box, Point origin, Point unit, long double& start, long double& end) {
  auto slab = [&](long double from, long double delta, long double low, long double high) {
    if (delta == 0.0L) return from >= low && from <= high;
    long double a = (low - from) / delta;
    long double b = (high - from) / delta;
    if (a > b) std::swap(a, b);
    start = fmaxl(start, a);
    end = fminl(end, b);
    return true;
  };
  if (!slab(origin.x, unit.x, box.left, box.right)) return false;
  if (!slab(origin.y, unit.y, box.top, box.bottom)) return false;
  return start < end;
}

// How far the ray from a point within the box runs before it leaves it.
long double reachWithin(const Box& box, Point origin, Point unit) {
  long double start = 0.0L, end = HUGE_VALL;
  return clippedToBox(box, origin, unit, start, end) ? end : 0.0L;
}

// The sheet's unit vector of a line's direction.
Point sheetUnitOf(DialKind kind, long double direction) {
  return pointAlong(kind, {0.0L, 0.0L}, direction, 1.0L);
}

// The segment cut to the face, or false when less than a dot is left.
bool cutToFace(const DialRequest& dial, const PlateGeometry& geometry, const Box& face,
               HourSegment& segment) {
  long double start = segment.start, end = segment.end;
  const Point unit = sheetUnitOf(dial.kind, geometry.lines[segment.line].directionDegrees);
  if (!clippedToBox(face, segment.centre, unit, start, end)) return false;
  if (end - start < kShortestSegment) return false;
  segment = segmentOf(dial, geometry, segment.line, segment.centre, start, end);
  return true;
}

// Each lit curve's point nearest FOOT, for a nodus 1 mm high.
std::vector<PlateVector> nearestPointsOf(const PlateSky& sky,
                                         const std::vector<DateDeclination>& dates,
                                         PlateVector foot) {
  std::vector<PlateVector> points;
  for (const DateDeclination& date : dates) {
    bool found = false;
    const PlateVector p = nearestShadowOf(sky, {foot, 1.0L}, date.degrees, found);
    if (found && std::hypot(p.x, p.y) > 0.0L) points.push_back(p);
  }
  return points;
}

// The nodus height that sets a curve's point (at height 1) at kBandReach of
// the face's reach that way, the face as the nodus's own triangle leaves it.
long double spreadHeight(const PlateLayout& plan, const std::vector<HourSegment>& plain,
                         PlateVector band, long double highest) {
  const long double length = std::hypot(band.x, band.y);
  const Point unit{band.x / length, -band.y / length};
  long double h = 0.0L;
  for (int k = 0; k < kHeightRounds; ++k) {
    const Box face = faceBoxOf(plan.dialArea, plan.centre, plain);
    const long double next =
        fminl(kBandReach * reachWithin(face, plan.centre, unit) / length, highest);
    if (k > 0 && next >= h) break;
    h = next;
  }
  return h;
}

// The default nodus height: the farther of the solstices' points nearest
// FOOT (the outermost curves', or every lit curve's when neither is lit) at
// kBandReach of the face's reach; where that nodus would be lower than
// kMinimumNodusHeight (a solstice's noon sun just over the horizon, its
// shadow a hundred heights away), the lowest that sets another curve's
// point so; false when no curve is lit.
bool defaultHeight(const PlateSky& sky, const std::vector<DateDeclination>& dates, PlateVector foot,
                   const PlateLayout& plan, const std::vector<HourSegment>& plain,
                   long double highest, long double& h) {
  if (dates.empty()) return false;
  const std::vector<PlateVector> all = nearestPointsOf(sky, dates, foot);
  if (all.empty()) return false;
  std::vector<PlateVector> solstices = nearestPointsOf(sky, {dates.front(), dates.back()}, foot);
  if (solstices.empty()) solstices = all;
  const PlateVector farther = *std::max_element(
      solstices.begin(), solstices.end(), [](const PlateVector& a, const PlateVector& b) {
        return std::hypot(a.x, a.y) < std::hypot(b.x, b.y);
      });
  h = spreadHeight(plan, plain, farther, highest);
  if (h < kMinimumNodusHeight) {
    long double lowest = HUGE_VALL;
    for (const PlateVector& p : all) {
      const long double spread = spreadHeight(plan, plain, p, highest);
      if (spread >= kMinimumNodusHeight) lowest = fminl(lowest, spread);
    }
    if (lowest < HUGE_VALL) h = lowest;
  }
  h = fmaxl(h, kMinimumNodusHeight);
  return true;
}

// How far FOOT may lie from the centre along the substyle: to the dial's
// part less its labels' room, on the face, where it is circled and the
// gnomon's base reaches it.
long double footReach(const PlateLayout& plan, Point unit) {
  return reachWithin(plan.dialArea, plan.centre, unit) - kLabelRoom;
}

bool holdsSegments(const Box& area, const std::vector<HourSegment>& segments) {
  auto inArea = [&](Point p) {
    return p.x >= area.left && p.x <= area.right && p.y >= area.top && p.y <= area.bottom;
  };
  for (const HourSegment& segment : segments) {
    if (!inArea(segment.from) || !inArea(segment.to)) return false;
  }
  return true;
}

// The plan with the dial centre moved back along the substyle where a low
// style would put FOOT of the lowest nodus (kMinimumNodusHeight / tan SH out)
// beyond the dial's part: by as much as FOOT needs, when the plain dial's
// lines still fit the part from there; else the plan as it is.
PlateLayout planHoldingFoot(const DialRequest& dial, const PlateGeometry& geometry,
                            const PlateLayout& plan, long double rise, DialFace& face) {
  if (plan.uprightStyle) return plan;
  const Point unit = sheetUnitOf(dial.kind, geometry.substyleDirectionDegrees);
  const long double shortfall = kMinimumNodusHeight / rise - footReach(plan, unit);
  if (!(shortfall > 0.0L)) return plan;
  PlateLayout moved = plan;
  moved.centre = {plan.centre.x - shortfall * unit.x, plan.centre.y - shortfall * unit.y};
  face.centre = moved.centre;
  layOutPlainSegments(dial, geometry, face);
  const bool fits = holdsSegments(plan.dialArea, face.segments);
  face.segments.clear();
  face.bodyShadows.clear();
  face.centre = plan.centre;
  if (!fits) return plan;
  face.centre = moved.centre;
  return moved;
}

// The year's outermost days, which bound the hour lines and set the nodus
// of figure eights without date lines (their curves not drawn).
const std::vector<DateDeclination> kYearBounds = {{kObliquity, "", nullptr},
                                                  {-kObliquity, "", nullptr}};

// Every figure eight's pieces on the face with the nodus there, on the sheet.
void traceMeanTimeCurves(const DialRequest& dial, const PlateSky& sky, const Nodus& nodus,
                         const FaceBounds& bounds, const CorrectionYear& year, Point centre,
                         std::vector<MeanTimeCurvePiece>& curves) {
  curves.clear();
  for (const int minutes : meanTimeMinutesOf(dial.meanTime, dial.stepMinutes)) {
    std::vector<MeanTimePiece> pieces;
    traceMeanTimeCurve(sky, nodus, bounds, year, minutes, pieces);
    for (MeanTimePiece& piece : pieces) {
      MeanTimeCurvePiece curve{minutes, piece.half, {}, std::move(piece.days)};
      for (const PlateVector& p : piece.points) curve.points.push_back(onSheet(centre, p));
      curves.push_back(std::move(curve));
    }
  }
}

FaceReport layOutDateLines(const DialRequest& dial, const PlateGeometry& geometry,
                           const CorrectionYear& year, const PlateLayout& given, DialFace& face) {
  const PlateSky& sky = geometry.sky;
  const std::vector<DateDeclination> dates = dial.dateLines == DateLineSet::months
                                                 ? monthDeclinationsOf(year)
                                                 : dateDeclinationsOf(dial.dateLines);
  // Without date lines the solstices' days bound the lines and set the nodus.
  const std::vector<DateDeclination>& limits = dates.empty() ? kYearBounds : dates;
  const bool meanTime = dial.meanTime != MeanTimeSet::none;
  // An upright style (90 degrees) is a rod: FOOT at the centre, no triangle.
  const bool upright = given.uprightStyle;
  const long double rise = upright ? 0.0L : styleHeightTangent(geometry);
  const PlateVector substyle = directionVector(dial.kind, geometry.substyleDirectionDegrees);
  auto footAt = [&](long double height) {
    return upright ? PlateVector{0.0L, 0.0L} : scaled(height / rise, substyle);
  };
  const PlateLayout plan = planHoldingFoot(dial, geometry, given, rise, face);

  // 1. The lines as the dial without date lines draws them, which fix the
  //    face with the dial's part; and whether the sun lights any curve.
  layOutPlainSegments(dial, geometry, face);
  const std::vector<HourSegment> plain = face.segments;
  face.segments.clear();
  face.bodyShadows.clear();
  // 2. The nodus height: as asked, or the band spread over the face.  FOOT
  //    stays in the dial's part, where the gnomon's base (the substyle drawn
  //    to the style's end) reaches it; the triangle itself finds its room
  //    on the sheet or on a sheet of its own (gnomon_cut.h).
  const long double footRoom =
      upright ? HUGE_VALL
              : footReach(plan, sheetUnitOf(dial.kind, geometry.substyleDirectionDegrees));
  const long double triangle = upright ? HUGE_VALL : footRoom * rise;
  long double spread = 0.0L;
  if (!defaultHeight(sky, limits, footAt(1.0L), plan, plain, triangle, spread)) {
    return {dates.empty() ? FaceResult::noMeanTimeCurve : FaceResult::noDateCurve, 0.0L};
  }
  if (triangle < kMinimumNodusHeight) {
    return {FaceResult::triangleTooLong, kMinimumNodusHeight / rise};
  }
  long double h = dial.nodusHeight;
  if (h > triangle) return {FaceResult::nodusTooHigh, triangle};
  if (h == 0.0L) h = spread;
  if (h > triangle) return {FaceResult::sheetTooSmall, 0.0L};
  face.dialArea = plan.dialArea;
  face.faceBox = faceBoxOf(face.dialArea, face.centre, plain);
  const FaceBounds bounds = boundsOf(face.faceBox, face.centre);

  // 3. The nodus and its curves on the face; the days whose curve is not on it.
  const long double base = upright ? 0.0L : h / rise;
  const Nodus nodus{footAt(h), h};
  face.nodusHeight = h;
  face.nodusFoot = onSheet(face.centre, nodus.foot);
  face.centreOnSheet = true;
  for (const DateDeclination& date : dates) {
    bool drawn = false;
    for (const auto& piece : traceDateCurve(sky, nodus, bounds, date.degrees)) {
      DateCurvePiece curve{date.degrees, date.label, date.sign, {}};
      for (const PlateVector& p : piece) curve.points.push_back(onSheet(face.centre, p));
      face.curves.push_back(std::move(curve));
      drawn = true;
    }
    if (!drawn) {
      face.missingDates.push_back(
          {date.degrees, date.label, date.sign, !litHourArcs(sky, date.degrees).empty()});
    }
  }
  const FaceResult noCurve =
      dial.nodusHeight > 0.0L ? FaceResult::nodusTooHigh : FaceResult::sheetTooSmall;
  if (!dates.empty() && face.curves.empty()) return {noCurve, 0.0L};
  // The figure eights on the face; none there, whether the sun lights them at all.
  if (meanTime) {
    traceMeanTimeCurves(dial, sky, nodus, bounds, year, face.centre, face.meanTimeCurves);
    if (face.meanTimeCurves.empty()) {
      bool lit = false;
      for (const int minutes : meanTimeMinutesOf(dial.meanTime, dial.stepMinutes)) {
        lit = lit || sunLightsAtClockTime(sky, year, minutes);
      }
      return {lit ? noCurve : FaceResult::noMeanTimeCurve, 0.0L};
    }
  }

  // 4. Each hour line from its face's centre: between the curves it meets on
  //    the face, or as the plain dial draws it; cut to the face.
  long double longest = 0.0L;
  std::size_t next = 0;
  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    const PlateVector d = directionVector(dial.kind, line.directionDegrees);
    FaceSide sides[2];
    const int count = facesOf(dial, geometry, line, sides);
    const std::size_t first = face.segments.size();
    for (int s = 0; s < count; ++s, ++next) {
      const PlateVector offset = offsetOf(dial, geometry, sides[s]);
      const LineReach reach =
          reachOfLine(sky, nodus, bounds, limits, line.hourAngleDegrees, d, offset);
      const HourSegment& own = plain[next];
      HourSegment segment = own;
      if (reach.drawn) {
        segment = segmentOf(dial, geometry, i, own.centre, reach.start, reach.end);
      }
      // A dot between its curves: from the curve on out to the face's border,
      // or else as the plain dial has it, so that no line of it is left out.
      if (reach.drawn && !cutToFace(dial, geometry, face.faceBox, segment)) {
        const long double across = plan.sheet.width + plan.sheet.height;
        segment = segmentOf(dial, geometry, i, own.centre, reach.start, reach.start + across);
        if (!cutToFace(dial, geometry, face.faceBox, segment)) segment = own;
      }
      if (!cutToFace(dial, geometry, face.faceBox, segment)) continue;
      face.segments.push_back(segment);
      longest = fmaxl(longest, segment.end);
    }
    if (count == 2) addBodyShadow(face, first);
  }
  face.radius = longest;

  // 5. The substyle to FOOT on the face, and the gnomon's triangle at true size.
  face.footOnFace = face.nodusFoot.x >= face.faceBox.left &&
                    face.nodusFoot.x <= face.faceBox.right &&
                    face.nodusFoot.y >= face.faceBox.top && face.nodusFoot.y <= face.faceBox.bottom;
  face.substyleStart = face.centre;
  face.substyleEnd = face.nodusFoot;
  if (!face.footOnFace) {
    const Point unit = sheetUnitOf(dial.kind, geometry.substyleDirectionDegrees);
    face.substyleEnd = pointAlong(dial.kind, face.centre, geometry.substyleDirectionDegrees,
                                  fminl(base, reachWithin(face.faceBox, face.centre, unit)));
  }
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
                  .substyleEnd = {0.0L, 0.0L},
                  .styleHeight = 0.0L,
                  .faceBox = plan.dialArea,
                  .footOnFace = true,
                  .missingDates = {}};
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
