// How a command-line argument or a file name is shown inside a message.
//
// Contract.  quotedText gives the text between single quotes, as the GNU
// tools quote, on one line and safe to print on a terminal:
//   - a control byte (below 0x20, and 0x7f) is shown as its C escape: "\n",
//     "\t", "\r", "\a", "\b", "\f", "\v", "\e", or "\ooo" in octal for the
//     others; a backslash is "\\" and a single quote "\'";
//   - a byte that does not belong to a well-formed UTF-8 character, and a
//     C1 control character (U+0080..U+009F), which some terminals obey, is
//     shown as "\ooo" for each of its bytes; other UTF-8 characters stand as
//     they are;
//   - a text longer than kShownCharacters characters (counted as shown, an
//     escape as one) keeps its first kShownHead and last kShownTail
//     characters with "..." between them, never cutting an escape or a
//     character in two;
//   - only what is shown is looked at: the first kShownCharacters + 1
//     characters, and for a text longer than that the last bytes that hold
//     its last kShownTail characters (at most 4 bytes each), so that the
//     time and memory it takes are bounded whatever the text's length.
//   quotedText("dial.svg")            -> "'dial.svg'"
//   quotedText("a\nb")                -> "'a\\nb'"
//   quotedText("\x1b[31m")            -> "'\\e[31m'"
//   quotedText(300 digits 1)          -> "'" + 40 digits 1 + "..." + 20 digits 1 + "'"
// valueMessage names where a value was given, the value quoted so, and
// the reason, always whole:
//   valueMessage("--latitude", "91", "is beyond -90..90") -> "--latitude: '91' is beyond -90..90"
//   valueMessage("line 4", "12,5", "is not an angle")      -> "line 4: '12,5' is not an angle"
// Neither fails.
#pragma once

#include <string>

constexpr int kShownHead = 40;
constexpr int kShownTail = 20;
constexpr int kShownCharacters = kShownHead + kShownTail + 4;

std::string quotedText(const std::string& text);

std::string valueMessage(const std::string& place, const std::string& text,
                         const std::string& reason);
