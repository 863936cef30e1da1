// Any bytes as a plane-data file and any two edit texts, through the whole conversion and both
// writers, as "変換" and "図化用" run them.
#include <array>
#include <memory>

#include "fuzz/CheckSupport.h"
#include "fuzz/Checks.h"
#include "fuzz/ReadExpectation.h"
#include "mesh/formats/PlotDataWriter.h"
#include "mesh/formats/SolverInputWriter.h"
#include "mesh/session/ConversionAction.h"
#include "mesh/text/CoordinateText.h"
#include "mesh/text/NumberText.h"
#include "mesh/texts/Messages.h"

namespace section3d::fuzzing {

namespace {

constexpr std::string_view EarlierFile = "a file from an earlier conversion\r\n";

struct ConversionInput {
  std::string_view LayerText;
  std::string_view PitchText;
  std::string_view PlaneData;
};

// "layer text LF pitch text LF file bytes"; missing parts are empty.
ConversionInput SplitInput(std::string_view bytes) {
  ConversionInput input;
  std::string_view* parts[] = {&input.LayerText, &input.PitchText};
  for (std::string_view* part : parts) {
    std::size_t end = bytes.find('\n');
    *part = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  input.PlaneData = bytes;
  return input;
}

bool BeyondTheTables(std::int32_t layers, std::int32_t nodes, std::int32_t elements,
                     std::int32_t capacity) {
  const std::int64_t copies = static_cast<std::int64_t>(layers) + 1;
  return layers >= 1 && (copies * nodes > capacity || copies * elements > capacity);
}

// The layered mesh as the tables of the extrusion describe it, layer by layer: a row whose slot 4
// is 0 becomes a wedge, any other a hexahedron, and its upper corners are the next layer's lower.
void RequireLayers(const MeshStore& section, const MeshStore& layered,
                   const ExtrusionSettings& settings) {
  const std::int32_t n = section.NodeCount;
  const std::int32_t e = section.ElemCount;
  const std::int32_t layers = std::max(settings.LayerCount, 0);
  Require(layered.NodeCount == n && layered.ElemCount == e, "the section's counts stay");
  const std::int64_t copies = static_cast<std::int64_t>(layers) + 1;
  Require(layered.Node3DCount == copies * n && layered.Elem3DCount == (copies - 1) * e,
          "the layered counts");
  for (std::int32_t k = 1; n > 0 && k <= layers; ++k) {
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t copy = k * n + j;
      Require(layered.NodeX.At(copy) == section.NodeX.At(j) &&
                  layered.NodeZ.At(copy) == section.NodeZ.At(j),
              "a copied node keeps X and Z");
      Require(layered.NodeY.At(copy) == static_cast<double>(k) * settings.Pitch,
              "a copied node lies at k times the pitch");
    }
  }
  for (std::int32_t i = 1; layers >= 1 && i <= e; ++i) {
    std::array<std::int64_t, 4> lower{};
    for (std::int32_t slot = 1; slot <= 4; ++slot) lower[slot - 1] = section.ElemNodes.At(slot, i);
    for (std::int32_t k = 1; k <= layers + 1; ++k) {
      const std::int32_t row = (k - 1) * e + i;
      const bool wedge = lower[3] == 0;
      std::array<std::int64_t, 4> upper{};
      for (std::size_t c = 0; c < (wedge ? 3u : 4u); ++c) upper[c] = lower[c] + n;
      std::array<std::int64_t, 8> slots = {lower[0], lower[1], lower[2], lower[3],
                                           upper[0], upper[1], upper[2], upper[3]};
      if (wedge) slots = {lower[0], lower[1], lower[2], upper[0], upper[1], upper[2], 0, 0};
      if (k > layers) {
        // Past the last layer only the lower corners are written, in slots 1 to 4.
        for (std::int32_t slot = 1; slot <= 8; ++slot) {
          slots[static_cast<std::size_t>(slot - 1)] =
              slot <= 4 ? lower[static_cast<std::size_t>(slot - 1)]
                        : section.ElemNodes.At(slot, row);
        }
      }
      for (std::int32_t slot = 1; slot <= 8; ++slot) {
        Require(layered.ElemNodes.At(slot, row) == slots[static_cast<std::size_t>(slot - 1)],
                "the slots of a solid");
      }
      lower = upper;
    }
  }
}

std::string Padded(std::int32_t value, int width) {
  std::string text;
  AppendInteger(text, value, width);
  return text;
}

std::string Scientific(double value) {
  char text[10];
  return std::string(text, WriteScientific(text, value));
}

void RequireSolverFile(const MeshStore& store, std::string_view bytes) {
  const std::vector<std::string_view> lines = CrLfLines(bytes, "the solver input file");
  const std::int32_t n3 = store.Node3DCount;
  const std::int32_t e3 = store.Elem3DCount;
  Require(lines.size() == static_cast<std::size_t>(34 + e3 + n3), "34 + E3 + N3 lines");
  Require(lines[4].size() == 79 && lines[4].starts_with(Padded(n3, 7) + Padded(e3, 7)),
          "the count line");
  for (std::int32_t e = 1; e <= e3; ++e) {
    std::string_view line = lines[static_cast<std::size_t>(13 + e)];
    std::int32_t corners = 0;
    for (std::int32_t slot = 1; slot <= 8; ++slot) corners += store.ElemNodes.At(slot, e) > 0;
    // A corner number of more than seven digits widens its column: "%7d" never cuts.
    Require(line.size() >= 78 && line.starts_with("ELEM " + Padded(e, 7)) &&
                line.ends_with(Padded(corners, 3) + "      1"),
            "an element line");
  }
  for (std::int32_t node = 1; node <= n3; ++node) {
    std::string_view line = lines[static_cast<std::size_t>(28 + e3 + node)];
    Require(line.size() == 65 && line.starts_with("NODE " + Padded(node, 7)) &&
                line.substr(15, 10) == Scientific(store.NodeX.At(node)) &&
                line.substr(25, 10) == Scientific(store.NodeY.At(node)) &&
                line.substr(35, 10) == Scientific(store.NodeZ.At(node)),
            "a node line");
  }
  for (std::size_t last = lines.size() - 5; last < lines.size(); ++last) {
    Require(lines[last].empty(), "five empty lines at the end");
  }
}

// With --precise only the coordinates' columns change: every line keeps its place and width.
void RequirePreciseSolverFile(const MeshStore& store, std::string_view described) {
  const std::string planeData = ScratchFile("precise.dtr");
  WriteSolverInput(store, planeData, CoordinateDigits::Precise);
  const std::string bytes = ReadBytes(SolverInputFileName(planeData));
  const std::vector<std::string_view> lines = CrLfLines(bytes, "the precise solver input file");
  const std::vector<std::string_view> three = CrLfLines(described, "the solver input file");
  Require(lines.size() == three.size(), "a precise solver file has the described lines");
  const std::size_t firstNode = static_cast<std::size_t>(29 + store.Elem3DCount);
  for (std::size_t i = 0; i < lines.size() && i < three.size(); ++i) {
    const bool nodeLine =
        i >= firstNode && i < firstNode + static_cast<std::size_t>(store.Node3DCount);
    Require(nodeLine ? lines[i].size() == three[i].size() &&
                           lines[i].substr(0, 15) == three[i].substr(0, 15) &&
                           lines[i].substr(45) == three[i].substr(45)
                     : lines[i] == three[i],
            "a precise solver file differs in the coordinates' columns alone");
  }
}

void CheckSolverInput(MeshStore& store, const std::string& planeData,
                      const std::string& solverInput, const ConversionInput& input) {
  const auto section = std::make_unique<const MeshStore>(store);
  ExtrusionSettings settings;
  const auto failure = FailureOf(
      [&] { ExtrudeAndWrite(store, settings, planeData, input.LayerText, input.PitchText); });
  RequireFailureAmong(
      failure,
      {Messages::NotAnInteger(input.LayerText), Messages::NotARealNumber(input.PitchText),
       Messages::RealOverflow, Messages::RangeError, Messages::IntegerOverflow},
      "the conversion");
  const std::int32_t n = section->NodeCount;
  const std::int32_t e = section->ElemCount;
  if (failure) {
    Require(store.Node3DCount == n && store.Elem3DCount == e,
            "a failed conversion leaves the section's counts as the layered ones");
    Require(ReadBytes(solverInput) == EarlierFile,
            "a failed conversion keeps the earlier solver input file");
    Require(*failure != Messages::RangeError ||
                BeyondTheTables(settings.LayerCount, n, e, store.MaxNodes()),
            "the range error only beyond the tables");
    return;
  }
  Require(!BeyondTheTables(settings.LayerCount, n, e, store.MaxNodes()),
          "a conversion beyond the tables fails");
  Require(store.Node3DCount <= store.MaxNodes() && store.Elem3DCount <= store.MaxElems(),
          "the layered counts stay within what the store allows");
  RequireLayers(*section, store, settings);
  const std::string written = ReadBytes(solverInput);
  RequireSolverFile(store, written);
  RequirePreciseSolverFile(store, written);
}

// Corner lines that each of the positions G1 to G6 adds through the five faces of a wedge.
constexpr std::array<std::size_t, 6> WedgeCornerLines = {5, 3, 5, 4, 3, 3};

// The plot file's lines: 36 for a hexahedron, 28 for a wedge of six corners, fewer for a wedge
// of fewer; nothing when a corner that a face uses, or the solid number, lies beyond the tables.
std::optional<std::size_t> ExpectedPlotLines(const MeshStore& store) {
  if (store.Elem3DCount > store.MaxElems()) return std::nullopt;
  std::size_t lines = 0;
  for (std::int32_t e = 1; e <= store.Elem3DCount; ++e) {
    std::vector<std::int32_t> corners;
    for (std::int32_t slot = 1; slot <= 8; ++slot) {
      if (store.ElemNodes.At(slot, e) > 0) corners.push_back(store.ElemNodes.At(slot, e));
    }
    const bool hexahedron = corners.size() == 8;
    corners.resize(std::min<std::size_t>(corners.size(), hexahedron ? 8 : 6));
    for (std::int32_t corner : corners) {
      if (corner > store.MaxNodes()) return std::nullopt;
    }
    if (hexahedron) {
      lines += 36;
    } else {
      lines += 5;
      for (std::size_t g = 0; g < corners.size(); ++g) lines += WedgeCornerLines[g];
    }
  }
  return lines;
}

void CheckPlotData(const MeshStore& store, const std::string& plotData) {
  const std::optional<std::size_t> expected = ExpectedPlotLines(store);
  LineList plotList;
  const auto failure = FailureOf([&] { plotList = BuildPlotList(store); });
  if (failure) {
    Require(*failure == Messages::RangeError && !expected,
            "the plot list fails only on a number beyond the tables");
    return;
  }
  Require(expected.has_value(), "a number beyond the tables stops the plot list");
  SaveLines(plotData, plotList);
  const std::string bytes = ReadBytes(plotData);
  const std::vector<std::string_view> lines = CrLfLines(bytes, "the plot-data file");
  Require(lines.size() == *expected, "36 lines a hexahedron, 28 a wedge");
  for (std::string_view line : lines) {
    Require(line.empty() || line.size() == 32, "corner lines of 32 characters");
  }
}

}  // namespace

void CheckConversion(std::string_view bytes) {
  const auto [capacity, rest] = TakeCapacity(bytes);
  const ConversionInput input = SplitInput(rest);
  const std::string planeData = ScratchFile("section.dtr");
  const std::string solverInput = ScratchFile("section.TXT");
  WriteBytes(planeData, input.PlaneData);
  WriteBytes(solverInput, EarlierFile);

  MeshStore& store = ScratchStore(capacity);
  const RecordedRead read = ReadRecorded(store, planeData);
  RequireReadOnFreshStore(ExpectedReadOf(input.PlaneData, capacity), read, store);
  if (read.Failure) {
    Require(ReadBytes(solverInput) == EarlierFile, "a failed read writes no solver file");
  } else {
    CheckSolverInput(store, planeData, solverInput, input);
  }
  CheckPlotData(store, ScratchFile("section.PLT"));
}

}  // namespace section3d::fuzzing
