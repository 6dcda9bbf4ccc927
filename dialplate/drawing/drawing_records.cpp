// Drawing records: an element of a shape, role and points, with the fields the common kinds set.
#include "drawing_records.h"

#include "sheet_sizes.h"

namespace {

constexpr long double kScaleBarStroke = 0.5L;
constexpr long double kScaleLabelRise = 1.5L;  // the scale bar's label above it

}  // namespace

DrawingElement elementOf(ElementShape shape, const char* role, std::vector<Point> points,
                         long double strokeWidth) {
  DrawingElement element;
  element.shape = shape;
  // Only the pointer is kept, so the role's characters must outlive the element, as a string
  // literal's do.
  element.role = role;
  element.points = std::move(points);
  element.strokeWidth = strokeWidth;
  return element;
}

DrawingElement lineElement(const char* role, Point from, Point to, long double strokeWidth) {
  return elementOf(ElementShape::line, role, {from, to}, strokeWidth);
}

DrawingElement textElement(const char* role, Point at, TextAnchor anchor, std::string text) {
  // The stroke is left to its default of 0, since text has none; the size stays kTextSize until a
  // caller changes it.
  DrawingElement element = elementOf(ElementShape::text, role, {at});
  element.anchor = anchor;
  element.text = std::move(text);
  return element;
}

// Appends the bar and then its label, without checking for room, so the caller must pick a start
// with space above and to the right.
void addScaleBar(Point start, PlateDrawing& drawing) {
  const Point end{start.x + kScaleBarLength, start.y};
  drawing.elements.push_back(lineElement("scale-bar", start, end, kScaleBarStroke));
  // With y down, subtracting the rise lifts the baseline: a bar at y = 280 gets its label at
  // 278.5.
  drawing.elements.push_back(textElement("scale-label", {start.x, start.y - kScaleLabelRise},
                                         TextAnchor::start,
                                         "100 mm: print at actual size (100 %) and measure"));
}
