// SVG writer: the drawing's elements as SVG elements, one to a line.
#include "svg_writer.h"

#include "decimal_text.h"

namespace {

// Builds one SVG text by appending strings: a fixed head, the elements in the drawing's order,
// then the closing tags. Order matters, since SVG paints later elements over earlier ones. For
// each element a switch on its shape joins an opening tag with the shape's own attributes and its
// stroke. The one state carried between elements is a count of clips, which keeps clip ids
// distinct within a document.
constexpr int kCoordinateDecimals = 3;

std::string coordinate(long double value) { return fixedText(value, kCoordinateDecimals); }

// A length with as few decimals as it needs: 0.5 -> "0.5", 3.5 -> "3.5".
std::string shortLength(long double value) {
  // With three decimals there is a point, so the zero stripping stops there and leaves the integer
  // digits whole: "10.000" becomes "10." and then "10".
  std::string text = coordinate(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Goes through the text once, byte by byte, so the ampersand of an inserted entity is not escaped
// again, and UTF-8 bytes pass unchanged. Single quotes can stay because attribute values are put
// in double quotes.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The leading space lets callers chain attributes straight after a tag name. Only the value is
// escaped, so the name must already be valid XML.
std::string attribute(const char* name, const std::string& value) {
  return std::string(" ") + name + "=\"" + escaped(value) + "\"";
}

// Leaves the tag unclosed, so the caller can add attributes before it ends the tag.
std::string opening(const char* tag, const DrawingElement& element) {
  std::string text = std::string("<") + tag + attribute("class", element.role);
  for (const DataAttribute& data : element.data) {
    text += attribute((std::string("data-") + data.name).c_str(), data.value);
  }
  return text;
}

// Pairs are joined by a comma and separated by a space, as in "0.000,0.000 10.000,5.500"; no
// points give an empty string.
std::string pointList(const std::vector<Point>& points) {
  std::string text;
  for (const Point& point : points) {
    if (!text.empty()) text += ' ';
    text += coordinate(point.x) + "," + coordinate(point.y);
  }
  return text;
}

// The dashDotted flag counts only together with dashed. Its pattern has four entries, dash, gap,
// dot, gap, so that a gap stands on both sides of the dot when it repeats.
std::string stroke(const DrawingElement& element) {
  std::string text = " stroke=\"black\" stroke-width=\"" + shortLength(element.strokeWidth) + "\"";
  if (element.dashed && element.dashDotted) {
    text += " stroke-dasharray=\"" + shortLength(kDashLength) + " " + shortLength(kDashGap) + " " +
            shortLength(kDotLength) + " " + shortLength(kDashGap) + "\"";
  } else if (element.dashed) {
    text += " stroke-dasharray=\"" + shortLength(kDashLength) + " " + shortLength(kDashGap) + "\"";
  }
  return text;
}

const char* anchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::middle:
      return "middle";
    case TextAnchor::end:
      return "end";
    case TextAnchor::start:
      break;
  }
  return "start";
}

// A group that clips: its clip path first, named by the count of clips before it.
std::string clippedGroup(const DrawingElement& element, int& clips) {
  const std::vector<Point>& p = element.points;
  // Incremented before use, so the first clip is clip-1 and the caller's count moves on for the
  // next.
  const std::string id = "clip-" + std::to_string(++clips);
  // The first point must be the top left corner, as width and height are differences: (10, 20) and
  // (110, 70) give 100 by 50. The group stays open until an endGroup element closes it.
  return "<clipPath id=\"" + id + "\"><rect" + attribute("x", coordinate(p[0].x)) +
         attribute("y", coordinate(p[0].y)) + attribute("width", coordinate(p[1].x - p[0].x)) +
         attribute("height", coordinate(p[1].y - p[0].y)) + "/></clipPath>\n" +
         opening("g", element) + " clip-path=\"url(#" + id + ")\">\n";
}

// The points are indexed unchecked: a line must bring two, a circle and a text at least one.
std::string elementText(const DrawingElement& element, int& clips) {
  const std::vector<Point>& p = element.points;
  switch (element.shape) {
    case ElementShape::line:
      return opening("line", element) + attribute("x1", coordinate(p[0].x)) +
             attribute("y1", coordinate(p[0].y)) + attribute("x2", coordinate(p[1].x)) +
             attribute("y2", coordinate(p[1].y)) + stroke(element) + "/>\n";
    case ElementShape::polyline:
      // Without fill="none" the shape would inherit the black fill that writeSvg sets on the outer
      // group for the texts.
      return opening("polyline", element) + attribute("points", pointList(p)) + " fill=\"none\"" +
             stroke(element) + "/>\n";
    case ElementShape::polygon:
      return opening("polygon", element) + attribute("points", pointList(p)) + " fill=\"none\"" +
             stroke(element) + "/>\n";
    case ElementShape::circle:
      return opening("circle", element) + attribute("cx", coordinate(p[0].x)) +
             attribute("cy", coordinate(p[0].y)) + attribute("r", coordinate(element.radius)) +
             " fill=\"none\"" + stroke(element) + "/>\n";
    case ElementShape::text: {
      std::string text = opening("text", element) + attribute("x", coordinate(p[0].x)) +
                         attribute("y", coordinate(p[0].y)) +
                         attribute("text-anchor", anchorName(element.anchor));
      // A text at the default size inherits it from the outer group; only one whose size was
      // changed, for example by fitting, carries its own.
      if (element.textSize != kTextSize) {
        text += attribute("font-size", shortLength(element.textSize));
      }
      if (element.italic) text += " font-style=\"italic\"";
      return text + ">" + escaped(element.text) + "</text>\n";
    }
    case ElementShape::beginGroup:
      // Two points mark a clipping group; with another number the group only gathers its elements.
      if (p.size() == 2) return clippedGroup(element, clips);
      return opening("g", element) + ">\n";
    case ElementShape::endGroup:
      return "</g>\n";
  }
  return "";
}

}  // namespace

std::string writeSvg(const PlateDrawing& drawing) {
  // The same strings serve as millimetres and as viewBox units, so rounding cannot make the two
  // scales differ.
  const std::string width = coordinate(drawing.sheet.width);
  const std::string height = coordinate(drawing.sheet.height);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "mm\" height=\"" + height +
         "mm\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  svg += std::string("<title>") + kDrawingTitle + "</title>\n";
  // A browser's print takes its paper and margins from the page rule: so
  // its default print gives the sheet at its size, on one page, unscaled.
  svg += "<style>@page{size:" + width + "mm " + height + "mm;margin:0}</style>\n";
  // Comes before the elements so that it lies beneath them.
  svg += "<rect class=\"sheet\" x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height +
         "\" fill=\"white\"/>\n";
  svg += "<g font-family=\"sans-serif\" font-size=\"" + shortLength(kTextSize) +
         "\" fill=\"black\">\n";
  // Starts afresh for each drawing, so the ids do not depend on drawings written earlier.
  int clips = 0;
  for (const DrawingElement& element : drawing.elements) svg += elementText(element, clips);
  svg += "</g>\n</svg>\n";
  return svg;
}
