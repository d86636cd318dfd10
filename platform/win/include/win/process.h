// Starting a program from an argument vector and waiting for it: posix_spawn, never a
// shell, so no character of an argument can change what runs. The child inherits the
// environment and the current folder, and no descriptor beyond 0, 1 and 2.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace kalm::win {

// argv[0] is the program as given; args follow it one by one, unchanged. searchPath: a
// name without "/" is looked up in PATH. 0 and the child's id in *child, or the errno of
// the failed start (ENOENT, EACCES, ENOEXEC, ...).
int StartProcess(const std::string& program, const std::vector<std::string>& args, bool searchPath, pid_t* child);

struct ProcessEnd {
  bool exited = false;  // ended by exit; otherwise by a signal and without exit code
  int exitCode = 0;
  int signal = 0;
};

// Waits without time limit for child to end. False when the wait failed (no such child).
bool WaitProcess(pid_t child, ProcessEnd* end);

// The system's text of a start's error number (strerror).
std::string ProcessErrorText(int error);

}  // namespace kalm::win
