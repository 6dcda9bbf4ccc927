// dialplate: a full-scale, printable template of a horizontal or vertical sundial.
#include <cstdio>
#include <string>

#include "command_line.h"
#include "descriptor_writes.h"
#include "drawing_composition.h"
#include "dxf_writer.h"
#include "exit_status.h"
#include "extended_arithmetic.h"
#include "hour_lines.h"
#include "line_table.h"
#include "line_tables.h"
#include "output_file.h"
#include "page_tiles.h"
#include "pdf_writer.h"
#include "program_ends.h"
#include "sheet_plan.h"
#include "svg_writer.h"
#include "template_checks.h"
#include "template_page.h"
#include "temporary_removal.h"

namespace {

constexpr const char* kProgram = "dialplate";

// The output, or a text on standard output, written whole or reported.
int writeOutput(const char* path, const std::string& text) {
  std::string message;
  if (writeWhole(path, text, message)) return kExitDone;
  fprintf(stderr, "dialplate: %s\n", message.c_str());
  return kExitWriteFailed;
}

// The output in the request's format; false, with message, when it cannot be made.
bool formatPlate(const PlateRequest& request, const PlateGeometry& geometry,
                 const PlateLayout& layout, const DialFace& face, const CorrectionYear& year,
                 const PlateDrawing& drawing, std::string& output, char* message,
                 std::size_t size) {
  switch (request.output.format) {
    case PlateFormat::csv:
      output = tabulatePlateAsCsv(tabulateTemplate(request, geometry, layout, face, year));
      return true;
    case PlateFormat::json:
      output = tabulatePlateAsJson(tabulateTemplate(request, geometry, layout, face, year));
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
  if (request.output.tileName == nullptr) return writePdf({drawing}, output, message, size);
  return writePdf(tileDrawing(drawing, request.output.tilePaper, request.output.tileName), output,
                  message, size);
}

// The template a drawing's command asks for, in its format (made.status
// kExitDone and made.text the output), or why not: a refusal's message
// (kExitUsage) or a writer's (kExitWriteFailed).  The command line and the
// page's server both make their templates here.
MadeTemplate makeTemplate(const CommandLine& command) {
  const auto refused = [](int status, std::string message) {
    return MadeTemplate{status, std::move(message)};
  };
  const PlateRequest& request = command.request;
  PlateGeometry geometry;
  switch (computePlate(request.dial, request.site, geometry)) {
    case PlateResult::styleInThePlate:
      return refused(kExitUsage, kParallelLines);
    case PlateResult::noStyleHeight:
      return refused(kExitUsage, "the style height of this wall cannot be computed");
    case PlateResult::computed:
      break;
  }
  CorrectionYear year;
  if (!computeCorrectionYear(request.dial, request.site, request.clock, year)) {
    return refused(kExitUsage, "--year: the ephemeris has no sun for that year");
  }
  PlateLayout layout;
  DialFace face;
  PlateDrawing drawing;
  std::string refusal;
  if (!layOutTemplate(request, geometry, year, layout, face, drawing, refusal)) {
    return refused(kExitUsage, refusal);
  }
  char message[512];
  std::string output;
  if (!formatPlate(request, geometry, layout, face, year, drawing, output, message,
                   sizeof message)) {
    return refused(kExitWriteFailed, message);
  }
  return MadeTemplate{kExitDone, std::move(output)};
}

}  // namespace

int main(int argumentCount, char** arguments) {
  // The calculators' arithmetic, its faults masked: dialplate checks its own values.
  useExtendedArithmetic(false);
  // Over a file-size limit a write fails (and the partial file is removed)
  // instead of the run dying with its temporary file left behind; so does a
  // write to a pipe whose reader has gone (dialplate ... | head -c1), which
  // is then reported instead of ending the run by SIGPIPE without a word.
  ignoreFileSizeSignal();
  ignoreBrokenPipe();
  const CommandLine command = readCommandLine(argumentCount, arguments);
  switch (command.action) {
    case CommandAction::showUsage:
      return writeStandardOutput(kProgram, usageText());
    case CommandAction::showVersion:
      return writeStandardOutput(kProgram, "dialplate " SUNDIAL_VERSION "\n");
    case CommandAction::refuse:
      return refuseUsage(kProgram, command.message);
    case CommandAction::serve:
      return serveTemplatePage(command.port, makeTemplate);
    case CommandAction::draw:
      break;
  }
  const MadeTemplate made = makeTemplate(command);
  if (made.status == kExitUsage) return refuseUsage(kProgram, made.text);
  if (made.status != kExitDone) {
    fprintf(stderr, "dialplate: %s\n", made.text.c_str());
    return made.status;
  }
  // Only a run that draws: a refusal says what is wrong alone.
  if (!command.quiet) {
    for (const std::string& warning : command.warnings) {
      fprintf(stderr, "dialplate: warning: %s\n", warning.c_str());
    }
  }
  return writeOutput(command.request.output.path, made.text);
}
