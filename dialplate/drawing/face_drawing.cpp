// Dial face drawing: date curves, the nodus's foot, a body's shadow, ROOT's cross, summer labels.
#include "face_drawing.h"

#include <cmath>

#include "angles.h"
#include "decimal_text.h"
#include "free_space.h"
#include "sheet_sizes.h"
#include "text_measures.h"
#include "time_units.h"

namespace {

constexpr long double kDateLineStroke = 0.35L;
constexpr long double kFootStroke = 0.3L;
constexpr long double kFootRadius = 1.5L;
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

// A curve's label at one end of a piece, running toward the piece's middle
// so that it stays over the dial.
DrawingElement dateLabelAt(const DateCurvePiece& curve, const std::string& text, bool morning,
                           bool below) {
  const Point end = morning ? curve.points.front() : curve.points.back();
  const Point middle = curve.points[curve.points.size() / 2];
  const TextAnchor anchor = end.x > middle.x ? TextAnchor::end : TextAnchor::start;
  const long double y = below ? end.y + kLabelRise + kSmallText : end.y - kLabelRise;
  DrawingElement label = textElement("date-label", {end.x, y}, anchor, text);
  label.textSize = kSmallText;
  label.data.push_back({"declination", declinationText(curve.declination)});
  return label;
}

// A text moved the least that puts its box within the area (where the area is wide enough).
DrawingElement movedInto(const Box& area, DrawingElement text) {
  const Box box = textBoxOf(text);
  if (box.right - box.left > area.right - area.left ||
      box.bottom - box.top > area.bottom - area.top)
    return text;
  Point& at = text.points[0];
  if (box.left < area.left) {
    at.x += area.left - box.left;
  } else if (box.right > area.right) {
    at.x -= box.right - area.right;
  }
  if (box.top < area.top) {
    at.y += area.top - box.top;
  } else if (box.bottom > area.bottom) {
    at.y -= box.bottom - area.bottom;
  }
  return text;
}

bool holds(const Box& outer, const Box& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

long double overlapOf(const Box& a, const Box& b) {
  const long double across = fminl(a.right, b.right) - fmaxl(a.left, b.left);
  const long double down = fminl(a.bottom, b.bottom) - fmaxl(a.top, b.top);
  return across > 0.0L && down > 0.0L ? across * down : 0.0L;
}

// How much a text would cover of the texts already drawn.
long double crowdingOf(const DrawingElement& text, const PlateDrawing& drawing) {
  const Box box = textBoxOf(text);
  long double covered = 0.0L;
  for (const DrawingElement& other : drawing.elements) {
    if (other.shape == ElementShape::text) covered += overlapOf(box, textBoxOf(other));
  }
  return covered;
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
// near the cross as it stands clear of every line drawn.
DrawingElement rootWord(const DialFace& face, const PlateDrawing& drawing) {
  std::vector<long double> bearings;
  for (const HourSegment& segment : face.segments) {
    bearings.push_back(sheetAngleOf(face.centre, segment.to));
  }
  if (face.substyleLength > 0.0L) bearings.push_back(sheetAngleOf(face.centre, face.substyleEnd));
  long double best = 0.0L, widest = -1.0L;
  for (int k = 0; k < kRootDirections; ++k) {
    const long double bearing = 2.0L * kPi * k / kRootDirections;
    long double nearest = kPi;
    for (const long double b : bearings) nearest = fminl(nearest, angleApart(bearing, b));
    if (nearest > widest) {
      widest = nearest;
      best = bearing;
    }
  }
  for (int step = 0; step < kRootSteps; ++step) {
    DrawingElement word = rootWordAt(face.centre, best, kCentreArm + step);
    if (clearOfLines(textBoxOf(word), drawing)) return word;
  }
  return rootWordAt(face.centre, best, kCentreArm + kRootSteps);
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

void addDateLabels(const DialFace& face, PlateDrawing& drawing) {
  const std::vector<DateCurvePiece>& curves = face.curves;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    if (i > 0 && sharesLabel(curves[i - 1], curves[i])) continue;
    // The curves labelled together: this one's pieces, and the next days'
    // that lie as close.
    std::size_t after = i + 1;
    while (after < curves.size() && sharesLabel(curves[after - 1], curves[after])) ++after;
    const std::string text = dateLabelText(face, i, after);
    // At the curve's two ends, the morning end of its first piece and the
    // evening end of its last, each above or below, whichever crowds the
    // texts drawn so far the least, where the label stays in the dial's part
    // clear of them all.
    const std::size_t firstLabel = drawing.elements.size();
    for (const bool morning : {true, false}) {
      const DateCurvePiece& piece = morning ? curves[i] : curves[after - 1];
      DrawingElement best = dateLabelAt(piece, text, morning, false);
      DrawingElement under = dateLabelAt(piece, text, morning, true);
      if (crowdingOf(under, drawing) < crowdingOf(best, drawing)) best = std::move(under);
      if (!holds(face.dialArea, textBoxOf(best)) || crowdingOf(best, drawing) > 0.0L) continue;
      drawing.elements.push_back(std::move(best));
    }
    if (drawing.elements.size() > firstLabel) continue;
    // No clear room at either end: the end whose label crowds the least,
    // moved into the dial's part.
    DrawingElement best = dateLabelAt(curves[i], text, true, false);
    long double least = crowdingOf(best, drawing);
    for (std::size_t k = i; k < after; ++k) {
      for (const bool below : {false, true}) {
        for (const bool morning : {true, false}) {
          DrawingElement label = dateLabelAt(curves[k], text, morning, below);
          const long double crowding = crowdingOf(label, drawing);
          if (crowding < least) {
            least = crowding;
            best = std::move(label);
          }
        }
      }
    }
    drawing.elements.push_back(movedInto(face.dialArea, std::move(best)));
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
  DrawingElement word = textElement("nodus-label", {foot.x + kFootRadius + 0.8L, foot.y - 1.0L},
                                    TextAnchor::start, "FOOT");
  word.textSize = kSmallText;
  drawing.elements.push_back(std::move(word));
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
    drawing.elements.push_back(lineElement("dial-centre", {c.x - arm.x, c.y - arm.y},
                                           {c.x + arm.x, c.y + arm.y}, kCentreStroke));
  }
  drawing.elements.push_back(rootWord(face, drawing));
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
    note = "TIP: the nodus, " + twoDecimals(face.nodusHeight) + " mm above FOOT" +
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
