/*
 * Wraps a refused height item or output path in its Japanese sentence; callers supply the problem
 * text, which goes in unchanged.
 */
#include "mesh/texts/RefusalTexts.h"

#include "mesh/text/JoinedText.h"

namespace section3d::RefusalTexts {

std::string InHeightItem(std::string_view item, std::string_view problem) {
  return Joined({"層厚の項目 '", item, "': ", problem});
}

std::string WouldOverwriteInput(std::string_view fullPath) {
  return Joined({"ファイル \"", fullPath, "\" は読み込んだファイルなので上書きできません"});
}

}  // namespace section3d::RefusalTexts
