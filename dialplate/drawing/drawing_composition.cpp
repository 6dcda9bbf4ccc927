// Plate drawing: the hour lines, labels, header, gnomon and scales as records.
#include "drawing_composition.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "correction_chart.h"
#include "decimal_text.h"
#include "face_drawing.h"
#include "free_space.h"
#include "gnomon_drawing.h"
#include "mean_time_drawing.h"
#include "mounting_guides.h"
#include "plane_words.h"
#include "sheet_plan.h"
#include "style_support.h"
#include "text_measures.h"
#include "text_placement.h"
#include "time_units.h"

namespace {

constexpr long double kWholeHourStroke = 0.5L;
constexpr long double kPartHourStroke = 0.2L;
constexpr long double kSubstyleStroke = 0.3L;
constexpr long double kOutlineStroke = 0.3L;
// mm between the face's outline and a text within it.
constexpr long double kOutlineClearance = kOutlineRoom;
// mm below the dial's part in which a face's label may stand (a line's label
// past the part's bottom), held by a tab of the outline.
constexpr long double kLabelRoomBelow = 20.0L;
// Between the gnomon's label and the check cross's upright arm.
constexpr long double kCrossClearance = 1.5L;
// mm between an hour's label set beside its line and the line.
constexpr long double kLabelAside = 1.0L;
// mm beyond its first place that an hour's label may move out along its line.
constexpr long double kLabelReach = 40.0L;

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
  auto addCandidate = [&](Point at) {
    std::vector<DrawingElement> texts{textElement("hour-label", at, TextAnchor::middle, hour)};
    if (request.dial.summerTime) texts.push_back(summerLabel(texts[0], minutes));
    candidates.push_back(std::move(texts));
  };
  const std::vector<Point> places = placesAlongRay(first, out, kLabelReach);
  for (const Point& at : places) addCandidate(at);
  // Where a line runs on past its end (the substyle beyond the noon line),
  // beside it: the label's half width and a gap to either side.
  const long double aside = textWidth(hour, kTextSize) / 2.0L + kLabelAside;
  for (const Point& at : places) {
    for (const long double side : {1.0L, -1.0L}) {
      addCandidate({at.x - side * aside * out.y, at.y + side * aside * out.x});
    }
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
                  const GnomonCut& cut, PlateDrawing& drawing) {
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
  // As far as the style reaches: the gnomon's base.
  DrawingElement substyle =
      cut.upright || face.styleHeight > 0.0L
          ? lineElement("substyle", face.substyleStart, face.substyleEnd, kSubstyleStroke)
          : lineElement("substyle", cut.plateStart, cut.plateEnd, kSubstyleStroke);
  substyle.dashed = true;
  drawing.elements.push_back(std::move(substyle));
  addBodyShadows(face, drawing);
  addFootprint(cut, drawing);
  // The centre's word before FOOT's, which then keeps clear of its cross.
  addDialCentre(face, drawing);
  addNodusFoot(request, face, drawing);
  addHourLabels(request, geometry, face, drawing);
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

// Where the row's label sends the maker for a triangle the dial's sheet has no room for.
std::string elsewhereText(const PlateRequest& request, const GnomonCut& cut) {
  const OutputRequest& output = request.output;
  // The same words in every format that gives it a sheet (a PDF's pages, --gnomon-sheet's file).
  if (output.format == PlateFormat::pdf || output.gnomonSheetPath != nullptr) {
    return "Gnomon: full size on a sheet of its own";
  }
  return "Gnomon: base " + twoDecimals(cut.styleLength) + " mm, " + twoDecimals(cut.angleDegrees) +
         " degrees at ROOT; --gnomon-sheet";
}

constexpr const char* kGnomonHereText = "Gnomon: cut out the full-size triangle on this sheet";

void addGnomon(const PlateRequest& request, const PlateGeometry& geometry,
               const PlateLayout& layout, const DialFace& face, const GnomonCut& cut,
               PlateDrawing& drawing) {
  if (face.styleHeight > 0.0L) {
    addStyleSupport(request, layout, face, drawing);
    return;
  }
  if (layout.uprightStyle) {
    drawing.elements.push_back(elementOf(ElementShape::polygon, "gnomon",
                                         {layout.gnomonRoot, face.gnomonFoot, face.gnomonTip},
                                         kOutlineStroke));
  }
  const std::string text =
      layout.uprightStyle ? "Gnomon: a rod " + twoDecimals(layout.gnomonRoot.y - face.gnomonTip.y) +
                                " mm tall, upright (" + twoDecimals(geometry.styleHeightDegrees) +
                                " degrees) at the dial centre"
                          : elsewhereText(request, cut);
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

// Whether the drawing holds an element of each role.
bool holdsRoles(const PlateDrawing& drawing, std::initializer_list<std::string_view> roles) {
  for (const std::string_view role : roles) {
    bool found = false;
    for (const DrawingElement& element : drawing.elements) found = found || role == element.role;
    if (!found) return false;
  }
  return true;
}

// The triangle where it finds room on the sheet, the row's label then saying so.
void placeGnomonOnSheet(const GnomonCut& cut, PlateDrawing& drawing) {
  if (cut.upright || !placeGnomon(cut, drawing)) return;
  for (DrawingElement& element : drawing.elements) {
    if (element.shape != ElementShape::text || std::string(element.role) != "gnomon-label") {
      continue;
    }
    // No longer than the text it replaces, so it stays in the box the rest kept clear of.
    element.text = kGnomonHereText;
    element.textSize = fittedTextSize(element.text, kTextSize, element.textRoom);
  }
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

void addScales(const PlateLayout& layout, PlateDrawing& drawing) {
  addScaleBar(layout.scaleBarStart, drawing);
  addCheckCross(layout.crossCentre, drawing);
}

// Texts of the sheet's own, not of the face: they may stand off the plate.
bool isSheetText(std::string_view role) {
  return role == "site" || role == "gnomon-label" || role == "gnomon-note" ||
         role == "cross-label" || role == "scale-label" || role == "date-note" ||
         role == "left-out-note";
}

Box boxOfPoints(const std::vector<Point>& points) {
  Box box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point p : points) box = widenedToHold(box, p);
  return box;
}

bool overlaps(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

Box boxOfElement(const DrawingElement& element) {
  return element.shape == ElementShape::text ? textBoxOf(element) : boxOfPoints(element.points);
}

// A part of the plate below the face's box: a tab of the outline round a
// label or the chart that stands past the dial's part's bottom.
struct Tab {
  long double left, right, bottom;
};

// The outline's corners: the box, with the tabs below its bottom edge (those
// that overlap taken as one) and one above its top.
std::vector<Point> outlineWithTabs(const Box& box, std::vector<Tab> tabs, const Tab* above) {
  std::vector<Point> points{{box.left, box.top}};
  if (above != nullptr) {
    points.insert(points.end(), {{above->left, box.top},
                                 {above->left, above->bottom},
                                 {above->right, above->bottom},
                                 {above->right, box.top}});
  }
  points.insert(points.end(), {{box.right, box.top}, {box.right, box.bottom}});
  std::sort(tabs.begin(), tabs.end(), [](const Tab& a, const Tab& b) { return a.left > b.left; });
  std::vector<Tab> merged;
  for (const Tab& tab : tabs) {
    if (!merged.empty() && tab.right >= merged.back().left) {
      merged.back().left = fminl(merged.back().left, tab.left);
      merged.back().bottom = fmaxl(merged.back().bottom, tab.bottom);
    } else {
      merged.push_back(tab);
    }
  }
  for (const Tab& tab : merged) {
    const long double right = fminl(tab.right, box.right), left = fmaxl(tab.left, box.left);
    points.insert(
        points.end(),
        {{right, box.bottom}, {right, tab.bottom}, {left, tab.bottom}, {left, box.bottom}});
  }
  points.push_back({box.left, box.bottom});
  return points;
}

// The outline widened to hold, kOutlineClearance inside it, every text the
// face placed (a label moved out along its line, past its line's label
// room) and, with holdChart, a chart that stands on the plate; within the
// dial's part from its top (the header above it) and kPrintEdge of the
// sheet's sides, and down to its bottom, with a tab round what stands past
// that (the gnomon's row below), so that cutting the plate out cuts through
// none of them.
std::vector<Point> outlineHolding(const std::vector<Point>& outline, const Box& area,
                                  const PlateDrawing& drawing, bool holdChart) {
  if (outline.empty()) return outline;
  Box box = boxOfPoints(outline);
  std::vector<Tab> tabs;
  auto hold = [&](const Box& b) {
    const Box wide{b.left - kOutlineClearance, b.top - kOutlineClearance,
                   b.right + kOutlineClearance, b.bottom + kOutlineClearance};
    box = widenedToHold(box, {wide.left, wide.top});
    box = widenedToHold(box, {wide.right, fminl(wide.bottom, area.bottom)});
    if (wide.bottom > area.bottom) tabs.push_back({wide.left, wide.right, wide.bottom});
  };
  for (const DrawingElement& element : drawing.elements) {
    if (element.shape != ElementShape::text || isSheetText(element.role)) continue;
    const std::string_view role = element.role;
    if (role.substr(0, 11) == "correction-" || role.substr(0, 6) == "gnomon") continue;
    const Box text = textBoxOf(element);
    if (text.bottom < area.top || text.top > area.bottom + kLabelRoomBelow) continue;
    hold(text);
  }
  const Box sheet{kPrintEdge - kOutlineClearance, area.top,
                  drawing.sheet.width - kPrintEdge + kOutlineClearance, area.bottom};
  box = {fmaxl(box.left, sheet.left), fmaxl(box.top, sheet.top), fminl(box.right, sheet.right),
         fminl(box.bottom, sheet.bottom)};
  if (!holdChart) return outlineWithTabs(box, tabs, nullptr);
  // A chart set on the plate for want of room off it, across the face's
  // border: a tab of the outline round the part beyond it, so that the cut
  // keeps to the chart's own width there.
  bool any = false, onPlate = false;
  Box chart{};
  for (const DrawingElement& element : drawing.elements) {
    if (element.points.empty()) continue;
    if (std::string_view(element.role).substr(0, 11) != "correction-") continue;
    const Box b = boxOfElement(element);
    onPlate = onPlate || overlaps(b, box);
    chart = any ? Box{fminl(chart.left, b.left), fminl(chart.top, b.top),
                      fmaxl(chart.right, b.right), fmaxl(chart.bottom, b.bottom)}
                : b;
    any = true;
  }
  if (!onPlate) return outlineWithTabs(box, tabs, nullptr);
  const Tab tab{chart.left - kOutlineClearance, chart.right + kOutlineClearance,
                chart.bottom + kOutlineClearance};
  const long double top = chart.top - kOutlineClearance;
  if (tab.bottom > box.bottom) tabs.push_back(tab);
  if (top < box.top) {
    const Tab above{fmaxl(tab.left, box.left), fminl(tab.right, box.right), top};
    return outlineWithTabs(box, tabs, &above);
  }
  return outlineWithTabs(box, tabs, nullptr);
}

// The chart and its table in the room the drawing leaves within the outline
// (on the plate, as dials have long carried them), the sheet outside it
// closed off while they look for room; false, the drawing as it was, when
// they find none there.
bool placeChartWithin(const CorrectionYear& year, const std::vector<std::string>& notes,
                      const std::vector<Point>& outline, PlateDrawing& drawing) {
  if (outline.empty()) return false;
  const Box box = boxOfPoints(outline);
  const Sheet sheet = drawing.sheet;
  PlateDrawing within = drawing;
  const std::size_t blockers = within.elements.size();
  for (const Box& band :
       {Box{0.0L, 0.0L, sheet.width, box.top}, Box{0.0L, box.bottom, sheet.width, sheet.height},
        Box{0.0L, box.top, box.left, box.bottom},
        Box{box.right, box.top, sheet.width, box.bottom}}) {
    within.elements.push_back(elementOf(ElementShape::polygon, "room-blocker",
                                        {{band.left, band.top}, {band.right, band.bottom}}, 0.0L));
  }
  addCorrectionChart(year, within, notes);
  if (!holdsRoles(within, {"correction-curve", "correction-table"})) return false;
  within.elements.erase(within.elements.begin() + static_cast<std::ptrdiff_t>(blockers),
                        within.elements.begin() + static_cast<std::ptrdiff_t>(blockers + 4));
  GnomonCut outlined{};
  outlined.faceOutline = outline;
  addFaceOutline(outlined, within);
  drawing = std::move(within);
  return true;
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
                            const PlateLayout& layout, const DialFace& face, const GnomonCut& cut,
                            const CorrectionYear& year) {
  PlateDrawing drawing{layout.sheet, {}, {}};
  // The sheet's fixed parts first, so that the face's labels keep clear of them; drawn
  // after the face, as they always were.
  addHeader(request, geometry, layout, face, drawing);
  addGnomon(request, geometry, layout, face, cut, drawing);
  addScales(layout, drawing);
  fitTexts(drawing);
  const std::size_t fixedParts = drawing.elements.size();
  addHourLines(request, geometry, face, cut, drawing);
  std::rotate(drawing.elements.begin(),
              drawing.elements.begin() + static_cast<std::ptrdiff_t>(fixedParts),
              drawing.elements.end());
  addMissingDatesNote(face, drawing);
  addLeftOutNote(drawing);
  // In the room the rest leaves: the chart and its table outside the face's
  // outline where both fit there, else as they fit (on the plate, as dials
  // have long carried their tables, the outline drawn round them); then the
  // triangle, outside the outline so that cutting the plate out leaves it
  // whole.  A parallel-line dial's support is drawn in the gnomon's row
  // (addStyleSupport).
  if (face.styleHeight > 0.0L) {
    addCorrectionChart(year, drawing, zoneNotes(request));
    return drawing;
  }
  // The plate's cut round the face and every text placed on it.
  GnomonCut widened = cut;
  widened.faceOutline = outlineHolding(cut.faceOutline, face.dialArea, drawing, false);
  PlateDrawing apart = drawing;
  addFaceOutline(widened, apart);
  addCorrectionChart(year, apart, zoneNotes(request));
  if (holdsRoles(apart, {"correction-curve", "correction-table"})) {
    drawing = std::move(apart);
  } else if (!placeChartWithin(year, zoneNotes(request), widened.faceOutline, drawing)) {
    addCorrectionChart(year, drawing, zoneNotes(request));
    widened.faceOutline = outlineHolding(cut.faceOutline, face.dialArea, drawing, true);
  }
  if (!holdsRoles(drawing, {"face-outline"})) addFaceOutline(widened, drawing);
  placeGnomonOnSheet(cut, drawing);
  return drawing;
}

PlateDrawing composeGnomonSheet(const PlateRequest& request, const PlateGeometry& geometry,
                                const GnomonCut& cut, const PlateDrawing& drawing) {
  if (geometry.parallelStyle || cut.upright || holdsGnomon(drawing)) {
    return PlateDrawing{drawing.sheet, {}, {}};
  }
  std::string header[kHeaderLines];
  headerLines(request, geometry, header);
  return gnomonSheetOf(cut, request.sheet.paper, header[0]);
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
