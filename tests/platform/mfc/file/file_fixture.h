// A fresh folder per test and small helpers for the file tests.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mfc/file.h"

namespace kalm_test {

class FileTest : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::current_path() / "work" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
  // The path as the module writes it: wide, with the given separator.
  CString Wide(const std::string& name, wchar_t separator = L'/') const {
    CString s((dir_ / name).string().c_str());
    if (separator != L'/') s.Replace(L'/', separator);
    return s;
  }

  static void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Names in the folder other than the given ones (left-over temporary files).
  std::vector<std::string> Others(std::initializer_list<std::string> expected) const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (std::find(expected.begin(), expected.end(), name) == expected.end()) out.push_back(name);
    }
    return out;
  }

  std::filesystem::path dir_;
};

// What a CFileException carried, with the exception deleted.
struct Caught {
  bool thrown = false;
  int cause = -1;
  LONG osError = 0;
  CString file;
  CString message;
};

template <class F>
Caught CatchFileException(F&& f) {
  try {
    f();
  } catch (CFileException* e) {
    Caught c;
    c.thrown = true;
    c.cause = e->m_cause;
    c.osError = e->m_lOsError;
    c.file = e->m_strFileName;
    wchar_t text[512];
    e->GetErrorMessage(text, 512);
    c.message = text;
    e->Delete();
    return c;
  }
  return Caught{};
}

inline bool RunningAsRoot() { return ::geteuid() == 0; }

}  // namespace kalm_test
