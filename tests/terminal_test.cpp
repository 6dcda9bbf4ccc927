// A run on a real terminal: each prompt is on the screen before the program reads.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "support/run_program.h"

namespace {

constexpr char kEndOfInput = 4;  // Ctrl-D

struct Terminal {
  int master = -1;
  pid_t child = -1;
  std::string screen;  // everything the program has shown
};

// argument, when not null, is the program's one command-line argument.
Terminal startOnTerminal(const std::string& program, const char* argument = nullptr) {
  termios mode{};
  cfmakeraw(&mode);
  mode.c_lflag |= ICANON;  // a read returns one typed line, as on a console
  mode.c_iflag |= ICRNL;
  mode.c_cc[VEOF] = kEndOfInput;
  Terminal terminal;
  terminal.child = forkpty(&terminal.master, nullptr, &mode, nullptr);
  if (terminal.child == 0) {
    execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  return terminal;
}

// Reads what the program shows until `text` has appeared, or a few seconds pass.
bool showsWithin(Terminal& terminal, const std::string& text) {
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    if (terminal.screen.find(text) != std::string::npos) return true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec - start.tv_sec > 5) return false;
    pollfd watch{terminal.master, POLLIN, 0};
    if (poll(&watch, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(terminal.master, buffer, sizeof buffer);
    if (n <= 0) return terminal.screen.find(text) != std::string::npos;
    terminal.screen.append(buffer, static_cast<std::size_t>(n));
  }
}

// True when the program is still running (waiting for input) after a pause.
bool stillWaiting(const Terminal& terminal) {
  usleep(200 * 1000);
  int status = 0;
  return waitpid(terminal.child, &status, WNOHANG) == 0;
}

void type(const Terminal& terminal, const std::string& line) {
  ASSERT_EQ(write(terminal.master, line.data(), line.size()), static_cast<ssize_t>(line.size()));
}

int finish(Terminal& terminal) {
  int status = 0;
  // The screen is drained without blocking, so a program that still waits
  // is killed after a few seconds instead of hanging the test.
  for (int i = 0; i < 100 && waitpid(terminal.child, &status, WNOHANG) == 0; ++i) {
    pollfd watch{terminal.master, POLLIN, 0};
    char buffer[4096];
    while (poll(&watch, 1, 50) > 0 && read(terminal.master, buffer, sizeof buffer) > 0) {
    }
  }
  if (waitpid(terminal.child, &status, WNOHANG) == 0) {
    kill(terminal.child, SIGKILL);
    waitpid(terminal.child, &status, 0);
  }
  close(terminal.master);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each (what the screen shows, what is then typed): the text must be there,
// and the program waiting, before anything is typed.
struct Step {
  const char* shown;
  const char* typed;
};

// lastShown, when not null, must appear after the last step, before the end.
template <std::size_t count>
void runDialogue(const char* calculator, const Step (&steps)[count],
                 const char* lastShown = nullptr) {
  Terminal terminal = startOnTerminal(programPath(calculator));
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_TRUE(showsWithin(terminal, steps[i].shown))
        << calculator << ": no '" << steps[i].shown << "'";
    EXPECT_TRUE(stillWaiting(terminal))
        << calculator << " did not wait after '" << steps[i].shown << "'";
    type(terminal, steps[i].typed);
  }
  if (lastShown != nullptr) {
    EXPECT_TRUE(showsWithin(terminal, lastShown)) << calculator;
  }
  EXPECT_EQ(finish(terminal), 0) << calculator;
}

TEST(Terminal, LevelfaceShowsEachPromptAndPauseBeforeReading) {
  const Step steps[] = {
      {"Enter latitude      \r\n", "40\n"},
      {"Enter longitude     \r\n", "122\n"},
      {"Enter legal meridian\r\n", "120\n"},
      {"Uncorrected hour line angles  (hit enter)\r\n", "\n"},
      {"Corrected hour line angles  (hit enter)\r\n", "\n"},
      {"*** END ***\r\n", "\n"},
  };
  runDialogue("levelface", steps);
}

TEST(Terminal, PlumbfaceAsksTheDeclinationAfterTheSite) {
  const Step steps[] = {
      {"Enter latitude      \r\n", "40\n"},
      {"Enter longitude     \r\n", "75\n"},
      {"Enter legal meridian\r\n", "75\n"},
      {"Enter declination (+ve S..W, -ve S..E)\r\n", "20\n"},
      {"*** END ***\r\n", "\n"},
  };
  runDialogue("plumbface", steps);
}

TEST(Terminal, LevelsketchWaitsAfterItsHeadingAndAtTheEnd) {
  const Step steps[] = {
      {"Enter latitude      \r\n", "40\n"},
      {"Enter longitude     \r\n", "75\n"},
      {"Enter legal meridian\r\n", "75\n"},
      {"Corrected hour line angles  (hit enter)\r\n", "\n"},
      {"Aspect ratio used was:   1.49\r\n", "\n"},
  };
  runDialogue("levelsketch", steps);
}

// One Ctrl-D ends the input for the rest of the run: no second one is needed,
// and nothing typed after it is read.
TEST(Terminal, OneEndOfInputAtAPromptIsInvalidInput) {
  Terminal terminal = startOnTerminal(programPath("levelface"));
  ASSERT_TRUE(showsWithin(terminal, "Enter latitude      \r\n"));
  type(terminal, std::string(1, kEndOfInput));
  EXPECT_TRUE(showsWithin(terminal, "\r\nInvalid input\r\n"));
  EXPECT_EQ(finish(terminal), 217);
}

TEST(Terminal, OneEndOfInputAtAPauseLetsEveryLaterWaitReturn) {
  const Step steps[] = {
      {"Enter latitude      \r\n", "40\n"},
      {"Enter longitude     \r\n", "122\n"},
      {"Enter legal meridian\r\n", "120\n"},
      {"Uncorrected hour line angles  (hit enter)\r\n", "\x04"},  // Ctrl-D
  };
  runDialogue("levelface", steps, "*** END ***\r\n");
}

TEST(Terminal, BlankLinesKeepThePromptWaiting) {
  Terminal terminal = startOnTerminal(programPath("levelface"));
  ASSERT_TRUE(showsWithin(terminal, "Enter latitude      \r\n"));
  type(terminal, "\n");
  type(terminal, "   \t\n");
  EXPECT_TRUE(stillWaiting(terminal));
  EXPECT_EQ(terminal.screen.find("Enter longitude"), std::string::npos);
  type(terminal, "40\n");
  EXPECT_TRUE(showsWithin(terminal, "Enter longitude     \r\n"));
  kill(terminal.child, SIGKILL);
  finish(terminal);
}

}  // namespace

namespace {

int chainLines(const std::string& output) {
  int lines = 0;
  for (std::size_t at = output.find("\r\n  0x"); at != std::string::npos;
       at = output.find("\r\n  0x", at + 1)) {
    lines += 1;
  }
  return lines - 1;  // the first is the repeated failure address
}

TEST(Terminal, ChainOfRoutinesIsCutToNineLinesOnAConsole) {
  Terminal terminal = startOnTerminal(toolPath("console_probe"), "d");
  ASSERT_TRUE(showsWithin(terminal, "\r\n\r\n"));
  EXPECT_NE(terminal.screen.find("Division by zero\r\n"), std::string::npos);
  EXPECT_EQ(chainLines(terminal.screen), 9);
  EXPECT_EQ(finish(terminal), 217);
}

TEST(Terminal, ChainOfRoutinesHoldsUpTo257LinesElsewhere) {
  RunOptions options;
  options.arguments = {"d"};
  const RunResult run = runProgram(toolPath("console_probe"), "", options);
  EXPECT_EQ(run.exitStatus, 217);
  EXPECT_EQ(chainLines(run.output), 257);
}

}  // namespace
