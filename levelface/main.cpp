// levelface: the hour lines of a horizontal sundial, uncorrected and corrected.
#include "console.h"
#include "fault_traps.h"
#include "hour_line_table.h"
#include "program_arguments.h"
#include "site_dialogue.h"

// Hands any command-line arguments to answerArguments and otherwise runs a fixed dialogue. The
// site gives the correction, and the same table is then printed twice, first ignoring that
// correction and then applying it, with a wait for Enter before each.
int main(int argumentCount, char** arguments) {
  if (argumentCount > 1) return answerArguments(Calculator::levelface, argumentCount, arguments);
  armFaultTraps();
  showBanner(Calculator::levelface);
  const DesignSite site = askSite();
  const ClockCorrection correction = reportSite(site);
  writeLine("Uncorrected hour line angles  (hit enter)");
  waitForEnter();
  printHourLineTable(site, correction, false);
  writeLine("Corrected hour line angles  (hit enter)");
  waitForEnter();
  printHourLineTable(site, correction, true);
  writeLine("*** END ***");
  waitForEnter();
  return 0;
}
