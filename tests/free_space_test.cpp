// Free space on a drawn sheet: boxes found by hand from the rules, and random drawings against
// the rules evaluated cell by cell.
//
// The rules (free_space.h): the sheet is cut into cells of 1 mm (of a
// thousandth of the longer side on sheets over a metre); an element covers
// every cell that its clearance-widened box touches, a stroke the cells
// round each of its points every half cell or less; the box asked for takes
// whole cells inside the margin and keeps off every covered cell; of the
// free places the lowest, and of those the rightmost, wins.
#include "free_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr long double kMargin = 10.0L;
constexpr long double kClearance = 2.0L;
constexpr Sheet kA4{210.0L, 297.0L};

DrawingElement circleAt(Point centre, long double radius) {
  DrawingElement circle = elementOf(ElementShape::circle, "mark", {centre}, 0.3L);
  circle.radius = radius;
  return circle;
}

struct RoomRow {
  const char* what;
  Sheet sheet;
  std::vector<DrawingElement> elements;
  long double width, height;
  bool found;
  long double left, top;  // the box's top left, when found
};

// A4 inside its margin: columns and rows 10..199 and 10..286 (cells of 1 mm).
const RoomRow kRoomRows[] = {
    // An empty sheet: the box's 86 x 56 cells at the margin's bottom right.
    {"the chart on an empty A4", kA4, {}, 85.4L, 55.5L, true, 114.0L, 231.0L},
    // A line down the sheet at x 150 covers columns 148..152; 40 columns
    // still fit right of it (153..199), 60 only left of it (up to 147).
    {"a narrow box right of a line",
     kA4,
     {lineElement("hour-line", {150.0L, 0.0L}, {150.0L, 297.0L}, 0.5L)},
     40.0L,
     30.0L,
     true,
     160.0L,
     257.0L},
    {"a wide box left of the line",
     kA4,
     {lineElement("hour-line", {150.0L, 0.0L}, {150.0L, 297.0L}, 0.5L)},
     60.0L,
     30.0L,
     true,
     88.0L,
     257.0L},
    // A line across the sheet at y 250 covers rows 248..252: 34 rows below
    // it are too few for 56, so the box stands on the line's clearance.
    {"a box above a line across the sheet",
     kA4,
     {lineElement("scale-bar", {0.0L, 250.0L}, {210.0L, 250.0L}, 0.5L)},
     85.4L,
     55.5L,
     true,
     114.0L,
     192.0L},
    // A circle of radius 5 at (180, 270) with the clearance covers columns
    // 173..187 and rows 263..277; right of it only 12 columns are left.
    {"a box beside a circle",
     kA4,
     {circleAt({180.0L, 270.0L}, 5.0L)},
     30.0L,
     20.0L,
     true,
     143.0L,
     267.0L},
    // A diagonal up and left from the inside's bottom right corner: in the
    // lowest band (rows 267..286) its points run from y 265 down (x = y - 87),
    // so with the clearance its cells reach left to column 176.
    {"a box beside a diagonal",
     kA4,
     {lineElement("hour-line", {200.0L, 287.0L}, {100.0L, 187.0L}, 0.5L)},
     50.0L,
     20.0L,
     true,
     126.0L,
     267.0L},
    // Rectangles' bounds cover columns 159.. (from x 161) and ..152 (to
    // x 150), a line at x 156 columns 154..158: the one column left between
    // them holds a box one cell wide.
    {"a one-cell gap between elements",
     kA4,
     {elementOf(ElementShape::polygon, "gnomon",
                {{161.0L, 0.0L}, {230.0L, 0.0L}, {230.0L, 297.0L}, {161.0L, 297.0L}}, 0.3L),
      elementOf(ElementShape::polygon, "gnomon",
                {{-20.0L, 0.0L}, {150.0L, 0.0L}, {150.0L, 297.0L}, {-20.0L, 297.0L}}, 0.3L),
      lineElement("hour-line", {156.0L, 0.0L}, {156.0L, 297.0L}, 0.5L)},
     0.5L,
     30.0L,
     true,
     153.0L,
     257.0L},
    // Exactly the inside's width fits; half a millimetre more does not.
    {"the inside's full width", kA4, {}, 190.0L, 10.0L, true, 10.0L, 277.0L},
    {"wider than the inside", kA4, {}, 190.5L, 10.0L, false, 0.0L, 0.0L},
    {"higher than the inside", kA4, {}, 10.0L, 277.5L, false, 0.0L, 0.0L},
    // A polygon covers its bounding box: a triangle over the inside's lower
    // half (rows 148..286 with the clearance) leaves room only above it.
    {"a box above a polygon's bounds",
     kA4,
     {elementOf(ElementShape::polygon, "gnomon",
                {{10.0L, 287.0L}, {200.0L, 287.0L}, {105.0L, 150.0L}}, 0.3L)},
     85.4L,
     55.5L,
     true,
     114.0L,
     92.0L},
    // On a 2000 mm sheet the cells are 2 mm: the inside is columns and rows
    // 5..994, the box 43 x 28 cells.
    {"an empty 2000 mm sheet", {2000.0L, 2000.0L}, {}, 85.4L, 55.5L, true, 1904.0L, 1934.0L},
};

TEST(FreeSpace, BoxesFoundByHand) {
  for (const RoomRow& row : kRoomRows) {
    PlateDrawing drawing{row.sheet, row.elements, {}};
    Box room{-1.0L, -1.0L, -1.0L, -1.0L};
    ASSERT_EQ(findRoom(drawing, kMargin, row.width, row.height, kClearance, room), row.found)
        << row.what;
    if (!row.found) continue;
    EXPECT_EQ(room.left, row.left) << row.what;
    EXPECT_EQ(room.top, row.top) << row.what;
    EXPECT_EQ(room.right, row.left + row.width) << row.what;
    EXPECT_EQ(room.bottom, row.top + row.height) << row.what;
  }
}

// The rules, cell by cell: every covered cell marked on a grid of the whole
// sheet, then every place in turn from the bottom right, its covered cells
// counted from the grid's sums.
struct CellModel {
  long double cell;
  int columns, rows;
  std::vector<unsigned char> covered;

  void mark(long double left, long double top, long double right, long double bottom) {
    const int r0 = std::max(0, static_cast<int>(std::floor(top / cell)));
    const int r1 = std::min(rows - 1, static_cast<int>(std::floor(bottom / cell)));
    const int c0 = std::max(0, static_cast<int>(std::floor(left / cell)));
    const int c1 = std::min(columns - 1, static_cast<int>(std::floor(right / cell)));
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) covered[static_cast<std::size_t>(r) * columns + c] = 1;
    }
  }

  void markAround(Point p, long double widen) {
    mark(p.x - widen, p.y - widen, p.x + widen, p.y + widen);
  }
};

bool modelRoom(const PlateDrawing& drawing, long double width, long double height, Box& room) {
  CellModel model{};
  model.cell = fmaxl(1.0L, fmaxl(drawing.sheet.width, drawing.sheet.height) / 1000.0L);
  model.columns = static_cast<int>(std::ceil(drawing.sheet.width / model.cell));
  model.rows = static_cast<int>(std::ceil(drawing.sheet.height / model.cell));
  model.covered.assign(static_cast<std::size_t>(model.columns) * model.rows, 0);
  for (const DrawingElement& e : drawing.elements) {
    if (e.shape == ElementShape::line || e.shape == ElementShape::polyline) {
      for (std::size_t i = 1; i < e.points.size(); ++i) {
        const Point a = e.points[i - 1], b = e.points[i];
        const int steps =
            1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / (model.cell / 2.0L));
        for (int k = 0; k <= steps; ++k) {
          const long double t = static_cast<long double>(k) / steps;
          model.markAround({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, kClearance);
        }
      }
    } else if (e.shape == ElementShape::circle) {
      model.markAround(e.points[0], e.radius + kClearance);
    } else if (e.shape == ElementShape::polygon) {
      long double left = e.points[0].x, right = left, top = e.points[0].y, bottom = top;
      for (const Point& p : e.points) {
        left = fminl(left, p.x), right = fmaxl(right, p.x);
        top = fminl(top, p.y), bottom = fmaxl(bottom, p.y);
      }
      model.mark(left - kClearance, top - kClearance, right + kClearance, bottom + kClearance);
    } else if (e.shape == ElementShape::text) {
      const Box box = textBoxOf(e);
      model.mark(box.left - kClearance, box.top - kClearance, box.right + kClearance,
                 box.bottom + kClearance);
    }
  }
  const int across = static_cast<int>(std::ceil(width / model.cell));
  const int down = static_cast<int>(std::ceil(height / model.cell));
  const int first = static_cast<int>(std::ceil(kMargin / model.cell));
  const int lastColumn = static_cast<int>(std::floor((drawing.sheet.width - kMargin) / model.cell));
  const int lastRow = static_cast<int>(std::floor((drawing.sheet.height - kMargin) / model.cell));
  if (lastColumn - first < across || lastRow - first < down) return false;
  const int stride = model.columns + 1;
  std::vector<int> sums(static_cast<std::size_t>(stride) * (model.rows + 1), 0);
  auto at = [&](int r, int c) -> int& { return sums[static_cast<std::size_t>(r) * stride + c]; };
  for (int r = 0; r < model.rows; ++r) {
    for (int c = 0; c < model.columns; ++c) {
      at(r + 1, c + 1) = at(r, c + 1) + at(r + 1, c) - at(r, c) +
                         model.covered[static_cast<std::size_t>(r) * model.columns + c];
    }
  }
  for (int top = lastRow - down; top >= first; --top) {
    for (int left = lastColumn - across; left >= first; --left) {
      const int bottom = top + down, right = left + across;
      if (at(bottom, right) - at(top, right) - at(bottom, left) + at(top, left) != 0) continue;
      room = {left * model.cell, top * model.cell, left * model.cell + width,
              top * model.cell + height};
      return true;
    }
  }
  return false;
}

// A drawing of random lines, polylines (some long and shallow, some
// steep), circles, polygons and texts, crowded enough that a box often has
// to climb the sheet or finds no room.
PlateDrawing randomDrawing(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // Mostly sheets of 1 mm cells; one in ten over a metre, of coarser ones.
  const long double scale = unit(random) < 0.1 ? 1600.0L : 540.0L;
  const long double width = 60.0L + scale * unit(random);
  const long double height = 60.0L + scale * unit(random);
  auto somewhere = [&] {
    return Point{-0.1L * width + 1.2L * width * unit(random),
                 -0.1L * height + 1.2L * height * unit(random)};
  };
  PlateDrawing drawing{{width, height}, {}, {}};
  const int count = static_cast<int>(40 * unit(random));
  for (int i = 0; i < count; ++i) {
    const double kind = unit(random);
    if (kind < 0.35) {
      drawing.elements.push_back(lineElement("hour-line", somewhere(), somewhere(), 0.5L));
    } else if (kind < 0.55) {
      std::vector<Point> points{somewhere()};
      for (int k = 0; k < 1 + static_cast<int>(8 * unit(random)); ++k) {
        points.push_back({points.back().x + 60.0L * (unit(random) - 0.5),
                          points.back().y + 20.0L * (unit(random) - 0.5)});
      }
      drawing.elements.push_back(elementOf(ElementShape::polyline, "date-line", points, 0.35L));
    } else if (kind < 0.7) {
      drawing.elements.push_back(circleAt(somewhere(), 30.0L * unit(random)));
    } else if (kind < 0.8) {
      drawing.elements.push_back(elementOf(ElementShape::polygon, "gnomon",
                                           {somewhere(), somewhere(), somewhere()}, 0.3L));
    } else {
      DrawingElement text = textElement("hour-label", somewhere(),
                                        kind < 0.9 ? TextAnchor::middle : TextAnchor::end, "XII");
      text.textSize = 2.0L + 10.0L * unit(random);
      drawing.elements.push_back(text);
    }
  }
  return drawing;
}

TEST(FreeSpace, RandomDrawingsFindTheRulesBox) {
  std::mt19937 random(20261224);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int found = 0, refused = 0;
  for (int trial = 0; trial < 600; ++trial) {
    const PlateDrawing drawing = randomDrawing(random);
    const long double width = 1.0L + 0.5L * drawing.sheet.width * unit(random);
    const long double height = 1.0L + 0.5L * drawing.sheet.height * unit(random);
    Box expected{}, room{};
    const bool fits = modelRoom(drawing, width, height, expected);
    ASSERT_EQ(findRoom(drawing, kMargin, width, height, kClearance, room), fits) << trial;
    if (!fits) {
      ++refused;
      continue;
    }
    ++found;
    EXPECT_EQ(room.left, expected.left) << trial;
    EXPECT_EQ(room.top, expected.top) << trial;
    EXPECT_EQ(room.right, expected.right) << trial;
    EXPECT_EQ(room.bottom, expected.bottom) << trial;
  }
  // Both outcomes are tried often (about half each).
  EXPECT_GT(found, 150);
  EXPECT_GT(refused, 150);
}

}  // namespace
