// A drawing with every kind of element and text, through dialplate's writers, for their tests.
//
// drawing_probe svg|pdf|dxf|tiles writes the fixture below to standard
// output: as SVG, PDF or DXF, or cut into a4 pages (tiles, a PDF).  The
// fixture holds the template's kinds (a tick between the hours, the dial
// centre's cross and word) and what it does not draw yet as well: polylines,
// circles, groups plain and clipping, texts of other sizes, italic, at each
// anchor, with characters beyond ASCII and ones XML escapes.
#include <cstdio>
#include <cstring>
#include <string>

#include "drawing_composition.h"
#include "dxf_writer.h"
#include "page_tiles.h"
#include "pdf_writer.h"
#include "svg_writer.h"

namespace {

constexpr long double kProbeWidth = 180.0L;
constexpr long double kProbeHeight = 160.0L;
constexpr long double kTiledHeight = 360.0L;
constexpr long double kTiledDrop = 200.0L;

DrawingElement text(Point at, TextAnchor anchor, long double size, bool italic, const char* words) {
  DrawingElement made = textElement("note", at, anchor, words);
  made.textSize = size;
  made.italic = italic;
  return made;
}

PlateDrawing fixture(Sheet sheet) {
  PlateDrawing drawing{sheet, {}, {}};
  // Lower on a tall sheet, so that its pages share the drawing.
  const long double down = sheet.height > kProbeHeight ? kTiledDrop : 0.0L;
  std::vector<DrawingElement>& e = drawing.elements;
  DrawingElement hour = lineElement("hour-line", {20.0L, 110.0L}, {95.5L, 30.25L}, 0.5L);
  hour.data.push_back({"minutes", "-60"});
  e.push_back(hour);
  DrawingElement tick = lineElement("hour-line", {78.0L, 47.0L}, {85.0L, 40.0L}, 0.2L);
  tick.data.push_back({"minutes", "-30"});
  tick.data.push_back({"tick", "1"});
  e.push_back(tick);
  e.push_back(elementOf(ElementShape::beginGroup, "dial-centre", {}));
  e.push_back(lineElement("dial-centre", {17.879L, 107.879L}, {22.121L, 112.121L}, 0.3L));
  e.push_back(lineElement("dial-centre", {17.879L, 112.121L}, {22.121L, 107.879L}, 0.3L));
  DrawingElement root =
      textElement("dial-centre-label", {20.0L, 117.0L}, TextAnchor::middle, "ROOT");
  root.textSize = 2.6L;
  e.push_back(root);
  e.push_back(elementOf(ElementShape::endGroup, "dial-centre", {}));
  DrawingElement substyle = lineElement("substyle", {20.0L, 110.0L}, {20.0L, 40.0L}, 0.3L);
  substyle.dashed = true;
  e.push_back(substyle);
  e.push_back(elementOf(ElementShape::beginGroup, "date-lines", {}));
  e.push_back(elementOf(ElementShape::polyline, "date-line",
                        {{30.0L, 50.0L}, {50.125L, 47.5L}, {70.0L, 46.0L}, {90.0L, 47.75L}}, 0.3L));
  DrawingElement dashedDate = elementOf(ElementShape::polyline, "date-line",
                                        {{30.0L, 70.0L}, {60.0L, 66.0L}, {90.0L, 70.0L}}, 0.2L);
  dashedDate.dashed = true;
  e.push_back(dashedDate);
  e.push_back(elementOf(ElementShape::endGroup, "date-lines", {}));
  e.push_back(elementOf(ElementShape::polygon, "gnomon",
                        {{110.0L, 120.0L}, {160.0L, 120.0L}, {160.0L, 78.044L}}, 0.3L));
  DrawingElement nodus = elementOf(ElementShape::circle, "nodus", {{60.0L, 90.0L}}, 0.3L);
  nodus.radius = 2.5L;
  e.push_back(nodus);
  e.push_back(elementOf(ElementShape::beginGroup, "window", {{100.0L, 20.0L}, {150.0L, 60.0L}}));
  e.push_back(lineElement("clipped", {90.0L, 25.0L}, {170.0L, 55.0L}, 0.4L));
  e.push_back(elementOf(ElementShape::endGroup, "window", {}));
  e.push_back(text({10.0L, 15.0L}, TextAnchor::start, kTextSize, false, "Start <&> \"quoted\""));
  e.push_back(text({90.0L, 130.0L}, TextAnchor::middle, 2.5L, true, "Middle, italic, 2.5 mm"));
  e.push_back(text({170.0L, 140.0L}, TextAnchor::end, 5.0L, false, "End 5 mm \xc3\x97 2 \xc2\xb0"));
  addScaleBar({10.0L, 150.0L}, drawing);
  for (DrawingElement& each : e) {
    for (Point& point : each.points) point.y += down;
  }
  return drawing;
}

}  // namespace

int main(int argumentCount, char** arguments) {
  const char* format = argumentCount == 2 ? arguments[1] : "";
  std::string output;
  char message[256] = "";
  if (strcmp(format, "svg") == 0) {
    output = writeSvg(fixture({kProbeWidth, kProbeHeight}));
  } else if (strcmp(format, "dxf") == 0) {
    output = writeDxf(fixture({kProbeWidth, kProbeHeight}));
  } else if (strcmp(format, "pdf") == 0) {
    if (!writePdf({fixture({kProbeWidth, kProbeHeight})}, output, message, sizeof message)) {
      fprintf(stderr, "%s\n", message);
      return 1;
    }
  } else if (strcmp(format, "tiles") == 0) {
    if (!writePdf(tileDrawing(fixture({kProbeWidth, kTiledHeight}), {210.0L, 297.0L}, "a4"), output,
                  message, sizeof message)) {
      fprintf(stderr, "%s\n", message);
      return 1;
    }
  } else {
    fputs("usage: drawing_probe svg|pdf|dxf|tiles\n", stderr);
    return 2;
  }
  return fwrite(output.data(), 1, output.size(), stdout) == output.size() ? 0 : 1;
}
