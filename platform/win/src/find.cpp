// FindFirstFileW and friends on opendir/readdir: a sorted snapshot per search handle.
#include "win/find.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "fold.h"
#include "win/error.h"
#include "win/path.h"
#include "win/time.h"
#include "win/utf8.h"

namespace {

// Answers a wildcard search from a sorted copy of one folder's matching entries. FindFirstFileW
// splits the pattern into folder and name part, reads the folder once, filters by Matches, fills
// records through MakeEntry, sorts them and hands out the first. The heap object's address serves
// as the handle and is registered in g_handles under the mutex. FindNextFileW then steps through
// the copy, so later changes in the folder do not show, and FindClose must end each successful
// search to free it.
struct FindState {
  std::vector<WIN32_FIND_DATAW> entries;
  std::size_t next = 0;
};

// Live handles, so a stale or foreign handle is refused instead of dereferenced.
std::mutex g_handlesMutex;
std::unordered_set<FindState*> g_handles;

// Glob match of case-folded texts: '*' any run, '?' one character.
bool Glob(std::wstring_view pattern, std::wstring_view name) {
  std::size_t p = 0, n = 0;
  // The last '*' seen and the name position its run ends at. On a mismatch the run grows by one
  // character and matching resumes behind the star. With "A*C" on "ABCC" the star first takes "B",
  // the first C ends the pattern too early, so the run grows to "BC" and the last C matches.
  std::size_t starP = std::wstring_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::wstring_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  // The name is used up here, so what remains of the pattern after skipping stars must be nothing:
  // "A?" fails on "A", "A*" does not.
  return p == pattern.size();
}

bool Matches(std::wstring_view foldedPattern, std::wstring_view name) {
  const std::wstring folded = kalm::win::detail::FoldUpper(name);
  if (Glob(foldedPattern, folded)) return true;
  const std::size_t size = foldedPattern.size();
  // Windows lets a trailing ".*" match a name without extension ("*.*" finds "README"),
  // and a trailing "." match only such names ("*." finds "README", not "a.txt").
  if (size >= 2 && foldedPattern.substr(size - 2) == L".*") {
    // Names with a dot had their chance in the first Glob; here "*.*" is retried as "*" and "a.*"
    // as "a", both compared with the whole name.
    return Glob(foldedPattern.substr(0, size - 2), folded);
  }
  if (size >= 1 && foldedPattern.back() == L'.' && folded.find(L'.') == std::wstring::npos) {
    return Glob(foldedPattern.substr(0, size - 1), folded);
  }
  return false;
}

FILETIME ToFileTime(const timespec& ts) {
  FILETIME ft{};
  kalm::win::TimespecToFileTime(ts, &ft);  // before 1601 stays 0
  return ft;
}

bool IsDots(std::wstring_view name) { return name == L"." || name == L".."; }

WIN32_FIND_DATAW MakeEntry(const std::wstring& name, const struct stat& st) {
  WIN32_FIND_DATAW d{};
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (S_ISREG(st.st_mode)) {
    attributes |= FILE_ATTRIBUTE_ARCHIVE;
  }
  // Judged by the owner's write bit alone, not by what the calling user may do.
  if ((st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name[0] == L'.' && !IsDots(name)) attributes |= FILE_ATTRIBUTE_HIDDEN;
  // NORMAL stands only when no other attribute applies, for example for a writable pipe or a
  // dangling link.
  d.dwFileAttributes = attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
  // This stat structure has no creation time, so the modification time stands in for it.
  d.ftCreationTime = ToFileTime(st.st_mtim);
  d.ftLastAccessTime = ToFileTime(st.st_atim);
  d.ftLastWriteTime = ToFileTime(st.st_mtim);
  if (!S_ISDIR(st.st_mode)) {
    const auto size = static_cast<unsigned long long>(st.st_size);
    // The 64-bit size is split in two: 5 GiB is 0x140000000, which gives high 1 and low
    // 0x40000000. Directories keep the zeros from the initialisation.
    d.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    d.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  }
  // A Linux name has at most 255 bytes, so it always fits.
  const std::size_t n = std::min<std::size_t>(name.size(), MAX_PATH - 1);
  std::copy_n(name.begin(), n, d.cFileName);
  d.cFileName[n] = L'\0';
  return d;
}

// "." and ".." first, then case-insensitive name order, ties by exact name.
bool EntryBefore(const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
  const std::wstring_view na(a.cFileName), nb(b.cFileName);
  const int ra = na == L"." ? 0 : na == L".." ? 1 : 2;
  const int rb = nb == L"." ? 0 : nb == L".." ? 1 : 2;
  if (ra != rb) return ra < rb;
  if (kalm::win::detail::LessNoCase(na, nb)) return true;
  if (kalm::win::detail::LessNoCase(nb, na)) return false;
  // The exact comparison makes the order total, so "a" and "A" in one folder come out the same way
  // whatever order readdir gave them.
  return na < nb;
}

DWORD FolderError(int err) {
  // A missing folder is a path error; ERROR_FILE_NOT_FOUND is kept for a folder that was read but
  // held no match.
  if (err == ENOENT || err == ENOTDIR) return ERROR_PATH_NOT_FOUND;
  return kalm::win::ErrorFromErrno(err);
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
  if (pattern == nullptr || data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::wstring_view full(pattern);
  const std::size_t sep = full.find_last_of(L"\\/");
  const std::wstring_view namePattern = sep == std::wstring_view::npos ? full : full.substr(sep + 1);
  std::string folder = ".";
  // "logs\*.txt" gives folder "logs" and pattern "*.txt". A separator at index 0 needs its own
  // case, because the text before it is empty and would not name the root.
  if (sep != std::wstring_view::npos) folder = sep == 0 ? "/" : kalm::win::PosixPath(full.substr(0, sep));
  if (namePattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);  // "dir\" names no entry, as on Windows
    return INVALID_HANDLE_VALUE;
  }

  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    SetLastError(FolderError(errno));
    return INVALID_HANDLE_VALUE;
  }
  // Folded once for the whole listing; Matches folds only the name.
  const std::wstring foldedPattern = kalm::win::detail::FoldUpper(namePattern);
  auto state = std::make_unique<FindState>();
  while (const dirent* e = ::readdir(dir)) {
    const std::wstring name = kalm::win::Utf8ToWide(e->d_name);
    if (!Matches(foldedPattern, name)) continue;
    struct stat st {};
    // A dangling link still shows, as the link itself.
    if (::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0 &&
        ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // Neither the target nor the link could be examined, as when the entry was removed after
      // readdir returned it.
      continue;
    }
    state->entries.push_back(MakeEntry(name, st));
  }
  ::closedir(dir);
  if (state->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(state->entries.begin(), state->entries.end(), EntryBefore);
  *data = state->entries[0];
  state->next = 1;
  // Ownership leaves the smart pointer: the object now lives until FindClose deletes it.
  FindState* raw = state.release();
  {
    const std::lock_guard<std::mutex> lock(g_handlesMutex);
    g_handles.insert(raw);
  }
  return static_cast<HANDLE>(raw);
}

BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data) {
  // Held until the record is copied, so a FindClose on another thread cannot delete the state in
  // between.
  const std::lock_guard<std::mutex> lock(g_handlesMutex);
  auto* state = static_cast<FindState*>(find);
  if (g_handles.count(state) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (state->next >= state->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *data = state->entries[state->next++];
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  auto* state = static_cast<FindState*>(find);
  {
    const std::lock_guard<std::mutex> lock(g_handlesMutex);
    // Erasing is both the check and the claim: of two closes of one handle, just one gets past
    // this point and deletes.
    if (g_handles.erase(state) == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
  }
  delete state;
  return TRUE;
}
