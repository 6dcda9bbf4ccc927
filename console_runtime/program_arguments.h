// The calculators' command line: none, or --help or --version alone.
//
// Contract.  A calculator runs its dialogue only when it is given no
// argument.  answerArguments is for a run that was given some: it answers
// the sole argument "--help" with a short usage and "--version" with the
// name and version, each on standard output, and gives 0; any other
// argument, or more than one, gets one line on standard error that names
// it and points to --help, nothing on standard output, and 2:
//   levelface --help        -> "Usage: levelface" ... status 0
//   levelface -x            -> "levelface: unexpected argument '-x'; try 'levelface --help'"
//                              status 2
// It gives 1 when standard output cannot take the usage or the version.
#pragma once

#include "calculator.h"

int answerArguments(Calculator calculator, int argumentCount, char** arguments);
