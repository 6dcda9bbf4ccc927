// Temporary removal: the temporary file's name kept for a signal handler that removes it.
#include "temporary_removal.h"

#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The signals whose default action ends the process and that come from
// outside it, but the real-time ones (numbered at run time, SIGRTMIN to
// SIGRTMAX).
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1,
                                  SIGUSR2, SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF,
                                  SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};

// The one piece of state a signal handler can read: the name, prepared
// before the handler may need it, and whether the file still bears it.
char gTemporaryName[PATH_MAX];
volatile sig_atomic_t gTemporaryStands = 0;
bool gHandlersInstalled = false;
// ignoreBrokenPipe found PIPE not ignored: it ends the run while a
// temporary file stands, and is ignored otherwise.
bool gPipeEndsTemporary = false;

template <typename Visit>
void forEachEndingSignal(Visit visit) {
  for (const int signal : kEndingSignals) visit(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) visit(signal);
}

sigset_t endingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  forEachEndingSignal([&signals](int signal) { sigaddset(&signals, signal); });
  return signals;
}

// Only async-signal-safe calls: unlink, sigaction, raise, sigprocmask.  The
// other ending signals are held off while it runs (its mask), and the
// raised one, at its default action, ends the run as soon as it is let in.
extern "C" void removeAndEnd(int signal) {
  if (gTemporaryStands != 0) {
    unlink(gTemporaryName);
    gTemporaryStands = 0;
  }
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, signal);
  raise(signal);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);
}

struct sigaction removingAction() {
  struct sigaction action {};
  action.sa_handler = removeAndEnd;
  action.sa_mask = endingSignals();
  return action;
}

void setBrokenPipeAction(bool removing) {
  if (!gPipeEndsTemporary) return;
  struct sigaction action = removingAction();
  if (!removing) {
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
  }
  sigaction(SIGPIPE, &action, nullptr);
}

// Each ending signal that is not ignored (PIPE is, after ignoreBrokenPipe)
// gets the handler for the rest of the run.
void installHandlers() {
  if (gHandlersInstalled) return;
  gHandlersInstalled = true;
  const struct sigaction action = removingAction();
  forEachEndingSignal([&action](int signal) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
    sigaction(signal, &action, nullptr);
  });
}

// Holds the ending signals off for the life of the object.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t signals = endingSignals();
    sigprocmask(SIG_BLOCK, &signals, &previous_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

int createRemovableTemporary(std::string& name) {
  if (name.size() >= sizeof gTemporaryName) {
    errno = ENAMETOOLONG;
    return -1;
  }
  installHandlers();
  const SignalsHeld held;
  memcpy(gTemporaryName, name.c_str(), name.size() + 1);
  const int descriptor = mkstemp(gTemporaryName);
  if (descriptor < 0) return -1;
  gTemporaryStands = 1;
  setBrokenPipeAction(true);
  name = gTemporaryName;
  return descriptor;
}

bool renameTemporaryOver(const char* target) {
  const SignalsHeld held;
  if (rename(gTemporaryName, target) != 0) return false;
  gTemporaryStands = 0;
  setBrokenPipeAction(false);
  return true;
}

void removeTemporary() {
  const int failure = errno;
  const SignalsHeld held;
  setBrokenPipeAction(false);
  unlink(gTemporaryName);
  gTemporaryStands = 0;
  errno = failure;
}

void ignoreBrokenPipe() {
  struct sigaction ignoring {};
  ignoring.sa_handler = SIG_IGN;
  sigemptyset(&ignoring.sa_mask);
  struct sigaction previous {};
  if (sigaction(SIGPIPE, &ignoring, &previous) != 0) return;
  gPipeEndsTemporary = previous.sa_handler != SIG_IGN;
}
