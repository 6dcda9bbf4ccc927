// The calculators' command line: --help and --version alone, anything else refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

TEST(Arguments, HelpAndVersionAnswerAtOnceAndTheRestIsRefused) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* output;  // what standard output starts with ("" for nothing)
    const char* error;   // what standard error holds, after the program's name
  } rows[] = {
      {{"--help"}, 0, "Usage: NAME\n", ""},
      {{"--version"}, 0, "NAME 1.0\n", ""},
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

TEST(Arguments, HelpThatCannotBeWrittenIsAFailure) {
  RunOptions options;
  options.arguments = {"--help"};
  options.output = OutputKind::full;
  EXPECT_EQ(runProgram(programPath("levelface"), "", options).exitStatus, 1);
}

}  // namespace
