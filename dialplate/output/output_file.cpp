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
#include "program_ends.h"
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
// Why a link that mayFollow refuses is refused.
constexpr const char* kUnfollowedLink =
    " a symbolic link in a sticky world-writable folder, owned by neither this user nor the "
    "folder's owner; it is not followed";
// The name that stands for standard output, as for the readings' input.
constexpr const char* kStandardOutputName = "-";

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

// Whether a symbolic link may be followed, by the rule of the kernel's
// fs.protected_symlinks (whatever the system's setting): in a sticky folder
// that all may write, such as /tmp, only a link of this user's (the
// effective one) or of the folder's owner; root is no exception.  In any
// other folder, whoever may make a link there may as well replace the
// file itself.
bool mayFollow(const struct stat& folder, const struct stat& link) {
  constexpr mode_t kOpenToAll = S_ISVTX | S_IWOTH;
  return (folder.st_mode & kOpenToAll) != kOpenToAll || link.st_uid == geteuid() ||
         link.st_uid == folder.st_uid;
}

// The name a chain of symbolic links from path ends at (it need not exist,
// and may be no file's name at all, as a link of the system's under /proc
// to a pipe is); false, with message, when the chain is too long, a link
// cannot be read or one may not be followed (mayFollow).  Only the last
// part of each name is read here as a link: links among the folders on the
// way are the kernel's to resolve, under the system's own setting.
bool finalName(const char* path, std::string& name, std::string& message) {
  name = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat entry {};
    if (lstat(name.c_str(), &entry) != 0) return errno == ENOENT || fail(message, "write", path);
    if (!S_ISLNK(entry.st_mode)) return true;
    const std::string folderName = folderOf(name);
    struct stat folder {};
    if (stat(folderName.empty() ? "." : folderName.c_str(), &folder) != 0) {
      return fail(message, "write", path);
    }
    if (!mayFollow(folder, entry)) {
      const std::string which =
          name == path ? "it is" : "it leads to " + quotedText(name.c_str()) + ",";
      message = "cannot write " + quotedText(path) + ": " + which + kUnfollowedLink;
      return false;
    }
    // (A link of the system's own, under /proc, tells no size.)
    const std::size_t size = static_cast<std::size_t>(entry.st_size > 0 ? entry.st_size : PATH_MAX);
    std::string target(size + 1, '\0');
    const ssize_t length = readlink(name.c_str(), target.data(), target.size());
    if (length < 0) return fail(message, "write", path);
    if (static_cast<std::size_t>(length) > size) {
      errno = ENAMETOOLONG;
      return fail(message, "write", path);
    }
    target.resize(static_cast<std::size_t>(length));
    name = target[0] == '/' ? target : folderName + target;
  }
  errno = ELOOP;
  return fail(message, "write", path);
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
  if (path == nullptr || strcmp(path, kStandardOutputName) == 0) {
    if (writeAll(STDOUT_FILENO, text.data(), text.size())) return true;
    message = standardOutputProblem(errno);
    return false;
  }
  // Every link on the way checked before any file is opened or made.
  std::string name;
  if (!finalName(path, name, message)) return false;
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
    // A file this user may not write is not replaced, though the folder
    // would let it be: as cp and the shell's > refuse it (root may).
    if (faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) return fail(message, "write", path);
  }
  return replace(path, name, exists ? &target : nullptr, text, message);
}
