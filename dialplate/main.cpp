// dialplate: a full-scale, printable template of a horizontal or vertical sundial.
#include <signal.h>

#include <cstdio>
#include <string>

#include "command_line.h"
#include "fault_traps.h"
#include "output_file.h"
#include "plate_geometry.h"
#include "plate_layout.h"
#include "plate_text.h"

namespace {

constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;

int refuseUsage(const char* message) {
  fprintf(stderr, "dialplate: %s\nTry 'dialplate --help'.\n", message);
  return kExitUsage;
}

std::string textOf(const PlateRequest& request, const PlateGeometry& geometry,
                   const PlateLayout& layout) {
  switch (request.format) {
    case PlateFormat::csv:
      return tabulatePlateAsCsv(request, geometry, layout);
    case PlateFormat::json:
      return tabulatePlateAsJson(request, geometry, layout);
    case PlateFormat::svg:
      break;
  }
  return drawPlate(request, geometry, layout);
}

}  // namespace

int main(int argumentCount, char** arguments) {
  useExtendedArithmetic();
  // Over a file-size limit a write fails (and the partial file is removed)
  // instead of the run dying with its temporary file left behind.
  signal(SIGXFSZ, SIG_IGN);
  const CommandLine command = readCommandLine(argumentCount, arguments);
  switch (command.action) {
    case CommandAction::showUsage:
      fputs(usageText(), stdout);
      return fflush(stdout) == 0 ? 0 : kExitWriteFailed;
    case CommandAction::showVersion:
      fputs("dialplate " SUNDIAL_VERSION "\n", stdout);
      return fflush(stdout) == 0 ? 0 : kExitWriteFailed;
    case CommandAction::refuse:
      return refuseUsage(command.message);
    case CommandAction::draw:
      break;
  }
  const PlateRequest& request = command.request;
  PlateGeometry geometry;
  if (!computePlate(request, geometry)) {
    return refuseUsage(
        "the style lies in the plate, so the hour lines are parallel and have no centre "
        "(a horizontal plate on the equator, a wall at a pole or facing due east or west)");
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
  if (!writeWhole(request.outputPath, textOf(request, geometry, layout), message, sizeof message)) {
    fprintf(stderr, "dialplate: %s\n", message);
    return kExitWriteFailed;
  }
  return 0;
}
