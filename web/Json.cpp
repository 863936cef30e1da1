/*
 * Appends JSON to one string, with a single flag telling whether the next key or value needs a
 * comma first. Nesting is not checked: the caller pairs the brackets and writes a key before each
 * value of an object.
 */
#include "web/Json.h"

#include <charconv>
#include <cmath>

namespace section3d::web {

void JsonWriter::Separate() {
  if (needsComma_) text_ += ',';
  needsComma_ = true;
}

JsonWriter& JsonWriter::Open(char bracket) {
  Separate();
  text_ += bracket;
  needsComma_ = false;
  return *this;
}

// Takes no comma before the bracket, but the closed container counts as a value, so what follows
// gets one.
JsonWriter& JsonWriter::Close(char bracket) {
  text_ += bracket;
  needsComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::BeginObject() {
  return Open('{');
}

JsonWriter& JsonWriter::EndObject() {
  return Close('}');
}

JsonWriter& JsonWriter::BeginArray() {
  return Open('[');
}

JsonWriter& JsonWriter::EndArray() {
  return Close(']');
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  String(key);
  text_ += ':';
  // The value must follow the colon without a comma.
  needsComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  Separate();
  text_ += '"';
  for (char c : text) {
    // As a signed char, a byte from 0x80 up would be negative and be escaped as a control
    // character.
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += c;
    } else if (byte < 0x20) {
      static constexpr char Hex[] = "0123456789abcdef";
      text_ += "\\u00";
      text_ += Hex[byte >> 4];
      text_ += Hex[byte & 0xF];
    } else {
      text_ += c;
    }
  }
  text_ += '"';
  return *this;
}

JsonWriter& JsonWriter::Integer(std::int64_t value) {
  Separate();
  char digits[24];
  text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::Real(double value) {
  // JSON has no NaN or infinity. Null calls Separate itself, so this test comes first.
  if (!std::isfinite(value)) return Null();
  Separate();
  char digits[32];
  text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  text_ += "null";
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  Separate();
  text_ += json;
  return *this;
}

}  // namespace section3d::web
