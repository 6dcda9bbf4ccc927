// Quoted text: arguments and file names in messages, escaped and shortened.
#include "quoted_text.h"

#include <vector>

namespace {

constexpr unsigned char kDelete = 0x7f;
constexpr unsigned kFirstC1 = 0x80;
constexpr unsigned kLastC1 = 0x9f;
constexpr const char* kEllipsis = "...";

std::string octalEscape(unsigned char byte) {
  std::string text = "\\";
  text += static_cast<char>('0' + (byte >> 6));
  text += static_cast<char>('0' + ((byte >> 3) & 7));
  text += static_cast<char>('0' + (byte & 7));
  return text;
}

std::string controlEscape(unsigned char byte) {
  switch (byte) {
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '\r':
      return "\\r";
    case '\a':
      return "\\a";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    case '\v':
      return "\\v";
    case 0x1b:
      return "\\e";
    default:
      return octalEscape(byte);
  }
}

// The form of a UTF-8 lead byte: how many bytes its character takes, the
// bits the lead carries, and the least code that needs that many bytes.
struct Utf8Form {
  std::size_t length;
  unsigned leadBits;
  unsigned least;
};

Utf8Form formOf(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return {2, lead & 0x1fu, 0x80};
  if (lead >= 0xe0 && lead <= 0xef) return {3, lead & 0x0fu, 0x800};
  if (lead >= 0xf0 && lead <= 0xf4) return {4, lead & 0x07u, 0x10000};
  return {0, 0, 0};
}

// The length of the well-formed UTF-8 character at text[at], or 0; code is
// its code point.  (Overlong forms, surrogates and codes beyond U+10FFFF are
// not well formed.)
std::size_t utf8Length(const std::string& text, std::size_t at, unsigned& code) {
  const Utf8Form form = formOf(static_cast<unsigned char>(text[at]));
  if (form.length == 0 || at + form.length > text.size()) return 0;
  code = form.leadBits;
  for (std::size_t i = 1; i < form.length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xc0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3fu);
  }
  if (code < form.least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return form.length;
}

// The text as the pieces it is shown in, one to a character.
std::vector<std::string> shownPieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == kDelete) {
      pieces.push_back(controlEscape(byte));
      at += 1;
    } else if (byte == '\\' || byte == '\'') {
      pieces.push_back(std::string("\\") + static_cast<char>(byte));
      at += 1;
    } else if (byte < 0x80) {
      pieces.push_back(std::string(1, static_cast<char>(byte)));
      at += 1;
    } else {
      unsigned code = 0;
      const std::size_t length = utf8Length(text, at, code);
      if (length == 0) {
        pieces.push_back(octalEscape(byte));
        at += 1;
      } else if (code >= kFirstC1 && code <= kLastC1) {
        std::string escaped;
        for (std::size_t i = 0; i < length; ++i) {
          escaped += octalEscape(static_cast<unsigned char>(text[at + i]));
        }
        pieces.push_back(escaped);
        at += length;
      } else {
        pieces.push_back(text.substr(at, length));
        at += length;
      }
    }
  }
  return pieces;
}

}  // namespace

std::string quotedText(const std::string& text) {
  const std::vector<std::string> pieces = shownPieces(text);
  std::string shown = "'";
  const std::size_t count = pieces.size();
  if (count <= static_cast<std::size_t>(kShownCharacters)) {
    for (const std::string& piece : pieces) shown += piece;
  } else {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kShownHead); ++i) shown += pieces[i];
    shown += kEllipsis;
    for (std::size_t i = count - kShownTail; i < count; ++i) shown += pieces[i];
  }
  return shown + "'";
}

std::string valueMessage(const std::string& place, const std::string& text,
                         const std::string& reason) {
  return place + ": " + quotedText(text) + " " + reason;
}
