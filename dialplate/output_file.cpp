// Output file: a temporary file beside the target, then a rename over it.
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr mode_t kCreatedMode = 0666;

bool writeAll(int descriptor, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(descriptor, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void describe(char* message, std::size_t size, const char* what, const char* path) {
  snprintf(message, size, "cannot %s %s: %s", what, path, strerror(errno));
}

// The folder part of path, with a trailing slash, or "" for a bare name.
std::string folderOf(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash == nullptr ? std::string()
                          : std::string(path, static_cast<std::size_t>(slash - path + 1));
}

}  // namespace

bool writeWhole(const char* path, const std::string& text, char* message, std::size_t size) {
  if (path == nullptr) {
    if (writeAll(STDOUT_FILENO, text)) return true;
    describe(message, size, "write", "standard output");
    return false;
  }
  std::string temporary = folderOf(path) + ".dialplate-XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) {
    describe(message, size, "create a file beside", path);
    return false;
  }
  const mode_t mask = umask(0);
  umask(mask);
  bool written = fchmod(descriptor, kCreatedMode & ~mask) == 0 && writeAll(descriptor, text) &&
                 fsync(descriptor) == 0;
  const int writeError = errno;
  written = close(descriptor) == 0 && written;
  if (written && rename(temporary.c_str(), path) == 0) return true;
  if (!written && writeError != 0) errno = writeError;
  describe(message, size, written ? "replace" : "write", path);
  unlink(temporary.c_str());
  return false;
}
