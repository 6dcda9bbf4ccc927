// Fault signals: the set the traps install and the failure paths hold back.
#include "fault_signals.h"

void faultSignals(sigset_t& set) {
  sigemptyset(&set);
  sigaddset(&set, SIGFPE);
  sigaddset(&set, SIGSEGV);
  sigaddset(&set, SIGBUS);
}
