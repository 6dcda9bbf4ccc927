// Program arguments: the usage, the version and the refusal of anything else.
#include "program_arguments.h"

#include <unistd.h>

#include <cstring>

#include "descriptor_writes.h"
#include "exit_status.h"

namespace {

constexpr const char* kVersion = SUNDIAL_VERSION;  // debian/changelog's, through the build
constexpr std::size_t kPieceBufferSize = 1024;

// The signs of the site's answers, which every calculator asks for.
constexpr const char* kSiteSigns =
    "Signs: latitude positive north; longitude and legal meridian positive WEST\n"
    "of Greenwich (Pacific time 120, Central European time -15)";

// Writes the pieces, gathered into as few writes as the buffer allows;
// false when the output does not take them whole.
template <std::size_t count>
bool writePieces(int descriptor, const char* const (&pieces)[count]) {
  char text[kPieceBufferSize];
  std::size_t length = 0;
  for (const char* piece : pieces) {
    for (std::size_t size = strlen(piece); size > 0;) {
      if (length == sizeof text) {
        if (!writeOnce(descriptor, text, length)) return false;
        length = 0;
      }
      const std::size_t taken = size < sizeof text - length ? size : sizeof text - length;
      memcpy(text + length, piece, taken);
      length += taken;
      piece += taken;
      size -= taken;
    }
  }
  return writeOnce(descriptor, text, length);
}

}  // namespace

int answerArguments(Calculator calculator, int argumentCount, char** arguments) {
  const CalculatorIdentity& identity = identityOf(calculator);
  const char* const name = identity.name;
  const char* argument = arguments[1];
  if (argumentCount == 2 && strcmp(argument, "--help") == 0) {
    const char* const usage[] = {
        "Usage: ",
        name,
        "\n",
        name,
        ": ",
        identity.purpose,
        ".\n",
        "It takes no arguments: it asks for the site on standard input, one number\n"
        "to a line, and writes its tables to standard output.\n",
        kSiteSigns,
        identity.signs,
        "  --help     this text\n"
        "  --version  the program's name and version\n"
        "The manual page gives the dialogue and the failure reports: man ",
        name,
        ",\nor from the top of the sources, man -l ",
        name,
        "/",
        name,
        ".1\n"};
    return writePieces(STDOUT_FILENO, usage) ? kExitDone : kExitWriteFailed;
  }
  if (argumentCount == 2 && strcmp(argument, "--version") == 0) {
    const char* const version[] = {name, " ", kVersion, "\n"};
    return writePieces(STDOUT_FILENO, version) ? kExitDone : kExitWriteFailed;
  }
  // The first argument that is not one of the two, or the one too many.
  const char* refused = arguments[argumentCount > 2 ? 2 : 1];
  for (int i = argumentCount - 1; i >= 1; --i) {
    if (strcmp(arguments[i], "--help") != 0 && strcmp(arguments[i], "--version") != 0) {
      refused = arguments[i];
    }
  }
  const char* const refusal[] = {name,        ": unexpected argument '", refused, "'; try '", name,
                                 " --help'\n"};
  writePieces(STDERR_FILENO, refusal);
  return kExitUsage;
}
