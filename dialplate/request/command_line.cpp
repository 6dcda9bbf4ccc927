// Command line: option names, number texts, sheets and the checks of each value.
#include "command_line.h"

#include <strings.h>

#include <cstring>
#include <ctime>
#include <iterator>
#include <string>

#include "coordinate_reading.h"
#include "legal_meridian.h"
#include "long_options.h"
#include "meridian_options.h"
#include "named_planes.h"
#include "number_reading.h"
#include "option_taking.h"
#include "quoted_text.h"
#include "request_limits.h"
#include "run_clock.h"
#include "time_units.h"
#include "typed_value.h"
#include "utc_instant.h"

namespace {

// Turns the program's arguments into a CommandLine that is ready to draw or to serve, or that
// carries a refusal. Options are taken one at a time, in the order typed: takeAny sends --serve
// and --port one way and the rest through takeOption and takeDialFaceOption, which write into
// command.request. Rules that involve several options wait until all have been read, since the
// options may come in any order. Those checks then run in a fixed order: required options, output
// files, the year, the legal meridian that depends on that year, and last the dial face. A step
// that refuses records its message in the command and returns false, and the steps after it are
// skipped.
constexpr long long kMaxLatitude = 90;
constexpr long long kMaxDeclination = 180;
constexpr long long kMaxReclination = 90;
constexpr int kDefaultStep = kMinutesPerHour;
// Before the options are read: no year in the ephemeris's range.
constexpr int kYearNotGiven = 0;

struct NamedSheet {
  const char* name;
  Sheet sheet;
};

// The first entry is also the default paper, which readCommandLine takes by index, so a new sheet
// belongs further down. Both --paper and --tile look their names up here. Sizes are portrait, in
// millimetres.
constexpr NamedSheet kSheets[] = {
    {"a4", {210.0L, 297.0L}},
    {"a3", {297.0L, 420.0L}},
    {"letter", {215.9L, 279.4L}},
};

// The codes start at 1000, above any character code, so they cannot be confused with the
// characters that getopt-style parsing also returns. Their values matter nowhere else: they tie a
// row of kOptions to a case in the switches below.
enum OptionCode {
  kDialOption = 1000,
  kLatitudeOption,
  kLongitudeOption,
  kMeridianOption,
  kDeclinationOption,
  kStepOption,
  kSunTimeOption,
  kFormatOption,
  kOutputOption,
  kPaperOption,
  kRadiusOption,
  kTileOption,
  kHelpOption,
  kVersionOption,
  kDateLinesOption,
  kNodusHeightOption,
  kGnomonThicknessOption,
  kSummerTimeOption,
  kYearOption,
  kZoneOption,
  kUtcOffsetOption,
  kQuietOption,
  kStyleHeightOption,
  kReclinationOption,
  kStyleLengthOption,
  kGnomonSheetOption,
  kServeOption,
  kPortOption,
  kMeanTimeOption,
};

// A new option needs a code above, a row here and a case in one of the take functions. The row of
// nulls marks the end of the table and must stay last. --mean-time alone has an optional argument:
// written bare it arrives with a null value, and its word has to be joined with '=', as in
// --mean-time=noon.
constexpr option kOptions[] = {
    {"dial", required_argument, nullptr, kDialOption},
    {"latitude", required_argument, nullptr, kLatitudeOption},
    {"longitude", required_argument, nullptr, kLongitudeOption},
    {"meridian", required_argument, nullptr, kMeridianOption},
    {"declination", required_argument, nullptr, kDeclinationOption},
    {"step", required_argument, nullptr, kStepOption},
    {"sun-time", no_argument, nullptr, kSunTimeOption},
    {"format", required_argument, nullptr, kFormatOption},
    {"output", required_argument, nullptr, kOutputOption},
    {"paper", required_argument, nullptr, kPaperOption},
    {"radius", required_argument, nullptr, kRadiusOption},
    {"tile", required_argument, nullptr, kTileOption},
    {"help", no_argument, nullptr, kHelpOption},
    {"version", no_argument, nullptr, kVersionOption},
    {"date-lines", required_argument, nullptr, kDateLinesOption},
    {"nodus-height", required_argument, nullptr, kNodusHeightOption},
    {"gnomon-thickness", required_argument, nullptr, kGnomonThicknessOption},
    {"summer-time", no_argument, nullptr, kSummerTimeOption},
    {"year", required_argument, nullptr, kYearOption},
    {"zone", required_argument, nullptr, kZoneOption},
    {"utc-offset", required_argument, nullptr, kUtcOffsetOption},
    {"quiet", no_argument, nullptr, kQuietOption},
    {"style-height", required_argument, nullptr, kStyleHeightOption},
    {"reclination", required_argument, nullptr, kReclinationOption},
    {"style-length", required_argument, nullptr, kStyleLengthOption},
    {"gnomon-sheet", required_argument, nullptr, kGnomonSheetOption},
    {"serve", no_argument, nullptr, kServeOption},
    {"port", required_argument, nullptr, kPortOption},
    {"mean-time", optional_argument, nullptr, kMeanTimeOption},
    {nullptr, 0, nullptr, 0},
};

// The words of --dial, and the kind and plane of each; --format and
// --date-lines in the order of their enums.
constexpr const char* kDialNames[] = {"horizontal", "vertical", "planar", "polar",
                                      "equatorial", "east",     "west"};
// Read with the position of the word in kDialNames, so the two lists must keep the same order.
// "polar" is at position 3 in both and gives a planar dial on the polar plane; "east" at position
// 5 gives a vertical one.
constexpr struct {
  DialKind kind;
  PlaneName plane;
} kDialPlanes[] = {
    {DialKind::horizontal, PlaneName::none},
    {DialKind::vertical, PlaneName::none},
    {DialKind::planar, PlaneName::none},
    {DialKind::planar, PlaneName::polar},
    {DialKind::planar, PlaneName::equatorialUpper},
    {DialKind::vertical, PlaneName::east},
    {DialKind::vertical, PlaneName::west},
};
// The refusal of --dial quotes this text. It is written by hand, so a word added to kDialNames has
// to be added here too.
constexpr const char* kDialWords = "horizontal, vertical, planar, polar, equatorial, east or west";
// The position of a word is cast straight to PlateFormat, so "pdf" at 3 must be the enumerator
// with value 3. The assertion below compares the counts and would not notice two words that had
// changed places.
constexpr const char* kFormatNames[] = {"svg", "csv", "json", "pdf", "dxf"};
constexpr const char* kDateLineNames[] = {"none", "solstices", "signs", "months"};
static_assert(std::size(kDialNames) == std::size(kDialPlanes), "a plane for each word of --dial");
// The words of --mean-time's value, in the order of MeanTimeSet from its second.
constexpr const char* kMeanTimeNames[] = {"hours", "noon"};
// The count is taken from dxf as the last enumerator. A format added after it has to be named here
// in its place, or the assertion goes on checking the old length.
static_assert(std::size(kFormatNames) == static_cast<std::size_t>(PlateFormat::dxf) + 1,
              "a word of --format for each PlateFormat");
static_assert(std::size(kDateLineNames) == static_cast<std::size_t>(DateLineSet::months) + 1,
              "a word of --date-lines for each DateLineSet");
// There is no + 1 here, unlike the two assertions above: the enumerator none takes the value 0 and
// has no word, so the value of noon is itself the number of words.
static_assert(std::size(kMeanTimeNames) == static_cast<std::size_t>(MeanTimeSet::noon),
              "a word of --mean-time for each MeanTimeSet but none");

// Which of the options that need a value were given.
struct GivenOptions {
  // These flags are needed because a zero in the request does not show whether an option was
  // typed: --declination 0 is a real answer, a wall facing due south, and must not be reported as
  // missing.
  bool dial, latitude, longitude, declination, reclination;
  MeridianOptions meridian;
};

// The text as a number of the calculators' syntax; false when the syntax
// refuses it or its value overflows the extended range.
bool readNumberText(const char* text, long double& value) {
  return readNumber(text, value) == NumberRead::read;
}

// The text as a number of the syntax whose value, as typed, lies above 0 and
// at most high.
bool readLengthUpTo(const char* text, long long high, long double& value) {
  // The range test lets 0 through, so the second test is what keeps it out. That test compares the
  // text as typed rather than the converted number, and it runs after the first has accepted the
  // text as a number.
  return readNumberWithin(text, 0, high, value) == NumberRead::read &&
         compareTypedValue(text, 0) > 0;
}

// A sheet's name in any case (A4, a4, Letter).
bool readNamedSheet(const char* text, Sheet& sheet) {
  for (const NamedSheet& named : kSheets) {
    // The whole name has to match, so "a4x" is not a4. When no name matches, the sheet is left as
    // it was and the caller can try another reading of the same text.
    if (strcasecmp(text, named.name) == 0) {
      sheet = named.sheet;
      return true;
    }
  }
  return false;
}

bool readSheet(const char* text, Sheet& sheet) {
  if (readNamedSheet(text, sheet)) return true;
  // WIDTHxHEIGHT in millimetres, each a number of the syntax.
  const char* cross = strchr(text, 'x');
  // The first small x splits the text: "210x297" gives a width of "210" and a height of "297". A
  // capital X is not a separator.
  if (cross == nullptr) return false;
  // The width is copied because the number reader takes a terminated string and would otherwise
  // run on into the x. The height needs no copy, as it already reaches to the end of the text.
  const std::string width(text, static_cast<std::size_t>(cross - text));
  // The width may already be stored when the height is refused. The caller then refuses the whole
  // option, so a sheet with one new side is not drawn on.
  return readLengthUpTo(width.c_str(), kMaxSheetSide, sheet.width) &&
         readLengthUpTo(cross + 1, kMaxSheetSide, sheet.height);
}

// A length in millimetres: a number of the syntax whose value as typed lies
// within 0..kMaxSheetSide, above 0 unless zero is allowed; false after a refusal.
bool takeLength(CommandLine& command, const char* option, const char* value, bool zeroAllowed,
                long double& field) {
  // The value is read into a local first, so a refused text leaves the field unchanged. In several
  // fields 0 stands for "not given", which is why most callers do not allow it: a typed 0 would be
  // taken for an option left out.
  long double number = 0.0L;
  const bool inRange = zeroAllowed
                           ? readNumberWithin(value, 0, kMaxSheetSide, number) == NumberRead::read
                           : readLengthUpTo(value, kMaxSheetSide, number);
  if (!inRange) {
    // The message follows the same choice as the test: "of 0 or more" where zero is allowed,
    // "above 0" where it is not. The upper limit is printed from the constant, so the two cannot
    // drift apart.
    const std::string problem = std::string("is not a length in millimetres ") +
                                (zeroAllowed ? "of 0 or more" : "above 0") + " and up to " +
                                std::to_string(kMaxSheetSide);
    refuseOption(command, option, value, problem.c_str());
    return false;
  }
  field = number + 0.0L;  // a -0 becomes +0
  return true;
}

// --year: a whole number of the syntax within the years the ephemeris
// serves.  The range is checked on the value as typed before its
// wholeness, so that a number of any size beyond it ("99999999999999999999",
// "1e5000") is told the range, and only one within it that is not whole
// ("2026.5") is told so.
bool takeYear(CommandLine& command, const char* value) {
  long double number = 0.0L;
  long long year = 0;
  const NumberRead read = readNumberWithin(value, kFirstEphemerisYear, kLastEphemerisYear, number);
  if (read == NumberRead::outOfRange) {
    const std::string problem = "is outside " + rangeText(kFirstEphemerisYear, kLastEphemerisYear) +
                                ", the years whose sun the ephemeris is documented for";
    refuseOption(command, "--year", value, problem.c_str());
    return false;
  }
  // Text that is no number at all also ends here, as it was not reported as out of range: "abc"
  // and "2026.5" get the same message.
  if (read != NumberRead::read || !typedWholeNumber(value, year)) {
    refuseOption(command, "--year", value, "is not a whole year");
    return false;
  }
  // The range test above has already bounded the year, so the conversion to int loses nothing.
  command.request.clock.year = static_cast<int>(year);
  return true;
}

// Without --year, the year of the run's "now" in UTC (SOURCE_DATE_EPOCH
// where it is set); false after a refusal: a now that cannot be read, or a
// year the ephemeris does not serve.
bool takeCurrentYear(CommandLine& command) {
  std::time_t now = 0;
  std::string text;
  // The two refusals name the environment variable in place of an option and quote its text,
  // because that is where the bad value was typed. The last case leaves the switch with now filled
  // in.
  switch (readRunClock(now, text)) {
    case ClockReading::notWhole:
      refuseOption(command, kSourceDateVariable, text.c_str(),
                   "is not a whole number of seconds since 1970-01-01 00:00 UTC");
      return false;
    case ClockReading::outOfRange:
      refuseOption(command, kSourceDateVariable, text.c_str(),
                   "is more seconds than this system's clock holds");
      return false;
    case ClockReading::read:
      break;
  }
  const int year = yearInUtc(now);
  if (!isEphemerisYear(year)) {
    // The source is named when the clock is fixed, so that someone whose own clock is right can
    // see where an odd year came from. A fixed time in 2200, for instance, is reported as "the
    // year now, 2200 (from SOURCE_DATE_EPOCH)".
    const std::string source = runClockIsFixed() ? " (from SOURCE_DATE_EPOCH)" : "";
    const std::string problem = "the year now, " + std::to_string(year) + source + ", is outside " +
                                rangeText(kFirstEphemerisYear, kLastEphemerisYear) +
                                ", the years the ephemeris serves: give --year";
    // No option was typed wrongly here, so the option and its value are null and the problem is a
    // message complete in itself. The checks of combinations further down use the same form.
    refuseOption(command, nullptr, nullptr, problem.c_str());
    return false;
  }
  command.request.clock.year = year;
  return true;
}

// The options of the nodus, its date lines, the gnomon's thickness, summer
// time and the year; false after a refusal or for a code that is none of them.
bool takeDialFaceOption(int code, const char* value, CommandLine& command) {
  PlateRequest& request = command.request;
  int position = -1;
  switch (code) {
    case kDateLinesOption:
      // takeWord gives the position of the word in the list, or a negative number once it has
      // refused the value. The test for a negative result must come before the cast, which would
      // otherwise produce an enumerator that does not exist.
      position = takeWord(command, "--date-lines", value, kDateLineNames,
                          "is not none, solstices, signs or months");
      if (position < 0) return false;
      request.dial.dateLines = static_cast<DateLineSet>(position);
      return true;
    case kMeanTimeOption:
      // The bare option means every hour. This test has to come first, because the word lookup
      // below is meant for a value that was really typed.
      if (value == nullptr) {
        request.dial.meanTime = MeanTimeSet::hours;
        return true;
      }
      position = takeWord(command, "--mean-time", value, kMeanTimeNames,
                          "is not hours or noon (or nothing: every hour)");
      if (position < 0) return false;
      // One is added because the list has no word for none, which is 0: "hours" at position 0
      // becomes 1 and "noon" at position 1 becomes 2.
      request.dial.meanTime = static_cast<MeanTimeSet>(position + 1);
      return true;
    case kNodusHeightOption:
      // Two tests in a row: first that the value is a length at all, then that it reaches the
      // minimum. The && keeps a value that fails the first from being refused a second time. The
      // minimum is cast to a whole number, so a constant of 5.5 would be checked and printed as 5;
      // it should therefore stay whole. --style-height and --radius are built the same way.
      return takeLength(command, "--nodus-height", value, false, request.dial.nodusHeight) &&
             takeAtLeast(command, "--nodus-height", value,
                         static_cast<long long>(kMinimumNodusHeight),
                         " mm, the lowest nodus whose date curves the template draws");
    case kGnomonThicknessOption:
      // Zero is allowed for the thickness alone: it is the default and means a gnomon without
      // width, so typing it changes nothing.
      return takeLength(command, "--gnomon-thickness", value, true, request.dial.gnomonThickness);
    case kStyleHeightOption:
      return takeLength(command, "--style-height", value, false, request.dial.styleHeight) &&
             takeAtLeast(command, "--style-height", value,
                         static_cast<long long>(kMinimumStyleHeight),
                         " mm, the lowest style whose hour lines the template draws apart");
    case kStyleLengthOption:
      return takeLength(command, "--style-length", value, false, request.dial.styleLength);
    case kGnomonSheetOption:
      // The request keeps the pointer, not a copy of the name, so the argument's text must live as
      // long as the request does. The same holds for --output and --tile.
      if (value[0] == '\0') {
        refuseOption(command, "--gnomon-sheet", value, "is not a file name");
        return false;
      }
      command.request.output.gnomonSheetPath = value;
      return true;
    case kSummerTimeOption:
      // takeLegalMeridian can set this flag too, from the zone's own summer time, and it never
      // clears it. The option therefore holds even for a zone that has no summer time.
      request.dial.summerTime = true;
      return true;
    case kYearOption:
      return takeYear(command, value);
    case kQuietOption:
      // This sets a flag and no more. Warnings are still collected in the command, and whoever
      // prints them has to look at quiet.
      command.quiet = true;
      return true;
    // A code with no case in either switch ends here, so an option added to kOptions is not
    // accepted until it is given a case.
    default:
      return false;
  }
}

// One option and its value into the request; false after a refusal.
bool takeOption(int code, const char* value, CommandLine& command, GivenOptions& given) {
  PlateRequest& request = command.request;
  long double number = 0.0L;
  int position = -1;
  switch (code) {
    case kDialOption:
      given.dial = true;
      // The message is built in a temporary string, which lives until the end of this statement
      // and so for the whole of the call.
      position = takeWord(command, "--dial", value, kDialNames,
                          (std::string("is not ") + kDialWords).c_str());
      if (position < 0) return false;
      // Kind and plane are set together, so a later --dial fully replaces an earlier one: "polar"
      // followed by "horizontal" puts the plane back to none.
      request.dial.kind = kDialPlanes[position].kind;
      request.dial.plane = kDialPlanes[position].plane;
      return true;
    case kLatitudeOption:
      given.latitude = true;
      return takeCoordinate(command, "--latitude", value, CoordinateKind::latitude,
                            request.site.latitude);
    case kLongitudeOption:
      given.longitude = true;
      return takeCoordinate(command, "--longitude", value, CoordinateKind::longitude,
                            request.site.longitude);
    case kMeridianOption:
      // The three ways of giving the meridian are only gathered here. They are resolved in
      // takeLegalMeridian, when the year is known, because a zone's standard offset can differ
      // from year to year and --year may be typed after --zone.
      return takeWholeMessage(command, takeMeridian(value, given.meridian));
    case kZoneOption:
      return takeWholeMessage(command, takeZone(value, given.meridian));
    case kUtcOffsetOption:
      return takeWholeMessage(command, takeUtcOffset(value, given.meridian));
    case kDeclinationOption:
      given.declination = true;
      // The bound applies on both sides of zero, so walls that face north are covered as well: 180
      // and -180 are both due north.
      return takeBoundedNumber(command, "--declination", value, kMaxDeclination,
                               request.dial.declination);
    case kReclinationOption:
      given.reclination = true;
      return takeBoundedNumber(command, "--reclination", value, kMaxReclination,
                               request.dial.reclination);
    case kStepOption: {
      long long minutes = 0;
      // The order matters: minutes is tested for being at least 1 before it is used as a divisor,
      // so a typed 0 never reaches the %. 12 is accepted, since 60 % 12 is 0, and gives five lines
      // an hour; 45 is refused, since 60 % 45 leaves 15.
      if (!readNumberText(value, number) || !typedWholeNumber(value, minutes) || minutes < 1 ||
          minutes > kMinutesPerHour || kMinutesPerHour % minutes != 0) {
        refuseOption(command, "--step", value,
                     "minutes does not divide an hour (60, 30, 20, 15, 10, 5...)");
        return false;
      }
      request.dial.stepMinutes = static_cast<int>(minutes);
      return true;
    }
    case kSunTimeOption:
      request.dial.sunTime = true;
      return true;
    case kFormatOption:
      position =
          takeWord(command, "--format", value, kFormatNames, "is not svg, csv, json, pdf or dxf");
      if (position < 0) return false;
      request.output.format = static_cast<PlateFormat>(position);
      return true;
    case kOutputOption:
      // An empty name is refused rather than read as standard output. That is asked for with "-"
      // or by leaving the option out, which keeps the path null.
      if (value[0] == '\0') {
        refuseOption(command, "--output", value, "is not a file name");
        return false;
      }
      request.output.path = value;
      return true;
    case kPaperOption:
      if (!readSheet(value, request.sheet.paper)) {
        // The limit is typed out in this message, unlike the one in takeLength, so it has to be
        // changed by hand together with kMaxSheetSide.
        refuseOption(command, "--paper", value,
                     "is not a4, a3, letter or WIDTHxHEIGHT in millimetres (up to 5000 each)");
        return false;
      }
      return true;
    case kRadiusOption:
      return takeLength(command, "--radius", value, false, request.sheet.radius) &&
             takeAtLeast(command, "--radius", value, static_cast<long long>(kMinimumRadius),
                         " mm, the shortest hour lines that leave room for their labels");
    case kTileOption:
      // Names alone are accepted here, not WIDTHxHEIGHT. The name is kept as typed beside the size
      // it stands for, and a name that is not null is what later tells checkTiles that pages were
      // asked for.
      if (!readNamedSheet(value, request.output.tilePaper)) {
        refuseOption(command, "--tile", value, "is not a4, a3 or letter");
        return false;
      }
      request.output.tileName = value;
      return true;
    default:
      return takeDialFaceOption(code, value, command);
  }
}

// Pages of a PDF only, and each smaller than the sheet it is cut from.
bool checkTiles(CommandLine& command) {
  // This has to wait until all options are read, because --format and --paper may come after
  // --tile on the command line.
  const PlateRequest& request = command.request;
  if (request.output.tileName == nullptr) return true;
  if (request.output.format != PlateFormat::pdf) {
    refuseOption(command, "--tile", request.output.tileName,
                 "pages are made with --format pdf only");
    return false;
  }
  // Refused when the page is at least as large as the sheet in both directions, for then one page
  // would hold it all. A4 on an a4 sheet is refused, equal both ways. Letter on a4 is accepted:
  // 215.9 is wider than 210, but 279.4 is shorter than 297, so the sheet still has to be cut.
  if (request.output.tilePaper.width >= request.sheet.paper.width &&
      request.output.tilePaper.height >= request.sheet.paper.height) {
    refuseOption(command, "--tile", request.output.tileName,
                 "is not smaller than the sheet (print the sheet as one page)");
    return false;
  }
  return true;
}

// --gnomon-sheet: a second file of a single-page format, not the drawing's own.
bool checkGnomonSheet(CommandLine& command) {
  const OutputRequest& output = command.request.output;
  if (output.gnomonSheetPath == nullptr) return true;
  // CSV and JSON hold tables and no drawing, so they have no second sheet to write. The check runs
  // after all options are read, as --format may follow --gnomon-sheet.
  if (output.format != PlateFormat::svg && output.format != PlateFormat::dxf) {
    refuseOption(command, "--gnomon-sheet", output.gnomonSheetPath,
                 "goes with --format svg or dxf only (a PDF holds the gnomon's sheet as a "
                 "page of its own)");
    return false;
  }
  // A path that was not given means standard output, so it is turned into "-" here. That leaves
  // one spelling to compare with and keeps a null pointer out of strcmp.
  const char* drawing = output.path == nullptr ? "-" : output.path;
  // The first test refuses "-" even when the drawing goes to a file. The second compares the two
  // names as typed, so that the gnomon's sheet does not replace the drawing under the same name.
  if (strcmp(output.gnomonSheetPath, "-") == 0 || strcmp(output.gnomonSheetPath, drawing) == 0) {
    refuseOption(command, "--gnomon-sheet", output.gnomonSheetPath,
                 "names the drawing's own output (or standard output): give another file");
    return false;
  }
  return true;
}

// The options that must be given, and the one that belongs to one dial only.
bool checkRequired(CommandLine& command, const GivenOptions& given) {
  // The order of the rows decides which message is shown, as the loop stops at the first one
  // missing: with neither latitude nor longitude typed, the latitude is reported. Any one of the
  // three meridian options satisfies the last row.
  const struct {
    bool present;
    const char* problem;
  } required[] = {
      {given.dial,
       "missing --dial (horizontal, vertical, planar, polar, equatorial, east or west)"},
      {given.latitude, "missing --latitude"},
      {given.longitude, "missing --longitude"},
      {given.meridian.meridianText != nullptr || given.meridian.zoneName != nullptr ||
           given.meridian.offsetText != nullptr,
       "missing --meridian (or --zone or --utc-offset)"},
  };
  for (const auto& entry : required) {
    if (!entry.present) {
      refuseOption(command, nullptr, nullptr, entry.problem);
      return false;
    }
  }
  const DialRequest& dial = command.request.dial;
  // A dial named by its plane (polar, equatorial, east or west) brings its own declination and
  // reclination. For these dials the two angles are therefore not asked for, and are refused when
  // typed.
  const bool named = dial.plane != PlaneName::none;
  const char* problem = nullptr;
  // One chain, so at most one message results, with missing options before those that do not
  // belong. A planar dial with neither angle is told of the declination first. East is a vertical
  // dial too, but as a named one it passes the first test, and --declination 90 typed with it is
  // refused further down.
  if (dial.kind == DialKind::vertical && !named && !given.declination) {
    problem = "missing --declination (a vertical dial needs it)";
  } else if (dial.kind == DialKind::planar && !named && !given.declination) {
    problem = "missing --declination (a planar dial needs it)";
  } else if (dial.kind == DialKind::planar && !named && !given.reclination) {
    problem = "missing --reclination (a planar dial needs it)";
  } else if ((dial.kind == DialKind::horizontal || named) && given.declination) {
    problem = "--declination belongs to a vertical or planar dial only";
  } else if ((dial.kind != DialKind::planar || named) && given.reclination) {
    problem = "--reclination belongs to a planar dial only";
  }
  // A refusal leaves before the plane is resolved, so the step below works with a declination and
  // reclination that are either typed or not needed.
  if (problem != nullptr) {
    refuseOption(command, nullptr, nullptr, problem);
    return false;
  }
  // A named plane takes its place at the site's latitude.
  command.request.dial = resolvedPlaneOf(dial, command.request.site.latitude);
  return true;
}

// The meridian of --meridian, --zone or --utc-offset for the year, and
// with a zone its summer time, labelled when the clocks go an hour ahead;
// false after a refusal.  A meridian far from the longitude is a warning.
bool takeLegalMeridian(CommandLine& command, const GivenOptions& given) {
  // The year must be settled before this is called, as it is passed on to resolve a zone. On a
  // refusal nothing in the request has been changed yet.
  PlateRequest& request = command.request;
  ResolvedMeridian resolved;
  if (!takeWholeMessage(command, resolveMeridian(given.meridian, request.clock.year, resolved))) {
    return false;
  }
  // The meridian is narrowed to a float for the site, and the warning below compares this stored
  // value, the one the drawing uses, with the longitude.
  request.site.legalMeridian = static_cast<float>(resolved.meridian);
  request.clock.hasZone = resolved.hasZone;
  if (resolved.hasZone) {
    request.clock.zone = resolved.zone;
    // The second labels stand exactly one hour later, so they are turned on by a period that moves
    // the clock 60 minutes. A zone whose summer time adds 30 minutes does not turn them on, though
    // its periods are still kept in the request.
    for (const SummerPeriod& period : request.clock.zone.periods) {
      if (period.savingMinutes == kMinutesPerHour) request.dial.summerTime = true;
    }
  }
  const std::string warning =
      farMeridianWarning(request.site.longitude, request.site.legalMeridian);
  // A distant meridian can be quite right, so it does not stop the drawing. The text is added
  // whether or not --quiet was typed.
  if (!warning.empty()) command.warnings.push_back(warning);
  return true;
}

// The options of the dial face that make sense only together, or not at all together.
bool checkDialFaceCombinations(CommandLine& command) {
  const PlateRequest& request = command.request;
  const bool dateLines = request.dial.dateLines != DateLineSet::none;
  // A height above 0 means the option was typed, since takeLength refuses a 0 for it. What casts
  // the nodus's shadow may be typed before or after it, which is why this is not tested while the
  // options are being read.
  if (request.dial.nodusHeight > 0.0L && !hasNodus(request.dial)) {
    refuseOption(command, nullptr, nullptr,
                 "--nodus-height needs --date-lines (solstices, signs or months) or --mean-time: "
                 "the nodus casts them");
    return false;
  }
  // The radius and the curves would both settle how long the hour lines are, so they cannot be
  // asked for together. As with the nodus, a radius above 0 is one that was typed; the test below
  // does the same for the figure eights.
  if (request.sheet.radius > 0.0L && dateLines) {
    refuseOption(command, nullptr, nullptr,
                 "--radius does not go with --date-lines: the date curves bound the hour lines");
    return false;
  }
  if (request.sheet.radius > 0.0L && request.dial.meanTime != MeanTimeSet::none) {
    refuseOption(command, nullptr, nullptr,
                 "--radius does not go with --mean-time: the nodus's shadow over the year bounds "
                 "the hour lines");
    return false;
  }
  return true;
}

// --serve and --port, and whether any option of a drawing came with them.
struct ServeOptions {
  // portText is kept only to show that --port was typed. command.port cannot show it, because it
  // starts at the default and --port may name that same number. drawingOption is set by anything
  // other than these two options, --quiet included.
  bool serve;
  const char* portText;
  bool drawingOption;
};

constexpr long long kLastPort = 65535;

// --serve or --port into the command; false after a refusal.
bool takeServeOption(int code, const char* value, CommandLine& command, ServeOptions& serving) {
  // takeAny sends just two codes here, so what is not --serve is --port and comes with a value.
  if (code == kServeOption) {
    serving.serve = true;
    return true;
  }
  long double number = 0.0L;
  long long port = 0;
  // The range is tested first, then that the number is whole: 70000 and -1 fail the first test,
  // 80.5 the second. Zero passes, and leaves the choice of a port to the system. Within these
  // bounds the cast to int below is exact.
  if (readNumberWithin(value, 0, kLastPort, number) != NumberRead::read ||
      !typedWholeNumber(value, port)) {
    refuseOption(command, "--port", value, "is not a port within 0..65535 (0: any free one)");
    return false;
  }
  serving.portText = value;
  command.port = static_cast<int>(port);
  return true;
}

// A command of --serve, or one refused for mixing it with a drawing's options.
void checkServe(CommandLine& command, const ServeOptions& serving) {
  // Called when at least one of the two options was typed, so without --serve it must have been
  // --port alone. The action changes to serve in the last branch, after both refusals have been
  // ruled out.
  if (!serving.serve) {
    refuseOption(command, nullptr, nullptr, "--port goes with --serve only");
  } else if (serving.drawingOption) {
    refuseOption(command, nullptr, nullptr, "--serve takes --port alone: the page sets the rest");
  } else {
    command.action = CommandAction::serve;
  }
}

// Any option but --help and --version; false after a refusal.
bool takeAny(int code, const char* value, CommandLine& command, GivenOptions& given,
             ServeOptions& serving) {
  if (code == kServeOption || code == kPortOption) {
    return takeServeOption(code, value, command, serving);
  }
  // Set before the option is read, so mixing is noticed whichever comes first, --serve or the
  // drawing's option.
  serving.drawingOption = true;
  return takeOption(code, value, command, given);
}

}  // namespace

// The braces set all that is not assigned below to its empty state, and later checks depend on it:
// null paths, a radius and nodus height of 0, no date lines and a plane of none all mean "not
// asked for". A field whose default is something else has to be set here, before the options are
// read, so that a typed value can replace it.
CommandLine readCommandLine(int argumentCount, char** arguments) {
  CommandLine command{};
  command.action = CommandAction::draw;
  command.request.dial.stepMinutes = kDefaultStep;
  command.request.output.format = PlateFormat::svg;
  command.request.sheet.paper = kSheets[0].sheet;
  command.request.clock.year = kYearNotGiven;
  command.port = kDefaultPort;
  GivenOptions given{};
  ServeOptions serving{};
  // The callback holds references to the locals above, so the values typed and the record of what
  // was given are filled in while this call runs and are complete when it returns.
  const OptionsRead read = readAllOptions(
      argumentCount, arguments, kOptions, kHelpOption, kVersionOption,
      [&](int code, const char* value) { return takeAny(code, value, command, given, serving); });
  if (endedEarly(read, command)) return command;
  // This comes before the checks of a drawing: --serve typed alone has no --dial or --latitude,
  // and checkRequired would refuse it.
  if (serving.serve || serving.portText != nullptr) {
    checkServe(command, serving);
    return command;
  }
  // The || stops at the first refusal, so one mistake gives one message. checkRequired goes first
  // also because it puts the resolved plane into the request, and the later steps read that dial.
  if (!checkRequired(command, given) || !checkTiles(command) || !checkGnomonSheet(command)) {
    return command;
  }
  // The year first: a zone's meridian is the one it keeps that year.
  if (command.request.clock.year == kYearNotGiven && !takeCurrentYear(command)) return command;
  // The result of the last check needs no test: a refusal is already recorded in the command, and
  // nothing more is done with the request here.
  if (takeLegalMeridian(command, given)) checkDialFaceCombinations(command);
  return command;
}

// Returns a string literal, many pieces joined by the compiler into one text that lasts as long as
// the program, so the caller must not free it.
const char* usageText() {
  // The limits and defaults in this text are written by hand: 5000 for a sheet's side, 20 for the
  // radius, 5 for the nodus and style heights, 8035 for the port and 1960..2100 for the years. A
  // change to one of those constants, to a word list or to kOptions has to be repeated here. Lines
  // break at column 80 and descriptions start at one fixed column, which the spaces inside the
  // literals keep.
  return "Usage: dialplate --dial KIND --latitude DEG --longitude DEG\n"
         "                 --meridian DEG|--zone NAME|--utc-offset +HH[:MM]\n"
         "                 [--declination DEG] [--reclination DEG] [options]\n"
         "   or: dialplate --serve [--port N]\n"
         "Draws a full-scale template of a sundial's hour lines and its gnomon.\n"
         "\n"
         "  --dial KIND                 horizontal: a level plate; vertical: a wall that\n"
         "                              may decline; planar: a plane of any --declination\n"
         "                              and --reclination; polar: the plane through the\n"
         "                              east-west line parallel to the earth's axis;\n"
         "                              equatorial: the plane parallel to the equator,\n"
         "                              its upper and lower faces as two plates; east,\n"
         "                              west: a wall facing due east or west (polar,\n"
         "                              east and west have parallel lines, the style\n"
         "                              at a height over the face)\n"
         "  --latitude DEG              positive north of the equator, within -90..90,\n"
         "                              or with its letter: 51.5N, 33.87S\n"
         "  --longitude DEG             positive WEST of Greenwich, within -180..180\n"
         "                              (Sydney, 151.21 east, is -151.21), or with its\n"
         "                              letter: 0.12W, 151.21E\n"
         "  --meridian DEG              the legal (time zone) meridian, positive west,\n"
         "                              within -210..180: 15 degrees an hour from UTC,\n"
         "                              75 for UTC-5, 0 for UTC, -150 for UTC+10,\n"
         "                              -195 for Tonga (UTC+13)\n"
         "  --zone NAME                 instead: a zone of the system's database, as\n"
         "                              Europe/London; its standard offset that year\n"
         "                              gives the meridian, and its summer time the\n"
         "                              summer-time labels and dates on the sheet\n"
         "  --utc-offset +HH[:MM]       instead: the standard offset, -12:00..+14:00\n"
         "  --declination DEG           vertical and planar only: positive for a face\n"
         "                              turned from south toward west, within\n"
         "                              -180..180; beyond 90 either way it faces north\n"
         "                              of west or east (180: due north)\n"
         "  --reclination DEG           planar only: the face's tilt from upright,\n"
         "                              -90..90; positive leaning back (90: level, face\n"
         "                              up), negative leaning forward (-90: a ceiling)\n"
         "  --step MINUTES              a line every 60 (default), 30, 20, 15, 10 or 5\n"
         "                              minutes (any divisor of an hour)\n"
         "  --sun-time                  uncorrected lines of sun time (default: clock time)\n"
         "  --format FORMAT             svg (the drawing, default), pdf (the same, fonts\n"
         "                              embedded), dxf (for cutters), or csv or json\n"
         "                              (its lines as a table)\n"
         "  --output FILE               written whole or not at all (default, or -:\n"
         "                              standard output); a FIFO or device is written into\n"
         "  --paper a4|a3|letter|WxH    the sheet, portrait, its name in any case; WxH in\n"
         "                              millimetres, up to 5000 each (default a4)\n"
         "  --radius MM                 length of the hour lines, 20 or more (default: the\n"
         "                              largest that fits)\n"
         "  --tile a4|a3|letter         with --format pdf: the sheet cut into pages of that\n"
         "                              paper, 10 mm overlap, after an assembly map\n"
         "  --date-lines none|solstices|signs|months\n"
         "                              the nodus's shadow on the solstices and the\n"
         "                              equinoxes, or also as the sun enters each sign,\n"
         "                              or on the 1st of each month of --year (default\n"
         "                              none); hour lines run between them\n"
         "  --mean-time [hours|noon]    figure eights: where the nodus's shadow falls at\n"
         "                              each hour (and --step) of the zone's standard\n"
         "                              time through --year, equation of time included,\n"
         "                              January-June solid, July-December dashed; noon:\n"
         "                              the noon curve alone.  Read the clock on the\n"
         "                              curve under the nodus's shadow, the half of the\n"
         "                              date; the straight lines stay, read at the\n"
         "                              style's shadow as before\n"
         "  --nodus-height MM           with date lines or figure eights: the nodus (the\n"
         "                              gnomon's tip) over the plate, 5 or more (default:\n"
         "                              its curves spread over the face; a taller one's\n"
         "                              are cut to it)\n"
         "  --gnomon-thickness MM       a gnomon plate that thick: each face's lines from\n"
         "                              its own centre (default 0); on a parallel-line\n"
         "                              dial, the style's width\n"
         "  --style-height MM           a parallel-line dial's style over the face, 5 or\n"
         "                              more (default: the highest that fits)\n"
         "  --style-length MM           the length of substyle, from the dial centre, that\n"
         "                              the style stands over: the gnomon's base (default:\n"
         "                              the longest hour line's reach, and at least to the\n"
         "                              nodus)\n"
         "  --gnomon-sheet FILE         with --format svg or dxf: where the gnomon's own\n"
         "                              full-size sheet is written when its triangle finds\n"
         "                              no room on the dial's sheet (a PDF gives it pages of\n"
         "                              its own); without it the dial's sheet gives the\n"
         "                              triangle's base and angle in its place\n"
         "  --summer-time               each hour label again, an hour later, in italics\n"
         "  --year YEAR                 of the clock correction's chart, table and JSON,\n"
         "                              1960..2100 (default: this year in UTC, of\n"
         "                              SOURCE_DATE_EPOCH where that is set)\n"
         "  --quiet                     no warnings (such as a meridian more than 45\n"
         "                              degrees from the longitude: its sign wrong?)\n"
         "  --serve                     the form of these options as a page for a browser\n"
         "                              on this computer alone (127.0.0.1 and ::1), the\n"
         "                              template redrawn as it is typed; Ctrl-C ends it\n"
         "  --port N                    with --serve: its port, 0..65535 (default 8035;\n"
         "                              0: a free one the system picks)\n"
         "  --help                      this text\n"
         "  --version                   the program's name and version\n"
         "\n"
         "A value follows its option as the next argument or after '='.  An option may\n"
         "be shortened to any unambiguous prefix of its name (--lat for --latitude).\n"
         "\n"
         "Example: a south wall at Greenwich with the signs' date lines, a 6 mm gnomon,\n"
         "summer time and the correction for 2027:\n"
         "  dialplate --dial vertical --latitude 51.5 --longitude 0 --meridian 0\n"
         "    --declination 0 --date-lines signs --nodus-height 20 --gnomon-thickness 6\n"
         "    --summer-time --year 2027 --paper a3 --output wall.svg\n"
         "A level plate at Greenwich whose figure eights read clock time, and a south\n"
         "wall with the noon one alone:\n"
         "  dialplate --dial horizontal --latitude 51.5 --longitude 0 --meridian 0\n"
         "    --mean-time --year 2027 --output eights.svg\n"
         "  dialplate --dial vertical --latitude 51.5 --longitude 0 --meridian 0\n"
         "    --declination 0 --mean-time noon --year 2027 --output noon.svg\n"
         "East of Greenwich both signs are negative: a level plate in Sydney (UTC+10):\n"
         "  dialplate --dial horizontal --latitude -33.87 --longitude -151.21\n"
         "    --meridian -150 --output sydney.svg\n"
         "or, by its zone and the letters of a map, with summer time:\n"
         "  dialplate --dial horizontal --latitude 33.87S --longitude 151.21E\n"
         "    --zone Australia/Sydney --output sydney.svg\n"
         "A roof facing 20 degrees west of south, 30 degrees from upright; and an\n"
         "equatorial dial, its two faces on two pages:\n"
         "  dialplate --dial planar --declination 20 --reclination 30 --latitude 40\n"
         "    --longitude 122 --meridian 120 --output roof.svg\n"
         "  dialplate --dial equatorial --latitude 40 --longitude 122 --meridian 120\n"
         "    --format pdf --output equatorial.pdf\n"
         "Where the style lies in the plate (a polar dial, a wall facing due east or\n"
         "west, a level plate on the equator, a wall at a pole) the hour lines are\n"
         "parallel: the style stands above the face on a support, its height the\n"
         "lines' scale.  An east wall in London, the style 30 mm high:\n"
         "  dialplate --dial east --latitude 51.5 --longitude 0 --meridian 0\n"
         "    --style-height 30 --output east.svg\n"
         "\n"
         "Print at actual size (100 %) and check the 100 mm scale bar and the check cross.\n"
         "Exit status: 0 done, 1 the output could not be written, 2 a usage error.\n";
}
