// Dial face drawing: the date curves, the nodus's foot, a thick gnomon's shadow, summer labels.
#include "dial_face_drawing.h"

#include <cmath>

#include "number_text.h"
#include "time_units.h"

namespace {

constexpr long double kDateLineStroke = 0.35L;
constexpr long double kFootStroke = 0.3L;
constexpr long double kFootRadius = 1.5L;
constexpr long double kShadowStroke = 0.15L;
constexpr long double kRungSpacing = 1.5L;  // mm between the rules across the body's shadow
constexpr long double kSmallText = 2.6L;
constexpr long double kLabelRise = 1.2L;  // a curve's label stands this far above its end
// The modulus that wraps a summer hour: one past 23 becomes 0.
constexpr int kHoursPerDay = kMinutesPerDay / kMinutesPerHour;
constexpr int kNoonMinutes = kMinutesPerDay / 2;

std::string twoDecimals(long double value) {
  return formatFixed(value, 0, 2, Precision::extendedWidth).chars;
}

// Linear interpolation: t = 0 gives a and t = 1 gives b. Since t is not clamped, a value outside
// 0..1 lands beyond the segment.
Point between(Point a, Point b, long double t) {
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

long double lengthOf(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The label of a curve at its morning end, running toward the curve's middle
// so that it stays over the dial.
DrawingElement dateLabel(const DateCurvePiece& curve) {
  // The curve must hold at least one point, since front() of an empty vector is undefined.
  const Point end = curve.points.front();
  const Point middle = curve.points[curve.points.size() / 2];
  // A morning end to the right of the middle makes the text end there and run left; otherwise it
  // starts there and runs right. A one-point curve has its end as its middle and takes the start
  // anchor.
  const TextAnchor anchor = end.x > middle.x ? TextAnchor::end : TextAnchor::start;
  DrawingElement label =
      textElement("date-label", {end.x, end.y - kLabelRise}, anchor, curve.label);
  label.textSize = kSmallText;
  label.data.push_back({"declination", twoDecimals(curve.declination)});
  return label;
}

}  // namespace

// Two passes, so that every curve comes before the first label in the element list.
void addDateCurves(const PlateLayout& layout, PlateDrawing& drawing) {
  const std::vector<DateCurvePiece>& curves = layout.face.curves;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    DrawingElement line = elementOf(ElementShape::polyline, "date-line", curves[i].points);
    line.strokeWidth = kDateLineStroke;
    line.data.push_back({"declination", twoDecimals(curves[i].declination)});
    drawing.elements.push_back(std::move(line));
  }
  for (std::size_t i = 0; i < curves.size(); ++i) {
    // One declination may be split into several pieces, and only the first gets a label. Pieces of
    // one declination must therefore be neighbours in the list: 23.44, 23.44, 0 gives labels at
    // indexes 0 and 2. The comparison is exact, so the pieces must carry the same stored value.
    const bool first = i == 0 || curves[i - 1].declination != curves[i].declination;
    if (first) drawing.elements.push_back(dateLabel(curves[i]));
  }
}

void addNodusFoot(const PlateLayout& layout, PlateDrawing& drawing) {
  if (!layout.face.dateLines) return;
  const Point foot = layout.face.nodusFoot;
  DrawingElement circle = elementOf(ElementShape::circle, "nodus-foot", {foot});
  circle.radius = kFootRadius;
  circle.strokeWidth = kFootStroke;
  drawing.elements.push_back(std::move(circle));
  // With a radius of 1.5 mm the word starts 2.3 mm right of the foot, so 0.8 mm clear of the
  // circle, and its baseline is 1 mm higher, as y grows down the page.
  DrawingElement word = textElement("nodus-label", {foot.x + kFootRadius + 0.8L, foot.y - 1.0L},
                                    TextAnchor::start, "FOOT");
  word.textSize = kSmallText;
  drawing.elements.push_back(std::move(word));
}

// Each band must have its four corners in order round the outline, because the rules are stepped
// along the two sides named below. Each band becomes its own group, and the begin and end elements
// must stay paired.
void addBodyShadows(const PlateLayout& layout, PlateDrawing& drawing) {
  for (const std::vector<Point>& band : layout.face.bodyShadows) {
    DrawingElement group = elementOf(ElementShape::beginGroup, "gnomon-shadow", {});
    drawing.elements.push_back(std::move(group));
    DrawingElement outline = elementOf(ElementShape::polygon, "gnomon-shadow", band);
    outline.strokeWidth = kShadowStroke;
    drawing.elements.push_back(std::move(outline));
    // The band's sides run band[0] -> band[1] and band[3] -> band[2].
    const long double length = fminl(lengthOf(band[0], band[1]), lengthOf(band[3], band[2]));
    // Counted on the shorter side, so that no rule runs past either one. Sides of 10 and 12 mm
    // give 10 / 1.5 = 6, and k runs 1..5, which puts rules at 1.5 to 7.5 mm. A side of zero length
    // gives no rules, so the divisions by length in the loop are never reached.
    const int rungs = static_cast<int>(length / kRungSpacing);
    for (int k = 1; k < rungs; ++k) {
      // Dividing by the side's own length turns millimetres into a fraction of that side, so both
      // ends of a rule lie equally far from band[0] and band[3] even when the sides differ.
      const Point a = between(band[0], band[1], k * kRungSpacing / lengthOf(band[0], band[1]));
      const Point b = between(band[3], band[2], k * kRungSpacing / lengthOf(band[3], band[2]));
      drawing.elements.push_back(lineElement("gnomon-shadow", a, b, kShadowStroke));
    }
    drawing.elements.push_back(elementOf(ElementShape::endGroup, "gnomon-shadow", {}));
  }
}

DrawingElement summerLabel(Point at, int minutes) {
  // Minutes count from noon, so 0 gives 720 / 60 + 1 = 13, and 660 gives 23 + 1 = 24, which wraps
  // to 0. The division drops part hours.
  const int hour = ((kNoonMinutes + minutes) / kMinutesPerHour + 1) % kHoursPerDay;
  DrawingElement label = textElement("summer-label", at, TextAnchor::middle, std::to_string(hour));
  label.textSize = kSmallText;
  label.italic = true;
  label.data.push_back({"minutes", std::to_string(minutes)});
  return label;
}

std::string gnomonNote(const PlateLayout& layout) {
  std::string note;
  if (layout.face.dateLines) {
    note = "TIP is the nodus, " + twoDecimals(layout.face.nodusHeight) +
           " mm above FOOT (circled on the dial)";
  }
  if (layout.face.thickness > 0.0L) {
    // The capital or the semicolon depends on whether the nodus's sentence came first. With
    // neither part the note stays empty.
    note += note.empty() ? "A plate " : "; a plate ";
    note += twoDecimals(layout.face.thickness) + " mm thick, centred on the substyle";
  }
  return note;
}

std::string timeNote(const PlateRequest& request) {
  // Begins with its own separator, because it is meant to be appended to a text that already
  // stands; an empty string then adds nothing. The next two notes follow the same rule.
  return request.summerTime ? "; small italic labels: summer time" : "";
}

std::string styleNote(const PlateLayout& layout) {
  return layout.face.dateLines ? "; date lines: the nodus's shadow" : "";
}

std::string viewNote(const PlateLayout& layout) {
  return layout.face.centreOnSheet ? "" : "; the dial centre lies off the sheet";
}
