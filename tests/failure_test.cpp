// Failures end to end: input and output faults, and addresses that name their routine.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

const char* const kCalculators[] = {"levelface", "levelsketch", "plumbface"};

// The banner and the first prompt, as the calculators' dialogue fixes them.
std::string bannerAndFirstPrompt(const std::string& calculator) {
  const struct {
    const char* calculator;
    const char* title;
    const char* date;
  } banners[] = {
      {"levelface", "*------------ Horizontal Dial ------------*",
       "*----------- March 5, 2007 1930 ----------*"},
      {"levelsketch", "*---------------- Horizontal Dial ----------------*",
       "*---------------- January 24, 2014 ---------------*"},
      {"plumbface", "*------------ Vertical (dec) Dial ------------*",
       "*------------ March 6, 2007 0903 -------------*"},
  };
  for (const auto& banner : banners) {
    if (calculator == banner.calculator) {
      return std::string(banner.title) + "\r\nhttps://sundials.example.org  " + calculator +
             "\r\n" + banner.date + "\r\nEnter latitude      \r\n";
    }
  }
  return "no banner for " + calculator;
}

std::string invalidInputReport() {
  return "An unhandled exception occurred at 0x######## :\r\nInvalid input\r\n  0x########\r\n  "
         "0x########\r\n\r\n";
}

TEST(InputFaults, ClosedOrUnreadableInputIsInvalidInputAtTheFirstPrompt) {
  for (const char* calculator : kCalculators) {
    for (InputKind kind : {InputKind::closed, InputKind::directory}) {
      RunOptions options;
      options.input = kind;
      const RunResult run = runProgram(programPath(calculator), "", options);
      EXPECT_FALSE(run.timedOut);
      EXPECT_EQ(run.exitStatus, 217) << calculator;
      EXPECT_EQ(describeDifference(bannerAndFirstPrompt(calculator) + invalidInputReport(),
                                   maskAddresses(run.output)),
                "")
          << calculator;
    }
  }
}

TEST(InputFaults, FailedReadAtAWaitIsReportedByItsSystemNumber) {
  // A directory fails with EISDIR (21, reported as 152), a closed descriptor
  // with EBADF (9); neither is in the message table.
  const struct {
    InputKind kind;
    const char* message;
  } rows[] = {{InputKind::directory, "Unknown Run-Time error : 152"},
              {InputKind::closed, "Unknown Run-Time error : 009"}};
  for (const auto& row : rows) {
    RunOptions options;
    options.input = row.kind;
    options.arguments = {"w"};
    const RunResult run = runProgram(toolPath("console_probe"), "", options);
    EXPECT_EQ(run.exitStatus, 217);
    EXPECT_EQ(maskAddresses(run.output),
              std::string("An unhandled exception occurred at 0x######## :\r\n") + row.message +
                  "\r\n  0x########\r\n  0x########\r\n\r\n");
  }
}

TEST(OutputFaults, FullClosedOrAbandonedOutputEndsWith217) {
  const std::string input = "40\n75\n75\n20\n\n\n\n";
  for (const char* calculator : kCalculators) {
    for (OutputKind kind : {OutputKind::full, OutputKind::closed}) {
      RunOptions options;
      options.output = kind;
      options.timeoutSeconds = 10;
      const RunResult run = runProgram(programPath(calculator), input, options);
      EXPECT_FALSE(run.timedOut) << calculator;
      EXPECT_EQ(run.signal, 0) << calculator;
      EXPECT_EQ(run.exitStatus, 217) << calculator;
    }
    // A reader that goes away after ten bytes while the program waits at
    // its third prompt: the next write fails with EPIPE, not a SIGPIPE
    // death, and the run ends.
    RunOptions options;
    options.input = InputKind::pipe;
    options.pieces = {"40\n75\n", "75\n20\n\n\n\n"};
    options.afterOutput = {0, 1u << 30};
    options.closeOutputAfter = 10;
    options.timeoutSeconds = 10;
    const RunResult run = runProgram(programPath(calculator), input, options);
    EXPECT_FALSE(run.timedOut) << calculator;
    EXPECT_EQ(run.signal, 0) << calculator;
    EXPECT_EQ(run.exitStatus, 217) << calculator;
  }
}

// The routine addr2line names for an address of a built calculator.
std::string routineAt(const std::string& program, const std::string& address) {
  const std::string command = "addr2line -f -C -e '" + program + "' " + address;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::array<char, 512> line{};
  std::string name = fgets(line.data(), line.size(), pipe) != nullptr ? line.data() : "";
  pclose(pipe);
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name.substr(0, name.find('('));
}

std::vector<std::string> reportAddresses(const std::string& output) {
  std::vector<std::string> addresses;
  static const std::regex address("0x[0-9A-F]{8}");
  const std::size_t start = output.find("An unhandled exception occurred at ");
  for (std::sregex_iterator it(output.begin() + static_cast<long>(start), output.end(), address),
       end;
       it != end; ++it) {
    addresses.push_back(it->str());
  }
  return addresses;
}

TEST(FailureAddresses, NameTheRoutineWhereTheFailureArose) {
  const struct {
    const char* calculator;
    std::string input;
    const char* routine;               // where the failure was detected
    std::vector<const char*> callers;  // the routines the chain returns into, then main
  } rows[] = {
      {"levelface", "abc\n", "main", {}},
      {"levelface", "40\n122\n1e-5000\n", "parseNumber", {"readNumber", "askSite", "main"}},
      {"levelface", "40\n1e39\n120\n", "readNumber", {"askSite", "main"}},
      {"levelsketch", "40\n122\n1e39\n", "reportSite", {"main"}},
      {"plumbface",
       "40\n0\n90\n20\n",
       "declinedHourLineAngle",
       {"declinedRowLineAngle", "printDeclinedTable", "main"}},
      {"plumbface", "40\n75\n75\n1e39\n", "reportSite", {"main"}},
      {"plumbface", "40\n75\n75\n\n", "main", {}},
  };
  for (const auto& row : rows) {
    const std::string program = programPath(row.calculator);
    const RunResult run = runProgram(program, row.input);
    ASSERT_EQ(run.exitStatus, 217) << row.calculator << " " << row.input;
    const std::vector<std::string> addresses = reportAddresses(run.output);
    // the address twice, then one line per routine returned into, then the
    // main routine's return into the start-up code
    ASSERT_EQ(addresses.size(), 2 + row.callers.size() + 1) << run.output;
    EXPECT_EQ(addresses[0], addresses[1]);
    EXPECT_EQ(routineAt(program, addresses[0]), row.routine) << addresses[0];
    for (std::size_t i = 0; i < row.callers.size(); ++i) {
      EXPECT_EQ(routineAt(program, addresses[2 + i]), row.callers[i]) << addresses[2 + i];
    }
#ifndef SANITIZED_BUILD
    const std::string startUp = routineAt(program, addresses.back());
    EXPECT_NE(startUp, "main");
    EXPECT_NE(startUp, "??");
#endif
  }
}

// What a parent hands on: a mask with the fault signals blocked, a file-size
// limit.  Neither may take the report away or change the exit status.
TEST(InheritedState, BlockedFaultSignalsStillGiveTheReport) {
  const struct {
    const char* calculator;
    const char* input;
    const char* message;
  } rows[] = {
      {"levelface", "40\n1e39\n1\n", "Floating point overflow"},  // the longitude's store
      {"levelface", "1e5000\n", "Floating point overflow"},       // inside the conversion
      {"plumbface", "40\n0\n90\n20\n\n", "Division by zero"},     // -6 hours: at hour 6
      {"levelsketch", "x\n", "Invalid input"},                    // a failure path, no fault
  };
  for (const auto& row : rows) {
    RunOptions options;
    options.blockedSignals = {SIGFPE, SIGSEGV, SIGBUS};
    const RunResult run = runProgram(programPath(row.calculator), row.input, options);
    EXPECT_EQ(run.signal, 0) << row.calculator << " " << row.input;
    EXPECT_EQ(run.exitStatus, 217) << row.calculator << " " << row.input;
    const std::string report = maskAddresses(run.output.substr(run.output.rfind("An unhandled")));
    EXPECT_TRUE(std::regex_match(
        report, std::regex("An unhandled exception occurred at "
                           "0x######## :\r\n" +
                           std::string(row.message) + "\r\n(  0x########\r\n)+\r\n")))
        << showBytes(report);
  }
}

TEST(InheritedState, AFileSizeLimitIsAWriteErrorEndingWith217) {
  constexpr long kLimit = 1024;
  for (const char* fixture :
       {"levelface/worked_example", "plumbface/worked_example", "levelsketch/zero_correction"}) {
    const std::string base = testSourceDir() + "/fixtures/" + fixture;
    const std::string calculator = std::string(fixture).substr(0, std::string(fixture).find('/'));
    const std::string expected = readFile(base + ".out");
    ASSERT_GT(expected.size(), static_cast<std::size_t>(kLimit)) << fixture;
    RunOptions options;
    options.output = OutputKind::file;
    options.fileSizeLimit = kLimit;
    const RunResult run = runProgram(programPath(calculator), readFile(base + ".in"), options);
    EXPECT_EQ(run.signal, 0) << fixture;
    EXPECT_EQ(run.exitStatus, 217) << fixture;
    // The file keeps what fitted; the report itself cannot be written.
    EXPECT_EQ(describeDifference(expected.substr(0, kLimit), run.output), "") << fixture;
  }
}

TEST(InheritedState, AShortLastWriteIsDiskFullEndingWith217) {
  // A limit inside the run's last line: that write takes only part of its
  // bytes and nothing fails after it, so only the short write itself can
  // end the run with the report (which the full file cannot take).
  for (const char* fixture :
       {"levelface/worked_example", "plumbface/worked_example", "levelsketch/zero_correction"}) {
    const std::string base = testSourceDir() + "/fixtures/" + fixture;
    const std::string calculator = std::string(fixture).substr(0, std::string(fixture).find('/'));
    const std::string expected = readFile(base + ".out");
    const std::size_t lastLine = expected.rfind("\r\n", expected.size() - 3) + 2;
    const std::size_t limit = expected.size() - (expected.size() - lastLine) / 2;
    ASSERT_GT(limit, lastLine) << fixture;
    RunOptions options;
    options.output = OutputKind::file;
    options.fileSizeLimit = static_cast<long>(limit);
    const RunResult run = runProgram(programPath(calculator), readFile(base + ".in"), options);
    EXPECT_EQ(run.signal, 0) << fixture;
    EXPECT_EQ(run.exitStatus, 217) << fixture;
    EXPECT_EQ(describeDifference(expected.substr(0, limit), run.output), "") << fixture;
  }
}

// A signal from outside while a report is built must wait: the failure
// paths hold the fault signals back up to the end of the run.
TEST(InheritedState, FailurePathsHoldTheFaultSignalsToTheEnd) {
  const struct {
    const char* command;
    const char* message;
  } rows[] = {{"i", "Invalid input"}, {"a", "Invalid argument"}, {"z", "Division by zero"}};
  for (const auto& row : rows) {
    RunOptions options;
    options.arguments = {row.command};
    const RunResult run = runProgram(toolPath("failure_mask_probe"), "", options);
    EXPECT_EQ(run.exitStatus, 217) << row.command;
    EXPECT_NE(run.output.find(std::string(":\r\n") + row.message + "\r\n"), std::string::npos)
        << showBytes(run.output);
    const std::string end = "\r\n\r\nheld: SIGFPE SIGSEGV SIGBUS\r\n";
    EXPECT_TRUE(run.output.size() >= end.size() &&
                run.output.compare(run.output.size() - end.size(), end.size(), end) == 0)
        << row.command << ": " << showBytes(run.output);
  }
}

TEST(FailureAddresses, EveryAddressFitsEightDigits) {
#ifdef SANITIZED_BUILD
  GTEST_SKIP() << "the sanitizers need a dynamic link, whose start-up code lies above 32 bits";
#endif
  const RunResult run = runProgram(programPath("plumbface"), "40\n0\n90\n20\n");
  for (const std::string& address : reportAddresses(run.output)) {
    EXPECT_EQ(address.size(), 10u) << address;
    EXPECT_LT(std::stoul(address.substr(2), nullptr, 16), 0x100000000ul);
  }
}

}  // namespace

namespace {

const char* const kSitePrompts[] = {"Enter latitude      ", "Enter longitude     ",
                                    "Enter legal meridian"};
const char* const kDeclinationPrompt = "Enter declination (+ve S..W, -ve S..E)";

std::vector<std::string> promptsOf(const std::string& calculator) {
  std::vector<std::string> prompts(std::begin(kSitePrompts), std::end(kSitePrompts));
  if (calculator == "plumbface") prompts.push_back(kDeclinationPrompt);
  return prompts;
}

// The output must be the banner, the prompts up to `shownPrompts`, then a
// report with `message` and at least one chain line, and the status 217.
void expectReportAfterPrompts(const std::string& calculator, const RunResult& run,
                              std::size_t shownPrompts, const std::string& message,
                              const std::string& what) {
  ASSERT_FALSE(run.timedOut) << what;
  EXPECT_EQ(run.signal, 0) << what;
  EXPECT_EQ(run.exitStatus, 217) << what;
  std::string expected = bannerAndFirstPrompt(calculator);
  const std::vector<std::string> prompts = promptsOf(calculator);
  for (std::size_t i = 1; i < shownPrompts; ++i) expected += prompts[i] + "\r\n";
  expected +=
      "An unhandled exception occurred at 0x######## :\r\n" + message + "\r\n  0x########\r\n";
  const std::string output = maskAddresses(run.output);
  ASSERT_EQ(output.substr(0, expected.size()), expected) << what << "\n" << showBytes(output);
  std::string chain = output.substr(expected.size());
  EXPECT_TRUE(std::regex_match(chain, std::regex("(  0x########\r\n)+\r\n"))) << what << "\n"
                                                                              << showBytes(chain);
}

TEST(BadInput, EveryPromptRejectsWhatIsNotANumber) {
  for (const char* calculator : kCalculators) {
    const std::vector<std::string> prompts = promptsOf(calculator);
    for (std::size_t at = 0; at < prompts.size(); ++at) {
      std::string before;
      for (std::size_t i = 0; i < at; ++i) before += "10\n";
      for (const char* bad : {"40,5\n", "north\n", "",
                              "4\0"
                              "0\n",
                              "1e\n", "+\n"}) {
        const std::string input =
            before + std::string(bad, bad[0] == '4' && bad[1] == '\0' ? 4 : strlen(bad));
        const RunResult run = runProgram(programPath(calculator), input);
        expectReportAfterPrompts(calculator, run, at + 1, "Invalid input",
                                 std::string(calculator) + " at prompt " + std::to_string(at + 1));
      }
    }
  }
}

TEST(BadInput, EntriesTooWideForTheirFieldAreFoundAtTheNextArithmetic) {
  for (const char* calculator : kCalculators) {
    const std::size_t count = promptsOf(calculator).size();
    for (std::size_t at = 0; at < count; ++at) {
      std::string input;
      for (std::size_t i = 0; i < count; ++i)
        input += i == at ? (at == 0 ? "-2e308\n" : "1e39\n") : "10\n";
      input += "\n\n\n";
      // The next prompt is still written; after the last entry nothing is.
      const std::size_t shown = at + 1 < count ? at + 2 : count;
      expectReportAfterPrompts(calculator, runProgram(programPath(calculator), input), shown,
                               "Floating point overflow",
                               std::string(calculator) + " entry " + std::to_string(at + 1));
    }
  }
}

// Random dialogues: lines of numbers, junk, blanks and every line end, run
// through each calculator and against a small model of the reader: each
// prompt passes over separators and takes one text up to the next
// separator, which the number syntax (here a regular expression) accepts or
// not; the rest of its line is discarded.
struct Dialogue {
  std::string input;
  std::size_t failingPrompt;  // 1-based; 0 when every prompt gets a number
};

const char* const kLineEnds[] = {"\n", "\r", "\r\n"};
const char* const kNumbers[] = {"12", "-3.5", ".5e1", "+7", "40.", "-0", "1E1", "75"};

std::string randomJunk(std::mt19937& random) {
  std::string text;
  const int length = 1 + static_cast<int>(random() % 6);
  while (static_cast<int>(text.size()) < length) {
    const char c = static_cast<char>(random() & 0xFF);
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text += c;
  }
  return text;
}

Dialogue randomDialogue(std::mt19937& random, std::size_t prompts) {
  static const std::regex number("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?");
  Dialogue dialogue{"", 0};
  for (std::size_t prompt = 1; prompt <= prompts; ++prompt) {
    if (random() % 4 == 0) dialogue.input += random() % 2 ? " \t" : kLineEnds[random() % 3];
    if (random() % 10 == 0) return {dialogue.input, prompt};  // the input ends here
    const std::string text =
        random() % 3 == 0 ? randomJunk(random) : kNumbers[random() % std::size(kNumbers)];
    dialogue.input += (random() % 2 ? "" : " ") + text;
    if (random() % 3 == 0) dialogue.input += " " + randomJunk(random);  // the rest of the line
    dialogue.input += kLineEnds[random() % 3];
    if (!std::regex_match(text, number)) return {dialogue.input, prompt};
  }
  dialogue.input += "\n\n\n";
  return dialogue;
}

TEST(BadInput, RandomDialoguesEndWhereTheReaderModelSays) {
  std::mt19937 random(7);
  int failed = 0, completed = 0, failedLater = 0;
  for (const char* calculator : kCalculators) {
    const std::size_t prompts = promptsOf(calculator).size();
    for (int trial = 0; trial < 30; ++trial) {
      const Dialogue dialogue = randomDialogue(random, prompts);
      const RunResult run = runProgram(programPath(calculator), dialogue.input);
      const std::string what = std::string(calculator) + " " + showBytes(dialogue.input);
      if (dialogue.failingPrompt > 0) {
        expectReportAfterPrompts(calculator, run, dialogue.failingPrompt, "Invalid input", what);
        failed += 1;
        failedLater += dialogue.failingPrompt > 1;
      } else {
        ASSERT_FALSE(run.timedOut) << what;
        EXPECT_EQ(run.output.find("Invalid input"), std::string::npos) << what;
        EXPECT_NE(run.output.find("Design latitude:"), std::string::npos) << what;
        completed += 1;
      }
    }
  }
  // The series reaches both ends, and failures at later prompts.
  EXPECT_GT(failed, 20);
  EXPECT_GT(failedLater, 10);
  EXPECT_GT(completed, 10);
}

TEST(BadInput, MegabyteLines) {
  for (const char* calculator : kCalculators) {
    // A megabyte of digits without a line end: the latitude takes 255 of
    // them (1.1e254 fits a double), the rest is discarded with the line, and
    // the input ends at the longitude.
    const RunResult digits = runProgram(programPath(calculator), std::string(1 << 20, '1'));
    expectReportAfterPrompts(calculator, digits, 2, "Invalid input", calculator);
    // A megabyte of blanks and empty lines before the first number changes nothing.
    std::string blanks;
    while (blanks.size() < (1u << 20)) blanks += " \t\n\r\n";
    const std::string site =
        std::string(calculator) == "plumbface" ? "40\n75\n75\n20\n\n" : "40\n75\n75\n\n\n\n";
    const RunResult spaced = runProgram(programPath(calculator), blanks + site);
    const RunResult plain = runProgram(programPath(calculator), site);
    EXPECT_EQ(spaced.exitStatus, 0) << calculator;
    EXPECT_EQ(spaced.output, plain.output) << calculator;
  }
}

}  // namespace
