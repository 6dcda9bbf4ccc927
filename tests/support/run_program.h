// Runs a calculator as a child process with given input and captures what it writes.
#pragma once

#include <string>
#include <vector>

enum class InputKind { file, pipe, closed, directory };
// file: a regular file, read back into the output when the program has ended.
enum class OutputKind { pipe, packets, full, closed, file };

struct RunOptions {
  std::vector<std::string> arguments;  // after the program's own name
  InputKind input = InputKind::file;
  OutputKind output = OutputKind::pipe;
  // With InputKind::pipe: input is fed in these pieces, piece i once the
  // program has written afterOutput[i] bytes in all (0 or missing: at once);
  // whatever is left goes in when the output closes or the program ends.
  std::vector<std::string> pieces;
  std::vector<std::size_t> afterOutput;
  // Close the reading end once this many bytes have arrived (0: never).
  std::size_t closeOutputAfter = 0;
  double timeoutSeconds = 20.0;
  // Signals blocked in the mask the program inherits.
  std::vector<int> blockedSignals;
  // The file-size limit (RLIMIT_FSIZE) in bytes the program inherits (0: none).
  long fileSizeLimit = 0;
};

struct RunResult {
  std::string output;               // all bytes written
  std::string errorOutput;          // all bytes written to standard error
  std::vector<std::string> writes;  // one entry per write(2), with OutputKind::packets
  int exitStatus = -1;              // -1 when ended by a signal
  int signal = 0;
  bool timedOut = false;
};

RunResult runProgram(const std::string& path, const std::string& input,
                     const RunOptions& options = {});

// Path of a built calculator: "levelface", "levelsketch" or "plumbface".
std::string programPath(const std::string& name);

// Path of a test tool built beside the tests ("console_probe").
std::string toolPath(const std::string& name);

// Source folder of the tests (fixtures live below it).
std::string testSourceDir();

// Every "0x" followed by eight or more hex digits becomes "0x########".
std::string maskAddresses(const std::string& text);

// CR as "\r", a trailing blank before a line end as "~", for readable diffs.
std::string showBytes(const std::string& text);

// A readable account of the first difference, or "" when equal.
std::string describeDifference(const std::string& expected, const std::string& actual);

std::string readFile(const std::string& path);
