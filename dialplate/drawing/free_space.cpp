// Free space: the sheet's cells that the drawing covers, met row by row from the bottom up, and
// the lowest free box of a size.
#include "free_space.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text_measures.h"

namespace {

constexpr long double kFinestCell = 1.0L;    // mm
constexpr long double kMostCells = 1000.0L;  // along the sheet's longer side

// The sheet as cells, and the ones the search may use: those inside the margin.
struct Cells {
  long double size;
  int columns, rows;  // of the whole sheet
  int first;          // the first column and the first row inside the margin
  int lastColumn;     // one past the last column inside the margin
  int lastRow;        // one past the last row inside the margin
};

// The cells a box on the sheet touches, both ends included, held to the sheet.
struct CellBox {
  int left, top, right, bottom;
};

CellBox cellsTouched(const Cells& cells, long double left, long double top, long double right,
                     long double bottom) {
  return {std::max(0, static_cast<int>(std::floor(left / cells.size))),
          std::max(0, static_cast<int>(std::floor(top / cells.size))),
          std::min(cells.columns - 1, static_cast<int>(std::floor(right / cells.size))),
          std::min(cells.rows - 1, static_cast<int>(std::floor(bottom / cells.size)))};
}

// A stroke's segment: the points along it every half cell or less, each
// covering the cells within the clearance of it.  The points are taken
// from the segment's lowest on the sheet up (next, stepping by direction),
// as the rows they reach come into the search.
struct StrokeCover {
  Point a, b;
  int steps;
  int next, direction, remaining;
  int lowestRow;  // the lowest row its points' cells reach
};

Point pointOf(const StrokeCover& stroke, int i) {
  const long double t = static_cast<long double>(i) / stroke.steps;
  return {stroke.a.x + t * (stroke.b.x - stroke.a.x), stroke.a.y + t * (stroke.b.y - stroke.a.y)};
}

CellBox cellsAround(const Cells& cells, Point p, long double clearance) {
  return cellsTouched(cells, p.x - clearance, p.y - clearance, p.x + clearance, p.y + clearance);
}

StrokeCover strokeOf(const Cells& cells, Point a, Point b, long double clearance) {
  const long double length = std::hypot(b.x - a.x, b.y - a.y);
  StrokeCover stroke{a, b, 1 + static_cast<int>(length / (cells.size / 2.0L)), 0, 1, 0, 0};
  // A point's y moves one way along the segment (each step rounds the same
  // way), so the lowest is at one end.
  if (b.y - a.y >= 0.0L) {
    stroke.next = stroke.steps;
    stroke.direction = -1;
  }
  stroke.remaining = stroke.steps + 1;
  stroke.lowestRow = cellsAround(cells, pointOf(stroke, stroke.next), clearance).bottom;
  return stroke;
}

// A run of covered cells along a row: columns first..last.
struct CellRun {
  int first, last;
};

// The covered cells, row by row, as the search takes the rows in from the
// bottom of the sheet up: an element's cells are found once the search
// reaches its lowest row, a stroke's point by point as the rows come in,
// so that a search that finds room low on the sheet never looks at the
// rest of the drawing.  The band holds the rows a box's cells would take;
// depth counts, column by column, the band's runs over it.
struct RowSweep {
  Cells cells;
  long double clearance;
  std::vector<CellBox> boxes;  // from the lowest down to the highest
  std::vector<StrokeCover> strokes;
  std::vector<int> strokeOrder;  // strokes from the lowest, by their lowest point's row
  std::size_t boxesTaken = 0, strokesTaken = 0;
  std::vector<int> active;                 // strokes with points still to take
  std::vector<std::vector<CellRun>> runs;  // per row
  std::vector<int> depth;                  // per column

  // Runs outside the margin's inside never meet a box there: left out.
  void addRun(int row, int first, int last) {
    first = std::max(first, cells.first);
    last = std::min(last, cells.lastColumn - 1);
    if (row < cells.first || row >= cells.lastRow || first > last) return;
    std::vector<CellRun>& rowRuns = runs[static_cast<std::size_t>(row)];
    // A stroke's next point mostly covers what its last did: one run for both.
    if (!rowRuns.empty() && first <= rowRuns.back().last + 1 && last >= rowRuns.back().first - 1) {
      rowRuns.back().first = std::min(rowRuns.back().first, first);
      rowRuns.back().last = std::max(rowRuns.back().last, last);
      return;
    }
    rowRuns.push_back({first, last});
  }

  void addBox(const CellBox& box) {
    for (int row = box.top; row <= box.bottom; ++row) addRun(row, box.left, box.right);
  }

  // The stroke's points whose cells reach down to the row or below.
  void takePoints(StrokeCover& stroke, int row) {
    while (stroke.remaining > 0) {
      const CellBox box = cellsAround(cells, pointOf(stroke, stroke.next), clearance);
      if (box.bottom < row) return;
      addBox(box);
      stroke.next += stroke.direction;
      --stroke.remaining;
    }
  }

  // The row comes into the band: every element reaching down to it is
  // found first, so that its runs are whole.
  void enter(int row) {
    while (boxesTaken < boxes.size() && boxes[boxesTaken].bottom >= row) {
      addBox(boxes[boxesTaken++]);
    }
    while (strokesTaken < strokeOrder.size() &&
           strokes[static_cast<std::size_t>(strokeOrder[strokesTaken])].lowestRow >= row) {
      active.push_back(strokeOrder[strokesTaken++]);
    }
    std::size_t kept = 0;
    for (const int index : active) {
      StrokeCover& stroke = strokes[static_cast<std::size_t>(index)];
      takePoints(stroke, row);
      if (stroke.remaining > 0) active[kept++] = index;
    }
    active.resize(kept);
    count(row, 1);
  }

  void leave(int row) { count(row, -1); }

  void count(int row, int sign) {
    for (const CellRun& run : runs[static_cast<std::size_t>(row)]) {
      for (int column = run.first; column <= run.last; ++column) {
        depth[static_cast<std::size_t>(column)] += sign;
      }
    }
  }

  // The rightmost first column of `across` free columns of the band.
  bool rightmostFree(int across, int& left) const {
    int right = cells.lastColumn - 1;
    while (right - across + 1 >= cells.first) {
      int column = right;
      while (column > right - across && depth[static_cast<std::size_t>(column)] == 0) --column;
      if (column == right - across) {
        left = right - across + 1;
        return true;
      }
      right = column - 1;
    }
    return false;
  }
};

CellBox boundsCover(const Cells& cells, const std::vector<Point>& points, long double widen) {
  long double left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) {
    left = fminl(left, p.x);
    right = fmaxl(right, p.x);
    top = fminl(top, p.y);
    bottom = fmaxl(bottom, p.y);
  }
  return cellsTouched(cells, left - widen, top - widen, right + widen, bottom + widen);
}

// What each element covers: strokes their points', polygons and circles
// their bounding boxes', texts their characters' box, each with the clearance.
void addCovers(const DrawingElement& element, RowSweep& sweep) {
  const std::vector<Point>& p = element.points;
  const long double clearance = sweep.clearance;
  switch (element.shape) {
    case ElementShape::line:
    case ElementShape::polyline:
      for (std::size_t i = 1; i < p.size(); ++i) {
        sweep.strokes.push_back(strokeOf(sweep.cells, p[i - 1], p[i], clearance));
      }
      return;
    case ElementShape::polygon:
      sweep.boxes.push_back(boundsCover(sweep.cells, p, clearance));
      return;
    case ElementShape::circle:
      sweep.boxes.push_back(boundsCover(sweep.cells, {p[0]}, element.radius + clearance));
      return;
    case ElementShape::text: {
      const Box box = textBoxOf(element);
      sweep.boxes.push_back(cellsTouched(sweep.cells, box.left - clearance, box.top - clearance,
                                         box.right + clearance, box.bottom + clearance));
      return;
    }
    case ElementShape::beginGroup:
    case ElementShape::endGroup:
      return;
  }
}

void orderFromTheBottom(RowSweep& sweep) {
  std::stable_sort(sweep.boxes.begin(), sweep.boxes.end(),
                   [](const CellBox& a, const CellBox& b) { return a.bottom > b.bottom; });
  sweep.strokeOrder.resize(sweep.strokes.size());
  for (std::size_t i = 0; i < sweep.strokes.size(); ++i) sweep.strokeOrder[i] = static_cast<int>(i);
  std::stable_sort(sweep.strokeOrder.begin(), sweep.strokeOrder.end(), [&](int a, int b) {
    return sweep.strokes[static_cast<std::size_t>(a)].lowestRow >
           sweep.strokes[static_cast<std::size_t>(b)].lowestRow;
  });
}

}  // namespace

Box textBoxOf(const DrawingElement& text) {
  return textBox(text.text, text.textSize, text.anchor, text.points[0], kCharacterHeight,
                 kCharacterDepth);
}

bool findRoom(const PlateDrawing& drawing, long double margin, long double width,
              long double height, long double clearance, Box& room) {
  Cells cells{};
  cells.size = fmaxl(kFinestCell, fmaxl(drawing.sheet.width, drawing.sheet.height) / kMostCells);
  cells.columns = static_cast<int>(std::ceil(drawing.sheet.width / cells.size));
  cells.rows = static_cast<int>(std::ceil(drawing.sheet.height / cells.size));
  // The box's cells: whole cells inside it, so that it keeps clear of what
  // covers a cell even in part.
  const int across = static_cast<int>(std::ceil(width / cells.size));
  const int down = static_cast<int>(std::ceil(height / cells.size));
  cells.first = std::max(0, static_cast<int>(std::ceil(margin / cells.size)));
  cells.lastColumn = static_cast<int>(std::floor((drawing.sheet.width - margin) / cells.size));
  cells.lastRow = static_cast<int>(std::floor((drawing.sheet.height - margin) / cells.size));
  if (cells.lastColumn - cells.first < across || cells.lastRow - cells.first < down) return false;
  RowSweep sweep{};
  sweep.cells = cells;
  sweep.clearance = clearance;
  for (const DrawingElement& element : drawing.elements) addCovers(element, sweep);
  orderFromTheBottom(sweep);
  sweep.runs.resize(static_cast<std::size_t>(cells.lastRow));
  sweep.depth.assign(static_cast<std::size_t>(cells.lastColumn), 0);
  // The lowest box first, and of those the rightmost: the band of rows
  // top..top+down-1 moves up a row at a time.
  int top = cells.lastRow - down;
  for (int row = cells.lastRow - 1; row >= top; --row) sweep.enter(row);
  for (;; --top) {
    int left = 0;
    if (sweep.rightmostFree(across, left)) {
      room = {left * cells.size, top * cells.size, left * cells.size + width,
              top * cells.size + height};
      return true;
    }
    if (top == cells.first) return false;
    sweep.leave(top + down - 1);
    sweep.enter(top - 1);
  }
}

// Liang and Barsky's clipping.
bool segmentCrossesBox(Point a, Point b, const Box& box) {
  long double low = 0.0L, high = 1.0L;
  const long double dx = b.x - a.x, dy = b.y - a.y;
  const long double p[4] = {-dx, dx, -dy, dy};
  const long double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0.0L) {
      if (q[k] < 0.0L) return false;
      continue;
    }
    const long double t = q[k] / p[k];
    if (p[k] < 0.0L)
      low = fmaxl(low, t);
    else
      high = fminl(high, t);
    if (low > high) return false;
  }
  return true;
}
