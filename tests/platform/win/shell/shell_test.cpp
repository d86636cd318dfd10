// ShellExecuteW: the program gets the file as its one argument, whatever characters the
// file's name holds (no shell reads it), the call does not wait, and failures are codes.
#include "win/shell.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "win/utf8.h"

namespace {

namespace fs = std::filesystem;

std::string Lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Polls every 20 ms for at most 200 rounds, about 4 s, because ShellExecuteW returns before the
// script has written anything. The check after the loop decides, so a file that appears during the
// last sleep still counts.
bool Warte(const fs::path& p) {
  for (int i = 0; i < 200 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return fs::exists(p);
}

std::uintptr_t Code(HINSTANCE h) { return reinterpret_cast<std::uintptr_t>(h); }

class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::absolute("shell");
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Writes its argument count and arguments, then one line once its sleep is over.
    programm = dir / "viewer.sh";
    // The script fills argv.tmp and then renames it to argv, so a test that sees argv can read it
    // whole. Its sleep keeps the child alive long enough to tell a call that waits from one that
    // returns at once.
    std::ofstream(programm) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir / "argv.tmp").string()
                            << "\"\nmv \"" << (dir / "argv.tmp").string() << "\" \"" << (dir / "argv").string()
                            << "\"\nsleep 1\n";
    fs::permissions(programm, fs::perms::owner_all);
  }
  fs::path dir;
  fs::path programm;
};

TEST_F(ShellTest, DateiAlsEinzigesArgumentOhneShell) {
  // A shell would split this name at the semicolon and run touch. The file itself is never
  // created, as only its name matters here.
  const fs::path datei = dir / "Antwort; touch pwned $(id) `id`.txt";
  const auto start = std::chrono::steady_clock::now();
  const HINSTANCE h = ShellExecuteW(nullptr, L"open", kalm::win::Utf8ToWide(programm.string()).c_str(),
                                    kalm::win::Utf8ToWide(datei.string()).c_str(), nullptr, SW_SHOWNORMAL);
  // Values above 32 mean success; the HINSTANCE is a number here, not a handle to use.
  EXPECT_GT(Code(h), 32u);
  // 900 ms lies below the script's sleep of one second, so a call that waited for the child would
  // fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900)) << "not waited for";
  ASSERT_TRUE(Warte(dir / "argv"));
  EXPECT_EQ(Lies(dir / "argv"), "1\n" + datei.string() + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ShellTest, FehlerAlsCodes) {
  EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", L"/nonexistent/viewer", L"x", nullptr, SW_SHOWNORMAL)),
            static_cast<std::uintptr_t>(SE_ERR_FNF));
  EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", L"", L"x", nullptr, SW_SHOWNORMAL)), static_cast<std::uintptr_t>(SE_ERR_FNF));
  EXPECT_EQ(Code(ShellExecuteW(nullptr, L"print", kalm::win::Utf8ToWide(programm.string()).c_str(), L"x", nullptr,
                               SW_SHOWNORMAL)),
            static_cast<std::uintptr_t>(SE_ERR_NOASSOC));
  // Read and write stay but execute goes, so the file exists and still cannot be started. Only the
  // failure range is checked, not one code.
  fs::permissions(programm, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_LE(Code(ShellExecuteW(nullptr, L"open", kalm::win::Utf8ToWide(programm.string()).c_str(), L"x", nullptr,
                               SW_SHOWNORMAL)),
            32u);
}

TEST_F(ShellTest, KindWirdEingesammelt) {
  ASSERT_GT(Code(ShellExecuteW(nullptr, nullptr, kalm::win::Utf8ToWide(programm.string()).c_str(), nullptr, nullptr,
                               SW_SHOWNORMAL)),
            32u);
  ASSERT_TRUE(Warte(dir / "argv"));
  EXPECT_EQ(Lies(dir / "argv"), "0\n");
  // After the child ends no zombie stays: nothing is left for this process to wait for.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // With WNOHANG, waitpid gives 0 while a child still runs and its pid if it is a zombie; -1 means
  // that no child is left at all.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
