// LoadLibrary and friends on dlopen. A table maps each module's handle (its load address)
// to the dlopen handle, its path and how often it was loaded.
#include "win/module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>

#include "fold.h"
#include "win/error.h"
#include "win/path.h"
#include "win/utf8.h"

namespace {

using DllMainFn = BOOL (*)(HINSTANCE, DWORD, LPVOID);

struct Loaded {
  void* dl = nullptr;
  std::string path;  // absolute
  unsigned refs = 0;
};

// Recursive: a DllMain may load or free other modules, as it may on Windows.
std::recursive_mutex& TableLock() {
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

std::map<HMODULE, Loaded>& Table() {
  static auto* table = new std::map<HMODULE, Loaded>;
  return *table;
}

thread_local std::wstring t_loadError;

// The start of the module mapped around addr, as dladdr reports it.
HMODULE BaseOf(const void* addr) {
  Dl_info info{};
  if (addr == nullptr || dladdr(addr, &info) == 0) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

// The dynamic section lies inside the module, so dladdr on it finds the module's start.
HMODULE BaseOfHandle(void* dl) {
  link_map* map = nullptr;
  if (dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return nullptr;
  return BaseOf(map->l_ld);
}

std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return path;
  return std::string(cwd) + "/" + path;
}

// A symbol of the module itself, not of one of its dependencies (dlsym searches those too).
void* OwnSymbol(void* dl, HMODULE base, const char* name) {
  void* sym = dlsym(dl, name);
  if (sym == nullptr || BaseOf(sym) != base) return nullptr;
  return sym;
}

BOOL CallDllMain(void* entry, HMODULE base, DWORD reason) {
  if (entry == nullptr) return TRUE;
  return reinterpret_cast<DllMainFn>(entry)(base, reason, nullptr);
}

std::string ProgramPath() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

struct LinkedModule {
  HMODULE base = nullptr;
  std::string path;
};

// Every module in the process, including those the program links directly. The start is
// computed as glibc does for dladdr: load bias plus the page of the lowest PT_LOAD segment.
template <class Visit>
void ForEachLinked(Visit visit) {
  auto callback = [](dl_phdr_info* info, size_t, void* data) -> int {
    const auto pageMask = ~static_cast<ElfW(Addr)>(sysconf(_SC_PAGESIZE) - 1);
    ElfW(Addr) lowest = ~static_cast<ElfW(Addr)>(0);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
      const ElfW(Phdr)& ph = info->dlpi_phdr[i];
      if (ph.p_type == PT_LOAD && ph.p_vaddr < lowest) lowest = ph.p_vaddr;
    }
    if (lowest == ~static_cast<ElfW(Addr)>(0)) return 0;
    LinkedModule module;
    module.base = reinterpret_cast<HMODULE>(info->dlpi_addr + (lowest & pageMask));
    module.path = info->dlpi_name != nullptr ? info->dlpi_name : "";
    return (*static_cast<Visit*>(data))(module) ? 1 : 0;
  };
  dl_iterate_phdr(callback, &visit);
}

HMODULE ProgramHandle() {
  static const HMODULE program = [] {
    void* self = dlopen(nullptr, RTLD_NOW);
    const HMODULE base = self != nullptr ? BaseOfHandle(self) : nullptr;
    if (self != nullptr) dlclose(self);
    return base;
  }();
  return program;
}

// The path of any module in the process by its handle; empty when there is none.
std::string PathOf(HMODULE h) {
  if (h == ProgramHandle()) return ProgramPath();
  {
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    auto it = Table().find(h);
    if (it != Table().end()) return it->second.path;
  }
  std::string found;
  ForEachLinked([&](const LinkedModule& m) {
    if (m.base != h || m.path.empty()) return false;
    found = AbsolutePath(m.path);
    return true;
  });
  return found;
}

// The file name without folder and without ".dll", ".so" or ".so.<n>...", in upper case.
std::wstring ModuleStem(std::wstring_view path) {
  const std::size_t slash = path.find_last_of(L"/\\");
  std::wstring name(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
  name = kalm::win::detail::FoldUpper(name);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, L".DLL") == 0) {
    name.resize(name.size() - 4);
    return name;
  }
  std::size_t end = name.size();
  while (end > 0) {
    std::size_t dot = name.rfind(L'.', end - 1);
    if (dot == std::wstring::npos) break;
    const std::wstring_view part = std::wstring_view(name).substr(dot + 1, end - dot - 1);
    if (part == L"SO") return name.substr(0, dot);
    if (part.empty() || part.find_first_not_of(L"0123456789") != std::wstring_view::npos) break;
    end = dot;
  }
  return name;
}

bool NameMatches(const std::wstring& wantedStem, const std::string& path) {
  const std::wstring stem = ModuleStem(kalm::win::Utf8ToWide(path));
  return stem == wantedStem || stem == L"LIB" + wantedStem;
}

DWORD CopyOutTruncating(const std::wstring& text, LPWSTR buf, DWORD size) {
  if (buf == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (text.size() < size) {
    std::wmemcpy(buf, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
  }
  std::wmemcpy(buf, text.c_str(), size - 1);
  buf[size - 1] = L'\0';
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

}  // namespace

HMODULE LoadLibraryW(LPCWSTR lpLibFileName) {
  if (lpLibFileName == nullptr || *lpLibFileName == L'\0') {
    t_loadError = L"no module name given";
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string path = kalm::win::PosixPath(lpLibFileName);
  std::lock_guard<std::recursive_mutex> lock(TableLock());
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (dl == nullptr) {
    const char* why = dlerror();
    t_loadError = kalm::win::Utf8ToWide(why != nullptr ? why : path + ": cannot be loaded");
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  const HMODULE base = BaseOfHandle(dl);
  if (base == nullptr) {
    dlclose(dl);
    t_loadError = kalm::win::Utf8ToWide(path + ": no load address");
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  auto it = Table().find(base);
  if (it != Table().end()) {
    ++it->second.refs;
    dlclose(dl);  // the table keeps the first handle; dlopen counted this one up too
    return base;
  }
  link_map* map = nullptr;
  std::string loadedPath = path;
  if (dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr &&
      *map->l_name != '\0') {
    loadedPath = map->l_name;
  }
  // In the table before DllMain runs, so the module finds itself through GetModuleHandle.
  Table()[base] = Loaded{dl, AbsolutePath(loadedPath), 1};
  void* entry = OwnSymbol(dl, base, "DllMain");
  if (!CallDllMain(entry, base, DLL_PROCESS_ATTACH)) {
    // Windows calls the detach right away, then fails the load.
    CallDllMain(entry, base, DLL_PROCESS_DETACH);
    Table().erase(base);
    dlclose(dl);
    t_loadError = kalm::win::Utf8ToWide(path + ": DllMain failed on process attach");
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
  }
  return base;
}

HMODULE LoadLibraryExW(LPCWSTR lpLibFileName, HANDLE, DWORD) { return LoadLibraryW(lpLibFileName); }

BOOL FreeLibrary(HMODULE hLibModule) {
  std::lock_guard<std::recursive_mutex> lock(TableLock());
  auto it = Table().find(hLibModule);
  if (it == Table().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (--it->second.refs > 0) return TRUE;
  void* dl = it->second.dl;
  CallDllMain(OwnSymbol(dl, hLibModule, "DllMain"), hLibModule, DLL_PROCESS_DETACH);
  Table().erase(hLibModule);  // by key: DllMain may have changed the table
  dlclose(dl);
  return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  // Small values are ordinals, which ELF modules do not have.
  if (lpProcName == nullptr || reinterpret_cast<ULONG_PTR>(lpProcName) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  if (hModule == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* sym = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    auto it = Table().find(hModule);
    if (it != Table().end()) {
      sym = OwnSymbol(it->second.dl, hModule, lpProcName);
    } else {
      // A module the program links: borrow a handle without loading anything.
      const std::string path = hModule == ProgramHandle() ? std::string() : PathOf(hModule);
      if (hModule != ProgramHandle() && path.empty()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      }
      void* dl = dlopen(path.empty() ? nullptr : path.c_str(), RTLD_NOW | RTLD_NOLOAD);
      if (dl != nullptr) {
        sym = OwnSymbol(dl, hModule, lpProcName);
        dlclose(dl);
      }
    }
  }
  if (sym == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(sym);
}

HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
  if (lpModuleName == nullptr) return ProgramHandle();
  const std::wstring wanted = ModuleStem(lpModuleName);
  if (!wanted.empty()) {
    std::lock_guard<std::recursive_mutex> lock(TableLock());
    for (const auto& [handle, module] : Table()) {
      if (NameMatches(wanted, module.path)) return handle;
    }
    HMODULE found = nullptr;
    ForEachLinked([&](const LinkedModule& m) {
      if (m.path.empty() || !NameMatches(wanted, m.path)) return false;
      found = m.base;
      return true;
    });
    if (found != nullptr) return found;
    if (NameMatches(wanted, ProgramPath())) return ProgramHandle();
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  const std::string path = PathOf(hModule == nullptr ? ProgramHandle() : hModule);
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return CopyOutTruncating(kalm::win::WidePath(path), lpFilename, nSize);
}

namespace kalm::win {

std::wstring LastLoadError() { return t_loadError; }

}  // namespace kalm::win
