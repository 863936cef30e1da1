// A small JSON writer for the page's answers: the page decodes the bytes as UTF-8 itself, so
// bytes of a file's own text (CP932) pass through unchanged and show as the window shows them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace section3d::web {

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  JsonWriter& Integer(std::int64_t value);
  // The shortest text that reads back as the same double.
  JsonWriter& Real(double value);
  JsonWriter& Null();
  // A value that is JSON already.
  JsonWriter& Raw(std::string_view json);

  const std::string& Text() const { return text_; }

 private:
  void Separate();
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);

  std::string text_;
  bool needsComma_ = false;
};

}  // namespace section3d::web
