// Text placement: texts held against lines, shapes and other texts, with boxes worked out by hand
// from DejaVu Sans's advances, and the note of the texts left out.
//
// The rules (text_placement.h): a text's box is its advance (textWidth) from its anchor, from
// 0.75 of its size above its baseline to 0.22 below; it stands clear when that box lies within
// the bounds and, widened by kTextClearance (0.3 mm) and half the other's stroke, meets no
// segment, no circle's box and no other text's box.
#include "text_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "free_space.h"

namespace {

constexpr Sheet kA4{210.0L, 297.0L};
// Bounds far round every row's texts (they stand about y = 0).
constexpr Box kRoomyBounds{-50.0L, -50.0L, 210.0L, 297.0L};

// "12" at 3.5 mm is 2 x 0.637 x 3.5 = 4.459 mm wide; its box runs from 2.625 mm above the
// baseline to 0.77 mm below it.
DrawingElement twelveAt(Point at) {
  return textElement("hour-label", at, TextAnchor::middle, "12");
}

struct ClearRow {
  const char* what;
  std::vector<DrawingElement> drawing;
  std::vector<DrawingElement> texts;
  Box within;
  bool clear;
};

DrawingElement level(long double y, long double stroke) {
  return lineElement("hour-line", {0.0L, y}, {100.0L, y}, stroke);
}

DrawingElement square(const char* role, long double left, long double top, long double side) {
  return elementOf(ElementShape::polygon, role,
                   {{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}},
                   0.3L);
}

const ClearRow kClearRows[] = {
    {"the line through the box",
     {level(0.0L, 0.5L)},
     {twelveAt({50.0L, 1.0L})},
     kRoomyBounds,
     false},
    // The box's foot at -0.13: 0.13 mm from the line's centre, under 0.25 + 0.3.
    {"the stroke's edge within the clearance",
     {level(0.0L, 0.5L)},
     {twelveAt({50.0L, -0.9L})},
     kRoomyBounds,
     false},
    // The foot at -0.73: 0.73 mm off, more than 0.55.
    {"clear above the line", {level(0.0L, 0.5L)}, {twelveAt({50.0L, -1.5L})}, kRoomyBounds, true},
    // The foot at -0.43: clear of a line of no stroke (0.3), not of one of 0.5 (0.55).
    {"a hairline keeps the clearance alone",
     {level(0.0L, 0.0L)},
     {twelveAt({50.0L, -1.2L})},
     kRoomyBounds,
     true},
    {"the same place by a stroke of 0.5",
     {level(0.0L, 0.5L)},
     {twelveAt({50.0L, -1.2L})},
     kRoomyBounds,
     false},
    // The box spans x 47.77..52.23; a line ending at x 47 stops 0.77 short, past 0.3 + 0.25.
    {"a line ending short of the box",
     {lineElement("hour-line", {0.0L, 0.0L}, {47.0L, 0.0L}, 0.5L)},
     {twelveAt({50.0L, 1.0L})},
     kRoomyBounds,
     true},
    {"a polyline's second segment",
     {elementOf(ElementShape::polyline, "date-line",
                {{40.0L, -10.0L}, {40.0L, 0.0L}, {60.0L, 0.0L}}, 0.35L)},
     {twelveAt({50.0L, 1.0L})},
     kRoomyBounds,
     false},
    // Only the closing side (left, x 49.5) of the polygon passes through the box.
    {"a polygon's closing side",
     {elementOf(ElementShape::polygon, "gnomon", {{49.5L, 5.0L}, {49.5L, -5.0L}, {30.0L, 0.0L}},
                0.3L)},
     {twelveAt({50.0L, 1.0L})},
     kRoomyBounds,
     false},
    // A circle's box: x 46..50 reaches into the box's 47.77..52.23.
    {"a circle's box",
     {[] {
       DrawingElement c = elementOf(ElementShape::circle, "nodus-foot", {{48.0L, 0.0L}}, 0.3L);
       c.radius = 2.0L;
       return c;
     }()},
     {twelveAt({50.0L, 1.0L})},
     kRoomyBounds,
     false},
    {"a text drawn before",
     {twelveAt({52.0L, 1.0L})},
     {twelveAt({50.0L, 1.0L})},
     kRoomyBounds,
     false},
    // Boxes 4.459 wide: centres 4.8 apart leave 0.34 mm between them, over the 0.3.
    {"a text just far enough",
     {twelveAt({54.8L, 1.0L})},
     {twelveAt({50.0L, 1.0L})},
     kRoomyBounds,
     true},
    {"the set's own texts meet",
     {},
     {twelveAt({50.0L, 1.0L}), twelveAt({51.0L, 1.0L})},
     kRoomyBounds,
     false},
    {"out of its bounds", {}, {twelveAt({50.0L, 1.0L})}, {48.0L, -5.0L, 100.0L, 5.0L}, false},
    {"a group draws nothing",
     {elementOf(ElementShape::beginGroup, "tile-window", {{0.0L, 0.0L}, {100.0L, 100.0L}})},
     {twelveAt({50.0L, 1.0L})},
     kRoomyBounds,
     true},
    {"inside a square, clear of its sides",
     {square("frame", 40.0L, -10.0L, 20.0L)},
     {twelveAt({50.0L, 1.0L})},
     kRoomyBounds,
     true},
};

class StandsClear : public ::testing::TestWithParam<ClearRow> {};

TEST_P(StandsClear, AsTheRulesSay) {
  const ClearRow& row = GetParam();
  const PlateDrawing drawing{kA4, row.drawing, {}};
  EXPECT_EQ(standsClear(row.texts, drawing, row.within), row.clear) << row.what;
  // The first clear place agrees with the test of each place alone.
  EXPECT_EQ(firstClearPlace({row.texts}, drawing, row.within), row.clear ? 0 : -1) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Rows, StandsClear, ::testing::ValuesIn(kClearRows));

TEST(FirstClearPlace, TheFirstInTheOrderGiven) {
  const PlateDrawing drawing{kA4, {level(0.0L, 0.5L)}, {}};
  // Crossed, crossed, clear, clear: the third.
  const std::vector<std::vector<DrawingElement>> candidates = {{twelveAt({50.0L, 1.0L})},
                                                               {twelveAt({50.0L, -0.9L})},
                                                               {twelveAt({50.0L, -1.5L})},
                                                               {twelveAt({50.0L, -3.0L})}};
  EXPECT_EQ(firstClearPlace(candidates, drawing, kRoomyBounds), 2);
  EXPECT_EQ(firstClearPlace({candidates[0], candidates[1]}, drawing, kRoomyBounds), -1);
  EXPECT_EQ(firstClearPlace({}, drawing, kRoomyBounds), -1);
}

TEST(PlacesAlongRay, EveryHalfMillimetreToTheReach) {
  const std::vector<Point> places = placesAlongRay({10.0L, 20.0L}, {0.6L, -0.8L}, 2.0L);
  ASSERT_EQ(places.size(), 5u);  // 0, 0.5, 1, 1.5 and 2 mm out
  EXPECT_DOUBLE_EQ(static_cast<double>(places[0].x), 10.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(places[0].y), 20.0);
  EXPECT_NEAR(static_cast<double>(places[4].x), 11.2, 1e-12);
  EXPECT_NEAR(static_cast<double>(places[4].y), 18.4, 1e-12);
}

TEST(TextBounds, BelowTheDialsTopAndOffTheSheetsEdges) {
  const PlateDrawing drawing{kA4, {}, {}};
  const Box bounds = textBoundsOf(drawing, {10.0L, 38.0L, 200.0L, 221.0L});
  EXPECT_DOUBLE_EQ(static_cast<double>(bounds.left), 5.0);
  // The dial's top less the room for the face's outline.
  EXPECT_DOUBLE_EQ(static_cast<double>(bounds.top), 38.8);
  EXPECT_DOUBLE_EQ(static_cast<double>(bounds.right), 205.0);
  EXPECT_DOUBLE_EQ(static_cast<double>(bounds.bottom), 292.0);
}

TEST(LeftOutNote, NamesEveryTextLeftOutInOneLineClearOfTheRest) {
  PlateDrawing drawing{kA4, {level(280.0L, 0.5L)}, {}};
  addLeftOutNote(drawing);
  EXPECT_EQ(drawing.elements.size(), 1u) << "nothing left out, no note";
  leaveOut("13 (hour)", drawing);
  leaveOut("21 Dec (date)", drawing);
  addLeftOutNote(drawing);
  ASSERT_EQ(drawing.elements.size(), 2u);
  const DrawingElement& note = drawing.elements.back();
  EXPECT_STREQ(note.role, "left-out-note");
  EXPECT_EQ(note.text, "No room for: 13 (hour), 21 Dec (date)");
  EXPECT_TRUE(
      standsClear({note}, {kA4, {drawing.elements[0]}, {}}, {10.0L, 10.0L, 200.0L, 287.0L}));
}

}  // namespace
