// LoadLibrary, FreeLibrary, DllMain calls, GetProcAddress and the module handles and names,
// on small test modules built beside this test.
#include "win/module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "win/error.h"
#include "win/utf8.h"

namespace {

// Loads and frees small test modules and checks handles, names, error codes and the DllMain calls
// they cause. A module's DllMain calls back into kalm_test_dll_event, which appends to g_events;
// Reasons() turns that log into a string that a test compares with the loads and frees it has
// made. The log is emptied before each test, while loaded modules belong to the whole process, so
// a test has to free what it loaded or a later one would start with the module already attached.
struct Event {
  std::string module;
  DWORD reason;
  HINSTANCE instance;
};
std::vector<Event> g_events;

}  // namespace

// The test modules only declare this function, as refusing.cpp does, so the dynamic linker has to
// resolve it against this program at load time. That needs the unmangled name on both sides and a
// symbol that a hidden-visibility build does not hide.
extern "C" __attribute__((visibility("default"))) void kalm_test_dll_event(const char* module,
                                                                           DWORD reason,
                                                                           HINSTANCE instance) {
  g_events.push_back(Event{module, reason, instance});
}

namespace {

std::wstring W(const char* s) { return kalm::win::Utf8ToWide(s); }

// One string checks module, reason and order at once: a load and a free give "counting:attach
// counting:detach ". Each entry ends in a space, hence the trailing space in the expected texts. A
// reason other than attach shows as detach.
std::string Reasons() {
  std::string out;
  for (const Event& e : g_events)
    out += e.module + (e.reason == DLL_PROCESS_ATTACH ? ":attach " : ":detach ");
  return out;
}

// dladdr reports the load address of the object that contains addr, which gives the tests a handle
// value obtained without the module functions. It returns 0 on failure, which becomes null here.
HMODULE BaseOf(const void* addr) {
  Dl_info info{};
  return dladdr(addr, &info) != 0 ? static_cast<HMODULE>(info.dli_fbase) : nullptr;
}

// Its address lies in the test program itself, so BaseOf gives the program's own load address.
void ProgramMarker() {}

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
};

TEST_F(ModuleTest, DllMainRunsOnFirstLoadAndLastFree) {
  HMODULE first = LoadLibraryW(W(WIN_TEST_COUNTING).c_str());
  ASSERT_NE(first, nullptr) << kalm::win::WideToUtf8(kalm::win::LastLoadError());
  HMODULE second = LoadLibraryW(W(WIN_TEST_COUNTING).c_str());
  EXPECT_EQ(second, first);
  EXPECT_EQ(Reasons(), "counting:attach ");
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_EQ(g_events[0].instance, first);

  // Two loads need two frees: this one lowers the count from 2 to 1, so no detach may be logged
  // yet.
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(Reasons(), "counting:attach ");
  EXPECT_TRUE(FreeLibrary(second));
  EXPECT_EQ(Reasons(), "counting:attach counting:detach ");
  EXPECT_EQ(GetModuleHandleW(L"win_test_counting"), nullptr);

  // Cleared first, so that the code read below must come from the failing call and not from an
  // earlier one.
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(first));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  HMODULE again = LoadLibraryW(W(WIN_TEST_COUNTING).c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Reasons(), "counting:attach counting:detach counting:attach ");
  EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(ModuleTest, HandleIsTheLoadAddressTheModuleSeesItself) {
  std::wstring backslashed = W(WIN_TEST_COUNTING);
  for (wchar_t& c : backslashed) {
    if (c == L'/') c = L'\\';
  }
  HMODULE h = LoadLibraryW(backslashed.c_str());
  ASSERT_NE(h, nullptr) << kalm::win::WideToUtf8(kalm::win::LastLoadError());
  auto own = reinterpret_cast<HMODULE (*)()>(GetProcAddress(h, "win_test_own_handle"));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own(), h);
  FreeLibrary(h);
}

TEST_F(ModuleTest, GetProcAddressFindsOnlyTheModulesOwnSymbols) {
  HMODULE dependent = LoadLibraryW(W(WIN_TEST_DEPENDENT).c_str());
  ASSERT_NE(dependent, nullptr) << kalm::win::WideToUtf8(kalm::win::LastLoadError());
  // Loading it loaded win_test_counting as a dependency, but only our own module's DllMain
  // counts, and the dependent module has none.
  EXPECT_EQ(Reasons(), "");

  auto answer = reinterpret_cast<int (*)()>(GetProcAddress(dependent, "win_test_dependent_answer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 43);

  // dlsym on a handle also searches the libraries that object depends on, so a bare lookup could
  // answer with the dependency's symbols. Names the dependent module does not define itself have
  // to fail.
  for (const char* name : {"win_test_answer", "DllMain", "no_such_function"}) {
    SCOPED_TRACE(name);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(dependent, name), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  }
  EXPECT_TRUE(FreeLibrary(dependent));
  EXPECT_EQ(Reasons(), "");
}

TEST_F(ModuleTest, RefusedAttachIsDetachedAndFailsTheLoad) {
  SetLastError(0);
  // refusing.cpp answers FALSE to the attach, so the load has to call DllMain again with a detach,
  // unload the module and return null.
  EXPECT_EQ(LoadLibraryW(W(WIN_TEST_REFUSING).c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  EXPECT_EQ(Reasons(), "refusing:attach refusing:detach ");
  EXPECT_NE(kalm::win::LastLoadError().find(L"DllMain"), std::wstring::npos);
  EXPECT_EQ(GetModuleHandleW(L"win_test_refusing.dll"), nullptr);
}

TEST_F(ModuleTest, MissingOrBrokenFileFailsWithTheLoadersReason) {
  const std::string junk = "not_a_module.so";
  std::FILE* f = std::fopen(junk.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("this is text, not ELF\n", f);
  std::fclose(f);
  // An absolute path is needed, because the loader looks up a name without a slash in its search
  // path and not in the working directory.
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);

  for (const std::string& path :
       {std::string("/nonexistent/libnope.so"), std::string(cwd) + "/" + junk}) {
    SCOPED_TRACE(path);
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(W(path.c_str()).c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    const std::string why = kalm::win::WideToUtf8(kalm::win::LastLoadError());
    // Only the last path component is looked for: "/nonexistent/libnope.so" must yield a message
    // containing "libnope.so".
    EXPECT_NE(why.find(path.substr(path.rfind('/') + 1)), std::string::npos) << why;
  }
  EXPECT_EQ(LoadLibraryW(L""), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  std::remove(junk.c_str());
}

TEST_F(ModuleTest, GetModuleHandleFindsModulesByFileName) {
  HMODULE h = LoadLibraryW(W(WIN_TEST_COUNTING).c_str());
  ASSERT_NE(h, nullptr);
  // The lib prefix, the suffix, the case and a Windows folder in front make no difference to the
  // match.
  for (const wchar_t* name :
       {L"libwin_test_counting.so", L"win_test_counting.dll", L"WIN_TEST_COUNTING",
        L"C:\\Programme\\Kalm\\Win_Test_Counting.DLL"}) {
    SCOPED_TRACE(kalm::win::WideToUtf8(name));
    EXPECT_EQ(GetModuleHandleW(name), h);
  }
  SetLastError(0);
  // The name is a mere beginning of win_test_counting; the whole name has to match.
  EXPECT_EQ(GetModuleHandleW(L"win_test_count.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  FreeLibrary(h);
  EXPECT_EQ(Reasons(), "counting:attach counting:detach ");  // looking did not count up

  // The program and a module the program links directly.
  EXPECT_EQ(GetModuleHandleW(nullptr), BaseOf(reinterpret_cast<void*>(&ProgramMarker)));
  EXPECT_EQ(GetModuleHandleW(L"kalm_win.dll"), BaseOf(reinterpret_cast<void*>(&GetLastError)));
}

std::wstring FileName(HMODULE h) {
  wchar_t buf[PATH_MAX];
  const DWORD n = GetModuleFileNameW(h, buf, PATH_MAX);
  return std::wstring(buf, n);
}

TEST_F(ModuleTest, GetModuleFileNameGivesTheFullPath) {
  HMODULE h = LoadLibraryW(W(WIN_TEST_COUNTING).c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(FileName(h), W(WIN_TEST_COUNTING));

  char exe[PATH_MAX];
  // readlink writes no terminator, so one byte is kept free for it.
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  EXPECT_EQ(FileName(nullptr), W(exe));
  EXPECT_EQ(FileName(GetModuleHandleW(nullptr)), W(exe));

  const std::wstring linked = FileName(BaseOf(reinterpret_cast<void*>(&GetLastError)));
  const std::wstring tail = L"/libkalm_win.so";
  ASSERT_GE(linked.size(), tail.size());
  EXPECT_EQ(linked.substr(linked.size() - tail.size()), tail);
  EXPECT_EQ(linked.front(), L'/');

  // Too small: truncated and terminated, the answer is the buffer size.
  const std::wstring full = W(WIN_TEST_COUNTING);
  // Five places hold four characters and the terminator, yet the return value is 5. The x filling
  // makes a missing terminator visible.
  wchar_t small[5] = {L'x', L'x', L'x', L'x', L'x'};
  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameW(h, small, 5), 5u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::wstring(small), full.substr(0, 4));
  // The smallest buffer that fits: the length plus one. Success returns the length without the
  // terminator.
  std::vector<wchar_t> exact(full.size() + 1);
  EXPECT_EQ(GetModuleFileNameW(h, exact.data(), static_cast<DWORD>(exact.size())), full.size());
  EXPECT_EQ(std::wstring(exact.data()), full);
  FreeLibrary(h);
}

}  // namespace
