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
//   text      points = {the anchor on the baseline}, text, anchor, size;
//             a text with a room (textRoom > 0, the header's lines and the
//             gnomon's label) is set smaller where it would not fit it, down
//             to kSmallestTextSize (text_fit.h)
//   group     beginGroup ... endGroup around elements that belong together;
//             a beginGroup with points = {top left, bottom right} clips what
//             it holds to that rectangle (a tile's window on the drawing)
// sheetWidthNeeded: the width of the narrowest sheet on which every text
// with a room fits at kSmallestTextSize or more (a room grows with the
// sheet's width, one to one); the sheet's own width when all fit.  A
// narrower sheet is to be refused with that width.
#pragma once

#include <string>
#include <vector>

#include "plate_layout.h"

enum class ElementShape { line, polyline, polygon, circle, text, beginGroup, endGroup };

enum class TextAnchor { start, middle, end };

// The title every format gives its document.
constexpr const char* kDrawingTitle = "Sundial template";

// The size of ordinary text on the sheet, in millimetres.
constexpr long double kTextSize = 3.5L;

// A dashed stroke's pattern, in millimetres.
constexpr long double kDashLength = 2.0L;
constexpr long double kDashGap = 1.0L;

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
  bool dashed = false;             // dashes of kDashLength, gaps of kDashGap
  long double radius = 0.0L;
  std::string text;
  TextAnchor anchor = TextAnchor::start;
  long double textSize = kTextSize;
  bool italic = false;
  long double textRoom = 0.0L;  // text: the width it may take from its anchor; 0: no limit
  std::vector<DataAttribute> data;
};

struct PlateDrawing {
  Sheet sheet;
  std::vector<DrawingElement> elements;
};

PlateDrawing composeDrawing(const PlateRequest& request, const PlateGeometry& geometry,
                            const PlateLayout& layout);

long double sheetWidthNeeded(const PlateDrawing& drawing);

// The 100 mm scale bar from start to the right, and its label above it.
void addScaleBar(Point start, PlateDrawing& drawing);
