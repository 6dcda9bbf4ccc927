// Gnomon cut: the triangle at the dial's size, its nodus, its part on the plate, its footprint.
#include "gnomon_cut.h"

#include <cmath>

#include "gnomon_faces.h"
#include "request_limits.h"
#include "sheet_sizes.h"

namespace {

// A gnomon's own sheet keeps a margin all round and a title and scale bar
// below the triangle (gnomon_drawing.h): kGnomonSheetRoom mm of its height.
constexpr long double kGnomonSheetRoom = 80.0L;
// mm between the face's outline and the edge of the dial's part, so that the
// cut leaves the check cross and the header their own strokes.
constexpr long double kOutlineInset = 1.0L;
// mm by which a style asked for may pass the plate's edge: the drawing's last
// printed digit, so that the bound the refusal gives, typed back, is drawn.
constexpr long double kLengthSlack = 0.005L;

long double distanceOf(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// How far along the ray from inside (in the box) toward direction the ray
// stays in the box, at most length.
long double reachWithin(const Box& box, Point inside, Point unit, long double length) {
  long double reach = length;
  auto slab = [&](long double from, long double delta, long double low, long double high) {
    if (delta > 0.0L) reach = fminl(reach, (high - from) / delta);
    if (delta < 0.0L) reach = fminl(reach, (low - from) / delta);
  };
  slab(inside.x, unit.x, box.left, box.right);
  slab(inside.y, unit.y, box.top, box.bottom);
  return fmaxl(reach, 0.0L);
}

Point offsetBy(Point p, PlateVector v) { return {p.x + v.x, p.y - v.y}; }

void addFootprint(const DialRequest& dial, const PlateGeometry& geometry, const DialFace& face,
                  GnomonCut& cut) {
  const long double direction = geometry.substyleDirectionDegrees;
  const PlateVector left = faceOffset(dial.kind, direction, FaceSide::left, cut.thickness);
  const PlateVector right = faceOffset(dial.kind, direction, FaceSide::right, cut.thickness);
  cut.footprint = {offsetBy(cut.plateStart, left), offsetBy(cut.plateEnd, left),
                   offsetBy(cut.plateEnd, right), offsetBy(cut.plateStart, right)};
  if (face.centreOnSheet) {
    cut.faceCentres = {offsetBy(face.centre, left), offsetBy(face.centre, right)};
  }
}

// What the face draws (its lines, their labels' room beyond them, the
// curves, the substyle, the gnomon's footprint), within the dial's part.
void outlineFace(const DialFace& face, const Box& inside, GnomonCut& cut) {
  Box box = boxAt(cut.plateStart);
  box = widenedToHold(box, cut.plateEnd);
  if (face.centreOnSheet) box = widenedToHold(box, face.centre);
  for (const HourSegment& segment : face.segments) {
    box = widenedToHold(widenedToHold(box, segment.from), segment.to);
  }
  for (const DateCurvePiece& curve : face.curves) {
    for (const Point p : curve.points) box = widenedToHold(box, p);
  }
  for (const Point p : cut.footprint) box = widenedToHold(box, p);
  box = {fmaxl(box.left - kLabelRoom, inside.left), fmaxl(box.top - kLabelRoom, inside.top),
         fminl(box.right + kLabelRoom, inside.right),
         fminl(box.bottom + kLabelRoom, inside.bottom)};
  cut.faceOutline = {
      {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
}

}  // namespace

CutReport cutGnomon(const DialRequest& dial, const PlateGeometry& geometry, const PlateLayout& plan,
                    const DialFace& face, GnomonCut& cut) {
  cut = GnomonCut{};
  const Box& area = face.dialArea;
  const Box inside{area.left + kOutlineInset, area.top + kOutlineInset, area.right - kOutlineInset,
                   area.bottom - kOutlineInset};
  cut.angleDegrees = geometry.styleHeightDegrees;
  cut.thickness = dial.gnomonThickness;
  cut.hasNodus = dial.dateLines != DateLineSet::none;
  cut.nodusHeight = face.nodusHeight;
  if (plan.uprightStyle) {
    cut.upright = true;
    cut.plateStart = face.centre;
    cut.plateEnd = face.centre;
    if (dial.styleLength > 0.0L) return {CutResult::upright, 0.0L};
    outlineFace(face, inside, cut);
    return {CutResult::made, 0.0L};
  }
  const long double rise = styleHeightTangent(geometry);
  cut.nodusAlong = cut.hasNodus ? face.nodusHeight / rise : 0.0L;
  cut.cutFrom = face.centreOnSheet ? 0.0L : distanceOf(face.centre, face.substyleStart);
  if (dial.styleLength > 0.0L) {
    if (cut.hasNodus && dial.styleLength < cut.nodusAlong) {
      return {CutResult::shorterThanNodus, cut.nodusAlong};
    }
  }
  const long double wanted =
      dial.styleLength > 0.0L ? dial.styleLength : fmaxl(face.radius, cut.nodusAlong);

  // The substyle on the dial, from where the face starts it, as far as the
  // style reaches or the dial's part ends: the base stands on the plate.
  cut.plateStart = face.substyleStart;
  const Point far = pointAlong(dial.kind, face.centre, geometry.substyleDirectionDegrees, wanted);
  const long double toFar = distanceOf(cut.plateStart, far);
  cut.plateEnd = far;
  if (toFar > 0.0L) {
    const Point unit{(far.x - cut.plateStart.x) / toFar, (far.y - cut.plateStart.y) / toFar};
    const long double reach = reachWithin(inside, cut.plateStart, unit, toFar);
    cut.plateEnd = {cut.plateStart.x + reach * unit.x, cut.plateStart.y + reach * unit.y};
  }
  const long double onPlate = distanceOf(face.centre, cut.plateEnd);
  if (dial.styleLength > 0.0L && dial.styleLength > onPlate + kLengthSlack) {
    return {CutResult::beyondThePlate, onPlate};
  }
  cut.styleLength = fminl(wanted, onPlate);
  if (dial.styleLength > 0.0L) {
    const long double highest = static_cast<long double>(kMaxSheetSide) - kGnomonSheetRoom;
    if (cut.styleLength * rise > highest) return {CutResult::tooHigh, highest / rise};
  } else {
    // Unasked, the triangle no higher than the paper holds, so that its sheet prints on it.
    const long double highest = fmaxl(plan.sheet.height - kGnomonSheetRoom, 0.0L);
    if (cut.styleLength * rise > highest) {
      cut.styleLength = fmaxl(highest / rise, cut.nodusAlong);
      cut.shortened = true;
      cut.plateEnd =
          pointAlong(dial.kind, face.centre, geometry.substyleDirectionDegrees, cut.styleLength);
    }
  }
  cut.height = cut.styleLength * rise;
  cut.styleEdge = std::hypot(cut.styleLength, cut.height);
  if (cut.thickness > 0.0L) addFootprint(dial, geometry, face, cut);
  outlineFace(face, inside, cut);
  return {CutResult::made, 0.0L};
}
