// Taking an option's value into a program's command record, or refusing it there.
//
// Contract.  Each function takes a program's command record (any struct
// with an action that has a refuse value and a message string, as
// endedEarly reads it, long_options.h) and one option's text:
//   refuseOption(command, option, text, problem): the record refused with
//     valueMessage(option, text, problem) (quoted_text.h), or with problem
//     alone when text is null:
//       ("--dial", "wall", "is not horizontal or vertical")
//         -> "--dial: 'wall' is not horizontal or vertical"
//   wordPosition(text, names): the place of text among the words, or -1;
//   takeWord(command, option, text, names, complaint): that place, or -1
//     after the record is refused with the complaint;
//   takeBoundedNumber(command, option, text, bound, field): a number of the
//     calculators' syntax within -bound..bound as typed (number_reading.h),
//     stored at the field's width; false after a refusal
//       ("--declination", "200", 180) -> "--declination: '200' is beyond -180..180"
//   takeCoordinate(command, option, text, kind, field): a latitude or
//     longitude, plain or with its hemisphere letter (coordinate_reading.h),
//     stored at the field's width; false after a refusal
//       ("--latitude", "91N") -> "--latitude: '91N' is beyond 90 (N or S)"
//   takeWholeMessage(command, problem): true for "", else the record
//     refused with that whole message (meridian_options.h words its own);
//   takeAtLeast(command, option, text, lowest, unitsAndWhy): false after a
//     refusal of a value typed below lowest:
//       ("--radius", "10", 20, " mm, the shortest ...")
//         -> "--radius: '10' is below 20 mm, the shortest ..."
// None fails otherwise.  The programs' words are held to their enums by
// static_assert where each names its list.
#pragma once

#include <cstring>
#include <string>

#include "coordinate_reading.h"
#include "number_reading.h"
#include "quoted_text.h"
#include "typed_value.h"

template <typename Command>
void refuseOption(Command& command, const char* option, const char* text, const char* problem) {
  command.action = decltype(command.action)::refuse;
  command.message = text != nullptr ? valueMessage(option, text, problem) : std::string(problem);
}

template <std::size_t count>
int wordPosition(const char* text, const char* const (&names)[count]) {
  for (std::size_t i = 0; i < count; ++i) {
    if (strcmp(text, names[i]) == 0) return static_cast<int>(i);
  }
  return -1;
}

template <typename Command, std::size_t count>
int takeWord(Command& command, const char* option, const char* text,
             const char* const (&names)[count], const char* complaint) {
  const int position = wordPosition(text, names);
  if (position < 0) refuseOption(command, option, text, complaint);
  return position;
}

template <typename Command, typename Field>
bool takeBoundedNumber(Command& command, const char* option, const char* text, long long bound,
                       Field& field) {
  long double value = 0.0L;
  const NumberRead read = readNumberWithin(text, -bound, bound, value);
  if (read != NumberRead::read) {
    refuseOption(command, option, text, numberProblem(read, -bound, bound).c_str());
    return false;
  }
  field = static_cast<Field>(value);
  return true;
}

template <typename Command, typename Field>
bool takeCoordinate(Command& command, const char* option, const char* text, CoordinateKind kind,
                    Field& field) {
  long double value = 0.0L;
  const std::string problem = readCoordinate(text, kind, value);
  if (!problem.empty()) {
    refuseOption(command, option, text, problem.c_str());
    return false;
  }
  field = static_cast<Field>(value);
  return true;
}

template <typename Command>
bool takeWholeMessage(Command& command, const std::string& problem) {
  if (problem.empty()) return true;
  refuseOption(command, nullptr, nullptr, problem.c_str());
  return false;
}

template <typename Command>
bool takeAtLeast(Command& command, const char* option, const char* text, long long lowest,
                 const char* unitsAndWhy) {
  if (compareTypedValue(text, lowest) >= 0) return true;
  const std::string problem = "is below " + std::to_string(lowest) + unitsAndWhy;
  refuseOption(command, option, text, problem.c_str());
  return false;
}
