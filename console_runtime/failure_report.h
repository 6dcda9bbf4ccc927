// Failure reports: the run errors, their messages, the report and exit status 217.
//
// Contract.  A failure carries a run error number, a failure address and the
// chain of return addresses of the routines active at the failure.  Its report
// goes to standard output through a buffer of its own, one write per line:
//
//   An unhandled exception occurred at 0x004018A6 :
//   Invalid input
//     0x004018A6
//     0x004068D4
//   (empty line)
//
// with CR LF line ends, after which the run ends with exit status 217
// (kExitFailureReport).  A
// report that standard output cannot take is dropped; the run still ends.
#pragma once

#include <cstdint>

constexpr int kMaxChainLines = 257;
constexpr int kConsoleChainLines = 9;  // when standard output is a character device

// Run error numbers.
constexpr int kFileNotFound = 2;
constexpr int kInvalidFilename = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kInvalidFileHandle = 6;
constexpr int kInvalidDrive = 15;
constexpr int kReadPastEnd = 100;
constexpr int kDiskFull = 101;
constexpr int kFileNotAssigned = 102;
constexpr int kFileNotOpen = 103;
constexpr int kNotOpenForInput = 104;
constexpr int kNotOpenForOutput = 105;
constexpr int kInvalidInput = 106;
constexpr int kDivisionByZero = 200;
constexpr int kFloatingOverflow = 205;
constexpr int kInvalidFloatingOperation = 207;
constexpr int kAccessViolation = 216;
// arcsine's own argument check, outside the numbered list.
constexpr int kInvalidArgument = -1;

struct Failure {
  int errorNumber;
  std::uintptr_t address;
  std::uintptr_t chain[kMaxChainLines];
  int chainLength;
};

constexpr int kMaxReportLength = 5 * 64 + kMaxChainLines * 24;

struct ReportText {
  char bytes[kMaxReportLength];
  int length;
};

// The run error for a system error number: 19 to 31 are raised by 131, and 32
// becomes 5; others stay as they are.
int runErrorForSystemError(int systemError);

constexpr int kMaxMessageLength = 63;

struct RunErrorText {
  char text[kMaxMessageLength + 1];  // NUL-terminated
};

// The message line: "Division by zero" for 200, "Unknown Run-Time error : 109"
// for a number the table does not hold.
RunErrorText describeRunError(int errorNumber);

// The whole report, line ends included.
void composeReport(const Failure& failure, ReportText& report);

// How many chain lines standard output may show: 9 for a character device,
// 257 otherwise.
int chainLineLimit();

// Writes the report line by line and ends the run with status 217.
[[noreturn]] void endRunWithReport(const Failure& failure);

// An input or output error found by a console check.  Like every failure that
// the main routine meets in its own steps, it is reported at the address in
// the main routine after the call in progress, with one chain line.
[[noreturn]] void failInputOutput(int errorNumber);

// arcsine's argument check: the message "Invalid argument", the address of
// the caller's failure path, and no chain.
[[noreturn]] void failInvalidArgument();
