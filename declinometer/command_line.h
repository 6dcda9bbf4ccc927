// The command line of declinometer: GNU-style options into a SurveyRequest.
//
// Contract.  readCommandLine takes the program's arguments and says what the
// run is to do: survey (with the request filled in), show the usage or the
// version, or refuse with a one-line message that names the option and what
// is wrong with it, for example
//   --latitude: '91' is beyond -90..90
//   --at needs --angle (one reading: --at TIME --angle DEG)
//   missing --longitude
//   option '--l' is ambiguous; possibilities: '--latitude' '--longitude'
// Options are read as GNU getopt_long reads long options (long_options.h):
// a value after "=" or as the next argument, any unambiguous prefix of a
// name ("--lat"); the program takes no operands.  An argument in a message
// is shown as quotedText shows it: quoted, control bytes escaped, a long
// one shortened, the reason always whole.  Numbers are read in the
// calculators' number syntax ("40", "-33.9", ".5", "1.2e1"), every range
// checked on the value exactly as typed (number_reading.h), so that
// "--latitude 90.0000000000000000000001" is refused and a text that is
// kept, to be repeated in the dialplate command, is one dialplate takes.
// Latitude within -90..90 but not a pole, as typed or as stored (a wall
// there has no declination):
//   --latitude: '90' is a pole: a wall there faces no way of the compass and
//   has no declination
// Latitude and longitude (within -180..180) either also with its
// hemisphere letter (51.5N, 151.21E: coordinate_reading.h); the legal
// meridian within -210..180, --zone or --utc-offset (meridian_options.h),
// held against each other once the readings' year is known; height within
// -1000..10000 metres; --quiet leaves out the warnings
// (survey_warnings.h).  The readings themselves are read later
// (reading_input.h).
#pragma once

#include <string>

#include "survey.h"

enum class CommandAction { survey, showUsage, showVersion, refuse };

struct CommandLine {
  CommandAction action;
  SurveyRequest request;
  std::string message;  // with refuse: what is wrong
};

CommandLine readCommandLine(int argumentCount, char** arguments);

// The text --help prints.
const char* usageText();
