// libFuzzer target: any bytes as a number text or a line of fields.
#include <cstdint>
#include <string>
#include <string_view>

#include "mesh/Failure.h"
#include "mesh/Fields.h"
#include "mesh/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace section3d;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  FieldList fields;
  CutFields(text, fields);
  for (const std::string& field : fields) {
    try {
      std::string formatted;
      AppendScientific(formatted, ParseRealText(field));
      if (formatted.size() != 10) __builtin_trap();
    } catch (const Failure&) {
    }
    try {
      std::string formatted;
      AppendInteger(formatted, ParseIntegerText(field), 7);
    } catch (const Failure&) {
    }
  }
  return 0;
}
