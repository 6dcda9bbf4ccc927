// declinometer: a wall's declination from readings of the sun's shadow on a level board.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "command_line.h"
#include "exit_status.h"
#include "extended_arithmetic.h"
#include "reading_input.h"
#include "sun_sighting.h"
#include "survey_statistics.h"
#include "survey_text.h"
#include "wall_declination.h"

namespace {

int refuseUsage(const char* message) {
  fprintf(stderr, "declinometer: %s\nTry 'declinometer --help'.\n", message);
  return kExitUsage;
}

int refuseReadings(const char* message) {
  fprintf(stderr, "declinometer: %s\n", message);
  return kExitUsage;
}

int writeOut(const std::string& text) {
  errno = 0;
  if (fwrite(text.data(), 1, text.size(), stdout) != text.size() || fflush(stdout) != 0) {
    fprintf(stderr, "declinometer: cannot write standard output: %s\n",
            strerror(errno != 0 ? errno : EIO));
    return kExitWriteFailed;
  }
  return kExitDone;
}

}  // namespace

int main(int argumentCount, char** arguments) {
  // The calculators' arithmetic, its faults masked: declinometer checks its own values.
  useExtendedArithmetic(false);
  const CommandLine command = readCommandLine(argumentCount, arguments);
  switch (command.action) {
    case CommandAction::showUsage:
      return writeOut(usageText());
    case CommandAction::showVersion:
      return writeOut("declinometer " SUNDIAL_VERSION "\n");
    case CommandAction::refuse:
      return refuseUsage(command.message);
    case CommandAction::survey:
      break;
  }
  const SurveyRequest& request = command.request;
  Readings readings;
  Refusal refusal{};
  if (!gatherReadings(request, readings, refusal) || !sightSun(request.site, readings, refusal)) {
    return refuseReadings(refusal.message);
  }
  measureDeclinations(readings);
  SurveyResult result{};
  if (!summarizeSurvey(readings, result)) {
    return refuseReadings("every reading lies more than three deviations from the others");
  }
  return writeOut(request.format == SurveyFormat::json
                      ? surveyAsJson(request.site, readings, result)
                      : surveyAsText(request.site, readings, result));
}
