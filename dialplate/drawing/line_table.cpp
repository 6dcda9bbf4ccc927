// Line table: the template's numbers copied once from the stages that made them.
#include "line_table.h"

#include "plane_lines.h"

namespace {

// Gathers the template's numbers from the request, the geometry, the layout, the dial face, the
// gnomon's cut and the year into one TemplateTable. tabulateTemplate does the copying, with small
// helpers for the sky vectors and the names of the dial and its face. Most values pass through
// unchanged; the style's direction, the substyle's length and a few flags are worked out on the
// way. The style's point and direction are set first for a style through the dial centre and then
// replaced when the style is parallel to the plate, so that order matters.
SpaceVector skyVectorOf(SkyVector v) { return {v.east, v.north, v.up}; }

// A named plane decides before the kind does; only PlaneName::none falls through to the kind. Both
// equatorial faces give the same name, and faceNameOf tells them apart.
const char* dialNameOf(const DialRequest& dial) {
  switch (dial.plane) {
    case PlaneName::none:
      break;
    case PlaneName::polar:
      return "polar";
    case PlaneName::equatorialUpper:
    case PlaneName::equatorialLower:
      return "equatorial";
    case PlaneName::east:
      return "east";
    case PlaneName::west:
      return "west";
  }
  if (dial.kind == DialKind::horizontal) return "horizontal";
  return dial.kind == DialKind::vertical ? "vertical" : "planar";
}

// Null for every plane but the two equatorial ones, so a reader of faceName must test it first.
const char* faceNameOf(PlaneName plane) {
  if (plane == PlaneName::equatorialUpper) return "upper";
  if (plane == PlaneName::equatorialLower) return "lower";
  return nullptr;
}

}  // namespace

TemplateTable tabulateTemplate(const PlateRequest& request, const PlateGeometry& geometry,
                               const PlateLayout& layout, const DialFace& face,
                               const GnomonCut& cut, const CorrectionYear& year) {
  TemplateTable table{};
  table.horizontal = request.dial.kind == DialKind::horizontal;
  table.dialName = dialNameOf(request.dial);
  table.faceName = faceNameOf(request.dial.plane);
  table.latitude = request.site.latitude;
  table.longitude = request.site.longitude;
  table.meridian = request.site.legalMeridian;
  table.declination = request.dial.declination;
  // The reclination itself is copied for every kind of dial; this flag says whether it counts.
  table.hasReclination = request.dial.kind == DialKind::planar;
  table.reclination = request.dial.reclination;
  const PlateSky& sky = geometry.sky;
  table.frameRight = skyVectorOf(sky.right);
  table.frameUp = skyVectorOf(sky.up);
  table.frameNormal = skyVectorOf(sky.normal);
  table.stylePoint = {face.centre.x, face.centre.y, 0.0L};
  // Out of the face, toward the north celestial pole for a style in the face.
  const DirectionOnPlate pole = poleOver(sky);
  // A pole clearly behind the plate turns the whole direction round: an overPlate of -0.5 gives a
  // third component of 0.5. Within kStyleInPlaneSine of the plane the sign is kept, so that a tiny
  // negative value does not flip the style.
  const long double outward = pole.overPlate <= -kStyleInPlaneSine ? -1.0L : 1.0L;
  // The y component changes sign because the sheet's y grows downward.
  table.styleDirection = {outward * pole.along.x, -outward * pole.along.y,
                          outward * pole.overPlate};
  table.sunTime = request.dial.sunTime;
  table.correctionMinutes = geometry.correction.minutes;
  table.correctionHours = geometry.correction.hours;
  table.styleDistanceDegrees = geometry.styleDistanceDegrees;
  table.styleHeightDegrees = geometry.styleHeightDegrees;
  table.substyleDirectionDegrees = geometry.substyleDirectionDegrees;
  // An upright gnomon takes the length the face drew, any other the length of the cut; styleLength
  // below is the cut's in both cases.
  table.substyleLength = cut.upright ? face.substyleLength : cut.styleLength;
  table.radius = face.radius;
  table.sheet = layout.sheet;
  table.centre = face.centre;
  table.year = year.year;
  for (int i = 0; i < year.dayCount; ++i) {
    table.days.push_back({year.days[i].month, year.days[i].day, year.days[i].minutes});
  }
  // Without a zone, table.zone keeps its initial value, so hasZone must be read first.
  table.hasZone = request.clock.hasZone;
  if (request.clock.hasZone) table.zone = request.clock.zone;
  table.gnomonThickness = request.dial.gnomonThickness;
  table.hasNodus = hasNodus(request.dial);
  table.nodusFoot = face.nodusFoot;
  table.nodusHeight = face.nodusHeight;
  table.centreOnSheet = face.centreOnSheet;
  for (const DateCurvePiece& curve : face.curves) {
    table.curves.push_back({curve.declination, curve.label, curve.points});
  }
  table.hasMeanTime = request.dial.meanTime != MeanTimeSet::none;
  for (const MeanTimeCurvePiece& piece : face.meanTimeCurves) {
    table.meanTimeCurves.push_back({piece.minutes, piece.half, piece.points, piece.days});
  }
  for (const MissingDate& date : face.missingDates) {
    table.missingDates.push_back({date.declination, date.label, date.lit});
  }
  // A parallel style also shows the starts, besides a nodus or a thick gnomon.
  table.namesStarts =
      hasNodus(request.dial) || request.dial.gnomonThickness > 0.0L || geometry.parallelStyle;
  table.parallelStyle = geometry.parallelStyle;
  // A parallel style does not meet the plate, so its point stands styleHeight above the face's
  // centre and its direction has no component out of the plate. This must follow the general
  // assignments above, which it overwrites.
  if (geometry.parallelStyle) {
    table.stylePoint = {face.centre.x, face.centre.y, face.styleHeight};
    table.styleDirection = {geometry.styleAlong.x, -geometry.styleAlong.y, 0.0L};
  }
  table.styleLength = cut.styleLength;
  table.gnomonHeight = cut.height;
  table.styleEdge = cut.styleEdge;
  table.nodusAlong = cut.nodusAlong;
  table.cutFrom = cut.cutFrom;
  table.faceOutline = cut.faceOutline;
  // Rows follow the segments, not the lines: segment.line is an index into geometry.lines, so a
  // line drawn in two segments gives two rows with the same angles, and a line without a segment
  // gives none.
  for (const HourSegment& segment : face.segments) {
    const PlateLine& line = geometry.lines[segment.line];
    table.rows.push_back({line.minutes, line.hourAngleDegrees, line.tableAngleDegrees,
                          line.directionDegrees, segment.to, segment.centre, segment.from});
  }
  return table;
}
