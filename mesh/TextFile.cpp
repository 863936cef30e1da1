#include "mesh/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "mesh/Failure.h"
#include "mesh/Messages.h"

namespace section3d {

namespace {

// Closes a file descriptor however the function that opened it ends.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int Descriptor() const { return descriptor_; }
  bool IsOpen() const { return descriptor_ >= 0; }
  // Closes now and tells whether the last buffered data reached the file.
  bool Close() {
    int result = ::close(descriptor_);
    descriptor_ = -1;
    return result == 0;
  }

 private:
  int descriptor_;
};

std::string SystemText(int error) {
  return std::strerror(error);
}

// The system's text as the create failure quotes it: no blanks, line ends or full stops at
// its end.
std::string TrimmedSystemText(int error) {
  std::string text = SystemText(error);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\r' || text.back() == '\n' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

bool ReadWhole(int descriptor, std::string& content) {
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
    content.reserve(static_cast<std::size_t>(status.st_size));
  }
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count == 0) return true;
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.append(buffer, static_cast<std::size_t>(count));
  }
}

bool WriteWhole(int descriptor, std::string_view text) {
  while (!text.empty()) {
    ssize_t count = ::write(descriptor, text.data(), text.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace

std::string AbsolutePath(std::string_view fileName) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(fileName), error);
  if (error) return std::string(fileName);
  return path.lexically_normal().string();
}

LineList CutLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  LineList lines;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] != '\r' && text[pos] != '\n') continue;
    lines.Add(text.substr(start, pos - start));
    if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
    start = pos + 1;
  }
  if (start < text.size()) lines.Add(text.substr(start));
  return lines;
}

LineList LoadLines(std::string_view fileName) {
  std::string name(fileName);
  OpenFile file(::open(name.c_str(), O_RDONLY | O_CLOEXEC));
  std::string content;
  if (!file.IsOpen() || !ReadWhole(file.Descriptor(), content)) {
    throw Failure(Messages::CannotOpen(AbsolutePath(fileName), SystemText(errno)));
  }
  return CutLines(content);
}

void SaveLines(std::string_view fileName, const LineList& lines) {
  std::string name(fileName);
  OpenFile file(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file.IsOpen()) {
    throw Failure(Messages::CannotCreate(AbsolutePath(fileName), TrimmedSystemText(errno)));
  }
  if (!WriteWhole(file.Descriptor(), lines.Text()) || !file.Close()) {
    throw Failure(std::string(Messages::StreamWriteError));
  }
}

}  // namespace section3d
