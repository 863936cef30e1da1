#include "testkit/WholeFile.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace section3d::testkit {

std::string ReadBytes(const std::filesystem::path& file) {
  // One allocation of the file's size: the fuzz checks read every file they write.
  std::ifstream stream(file, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(stream.tellg(), 0)), '\0');
  stream.seekg(0);
  stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!stream) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!stream) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace section3d::testkit
