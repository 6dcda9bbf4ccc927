// plumbface: the style and hour lines of a vertical dial on a declining wall.
#include "console.h"
#include "declined_dial.h"
#include "fault_traps.h"
#include "program_arguments.h"
#include "site_dialogue.h"

int main(int argumentCount, char** arguments) {
  if (argumentCount > 1) return answerArguments(Calculator::plumbface, argumentCount, arguments);
  armFaultTraps();
  showBanner(Calculator::plumbface);
  DesignSite site = askSite();
  const float declination = askDeclination();
  const ClockCorrection correction = reportSite(site);
  reportStyle(site.latitude, declination);
  useCoLatitude(site);
  printDeclinedTable(site, correction, declination);
  waitForEnter();
  return 0;
}
