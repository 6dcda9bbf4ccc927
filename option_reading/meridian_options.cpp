// Meridian options: each read and checked alone, then held against each other for the year.
#include "meridian_options.h"

#include "legal_meridian.h"
#include "number_reading.h"
#include "quoted_text.h"

namespace {

constexpr int kEastmostOffset = 14 * 60;  // minutes
constexpr int kWestmostOffset = -12 * 60;
constexpr int kMinutesPerHour = 60;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]H[H][:MM] as minutes east; false for any other text.
bool readOffsetMinutes(const std::string& text, int& minutes) {
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return false;
  std::size_t at = 1;
  int hours = 0;
  const std::size_t hoursStart = at;
  // At most two digits are taken, so hours stays at 99 or less. A third digit, as in "+100", is
  // left for the ':' test below, which refuses it.
  while (at < text.size() && isDigit(text[at]) && at - hoursStart < 2) {
    hours = hours * 10 + (text[at++] - '0');
  }
  if (at == hoursStart) return false;
  int extra = 0;
  if (at < text.size()) {
    // Exactly ":MM" must remain. The length is tested before the two digits are read, so neither
    // index passes the end.
    if (text[at] != ':' || text.size() - at != 3 || !isDigit(text[at + 1]) ||
        !isDigit(text[at + 2])) {
      return false;
    }
    extra = (text[at + 1] - '0') * 10 + (text[at + 2] - '0');
    if (extra >= kMinutesPerHour) return false;
  }
  const int size = hours * kMinutesPerHour + extra;
  // The sign comes from the text and applies to the whole sum, so "-03:30" gives -(3 * 60 + 30) =
  // -210 and "-00:30" gives -30, though its hours are 0.
  minutes = text[0] == '-' ? -size : size;
  return true;
}

// One statement of the meridian, with the words needed to quote it if it disagrees with another.
struct Source {
  std::string name;  // "--zone Europe/London"
  std::string why;   // ", whose standard time in 2026 is UTC+00:00 (meridian 0)"
  long double meridian;
};

}  // namespace

std::string takeMeridian(const char* text, MeridianOptions& options) {
  long double value = 0.0L;
  const NumberRead read = readNumberWithin(text, kLowestMeridian, kHighestMeridian, value);
  if (read != NumberRead::read) {
    return valueMessage("--meridian", text, numberProblem(read, kLowestMeridian, kHighestMeridian));
  }
  // The text is kept beside the value because a non-null pointer is how resolveMeridian knows the
  // option was given. A refused text leaves options as they were, and a repeated option replaces
  // the earlier one.
  options.meridianText = text;
  options.meridian = value;
  return "";
}

std::string takeZone(const char* text, MeridianOptions& options) {
  // The name is checked here, but the zone's offset is looked up in resolveMeridian, where the
  // year is known.
  switch (checkZoneName(text)) {
    case ZoneName::malformed:
      return valueMessage("--zone", text,
                          "is not a zone name (such as Europe/London or Australia/Sydney)");
    case ZoneName::unknown:
      return valueMessage("--zone", text,
                          "is not a zone of this system's time-zone database (see "
                          "/usr/share/zoneinfo; such as Europe/London or Australia/Sydney)");
    case ZoneName::valid:
      break;
  }
  options.zoneName = text;
  return "";
}

std::string takeUtcOffset(const char* text, MeridianOptions& options) {
  int minutes = 0;
  // minutes is set only when the text was read, so the range tests must follow the read. "+14:30"
  // is well formed but gives 870, above 840, and is refused.
  if (!readOffsetMinutes(text, minutes) || minutes > kEastmostOffset || minutes < kWestmostOffset) {
    return valueMessage("--utc-offset", text,
                        "is not an offset from UTC within -12:00..+14:00 (as +10, +05:30 or "
                        "-03:00)");
  }
  options.offsetText = text;
  // Held in seconds, the unit of the zone's standardOffsetSeconds, so that both go through
  // meridianOfOffset alike.
  options.offsetSeconds = minutes * static_cast<int>(kSecondsPerMinute);
  return "";
}

std::string resolveMeridian(const MeridianOptions& options, int year, ResolvedMeridian& resolved) {
  resolved = ResolvedMeridian{};
  // One place for each of the three options; count says how many are filled, in the order
  // meridian, zone, offset.
  Source sources[3];
  int count = 0;
  if (options.meridianText != nullptr) {
    sources[count++] = {std::string("--meridian ") + options.meridianText, "", options.meridian};
  }
  if (options.zoneName != nullptr) {
    if (!zoneYearOf(options.zoneName, year, resolved.zone)) {
      return valueMessage("--zone", options.zoneName,
                          "cannot be read from this system's time-zone database");
    }
    resolved.hasZone = true;
    // The standard offset is used, so summer time does not move the meridian.
    const int offset = resolved.zone.standardOffsetSeconds;
    const long double meridian = meridianOfOffset(offset);
    sources[count++] = {std::string("--zone ") + options.zoneName,
                        ", whose standard time in " + std::to_string(year) + " is UTC" +
                            offsetText(offset) + " (meridian " + degreesText(meridian) + ")",
                        meridian};
  }
  if (options.offsetText != nullptr) {
    const long double meridian = meridianOfOffset(options.offsetSeconds);
    sources[count++] = {std::string("--utc-offset ") + options.offsetText,
                        " (meridian " + degreesText(meridian) + ")", meridian};
  }
  // Comparing each with the first is enough, since all that equal it equal one another. The
  // comparison is exact: a zone and an offset of the same seconds pass through the same function
  // and so agree. With fewer than two sources the loop does nothing.
  for (int i = 1; i < count; ++i) {
    if (sources[i].meridian != sources[0].meridian) {
      return sources[0].name + sources[0].why + " does not agree with " + sources[i].name +
             sources[i].why;
    }
  }
  // No option given is not a problem: the result is "" with known false, and the caller must look
  // at known before using meridian.
  resolved.known = count > 0;
  if (resolved.known) resolved.meridian = sources[0].meridian;
  return "";
}
