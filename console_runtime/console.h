// Console operations: every byte the calculators read or write passes here.
//
// Contract.  Input is read from standard input through a 256-byte buffer, one
// read(2) per refill; a read of no bytes is the end of input, final for the
// rest of the run (no later read is made).  Output is gathered in a 256-byte
// pending buffer and written to standard output when a line ends (with CR
// LF), when flushOutput is called, or when the buffer is full.  Line ends on input
// are LF, CR, or CR LF (also split across reads).
//
// Failures never return to the caller.  A number text that the number syntax
// does not accept ends the run with "Invalid input".  A failed read records
// an input error, a failed or short write records "Disk Full"; while an error
// is recorded the writing operations do nothing, and the four checking
// operations (readNumber, waitForEnter, endLine, flushOutput) end the run with
// the report for it.  Text not yet written when a run ends is lost.
#pragma once

#include <cstdint>

#include "precision.h"
#include "text_fields.h"

constexpr int kConsoleBufferSize = 256;

// The next number on standard input; the rest of its input line is discarded.
//   1. An empty buffer is refilled by one read.
//   2. Separators (blank, tab, CR, LF) are passed over, refilling as needed,
//      so blank lines keep a console waiting for a line with a number.
//   3. Every other byte, up to the next separator, the end of input or 255
//      bytes, forms the number's text.
//   4. The text is converted by the number syntax (number_syntax.h); one it
//      does not accept, the empty one included, ends the run with "Invalid
//      input" and nothing more of the line is read.
//   5. The rest of the line is discarded, up to and including its line end
//      (a CR takes an LF that follows it, also from the next read).
//   6. A recorded input error ends the run; otherwise the value is returned.
// "40.5 75\n" gives 40.5 and discards " 75".
long double readNumber();

// Discards input up to and including the next line end; at end of input it
// returns at once.
void waitForEnter();

// text unchanged, with blanks in front up to width.
void writeText(const char* text, int width = 0);

// The fixed form of number_text.h: writeFixed(12.5, 5, 2, single) -> "12.50".
void writeFixed(long double value, int width, int decimals, Precision precision);

// The exponent form of number_text.h, exactly L characters long.
void writeReal(long double value, Precision precision);

// Decimal digits, "-" in front when negative: -6 -> "-6", 0 -> "0".
void writeInt(std::int32_t value, int width);

// c, with width - 1 blanks in front when width is above 1.
void writeChar(char c, int width = 0);

// Appends CR LF and writes everything pending.
void endLine();

// Writes everything pending without ending the line.
void flushOutput();

// writeText(text) then endLine(): the form of most lines.
void writeLine(const char* text);

// writeChar(' ') then endLine(): every line that looks empty holds one
// blank, and so does the end of each row of the sketch.
void endLineWithBlank();

// label, the value in the fixed form, closing, then endLine(): the form of the
// echo, correction and style lines.
//   ("Design latitude:     ", 40, 6, 2, double, "") -> "Design latitude:      40.00"
void writeFixedLine(const char* label, long double value, int width, int decimals,
                    Precision precision, const char* closing = "");

// Forgets all buffered input and output and any recorded error, as at the
// start of a run.  Only harnesses that run many inputs in one process need it.
void startConsoleRun();
