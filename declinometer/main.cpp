// declinometer: a wall's declination from readings of the sun's shadow on a level board.
#include <cstdio>
#include <string>

#include "command_line.h"
#include "descriptor_writes.h"
#include "exit_status.h"
#include "extended_arithmetic.h"
#include "program_ends.h"
#include "reading_input.h"
#include "sun_sighting.h"
#include "survey_statistics.h"
#include "survey_text.h"
#include "survey_warnings.h"
#include "wall_declination.h"

namespace {

constexpr const char* kProgram = "declinometer";

int refuseReadings(const std::string& message) {
  fprintf(stderr, "declinometer: %s\n", message.c_str());
  return kExitUsage;
}

}  // namespace

int main(int argumentCount, char** arguments) {
  // The calculators' arithmetic, its faults masked: declinometer checks its own values.
  useExtendedArithmetic(false);
  // Over a file-size limit a write fails and is reported, instead of the
  // run dying of the signal.
  ignoreFileSizeSignal();
  const CommandLine command = readCommandLine(argumentCount, arguments);
  switch (command.action) {
    case CommandAction::showUsage:
      return writeStandardOutput(kProgram, usageText());
    case CommandAction::showVersion:
      return writeStandardOutput(kProgram, "declinometer " SUNDIAL_VERSION "\n");
    case CommandAction::refuse:
      return refuseUsage(kProgram, command.message);
    case CommandAction::survey:
      break;
  }
  const SurveyRequest& request = command.request;
  Readings readings;
  Refusal refusal{};
  if (!gatherReadings(request, readings, refusal)) return refuseReadings(refusal.message);
  // A zone's standard time is the one it keeps in the year of the first reading.
  CivilTime first{};
  ResolvedMeridian meridian;
  const std::string disagreement = utcCivilTimeOf(readings[0].instant, first)
                                       ? resolveMeridian(request.meridian, first.year, meridian)
                                       : "the first reading's year cannot be found";
  if (!disagreement.empty()) return refuseUsage(kProgram, disagreement);
  if (!sightSun(request.site, readings, refusal)) return refuseReadings(refusal.message);
  measureDeclinations(readings);
  SurveyResult result{};
  if (!summarizeSurvey(readings, result)) {
    return refuseReadings("every reading lies more than three deviations from the others");
  }
  if (!request.quiet) {
    for (const std::string& warning : highSunWarnings(readings)) {
      fprintf(stderr, "declinometer: warning: %s\n", warning.c_str());
    }
    for (const std::string& warning :
         surveyWarnings(request.site, meridian.known, static_cast<double>(meridian.meridian),
                        readings, result)) {
      fprintf(stderr, "declinometer: warning: %s\n", warning.c_str());
    }
  }
  return writeStandardOutput(kProgram, request.format == SurveyFormat::json
                                           ? surveyAsJson(request.site, readings, result)
                                           : surveyAsText(request.site, readings, result));
}
