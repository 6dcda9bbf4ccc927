// Times of the readings: ISO 8601 with an offset, the forms accepted and refused.
#include "time_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs readTimeText over two tables, one of texts it must accept with the fields they yield, the
// other of texts it must refuse with the status that says why. Text goes in as a pointer and a
// length, and the result comes back as a status plus a CivilTime filled in by reference. Further
// tests pin the rounding of long fractions, the length limit, the printed offset range and the
// recognition of a bare date.
struct ReadRow {
  const char* text;
  CivilTime time;
};

// The last number is the offset in signed minutes, with the sign covering hours and minutes alike:
// -0530 is -(5 * 60 + 30) = -330. A text without seconds reads as second 0.
const ReadRow kReadRows[] = {
    {"2026-12-24T11:32:10+01:00", {2026, 12, 24, 11, 32, 10, 60}},
    {"2026-06-21 09:15:00Z", {2026, 6, 21, 9, 15, 0, 0}},
    {"2026-06-21t09:15z", {2026, 6, 21, 9, 15, 0, 0}},
    {"2026-06-21T09:15-0530", {2026, 6, 21, 9, 15, 0, -330}},
    {"2026-06-21T09:15:30-03", {2026, 6, 21, 9, 15, 30, -180}},
    {"2026-06-21T09:15:30.25+05:45", {2026, 6, 21, 9, 15, 30.25, 345}},
    {"2026-06-21T09:15:30-00:00", {2026, 6, 21, 9, 15, 30, 0}},
    {"2016-12-31T23:59:60Z", {2016, 12, 31, 23, 59, 60, 0}},
    // The offsets of the world's clocks, both ends.
    {"2026-06-21T09:15+14:00", {2026, 6, 21, 9, 15, 0, 840}},
    {"2026-06-21T09:15-1200", {2026, 6, 21, 9, 15, 0, -720}},
    {"2026-06-21T09:15+12:45", {2026, 6, 21, 9, 15, 0, 765}},
    // Only the form is read: the calendar and the day are for utcInstantOf.
    {"2026-02-30T25:61:99Z", {2026, 2, 30, 25, 61, 99, 0}},
};

TEST(TimeText, TimesWithOffsetsAreRead) {
  for (const ReadRow& row : kReadRows) {
    CivilTime time{};
    // The assertion ends the test at the first text not read, because the fields compared below
    // mean something only after a successful read.
    ASSERT_EQ(readTimeText(row.text, static_cast<int>(strlen(row.text)), time),
              TimeTextStatus::read)
        << row.text;
    EXPECT_EQ(time.year, row.time.year) << row.text;
    EXPECT_EQ(time.month, row.time.month) << row.text;
    EXPECT_EQ(time.day, row.time.day) << row.text;
    EXPECT_EQ(time.hour, row.time.hour) << row.text;
    EXPECT_EQ(time.minute, row.time.minute) << row.text;
    EXPECT_DOUBLE_EQ(time.second, row.time.second) << row.text;
    EXPECT_EQ(time.offsetMinutes, row.time.offsetMinutes) << row.text;
  }
}

// The double nearest to 59 followed by twenty decimal nines is 60.0, so a plain conversion would
// turn this time into second 60. The reader has to hold the value under 60 while staying close to
// it, hence the two bounds.
TEST(TimeText, ManyNinesStayBelowTheNextSecond) {
  const char* text = "2026-06-21T09:15:59.99999999999999999999Z";
  CivilTime time{};
  ASSERT_EQ(readTimeText(text, static_cast<int>(strlen(text)), time), TimeTextStatus::read);
  EXPECT_LT(time.second, 60.0);
  EXPECT_GT(time.second, 59.999);
}

struct RefusedRow {
  const char* text;
  TimeTextStatus status;
};

// noOffset is kept for a text that is a complete time but for its offset. Form is judged before
// range: +15:60 is notATime because of its minutes, although 15 hours is also past +14:00.
const RefusedRow kRefusedRows[] = {
    {"2026-12-24T11:32:10", TimeTextStatus::noOffset},
    {"2026-12-24 11:32", TimeTextStatus::noOffset},
    {"2026-12-24T11:32:10.5", TimeTextStatus::noOffset},
    {"2026-6-21T09:15Z", TimeTextStatus::notATime},
    {"2026-06-21T9:15Z", TimeTextStatus::notATime},
    {"26-06-21T09:15Z", TimeTextStatus::notATime},
    {"2026-06-21T09:15:00+1:00", TimeTextStatus::notATime},
    {"2026-06-21T09:15:00+01:", TimeTextStatus::notATime},
    // Offsets of the form, but beyond every zone's clock.
    {"2026-06-21T09:15:00+14:01", TimeTextStatus::offsetBeyondZones},
    {"2026-06-21T09:15:00+23:59", TimeTextStatus::offsetBeyondZones},
    {"2026-06-21T09:15:00+24:00", TimeTextStatus::offsetBeyondZones},
    {"2026-06-21T09:15:00+25", TimeTextStatus::offsetBeyondZones},
    {"2026-06-21T09:15:00-12:01", TimeTextStatus::offsetBeyondZones},
    {"2026-06-21T09:15:00-1300", TimeTextStatus::offsetBeyondZones},
    {"2026-06-21T09:15:00-99:59", TimeTextStatus::offsetBeyondZones},
    {"2026-06-21T09:15:00+01:60", TimeTextStatus::notATime},
    {"2026-06-21T09:15:00+15:60", TimeTextStatus::notATime},
    {"2026-06-21T09:15:00 Z", TimeTextStatus::notATime},
    {"2026-06-21T09:15:00ZZ", TimeTextStatus::notATime},
    {"2026-06-21T09:15:00.Z", TimeTextStatus::notATime},
    {"2026-06-21T09:15:0Z", TimeTextStatus::notATime},
    {"2026-06-21T09Z", TimeTextStatus::notATime},
    {"2026-06-21  09:15Z", TimeTextStatus::notATime},
    {"2026-06-21", TimeTextStatus::notATime},
    {"2026/06/21T09:15Z", TimeTextStatus::notATime},
    {"２026-06-21T09:15Z", TimeTextStatus::notATime},
    {"", TimeTextStatus::notATime},
    {"yesterday at noon", TimeTextStatus::notATime},
};

TEST(TimeText, OtherFormsAreRefusedAndAMissingOffsetIsTold) {
  for (const RefusedRow& row : kRefusedRows) {
    // Every field starts at 1, a year no row contains, so a reader that stored fields before
    // refusing the text would show up in the year check below.
    CivilTime time{1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(readTimeText(row.text, static_cast<int>(strlen(row.text)), time), row.status)
        << row.text;
    EXPECT_EQ(time.year, 1) << row.text << ": the time was touched";
  }
}

TEST(TimeText, ALengthEndsTheText) {
  // "2026-06-21T09:15Z 12": only the time's own characters are read.
  CivilTime time{};
  // Seventeen characters take in the Z; sixteen stop just before it, which leaves a time without
  // an offset even though the Z follows in memory.
  EXPECT_EQ(readTimeText("2026-06-21T09:15Z 12", 17, time), TimeTextStatus::read);
  EXPECT_EQ(readTimeText("2026-06-21T09:15Z 12", 16, time), TimeTextStatus::noOffset);
}

// The same limits appear in the tables above as 840 and -720 minutes, each accepted, with one
// minute more refused.
TEST(TimeText, TheRangeOfOffsetsAsMessagesWriteIt) {
  EXPECT_EQ(offsetRangeText(), "-12:00..+14:00");
}

TEST(TimeText, ADateAloneIsTheFirstHalfOfATime) {
  EXPECT_TRUE(isDateText("2026-06-21", 10));
  EXPECT_FALSE(isDateText("2026-06-21T09:15Z", 17));
  EXPECT_FALSE(isDateText("2026-6-21", 9));
  EXPECT_FALSE(isDateText("20.5", 4));
}

}  // namespace
