#include "mesh/text/Cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <stdexcept>
#include <string>

namespace section3d {
namespace {

// glibc's CP932 converter, the reference that the program's own table must agree with.
class GlibcCp932 {
 public:
  GlibcCp932() : handle_(iconv_open("CP932", "UTF-32LE")) {}
  ~GlibcCp932() {
    if (Available()) iconv_close(handle_);
  }
  GlibcCp932(const GlibcCp932&) = delete;
  GlibcCp932& operator=(const GlibcCp932&) = delete;

  bool Available() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // The code as Cp932Code gives it, or -1 when iconv refuses the character.
  long Code(char32_t character) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char in[4] = {static_cast<char>(character), static_cast<char>(character >> 8),
                  static_cast<char>(character >> 16), 0};
    char out[8];
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
      return -1;
    }
    long code = 0;
    for (char* p = out; p < outPtr; ++p) code = code * 256 + static_cast<unsigned char>(*p);
    return code;
  }

 private:
  iconv_t handle_;
};

TEST(Cp932, EveryCharacterHasTheCodeThatGlibcGivesIt) {
  GlibcCp932 glibc;
  ASSERT_TRUE(glibc.Available()) << "iconv has no CP932 (locales-all)";
  int mapped = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    // glibc swallows the language tags without a byte; they have no CP932 form.
    if (c >= 0xE0000 && c <= 0xE007F) continue;
    std::optional<std::uint16_t> ours = Cp932Code(c);
    long theirs = glibc.Code(c);
    ASSERT_EQ(ours ? long{*ours} : -1L, theirs)
        << "U+" << std::hex << std::uppercase << static_cast<unsigned long>(c);
    if (ours) ++mapped;
  }
  // A table that lost its rows would still agree on the characters it has left; iconv
  // knows 9406 characters.
  EXPECT_EQ(mapped, 9406);
}

TEST(Cp932, TextsBecomeTheirBytesOrAreRefused) {
  EXPECT_EQ(Utf8ToCp932("#断面　¥~ｱ"), "#\x92\x66\x96\xCA\x81\x40\x5C~\xB1");
  EXPECT_EQ(Utf8ToCp932("Ⅰ∵ⅰ"), "\x87\x54\x81\xE6\xFA\x40");  // Windows' choice of two codes
  EXPECT_EQ(Utf8ToCp932(""), "");
  for (const char* refused :
       {"€", "\xC0\xAF", "\xED\xA0\x80", "a\xE6\x96", "\xF8\x88\x80\x80\x80"}) {
    EXPECT_THROW(Utf8ToCp932(refused), std::invalid_argument) << refused;
  }
}

// As Windows' console programs write any text to a file: what CP932 lacks becomes one "?" a
// character, and so does a stray byte or a sequence that is no UTF-8.
TEST(Cp932, AnyTextWithAMarkForWhatItLacks) {
  EXPECT_EQ(Utf8ToCp932Replacing("ファイル \"C:\\断面\\a.TXT\"."),
            "\x83\x74\x83\x40\x83\x43\x83\x8B \"C:\\\x92\x66\x96\xCA\\a.TXT\".");
  EXPECT_EQ(Utf8ToCp932Replacing("𠮷田é€.dtr"), "?\x93\x63??.dtr");
  EXPECT_EQ(Utf8ToCp932Replacing("a\x96"
                                 "b\xC0\xAF\n"),
            "a?b?\n");
  EXPECT_EQ(Utf8ToCp932Replacing(""), "");
}

}  // namespace
}  // namespace section3d
