// How the programs that are not calculators end a run: a usage error, or a text on standard output.
//
// Contract.  Both write to standard error only on failure and give the exit
// status to return from main (exit_status.h):
//   refuseUsage(program, message): "PROGRAM: MESSAGE" and the GNU tools'
//     second line, "Try 'PROGRAM --help'.", on standard error; kExitUsage.
//       ("dialplate", "missing --latitude")
//         -> "dialplate: missing --latitude\nTry 'dialplate --help'.\n", 2
//   writeStandardOutput(program, text): the whole text on standard output
//     (writeAll, descriptor_writes.h); kExitDone, or kExitWriteFailed after
//     "PROGRAM: cannot write standard output: REASON" on standard error
//     (REASON strerror's, "Broken pipe" for a reader gone with SIGPIPE
//     ignored).
// A report that standard error cannot take is lost: there is nowhere else
// to say it.
#pragma once

#include <string>

int refuseUsage(const char* program, const std::string& message);

int writeStandardOutput(const char* program, const std::string& text);

// The reason writeStandardOutput gives: "cannot write standard output: " and strerror's words.
std::string standardOutputProblem(int error);
