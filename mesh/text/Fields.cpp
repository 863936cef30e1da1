#include "mesh/text/Fields.h"

#include "mesh/text/Cp932.h"

namespace section3d {

namespace {

constexpr char Quote = '"';
constexpr char Comma = ',';

bool IsSeparatorByte(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 1 && byte <= 32;
}

// Position after the character at pos: two bytes for a CP932 double-byte character.
std::size_t NextCharacter(std::string_view line, std::size_t pos) {
  if (IsCp932LeadByte(static_cast<unsigned char>(line[pos])) && pos + 1 < line.size()) {
    return pos + 2;
  }
  return pos + 1;
}

std::size_t SkipSeparatorBytes(std::string_view line, std::size_t pos) {
  while (pos < line.size() && IsSeparatorByte(line[pos])) ++pos;
  return pos;
}

// A quoted field from the opening quote at pos; returns the position after the closing quote,
// or the end of the line when there is none. Each doubled quote stands for one quote.
std::size_t ReadQuotedField(std::string_view line, std::size_t pos, std::string& field) {
  std::size_t lastCharacterStart = 0;
  for (pos = pos + 1; pos < line.size();) {
    if (line[pos] == Quote) {
      if (pos + 1 < line.size() && line[pos + 1] == Quote) {
        lastCharacterStart = field.size();
        field += Quote;
        pos += 2;
        continue;
      }
      return pos + 1;
    }
    std::size_t next = NextCharacter(line, pos);
    lastCharacterStart = field.size();
    field.append(line.substr(pos, next - pos));
    pos = next;
  }
  // No closing quote: the field runs to the end of the line less the line's last character.
  field.resize(lastCharacterStart);
  return line.size();
}

}  // namespace

void CutFields(std::string_view line, FieldList& fields) {
  // The list's strings are kept from line to line and only refilled: a file has thousands of
  // lines of a few fields each, and making and dropping their strings cost more than cutting.
  std::size_t count = 0;
  auto nextField = [&]() -> std::string& {
    if (count == fields.size()) fields.emplace_back();
    std::string& field = fields[count++];
    field.clear();
    return field;
  };
  std::size_t pos = SkipSeparatorBytes(line, 0);
  while (pos < line.size()) {
    std::string& field = nextField();
    if (line[pos] == Quote) {
      pos = ReadQuotedField(line, pos, field);
    } else {
      const std::size_t start = pos;
      while (pos < line.size()) {
        // Digits, signs and points, which nearly every field is made of, pass at one look.
        const auto byte = static_cast<unsigned char>(line[pos]);
        if (byte > ' ' && byte < 0x81 && byte != Comma) {
          ++pos;
          continue;
        }
        if (IsSeparatorByte(line[pos]) || byte == Comma) break;
        pos = NextCharacter(line, pos);
      }
      field.assign(line.data() + start, pos - start);
    }
    pos = SkipSeparatorBytes(line, pos);
    if (pos < line.size() && line[pos] == Comma) {
      if (pos + 1 == line.size()) nextField();
      pos = SkipSeparatorBytes(line, pos + 1);
    }
  }
  fields.resize(count);
}

}  // namespace section3d
