// Writing bytes to a file descriptor, and the signals a failed write raises.
//
// Contract.  Both writes take a write(2) interrupted before it wrote anything
// (EINTR) again; they differ on a write that takes only part of the bytes.
//   writeOnce: one write must take every byte.  A short write is a failure,
//     as the calculators' console counts it ("Disk Full"); errno is then
//     left as the system set it, or ENOSPC after a short write.
//   writeAll: the rest is written after a short write, until every byte is
//     taken or a write fails; errno then says why (EIO for a write of no
//     bytes).  For large texts to files and pipes, which may take a part at
//     a time.
// ignoreFileSizeSignal: over a file-size limit (RLIMIT_FSIZE) a write then
// fails with EFBIG instead of the process dying of SIGXFSZ, so that a
// program can report it and clean up.
#pragma once

#include <cstddef>

bool writeOnce(int descriptor, const char* bytes, std::size_t size);

bool writeAll(int descriptor, const char* bytes, std::size_t size);

void ignoreFileSizeSignal();
