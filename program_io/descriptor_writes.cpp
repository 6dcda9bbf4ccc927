// Descriptor writes: one write, or as many as a large text needs.
#include "descriptor_writes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

bool writeOnce(int descriptor, const char* bytes, std::size_t size) {
  ssize_t written;
  do {
    written = write(descriptor, bytes, size);
  } while (written < 0 && errno == EINTR);
  if (written == static_cast<ssize_t>(size)) return true;
  // A short write sets no errno, so a stale value would otherwise be reported; the bytes already
  // taken stay written.
  if (written >= 0) errno = ENOSPC;
  return false;
}

bool writeAll(int descriptor, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t written = write(descriptor, bytes + done, size - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    // With 100 bytes and 60 taken, the next pass offers the 40 from offset 60.
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// The setting holds for the whole process.
void ignoreFileSizeSignal() { signal(SIGXFSZ, SIG_IGN); }
