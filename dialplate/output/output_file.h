// Writing a template whole or not at all, and into a special file as it stands.
//
// Contract.  writeWhole writes text to standard output when path is null or
// "-" (a file of that name is "./-").  Otherwise a symbolic link on the way
// to the file (path itself, or a link it leads to) is followed only where
// the kernel's fs.protected_symlinks would follow it, whatever the system's
// setting: not in a sticky folder that all may write (as /tmp) unless the
// link belongs to this user (the effective one) or to the folder's owner;
// such a link is refused, for root too, before any file is opened or made.
// Then, by what path names:
//   - this run's own standard output or standard error (/dev/stdout,
//     /dev/stderr, /dev/fd/1, or a file that one of them is open on): the
//     text is written into that descriptor;
//   - an existing file that is not a regular file: written into, never
//     replaced: a FIFO or a character device is opened for writing (a FIFO
//     waits for its reader), a socket is connected to (a stream socket of
//     the local domain).  A directory and a block device are refused;
//   - an existing regular file that this user may not write (its mode and
//     owner, as access(2) sees them for the effective user, as cp and the
//     shell's > find it; root may write any): refused, though the folder
//     would let it be replaced;
//   - a regular file or a name that does not exist yet: a symbolic link is
//     followed to the file it finally names (which need not exist), and a
//     temporary file beside that file (same folder, so the rename cannot
//     cross file systems) is written, flushed to the disk and renamed over
//     it, and the folder is flushed too, so that the rename survives a
//     power loss: readers see the old file or the new one, never a part.
//     The new file keeps the old one's permission bits, and its owner and
//     group as far as the process may set them (a set-user or set-group bit
//     only with both); a new name gets 0666 less the umask.  The link stays
//     a link.  Other hard links of the old file keep the old text.  A
//     signal that ends the run during the write removes the temporary file
//     (temporary_removal.h).
// On any failure the temporary file is removed, an existing file is left as
// it was, and message says what failed, the name quoted as quotedText shows
// it ("cannot write 'dial.svg': No space left on device"; a pipe without
// reader, with SIGPIPE ignored by ignoreBrokenPipe: "cannot write standard
// output: Broken pipe").
#pragma once

#include <string>

bool writeWhole(const char* path, const std::string& text, std::string& message);
