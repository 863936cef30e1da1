#include "mesh/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace section3d {

namespace {

class Utf8ToCp932Converter {
 public:
  Utf8ToCp932Converter() : handle_(iconv_open("CP932", "UTF-8")) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("iconv cannot convert UTF-8 to CP932");
    }
  }
  ~Utf8ToCp932Converter() { iconv_close(handle_); }
  Utf8ToCp932Converter(const Utf8ToCp932Converter&) = delete;
  Utf8ToCp932Converter& operator=(const Utf8ToCp932Converter&) = delete;

  // False when some character has no CP932 form or the input is no UTF-8.
  bool Convert(std::string_view utf8, std::string& cp932) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    cp932.resize(utf8.size() * 2 + 4);
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* out = cp932.data();
    std::size_t outLeft = cp932.size();
    std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
    cp932.resize(cp932.size() - outLeft);
    return result != static_cast<std::size_t>(-1) && inLeft == 0;
  }

 private:
  iconv_t handle_;
};

Utf8ToCp932Converter& Converter() {
  static Utf8ToCp932Converter converter;
  return converter;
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

std::string Utf8ToCp932(std::string_view utf8) {
  std::string cp932;
  if (!Converter().Convert(utf8, cp932)) {
    throw std::invalid_argument("text has no CP932 form");
  }
  return cp932;
}

std::string DropLastCp932Bytes(std::string_view utf8, std::size_t byteCount) {
  struct Character {
    std::size_t Start;
    std::size_t Cp932Bytes;
  };
  std::vector<Character> characters;
  std::string cp932;
  for (std::size_t pos = 0; pos < utf8.size();) {
    std::size_t length = Utf8CharacterLength(utf8, pos);
    bool held = Converter().Convert(utf8.substr(pos, length), cp932);
    characters.push_back({pos, held ? cp932.size() : 2});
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
