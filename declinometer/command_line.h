// The command line of declinometer: GNU-style options into a SurveyRequest.
//
// Contract.  readCommandLine takes the program's arguments and says what the
// run is to do: survey (with the request filled in), show the usage or the
// version, or refuse with a one-line message that names the option and what
// is wrong with it, for example
//   --latitude: "91" is beyond -90..90
//   --at needs --angle (one reading: --at TIME --angle DEG)
//   missing --longitude
// Numbers are read in the calculators' number syntax ("40", "-33.9", ".5",
// "1.2e1"): a text the syntax does not accept, or one that overflows, is
// refused.  The readings themselves are read later (reading_input.h).
#pragma once

#include "survey.h"

enum class CommandAction { survey, showUsage, showVersion, refuse };

constexpr int kMessageLength = 256;

struct CommandLine {
  CommandAction action;
  SurveyRequest request;
  char message[kMessageLength];  // with refuse: what is wrong
};

CommandLine readCommandLine(int argumentCount, char** arguments);

// The text --help prints.
const char* usageText();
