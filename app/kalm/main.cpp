// kalm: the host program. It loads the certificate module and runs its commands.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "win/module.h"
#include "win/utf8.h"

namespace {

constexpr const char* kVersion = "0.1.0";
constexpr int kExitBadInput = 2;

void Usage(std::FILE* out) {
  std::fputs(
      "usage: kalm [--module PATH] COMMAND\n"
      "commands:\n"
      "  version    load the module and print the program and module versions\n",
      out);
}

// The module sits next to the program in the build tree, in ../lib when installed.
std::filesystem::path FindModule() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path dir = ec ? std::filesystem::current_path() : exe.parent_path();
  for (const auto& candidate : {dir / "libKalm.so", dir / ".." / "lib" / "libKalm.so"}) {
    if (std::filesystem::exists(candidate, ec)) return candidate;
  }
  return dir / "libKalm.so";
}

int Version(const std::filesystem::path& modulePath) {
  const std::wstring wide = kalm::win::Utf8ToWide(modulePath.string());
  HMODULE module = LoadLibraryW(wide.c_str());
  if (module == nullptr) {
    std::fprintf(stderr, "kalm: cannot load the module %s: %s\n", modulePath.c_str(),
                 kalm::win::WideToUtf8(kalm::win::LastLoadError()).c_str());
    return kExitBadInput;
  }
  std::printf("kalm %s\nmodule %s\n", kVersion, modulePath.c_str());
  FreeLibrary(module);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path modulePath;
  std::string command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--module") {
      if (i + 1 >= args.size()) {
        std::fputs("kalm: --module needs a path\n", stderr);
        return kExitBadInput;
      }
      modulePath = args[++i];
    } else if (args[i] == "--help" || args[i] == "-h") {
      Usage(stdout);
      return 0;
    } else if (command.empty()) {
      command = args[i];
    } else {
      std::fprintf(stderr, "kalm: unexpected argument '%s'\n", args[i].c_str());
      return kExitBadInput;
    }
  }
  if (modulePath.empty()) modulePath = FindModule();
  if (command == "version") return Version(modulePath);
  if (command.empty()) {
    Usage(stderr);
  } else {
    std::fprintf(stderr, "kalm: unknown command '%s'\n", command.c_str());
  }
  return kExitBadInput;
}
