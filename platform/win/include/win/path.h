// Paths as the module writes them ('\' or '/') mapped to the file system's form.
#pragma once

#include <string>
#include <string_view>

namespace kalm::win {

// Wide path with '\' or '/' separators to a UTF-8 POSIX path with '/'.
std::string PosixPath(std::wstring_view path);

// A POSIX path back to wide text, separators kept as '/'.
std::wstring WidePath(std::string_view posixPath);

}  // namespace kalm::win
