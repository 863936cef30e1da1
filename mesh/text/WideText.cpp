/*
 * Converts between UTF-8 and UTF-16 one character at a time, with no state kept between calls.
 * Toward UTF-16, Decode yields a character with its byte length or refuses with length 0, which
 * the caller turns into U+FFFD. Toward UTF-8, surrogate pairs are joined before AppendUtf8 chooses
 * one to four bytes by the character's size.
 */
#include "mesh/text/WideText.h"

#include <utility>

namespace section3d {

namespace {

constexpr char16_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The character that starts at pos and its length in bytes; lone surrogates are let through,
// overlong forms and anything beyond U+10FFFF are not (length 0).
std::pair<char32_t, std::size_t> Decode(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1};
  // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could begin only overlong forms, and
  // 0xF5 upward would pass U+10FFFF.
  const std::size_t length = lead >= 0xF5   ? 0
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 0;
  if (length == 0 || pos + length > text.size()) return {0, 0};
  // Keeps the lead's payload bits: for length 3 the mask is 0x0F, so 0xE3 gives 3.
  char32_t character = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) return {0, 0};
    character = (character << 6) | (byte & 0x3F);
  }
  // Indexed by length: E0 80 80 decodes to 0, below 0x800, and is refused as overlong.
  constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (character < Smallest[length] || character > 0x10FFFF) return {0, 0};
  return {character, length};
}

void AppendUtf8(std::string& out, char32_t character) {
  if (character < 0x80) {
    out += static_cast<char>(character);
  } else if (character < 0x800) {
    out += static_cast<char>(0xC0 | (character >> 6));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    out += static_cast<char>(0xE0 | (character >> 12));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (character >> 18));
    out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (character & 0x3F));
  }
}

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  // Enough for any input, since no character takes more UTF-16 units than UTF-8 bytes.
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto [character, length] = Decode(utf8, pos);
    if (length == 0) {
      out += Replacement;
      // Only one byte is skipped, so a good character right after a broken one survives: E3 81 41
      // gives U+FFFD twice, then A.
      ++pos;
      continue;
    }
    if (character >= 0x10000) {
      // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
      out += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(character);
    }
    pos += length;
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  // Three bytes per unit is the most needed; a pair takes four for its two units.
  out.reserve(utf16.size() * 3);
  for (std::size_t pos = 0; pos < utf16.size(); ++pos) {
    char32_t unit = utf16[pos];
    if (IsHighSurrogate(unit) && pos + 1 < utf16.size() && IsLowSurrogate(utf16[pos + 1])) {
      unit = 0x10000 + ((unit - 0xD800) << 10) + (utf16[pos + 1] - 0xDC00);
      ++pos;
    }
    AppendUtf8(out, unit);
  }
  return out;
}

}  // namespace section3d
