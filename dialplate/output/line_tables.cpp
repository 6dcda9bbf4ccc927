// Line tables: the table's records as CSV and JSON, each row by one description of its fields.
#include "line_tables.h"

#include <cstdio>

#include "decimal_text.h"
#include "plate_vectors.h"
#include "time_units.h"

namespace {

// Builds each document by appending to one string, with non-integer numbers turned into text by
// fixedText at the decimal counts below. The CSV and the JSON both walk kRowFields for the hour
// lines, and the CSV then appends meanTimeCsv's table. The JSON's helpers each return whole
// members ending in a comma and a newline, or an empty string where the member does not apply, so
// they can be joined in a row as long as "lines" comes after them and closes the object. The table
// is only read and nothing is kept between calls. facesAsJson works on finished JSON texts, not on
// tables.
constexpr int kCoordinateDecimals = 3;
constexpr int kAngleDecimals = 6;
constexpr int kUnitDecimals = 9;
constexpr int kTableAngleDecimals = 10;
constexpr int kCorrectionDecimals = 2;
constexpr int kDaysPerJsonLine = 4;
constexpr int kDayDecimals = 6;

std::string coordinate(long double value) { return fixedText(value, kCoordinateDecimals); }

// Rounded, then wrapped: a direction just below 360 is "0.000000", as
// 0 <= direction < 360 holds for the printed value too.
std::string directionText(long double direction) {
  // The printed texts are compared, not the numbers, so that the wrap follows the rounding:
  // 359.9999997 prints as a full turn and becomes zero, while 359.9999994 stays "359.999999". Only
  // that one text is wrapped; a direction beyond a full turn would be printed as it is.
  const std::string text = fixedText(direction, kAngleDecimals);
  return text == fixedText(kFullTurn, kAngleDecimals) ? fixedText(0.0L, kAngleDecimals) : text;
}

// "07:15" for M = -285: the time of day, 24-hour, of M minutes from noon.
std::string clockText(int minutes) {
  // For M = -285 this is 435, which gives hour 7 and minute 15. The digits below hold for 0 to
  // 1439 only: nothing here wraps a time into the day, so M = 720 would print "24:00".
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

// A unit vector's components, as a list.
std::string unitText(const SpaceVector& v) {
  // Adding 0.0L turns a negative zero into a positive one and leaves other values unchanged, so an
  // exact zero component carries no minus sign.
  return "[" + fixedText(v.x + 0.0L, kUnitDecimals) + ", " + fixedText(v.y + 0.0L, kUnitDecimals) +
         ", " + fixedText(v.z + 0.0L, kUnitDecimals) + "]";
}

std::string pointPair(Point p) { return "[" + coordinate(p.x) + ", " + coordinate(p.y) + "]"; }

// The year and the minutes to add to the dial's reading on each of its days.
std::string correctionJson(const TemplateTable& table) {
  std::string json = "  \"year\": " + std::to_string(table.year) + ",\n";
  json += "  \"clock_correction\": [";
  for (std::size_t i = 0; i < table.days.size(); ++i) {
    const TableDay& day = table.days[i];
    // Four days to a line: days 0 to 3 stand on the first, and day 4, where i % 4 is 0 again, ends
    // that line with its comma and starts the next.
    json += i == 0 ? "\n    " : (i % kDaysPerJsonLine == 0 ? ",\n    " : ", ");
    json += "{\"month\": " + std::to_string(day.month) + ", \"day\": " + std::to_string(day.day) +
            ", \"minutes\": " + fixedText(day.minutes, kCorrectionDecimals) + "}";
  }
  json += "\n  ],\n";
  return json;
}

// With --zone: its name, standard offset and the dates of its summer time in the year.
std::string zoneJson(const TemplateTable& table) {
  // An empty text leaves the key out altogether, unlike "nodus", which is written as null.
  if (!table.hasZone) return "";
  const ZoneYear& zone = table.zone;
  const auto date = [](const CivilDate& d) {
    // A date with a four-digit year takes 12 characters with its quotes, and 13 with the
    // terminator.
    char text[16];
    snprintf(text, sizeof text, "\"%04d-%02d-%02d\"", d.year, d.month, d.day);
    return std::string(text);
  };
  std::string json = "  \"zone\": {\"name\": \"" + zone.name + "\", \"standard_offset\": \"" +
                     offsetText(zone.standardOffsetSeconds) + "\", \"summer_time\": [";
  for (std::size_t i = 0; i < zone.periods.size(); ++i) {
    const SummerPeriod& period = zone.periods[i];
    // The std::string is needed: the separator and the text after it are both C strings, which +
    // cannot join.
    json += (i == 0 ? "" : ", ") + std::string("{\"from\": ") + date(period.from) +
            ", \"to\": " + date(period.to) +
            ", \"saving_minutes\": " + std::to_string(period.savingMinutes) + "}";
  }
  return json + "]},\n";
}

// The parts of the dial face the JSON adds: thickness, nodus, date lines.
std::string faceJson(const TemplateTable& table) {
  std::string json = "  \"gnomon_thickness\": " + coordinate(table.gnomonThickness) + ",\n";
  json += "  \"gnomon\": {\"style_length\": " + coordinate(table.styleLength) +
          ", \"height\": " + coordinate(table.gnomonHeight) +
          ", \"style_edge\": " + coordinate(table.styleEdge) +
          ", \"nodus_along\": " + coordinate(table.nodusAlong) +
          ", \"plate_from\": " + coordinate(table.cutFrom) + "},\n";
  json += "  \"face_outline\": [";
  // The corners are written as they come; the first is not repeated here to close the outline.
  for (std::size_t k = 0; k < table.faceOutline.size(); ++k) {
    json += (k == 0 ? "" : ", ") + pointPair(table.faceOutline[k]);
  }
  json += "],\n";
  if (table.hasNodus) {
    json += "  \"nodus\": {\"x\": " + coordinate(table.nodusFoot.x) +
            ", \"y\": " + coordinate(table.nodusFoot.y) +
            ", \"height\": " + coordinate(table.nodusHeight) +
            ", \"centre_on_sheet\": " + (table.centreOnSheet ? "true" : "false") + "},\n";
  } else {
    // The key stays in the document without a nodus, so a reader tests its value and not its
    // presence.
    json += "  \"nodus\": null,\n";
  }
  json += "  \"date_lines\": [";
  for (std::size_t i = 0; i < table.curves.size(); ++i) {
    const TableCurve& curve = table.curves[i];
    json += i == 0 ? "\n" : ",\n";
    json += "    {\"declination\": " + fixedText(curve.declinationDegrees, kAngleDecimals) +
            ", \"label\": \"" + curve.label + "\", \"points\": [";
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
      json += (k == 0 ? "" : ", ") + pointPair(curve.points[k]);
    }
    json += "]}";
  }
  // Without curves the bracket closes on the same line, giving "[]".
  json += table.curves.empty() ? "],\n" : "\n  ],\n";
  // Everything up to here is already complete members, so returning early only omits the optional
  // list.
  if (table.missingDates.empty()) return json;
  json += "  \"date_lines_off_face\": [";
  for (std::size_t i = 0; i < table.missingDates.size(); ++i) {
    const TableMissingDate& date = table.missingDates[i];
    json += (i == 0 ? "\n" : ",\n") + std::string("    {\"declination\": ") +
            fixedText(date.declinationDegrees, kAngleDecimals) + ", \"label\": \"" + date.label +
            "\", \"lit\": " + (date.lit ? "true" : "false") + "}";
  }
  json += "\n  ],\n";
  return json;
}

// "2027-03-05" for day 63 (or 63.4) of 2027, from the table's days.
std::string dateOfDay(const TemplateTable& table, long double day) {
  // The fraction is cut off, not rounded: 63.4 gives index 63, and index 0 is 1 January. The day
  // must not be negative.
  const std::size_t k = static_cast<std::size_t>(day);
  // A day at or past the end of the year takes the last entry, so 365.0 in a year of 365 days
  // gives 31 December. The table must hold at least one day, or size() - 1 wraps round.
  const TableDay& date = table.days[k < table.days.size() ? k : table.days.size() - 1];
  char text[16];
  snprintf(text, sizeof text, "%04d-%02d-%02d", table.year, date.month, date.day);
  return text;
}

// With --mean-time, the figure eights: what their points are, then each piece.
std::string meanTimeJson(const TemplateTable& table) {
  if (!table.hasMeanTime) return "";
  std::string json =
      "  \"mean_time_lines\": {\"points\": \"where the nodus's shadow falls on the sheet at the "
      "clock time (minutes from noon of the zone's standard time at the meridian) on each day of "
      "the year, the equation of time included; days: the day of the year at each point, 0 for "
      "1 January at that clock time\", \"curves\": [";
  for (std::size_t i = 0; i < table.meanTimeCurves.size(); ++i) {
    const TableMeanTimeCurve& curve = table.meanTimeCurves[i];
    json += i == 0 ? "\n" : ",\n";
    // front() and back() need a curve with at least one day; "from" and "to" are the dates of its
    // first and last points in the stored order.
    json += "    {\"minutes\": " + std::to_string(curve.minutes) + ", \"clock\": \"" +
            clockText(curve.minutes) + "\", \"half\": " + std::to_string(curve.half) +
            ", \"from\": \"" + dateOfDay(table, curve.days.front()) + "\", \"to\": \"" +
            dateOfDay(table, curve.days.back()) + "\", \"points\": [";
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
      json += (k == 0 ? "" : ", ") + pointPair(curve.points[k]);
    }
    json += "], \"days\": [";
    // A list parallel to "points": the k-th day belongs to the k-th point.
    for (std::size_t k = 0; k < curve.days.size(); ++k) {
      json += (k == 0 ? "" : ", ") + fixedText(curve.days[k], kDayDecimals);
    }
    json += "]}";
  }
  json += table.meanTimeCurves.empty() ? "]},\n" : "\n  ]},\n";
  return json;
}

// With --mean-time, the CSV's second table after a blank line: each figure
// eight's points, one to a row.
std::string meanTimeCsv(const TemplateTable& table) {
  if (!table.hasMeanTime) return "";
  // The first table already ends in a newline, so the one leading here makes the blank line
  // between the two.
  std::string csv = "\nmean_time_minutes,clock,half,day,date,x,y\n";
  for (const TableMeanTimeCurve& curve : table.meanTimeCurves) {
    // The loop is bounded by the points but also indexes days, so a curve needs at least as many
    // days as points.
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
      csv += std::to_string(curve.minutes) + "," + clockText(curve.minutes) + "," +
             std::to_string(curve.half) + "," + fixedText(curve.days[k], kDayDecimals) + "," +
             dateOfDay(table, curve.days[k]) + "," + coordinate(curve.points[k].x) + "," +
             coordinate(curve.points[k].y) + "\n";
    }
  }
  return csv;
}

// A row of the tables, field by field: the CSV's column and the JSON's key,
// its text, and whether it is one of the four a template with moved starts adds.
struct RowField {
  const char* name;
  // A plain function pointer is enough because the lambdas below capture nothing, which also lets
  // the whole array be constexpr.
  std::string (*text)(const LineRow&);
  // Set for text that is no JSON number, such as 07:15; the CSV ignores it.
  bool quotedInJson;
  bool startsOnly;
};

// The order here is the order of the columns and keys. A new entry reaches the CSV's header, its
// rows and the JSON together, with no count to update.
constexpr RowField kRowFields[] = {
    {"minutes", [](const LineRow& r) { return std::to_string(r.minutes); }, false, false},
    {"clock", [](const LineRow& r) { return clockText(r.minutes); }, true, false},
    {"hour_angle", [](const LineRow& r) { return fixedText(r.hourAngleDegrees, kAngleDecimals); },
     false, false},
    {"table_angle",
     [](const LineRow& r) { return fixedText(r.tableAngleDegrees, kTableAngleDecimals); }, false,
     false},
    {"direction", [](const LineRow& r) { return directionText(r.directionDegrees); }, false, false},
    {"x", [](const LineRow& r) { return coordinate(r.end.x); }, false, false},
    {"y", [](const LineRow& r) { return coordinate(r.end.y); }, false, false},
    {"centre_x", [](const LineRow& r) { return coordinate(r.centre.x); }, false, true},
    {"centre_y", [](const LineRow& r) { return coordinate(r.centre.y); }, false, true},
    {"start_x", [](const LineRow& r) { return coordinate(r.start.x); }, false, true},
    {"start_y", [](const LineRow& r) { return coordinate(r.start.y); }, false, true},
};

// The header and the rows must both ask this, or the values would slip out from under their column
// names.
bool shown(const RowField& field, const TemplateTable& table) {
  return !field.startsOnly || table.namesStarts;
}

}  // namespace

std::string tabulatePlateAsCsv(const TemplateTable& table) {
  std::string csv;
  for (const RowField& field : kRowFields) {
    // An empty csv marks the first column, since nothing is written before the header. The rows
    // below cannot use that test and keep a flag instead.
    if (shown(field, table)) csv += (csv.empty() ? "" : ",") + std::string(field.name);
  }
  csv += "\n";
  for (const LineRow& row : table.rows) {
    bool first = true;
    for (const RowField& field : kRowFields) {
      if (!shown(field, table)) continue;
      csv += (first ? "" : ",") + field.text(row);
      first = false;
    }
    csv += "\n";
  }
  return csv + meanTimeCsv(table);
}

std::string tabulatePlateAsJson(const TemplateTable& table) {
  std::string json = "{\n";
  json += std::string("  \"dial\": \"") + table.dialName + "\",\n";
  // A null faceName leaves the key out.
  if (table.faceName != nullptr) json += std::string("  \"face\": \"") + table.faceName + "\",\n";
  json += "  \"site\": {\"latitude\": " + fixedText(table.latitude, kAngleDecimals) +
          ", \"longitude\": " + fixedText(table.longitude, kAngleDecimals) +
          ", \"meridian\": " + fixedText(table.meridian, kAngleDecimals);
  // A horizontal plate's site gets no declination, and the reclination has a flag of its own, so
  // either key may be absent.
  if (!table.horizontal) {
    json += ", \"declination\": " + fixedText(table.declination, kAngleDecimals);
  }
  if (table.hasReclination) {
    json += ", \"reclination\": " + fixedText(table.reclination, kAngleDecimals);
  }
  json += "},\n";
  json += "  \"plate_frame\": {\"right\": " + unitText(table.frameRight) +
          ", \"up\": " + unitText(table.frameUp) + ", \"normal\": " + unitText(table.frameNormal) +
          "},\n";
  json += std::string("  \"correction\": {\"sun_time\": ") + (table.sunTime ? "true" : "false") +
          ", \"minutes\": " + fixedText(table.correctionMinutes, kAngleDecimals) +
          ", \"hours\": " + fixedText(table.correctionHours, kAngleDecimals) + "},\n";
  // The substyle's direction goes through directionText, as the rows' directions do, so that both
  // wrap alike at a full turn.
  json += "  \"style\": {\"distance\": " + fixedText(table.styleDistanceDegrees, kAngleDecimals) +
          ", \"height\": " + fixedText(table.styleHeightDegrees, kAngleDecimals) +
          ", \"substyle_direction\": " + directionText(table.substyleDirectionDegrees) +
          ", \"substyle_length\": " + coordinate(table.substyleLength) + ", \"point\": [" +
          coordinate(table.stylePoint.x) + ", " + coordinate(table.stylePoint.y) + ", " +
          coordinate(table.stylePoint.z) + "], \"direction\": " + unitText(table.styleDirection) +
          "},\n";
  json += "  \"radius\": " + coordinate(table.radius) + ",\n";
  json += "  \"sheet\": {\"width\": " + coordinate(table.sheet.width) +
          ", \"height\": " + coordinate(table.sheet.height) + "},\n";
  json += "  \"centre\": {\"x\": " + coordinate(table.centre.x) +
          ", \"y\": " + coordinate(table.centre.y) + "},\n";
  // These four can be called whatever the table holds, since the zone and mean time parts return
  // nothing when their flags are off.
  json += correctionJson(table);
  json += zoneJson(table);
  json += faceJson(table);
  json += meanTimeJson(table);
  json += "  \"lines\": [";
  bool firstRow = true;
  for (const LineRow& row : table.rows) {
    // The comma is written before each row but the first, so none trails after the last; with no
    // rows the list is still valid JSON.
    json += firstRow ? "\n    {" : ",\n    {";
    firstRow = false;
    bool first = true;
    for (const RowField& field : kRowFields) {
      if (!shown(field, table)) continue;
      const std::string value = field.text(row);
      // The parentheses around the choice of quotes matter: + binds tighter than ?:, so without
      // them the key would become part of the condition.
      json += std::string(first ? "" : ", ") + "\"" + field.name +
              "\": " + (field.quotedInJson ? "\"" + value + "\"" : value);
      first = false;
    }
    json += "}";
  }
  json += "\n  ]\n}\n";
  return json;
}

// Takes texts as tabulatePlateAsJson returns them and nests them unparsed and without further
// indentation. For two faces, the first loses its final newline and gets a comma and a newline,
// the second just a newline. An empty list gives an empty "faces" array.
std::string facesAsJson(const std::vector<std::string>& faces) {
  std::string json = "{\n\"faces\": [\n";
  for (std::size_t i = 0; i < faces.size(); ++i) {
    // Each face's table ends in a newline, which the list's comma follows.
    json += faces[i].substr(0, faces[i].size() - 1) + (i + 1 < faces.size() ? ",\n" : "\n");
  }
  return json + "]\n}\n";
}
