// The command line of section3d-convert.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/session/ConversionSession.h"

namespace section3d {

// What the command line asks for: the conversion, its texts as the window's boxes hold them.
using ConvertOptions = ConversionRequest;

enum class CommandLineRequest { Convert, Help, Version, Usage };

struct ParsedCommandLine {
  CommandLineRequest Request = CommandLineRequest::Usage;
  ConvertOptions Options;
  std::string Problem;  // why the command line was refused, for a Usage request
};

ParsedCommandLine ParseConvertCommandLine(const std::vector<std::string>& arguments);

// The text of --help in the user's language.
std::string ConvertHelpText();

}  // namespace section3d
