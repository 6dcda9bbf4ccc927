// The command line of dialplate: GNU-style options into a PlateRequest.
//
// Contract.  readCommandLine takes the program's arguments and says what the
// run is to do: draw (with the request filled in), show the usage or the
// version, or refuse with a one-line message that names the option and what
// is wrong with it, for example
//   --latitude: '91' is beyond -90..90
//   --step: '7' minutes does not divide an hour (60, 30, 20, 15, 10, 5...)
//   missing --declination (a vertical dial needs it)
//   option '--l' is ambiguous; possibilities: '--latitude' '--longitude'
// Options are read as GNU getopt_long reads long options (long_options.h):
// a value after "=" or as the next argument, any unambiguous prefix of a
// name.  An argument in a message is shown as quotedText shows it: quoted,
// control bytes escaped, a long one shortened, the reason always whole.
// Numbers are read in the calculators' number syntax ("40", "-33.9", ".5",
// "1.2e1"); every range is checked on the value as typed, exactly
// (typed_value.h), and the value is then stored at the calculators' widths.
// Latitude within -90..90, longitude within -180..180, either also with its
// hemisphere letter (51.5N, 151.21E: coordinate_reading.h); the legal
// meridian within -210..180, or from --zone or --utc-offset, for the year
// (meridian_options.h), a zone's summer time labelled when its clocks go
// an hour ahead; a meridian more than 45 degrees from the longitude is a
// warning, not a refusal; declination within -180..180, for a wall or a
// plane; reclination within -90..90, for a plane alone (both needed
// there); a named plane (polar, equatorial, east, west) takes neither and
// is resolved at the latitude (named_planes.h); a step a whole
// divisor of 60; a radius from kMinimumRadius up;
// a nodus height from kMinimumNodusHeight up (request_limits.h).
// A text the syntax does not accept, or one whose value overflows as the
// calculators read it, is refused.
// --serve takes --port alone (0..65535, by default kDefaultPort), and
// --port goes with --serve only:
//   --serve --latitude 50  -> "--serve takes --port alone: the page sets the rest"
// The function only reads: it never ends the process or writes, so that the
// page's server reads each drawing's options with it too.
#pragma once

#include <string>
#include <vector>

#include "plate_request.h"

// serve: --serve, the page of the form (serve/template_page.h) on port.
enum class CommandAction { draw, showUsage, showVersion, refuse, serve };

struct CommandLine {
  CommandAction action;
  PlateRequest request;
  std::string message;  // with refuse: what is wrong
  // With draw: lines for standard error that do not stop the run, such as
  // "the meridian is 58.79° from the longitude: is its sign right? ...".
  std::vector<std::string> warnings;
  bool quiet;  // --quiet: the warnings are not shown
  int port;    // with serve: --port, 0..65535 (0: one the system picks)
};

constexpr int kDefaultPort = 8035;

CommandLine readCommandLine(int argumentCount, char** arguments);

// The text --help prints.
const char* usageText();
