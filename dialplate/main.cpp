// dialplate: a full-scale, printable template of a horizontal or vertical sundial.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "descriptor_writes.h"
#include "drawing_composition.h"
#include "dxf_writer.h"
#include "exit_status.h"
#include "extended_arithmetic.h"
#include "gnomon_cut.h"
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
                 const PlateLayout& layout, const DialFace& face, const GnomonCut& cut,
                 const CorrectionYear& year, const PlateDrawing& drawing,
                 const PlateDrawing& gnomonSheet, std::string& output, char* message,
                 std::size_t size) {
  switch (request.output.format) {
    case PlateFormat::csv:
      output = tabulatePlateAsCsv(tabulateTemplate(request, geometry, layout, face, cut, year));
      return true;
    case PlateFormat::json:
      output = tabulatePlateAsJson(tabulateTemplate(request, geometry, layout, face, cut, year));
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
  std::vector<PlateDrawing> sheets{drawing};
  if (!gnomonSheet.elements.empty()) sheets.push_back(gnomonSheet);
  if (request.output.tileName == nullptr) return writePdf(sheets, output, message, size);
  std::vector<PlateDrawing> pages;
  for (const PlateDrawing& sheet : sheets) {
    for (PlateDrawing& page :
         tileDrawing(sheet, request.output.tilePaper, request.output.tileName)) {
      pages.push_back(std::move(page));
    }
  }
  return writePdf(pages, output, message, size);
}

// A single-page format's gnomon sheet, into the file named for it (without
// one, the dial's sheet gives the triangle's base and angle instead).
int writeGnomonSheet(const PlateRequest& request, const PlateDrawing& gnomonSheet) {
  const PlateFormat format = request.output.format;
  if (gnomonSheet.elements.empty() || request.output.gnomonSheetPath == nullptr ||
      (format != PlateFormat::svg && format != PlateFormat::dxf)) {
    return kExitDone;
  }
  const std::string text =
      format == PlateFormat::svg ? writeSvg(gnomonSheet) : writeDxf(gnomonSheet);
  return writeOutput(request.output.gnomonSheetPath, text);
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
    case CommandAction::draw:
      break;
  }
  const PlateRequest& request = command.request;
  PlateGeometry geometry;
  switch (computePlate(request.dial, request.site, geometry)) {
    case PlateResult::styleInThePlate:
      return refuseUsage(kProgram, kParallelLines);
    case PlateResult::noStyleHeight:
      return refuseUsage(kProgram, "the style height of this wall cannot be computed");
    case PlateResult::computed:
      break;
  }
  CorrectionYear year;
  if (!computeCorrectionYear(request.dial, request.site, request.clock, year)) {
    return refuseUsage(kProgram, "--year: the ephemeris has no sun for that year");
  }
  PlateLayout layout;
  DialFace face;
  GnomonCut cut;
  PlateDrawing drawing;
  std::string refusal;
  if (!layOutTemplate(request, geometry, year, layout, face, cut, drawing, refusal)) {
    return refuseUsage(kProgram, refusal);
  }
  const PlateDrawing gnomonSheet = composeGnomonSheet(request, geometry, cut, drawing);
  char message[512];
  std::string output;
  if (!formatPlate(request, geometry, layout, face, cut, year, drawing, gnomonSheet, output,
                   message, sizeof message)) {
    fprintf(stderr, "dialplate: %s\n", message);
    return kExitWriteFailed;
  }
  const int gnomonWritten = writeGnomonSheet(request, gnomonSheet);
  if (gnomonWritten != kExitDone) return gnomonWritten;
  // Only a run that draws: a refusal says what is wrong alone.
  if (!command.quiet) {
    for (const std::string& warning : command.warnings) {
      fprintf(stderr, "dialplate: warning: %s\n", warning.c_str());
    }
  }
  return writeOutput(request.output.path, output);
}
