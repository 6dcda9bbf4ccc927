// Plate texts: the SVG drawing and the CSV and JSON tables of its lines.
#include "plate_text.h"

#include "number_text.h"
#include "time_units.h"

namespace {

constexpr int kCoordinateDecimals = 3;
constexpr int kAngleDecimals = 6;
constexpr int kTableAngleDecimals = 10;
constexpr int kNoonMinutes = kMinutesPerDay / 2;
// In millimetres, like all lengths here, because the drawing's user unit is one millimetre.
constexpr long double kLabelDistance = 5.0L;  // beyond a line's end
constexpr long double kTextLineHeight = 5.0L;

// Coordinates and angles in the drawing and in both tables are converted here, so equal values
// read the same in all three.
std::string fixedText(long double value, int decimals) {
  return formatFixed(value, 0, decimals, Precision::extendedWidth).chars;
}

std::string coordinate(long double value) { return fixedText(value, kCoordinateDecimals); }

std::string twoDecimals(long double value) { return fixedText(value, 2); }

// "07:15" for M = -285: the time of day, 24-hour, of M minutes from noon.
std::string clockText(int minutes) {
  // For -285 this is 435: hour 7, minute 15. The argument must lie from -720 to 719, the minutes
  // of one day around noon; below that the digits would come from negative numbers.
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

// This holds before noon too: the remainder of a negative number is zero exactly when 60 divides
// it, so -240 is a whole hour and -285, with remainder -45, is not.
bool isWholeHour(int minutes) { return minutes % kMinutesPerHour == 0; }

// The extra attributes come right after the class and must bring their own leading blank, as "
// data-minutes=..." does; an empty text adds nothing. The style is a ready piece of attribute
// text, quotes included.
std::string lineElement(const char* cssClass, const std::string& extra, Point from, Point to,
                        const char* style) {
  return std::string("<line class=\"") + cssClass + "\"" + extra + " x1=\"" + coordinate(from.x) +
         "\" y1=\"" + coordinate(from.y) + "\" x2=\"" + coordinate(to.x) + "\" y2=\"" +
         coordinate(to.y) + "\" " + style + "/>\n";
}

// The text goes between the tags as it stands, so callers must pass none of XML's special
// characters, such as < or &. The point is the text's baseline, and the anchor says which end of
// the text, or its middle, lies there.
std::string textElement(const char* cssClass, Point at, const char* anchor,
                        const std::string& text) {
  return std::string("<text class=\"") + cssClass + "\" x=\"" + coordinate(at.x) + "\" y=\"" +
         coordinate(at.y) + "\" text-anchor=\"" + anchor + "\">" + text + "</text>\n";
}

// The form of SVG's points attribute: "x,y x,y x,y". A polygon closes itself, so the first corner
// is not repeated.
std::string points(Point a, Point b, Point c) {
  return coordinate(a.x) + "," + coordinate(a.y) + " " + coordinate(b.x) + "," + coordinate(b.y) +
         " " + coordinate(c.x) + "," + coordinate(c.y);
}

// The drawing and both tables take a line's end from here, which is why the tables' x and y equal
// the x2 and y2 of the drawn line.
Point lineEnd(const PlateRequest& request, const PlateLayout& layout, const PlateLine& line) {
  return pointAlong(request.dial, layout, line.direction, layout.radius);
}

// The compass words of a wall's facing: "S 30.00 W" for declination 30.
std::string facingText(float declination) {
  const long double d = declination;
  // Zero is taken first, as it has neither an east nor a west side; negative zero compares equal
  // and gets the same words.
  if (d == 0.0L) return "due S";
  const long double magnitude = d < 0.0L ? -d : d;
  const char* side = d < 0.0L ? " E" : " W";
  // Up to 90 degrees the angle is counted from south, and beyond that from north, so the number
  // never passes 90 for a declination within 180: 90 gives "S 90.00 W", 120 gives "N 60.00 W" and
  // -120 gives "N 60.00 E".
  if (magnitude <= 90.0L) return "S " + twoDecimals(magnitude) + side;
  return "N " + twoDecimals(180.0L - magnitude) + side;
}

// The five lines of text at the top of the sheet.
void headerLines(const PlateRequest& request, const PlateGeometry& geometry,
                 std::string (&lines)[5]) {
  const DesignSite& site = request.site;
  const bool horizontal = request.dial == DialKind::horizontal;
  lines[0] = horizontal ? "Horizontal sundial"
                        : "Vertical sundial, wall facing " + facingText(request.declination);
  lines[1] = "Latitude " + twoDecimals(site.latitude) + ", longitude " +
             twoDecimals(site.longitude) + ", legal meridian " + twoDecimals(site.legalMeridian) +
             " (degrees, longitudes positive west)";
  // The correction is named only when the lines carry it; for sun time its number would mislead.
  lines[2] = request.sunTime ? "Sun-time lines (no correction)"
                             : "Clock-time lines: correction to shadow " +
                                   twoDecimals(geometry.correction.minutes) + " minutes";
  lines[3] = "Style: SD " + twoDecimals(geometry.styleDistance) + ", SH " +
             twoDecimals(geometry.styleHeight) + " (degrees); substyle dashed";
  // The hemisphere picks the wording for a horizontal dial. Latitude 0 falls on the "south up"
  // side, since the test is strictly greater than zero.
  lines[4] = horizontal ? (site.latitude > 0.0 ? "Seen from above, north up the page"
                                               : "Seen from above, south up the page")
                        : "Seen from in front, the zenith up the page";
}

}  // namespace

// SVG paints in document order, each element over those before it. So the sheet's white ground
// comes first, then the lines, then the labels on top of them.
std::string drawPlate(const PlateRequest& request, const PlateGeometry& geometry,
                      const PlateLayout& layout) {
  // Converted once and used for the root, the view box and the ground, so the three cannot differ
  // by a rounding.
  const std::string width = coordinate(layout.sheet.width);
  const std::string height = coordinate(layout.sheet.height);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The view box has the same numbers as the size in millimetres, which makes one user unit one
  // millimetre. Coordinates, stroke widths and font sizes below rely on that and need no
  // conversion.
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "mm\" height=\"" + height +
         "mm\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  svg += "<title>Sundial template</title>\n";
  svg += "<rect class=\"sheet\" x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height +
         "\" fill=\"white\"/>\n";
  // The texts inherit font, size and fill from this group and set none themselves. The gnomon's
  // polygon has to override the fill, or it would come out solid black.
  svg += "<g font-family=\"sans-serif\" font-size=\"3.5\" fill=\"black\">\n";

  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    const bool whole = isWholeHour(line.minutes);
    // The minutes from noon are attached as data, so a line can be found by its time, as -285 for
    // 07:15. Whole hours get the thicker stroke and the steps between them the thin one.
    svg += lineElement(
        "hour-line", " data-minutes=\"" + std::to_string(line.minutes) + "\"", layout.centre,
        lineEnd(request, layout, line),
        whole ? "stroke=\"black\" stroke-width=\"0.5\"" : "stroke=\"black\" stroke-width=\"0.2\"");
  }
  // The substyle has its own length, which need not be the hour lines' radius, and is dashed to
  // set it apart from them.
  svg += lineElement(
      "substyle", "", layout.centre,
      pointAlong(request.dial, layout, geometry.substyleDirection, layout.substyleLength),
      "stroke=\"black\" stroke-width=\"0.3\" stroke-dasharray=\"2 1\"");
  // A second pass over the same lines, so that every label comes after every line and is not
  // crossed out by a neighbour.
  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    if (!isWholeHour(line.minutes)) continue;
    Point at = pointAlong(request.dial, layout, line.direction, layout.radius + kLabelDistance);
    at.y += 1.2L;  // about half a digit's height, so the label centres on the line
    // The hour on the 24-hour clock, without a leading zero: -240 gives (720 - 240) / 60 = 8, and
    // 0 gives 12.
    svg += textElement("hour-label", at, "middle",
                       std::to_string((kNoonMinutes + line.minutes) / kMinutesPerHour));
  }

  std::string header[5];
  headerLines(request, geometry, header);
  for (int i = 0; i < 5; ++i) {
    // Sheet y grows downward, so each line lies 5 mm below the one before and the fifth 20 mm
    // below the first.
    svg += textElement("site", {layout.textStart.x, layout.textStart.y + i * kTextLineHeight},
                       "start", header[i]);
  }

  // The corners go out in the order root, foot, tip, which is the order the header promises to
  // readers of the file.
  svg += "<polygon class=\"gnomon\" points=\"" +
         points(layout.gnomonRoot, layout.gnomonFoot, layout.gnomonTip) +
         "\" fill=\"none\" stroke=\"black\" stroke-width=\"0.3\"/>\n";
  svg += textElement("gnomon-label", {layout.gnomonRoot.x, layout.gnomonRoot.y + 3.5L}, "start",
                     "Gnomon: cut out; ROOT (" + twoDecimals(geometry.styleHeight) +
                         " degrees) at the dial centre, FOOT on the substyle");

  // The bar's length is a shared constant, but the label below says 100 mm in words; the two must
  // be changed together, since the print is measured against that label.
  const Point barEnd{layout.scaleBarStart.x + kScaleBarLength, layout.scaleBarStart.y};
  svg += lineElement("scale-bar", "", layout.scaleBarStart, barEnd,
                     "stroke=\"black\" stroke-width=\"0.5\"");
  svg += textElement("scale-label", {layout.scaleBarStart.x, layout.scaleBarStart.y - 1.5L},
                     "start", "100 mm: print at 100 % and measure");
  // Each arm is centred on the crossing, so it reaches half its length to either side. The label's
  // "50 mm each" is fixed text and has to agree with the constant.
  const long double half = kCrossArm / 2.0L;
  const Point centre = layout.crossCentre;
  svg += lineElement("check-cross", "", {centre.x - half, centre.y}, {centre.x + half, centre.y},
                     "stroke=\"black\" stroke-width=\"0.3\"");
  svg += lineElement("check-cross", "", {centre.x, centre.y - half}, {centre.x, centre.y + half},
                     "stroke=\"black\" stroke-width=\"0.3\"");
  // Placed just right of the upright arm, a little below its top end, where neither arm runs
  // through it.
  svg +=
      textElement("cross-label", {centre.x + 1.5L, centre.y - half + 3.5L}, "start", "50 mm each");
  svg += "</g>\n</svg>\n";
  return svg;
}

// One row per line in the geometry's order, with the end point found in the same way as for the
// drawing.
std::string tabulatePlateAsCsv(const PlateRequest& request, const PlateGeometry& geometry,
                               const PlateLayout& layout) {
  std::string csv = "minutes,clock,hour_angle,table_angle,direction,x,y\n";
  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    const Point end = lineEnd(request, layout, line);
    csv += std::to_string(line.minutes) + "," + clockText(line.minutes) + "," +
           fixedText(line.hourAngle, kAngleDecimals) + "," +
           fixedText(line.tableAngle, kTableAngleDecimals) + "," +
           fixedText(line.direction, kAngleDecimals) + "," + coordinate(end.x) + "," +
           coordinate(end.y) + "\n";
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
  // The wall's declination joins the site only for a vertical dial; a horizontal one has no such
  // key.
  if (!horizontal) json += ", \"declination\": " + fixedText(request.declination, kAngleDecimals);
  json += "},\n";
  json += std::string("  \"correction\": {\"sun_time\": ") + (request.sunTime ? "true" : "false") +
          ", \"minutes\": " + fixedText(geometry.correction.minutes, kAngleDecimals) +
          ", \"hours\": " + fixedText(geometry.correction.hours, kAngleDecimals) + "},\n";
  json += "  \"style\": {\"distance\": " + fixedText(geometry.styleDistance, kAngleDecimals) +
          ", \"height\": " + fixedText(geometry.styleHeight, kAngleDecimals) +
          ", \"substyle_direction\": " + fixedText(geometry.substyleDirection, kAngleDecimals) +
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
    // The comma is written before every object but the first, so the array does not end in one,
    // which JSON forbids.
    json += i == 0 ? "\n" : ",\n";
    json += "    {\"minutes\": " + std::to_string(line.minutes) + ", \"clock\": \"" +
            clockText(line.minutes) +
            "\", \"hour_angle\": " + fixedText(line.hourAngle, kAngleDecimals) +
            ", \"table_angle\": " + fixedText(line.tableAngle, kTableAngleDecimals) +
            ", \"direction\": " + fixedText(line.direction, kAngleDecimals) +
            ", \"x\": " + coordinate(end.x) + ", \"y\": " + coordinate(end.y) + "}";
  }
  // "lines" is the last member, so the closing brace follows without a comma. A new member belongs
  // before it.
  json += "\n  ]\n}\n";
  return json;
}
