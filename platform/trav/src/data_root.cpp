// The data root: KALM_ROOT, or the folder the program runs from (data/ is installed there).
#include "data_root.h"

#include <cstdlib>

#include "win/module.h"
#include "win/path.h"

namespace kalm::trav::detail {

std::string DataRoot() {
  std::string root;
  if (const char* env = std::getenv("KALM_ROOT"); env && *env) {
    root = env;
  } else {
    wchar_t program[4096];
    const DWORD n = GetModuleFileNameW(nullptr, program, sizeof program / sizeof program[0]);
    root = kalm::win::PosixPath(std::wstring_view(program, n));
    const auto slash = root.rfind('/');
    root = slash == std::string::npos ? std::string("./") : root.substr(0, slash);
  }
  if (root.back() != '/') root.push_back('/');
  return root;
}

}  // namespace kalm::trav::detail
