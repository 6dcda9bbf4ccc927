// Line table: the template's numbers copied once from the stages that made them.
#include "line_table.h"

TemplateTable tabulateTemplate(const PlateRequest& request, const PlateGeometry& geometry,
                               const PlateLayout& layout, const DialFace& face,
                               const CorrectionYear& year) {
  TemplateTable table{};
  table.horizontal = request.dial.kind == DialKind::horizontal;
  table.latitude = request.site.latitude;
  table.longitude = request.site.longitude;
  table.meridian = request.site.legalMeridian;
  table.declination = request.dial.declination;
  table.sunTime = request.dial.sunTime;
  table.correctionMinutes = geometry.correction.minutes;
  table.correctionHours = geometry.correction.hours;
  table.styleDistanceDegrees = geometry.styleDistanceDegrees;
  table.styleHeightDegrees = geometry.styleHeightDegrees;
  table.substyleDirectionDegrees = geometry.substyleDirectionDegrees;
  table.substyleLength = face.substyleLength;
  table.radius = face.radius;
  table.sheet = layout.sheet;
  table.centre = face.centre;
  table.year = year.year;
  for (int i = 0; i < year.dayCount; ++i) {
    table.days.push_back({year.days[i].month, year.days[i].day, year.days[i].minutes});
  }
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
  table.namesStarts = hasNodus(request.dial) || request.dial.gnomonThickness > 0.0L;
  for (const HourSegment& segment : face.segments) {
    const PlateLine& line = geometry.lines[segment.line];
    table.rows.push_back({line.minutes, line.hourAngleDegrees, line.tableAngleDegrees,
                          line.directionDegrees, segment.to, segment.centre, segment.from});
  }
  return table;
}
