// The Japanese catalogue compiled into the WebAssembly build, which has no gettext: generated
// from po/ja.po by tools/generate-translation-table, sorted by English text.
#pragma once

#include <cstddef>

namespace section3d {

struct TranslatedText {
  const char* English;  // the text as marked; for a plural text its form for one
  const char* Japanese;
};

extern const TranslatedText JapaneseTexts[];
extern const std::size_t JapaneseTextCount;

}  // namespace section3d
