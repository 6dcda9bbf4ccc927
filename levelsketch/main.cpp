// levelsketch: a horizontal dial's hour lines and a character picture of its face.
#include "console.h"
#include "dial_sketch.h"
#include "fault_traps.h"
#include "hour_line_listing.h"
#include "program_arguments.h"
#include "site_dialogue.h"

// Without arguments, carries one grid through the run: cleared first because its cells start
// uninitialised, drawn into while the hours are listed, and printed last. The site must be asked
// before the listing, which needs its latitude and correction.
int main(int argumentCount, char** arguments) {
  if (argumentCount > 1) return answerArguments(Calculator::levelsketch, argumentCount, arguments);
  armFaultTraps();
  SketchGrid grid;
  clearSketch(grid);
  showBanner(Calculator::levelsketch);
  const DesignSite site = askSite();
  const ClockCorrection correction = reportSite(site);
  listHourLines(site, correction, grid);
  printSketch(grid);
  writeFixedLine("*** END ***    Aspect ratio used was: ", kAspectRatio, 6, 2,
                 Precision::extendedWidth);
  waitForEnter();
  return 0;
}
