#include "mesh/Cp932.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "mesh/Cp932Table.h"

namespace section3d {

namespace {

using CodeOf = std::pair<char32_t, std::uint16_t>;

// Characters that Windows writes but never reads back as themselves: it reads these codes as
// the full-width or look-alike forms in the table.
constexpr CodeOf WrittenOnly[] = {
    {U'\u00A2', 0x8191}, {U'\u00A3', 0x8192}, {U'\u00A5', 0x5C},
    {U'\u00AC', 0x81CA}, {U'\u2014', 0x815C}, {U'\u2016', 0x8161},
    {U'\u203E', 0x7E},   {U'\u2212', 0x817C}, {U'\u301C', 0x8160},
};

constexpr char32_t Unassigned = U'\uFFFD';

struct Decoded {
  char32_t Character = 0;
  std::size_t Length = 0;  // 0: no UTF-8 character starts here
};

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
Decoded DecodeUtf8(std::string_view text, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || pos + length > text.size()) return {};
  char32_t character = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    character = (character << 6) | (byte(i) & 0x3F);
  }
  constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (character < Smallest[length] || character > 0x10FFFF) return {};
  if (character >= 0xD800 && character <= 0xDFFF) return {};
  return {character, length};
}

// Lower ranks win when a character has several codes: Windows writes the NEC-selected IBM
// extensions (lead bytes 0xED, 0xEE) only for characters that have no other code, and else
// the lowest code.
std::uint32_t Rank(std::uint16_t code) {
  unsigned lead = code >> 8;
  return (lead == 0xED || lead == 0xEE) ? 0x10000u + code : code;
}

std::vector<CodeOf> BuildCodes() {
  std::vector<CodeOf> codes(std::begin(WrittenOnly), std::end(WrittenOnly));
  for (char32_t c = 0; c < 0x80; ++c) codes.emplace_back(c, static_cast<std::uint16_t>(c));
  for (char32_t c = 0xFF61; c <= 0xFF9F; ++c) {
    codes.emplace_back(c, static_cast<std::uint16_t>(c - 0xFF61 + 0xA1));
  }
  auto addRow = [&](unsigned lead, auto characterAt) {
    unsigned index = 0;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      char32_t character = characterAt(index++);
      if (character != Unassigned) {
        codes.emplace_back(character, static_cast<std::uint16_t>(lead << 8 | trail));
      }
    }
  };
  for (const Cp932Row& row : Cp932Rows) {
    std::string_view text = row.Characters;
    std::size_t pos = 0;
    addRow(row.Lead, [&](unsigned) {
      Decoded decoded = DecodeUtf8(text, pos);
      pos += decoded.Length;
      return decoded.Character;
    });
  }
  constexpr unsigned RowSize = 188;
  for (unsigned lead = 0xF0; lead <= 0xF9; ++lead) {
    addRow(lead, [&](unsigned index) { return U'\uE000' + (lead - 0xF0) * RowSize + index; });
  }
  std::sort(codes.begin(), codes.end(), [](const CodeOf& a, const CodeOf& b) {
    return a.first != b.first ? a.first < b.first : Rank(a.second) < Rank(b.second);
  });
  codes.erase(std::unique(codes.begin(), codes.end(),
                          [](const CodeOf& a, const CodeOf& b) { return a.first == b.first; }),
              codes.end());
  return codes;
}

const std::vector<CodeOf>& Codes() {
  static const std::vector<CodeOf> codes = BuildCodes();
  return codes;
}

void AppendCode(std::string& cp932, std::uint16_t code) {
  if (code > 0xFF) cp932 += static_cast<char>(code >> 8);
  cp932 += static_cast<char>(code & 0xFF);
}

// Length in bytes of the UTF-8 character that starts with this byte, 1 for a stray byte.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t pos) {
  auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (pos + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::optional<std::uint16_t> Cp932Code(char32_t character) {
  const std::vector<CodeOf>& codes = Codes();
  auto found = std::lower_bound(codes.begin(), codes.end(), character,
                                [](const CodeOf& entry, char32_t c) { return entry.first < c; });
  if (found == codes.end() || found->first != character) return std::nullopt;
  return found->second;
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::string cp932;
  for (std::size_t pos = 0; pos < utf8.size();) {
    Decoded decoded = DecodeUtf8(utf8, pos);
    std::optional<std::uint16_t> code;
    if (decoded.Length != 0) code = Cp932Code(decoded.Character);
    if (!code) throw std::invalid_argument("text has no CP932 form");
    AppendCode(cp932, *code);
    pos += decoded.Length;
  }
  return cp932;
}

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
  std::size_t keep = utf8.size();
  while (dropped < byteCount && !characters.empty()) {
    dropped += characters.back().Cp932Bytes;
    keep = characters.back().Start;
    characters.pop_back();
  }
  return std::string(utf8.substr(0, keep));
}

}  // namespace section3d
