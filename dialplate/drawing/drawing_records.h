// The records a drawing is made of: lines, polylines, polygons, circles, texts and groups on
// the sheet, in millimetres.
//
// Contract.  A drawing is a sheet and a list of elements in the order they
// are drawn, with the origin at the sheet's top left and y down.  An
// element's role names what it is ("hour-line", "substyle", "gnomon",
// "scale-bar", ...): the SVG's class, a layer elsewhere.
//   line      points = {from, to}
//   polyline  points = its vertices, open
//   polygon   points = its vertices, closed
//   circle    points = {centre}, radius
//   text      points = {the anchor on the baseline}, text, anchor, size;
//             a text with a room (textRoom > 0, the header's lines and the
//             gnomon's label) is set smaller where it would not fit it, down
//             to kSmallestTextSize (text_measures.h)
//   group     beginGroup ... endGroup around elements that belong together;
//             a beginGroup with points = {top left, bottom right} clips what
//             it holds to that rectangle (a tile's window on the drawing)
// elementOf, lineElement and textElement make an element of a shape, with
// its role, points and stroke (a text's size is kTextSize); the other
// fields keep their defaults.  Every drawn thing is made by them: the
// template, its tiles and the writers' probe.
#pragma once

#include <string>
#include <vector>

#include "sheet_measures.h"
#include "text_measures.h"

enum class ElementShape { line, polyline, polygon, circle, text, beginGroup, endGroup };

// The title every format gives its document.
constexpr const char* kDrawingTitle = "Sundial template";

// The size of ordinary text on the sheet, in millimetres.
constexpr long double kTextSize = 3.5L;

// A dashed stroke's pattern, in millimetres.
constexpr long double kDashLength = 2.0L;
constexpr long double kDashGap = 1.0L;
// A dash-dotted stroke's dot between its dashes (the gaps are kDashGap), in millimetres.
constexpr long double kDotLength = 0.3L;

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
  bool dashDotted = false;         // with dashed: a dot of kDotLength in each gap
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
  std::vector<std::string> leftOut;  // texts with no clear place (text_placement.h)
};

// An element of the given shape, role, points and stroke, and the two most used kinds.
DrawingElement elementOf(ElementShape shape, const char* role, std::vector<Point> points,
                         long double strokeWidth = 0.0L);
DrawingElement lineElement(const char* role, Point from, Point to, long double strokeWidth);
DrawingElement textElement(const char* role, Point at, TextAnchor anchor, std::string text);

// The scale bar, kScaleBarLength (sheet_sizes.h) from start to the right, and its label above it.
void addScaleBar(Point start, PlateDrawing& drawing);
