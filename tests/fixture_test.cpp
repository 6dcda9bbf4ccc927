// Golden files: each fixture's input run through its calculator, output compared byte for byte.
//
// fixtures/PROGRAM/CASE.in is standard input; CASE.out the exact standard
// output (CR LF line ends; failure addresses written 0x########), or
// CASE.opening what the output opens with, where only that part is checked
// by hand; CASE.status the exit status when it is not 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

struct Fixture {
  std::string program;
  std::string name;
  std::filesystem::path stem;
};

std::vector<Fixture> findFixtures() {
  std::vector<Fixture> found;
  const std::filesystem::path root = std::filesystem::path(testSourceDir()) / "fixtures";
  for (const char* program : {"levelface", "levelsketch", "plumbface"}) {
    for (const auto& entry : std::filesystem::directory_iterator(root / program)) {
      if (entry.path().extension() != ".in") continue;
      found.push_back({program, entry.path().stem().string(),
                       entry.path().parent_path() / entry.path().stem()});
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Fixture& a, const Fixture& b) { return a.stem < b.stem; });
  return found;
}

void PrintTo(const Fixture& fixture, std::ostream* out) {
  *out << fixture.program << "/" << fixture.name;
}

class GoldenFile : public testing::TestWithParam<Fixture> {};

TEST_P(GoldenFile, OutputAndStatusMatch) {
  const Fixture& fixture = GetParam();
  const std::string input = readFile(fixture.stem.string() + ".in");
  const std::string openingFile = fixture.stem.string() + ".opening";
  const bool openingOnly = std::filesystem::exists(openingFile);
  const std::string expected = readFile(openingOnly ? openingFile : fixture.stem.string() + ".out");
  const std::string statusFile = fixture.stem.string() + ".status";
  const int expectedStatus =
      std::filesystem::exists(statusFile) ? std::stoi(readFile(statusFile)) : 0;

  const RunResult run = runProgram(programPath(fixture.program), input);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, expectedStatus);
  std::string actual = maskAddresses(run.output);
  if (openingOnly) actual = actual.substr(0, expected.size());
  EXPECT_EQ(describeDifference(expected, actual), "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenFile, testing::ValuesIn(findFixtures()),
                         [](const testing::TestParamInfo<Fixture>& info) {
                           std::string name = info.param.program + "_" + info.param.name;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
