// Plate tables: the lines of a template as CSV and JSON.
#include "plate_tables.h"

#include "number_text.h"
#include "time_units.h"

namespace {

// Writes the hour lines of a computed plate as two text tables, CSV and JSON. Both go through
// geometry.lines from 0 to lineCount and send their numbers through the same small text helpers,
// so a value has the same digits in either format. The end of a line is not stored in the
// geometry: it is worked out again for its row from the line's direction and the layout's radius.
// Nothing is kept between calls, but geometry and layout must have been filled for this same
// request beforehand.
constexpr int kCoordinateDecimals = 3;
constexpr int kAngleDecimals = 6;
constexpr int kTableAngleDecimals = 10;
constexpr int kNoonMinutes = kMinutesPerDay / 2;
constexpr long double kFullTurn = 360.0L;

std::string fixedText(long double value, int decimals) {
  return formatFixed(value, 0, decimals, Precision::extendedWidth).chars;
}

std::string coordinate(long double value) { return fixedText(value, kCoordinateDecimals); }

// Rounded, then wrapped: a direction just below 360 is "0.000000", as
// 0 <= direction < 360 holds for the printed value too.
std::string directionText(long double direction) {
  // The test is on the rounded text, since the number itself is still below 360: 359.9999997
  // becomes "360.000000" here and is then replaced by "0.000000".
  const std::string text = fixedText(direction, kAngleDecimals);
  return text == fixedText(kFullTurn, kAngleDecimals) ? fixedText(0.0L, kAngleDecimals) : text;
}

// "07:15" for M = -285: the time of day, 24-hour, of M minutes from noon.
std::string clockText(int minutes) {
  // Minutes run from -720 to 719, so ofDay lies within 0..1439 and both parts have at most two
  // digits. For -285, ofDay is 435, which gives hour 7 and minute 15.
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

Point lineEnd(const PlateRequest& request, const PlateLayout& layout, const PlateLine& line) {
  return pointAlong(request.dial, layout, line.direction, layout.radius);
}

}  // namespace

std::string tabulatePlateAsCsv(const PlateRequest& request, const PlateGeometry& geometry,
                               const PlateLayout& layout) {
  std::string csv = "minutes,clock,hour_angle,table_angle,direction,x,y\n";
  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    const Point end = lineEnd(request, layout, line);
    // The fields must stay in the order of the header above. With no lines the table is that
    // header alone.
    csv += std::to_string(line.minutes) + "," + clockText(line.minutes) + "," +
           fixedText(line.hourAngle, kAngleDecimals) + "," +
           fixedText(line.tableAngle, kTableAngleDecimals) + "," + directionText(line.direction) +
           "," + coordinate(end.x) + "," + coordinate(end.y) + "\n";
  }
  return csv;
}

std::string tabulatePlateAsJson(const PlateRequest& request, const PlateGeometry& geometry,
                                const PlateLayout& layout) {
  const DesignSite& site = request.site;
  const bool horizontal = request.dial == DialKind::horizontal;
  std::string json = "{\n";
  json += std::string("  \"dial\": \"") + (horizontal ? "horizontal" : "vertical") + "\",\n";
  json += "  \"site\": {\"latitude\": " + fixedText(site.latitude, kAngleDecimals) +
          ", \"longitude\": " + fixedText(site.longitude, kAngleDecimals) +
          ", \"meridian\": " + fixedText(site.legalMeridian, kAngleDecimals);
  // The comma leads the text, so the site object stays valid JSON when a horizontal dial leaves
  // the declination out. The field is a float, so a wall given as 33.87 is printed as 33.869999.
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
  json += "  \"lines\": [";
  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    const Point end = lineEnd(request, layout, line);
    // The separator goes before a row, not after it, so the last row has no trailing comma and an
    // empty list is still valid JSON.
    json += i == 0 ? "\n" : ",\n";
    json += "    {\"minutes\": " + std::to_string(line.minutes) + ", \"clock\": \"" +
            clockText(line.minutes) +
            "\", \"hour_angle\": " + fixedText(line.hourAngle, kAngleDecimals) +
            ", \"table_angle\": " + fixedText(line.tableAngle, kTableAngleDecimals) +
            ", \"direction\": " + directionText(line.direction) + ", \"x\": " + coordinate(end.x) +
            ", \"y\": " + coordinate(end.y) + "}";
  }
  json += "\n  ]\n}\n";
  return json;
}
