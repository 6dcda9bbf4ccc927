// A test driver whose failure paths end through its own endRun, which shows
// the signals held back at that point.  Its argument names the failure:
//   i  readNumber on standard input (an empty input gives "Invalid input")
//   a  the "Invalid argument" check
//   z  a division by zero, reported by the fault handler
// After the report comes the line "held:" with the fault signals blocked at
// the end of the failure path ("held: SIGFPE SIGSEGV SIGBUS" when all are).
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "console.h"
#include "failure_report.h"
#include "fault_signals.h"
#include "fault_traps.h"
#include "run_end.h"

namespace {

void writeRaw(const char* text) {
  if (write(STDOUT_FILENO, text, strlen(text)) < 0) _exit(1);
}

[[gnu::noinline]] long double divide(long double dividend, long double divisor) {
  return dividend / divisor;
}

}  // namespace

void endRun(int status) {
  sigset_t blocked;
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  writeRaw("held:");
  const struct {
    int number;
    const char* name;
  } signals[] = {{SIGFPE, " SIGFPE"}, {SIGSEGV, " SIGSEGV"}, {SIGBUS, " SIGBUS"}};
  for (const auto& entry : signals) {
    if (sigismember(&blocked, entry.number)) writeRaw(entry.name);
  }
  writeRaw("\r\n");
  _exit(status);
}

int main(int argumentCount, char** arguments) {
  armFaultTraps();
  const char command = argumentCount > 1 ? arguments[1][0] : '\0';
  long double value = 0.0L;
  if (command == 'i') value = readNumber();
  if (command == 'a') failInvalidArgument();
  // A zero the compiler cannot see, so the division happens at run time.
  volatile long double zero = 0.0L;
  if (command == 'z') value = divide(1.0L, zero);
  writeReal(value + 1.0L, Precision::extendedWidth);
  endLine();
  return 0;
}
