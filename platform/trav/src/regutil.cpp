// CRegUtil: company key, manufacturers' folders, and current-user values on the settings store.
#include "trav/regutil.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "trav/dataroot.h"
#include "win/error.h"
#include "win/registry.h"

namespace {

// The maker's name as the settings store knows it; the one place it is spelt.
const wchar_t kCompany[] = L"Quorel";

// Closes the key when the function leaves.
class KeyHandle {
 public:
  KeyHandle() = default;
  ~KeyHandle() {
    // The handle is still null when the open or create failed, and then there is nothing to close.
    if (h_) RegCloseKey(h_);
  }
  // Copying is barred because two holders of one handle would both close it.
  KeyHandle(const KeyHandle&) = delete;
  KeyHandle& operator=(const KeyHandle&) = delete;
  // Yields the address of the inner handle, so the registry calls can store the opened key through
  // &key. Use it for one open per object: a second would overwrite the first handle without
  // closing it.
  HKEY* operator&() { return &h_; }
  operator HKEY() const { return h_; }

 private:
  HKEY h_ = nullptr;
};

bool OpenForReading(const CString& keyPath, KeyHandle& key) {
  return RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS;
}

// Creates the key when it does not exist yet, so a first write needs no preparation. The size
// counts bytes, not characters.
bool WriteValue(const CString& keyPath, const CString& valueName, DWORD type, const BYTE* data, DWORD size) {
  KeyHandle key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return RegSetValueExW(key, valueName, 0, type, data, size) == ERROR_SUCCESS;
}

}  // namespace

CString CRegUtil::getRegCompany() { return kCompany; }

// Fills the list with full paths in descending name order: folders A, B and C come out as C, B, A.
// The list is emptied first, so a folder that can't be opened leaves it empty.
void CRegUtil::getAllHerstellerDirsReversed(CStringList& list, bool withSeparator) {
  list.RemoveAll();
  const std::string folder = kalm::trav::DataRoot() + "Hersteller/";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<CString> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;  // ".", ".." and hidden folders
    struct stat info {};
    // stat follows links, so a link to a directory counts as one; entries that can't be examined
    // are skipped.
    if (::stat((folder + name).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    names.push_back(CString::FromUtf8(name));
  }
  ::closedir(dir);
  // readdir promises no order; the swapped comparison sorts descending.
  std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return b < a; });
  const CString base = CString::FromUtf8(folder);
  for (const CString& name : names) list.AddTail(withSeparator ? base + name + L"/" : base + name);
}

// Returns false and leaves the value untouched when the key or value is absent or not a string.
// REG_EXPAND_SZ text comes back with its variables unexpanded.
bool CRegUtil::GetProfileStringCurUser(CString& value, const CString& keyPath, const CString& valueName) {
  KeyHandle key;
  if (!OpenForReading(keyPath, key)) return false;
  DWORD type = 0;
  DWORD size = 0;
  // Without a buffer, this call only delivers the type and the size in bytes.
  if (RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
  // One element more than the data needs: "ab" stored without its terminator gives 2 + 1 elements,
  // leaving room to end the text.
  std::vector<wchar_t> buf(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size) != ERROR_SUCCESS)
    return false;
  // The stored bytes may or may not hold the terminator; the text ends at the first one.
  buf[std::min(buf.size() - 1, static_cast<std::size_t>(size / sizeof(wchar_t)))] = L'\0';
  value = buf.data();
  return true;
}

bool CRegUtil::GetProfileIntCurUser(int& value, const CString& keyPath, const CString& valueName) {
  KeyHandle key;
  if (!OpenForReading(keyPath, key)) return false;
  DWORD type = 0;
  DWORD data = 0;
  // Goes in as the room available and comes back as the bytes stored.
  DWORD size = sizeof data;
  if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS)
    return false;
  if (type != REG_DWORD || size != sizeof data) return false;
  // Reverses the cast in WriteProfileIntCurUser: -1 is stored as 0xFFFFFFFF and read back as -1.
  value = static_cast<int>(data);
  return true;
}

bool CRegUtil::WriteProfileStringCurUser(const CString& value, const CString& keyPath, const CString& valueName) {
  // The terminator is stored too: "ab" takes 3 * sizeof(wchar_t) bytes.
  const DWORD size = static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t));
  return WriteValue(keyPath, valueName, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()), size);
}

bool CRegUtil::WriteProfileIntCurUser(int value, const CString& keyPath, const CString& valueName) {
  const DWORD data = static_cast<DWORD>(value);
  return WriteValue(keyPath, valueName, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
}
