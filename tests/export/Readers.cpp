#include "tests/export/Readers.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "tests/support/Process.h"
#include "tests/support/TestSupport.h"

namespace section3d::tests {

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream stream(line);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

template <typename Number>
Number NumberOf(const std::string& word) {
  Number value{};
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) {
    throw std::runtime_error("not a number from the reader: " + word);
  }
  return value;
}

// "Info    : 18 nodes" gives 18 for the suffix "nodes".
std::int64_t CountBefore(const std::string& line, const std::string& suffix) {
  std::vector<std::string> words = Words(line);
  if (words.size() == 4 && words[0] == "Info" && words[1] == ":" && words[3] == suffix) {
    return NumberOf<std::int64_t>(words[2]);
  }
  return -1;
}

}  // namespace

VtkView ReadWithVtk(const std::filesystem::path& file) {
  ProcessResult run = RunProcess(
      "/usr/bin/python3", {"-I", SECTION3D_EXPORT_TESTS "/ReadVtu.py", file.filename().string()},
      file.parent_path());
  VtkView view;
  if (run.ExitStatus != 0 || !run.Errors.empty()) {
    view.Problems = run.Errors.empty() ? "ReadVtu.py failed" : run.Errors;
    return view;
  }
  for (const std::string& line : Lines(run.Output)) {
    std::vector<std::string> words = Words(line);
    if (words.size() >= 7 && words[0] == "point") {
      view.Points.push_back({NumberOf<double>(words[2]), NumberOf<double>(words[3]),
                             NumberOf<double>(words[4]), NumberOf<std::int32_t>(words[5]),
                             NumberOf<std::int32_t>(words[6])});
    } else if (words.size() >= 7 && words[0] == "cell") {
      VtkCell cell{NumberOf<int>(words[2]),          NumberOf<std::int32_t>(words[3]),
                   NumberOf<std::int32_t>(words[4]), NumberOf<std::int32_t>(words[5]),
                   NumberOf<double>(words[6]),       {}};
      for (std::size_t i = 7; i < words.size(); ++i) {
        cell.Points.push_back(NumberOf<std::int32_t>(words[i]));
      }
      view.Cells.push_back(std::move(cell));
    }
  }
  return view;
}

GmshView CheckWithGmsh(const std::filesystem::path& file) {
  ProcessResult run =
      RunProcess("/usr/bin/gmsh", {file.filename().string(), "-check"}, file.parent_path());
  GmshView view;
  view.ExitStatus = run.ExitStatus;
  for (const std::string& line : Lines(run.Output + run.Errors)) {
    if (line.rfind("Warning", 0) == 0) view.Warnings.push_back(line);
    if (line.rfind("Error", 0) == 0) view.Errors.push_back(line);
    if (view.Nodes < 0) view.Nodes = CountBefore(line, "nodes");
    if (view.Elements < 0) view.Elements = CountBefore(line, "elements");
  }
  return view;
}

MeshioView ReadWithMeshio(const std::filesystem::path& file) {
  ProcessResult run =
      RunProcess("/usr/bin/python3",
                 {"-I", SECTION3D_EXPORT_TESTS "/ReadWithMeshio.py", file.filename().string()},
                 file.parent_path());
  MeshioView view;
  if (run.ExitStatus != 0 || !run.Errors.empty()) {
    view.Problems = run.Errors.empty() ? "ReadWithMeshio.py failed" : run.Errors;
    return view;
  }
  for (const std::string& line : Lines(run.Output)) {
    std::vector<std::string> words = Words(line);
    if (words.size() == 2 && words[0] == "points") view.Points = NumberOf<std::int64_t>(words[1]);
    if (words.size() == 3 && words[0] == "cells") view.Cells += NumberOf<std::int64_t>(words[2]);
    if (!words.empty() && words[0] == "solids") {
      for (std::size_t i = 1; i < words.size(); ++i) {
        view.Solids.push_back(NumberOf<std::int32_t>(words[i]));
      }
    }
  }
  return view;
}

GmshGroupsView ReadGroupsWithGmsh(const std::filesystem::path& file) {
  ProcessResult run =
      RunProcess("/usr/bin/python3",
                 {"-I", SECTION3D_EXPORT_TESTS "/ReadGroupsWithGmsh.py", file.filename().string()},
                 file.parent_path());
  GmshGroupsView view;
  if (run.ExitStatus != 0 || !run.Errors.empty()) {
    view.Problems = run.Errors.empty() ? "ReadGroupsWithGmsh.py failed" : run.Errors;
    return view;
  }
  for (const std::string& line : Lines(run.Output)) {
    std::vector<std::string> words = Words(line);
    if (words.size() < 5 || words[0] != "group") continue;
    GmshGroup group{NumberOf<int>(words[1]), NumberOf<std::int32_t>(words[2]),
                    NumberOf<std::int64_t>(words[3]), words[4]};
    for (std::size_t i = 5; i < words.size(); ++i) group.Name += " " + words[i];
    view.Groups.push_back(std::move(group));
  }
  return view;
}

GetdpSolution SolveWithGetdp(const std::filesystem::path& file, const std::string& mode,
                             const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"-I", SECTION3D_EXPORT_TESTS "/SolveWithGetdp.py", mode,
                                      file.filename().string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ProcessResult run = RunProcess("/usr/bin/python3", command, file.parent_path());
  GetdpSolution solution;
  if (run.ExitStatus != 0 || !run.Errors.empty()) {
    solution.Problems = run.Errors.empty() ? "SolveWithGetdp.py failed" : run.Errors;
    return solution;
  }
  for (const std::string& line : Lines(run.Output)) {
    std::vector<std::string> words = Words(line);
    if (words.size() != 2) continue;
    if (words[0] == "nodes") solution.Nodes = NumberOf<std::int64_t>(words[1]);
    if (words[0] == "error") solution.Error = NumberOf<double>(words[1]);
    if (words[0] == "flux") solution.Flux = NumberOf<double>(words[1]);
  }
  return solution;
}

GnuplotRun PlotWithGnuplot(const std::filesystem::path& plotFile,
                           const std::filesystem::path& pngFile) {
  std::string commands = "set terminal pngcairo; set output '" + pngFile.string() + "'; splot '" +
                         plotFile.filename().string() + "' with lines";
  ProcessResult run = RunProcess("/usr/bin/gnuplot", {"-e", commands}, plotFile.parent_path());
  GnuplotRun result;
  result.ExitStatus = run.ExitStatus;
  result.Errors = run.Errors;
  result.WrotePng = std::filesystem::exists(pngFile) && ReadBytes(pngFile).rfind("\x89PNG", 0) == 0;
  return result;
}

FortranNodesView ReadNodesWithFortran(const std::filesystem::path& file) {
  FortranNodesView view;
  // The package list has gfortran among the tests' packages: without it this reader fails
  // rather than letting the solver file go unread.
  const std::string compiler = "/usr/bin/gfortran";
  if (!std::filesystem::exists(compiler)) {
    view.Problems = compiler + " is missing: tools/install-packages installs it";
    return view;
  }
  TemporaryFolder build;
  ProcessResult compiled =
      RunProcess(compiler,
                 {"-std=f2008", "-Wall", "-Werror", "-o", build.File("read-node-lines"),
                  SECTION3D_EXPORT_TESTS "/ReadNodeLines.f90"},
                 build.Path());
  if (compiled.ExitStatus != 0 || !compiled.Errors.empty()) {
    view.Problems = "gfortran: " + compiled.Errors;
    return view;
  }
  ProcessResult run =
      RunProcess(build.File("read-node-lines"), {file.filename().string()}, file.parent_path());
  if (run.ExitStatus != 0 || !run.Errors.empty()) {
    view.Problems = run.Errors.empty() ? "ReadNodeLines.f90 failed" : run.Errors;
    return view;
  }
  for (const std::string& line : Lines(run.Output)) {
    std::vector<std::string> words = Words(line);
    if (words.size() == 7 && words[0] == "formatted") {
      FortranNode node;
      node.Node = NumberOf<std::int32_t>(words[1]);
      node.X = NumberOf<double>(words[2]);
      node.Y = NumberOf<double>(words[3]);
      node.Z = NumberOf<double>(words[4]);
      node.Head = NumberOf<double>(words[5]);
      node.Last = NumberOf<double>(words[6]);
      view.Nodes.push_back(node);
    } else if (words.size() >= 3 && words[0] == "listed" && !view.Nodes.empty() &&
               NumberOf<std::int32_t>(words[1]) == view.Nodes.back().Node) {
      FortranNode& node = view.Nodes.back();
      if (words[2] == "error") {
        node.ListedError = line.substr(line.find("error") + 6);
      } else if (words.size() == 5) {
        node.ListedX = NumberOf<double>(words[2]);
        node.ListedY = NumberOf<double>(words[3]);
        node.ListedZ = NumberOf<double>(words[4]);
      } else {
        view.Problems += "unexpected line from ReadNodeLines.f90: " + line + "\n";
      }
    } else {
      view.Problems += "unexpected line from ReadNodeLines.f90: " + line + "\n";
    }
  }
  return view;
}

}  // namespace section3d::tests
