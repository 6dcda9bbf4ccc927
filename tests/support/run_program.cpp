// Child-process runner for the end-to-end tests: feeds input, collects output.
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Monotonic, so a change of the system's clock during a run neither shortens nor stretches a
// timeout.
double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int inputFromMemory(const std::string& input) {
  const int fd = memfd_create("calculator-input", 0);
  for (std::size_t done = 0; done < input.size();) {
    const ssize_t n = write(fd, input.data() + done, input.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  // The child shares this file offset: without the rewind it would start at the end and read
  // nothing.
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// Appends what the file holds, from its start, and closes it.
void appendFileContent(int descriptor, std::string& text) {
  char buffer[65536];
  ssize_t n;
  std::size_t offset = 0;
  // pread is given its own offset because the shared one stands where the writing left it; a plain
  // read would start there and miss the content.
  while ((n = pread(descriptor, buffer, sizeof buffer, static_cast<off_t>(offset))) > 0) {
    text.append(buffer, static_cast<std::size_t>(n));
    offset += static_cast<std::size_t>(n);
  }
  close(descriptor);
}

}  // namespace

// Runs a program to its end or to the timeout. The descriptors are made first and the child takes
// its own after the fork; the parent then alternates between reading output and feeding pieces,
// waits for the child, and last reads the files back. The input text is used with InputKind::file
// alone; a pipe is fed from options.pieces.
RunResult runProgram(const std::string& path, const std::string& input, const RunOptions& options) {
  int inputPipe[2] = {-1, -1};
  int outputPair[2] = {-1, -1};  // [0] ours, [1] the child's
  int childInput = -1;
  switch (options.input) {
    case InputKind::file:
      childInput = inputFromMemory(input);
      break;
    case InputKind::pipe:
      // Close-on-exec is needed here: a child that kept a copy of the writing end would never see
      // its own input end.
      if (pipe2(inputPipe, O_CLOEXEC) != 0) std::abort();
      childInput = inputPipe[0];
      break;
    case InputKind::directory:
      childInput = open("/", O_RDONLY | O_DIRECTORY);
      break;
    case InputKind::closed:
      break;
  }
  int childOutput = -1;
  switch (options.output) {
    case OutputKind::pipe:
      if (pipe2(outputPair, O_CLOEXEC) != 0) std::abort();
      childOutput = outputPair[1];
      break;
    case OutputKind::packets:
      // A packet socket keeps the boundaries of the child's writes.
      if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, outputPair) != 0) std::abort();
      std::swap(outputPair[0], outputPair[1]);
      childOutput = outputPair[1];
      break;
    case OutputKind::full:
      childOutput = open("/dev/full", O_WRONLY);
      break;
    case OutputKind::file: {
      char name[] = "/tmp/calculator-output-XXXXXX";
      childOutput = mkstemp(name);
      // The name goes at once, while the file lives on through its open descriptors, so no run
      // leaves anything in /tmp.
      unlink(name);
      break;
    }
    case OutputKind::closed:
      break;
  }
  // Standard error goes to a file of its own, read back at the end.
  const int errorFile = memfd_create("calculator-errors", MFD_CLOEXEC);
  // The file's content is read back through a descriptor of its own.
  const int outputFile =
      options.output == OutputKind::file ? fcntl(childOutput, F_DUPFD_CLOEXEC, 0) : -1;

  const pid_t child = fork();
  if (child == 0) {
    if (childInput >= 0)
      dup2(childInput, STDIN_FILENO);
    else
      close(STDIN_FILENO);
    if (childOutput >= 0)
      dup2(childOutput, STDOUT_FILENO);
    else
      close(STDOUT_FILENO);
    dup2(errorFile, STDERR_FILENO);
    // The parent ignores SIGPIPE from its first run on, and an ignored signal stays ignored across
    // exec, so the default has to be restored for the child.
    signal(SIGPIPE, SIG_DFL);
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int number : options.blockedSignals) sigaddset(&blocked, number);
    sigprocmask(SIG_SETMASK, &blocked, nullptr);
    if (options.fileSizeLimit > 0) {
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : options.arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached when execv fails, which a test sees as status 127. _exit leaves the stdio buffers
    // copied from the parent unflushed, so their text does not appear twice.
    _exit(127);
  }
  if (childInput >= 0) close(childInput);
  // For a pipe or packets childOutput is outputPair[1] itself, so the branches close it once. Were
  // it left open here, the end of the output would never be seen.
  if (outputPair[1] >= 0)
    close(outputPair[1]);
  else if (childOutput >= 0)
    close(childOutput);

  RunResult result;
  const double deadline = now() + options.timeoutSeconds;
  std::size_t nextPiece = 0;
  bool outputOpen = outputPair[0] >= 0;
  // Once the output is closed nothing more can arrive: the rest goes at once.
  auto feedPieces = [&]() {
    while (inputPipe[1] >= 0 && nextPiece < options.pieces.size()) {
      // With afterOutput {0, 10} the first piece goes at once and the second when 10 bytes of
      // output have come. A piece without an entry waits for nothing.
      const std::size_t after =
          nextPiece < options.afterOutput.size() ? options.afterOutput[nextPiece] : 0;
      if (result.output.size() < after && outputPair[0] >= 0) return;
      const std::string& piece = options.pieces[nextPiece++];
      if (write(inputPipe[1], piece.data(), piece.size()) < 0) {
        // the child has gone; its status tells the rest
      }
    }
    if (inputPipe[1] >= 0 && nextPiece >= options.pieces.size()) {
      // Closing tells the child that its input has ended; the -1 keeps later calls from using the
      // descriptor again.
      close(inputPipe[1]);
      inputPipe[1] = -1;
    }
  };
  // A write to a child that has gone must return an error, not kill the test program.
  signal(SIGPIPE, SIG_IGN);
  feedPieces();
  while (outputOpen && now() < deadline) {
    pollfd watch{outputPair[0], POLLIN, 0};
    const int ready = poll(&watch, 1, 50);
    if (ready <= 0) continue;
    char buffer[65536];
    const ssize_t n = read(outputPair[0], buffer, sizeof buffer);
    if (n <= 0) {
      outputOpen = false;
      break;
    }
    result.output.append(buffer, static_cast<std::size_t>(n));
    if (options.output == OutputKind::packets)
      result.writes.emplace_back(buffer, static_cast<std::size_t>(n));
    // Plays a reader that leaves early, so that the child's next write meets a broken pipe. The
    // count is checked after a whole read, so the output may hold more than it asks.
    if (options.closeOutputAfter > 0 && result.output.size() >= options.closeOutputAfter) {
      close(outputPair[0]);
      outputPair[0] = -1;
      outputOpen = false;
      break;
    }
    feedPieces();
  }
  feedPieces();
  // A child still reading must see the end of its input before the wait below, or it would sit
  // there until the deadline.
  if (inputPipe[1] >= 0) close(inputPipe[1]);
  int status = 0;
  for (;;) {
    // A child can outlive its output, so this wait polls against the same deadline. SIGKILL works
    // even on a child started with blocked signals, and the second waitpid reaps it.
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (now() >= deadline) {
      result.timedOut = true;
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    usleep(2000);
  }
  if (outputPair[0] >= 0) close(outputPair[0]);
  appendFileContent(errorFile, result.errorOutput);
  if (outputFile >= 0) appendFileContent(outputFile, result.output);
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::string programPath(const std::string& name) {
  return std::string(CALCULATOR_BUILD_DIR) + "/" + name + "/" + name;
}

std::string toolPath(const std::string& name) {
  return std::string(CALCULATOR_BUILD_DIR) + "/tests/" + name;
}

std::string testSourceDir() { return TEST_SOURCE_DIR; }

// Lets outputs of different runs be compared: 0x7FFE1234ABCD becomes 0x########, while the short
// 0x1F stays, as do lower-case digits.
std::string maskAddresses(const std::string& text) {
  static const std::regex address("0x[0-9A-F]{8,16}");
  return std::regex_replace(text, address, "0x########");
}

// Of several blanks before a line end or the end of the text, the last one alone becomes ~; line
// feeds pass through unchanged.
std::string showBytes(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool lineEndNext = i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n');
    if (c == '\r')
      shown += "\\r";
    else if (c == ' ' && (lineEndNext || i + 1 == text.size()))
      shown += '~';
    else if (c == '\t')
      shown += "\\t";
    else
      shown += c;
  }
  return shown;
}

std::string describeDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  // Searching back from at - 1 keeps a difference at a line feed on the line which that feed ends.
  // With "ab", line feed, "cd" against "ab", line feed, "cx", at is 4, from is 3 and the line is
  // 2.
  const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  const int line = static_cast<int>(std::count(expected.begin(),
                                               expected.begin() + static_cast<long>(from), '\n')) +
                   1;
  auto lineOf = [from](const std::string& text) {
    if (from >= text.size()) return std::string("<end of output>");
    const std::size_t end = text.find('\n', from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from + 1);
  };
  std::ostringstream out;
  out << "first difference at byte " << at << ", line " << line
      << " (CR shown as \\r, trailing blank as ~)\n"
      << "  expected: " << showBytes(lineOf(expected)) << "\n"
      << "  actual:   " << showBytes(lineOf(actual)) << "\n"
      << "expected " << expected.size() << " bytes, actual " << actual.size() << " bytes";
  return out.str();
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, the
// same as an empty file.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}
