// The command line of dialplate: GNU-style options into a PlateRequest.
//
// Contract.  readCommandLine takes the program's arguments and says what the
// run is to do: draw (with the request filled in), show the usage or the
// version, or refuse with a one-line message that names the option and what
// is wrong with it, for example
//   --latitude: "91" is beyond -90..90
//   --step: "7" minutes does not divide an hour
//   missing --declination (a vertical dial needs it)
// Numbers are read in the calculators' number syntax ("40", "-33.9", ".5",
// "1.2e1") and stored at the calculators' widths; a text the syntax does not
// accept, or one whose value overflows (also when stored), is refused.
#pragma once

#include "plate_request.h"

enum class CommandAction { draw, showUsage, showVersion, refuse };

constexpr int kMessageLength = 256;

struct CommandLine {
  CommandAction action;
  PlateRequest request;
  char message[kMessageLength];  // with refuse: what is wrong
};

CommandLine readCommandLine(int argumentCount, char** arguments);

// The text --help prints.
const char* usageText();
