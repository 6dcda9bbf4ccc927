// Writing a template whole or not at all.
//
// Contract.  writeWhole writes text to standard output when path is null.
// Otherwise it writes a temporary file beside path (same folder, so that the
// rename cannot cross file systems), flushes it to the disk and renames it
// over path: readers see the old file or the new one, never a part.  On any
// failure the temporary file is removed, an existing file at path is left as
// it was, and message says what failed ("cannot write dial.svg: No space
// left on device").  The new file's mode is that of a file the user creates
// (0666 less the umask).
#pragma once

#include <cstddef>
#include <string>

bool writeWhole(const char* path, const std::string& text, char* message, std::size_t size);
