// Whole files as the bytes on disk, with no translation of line ends or encodings.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace section3d::testkit {

// Both throw std::runtime_error when the file cannot be read or written.
std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace section3d::testkit
