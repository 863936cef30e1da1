#include "mesh/texts/ReportTexts.h"

#include "mesh/text/NumberText.h"

namespace section3d::ReportTexts {

std::string CapacityExplanation(const LayersBeyondCapacity& beyond) {
  constexpr const char* Explanation = Marked(
      // TRANSLATORS: after the range error of a conversion with more layers than the mesh
      // holds: {needs} is what the layers need ("46 layers need 2021 nodes and …"), {fitting}
      // how many layers of the section fit, {remedy} the capacity that holds those asked for.
      "{needs}; the mesh holds {capacity} of each; {fitting}; {remedy}");
  constexpr PluralText Needs = MarkedPlural(
      // TRANSLATORS: {nodes}, {rows} and {solids} are the three texts that follow.
      "{layers} layer needs {nodes} and {rows} ({solids})",
      "{layers} layers need {nodes} and {rows} ({solids})");
  constexpr PluralText Nodes = MarkedPlural("{count} node", "{count} nodes");
  constexpr PluralText Rows = MarkedPlural("{count} element row", "{count} element rows");
  constexpr PluralText Solids = MarkedPlural(
      // TRANSLATORS: the element rows of the layers are those of their solids and, for the far
      // side of the last layer, one layer's more.
      "{count} solid and the rows of the layer after it",
      "{count} solids and the rows of the layer after them");
  constexpr PluralText Fitting = MarkedPlural("this section fits at most {most} layer",
                                              "this section fits at most {most} layers");
  constexpr const char* NoneFits = Marked("no layer of this section fits");
  constexpr PluralText Remedy = MarkedPlural(
      // TRANSLATORS: {setting} is "--capacity" in the converter and the page's 容量 box, {fits}
      // the capacity that holds the layers.
      "{layers} layer needs {setting} {fits}", "{layers} layers need {setting} {fits}");
  constexpr PluralText NoRemedy = MarkedPlural(
      // TRANSLATORS: {largest} is the largest capacity that {setting} takes.
      "{layers} layer does not fit at any {setting}, which goes up to {largest}",
      "{layers} layers do not fit at any {setting}, which goes up to {largest}");
  const std::string layers = PlainIntegerText(beyond.Layers);
  const auto counted = [](const PluralText& text, std::int64_t count) {
    return Format(Translate(text, count), {{"count", PlainIntegerText(count)}});
  };
  const std::string needs =
      Format(Translate(Needs, beyond.Layers), {{"layers", layers},
                                               {"nodes", counted(Nodes, beyond.Nodes)},
                                               {"rows", counted(Rows, beyond.Rows)},
                                               {"solids", counted(Solids, beyond.Solids)}});
  const std::string fitting = beyond.MostLayers > 0
                                  ? Format(Translate(Fitting, beyond.MostLayers),
                                           {{"most", PlainIntegerText(beyond.MostLayers)}})
                                  : std::string(Translate(NoneFits));
  const std::string remedy =
      beyond.Fits > beyond.Largest
          ? Format(Translate(NoRemedy, beyond.Layers),
                   {{"layers", layers},
                    {"setting", beyond.Setting},
                    {"largest", PlainIntegerText(beyond.Largest)}})
          : Format(Translate(Remedy, beyond.Layers), {{"layers", layers},
                                                      {"setting", beyond.Setting},
                                                      {"fits", PlainIntegerText(beyond.Fits)}});
  return Format(Translate(Explanation), {{"needs", needs},
                                         {"capacity", PlainIntegerText(beyond.Capacity)},
                                         {"fitting", fitting},
                                         {"remedy", remedy}});
}

std::string CapacityOfRead(const LinesBeyondCapacity& beyond) {
  constexpr PluralText LayersNeed = MarkedPlural(
      // TRANSLATORS: after the range error of a read; {setting} is "--capacity" in the converter
      // and the page's 容量 box, {fits} the capacity that it needs.
      "{file} has {nodes} node lines and {elements} element lines; the mesh holds {capacity} of "
      "each; {layers} layer of this section needs {setting} {fits}",
      "{file} has {nodes} node lines and {elements} element lines; the mesh holds {capacity} of "
      "each; {layers} layers of this section need {setting} {fits}");
  constexpr const char* ReadingNeeds = Marked(
      "{file} has {nodes} node lines and {elements} element lines; the mesh holds "
      "{capacity} of each; reading it needs {setting} {fits}");
  constexpr const char* BeyondLargest = Marked(
      "{file} has {nodes} node lines and {elements} element lines; the mesh holds "
      "{capacity} of each, and at most {largest} with {setting}");
  const char* text = beyond.Fits > beyond.Largest ? Translate(BeyondLargest)
                     : beyond.Layers > 0          ? Translate(LayersNeed, beyond.Layers)
                                                  : Translate(ReadingNeeds);
  return Format(text, {{"file", beyond.File},
                       {"nodes", PlainIntegerText(beyond.NodeLines)},
                       {"elements", PlainIntegerText(beyond.ElementLines)},
                       {"capacity", PlainIntegerText(beyond.Capacity)},
                       {"largest", PlainIntegerText(beyond.Largest)},
                       {"setting", beyond.Setting},
                       {"fits", PlainIntegerText(beyond.Fits)},
                       {"layers", PlainIntegerText(beyond.Layers)}});
}

std::string LinesNotShown(std::string_view file, std::int64_t lines, std::string_view message) {
  constexpr PluralText NotShown = MarkedPlural(
      // TRANSLATORS: after the lines of unreadable numbers, {message} is the reader's message
      // of the lines that were left out, such as "囲みが読めません".
      "{file}: {count} more line with '{message}' was not shown",
      "{file}: {count} more lines with '{message}' were not shown");
  return Format(Translate(NotShown, lines),
                {{"file", file}, {"count", PlainIntegerText(lines)}, {"message", message}});
}

std::string IncompleteFile(std::string_view file) {
  // TRANSLATORS: after "ストリームへの書き込みエラー", which names no file.
  return Format(Translate("{file} is incomplete: it holds only what was written before the error"),
                {{"file", file}});
}

std::string FileNotWritten(std::string_view file) {
  // TRANSLATORS: after "ストリームへの書き込みエラー" (a full disk, say), which names no file.
  return Format(Translate("{file} was not written; an earlier file of that name, if any, is kept "
                          "as it was"),
                {{"file", file}});
}

std::string OutputsMeet(std::string_view file, std::string_view first, std::string_view second) {
  constexpr const char* BothWritten = Marked(
      // TRANSLATORS: {first} and {second} are what the two outputs hold, such as "the
      // solver input file" and "the plot data (--plot)".
      "file \"{file}\" would receive both {first} and {second}; give each output a file of "
      "its own");
  return Format(Translate(BothWritten), {{"file", file}, {"first", first}, {"second", second}});
}

std::string MisnumberedNodes(std::string_view file, std::int32_t line, std::string_view number,
                             std::int32_t node, std::int32_t lines) {
  constexpr PluralText Text = MarkedPlural(
      // TRANSLATORS: {line} is the line of the file, {number} the number that it gives the node,
      // {node} the node that it is; {count} lines of the file are like it.
      "{file}:{line}: the node line numbered {number} is node {node}: nodes are numbered by the "
      "order of their lines, not by their first field ({count} line like it)",
      "{file}:{line}: the node line numbered {number} is node {node}: nodes are numbered by the "
      "order of their lines, not by their first field ({count} lines like it)");
  return Format(Translate(Text, lines), {{"file", file},
                                         {"line", PlainIntegerText(line)},
                                         {"number", number},
                                         {"node", PlainIntegerText(node)},
                                         {"count", PlainIntegerText(lines)}});
}

}  // namespace section3d::ReportTexts
