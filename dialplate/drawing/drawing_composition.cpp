// Plate drawing: the hour lines, labels, header, gnomon and scales as records.
#include "drawing_composition.h"

#include <algorithm>
#include <cmath>

#include "correction_chart.h"
#include "decimal_text.h"
#include "face_drawing.h"
#include "free_space.h"
#include "mounting_guides.h"
#include "sheet_plan.h"
#include "text_measures.h"
#include "text_placement.h"
#include "time_units.h"

namespace {

constexpr long double kWholeHourStroke = 0.5L;
constexpr long double kPartHourStroke = 0.2L;
constexpr long double kSubstyleStroke = 0.3L;
constexpr long double kOutlineStroke = 0.3L;
// Between the gnomon's label and the check cross's upright arm.
constexpr long double kCrossClearance = 1.5L;
// mm between a check cross set where the face leaves room and what is drawn round it.
constexpr long double kCrossRoomClearance = 2.0L;
// mm beyond its first place that an hour's label may move out along its line.
constexpr long double kLabelReach = 40.0L;

bool isWholeHour(int minutes) { return minutes % kMinutesPerHour == 0; }

// The compass words of a wall's facing: "S 30.00 W" for declination 30,
// "due N" for 180 or -180.
std::string facingText(float declination) {
  const long double d = declination;
  if (d == 0.0L) return "due S";
  const long double magnitude = d < 0.0L ? -d : d;
  if (magnitude == kHalfTurn) return "due N";
  const char* side = d < 0.0L ? " E" : " W";
  if (magnitude <= kRightAngle) return "S " + twoDecimals(magnitude) + side;
  return "N " + twoDecimals(kHalfTurn - magnitude) + side;
}

// The lines of text at the top of the sheet.
void headerLines(const PlateRequest& request, const PlateGeometry& geometry,
                 std::string (&lines)[kHeaderLines]) {
  const DesignSite& site = request.site;
  const bool horizontal = request.dial.kind == DialKind::horizontal;
  lines[0] = horizontal ? "Horizontal sundial"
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

// A whole hour's label (and its summer twin) at the first place out along its line beyond
// its end where no line crosses it and no text lies under it; left out where there is none.
void addHourLabel(const PlateRequest& request, const PlateGeometry& geometry, const DialFace& face,
                  int line, PlateDrawing& drawing) {
  Point first{};
  if (!labelPointOf(request, geometry, face, line, kLabelDistance, first)) return;
  const int minutes = geometry.lines[line].minutes;
  const std::string hour = std::to_string((kNoonMinutes + minutes) / kMinutesPerHour);
  const Point out =
      pointAlong(request.dial.kind, {0.0L, 0.0L}, geometry.lines[line].directionDegrees, 1.0L);
  std::vector<std::vector<DrawingElement>> candidates;
  for (const Point& at : placesAlongRay(first, out, kLabelReach)) {
    std::vector<DrawingElement> texts{textElement("hour-label", at, TextAnchor::middle, hour)};
    if (request.dial.summerTime) texts.push_back(summerLabel(texts[0], minutes));
    candidates.push_back(std::move(texts));
  }
  const int chosen = firstClearPlace(candidates, drawing, textBoundsOf(drawing, face.dialArea));
  if (chosen < 0) {
    leaveOut(hour + " (hour)", drawing);
    return;
  }
  for (DrawingElement& text : candidates[static_cast<std::size_t>(chosen)]) {
    drawing.elements.push_back(std::move(text));
  }
}

// Of two directions (degrees), how far apart, 0 to 180.
long double degreesApart(long double a, long double b) {
  return fabsl(remainderl(a - b, kFullTurn));
}

// The whole hours' labels, placed from the substyle outward (where a low style crowds the
// lines, the labels then climb away from it on either side, each further out than the one
// inside it), and kept in the lines' order among the elements and in the note of those left
// out.
void addHourLabels(const PlateRequest& request, const PlateGeometry& geometry, const DialFace& face,
                   PlateDrawing& drawing) {
  std::vector<int> order;
  for (int i = 0; i < geometry.lineCount; ++i) {
    if (isWholeHour(geometry.lines[i].minutes)) order.push_back(i);
  }
  const long double substyle = geometry.substyleDirectionDegrees;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return degreesApart(geometry.lines[a].directionDegrees, substyle) <
           degreesApart(geometry.lines[b].directionDegrees, substyle);
  });
  const std::size_t first = drawing.elements.size();
  const std::size_t firstLeftOut = drawing.leftOut.size();
  std::vector<std::pair<int, std::vector<DrawingElement>>> placed;
  std::vector<std::pair<int, std::string>> leftOut;
  for (const int line : order) {
    const std::size_t before = drawing.elements.size();
    const std::size_t omitted = drawing.leftOut.size();
    addHourLabel(request, geometry, face, line, drawing);
    placed.push_back(
        {line,
         {drawing.elements.begin() + static_cast<std::ptrdiff_t>(before), drawing.elements.end()}});
    if (drawing.leftOut.size() > omitted) leftOut.push_back({line, drawing.leftOut.back()});
  }
  const auto byLine = [](const auto& x, const auto& y) { return x.first < y.first; };
  std::stable_sort(placed.begin(), placed.end(), byLine);
  std::stable_sort(leftOut.begin(), leftOut.end(), byLine);
  drawing.elements.resize(first);
  for (auto& [line, texts] : placed) {
    for (DrawingElement& text : texts) drawing.elements.push_back(std::move(text));
  }
  drawing.leftOut.resize(firstLeftOut);
  for (auto& [line, what] : leftOut) drawing.leftOut.push_back(std::move(what));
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
  DrawingElement substyle =
      lineElement("substyle", face.substyleStart, face.substyleEnd, kSubstyleStroke);
  substyle.dashed = true;
  drawing.elements.push_back(std::move(substyle));
  addBodyShadows(face, drawing);
  // The centre's word before FOOT's, which then keeps clear of its cross.
  addDialCentre(face, drawing);
  addNodusFoot(request, face, drawing);
  addHourLabels(request, geometry, face, drawing);
  addDateLabels(face, drawing);
  addMountingGuides(request, face, beneath, drawing);
}

void addHeader(const PlateRequest& request, const PlateGeometry& geometry,
               const PlateLayout& layout, const DialFace& face, PlateDrawing& drawing) {
  std::string header[kHeaderLines];
  headerLines(request, geometry, header);
  header[2] += timeNote(request);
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

// The gnomon's words run to the cross's upright arm, or along the whole row that a long
// triangle takes from the cross.
long double gnomonTextRoom(const PlateLayout& layout, const DialFace& face) {
  if (face.crossLeavesRow) return layout.gnomonRowWidth;
  return layout.crossCentre.x - kCrossClearance - layout.gnomonRoot.x;
}

void addGnomon(const PlateRequest& request, const PlateGeometry& geometry,
               const PlateLayout& layout, const DialFace& face, PlateDrawing& drawing) {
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
  label.textRoom = gnomonTextRoom(layout, face);
  drawing.elements.push_back(std::move(label));
  const std::string note = gnomonNote(request, face);
  if (note.empty()) return;
  DrawingElement second = textElement(
      "gnomon-note", {layout.gnomonRoot.x, layout.gnomonRoot.y + kTextSize + kTextLineHeight},
      TextAnchor::start, note);
  second.textRoom = gnomonTextRoom(layout, face);
  drawing.elements.push_back(std::move(second));
}

void addCheckCross(Point centre, PlateDrawing& drawing) {
  const long double half = kCrossArm / 2.0L;
  drawing.elements.push_back(lineElement("check-cross", {centre.x - half, centre.y},
                                         {centre.x + half, centre.y}, kOutlineStroke));
  drawing.elements.push_back(lineElement("check-cross", {centre.x, centre.y - half},
                                         {centre.x, centre.y + half}, kOutlineStroke));
  drawing.elements.push_back(textElement("cross-label",
                                         {centre.x + 1.5L, centre.y - half + kTextSize},
                                         TextAnchor::start, "50 mm each"));
}

void addScales(const PlateLayout& layout, const DialFace& face, PlateDrawing& drawing) {
  addScaleBar(layout.scaleBarStart, drawing);
  if (!face.crossLeavesRow) addCheckCross(layout.crossCentre, drawing);
}

// The cross that a long triangle put out of its row: the lowest room the face leaves it, or
// none and a word in the note of what was left out.
void placeCheckCross(const DialFace& face, PlateDrawing& drawing) {
  if (!face.crossLeavesRow) return;
  Box room{};
  if (!findRoom(drawing, kMargin, kCrossArm, kCrossArm, kCrossRoomClearance, room)) {
    leaveOut("the check cross (measure the scale bar)", drawing);
    return;
  }
  addCheckCross({(room.left + room.right) / 2.0L, (room.top + room.bottom) / 2.0L}, drawing);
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
  PlateDrawing drawing{layout.sheet, {}, {}};
  // The sheet's fixed parts first, so that the face's labels keep clear of them; drawn
  // after the face, as they always were.
  addHeader(request, geometry, layout, face, drawing);
  addGnomon(request, geometry, layout, face, drawing);
  addScales(layout, face, drawing);
  fitTexts(drawing);
  const std::size_t fixedParts = drawing.elements.size();
  addHourLines(request, geometry, face, drawing);
  std::rotate(drawing.elements.begin(),
              drawing.elements.begin() + static_cast<std::ptrdiff_t>(fixedParts),
              drawing.elements.end());
  placeCheckCross(face, drawing);
  addLeftOutNote(drawing);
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
