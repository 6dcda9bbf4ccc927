// Program ends: the usage error's two lines, and standard output written whole or reported.
#include "program_ends.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "descriptor_writes.h"
#include "exit_status.h"

int refuseUsage(const char* program, const std::string& message) {
  // The message goes in through %s, so a percent sign in a quoted argument is printed as it
  // stands.
  fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program, message.c_str(), program);
  return kExitUsage;
}

// Copies strerror's words, so a later strerror call cannot change the result.
std::string standardOutputProblem(int error) {
  return std::string("cannot write standard output: ") + strerror(error);
}

int writeStandardOutput(const char* program, const std::string& text) {
  if (writeAll(STDOUT_FILENO, text.data(), text.size())) return kExitDone;
  // errno is read as the arguments are formed, before fprintf can overwrite it.
  fprintf(stderr, "%s: %s\n", program, standardOutputProblem(errno).c_str());
  return kExitWriteFailed;
}
