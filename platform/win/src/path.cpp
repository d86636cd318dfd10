// Separator mapping: the module keeps Windows paths, the file system wants '/'.
#include "win/path.h"

#include "win/utf8.h"

namespace kalm::win {

std::string PosixPath(std::wstring_view path) {
  std::string out = WideToUtf8(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::wstring WidePath(std::string_view posixPath) { return Utf8ToWide(posixPath); }

}  // namespace kalm::win
