// The calculators' command line: --help and --version alone, anything else refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

// The version of the first entry of debian/changelog, the one place it is written.
std::string changelogVersion() {
  std::ifstream changelog(testSourceDir() + "/../debian/changelog");
  std::string line;
  std::getline(changelog, line);
  const std::size_t open = line.find(" (");
  const std::size_t close = line.find(')', open);
  if (open == std::string::npos || close == std::string::npos) return "(no version)";
  return line.substr(open + 2, close - open - 2);
}

TEST(Arguments, HelpAndVersionAnswerAtOnceAndTheRestIsRefused) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* output;  // what standard output starts with ("" for nothing)
    const char* error;   // what standard error holds, after the program's name
  } rows[] = {
      {{"--help"}, 0, "Usage: NAME\n", ""},
      {{"--version"}, 0, "NAME VERSION\n", ""},
      {{"-x"}, 2, "", ": unexpected argument '-x'; try 'NAME --help'\n"},
      {{"--helpme"}, 2, "", ": unexpected argument '--helpme'; try 'NAME --help'\n"},
      {{""}, 2, "", ": unexpected argument ''; try 'NAME --help'\n"},
      {{"--help", "--version"}, 2, "", ": unexpected argument '--version'; try 'NAME --help'\n"},
      {{"--version", "40"}, 2, "", ": unexpected argument '40'; try 'NAME --help'\n"},
  };
  for (const std::string name : {"levelface", "levelsketch", "plumbface"}) {
    for (const auto& row : rows) {
      RunOptions options;
      options.arguments = row.arguments;
      // Input that a dialogue would read: an answered argument must not read it.
      const RunResult run = runProgram(programPath(name), "40\n122\n120\n20\n\n\n\n", options);
      auto named = [&name](std::string text) {
        for (std::size_t at = text.find("NAME"); at != std::string::npos; at = text.find("NAME"))
          text.replace(at, 4, name);
        const std::size_t at = text.find("VERSION");
        if (at != std::string::npos) text.replace(at, 7, changelogVersion());
        return text;
      };
      const std::string what = name + " " + (row.arguments.empty() ? "" : row.arguments[0]);
      EXPECT_FALSE(run.timedOut) << what;
      EXPECT_EQ(run.exitStatus, row.status) << what;
      EXPECT_EQ(run.output.substr(0, named(row.output).size()), named(row.output)) << what;
      if (row.status != 0) {
        EXPECT_EQ(run.output, "") << what;
      }
      EXPECT_EQ(run.errorOutput, row.error[0] == '\0' ? "" : name + named(row.error)) << what;
    }
  }
}

// The usage states the sign of every number asked for, as the dialogue
// takes it (a longitude typed east-positive gives a correction of the wrong
// sign, silently), and where the manual page is, installed or not.
TEST(Arguments, HelpGivesTheSignsAndTheManualPage) {
  const std::string common =
      "It takes no arguments: it asks for the site on standard input, one number\n"
      "to a line, and writes its tables to standard output.\n"
      "Signs: latitude positive north; longitude and legal meridian positive WEST\n"
      "of Greenwich (Pacific time 120, Central European time -15)";
  const struct {
    const char* name;
    const char* purpose;
    const char* signs;  // after the longitude's
  } rows[] = {
      {"levelface", "the hour lines of a horizontal sundial, uncorrected and corrected", ".\n"},
      {"levelsketch", "the hour lines of a horizontal sundial and a picture of its face", ".\n"},
      {"plumbface", "the style and hour lines of a vertical sundial on a declining wall",
       ";\ndeclination positive for a wall facing between south and west.\n"},
  };
  for (const auto& row : rows) {
    const std::string name = row.name;
    RunOptions options;
    options.arguments = {"--help"};
    const RunResult run = runProgram(programPath(name), "", options);
    const std::string expected =
        "Usage: " + name + "\n" + name + ": " + row.purpose + ".\n" + common + row.signs +
        "  --help     this text\n"
        "  --version  the program's name and version\n"
        "The manual page gives the dialogue and the failure reports: man " +
        name + ",\nor from the top of the sources, man -l " + name + "/" + name + ".1\n";
    EXPECT_EQ(run.exitStatus, 0) << name;
    EXPECT_EQ(run.output, expected) << describeDifference(expected, run.output);
    struct stat page {};
    EXPECT_EQ(stat((testSourceDir() + "/../" + name + "/" + name + ".1").c_str(), &page), 0)
        << name << ": the page the usage names is not in the sources";
  }
}

TEST(Arguments, HelpThatCannotBeWrittenIsAFailure) {
  RunOptions options;
  options.arguments = {"--help"};
  options.output = OutputKind::full;
  EXPECT_EQ(runProgram(programPath("levelface"), "", options).exitStatus, 1);
}

}  // namespace
