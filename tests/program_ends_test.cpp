// Unit tables for program_ends: a usage error's two lines, and standard output written whole
// or reported, each with its exit status.
#include "program_ends.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "exit_status.h"

namespace {

// What a descriptor received while a call ran with it put in place of
// another (standard output or error), the other put back after.
class Capture {
 public:
  explicit Capture(int target) : target_(target), file_(tmpfile()), saved_(dup(target)) {
    fflush(nullptr);
    dup2(fileno(file_), target_);
  }
  ~Capture() { fclose(file_); }
  std::string taken() {
    fflush(nullptr);
    dup2(saved_, target_);
    close(saved_);
    std::string text;
    rewind(file_);
    for (int c = fgetc(file_); c != EOF; c = fgetc(file_)) text += static_cast<char>(c);
    return text;
  }

 private:
  int target_;
  FILE* file_;
  int saved_;
};

struct UsageRow {
  const char* program;
  const char* message;
  const char* expected;
};

// The header's example first.
const UsageRow kUsageRows[] = {
    {"dialplate", "missing --latitude", "dialplate: missing --latitude\nTry 'dialplate --help'.\n"},
    {"declinometer", "--latitude: '91' is beyond -90..90",
     "declinometer: --latitude: '91' is beyond -90..90\nTry 'declinometer --help'.\n"},
    {"dialplate", "", "dialplate: \nTry 'dialplate --help'.\n"},
};

TEST(ProgramEnds, UsageErrorsTwoLines) {
  for (const UsageRow& row : kUsageRows) {
    Capture error(STDERR_FILENO);
    Capture output(STDOUT_FILENO);
    const int status = refuseUsage(row.program, row.message);
    const std::string printed = output.taken();
    EXPECT_EQ(error.taken(), row.expected);
    EXPECT_EQ(printed, "");
    EXPECT_EQ(status, kExitUsage);
    EXPECT_EQ(kExitUsage, 2);
  }
}

TEST(ProgramEnds, StandardOutputWrittenWhole) {
  // Larger than a pipe's buffer and a stdio buffer, with bytes of every value.
  std::string text;
  for (int i = 0; i < 200000; ++i) text += static_cast<char>(i % 256);
  for (const std::string& written : {std::string("dialplate 1.0\n"), text, std::string()}) {
    Capture error(STDERR_FILENO);
    Capture output(STDOUT_FILENO);
    const int status = writeStandardOutput("dialplate", written);
    EXPECT_EQ(output.taken(), written);
    EXPECT_EQ(error.taken(), "");
    EXPECT_EQ(status, kExitDone);
  }
}

struct FailureRow {
  int error;
  const char* reason;
};

const FailureRow kFailureRows[] = {
    {EPIPE, "cannot write standard output: Broken pipe"},
    {ENOSPC, "cannot write standard output: No space left on device"},
    {EBADF, "cannot write standard output: Bad file descriptor"}};

TEST(ProgramEnds, ReasonsInStrerrorsWords) {
  for (const FailureRow& row : kFailureRows) {
    EXPECT_EQ(standardOutputProblem(row.error), row.reason);
  }
}

// A reader gone (SIGPIPE ignored, as the programs ignore it) and a full
// device: the write is reported, with the status of a write that failed.
TEST(ProgramEnds, StandardOutputFailureReported) {
  void (*previous)(int) = signal(SIGPIPE, SIG_IGN);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const std::pair<int, const char*> targets[] = {
      {ends[1], "dialplate: cannot write standard output: Broken pipe\n"},
      {full, "dialplate: cannot write standard output: No space left on device\n"}};
  for (const auto& [descriptor, expected] : targets) {
    Capture error(STDERR_FILENO);
    fflush(nullptr);
    const int saved = dup(STDOUT_FILENO);
    dup2(descriptor, STDOUT_FILENO);
    const int status = writeStandardOutput("dialplate", "a template\n");
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_EQ(error.taken(), expected);
    EXPECT_EQ(status, kExitWriteFailed);
    EXPECT_EQ(kExitWriteFailed, 1);
  }
  close(ends[1]);
  close(full);
  signal(SIGPIPE, previous);
}

}  // namespace
