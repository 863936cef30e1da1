// Cutting a line of a plane-data file into fields: commas, blanks and control characters
// separate them, double quotes enclose them, double-byte CP932 characters are never cut.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace section3d {

using FieldList = std::vector<std::string>;

// Empties fields and refills it with the fields of line.
void CutFields(std::string_view line, FieldList& fields);

}  // namespace section3d
