// Plate drawing: the hour lines, labels, header, gnomon and scales as records.
#include "plate_drawing.h"

#include <cmath>

#include "number_text.h"
#include "text_fit.h"
#include "time_units.h"

namespace {

// Composes a plate's drawing as a flat list of elements from an already computed geometry and
// layout. Each add function appends its part to the same PlateDrawing, and the order of the calls
// is the order of the elements. Texts that must fit a width carry a textRoom, which a last pass
// uses to set their size and sheetWidthNeeded uses to tell how wide the sheet would have to be.
// Lengths are in millimetres with y growing down the page.
constexpr long double kWholeHourStroke = 0.5L;
constexpr long double kPartHourStroke = 0.2L;
constexpr long double kSubstyleStroke = 0.3L;
constexpr long double kOutlineStroke = 0.3L;
constexpr long double kScaleBarStroke = 0.5L;
constexpr long double kLabelDistance = 5.0L;  // beyond a line's end
constexpr long double kTextLineHeight = 5.0L;
// About half a digit's height, so that an hour label centres on its line.
constexpr long double kLabelDrop = 1.2L;
constexpr int kNoonMinutes = kMinutesPerDay / 2;
// Sizes the header array and bounds the loop that places it, so headerLines must fill exactly this
// many entries.
constexpr int kHeaderLines = 5;
// Between the gnomon's label and the check cross's upright arm.
constexpr long double kCrossClearance = 1.5L;
constexpr long double kScaleLabelRise = 1.5L;  // the scale bar's label above it

std::string twoDecimals(long double value) {
  return formatFixed(value, 0, 2, Precision::extendedWidth).chars;
}

// Holds for times before noon too: -120 leaves remainder 0, while -90 leaves -30 and is a part
// hour.
bool isWholeHour(int minutes) { return minutes % kMinutesPerHour == 0; }

// Sets only what the shapes have in common; the other fields keep the record's defaults until a
// caller changes them.
DrawingElement elementOf(ElementShape shape, const char* role, std::vector<Point> points) {
  DrawingElement element;
  element.shape = shape;
  element.role = role;
  element.points = std::move(points);
  return element;
}

DrawingElement lineElement(const char* role, Point from, Point to, long double strokeWidth) {
  DrawingElement element = elementOf(ElementShape::line, role, {from, to});
  element.strokeWidth = strokeWidth;
  return element;
}

// Gives the text no room of its own: a caller that wants it fitted must set textRoom afterwards.
DrawingElement textElement(const char* role, Point at, TextAnchor anchor, std::string text) {
  DrawingElement element = elementOf(ElementShape::text, role, {at});
  element.anchor = anchor;
  element.text = std::move(text);
  return element;
}

// The compass words of a wall's facing: "S 30.00 W" for declination 30.
std::string facingText(float declination) {
  // Positive declinations face west and negative ones east. Up to 90 the angle is counted from
  // south, beyond that from north: -45 gives "S 45.00 E" and 120 gives "N 60.00 W".
  const long double d = declination;
  if (d == 0.0L) return "due S";
  const long double magnitude = d < 0.0L ? -d : d;
  const char* side = d < 0.0L ? " E" : " W";
  if (magnitude <= 90.0L) return "S " + twoDecimals(magnitude) + side;
  return "N " + twoDecimals(180.0L - magnitude) + side;
}

// The lines of text at the top of the sheet.
void headerLines(const PlateRequest& request, const PlateGeometry& geometry,
                 std::string (&lines)[kHeaderLines]) {
  const DesignSite& site = request.site;
  const bool horizontal = request.dial == DialKind::horizontal;
  lines[0] = horizontal ? "Horizontal sundial"
                        : "Vertical sundial, wall facing " + facingText(request.declination);
  lines[1] = "Latitude " + twoDecimals(site.latitude) + ", longitude " +
             twoDecimals(site.longitude) + ", legal meridian " + twoDecimals(site.legalMeridian) +
             " (degrees, longitudes positive west)";
  // The correction is printed only for clock-time lines, since sun-time lines have none.
  lines[2] = request.sunTime ? "Sun-time lines (no correction)"
                             : "Clock-time lines: correction to shadow " +
                                   twoDecimals(geometry.correction.minutes) + " minutes";
  lines[3] = "Style: SD " + twoDecimals(geometry.styleDistance) + ", SH " +
             twoDecimals(geometry.styleHeight) + " (degrees); substyle dashed";
  // A latitude of exactly zero takes the south-up wording, as the test is for strictly positive.
  lines[4] = horizontal ? (site.latitude > 0.0 ? "Seen from above, north up the page"
                                               : "Seen from above, south up the page")
                        : "Seen from in front, the zenith up the page";
}

// Goes through the lines twice, with the substyle between, so that the labels come after all the
// lines and are painted over them.
void addHourLines(const PlateRequest& request, const PlateGeometry& geometry,
                  const PlateLayout& layout, PlateDrawing& drawing) {
  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    DrawingElement element = lineElement(
        "hour-line", layout.centre, pointAlong(request.dial, layout, line.direction, layout.radius),
        isWholeHour(line.minutes) ? kWholeHourStroke : kPartHourStroke);
    // Keeps the line's signed minutes from noon in the output, also for part hours, which get no
    // label.
    element.data.push_back({"minutes", std::to_string(line.minutes)});
    drawing.elements.push_back(std::move(element));
  }
  DrawingElement substyle = lineElement(
      "substyle", layout.centre,
      pointAlong(request.dial, layout, geometry.substyleDirection, layout.substyleLength),
      kSubstyleStroke);
  substyle.dashed = true;
  drawing.elements.push_back(std::move(substyle));
  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    if (!isWholeHour(line.minutes)) continue;
    // Measured along the line's own direction, so the label stands the same distance beyond the
    // line's end at each angle.
    Point at = pointAlong(request.dial, layout, line.direction, layout.radius + kLabelDistance);
    // Adding moves the baseline down, because y grows down the page.
    at.y += kLabelDrop;
    drawing.elements.push_back(
        textElement("hour-label", at, TextAnchor::middle,
                    std::to_string((kNoonMinutes + line.minutes) / kMinutesPerHour)));
  }
}

void addHeader(const PlateRequest& request, const PlateGeometry& geometry,
               const PlateLayout& layout, PlateDrawing& drawing) {
  std::string header[kHeaderLines];
  headerLines(request, geometry, header);
  for (int i = 0; i < kHeaderLines; ++i) {
    // Baselines are 5 mm apart, so the fifth line stands 20 mm below the first.
    DrawingElement line =
        textElement("site", {layout.textStart.x, layout.textStart.y + i * kTextLineHeight},
                    TextAnchor::start, header[i]);
    // From the text's start to the right margin; a longer line is made smaller by fitTexts.
    line.textRoom = layout.sheet.width - kMargin - layout.textStart.x;
    drawing.elements.push_back(std::move(line));
  }
}

// Draws the gnomon as a triangle of root, foot and tip, with a label that depends on whether the
// style is upright.
void addGnomon(const PlateGeometry& geometry, const PlateLayout& layout, PlateDrawing& drawing) {
  DrawingElement gnomon = elementOf(ElementShape::polygon, "gnomon",
                                    {layout.gnomonRoot, layout.gnomonFoot, layout.gnomonTip});
  gnomon.strokeWidth = kOutlineStroke;
  drawing.elements.push_back(std::move(gnomon));
  const std::string text = layout.uprightStyle
                               ? "Gnomon: a rod " +
                                     twoDecimals(layout.gnomonRoot.y - layout.gnomonTip.y) +
                                     " mm tall, upright (" + twoDecimals(geometry.styleHeight) +
                                     " degrees) at the dial centre"
                               : "Gnomon: cut out; ROOT (" + twoDecimals(geometry.styleHeight) +
                                     " degrees) at the dial centre, FOOT on the substyle";
  // One text size below the root, so that the letters hang under the gnomon instead of crossing
  // it.
  DrawingElement label =
      textElement("gnomon-label", {layout.gnomonRoot.x, layout.gnomonRoot.y + kTextSize},
                  TextAnchor::start, text);
  // The label may run up to 1.5 mm short of the cross's upright arm: with the root at x = 20 and
  // the cross at x = 120 it has 98.5 mm.
  label.textRoom = layout.crossCentre.x - kCrossClearance - layout.gnomonRoot.x;
  drawing.elements.push_back(std::move(label));
}

void addScales(const PlateLayout& layout, PlateDrawing& drawing) {
  addScaleBar(layout.scaleBarStart, drawing);
  // Each arm reaches half its length to both sides of the centre, so kCrossArm is the full length
  // and must agree with the "50 mm each" label.
  const long double half = kCrossArm / 2.0L;
  const Point centre = layout.crossCentre;
  drawing.elements.push_back(lineElement("check-cross", {centre.x - half, centre.y},
                                         {centre.x + half, centre.y}, kOutlineStroke));
  drawing.elements.push_back(lineElement("check-cross", {centre.x, centre.y - half},
                                         {centre.x, centre.y + half}, kOutlineStroke));
  // Set to the right of the upright arm and one text size below its top, clear of the level arm's
  // line.
  drawing.elements.push_back(textElement("cross-label",
                                         {centre.x + 1.5L, centre.y - half + kTextSize},
                                         TextAnchor::start, "50 mm each"));
}

// The one test for texts that take part in fitting, shared by fitTexts and sheetWidthNeeded so
// that both consider the same ones. A room of zero or less leaves the text out.
bool hasRoom(const DrawingElement& element) {
  return element.shape == ElementShape::text && element.textRoom > 0.0L;
}

void fitTexts(PlateDrawing& drawing) {
  for (DrawingElement& element : drawing.elements) {
    if (hasRoom(element)) {
      // The present size goes in as the starting size and the result replaces it, which is what
      // the writers then draw.
      element.textSize = fittedTextSize(element.text, element.textSize, element.textRoom);
    }
  }
}

}  // namespace

// Stands outside the unnamed namespace so that other code can put the same bar on its own drawing.
// It only appends; the label's "100 mm" must agree with kScaleBarLength.
void addScaleBar(Point start, PlateDrawing& drawing) {
  const Point end{start.x + kScaleBarLength, start.y};
  drawing.elements.push_back(lineElement("scale-bar", start, end, kScaleBarStroke));
  drawing.elements.push_back(textElement("scale-label", {start.x, start.y - kScaleLabelRise},
                                         TextAnchor::start,
                                         "100 mm: print at actual size (100 %) and measure"));
}

PlateDrawing composeDrawing(const PlateRequest& request, const PlateGeometry& geometry,
                            const PlateLayout& layout) {
  PlateDrawing drawing{layout.sheet, {}};
  addHourLines(request, geometry, layout, drawing);
  addHeader(request, geometry, layout, drawing);
  addGnomon(geometry, layout, drawing);
  addScales(layout, drawing);
  // Must come after the add functions, because it sees only the elements already in the list.
  fitTexts(drawing);
  return drawing;
}

// Works from each text and its room, not from its fitted size, so the answer still holds after
// composeDrawing has fitted the texts.
long double sheetWidthNeeded(const PlateDrawing& drawing) {
  long double needed = drawing.sheet.width;
  for (const DrawingElement& element : drawing.elements) {
    if (hasRoom(element)) {
      // Takes the largest need, not the sum, because each text has its own room: on a 210 mm
      // sheet, shortfalls of 4 and 7 mm give 217. Starting from the present width means the result
      // is never narrower.
      needed = fmaxl(needed, drawing.sheet.width + roomShortfall(element.text, element.textRoom));
    }
  }
  return needed;
}
