// Unit tables for option_taking: an option's value taken into a command record, or refused
// there with the message the programs print.
#include "option_taking.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A program's command record as the functions read it.
struct Command {
  enum class Action { draw, refuse } action = Action::draw;
  std::string message;
};

constexpr const char* kDials[] = {"horizontal", "vertical"};

struct RefusalRow {
  const char* option;
  const char* text;  // null: the problem alone
  const char* problem;
  const char* message;
};

// The header's example first; a text that needs quoting is escaped in the message.
const RefusalRow kRefusalRows[] = {
    {"--dial", "wall", "is not horizontal or vertical",
     "--dial: 'wall' is not horizontal or vertical"},
    {nullptr, nullptr, "missing --dial (horizontal or vertical)",
     "missing --dial (horizontal or vertical)"},
    {"--output", "a\nb", "cannot be written", "--output: 'a\\nb' cannot be written"},
};

TEST(OptionTaking, RefuseOption) {
  for (const RefusalRow& row : kRefusalRows) {
    Command command;
    refuseOption(command, row.option, row.text, row.problem);
    EXPECT_EQ(command.action, Command::Action::refuse);
    EXPECT_EQ(command.message, row.message);
  }
}

struct WordRow {
  const char* text;
  int position;  // -1: refused with the complaint
};

const WordRow kWordRows[] = {{"horizontal", 0}, {"vertical", 1}, {"Vertical", -1},
                             {"vert", -1},      {"", -1},        {"horizontal ", -1}};

TEST(OptionTaking, WordsByPosition) {
  for (const WordRow& row : kWordRows) {
    EXPECT_EQ(wordPosition(row.text, kDials), row.position) << row.text;
    Command command;
    EXPECT_EQ(takeWord(command, "--dial", row.text, kDials, "is not horizontal or vertical"),
              row.position);
    if (row.position >= 0) {
      EXPECT_EQ(command.action, Command::Action::draw) << row.text;
      EXPECT_EQ(command.message, "");
    } else {
      EXPECT_EQ(command.action, Command::Action::refuse) << row.text;
      EXPECT_EQ(command.message,
                std::string("--dial: '") + row.text + "' is not horizontal or vertical");
    }
  }
}

struct NumberRow {
  const char* text;
  bool taken;
  float value;          // stored at the field's width
  const char* message;  // with a refusal
};

// Within -180..180 as typed: the bound itself is taken, a digit beyond it
// is not, however it would round at the field's width.
const NumberRow kNumberRows[] = {
    {"200", false, 0.0f, "--declination: '200' is beyond -180..180"},
    {"180", true, 180.0f, ""},
    {"-180", true, -180.0f, ""},
    {"180.0000000001", false, 0.0f, "--declination: '180.0000000001' is beyond -180..180"},
    {"12.5", true, 12.5f, ""},
    {"0.1", true, 0.1f, ""},
    {"east", false, 0.0f, "--declination: 'east' is not a number"},
    {"", false, 0.0f, "--declination: '' is not a number"},
};

TEST(OptionTaking, BoundedNumbers) {
  for (const NumberRow& row : kNumberRows) {
    Command command;
    float field = 0.0f;
    EXPECT_EQ(takeBoundedNumber(command, "--declination", row.text, 180, field), row.taken)
        << row.text;
    EXPECT_EQ(field, row.value) << row.text;
    EXPECT_EQ(command.message, row.message);
    EXPECT_EQ(command.action, row.taken ? Command::Action::draw : Command::Action::refuse);
  }
}

struct CoordinateRow {
  const char* option;
  CoordinateKind kind;
  const char* text;
  bool taken;
  double value;
  const char* message;
};

// The header's example first; a letter turns the sign as the map reads it
// (east and south negative in a longitude positive west and a latitude
// positive north).
const CoordinateRow kCoordinateRows[] = {
    {"--latitude", CoordinateKind::latitude, "91N", false, 0.0,
     "--latitude: '91N' is beyond 90 (N or S)"},
    {"--latitude", CoordinateKind::latitude, "51.5N", true, 51.5, ""},
    {"--latitude", CoordinateKind::latitude, "33.875S", true, -33.875, ""},
    {"--latitude", CoordinateKind::latitude, "-12.25", true, -12.25, ""},
    {"--longitude", CoordinateKind::longitude, "151.25E", true, -151.25, ""},
    {"--longitude", CoordinateKind::longitude, "0.5W", true, 0.5, ""},
    {"--longitude", CoordinateKind::longitude, "181W", false, 0.0,
     "--longitude: '181W' is beyond 180 (E or W)"},
};

TEST(OptionTaking, Coordinates) {
  for (const CoordinateRow& row : kCoordinateRows) {
    Command command;
    double field = 0.0;
    EXPECT_EQ(takeCoordinate(command, row.option, row.text, row.kind, field), row.taken)
        << row.text;
    EXPECT_EQ(field, row.value) << row.text;
    EXPECT_EQ(command.message, row.message);
  }
}

TEST(OptionTaking, WholeMessages) {
  Command command;
  EXPECT_TRUE(takeWholeMessage(command, ""));
  EXPECT_EQ(command.action, Command::Action::draw);
  EXPECT_FALSE(takeWholeMessage(command, "--zone: 'Mars/Olympus' is not a zone"));
  EXPECT_EQ(command.action, Command::Action::refuse);
  EXPECT_EQ(command.message, "--zone: 'Mars/Olympus' is not a zone");
}

struct AtLeastRow {
  const char* text;
  bool taken;
};

// At least 20 as typed, compared exactly: 19.999... however many nines is below.
const AtLeastRow kAtLeastRows[] = {{"10", false},
                                   {"20", true},
                                   {"20.000", true},
                                   {"19.99999999999999999999999", false},
                                   {"20.00000000000000000000001", true}};

TEST(OptionTaking, AtLeast) {
  for (const AtLeastRow& row : kAtLeastRows) {
    Command command;
    EXPECT_EQ(takeAtLeast(command, "--radius", row.text, 20, " mm, the shortest ..."), row.taken)
        << row.text;
    EXPECT_EQ(command.message, row.taken ? ""
                                         : std::string("--radius: '") + row.text +
                                               "' is below 20 mm, the shortest ...");
  }
}

}  // namespace
