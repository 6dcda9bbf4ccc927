// Command line: option names, number texts and the range of each value.
#include "command_line.h"

#include <cmath>
#include <cstring>
#include <string>

#include "coordinate_reading.h"
#include "long_options.h"
#include "meridian_options.h"
#include "number_reading.h"
#include "option_taking.h"
#include "quoted_text.h"
#include "reading_input.h"
#include "sun_sighting.h"
#include "survey_statistics.h"
#include "time_text.h"
#include "typed_value.h"

namespace {

// Whole numbers, so that one constant serves both tests of a pole: against the stored double in
// takeOffPole and, with either sign, against the typed text through compareTypedValue.
constexpr long long kPoleLatitude = 90;
constexpr long long kLowestHeight = -1000;   // metres: below any dry land
constexpr long long kHighestHeight = 10000;  // above any mountain

// The codes start above every character value, so none can equal the '?' or ':' that getopt_long
// gives for a bad option. Their order is free, since each entry of kOptions carries its own code.
enum OptionCode {
  kLatitudeOption = 1000,
  kLongitudeOption,
  kHeightOption,
  kMeridianOption,
  kAtOption,
  kAngleOption,
  kReadingsOption,
  kFormatOption,
  kHelpOption,
  kVersionOption,
  kZoneOption,
  kUtcOffsetOption,
  kQuietOption,
};

// A null flag pointer makes getopt_long return the entry's code instead of storing it, and the
// all-zero entry ends the table, so it must stay last. A new option needs its code above, a row
// here, a case in takeOption and its lines in usageText.
constexpr option kOptions[] = {
    {"latitude", required_argument, nullptr, kLatitudeOption},
    {"longitude", required_argument, nullptr, kLongitudeOption},
    {"height", required_argument, nullptr, kHeightOption},
    {"meridian", required_argument, nullptr, kMeridianOption},
    {"at", required_argument, nullptr, kAtOption},
    {"angle", required_argument, nullptr, kAngleOption},
    {"readings", required_argument, nullptr, kReadingsOption},
    {"format", required_argument, nullptr, kFormatOption},
    {"help", no_argument, nullptr, kHelpOption},
    {"version", no_argument, nullptr, kVersionOption},
    {"zone", required_argument, nullptr, kZoneOption},
    {"utc-offset", required_argument, nullptr, kUtcOffsetOption},
    {"quiet", no_argument, nullptr, kQuietOption},
    {nullptr, 0, nullptr, 0},
};

// The words of --format, in the order of SurveyFormat.
constexpr const char* kFormatNames[] = {"text", "json"};

// Marks for the two required options. Their stored values cannot tell whether they were given,
// because 0 is a real latitude and a real longitude.
struct GivenOptions {
  bool latitude, longitude;
};

// takeOption casts a word's position straight to SurveyFormat, so with json at 1 there must be
// exactly 2 words. Only the count is tested here; the order is kept by hand.
static_assert(sizeof kFormatNames / sizeof kFormatNames[0] ==
                  static_cast<std::size_t>(SurveyFormat::json) + 1,
              "a word of --format for each SurveyFormat, in its order");

// At a pole every way is north (or south): a wall there faces no way of the
// compass, and the sun's azimuth is no guide to one.  A latitude typed
// within the range may still be stored as the pole itself.
bool takeOffPole(CommandLine& command, const char* value, double latitude) {
  // An exact comparison is meant: 89.99 goes on, and just a value stored as 90 or -90 is stopped.
  // Doubles near 90 lie about 1.4e-14 apart, so 89.99999999999999999 is stored as 90 and is
  // stopped too.
  if (fabs(latitude) != static_cast<double>(kPoleLatitude)) return true;
  std::string number = value;
  // The hemisphere letter is cut off to leave a bare number to compare: "90S" becomes "90". The
  // test for empty text comes first because back() needs at least one character.
  if (!number.empty() && strchr("NnSs", number.back()) != nullptr) number.pop_back();
  // Compares the text and not the double, to tell a typed pole from one that rounding made. Both
  // signs are tried, since the south pole may be typed as "-90" or as "90S", which is "90" by now.
  const bool typedAtPole = compareTypedValue(number.c_str(), kPoleLatitude) == 0 ||
                           compareTypedValue(number.c_str(), -kPoleLatitude) == 0;
  refuseOption(command, "--latitude", value,
               typedAtPole
                   ? "is a pole: a wall there faces no way of the compass and has no declination"
                   : "is a pole once stored at double width: a wall there faces no way of the "
                     "compass and has no declination");
  return false;
}

// Handles one option as readAllOptions meets it; false means that it was refused. Rules that join
// several options wait for checkComplete, since the options may come in any order.
bool takeOption(int code, const char* value, CommandLine& command, GivenOptions& given) {
  SurveyRequest& request = command.request;
  SurveySite& site = request.site;
  long double number = 0.0L;
  switch (code) {
    case kLatitudeOption:
      given.latitude = true;
      site.latitudeText = value;
      // The order matters: takeOffPole reads the latitude that takeCoordinate stores, and && skips
      // it when the coordinate itself was refused, so one bad value is not refused twice.
      return takeCoordinate(command, "--latitude", value, CoordinateKind::latitude,
                            site.latitude) &&
             takeOffPole(command, value, site.latitude);
    case kLongitudeOption:
      given.longitude = true;
      site.longitudeText = value;
      return takeCoordinate(command, "--longitude", value, CoordinateKind::longitude,
                            site.longitude);
    case kMeridianOption:
      site.meridianText = value;
      // --meridian, --zone and --utc-offset are three ways to give one thing, so their cases all
      // work on the same request.meridian.
      return takeWholeMessage(command, takeMeridian(value, request.meridian));
    case kZoneOption:
      site.zoneName = value;
      return takeWholeMessage(command, takeZone(value, request.meridian));
    case kUtcOffsetOption:
      site.utcOffsetText = value;
      return takeWholeMessage(command, takeUtcOffset(value, request.meridian));
    case kQuietOption:
      request.quiet = true;
      return true;
    case kHeightOption:
      // Any outcome but a number read within the bounds is refused, so number is used only after a
      // success. The message takes its range from the same two constants and follows them when
      // they change.
      if (readNumberWithin(value, kLowestHeight, kHighestHeight, number) != NumberRead::read) {
        const std::string problem =
            "is not a height in metres within " + rangeText(kLowestHeight, kHighestHeight);
        refuseOption(command, "--height", value, problem.c_str());
        return false;
      }
      site.height = static_cast<double>(number);
      return true;
    case kAtOption:
      // The time and the angle are kept as typed, without being parsed here. A non-null pointer is
      // also what tells checkComplete that the option was given, so even an empty value counts as
      // given.
      request.atText = value;
      return true;
    case kAngleOption:
      request.angleText = value;
      return true;
    case kReadingsOption:
      // "--readings=" arrives as an empty string, not as null. It is refused here, because once
      // stored it would count as a file given.
      if (value[0] == '\0') {
        refuseOption(command, "--readings", value, "is not a file name");
        return false;
      }
      request.readingsPath = value;
      return true;
    case kFormatOption: {
      const int position =
          takeWord(command, "--format", value, kFormatNames, "is not text or json");
      // A negative position means that the word was refused, and it must not reach the cast below.
      // "json" gives 1, which is SurveyFormat::json.
      if (position < 0) return false;
      request.format = static_cast<SurveyFormat>(position);
      return true;
    }
    // Reached by a code that has no case above, such as those of --help and --version, which
    // readCommandLine hands to readAllOptions by themselves. Nothing is reported from here.
    default:
      return false;
  }
}

// Checks what no single option can show, once all have been read. Giving neither --at nor
// --readings passes, since the readings then come from standard input.
bool checkComplete(CommandLine& command, const GivenOptions& given) {
  const SurveyRequest& request = command.request;
  // The rows stand in order of precedence, as only the first wrong one is reported. With --at and
  // --readings but no --angle, the missing --angle is named and the clash is not.
  const struct {
    bool wrong;
    const char* problem;
  } checks[] = {
      {!given.latitude, "missing --latitude"},
      {!given.longitude, "missing --longitude"},
      {request.atText != nullptr && request.angleText == nullptr,
       "--at needs --angle (one reading: --at TIME --angle DEG)"},
      {request.angleText != nullptr && request.atText == nullptr,
       "--angle needs --at (one reading: --at TIME --angle DEG)"},
      {request.atText != nullptr && request.readingsPath != nullptr,
       "--at and --readings exclude each other: one reading on the command line, or several "
       "from a file"},
  };
  for (const auto& check : checks) {
    if (check.wrong) {
      // Option and value are null because the problem lies in the combination, and its text
      // already names the options concerned.
      refuseOption(command, nullptr, nullptr, check.problem);
      return false;
    }
  }
  return true;
}

}  // namespace

// Fills the command in three steps: defaults, then each option through takeOption, then
// checkComplete. A refusal travels inside the returned command, so the caller has to look there
// before it uses the request.
CommandLine readCommandLine(int argumentCount, char** arguments) {
  CommandLine command{};
  // The defaults are set before any option is read; set later, they would overwrite a given
  // --format or the outcome of a refusal.
  command.action = CommandAction::survey;
  command.request.format = SurveyFormat::text;
  GivenOptions given{};
  const OptionsRead read = readAllOptions(
      argumentCount, arguments, kOptions, kHelpOption, kVersionOption,
      [&](int code, const char* value) { return takeOption(code, value, command, given); });
  // Leaves before checkComplete, which would otherwise complain of a missing --latitude in a run
  // given just --help.
  if (endedEarly(read, command)) return command;
  checkComplete(command, given);
  return command;
}

// The text below states the floor of the outliers' deviation, and three of it.
static_assert(kReadingResolution == 0.1 && kOutlierDeviations == 3.0,
              "the usage text states the outliers' rule: mend it with the constants");

// The text below states the bounds of the readings.
static_assert(kMaxReadings == 10000 && kLongestReadingLine == 4096 && kWestmostOffset == -720 &&
                  kEastmostOffset == 840 && kZenithMargin == 1.0 && kHighSunAltitude == 80.0,
              "the usage text states the readings' bounds: mend it with the constants");

// One string literal, which lives as long as the program and must not be freed. Some of its
// numbers follow from the constants asserted above: 0.3 degree is 3 deviations of 0.1, and offsets
// of -720 and 840 minutes are -12:00 and +14:00, which at 15 degrees an hour, positive west, give
// the meridian range 180 to -210. The warning limits of --quiet, such as 10 degrees of sun height,
// are not asserted here and have to be kept in step by hand.
const char* usageText() {
  return "Usage: declinometer --latitude DEG --longitude DEG [--height M]\n"
         "                    [--meridian DEG | --zone NAME | --utc-offset +HH[:MM]]\n"
         "                    [--at TIME --angle DEG | --readings FILE] [--format text|json]\n"
         "                    [--quiet]\n"
         "Measures a wall's declination from the shadow of a plumb line on a level board.\n"
         "\n"
         "  --latitude DEG     positive north of the equator, within -90..90, not a pole,\n"
         "                     or with its letter: 51.5N, 33.87S\n"
         "  --longitude DEG    positive WEST of Greenwich, within -180..180 (Sydney,\n"
         "                     151.21 east, is -151.21), or with its letter: 151.21E\n"
         "  --height M         metres above sea level (default 0)\n"
         "  --meridian DEG     the legal (time zone) meridian, positive west, for the\n"
         "                     dialplate command printed at the end: 15 degrees an\n"
         "                     hour from UTC, 75 for UTC-5, -150 for UTC+10, within\n"
         "                     -210..180\n"
         "  --zone NAME        instead: a zone of the system's database, as\n"
         "                     Europe/London; a time without an offset is read on\n"
         "                     its clocks, summer time included\n"
         "  --utc-offset +HH[:MM]\n"
         "                     instead: the zone's standard offset, -12:00..+14:00\n"
         "  --at TIME          one reading: when the shadow was marked, with its offset,\n"
         "                     as 2026-12-24T11:32:10+01:00 or 2026-06-21 09:15:00Z\n"
         "                     (the offset within -12:00..+14:00)\n"
         "  --angle DEG        its angle on the board from the line toward the wall to\n"
         "                     the shadow, clockwise seen from above, within -90..90\n"
         "  --readings FILE    readings, one a line: TIME ANGLE (default: standard input)\n"
         "                     (at most 10000 readings, a line at most 4096 bytes)\n"
         "  --format text|json the result as lines of text (default) or as JSON\n"
         "  --quiet            no warnings (a spread above 0.3 degree, a clock an hour\n"
         "                     out, a sun under 10 degrees, an angle within 5 degrees\n"
         "                     of 90, a meridian far from the longitude)\n"
         "  --help             this text\n"
         "  --version          the program's name and version\n"
         "\n"
         "A value follows its option as the next argument or after '='.  An option may\n"
         "be shortened to any unambiguous prefix of its name (--lat for --latitude).\n"
         "\n"
         "With three readings or more, a reading more than three standard deviations\n"
         "of the others from their mean is an outlier, left out; that deviation is\n"
         "taken as at least 0.1 degree, as finely as an angle is read on the board, so\n"
         "a reading within 0.3 degree of the others' mean is always kept.\n"
         "The declination is positive for a wall facing between south and west,\n"
         "negative between south and east; beyond 90 either way the wall faces north\n"
         "of west or east (180: due north).\n"
         "A sun within 1 degree of the zenith refuses a reading; one 80 degrees high\n"
         "or more is warned of, since its azimuth can turn fast there.\n"
         "East of Greenwich the longitude and meridian are negative: in Sydney (UTC+10),\n"
         "  declinometer --latitude -33.87 --longitude -151.21 --meridian -150\n"
         "    --at 2026-12-24T10:15+10:00 --angle 60     (a wall facing N 10.85 E)\n"
         "or in Sydney's own clock time, summer time included:\n"
         "  declinometer --latitude 33.87S --longitude 151.21E --zone Australia/Sydney\n"
         "    --at 2026-12-24T11:15 --angle 60\n"
         "Exit status: 0 done, 1 the output could not be written, 2 a usage error\n"
         "or a reading refused.\n";
}
