// ISO 8601 times with offsets: the form of the text, field by field.
#include "time_text.h"

#include <cmath>

namespace {

constexpr std::size_t kDateLength = 10;  // YYYY-MM-DD
constexpr int kLastOffsetMinute = 59;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A cursor over the text; every read moves it only when it succeeds.
struct Cursor {
  const char* text;
  std::size_t length;
  std::size_t at;
};

bool atEnd(const Cursor& cursor) { return cursor.at == cursor.length; }

bool take(Cursor& cursor, char c) {
  if (atEnd(cursor) || cursor.text[cursor.at] != c) return false;
  ++cursor.at;
  return true;
}

// Exactly `count` digits as a number.
bool takeDigits(Cursor& cursor, std::size_t count, int& value) {
  if (cursor.length - cursor.at < count) return false;
  int number = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = cursor.text[cursor.at + i];
    if (!isDigit(c)) return false;
    number = number * 10 + (c - '0');
  }
  cursor.at += count;
  value = number;
  return true;
}

bool takeDate(Cursor& cursor, CivilTime& time) {
  return takeDigits(cursor, 4, time.year) && take(cursor, '-') &&
         takeDigits(cursor, 2, time.month) && take(cursor, '-') && takeDigits(cursor, 2, time.day);
}

// hh:mm[:ss[.f...]]
bool takeTimeOfDay(Cursor& cursor, CivilTime& time) {
  if (!takeDigits(cursor, 2, time.hour) || !take(cursor, ':') ||
      !takeDigits(cursor, 2, time.minute)) {
    return false;
  }
  int whole = 0;
  time.second = 0.0;
  if (!take(cursor, ':')) return true;
  if (!takeDigits(cursor, 2, whole)) return false;
  time.second = whole;
  if (!take(cursor, '.')) return true;
  // The fraction's digits, each a tenth of the one before; at least one.
  double weight = 0.1;
  const std::size_t first = cursor.at;
  while (!atEnd(cursor) && isDigit(cursor.text[cursor.at])) {
    time.second += (cursor.text[cursor.at] - '0') * weight;
    weight /= 10.0;
    ++cursor.at;
  }
  // Many nines may round up to the next whole second: the text is below it.
  const double next = whole + 1.0;
  if (time.second >= next) time.second = std::nextafter(next, 0.0);
  return cursor.at > first;
}

// Z, or a sign and hh:mm, hhmm or hh; the whole rest of the text.
TimeTextStatus takeOffset(Cursor& cursor, CivilTime& time) {
  if (atEnd(cursor)) return TimeTextStatus::noOffset;
  if (take(cursor, 'Z') || take(cursor, 'z')) {
    time.offsetMinutes = 0;
    return atEnd(cursor) ? TimeTextStatus::read : TimeTextStatus::notATime;
  }
  int sign = 0;
  if (take(cursor, '+')) {
    sign = 1;
  } else if (take(cursor, '-')) {
    sign = -1;
  } else {
    return TimeTextStatus::notATime;
  }
  int hours = 0, minutes = 0;
  if (!takeDigits(cursor, 2, hours)) return TimeTextStatus::notATime;
  if (!atEnd(cursor)) {
    take(cursor, ':');
    if (!takeDigits(cursor, 2, minutes) || !atEnd(cursor)) return TimeTextStatus::notATime;
  }
  if (minutes > kLastOffsetMinute) return TimeTextStatus::notATime;
  const int offset = sign * (hours * kMinutesPerHour + minutes);
  if (offset < kWestmostOffset || offset > kEastmostOffset)
    return TimeTextStatus::offsetBeyondZones;
  time.offsetMinutes = offset;
  return TimeTextStatus::read;
}

// "+01:00", "-12:00": a sign, then hours and minutes of two digits each.
std::string offsetText(int minutes) {
  const int size = minutes < 0 ? -minutes : minutes;
  const char digits[] = {static_cast<char>('0' + size / kMinutesPerHour / 10),
                         static_cast<char>('0' + size / kMinutesPerHour % 10), ':',
                         static_cast<char>('0' + size % kMinutesPerHour / 10),
                         static_cast<char>('0' + size % kMinutesPerHour % 10)};
  return (minutes < 0 ? "-" : "+") + std::string(digits, sizeof digits);
}

// The whole text into read, whatever the status.
TimeTextStatus readFields(const char* text, std::size_t length, CivilTime& read) {
  Cursor cursor{text, length, 0};
  if (!takeDate(cursor, read)) return TimeTextStatus::notATime;
  if (!take(cursor, 'T') && !take(cursor, 't') && !take(cursor, ' ')) {
    return TimeTextStatus::notATime;
  }
  if (!takeTimeOfDay(cursor, read)) return TimeTextStatus::notATime;
  return takeOffset(cursor, read);
}

}  // namespace

std::string offsetRangeText() {
  return offsetText(kWestmostOffset) + ".." + offsetText(kEastmostOffset);
}

TimeTextStatus readTimeText(const char* text, std::size_t length, CivilTime& time) {
  CivilTime read{};
  const TimeTextStatus status = readFields(text, length, read);
  if (status == TimeTextStatus::read) time = read;
  return status;
}

TimeTextStatus readClockText(const char* text, std::size_t length, CivilTime& time) {
  CivilTime read{};
  const TimeTextStatus status = readFields(text, length, read);
  if (status != TimeTextStatus::notATime) time = read;
  return status;
}

bool isDateText(const char* text, std::size_t length) {
  Cursor cursor{text, length, 0};
  CivilTime date{};
  return length == kDateLength && takeDate(cursor, date) && atEnd(cursor);
}
