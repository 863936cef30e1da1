#include "tests/support/Process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace section3d::tests {

namespace {

// Debian's nobody and nogroup.
constexpr uid_t UnprivilegedUser = 65534;
constexpr gid_t UnprivilegedGroup = 65534;

// The argument vector of an exec call; the strings live as long as this object.
class ArgumentVector {
 public:
  ArgumentVector(const std::string& program, const std::vector<std::string>& arguments)
      : strings_(arguments) {
    strings_.insert(strings_.begin(), program);
    for (std::string& text : strings_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }
  char** Data() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

ProcessResult Wait(pid_t pid, const std::string& outputFile, const std::string& errorFile) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  ProcessResult result;
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.Output = ReadBytes(outputFile);
  result.Errors = ReadBytes(errorFile);
  return result;
}

// Gives the folder and everything in it to the unprivileged user. Links are changed themselves,
// never what they point at (a test may link to /dev/full).
void HandOver(const std::filesystem::path& folder) {
  auto give = [](const std::filesystem::path& path) {
    if (::lchown(path.c_str(), UnprivilegedUser, UnprivilegedGroup) != 0) {
      throw std::runtime_error("cannot hand " + path.string() + " over: " + std::strerror(errno));
    }
  };
  give(folder);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    give(entry.path());
  }
}

// In the child between fork and exec, where only async-signal-safe calls are allowed: reports
// what failed on the redirected standard error and ends.
[[noreturn]] void ChildFails(const char* what) {
  const char* reason = ::strerrordesc_np(errno);
  for (const char* part : {"cannot set up the process: ", what, ": ", reason, "\n"}) {
    if (part != nullptr) (void)!::write(2, part, std::strlen(part));
  }
  ::_exit(127);
}

// In the child too: points the descriptor where the limits send its stream.
void SendStream(ProcessLimits::Stream stream, int descriptor) {
  switch (stream) {
    case ProcessLimits::Stream::Captured:
      return;
    case ProcessLimits::Stream::Full: {
      const int full = ::open("/dev/full", O_WRONLY);
      if (full < 0 || ::dup2(full, descriptor) < 0) ChildFails("/dev/full");
      ::close(full);
      return;
    }
    case ProcessLimits::Stream::PipeWithoutReader: {
      int ends[2];
      if (::pipe(ends) != 0 || ::dup2(ends[1], descriptor) < 0) ChildFails("pipe");
      ::close(ends[0]);
      ::close(ends[1]);
      // Without this the kernel ends the process at its first write instead of failing it.
      if (::signal(SIGPIPE, SIG_IGN) == SIG_ERR) ChildFails("signal");
      return;
    }
  }
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder) {
  TemporaryFolder capture;
  std::string outputFile = capture.File("stdout");
  std::string errorFile = capture.File("stderr");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

  ArgumentVector argv(program, arguments);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.Data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  return Wait(pid, outputFile, errorFile);
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder, const ProcessLimits& limits) {
  TemporaryFolder capture;
  std::string outputFile = capture.File("stdout");
  std::string errorFile = capture.File("stderr");
  const bool dropsRoot = limits.Unprivileged && ::geteuid() == 0;
  if (dropsRoot) HandOver(folder);

  // Opened here, by the tests' own user: the unprivileged user need not reach the build folder,
  // only run the file.
  int programFile = ::open(program.c_str(), O_RDONLY | O_CLOEXEC);
  if (programFile < 0) throw std::runtime_error("cannot open " + program);
  ArgumentVector argv(program, arguments);

  pid_t pid = ::fork();
  if (pid == 0) {
    int input = ::open("/dev/null", O_RDONLY);
    int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT, 0644);
    int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT, 0644);
    if (input < 0 || output < 0 || errors < 0) ::_exit(127);
    if (::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(errors, 2) < 0) ::_exit(127);
    if (::chdir(folder.c_str()) != 0) ChildFails("chdir");
    if (limits.FileSizeLimit) {
      rlimit limit{*limits.FileSizeLimit, *limits.FileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ChildFails("setrlimit");
      // Without this the kernel ends the process at the limit instead of failing the write.
      if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) ChildFails("signal");
    }
    if (dropsRoot) {
      if (::setgroups(0, nullptr) != 0) ChildFails("setgroups");
      if (::setgid(UnprivilegedGroup) != 0) ChildFails("setgid");
      if (::setuid(UnprivilegedUser) != 0) ChildFails("setuid");
    }
    // Last, so that a failure before still reaches the captured standard error.
    SendStream(limits.Output, 1);
    SendStream(limits.Errors, 2);
    ::fexecve(programFile, argv.Data(), environ);
    ChildFails(program.c_str());
  }
  ::close(programFile);
  if (pid < 0) throw std::runtime_error("cannot start " + program);
  return Wait(pid, outputFile, errorFile);
}

}  // namespace section3d::tests
