// What differs between POSIX and Windows under the core: files opened with their sharing, the
// system's texts for its errors, which file a name reaches, where the program lies, memory
// pages straight from the system, the environment's variables and the system's catalogues of
// messages. PlatformPosix.cpp and PlatformWindows.cpp each hold one side; nothing else in the
// core calls the system. Names are UTF-8 on both (on Windows they are turned into UTF-16 here,
// at the edge).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace section3d {

// An error as the system numbers it: errno on POSIX, GetLastError() on Windows.
using SystemError = std::uint32_t;

// The system's text for an error, in the user's language, as UTF-8, without the blanks and line
// ends that the system puts at its end.
std::string SystemErrorText(SystemError error);

// A file opened by the core, closed however the code that opened it ends.
class SystemFile {
 public:
  // Opens the named file for reading only: other programs may read it meanwhile, not write it.
  static SystemFile OpenToRead(std::string_view name);
  // Creates the named file, or empties it, for writing: no other program may open it until it
  // is closed. A file that cannot be opened so keeps its content.
  static SystemFile Create(std::string_view name);
  // Creates a new file of a name of its own in the folder where writing target would write,
  // for writing as Create does, to take target's place once it is whole (ReplaceSystemFile);
  // on POSIX with the rights and the owner of the file there now. name: the new file's.
  static SystemFile CreateBeside(std::string_view target, std::string& name);

  SystemFile(SystemFile&& other) noexcept;
  SystemFile& operator=(SystemFile&&) = delete;
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;
  ~SystemFile();

  bool IsOpen() const;
  // Why the file did not open, or why the last read, write or close failed.
  SystemError Error() const { return error_; }

  // The file's size in bytes where the system knows it: a hint, the read goes on to the end.
  std::optional<std::uint64_t> Size() const;
  // Reads up to size bytes into data: how many it read, 0 at the end, none on a failure.
  std::optional<std::size_t> Read(char* data, std::size_t size);
  // Writes the whole text, or returns false.
  bool WriteAll(std::string_view text);
  // Closes the file now and tells whether what was written reached it.
  bool Close();

 private:
  SystemFile(std::intptr_t handle, SystemError error) : handle_(handle), error_(error) {}

  std::intptr_t handle_;  // a descriptor or a HANDLE, -1 when closed
  SystemError error_;
};

// Whether the name reaches something that a file put in its place would not replace but bury: a
// device (/dev/null, NUL) or a pipe. What is written there goes in place.
bool WritesInPlace(std::string_view name);

// Puts the file written (CreateBeside) in target's place at once, replacing what is there: a
// reader finds either the earlier file or the new one whole. The system's error, or nothing.
std::optional<SystemError> ReplaceSystemFile(std::string_view written, std::string_view target);

// Removes the named file, where it can: a file written beside its place that did not get there.
void RemoveSystemFile(std::string_view name);

// Whether the system refused for want of a right (a folder that takes no new file).
bool IsAccessDenied(SystemError error);

// True when both names exist and reach one file, however each is spelled.
bool SameSystemFile(std::string_view first, std::string_view second);

// Where writing the name would write: its links followed to their end and its folder resolved,
// also for a file that does not exist yet.
std::string SystemWhereWritten(std::string_view name);

// True when neither name reaches a file yet and writing either would create the same one.
bool SameNewSystemFile(std::string_view first, std::string_view second);

// Where writing the name would write (SystemWhereWritten), cut at its last separator into the
// folder and the file's own name in it.
struct SystemPlace {
  std::string Folder;
  std::string Name;
};
SystemPlace SystemPlaceWritten(std::string_view name);

// The error that creating the named file would meet now, found without creating or changing
// anything: a missing folder, one that may not be written into, a read-only file or a folder in
// its place; nothing when none is found.
std::optional<SystemError> WhyCreateWouldFail(std::string_view name);

// The name made absolute against the current folder, "." and ".." resolved; the name itself
// when the system cannot make it so.
std::string SystemAbsolutePath(std::string_view name);

// The folder that holds the running program, or nothing where the system does not say.
std::optional<std::string> ProgramFolder();

// Memory for the mesh store's pages straight from the system: zeroed, and backed by memory only
// where it is written, so that a large page costs a small mesh nothing. huge asks for the
// system's huge pages where it makes them for a program (advice alone); otherwise the first
// pages of a store stay out of them. Raises std::bad_alloc when the system has no room.
void* MapSystemPages(std::size_t bytes, bool huge);
// Gives back what MapSystemPages gave, bytes as they were asked for.
void UnmapSystemPages(void* pages, std::size_t bytes);

// The program's arguments after its name, in UTF-8: on POSIX those of main, on Windows those of
// the command line the program was started with in UTF-16 (main's own are in the ANSI code page,
// which lacks most characters of a name).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The language of the user's interface where the system keeps it apart from the environment's
// variables, as its two letters ("ja"): on Windows. Elsewhere nothing.
std::optional<std::string> SystemUserLanguage();

// The value of a variable of the program's environment, as the system holds it (in UTF-8 on
// Windows); empty where it is unset.
std::string EnvironmentVariable(const char* name);

// GNU gettext's catalogues of messages, where the C library has them (glibc): the builds
// without (the browser, Windows) carry their translations inside the program and define none
// of these.
// Whether the folder holds catalogues of the domain as gettext lays them out, one folder per
// language: LANGUAGE/LC_MESSAGES/DOMAIN.mo.
bool HoldsSystemCatalogues(std::string_view folder, const char* domain);
// Takes the language of messages from the environment (LC_ALL, LC_MESSAGES, LANG, LANGUAGE)
// and reads the domain's texts from the catalogues under the folder, as UTF-8 whatever the
// user's character type. Nothing else of the locale is taken.
void OpenSystemCatalogues(const char* domain, const std::string& folder);
// The text in the language of the open catalogues, or the text itself where they lack it; for
// a text with a count, its form for that count.
const char* SystemCatalogueText(const char* domain, const char* text);
const char* SystemCatalogueText(const char* domain, const char* one, const char* many,
                                std::uint64_t count);

}  // namespace section3d
