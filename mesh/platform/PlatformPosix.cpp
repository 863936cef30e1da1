// The POSIX side of the platform layer (Linux, and emscripten's file system).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <utility>
#if defined(__GLIBC__)
#include <libintl.h>
#endif

#include "mesh/platform/Platform.h"

namespace section3d {

namespace {

int Descriptor(std::intptr_t handle) {
  return static_cast<int>(handle);
}

SystemError LastError() {
  return static_cast<SystemError>(errno);
}

// The size and alignment of the huge pages that Linux makes on x86-64 and most other systems.
constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

std::size_t RoundedToSystemPages(std::size_t bytes) {
  static const auto systemPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return (bytes + systemPage - 1) / systemPage * systemPage;
}

void* Map(std::size_t bytes) {
  void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  return mapped;
}

// A huge page must start on a boundary of its size: a huge page more is mapped, and what lies
// outside the aligned part given back.
void* MapAligned(std::size_t bytes) {
  const std::size_t span = RoundedToSystemPages(bytes) + HugePageBytes;
  const auto start = reinterpret_cast<std::uintptr_t>(Map(span));
  const std::uintptr_t aligned = (start + HugePageBytes - 1) & ~(std::uintptr_t{HugePageBytes} - 1);
  if (aligned > start) ::munmap(reinterpret_cast<void*>(start), aligned - start);
  const std::uintptr_t end = start + span;
  const std::uintptr_t used = aligned + RoundedToSystemPages(bytes);
  if (end > used) ::munmap(reinterpret_cast<void*>(used), end - used);
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

std::string SystemErrorText(SystemError error) {
  return std::strerror(static_cast<int>(error));
}

// POSIX has no sharing modes that other programs must respect: a file is opened as it is, and
// a program that writes it meanwhile is not kept out.
SystemFile SystemFile::OpenToRead(std::string_view name) {
  const int descriptor = ::open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
  return SystemFile(descriptor, descriptor < 0 ? LastError() : 0);
}

SystemFile SystemFile::Create(std::string_view name) {
  const int descriptor =
      ::open(std::string(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return SystemFile(descriptor, descriptor < 0 ? LastError() : 0);
}

// A name of its own beside the target's, hidden from a folder's listing while it is written, and
// told apart by the process and a count: two programs, or two writes of one, never meet in it.
SystemFile SystemFile::CreateBeside(std::string_view target, std::string& name) {
  const SystemPlace place = SystemPlaceWritten(target);
  const std::string folder = place.Folder == "/" ? std::string() : place.Folder;
  struct stat earlier {};
  const bool replaces = ::stat(std::string(target).c_str(), &earlier) == 0;
  static unsigned count = 0;
  for (;;) {
    name = folder + "/." + place.Name + '.' + std::to_string(::getpid()) + '-' +
           std::to_string(count++) + ".part";
    const int descriptor =
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
    if (descriptor < 0) {
      if (errno == EEXIST) continue;
      return SystemFile(-1, LastError());
    }
    if (replaces) {
      // The file keeps its rights, and its owner where the system lets the writer give it.
      [[maybe_unused]] const int owned = ::fchown(descriptor, earlier.st_uid, earlier.st_gid);
      ::fchmod(descriptor, earlier.st_mode & 07777);
    }
    return SystemFile(descriptor, 0);
  }
}

SystemFile::SystemFile(SystemFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), error_(other.error_) {}

SystemFile::~SystemFile() {
  if (IsOpen()) ::close(Descriptor(handle_));
}

bool SystemFile::IsOpen() const {
  return handle_ >= 0;
}

std::optional<std::uint64_t> SystemFile::Size() const {
  struct stat status {};
  if (::fstat(Descriptor(handle_), &status) != 0 || status.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_size);
}

std::optional<std::size_t> SystemFile::Read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(Descriptor(handle_), data, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno != EINTR) break;
  }
  error_ = LastError();
  return std::nullopt;
}

bool SystemFile::WriteAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t count = ::write(Descriptor(handle_), text.data(), text.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      error_ = LastError();
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

bool SystemFile::Close() {
  const int result = ::close(Descriptor(std::exchange(handle_, -1)));
  if (result != 0) error_ = LastError();
  return result == 0;
}

bool WritesInPlace(std::string_view name) {
  struct stat status {};
  return ::stat(std::string(name).c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
         !S_ISDIR(status.st_mode);
}

// A link is left as it is: what it leads to is replaced.
std::optional<SystemError> ReplaceSystemFile(std::string_view written, std::string_view target) {
  if (::rename(std::string(written).c_str(), SystemWhereWritten(target).c_str()) != 0) {
    return LastError();
  }
  return std::nullopt;
}

void RemoveSystemFile(std::string_view name) {
  ::unlink(std::string(name).c_str());
}

bool IsAccessDenied(SystemError error) {
  return error == EACCES || error == EPERM;
}

bool SameSystemFile(std::string_view first, std::string_view second) {
  struct stat a {};
  struct stat b {};
  return ::stat(std::string(first).c_str(), &a) == 0 &&
         ::stat(std::string(second).c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

std::string SystemWhereWritten(std::string_view name) {
  namespace fs = std::filesystem;
  fs::path path(name);
  std::error_code error;
  // As many links as the system follows before it gives up on a loop.
  for (int hop = 0; hop < 40 && fs::is_symlink(path, error); ++hop) {
    const fs::path target = fs::read_symlink(path, error);
    if (error) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  const fs::path absolute = fs::absolute(path, error);
  if (error) return path.lexically_normal().string();
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  return (error ? absolute : resolved).lexically_normal().string();
}

bool SameNewSystemFile(std::string_view first, std::string_view second) {
  struct stat status {};
  const bool firstExists = ::stat(std::string(first).c_str(), &status) == 0;
  const bool secondExists = ::stat(std::string(second).c_str(), &status) == 0;
  return !firstExists && !secondExists && SystemWhereWritten(first) == SystemWhereWritten(second);
}

SystemPlace SystemPlaceWritten(std::string_view name) {
  const std::string where = SystemWhereWritten(name);
  const std::size_t slash = where.rfind('/');
  if (slash == std::string::npos) return {".", where};
  // The root keeps its slash, as the folder "/".
  return {where.substr(0, std::max<std::size_t>(slash, 1)), where.substr(slash + 1)};
}

std::optional<SystemError> WhyCreateWouldFail(std::string_view name) {
  // What creating asks of the system, in its order: the file where it exists, else its folder.
  const std::string target = SystemWhereWritten(name);
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
    return std::nullopt;
  }
  if (errno != ENOENT) return LastError();
  const std::filesystem::path folder = std::filesystem::path(target).parent_path();
  const std::string folderName = folder.empty() ? "." : folder.string();
  if (::stat(folderName.c_str(), &status) != 0) return LastError();
  if (!S_ISDIR(status.st_mode)) return ENOTDIR;
  if (::faccessat(AT_FDCWD, folderName.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return LastError();
  return std::nullopt;
}

std::string SystemAbsolutePath(std::string_view name) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(name), error);
  if (error) return std::string(name);
  return path.lexically_normal().string();
}

std::optional<std::string> ProgramFolder() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && program.has_parent_path()) return program.parent_path().string();
#endif
  return std::nullopt;
}

void* MapSystemPages(std::size_t bytes, bool huge) {
  void* pages = huge ? MapAligned(bytes) : Map(bytes);
#if defined(__linux__)
  // Advice alone: a system without huge pages maps small ones as before.
  ::madvise(pages, bytes, huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
#endif
  return pages;
}

void UnmapSystemPages(void* pages, std::size_t bytes) {
  ::munmap(pages, bytes);
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

std::optional<std::string> SystemUserLanguage() {
  return std::nullopt;
}

std::string EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

#if defined(__GLIBC__)

bool HoldsSystemCatalogues(std::string_view folder, const char* domain) {
  const std::string catalogue = std::string(domain) + ".mo";
  std::error_code error;
  for (std::filesystem::directory_iterator language(folder, error), end; !error && language != end;
       language.increment(error)) {
    if (std::filesystem::exists(language->path() / "LC_MESSAGES" / catalogue, error)) {
      return true;
    }
  }
  return false;
}

void OpenSystemCatalogues(const char* domain, const std::string& folder) {
  std::setlocale(LC_MESSAGES, "");
  bindtextdomain(domain, folder.c_str());
  bind_textdomain_codeset(domain, "UTF-8");
}

const char* SystemCatalogueText(const char* domain, const char* text) {
  return dgettext(domain, text);
}

const char* SystemCatalogueText(const char* domain, const char* one, const char* many,
                                std::uint64_t count) {
  return dngettext(domain, one, many, static_cast<unsigned long>(count));
}

#endif

}  // namespace section3d
