// Fault traps: x87 and SSE control words, and the handler that reports faults.
#include "fault_traps.h"

#include <fenv.h>
#include <fpu_control.h>
#include <signal.h>
#include <ucontext.h>

#include <cstdint>

#include "failure_report.h"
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

// Extended precision and rounding to nearest; the three faults trapped or masked.
void setFloatingPointControl(bool trapFaults) {
  // Flags raised before the traps are armed must not fire on arming.
  feclearexcept(FE_ALL_EXCEPT);
  fpu_control_t control;
  _FPU_GETCW(control);
  control &= ~(_FPU_EXTENDED | _FPU_RC_ZERO);  // clear precision and rounding fields
  control |= _FPU_EXTENDED | _FPU_RC_NEAREST;
  control |= _FPU_MASK_UM | _FPU_MASK_DM | _FPU_MASK_PM;
  if (trapFaults) {
    control &= ~(_FPU_MASK_IM | _FPU_MASK_ZM | _FPU_MASK_OM);
  } else {
    control |= _FPU_MASK_IM | _FPU_MASK_ZM | _FPU_MASK_OM;
  }
  _FPU_SETCW(control);
  fesetround(FE_TONEAREST);
  // The SSE unit traps alike, should any single or double arithmetic occur.
  if (trapFaults) feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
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
  setFloatingPointControl(true);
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
  signal(SIGXFSZ, SIG_IGN);
}

void useExtendedArithmetic() { setFloatingPointControl(false); }

void faultSignals(sigset_t& set) {
  sigemptyset(&set);
  sigaddset(&set, SIGFPE);
  sigaddset(&set, SIGSEGV);
  sigaddset(&set, SIGBUS);
}
