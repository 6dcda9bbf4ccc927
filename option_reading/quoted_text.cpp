// Quoted text: arguments and file names in messages, escaped and shortened.
#include "quoted_text.h"

namespace {

constexpr unsigned char kDelete = 0x7f;
constexpr unsigned kFirstC1 = 0x80;
constexpr unsigned kLastC1 = 0x9f;
constexpr const char* kEllipsis = "...";
constexpr std::size_t kLongestCharacter = 4;  // bytes of a UTF-8 character
// The last bytes that the tail is looked for in.  Where they begin inside a
// character, the scan takes its other bytes (fewer than kLongestCharacter)
// as escapes of their own and is in step again at the next character; the
// bytes after those, more than kShownTail - 1 characters could fill, hold
// the kShownTail characters of the tail.
constexpr std::size_t kTailReach = kShownTail * kLongestCharacter;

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

// Appends the piece that shows the character at text[at] and returns how
// many bytes of the text it stands for.
std::size_t appendPieceAt(const std::string& text, std::size_t at, std::string& shown) {
  const unsigned char byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20 || byte == kDelete) {
    shown += controlEscape(byte);
    return 1;
  }
  if (byte == '\\' || byte == '\'') {
    shown += '\\';
    shown += static_cast<char>(byte);
    return 1;
  }
  if (byte < 0x80) {
    shown += static_cast<char>(byte);
    return 1;
  }
  unsigned code = 0;
  const std::size_t length = utf8Length(text, at, code);
  if (length == 0) {
    shown += octalEscape(byte);
    return 1;
  }
  if (code >= kFirstC1 && code <= kLastC1) {
    for (std::size_t i = 0; i < length; ++i) {
      shown += octalEscape(static_cast<unsigned char>(text[at + i]));
    }
  } else {
    shown.append(text, at, length);
  }
  return length;
}

// The last kShownTail characters of text[from..) shown, where from starts a
// character and more than kShownTail follow it, looked for among the last
// kTailReach bytes alone.
std::string shownTail(const std::string& text, std::size_t from) {
  std::size_t at = text.size() - from > kTailReach ? text.size() - kTailReach : from;
  // Where each piece begins in the shown text: at most one a byte.
  std::size_t pieceStarts[kTailReach];
  std::size_t count = 0;
  std::string shown;
  while (at < text.size()) {
    pieceStarts[count++] = shown.size();
    at += appendPieceAt(text, at, shown);
  }
  return shown.substr(pieceStarts[count - kShownTail]);
}

}  // namespace

std::string quotedText(const std::string& text) {
  std::string shown = "'";
  std::size_t at = 0;
  int count = 0;
  std::size_t headEnd = 0;
  std::size_t headLength = 0;
  // Shown whole when it has no more than kShownCharacters characters, and
  // only the first kShownCharacters + 1 are looked at to know.
  while (at < text.size() && count <= kShownCharacters) {
    at += appendPieceAt(text, at, shown);
    ++count;
    if (count == kShownHead) {
      headEnd = at;
      headLength = shown.size();
    }
  }
  if (count <= kShownCharacters) return shown + "'";
  shown.resize(headLength);
  return shown + kEllipsis + shownTail(text, headEnd) + "'";
}

std::string valueMessage(const std::string& place, const std::string& text,
                         const std::string& reason) {
  return place + ": " + quotedText(text) + " " + reason;
}
