// Reading long options from a command line, as GNU getopt_long reads them.
//
// Contract.  nextOption reads the arguments from reader.next on and gives
// the next option of the table: its code and its value, the end of the
// options, or a problem.  It reads as getopt_long does for a table of long
// options only:
//   --name VALUE or --name=VALUE for an option that takes a value (the next
//   argument is taken whatever it looks like, so "--latitude -33.9" works);
//   --name for one that takes none; any unambiguous prefix of a name stands
//   for it ("--lat"), and a name typed whole wins over longer ones it begins;
//   "--" ends the options; an argument that does not begin with "-", and "-"
//   alone, is an operand, set aside in reader.operands (the options after
//   it are still read).
// A problem is a message in the words of the GNU tools, the arguments
// quoted as quotedText shows them:
//   unrecognized option '--colour'
//   option '--l' is ambiguous; possibilities: '--latitude' '--longitude'
//   option '--sun-time' doesn't allow an argument
//   option '--latitude' requires an argument
//   invalid option -- 'x'          (the programs have no one-letter options)
// extraOperandProblem, for a program that takes no operands, gives the
// problem of the first operand set aside, or "" when there is none:
//   extra operand 'readings.txt'
#pragma once

#include <getopt.h>

#include <string>
#include <vector>

constexpr int kEndOfOptions = -1;
constexpr int kOptionProblem = 0;

struct OptionReader {
  int count;
  char** arguments;
  int next = 1;
  std::vector<const char*> operands;
};

struct ReadOption {
  int code;             // the table's code, kEndOfOptions or kOptionProblem
  const char* value;    // with a code that takes a value; else null
  std::string problem;  // with kOptionProblem
};

// table ends with an entry whose name is null, as getopt_long's does.
ReadOption nextOption(OptionReader& reader, const option* table);

std::string extraOperandProblem(const OptionReader& reader);
