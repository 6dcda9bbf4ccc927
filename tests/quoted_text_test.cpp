// Quoted text: arguments in messages quoted, their control bytes escaped, long ones shortened.
#include "quoted_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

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

// The tail is found among the last bytes alone: where they begin inside a
// character, it must still be shown whole, and a byte that only looks like
// part of one must still be its own escape.
TEST(QuotedText, TheTailFromTheLastBytesAlone) {
  const Row rows[] = {
      // 300 bytes of three-byte characters: the last 80 begin at byte 220,
      // the second byte of the 74th character.
      {repeated("\xe2\x82\xac", 100),
       "'" + repeated("\xe2\x82\xac", 40) + "..." + repeated("\xe2\x82\xac", 20) + "'"},
      // 400 bytes of four-byte characters: the last 80 hold the tail, and
      // no fewer would.
      {repeated("\xf0\x9f\x8c\x9e", 100),
       "'" + repeated("\xf0\x9f\x8c\x9e", 40) + "..." + repeated("\xf0\x9f\x8c\x9e", 20) + "'"},
      // "y", 100 four-byte characters, "z": the last 80 bytes begin at byte
      // 322, the second of a character.
      {"y" + repeated("\xf0\x9f\x8c\x9e", 100) + "z",
       "'y" + repeated("\xf0\x9f\x8c\x9e", 39) + "..." + repeated("\xf0\x9f\x8c\x9e", 19) + "z'"},
      // Lone continuation bytes, each its own escape: no lead takes them in.
      {repeated("\x80", 100), "'" + repeated("\\200", 40) + "..." + repeated("\\200", 20) + "'"},
      // C1 characters, each two escapes shown as one character.
      {repeated("\xc2\x9b", 100),
       "'" + repeated("\\302\\233", 40) + "..." + repeated("\\302\\233", 20) + "'"},
      // A character cut short at the very end: its lead and continuation
      // are two escapes, two characters.
      {repeated("a", 100) + "\xe2\x82",
       "'" + repeated("a", 40) + "..." + repeated("a", 18) + "\\342\\202'"},
      // A lead whose character is cut short by a plain byte, just inside the
      // last 80 bytes: three escapes, then the plain byte.
      {repeated("a", 100) + "\xf0\x9f\x8c" + repeated("b", 16),
       "'" + repeated("a", 40) + "..." + "a\\360\\237\\214" + repeated("b", 16) + "'"},
      // Control bytes at the end, escaped: 300 of them leave 20 escapes.
      {repeated("x", 300) + repeated("\t", 300),
       "'" + repeated("x", 40) + "..." + repeated("\\t", 20) + "'"},
      // A long text costs no more than what is shown: ten million bytes.
      {std::string(10000000, '7') + "\x1b",
       "'" + repeated("7", 40) + "..." + repeated("7", 19) + "\\e'"},
  };
  expectRows(rows, sizeof rows / sizeof rows[0]);
}

// A plain model: the whole text cut into its characters, front to back, by
// the rules of the contract, each shown, then the middle left out.
std::string characterShown(const std::string& character) {
  const unsigned char first = static_cast<unsigned char>(character[0]);
  const char* names = "\\a\\b\\t\\n\\v\\f\\r";  // escapes of 7..13, two bytes each
  if (first >= 7 && first <= 13) return std::string(names + 2 * (first - 7), 2);
  if (first == 0x1b) return "\\e";
  if (first == '\\' || first == '\'') return std::string("\\") + static_cast<char>(first);
  const bool c1 =
      character.size() == 2 && first == 0xc2 && static_cast<unsigned char>(character[1]) < 0xa0;
  if ((character.size() == 1 && (first < 0x20 || first >= 0x7f)) || c1) {
    std::string escapes;
    for (const char c : character) {
      char octal[5];
      snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
      escapes += octal;
    }
    return escapes;
  }
  return character;
}

// The length of the well-formed character at text[at] by the table of
// Unicode's well-formed byte sequences (its Table 3-7), or 1.
std::size_t characterLength(const std::string& text, std::size_t at) {
  struct Range {
    unsigned char low, high;
  };
  struct Form {
    Range bytes[4];
    std::size_t length;
  };
  const Range tail{0x80, 0xbf};
  const Form forms[] = {
      {{{0xc2, 0xdf}, tail}, 2},
      {{{0xe0, 0xe0}, {0xa0, 0xbf}, tail}, 3},
      {{{0xe1, 0xec}, tail, tail}, 3},
      {{{0xed, 0xed}, {0x80, 0x9f}, tail}, 3},
      {{{0xee, 0xef}, tail, tail}, 3},
      {{{0xf0, 0xf0}, {0x90, 0xbf}, tail, tail}, 4},
      {{{0xf1, 0xf3}, tail, tail, tail}, 4},
      {{{0xf4, 0xf4}, {0x80, 0x8f}, tail, tail}, 4},
  };
  for (const Form& form : forms) {
    if (at + form.length > text.size()) continue;
    bool fits = true;
    for (std::size_t i = 0; i < form.length; ++i) {
      const unsigned char byte = static_cast<unsigned char>(text[at + i]);
      fits = fits && byte >= form.bytes[i].low && byte <= form.bytes[i].high;
    }
    if (fits) return form.length;
  }
  return 1;
}

std::string modelQuoted(const std::string& text) {
  std::vector<std::string> shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = characterLength(text, at);
    shown.push_back(characterShown(text.substr(at, length)));
    at += length;
  }
  std::string quoted = "'";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const bool cut = shown.size() > 64 && i >= 40 && i + 20 < shown.size();
    if (cut && i == 40) quoted += "...";
    if (!cut) quoted += shown[i];
  }
  return quoted + "'";
}

// Random texts of the bytes that matter, around the length where the
// middle starts to be left out and well beyond it.
TEST(QuotedText, RandomTextsAsThePlainModelShowsThem) {
  const std::string pieces[] = {"a",
                                "'",
                                "\\",
                                "\n",
                                "\r",
                                "\x01",
                                "\x1b",
                                std::string(1, '\0'),
                                "\x7f",
                                "\x80",
                                "\xbf",
                                "\xc2",
                                "\xc2\x9b",
                                "\xc3\xa9",
                                "\xe2\x82",
                                "\xe2\x82\xac",
                                "\xed\xa0\x80",
                                "\xf0\x9f\x8c",
                                "\xf0\x9f\x8c\x9e",
                                "\xf4\x90\x80\x80",
                                "\xff",
                                "\xc0\xaf"};
  std::mt19937 generator(2026);
  for (int round = 0; round < 4000; ++round) {
    const int count = static_cast<int>(generator() % 120);
    std::string text;
    for (int i = 0; i < count; ++i) text += pieces[generator() % std::size(pieces)];
    ASSERT_EQ(quotedText(text), modelQuoted(text)) << round;
  }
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
