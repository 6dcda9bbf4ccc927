// The signals a fault arrives by: SIGFPE, SIGSEGV and SIGBUS.
#pragma once

#include <signal.h>

void faultSignals(sigset_t& set);
