// Template checks: the layout, the dial face and the texts' room, and the refusal that names
// the option at fault with its bound.
#include "template_checks.h"

#include <cmath>
#include <cstdio>

#include "decimal_text.h"
#include "gnomon_cut.h"
#include "gnomon_drawing.h"
#include "line_layout.h"
#include "number_reading.h"
#include "parallel_checks.h"
#include "sun_over_plate.h"

namespace {

constexpr long long kHundredthsPerMillimetre = 100;

constexpr const char* kNodusTooHigh =
    "--nodus-height: no date curve of a nodus that high falls on the dial's face (or its "
    "FOOT lies beyond the dial's part)";
constexpr const char* kNodusTooHighForEights =
    "--nodus-height: no figure eight of a nodus that high falls on the dial's face (or its "
    "FOOT lies beyond the dial's part)";

// The option that asked for the nodus.
const char* nodusOptionOf(const DialRequest& dial) {
  return dial.dateLines == DateLineSet::none ? "--mean-time" : "--date-lines";
}

// The refusal of a nodus too high, named for the curves it casts.
const char* nodusTooHighText(const char* nodusOption) {
  return std::string(nodusOption) == "--mean-time" ? kNodusTooHighForEights : kNodusTooHigh;
}

// Where the checks of one request stopped, and why.
enum class Stage { drawn, plate, face, gnomon, text };

struct Verdict {
  Stage stage;
  LayoutResult plate;
  FaceReport face;
  CutReport cut;
  long double widthNeeded;  // mm, with text: the narrowest sheet its texts fit
  const char* nodusOption;  // the option that asked for the nodus: its refusals name it
};

// What every check of a request reads besides the request.
struct Inputs {
  const PlateGeometry& geometry;
  const CorrectionYear& year;
};

Verdict verdictOf(const PlateRequest& request, const Inputs& inputs, PlateLayout& layout,
                  DialFace& face, GnomonCut& cut, PlateDrawing& drawing) {
  const char* nodusOption = nodusOptionOf(request.dial);
  Verdict verdict{
      Stage::plate, LayoutResult::fits, {FaceResult::fits, 0.0L}, {CutResult::made, 0.0L},
      0.0L,         nodusOption};
  verdict.plate = layOutPlate(request.dial, request.sheet, inputs.geometry, layout);
  if (verdict.plate != LayoutResult::fits) return verdict;
  verdict.stage = Stage::face;
  verdict.face = layOutDialFace(request.dial, inputs.geometry, inputs.year, layout, face);
  if (verdict.face.result != FaceResult::fits) return verdict;
  verdict.stage = Stage::gnomon;
  verdict.cut = cutGnomon(request.dial, inputs.geometry, layout, face, cut);
  if (verdict.cut.result != CutResult::made) return verdict;
  // Composed for every format, so that each refuses the same sheets.
  drawing = composeDrawing(request, inputs.geometry, layout, face, cut, inputs.year);
  // The outline as drawn, widened round the face's texts, for the tables too.
  cut.faceOutline = faceOutlineOf(drawing, cut.faceOutline);
  verdict.widthNeeded = sheetWidthNeeded(drawing);
  verdict.stage = verdict.widthNeeded > request.sheet.paper.width ? Stage::text : Stage::drawn;
  return verdict;
}

Verdict verdictOf(const PlateRequest& request, const Inputs& inputs) {
  PlateLayout layout;
  DialFace face;
  GnomonCut cut;
  PlateDrawing drawing;
  return verdictOf(request, inputs, layout, face, cut, drawing);
}

bool draws(const PlateRequest& request, const Inputs& inputs) {
  return verdictOf(request, inputs).stage == Stage::drawn;
}

// "26.58" for 2658.
std::string hundredthsText(long long hundredths) {
  char text[32];
  snprintf(text, sizeof text, "%lld.%02lld", hundredths / kHundredthsPerMillimetre,
           hundredths % kHundredthsPerMillimetre);
  return text;
}

// The options whose bound is searched.
enum class Bounded { gnomonThickness, nodusHeight };

// The request with that option's value as the command line reads the text of
// those hundredths, so that the value tried is the one a user types back.
PlateRequest withHundredths(PlateRequest request, Bounded option, long long hundredths) {
  long double value = 0.0L;
  readNumber(hundredthsText(hundredths), value);
  long double& field =
      option == Bounded::gnomonThickness ? request.dial.gnomonThickness : request.dial.nodusHeight;
  field = value;
  return request;
}

// The largest hundredths within low..high that the checks draw, given that
// they draw low and refuse high.
long long largestDrawn(const PlateRequest& request, const Inputs& inputs, Bounded option,
                       long long low, long long high) {
  for (int i = 0; i < kBoundSearches && high - low > 1; ++i) {
    const long long middle = low + (high - low) / 2;
    if (draws(withHundredths(request, option, middle), inputs)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

// The hundredths of a value refused, rounded up: a bound found below them lies below the value.
long long refusedHundredths(long double value) {
  return static_cast<long long>(ceill(value * kHundredthsPerMillimetre));
}

std::string plateMessage(LayoutResult result) {
  switch (result) {
    case LayoutResult::sheetTooSmall:
      return "--paper: the sheet is too small for a template";
    case LayoutResult::radiusTooLarge:
      return "--radius: the sheet is too small for hour lines that long";
    case LayoutResult::linesInseparable:
      // Parallel to the drawing's last line of resolution, so refused as the exact case.
      return kParallelLines;
    case LayoutResult::fits:
      break;
  }
  return "";
}

std::string faceMessage(const FaceReport& report, const char* nodusOption) {
  char message[512];
  switch (report.result) {
    case FaceResult::noMeanTimeCurve:
      return "--mean-time: the sun never lights this plate at those clock times";
    case FaceResult::noDateCurve:
      return "--date-lines: the sun never lights this plate at any of their declinations";
    case FaceResult::sheetTooSmall:
      snprintf(message, sizeof message,
               "--paper: the sheet is too small for date lines (a nodus of %.0f mm)",
               static_cast<double>(kMinimumNodusHeight));
      return message;
    case FaceResult::triangleTooLong:
      snprintf(message, sizeof message,
               "%s: the style stands so low over this plate that FOOT, under a nodus of %.0f "
               "mm, would lie %s mm from the dial centre, beyond the dial's part of the sheet",
               nodusOption, static_cast<double>(kMinimumNodusHeight),
               twoDecimals(report.limit).c_str());
      return message;
    case FaceResult::noHourLine:
      return "--date-lines: no hour line of this plate meets their curves";
    case FaceResult::thickRod:
      return "--gnomon-thickness: the style stands upright on this plate, a rod with no "
             "substyle for a plate of that thickness to stand on";
    case FaceResult::nodusTooHigh:
      return nodusTooHighText(nodusOption);
    case FaceResult::gnomonTooThick:
      return "--gnomon-thickness: more than a third of the shortest hour line";
    case FaceResult::fits:
      break;
  }
  return "";
}

std::string cutMessage(const CutReport& report) {
  switch (report.result) {
    case CutResult::upright:
      return "--style-length: the style stands upright on this plate, a rod with no substyle "
             "to stand over";
    case CutResult::shorterThanNodus:
      return "--style-length: the nodus stands " + twoDecimals(report.limit) +
             " mm along the substyle from the dial centre: the style must reach it";
    case CutResult::beyondThePlate:
      return "--style-length: the substyle leaves the dial's face " +
             hundredthsText(
                 static_cast<long long>(floorl(report.limit * kHundredthsPerMillimetre))) +
             " mm from the dial centre; at most that";
    case CutResult::tooHigh:
      return "--style-length: the gnomon would stand higher than a sheet holds; at most " +
             hundredthsText(
                 static_cast<long long>(floorl(report.limit * kHundredthsPerMillimetre))) +
             " mm";
    case CutResult::made:
      break;
  }
  return "";
}

std::string messageOf(const Verdict& verdict) {
  switch (verdict.stage) {
    case Stage::gnomon:
      return cutMessage(verdict.cut);
    case Stage::plate:
      return plateMessage(verdict.plate);
    case Stage::face:
      return faceMessage(verdict.face, verdict.nodusOption);
    case Stage::text:
      return narrowSheetMessage(verdict.widthNeeded);
    case Stage::drawn:
      break;
  }
  return "";
}

// What a thickness that the request without it draws leaves of the template.
std::string thicknessProblem(const Verdict& verdict) {
  if (verdict.stage == Stage::face && verdict.face.result == FaceResult::gnomonTooThick) {
    return "more than a third of the shortest hour line";
  }
  if (verdict.stage == Stage::face && verdict.face.result == FaceResult::noHourLine) {
    return "the lines of a gnomon's faces that far apart miss every date curve: no hour line "
           "is left";
  }
  return "a gnomon that thick leaves the dial too little room on the sheet";
}

// Where the next hundredth above a bound is refused only for the width of
// its texts (a thickness's note, a longer number), the width it would need.
std::string widthNote(const PlateRequest& request, const Inputs& inputs, Bounded option,
                      long long most) {
  const Verdict above = verdictOf(withHundredths(request, option, most + 1), inputs);
  if (above.stage != Stage::text) return "";
  return " on this sheet: more needs a width of " +
         std::to_string(static_cast<long long>(ceill(above.widthNeeded))) + " mm or more";
}

std::string refusalOf(const PlateRequest& request, const Inputs& inputs, const Verdict& asked) {
  if (asked.stage == Stage::text) return narrowSheetMessage(asked.widthNeeded);
  if (asked.stage == Stage::gnomon) return messageOf(asked);
  if (asked.stage == Stage::face && asked.face.result == FaceResult::thickRod) {
    return messageOf(asked);
  }
  PlateRequest base = request;
  base.dial.gnomonThickness = 0.0L;
  base.dial.nodusHeight = 0.0L;
  const Verdict plain = verdictOf(base, inputs);
  if (plain.stage != Stage::drawn) return messageOf(plain);
  // A nodus asked for above the highest that the layout chooses at this
  // thickness is too high; the search for its bound starts from that one.
  bool anyHeight = true;
  if (request.dial.nodusHeight > 0.0L) {
    PlateRequest highest = request;
    highest.dial.nodusHeight = 0.0L;
    PlateLayout layout;
    DialFace face;
    GnomonCut cut;
    PlateDrawing drawing;
    anyHeight = verdictOf(highest, inputs, layout, face, cut, drawing).stage == Stage::drawn;
    const long long low =
        static_cast<long long>(floorl(face.nodusHeight * kHundredthsPerMillimetre));
    const long long high = refusedHundredths(request.dial.nodusHeight);
    if (anyHeight && request.dial.nodusHeight > face.nodusHeight && low < high &&
        draws(withHundredths(request, Bounded::nodusHeight, low), inputs)) {
      const long long most = largestDrawn(request, inputs, Bounded::nodusHeight, low, high);
      return std::string(nodusTooHighText(nodusOptionOf(request.dial))) + "; at most " +
             hundredthsText(most) + " mm fits" +
             widthNote(request, inputs, Bounded::nodusHeight, most);
    }
  }
  PlateRequest thin = request;
  thin.dial.gnomonThickness = 0.0L;
  if (request.dial.gnomonThickness > 0.0L) {
    if (draws(thin, inputs)) {
      // From no thickness to one as wide as the sheet, which leaves no room at all, so that
      // every thickness refused above the bound is given the same one; a thickness refused
      // below it lies in a gap the checks leave, and gets the largest drawn below it.
      const long long refused = refusedHundredths(request.dial.gnomonThickness);
      long long most = largestDrawn(request, inputs, Bounded::gnomonThickness, 0,
                                    refusedHundredths(request.sheet.paper.width));
      if (most >= refused) {
        most = largestDrawn(request, inputs, Bounded::gnomonThickness, 0, refused);
      }
      return "--gnomon-thickness: " + thicknessProblem(asked) + "; at most " +
             hundredthsText(most) + " mm" +
             widthNote(request, inputs, Bounded::gnomonThickness, most);
    }
    if (!anyHeight) {
      return "--gnomon-thickness: a gnomon that thick leaves the date lines of no nodus height "
             "room on the sheet";
    }
  }
  return messageOf(asked);
}

}  // namespace

bool layOutTemplate(const PlateRequest& request, const PlateGeometry& geometry,
                    const CorrectionYear& year, PlateLayout& layout, DialFace& face, GnomonCut& cut,
                    PlateDrawing& drawing, std::string& refusal) {
  if (geometry.parallelStyle) {
    return layOutParallelTemplate(request, geometry, year, layout, face, drawing, refusal);
  }
  if (request.dial.styleHeight > 0.0L) {
    refusal = kStyleHeightOfCentralDial;
    return false;
  }
  const Inputs inputs{geometry, year};
  const Verdict asked = verdictOf(request, inputs, layout, face, cut, drawing);
  if (asked.stage == Stage::drawn) return true;
  refusal = refusalOf(request, inputs, asked);
  return false;
}
