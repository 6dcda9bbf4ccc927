// Console input and output, end to end through a small driver of the operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

// The report of a failure met in the main routine's own steps: one chain line.
std::string report(const std::string& message) {
  // Addresses vary with the build, so this text can match only output that went through
  // maskAddresses. The first indented line repeats the heading's address; the second is the chain
  // line.
  return "An unhandled exception occurred at 0x######## :\r\n" + message +
         "\r\n  0x########\r\n  0x########\r\n\r\n";
}

// All the letters of commands form one argument, and console_probe runs them in order. Arguments
// already present in options are replaced.
RunResult probe(const std::string& commands, const std::string& input, RunOptions options = {}) {
  options.arguments = {commands};
  return runProgram(toolPath("console_probe"), input, options);
}

// The value line the probe writes for a number.
std::string valueLine(const char* exponentForm) { return std::string(exponentForm) + "\r\n"; }

struct ReadCase {
  const char* name;
  std::string input;
  const char* commands;
  // A wait puts "waited" at its place here, since each entry stands for one output line.
  std::vector<const char*> values;  // exponent forms, in order
};

TEST(ReadNumber, LineEndsBlanksAndTheRestOfTheLine) {
  // Longer than the 255 characters one number may take. Cut there, the value is 1.11...E+0254; the
  // other 45 ones must be dropped with their line, or the next read would give them instead of 7.
  const std::string longDigits(300, '1');
  const ReadCase rows[] = {
      {"line feeds",
       "1\n2\n3\n",
       "nnn",
       {" 1.0000000000000000E+0000", " 2.0000000000000000E+0000", " 3.0000000000000000E+0000"}},
      {"carriage returns",
       "1\r2\r3\r",
       "nnn",
       {" 1.0000000000000000E+0000", " 2.0000000000000000E+0000", " 3.0000000000000000E+0000"}},
      {"both",
       "1\r\n2\r\n3\r\n",
       "nnn",
       {" 1.0000000000000000E+0000", " 2.0000000000000000E+0000", " 3.0000000000000000E+0000"}},
      {"blank lines and tabs first",
       "\n\n \t\n1\n\t2\n   \t 3\n",
       "nnn",
       {" 1.0000000000000000E+0000", " 2.0000000000000000E+0000", " 3.0000000000000000E+0000"}},
      {"text after the number",
       "40.5 75\n-2 x y\n6\n",
       "nnn",
       {" 4.0500000000000000E+0001", "-2.0000000000000000E+0000", " 6.0000000000000000E+0000"}},
      {"last number without line end",
       "1\n2\n3",
       "nnn",
       {" 1.0000000000000000E+0000", " 2.0000000000000000E+0000", " 3.0000000000000000E+0000"}},
      {"255 characters at most",
       longDigits + "\n7\n",
       "nn",
       {" 1.1111111111111111E+0254", " 7.0000000000000000E+0000"}},
      {"254 characters and a line end",
       longDigits.substr(0, 254) + "\n7\n",
       "nn",
       {" 1.1111111111111111E+0253", " 7.0000000000000000E+0000"}},
      {"201 characters and a blank",
       longDigits.substr(0, 201) + " 5\n7\n",
       "nn",
       {" 1.1111111111111111E+0200", " 7.0000000000000000E+0000"}},
      {"a wait takes one line",
       "1\nignored 5\n3\n",
       "nwn",
       {" 1.0000000000000000E+0000", "waited", " 3.0000000000000000E+0000"}},
      {"a wait after CR LF",
       "1\r\nignored\r\n3\r\n",
       "nwn",
       {" 1.0000000000000000E+0000", "waited", " 3.0000000000000000E+0000"}},
      {"a wait after CR",
       "1\rignored\r3\r",
       "nwn",
       {" 1.0000000000000000E+0000", "waited", " 3.0000000000000000E+0000"}},
      {"a wait on an empty line",
       "1\n\n3\n",
       "nwn",
       {" 1.0000000000000000E+0000", "waited", " 3.0000000000000000E+0000"}},
      {"a wait at the end of input", "", "ww", {"waited", "waited"}},
      {"a wait on a last line without end",
       "1\nlast",
       "nw",
       {" 1.0000000000000000E+0000", "waited"}},
      {"negative zero", "-0\n", "n", {"-0.0000000000000000E+0000"}},
  };
  for (const ReadCase& row : rows) {
    std::string expected;
    for (const char* value : row.values) expected += valueLine(value);
    // The closing "done" shows that the probe got through its commands and did not end in a failed
    // read.
    expected += "done\r\n";
    const RunResult run = probe(row.commands, row.input);
    EXPECT_EQ(run.exitStatus, 0) << row.name;
    EXPECT_EQ(describeDifference(expected, run.output), "") << row.name;
  }
}

TEST(ReadNumber, CarriageReturnEndingOneReadAndLineFeedOpeningTheNext) {
  // The LF arrives in a read of its own, after the program has answered the
  // first number: it still closes the first line, so the wait takes "skip".
  RunOptions options;
  options.input = InputKind::pipe;
  options.pieces = {"1\r", "\nskip\n3\n"};
  // The second piece waits for 27 bytes of output: the 25 characters of the first value and its CR
  // LF. Sent earlier, it could arrive together with the CR, and the split pair would go untested.
  // If the LF counted as an empty line, the wait would take that and the next read would meet
  // "skip".
  options.afterOutput = {0, 27};
  const RunResult run = probe("nwn", "", options);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(describeDifference(
                " 1.0000000000000000E+0000\r\nwaited\r\n 3.0000000000000000E+0000\r\ndone\r\n",
                run.output),
            "");
}

TEST(ReadNumber, BadBytesEndTheRun) {
  const struct {
    const char* name;
    // The rows with a NUL state their length, as a plain literal would end at that byte. "4\0" and
    // "0\n" are separate pieces because \00 in one literal is a single octal escape, which would
    // swallow the digit 0.
    std::string input;
    const char* commands;
    std::string before;
  } rows[] = {
      {"NUL byte", std::string("1\n\0\n", 4), "nn", " 1.0000000000000000E+0000\r\n"},
      {"NUL inside a number",
       std::string("4\0"
                   "0\n",
                   4),
       "n", ""},
      {"bytes above 127", "\xff\xfe\n", "n", ""},
      {"input ends before a number", "1\n", "nn", " 1.0000000000000000E+0000\r\n"},
      {"only separators", " \t\r\n\r\n", "n", ""},
  };
  for (const auto& row : rows) {
    const RunResult run = probe(row.commands, row.input);
    EXPECT_EQ(run.exitStatus, 217) << row.name;
    EXPECT_EQ(describeDifference(row.before + report("Invalid input"), maskAddresses(run.output)),
              "")
        << row.name;
  }
}

TEST(ReadNumber, LargeInputs) {
  // A megabyte of digits without a line end: 255 of them form the number.
  const RunResult digits = probe("n", "1" + std::string(1 << 20, '3'));
  EXPECT_EQ(digits.exitStatus, 0);
  // The 1 and 254 threes fill the 255 characters, hence the exponent 254; the remaining digits are
  // passed over up to the end of input.
  EXPECT_EQ(digits.output, " 1.3333333333333333E+0254\r\ndone\r\n");
  // A megabyte of blanks and empty lines before the number.
  std::string blanks;
  while (blanks.size() < (1u << 20)) blanks += "  \t \n\n";
  // Blanks skipped before a number do not count towards its 255 characters, or this 5 would not be
  // reached.
  const RunResult spaced = probe("n", blanks + "5\n");
  EXPECT_EQ(spaced.exitStatus, 0);
  EXPECT_EQ(spaced.output, " 5.0000000000000000E+0000\r\ndone\r\n");
}

TEST(ConsoleOutput, IntegersCharactersAndWidths) {
  const RunResult run = probe("o", "");
  // A width is a minimum: 42 in 5 gets three blanks on its left, while -123456 in 3 and "abc" in 2
  // come out whole.
  EXPECT_EQ(run.output, "-6|0|12|-2147483648|   42|-123456|  x|  ab|abc\r\ndone\r\n");
}

TEST(ConsoleOutput, AFieldWidthStopsAtTheLongestText) {
  // Width 300 pads each field to 255 characters, the longest text.
  const RunResult run = probe("f", "");
  EXPECT_EQ(run.exitStatus, 0);
  // Blanks and text add up to 255 in each field: 253 + 2, 254 + 1, 253 + 2 and 250 + 5. The limit
  // holds for a field, not for the line, which runs to 1023 characters.
  EXPECT_EQ(run.output, std::string(253, ' ') + "ab|" + std::string(254, ' ') + "x|" +
                            std::string(253, ' ') + "-7|" + std::string(250, ' ') +
                            "12.50\r\ndone\r\n");
}

TEST(ConsoleOutput, LongLineGoesOutInBufferSizedWrites) {
  RunOptions options;
  options.output = OutputKind::packets;
  const RunResult run = probe("l", "", options);
  ASSERT_EQ(run.writes.size(), 3u);
  EXPECT_EQ(run.writes[0].size(), 256u);
  // The first write leaves with 256 characters; the other 44 go out with the CR LF, 46 bytes in
  // all. "done" is a write of its own, so a line end also empties the buffer.
  EXPECT_EQ(run.writes[1].size(), 300u - 256u + 2u);
  EXPECT_EQ(run.writes[1].substr(run.writes[1].size() - 2), "\r\n");
  EXPECT_EQ(run.writes[2], "done\r\n");
}

}  // namespace
