#include "cli/ConvertOptions.h"

#include <algorithm>
#include <string_view>

#include "mesh/store/Capacity.h"
#include "mesh/store/MeshStore.h"
#include "mesh/text/NumberText.h"
#include "mesh/texts/Translation.h"

namespace section3d {

namespace {

// --help, one catalogue text a paragraph and an option a text, as translators meet them: a
// change to one leaves the translations of the others as they are. An empty entry stands for
// the empty line between paragraphs.
const char* const HelpTexts[] = {
    // TRANSLATORS: the first line of --help; help2man makes the manual page from the English
    // text, whose "Usage:" line is its synopsis. Keep the option names as they are, here and in
    // the other paragraphs of --help.
    Marked("Usage: section3d-convert [OPTION]... [--] FILE\n"),
    "",
    Marked("Reads the plane-data file FILE (.dtr), copies its section into layers and writes the\n"
           "solver input file beside it. Its name is FILE with the last four bytes (of its CP932\n"
           "form) replaced by \".TXT\": sec.dtr gives sec.TXT, but noext gives n.TXT and ab gives\n"
           ".TXT, so give plane-data files the extension .dtr. An output that would be FILE\n"
           "itself, or two outputs that name one file, are refused before anything is written.\n"),
    "",
    // TRANSLATORS: each option of --help is a text of its own; keep the columns of the English
    // text: the option at 2, its description at 18.
    Marked("  --layers TEXT   number of layers, as typed into the window (default 1)\n"),
    Marked("  --pitch TEXT    layer pitch in metres, as typed into the window (default 1.0)\n"),
    Marked("  --heights LIST  layers of their own thickness in metres, in place of --layers and\n"
           "                  --pitch: comma-separated items, each H (one layer of H) or H*N\n"
           "                  (N layers of H); 0.5*4,1*2,5 gives seven layers whose far faces lie\n"
           "                  at Y = 0.5, 1, 1.5, 2, 3, 4 and 9\n"),
    Marked("  --plot FILE     also write the plot data to FILE (.PLT added when it has no "
           "extension)\n"),
    Marked("  --precise       write each coordinate of the solver input file and the plot data\n"
           "                  with as many significant digits as its ten columns hold (up to 8,\n"
           "                  a blank in front and always a decimal point: \" 35012.345\"), not\n"
           "                  three; every reader of the columns takes them\n"),
    Marked("  --vtu FILE      also write the layered mesh to FILE as a VTK XML unstructured grid\n"
           "                  (ASCII, for ParaView)\n"),
    Marked("  --msh FILE      also write the layered mesh to FILE as a Gmsh 2.2 mesh (ASCII)\n"
           "                  with its boundary in named physical surfaces: Front, Back and\n"
           "                  Outline K (nodes A-B), one for each straight run of the section's\n"
           "                  outline\n"),
    Marked("  --groups FILE   also write the nodes of each boundary group to FILE, one line a\n"
           "                  group: its name, then its nodes in the solver input file's\n"
           "                  numbering, ascending, all separated by tabs\n"),
    Marked(
        "  --nodes FILE    also write the node table to FILE (CSV): each node of the solver\n"
        "                  input file with the line of its NODE line there, the section node\n"
        "                  and layer it copies, its exact coordinates and its boundary groups\n"),
    // TRANSLATORS: {smallest}, {largest} and {default} are the capacities 1, 9999999 and 2000.
    Marked("  --capacity N    the layered mesh holds N nodes and N element rows, N from "
           "{smallest} to\n"
           "                  {largest} (default {default})\n"),
    Marked("  -h, --help      show this text\n"),
    Marked("  --version       show the version\n"),
    "",
    // TRANSLATORS: {default} is the capacity 2000.
    Marked("Limits: the layered mesh holds at most N nodes and N element rows (N of --capacity,\n"
           "{default} unless given), which count one layer more than the solids: L layers of "
           "a section\n"
           "of P nodes and E elements need (L + 1) x P nodes and (L + 1) x E rows. A conversion\n"
           "beyond them ends with the range error, followed by a line that says what would fit\n"
           "and names the --capacity that holds the layers asked for; a file of more node lines\n"
           "than N, by a line that counts them and names the --capacity that holds them. After\n"
           "20 lines of one unreadable-number message, one line counts the rest.\n"),
    "",
    Marked("Solids that a file holds wrongly (corners outside the nodes, corners of other layers,\n"
           "repeated corners, or all solids flat at a pitch of 0), section elements that no\n"
           "solver can use (sides that cross, corners on one line, or drawn the other way round\n"
           "from the rest) and solids that the solver input file's three significant digits\n"
           "bend are reported on standard error, one line for each kind of fault and file,\n"
           "without changing the exit status.\n"),
    "",
    Marked("Exit status: 0 when the files are written, 1 when the conversion fails (the message\n"
           "is on standard error), 2 for a wrong command line.\n"),
    "",
    Marked("Example: section3d-convert --layers 5 --pitch 0.5 --plot sec.PLT sec.dtr\n"),
};

// The store's limits, as --help and the refusal of --capacity name them.
std::string CapacityLimitsText(std::string_view text) {
  return Format(text, {{"smallest", PlainIntegerText(MeshStore::SmallestCapacity)},
                       {"largest", PlainIntegerText(MeshStore::LargestCapacity)},
                       {"default", PlainIntegerText(MeshStore::DefaultCapacity)}});
}

}  // namespace

std::string ConvertHelpText() {
  std::string text;
  for (const char* part : HelpTexts) {
    text += *part == '\0' ? "\n" : CapacityLimitsText(Translate(part));
  }
  return text;
}

namespace {

// The output whose option is "--KEY".
const OutputFormat* OutputOfOption(std::string_view name) {
  if (!name.starts_with("--")) return nullptr;
  for (const OutputFormat& format : OutputFormats()) {
    if (format.Write && format.Key == name.substr(2)) return &format;
  }
  return nullptr;
}

// The file named for an output, asked for once: an option given again names another file.
std::string& FileOf(ConversionRequest& request, OutputKind kind) {
  for (RequestedOutput& output : request.Outputs) {
    if (output.Kind == kind) return output.FileName;
  }
  return request.Outputs.emplace_back(RequestedOutput{kind, {}}).FileName;
}

ParsedCommandLine Refused(std::string problem) {
  ParsedCommandLine parsed;
  parsed.Request = CommandLineRequest::Usage;
  parsed.Problem = std::move(problem);
  return parsed;
}

}  // namespace

ParsedCommandLine ParseConvertCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  std::vector<std::string> files;
  bool optionsEnded = false;
  bool uniformGiven = false;
  std::optional<std::string> capacityText;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument == "-" || argument.rfind('-', 0) != 0) {
      files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") return {CommandLineRequest::Help, {}, {}};
    if (argument == "--version") return {CommandLineRequest::Version, {}, {}};
    if (argument == "--precise") {
      parsed.Options.Digits = CoordinateDigits::Precise;
      continue;
    }

    // "--name VALUE" or "--name=VALUE"
    std::string_view name = argument;
    std::optional<std::string> value;
    if (auto equals = argument.find('='); equals != std::string::npos) {
      name = std::string_view(argument).substr(0, equals);
      value = argument.substr(equals + 1);
    }
    std::string* target = nullptr;
    if (name == "--layers") {
      target = &parsed.Options.LayerText;
    } else if (name == "--pitch") {
      target = &parsed.Options.PitchText;
    } else if (name == "--heights") {
      target = &parsed.Options.HeightsText.emplace();
    } else if (const OutputFormat* format = OutputOfOption(name)) {
      target = &FileOf(parsed.Options, format->Kind);
    } else if (name == "--precise") {
      return Refused(
          Format(Translate("option '{option}' takes no value"), {{"option", "--precise"}}));
    } else if (name == "--capacity") {
      if (capacityText) return Refused(Translate("--capacity given more than once"));
      target = &capacityText.emplace();
    } else {
      return Refused(Format(Translate("unknown option '{option}'"), {{"option", name}}));
    }
    if (!value) {
      if (i + 1 == arguments.size()) {
        return Refused(
            Format(Translate("option '{option}' needs a value"), {{"option", argument}}));
      }
      value = arguments[++i];
    }
    *target = *value;
    if (name == "--layers" || name == "--pitch") uniformGiven = true;
  }
  if (capacityText) {
    std::optional<std::int32_t> capacity = CapacityFromText(*capacityText);
    if (!capacity) {
      // TRANSLATORS: {smallest} and {largest} are the capacities 1 and 9999999.
      constexpr const char* NotACapacity =
          Marked("--capacity needs a whole number from {smallest} to {largest}, not '{text}'");
      return Refused(
          Format(CapacityLimitsText(Translate(NotACapacity)), {{"text", *capacityText}}));
    }
    parsed.Options.Capacity = *capacity;
  }
  if (uniformGiven && parsed.Options.HeightsText) {
    return Refused(Translate("--heights replaces --layers and --pitch; give one or the other"));
  }
  // An empty name is none: the session would refuse it in the words of the window and the page.
  if (files.size() != 1 || files.front().empty())
    return Refused(files.size() <= 1 ? Translate("no FILE given")
                                     : Translate("more than one FILE given"));
  parsed.Options.PlaneDataFile = files.front();
  // Written in the order of the table, whatever the order of the options.
  std::stable_sort(
      parsed.Options.Outputs.begin(), parsed.Options.Outputs.end(),
      [](const RequestedOutput& a, const RequestedOutput& b) { return a.Kind < b.Kind; });
  parsed.Request = CommandLineRequest::Convert;
  return parsed;
}

}  // namespace section3d
