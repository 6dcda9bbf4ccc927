// The readings' lines: comments, blank lines, line ends, and the refusal that names the line.
#include "reading_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// What one run of the reader left behind, kept together so that a test can check the result, the
// readings and the refusal's words after the stream is closed.
struct Read {
  bool good;
  Readings readings;
  std::string message;
};

// Runs the reader on a text held in memory. The text's size is passed to fmemopen, so a NUL byte
// inside it reaches the reader like any other byte.
Read readText(const std::string& text) {
  Read read{};
  FILE* input = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  // fmemopen may refuse a buffer of size zero, so an empty text is read from /dev/null, which is
  // at its end from the start.
  if (text.empty()) input = fopen("/dev/null", "r");
  Refusal refusal{};
  read.good = readReadingLines(input, "the test", read.readings, refusal);
  fclose(input);
  read.message = refusal.message;
  return read;
}

TEST(ReadingInput, LinesGiveReadingsWithTheirLineNumbers) {
  const Read read = readText(
      "\xEF\xBB\xBF# the east wall, 21 June\n"
      "\n"
      "2026-06-21T07:15:00+02:00  -12.5\r\n"
      "   \t \n"
      "2026-06-21 07:45Z\t3  # by the door\n"
      "# done\n"
      "2026-06-21T08:00:30.5-05:30 +1e1");
  // These two checks stop the test on failure, because the lines after them index into the
  // readings.
  ASSERT_TRUE(read.good) << read.message;
  ASSERT_EQ(read.readings.size(), 3u);
  EXPECT_EQ(read.readings[0].line, 3);
  EXPECT_EQ(read.readings[0].angle, -12.5);
  EXPECT_EQ(read.readings[1].line, 5);
  EXPECT_EQ(read.readings[1].angle, 3.0);
  EXPECT_EQ(read.readings[2].line, 7);
  EXPECT_EQ(read.readings[2].angle, 10.0);
  // 07:15 at +02:00 is 05:15 UTC; 08:00:30.5 at -05:30 is 13:30:30.5 UTC.
  EXPECT_NEAR(read.readings[0].instant.dayFraction, 5.25 / 24.0, 1e-11);
  // The seconds of the UTC day over 86400: 13.5 * 3600 + 30.5 = 48630.5, about 0.56285 of a day.
  // The tolerance of 1e-11 day is just under a microsecond, so a lost half second would show.
  EXPECT_NEAR(read.readings[2].instant.dayFraction, (13.5 * 3600 + 30.5) / 86400.0, 1e-11);
}

// An input without readings is accepted, not refused, so a caller that needs at least one must
// check for an empty list itself.
TEST(ReadingInput, NothingButCommentsIsNoReading) {
  const Read read = readText("# nothing yet\n\n");
  EXPECT_TRUE(read.good);
  EXPECT_TRUE(read.readings.empty());
  EXPECT_TRUE(readText("").readings.empty());
}

struct RefusedRow {
  const char* text;
  const char* message;
};

// Each message is compared whole, so a change of wording in the reader must be made here too. A
// date followed by a space takes the next word as its time, and both are quoted: '2026-06-21
// 09:15'. With '21/06/2026', which is no date, the first word alone is quoted. The years are
// judged after the offset is applied: 1960-01-01T00:30+01:00 is 23:30 UTC on 31 December 1959,
// hence outside.
const RefusedRow kRefusedRows[] = {
    {"2026-06-21T09:15Z 10\n2026-06-21T09:15 10\n",
     "line 2: '2026-06-21T09:15' has no offset from UTC (add Z or one such as +01:00): the sun "
     "does not know the zone"},
    {"2026-06-21 09:15 10\n",
     "line 1: '2026-06-21 09:15' has no offset from UTC (add Z or one such as +01:00): the sun "
     "does not know the zone"},
    {"21/06/2026 09:15Z 10\n",
     "line 1: '21/06/2026' is not a time (write it as 2026-12-24T11:32:10+01:00)"},
    {"\n\n2026-02-29T09:15Z 10\n", "line 3: '2026-02-29T09:15Z' is not a date of the calendar"},
    {"2026-06-21T24:00Z 10\n", "line 1: '2026-06-21T24:00Z' is not a time of day"},
    {"2026-06-21T23:59:60Z 10\n", "line 1: '2026-06-21T23:59:60Z' is not a leap second of UTC"},
    {"2101-06-21T09:15Z 10\n",
     "line 1: '2101-06-21T09:15Z' lies outside the years 1960..2100 (in UTC) for which the "
     "solar ephemeris is accurate"},
    {"1960-01-01T00:30+01:00 10\n",
     "line 1: '1960-01-01T00:30+01:00' lies outside the years 1960..2100 (in UTC) for which "
     "the solar ephemeris is accurate"},
    // offsets of the form, beyond the world's clocks
    {"2026-06-21T09:15Z 10\n2026-06-21T09:15+14:01 10\n",
     "line 2: '2026-06-21T09:15+14:01' has an offset from UTC beyond -12:00..+14:00, the offsets "
     "of the world's clocks"},
    {"2026-06-21 09:15:00+25:00 10\n",
     "line 1: '2026-06-21 09:15:00+25:00' has an offset from UTC beyond -12:00..+14:00, the "
     "offsets of the world's clocks"},
    {"2026-06-21T09:15-1201 10\n",
     "line 1: '2026-06-21T09:15-1201' has an offset from UTC beyond -12:00..+14:00, the offsets "
     "of the world's clocks"},
    {"2026-06-21T09:15Z\n", "line 1: no angle after the time (a reading is TIME ANGLE)"},
    {"2026-06-21T09:15Z # 10\n", "line 1: no angle after the time (a reading is TIME ANGLE)"},
    {"2026-06-21T09:15Z 12,5\n", "line 1: '12,5' is not an angle in degrees"},
    {"2026-06-21T09:15Z nan\n", "line 1: 'nan' is not an angle in degrees"},
    {"2026-06-21T09:15Z inf\n", "line 1: 'inf' is not an angle in degrees"},
    // beyond the range as typed, though it overflows as it is read
    {"2026-06-21T09:15Z 1e5000\n",
     "line 1: angle '1e5000' is not within -90..90 (exclusive): the sun must stand in front of "
     "the wall"},
    {"2026-06-21T09:15Z 1e-5000\n",
     "line 1: '1e-5000' overflows the calculators' arithmetic as it is read"},
    // the bound only in the digits beyond the extended width
    {"2026-06-21T09:15Z 90.0000000000000000000000001\n",
     "line 1: angle '90.0000000000000000000000001' is not within -90..90 (exclusive): the sun "
     "must stand in front of the wall"},
    {"2026-06-21T09:15Z -9e1\n",
     "line 1: angle '-9e1' is not within -90..90 (exclusive): the sun must stand in front of "
     "the wall"},
    {"2026-06-21T09:15Z 90\n",
     "line 1: angle '90' is not within -90..90 (exclusive): the sun must stand in front of the "
     "wall"},
    {"2026-06-21T09:15Z -90\n",
     "line 1: angle '-90' is not within -90..90 (exclusive): the sun must stand in front of "
     "the wall"},
    {"2026-06-21T09:15Z 95\n",
     "line 1: angle '95' is not within -90..90 (exclusive): the sun must stand in front of the "
     "wall"},
    {"2026-06-21T09:15Z 10 12\n", "line 1: '12' follows the angle (a reading is TIME ANGLE)"},
    // control bytes escaped, never printed raw
    {"2026-06-21T09:15Z 10\x01\n", "line 1: '10\\001' is not an angle in degrees"},
    {"2026-06-21T09:15Z \x1b[2J\n", "line 1: '\\e[2J' is not an angle in degrees"},
    {"2026-06-21T09:15\x1b]0;x\x07Z 10\n",
     "line 1: '2026-06-21T09:15\\e]0;x\\aZ' is not a time (write it as 2026-12-24T11:32:10+01:00)"},
};

TEST(ReadingInput, TheFirstBadLineRefusesTheInputAndIsNamed) {
  for (const RefusedRow& row : kRefusedRows) {
    const Read read = readText(row.text);
    EXPECT_FALSE(read.good) << row.text;
    EXPECT_EQ(read.message, row.message) << row.text;
  }
}

// The field has 501 characters, so the message keeps the first 40 and the last 20, which are 19
// sevens and the x. The reason after it is not shortened.
TEST(ReadingInput, ALongTextIsShortenedInTheMessageAndTheReasonKeptWhole) {
  const Read read = readText("2026-06-21T09:15Z " + std::string(500, '7') + "x\n");
  EXPECT_EQ(read.message, "line 1: '" + std::string(40, '7') + "..." + std::string(19, '7') +
                              "x' is not an angle in degrees");
}

// A NUL inside the angle's field is part of the text, never its end.
TEST(ReadingInput, ANulByteIsPartOfTheField) {
  // The length is given because a string built from the bare literal would end at the NUL, leaving
  // "10", a good angle.
  const Read read = readText(std::string("2026-06-21T09:15Z 10\0x\n", 24));
  EXPECT_FALSE(read.good);
  EXPECT_EQ(read.message, "line 1: '10\\000x' is not an angle in degrees");
}

// A reading padded with a comment to `length` bytes, its line end aside.
std::string lineOf(std::size_t length) {
  // The text ends in a comment sign, so the padding changes the line's length but not its reading.
  // A length under these 22 bytes would cut into the reading itself.
  std::string line = "2026-06-21T09:15Z 10 #";
  line.resize(length, '-');
  return line;
}

const std::string kTooLong = ": longer than 4096 bytes, the most a line of readings may hold";

TEST(ReadingInput, ALineOfTheLongestLengthIsRead) {
  const std::string byteOrderMark = "\xEF\xBB\xBF";
  // The limit holds for each line, whether it ends in LF, CR LF or nothing. In the second text the
  // mark's 3 bytes and the 4093 after it make exactly 4096.
  const std::string texts[] = {
      lineOf(4096) + "\n" + lineOf(4096) + "\r\n" + lineOf(4096),
      byteOrderMark + lineOf(4093) + "\n",
  };
  for (const std::string& text : texts) {
    const Read read = readText(text);
    EXPECT_TRUE(read.good) << read.message;
    // The size tells the two texts apart: 12291 bytes hold three readings, 4097 bytes hold one.
    EXPECT_EQ(read.readings.size(), text.size() > 5000 ? 3u : 1u);
  }
}

// Counted before its comment goes, its line end aside, the byte order mark in.
TEST(ReadingInput, ALongerLineIsRefusedWithItsNumber) {
  const std::string ten = "2026-06-21T09:15Z 10\n";
  const struct {
    std::string text;
    long long line;
  } cases[] = {
      {lineOf(4097) + "\n", 1},
      {lineOf(4097), 1},  // the last line, no LF after it
      {lineOf(4097) + "\r\n", 1},
      {lineOf(4096) + "\r\r\n", 1},  // one CR is the line end, the other the line's
      {"\xEF\xBB\xBF" + lineOf(4094) + "\n", 1},
      {ten + "\n# a note\n" + lineOf(5000) + "\n" + ten, 4},
      {ten + std::string(1 << 24, 'x') + "\n", 2},
      {ten + std::string(100000, '\n') + lineOf(4097) + "\n", 100002},
  };
  for (const auto& row : cases) {
    const Read read = readText(row.text);
    EXPECT_FALSE(read.good) << row.line;
    EXPECT_EQ(read.message, "line " + std::to_string(row.line) + kTooLong);
  }
}

TEST(ReadingInput, AnAngleJustInsideItsBoundAsTypedIsTaken) {
  const Read read = readText("2026-06-21T09:15Z -89.9999999999999999999999\n");
  ASSERT_TRUE(read.good) << read.message;
  // The bound is judged on the number as typed, but the nearest double is -90 itself. Code that
  // uses a reading can therefore meet exactly -90, although the range excludes it.
  EXPECT_EQ(read.readings[0].angle, -90.0);  // stored at double width
}

TEST(ReadingInput, TheReadingsAreBounded) {
  std::string lines;
  // The loop runs through kMaxReadings itself and so writes one line too many, 10001, and the
  // refusal names that line.
  for (int i = 0; i <= kMaxReadings; ++i) lines += "2026-06-21T09:15Z 10\n";
  const Read read = readText(lines);
  EXPECT_FALSE(read.good);
  EXPECT_EQ(read.message, "line 10001: more than 10000 readings");
  // All lines have the same length, so dividing first gives it exactly: 210021 / 10001 = 21 bytes.
  // Times 10000, that drops just the last line and leaves the largest input accepted.
  lines.resize(lines.size() / (kMaxReadings + 1) * kMaxReadings);
  EXPECT_EQ(readText(lines).readings.size(), static_cast<size_t>(kMaxReadings));
}

TEST(ReadingInput, TheCommandLineReadingNamesItsOptions) {
  Readings readings;
  Refusal refusal{};
  EXPECT_TRUE(readCommandLineReading("2026-06-21 09:15:00Z", "-3.25", readings, refusal));
  ASSERT_EQ(readings.size(), 1u);
  // A reading from the command line has no line of input, so this constant stands where the line
  // number would be.
  EXPECT_EQ(readings[0].line, kCommandLineReading);
  EXPECT_EQ(readings[0].angle, -3.25);
  EXPECT_FALSE(readCommandLineReading("2026-06-21T09:15", "10", readings, refusal));
  // The first 25 characters end after the quoted value. They show that the option is named in
  // place of a line; the reason's wording is checked in the table of refused rows.
  EXPECT_EQ(refusal.message.substr(0, 25), "--at: '2026-06-21T09:15' ");
  EXPECT_FALSE(readCommandLineReading("2026-06-21T09:15Z", "west", readings, refusal));
  EXPECT_EQ(refusal.message, "--angle: 'west' is not an angle in degrees");
  // Both refused calls were given the list that already held a reading, and neither added to it or
  // removed from it.
  EXPECT_EQ(readings.size(), 1u);
}

}  // namespace
