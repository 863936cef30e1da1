#include "mesh/session/FileIdentity.h"

#include <string>

#include "mesh/platform/Platform.h"
#include "mesh/text/Cp932.h"
#include "mesh/texts/Failure.h"
#include "mesh/texts/RefusalTexts.h"

namespace section3d {

namespace {

// Whether the bytes are shaped as UTF-8: each byte from 0x80 either begins a character with the
// continuation bytes that it announces, or is one of them.
bool ShapedAsUtf8(std::string_view text) {
  std::size_t following = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (following > 0) {
      if ((byte & 0xC0) != 0x80) return false;
      --following;
    } else if (byte >= 0xF0 && byte <= 0xF7) {
      following = 3;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      following = 2;
    } else if (byte >= 0xC0 && byte <= 0xDF) {
      following = 1;
    } else if (byte >= 0x80) {
      return false;
    }
  }
  return following == 0;
}

// The name with its ASCII letters in small letters and every other byte as it is. A name that is
// no UTF-8 is taken for CP932, whose second bytes of a character include the codes of ASCII
// letters, which are no letters there.
std::string WithAsciiCaseFolded(std::string_view name) {
  const bool cp932 = !ShapedAsUtf8(name);
  std::string folded(name);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto byte = static_cast<unsigned char>(folded[i]);
    if (cp932 && IsCp932LeadByte(byte)) {
      ++i;
    } else if (byte >= 'A' && byte <= 'Z') {
      folded[i] = static_cast<char>(byte - 'A' + 'a');
    }
  }
  return folded;
}

}  // namespace

bool SameNameWhenCaseFolded(std::string_view first, std::string_view second) {
  if (first.empty() || second.empty()) return false;
  const SystemPlace a = SystemPlaceWritten(first);
  const SystemPlace b = SystemPlaceWritten(second);
  return WithAsciiCaseFolded(a.Name) == WithAsciiCaseFolded(b.Name) &&
         (a.Folder == b.Folder || SameSystemFile(a.Folder, b.Folder));
}

bool SameDestination(std::string_view first, std::string_view second) {
  return SameSystemFile(first, second) || SameNewSystemFile(first, second) ||
         SameNameWhenCaseFolded(first, second);
}

void RefuseToOverwrite(std::string_view readFile, std::string_view writeFile) {
  if (SameSystemFile(readFile, writeFile) || SameNameWhenCaseFolded(readFile, writeFile)) {
    throw Failure(RefusalTexts::WouldOverwriteInput(SystemAbsolutePath(writeFile)));
  }
}

}  // namespace section3d
