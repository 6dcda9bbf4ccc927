// Style support drawing: the support's rectangle, its marks on the substyle, the style's words.
#include "style_support.h"

#include <cmath>

#include "decimal_text.h"
#include "sheet_sizes.h"
#include "text_measures.h"

namespace {

constexpr long double kOutlineStroke = 0.3L;
constexpr long double kMarkStroke = 0.4L;
constexpr long double kMarkHalf = 4.0L;  // mm either side of the substyle
constexpr long double kTipLength = 3.0L;
// Between the gnomon's label and the check cross's upright arm.
constexpr long double kCrossClearance = 1.5L;

// A t of 0 gives a and 1 gives b; values outside that range land on the line beyond its ends.
Point between(Point a, Point b, long double t) {
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// Sets two marks evenly about the substyle's middle, as fractions of its length. With a substyle
// of 180 mm and plan.substyleLength 120, half is 60 / 180 = 1/3, so t is 1/6 and 5/6: marks at 30
// and 150 mm, 120 apart.
void addSupportMarks(const PlateLayout& plan, const DialFace& face, PlateDrawing& drawing) {
  const Point a = face.substyleStart;
  const Point b = face.substyleEnd;
  const long double length = std::hypot(b.x - a.x, b.y - a.y);
  // A substyle of no length has no direction, and the divisions below would be by zero.
  if (length <= 0.0L) return;
  const Point unit{(b.x - a.x) / length, (b.y - a.y) / length};
  // The unit vector turned a quarter, which keeps the marks at right angles to the substyle
  // whichever way it runs.
  const Point square{-unit.y, unit.x};
  const long double half = plan.substyleLength / 2.0L / length;
  for (const long double t : {0.5L - half, 0.5L + half}) {
    const Point at = between(a, b, t);
    drawing.elements.push_back(
        lineElement("support-mark", {at.x - kMarkHalf * square.x, at.y - kMarkHalf * square.y},
                    {at.x + kMarkHalf * square.x, at.y + kMarkHalf * square.y}, kMarkStroke));
  }
}

// The width's words open the sentence when they stand alone and follow a semicolon after the
// nodus's. With neither part the note is empty, and addStyleSupport then adds no text.
std::string supportNote(const PlateRequest& request, const DialFace& face) {
  std::string note;
  if (request.dial.dateLines != DateLineSet::none) {
    note = "TIP: the nodus, the style's point " + twoDecimals(face.styleHeight) +
           " mm above FOOT (circled)";
  }
  if (request.dial.gnomonThickness > 0.0L) {
    note += note.empty() ? "The style " : "; the style ";
    note += twoDecimals(request.dial.gnomonThickness) + " mm wide, astride the substyle";
  }
  return note;
}

DrawingElement rowText(const char* role, const PlateLayout& plan, long double below,
                       const std::string& text) {
  DrawingElement label =
      textElement(role, {plan.gnomonRoot.x, plan.gnomonRoot.y + below}, TextAnchor::start, text);
  // The text starts at the root, so its room is counted from there: a root at x = 20 and a cross
  // at 150 leave 128.5 mm.
  label.textRoom = plan.crossCentre.x - kCrossClearance - plan.gnomonRoot.x;
  return label;
}

}  // namespace

void addStyleSupport(const PlateRequest& request, const PlateLayout& plan, const DialFace& face,
                     PlateDrawing& drawing) {
  const Point root = plan.gnomonRoot;
  const Point foot = face.gnomonFoot;
  // y grows down the page, so the top edge has the smaller y: a root at 200 and a style 40 mm high
  // put it at 160. The outline is a rectangle only while foot lies level with root.
  const long double top = root.y - face.styleHeight;
  drawing.elements.push_back(elementOf(ElementShape::polygon, "gnomon",
                                       {root, foot, {foot.x, top}, {root.x, top}}, kOutlineStroke));
  if (request.dial.dateLines != DateLineSet::none) {
    drawing.elements.push_back(lineElement("gnomon-tip", face.gnomonTip,
                                           {face.gnomonTip.x, face.gnomonTip.y + kTipLength},
                                           kOutlineStroke));
  }
  addSupportMarks(plan, face, drawing);
  drawing.elements.push_back(
      rowText("gnomon-label", plan, kTextSize,
              "Support: cut out, " + twoDecimals(face.styleHeight) + " mm high, " +
                  twoDecimals(foot.x - root.x) +
                  " mm long; stand it on the substyle between its marks, the style along its top"));
  const std::string note = supportNote(request, face);
  if (!note.empty()) {
    // Set one line height further down than the label, which keeps the two rows apart.
    drawing.elements.push_back(rowText("gnomon-note", plan, kTextSize + kTextLineHeight, note));
  }
}

// The length is the style's own, from the face; the support's label gives the distance from root
// to foot instead.
std::string styleLine(const DialFace& face) {
  return "Style: parallel to the face, " + twoDecimals(face.styleHeight) +
         " mm above the substyle (dashed), " + twoDecimals(face.substyleLength) + " mm long";
}
