// ShellExecuteW on the process start: an argument vector, no shell, not waited for.
#include "win/shell.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "win/path.h"
#include "win/process.h"
#include "win/utf8.h"

namespace {

HINSTANCE Result(std::uintptr_t code) { return reinterpret_cast<HINSTANCE>(code); }

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR, int) {
  if (file == nullptr || *file == L'\0') return Result(SE_ERR_FNF);
  if (verb != nullptr && *verb != L'\0' && std::wstring(verb) != L"open") return Result(SE_ERR_NOASSOC);
  // A name without separator is looked up in PATH; a path is mapped to '/'.
  const std::wstring wide(file);
  const bool hasSeparator = wide.find_first_of(L"\\/") != std::wstring::npos;
  const std::string program = hasSeparator ? kalm::win::PosixPath(wide) : kalm::win::WideToUtf8(wide);
  std::vector<std::string> args;
  if (parameters != nullptr && *parameters != L'\0') args.push_back(kalm::win::PosixPath(parameters));
  pid_t child = 0;
  const int err = kalm::win::StartProcess(program, args, true, &child);
  if (err != 0) {
    switch (err) {
      case ENOENT: return Result(SE_ERR_FNF);
      case ENOTDIR: return Result(SE_ERR_PNF);
      case EACCES:
      case EPERM: return Result(SE_ERR_ACCESSDENIED);
      case ENOMEM: return Result(SE_ERR_OOM);
      default: return Result(SE_ERR_FNF);
    }
  }
  // Not waited for by the caller; a thread of its own collects the exit so no zombie stays.
  std::thread([child] { kalm::win::WaitProcess(child, nullptr); }).detach();
  return Result(42);
}
