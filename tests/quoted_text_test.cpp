// Quoted text: arguments in messages quoted, their control bytes escaped, long ones shortened.
#include "quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
  std::string text;
  std::string shown;
};

void expectRows(const Row* rows, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(quotedText(rows[i].text), rows[i].shown) << i;
  }
}

TEST(QuotedText, PrintableTextStandsAsItIs) {
  const Row rows[] = {
      {"dial.svg", "'dial.svg'"},
      {"", "''"},
      {"a b", "'a b'"},
      {"caf\xc3\xa9", "'caf\xc3\xa9'"},            // UTF-8 stays
      {"\xe2\x82\xac 5", "'\xe2\x82\xac 5'"},      // three bytes
      {"\xf0\x9f\x8c\x9e", "'\xf0\x9f\x8c\x9e'"},  // four bytes
      {"it's", "'it\\'s'"},
      {"a\\b", "'a\\\\b'"},
  };
  expectRows(rows, sizeof rows / sizeof rows[0]);
}

TEST(QuotedText, ControlBytesEscaped) {
  const Row rows[] = {
      {"a\nb", "'a\\nb'"},
      {"\t\r\a\b\f\v", "'\\t\\r\\a\\b\\f\\v'"},
      {"\x1b[31m", "'\\e[31m'"},
      {std::string("a\0b", 3), "'a\\000b'"},
      {"\x01\x7f", "'\\001\\177'"},
      {"\xc2\x9b", "'\\302\\233'"},                    // U+009B, a terminal's CSI
      {"\x9b", "'\\233'"},                             // a lone continuation byte
      {"\xc3", "'\\303'"},                             // a character cut short
      {"\xc0\xaf", "'\\300\\257'"},                    // an overlong "/"
      {"\xed\xa0\x80", "'\\355\\240\\200'"},           // a surrogate
      {"\xf4\x90\x80\x80", "'\\364\\220\\200\\200'"},  // beyond U+10FFFF
  };
  expectRows(rows, sizeof rows / sizeof rows[0]);
}

std::string repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(QuotedText, LongTextsShortenedInTheMiddle) {
  const std::string fits(kShownCharacters, 'x');
  const Row rows[] = {
      {repeated("1", 300), "'" + repeated("1", 40) + "..." + repeated("1", 20) + "'"},
      {fits, "'" + fits + "'"},
      {fits + "y", "'" + repeated("x", 40) + "..." + repeated("x", 19) + "y'"},
      // An escape and a character of several bytes count as one, and are never cut.
      {repeated("\n", 100), "'" + repeated("\\n", 40) + "..." + repeated("\\n", 20) + "'"},
      {repeated("\xc3\xa9", 100),
       "'" + repeated("\xc3\xa9", 40) + "..." + repeated("\xc3\xa9", 20) + "'"},
  };
  expectRows(rows, sizeof rows / sizeof rows[0]);
}

// The place, the value quoted, and the reason whole however long the value.
TEST(QuotedText, ValueMessages) {
  EXPECT_EQ(valueMessage("--latitude", "91", "is beyond -90..90"),
            "--latitude: '91' is beyond -90..90");
  EXPECT_EQ(valueMessage("line 4", "12,5", "is not an angle in degrees"),
            "line 4: '12,5' is not an angle in degrees");
  EXPECT_EQ(valueMessage("--at", "a\nb", "is not a time"), "--at: 'a\\nb' is not a time");
  const std::string reason(300, 'r');
  EXPECT_EQ(valueMessage("--paper", repeated("9", 300), reason),
            "--paper: '" + repeated("9", 40) + "..." + repeated("9", 20) + "' " + reason);
}

}  // namespace
