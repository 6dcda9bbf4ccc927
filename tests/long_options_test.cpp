// Long options: names, prefixes, values, operands and the GNU tools' messages, row by row.
#include "long_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Runs command lines through the option reader and compares what comes back, flattened to one
// string, with a reading written by hand. One driver steps nextOption and traces options, the
// first problem or the operands; the other hands readAllOptions a callback and traces what it took
// and how the reading ended. Both look names up in kTable, whose codes run on from kLatitude
// without gaps, so a code less kLatitude is a small row number the second driver prints. The last
// test feeds hand-made results to endedEarly and checks the command it leaves.
enum Code { kLatitude = 1000, kLongitude, kSunTime, kDate, kDateLines, kMeanTime, kHelp, kVersion };

// Names that share beginnings, and one ("date") that begins another.
constexpr option kTable[] = {
    {"latitude", required_argument, nullptr, kLatitude},
    {"longitude", required_argument, nullptr, kLongitude},
    {"sun-time", no_argument, nullptr, kSunTime},
    {"date", required_argument, nullptr, kDate},
    {"date-lines", required_argument, nullptr, kDateLines},
    {"mean-time", optional_argument, nullptr, kMeanTime},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// What a command line reads as: each option by its name ("name=value" when
// it takes one), "problem: ..." for the first problem, "| ..." for the
// operands at the end.
std::string readingOf(std::vector<std::string> words) {
  // The program's name goes in before any pointer is taken: an insertion moves the strings, and
  // pointers from data() would then dangle.
  words.insert(words.begin(), "program");
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  // The count leaves out the closing null pointer, and reading starts at index 1, past the
  // program's name.
  OptionReader reader{static_cast<int>(words.size()), arguments.data(), 1, {}};
  std::string trace;
  for (;;) {
    const ReadOption read = nextOption(reader, kTable);
    if (read.code == kEndOfOptions) break;
    if (!trace.empty()) trace += " ";
    // A problem ends the trace at once, so operands set aside before it do not show in the
    // reading.
    if (read.code == kOptionProblem) return trace + "problem: " + read.problem;
    // Finds the row by its code. The loop has no check for the closing row, so the code must be
    // one that the table holds.
    const option* entry = kTable;
    while (entry->val != read.code) ++entry;
    trace += entry->name;
    // A null value means none was given, an empty one that it was given empty: "--mean-time" reads
    // as "mean-time", "--mean-time=" as "mean-time=".
    if (read.value != nullptr) trace += std::string("=") + read.value;
  }
  if (!reader.operands.empty()) trace += trace.empty() ? "|" : " |";
  for (const char* operand : reader.operands) trace += std::string(" ") + operand;
  return trace;
}

struct Row {
  std::vector<std::string> words;
  std::string reading;
};

// Failures print the words joined by spaces, which tells the rows of one table apart.
void expectRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    std::string line;
    for (const std::string& word : row.words) line += " " + word;
    EXPECT_EQ(readingOf(row.words), row.reading) << line;
  }
}

TEST(LongOptions, NamesAndValues) {
  expectRows({
      {{"--latitude", "40", "--longitude=-122"}, "latitude=40 longitude=-122"},
      // the next argument is the value, whatever it looks like
      {{"--latitude", "-33.9"}, "latitude=-33.9"},
      {{"--latitude", "--help"}, "latitude=--help"},
      {{"--latitude="}, "latitude="},
      {{"--latitude=a=b"}, "latitude=a=b"},
      {{"--sun-time", "--help"}, "sun-time help"},
      {{"--latitude", "1", "--latitude", "2"}, "latitude=1 latitude=2"},
      {{}, ""},
  });
}

// An optional value may also stand in the next word, unless that word begins with "-". So "-33" is
// left to be read as an option of its own, and the problem names its first character, '3'.
TEST(LongOptions, AValueThatMayBeLeftOut) {
  expectRows({
      {{"--mean-time"}, "mean-time"},
      {{"--mean-time", "noon"}, "mean-time=noon"},
      {{"--mean-time=noon"}, "mean-time=noon"},
      {{"--mean-time="}, "mean-time="},
      // an option, or "-", after it is not its value
      {{"--mean-time", "--sun-time"}, "mean-time sun-time"},
      {{"--mean-time", "-33"}, "mean-time problem: invalid option -- '3'"},
      {{"--mean-time", "-"}, "mean-time | -"},
      {{"--mean-time", "noon", "noon"}, "mean-time=noon | noon"},
      {{"--mean", "hours"}, "mean-time=hours"},
  });
}

// A prefix is enough when one name begins with it: "--lat" fits only "latitude", while "--l" fits
// "longitude" too and is refused with both listed in table order.
TEST(LongOptions, UnambiguousPrefixesStandForTheirNames) {
  expectRows({
      {{"--lat", "40", "--lon", "1"}, "latitude=40 longitude=1"},
      {{"--s"}, "sun-time"},
      {{"--h"}, "help"},
      {{"--lat=40"}, "latitude=40"},
      // typed whole, "date" wins over "date-lines", which it begins
      {{"--date", "x"}, "date=x"},
      {{"--date-", "x"}, "date-lines=x"},
      {{"--l", "40"},
       "problem: option '--l' is ambiguous; possibilities: '--latitude' '--longitude'"},
      {{"--dat", "x"},
       "problem: option '--dat' is ambiguous; possibilities: '--date' '--date-lines'"},
      {{"--d=x"}, "problem: option '--d' is ambiguous; possibilities: '--date' '--date-lines'"},
  });
}

// An unknown option is quoted as typed, its "=value" included, but once a prefix is resolved the
// message gives the full name: "--sun=yes" is reported as '--sun-time'. The empty name in "--=x"
// counts as unknown, not as a prefix of every name. Control characters come out escaped.
TEST(LongOptions, ProblemsInTheGnuToolsWords) {
  expectRows({
      {{"--colour", "red"}, "problem: unrecognized option '--colour'"},
      {{"--colour=red"}, "problem: unrecognized option '--colour=red'"},
      {{"--latitudes", "4"}, "problem: unrecognized option '--latitudes'"},
      {{"--=x"}, "problem: unrecognized option '--=x'"},
      {{"--lat\nx"}, "problem: unrecognized option '--lat\\nx'"},
      {{"--sun-time=yes"}, "problem: option '--sun-time' doesn't allow an argument"},
      {{"--sun=yes"}, "problem: option '--sun-time' doesn't allow an argument"},
      {{"--sun-time="}, "problem: option '--sun-time' doesn't allow an argument"},
      {{"--latitude"}, "problem: option '--latitude' requires an argument"},
      {{"--help", "--lat"}, "help problem: option '--latitude' requires an argument"},
      {{"-x"}, "problem: invalid option -- 'x'"},
      {{"-xy", "--help"}, "problem: invalid option -- 'x'"},
      {{"-\x1b[2J"}, "problem: invalid option -- '\\e'"},
      {{"-\xc3\xa9t\xc3\xa9"}, "problem: invalid option -- '\xc3\xa9'"},  // one character, whole
      {{"-5"}, "problem: invalid option -- '5'"},
  });
}

// The first "--" ends the options and is dropped; a second one is an operand like any word after
// it. A lone "-" is an operand too.
TEST(LongOptions, OperandsAreSetAsideAndTheOptionsAfterThemRead) {
  expectRows({
      {{"stray", "--sun-time", "-"}, "sun-time | stray -"},
      {{"--"}, ""},
      {{"--", "--help", "--"}, "| --help --"},
      {{"--help", "--", "-x"}, "help | -x"},
      {{"-"}, "| -"},
  });
}

TEST(LongOptions, AnExtraOperandNamesTheFirst) {
  std::vector<std::string> words = {"program", "--help", "readings.txt", "more"};
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  OptionReader reader{static_cast<int>(words.size()), arguments.data(), 1, {}};
  // Reads to the end first, so that both operands have been gathered when the message is asked
  // for; it names the first, not the second.
  while (nextOption(reader, kTable).code != kEndOfOptions) {
  }
  EXPECT_EQ(extraOperandProblem(reader), "extra operand 'readings.txt'");
  // With a count of 1 the start index is already at the end, so no option or operand is read and
  // the message stays empty.
  OptionReader none{1, arguments.data(), 1, {}};
  EXPECT_EQ(nextOption(none, kTable).code, kEndOfOptions);
  EXPECT_EQ(extraOperandProblem(none), "");
}

// A whole command line as a program reads it: the options taken, in order,
// then how the reading ended.  A latitude of "91" is refused by the taker.
std::string wholeReadingOf(std::vector<std::string> words) {
  words.insert(words.begin(), "program");
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  std::string taken;
  const OptionsRead read = readAllOptions(
      static_cast<int>(words.size()), arguments.data(), kTable, kHelp, kVersion,
      [&](int code, const char* value) {
        // Each option taken is written as its offset from kLatitude and then its value:
        // "--latitude 40" gives "040 ", "--sun-time" gives "2 ". Writing comes before the verdict,
        // so a refused value still shows, as in "091 refused".
        taken += std::to_string(code - kLatitude) + (value != nullptr ? value : "") + " ";
        // The code is compared first, so a string is built only from a latitude's value, which the
        // table requires; an option without a value passes null here.
        return !(code == kLatitude && std::string(value) == "91");
      });
  // Indexed by the end's numeric value, so the words must stay in the order of OptionsEnd's
  // enumerators.
  const char* ends[] = {"allRead", "help", "version", "problem: ", "refused"};
  return taken + ends[static_cast<int>(read.end)] + read.problem;
}

// Help and version end the reading without reaching the callback: "040 help" has no "6 " for the
// help code. A stray operand does not get in their way either.
TEST(LongOptions, AWholeCommandLineEndsAtHelpVersionAProblemOrARefusal) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
      {{"--latitude", "40", "--sun-time"}, "040 2 allRead"},
      {{}, "allRead"},
      // what comes after --help or --version is never read
      {{"--latitude", "40", "--help", "--colour"}, "040 help"},
      {{"--version", "--latitude", "91"}, "version"},
      {{"--vers", "--help"}, "version"},
      // a refused value ends the reading before a later --help
      {{"--latitude", "91", "--help"}, "091 refused"},
      {{"--latitude", "40", "--colour", "--help"}, "040 problem: unrecognized option '--colour'"},
      // operands are judged once every option is read
      {{"stray", "--latitude", "91"}, "091 refused"},
      {{"stray", "--longitude", "5", "more"}, "15 problem: extra operand 'stray'"},
      {{"stray", "--help"}, "help"},
  };
  for (const auto& [words, reading] : rows) {
    std::string line;
    for (const std::string& word : words) line += " " + word;
    EXPECT_EQ(wholeReadingOf(words), reading) << line;
  }
}

enum class Action { run, showUsage, showVersion, refuse };

// Declared in this test, so endedEarly has to work with a command type of the caller's own that
// has these two members and Action's enumerators.
struct Command {
  Action action = Action::run;
  std::string message;
};

TEST(LongOptions, AnEarlyEndBecomesTheProgramsCommand) {
  const std::vector<std::pair<OptionsRead, Action>> rows = {
      {{OptionsEnd::help, {}}, Action::showUsage},
      {{OptionsEnd::version, {}}, Action::showVersion},
      {{OptionsEnd::problem, "extra operand 'x'"}, Action::refuse},
      // the taker has set its own refusal: left as it is
      {{OptionsEnd::refused, {}}, Action::refuse},
  };
  for (const auto& [read, action] : rows) {
    // Starts with a message already set, so the check below shows that only a problem replaces it.
    Command command{Action::run, "taker's message"};
    // Stands in for the callback, which sets the refusal itself. The other rows start from run, so
    // their action can only come from endedEarly.
    if (read.end == OptionsEnd::refused) command.action = Action::refuse;
    EXPECT_TRUE(endedEarly(read, command));
    EXPECT_EQ(command.action, action);
    EXPECT_EQ(command.message, read.end == OptionsEnd::problem ? read.problem : "taker's message");
  }
  // When everything was read, the answer is false and the command keeps its default action, so the
  // program goes on to run.
  Command command{};
  EXPECT_FALSE(endedEarly(OptionsRead{OptionsEnd::allRead, {}}, command));
  EXPECT_EQ(command.action, Action::run);
}

}  // namespace
