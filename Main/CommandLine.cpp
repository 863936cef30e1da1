#include "Main/CommandLine.h"

#include "mesh/texts/Translation.h"

namespace section3d {

CommandLine ParseWindowCommandLine(std::span<const char* const> arguments) {
  CommandLine result;
  bool optionsEnded = false;
  for (std::string_view argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
    const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
    if (isOption && argument == "--") {
      optionsEnded = true;
      continue;
    }
    CommandLine fault{CommandLine::Action::UsageError, {}, {}};
    if (isOption && (argument == "-h" || argument == "--help")) {
      return {CommandLine::Action::Help, {}, {}};
    } else if (isOption && argument == "--version") {
      return {CommandLine::Action::Version, {}, {}};
    } else if (isOption) {
      fault.Fault =
          "section3d: " + Format(Translate("unknown option '{option}'"), {{"option", argument}});
      return fault;
    } else if (!result.File.empty()) {
      fault.Fault = "section3d: " +
                    Format(Translate("one FILE at most, not also '{file}'"), {{"file", argument}});
      return fault;
    }
    result.File = argument;
  }
  return result;
}

std::string HelpText() {
  return Translate(
      // TRANSLATORS: the output of section3d --help. Keep the option names as they are.
      "Usage: section3d [FILE]\n"
      "Copies the 2-D mesh of a cross-section into layers: a window that reads a plane-data\n"
      "file (.dtr), draws the section, and writes the layered mesh for a seepage analysis\n"
      "(.TXT) and its plot data (.PLT).\n"
      "\n"
      "  FILE           a plane-data file to read and draw at the start, as if chosen with\n"
      "                 a double click on the file-name box\n"
      "  -h, --help     print this help and exit\n"
      "      --version  print the version and exit\n");
}

std::string VersionText(std::string_view version) {
  return "section3d " + std::string(version) + "\n";
}

std::string UsageErrorText(const CommandLine& commandLine) {
  return commandLine.Fault + '\n' +
         Format(Translate("Try '{program} --help'."), {{"program", "section3d"}}) + '\n';
}

}  // namespace section3d
