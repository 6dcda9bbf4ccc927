// Parallel-line template checks: the layout, the drawing and the refusals of a dial whose style
// lies in its plate.
#include "parallel_checks.h"

#include <cmath>
#include <cstdio>

#include "decimal_text.h"
#include "parallel_layout.h"
#include "parallel_lines.h"
#include "request_limits.h"
#include "sun_over_plate.h"

namespace {

// A style wider than a third of the shortest line hides it, as a central dial's gnomon would.
constexpr long double kThicknessPerLine = 3.0L;
constexpr const char* kStyleTooWideForLines =
    "--gnomon-thickness: more than a third of the shortest hour line";
constexpr const char* kStyleTooWide =
    "--gnomon-thickness: a style that wide leaves the dial too little room on the sheet";

// Gives the words for each result. The caller asks only after a layout has failed, so the empty
// string for fits never becomes a refusal. Only styleTooHigh reads report.limit, the greatest
// height that fits.
std::string refusalOf(const ParallelReport& report) {
  char message[512];
  switch (report.result) {
    case ParallelResult::sheetTooSmall:
      snprintf(message, sizeof message,
               "--paper: the sheet is too small for this parallel-line dial (a style of %.0f mm)",
               static_cast<double>(kMinimumStyleHeight));
      return message;
    case ParallelResult::radiusTooLarge:
      return "--radius: the sheet is too small for hour lines that long";
    case ParallelResult::styleTooHigh:
      return "--style-height: the hour lines (or the style) of a style that high leave the "
             "sheet; at most " +
             twoDecimals(report.limit) + " mm fits";
    case ParallelResult::noDateCurve:
      return "--date-lines: no date curve of this plate falls on its face";
    case ParallelResult::noHourLine:
      return "--date-lines: no hour line of this plate meets their curves";
    case ParallelResult::fits:
      break;
  }
  return "";
}

}  // namespace

// The checks go in order of what they need: the request alone, then the layout, then the lengths
// of the laid-out lines, and last the composed drawing. After false only the refusal is to be
// read, since layout, face and drawing may by then be filled for a dial that was turned down.
bool layOutParallelTemplate(const PlateRequest& request, const PlateGeometry& geometry,
                            const CorrectionYear& year, PlateLayout& layout, DialFace& face,
                            PlateDrawing& drawing, std::string& refusal) {
  if (request.dial.nodusHeight > 0.0L) {
    refusal =
        "--nodus-height: a parallel-line dial's nodus is the point of its style over FOOT, as "
        "high as the style: give --style-height";
    return false;
  }
  if (request.dial.meanTime != MeanTimeSet::none) {
    refusal =
        "--mean-time does not go with a parallel-line dial: its figure eights are drawn on a "
        "dial whose style meets the plate";
    return false;
  }
  const ParallelReport report =
      layOutParallelFace(request.dial, request.sheet, geometry, year, layout, face);
  if (report.result != ParallelResult::fits) {
    refusal = refusalOf(report);
    if (request.dial.gnomonThickness > 0.0L && (report.result == ParallelResult::sheetTooSmall ||
                                                report.result == ParallelResult::radiusTooLarge)) {
      // The width's fault when the same dial of no width is drawn.
      DialRequest thin = request.dial;
      // The trial writes into the same layout and face, so they may hold the thin dial's values
      // afterwards. If the thin dial fails too, the width is not the cause and the words from
      // refusalOf stand.
      thin.gnomonThickness = 0.0L;
      if (layOutParallelFace(thin, request.sheet, geometry, year, layout, face).result ==
          ParallelResult::fits) {
        refusal = kStyleTooWide;
      }
    }
    return false;
  }
  // Starts at infinity so that the first segment sets it. With a shortest line of 24 mm a style of
  // 8 mm still passes and one of 8.1 mm is refused; with no segments this check refuses nothing.
  long double shortest = HUGE_VALL;
  for (const HourSegment& segment : face.segments) {
    shortest = fminl(shortest, segment.end - segment.start);
  }
  if (request.dial.gnomonThickness > shortest / kThicknessPerLine) {
    refusal = kStyleTooWideForLines;
    return false;
  }
  drawing = composeDrawing(request, geometry, layout, face, GnomonCut{}, year);
  // Measured on the composed drawing, so it cannot come before composeDrawing. Paper exactly as
  // wide as needed passes.
  const long double needed = sheetWidthNeeded(drawing);
  if (needed > request.sheet.paper.width) {
    refusal = narrowSheetMessage(needed);
    return false;
  }
  return true;
}

std::string neverLitMessage(const DesignSite& site) {
  char message[256];
  // The string that twoDecimals returns lives until this whole call ends, so its c_str stays valid
  // while it is copied.
  snprintf(message, sizeof message,
           "the sun never stands %.0f degrees over this plate at latitude %s at any hour of the "
           "year: it has no dial",
           static_cast<double>(kLowestParallelSun), twoDecimals(site.latitude).c_str());
  return message;
}
