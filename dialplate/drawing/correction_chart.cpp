// Correction chart: the year's curve of minutes to add, its grid and months, and the table.
#include "correction_chart.h"

#include <cmath>

#include "free_space.h"
#include "sheet_sizes.h"
#include "text_measures.h"

namespace {

// Sizes at full scale, in millimetres.
constexpr long double kText = 2.5L;
constexpr long double kTitleText = 2.8L;
constexpr long double kLabelColumn = 10.0L;  // grid labels and the table's row names
// Also the room a table value must fit, since each value is centred in its month's column.
constexpr long double kMonthWidth = 6.2L;
constexpr long double kTableText = 2.3L;  // three characters to a month's column
constexpr long double kMinuteHeight = 1.0L;
constexpr long double kTitleRow = 6.0L;
constexpr long double kMonthRow = 3.6L;
constexpr long double kTableRow = 3.3L;
constexpr long double kPad = 1.0L;
constexpr long double kTick = 1.2L;
constexpr long double kFrameStroke = 0.25L;
constexpr long double kGridStroke = 0.1L;
constexpr long double kZeroStroke = 0.25L;
constexpr long double kCurveStroke = 0.35L;
constexpr long double kGridMinutes = 5.0L;
constexpr long double kClearance = 2.0L;
constexpr long double kScaleStep = 0.1L;
constexpr int kMonths = 12;
// Days of the month counted from 1, paired by index with kTableRows. Each must exist in every
// month, as a later day would read into the next one.
constexpr int kTableDays[] = {1, 11, 21};
constexpr const char* kTableRows[] = {"1st", "11th", "21st"};
constexpr const char* kMonthInitials[kMonths] = {"J", "F", "M", "A", "M", "J",
                                                 "J", "A", "S", "O", "N", "D"};

// 12 * 6.2 = 74.4 mm, which makes the whole block 10 + 74.4 + 1 = 85.4 mm wide at full scale.
constexpr long double kPlotWidth = kMonths * kMonthWidth;
constexpr long double kBlockWidth = kLabelColumn + kPlotWidth + kPad;
constexpr int kTableRowCount = sizeof kTableDays / sizeof kTableDays[0];

// The minutes the grid spans: the year's values widened to whole grid steps.
struct MinuteSpan {
  long double low, high;
};

// Needs at least one day, since the first seeds both ends. Values from -16.45 to 14.17 give a span
// of -20 to 15, so the grid has whole steps and the curve stays inside it.
MinuteSpan spanOf(const CorrectionYear& year) {
  long double low = year.days[0].minutes;
  long double high = low;
  for (int i = 0; i < year.dayCount; ++i) {
    low = fminl(low, year.days[i].minutes);
    high = fmaxl(high, year.days[i].minutes);
  }
  MinuteSpan span{kGridMinutes * floorl(low / kGridMinutes),
                  kGridMinutes * ceill(high / kGridMinutes)};
  // The ends meet only when all values equal the same multiple of 5, such as a year of zeros; one
  // step is then added so that the grid has a height.
  if (span.high <= span.low) span.high = span.low + kGridMinutes;
  return span;
}

// Bit flags, joined with | and tested with &, which is why the functions take them as an int.
enum Parts { kChart = 1, kTable = 2 };

// Full-scale height, which must match the rows drawParts draws, or the block would overrun the
// room found for it. Both parts, a span of 35 minutes and no notes take 6 + 3.6 + 1 + 35 + 9.9 =
// 55.5 mm.
long double heightOf(int parts, const MinuteSpan& span, std::size_t notes) {
  long double height = kTitleRow + kMonthRow + kPad + notes * kTableRow;
  if (parts & kChart) height += (span.high - span.low) * kMinuteHeight;
  if (parts & kTable) height += kTableRowCount * kTableRow;
  return height;
}

// Draws the parts with their top left at `at`, every size times `scale`.
struct Pen {
  Point at;
  long double scale;
  std::vector<DrawingElement>& out;

  // Callers give block coordinates in full-scale millimetres, and only here do they become sheet
  // positions. Strokes and text sizes are scaled in the methods below.
  Point point(long double x, long double y) const { return {at.x + scale * x, at.y + scale * y}; }
  void line(const char* role, long double x1, long double y1, long double x2, long double y2,
            long double stroke) {
    out.push_back(lineElement(role, point(x1, y1), point(x2, y2), stroke * scale));
  }
  void text(const char* role, long double x, long double y, TextAnchor anchor, std::string words,
            long double size) {
    DrawingElement element = textElement(role, point(x, y), anchor, std::move(words));
    element.textSize = size * scale;
    out.push_back(std::move(element));
  }
};

std::string signedWholeText(long double minutes) {
  const long double rounded = roundl(minutes);
  // Catches negative zero too: -0.3 rounds to -0 and reads "0" without a sign. A half rounds away
  // from zero, so -0.5 reads "-1".
  if (rounded == 0.0L) return "0";
  const long long whole = static_cast<long long>(rounded);
  return (whole > 0 ? "+" : "") + std::to_string(whole);
}

// The index of each month's 1st among the year's days.
void monthStarts(const CorrectionYear& year, int (&starts)[kMonths + 1]) {
  // Relies on the days being in date order with all twelve 1sts present, as entries not reached
  // stay unset. A year of 365 days gives 0, 31, 59 and so on to 334.
  int month = 0;
  for (int i = 0; i < year.dayCount && month < kMonths; ++i) {
    if (year.days[i].day == 1) starts[month++] = i;
  }
  // An end mark, so that starts[m + 1] also closes December's column.
  starts[kMonths] = year.dayCount;
}

// Under the rest of the parts, from the baseline of their last row.
void drawNotes(const std::vector<std::string>& notes, long double lastBaseline, Pen& pen) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    pen.text("correction-note", 0.0L, lastBaseline + (i + 1) * kTableRow, TextAnchor::start,
             notes[i], kText);
  }
}

// Works downward in full-scale block coordinates: title, grid, months' initials, table rows,
// notes. Whatever is left out takes no height, so the rest moves up.
void drawParts(const CorrectionYear& year, const MinuteSpan& span, int parts,
               const std::vector<std::string>& notes, Pen& pen) {
  int starts[kMonths + 1];
  monthStarts(year, starts);
  const long double left = kLabelColumn;
  const long double right = kLabelColumn + kPlotWidth;
  const long double top = kTitleRow;
  // Zero without the chart, which puts the months' row straight under the title.
  const long double plotHeight = (parts & kChart) ? (span.high - span.low) * kMinuteHeight : 0.0L;
  const long double bottom = top + plotHeight;
  const std::string title =
      (parts & kChart) ? "Minutes to add to the dial for clock time, " + std::to_string(year.year)
                       : "Minutes to add for clock time, " + std::to_string(year.year);
  pen.text("correction-title", 0.0L, kTitleRow - 2.4L, TextAnchor::start, title, kTitleText);
  auto dayX = [&](long double index) {
    // Half a day in, so each point sits in the middle of its day's slice: in a 365-day year the
    // first lies about 0.1 mm right of the frame.
    return left + (index + 0.5L) * kPlotWidth / static_cast<long double>(year.dayCount);
  };
  if (parts & kChart) {
    // The grid, every 5 minutes, labelled on the left.
    const int steps = static_cast<int>(roundl((span.high - span.low) / kGridMinutes));
    // Inclusive, to draw both edges of the grid: a span of 35 minutes has 7 steps and 8 lines.
    for (int k = 0; k <= steps; ++k) {
      const long double minutes = span.high - k * kGridMinutes;
      const long double y = top + (span.high - minutes) * kMinuteHeight;
      // The exact test for zero holds because the span's ends and the steps are whole multiples of
      // 5.
      pen.line("correction-grid", left, y, right, y, minutes == 0.0L ? kZeroStroke : kGridStroke);
      pen.text("correction-label", left - 1.0L, y + kText * 0.35L, TextAnchor::end,
               signedWholeText(minutes), kText);
    }
    pen.line("correction-frame", left, top, left, bottom, kFrameStroke);
    pen.line("correction-frame", right, top, right, bottom, kFrameStroke);
    for (int m = 0; m <= kMonths; ++m) {
      // The last tick closes December and is put exactly on the frame's right side.
      const long double x = m == kMonths ? right : left + starts[m] * kPlotWidth / year.dayCount;
      pen.line("correction-grid", x, bottom, x, bottom + kTick, kFrameStroke);
    }
    DrawingElement curve = elementOf(ElementShape::polyline, "correction-curve", {});
    for (int i = 0; i < year.dayCount; ++i) {
      curve.points.push_back(
          pen.point(dayX(i), top + (span.high - year.days[i].minutes) * kMinuteHeight));
    }
    // The curve is built without Pen::line, so its stroke has to be scaled by hand; its points
    // were already scaled by pen.point.
    curve.strokeWidth = kCurveStroke * pen.scale;
    pen.out.push_back(std::move(curve));
  }
  // The months' initials, centred in their columns.
  const long double monthBaseline = bottom + kMonthRow - 0.6L;
  for (int m = 0; m < kMonths; ++m) {
    const long double from = left + starts[m] * kPlotWidth / year.dayCount;
    const long double to = left + starts[m + 1] * kPlotWidth / year.dayCount;
    pen.text("correction-label", (from + to) / 2.0L, monthBaseline, TextAnchor::middle,
             kMonthInitials[m], kText);
  }
  if (!(parts & kTable)) {
    drawNotes(notes, monthBaseline, pen);
    return;
  }
  // Values of three digits (a meridian far from the longitude) set smaller, so that each
  // keeps within its month's column.
  long double cellSize = kTableText;
  // A first pass over all 36 values finds the smallest size any of them needs, so that the whole
  // table is set in one size.
  for (int r = 0; r < kTableRowCount; ++r) {
    for (int m = 0; m < kMonths; ++m) {
      // Day 11 of February is index 31 + 11 - 1 = 41.
      const DayCorrection& day = year.days[starts[m] + kTableDays[r] - 1];
      cellSize =
          fminl(cellSize, fittedTextSize(wholeMinutesText(day.minutes), kTableText, kMonthWidth));
    }
  }
  for (int r = 0; r < kTableRowCount; ++r) {
    const long double baseline = monthBaseline + (r + 1) * kTableRow;
    pen.text("correction-table", left - 1.0L, baseline, TextAnchor::end, kTableRows[r], kText);
    for (int m = 0; m < kMonths; ++m) {
      const DayCorrection& day = year.days[starts[m] + kTableDays[r] - 1];
      const long double from = left + starts[m] * kPlotWidth / year.dayCount;
      const long double to = left + starts[m + 1] * kPlotWidth / year.dayCount;
      pen.text("correction-table", (from + to) / 2.0L, baseline, TextAnchor::middle,
               wholeMinutesText(day.minutes), cellSize);
    }
  }
  // Here the notes hang from the table's last row rather than from the months' initials.
  drawNotes(notes, monthBaseline + kTableRowCount * kTableRow, pen);
}

// Places the parts as large as they fit; false when they fit nowhere.
bool placeParts(const CorrectionYear& year, const MinuteSpan& span, int parts,
                const std::vector<std::string>& notes, PlateDrawing& drawing,
                std::vector<DrawingElement>& out) {
  // Tries 1.0, 0.9 and 0.8. The small slack keeps the last step in, since repeated subtraction of
  // 0.1 can land just under 0.8.
  for (long double scale = kLargestScale; scale >= kSmallestScale - 1e-9L; scale -= kScaleStep) {
    Box room{};
    if (!findRoom(drawing, kMargin, scale * kBlockWidth,
                  scale * heightOf(parts, span, notes.size()), kClearance, room)) {
      continue;
    }
    // Drawn into a list of its own, because the elements are needed twice: as obstacles in the
    // drawing and as the result in out.
    std::vector<DrawingElement> placed;
    Pen pen{{room.left, room.top}, scale, placed};
    drawParts(year, span, parts, notes, pen);
    // Held in the drawing while the next part looks for room.
    for (DrawingElement& element : placed) drawing.elements.push_back(element);
    // Moved only after the copy above, which still needs them whole.
    for (DrawingElement& element : placed) out.push_back(std::move(element));
    return true;
  }
  return false;
}

// With no room for the chart or the table, at least the year and where the
// values are, where a line of text fits.
void placeNote(const CorrectionYear& year, PlateDrawing& drawing,
               std::vector<DrawingElement>& out) {
  // Built at the origin first, so that its box gives both its size and the offsets from its anchor
  // point.
  DrawingElement note = textElement(
      "correction-title", {0.0L, 0.0L}, TextAnchor::start,
      "Clock correction " + std::to_string(year.year) + ": no room here; see --format json");
  note.textSize = kText;
  const Box size = textBoxOf(note);
  Box room{};
  if (!findRoom(drawing, kMargin, size.right - size.left, size.bottom - size.top, kClearance,
                room)) {
    return;
  }
  // The room is a box but the text is placed by its baseline, so the box's negative top is taken
  // off: a top of -2 in a room starting at 50 puts the baseline at 52.
  note.points[0] = {room.left, room.top - size.top};
  out.push_back(std::move(note));
}

}  // namespace

std::string wholeMinutesText(long double minutes) { return signedWholeText(minutes); }

// The drawing doubles as a scratch pad during the search: placed parts are added so that later
// ones avoid them, then removed and added again inside the group.
void addCorrectionChart(const CorrectionYear& year, PlateDrawing& drawing,
                        const std::vector<std::string>& notes) {
  const std::size_t before = drawing.elements.size();
  std::vector<DrawingElement> parts;
  if (year.dayCount > 0) {
    const MinuteSpan span = spanOf(year);
    if (!placeParts(year, span, kChart | kTable, notes, drawing, parts)) {
      // Reached only when the two do not fit together. The chart goes first and takes the notes,
      // and the table repeats them only if the chart found no place, so they appear once at most.
      const bool chart = placeParts(year, span, kChart, notes, drawing, parts);
      const bool table = placeParts(year, span, kTable, chart ? std::vector<std::string>{} : notes,
                                    drawing, parts);
      if (!chart && !table) placeNote(year, drawing, parts);
    }
  }
  // Drops the obstacle copies. Earlier elements keep their indexes, which placeChartWithin needs
  // to erase its blockers by position afterwards.
  drawing.elements.resize(before);
  // The group is added even when it stays empty, so callers find out whether the chart and table
  // were placed by looking for their roles.
  DrawingElement group = elementOf(ElementShape::beginGroup, "clock-correction", {});
  group.data.push_back({"year", std::to_string(year.year)});
  drawing.elements.push_back(std::move(group));
  for (DrawingElement& element : parts) drawing.elements.push_back(std::move(element));
  drawing.elements.push_back(elementOf(ElementShape::endGroup, "clock-correction", {}));
}
