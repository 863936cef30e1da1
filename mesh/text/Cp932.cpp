/*
 * Turns UTF-8 text into CP932 bytes and shortens UTF-8 text by a count of such bytes. Each
 * character is decoded to its code point and looked up in the sorted table. Utf8ToCp932 throws at
 * the first character that fails, while the other two first cut a piece by its lead byte and then
 * decode just that piece, so a failure costs one mark or one count and the loop moves on.
 */
#include "mesh/text/Cp932.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "mesh/text/Cp932Table.h"

namespace section3d {

namespace {

struct Decoded {
  char32_t Character = 0;
  std::size_t Length = 0;  // 0: no UTF-8 character starts here
};

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
Decoded DecodeUtf8(std::string_view text, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  // Bytes 0x80 to 0xC1 give 0: they are continuation bytes or could only start an overlong form.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || pos + length > text.size()) return {};
  // The mask keeps the lead's payload, 0x0F for three bytes: E3 81 82 gives 3, then 0xC1, then
  // 0x3042.
  char32_t character = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    character = (character << 6) | (byte(i) & 0x3F);
  }
  // Indexed by length, the smallest character that needs so many bytes: E0 80 80 decodes to 0,
  // below 0x800, and is refused.
  constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (character < Smallest[length] || character > 0x10FFFF) return {};
  if (character >= 0xD800 && character <= 0xDFFF) return {};
  return {character, length};
}

void AppendCode(std::string& cp932, std::uint16_t code) {
  if (code > 0xFF) cp932 += static_cast<char>(code >> 8);
  cp932 += static_cast<char>(code & 0xFF);
}

// Length in bytes of the UTF-8 character that starts with this byte, 1 for a stray byte.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t pos) {
  auto lead = static_cast<unsigned char>(text[pos]);
  // Looser than DecodeUtf8: 0xC0 and 0xF5 also count as leads, so that their whole sequence stays
  // one piece.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (pos + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::optional<std::uint16_t> Cp932Code(char32_t character) {
  const auto* const end = std::end(Cp932Codes);
  const auto* found =
      std::lower_bound(std::begin(Cp932Codes), end, character,
                       [](const Cp932Encoding& entry, char32_t c) { return entry.Character < c; });
  // The search stops at the first entry not below the character, which may be the end or a later
  // character.
  if (found == end || found->Character != character) return std::nullopt;
  return found->Code;
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::string cp932;
  for (std::size_t pos = 0; pos < utf8.size();) {
    Decoded decoded = DecodeUtf8(utf8, pos);
    std::optional<std::uint16_t> code;
    if (decoded.Length != 0) code = Cp932Code(decoded.Character);
    // A failed decode has length 0 and ends here, so pos always advances below.
    if (!code) throw std::invalid_argument("text has no CP932 form");
    AppendCode(cp932, *code);
    pos += decoded.Length;
  }
  return cp932;
}

std::string Utf8ToCp932Replacing(std::string_view utf8) {
  std::string cp932;
  cp932.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    // Cut leniently and read strictly, so that a broken sequence gives one mark.
    const std::size_t length = Utf8CharacterLength(utf8, pos);
    const Decoded decoded = DecodeUtf8(utf8.substr(pos, length), 0);
    std::optional<std::uint16_t> code;
    // A surrogate such as ED A0 80 is cut as three bytes but decodes to length 0, so it becomes a
    // single "?".
    if (decoded.Length == length) code = Cp932Code(decoded.Character);
    AppendCode(cp932, code.value_or('?'));
    pos += length;
  }
  return cp932;
}

// Sizes are gathered from the front, where character starts can be found, and then taken off the
// back. Dropping 1 byte from "aあ" removes the whole two-byte character and leaves "a"; a count
// beyond the text leaves it empty, and 0 keeps it all.
std::string DropLastCp932Bytes(std::string_view utf8, std::size_t byteCount) {
  struct Character {
    std::size_t Start;
    std::size_t Cp932Bytes;
  };
  std::vector<Character> characters;
  for (std::size_t pos = 0; pos < utf8.size();) {
    // The piece is cut leniently and read strictly, so that a broken sequence counts once.
    std::size_t length = Utf8CharacterLength(utf8, pos);
    Decoded decoded = DecodeUtf8(utf8.substr(pos, length), 0);
    std::optional<std::uint16_t> code;
    if (decoded.Length == length) code = Cp932Code(decoded.Character);
    characters.push_back({pos, code && *code <= 0xFF ? std::size_t{1} : std::size_t{2}});
    pos += length;
  }
  std::size_t dropped = 0;
  // An offset into the UTF-8 text, while dropped counts CP932 bytes.
  std::size_t keep = utf8.size();
  while (dropped < byteCount && !characters.empty()) {
    dropped += characters.back().Cp932Bytes;
    keep = characters.back().Start;
    characters.pop_back();
  }
  return std::string(utf8.substr(0, keep));
}

}  // namespace section3d
