// Drawing records: an element of a shape, role and points, with the fields the common kinds set.
#include "drawing_records.h"

DrawingElement elementOf(ElementShape shape, const char* role, std::vector<Point> points,
                         long double strokeWidth) {
  DrawingElement element;
  element.shape = shape;
  element.role = role;
  element.points = std::move(points);
  element.strokeWidth = strokeWidth;
  return element;
}

DrawingElement lineElement(const char* role, Point from, Point to, long double strokeWidth) {
  return elementOf(ElementShape::line, role, {from, to}, strokeWidth);
}

DrawingElement textElement(const char* role, Point at, TextAnchor anchor, std::string text) {
  DrawingElement element = elementOf(ElementShape::text, role, {at});
  element.anchor = anchor;
  element.text = std::move(text);
  return element;
}
