// Failure reports: messages, the report's text, its writing and the exit.
#include "failure_report.h"

#include <sys/stat.h>
#include <unistd.h>

#include "descriptor_writes.h"
#include "exit_status.h"
#include "fault_signals.h"
#include "routine_chain.h"
#include "run_end.h"
#include "text_fields.h"

namespace {

constexpr int kAddressDigits = 8;
constexpr int kMinimumErrorDigits = 3;

struct RunErrorMessage {
  int errorNumber;
  const char* message;
};

constexpr RunErrorMessage kMessages[] = {
    {kFileNotFound, "File not found"},
    {kInvalidFilename, "Invalid filename"},
    {kTooManyOpenFiles, "Too many open files"},
    {kAccessDenied, "Access denied"},
    {kInvalidFileHandle, "Invalid file handle"},
    {kInvalidDrive, "Invalid drive specified"},
    {kReadPastEnd, "Read past end of file"},
    {kDiskFull, "Disk Full"},
    {kFileNotAssigned, "File not assigned"},
    {kFileNotOpen, "File not open"},
    {kNotOpenForInput, "File not open for input"},
    {kNotOpenForOutput, "File not open for output"},
    {kInvalidInput, "Invalid input"},
    {kDivisionByZero, "Division by zero"},
    {kFloatingOverflow, "Floating point overflow"},
    {kInvalidFloatingOperation, "Invalid floating point operation"},
    {kAccessViolation, "Access violation"},
    {kInvalidArgument, "Invalid argument"},
};

// Appends what fits of text to the message.
void appendToMessage(RunErrorText& message, int& length, const char* text) {
  for (; *text != '\0' && length < kMaxMessageLength; ++text) message.text[length++] = *text;
  message.text[length] = '\0';
}

void append(ReportText& report, const char* text) {
  for (; *text != '\0' && report.length < kMaxReportLength; ++text) {
    report.bytes[report.length++] = *text;
  }
}

void appendLineEnd(ReportText& report) { append(report, "\r\n"); }

// Upper-case hexadecimal, at least 8 digits.
void appendAddress(ReportText& report, std::uintptr_t address) {
  char digits[2 * sizeof address + 1];
  int count = 0;
  do {
    digits[count++] = "0123456789ABCDEF"[address & 0xF];
    address >>= 4;
  } while (address != 0);
  while (count < kAddressDigits) digits[count++] = '0';
  char text[sizeof digits + 1];
  for (int i = 0; i < count; ++i) text[i] = digits[count - 1 - i];
  text[count] = '\0';
  append(report, "0x");
  append(report, text);
}

// Writes each line at once; a line that cannot be written ends the report.
void writeReportLines(const ReportText& report) {
  int lineStart = 0;
  for (int i = 0; i < report.length; ++i) {
    if (report.bytes[i] != '\n') continue;
    const std::size_t size = static_cast<std::size_t>(i + 1 - lineStart);
    if (!writeOnce(STDOUT_FILENO, report.bytes + lineStart, size)) return;
    lineStart = i + 1;
  }
}

// No arithmetic fault can arise on a failure path, so a fault signal there
// comes from outside; held back, it cannot interrupt the unwinder half way
// through building its tables, and one report is always written whole.
void holdFaultSignals() {
  sigset_t faults;
  faultSignals(faults);
  sigprocmask(SIG_BLOCK, &faults, nullptr);
}

}  // namespace

int runErrorForSystemError(int systemError) {
  constexpr int kRaisedLow = 19, kRaisedHigh = 31, kRaise = 131, kBrokenPipe = 32;
  if (systemError >= kRaisedLow && systemError <= kRaisedHigh) return systemError + kRaise;
  if (systemError == kBrokenPipe) return kAccessDenied;
  return systemError;
}

RunErrorText describeRunError(int errorNumber) {
  RunErrorText message{};
  int length = 0;
  for (const RunErrorMessage& entry : kMessages) {
    if (entry.errorNumber == errorNumber) {
      appendToMessage(message, length, entry.message);
      return message;
    }
  }
  appendToMessage(message, length, "Unknown Run-Time error : ");
  char digits[1 + kMaxDecimalDigits + 1] = {};
  int count = 0;
  if (errorNumber < 0) digits[count++] = '-';
  const unsigned magnitude = errorNumber < 0 ? 0u - static_cast<unsigned>(errorNumber)
                                             : static_cast<unsigned>(errorNumber);
  count += decimalDigits(magnitude, kMinimumErrorDigits, digits + count);
  digits[count] = '\0';
  appendToMessage(message, length, digits);
  return message;
}

void composeReport(const Failure& failure, ReportText& report) {
  report.length = 0;
  append(report, "An unhandled exception occurred at ");
  appendAddress(report, failure.address);
  append(report, " :");
  appendLineEnd(report);
  append(report, describeRunError(failure.errorNumber).text);
  appendLineEnd(report);
  append(report, "  ");
  appendAddress(report, failure.address);
  appendLineEnd(report);
  for (int i = 0; i < failure.chainLength; ++i) {
    append(report, "  ");
    appendAddress(report, failure.chain[i]);
    appendLineEnd(report);
  }
  appendLineEnd(report);
}

int chainLineLimit() {
  struct stat status {};
  if (fstat(STDOUT_FILENO, &status) == 0 && S_ISCHR(status.st_mode)) return kConsoleChainLines;
  return kMaxChainLines;
}

void endRunWithReport(const Failure& failure) {
  ReportText report;
  composeReport(failure, report);
  writeReportLines(report);
  endRun(kExitFailureReport);
}

void failInputOutput(int errorNumber) {
  holdFaultSignals();
  Failure failure{};
  failure.errorNumber = errorNumber;
  failure.address = collectMainChain(failure.chain, chainLineLimit(), failure.chainLength);
  endRunWithReport(failure);
}

void failInvalidArgument() {
  holdFaultSignals();
  Failure failure{};
  failure.errorNumber = kInvalidArgument;
  // The call into this routine is the last instruction of the caller's
  // failure path; one byte back from its return address still lies inside
  // the caller, where a return address past a final call would not.
  failure.address = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)) - 1;
  endRunWithReport(failure);
}
