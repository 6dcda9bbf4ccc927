// Fault traps: x87 and SSE control words, and the handler that reports faults.
#include "fault_traps.h"

#include <signal.h>
#include <ucontext.h>

#include <cstdint>

#include "descriptor_writes.h"
#include "extended_arithmetic.h"
#include "failure_report.h"
#include "fault_signals.h"
#include "routine_chain.h"

namespace {

int runErrorForSignal(int signalNumber, int code) {
  if (signalNumber != SIGFPE) return kAccessViolation;
  switch (code) {
    case FPE_INTDIV:
    case FPE_FLTDIV:
      return kDivisionByZero;
    case FPE_FLTOVF:
      return kFloatingOverflow;
    default:
      return kInvalidFloatingOperation;
  }
}

void reportFault(int signalNumber, siginfo_t* info, void* context) {
  Failure failure{};
  failure.errorNumber = runErrorForSignal(signalNumber, info->si_code);
  const auto* machine = static_cast<const ucontext_t*>(context);
  failure.address = static_cast<std::uintptr_t>(machine->uc_mcontext.gregs[REG_RIP]);
  failure.chainLength = collectFaultChain(failure.chain, chainLineLimit());
  endRunWithReport(failure);
}

void installHandler(int signalNumber) {
  struct sigaction action {};
  action.sa_sigaction = reportFault;
  action.sa_flags = SA_SIGINFO;
  // While one report is built no second fault signal may enter the handler:
  // the unwinder it calls is not reentrant.
  faultSignals(action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void armFaultTraps() {
  useExtendedArithmetic(true);
  installHandler(SIGFPE);
  installHandler(SIGSEGV);
  installHandler(SIGBUS);
  // A parent may have started the run with them blocked; a blocked trap
  // would kill the run without its report.
  sigset_t faults;
  faultSignals(faults);
  sigprocmask(SIG_UNBLOCK, &faults, nullptr);
  // A closed output or a file-size limit is a write error, not a death.
  signal(SIGPIPE, SIG_IGN);
  ignoreFileSizeSignal();
}
