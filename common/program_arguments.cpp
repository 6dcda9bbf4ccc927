// Program arguments: the usage, the version and the refusal of anything else.
#include "program_arguments.h"

#include <unistd.h>

#include <cstring>
#include <iterator>

namespace {

constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;
constexpr const char* kVersion = SUNDIAL_VERSION;  // debian/changelog's, through the build

// What each calculator is for, in the order of the Calculator enumeration.
constexpr const char* kPurposes[] = {
    "the style and hour lines of a vertical sundial on a declining wall",
    "the hour lines of a horizontal sundial, uncorrected and corrected",
    "the hour lines of a horizontal sundial and a picture of its face",
};

// The signs of what each calculator asks for, in the same order.
constexpr const char* kLongitudeSigns =
    "Signs: latitude positive north; longitude and legal meridian positive WEST\n"
    "of Greenwich (Pacific time 120, Central European time -15)";
constexpr const char* kSigns[] = {
    ";\ndeclination positive for a wall facing between south and west.\n",
    ".\n",
    ".\n",
};

// Writes the pieces in one write; false when the output does not take them whole.
bool writePieces(int descriptor, const char* const* pieces, int count) {
  char text[1024];
  std::size_t length = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t size = strlen(pieces[i]);
    if (length + size > sizeof text) return false;
    memcpy(text + length, pieces[i], size);
    length += size;
  }
  return write(descriptor, text, length) == static_cast<ssize_t>(length);
}

}  // namespace

int answerArguments(Calculator calculator, int argumentCount, char** arguments) {
  const char* const name = calculatorName(calculator);
  const char* const purpose = kPurposes[static_cast<int>(calculator)];
  const char* argument = arguments[1];
  if (argumentCount == 2 && strcmp(argument, "--help") == 0) {
    const char* const usage[] = {
        "Usage: ",
        name,
        "\n",
        name,
        ": ",
        purpose,
        ".\n",
        "It takes no arguments: it asks for the site on standard input, one number\n"
        "to a line, and writes its tables to standard output.\n",
        kLongitudeSigns,
        kSigns[static_cast<int>(calculator)],
        "  --help     this text\n"
        "  --version  the program's name and version\n"
        "The manual page gives the dialogue and the failure reports: man ",
        name,
        ",\nor from the top of the sources, man -l ",
        name,
        "/",
        name,
        ".1\n"};
    return writePieces(STDOUT_FILENO, usage, static_cast<int>(std::size(usage))) ? 0
                                                                                 : kExitWriteFailed;
  }
  if (argumentCount == 2 && strcmp(argument, "--version") == 0) {
    const char* const version[] = {name, " ", kVersion, "\n"};
    return writePieces(STDOUT_FILENO, version, 4) ? 0 : kExitWriteFailed;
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
  writePieces(STDERR_FILENO, refusal, 6);
  return kExitUsage;
}
