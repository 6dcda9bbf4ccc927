// The end of a run, straight to the system.
#include "run_end.h"

#include <unistd.h>

void endRun(int status) { _exit(status); }
