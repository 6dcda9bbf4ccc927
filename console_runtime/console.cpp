// Console operations: read buffer, pending output, line ends and the I/O check.
#include "console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "descriptor_writes.h"
#include "failure_report.h"
#include "number_syntax.h"
#include "number_text.h"

namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;

struct ReadBuffer {
  char bytes[kConsoleBufferSize];
  int position;
  int length;
  // A CR ended the last line at the very end of a read: an LF that opens the
  // next read belongs to that line end.  Deciding it lazily keeps a console
  // from waiting for a byte that nothing needs yet.
  bool lineFeedMayFollow;
  // A read returned no bytes: the input has ended for the rest of the run.
  // On a terminal one Ctrl-D gives such a read, and a later read would wait
  // for more typing instead of ending the dialogue.
  bool ended;
};

struct PendingOutput {
  char bytes[kConsoleBufferSize];
  int length;
};

ReadBuffer input;
PendingOutput output;
int recordedError;  // run error number of an I/O error waiting for its check

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == kCarriageReturn || c == kLineFeed; }

bool inputBufferEmpty() { return input.position >= input.length; }

// One read of up to 256 bytes.  False at end of input or after a failed read.
bool readMore() {
  if (input.ended) return false;
  ssize_t got;
  do {
    got = read(STDIN_FILENO, input.bytes, sizeof input.bytes);
  } while (got < 0 && errno == EINTR);
  input.position = 0;
  input.length = got > 0 ? static_cast<int>(got) : 0;
  if (got == 0) input.ended = true;
  if (got < 0) recordedError = runErrorForSystemError(errno);
  if (input.lineFeedMayFollow && input.length > 0 && input.bytes[0] == kLineFeed) {
    input.position = 1;
  }
  input.lineFeedMayFollow = false;
  return got > 0;
}

// True when a byte is available, reading more if the buffer is empty; an LF
// swallowed by a split CR LF may leave the buffer empty once more.
bool haveByte() {
  while (inputBufferEmpty()) {
    if (!readMore()) return false;
  }
  return true;
}

// Consumes bytes up to and including the next line end: the buffered bytes
// are scanned for it, and refilled only when they hold none.
void discardRestOfLine() {
  while (haveByte()) {
    int at = input.position;
    while (at < input.length && input.bytes[at] != kLineFeed && input.bytes[at] != kCarriageReturn)
      ++at;
    input.position = at;
    if (at == input.length) continue;
    const char end = input.bytes[input.position++];
    if (end == kLineFeed) return;
    // A CR takes an LF that follows it along, also one that opens the next read.
    if (inputBufferEmpty()) {
      input.lineFeedMayFollow = true;
    } else if (input.bytes[input.position] == kLineFeed) {
      input.position += 1;
    }
    return;
  }
}

// A write that fails or takes fewer bytes than asked is "Disk Full".
void writePending() {
  if (output.length == 0) return;
  if (!writeOnce(STDOUT_FILENO, output.bytes, static_cast<std::size_t>(output.length))) {
    recordedError = kDiskFull;
  }
  output.length = 0;
}

// Piece by piece, writing the pending buffer out whenever it is full: the
// path of a piece that does not fit, or of one after an error.
void placeBytesInPieces(const char* bytes, int count) {
  while (count > 0 && recordedError == 0) {
    if (output.length == kConsoleBufferSize) {
      writePending();
      if (recordedError != 0) return;
    }
    const int room = kConsoleBufferSize - output.length;
    const int piece = count < room ? count : room;
    memcpy(output.bytes + output.length, bytes, static_cast<size_t>(piece));
    output.length += piece;
    bytes += piece;
    count -= piece;
  }
}

// Copies into the pending buffer; nearly always the piece fits as it is.
// Always inlined: the picture's characters come here one at a time, and the
// file's inlining alone leaves it a call, about 1 % of a levelsketch run
// (bench/README.md).
[[gnu::always_inline]] inline void placeBytes(const char* bytes, int count) {
  if (recordedError == 0 && count <= kConsoleBufferSize - output.length) {
    memcpy(output.bytes + output.length, bytes, static_cast<size_t>(count));
    output.length += count;
    return;
  }
  placeBytesInPieces(bytes, count);
}

void placeBlanks(int count) {
  char blanks[kMaxTextLength];
  if (count <= 0) return;
  memset(blanks, ' ', static_cast<size_t>(count));
  placeBytes(blanks, count);
}

void checkInputOutput() {
  if (recordedError != 0) failInputOutput(recordedError);
}

}  // namespace

long double readNumber() {
  char text[kMaxTextLength];
  int length = 0;
  // 1-2. Refill and pass over separators, a buffer's worth at a time.
  while (haveByte()) {
    int at = input.position;
    while (at < input.length && isSeparator(input.bytes[at])) ++at;
    input.position = at;
    if (at < input.length) break;
  }
  // 3. The text: the buffered bytes up to a separator, refilled as needed.
  while (length < kMaxTextLength && haveByte()) {
    const int start = input.position;
    const int room = kMaxTextLength - length;
    const int end = input.length - start < room ? input.length : start + room;
    int at = start;
    while (at < end && !isSeparator(input.bytes[at])) ++at;
    memcpy(text + length, input.bytes + start, static_cast<size_t>(at - start));
    length += at - start;
    input.position = at;
    if (at < input.length) break;  // a separator, or the 255 characters
  }
  // 4. Convert.
  long double value = 0.0L;
  if (!parseNumber(text, length, value)) failInputOutput(kInvalidInput);
  // 5-6. Discard the rest of the line, then the input check.
  discardRestOfLine();
  checkInputOutput();
  return value;
}

void waitForEnter() {
  discardRestOfLine();
  checkInputOutput();
}

void writeText(const char* text, int width) {
  if (recordedError != 0) return;
  const int length = static_cast<int>(strnlen(text, kMaxTextLength));
  placeBlanks(fieldBlanks(length, width));
  placeBytes(text, length);
}

void writeFixed(long double value, int width, int decimals, Precision precision) {
  if (recordedError != 0) return;
  const NumberText text = formatFixed(value, width, decimals, precision);
  placeBytes(text.chars, text.length);
}

void writeReal(long double value, Precision precision) {
  if (recordedError != 0) return;
  const NumberText text = formatExponent(value, precision);
  placeBytes(text.chars, text.length);
}

void writeInt(std::int32_t value, int width) {
  if (recordedError != 0) return;
  char text[1 + kMaxDecimalDigits];
  int length = 0;
  if (value < 0) text[length++] = '-';
  // The magnitude in unsigned arithmetic, so that -2147483648 is written in full.
  const std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  length += decimalDigits(magnitude, 1, text + length);
  placeBlanks(fieldBlanks(length, width));
  placeBytes(text, length);
}

void writeChar(char c, int width) {
  if (recordedError != 0) return;
  placeBlanks(fieldBlanks(1, width));
  placeBytes(&c, 1);
}

void endLine() {
  if (recordedError == 0) {
    const char lineEnd[] = {kCarriageReturn, kLineFeed};
    placeBytes(lineEnd, 2);
    if (recordedError == 0) writePending();
  }
  checkInputOutput();
}

void flushOutput() {
  if (recordedError == 0) writePending();
  checkInputOutput();
}

void writeLine(const char* text) {
  writeText(text);
  endLine();
}

void endLineWithBlank() {
  writeChar(' ');
  endLine();
}

void writeFixedLine(const char* label, long double value, int width, int decimals,
                    Precision precision, const char* closing) {
  writeText(label);
  writeFixed(value, width, decimals, precision);
  writeText(closing);
  endLine();
}

void startConsoleRun() {
  input = ReadBuffer{};
  output = PendingOutput{};
  recordedError = 0;
}
