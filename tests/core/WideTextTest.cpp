// Names between UTF-8 inside the program and UTF-16 at the edge of Windows.
#include "mesh/text/WideText.h"

#include <gtest/gtest.h>

namespace section3d {
namespace {

// Both directions are compared with exact values, so two conversions that err in matching ways
// cannot hide each other. A lone surrogate travels as its own three-byte form, which strict UTF-8
// forbids: 0xD800 becomes ED A0 80 and comes back as the same unit.
TEST(WideText, NamesTravelBothWaysUnchanged) {
  const struct {
    const char* Name;
    std::string Utf8;
    std::u16string Utf16;
  } cases[] = {
      {"ASCII", "C:\\data\\sq.dtr", u"C:\\data\\sq.dtr"},
      {"Japanese", "断面データ\\盛土.dtr", u"断面データ\\盛土.dtr"},
      {"beyond the first plane: a surrogate pair", "\xF0\xA0\xAE\xB7田", u"\U00020BB7田"},
      {"a lone high surrogate, as a Windows name may hold", "a\xED\xA0\x80z",
       std::u16string{u'a', char16_t{0xD800}, u'z'}},
      {"a lone low surrogate at the end", "a\xED\xBF\xBF", std::u16string{u'a', char16_t{0xDFFF}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Utf16FromUtf8(c.Utf8), c.Utf16);
    EXPECT_EQ(Utf8FromUtf16(c.Utf16), c.Utf8);
  }
}

TEST(WideText, BytesThatBeginNoCharacterBecomeReplacements) {
  const struct {
    const char* Name;
    std::string Utf8;
    // One U+FFFD stands for each rejected byte, not for each broken character: E6 96 cut short
    // gives two, F4 90 80 80 gives four.
    std::u16string Utf16;
  } cases[] = {
      {"the CP932 bytes of 面", "\x96\xCA.dtr", u"\uFFFD\uFFFD.dtr"},
      {"an overlong form", "\xC0\x80", u"\uFFFD\uFFFD"},
      {"a character cut short at the end", "a\xE6\x96", u"a\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  // Checked one way only, since U+FFFD does not keep which byte it replaced.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Utf16FromUtf8(c.Utf8), c.Utf16);
  }
}

}  // namespace
}  // namespace section3d
