// dialplate: a full-scale, printable template of a sundial on a plane of any orientation.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "command_line.h"
#include "decimal_text.h"
#include "descriptor_writes.h"
#include "drawing_composition.h"
#include "dxf_writer.h"
#include "exit_status.h"
#include "extended_arithmetic.h"
#include "gnomon_cut.h"
#include "hour_lines.h"
#include "line_table.h"
#include "line_tables.h"
#include "named_planes.h"
#include "output_file.h"
#include "page_tiles.h"
#include "parallel_checks.h"
#include "pdf_writer.h"
#include "plane_lines.h"
#include "plate_pair.h"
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
  // Filled by writeWhole only when it fails; a null path means standard output.
  std::string message;
  if (writeWhole(path, text, message)) return kExitDone;
  fprintf(stderr, "dialplate: %s\n", message.c_str());
  return kExitWriteFailed;
}

// One plate of the template, from its sky to its drawing: an equatorial
// dial has two, its upper face and its lower.
struct Plate {
  PlateRequest request;  // the whole request, with this face's dial
  PlateGeometry geometry;
  CorrectionYear year;
  PlateLayout layout;
  DialFace face;
  GnomonCut cut;
  PlateDrawing drawing;
  PlateDrawing gnomonSheet;  // the triangle's own sheet; empty where the dial's holds it
  bool neverLit;             // the sun never lights this face
};

// The plate of one face; false, with the refusal's words, when it cannot be drawn.
bool makePlate(Plate& plate, std::string& refusal) {
  switch (computeDialPlate(plate.request.dial, plate.request.site, plate.geometry)) {
    case PlateResult::noStyleHeight:
      refusal = "the style height of this wall cannot be computed";
      return false;
    case PlateResult::faceNeverLit:
      plate.neverLit = true;
      if (plate.geometry.parallelStyle) {
        refusal = neverLitMessage(plate.request.site);
        return false;
      }
      refusal = "the sun never stands above the horizon in front of this face at latitude " +
                twoDecimals(plate.request.site.latitude) + ": no dial can be drawn on it";
      return false;
    case PlateResult::computed:
      break;
  }
  if (!computeCorrectionYear(plate.request.dial, plate.request.site, plate.request.clock,
                             plate.year)) {
    refusal = "--year: the ephemeris has no sun for that year";
    return false;
  }
  if (!layOutTemplate(plate.request, plate.geometry, plate.year, plate.layout, plate.face,
                      plate.cut, plate.drawing, refusal)) {
    return false;
  }
  plate.gnomonSheet = composeGnomonSheet(plate.request, plate.geometry, plate.cut, plate.drawing);
  return true;
}

std::string tableOf(const Plate& plate, PlateFormat format) {
  const TemplateTable table = tabulateTemplate(plate.request, plate.geometry, plate.layout,
                                               plate.face, plate.cut, plate.year);
  return format == PlateFormat::csv ? tabulatePlateAsCsv(table) : tabulatePlateAsJson(table);
}

// One drawing of several sheets: the sheet itself, or them side by side.
PlateDrawing drawingOf(const std::vector<PlateDrawing>& sheets) {
  return sheets.size() == 1 ? sheets[0] : sideBySide(sheets);
}

// The output in the request's format, every plate in it; false, with message,
// when it cannot be made.  Two plates are two tables (CSV, a blank line
// between them; JSON, "faces"), two sheets side by side (SVG, DXF) or two
// pages (PDF); a PDF gives each plate's gnomon sheet the page after its own.
bool formatPlates(const OutputRequest& asked, const std::vector<std::unique_ptr<Plate>>& plates,
                  std::string& output, char* message, std::size_t size) {
  std::vector<std::string> tables;
  std::vector<PlateDrawing> drawings;
  std::vector<PlateDrawing> sheets;
  for (const auto& plate : plates) {
    if (asked.format == PlateFormat::csv || asked.format == PlateFormat::json) {
      tables.push_back(tableOf(*plate, asked.format));
    }
    drawings.push_back(plate->drawing);
    sheets.push_back(plate->drawing);
    if (!plate->gnomonSheet.elements.empty()) sheets.push_back(plate->gnomonSheet);
  }
  switch (asked.format) {
    case PlateFormat::csv:
      output = tables.size() == 1 ? tables[0] : tables[0] + "\n" + tables[1];
      return true;
    case PlateFormat::json:
      output = tables.size() == 1 ? tables[0] : facesAsJson(tables);
      return true;
    case PlateFormat::svg:
      output = writeSvg(drawingOf(drawings));
      return true;
    case PlateFormat::dxf:
      output = writeDxf(drawingOf(drawings));
      return true;
    case PlateFormat::pdf:
      break;
  }
  if (asked.tileName == nullptr) return writePdf(sheets, output, message, size);
  std::vector<PlateDrawing> pages;
  for (const PlateDrawing& sheet : sheets) {
    for (PlateDrawing& page : tileDrawing(sheet, asked.tilePaper, asked.tileName)) {
      pages.push_back(std::move(page));
    }
  }
  return writePdf(pages, output, message, size);
}

// A single-page format's gnomon sheet, for the file named for it (without
// one, the dial's sheet gives the triangle's base and angle instead); empty
// when there is none to write.
std::string gnomonSheetText(const OutputRequest& asked,
                            const std::vector<std::unique_ptr<Plate>>& plates) {
  std::vector<PlateDrawing> sheets;
  for (const auto& plate : plates) {
    if (!plate->gnomonSheet.elements.empty()) sheets.push_back(plate->gnomonSheet);
  }
  if (sheets.empty() || asked.gnomonSheetPath == nullptr ||
      (asked.format != PlateFormat::svg && asked.format != PlateFormat::dxf)) {
    return "";
  }
  const PlateDrawing sheet = drawingOf(sheets);
  return asked.format == PlateFormat::svg ? writeSvg(sheet) : writeDxf(sheet);
}

// The template a drawing's command asks for, in its format (made.status
// kExitDone and made.text the output, made.gnomonSheet the text for
// --gnomon-sheet's file), or why not: a refusal's message (kExitUsage) or a
// writer's (kExitWriteFailed).  The command line and the page's server both
// make their templates here.
MadeTemplate makeTemplate(const CommandLine& command) {
  const PlateRequest& request = command.request;
  std::vector<DialRequest> dials{request.dial};
  if (request.dial.plane == PlaneName::equatorialUpper) {
    dials.push_back(otherEquatorialFace(request.dial, request.site.latitude));
  }
  std::vector<std::unique_ptr<Plate>> plates;
  for (const DialRequest& dial : dials) {
    plates.push_back(std::make_unique<Plate>());
    Plate& plate = *plates.back();
    plate.request = request;
    plate.request.dial = dial;
    std::string refusal;
    if (makePlate(plate, refusal)) continue;
    // At a pole the equatorial dial's lower face sees no sun: its upper face is the dial.
    if (plates.size() == 2 && plate.neverLit) {
      plates.pop_back();
      continue;
    }
    return MadeTemplate{kExitUsage, refusal, ""};
  }
  char message[512];
  std::string output;
  if (!formatPlates(request.output, plates, output, message, sizeof message)) {
    return MadeTemplate{kExitWriteFailed, message, ""};
  }
  return MadeTemplate{kExitDone, std::move(output), gnomonSheetText(request.output, plates)};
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
  if (!made.gnomonSheet.empty()) {
    const int written = writeOutput(command.request.output.gnomonSheetPath, made.gnomonSheet);
    if (written != kExitDone) return written;
  }
  // Only a run that draws: a refusal says what is wrong alone.
  if (!command.quiet) {
    for (const std::string& warning : command.warnings) {
      fprintf(stderr, "dialplate: warning: %s\n", warning.c_str());
    }
  }
  return writeOutput(command.request.output.path, made.text);
}
