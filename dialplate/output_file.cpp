// Output file: a temporary file beside the target, then a rename over it.
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "descriptor_writes.h"

namespace {

constexpr mode_t kCreatedMode = 0666;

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
    if (writeAll(STDOUT_FILENO, text.data(), text.size())) return true;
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
  // The reason of the first step that fails is the one reported.
  bool written = fchmod(descriptor, kCreatedMode & ~mask) == 0 &&
                 writeAll(descriptor, text.data(), text.size()) && fsync(descriptor) == 0;
  int failure = written ? 0 : errno;
  if (close(descriptor) != 0 && written) {
    written = false;
    failure = errno;
  }
  if (written && rename(temporary.c_str(), path) == 0) return true;
  if (!written) errno = failure;
  describe(message, size, written ? "replace" : "write", path);
  unlink(temporary.c_str());
  return false;
}
