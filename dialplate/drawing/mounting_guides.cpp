// Mounting guides: the plumb line and horizon of a wall, the meridian of a plate, a plane's slope.
#include "mounting_guides.h"

#include <algorithm>
#include <cmath>

#include "free_space.h"
#include "plane_words.h"
#include "text_measures.h"
#include "text_placement.h"

namespace {

constexpr long double kGuideStroke = 0.15L;
constexpr long double kGuideText = 2.6L;
constexpr long double kTextGap = 0.6L;        // a guide stops this far short of a text's box
constexpr long double kShortestPiece = 1.0L;  // mm: a guide's piece shorter than this is left out
constexpr long double kLabelGap = 1.0L;       // between a guide and its label's box
constexpr long double kLabelStep = 1.0L;      // mm between the places tried along a guide
constexpr long double kLabelClearance = 0.6L;
constexpr long double kArrowLength = 3.0L;
constexpr long double kArrowHalfWidth = 1.2L;
constexpr long double kArrowStroke = 0.3L;

struct Span {
  long double from, to;
};

// What is left of the span once the texts' stretches over it are taken out.
std::vector<Span> openSpans(Span whole, std::vector<Span> covered) {
  std::sort(covered.begin(), covered.end(),
            [](const Span& a, const Span& b) { return a.from < b.from; });
  std::vector<Span> open;
  long double at = whole.from;
  for (const Span& c : covered) {
    if (c.from > at) open.push_back({at, fminl(c.from, whole.to)});
    at = fmaxl(at, c.to);
    if (at >= whole.to) break;
  }
  if (at < whole.to) open.push_back({at, whole.to});
  std::vector<Span> kept;
  for (const Span& s : open) {
    if (s.to - s.from >= kShortestPiece) kept.push_back(s);
  }
  return kept;
}

// The stretches of the line x = at (upright) or y = at (level) under the drawing's texts.
std::vector<Span> textsOver(const PlateDrawing& drawing, bool upright, long double at) {
  std::vector<Span> covered;
  for (const DrawingElement& element : drawing.elements) {
    if (element.shape != ElementShape::text) continue;
    const Box b = textBoxOf(element);
    const Box w{b.left - kTextGap, b.top - kTextGap, b.right + kTextGap, b.bottom + kTextGap};
    if (upright && w.left <= at && at <= w.right) covered.push_back({w.top, w.bottom});
    if (!upright && w.top <= at && at <= w.bottom) covered.push_back({w.left, w.right});
  }
  return covered;
}

// The guide's pieces along x = at (upright, from y span.from to span.to) or y = at (level).
std::vector<DrawingElement> guidePieces(const char* role, bool upright, long double at, Span span,
                                        const PlateDrawing& drawing) {
  std::vector<DrawingElement> pieces;
  for (const Span& s : openSpans(span, textsOver(drawing, upright, at))) {
    const Point a = upright ? Point{at, s.from} : Point{s.from, at};
    const Point b = upright ? Point{at, s.to} : Point{s.to, at};
    DrawingElement line = lineElement(role, a, b, kGuideStroke);
    line.dashed = true;
    line.dashDotted = true;
    pieces.push_back(std::move(line));
  }
  return pieces;
}

long double overlapOf(const Box& a, const Box& b) {
  const long double across = fminl(a.right, b.right) - fmaxl(a.left, b.left);
  const long double down = fminl(a.bottom, b.bottom) - fmaxl(a.top, b.top);
  return across > 0.0L && down > 0.0L ? across * down : 0.0L;
}

bool inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// Whether a text's box, widened a little, is clear of every stroke and text drawn.
bool standsClear(const DrawingElement& text, const PlateDrawing& drawing) {
  const Box b = textBoxOf(text);
  const Box wide{b.left - kLabelClearance, b.top - kLabelClearance, b.right + kLabelClearance,
                 b.bottom + kLabelClearance};
  for (const DrawingElement& element : drawing.elements) {
    if (element.shape == ElementShape::text) {
      if (overlapOf(wide, textBoxOf(element)) > 0.0L) return false;
      continue;
    }
    if (element.shape == ElementShape::circle) {
      const Point c = element.points[0];
      const long double r = element.radius;
      if (overlapOf(wide, {c.x - r, c.y - r, c.x + r, c.y + r}) > 0.0L) return false;
      continue;
    }
    if (element.shape != ElementShape::line && element.shape != ElementShape::polyline &&
        element.shape != ElementShape::polygon)
      continue;
    const std::vector<Point>& p = element.points;
    for (std::size_t i = 1; i < p.size(); ++i) {
      if (segmentCrossesBox(p[i - 1], p[i], wide)) return false;
    }
    if (element.shape == ElementShape::polygon && p.size() > 2 &&
        segmentCrossesBox(p.back(), p.front(), wide))
      return false;
  }
  return true;
}

DrawingElement guideText(const char* role, Point at, TextAnchor anchor, const char* words) {
  DrawingElement text = textElement(role, at, anchor, words);
  text.textSize = kGuideText;
  return text;
}

// The label beside an upright guide at x, tried from y = from toward y = to,
// right of it then left; or above a level guide at y, from x = from toward to,
// then below; first close beside it, then a millimetre further off at a time.
// False when no place in the area stands clear.
bool placeLabel(const char* role, const char* words, bool upright, long double at, Span span,
                const Box& area, const PlateDrawing& drawing, DrawingElement& label) {
  const long double rise = kGuideText * kCharacterHeight;
  const long double drop = kGuideText * kCharacterDepth;
  const long double width = textWidth(words, kGuideText);
  const long double length = fabsl(span.to - span.from);
  const long double sense = span.to >= span.from ? 1.0L : -1.0L;
  const long double widest = upright ? area.right - area.left : area.bottom - area.top;
  // Room all round for the face's outline (text_placement.h).
  const Box room{area.left + kOutlineRoom, area.top + kOutlineRoom, area.right - kOutlineRoom,
                 area.bottom - kOutlineRoom};
  for (long double off = kLabelGap; off <= widest; off += kLabelStep) {
    for (long double along = 0.0L; along <= length; along += kLabelStep) {
      const long double where = span.from + sense * along;
      for (const bool first : {true, false}) {
        DrawingElement text =
            upright ? guideText(role, {first ? at + off : at - off, where + rise / 2.0L},
                                first ? TextAnchor::start : TextAnchor::end, words)
                    : guideText(role,
                                {sense > 0.0L ? where : where - width,
                                 first ? at - off - drop : at + off + rise},
                                TextAnchor::start, words);
        if (inside(textBoxOf(text), room) && standsClear(text, drawing)) {
          label = std::move(text);
          return true;
        }
      }
    }
  }
  return false;
}

// Whether the arrow with its tip there stands clear of every text drawn.
bool arrowClear(Point tip, const PlateDrawing& drawing) {
  const Box arrow{tip.x - kArrowHalfWidth - kLabelClearance, tip.y - kLabelClearance,
                  tip.x + kArrowHalfWidth + kLabelClearance,
                  tip.y + kArrowLength + kLabelClearance};
  for (const DrawingElement& element : drawing.elements) {
    if (element.shape == ElementShape::text && overlapOf(arrow, textBoxOf(element)) > 0.0L)
      return false;
  }
  return true;
}

bool within(long double value, long double low, long double high) {
  return low <= value && value <= high;
}

struct Guide {
  const char* role;
  const char* words;
  bool upright;
  long double at;
  Span span;
};

}  // namespace

void addMountingGuides(const PlateRequest& request, const PlateSky& sky, const DialFace& face,
                       std::size_t beneath, PlateDrawing& drawing) {
  const Point through = face.centreOnSheet ? face.centre : face.nodusFoot;
  const Box& area = face.dialArea;
  if (!within(through.x, area.left, area.right) || !within(through.y, area.top, area.bottom))
    return;
  const bool north = request.site.latitude > 0.0;
  std::vector<Guide> guides;
  const std::string upWords = planeUpGuide(request.dial, sky);
  if (request.dial.kind == DialKind::horizontal) {
    guides.push_back({"meridian-line",
                      north ? "meridian: toward true north" : "meridian: toward true south",
                      true,
                      through.x,
                      {area.top, through.y}});
  } else if (request.dial.kind == DialKind::planar) {
    // The page's right is level on every plane; its up the way up the slope.
    guides.push_back({"slope-line", upWords.c_str(), true, through.x, {area.top, area.bottom}});
    if (fabsl(request.dial.reclination) != kRightAngle) {
      guides.push_back({"level-line", "level", false, through.y, {area.left, area.right}});
    }
  } else {
    guides.push_back({"plumb-line", "plumb line", true, through.x, {area.top, area.bottom}});
    guides.push_back({"horizon-line", "horizon", false, through.y, {area.left, area.right}});
  }
  std::vector<DrawingElement> lines;
  for (const Guide& g : guides) {
    for (DrawingElement& piece : guidePieces(g.role, g.upright, g.at, g.span, drawing)) {
      lines.push_back(std::move(piece));
    }
  }
  // The arrow takes the top of the highest piece with room for it, below any text over the
  // line's end; what lies beyond it is left out, so that the meridian ends at its arrow.
  const bool horizontal = request.dial.kind == DialKind::horizontal;
  // The arrow's own width keeps clear of the texts beside the line too: it slides down its
  // piece a step at a time until it does.
  Point tip{};
  bool found = false;
  while (horizontal && !lines.empty() && !found) {
    const Point top = lines.front().points[0];
    const long double room = lines.front().points[1].y - top.y - kArrowLength - kShortestPiece;
    for (long double down = 0.0L; down < room && !found; down += kLabelStep) {
      tip = {top.x, top.y + down};
      found = arrowClear(tip, drawing);
    }
    if (!found) lines.erase(lines.begin());
  }
  const bool arrow = horizontal && found;
  if (arrow) {
    lines.front().points[0].y = tip.y + kArrowLength;
    lines.push_back(elementOf(ElementShape::polygon, "north-arrow",
                              {tip,
                               {tip.x - kArrowHalfWidth, tip.y + kArrowLength},
                               {tip.x + kArrowHalfWidth, tip.y + kArrowLength}},
                              kArrowStroke));
  }
  drawing.elements.insert(drawing.elements.begin() + static_cast<std::ptrdiff_t>(beneath),
                          lines.begin(), lines.end());
  if (arrow) {
    // Right of the arrow, else left of it, else over its tip: the first that stands clear.
    const char* letter = north ? "N" : "S";
    const long double foot = tip.y + kArrowLength;
    const std::vector<std::vector<DrawingElement>> places = {
        {guideText("north-arrow", {tip.x + kArrowHalfWidth + kLabelGap, foot}, TextAnchor::start,
                   letter)},
        {guideText("north-arrow", {tip.x - kArrowHalfWidth - kLabelGap, foot}, TextAnchor::end,
                   letter)},
        {guideText("north-arrow", {tip.x, tip.y - kLabelGap - kGuideText * kCharacterDepth},
                   TextAnchor::middle, letter)}};
    const int chosen = firstClearPlace(places, drawing, textBoundsOf(drawing, area));
    if (chosen >= 0) {
      drawing.elements.push_back(places[static_cast<std::size_t>(chosen)][0]);
    } else {
      leaveOut(std::string(letter) + " (the meridian's arrow)", drawing);
    }
  }
  for (const Guide& g : guides) {
    DrawingElement label;
    if (placeLabel(g.role, g.words, g.upright, g.at, g.span, area, drawing, label)) {
      drawing.elements.push_back(std::move(label));
    }
  }
}
