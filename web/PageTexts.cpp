#include "web/PageTexts.h"

#include "mesh/store/MeshStore.h"
#include "mesh/text/JoinedText.h"
#include "mesh/text/NumberText.h"

namespace section3d::PageTexts {

std::string NotACapacity(std::string_view text) {
  return Joined({"容量 '", text, "' は ", PlainIntegerText(MeshStore::SmallestCapacity), " から ",
                 PlainIntegerText(MeshStore::LargestCapacity), " までの整数ではありません"});
}

std::string BeyondPageLimit(std::int32_t limit) {
  // Named as the files of the archive that the page comes in: a user without Node.js still has
  // the Windows program.
  return Joined({"このページで扱える節点と要素の行はそれぞれ ", PlainIntegerText(limit),
                 " までです。これを超える変換は、配布ファイルに入っているコマンド版でしてください"
                 "（Windows では section3d-convert.exe、Node.js があれば section3d-convert.js。"
                 "使い方は guide.html にあります）"});
}

}  // namespace section3d::PageTexts
