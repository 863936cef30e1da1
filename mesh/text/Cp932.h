// CP932 (Shift-JIS as Windows writes it) at the edges of the program. The program carries its
// own table, so that every build writes the same bytes whatever its C library knows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace section3d {

// A first byte of a CP932 double-byte character.
constexpr bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The CP932 code of one character, one byte (below 0x100) or two; none when CP932 cannot hold
// it. Where Windows gives a character two codes, the one that Windows writes.
std::optional<std::uint16_t> Cp932Code(char32_t character);

// The CP932 bytes of a UTF-8 text that CP932 can hold whole (the program's own texts); throws
// std::invalid_argument otherwise.
std::string Utf8ToCp932(std::string_view utf8);

// The CP932 bytes of any UTF-8 text, as Windows turns a text into its ANSI code page: a character
// that CP932 lacks, and a byte that is no UTF-8, becomes "?".
std::string Utf8ToCp932Replacing(std::string_view utf8);

// The UTF-8 text keeping whole characters from the front of a UTF-8 text, so that at least
// byteCount bytes of its CP932 form are dropped. A character that CP932 cannot hold, and a byte
// that is no UTF-8, counts as two bytes.
std::string DropLastCp932Bytes(std::string_view utf8, std::size_t byteCount);

}  // namespace section3d
