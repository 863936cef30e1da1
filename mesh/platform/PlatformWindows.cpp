// The Windows side of the platform layer: the wide functions of the system, names turned from
// UTF-8 into UTF-16 here.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <new>
#include <utility>

#include "mesh/platform/Platform.h"
#include "mesh/text/NumberText.h"
#include "mesh/text/WideText.h"

namespace section3d {

namespace {

std::wstring Wide(std::string_view utf8) {
  const std::u16string utf16 = Utf16FromUtf8(utf8);
  return std::wstring(utf16.begin(), utf16.end());
}

std::string Narrow(std::wstring_view wide) {
  return Utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

HANDLE Handle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t Stored(HANDLE handle) {
  return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(handle);
}

// ReadFile and WriteFile count in 32 bits: a larger text goes in steps of this size.
constexpr std::size_t LargestStep = std::size_t{1} << 30;

// A handle that only asks what a file is: no access, nobody kept out.
class Inquiry {
 public:
  explicit Inquiry(std::string_view name)
      : handle_(::CreateFileW(Wide(name).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
  ~Inquiry() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
  }
  Inquiry(const Inquiry&) = delete;
  Inquiry& operator=(const Inquiry&) = delete;

  bool Identify(BY_HANDLE_FILE_INFORMATION& information) const {
    return handle_ != INVALID_HANDLE_VALUE &&
           ::GetFileInformationByHandle(handle_, &information) != 0;
  }

 private:
  HANDLE handle_;
};

}  // namespace

std::string SystemErrorText(SystemError error) {
  wchar_t* buffer = nullptr;
  // Language 0: the user's language where the system has its texts, else the system's own.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) return PlainIntegerText(static_cast<std::int64_t>(error));
  std::wstring_view text(buffer, length);
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\r' || text.back() == L'\n' ||
                           text.back() == L'\t')) {
    text.remove_suffix(1);
  }
  std::string utf8 = Narrow(text);
  ::LocalFree(buffer);
  return utf8;
}

SystemFile SystemFile::OpenToRead(std::string_view name) {
  const HANDLE handle = ::CreateFileW(Wide(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return SystemFile(Stored(handle), handle == INVALID_HANDLE_VALUE ? ::GetLastError() : 0);
}

// CREATE_ALWAYS empties the file only once it is opened: a file that another program holds,
// or a read-only one, is refused before a byte of it changes.
SystemFile SystemFile::Create(std::string_view name) {
  const HANDLE handle = ::CreateFileW(Wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  return SystemFile(Stored(handle), handle == INVALID_HANDLE_VALUE ? ::GetLastError() : 0);
}

// A name of its own beside the target's, told apart by the process and a count: two programs, or
// two writes of one, never meet in it.
SystemFile SystemFile::CreateBeside(std::string_view target, std::string& name) {
  const SystemPlace place = SystemPlaceWritten(target);
  static unsigned count = 0;
  for (;;) {
    name = place.Folder + '~' + place.Name + '.' + std::to_string(::GetCurrentProcessId()) + '-' +
           std::to_string(count++) + ".part";
    const HANDLE handle = ::CreateFileW(Wide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return SystemFile(Stored(handle), 0);
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return SystemFile(-1, error);
  }
}

SystemFile::SystemFile(SystemFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), error_(other.error_) {}

SystemFile::~SystemFile() {
  if (IsOpen()) ::CloseHandle(Handle(handle_));
}

bool SystemFile::IsOpen() const {
  return handle_ != -1;
}

std::optional<std::uint64_t> SystemFile::Size() const {
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(Handle(handle_), &size) == 0 || size.QuadPart < 0) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::optional<std::size_t> SystemFile::Read(char* data, std::size_t size) {
  DWORD count = 0;
  if (::ReadFile(Handle(handle_), data, static_cast<DWORD>(std::min(size, LargestStep)), &count,
                 nullptr) == 0) {
    error_ = ::GetLastError();
    return std::nullopt;
  }
  return count;
}

bool SystemFile::WriteAll(std::string_view text) {
  while (!text.empty()) {
    DWORD count = 0;
    if (::WriteFile(Handle(handle_), text.data(),
                    static_cast<DWORD>(std::min(text.size(), LargestStep)), &count, nullptr) == 0 ||
        count == 0) {
      error_ = ::GetLastError();
      return false;
    }
    text.remove_prefix(count);
  }
  return true;
}

bool SystemFile::Close() {
  const bool closed = ::CloseHandle(Handle(std::exchange(handle_, -1))) != 0;
  if (!closed) error_ = ::GetLastError();
  return closed;
}

// The system's devices (NUL, CON, COM1) have full paths of their own, in the device namespace.
bool WritesInPlace(std::string_view name) {
  return SystemAbsolutePath(name).starts_with("\\\\.\\");
}

std::optional<SystemError> ReplaceSystemFile(std::string_view written, std::string_view target) {
  if (::MoveFileExW(Wide(written).c_str(), Wide(SystemWhereWritten(target)).c_str(),
                    MOVEFILE_REPLACE_EXISTING) == 0) {
    return ::GetLastError();
  }
  return std::nullopt;
}

void RemoveSystemFile(std::string_view name) {
  ::DeleteFileW(Wide(name).c_str());
}

bool IsAccessDenied(SystemError error) {
  return error == ERROR_ACCESS_DENIED;
}

// A file is known by its volume and its index on it, as a name may reach it by another case,
// a short 8.3 name, a link or another drive letter.
bool SameSystemFile(std::string_view first, std::string_view second) {
  BY_HANDLE_FILE_INFORMATION a{};
  BY_HANDLE_FILE_INFORMATION b{};
  return Inquiry(first).Identify(a) && Inquiry(second).Identify(b) &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

std::string SystemAbsolutePath(std::string_view name) {
  const std::wstring wide = Wide(name);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return std::string(name);
    if (length < full.size()) {
      full.resize(length);
      return Narrow(full);
    }
    full.resize(length);
  }
}

// Links are left to the system: a Windows user meets them seldom, and the full path names the
// place as the system resolves it when the file is created.
std::string SystemWhereWritten(std::string_view name) {
  return SystemAbsolutePath(name);
}

// Windows finds a name in any case: two spellings that differ in case alone reach one file.
bool SameNewSystemFile(std::string_view first, std::string_view second) {
  if (::GetFileAttributesW(Wide(first).c_str()) != INVALID_FILE_ATTRIBUTES ||
      ::GetFileAttributesW(Wide(second).c_str()) != INVALID_FILE_ATTRIBUTES) {
    return false;
  }
  const std::wstring a = Wide(SystemWhereWritten(first));
  const std::wstring b = Wide(SystemWhereWritten(second));
  return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Either separator ends the folder; the folder keeps its own, so that a drive's root stays "C:\".
SystemPlace SystemPlaceWritten(std::string_view name) {
  const std::string where = SystemWhereWritten(name);
  const std::size_t separator = where.find_last_of("\\/");
  if (separator == std::string::npos) return {".", where};
  return {where.substr(0, separator + 1), where.substr(separator + 1)};
}

// An existing file is opened for writing as the create would open it, without emptying it: its
// attributes, its rights and another program that holds it open are all found, and nothing
// changes. For a new file the folder must exist; whether it may be written into only the create
// finds, as asking would mean making a file there.
std::optional<SystemError> WhyCreateWouldFail(std::string_view name) {
  const std::wstring wide = Wide(name);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return ERROR_ACCESS_DENIED;
    const HANDLE handle = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return ::GetLastError();
    ::CloseHandle(handle);
    return std::nullopt;
  }
  const DWORD error = ::GetLastError();
  if (error != ERROR_FILE_NOT_FOUND) return error;
  return std::nullopt;
}

std::optional<std::string> ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(2 * path.size());
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return std::nullopt;
  return Narrow(std::wstring_view(path).substr(0, separator));
}

// Committed memory is zeroed and takes a page of memory only when it is first written. Large
// pages need a privilege that a user's program lacks: huge is not asked for.
void* MapSystemPages(std::size_t bytes, bool) {
  void* pages = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (pages == nullptr) throw std::bad_alloc();
  return pages;
}

void UnmapSystemPages(void* pages, std::size_t) {
  ::VirtualFree(pages, 0, MEM_RELEASE);
}

std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Narrow(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

std::optional<std::string> SystemUserLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  if (::LCIDToLocaleName(MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) == 0) {
    return std::nullopt;
  }
  const std::wstring_view locale(name);
  return Narrow(locale.substr(0, locale.find(L'-')));
}

// The environment's own wide texts: the C library's narrow copy is in the ANSI code page.
std::string EnvironmentVariable(const char* name) {
  const std::wstring wideName = Wide(name);
  std::wstring value(64, L'\0');
  for (;;) {
    const DWORD length =
        ::GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return {};
    // Too small, the call gives the size that the value needs, its terminating zero counted.
    if (length < value.size()) {
      value.resize(length);
      return Narrow(value);
    }
    value.resize(length);
  }
}

}  // namespace section3d
