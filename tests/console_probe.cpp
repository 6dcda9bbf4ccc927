// A test driver of the console operations: runs the commands named by its argument.
//
//   n  readNumber, then writes the value in exponent form on a line
//   w  waitForEnter, then writes "waited"
//   o  writes one line of integers, characters and texts with widths
//   l  writes one line of 300 characters (more than the pending buffer holds)
//   f  writes one line of fields 300 wide: a text, a character, an integer, a real
//   d  divides by zero 300 routines deep (a long chain of routines)
// and at the end the line "done".
#include "console.h"
#include "fault_traps.h"

namespace {

constexpr int kDeepCalls = 300;
constexpr int kWideField = 300;  // wider than the longest text

// Each level is a routine of its own on the chain; the division by zero at
// the bottom is found at the next floating-point step.
[[gnu::noinline]] long double divideDeep(int depth, long double divisor) {
  if (depth == 0) return 1.0L / divisor;
  const long double below = divideDeep(depth - 1, divisor);
  return below + 1.0L;
}

}  // namespace

int main(int argumentCount, char** arguments) {
  armFaultTraps();
  const char* commands = argumentCount > 1 ? arguments[1] : "";
  for (const char* command = commands; *command != '\0'; ++command) {
    switch (*command) {
      case 'n':
        writeReal(readNumber(), Precision::extendedWidth);
        endLine();
        break;
      case 'w':
        waitForEnter();
        writeLine("waited");
        break;
      case 'o':
        writeInt(-6, 0);
        writeChar('|');
        writeInt(0, 0);
        writeChar('|');
        writeInt(12, 0);
        writeChar('|');
        writeInt(-2147483647 - 1, 0);
        writeChar('|');
        writeInt(42, 5);
        writeChar('|');
        writeInt(-123456, 3);
        writeChar('|');
        writeChar('x', 3);
        writeChar('|');
        writeText("ab", 4);
        writeText("|");
        writeText("abc", 2);
        endLine();
        break;
      case 'l':
        for (int i = 0; i < 300; ++i) writeChar(static_cast<char>('a' + i % 26));
        endLine();
        break;
      case 'f':
        writeText("ab", kWideField);
        writeChar('|');
        writeChar('x', kWideField);
        writeChar('|');
        writeInt(-7, kWideField);
        writeChar('|');
        writeFixed(12.5L, kWideField, 2, Precision::doubleWidth);
        endLine();
        break;
      case 'd': {
        // A zero the compiler cannot see, so the division happens at run time.
        volatile long double zero = 0.0L;
        writeReal(divideDeep(kDeepCalls, zero), Precision::extendedWidth);
        endLine();
        break;
      }
      default:
        break;
    }
  }
  writeLine("done");
  return 0;
}
