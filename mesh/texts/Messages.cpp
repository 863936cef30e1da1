/*
 * Builds the messages that carry a value by joining fixed Japanese pieces around it; numbers go
 * through PlainIntegerText first.
 */
#include "mesh/texts/Messages.h"

#include "mesh/text/JoinedText.h"
#include "mesh/text/NumberText.h"

namespace section3d::Messages {

std::string NotAnInteger(std::string_view text) {
  return Joined({"'", text, "' は整数ではありません"});
}

std::string NotARealNumber(std::string_view text) {
  return Joined({"'", text, "' は浮動小数点数ではありません"});
}

std::string ListIndexOutOfBounds(std::int32_t index) {
  return Joined({"リストのインデックスが範囲を超えています (", PlainIntegerText(index), ")"});
}

std::string CannotOpen(std::string_view fullPath, std::string_view systemText) {
  return Joined({"ファイル \"", fullPath, "\". ", systemText, " は開けません"});
}

std::string CannotCreate(std::string_view fullPath, std::string_view systemText) {
  return Joined({"ファイル \"", fullPath, "\". ", systemText, " を作成できません"});
}

std::string WithFullStop(std::string_view message) {
  std::string text(message);
  // A UTF-8 text ends in a single-byte character exactly when its last byte is below 0x80.
  bool endsInMark = !text.empty() && static_cast<unsigned char>(text.back()) >= 0x01 &&
                    static_cast<unsigned char>(text.back()) <= 0x2E;
  // An empty text stays empty. A closing parenthesis (0x29) counts as an end mark, but a question
  // mark (0x3F) does not, and neither does the Japanese 。, whose last byte is 0x82, so both get a
  // full stop added.
  if (!text.empty() && !endsInMark) text += '.';
  return text;
}

}  // namespace section3d::Messages
