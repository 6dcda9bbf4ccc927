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

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The one piece of state a signal handler can read: the name, prepared
// before the handler may need it, and whether the file still bears it.
char gTemporaryName[PATH_MAX];
volatile sig_atomic_t gTemporaryStands = 0;
bool gHandlersInstalled = false;

sigset_t endingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : kEndingSignals) sigaddset(&signals, signal);
  return signals;
}

// Only async-signal-safe calls: unlink, sigaction, raise.  The raised
// signal is held until the handler returns, then ends the run by default.
extern "C" void removeAndEnd(int signal) {
  if (gTemporaryStands != 0) unlink(gTemporaryName);
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
  raise(signal);
}

void installHandlers() {
  if (gHandlersInstalled) return;
  gHandlersInstalled = true;
  struct sigaction action {};
  action.sa_handler = removeAndEnd;
  action.sa_mask = endingSignals();
  for (const int signal : kEndingSignals) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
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
  name = gTemporaryName;
  return descriptor;
}

bool renameTemporaryOver(const char* target) {
  const SignalsHeld held;
  if (rename(gTemporaryName, target) != 0) return false;
  gTemporaryStands = 0;
  return true;
}

void removeTemporary() {
  const int failure = errno;
  const SignalsHeld held;
  unlink(gTemporaryName);
  gTemporaryStands = 0;
  errno = failure;
}
