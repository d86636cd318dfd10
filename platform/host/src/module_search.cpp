// Where a host program finds its module.
#include <filesystem>

#include "host/module.h"

// Looks for libKalm.so beside the running executable, then in ../lib, starting from the working
// directory if the executable's path cannot be read. If neither exists, the first path is returned
// unchecked.
std::string kalm::host::DefaultModulePath() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path dir = ec ? std::filesystem::current_path() : exe.parent_path();
  for (const auto& candidate : {dir / "libKalm.so", dir / ".." / "lib" / "libKalm.so"}) {
    if (std::filesystem::exists(candidate, ec)) return candidate.string();
  }
  return (dir / "libKalm.so").string();
}
