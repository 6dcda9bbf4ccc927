// Template query: option names checked, arguments made, the file named by what it holds.
#include "template_query.h"

#include <cctype>

#include "quoted_text.h"

namespace {

// The extensions and types of the formats, in the order of PlateFormat.
constexpr const char* kExtensions[] = {"svg", "csv", "json", "pdf", "dxf"};
// Both tables are indexed by the format's value with no bounds check, so a new PlateFormat needs
// its entry at the same place in each.
constexpr const char* kTypes[] = {"image/svg+xml", "text/csv; charset=utf-8", "application/json",
                                  "application/pdf", "image/vnd.dxf"};

// Capitals fail too. No "=" can pass, so the first "=" of an argument made by queryArguments is
// the one it puts there itself.
bool isOptionName(const std::string& key) {
  if (key.empty() || !std::islower(static_cast<unsigned char>(key[0]))) return false;
  for (const char c : key) {
    if (!std::islower(static_cast<unsigned char>(c)) &&
        !std::isdigit(static_cast<unsigned char>(c)) && c != '-') {
      return false;
    }
  }
  return true;
}

// Works byte by byte: a slash, quote or line break becomes one "_", and a UTF-8 "°", being two
// bytes, becomes "__" in the C locale.
std::string fileWord(const std::string& typed) {
  std::string word;
  for (const char c : typed) {
    const bool kept =
        std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-';
    word += kept ? c : '_';
  }
  return word;
}

// Points into query, so it holds only while that vector stays unchanged. Null when the key is
// missing or only bare; a later bare key does not hide an earlier value.
const QueryArgument* findArgument(const std::vector<QueryArgument>& query, const char* key) {
  const QueryArgument* found = nullptr;
  for (const QueryArgument& argument : query) {
    if (argument.key == key && argument.hasValue) found = &argument;  // the last, as the reader
  }
  return found;
}

}  // namespace

bool queryArguments(const std::vector<QueryArgument>& query, std::vector<std::string>& arguments,
                    std::string& problem) {
  // Drops what the caller's vector held; after a failure it keeps the arguments made before the
  // bad key.
  arguments.assign(1, "dialplate");
  for (const QueryArgument& argument : query) {
    if (!isOptionName(argument.key)) {
      problem = quotedText(argument.key) + " is not an option's name";
      return false;
    }
    arguments.push_back("--" + argument.key + (argument.hasValue ? "=" + argument.value : ""));
  }
  return true;
}

std::string drawingProblem(const CommandLine& command) {
  // There is no default case: an action added to CommandAction without a case here would pass on
  // to the output checks as if it drew.
  switch (command.action) {
    case CommandAction::refuse:
      return command.message;
    case CommandAction::showUsage:
    case CommandAction::showVersion:
      return "--help and --version draw nothing: the page shows the usage beside its form";
    case CommandAction::serve:
      return "--serve and --port belong to the command that starts this page";
    case CommandAction::draw:
      break;
  }
  if (command.request.output.path != nullptr) {
    return "--output: the page writes no file; its buttons download the template";
  }
  if (command.request.output.gnomonSheetPath != nullptr) {
    return "--gnomon-sheet: the page writes no file; its PDF gives the gnomon pages of its own";
  }
  return "";
}

std::string templateFileName(const std::vector<QueryArgument>& query, PlateFormat format) {
  std::string name = "dialplate";
  // This list sets the order of the parts, whatever the query's order; an absent option leaves no
  // gap.
  for (const char* key : {"dial", "latitude", "longitude"}) {
    if (const QueryArgument* argument = findArgument(query, key)) {
      name += "-" + fileWord(argument->value);
    }
  }
  if (const QueryArgument* declination = findArgument(query, "declination")) {
    name += "-declination" + fileWord(declination->value);  // its sign, if any, as typed
  }
  if (const QueryArgument* tile = findArgument(query, "tile")) {
    name += "-tiled-" + fileWord(tile->value);
  }
  return name + "." + kExtensions[static_cast<int>(format)];
}

std::string percentEncoded(const std::string& text) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // Where char is signed, 0xC2 would be negative and its shift would index before kDigits. As
    // unsigned, it gives 12 and 2, so "%C2".
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kDigits[byte >> 4];
      encoded += kDigits[byte & 0xf];
    }
  }
  return encoded;
}

const char* templateType(PlateFormat format) { return kTypes[static_cast<int>(format)]; }
