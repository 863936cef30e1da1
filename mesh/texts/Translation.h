// The texts that section3d adds to the described ones (the converter's reports, its usage and
// help, the window's command line) in the user's language. The English texts are marked where
// they stand, collected into po/section3d.pot by tools/update-catalogue, and translated in
// po/<language>.po: natively through GNU gettext, in the browser from a table compiled from the
// same catalogue.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace section3d {

// Marks an English text for the catalogue where it is defined; Translate gives it at its use.
constexpr const char* Marked(const char* text) {
  return text;
}

// An English text with a count in it, in its forms for one and for many.
struct PluralText {
  const char* One;
  const char* Many;
};
constexpr PluralText MarkedPlural(const char* one, const char* many) {
  return {one, many};
}

// The text in the user's language, or the text itself where the catalogue has none.
const char* Translate(const char* text);
const char* Translate(const PluralText& text, std::int64_t count);

// A named value of a text: {"count", "3"} fills "{count}".
using Placeholder = std::pair<std::string_view, std::string_view>;

// The text with every "{name}" of the values replaced by its value. Whole sentences keep their
// placeholders through the translation, so a language can put them in its own order.
std::string Format(std::string_view text, std::initializer_list<Placeholder> values);

// Takes the user's language from LC_MESSAGES (and LANGUAGE, LC_ALL, LANG, as gettext does) and
// finds the catalogue. Until it is called every text stays English, except in the browser page,
// which speaks Japanese like the window.
void StartTranslation();

}  // namespace section3d
