// The rules of the translation: which catalogue, which language, and the table of the builds
// without gettext. What they ask of the system (the environment, gettext's catalogues, where the
// program lies) goes through mesh/platform/Platform.h.
#include "mesh/texts/Translation.h"

#include <algorithm>
#include <filesystem>

#if defined(SECTION3D_JAPANESE_INSIDE)
#include <cstring>

#include "mesh/texts/TranslationTable.h"
#endif

#include "mesh/platform/Platform.h"

namespace section3d {

namespace {

#if defined(SECTION3D_JAPANESE_INSIDE)

// The page is Japanese throughout; the converter under Node chooses by the environment, the
// Windows programs by the user's language of the system.
bool& SpeaksJapanese() {
  static bool japanese = true;
  return japanese;
}

const char* Japanese(const char* text) {
  if (!SpeaksJapanese()) return nullptr;
  const TranslatedText* end = JapaneseTexts + JapaneseTextCount;
  const TranslatedText* found =
      std::lower_bound(JapaneseTexts, end, text, [](const TranslatedText& entry, const char* key) {
        return std::strcmp(entry.English, key) < 0;
      });
  if (found == end || std::strcmp(found->English, text) != 0) return nullptr;
  return found->Japanese;
}

#endif

#if !defined(SECTION3D_JAPANESE_INSIDE) && defined(__GLIBC__)

constexpr const char* Domain = "section3d";

// Where the catalogues lie: where the tests point, beside the program (the build tree, where
// po/ compiles them under locale/), under the prefix the program is installed in, wherever that
// was moved, and last where it was to be installed. The installed program reaches its own
// folder without looking into the system's catalogues one language at a time.
std::string CatalogueFolder() {
  if (std::string pointed = EnvironmentVariable("SECTION3D_LOCALEDIR"); !pointed.empty()) {
    return pointed;
  }
  const std::filesystem::path installed(SECTION3D_INSTALLED_LOCALEDIR);
  if (const std::optional<std::string> program = ProgramFolder()) {
    const std::filesystem::path folder(*program);
    for (const std::filesystem::path& candidate :
         {folder / "locale", (folder.parent_path() / "share" / "locale").lexically_normal()}) {
      if (candidate == installed) break;
      if (HoldsSystemCatalogues(candidate.string(), Domain)) return candidate.string();
    }
  }
  return installed.string();
}

#endif

}  // namespace

const char* Translate(const char* text) {
#if defined(SECTION3D_JAPANESE_INSIDE)
  const char* japanese = Japanese(text);
  return japanese != nullptr ? japanese : text;
#elif defined(__GLIBC__)
  return SystemCatalogueText(Domain, text);
#else
  return text;
#endif
}

const char* Translate(const PluralText& text, std::int64_t count) {
#if defined(SECTION3D_JAPANESE_INSIDE)
  // Japanese has one form for every count.
  if (const char* japanese = Japanese(text.One); japanese != nullptr) return japanese;
  return count == 1 ? text.One : text.Many;
#elif defined(__GLIBC__)
  return SystemCatalogueText(Domain, text.One, text.Many,
                             static_cast<std::uint64_t>(std::max<std::int64_t>(count, 0)));
#else
  return count == 1 ? text.One : text.Many;
#endif
}

std::string Format(std::string_view text, std::initializer_list<Placeholder> values) {
  std::string out;
  out.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t open = text.find('{', position);
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const Placeholder* value = nullptr;
    for (const Placeholder& candidate : values) {
      if (candidate.first == name) value = &candidate;
    }
    out += text.substr(position, open - position);
    if (value != nullptr) {
      out += value->second;
    } else {
      // Not one of ours: a brace of the text itself.
      out += text.substr(open, close + 1 - open);
    }
    position = close + 1;
  }
  out += text.substr(position);
  return out;
}

void StartTranslation() {
#if defined(__EMSCRIPTEN__)
  // gettext's choice with a single catalogue: the locale of messages names the language unless
  // it is C, and then LANGUAGE may list several, Japanese among them.
  std::string locale = EnvironmentVariable("LC_ALL");
  if (locale.empty()) locale = EnvironmentVariable("LC_MESSAGES");
  if (locale.empty()) locale = EnvironmentVariable("LANG");
  const bool plain = locale.empty() || locale == "C" || locale == "POSIX" ||
                     locale.starts_with("C.") || locale.starts_with("POSIX.");
  bool japanese = !plain && locale.starts_with("ja");
  if (!plain) {
    const std::string list = EnvironmentVariable("LANGUAGE");
    std::string_view languages = list;
    while (!languages.empty()) {
      const std::size_t colon = std::min(languages.find(':'), languages.size());
      if (languages.substr(0, colon).starts_with("ja")) japanese = true;
      languages.remove_prefix(std::min(colon + 1, languages.size()));
    }
  }
  SpeaksJapanese() = japanese;
#elif defined(SECTION3D_JAPANESE_INSIDE)
  SpeaksJapanese() = SystemUserLanguage() == "ja";
#elif defined(__GLIBC__)
  OpenSystemCatalogues(Domain, CatalogueFolder());
#endif
}

}  // namespace section3d
