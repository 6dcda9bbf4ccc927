// The end of a run: the one place the calculators' library ends the process.
#pragma once

// Ends the process at once with status, without running exit handlers.  A
// harness that runs many inputs in one process supplies its own definition.
[[noreturn]] void endRun(int status);
