// The readings: one from the command line, or lines of TIME ANGLE from a file or standard input.
//
// Contract.  A line holds a time (time_text.h; its date and time may be
// parted by a blank) and the angle on the board in degrees, a number of
// the calculators' syntax within -90..90 exclusive, parted by blanks or
// tabs.  "#" starts a comment to the end of its line; blank lines and
// comments are passed over; a line may end in CR LF, and the first may
// start with a UTF-8 byte order mark.  Lines count from 1.  A line holds at
// most kLongestReadingLine bytes beside its line end (its comment and byte
// order mark among them): the first longer one refuses the input, no more
// of it read, as
//   line 7: longer than 4096 bytes, the most a line of readings may hold
//
//   "2026-12-24T11:32:10+01:00  12.5"      -> a reading
//   "2026-06-21 09:15:00Z -3   # by the door" -> a reading
//   "# the east wall"                       -> nothing
//
// The angle's range is checked on its value exactly as typed
// (number_reading.h): "89.9999999999999999999999" is taken, "-90" and
// "90.0000000000000000000001" are not.
//
// The first line that cannot be a reading refuses the whole input, with a
// message that names the line and the reason, the text quoted as
// quotedText shows it (control bytes escaped, a long text shortened, the
// reason whole), for example
//   line 4: '2026-12-24T11:32:10' has no offset from UTC (add Z or one such
//           as +01:00): the sun does not know the zone
//   line 7: angle '95' is not within -90..90 (exclusive): ...
//   line 9: '2026-06-21T09:15+25:00' has an offset from UTC beyond
//           -12:00..+14:00, the offsets of the world's clocks
// With a zone (--zone), a time without an offset is a reading of that
// zone's clocks, summer time included (local_clock.h): it takes the
// offset they had then, and a time they skipped or showed twice is
// refused, as is one at an offset of seconds as well as minutes:
//   line 4: '2026-03-29T01:30' is a time the clocks of Europe/London
//           skipped: check it
//   line 6: '2026-10-25T01:30' is a time the clocks of Europe/London showed
//           twice, at +01:00 and +00:00: add the offset meant
// The reading given on the command line names --at or --angle instead.  A
// reading holds its line, instant and angle; the sun and the declination
// come later.
#pragma once

#include <cstdio>
#include <string>

#include "survey.h"

// At most this many readings: each is held against all the others.
constexpr int kMaxReadings = 10000;

// The longest line of readings, in bytes, its line end (LF or CR LF) aside:
// room for a reading and a long comment, and a line no longer is read.
constexpr std::size_t kLongestReadingLine = 4096;

// Where a reading came from, as refusals name it: "line 4", or for the
// command line's reading the option given ("--at" or "--angle").
std::string placeOfReading(long long line, const char* option);

// The readings the request names: --at and --angle, or the lines of
// --readings FILE or standard input; refused as well when there are none
// or a file cannot be read.
bool gatherReadings(const SurveyRequest& request, Readings& readings, Refusal& refusal);

// The lines of input appended to readings; a failure to read it names the
// input by `name` as given ("standard input", or a file's name quoted).
// zone: the zone whose clocks a time without an offset was read on; null: none.
bool readReadingLines(FILE* input, const std::string& name, Readings& readings, Refusal& refusal,
                      const char* zone = nullptr);

// The reading of --at TIME --angle DEG.
bool readCommandLineReading(const char* timeText, const char* angleText, Readings& readings,
                            Refusal& refusal, const char* zone = nullptr);
