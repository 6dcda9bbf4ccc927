// Plate tiles: the grid of pages, the piece of the drawing on each, their marks and the map.
#include "page_tiles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "text_measures.h"
#include "text_placement.h"

namespace {

constexpr long double kMarkStroke = 0.2L;
constexpr long double kGridStroke = 0.3L;
constexpr long double kTickHalfLength = 2.0L;
// Up from the page's bottom edge: the footer's labels, and the scale bar below them.
constexpr long double kFooterBaseline = 15.5L;
constexpr long double kFooterBar = 14.0L;
constexpr long double kMapTitleLine = 5.0L;
constexpr long double kMapTop = 20.0L;  // below the page's top edge: the map itself
constexpr int kPercent = 100;
// A generous guess of a text's box: the page that it might reach into is
// printed rather than lost.  Across, its width (text_measures.h) and the slack
// its glyphs' ink may take beyond it at either end; up and down, in units
// of its size:
constexpr long double kTextAscentGuess = 1.0L;
constexpr long double kTextDescentGuess = 0.3L;
constexpr const char* kTimes = " \xc3\x97 ";  // U+00D7 between blanks

struct Grid {
  Sheet paper;
  long double windowWidth, windowHeight;
  long double stepX, stepY;
  int rows, columns;
};

// The fewest windows, stepping by step, that cover a side.
int windowsAlong(long double side, long double window, long double step) {
  if (side <= window) return 1;
  return 1 + static_cast<int>(ceill((side - window) / step));
}

Grid gridOf(const Sheet& sheet, const Sheet& paper) {
  Grid grid{};
  grid.paper = paper;
  grid.windowWidth = paper.width - 2.0L * kTileMargin;
  grid.windowHeight = paper.height - kTileMargin - kTileFooter;
  grid.stepX = grid.windowWidth - kTileOverlap;
  grid.stepY = grid.windowHeight - kTileOverlap;
  grid.columns = windowsAlong(sheet.width, grid.windowWidth, grid.stepX);
  grid.rows = windowsAlong(sheet.height, grid.windowHeight, grid.stepY);
  return grid;
}

// The part of the sheet that the page of row and column (from 0) shows.
Box windowOf(const Grid& grid, int row, int column) {
  const long double left = column * grid.stepX;
  const long double top = row * grid.stepY;
  return {left, top, left + grid.windowWidth, top + grid.windowHeight};
}

// The parameter range (0..1) of the segment a..b within the box's four
// half-planes (Liang and Barsky's clip); false when a half-plane parallel to
// it shuts it out or the range is empty, enter > leave.
bool clipRange(Point a, Point b, const Box& box, long double& enter, long double& leave) {
  const long double dx = b.x - a.x, dy = b.y - a.y;
  const long double p[] = {-dx, dx, -dy, dy};
  const long double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  enter = 0.0L;
  leave = 1.0L;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0L) {
      if (q[i] < 0.0L) return false;
      continue;
    }
    const long double t = q[i] / p[i];
    if (p[i] < 0.0L) {
      enter = fmaxl(enter, t);
    } else {
      leave = fminl(leave, t);
    }
  }
  return enter <= leave;
}

// Whether the segment from a to b meets the box (touching it counts).
bool segmentMeets(Point a, Point b, const Box& box) {
  long double enter = 0.0L, leave = 0.0L;
  return clipRange(a, b, box, enter, leave);
}

bool pathMeets(const std::vector<Point>& points, bool closed, const Box& box) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (segmentMeets(points[i], points[i + 1], box)) return true;
  }
  return closed && points.size() > 2 && segmentMeets(points.back(), points.front(), box);
}

// The outline of a circle meets the box: the box comes within the radius
// of the centre and is not wholly inside the circle.
bool circleMeets(Point centre, long double radius, const Box& box) {
  const long double nearX = fmaxl(box.left, fminl(centre.x, box.right));
  const long double nearY = fmaxl(box.top, fminl(centre.y, box.bottom));
  const long double farX = fmaxl(fabsl(centre.x - box.left), fabsl(centre.x - box.right));
  const long double farY = fmaxl(fabsl(centre.y - box.top), fabsl(centre.y - box.bottom));
  return hypotl(nearX - centre.x, nearY - centre.y) <= radius && hypotl(farX, farY) >= radius;
}

bool textMeets(const DrawingElement& text, const Box& box) {
  Box guess = textBox(text.text, text.textSize, text.anchor, text.points[0], kTextAscentGuess,
                      kTextDescentGuess);
  guess.left -= kTextSlack;
  guess.right += kTextSlack;
  return guess.left <= box.right && guess.right >= box.left && guess.top <= box.bottom &&
         guess.bottom >= box.top;
}

// Whether the element draws anything inside the box (groups draw nothing).
bool reachesInto(const DrawingElement& element, const Box& box) {
  const std::vector<Point>& p = element.points;
  switch (element.shape) {
    case ElementShape::line:
    case ElementShape::polyline:
      return pathMeets(p, false, box);
    case ElementShape::polygon:
      return pathMeets(p, true, box);
    case ElementShape::circle:
      return !p.empty() && circleMeets(p[0], element.radius, box);
    case ElementShape::text:
      return !p.empty() && textMeets(element, box);
    case ElementShape::beginGroup:
    case ElementShape::endGroup:
      break;
  }
  return false;
}

bool holdsDrawing(const PlateDrawing& full, const Box& window) {
  for (const DrawingElement& element : full.elements) {
    if (reachesInto(element, window)) return true;
  }
  return false;
}

bool inBox(Point p, const Box& box) {
  return box.left <= p.x && p.x <= box.right && box.top <= p.y && p.y <= box.bottom;
}

bool boxWithin(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// The texts and the check cross: a piece of them alone is nothing to cut to.
bool isPieceOnly(const DrawingElement& element) {
  const std::string role = element.role;
  return element.shape == ElementShape::text || role == "check-cross" || role == "cross-label";
}

// The part (0..1) of the segment a..b inside the box, as a parameter range; false if none.
bool rangeInside(Point a, Point b, const Box& box, long double& enter, long double& leave) {
  return clipRange(a, b, box, enter, leave) && enter < leave;
}

// How long a part of the segment lies in the window and in none of the other windows.
long double ownLength(Point a, Point b, const Box& window, const std::vector<Box>& others) {
  long double from = 0.0L, to = 0.0L;
  if (!rangeInside(a, b, window, from, to)) return 0.0L;
  // What the others hold of it, in order along it, taken off.
  std::vector<std::pair<long double, long double>> held;
  for (const Box& other : others) {
    long double enter = 0.0L, leave = 0.0L;
    if (rangeInside(a, b, other, enter, leave)) held.push_back({enter, leave});
  }
  std::sort(held.begin(), held.end());
  long double own = 0.0L, at = from;
  for (const auto& [enter, leave] : held) {
    if (enter > at) own += fminl(enter, to) - at;
    at = fmaxl(at, leave);
    if (at >= to) break;
  }
  if (at < to) own += to - at;
  return own * hypotl(b.x - a.x, b.y - a.y);
}

// Whether the window holds, where no other printed window does, something to cut to: a piece
// of a line, curve or outline (not of the check cross) kLeastOwnPiece long or more, a circle
// centred there, or a whole text.
bool holdsOwnPart(const PlateDrawing& full, const Box& window, const std::vector<Box>& others) {
  for (const DrawingElement& element : full.elements) {
    const std::vector<Point>& p = element.points;
    if (element.shape == ElementShape::text) {
      const Box box = textBox(element.text, element.textSize, element.anchor, p[0],
                              kTextAscentGuess, kTextDescentGuess);
      if (!boxWithin(box, window)) continue;
      bool elsewhere = false;
      for (const Box& other : others) elsewhere = elsewhere || boxWithin(box, other);
      if (!elsewhere) return true;
      continue;
    }
    if (isPieceOnly(element)) continue;
    switch (element.shape) {
      case ElementShape::circle: {
        if (p.empty() || !inBox(p[0], window)) break;
        bool elsewhere = false;
        for (const Box& other : others) elsewhere = elsewhere || inBox(p[0], other);
        if (!elsewhere) return true;
        break;
      }
      case ElementShape::line:
      case ElementShape::polyline:
      case ElementShape::polygon:
        for (std::size_t i = 0; i < p.size(); ++i) {
          const bool closing = i + 1 == p.size();
          if (closing && (element.shape != ElementShape::polygon || p.size() < 3)) break;
          const Point next = closing ? p[0] : p[i + 1];
          if (ownLength(p[i], next, window, others) >= kLeastOwnPiece) return true;
        }
        break;
      default:
        break;
    }
  }
  return false;
}

// The printed windows other than the page's own.
std::vector<Box> otherWindows(const Grid& grid, const std::vector<std::vector<bool>>& printed,
                              int row, int column) {
  std::vector<Box> others;
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.columns; ++c) {
      if ((r != row || c != column) && printed[r][c]) others.push_back(windowOf(grid, r, c));
    }
  }
  return others;
}

// How much of the element the window holds: a text's guessed box's area in it, a stroke's
// length in it.
long double shareOf(const DrawingElement& element, const Box& window) {
  const std::vector<Point>& p = element.points;
  if (element.shape == ElementShape::text) {
    const Box box = textBox(element.text, element.textSize, element.anchor, p[0], kTextAscentGuess,
                            kTextDescentGuess);
    const long double across = fminl(box.right, window.right) - fmaxl(box.left, window.left);
    const long double down = fminl(box.bottom, window.bottom) - fmaxl(box.top, window.top);
    return across > 0.0L && down > 0.0L ? across * down : 0.0L;
  }
  long double length = 0.0L;
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    long double enter = 0.0L, leave = 0.0L;
    if (rangeInside(p[i], p[i + 1], window, enter, leave)) {
      length += (leave - enter) * hypotl(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y);
    }
  }
  return length;
}

// The element scaled about the sheet's origin, then moved by offset.
DrawingElement placed(const DrawingElement& element, long double scale, Point offset) {
  DrawingElement moved = element;
  for (Point& point : moved.points) {
    point = {offset.x + scale * point.x, offset.y + scale * point.y};
  }
  moved.strokeWidth *= scale;
  moved.radius *= scale;
  moved.textSize *= scale;
  return moved;
}

DrawingElement rectangle(const char* role, const Box& box, long double strokeWidth) {
  return elementOf(
      ElementShape::polygon, role,
      {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}},
      strokeWidth);
}

// One alignment mark on the sheet: a line across an overlap that starts at
// `from` along `across` (a unit axis), a tick on each of the overlap's edges.
void addAlignmentMark(Point from, Point across, PlateDrawing& marks) {
  const Point along{across.y, across.x};
  auto at = [&](long double a, long double b) {
    return Point{from.x + a * across.x + b * along.x, from.y + a * across.y + b * along.y};
  };
  marks.elements.push_back(lineElement("alignment-mark", at(-kAlignmentReach, 0.0L),
                                       at(kTileOverlap + kAlignmentReach, 0.0L), kMarkStroke));
  for (const long double edge : {0.0L, kTileOverlap}) {
    marks.elements.push_back(lineElement("alignment-mark", at(edge, -kTickHalfLength),
                                         at(edge, kTickHalfLength), kMarkStroke));
  }
}

// The marks of the overlaps a page shares with its printed neighbours, on the sheet.
void addAlignmentMarks(const Grid& grid, int row, int column,
                       const std::vector<std::vector<bool>>& printed, PlateDrawing& marks) {
  const Box window = windowOf(grid, row, column);
  const long double thirds[] = {1.0L / 3.0L, 2.0L / 3.0L};
  // Across a vertical seam: seam k lies between columns k - 1 and k, from x = k stepX.
  for (const int seam : {column, column + 1}) {
    const int other = seam == column ? column - 1 : column + 1;
    if (other < 0 || other >= grid.columns || !printed[row][other]) continue;
    for (const long double third : thirds) {
      addAlignmentMark({seam * grid.stepX, window.top + third * grid.windowHeight}, {1.0L, 0.0L},
                       marks);
    }
  }
  for (const int seam : {row, row + 1}) {
    const int other = seam == row ? row - 1 : row + 1;
    if (other < 0 || other >= grid.rows || !printed[other][column]) continue;
    for (const long double third : thirds) {
      addAlignmentMark({window.left + third * grid.windowWidth, seam * grid.stepY}, {0.0L, 1.0L},
                       marks);
    }
  }
}

void addCropMarks(const Grid& grid, PlateDrawing& page) {
  const long double xs[] = {kTileMargin, kTileMargin + grid.windowWidth};
  const long double ys[] = {kTileMargin, kTileMargin + grid.windowHeight};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      // Outward from the corner: left or up for the first, right or down for the second.
      const long double sx = i == 0 ? -1.0L : 1.0L;
      const long double sy = j == 0 ? -1.0L : 1.0L;
      const long double near = kCropMarkGap;
      const long double far = kCropMarkGap + kCropMarkLength;
      page.elements.push_back(lineElement("crop-mark", {xs[i] + sx * near, ys[j]},
                                          {xs[i] + sx * far, ys[j]}, kMarkStroke));
      page.elements.push_back(lineElement("crop-mark", {xs[i], ys[j] + sy * near},
                                          {xs[i], ys[j] + sy * far}, kMarkStroke));
    }
  }
}

void addFooter(const Sheet& paper, std::string text, PlateDrawing& page) {
  page.elements.push_back(textElement("tile-label",
                                      {paper.width - kTileMargin, paper.height - kFooterBaseline},
                                      TextAnchor::end, std::move(text)));
  addScaleBar({kTileMargin, paper.height - kFooterBar}, page);
}

// Whether an element that a page left out reaches keeps a part there that no printed window
// shows.
bool losesPart(const DrawingElement& element, const Box& dropped, const std::vector<Box>& shown) {
  const std::vector<Point>& p = element.points;
  if (element.shape == ElementShape::text) {
    const Box box = textBox(element.text, element.textSize, element.anchor, p[0], kTextAscentGuess,
                            kTextDescentGuess);
    for (const Box& window : shown) {
      if (boxWithin(box, window)) return false;
    }
    return true;
  }
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    if (ownLength(p[i], p[i + 1], dropped, shown) > 0.0L) return true;
  }
  return false;
}

// The box an element's ink takes, about: a text's guessed box and its slack, a stroke's points'.
Box inkBoxOf(const DrawingElement& element) {
  const std::vector<Point>& p = element.points;
  if (element.shape == ElementShape::text) {
    Box box = textBox(element.text, element.textSize, element.anchor, p[0], kTextAscentGuess,
                      kTextDescentGuess);
    box.left -= kTextSlack;
    box.right += kTextSlack;
    return box;
  }
  Box box{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Point& q : p) {
    box = {fminl(box.left, q.x), fminl(box.top, q.y), fmaxl(box.right, q.x),
           fmaxl(box.bottom, q.y)};
  }
  const long double half = element.strokeWidth / 2.0L;
  return {box.left - half, box.top - half, box.right + half, box.bottom + half};
}

// The printed page holding most of the element, as row and column; false with none.
bool pageHoldingMost(const DrawingElement& element, const Grid& grid,
                     const std::vector<std::vector<bool>>& printed, int& row, int& column) {
  long double most = 0.0L;
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.columns; ++c) {
      const long double share = printed[r][c] ? shareOf(element, windowOf(grid, r, c)) : 0.0L;
      if (share > most) {
        most = share;
        row = r;
        column = c;
      }
    }
  }
  return most > 0.0L;
}

// Whether the element, drawn whole on the page, stays on its paper above the footer's labels
// (no lower than the crop marks reach).
bool fitsOnPage(const DrawingElement& element, const Grid& grid, int row, int column) {
  const Box window = windowOf(grid, row, column);
  const Box ink = inkBoxOf(element);
  const long double dx = kTileMargin - window.left, dy = kTileMargin - window.top;
  const long double lowest = kTileMargin + grid.windowHeight + kCropMarkGap + kCropMarkLength;
  return ink.left + dx >= 0.0L && ink.right + dx <= grid.paper.width && ink.top + dy >= 0.0L &&
         ink.bottom + dy <= lowest;
}

// Whether every text and arm of the check cross that the page would have shown a part of
// alone fits whole on the printed page holding most of it, so that the page may be left out.
bool piecesFitElsewhere(const PlateDrawing& full, const Grid& grid,
                        const std::vector<std::vector<bool>>& printed, int row, int column) {
  const Box window = windowOf(grid, row, column);
  const std::vector<Box> shown = otherWindows(grid, printed, row, column);
  for (const DrawingElement& element : full.elements) {
    if (!isPieceOnly(element) || element.points.empty() || !reachesInto(element, window) ||
        !losesPart(element, window, shown))
      continue;
    int r = 0, c = 0;
    if (!pageHoldingMost(element, grid, printed, r, c) || !fitsOnPage(element, grid, r, c))
      return false;
  }
  return true;
}

// For each printed page, the elements drawn whole on it, past its window where they must:
// the texts and the check cross's arms that a page left out would have shown a part of.
// Each goes to the printed page holding most of it.
std::vector<std::vector<std::vector<std::size_t>>> movedElements(
    const PlateDrawing& full, const Grid& grid, const std::vector<std::vector<bool>>& held,
    const std::vector<std::vector<bool>>& printed) {
  std::vector<std::vector<std::vector<std::size_t>>> moved(
      grid.rows, std::vector<std::vector<std::size_t>>(grid.columns));
  const std::vector<Box> shown = otherWindows(grid, printed, -1, -1);
  for (std::size_t e = 0; e < full.elements.size(); ++e) {
    const DrawingElement& element = full.elements[e];
    if (!isPieceOnly(element) || element.points.empty()) continue;
    bool loses = false;
    for (int r = 0; r < grid.rows && !loses; ++r) {
      for (int c = 0; c < grid.columns && !loses; ++c) {
        const Box window = windowOf(grid, r, c);
        loses = held[r][c] && !printed[r][c] && reachesInto(element, window) &&
                losesPart(element, window, shown);
      }
    }
    int r = 0, c = 0;
    if (loses && pageHoldingMost(element, grid, printed, r, c)) moved[r][c].push_back(e);
  }
  return moved;
}

PlateDrawing tilePage(const PlateDrawing& full, const Grid& grid, int row, int column,
                      const std::vector<std::vector<bool>>& printed,
                      const std::vector<std::size_t>& whole) {
  const Box window = windowOf(grid, row, column);
  const Point offset{kTileMargin - window.left, kTileMargin - window.top};
  PlateDrawing page{grid.paper, {}, {}};
  page.elements.push_back(
      elementOf(ElementShape::beginGroup, "tile-window",
                {{kTileMargin, kTileMargin},
                 {kTileMargin + grid.windowWidth, kTileMargin + grid.windowHeight}}));
  for (std::size_t e = 0; e < full.elements.size(); ++e) {
    const DrawingElement& element = full.elements[e];
    const bool group =
        element.shape == ElementShape::beginGroup || element.shape == ElementShape::endGroup;
    // What the page draws whole, after the window, it draws once.
    const bool drawnWhole = std::find(whole.begin(), whole.end(), e) != whole.end();
    if (group || (reachesInto(element, window) && !drawnWhole)) {
      page.elements.push_back(placed(element, 1.0L, offset));
    }
  }
  PlateDrawing marks{full.sheet, {}, {}};
  addAlignmentMarks(grid, row, column, printed, marks);
  for (const DrawingElement& mark : marks.elements) {
    page.elements.push_back(placed(mark, 1.0L, offset));
  }
  page.elements.push_back(elementOf(ElementShape::endGroup, "tile-window", {}));
  for (const std::size_t e : whole) page.elements.push_back(placed(full.elements[e], 1.0L, offset));
  addCropMarks(grid, page);
  addFooter(grid.paper,
            "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + " of " +
                std::to_string(grid.rows) + kTimes + std::to_string(grid.columns),
            page);
  return page;
}

std::string millimetres(long double value) {
  // Sheets are read to a fraction of a millimetre: whole ones say enough on the map.
  return std::to_string(static_cast<long long>(roundl(value)));
}

// A line of the map's title, set smaller where it would not fit the page's width.
void addMapTitle(Point at, long double room, std::string text, PlateDrawing& page) {
  DrawingElement line = textElement("map-title", at, TextAnchor::start, std::move(text));
  line.textSize = fittedTextSize(line.text, line.textSize, room);
  page.elements.push_back(std::move(line));
}

// A cell's label on the map where no line of the drawing's miniature crosses it: the nearest
// such place to the cell's middle, within the part of the cell no neighbour shares (so that
// the cells drawn after it cross it neither), or the middle when there is none.
DrawingElement clearMapLabel(const DrawingElement& middle, long double scale, const Box& window,
                             Point origin, const PlateDrawing& page) {
  const long double inset = scale * kTileOverlap;
  const Box within{origin.x + scale * window.left + inset, origin.y + scale * window.top + inset,
                   origin.x + scale * window.right - inset,
                   origin.y + scale * window.bottom - inset};
  const long double step = middle.textSize;
  const int across = static_cast<int>((within.right - within.left) / (2.0L * step));
  const int down = static_cast<int>((within.bottom - within.top) / (2.0L * step));
  std::vector<std::pair<long double, Point>> offsets;
  for (int i = -across; i <= across; ++i) {
    for (int j = -down; j <= down; ++j) {
      offsets.push_back({hypotl(i, j), {i * step, j * step}});
    }
  }
  std::stable_sort(offsets.begin(), offsets.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::vector<DrawingElement>> candidates;
  for (const auto& [distance, offset] : offsets) {
    DrawingElement label = middle;
    label.points[0] = {middle.points[0].x + offset.x, middle.points[0].y + offset.y};
    candidates.push_back({std::move(label)});
  }
  const int chosen = firstClearPlace(candidates, page, within);
  return chosen < 0 ? middle : candidates[static_cast<std::size_t>(chosen)][0];
}

PlateDrawing mapPage(const PlateDrawing& full, const Grid& grid, const char* paperName,
                     const std::vector<std::vector<bool>>& printed, int printedCount) {
  PlateDrawing page{grid.paper, {}, {}};
  const long double areaWidth = grid.paper.width - 2.0L * kTileMargin;
  const long double areaHeight = grid.paper.height - kTileFooter - kMapTop;
  // The grid, not the sheet, bounds the map: its last row and column reach past the sheet.
  const long double gridWidth = (grid.columns - 1) * grid.stepX + grid.windowWidth;
  const long double gridHeight = (grid.rows - 1) * grid.stepY + grid.windowHeight;
  const long double fit = fminl(areaWidth / gridWidth, areaHeight / gridHeight);
  // A whole percentage, so that the title states the scale exactly.
  const int percent = static_cast<int>(fminl(floorl(fit * kPercent), kPercent));
  const long double scale = static_cast<long double>(percent) / kPercent;
  const Point origin{kTileMargin, kMapTop};
  const int blank = grid.rows * grid.columns - printedCount;
  addMapTitle({kTileMargin, kTileMargin}, areaWidth,
              "Assembly map: the sheet of " + millimetres(full.sheet.width) + kTimes +
                  millimetres(full.sheet.height) + " mm on " + std::to_string(grid.rows) + kTimes +
                  std::to_string(grid.columns) + " pages of " + paperName + ", overlapping " +
                  millimetres(kTileOverlap) + " mm",
              page);
  addMapTitle({kTileMargin, kTileMargin + kMapTitleLine}, areaWidth,
              "Drawn at " + std::to_string(percent) + " % of full size; " +
                  std::to_string(printedCount) + " pages printed after this one" +
                  (blank > 0 ? "; dashed: " + std::to_string(blank) +
                                   " left out, nothing of their own on them"
                             : ""),
              page);
  for (const DrawingElement& element : full.elements) {
    page.elements.push_back(placed(element, scale, origin));
  }
  page.elements.push_back(
      placed(rectangle("map-sheet", {0.0L, 0.0L, full.sheet.width, full.sheet.height},
                       kGridStroke / scale),
             scale, origin));
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const Box window = windowOf(grid, row, column);
      DrawingElement cell =
          placed(rectangle("map-tile", window, kGridStroke / scale), scale, origin);
      cell.dashed = !printed[row][column];
      page.elements.push_back(std::move(cell));
      DrawingElement name = textElement(
          "map-label",
          {origin.x + scale * (window.left + window.right) / 2.0L,
           origin.y + scale * (window.top + window.bottom) / 2.0L},
          TextAnchor::middle, std::to_string(row + 1) + ", " + std::to_string(column + 1));
      name.textSize = fminl(kTextSize, scale * grid.stepX / 4.0L);
      name.points[0].y += name.textSize / 3.0L;  // centred on the cell, about
      page.elements.push_back(clearMapLabel(name, scale, window, origin, page));
    }
  }
  addFooter(grid.paper, "assembly map", page);
  return page;
}

}  // namespace

std::vector<PlateDrawing> tileDrawing(const PlateDrawing& full, const Sheet& paper,
                                      const char* paperName) {
  const Grid grid = gridOf(full.sheet, paper);
  std::vector<std::vector<bool>> held(grid.rows, std::vector<bool>(grid.columns, false));
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      held[row][column] = holdsDrawing(full, windowOf(grid, row, column));
    }
  }
  // A page left out only ever adds to what its neighbours hold alone, so one pass in order
  // leaves each page kept with a part of its own.
  std::vector<std::vector<bool>> printed = held;
  int printedCount = 0;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      if (!printed[row][column]) continue;
      if (!holdsOwnPart(full, windowOf(grid, row, column),
                        otherWindows(grid, printed, row, column))) {
        printed[row][column] = false;
        // Kept after all where a piece it alone shows would not fit whole elsewhere.
        printed[row][column] = !piecesFitElsewhere(full, grid, printed, row, column);
      }
      printedCount += printed[row][column];
    }
  }
  const auto moved = movedElements(full, grid, held, printed);
  std::vector<PlateDrawing> pages;
  pages.push_back(mapPage(full, grid, paperName, printed, printedCount));
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      if (printed[row][column]) {
        pages.push_back(tilePage(full, grid, row, column, printed, moved[row][column]));
      }
    }
  }
  return pages;
}
