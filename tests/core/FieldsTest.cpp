#include "mesh/text/Fields.h"

#include <gtest/gtest.h>

namespace section3d {
namespace {

struct FieldCase {
  std::string Line;
  FieldList Fields;
};

TEST(CutFields, SeparatesAtCommasBlanksAndControlCharacters) {
  const FieldCase cases[] = {
      {"1,2.5,3.0", {"1", "2.5", "3.0"}},
      {"1, 2.5, 3.0", {"1", "2.5", "3.0"}},
      {"1 2.5 3.0", {"1", "2.5", "3.0"}},
      {"1\t2.5\t3.0", {"1", "2.5", "3.0"}},
      {"1 , 2.5", {"1", "2.5"}},
      {"1,,3.0", {"1", "", "3.0"}},
      {",2.5", {"", "2.5"}},
      {"1,2.5,", {"1", "2.5", ""}},
      {"1,2.5, ", {"1", "2.5"}},
      {"1,2.5 ,", {"1", "2.5", ""}},
      {"", {}},
      {"   ", {}},
      {" \t 1", {"1"}},
      {"\x01\x1f"
       "1",
       {"1"}},
      {"1,5", {"1", "5"}},
  };
  for (const FieldCase& c : cases) {
    FieldList fields{"left over"};
    CutFields(c.Line, fields);
    EXPECT_EQ(fields, c.Fields) << c.Line;
  }
}

TEST(CutFields, QuotedFieldsKeepBlanksAndCommas) {
  const FieldCase cases[] = {
      {"1,\"2.5\",3", {"1", "2.5", "3"}},
      {"\"2, 5\" 3", {"2, 5", "3"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"\",x", {"", "x"}},
      {"\"ab\"cd", {"ab", "cd"}},
      // Without a closing quote the field runs to the end of the line less its last character.
      {"1,\"2.5", {"1", "2."}},
      {"\"", {""}},
      {"\"a", {""}},
      {"\"a\"\"", {"a"}},
      {"\"a\"\"bc", {"a\"b"}},
  };
  for (const FieldCase& c : cases) {
    FieldList fields;
    CutFields(c.Line, fields);
    EXPECT_EQ(fields, c.Fields) << c.Line;
  }
}

TEST(CutFields, NeverCutsADoubleByteCharacter) {
  // "表" in CP932 is 0x95 0x5C: its second byte is a backslash, which must stay with it; an
  // invalid pair whose second byte is a comma is still one character.
  const FieldCase cases[] = {
      {"\x95\x5C,1", {"\x95\x5C", "1"}},
      {"a\x81,b", {"a\x81,b"}},
      {"\"\x82\xA0\x82\xA0", {"\x82\xA0"}},  // unclosed: the last character goes whole
      {"1,\x81", {"1", "\x81"}},
  };
  for (const FieldCase& c : cases) {
    FieldList fields;
    CutFields(c.Line, fields);
    EXPECT_EQ(fields, c.Fields) << c.Line;
  }
}

}  // namespace
}  // namespace section3d
