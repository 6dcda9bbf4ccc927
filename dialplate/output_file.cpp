// Output file: special files written into; regular files replaced by a renamed temporary file.
#include "output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "descriptor_writes.h"
#include "quoted_text.h"
#include "temporary_removal.h"

namespace {

constexpr mode_t kCreatedMode = 0666;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kSetIdBits = S_ISUID | S_ISGID;
// As the kernel allows in a path's resolution (Linux's own limit).
constexpr int kMostLinks = 40;
constexpr const char* kTemporaryPattern = ".dialplate-XXXXXX";
constexpr int kNoDescriptor = -1;

bool fail(std::string& message, const char* what, const char* path) {
  message = std::string("cannot ") + what + " " + quotedText(path) + ": " + strerror(errno);
  return false;
}

// The folder part of path, with a trailing slash, or "" for a bare name.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The standard stream (1 or 2) that target is open on, or kNoDescriptor.
int standardStreamOf(const struct stat& target) {
  for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream {};
    if (fstat(descriptor, &stream) == 0 && sameFile(stream, target)) return descriptor;
  }
  return kNoDescriptor;
}

int connectToSocket(const char* path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (strlen(path) >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return kNoDescriptor;
  }
  strcpy(address.sun_path, path);
  const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return kNoDescriptor;
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int failure = errno;
    close(descriptor);
    errno = failure;
    return kNoDescriptor;
  }
  return descriptor;
}

// A file that is not a regular one, written into as it stands.
bool writeInto(const char* path, const struct stat& target, const std::string& text,
               std::string& message) {
  if (S_ISDIR(target.st_mode)) {
    errno = EISDIR;
    return fail(message, "write", path);
  }
  if (S_ISBLK(target.st_mode)) {
    message = "cannot write " + quotedText(path) + ": it is a block device";
    return false;
  }
  const int descriptor = S_ISSOCK(target.st_mode) ? connectToSocket(path)
                                                  : open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return fail(message, "write", path);
  bool written = writeAll(descriptor, text.data(), text.size());
  int failure = written ? 0 : errno;
  if (close(descriptor) != 0 && written) {
    written = false;
    failure = errno;
  }
  errno = failure;
  return written || fail(message, "write", path);
}

// The name a chain of symbolic links from path ends at (it need not exist);
// false with errno set when the chain is too long or a link cannot be read.
bool finalName(const char* path, std::string& name) {
  name = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat entry {};
    if (lstat(name.c_str(), &entry) != 0) return errno == ENOENT;
    if (!S_ISLNK(entry.st_mode)) return true;
    // (A link of the system's own, under /proc, tells no size.)
    const std::size_t size = static_cast<std::size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX);
    std::string target(size + 1, '\0');
    const ssize_t length = readlink(name.c_str(), target.data(), target.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) > size) {
      errno = ENAMETOOLONG;
      return false;
    }
    target.resize(static_cast<std::size_t>(length));
    name = target[0] == '/' ? target : folderOf(name) + target;
  }
  errno = ELOOP;
  return false;
}

// The old file's owner and group where the process may set them, then its
// permission bits; a new file's mode is that of a file the user creates.
bool keepAttributes(int descriptor, const struct stat* old) {
  if (old == nullptr) {
    const mode_t mask = umask(0);
    umask(mask);
    return fchmod(descriptor, kCreatedMode & ~mask) == 0;
  }
  mode_t mode = old->st_mode & kPermissionBits;
  // The owner and group first: a change of owner clears the set-id bits.
  if (fchown(descriptor, old->st_uid, old->st_gid) != 0) {
    mode &= ~kSetIdBits;
    fchown(descriptor, static_cast<uid_t>(-1), old->st_gid);
  }
  return fchmod(descriptor, mode) == 0;
}

// So that the rename itself reaches the disk.
void syncFolder(const std::string& folder) {
  const int descriptor =
      open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

bool replace(const char* path, const std::string& target, const struct stat* old,
             const std::string& text, std::string& message) {
  std::string temporary = folderOf(target) + kTemporaryPattern;
  const int descriptor = createRemovableTemporary(temporary);
  if (descriptor < 0) return fail(message, "create a file beside", path);
  // The reason of the first step that fails is the one reported.
  bool written = keepAttributes(descriptor, old) &&
                 writeAll(descriptor, text.data(), text.size()) && fsync(descriptor) == 0;
  int failure = written ? 0 : errno;
  if (close(descriptor) != 0 && written) {
    written = false;
    failure = errno;
  }
  if (written && renameTemporaryOver(target.c_str())) {
    syncFolder(folderOf(target));
    return true;
  }
  if (!written) errno = failure;
  fail(message, written ? "replace" : "write", path);
  removeTemporary();
  return false;
}

}  // namespace

bool writeWhole(const char* path, const std::string& text, std::string& message) {
  if (path == nullptr) {
    if (writeAll(STDOUT_FILENO, text.data(), text.size())) return true;
    message = std::string("cannot write standard output: ") + strerror(errno);
    return false;
  }
  struct stat target {};
  const bool exists = stat(path, &target) == 0;
  if (!exists && errno != ENOENT) return fail(message, "write", path);
  if (exists) {
    const int stream = standardStreamOf(target);
    if (stream != kNoDescriptor) {
      if (writeAll(stream, text.data(), text.size())) return true;
      return fail(message, "write", path);
    }
    if (!S_ISREG(target.st_mode)) return writeInto(path, target, text, message);
  }
  std::string name;
  if (!finalName(path, name)) return fail(message, "write", path);
  return replace(path, name, exists ? &target : nullptr, text, message);
}
