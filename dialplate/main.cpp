// dialplate: a full-scale, printable template of a horizontal or vertical sundial.
#include <cmath>
#include <cstdio>
#include <string>

#include "command_line.h"
#include "decimal_text.h"
#include "descriptor_writes.h"
#include "dial_face_layout.h"
#include "dxf_writer.h"
#include "exit_status.h"
#include "extended_arithmetic.h"
#include "output_file.h"
#include "pdf_writer.h"
#include "plate_drawing.h"
#include "plate_geometry.h"
#include "plate_layout.h"
#include "plate_tables.h"
#include "plate_tiles.h"
#include "sun_over_plate.h"
#include "svg_writer.h"

namespace {

constexpr const char* kParallelLines =
    "the style lies in the plate, so the hour lines are parallel and have no centre "
    "(a horizontal plate on the equator, a wall at a pole or facing due east or west)";

// A usage error: the message, then the GNU tools' second line.
int refuseUsage(const std::string& message) {
  fprintf(stderr, "dialplate: %s\nTry 'dialplate --help'.\n", message.c_str());
  return kExitUsage;
}

// The output, or a text on standard output, written whole or reported.
int writeOutput(const char* path, const std::string& text) {
  std::string message;
  if (writeWhole(path, text, message)) return kExitDone;
  fprintf(stderr, "dialplate: %s\n", message.c_str());
  return kExitWriteFailed;
}

std::string narrowSheetMessage(long double needed) {
  return "--paper: the sheet is too narrow for the template's text: it needs a width of " +
         std::to_string(static_cast<long long>(ceill(needed))) + " mm or more";
}

// The output in the request's format; false, with message, when it cannot be made.
bool formatPlate(const PlateRequest& request, const PlateGeometry& geometry,
                 const PlateLayout& layout, const CorrectionYear& year, const PlateDrawing& drawing,
                 std::string& output, char* message, std::size_t size) {
  switch (request.format) {
    case PlateFormat::csv:
      output = tabulatePlateAsCsv(request, geometry, layout);
      return true;
    case PlateFormat::json:
      output = tabulatePlateAsJson(request, geometry, layout, year);
      return true;
    case PlateFormat::svg:
      output = writeSvg(drawing);
      return true;
    case PlateFormat::dxf:
      output = writeDxf(drawing);
      return true;
    case PlateFormat::pdf:
      break;
  }
  if (request.tileName == nullptr) return writePdf({drawing}, output, message, size);
  return writePdf(tileDrawing(drawing, request.tilePaper, request.tileName), output, message, size);
}

// The dial face laid out, or a message saying why it cannot be.
bool layOutFace(const PlateRequest& request, const PlateGeometry& geometry, PlateLayout& layout,
                char* message, std::size_t size) {
  const FaceReport report = layOutDialFace(request, geometry, layout);
  const std::string limit = twoDecimals(report.limit);
  switch (report.result) {
    case FaceResult::fits:
      return true;
    case FaceResult::noDateCurve:
      snprintf(message, size,
               "--date-lines: the sun never stands %.0f degrees over this plate at any of "
               "their declinations",
               static_cast<double>(kLowestSun));
      return false;
    case FaceResult::nodusTooHigh:
      snprintf(message, size,
               "--nodus-height: the date curves (or the gnomon's triangle) of a nodus that high "
               "leave the sheet; at most %s mm fits",
               limit.c_str());
      return false;
    case FaceResult::sheetTooSmall:
      snprintf(message, size, "--paper: the sheet is too small for date lines (a nodus of %.0f mm)",
               static_cast<double>(kMinimumNodusHeight));
      return false;
    case FaceResult::triangleTooLong:
      snprintf(message, size,
               "--date-lines: the style stands so low over this plate that the gnomon's "
               "triangle for a nodus of %.0f mm would be %s mm long, more than the sheet holds",
               static_cast<double>(kMinimumNodusHeight), limit.c_str());
      return false;
    case FaceResult::thickRod:
      snprintf(message, size,
               "--gnomon-thickness: the style stands upright on this plate, a rod with no "
               "substyle for a plate of that thickness to stand on");
      return false;
    case FaceResult::gnomonTooThick:
      snprintf(message, size,
               "--gnomon-thickness: more than a third of the shortest hour line; at most %s mm",
               limit.c_str());
      return false;
  }
  return false;
}

}  // namespace

int main(int argumentCount, char** arguments) {
  // The calculators' arithmetic, its faults masked: dialplate checks its own values.
  useExtendedArithmetic(false);
  // Over a file-size limit a write fails (and the partial file is removed)
  // instead of the run dying with its temporary file left behind.
  ignoreFileSizeSignal();
  const CommandLine command = readCommandLine(argumentCount, arguments);
  switch (command.action) {
    case CommandAction::showUsage:
      return writeOutput(nullptr, usageText());
    case CommandAction::showVersion:
      return writeOutput(nullptr, "dialplate " SUNDIAL_VERSION "\n");
    case CommandAction::refuse:
      return refuseUsage(command.message);
    case CommandAction::draw:
      break;
  }
  const PlateRequest& request = command.request;
  PlateGeometry geometry;
  switch (computePlate(request, geometry)) {
    case PlateResult::styleInThePlate:
      return refuseUsage(kParallelLines);
    case PlateResult::noStyleHeight:
      return refuseUsage("the style height of this wall cannot be computed");
    case PlateResult::computed:
      break;
  }
  CorrectionYear year;
  if (!computeCorrectionYear(request, year)) {
    return refuseUsage("--year: the ephemeris has no sun for that year");
  }
  PlateLayout layout;
  char message[512];
  switch (layOutPlate(request, geometry, layout)) {
    case LayoutResult::sheetTooSmall:
      return refuseUsage("--paper: the sheet is too small for a template");
    case LayoutResult::radiusTooLarge:
      return refuseUsage("--radius: the sheet is too small for hour lines that long");
    case LayoutResult::linesInseparable:
      // Parallel to the drawing's last line of resolution, so refused as the exact case.
      return refuseUsage(kParallelLines);
    case LayoutResult::fits:
      break;
  }
  if (!layOutFace(request, geometry, layout, message, sizeof message)) {
    return refuseUsage(message);
  }
  // Composed for every format, so that each refuses the same sheets.
  const PlateDrawing drawing = composeDrawing(request, geometry, layout, year);
  const long double needed = sheetWidthNeeded(drawing);
  if (needed > request.sheet.width) return refuseUsage(narrowSheetMessage(needed));
  std::string output;
  if (!formatPlate(request, geometry, layout, year, drawing, output, message, sizeof message)) {
    fprintf(stderr, "dialplate: %s\n", message);
    return kExitWriteFailed;
  }
  // Only a run that draws: a refusal says what is wrong alone.
  if (!command.quiet) {
    for (const std::string& warning : command.warnings) {
      fprintf(stderr, "dialplate: warning: %s\n", warning.c_str());
    }
  }
  return writeOutput(request.outputPath, output);
}
