// One libFuzzer target: SECTION3D_FUZZ_CHECK names the check that it runs on every input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/Checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  section3d::fuzzing::SECTION3D_FUZZ_CHECK(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
