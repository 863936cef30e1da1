// Any bytes as one line cut into fields.
#include <algorithm>

#include "fuzz/CheckSupport.h"
#include "fuzz/Checks.h"
#include "mesh/text/Cp932.h"
#include "mesh/text/Fields.h"

namespace section3d::fuzzing {

namespace {

bool IsSeparator(unsigned char byte) {
  return byte == ',' || (byte >= 1 && byte <= 32);
}

// The characters of a text: a lead byte and the byte after it are one character.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length =
        IsCp932LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
    visit(text.substr(pos, length));
    pos += length;
  }
}

// The fields of a line without quotes as tokens between separators, empty ones left out.
FieldList TokensBetweenSeparators(std::string_view line) {
  FieldList tokens(1);
  ForEachCharacter(line, [&](std::string_view character) {
    if (character.size() == 1 && IsSeparator(static_cast<unsigned char>(character[0]))) {
      if (!tokens.back().empty()) tokens.emplace_back();
    } else {
      tokens.back() += character;
    }
  });
  if (tokens.back().empty()) tokens.pop_back();
  return tokens;
}

// A field that quoting gives back whole: no character of it ends in a quote, and its last
// character is not a lone lead byte, which would swallow the closing quote.
bool QuotesBackWhole(std::string_view field) {
  bool whole = true;
  ForEachCharacter(field, [&](std::string_view character) {
    if (character.size() == 2 && character[1] == '"') whole = false;
    if (character.size() == 1 && IsCp932LeadByte(static_cast<unsigned char>(character[0]))) {
      whole = false;
    }
  });
  return whole;
}

std::string QuotedLine(const FieldList& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += '"';
    for (char c : fields[i]) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += '"';
  }
  return line;
}

}  // namespace

void CheckFieldCutting(std::string_view line) {
  FieldList fields;
  CutFields(line, fields);
  FieldList again{"left over from the line before"};
  CutFields(line, again);
  Require(again == fields, "a line cuts the same way twice, whatever the list held");
  Require(fields.size() <= line.size() + 1, "no more fields than bytes and one");

  if (line.find('"') == std::string_view::npos) {
    FieldList nonEmpty;
    std::copy_if(fields.begin(), fields.end(), std::back_inserter(nonEmpty),
                 [](const std::string& field) { return !field.empty(); });
    Require(nonEmpty == TokensBetweenSeparators(line),
            "without quotes, the fields are what the separators enclose");
  }

  if (std::all_of(fields.begin(), fields.end(),
                  [](const std::string& field) { return QuotesBackWhole(field); })) {
    FieldList quotedBack;
    CutFields(QuotedLine(fields), quotedBack);
    Require(quotedBack == fields, "every field quoted and joined with commas cuts back");
  }
}

}  // namespace section3d::fuzzing
