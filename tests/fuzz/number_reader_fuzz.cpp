// Fuzz harness: arbitrary bytes as standard input to the number reader.
//
// Each input is one run of readNumber calls until the reader fails, compared
// with an independent model of the reader: separators skipped, at most 255
// other bytes form a text, the rest of the line discarded, and a text
// accepted exactly when it matches the number syntax written as a regular
// expression.  An accepted text gives a finite value unless it overflows,
// and it overflows exactly when its magnitude or its power of ten leaves the
// extended range.  AddressSanitizer watches the buffers; the fuzzer's time
// limit catches a run that does not end.
#include <fcntl.h>
#include <fenv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "console.h"
#include "fault_signals.h"
#include "fault_traps.h"
#include "number_syntax.h"
#include "run_end.h"

namespace {

constexpr std::size_t kMaxText = 255;
constexpr long kSurelyInRange = 4920;    // decimal magnitudes that cannot overflow
constexpr long kSurelyOverflows = 4934;  // nor these fail to
constexpr long kPowerOfTenLimit = 4933;  // 10^4933 is beyond the range

std::jmp_buf runEnded;
int endStatus = 0;

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool matchesSyntax(const std::string& text) {
  static const std::regex syntax(R"(^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?$)");
  return std::regex_match(text, syntax);
}

// The texts the reader should accept, in order, before it fails.
std::vector<std::string> modelTexts(const std::string& input) {
  std::vector<std::string> texts;
  std::size_t at = 0;
  for (;;) {
    while (at < input.size() && isSeparator(input[at])) ++at;
    std::string text;
    while (at < input.size() && !isSeparator(input[at]) && text.size() < kMaxText)
      text += input[at++];
    if (!matchesSyntax(text)) return texts;
    texts.push_back(text);
    while (at < input.size()) {
      const char c = input[at++];
      if (c == '\n') break;
      if (c == '\r') {
        if (at < input.size() && input[at] == '\n') ++at;
        break;
      }
    }
  }
}

struct Magnitude {
  long decimal;     // power of ten of the first significant digit
  long powerOfTen;  // |exponent| as written, saturated
  bool zero;
};

Magnitude magnitudeOf(const std::string& text) {
  Magnitude magnitude{0, 0, true};
  long digitsBeforePoint = 0;
  long firstSignificant = 0;  // position in the digit run
  long position = 0;
  bool afterPoint = false;
  std::size_t at = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
    if (text[at] == '.') {
      afterPoint = true;
      continue;
    }
    if (!afterPoint) ++digitsBeforePoint;
    if (text[at] != '0' && magnitude.zero) {
      magnitude.zero = false;
      firstSignificant = position;
    }
    ++position;
  }
  long exponent = 0;
  bool negative = false;
  if (at < text.size()) {
    ++at;
    if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
    for (; at < text.size(); ++at) exponent = std::min(exponent * 10 + (text[at] - '0'), 100000L);
  }
  magnitude.powerOfTen = exponent;
  magnitude.decimal = digitsBeforePoint - 1 - firstSignificant + (negative ? -exponent : exponent);
  return magnitude;
}

void check(bool condition) {
  if (!condition) std::abort();
}

void checkValue(const std::string& text, long double value, bool overflowed) {
  long double expected = 0.0L;
  check(parseNumber(text.data(), static_cast<int>(text.size()), expected));
  const Magnitude magnitude = magnitudeOf(text);
  const bool mustOverflow = magnitude.powerOfTen >= kPowerOfTenLimit ||
                            (!magnitude.zero && magnitude.decimal >= kSurelyOverflows);
  const bool cannotOverflow = magnitude.powerOfTen < kSurelyInRange &&
                              (magnitude.zero || magnitude.decimal < kSurelyInRange);
  if (mustOverflow) check(overflowed);
  if (cannotOverflow) check(!overflowed);
  if (!overflowed) {
    check(std::isfinite(value));
    check(std::signbit(value) == (text[0] == '-'));
  }
  check(std::isnan(value) == std::isnan(expected));
  if (!std::isnan(value)) check(value == expected);
}

void useAsStandardInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("fuzz-input", 0);
  for (size_t done = 0; done < size;) {
    const ssize_t n = write(fd, data + done, size - done);
    check(n > 0);
    done += static_cast<size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  dup2(fd, STDIN_FILENO);
  close(fd);
}

}  // namespace

// The reader's failures end a run here instead of the process.  A failure
// path holds the fault signals back; the next input starts with them open.
void endRun(int status) {
  sigset_t faults;
  faultSignals(faults);
  sigprocmask(SIG_UNBLOCK, &faults, nullptr);
  endStatus = status;
  std::longjmp(runEnded, 1);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const int sink = open("/dev/null", O_WRONLY);
  dup2(sink, STDOUT_FILENO);  // failure reports go nowhere
  close(sink);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> expected = modelTexts(input);
  useAsStandardInput(data, size);
  startConsoleRun();
  endStatus = 0;
  static std::size_t accepted;  // static: it must survive the longjmp
  accepted = 0;
  if (setjmp(runEnded) == 0) {
    for (;;) {
      feclearexcept(FE_ALL_EXCEPT);
      const long double value = readNumber();
      const bool overflowed = fetestexcept(FE_OVERFLOW) != 0;
      check(accepted < expected.size());
      checkValue(expected[accepted], value, overflowed);
      accepted += 1;
    }
  }
  check(endStatus == 217);
  check(accepted == expected.size());
  return 0;
}
