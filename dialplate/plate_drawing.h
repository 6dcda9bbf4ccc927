// A template's drawing as records: every line, shape and text on the sheet.
//
// Contract.  composeDrawing lays the geometry and the layout out once, as a
// list of elements in millimetres on the sheet (origin at its top left, y
// down), in the order they are drawn.  Each writer (SVG, and any other
// format) turns the same list into its own text and has no geometry of its
// own, so the formats cannot disagree.  An element's role names what it is
// ("hour-line", "substyle", "gnomon", "scale-bar", ...): the SVG's class,
// a layer elsewhere.
//   line      points = {from, to}
//   polyline  points = its vertices, open
//   polygon   points = its vertices, closed
//   circle    points = {centre}, radius
//   text      points = {the anchor on the baseline}, text, anchor, size
//   group     beginGroup ... endGroup around elements that belong together
#pragma once

#include <string>
#include <vector>

#include "plate_layout.h"

enum class ElementShape { line, polyline, polygon, circle, text, beginGroup, endGroup };

enum class TextAnchor { start, middle, end };

// The size of ordinary text on the sheet, in millimetres.
constexpr long double kTextSize = 3.5L;

// An attribute the SVG carries as data-NAME="value" (the line's minutes, ...).
struct DataAttribute {
  const char* name;
  std::string value;
};

struct DrawingElement {
  ElementShape shape = ElementShape::line;
  const char* role = "";
  std::vector<Point> points;
  long double strokeWidth = 0.0L;  // millimetres; 0 for text
  bool dashed = false;             // dashes of 2 mm and gaps of 1 mm
  long double radius = 0.0L;
  std::string text;
  TextAnchor anchor = TextAnchor::start;
  long double textSize = kTextSize;
  bool italic = false;
  std::vector<DataAttribute> data;
};

struct PlateDrawing {
  Sheet sheet;
  std::vector<DrawingElement> elements;
};

// An element of the given shape, role and points, and the two most used kinds.
DrawingElement elementOf(ElementShape shape, const char* role, std::vector<Point> points);
DrawingElement lineElement(const char* role, Point from, Point to, long double strokeWidth);
DrawingElement textElement(const char* role, Point at, TextAnchor anchor, std::string text);

PlateDrawing composeDrawing(const PlateRequest& request, const PlateGeometry& geometry,
                            const PlateLayout& layout);
