// Readings: the fields of a line, a time, an angle, and the reason any of them is refused.
#include "reading_input.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "number_reading.h"
#include "time_text.h"

namespace {

constexpr long double kAngleLimit = 90.0L;
constexpr int kQuotedLength = 60;  // longer texts are cut in a message
constexpr int kMaxFields = 4;      // enough to see that a line holds too many

struct Field {
  const char* text;
  int length;
};

void refuse(Refusal& refusal, const char* format, ...) __attribute__((format(printf, 2, 3)));

void refuse(Refusal& refusal, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(refusal.message, sizeof refusal.message, format, arguments);
  va_end(arguments);
}

// A text fit to quote in a message: bytes that do not print shown as "?",
// and a long text cut.
std::string quoted(const char* text, int length) {
  std::string shown = "\"";
  for (int i = 0; i < length && i < kQuotedLength; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  if (length > kQuotedLength) shown += "...";
  return shown + "\"";
}

const char* instantProblem(InstantStatus status) {
  switch (status) {
    case InstantStatus::noSuchDate:
      return "is not a date of the calendar";
    case InstantStatus::noSuchTime:
      return "is not a time of day";
    case InstantStatus::notALeapSecond:
      return "is not a leap second of UTC";
    case InstantStatus::outsideYears:
    case InstantStatus::valid:
      break;
  }
  return "lies outside the years 1960..2100 (in UTC) for which the solar ephemeris is accurate";
}

bool readTime(int line, const char* text, int length, Reading& reading, Refusal& refusal) {
  const std::string place = placeOfReading(line, "--at");
  CivilTime time{};
  switch (readTimeText(text, length, time)) {
    case TimeTextStatus::notATime:
      refuse(refusal, "%s: %s is not a time (write it as 2026-12-24T11:32:10+01:00)", place.c_str(),
             quoted(text, length).c_str());
      return false;
    case TimeTextStatus::noOffset:
      refuse(refusal,
             "%s: %s has no offset from UTC (add Z or one such as +01:00): the sun does not "
             "know the zone",
             place.c_str(), quoted(text, length).c_str());
      return false;
    case TimeTextStatus::read:
      break;
  }
  const InstantStatus status = utcInstantOf(time, reading.instant);
  if (status != InstantStatus::valid) {
    refuse(refusal, "%s: %s %s", place.c_str(), quoted(text, length).c_str(),
           instantProblem(status));
    return false;
  }
  return true;
}

bool readAngle(int line, const char* text, int length, Reading& reading, Refusal& refusal) {
  const std::string place = placeOfReading(line, "--angle");
  long double angle = 0.0L;
  if (!readNumberText(text, length, angle)) {
    refuse(refusal, "%s: %s is not an angle in degrees", place.c_str(),
           quoted(text, length).c_str());
    return false;
  }
  if (!(angle > -kAngleLimit && angle < kAngleLimit)) {
    refuse(refusal,
           "%s: angle %s is not within -90..90 (exclusive): the sun must stand in front of the "
           "wall",
           place.c_str(), quoted(text, length).c_str());
    return false;
  }
  reading.angle = static_cast<double>(angle);
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of text[0..length) parted by blanks, up to kMaxFields.
int splitFields(const char* text, int length, Field (&fields)[kMaxFields]) {
  int count = 0;
  int at = 0;
  while (count < kMaxFields) {
    while (at < length && isBlank(text[at])) ++at;
    if (at == length) break;
    const int start = at;
    while (at < length && !isBlank(text[at])) ++at;
    fields[count++] = {text + start, at - start};
  }
  return count;
}

// One line, its comment and line end taken off; false after a refusal.
bool readLine(int line, const char* text, int length, Readings& readings, Refusal& refusal) {
  Field fields[kMaxFields];
  const int count = splitFields(text, length, fields);
  if (count == 0) return true;
  // A date and a time parted by a blank are one time.
  std::string time(fields[0].text, static_cast<size_t>(fields[0].length));
  int next = 1;
  if (count >= 2 && isDateText(fields[0].text, fields[0].length)) {
    time += ' ';
    time.append(fields[1].text, static_cast<size_t>(fields[1].length));
    next = 2;
  }
  Reading reading{};
  reading.line = line;
  if (!readTime(line, time.data(), static_cast<int>(time.size()), reading, refusal)) return false;
  if (next == count) {
    refuse(refusal, "line %d: no angle after the time (a reading is TIME ANGLE)", line);
    return false;
  }
  if (!readAngle(line, fields[next].text, fields[next].length, reading, refusal)) return false;
  if (next + 1 < count) {
    const Field& extra = fields[next + 1];
    refuse(refusal, "line %d: %s follows the angle (a reading is TIME ANGLE)", line,
           quoted(extra.text, extra.length).c_str());
    return false;
  }
  if (static_cast<int>(readings.size()) == kMaxReadings) {
    refuse(refusal, "line %d: more than %d readings", line, kMaxReadings);
    return false;
  }
  readings.push_back(reading);
  return true;
}

// The length of a line once its end, a comment and (on the first line) a byte order mark go.
int contentLength(char*& text, ssize_t length, int line) {
  if (line == 1 && length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
    text += 3;
    length -= 3;
  }
  if (length > 0 && text[length - 1] == '\n') --length;
  if (length > 0 && text[length - 1] == '\r') --length;
  const void* comment = memchr(text, '#', static_cast<size_t>(length));
  if (comment != nullptr) length = static_cast<const char*>(comment) - text;
  return static_cast<int>(length);
}

}  // namespace

std::string placeOfReading(int line, const char* option) {
  return line == kCommandLineReading ? std::string(option) : "line " + std::to_string(line);
}

bool readReadingLines(FILE* input, const char* name, Readings& readings, Refusal& refusal) {
  char* buffer = nullptr;
  size_t capacity = 0;
  bool good = true;
  int line = 0;
  for (;;) {
    errno = 0;
    const ssize_t length = getline(&buffer, &capacity, input);
    if (length < 0) break;
    ++line;
    char* text = buffer;
    const int content = contentLength(text, length, line);
    if (!readLine(line, text, content, readings, refusal)) {
      good = false;
      break;
    }
  }
  if (good && ferror(input)) {
    refuse(refusal, "cannot read %s: %s", name, strerror(errno != 0 ? errno : EIO));
    good = false;
  }
  free(buffer);
  return good;
}

bool readCommandLineReading(const char* timeText, const char* angleText, Readings& readings,
                            Refusal& refusal) {
  Reading reading{};
  reading.line = kCommandLineReading;
  if (!readTime(kCommandLineReading, timeText, static_cast<int>(strlen(timeText)), reading,
                refusal) ||
      !readAngle(kCommandLineReading, angleText, static_cast<int>(strlen(angleText)), reading,
                 refusal)) {
    return false;
  }
  readings.push_back(reading);
  return true;
}

bool gatherReadings(const SurveyRequest& request, Readings& readings, Refusal& refusal) {
  if (request.atText != nullptr) {
    return readCommandLineReading(request.atText, request.angleText, readings, refusal);
  }
  const char* path = request.readingsPath;
  bool good = false;
  if (path == nullptr || strcmp(path, "-") == 0) {
    good = readReadingLines(stdin, "standard input", readings, refusal);
  } else {
    FILE* input = fopen(path, "r");
    if (input == nullptr) {
      refuse(refusal, "--readings: cannot open %s: %s", quoted(path, strlen(path)).c_str(),
             strerror(errno));
      return false;
    }
    good = readReadingLines(input, path, readings, refusal);
    fclose(input);
  }
  if (good && readings.empty()) {
    refuse(refusal, "no readings: give them one a line, TIME ANGLE (or --at TIME --angle DEG)");
    good = false;
  }
  return good;
}
