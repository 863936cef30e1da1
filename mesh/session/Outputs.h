// The files a conversion can write, in one table: each with its key, its option, its extension,
// what it holds and its writer, as the converter's options, the page's buttons and the refusals
// name them. The solver input file comes first, and the others in the order they are written.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/layers/LayerExtrusion.h"
#include "mesh/store/MeshStore.h"
#include "mesh/text/CoordinateText.h"

namespace section3d {

enum class OutputKind { SolverInput, PlotData, VtkGrid, GmshMesh, BoundaryGroups, NodeTable };

// The layered mesh of a complete conversion, as the writers of its outputs read it.
struct ConvertedMesh {
  const MeshStore& Store;
  const ExtrusionSettings& Settings;
  CoordinateDigits Digits;
};

// Writes the output to the file named and returns the warnings about it (its faulty solids, the
// faces its boundary groups lack), each a line that names the file.
using OutputWriter = std::vector<std::string> (*)(const ConvertedMesh& mesh,
                                                  std::string_view fileName);

struct OutputFormat {
  OutputKind Kind;
  std::string_view Key;        // the converter's option without "--", and the page's name
  std::string_view Extension;  // of a file named after the section: "PLT"
  const char* Role;            // what the file holds, as a refusal names it (a catalogue text)
  // Whether a name without an extension gets Extension, as the save dialog of 図化用 gives it.
  bool AddsExtension;
  OutputWriter Write;  // nothing for the solver input file, which the conversion itself writes
};

// Every output, the solver input file first.
std::span<const OutputFormat> OutputFormats();
const OutputFormat& FormatOf(OutputKind kind);

// The name with ".EXTENSION" added when its last component has no "." (the components end at
// "/", and on Windows at "\" and ":" too), where the format adds one.
std::string OutputFileName(const OutputFormat& format, std::string_view name);

}  // namespace section3d
