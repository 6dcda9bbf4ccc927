// Zone database: a zone's name checked against its folder, then its offsets from localtime_r.
#include "zone_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Checks a zone's name, then finds its offsets by pointing the process's TZ at it and reading
// localtime_r. zoneSpans passes the name through checkZoneName, holds a SelectedZone for the whole
// scan and strides forward with clockStateAt; a stride that ends in another state goes to
// findChange, which narrows it to the second. TZ belongs to the whole process, so a scan must not
// overlap another thread's use of local time or the environment.
constexpr const char* kZoneFolder = "/usr/share/zoneinfo";
constexpr const char* kZoneFolderVariable = "TZDIR";
constexpr char kZoneFileMark[] = {'T', 'Z', 'i', 'f'};

bool isNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '+' || c == '-' || c == '/';
}

std::string zoneFolder() {
  const char* folder = getenv(kZoneFolderVariable);
  // An empty TZDIR counts as unset, or the path would begin at the root.
  return folder != nullptr && folder[0] != '\0' ? folder : kZoneFolder;
}

// A regular file that begins with the database's mark.
bool isZoneFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat status {};
  char mark[sizeof kZoneFileMark] = {};
  // A folder such as "Europe" opens for reading too, so S_ISREG turns it away before the read; a
  // file shorter than the mark fails the byte count.
  const bool good = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                    read(descriptor, mark, sizeof mark) == static_cast<ssize_t>(sizeof mark) &&
                    memcmp(mark, kZoneFileMark, sizeof mark) == 0;
  close(descriptor);
  return good;
}

// The C library's local time is the named zone's while this lives; the
// TZ that was set before (or none) comes back after.
class SelectedZone {
 public:
  explicit SelectedZone(const std::string& name) {
    const char* before = getenv("TZ");
    hadZone_ = before != nullptr;
    // Copied, since the setenv below may invalidate what getenv returned.
    if (hadZone_) before_ = before;
    setenv("TZ", (":" + name).c_str(), 1);
    // localtime_r need not look at TZ again by itself, so tzset follows each change to it.
    tzset();
  }
  ~SelectedZone() {
    if (hadZone_) {
      setenv("TZ", before_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  SelectedZone(const SelectedZone&) = delete;
  SelectedZone& operator=(const SelectedZone&) = delete;

 private:
  bool hadZone_ = false;
  std::string before_;
};

struct ClockState {
  int offsetSeconds;
  bool daylight;
};

bool clockStateAt(long long instant, ClockState& state) {
  const time_t at = static_cast<time_t>(instant);
  struct tm local {};
  if (localtime_r(&at, &local) == nullptr) return false;
  state = {static_cast<int>(local.tm_gmtoff), local.tm_isdst > 0};
  return true;
}

bool sameState(const ClockState& a, const ClockState& b) {
  return a.offsetSeconds == b.offsetSeconds && a.daylight == b.daylight;
}

// The first second after `before` whose state differs from `old`, which
// holds at before and not at after.
bool findChange(long long before, long long after, const ClockState& old, long long& change,
                ClockState& next) {
  // At each round before holds old and after does not, so the gap closes on a change; a full
  // stride of 21600 seconds takes at most 15 halvings.
  while (after - before > 1) {
    const long long middle = before + (after - before) / 2;
    ClockState state{};
    if (!clockStateAt(middle, state)) return false;
    if (sameState(state, old)) {
      before = middle;
    } else {
      after = middle;
    }
  }
  change = after;
  return clockStateAt(after, next);
}

}  // namespace

ZoneName checkZoneName(const std::string& name) {
  if (name.empty() || name.size() > kLongestZoneName || name[0] == '/' ||
      name.find("..") != std::string::npos) {
    return ZoneName::malformed;
  }
  for (const char c : name) {
    if (!isNameByte(c)) return ZoneName::malformed;
  }
  return isZoneFile(zoneFolder() + "/" + name) ? ZoneName::valid : ZoneName::unknown;
}

bool zoneSpans(const std::string& name, long long from, long long to,
               std::vector<ZoneSpan>& spans) {
  if (from >= to || checkZoneName(name) != ZoneName::valid) return false;
  const SelectedZone selected(name);
  std::vector<ZoneSpan> found;
  ClockState current{};
  if (!clockStateAt(from, current)) return false;
  found.push_back({from, to, current.offsetSeconds, current.daylight});
  long long at = from;
  while (at < to - 1) {
    // to is excluded, so the last probe is to - 1; a change found there gives a span of one
    // second.
    const long long probe = at + kProbeStep < to - 1 ? at + kProbeStep : to - 1;
    ClockState state{};
    if (!clockStateAt(probe, state)) return false;
    if (sameState(state, current)) {
      at = probe;
      continue;
    }
    long long change = 0;
    // current serves as both old and next: findChange must write next only after its last
    // comparison with old.
    if (!findChange(at, probe, current, change, current)) return false;
    found.back().end = change;
    found.push_back({change, to, current.offsetSeconds, current.daylight});
    at = change;
  }
  spans = std::move(found);
  return true;
}
