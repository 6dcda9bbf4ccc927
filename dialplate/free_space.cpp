// Free space: the sheet as a grid of covered cells, and the lowest free box of a size.
#include "free_space.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Finds a free box on a drawn sheet by stamping each element, widened by a clearance, onto a grid
// of cells and then trying places from the bottom right. coverElement picks how a shape is
// stamped, and findRoom searches on sums made once the stamping is over, so nothing may be covered
// after that. A cell that a stamp touches only in part counts as covered.
constexpr long double kFinestCell = 1.0L;    // mm
constexpr long double kMostCells = 1000.0L;  // along the sheet's longer side

struct Grid {
  long double cell;
  int columns, rows;
  std::vector<unsigned char> covered;

  // Marks the cells the box touches, even one it meets only at its right or bottom edge: with 1 mm
  // cells, 2.5 to 4 covers columns 2, 3 and 4. What lies off the sheet is clipped, and a box
  // wholly outside leaves the loops empty.
  void cover(long double left, long double top, long double right, long double bottom) {
    const int c0 = std::max(0, static_cast<int>(std::floor(left / cell)));
    const int r0 = std::max(0, static_cast<int>(std::floor(top / cell)));
    const int c1 = std::min(columns - 1, static_cast<int>(std::floor(right / cell)));
    const int r1 = std::min(rows - 1, static_cast<int>(std::floor(bottom / cell)));
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) covered[static_cast<std::size_t>(r) * columns + c] = 1;
    }
  }
};

void coverStroke(Grid& grid, Point a, Point b, long double clearance) {
  const long double length = std::hypot(b.x - a.x, b.y - a.y);
  // Stamps lie less than half a cell apart: 10 mm on 1 mm cells makes 21 steps of about 0.48 mm.
  // The added 1 keeps a stroke of no length from dividing by zero.
  const int steps = 1 + static_cast<int>(length / (grid.cell / 2.0L));
  for (int i = 0; i <= steps; ++i) {
    const long double t = static_cast<long double>(i) / steps;
    const Point p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    grid.cover(p.x - clearance, p.y - clearance, p.x + clearance, p.y + clearance);
  }
}

// The bounds start from the first point, so points must not be empty.
void coverBounds(Grid& grid, const std::vector<Point>& points, long double widen) {
  long double left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) {
    left = fminl(left, p.x);
    right = fmaxl(right, p.x);
    top = fminl(top, p.y);
    bottom = fmaxl(bottom, p.y);
  }
  grid.cover(left - widen, top - widen, right + widen, bottom + widen);
}

void coverText(Grid& grid, const DrawingElement& text, long double clearance) {
  const Box box = textBoxOf(text);
  grid.cover(box.left - clearance, box.top - clearance, box.right + clearance,
             box.bottom + clearance);
}

void coverElement(Grid& grid, const DrawingElement& element, long double clearance) {
  const std::vector<Point>& p = element.points;
  switch (element.shape) {
    case ElementShape::line:
    case ElementShape::polyline:
      for (std::size_t i = 1; i < p.size(); ++i) coverStroke(grid, p[i - 1], p[i], clearance);
      return;
    case ElementShape::polygon:
      coverBounds(grid, p, clearance);
      return;
    case ElementShape::circle:
      // The centre alone is widened by the radius: centre 50, radius 10 and clearance 2 cover 38
      // to 62.
      coverBounds(grid, {p[0]}, element.radius + clearance);
      return;
    case ElementShape::text:
      coverText(grid, element, clearance);
      return;
    case ElementShape::beginGroup:
    case ElementShape::endGroup:
      return;
  }
}

}  // namespace

Box textBoxOf(const DrawingElement& text) {
  // size() counts bytes, so a character of two UTF-8 bytes takes two widths. Ten ASCII characters
  // at 3.5 mm take 21.7 mm, and a middle anchor moves left back by 10.85.
  const long double width =
      static_cast<long double>(text.text.size()) * kCharacterWidth * text.textSize;
  long double left = text.points[0].x;
  if (text.anchor == TextAnchor::middle) left -= width / 2.0L;
  if (text.anchor == TextAnchor::end) left -= width;
  const long double baseline = text.points[0].y;
  return {left, baseline - kCharacterHeight * text.textSize, left + width,
          baseline + kCharacterDepth * text.textSize};
}

bool findRoom(const PlateDrawing& drawing, long double margin, long double width,
              long double height, long double clearance, Box& room) {
  Grid grid{};
  // Holds the grid to about a thousand cells along the longer side: A4 keeps 1 mm cells, a 2000 mm
  // sheet gets 2 mm ones.
  grid.cell = fmaxl(kFinestCell, fmaxl(drawing.sheet.width, drawing.sheet.height) / kMostCells);
  grid.columns = static_cast<int>(std::ceil(drawing.sheet.width / grid.cell));
  grid.rows = static_cast<int>(std::ceil(drawing.sheet.height / grid.cell));
  grid.covered.assign(static_cast<std::size_t>(grid.columns) * grid.rows, 0);
  for (const DrawingElement& element : drawing.elements) coverElement(grid, element, clearance);
  // The box's cells: whole cells inside it, so that it keeps clear of what
  // covers a cell even in part.
  const int across = static_cast<int>(std::ceil(width / grid.cell));
  const int down = static_cast<int>(std::ceil(height / grid.cell));
  // The margin is rounded inward on every side; lastColumn and lastRow are ends the box may reach
  // but not pass.
  const int first = static_cast<int>(std::ceil(margin / grid.cell));
  const int lastColumn = static_cast<int>(std::floor((drawing.sheet.width - margin) / grid.cell));
  const int lastRow = static_cast<int>(std::floor((drawing.sheet.height - margin) / grid.cell));
  if (lastColumn - first < across || lastRow - first < down) return false;
  // Sums of covered cells above and left of each corner.
  const int stride = grid.columns + 1;
  // The extra row and column of zeros let a box at the top or left edge use the same formula as
  // the others.
  std::vector<int> sums(static_cast<std::size_t>(stride) * (grid.rows + 1), 0);
  for (int r = 0; r < grid.rows; ++r) {
    int row = 0;
    for (int c = 0; c < grid.columns; ++c) {
      row += grid.covered[static_cast<std::size_t>(r) * grid.columns + c];
      sums[static_cast<std::size_t>(r + 1) * stride + c + 1] =
          sums[static_cast<std::size_t>(r) * stride + c + 1] + row;
    }
  }
  // Counts rows r0 to r1 - 1 and columns c0 to c1 - 1 with four lookups; the part above and left
  // is taken off twice, so it is added back once.
  auto coveredIn = [&](int r0, int c0, int r1, int c1) {
    return sums[static_cast<std::size_t>(r1) * stride + c1] -
           sums[static_cast<std::size_t>(r0) * stride + c1] -
           sums[static_cast<std::size_t>(r1) * stride + c0] +
           sums[static_cast<std::size_t>(r0) * stride + c0];
  };
  // The first hit wins, so the order of the loops is the rule: lower rows first, then the
  // rightmost place in a row.
  for (int top = lastRow - down; top >= first; --top) {
    for (int left = lastColumn - across; left >= first; --left) {
      if (coveredIn(top, left, top + down, left + across) != 0) continue;
      // The box keeps the size asked for, not the whole cells tested, so the slack falls at its
      // right and bottom.
      room = {left * grid.cell, top * grid.cell, left * grid.cell + width,
              top * grid.cell + height};
      return true;
    }
  }
  return false;
}
