// Text placement: the first clear place of a text among its candidates, and the note of those
// left out.
#include "text_placement.h"

#include <cmath>

#include "free_space.h"
#include "sheet_sizes.h"
#include "text_measures.h"

namespace {

constexpr long double kNoteText = 2.6L;
constexpr long double kNoteClearance = 2.0L;
constexpr const char* kNoteStart = "No room for: ";

Box widened(const Box& box, long double by) {
  return {box.left - by, box.top - by, box.right + by, box.bottom + by};
}

// Strict comparisons, so boxes that merely share an edge do not meet: a text at exactly the
// clearance still passes.
bool boxesMeet(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Inclusive, unlike boxesMeet: a text flush with the bounds is within them.
bool inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// Whether the element's strokes or its outline's box come within the clearance of the text's box.
bool crosses(const DrawingElement& element, const Box& text) {
  const std::vector<Point>& p = element.points;
  // The points run along the middle of the stroke, so half its width is added to the clearance: a
  // stroke of 0.5 mm widens the text's box by 0.55 mm on each side.
  const Box wide = widened(text, kTextClearance + element.strokeWidth / 2.0L);
  switch (element.shape) {
    case ElementShape::text:
      // Only one of the two boxes is widened, so texts stand 0.3 mm apart, not 0.6.
      return boxesMeet(widened(text, kTextClearance), textBoxOf(element));
    case ElementShape::circle: {
      const long double r = element.radius;
      return boxesMeet(wide, {p[0].x - r, p[0].y - r, p[0].x + r, p[0].y + r});
    }
    case ElementShape::line:
    case ElementShape::polyline:
    case ElementShape::polygon:
      for (std::size_t i = 1; i < p.size(); ++i) {
        if (segmentCrossesBox(p[i - 1], p[i], wide)) return true;
      }
      // With two points the closing side would be the segment already tested.
      return element.shape == ElementShape::polygon && p.size() > 2 &&
             segmentCrossesBox(p.back(), p.front(), wide);
    case ElementShape::beginGroup:
    case ElementShape::endGroup:
      break;
  }
  return false;
}

// The box within which an element can cross a text's: its points' box, widened as crosses
// widens the text's (a group reaches nowhere).
Box reachOf(const DrawingElement& element) {
  // The box returned here has no size, yet a text's box around the origin would still meet it;
  // crosses then has the last word, and it finds nothing in a group.
  if (element.shape == ElementShape::beginGroup || element.shape == ElementShape::endGroup ||
      element.points.empty()) {
    return {0.0L, 0.0L, 0.0L, 0.0L};
  }
  if (element.shape == ElementShape::text) return widened(textBoxOf(element), kTextClearance);
  Box box = boxAt(element.points[0]);
  for (const Point& p : element.points) box = widenedToHold(box, p);
  // This may reach too far, which costs only a needless call of crosses, but must not fall short,
  // or firstClearPlace would skip an element that the text crosses.
  return widened(box, kTextClearance + element.strokeWidth / 2.0L + element.radius);
}

}  // namespace

bool standsClear(const std::vector<DrawingElement>& texts, const PlateDrawing& drawing,
                 const Box& within) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Box box = textBoxOf(texts[i]);
    if (!inside(box, within)) return false;
    for (const DrawingElement& element : drawing.elements) {
      if (crosses(element, box)) return false;
    }
    // Each pair is tested once, since crosses gives the same answer for two texts either way
    // round.
    for (std::size_t k = i + 1; k < texts.size(); ++k) {
      if (crosses(texts[k], box)) return false;
    }
  }
  return true;
}

// Applies the same rules as standsClear, so a change to one belongs in the other. A candidate with
// no texts counts as clear.
int firstClearPlace(const std::vector<std::vector<DrawingElement>>& candidates,
                    const PlateDrawing& drawing, const Box& within) {
  // Each element's reach, once: most candidates meet few of them.
  std::vector<Box> reach;
  for (const DrawingElement& element : drawing.elements) reach.push_back(reachOf(element));
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::vector<DrawingElement>& texts = candidates[i];
    bool clear = true;
    for (std::size_t t = 0; clear && t < texts.size(); ++t) {
      const Box box = textBoxOf(texts[t]);
      clear = inside(box, within);
      for (std::size_t e = 0; clear && e < drawing.elements.size(); ++e) {
        // The cheap box test comes first, so the segments are walked only for elements whose reach
        // the text meets.
        clear = !boxesMeet(box, reach[e]) || !crosses(drawing.elements[e], box);
      }
      for (std::size_t k = t + 1; clear && k < texts.size(); ++k) clear = !crosses(texts[k], box);
    }
    if (clear) return static_cast<int>(i);
  }
  return -1;
}

std::vector<Point> placesAlongRay(Point from, Point direction, long double reach) {
  std::vector<Point> places;
  // A reach of 10.2 mm gives 20 steps, so 21 places, the last at 10 mm. A reach of 0 gives `from`
  // alone, a negative one no place.
  const int steps = static_cast<int>(floorl(reach / kPlaceStep));
  for (int k = 0; k <= steps; ++k) {
    places.push_back(
        {from.x + k * kPlaceStep * direction.x, from.y + k * kPlaceStep * direction.y});
  }
  return places;
}

Box textBoundsOf(const PlateDrawing& drawing, const Box& area) {
  // Only the top comes from the area; the other sides follow the sheet.
  return {kPrintEdge, area.top + kOutlineRoom, drawing.sheet.width - kPrintEdge,
          drawing.sheet.height - kPrintEdge};
}

void leaveOut(const std::string& what, PlateDrawing& drawing) { drawing.leftOut.push_back(what); }

void addLeftOutNote(PlateDrawing& drawing) {
  if (drawing.leftOut.empty()) return;
  std::string words = kNoteStart;
  for (std::size_t i = 0; i < drawing.leftOut.size(); ++i) {
    words += (i == 0 ? "" : ", ") + drawing.leftOut[i];
  }
  for (const long double size : {kNoteText, kSmallestTextSize}) {
    // Measured at the origin first, so that its box gives the size of room to look for.
    DrawingElement note = textElement("left-out-note", {0.0L, 0.0L}, TextAnchor::start, words);
    note.textSize = size;
    const Box box = textBoxOf(note);
    Box room{};
    if (findRoom(drawing, kMargin, box.right - box.left, box.bottom - box.top, kNoteClearance,
                 room)) {
      // The box's top is relative to the anchor, so subtracting it brings that top to the room's:
      // with a top of -2 and a room at 200, the anchor goes to 202.
      note.points[0] = {room.left, room.top - box.top};
      drawing.elements.push_back(std::move(note));
      return;
    }
  }
}
