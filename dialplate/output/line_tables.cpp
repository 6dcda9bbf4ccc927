// Plate tables: the lines of a template as CSV and JSON.
#include "line_tables.h"

#include <cstdio>

#include "decimal_text.h"
#include "time_units.h"

namespace {

constexpr int kCoordinateDecimals = 3;
constexpr int kAngleDecimals = 6;
constexpr int kTableAngleDecimals = 10;
constexpr int kCorrectionDecimals = 2;
constexpr int kDaysPerJsonLine = 4;

std::string coordinate(long double value) { return fixedText(value, kCoordinateDecimals); }

// Rounded, then wrapped: a direction just below 360 is "0.000000", as
// 0 <= direction < 360 holds for the printed value too.
std::string directionText(long double direction) {
  const std::string text = fixedText(direction, kAngleDecimals);
  return text == fixedText(kFullTurn, kAngleDecimals) ? fixedText(0.0L, kAngleDecimals) : text;
}

// "07:15" for M = -285: the time of day, 24-hour, of M minutes from noon.
std::string clockText(int minutes) {
  const int ofDay = kNoonMinutes + minutes;
  const int hour = ofDay / kMinutesPerHour;
  const int minute = ofDay % kMinutesPerHour;
  std::string text;
  text += static_cast<char>('0' + hour / 10);
  text += static_cast<char>('0' + hour % 10);
  text += ':';
  text += static_cast<char>('0' + minute / 10);
  text += static_cast<char>('0' + minute % 10);
  return text;
}

// The tables name a segment's centre and start as well as its end once
// date lines or a thick gnomon move them from the plain fan's.
bool namesStarts(const PlateRequest& request) {
  return request.dateLines != DateLineSet::none || request.gnomonThickness > 0.0L;
}

std::string pointPair(Point p) { return "[" + coordinate(p.x) + ", " + coordinate(p.y) + "]"; }

// The year and the minutes to add to the dial's reading on each of its days.
std::string correctionJson(const CorrectionYear& year) {
  std::string json = "  \"year\": " + std::to_string(year.year) + ",\n";
  json += "  \"clock_correction\": [";
  for (int i = 0; i < year.dayCount; ++i) {
    const DayCorrection& day = year.days[i];
    json += i == 0 ? "\n    " : (i % kDaysPerJsonLine == 0 ? ",\n    " : ", ");
    json += "{\"month\": " + std::to_string(day.month) + ", \"day\": " + std::to_string(day.day) +
            ", \"minutes\": " + fixedText(day.minutes, kCorrectionDecimals) + "}";
  }
  json += "\n  ],\n";
  return json;
}

// With --zone: its name, standard offset and the dates of its summer time in the year.
std::string zoneJson(const PlateRequest& request) {
  if (!request.hasZone) return "";
  const ZoneYear& zone = request.zone;
  const auto date = [](const CivilDate& d) {
    char text[16];
    snprintf(text, sizeof text, "\"%04d-%02d-%02d\"", d.year, d.month, d.day);
    return std::string(text);
  };
  std::string json = "  \"zone\": {\"name\": \"" + zone.name + "\", \"standard_offset\": \"" +
                     offsetText(zone.standardOffsetSeconds) + "\", \"summer_time\": [";
  for (std::size_t i = 0; i < zone.periods.size(); ++i) {
    const SummerPeriod& period = zone.periods[i];
    json += (i == 0 ? "" : ", ") + std::string("{\"from\": ") + date(period.from) +
            ", \"to\": " + date(period.to) +
            ", \"saving_minutes\": " + std::to_string(period.savingMinutes) + "}";
  }
  return json + "]},\n";
}

// The parts of the dial face the JSON adds: thickness, nodus, date lines.
std::string faceJson(const PlateRequest& request, const PlateLayout& layout) {
  const DialFace& face = layout.face;
  std::string json = "  \"gnomon_thickness\": " + coordinate(request.gnomonThickness) + ",\n";
  if (request.dateLines != DateLineSet::none) {
    json += "  \"nodus\": {\"x\": " + coordinate(face.nodusFoot.x) +
            ", \"y\": " + coordinate(face.nodusFoot.y) +
            ", \"height\": " + coordinate(face.nodusHeight) +
            ", \"centre_on_sheet\": " + (face.centreOnSheet ? "true" : "false") + "},\n";
  } else {
    json += "  \"nodus\": null,\n";
  }
  json += "  \"date_lines\": [";
  for (std::size_t i = 0; i < face.curves.size(); ++i) {
    const DateCurvePiece& curve = face.curves[i];
    json += i == 0 ? "\n" : ",\n";
    json += "    {\"declination\": " + fixedText(curve.declination, kAngleDecimals) +
            ", \"label\": \"" + curve.label + "\", \"points\": [";
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
      json += (k == 0 ? "" : ", ") + pointPair(curve.points[k]);
    }
    json += "]}";
  }
  json += face.curves.empty() ? "],\n" : "\n  ],\n";
  return json;
}

}  // namespace

std::string tabulatePlateAsCsv(const PlateRequest& request, const PlateGeometry& geometry,
                               const PlateLayout& layout) {
  const bool starts = namesStarts(request);
  std::string csv = "minutes,clock,hour_angle,table_angle,direction,x,y";
  csv += starts ? ",centre_x,centre_y,start_x,start_y\n" : "\n";
  for (const HourSegment& segment : layout.face.segments) {
    const PlateLine& line = geometry.lines[segment.line];
    csv += std::to_string(line.minutes) + "," + clockText(line.minutes) + "," +
           fixedText(line.hourAngle, kAngleDecimals) + "," +
           fixedText(line.tableAngle, kTableAngleDecimals) + "," + directionText(line.direction) +
           "," + coordinate(segment.to.x) + "," + coordinate(segment.to.y);
    if (starts) {
      csv += "," + coordinate(segment.centre.x) + "," + coordinate(segment.centre.y) + "," +
             coordinate(segment.from.x) + "," + coordinate(segment.from.y);
    }
    csv += "\n";
  }
  return csv;
}

std::string tabulatePlateAsJson(const PlateRequest& request, const PlateGeometry& geometry,
                                const PlateLayout& layout, const CorrectionYear& year) {
  const DesignSite& site = request.site;
  const bool horizontal = request.dial == DialKind::horizontal;
  std::string json = "{\n";
  json += std::string("  \"dial\": \"") + (horizontal ? "horizontal" : "vertical") + "\",\n";
  json += "  \"site\": {\"latitude\": " + fixedText(site.latitude, kAngleDecimals) +
          ", \"longitude\": " + fixedText(site.longitude, kAngleDecimals) +
          ", \"meridian\": " + fixedText(site.legalMeridian, kAngleDecimals);
  if (!horizontal) json += ", \"declination\": " + fixedText(request.declination, kAngleDecimals);
  json += "},\n";
  json += std::string("  \"correction\": {\"sun_time\": ") + (request.sunTime ? "true" : "false") +
          ", \"minutes\": " + fixedText(geometry.correction.minutes, kAngleDecimals) +
          ", \"hours\": " + fixedText(geometry.correction.hours, kAngleDecimals) + "},\n";
  json += "  \"style\": {\"distance\": " + fixedText(geometry.styleDistance, kAngleDecimals) +
          ", \"height\": " + fixedText(geometry.styleHeight, kAngleDecimals) +
          ", \"substyle_direction\": " + directionText(geometry.substyleDirection) +
          ", \"substyle_length\": " + coordinate(layout.substyleLength) + "},\n";
  json += "  \"radius\": " + coordinate(layout.radius) + ",\n";
  json += "  \"sheet\": {\"width\": " + coordinate(layout.sheet.width) +
          ", \"height\": " + coordinate(layout.sheet.height) + "},\n";
  json += "  \"centre\": {\"x\": " + coordinate(layout.centre.x) +
          ", \"y\": " + coordinate(layout.centre.y) + "},\n";
  json += correctionJson(year);
  json += zoneJson(request);
  json += faceJson(request, layout);
  const bool starts = namesStarts(request);
  json += "  \"lines\": [";
  bool first = true;
  for (const HourSegment& segment : layout.face.segments) {
    const PlateLine& line = geometry.lines[segment.line];
    json += first ? "\n" : ",\n";
    first = false;
    json += "    {\"minutes\": " + std::to_string(line.minutes) + ", \"clock\": \"" +
            clockText(line.minutes) +
            "\", \"hour_angle\": " + fixedText(line.hourAngle, kAngleDecimals) +
            ", \"table_angle\": " + fixedText(line.tableAngle, kTableAngleDecimals) +
            ", \"direction\": " + directionText(line.direction) +
            ", \"x\": " + coordinate(segment.to.x) + ", \"y\": " + coordinate(segment.to.y);
    if (starts) {
      json += ", \"centre_x\": " + coordinate(segment.centre.x) +
              ", \"centre_y\": " + coordinate(segment.centre.y) +
              ", \"start_x\": " + coordinate(segment.from.x) +
              ", \"start_y\": " + coordinate(segment.from.y);
    }
    json += "}";
  }
  json += "\n  ]\n}\n";
  return json;
}
