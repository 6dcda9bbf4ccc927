// dialplate: a full-scale, printable template of a horizontal or vertical sundial.
#include <cstdio>
#include <string>

#include "command_line.h"
#include "descriptor_writes.h"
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
#include "svg_writer.h"

namespace {

int refuseUsage(const char* message) {
  fprintf(stderr, "dialplate: %s\nTry 'dialplate --help'.\n", message);
  return kExitUsage;
}

// The output in the request's format; false, with message, when it cannot be made.
bool formatPlate(const PlateRequest& request, const PlateGeometry& geometry,
                 const PlateLayout& layout, std::string& output, char* message, std::size_t size) {
  switch (request.format) {
    case PlateFormat::csv:
      output = tabulatePlateAsCsv(request, geometry, layout);
      return true;
    case PlateFormat::json:
      output = tabulatePlateAsJson(request, geometry, layout);
      return true;
    case PlateFormat::svg:
      output = writeSvg(composeDrawing(request, geometry, layout));
      return true;
    case PlateFormat::dxf:
      output = writeDxf(composeDrawing(request, geometry, layout));
      return true;
    case PlateFormat::pdf:
      break;
  }
  const PlateDrawing drawing = composeDrawing(request, geometry, layout);
  if (request.tileName == nullptr) return writePdf({drawing}, output, message, size);
  return writePdf(tileDrawing(drawing, request.tilePaper, request.tileName), output, message, size);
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
      fputs(usageText(), stdout);
      return fflush(stdout) == 0 ? kExitDone : kExitWriteFailed;
    case CommandAction::showVersion:
      fputs("dialplate " SUNDIAL_VERSION "\n", stdout);
      return fflush(stdout) == 0 ? kExitDone : kExitWriteFailed;
    case CommandAction::refuse:
      return refuseUsage(command.message);
    case CommandAction::draw:
      break;
  }
  const PlateRequest& request = command.request;
  PlateGeometry geometry;
  switch (computePlate(request, geometry)) {
    case PlateResult::styleInThePlate:
      return refuseUsage(
          "the style lies in the plate, so the hour lines are parallel and have no centre "
          "(a horizontal plate on the equator, a wall at a pole or facing due east or west)");
    case PlateResult::noStyleHeight:
      return refuseUsage("the style height of this wall cannot be computed");
    case PlateResult::computed:
      break;
  }
  PlateLayout layout;
  switch (layOutPlate(request, geometry, layout)) {
    case LayoutResult::sheetTooSmall:
      return refuseUsage("--paper: the sheet is too small for a template");
    case LayoutResult::radiusTooLarge:
      return refuseUsage("--radius: the sheet is too small for hour lines that long");
    case LayoutResult::fits:
      break;
  }
  char message[512];
  std::string output;
  if (!formatPlate(request, geometry, layout, output, message, sizeof message)) {
    fprintf(stderr, "dialplate: %s\n", message);
    return kExitWriteFailed;
  }
  if (!writeWhole(request.outputPath, output, message, sizeof message)) {
    fprintf(stderr, "dialplate: %s\n", message);
    return kExitWriteFailed;
  }
  return kExitDone;
}
