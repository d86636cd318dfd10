// The data root, one rule for the library and the host.
#include "trav/dataroot.h"

#include <cstdlib>
#include <filesystem>

#include "win/module.h"
#include "win/path.h"

namespace kalm::trav {

std::string DataRoot() {
  std::string root;
  if (const char* env = std::getenv("KALM_ROOT"); env && *env) {
    root = env;
  } else {
    wchar_t program[4096];
    const DWORD n = GetModuleFileNameW(nullptr, program, sizeof program / sizeof program[0]);
    const std::filesystem::path exe(kalm::win::PosixPath(std::wstring_view(program, n)));
    root = (exe.parent_path().parent_path() / "share" / "kalm").string();
  }
  if (root.back() != '/') root.push_back('/');
  return root;
}

}  // namespace kalm::trav
