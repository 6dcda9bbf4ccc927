// Mean-time drawing: the figure eights' pieces, solid and dashed by half, and their hour labels.
#include "mean_time_drawing.h"

#include <cmath>

#include "free_space.h"
#include "text_measures.h"
#include "time_units.h"

namespace {

// Turns the face's mean-time curve pieces into polylines and gives each clock time one hour label.
// For a label, endsOf finds the two ends of each piece, labelBeyond makes a candidate at each, and
// crowdingOf measures how much it overlaps the texts already in the drawing. The least crowded
// candidate is kept. Because only texts already drawn are counted, addMeanTimeLabels should run
// after the other texts it has to avoid.
constexpr long double kMeanTimeStroke = 0.3L;
constexpr long double kSmallText = 2.6L;
// mm between a curve's end and its label's middle, out along the line from FOOT.
constexpr long double kLabelGap = 2.2L;
constexpr int kSecondHalf = 2;

// Boxes that only touch count as clear. For 0 to 10 by 0 to 4 against 6 to 16 by 3 to 7, across is
// 4 and down is 1, so the overlap is 4.
long double overlapOf(const Box& a, const Box& b) {
  const long double across = fminl(a.right, b.right) - fmaxl(a.left, b.left);
  const long double down = fminl(a.bottom, b.bottom) - fmaxl(a.top, b.top);
  return across > 0.0L && down > 0.0L ? across * down : 0.0L;
}

// Sums the overlaps text by text, so an area under two texts counts twice. Strokes and other
// shapes are ignored.
long double crowdingOf(const DrawingElement& text, const PlateDrawing& drawing) {
  const Box box = textBoxOf(text);
  long double covered = 0.0L;
  for (const DrawingElement& other : drawing.elements) {
    if (other.shape == ElementShape::text) covered += overlapOf(box, textBoxOf(other));
  }
  return covered;
}

// "9" for M = -180, "10:20" for M = -100: the hour of the zone's clock.
std::string clockLabel(int minutes) {
  const int ofDay = kNoonMinutes + minutes;
  const int minute = ofDay % kMinutesPerHour;
  std::string text = std::to_string(ofDay / kMinutesPerHour);
  if (minute == 0) return text;
  // The minutes take two digits: M = -115 is 605 minutes into the day and gives "10:05". The sum
  // with noon must not be negative, or the characters would not be digits.
  return text + ":" + static_cast<char>('0' + minute / 10) + static_cast<char>('0' + minute % 10);
}

// The label centred kLabelGap beyond the point, away from FOOT.
DrawingElement labelBeyond(Point foot, Point end, int minutes) {
  const long double dx = end.x - foot.x;
  const long double dy = end.y - foot.y;
  const long double length = std::hypot(dx, dy);
  // With FOOT at (0, 0) and the end at (30, 40), the length is 50 and the middle (31.32, 41.76).
  // An end on FOOT itself has no direction, so the label goes straight up instead of dividing by
  // zero.
  const Point middle = length > 0.0L
                           ? Point{end.x + kLabelGap * dx / length, end.y + kLabelGap * dy / length}
                           : Point{end.x, end.y - kLabelGap};
  DrawingElement label =
      textElement("mean-time-label", {middle.x, middle.y + kSmallText * kCharacterHeight / 2.0L},
                  TextAnchor::middle, clockLabel(minutes));
  label.textSize = kSmallText;
  label.data.push_back({"minutes", std::to_string(minutes)});
  return label;
}

// The ends of a piece as seen from FOOT: its nearest point and its furthest.
void endsOf(const MeanTimeCurvePiece& piece, Point foot, Point& nearest, Point& furthest) {
  // These starting values make the first point both nearest and furthest. A piece without points
  // leaves the caller's values as they were.
  long double low = HUGE_VALL, high = -1.0L;
  for (const Point& p : piece.points) {
    const long double r = std::hypot(p.x - foot.x, p.y - foot.y);
    if (r < low) {
      low = r;
      nearest = p;
    }
    if (r > high) {
      high = r;
      furthest = p;
    }
  }
}

}  // namespace

void addMeanTimeCurves(const DialFace& face, PlateDrawing& drawing) {
  for (const MeanTimeCurvePiece& piece : face.meanTimeCurves) {
    DrawingElement line =
        elementOf(ElementShape::polyline, "mean-time-line", piece.points, kMeanTimeStroke);
    line.dashed = piece.half == kSecondHalf;
    line.data.push_back({"minutes", std::to_string(piece.minutes)});
    line.data.push_back({"half", std::to_string(piece.half)});
    drawing.elements.push_back(std::move(line));
  }
}

void addMeanTimeLabels(const DialFace& face, PlateDrawing& drawing) {
  const std::vector<MeanTimeCurvePiece>& pieces = face.meanTimeCurves;
  // The inner loop advances i through a run of pieces with the same minutes, so the pieces of one
  // clock time must stand together; a split run would get two labels.
  for (std::size_t i = 0; i < pieces.size();) {
    const int minutes = pieces[i].minutes;
    bool any = false;
    DrawingElement best;
    long double least = 0.0L;
    for (; i < pieces.size() && pieces[i].minutes == minutes; ++i) {
      Point nearest{}, furthest{};
      endsOf(pieces[i], face.nodusFoot, nearest, furthest);
      for (const Point end : {nearest, furthest}) {
        DrawingElement label = labelBeyond(face.nodusFoot, end, minutes);
        const long double crowding = crowdingOf(label, drawing);
        if (!any || crowding < least) {
          any = true;
          least = crowding;
          best = std::move(label);
        }
      }
    }
    // Appended before the next clock time is tried, so later labels count this one as a text to
    // avoid.
    if (any) drawing.elements.push_back(std::move(best));
  }
}

std::string meanTimeNote(const PlateRequest& request) {
  return request.dial.meanTime != MeanTimeSet::none
             ? "; figure eights: clock time at the nodus's shadow, Jan-Jun solid"
             : "";
}
