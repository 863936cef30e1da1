#include "web/PageTexts.h"

#include "mesh/store/MeshStore.h"
#include "mesh/text/NumberText.h"

namespace section3d::PageTexts {

std::string NotACapacity(std::string_view text) {
  constexpr const char* Text = Marked(
      // TRANSLATORS: the page's 容量 box holds {text}.
      "capacity '{text}' is not a whole number from {smallest} to {largest}.");
  return Format(Translate(Text), {{"text", text},
                                  {"smallest", PlainIntegerText(MeshStore::SmallestCapacity)},
                                  {"largest", PlainIntegerText(MeshStore::LargestCapacity)}});
}

std::string BeyondPageLimit(std::int32_t limit) {
  // Named as the files of the archive that the page comes in: a user without Node.js still has
  // the Windows program.
  constexpr const char* Text = Marked(
      // TRANSLATORS: after the range error of a conversion that the page's limit, not the
      // capacity asked for, stopped.
      "this page handles at most {limit} node lines and {limit} element lines; convert more "
      "with the command-line program in the distributed archive (section3d-convert.exe on "
      "Windows, section3d-convert.js where Node.js is installed; guide.html tells how).");
  return Format(Translate(Text), {{"limit", PlainIntegerText(limit)}});
}

std::string ConvertFirst() {
  return Translate(
      // TRANSLATORS: [Convert] is the page's 変換 button.
      "the plot data and the exported meshes are made by converting the file on screen; press "
      "[Convert] first.");
}

std::string EndsBeforeElements(std::int32_t lineCount) {
  constexpr const char* Text = Marked(
      // TRANSLATORS: beside the failure "list index out of bounds ({count})" of a read.
      "The file ends after its {count} lines, before any element line. Check that it has the "
      "line ELEMENTS and the element lines after it.");
  return Format(Translate(Text), {{"count", PlainIntegerText(lineCount)}});
}

std::string CutByNulByte(std::int32_t line) {
  constexpr const char* Text = Marked(
      // TRANSLATORS: beside the failure "list index out of bounds (…)" of a read.
      "Line {line} of the file holds a NUL character (byte 0), and the file was read as if it "
      "ended there, before its element lines.");
  return Format(Translate(Text), {{"line", PlainIntegerText(line)}});
}

std::string PreviewWithoutWidth() {
  return Translate(
      // TRANSLATORS: beside the failure "floating-point division by zero" of the preview.
      "Every node has the same X coordinate (an unreadable one is read as 0), so the section "
      "has no width to scale the picture by.");
}

std::string PreviewWithoutHeight() {
  return Translate(
      // TRANSLATORS: beside the failure "floating-point division by zero" of the preview.
      "Every node has the same Y coordinate (an unreadable one is read as 0), so the section "
      "has no height to scale the picture by.");
}

std::string ElementWithoutCorners(std::int32_t element) {
  constexpr const char* Text = Marked(
      // TRANSLATORS: beside the failure "invalid floating-point operation" of the preview.
      "Every corner of element {element} is 0 (an unreadable one is read as 0), so the picture "
      "has no place for its number.");
  return Format(Translate(Text), {{"element", PlainIntegerText(element)}});
}

std::string PreciseBox() {
  // TRANSLATORS: the page's check box 座標を精密に書く in brackets, as a line names it where
  // the converter names its --precise.
  return Translate("[Write precise coordinates]");
}

std::string CapacityBox() {
  // TRANSLATORS: the page's box 容量, as a line names it where the converter names its
  // --capacity: "reading it needs Capacity 2050".
  return Translate("Capacity");
}

void WriteScriptTexts(web::JsonWriter& json) {
  json.BeginObject();
  for (const KeyedText& text : ScriptTexts) json.Key(text.Key).String(Translate(text.Text));
  for (const KeyedPlural& plural : ScriptPlurals) {
    json.Key(plural.Key).BeginObject();
    json.Key("one").String(Translate(plural.Text, 1)).Key("many").String(Translate(plural.Text, 2));
    json.EndObject();
  }
  json.Key("fileTypes").BeginObject();
  for (const KeyedText& type : FileTypes) json.Key(type.Key).String(Translate(type.Text));
  json.EndObject().EndObject();
}

}  // namespace section3d::PageTexts
