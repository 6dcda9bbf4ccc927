// The run's "now": the system clock, or SOURCE_DATE_EPOCH where it is set.
#include "run_clock.h"

#include <cstdlib>
#include <limits>

namespace {

// A whole number of seconds within time_t.
ClockReading readWholeSeconds(const char* text, std::time_t& seconds) {
  const bool negative = *text == '-';
  const char* digit = negative ? text + 1 : text;
  if (*digit == '\0') return ClockReading::notWhole;
  constexpr std::time_t kMost = std::numeric_limits<std::time_t>::max();
  std::time_t magnitude = 0;
  bool fits = true;
  for (; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9') return ClockReading::notWhole;
    const int value = *digit - '0';
    if (magnitude > (kMost - value) / 10) fits = false;
    if (fits) magnitude = magnitude * 10 + value;
  }
  if (!fits) return ClockReading::outOfRange;
  seconds = negative ? -magnitude : magnitude;
  return ClockReading::read;
}

}  // namespace

bool runClockIsFixed() { return std::getenv(kSourceDateVariable) != nullptr; }

ClockReading readRunClock(std::time_t& now, std::string& text) {
  const char* fixed = std::getenv(kSourceDateVariable);
  if (fixed == nullptr) {
    now = std::time(nullptr);
    return ClockReading::read;
  }
  text = fixed;
  const ClockReading reading = readWholeSeconds(fixed, now);
  std::tm parts{};
  // gmtime_r refuses an instant whose year does not fit an int.
  if (reading == ClockReading::read && gmtime_r(&now, &parts) == nullptr) {
    return ClockReading::outOfRange;
  }
  return reading;
}

int yearInUtc(std::time_t instant) {
  std::tm parts{};
  gmtime_r(&instant, &parts);
  return parts.tm_year + 1900;
}
