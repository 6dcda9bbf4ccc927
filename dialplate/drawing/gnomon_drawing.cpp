// Gnomon drawing: the triangle at full size and its words, its footprint, the face's outline.
#include "gnomon_drawing.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "angles.h"
#include "decimal_text.h"
#include "free_space.h"
#include "sheet_sizes.h"
#include "text_measures.h"

namespace {

// Draws a gnomon's triangle with its words and notes, on the dial's sheet or on one of its own,
// and also the footprint and the face's outline. gnomonFigure builds the elements with ROOT at the
// origin, extentOf measures them and appendAt shifts them to their place. placeGnomon asks
// findRoom for that place, while gnomonSheetOf makes a sheet large enough to need no search. The
// figure is shifted but not scaled, so it stays at full size. findRoom sees just the elements
// already drawn, so whatever the triangle must keep clear of has to be appended before placeGnomon
// runs.
constexpr long double kOutlineStroke = 0.3L;
constexpr long double kGuideStroke = 0.2L;
constexpr long double kWordSize = 3.0L;
constexpr long double kWordGap = 1.5L;      // between a word and the outline
constexpr long double kNotchDepth = 2.0L;   // the nodus's notch, into the triangle
constexpr long double kNotchRadius = 0.8L;  // its ring on the style
// Upper limit of the arc's radius, which is otherwise a third of the base: a base of 30 gives 10,
// one of 100 gives 12.
constexpr long double kArcLongest = 12.0L;  // the angle's arc at ROOT
constexpr int kArcPoints = 16;
constexpr long double kFaceCentreRadius = 0.8L;
constexpr long double kTitleBaseline = 5.0L;  // the own sheet's first line, below its margin
constexpr long double kTitleRoom = 15.0L;     // the title's two lines and a gap
constexpr long double kScaleRow = 16.0L;      // the scale bar's row at the bottom

Point moved(Point p, Point by) { return {p.x + by.x, p.y + by.y}; }

DrawingElement word(Point at, TextAnchor anchor, std::string text) {
  DrawingElement element = textElement("gnomon-word", at, anchor, std::move(text));
  element.textSize = kWordSize;
  return element;
}

std::string millimetres(long double length) { return twoDecimals(length) + " mm"; }

// The lines under the triangle: where it stands and what to mind.
std::vector<std::string> notesOf(const GnomonCut& cut) {
  std::vector<std::string> notes;
  notes.push_back("Base ROOT–FOOT " + millimetres(cut.styleLength) +
                  " on the substyle, ROOT at the dial centre; " + twoDecimals(cut.angleDegrees) +
                  " degrees at ROOT");
  // Tests hasNodus alone, so the note is written also when the nodus ends the style and
  // gnomonFigure draws no notch for it.
  if (cut.hasNodus) {
    notes.push_back("NODUS on the style: " + millimetres(cut.nodusAlong) +
                    " from ROOT along the base, " + millimetres(cut.nodusHeight) + " above it");
  }
  if (cut.shortened) {
    notes.push_back("The style shortened to the sheet's height: --style-length for more");
  }
  // The same test as in gnomonFigure, so this note and the dashed cut-away part appear together.
  if (cut.cutFrom > 0.0L) {
    notes.push_back("Cut the solid outline: the plate begins " + millimetres(cut.cutFrom) +
                    " from ROOT (the dial centre lies off the sheet)");
  }
  if (cut.thickness > 0.0L) {
    notes.push_back("A plate " + millimetres(cut.thickness) +
                    " thick, standing on the footprint drawn along the substyle");
  }
  return notes;
}

// The triangle and its words with ROOT at the origin, the base along +x, TIP above FOOT (y down).
std::vector<DrawingElement> gnomonFigure(const GnomonCut& cut) {
  const long double length = cut.styleLength;
  const long double height = cut.height;
  // Height gained per millimetre of base, so the style over any x lies at y = -x * rise; a length
  // of 100 and a height of 80 give 0.8. The length must be above zero.
  const long double rise = height / length;
  const Point root{0.0L, 0.0L}, foot{length, 0.0L}, tip{length, -height};
  std::vector<DrawingElement> figure;
  if (cut.cutFrom > 0.0L) {
    // With a rise of 0.8 and cutFrom 25, over is (25, -20). The solid polygon and the dashed
    // triangle share the edge from start to over, so together they make up the whole triangle.
    const Point start{cut.cutFrom, 0.0L}, over{cut.cutFrom, -cut.cutFrom * rise};
    figure.push_back(
        elementOf(ElementShape::polygon, "gnomon", {start, foot, tip, over}, kOutlineStroke));
    DrawingElement away =
        elementOf(ElementShape::polygon, "gnomon-cut-away", {root, start, over}, kGuideStroke);
    away.dashed = true;
    figure.push_back(std::move(away));
  } else {
    figure.push_back(elementOf(ElementShape::polygon, "gnomon", {root, foot, tip}, kOutlineStroke));
  }
  // The angle at ROOT, inside the triangle.
  const long double arc = fminl(kArcLongest, length / 3.0L);
  const long double angle = degreesToRadians(cut.angleDegrees);
  std::vector<Point> arcPoints;
  // Both ends are included, giving 17 points from the base (k = 0) to the style (k = 16); at 40
  // degrees, k = 8 is the point at 20. The sine is negated because y grows downward.
  for (int k = 0; k <= kArcPoints; ++k) {
    const long double a = angle * k / kArcPoints;
    arcPoints.push_back({arc * cosl(a), -arc * sinl(a)});
  }
  figure.push_back(elementOf(ElementShape::polyline, "gnomon-angle", arcPoints, kGuideStroke));

  // A text's point lies on its baseline, so the characters' height is added to the gap to keep
  // their tops 1.5 mm under the base.
  const long double below = kWordGap + kWordSize * kCharacterHeight;
  figure.push_back(word({root.x, below}, TextAnchor::start, "ROOT"));
  figure.push_back(word({foot.x, below}, TextAnchor::end, "FOOT"));
  // A nodus at or past the style's end is TIP itself: the corner takes its name, and the notch,
  // ring and drop line are left out.
  const bool nodusEnds = cut.hasNodus && cut.nodusAlong >= length;
  figure.push_back(word({tip.x, tip.y - kWordGap}, TextAnchor::end, nodusEnds ? "NODUS" : "TIP"));
  // Half the characters' height is added to bring the baseline below the side's middle, which
  // centres the word on it.
  figure.push_back(word({foot.x + kWordGap, -height / 2.0L + kWordSize * kCharacterHeight / 2.0L},
                        TextAnchor::start, "FOOT–TIP " + millimetres(height)));

  // The style's word over the middle of its longer part beyond or before the nodus.
  long double from = 0.0L, to = length;
  if (cut.hasNodus && !nodusEnds) {
    // On a base of 100, a nodus at 70 leaves 0 to 70 and puts the middle at 35; one at 30 leaves
    // 30 to 100 and puts it at 65. Equal halves take the upper one.
    if (cut.nodusAlong > length - cut.nodusAlong) {
      to = cut.nodusAlong;
    } else {
      from = cut.nodusAlong;
    }
  }
  const long double middle = (from + to) / 2.0L;
  // The text ends just left of the middle and runs back toward ROOT. The style falls away on that
  // side, so the words do not meet it.
  figure.push_back(word({middle - kWordGap, -middle * rise - kWordGap}, TextAnchor::end,
                        "style (ROOT–TIP) " + millimetres(cut.styleEdge)));

  if (cut.hasNodus && !nodusEnds) {
    const Point nodus{cut.nodusAlong, -cut.nodusHeight};
    const long double cosine = cosl(angle), sine = sinl(angle);
    // The style runs along (cosine, -sine), so (sine, cosine) is square to it and points down into
    // the triangle. At 40 degrees the notch's end is about 1.29 right of the nodus and 1.53 below
    // it.
    figure.push_back(lineElement("gnomon-nodus", nodus,
                                 {nodus.x + kNotchDepth * sine, nodus.y + kNotchDepth * cosine},
                                 kOutlineStroke));
    DrawingElement ring = elementOf(ElementShape::circle, "gnomon-nodus", {nodus}, kGuideStroke);
    ring.radius = kNotchRadius;
    figure.push_back(std::move(ring));
    DrawingElement drop = lineElement("gnomon-nodus", nodus, {nodus.x, 0.0L}, kGuideStroke);
    drop.dashed = true;
    figure.push_back(std::move(drop));
    // Over the style, short of the style's word when that stands past the nodus.
    figure.push_back(word({nodus.x - kWordGap, nodus.y - kWordGap}, TextAnchor::end, "NODUS"));
  }
  // The notes start one line under ROOT and FOOT and go down a line each, so every added note
  // makes the figure's extent taller.
  long double baseline = below + kTextLineHeight;
  for (const std::string& note : notesOf(cut)) {
    DrawingElement line = word({root.x, baseline}, TextAnchor::start, note);
    line.role = "gnomon-note";
    figure.push_back(std::move(line));
    baseline += kTextLineHeight;
  }
  return figure;
}

// What the figure's elements cover.
Box extentOf(const std::vector<DrawingElement>& figure) {
  // Starting from ROOT's own point gives the box a real corner to grow from. Stroke widths are not
  // counted.
  Box box = boxAt({0.0L, 0.0L});
  for (const DrawingElement& element : figure) {
    if (element.shape == ElementShape::text) {
      const Box b = textBoxOf(element);
      box = widenedToHold(widenedToHold(box, {b.left, b.top}), {b.right, b.bottom});
      continue;
    }
    for (const Point p : element.points) {
      // A circle has its centre as its one point, so the radius is added on both sides; with a
      // radius of zero this is the point itself.
      box = widenedToHold(box, {p.x - element.radius, p.y - element.radius});
      box = widenedToHold(box, {p.x + element.radius, p.y + element.radius});
    }
  }
  return box;
}

// Takes the figure by value because its points are changed and its elements moved out. root is
// where the figure's origin lands on the sheet.
void appendAt(std::vector<DrawingElement> figure, Point root, PlateDrawing& drawing) {
  // holdsGnomon recognises the triangle by this group's shape and role, so the role must stay the
  // same in both places.
  drawing.elements.push_back(elementOf(ElementShape::beginGroup, "gnomon-figure", {}));
  for (DrawingElement& element : figure) {
    for (Point& p : element.points) p = moved(p, root);
    drawing.elements.push_back(std::move(element));
  }
  drawing.elements.push_back(elementOf(ElementShape::endGroup, "gnomon-figure", {}));
}

}  // namespace

void addFaceOutline(const GnomonCut& cut, PlateDrawing& drawing) {
  drawing.elements.push_back(
      elementOf(ElementShape::polygon, "face-outline", cut.faceOutline, kOutlineStroke));
}

std::vector<Point> faceOutlineOf(const PlateDrawing& drawing, const std::vector<Point>& cut) {
  for (const DrawingElement& element : drawing.elements) {
    // The role is compared as text through string_view, and the first match wins.
    if (std::string_view(element.role) == "face-outline") return element.points;
  }
  return cut;
}

void addFootprint(const GnomonCut& cut, PlateDrawing& drawing) {
  // Without a footprint the face centres are not drawn either.
  if (cut.footprint.empty()) return;
  drawing.elements.push_back(
      elementOf(ElementShape::polygon, "gnomon-footprint", cut.footprint, kGuideStroke));
  for (const Point centre : cut.faceCentres) {
    DrawingElement ring =
        elementOf(ElementShape::circle, "gnomon-face-centre", {centre}, kGuideStroke);
    ring.radius = kFaceCentreRadius;
    drawing.elements.push_back(std::move(ring));
  }
}

bool holdsGnomon(const PlateDrawing& drawing) {
  for (const DrawingElement& element : drawing.elements) {
    if (element.shape == ElementShape::beginGroup &&
        std::string_view(element.role) == "gnomon-figure") {
      return true;
    }
  }
  return false;
}

bool placeGnomon(const GnomonCut& cut, PlateDrawing& drawing) {
  std::vector<DrawingElement> figure = gnomonFigure(cut);
  const Box extent = extentOf(figure);
  Box room{};
  // The search is for the whole extent, words and notes included, not just the triangle. On
  // failure the drawing is left as it was, so the caller can turn to gnomonSheetOf.
  if (!findRoom(drawing, kMargin, extent.right - extent.left, extent.bottom - extent.top,
                kGnomonClearance, room)) {
    return false;
  }
  // Undoes the extent's offset from ROOT: with the extent's corner at (-10, -90) and room at (82,
  // 188), ROOT goes to (92, 278).
  appendAt(std::move(figure), {room.left - extent.left, room.top - extent.top}, drawing);
  return true;
}

PlateDrawing gnomonSheetOf(const GnomonCut& cut, const Sheet& paper, const std::string& title) {
  std::vector<DrawingElement> figure = gnomonFigure(cut);
  const Box extent = extentOf(figure);
  const long double width = extent.right - extent.left;
  const long double height = extent.bottom - extent.top;
  // Each side is the larger of the paper's and what the figure needs, so the paper never shrinks.
  // Beyond the figure and the margins, the height holds 15 mm for the title and 16 mm for the
  // scale bar.
  PlateDrawing drawing{{fmaxl(paper.width, width + 2.0L * kMargin),
                        fmaxl(paper.height, height + 2.0L * kMargin + kTitleRoom + kScaleRow)},
                       {},
                       {}};
  drawing.elements.push_back(textElement("site", {kMargin, kMargin + kTitleBaseline},
                                         TextAnchor::start, "Gnomon, full size: " + title));
  drawing.elements.push_back(
      textElement("site", {kMargin, kMargin + kTitleBaseline + kTextLineHeight}, TextAnchor::start,
                  "Cut along the solid outline; the dashed lines are guides"));
  // The extent's top left corner goes to the left margin, just under the title's room.
  appendAt(std::move(figure), {kMargin - extent.left, kMargin + kTitleRoom - extent.top}, drawing);
  // Measured from the drawing's own height rather than the paper's, so the bar stays at the bottom
  // of a sheet that has grown.
  addScaleBar({kMargin, drawing.sheet.height - kMargin - kScaleBarRise}, drawing);
  return drawing;
}
