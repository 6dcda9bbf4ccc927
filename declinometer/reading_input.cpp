// Readings: the fields of a line, a time, an angle, and the reason any of them is refused.
#include "reading_input.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "local_clock.h"
#include "number_reading.h"
#include "quoted_text.h"
#include "time_text.h"
#include "typed_value.h"
#include "zone_year.h"

namespace {

constexpr long long kAngleLimit = 90;  // exclusive: the sun along the wall casts no reading
// The fullest valid line has three fields (date, time, angle), so a fourth slot is all it takes to
// show that something follows the angle.
constexpr int kMaxFields = 4;          // enough to see that a line holds too many
// contentLength's answer for a line longer than kLongestReadingLine.
constexpr std::size_t kLineTooLong = static_cast<std::size_t>(-1);

// A view into the line's buffer that owns nothing: it has no closing null, so it needs its length,
// and it is good only until the next line is read into that buffer.
struct Field {
  const char* text;
  std::size_t length;
};

std::string lineName(long long line) { return "line " + std::to_string(line); }

// Gives the predicate only; valueMessage puts the place and the quoted text with it. valid shares
// the last case because readTime calls this only for a status other than valid.
std::string instantProblem(InstantStatus status) {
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
  return "lies outside the years " + rangeText(kFirstEphemerisYear, kLastEphemerisYear) +
         " (in UTC) for which the solar ephemeris is accurate";
}

// The offset of a time without one, from the zone's clocks; false after a refusal.
bool takeZoneOffset(const std::string& place, const std::string& text, const char* zone,
                    CivilTime& time, Refusal& refusal) {
  LocalClockReading clock{};
  // The clock lookup takes whole seconds, so a fraction is dropped here; time.second itself keeps
  // it for utcInstantOf.
  const int second = static_cast<int>(time.second);
  if (!localClockOffset(zone, {time.year, time.month, time.day}, time.hour, time.minute, second,
                        clock)) {
    refusal.message = valueMessage(
        place, text,
        std::string("cannot be read on the clocks of ") + zone + ": its zone cannot be read");
    return false;
  }
  // Only a time the zone's clocks showed exactly once goes on. A skipped or repeated one has no
  // single offset, and choosing one here would shift the instant without a word.
  switch (clock.kind) {
    case LocalClock::skipped:
      refusal.message = valueMessage(
          place, text, std::string("is a time the clocks of ") + zone + " skipped: check it");
      return false;
    case LocalClock::repeated:
      refusal.message =
          valueMessage(place, text,
                       std::string("is a time the clocks of ") + zone + " showed twice, at " +
                           offsetText(clock.offsetSeconds) + " and " +
                           offsetText(clock.laterOffsetSeconds) + ": add the offset meant");
      return false;
    case LocalClock::single:
      break;
  }
  // CivilTime holds its offset in whole minutes. An offset of +00:19:32 is 1172 seconds, which
  // leaves 32 over, and the division below would lose them; so it is refused first. The test works
  // for offsets west of UTC too, since a negative remainder is also not 0.
  if (clock.offsetSeconds % kSecondsPerMinute != 0) {
    refusal.message = valueMessage(place, text,
                                   std::string("is a time the clocks of ") + zone + " kept at " +
                                       offsetText(clock.offsetSeconds) +
                                       ", not a whole number of minutes: add the offset");
    return false;
  }
  time.offsetMinutes = clock.offsetSeconds / static_cast<int>(kSecondsPerMinute);
  return true;
}

// Reads the text into a CivilTime, takes a missing offset from the zone, then turns the result
// into the instant in UTC. Nothing but reading.instant is set, and after a refusal the callers
// drop the reading.
bool readTime(long long line, const std::string& text, const char* zone, Reading& reading,
              Refusal& refusal) {
  const std::string place = placeOfReading(line, "--at");
  CivilTime time{};
  switch (readClockText(text.data(), text.size(), time)) {
    case TimeTextStatus::notATime:
      refusal.message =
          valueMessage(place, text, "is not a time (write it as 2026-12-24T11:32:10+01:00)");
      return false;
    case TimeTextStatus::noOffset:
      // The zone is consulted only here, so a time that carries its own offset keeps it even when
      // --zone is given. After takeZoneOffset the time is complete and joins the path of one read
      // with an offset.
      if (zone != nullptr) {
        if (!takeZoneOffset(place, text, zone, time, refusal)) return false;
        break;
      }
      refusal.message = valueMessage(
          place, text,
          "has no offset from UTC (add Z or one such as +01:00): the sun does not know the zone");
      return false;
    case TimeTextStatus::offsetBeyondZones:
      refusal.message = valueMessage(place, text,
                                     "has an offset from UTC beyond " + offsetRangeText() +
                                         ", the offsets of the world's clocks");
      return false;
    case TimeTextStatus::read:
      break;
  }
  const InstantStatus status = utcInstantOf(time, reading.instant);
  if (status != InstantStatus::valid) {
    refusal.message = valueMessage(place, text, instantProblem(status));
    return false;
  }
  return true;
}

// Within -kAngleLimit..kAngleLimit as typed, the bounds themselves left out.
bool readAngle(long long line, const std::string& text, Reading& reading, Refusal& refusal) {
  const std::string place = placeOfReading(line, "--angle");
  long double angle = 0.0L;
  // The range is judged on the typed text, not on the rounded number, and it includes its bounds;
  // the two comparisons below take -90 and 90 themselves out.
  const NumberRead read = readNumberWithin(text, -kAngleLimit, kAngleLimit, angle);
  if (read == NumberRead::notANumber) {
    refusal.message = valueMessage(place, text, "is not an angle in degrees");
    return false;
  }
  // These comparisons need a text that is a number, which is why notANumber is dealt with first.
  if (read == NumberRead::outOfRange || compareTypedValue(text.c_str(), -kAngleLimit) == 0 ||
      compareTypedValue(text.c_str(), kAngleLimit) == 0) {
    refusal.message = place + ": angle " + quotedText(text) + " is not within " +
                      rangeText(-kAngleLimit, kAngleLimit) +
                      " (exclusive): the sun must stand in front of the wall";
    return false;
  }
  if (read == NumberRead::overflows) {
    refusal.message = valueMessage(place, text, numberProblem(read, -kAngleLimit, kAngleLimit));
    return false;
  }
  // Rounding comes after the checks: 89.9999999999999999999999 passes them as typed, yet is stored
  // as 90.0. Code that uses the angle must not count on it being strictly below 90.
  reading.angle = static_cast<double>(angle);
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of text[0..length) parted by blanks, up to kMaxFields.
int splitFields(const char* text, std::size_t length, Field (&fields)[kMaxFields]) {
  int count = 0;
  std::size_t at = 0;
  while (count < kMaxFields) {
    while (at < length && isBlank(text[at])) ++at;
    // Blanks at the end of the line lead here, so they make no empty field.
    if (at == length) break;
    const std::size_t start = at;
    while (at < length && !isBlank(text[at])) ++at;
    fields[count++] = {text + start, at - start};
  }
  return count;
}

// One line, its comment and line end taken off; false after a refusal.
bool readLine(long long line, const char* text, std::size_t length, const char* zone,
              Readings& readings, Refusal& refusal) {
  Field fields[kMaxFields];
  const int count = splitFields(text, length, fields);
  // A blank line or one with only a comment is accepted and adds nothing; it has still been
  // counted, so later line numbers match the file.
  if (count == 0) return true;
  // A date and a time parted by a blank are one time.
  std::string time(fields[0].text, fields[0].length);
  // next is the index of the angle's field. "2026-06-21T09:15Z -3" has its angle in field 1;
  // "2026-06-21 09:15Z -3" has its date and time joined and its angle in field 2.
  int next = 1;
  if (count >= 2 && isDateText(fields[0].text, fields[0].length)) {
    time += ' ';
    time.append(fields[1].text, fields[1].length);
    next = 2;
  }
  Reading reading{};
  reading.line = line;
  const std::string place = lineName(line);
  // The time is read before the angle is looked for, so a line with a bad time and no angle is
  // refused for its time.
  if (!readTime(line, time, zone, reading, refusal)) return false;
  if (next == count) {
    refusal.message = place + ": no angle after the time (a reading is TIME ANGLE)";
    return false;
  }
  const Field& angle = fields[next];
  if (!readAngle(line, std::string(angle.text, angle.length), reading, refusal)) {
    return false;
  }
  if (next + 1 < count) {
    const Field& extra = fields[next + 1];
    refusal.message = valueMessage(place, std::string(extra.text, extra.length),
                                   "follows the angle (a reading is TIME ANGLE)");
    return false;
  }
  // Tested just before the append, so blank lines do not count toward the limit: the 10000th
  // reading is taken and the next one refused.
  if (static_cast<int>(readings.size()) == kMaxReadings) {
    refusal.message = place + ": more than " + std::to_string(kMaxReadings) + " readings";
    return false;
  }
  readings.push_back(reading);
  return true;
}

// What nextLine found.
enum class LineRead { line, tooLong, end };

// The next line of input into buffer, up to its LF (taken off) or the end
// of the input: its bytes and their count.  Once the line has one byte more
// than a line with CR LF may hold, it is too long and no more is read.
LineRead nextLine(FILE* input, char (&buffer)[kLongestReadingLine + 1], std::size_t& length) {
  length = 0;
  for (int c = getc(input); c != EOF; c = getc(input)) {
    // The LF is looked at before the room left, so a line that fills the buffer exactly, 4096
    // bytes and a CR, is still a line.
    if (c == '\n') return LineRead::line;
    if (length == sizeof buffer) return LineRead::tooLong;
    buffer[length++] = static_cast<char>(c);
  }
  // A last line without LF counts as a line; end means that not one byte was left. A read error
  // also looks like the end here, and the caller tells them apart with ferror.
  return length > 0 ? LineRead::line : LineRead::end;
}

// The length of a line once a CR before its LF, a comment and (on the first
// line) a byte order mark go; the line is refused (kLineTooLong) when what
// is left of it beside its CR is longer than kLongestReadingLine.
std::size_t contentLength(char*& text, std::size_t length, long long line) {
  if (length > 0 && text[length - 1] == '\r') --length;
  // Measured before the byte order mark and the comment are taken off, so both count toward the
  // limit. A line of 4097 bytes without a CR fits the buffer but is refused here.
  if (length > kLongestReadingLine) return kLineTooLong;
  if (line == 1 && length >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
    // text is a reference to the caller's pointer, which must move past the mark together with the
    // shortened length.
    text += 3;
    length -= 3;
  }
  const void* comment = memchr(text, '#', length);
  if (comment != nullptr)
    length = static_cast<std::size_t>(static_cast<const char*>(comment) - text);
  return length;
}

std::string tooLongMessage(long long line) {
  return lineName(line) + ": longer than " + std::to_string(kLongestReadingLine) +
         " bytes, the most a line of readings may hold";
}

}  // namespace

std::string placeOfReading(long long line, const char* option) {
  // File lines count from 1, so kCommandLineReading, 0, cannot be mistaken for one; option matters
  // only for that reading.
  return line == kCommandLineReading ? std::string(option) : lineName(line);
}

// Takes the input line by line through nextLine, contentLength and readLine, and stops at the
// first refusal. Readings of earlier lines stay in the vector then, so a caller must go by the
// returned value and not by what readings holds. The input is left open for the caller.
bool readReadingLines(FILE* input, const std::string& name, Readings& readings, Refusal& refusal,
                      const char* zone) {
  char buffer[kLongestReadingLine + 1];
  long long line = 0;
  for (;;) {
    // Cleared before each line, so that an error number left by some earlier call is not reported
    // as the reason for a failed read.
    errno = 0;
    std::size_t length = 0;
    const LineRead read = nextLine(input, buffer, length);
    if (read == LineRead::end) break;
    ++line;
    char* text = buffer;
    const std::size_t content =
        read == LineRead::tooLong ? kLineTooLong : contentLength(text, length, line);
    if (content == kLineTooLong) {
      refusal.message = tooLongMessage(line);
      return false;
    }
    if (!readLine(line, text, content, zone, readings, refusal)) return false;
  }
  if (ferror(input)) {
    // The number can be 0 here, as when the error came at the end of a line already returned and
    // the next pass cleared it; EIO then stands in, so the message never gives "Success" as its
    // reason.
    refusal.message = "cannot read " + name + ": " + strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

bool readCommandLineReading(const char* timeText, const char* angleText, Readings& readings,
                            Refusal& refusal, const char* zone) {
  Reading reading{};
  reading.line = kCommandLineReading;
  // The angle is not looked at once the time is refused, so the message names the first fault,
  // with --at before --angle.
  if (!readTime(kCommandLineReading, timeText, zone, reading, refusal) ||
      !readAngle(kCommandLineReading, angleText, reading, refusal)) {
    return false;
  }
  readings.push_back(reading);
  return true;
}

// --at comes before --readings: with it, no file or standard input is touched. angleText must then
// not be null, since it is made into a std::string; the command line refuses --at without --angle.
bool gatherReadings(const SurveyRequest& request, Readings& readings, Refusal& refusal) {
  if (request.atText != nullptr) {
    return readCommandLineReading(request.atText, request.angleText, readings, refusal,
                                  request.site.zoneName);
  }
  const char* path = request.readingsPath;
  bool good = false;
  if (path == nullptr || strcmp(path, "-") == 0) {
    good = readReadingLines(stdin, "standard input", readings, refusal, request.site.zoneName);
  } else {
    FILE* input = fopen(path, "r");
    if (input == nullptr) {
      refusal.message = "--readings: cannot open " + quotedText(path) + ": " + strerror(errno);
      return false;
    }
    good = readReadingLines(input, quotedText(path), readings, refusal, request.site.zoneName);
    // Only a file opened here is closed; standard input is left open. The message of a failed read
    // is already complete, so fclose cannot disturb its errno.
    fclose(input);
  }
  // Tested only after a good read, so that "no readings" does not replace the reason a line was
  // refused. An input of comments alone ends here.
  if (good && readings.empty()) {
    refusal.message = "no readings: give them one a line, TIME ANGLE (or --at TIME --angle DEG)";
    good = false;
  }
  return good;
}
