// Dial face drawing: date curves, the nodus's foot, a body's shadow, ROOT's cross, summer labels.
#include "face_drawing.h"

#include <algorithm>
#include <cmath>

#include "angles.h"
#include "decimal_text.h"
#include "free_space.h"
#include "sheet_sizes.h"
#include "text_measures.h"
#include "text_placement.h"
#include "time_units.h"

namespace {

constexpr long double kDateLineStroke = 0.35L;
constexpr long double kFootStroke = 0.3L;
constexpr long double kFootRadius = 1.5L;
constexpr long double kFootGap = 0.8L;     // between FOOT's circle and its word
constexpr long double kFootReach = 15.0L;  // mm from FOOT, the farthest its word is set
constexpr int kFootDirections = 16;
constexpr long double kShadowStroke = 0.15L;
constexpr long double kRungSpacing = 1.5L;  // mm between the rules across the body's shadow
constexpr long double kSmallText = 2.6L;
constexpr long double kLabelRise = 1.2L;  // a curve's label stands this far above its end
constexpr long double kSummerGap = 0.4L;  // between an hour's label and its summer twin
constexpr int kHoursPerDay = kMinutesPerDay / kMinutesPerHour;
constexpr long double kCentreArm = 3.0L;  // mm from ROOT to each end of its cross
constexpr long double kCentreStroke = 0.3L;
constexpr long double kRootClearance = 0.6L;  // between ROOT's word and any line
constexpr int kRootDirections = 24;           // the bearings tried for the word
constexpr int kRootSteps = 30;                // and the millimetre steps out along one
constexpr long double kNoteClearance = 1.0L;  // round the note of the days off the face
// mm apart, at least, for a curve to carry its label at both ends.
constexpr long double kBothEndsApart = 60.0L;
// The places from the other end tried for that second label.
constexpr std::size_t kOtherEndSteps = 40;

Point between(Point a, Point b, long double t) {
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

long double lengthOf(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Degrees of declination within which two days' curves take one label:
// 0.05 degrees moves the shadow of a 100 mm nodus by about 0.2 mm, less
// than a print can part two 0.35 mm lines by.
constexpr long double kSameLabelDegrees = 0.05L;
// Decimals of a curve's declination: the sets' own to two, the year's sun
// to four, so that it can be checked against an ephemeris.
constexpr int kLeastDeclinationDecimals = 2;
constexpr int kMostDeclinationDecimals = 4;

// "23.44" for 23.44, "-23.0123" for -23.01234: four decimals, the zeros
// after the second left off.
std::string declinationText(long double degrees) {
  std::string text = fixedText(degrees, kMostDeclinationDecimals);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text;
  while (text.size() > point + 1 + kLeastDeclinationDecimals && text.back() == '0') text.pop_back();
  return text;
}

// Whether a curve's piece is labelled with the one before it: a piece of the
// same curve, or of a day's whose shadow runs as close.
bool sharesLabel(const DateCurvePiece& before, const DateCurvePiece& piece) {
  return fabsl(before.declination - piece.declination) <= kSameLabelDegrees;
}

// "+23.44°", "0.00°", "-11.47°": the label's declination, to the sets' two decimals.
std::string signedDegreesText(long double degrees) {
  const std::string text = twoDecimals(degrees);
  return (degrees > 0.0L ? "+" : "") + text + "\u00b0";
}

// Where a curve's label stands by a point of it: above or below it (running toward the
// piece's middle, centred on the point, or running away from the middle), or level with it
// on either side; close to it, or a line of text further off.
struct LabelSide {
  int level;  // -1 above, 0 level, 1 below
  int run;    // -1 away from the middle, 0 centred, 1 toward it; level: -1 left, 1 right
  bool far;
};
constexpr LabelSide kLabelSides[] = {{-1, 1, false}, {1, 1, false}, {-1, 0, false},  {1, 0, false},
                                     {0, -1, false}, {0, 1, false}, {-1, -1, false}, {1, -1, false},
                                     {-1, 1, true},  {1, 1, true},  {-1, 0, true},   {1, 0, true},
                                     {0, -1, true},  {0, 1, true},  {-1, -1, true},  {1, -1, true}};

// A curve's label by a point of a piece; toward the middle is from the end the places are
// counted from, so that the label stays over the dial.
DrawingElement dateLabelAt(const DateCurvePiece& curve, Point at, bool fromMorning,
                           const std::string& text, LabelSide side, long double size) {
  const Point end = fromMorning ? curve.points.front() : curve.points.back();
  const Point middle = curve.points[curve.points.size() / 2];
  const bool middleLeft = end.x > middle.x;
  const long double gap = side.far ? kLabelRise + size : kLabelRise;
  Point place = at;
  TextAnchor anchor = TextAnchor::middle;
  if (side.level == 0) {
    place = {side.run < 0 ? at.x - gap : at.x + gap,
             at.y + size * (kCharacterHeight - kCharacterDepth) / 2.0L};
    anchor = side.run < 0 ? TextAnchor::end : TextAnchor::start;
  } else {
    place.y =
        side.level < 0 ? at.y - gap - size * kCharacterDepth : at.y + gap + size * kCharacterHeight;
    if (side.run != 0) {
      const bool runLeft = (side.run > 0) == middleLeft;
      anchor = runLeft ? TextAnchor::end : TextAnchor::start;
    }
  }
  DrawingElement label = textElement("date-label", place, anchor, text);
  label.textSize = size;
  label.data.push_back({"declination", declinationText(curve.declination)});
  return label;
}

// The places along a piece from one end, a kPlaceStep apart, to its middle.
std::vector<Point> placesFromEnd(const std::vector<Point>& points, bool fromMorning) {
  std::vector<Point> places;
  const std::size_t n = points.size();
  long double carried = 0.0L;
  places.push_back(fromMorning ? points.front() : points.back());
  for (std::size_t k = 1; k <= n / 2; ++k) {
    const Point a = fromMorning ? points[k - 1] : points[n - k];
    const Point b = fromMorning ? points[k] : points[n - 1 - k];
    const long double length = lengthOf(a, b);
    long double along = kPlaceStep - carried;
    while (along <= length) {
      places.push_back(between(a, b, along / length));
      along += kPlaceStep;
    }
    carried = length - (along - kPlaceStep);
  }
  return places;
}

// Of the step from a point in the box, the share (0 to 1) that stays in it.
long double reachWithin(Point from, Point step, const Box& box) {
  long double share = 1.0L;
  if (step.x > 0.0L) share = fminl(share, (box.right - from.x) / step.x);
  if (step.x < 0.0L) share = fminl(share, (box.left - from.x) / step.x);
  if (step.y > 0.0L) share = fminl(share, (box.bottom - from.y) / step.y);
  if (step.y < 0.0L) share = fminl(share, (box.top - from.y) / step.y);
  return fmaxl(share, 0.0L);
}

long double sheetAngleOf(Point from, Point to) { return atan2l(to.y - from.y, to.x - from.x); }

// Of two bearings (radians), how far apart, 0 to pi.
long double angleApart(long double a, long double b) {
  return fabsl(remainderl(a - b, 2.0L * kPi));
}

bool clearOfLines(const Box& box, const PlateDrawing& drawing) {
  const Box wide{box.left - kRootClearance, box.top - kRootClearance, box.right + kRootClearance,
                 box.bottom + kRootClearance};
  for (const DrawingElement& element : drawing.elements) {
    if (element.shape != ElementShape::line && element.shape != ElementShape::polyline) continue;
    for (std::size_t i = 1; i < element.points.size(); ++i) {
      if (segmentCrossesBox(element.points[i - 1], element.points[i], wide)) return false;
    }
  }
  return true;
}

// ROOT's word centred on a point at distance out along bearing from the centre.
DrawingElement rootWordAt(Point centre, long double bearing, long double out) {
  const Point middle{centre.x + out * cosl(bearing), centre.y + out * sinl(bearing)};
  DrawingElement word =
      textElement("dial-centre-label", {middle.x, middle.y + kSmallText * kCharacterHeight / 2.0L},
                  TextAnchor::middle, "ROOT");
  word.textSize = kSmallText;
  return word;
}

// The word on the bearing furthest from every line out of the centre, as
// near the cross as it stands clear of every line and text drawn, in the dial's part; on
// the next widest bearing where that one has no room, and none where no bearing has.
bool rootWord(const DialFace& face, const PlateDrawing& drawing, DrawingElement& word) {
  std::vector<long double> bearings;
  for (const HourSegment& segment : face.segments) {
    bearings.push_back(sheetAngleOf(face.centre, segment.to));
  }
  if (face.substyleLength > 0.0L) bearings.push_back(sheetAngleOf(face.centre, face.substyleEnd));
  // Each bearing tried with its angle to the nearest line; the widest first (the first of
  // equals).
  std::vector<std::pair<long double, int>> order;
  for (int k = 0; k < kRootDirections; ++k) {
    const long double bearing = 2.0L * kPi * k / kRootDirections;
    long double nearest = kPi;
    for (const long double b : bearings) nearest = fminl(nearest, angleApart(bearing, b));
    order.push_back({nearest, k});
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [nearest, k] : order) {
    const long double bearing = 2.0L * kPi * k / kRootDirections;
    for (int step = 0; step < kRootSteps; ++step) {
      DrawingElement candidate = rootWordAt(face.centre, bearing, kCentreArm + step);
      if (clearOfLines(textBoxOf(candidate), drawing) &&
          standsClear({candidate}, drawing, textBoundsOf(drawing, face.dialArea))) {
        word = std::move(candidate);
        return true;
      }
    }
  }
  return false;
}

// A second label at the other end of the curve from the first (the evening
// end of its last piece, or the morning end of its first), on any side of
// that end's first places, where it stands clear and far enough from the
// first that the two label different stretches of the curve.
void addLabelAtOtherEnd(const std::vector<DateCurvePiece>& curves, std::size_t i, std::size_t after,
                        const std::string& text, Point first, const DialFace& face,
                        PlateDrawing& drawing) {
  const bool nearMorning =
      lengthOf(first, curves[i].points.front()) <= lengthOf(first, curves[after - 1].points.back());
  const DateCurvePiece& piece = nearMorning ? curves[after - 1] : curves[i];
  const bool fromMorning = !nearMorning;
  const std::vector<Point> places = placesFromEnd(piece.points, fromMorning);
  std::vector<std::vector<DrawingElement>> candidates;
  for (std::size_t step = 0; step < places.size() && step < kOtherEndSteps; ++step) {
    if (lengthOf(places[step], first) < kBothEndsApart) break;
    for (const LabelSide side : kLabelSides) {
      candidates.push_back({dateLabelAt(piece, places[step], fromMorning, text, side, kSmallText)});
    }
  }
  const int chosen = firstClearPlace(candidates, drawing, textBoundsOf(drawing, face.dialArea));
  if (chosen >= 0) {
    drawing.elements.push_back(std::move(candidates[static_cast<std::size_t>(chosen)][0]));
  }
}

}  // namespace

void addDateCurves(const DialFace& face, PlateDrawing& drawing) {
  for (const DateCurvePiece& curve : face.curves) {
    DrawingElement line =
        elementOf(ElementShape::polyline, "date-line", curve.points, kDateLineStroke);
    line.data.push_back({"declination", declinationText(curve.declination)});
    drawing.elements.push_back(std::move(line));
  }
}

std::string dateLabelText(const DialFace& face, std::size_t first, std::size_t after) {
  const std::vector<DateCurvePiece>& curves = face.curves;
  std::string dates = curves[first].label;
  std::string signs = curves[first].sign == nullptr ? "" : curves[first].sign;
  for (std::size_t k = first + 1; k < after; ++k) {
    if (curves[k].declination == curves[k - 1].declination) continue;
    dates += std::string(", ") + curves[k].label;
    if (curves[k].sign != nullptr) signs += std::string(signs.empty() ? "" : ", ") + curves[k].sign;
  }
  const std::string dot = " \u00b7 ";
  return dates + (signs.empty() ? "" : dot + signs) + dot +
         signedDegreesText(curves[first].declination);
}

// The curve's label, whole ("21 May, 23 Jul · Gemini, Leo · +20.15°"), then
// without its signs ("21 May, 23 Jul · +20.15°"), then its declination alone
// ("+20.15°"): the shorter where the whole finds no room.
std::vector<std::string> dateLabelTexts(const DialFace& face, std::size_t first,
                                        std::size_t after) {
  const std::vector<DateCurvePiece>& curves = face.curves;
  std::vector<std::string> texts{dateLabelText(face, first, after)};
  std::string dates = curves[first].label;
  for (std::size_t k = first + 1; k < after; ++k) {
    if (curves[k].declination != curves[k - 1].declination)
      dates += ", " + std::string(curves[k].label);
  }
  const std::string degrees = signedDegreesText(curves[first].declination);
  const std::string withoutSigns = dates + " \u00b7 " + degrees;
  if (withoutSigns != texts.front()) texts.push_back(withoutSigns);
  texts.push_back(degrees);
  return texts;
}

void addDateLabels(const DialFace& face, PlateDrawing& drawing) {
  const std::vector<DateCurvePiece>& curves = face.curves;
  // Every curve's first label before any curve's second, which then takes
  // only the room the first ones leave.
  struct Labelled {
    std::size_t first, after;
    std::string text;
    Point at;
  };
  std::vector<Labelled> labelled;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    if (i > 0 && sharesLabel(curves[i - 1], curves[i])) continue;
    // The curves labelled together: this one's pieces, and the next days'
    // that lie as close.
    std::size_t after = i + 1;
    while (after < curves.size() && sharesLabel(curves[after - 1], curves[after])) ++after;
    // The whole label first; where it finds no clear place, the shorter
    // ones that still name the curve (its days and declination, then its
    // declination alone), each at its own size and then the smallest.
    const std::vector<std::string> texts = dateLabelTexts(face, i, after);
    // From the ends of the curves' pieces inward, on every side of each point, the first
    // place where no line crosses the label and no text lies under it.
    std::vector<std::vector<DrawingElement>> candidates;
    std::vector<std::vector<Point>> places[2];
    for (std::size_t k = i; k < after; ++k) {
      places[0].push_back(placesFromEnd(curves[k].points, true));
      places[1].push_back(placesFromEnd(curves[k].points, false));
    }
    std::size_t most = 0;
    for (const auto& side : places) {
      for (const auto& run : side) most = std::max(most, run.size());
    }
    int chosen = -1;
    std::string text;
    for (const std::string& tried : texts) {
      for (const long double size : {kSmallText, kSmallestTextSize}) {
        candidates.clear();
        for (std::size_t step = 0; step < most; ++step) {
          for (std::size_t k = i; k < after; ++k) {
            for (const LabelSide side : kLabelSides) {
              for (const bool morning : {true, false}) {
                const std::vector<Point>& run = places[morning ? 0 : 1][k - i];
                if (step < run.size()) {
                  candidates.push_back(
                      {dateLabelAt(curves[k], run[step], morning, tried, side, size)});
                }
              }
            }
          }
        }
        chosen = firstClearPlace(candidates, drawing, textBoundsOf(drawing, face.dialArea));
        if (chosen >= 0) break;
      }
      if (chosen >= 0) {
        text = tried;
        break;
      }
    }
    if (chosen < 0) {
      leaveOut(texts.front() + " (date)", drawing);
      continue;
    }
    DrawingElement label = std::move(candidates[static_cast<std::size_t>(chosen)][0]);
    labelled.push_back({i, after, text, label.points[0]});
    drawing.elements.push_back(std::move(label));
  }
  for (const Labelled& one : labelled) {
    addLabelAtOtherEnd(curves, one.first, one.after, one.text, one.at, face, drawing);
  }
}

std::string missingDatesNote(const DialFace& face) {
  std::string offFace, unlit;
  for (const MissingDate& date : face.missingDates) {
    std::string& list = date.lit ? offFace : unlit;
    list += (list.empty() ? "" : "; ") + std::string(date.label) + " (" +
            signedDegreesText(date.declination) + ")";
  }
  std::string note;
  if (!offFace.empty()) note = "Date lines off this face: " + offFace;
  if (!unlit.empty()) {
    note +=
        (note.empty() ? "" : ". ") + std::string("The sun never lights this plate on: ") + unlit;
  }
  return note;
}

// The note in the lowest room the drawing leaves for it at one of the sizes; false when none.
bool placeNote(const std::string& note, PlateDrawing& drawing) {
  for (const long double size : {kSmallText, kSmallestTextSize}) {
    const long double width = textWidth(note, size);
    const long double height = size * (kCharacterHeight + kCharacterDepth);
    Box room{};
    if (!findRoom(drawing, kMargin, width, height, kNoteClearance, room)) continue;
    DrawingElement text = textElement("date-note", {room.left, room.top + size * kCharacterHeight},
                                      TextAnchor::start, note);
    text.textSize = size;
    drawing.elements.push_back(std::move(text));
    return true;
  }
  return false;
}

void addMissingDatesNote(const DialFace& face, PlateDrawing& drawing) {
  const std::string note = missingDatesNote(face);
  if (note.empty() || placeNote(note, drawing)) return;
  // No room for the days' names: how many, which the JSON names.
  const std::string count =
      std::to_string(face.missingDates.size()) + " date lines not on this face (see --format json)";
  if (placeNote(count, drawing)) return;
  for (auto it = drawing.elements.rbegin(); it != drawing.elements.rend(); ++it) {
    if (it->shape == ElementShape::text && std::string(it->role) == "site") {
      it->text += "; " + count;
      return;
    }
  }
}

void addNodusFoot(const PlateRequest& request, const DialFace& face, PlateDrawing& drawing) {
  if (!hasNodus(request.dial) || !face.footOnFace) return;
  const Point foot = face.nodusFoot;
  DrawingElement circle = elementOf(ElementShape::circle, "nodus-foot", {foot}, kFootStroke);
  circle.radius = kFootRadius;
  drawing.elements.push_back(std::move(circle));
  // Right of the circle and a little up first, as the word has always stood; then round the
  // circle on kFootDirections bearings, a kPlaceStep further off at a time.
  std::vector<std::vector<DrawingElement>> candidates;
  DrawingElement first = textElement(
      "nodus-label", {foot.x + kFootRadius + kFootGap, foot.y - 1.0L}, TextAnchor::start, "FOOT");
  first.textSize = kSmallText;
  candidates.push_back({first});
  const Box size = textBoxOf(first);
  const long double halfWidth = (size.right - size.left) / 2.0L;
  const long double halfHeight = (size.bottom - size.top) / 2.0L;
  for (long double out = kFootRadius + kFootGap; out <= kFootReach; out += kPlaceStep) {
    for (int k = 0; k < kFootDirections; ++k) {
      const long double bearing = 2.0L * kPi * k / kFootDirections;
      const long double c = cosl(bearing), s = sinl(bearing);
      // The box's nearest side or corner at distance out from FOOT.
      const Point middle{foot.x + out * c + halfWidth * c, foot.y + out * s + halfHeight * s};
      DrawingElement word = first;
      word.anchor = TextAnchor::middle;
      word.points[0] = {middle.x, middle.y + halfHeight - kSmallText * kCharacterDepth};
      candidates.push_back({std::move(word)});
    }
  }
  const int chosen = firstClearPlace(candidates, drawing, textBoundsOf(drawing, face.dialArea));
  if (chosen < 0) {
    leaveOut("FOOT (nodus)", drawing);
    return;
  }
  drawing.elements.push_back(std::move(candidates[static_cast<std::size_t>(chosen)][0]));
}

void addBodyShadows(const DialFace& face, PlateDrawing& drawing) {
  for (const std::vector<Point>& band : face.bodyShadows) {
    DrawingElement group = elementOf(ElementShape::beginGroup, "gnomon-shadow", {});
    drawing.elements.push_back(std::move(group));
    drawing.elements.push_back(
        elementOf(ElementShape::polygon, "gnomon-shadow", band, kShadowStroke));
    // The band's sides run band[0] -> band[1] and band[3] -> band[2].
    const long double length = fminl(lengthOf(band[0], band[1]), lengthOf(band[3], band[2]));
    const int rungs = static_cast<int>(length / kRungSpacing);
    for (int k = 1; k < rungs; ++k) {
      const Point a = between(band[0], band[1], k * kRungSpacing / lengthOf(band[0], band[1]));
      const Point b = between(band[3], band[2], k * kRungSpacing / lengthOf(band[3], band[2]));
      drawing.elements.push_back(lineElement("gnomon-shadow", a, b, kShadowStroke));
    }
    drawing.elements.push_back(elementOf(ElementShape::endGroup, "gnomon-shadow", {}));
  }
}

void addDialCentre(const DialFace& face, PlateDrawing& drawing) {
  // A parallel-line dial has no centre.
  if (!face.centreOnSheet || face.styleHeight > 0.0L) return;
  const Point c = face.centre;
  // The arms at half a right angle to the substyle, so that neither hides it.
  const long double along = face.substyleLength > 0.0L ? sheetAngleOf(c, face.substyleEnd) : 0.0L;
  drawing.elements.push_back(elementOf(ElementShape::beginGroup, "dial-centre", {}));
  for (const long double turn : {kPi / 4.0L, -kPi / 4.0L}) {
    const Point arm{kCentreArm * cosl(along + turn), kCentreArm * sinl(along + turn)};
    // Held to the dial's part, so that a centre at its edge keeps its cross off the header.
    const long double back = reachWithin(c, {-arm.x, -arm.y}, face.dialArea);
    const long double on = reachWithin(c, arm, face.dialArea);
    drawing.elements.push_back(lineElement("dial-centre", {c.x - back * arm.x, c.y - back * arm.y},
                                           {c.x + on * arm.x, c.y + on * arm.y}, kCentreStroke));
  }
  DrawingElement word;
  if (rootWord(face, drawing, word)) {
    drawing.elements.push_back(std::move(word));
  } else {
    leaveOut("ROOT (the dial centre)", drawing);
  }
  drawing.elements.push_back(elementOf(ElementShape::endGroup, "dial-centre", {}));
}

DrawingElement summerLabel(const DrawingElement& hourLabel, int minutes) {
  const int hour = ((kNoonMinutes + minutes) / kMinutesPerHour + 1) % kHoursPerDay;
  // The hour's label is centred on its point: its right end is half its width on.
  const long double half = textWidth(hourLabel.text, hourLabel.textSize) / 2.0L;
  const Point at{hourLabel.points[0].x + half + kSummerGap, hourLabel.points[0].y};
  DrawingElement label = textElement("summer-label", at, TextAnchor::start, std::to_string(hour));
  label.textSize = kSmallText;
  label.italic = true;
  label.data.push_back({"minutes", std::to_string(minutes)});
  return label;
}

std::string gnomonNote(const PlateRequest& request, const DialFace& face) {
  std::string note;
  if (hasNodus(request.dial)) {
    note = "NODUS: a notch on the style, " + twoDecimals(face.nodusHeight) + " mm above FOOT" +
           (face.footOnFace ? " (circled)" : ", off the face on the substyle");
  }
  if (request.dial.gnomonThickness > 0.0L) {
    note += note.empty() ? "A plate " : "; a plate ";
    note += twoDecimals(request.dial.gnomonThickness) + " mm thick, astride the substyle";
  }
  return note;
}

std::string timeNote(const PlateRequest& request) {
  return request.dial.summerTime ? "; small italic labels: summer time" : "";
}

std::string styleNote(const PlateRequest& request) {
  return request.dial.dateLines != DateLineSet::none ? "; date lines: the nodus's shadow" : "";
}

std::vector<std::string> zoneNotes(const PlateRequest& request) {
  if (!request.clock.hasZone) return {};
  const ZoneYear& zone = request.clock.zone;
  if (zone.periods.empty()) {
    return {"No summer time in " + std::to_string(zone.year) + " (" + zone.name + ")"};
  }
  bool oneSaving = true;
  for (const SummerPeriod& period : zone.periods) {
    oneSaving = oneSaving && period.savingMinutes == zone.periods[0].savingMinutes;
  }
  const std::string saving =
      oneSaving ? std::to_string(zone.periods[0].savingMinutes) + " minutes" : "its saving";
  return {"Summer time (" + zone.name + "): add " + saving, summerPeriodsText(zone)};
}

std::string viewNote(const DialFace& face) {
  return face.centreOnSheet ? "" : "; the dial centre lies off the sheet";
}
