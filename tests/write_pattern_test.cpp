// How output leaves the programs: one write per line, and the picture one character at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

// Each piece keeps its line end, so the pieces joined give the text back, and a blank line is a
// piece of its own, holding just the two line-end characters.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end + 2 - start));
    start = end + 2;
  }
  return lines;
}

RunResult runWithPackets(const char* calculator, const std::string& input) {
  RunOptions options;
  options.output = OutputKind::packets;
  return runProgram(programPath(calculator), input, options);
}

TEST(WritePattern, EveryLineIsOneWrite) {
  const struct {
    const char* calculator;
    const char* input;
  } rows[] = {{"levelface", "40\n122\n120\n\n\n\n"}, {"plumbface", "40\n75\n75\n20\n\n"}};
  for (const auto& row : rows) {
    const RunResult run = runWithPackets(row.calculator, row.input);
    EXPECT_EQ(run.exitStatus, 0);
    // Equal lists mean equal boundaries: a line sent in two writes, or two lines sent in one,
    // would fail here although the output text is the same.
    EXPECT_EQ(run.writes, linesOf(run.output)) << row.calculator;
  }
}

TEST(WritePattern, ThePictureGoesOutOneCharacterAtATime) {
  const std::string expected =
      readFile(testSourceDir() + "/fixtures/levelsketch/zero_correction.out");
  std::vector<std::string> writes;
  const std::vector<std::string> lines = linesOf(expected);
  // The picture's 22 rows follow the blank line after "afternoon hours last".
  std::size_t firstRow = 0;
  while (firstRow < lines.size() && lines[firstRow] != "afternoon hours last\r\n") ++firstRow;
  // Steps over the heading just found and the blank line below it.
  firstRow += 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i < firstRow || i >= firstRow + 22) {
      writes.push_back(lines[i]);
      continue;
    }
    for (std::size_t column = 0; column < 78; ++column)
      writes.push_back(lines[i].substr(column, 1));
    // The blank in the last column goes out together with the line end, so a row is 78 + 1 = 79
    // writes and the picture 22 * 79 = 1738.
    writes.push_back(" \r\n");
  }
  const RunResult run = runWithPackets(
      "levelsketch", readFile(testSourceDir() + "/fixtures/levelsketch/zero_correction.in"));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output, expected);
  // Comparing the counts first stops the test before it compares two lists of well over a thousand
  // writes.
  ASSERT_EQ(run.writes.size(), writes.size());
  EXPECT_EQ(run.writes, writes);
}

TEST(WritePattern, TheReportIsOneWritePerLine) {
  const RunResult run = runWithPackets("levelface", "40\nx\n");
  EXPECT_EQ(run.exitStatus, 217);
  const std::vector<std::string> lines = linesOf(run.output);
  EXPECT_EQ(run.writes, lines);
  // Has to end the test on failure, since back() on the next line needs at least one element.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines.back(), "\r\n");
}

}  // namespace
