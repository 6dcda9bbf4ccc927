// Plate drawing: the hour lines, labels, header, gnomon and scales as records.
#include "drawing_composition.h"

#include <cmath>

#include "correction_chart.h"
#include "decimal_text.h"
#include "face_drawing.h"
#include "mean_time_drawing.h"
#include "mounting_guides.h"
#include "plane_words.h"
#include "sheet_plan.h"
#include "style_support.h"
#include "text_measures.h"
#include "time_units.h"

namespace {

constexpr long double kWholeHourStroke = 0.5L;
constexpr long double kPartHourStroke = 0.2L;
constexpr long double kSubstyleStroke = 0.3L;
constexpr long double kOutlineStroke = 0.3L;
// Between the gnomon's label and the check cross's upright arm.
constexpr long double kCrossClearance = 1.5L;

bool isWholeHour(int minutes) { return minutes % kMinutesPerHour == 0; }

// The lines of text at the top of the sheet.
void headerLines(const PlateRequest& request, const PlateGeometry& geometry,
                 std::string (&lines)[kHeaderLines]) {
  const DesignSite& site = request.site;
  const bool horizontal = request.dial.kind == DialKind::horizontal;
  const bool planar = request.dial.kind == DialKind::planar;
  lines[0] = horizontal ? "Horizontal sundial"
             : planar   ? planeTitle(request.dial)
                        : "Vertical sundial, wall facing " + facingText(request.dial.declination);
  lines[1] = "Latitude " + twoDecimals(site.latitude) + ", longitude " +
             twoDecimals(site.longitude) + ", legal meridian " + twoDecimals(site.legalMeridian) +
             " (degrees, longitudes positive west)";
  lines[2] = request.dial.sunTime ? "Sun-time lines (no correction)"
                                  : "Clock-time lines: correction to shadow " +
                                        twoDecimals(geometry.correction.minutes) + " minutes";
  lines[3] = "Style: SD " + twoDecimals(geometry.styleDistanceDegrees) + ", SH " +
             twoDecimals(geometry.styleHeightDegrees) + " (degrees); substyle dashed";
  lines[4] = horizontal ? (site.latitude > 0.0 ? "Seen from above, north up the page"
                                               : "Seen from above, south up the page")
             : planar   ? planeSetting(request.dial, geometry.sky)
                        : "Seen from in front, the zenith up the page";
}

// Where a line's label goes: kLabelDistance (and more) beyond the end of
// its segments, from their centre (the dial centre when a line is drawn
// from both faces of a thick gnomon); false for a line not drawn.
bool labelPointOf(const PlateRequest& request, const PlateGeometry& geometry, const DialFace& face,
                  int line, long double beyond, Point& at) {
  int count = 0;
  Point centre{0.0L, 0.0L};
  long double end = 0.0L;
  for (const HourSegment& segment : face.segments) {
    if (segment.line != line) continue;
    centre = count == 0 ? segment.centre : face.centre;
    end = count == 0 ? segment.end : fmaxl(end, segment.end);
    ++count;
  }
  if (count == 0) return false;
  at = pointAlong(request.dial.kind, centre, geometry.lines[line].directionDegrees, end + beyond);
  at.y += kLabelDrop;
  return true;
}

void addHourLines(const PlateRequest& request, const PlateGeometry& geometry, const DialFace& face,
                  PlateDrawing& drawing) {
  const std::size_t beneath = drawing.elements.size();
  for (const HourSegment& segment : face.segments) {
    const PlateLine& line = geometry.lines[segment.line];
    DrawingElement element =
        lineElement("hour-line", segment.from, segment.to,
                    isWholeHour(line.minutes) ? kWholeHourStroke : kPartHourStroke);
    element.data.push_back({"minutes", std::to_string(line.minutes)});
    if (!isWholeHour(line.minutes)) element.data.push_back({"tick", "1"});
    drawing.elements.push_back(std::move(element));
  }
  addDateCurves(face, drawing);
  addMeanTimeCurves(face, drawing);
  DrawingElement substyle =
      lineElement("substyle", face.substyleStart, face.substyleEnd, kSubstyleStroke);
  substyle.dashed = true;
  drawing.elements.push_back(std::move(substyle));
  addNodusFoot(request, face, drawing);
  addBodyShadows(face, drawing);
  addDialCentre(face, drawing);
  for (int i = 0; i < geometry.lineCount; ++i) {
    const PlateLine& line = geometry.lines[i];
    Point at{};
    if (!isWholeHour(line.minutes) || !labelPointOf(request, geometry, face, i, kLabelDistance, at))
      continue;
    DrawingElement label =
        textElement("hour-label", at, TextAnchor::middle,
                    std::to_string((kNoonMinutes + line.minutes) / kMinutesPerHour));
    drawing.elements.push_back(std::move(label));
    if (request.dial.summerTime) {
      DrawingElement summer = summerLabel(drawing.elements.back(), line.minutes);
      drawing.elements.push_back(std::move(summer));
    }
  }
  addDateLabels(face, drawing);
  addMeanTimeLabels(face, drawing);
  addMountingGuides(request, geometry.sky, face, beneath, drawing);
}

void addHeader(const PlateRequest& request, const PlateGeometry& geometry,
               const PlateLayout& layout, const DialFace& face, PlateDrawing& drawing) {
  std::string header[kHeaderLines];
  headerLines(request, geometry, header);
  header[2] += timeNote(request);
  header[2] += meanTimeNote(request);
  if (face.styleHeight > 0.0L) header[3] = styleLine(face);
  header[3] += styleNote(request);
  header[4] += viewNote(face);
  for (int i = 0; i < kHeaderLines; ++i) {
    DrawingElement line =
        textElement("site", {layout.textStart.x, layout.textStart.y + i * kTextLineHeight},
                    TextAnchor::start, header[i]);
    line.textRoom = layout.sheet.width - kMargin - layout.textStart.x;
    drawing.elements.push_back(std::move(line));
  }
}

void addGnomon(const PlateRequest& request, const PlateGeometry& geometry,
               const PlateLayout& layout, const DialFace& face, PlateDrawing& drawing) {
  if (face.styleHeight > 0.0L) {
    addStyleSupport(request, layout, face, drawing);
    return;
  }
  drawing.elements.push_back(elementOf(ElementShape::polygon, "gnomon",
                                       {layout.gnomonRoot, face.gnomonFoot, face.gnomonTip},
                                       kOutlineStroke));
  const std::string onPlate = face.centreOnSheet ? "at the dial centre, FOOT on the substyle"
                                                 : "toward the dial centre, FOOT on its circle";
  const std::string text =
      layout.uprightStyle ? "Gnomon: a rod " + twoDecimals(layout.gnomonRoot.y - face.gnomonTip.y) +
                                " mm tall, upright (" + twoDecimals(geometry.styleHeightDegrees) +
                                " degrees) at the dial centre"
                          : "Gnomon: cut out; ROOT (" + twoDecimals(geometry.styleHeightDegrees) +
                                " degrees) " + onPlate;
  DrawingElement label =
      textElement("gnomon-label", {layout.gnomonRoot.x, layout.gnomonRoot.y + kTextSize},
                  TextAnchor::start, text);
  label.textRoom = layout.crossCentre.x - kCrossClearance - layout.gnomonRoot.x;
  drawing.elements.push_back(std::move(label));
  const std::string note = gnomonNote(request, face);
  if (note.empty()) return;
  DrawingElement second = textElement(
      "gnomon-note", {layout.gnomonRoot.x, layout.gnomonRoot.y + kTextSize + kTextLineHeight},
      TextAnchor::start, note);
  second.textRoom = layout.crossCentre.x - kCrossClearance - layout.gnomonRoot.x;
  drawing.elements.push_back(std::move(second));
}

void addScales(const PlateLayout& layout, PlateDrawing& drawing) {
  addScaleBar(layout.scaleBarStart, drawing);
  const long double half = kCrossArm / 2.0L;
  const Point centre = layout.crossCentre;
  drawing.elements.push_back(lineElement("check-cross", {centre.x - half, centre.y},
                                         {centre.x + half, centre.y}, kOutlineStroke));
  drawing.elements.push_back(lineElement("check-cross", {centre.x, centre.y - half},
                                         {centre.x, centre.y + half}, kOutlineStroke));
  drawing.elements.push_back(textElement("cross-label",
                                         {centre.x + 1.5L, centre.y - half + kTextSize},
                                         TextAnchor::start, "50 mm each"));
}

bool hasRoom(const DrawingElement& element) {
  return element.shape == ElementShape::text && element.textRoom > 0.0L;
}

void fitTexts(PlateDrawing& drawing) {
  for (DrawingElement& element : drawing.elements) {
    if (hasRoom(element)) {
      element.textSize = fittedTextSize(element.text, element.textSize, element.textRoom);
    }
  }
}

}  // namespace

PlateDrawing composeDrawing(const PlateRequest& request, const PlateGeometry& geometry,
                            const PlateLayout& layout, const DialFace& face,
                            const CorrectionYear& year) {
  PlateDrawing drawing{layout.sheet, {}};
  addHourLines(request, geometry, face, drawing);
  addHeader(request, geometry, layout, face, drawing);
  addGnomon(request, geometry, layout, face, drawing);
  addScales(layout, drawing);
  addMissingDatesNote(face, drawing);
  fitTexts(drawing);
  // Last, in the room the rest leaves.
  addCorrectionChart(year, drawing, zoneNotes(request));
  return drawing;
}

long double sheetWidthNeeded(const PlateDrawing& drawing) {
  long double needed = drawing.sheet.width;
  for (const DrawingElement& element : drawing.elements) {
    if (hasRoom(element)) {
      needed = fmaxl(needed, drawing.sheet.width + roomShortfall(element.text, element.textRoom));
    }
  }
  return needed;
}

std::string narrowSheetMessage(long double needed) {
  return "--paper: the sheet is too narrow for the template's text: it needs a width of " +
         std::to_string(static_cast<long long>(ceill(needed))) + " mm or more";
}
