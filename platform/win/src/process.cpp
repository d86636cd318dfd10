// The process start shared by ShellExecuteW and the hand-over to outside programs.
#include "win/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// Starts a program with the caller's environment and, separately, waits for a child to end.
// StartProcess returns 0 or an error number, which ProcessErrorText turns into text; the pid it
// stores is what WaitProcess expects.
extern char** environ;

namespace kalm::win {

int StartProcess(const std::string& program, const std::vector<std::string>& args, bool searchPath, pid_t* child) {
  std::vector<std::string> all;
  all.reserve(args.size() + 1);
  all.push_back(program);
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer into the strings of all, which must stay unchanged until the spawn call
  // returns.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return ENOMEM;
  // Descriptors the host opened without close-on-exec stay with the host.
  ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = -1;
  const int err = searchPath ? ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ)
                             : ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  // The pid is stored only on success; a caller that passes null has no pid to wait for.
  if (err == 0 && child != nullptr) *child = pid;
  return err;
}

bool WaitProcess(pid_t child, ProcessEnd* end) {
  int status = 0;
  pid_t r = 0;
  // A signal handler can interrupt the wait without the child having ended, so EINTR starts it
  // again.
  while ((r = ::waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  if (r < 0) return false;
  ProcessEnd e;
  if (WIFEXITED(status)) {
    e.exited = true;
    e.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    e.signal = WTERMSIG(status);
  }
  // The child has been reaped even when the caller does not want the details.
  if (end != nullptr) *end = e;
  return true;
}

std::string ProcessErrorText(int error) { return std::strerror(error); }

}  // namespace kalm::win
