// Reading long options from a command line, as GNU getopt_long reads them.
//
// Contract.  nextOption reads the arguments from reader.next on and gives
// the next option of the table: its code and its value, the end of the
// options, or a problem.  It reads as getopt_long does for a table of long
// options only:
//   --name VALUE or --name=VALUE for an option that takes a value (the next
//   argument is taken whatever it looks like, so "--latitude -33.9" works);
//   --name for one that takes none; for one whose value may be left out
//   (optional_argument), --name=VALUE, or --name VALUE when the next
//   argument does not begin with "-", or --name alone (value null) when it
//   does or there is none ("--mean-time noon", "--mean-time --year 2027");
//   any unambiguous prefix of a name stands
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
//
// readAllOptions reads a whole command line for a program with --help and
// --version and no operands: each other option, in order, goes to
// take(code, value), which returns false when it has refused the value.  It
// ends at the first of
//   help / version   that option, whatever follows it
//   problem          a problem of nextOption, or once every option is read
//                    the first operand's (extra operand 'x')
//   refused          take returned false
//   allRead          none of these
// so that "--latitude 91 --help" is refused and "--help --latitude 91" helps.
// endedEarly turns such an end into a program's command record (an action
// with showUsage, showVersion and refuse, and a message): true when the
// reading ended before the end of the command line, the record then set
// (a refusal by take is set already).
#pragma once

#include <getopt.h>

#include <functional>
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

enum class OptionsEnd { allRead, help, version, problem, refused };

struct OptionsRead {
  OptionsEnd end;
  std::string problem;  // with OptionsEnd::problem
};

OptionsRead readAllOptions(int count, char** arguments, const option* table, int helpCode,
                           int versionCode, const std::function<bool(int, const char*)>& take);

template <typename Command>
bool endedEarly(const OptionsRead& read, Command& command) {
  using Action = decltype(command.action);
  switch (read.end) {
    case OptionsEnd::help:
      command.action = Action::showUsage;
      return true;
    case OptionsEnd::version:
      command.action = Action::showVersion;
      return true;
    case OptionsEnd::problem:
      command.action = Action::refuse;
      command.message = read.problem;
      return true;
    case OptionsEnd::refused:
      return true;
    case OptionsEnd::allRead:
      return false;
  }
  return true;
}
