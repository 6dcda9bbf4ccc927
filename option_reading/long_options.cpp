// Long options: names, unambiguous prefixes, values and the GNU tools' messages.
#include "long_options.h"

#include <cstring>

#include "quoted_text.h"

namespace {

ReadOption problemOf(std::string problem) { return {kOptionProblem, nullptr, std::move(problem)}; }

std::string quotedOption(const char* name) { return quotedText(std::string("--") + name); }

// The entry a typed name stands for, or a problem.
const option* findOption(const option* table, const std::string& typed, std::string& problem) {
  // Prefix matches are collected, not returned at once, because an entry further down the table
  // may match the typed name whole and must win.
  std::vector<const option*> candidates;
  for (const option* entry = table; entry->name != nullptr; ++entry) {
    if (typed == entry->name) return entry;
    // An empty name, as in "--=x", would be a prefix of every entry; it is kept out so that it
    // counts as unrecognized, not ambiguous.
    if (!typed.empty() && strncmp(entry->name, typed.c_str(), typed.size()) == 0) {
      candidates.push_back(entry);
    }
  }
  if (candidates.size() == 1) return candidates[0];
  // Null with problem still empty means that nothing matched; the caller tells this from ambiguity
  // by the empty problem and words the message itself.
  if (candidates.empty()) return nullptr;
  problem = "option " + quotedText("--" + typed) + " is ambiguous; possibilities:";
  for (const option* entry : candidates) problem += " " + quotedOption(entry->name);
  return nullptr;
}

ReadOption readLongOption(OptionReader& reader, const char* argument, const option* table) {
  const char* name = argument + 2;
  // The first '=' splits name from value, so a value may hold further ones: "--name=a=b" gives
  // "name" and "a=b". "--name=" gives an empty value, not a null one.
  const char* equals = strchr(name, '=');
  const std::string typed = equals == nullptr
                                ? std::string(name)
                                : std::string(name, static_cast<std::size_t>(equals - name));
  std::string problem;
  const option* entry = findOption(table, typed, problem);
  if (entry == nullptr) {
    return problemOf(problem.empty() ? "unrecognized option " + quotedText(argument) : problem);
  }
  ReadOption read{entry->val, nullptr, {}};
  if (entry->has_arg == no_argument) {
    if (equals != nullptr) {
      return problemOf("option " + quotedOption(entry->name) + " doesn't allow an argument");
    }
    return read;
  }
  // An attached value is used whatever it looks like, and reader.next stays where it is.
  if (equals != nullptr) {
    read.value = equals + 1;
  } else if (entry->has_arg == optional_argument) {
    // The next argument is the value unless it is an option (or "-", or none).
    const bool valueFollows = reader.next < reader.count && reader.arguments[reader.next][0] != '-';
    if (valueFollows) read.value = reader.arguments[reader.next++];
  } else if (reader.next < reader.count) {
    // Moving next past the value keeps nextOption from reading it again as an option or operand.
    read.value = reader.arguments[reader.next++];
  } else {
    return problemOf("option " + quotedOption(entry->name) + " requires an argument");
  }
  return read;
}

// The first character of a cluster of one-letter options, whole if it is
// a UTF-8 character of several bytes.
std::string firstCharacter(const char* letters) {
  // Continuation bytes have the form 10xxxxxx. The terminating zero does not, so the loop stops at
  // the end of the string; 0xc3 0xa9 gives length 2. The caller has made sure that there is a
  // first byte.
  std::size_t length = 1;
  while (length < 4 && (static_cast<unsigned char>(letters[length]) & 0xc0) == 0x80) ++length;
  return std::string(letters, length);
}

}  // namespace

ReadOption nextOption(OptionReader& reader, const option* table) {
  while (reader.next < reader.count) {
    // next moves on before the argument is looked at, so in readLongOption it already points at a
    // possible value.
    const char* argument = reader.arguments[reader.next++];
    // Must come before the test for a leading "--", which would take this argument for an option
    // with an empty name.
    if (strcmp(argument, "--") == 0) {
      while (reader.next < reader.count) reader.operands.push_back(reader.arguments[reader.next++]);
      break;
    }
    if (argument[0] != '-' || argument[1] == '\0') {
      reader.operands.push_back(argument);
      continue;
    }
    if (argument[1] == '-') return readLongOption(reader, argument, table);
    return problemOf("invalid option -- " + quotedText(firstCharacter(argument + 1)));
  }
  return {kEndOfOptions, nullptr, {}};
}

std::string extraOperandProblem(const OptionReader& reader) {
  return reader.operands.empty() ? std::string()
                                 : "extra operand " + quotedText(reader.operands[0]);
}

OptionsRead readAllOptions(int count, char** arguments, const option* table, int helpCode,
                           int versionCode, const std::function<bool(int, const char*)>& take) {
  // Reading starts at 1 because argument 0 is the program's name.
  OptionReader reader{count, arguments, 1, {}};
  for (;;) {
    const ReadOption read = nextOption(reader, table);
    if (read.code == kEndOfOptions) break;
    // The help and version codes are caught here, so take does not see them. Table codes must
    // differ from kEndOfOptions and kOptionProblem, which share the same field.
    if (read.code == helpCode) return {OptionsEnd::help, {}};
    if (read.code == versionCode) return {OptionsEnd::version, {}};
    if (read.code == kOptionProblem) return {OptionsEnd::problem, read.problem};
    if (!take(read.code, read.value)) return {OptionsEnd::refused, {}};
  }
  // Operands are judged after the last option, so "x --help" still ends in help.
  const std::string operand = extraOperandProblem(reader);
  if (!operand.empty()) return {OptionsEnd::problem, operand};
  return {OptionsEnd::allRead, {}};
}
