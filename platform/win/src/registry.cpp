// The registry functions on the settings store: key handles, where a key's file lies, the
// cache of parsed files (re-read when the file changed), and the write of every change.
#include "win/registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "fold.h"
#include "settings_xml.h"
#include "win/atomic_write.h"
#include "win/error.h"
#include "win/file.h"
#include "win/utf8.h"

namespace {

using kalm::win::detail::EqualNoCase;
using kalm::win::detail::RegKey;
using kalm::win::detail::RegValue;
using kalm::win::detail::StoreTree;
using Path = std::vector<std::wstring>;

// Maps registry calls onto XML settings files below the user's configuration folder. A call
// resolves its handle to a hive and a path under the global lock; FindKey turns the path into a
// folder plus a position inside that folder's file and gets the parsed tree from Load, which
// re-reads when the file's signature changed. Value writes and key creation go through Change,
// which locks the folder, loads, edits and saves; RegDeleteKeyW does the same by hand when the key
// is the root of a file. Handles store paths rather than nodes, so they survive a reload.
constexpr const char* kFileName = "settings.xml";
// Folders and files are created for the owner alone.
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Two sections of the same file, not two places on disk. The calls below write to the User section
// only.
enum class Hive { User, Machine };

// What an open key stands for: the path from the hive's root (empty for the root itself) and the
// rights asked for at opening. It holds no node pointer, because a reload replaces the nodes.
struct Handle {
  Hive hive = Hive::User;
  Path path;
  REGSAM sam = 0;
};

// Tells whether a file is still the one that was parsed. A file replaced by rename shows another
// inode, an edit in place another size or time. The default value stands for a missing file.
struct Signature {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};

  // Two missing files compare equal, so the absence of a file is cached too.
  bool operator==(const Signature& o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
           mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

// One settings.xml as last read.
struct Store {
  StoreTree tree;
  Signature sig;
  // False forces the next Load to read the disk even when the signature still fits.
  bool loaded = false;
  bool unusable = false;  // damaged and could not be set aside: read as empty, never written
};

// Everything below is guarded by this one lock.
std::mutex& Lock() {
  // Allocated and not deleted, so the lock still works for calls made while static objects are
  // being destroyed. It is not recursive: the exported functions take it, and the helpers they
  // call must not.
  static auto* lock = new std::mutex;
  return *lock;
}
std::map<ULONG_PTR, Handle>& Handles() {
  static auto* handles = new std::map<ULONG_PTR, Handle>;
  return *handles;
}
// Keyed by the path of the file. Inserting into a std::map leaves its other elements in place, so
// a Store reference stays valid while further files are loaded.
std::map<std::string, Store>& Stores() {
  static auto* stores = new std::map<std::string, Store>;
  return *stores;
}
// Counts up and never goes back, so a closed handle is not mistaken for a newer one.
ULONG_PTR g_nextHandle = 0x1000;

// ---- where keys live ----

bool ConfigFolder(std::string* out) {
  // The first variable that is set and not empty wins; an empty one counts as unset.
  for (const char* var : {"KALM_CONFIG_HOME", "XDG_CONFIG_HOME"}) {
    const char* v = std::getenv(var);
    if (v != nullptr && *v != '\0') {
      *out = v;
      return true;
    }
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return false;
  *out = std::string(home) + "/.config";
  return true;
}

// A key name as one safe folder name: '%', '/' and a leading '.' are %-escaped, so no name
// can climb out of the store or hide.
std::string EncodeFolderName(const std::wstring& name) {
  std::string out;
  const std::string utf8 = kalm::win::WideToUtf8(name);
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    // ".cache" becomes "%2Ecache" and "50%/x" becomes "50%25%2Fx", while the dot in "a.b" stays.
    // Escaping '%' itself is what keeps the encoding reversible.
    if (c == '%' || c == '/' || c == '\0' || (i == 0 && c == '.')) {
      // Room for '%', two hex digits and the terminator.
      char esc[4];
      std::snprintf(esc, sizeof esc, "%%%02X", static_cast<unsigned char>(c));
      out += esc;
    } else {
      out += c;
    }
  }
  return out;
}

std::wstring DecodeFolderName(const std::string& name) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Only a '%' followed by two hex digits is decoded: "%2E" is 2 * 16 + 14 = 46, the dot.
    // Anything else passes unchanged, so a folder made by other means, such as "100%", still gets
    // a name.
    if (name[i] == '%' && i + 2 < name.size() && hex(name[i + 1]) >= 0 && hex(name[i + 2]) >= 0) {
      out += static_cast<char>(hex(name[i + 1]) * 16 + hex(name[i + 2]));
      i += 2;
    } else {
      out += name[i];
    }
  }
  return kalm::win::Utf8ToWide(out);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The sub-folders of a folder with their key names.
std::vector<std::pair<std::string, std::wstring>> SubFolders(const std::string& folder) {
  std::vector<std::pair<std::string, std::wstring>> out;
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened counts as having no sub-folders.
  if (dir == nullptr) return out;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == ".." || !IsFolder(folder + "/" + name)) continue;
    out.emplace_back(name, DecodeFolderName(name));
  }
  closedir(dir);
  // Sorted by folder name, so the result does not depend on readdir's order and ChildFolder
  // settles on the same folder each time.
  std::sort(out.begin(), out.end());
  return out;
}

// The folder for a key name below parent, matched case-insensitively (the exact spelling
// first); made with the given spelling when asked. Empty when there is none.
std::string ChildFolder(const std::string& parent, const std::wstring& name, bool create) {
  const std::string exact = EncodeFolderName(name);
  // The common case needs no listing of the parent.
  if (IsFolder(parent + "/" + exact)) return parent + "/" + exact;
  std::string found;
  for (const auto& [raw, decoded] : SubFolders(parent)) {
    // The exact folder may have been made by another process since the check above.
    if (raw == exact) return parent + "/" + raw;
    // When several folders differ only in case, the first in sorted order is taken.
    if (found.empty() && EqualNoCase(decoded, name)) found = parent + "/" + raw;
  }
  if (!found.empty() || !create) return found;
  const std::string made = parent + "/" + exact;
  // EEXIST means something of that name appeared after the check, for instance because another
  // process created the same key.
  if (mkdir(made.c_str(), kFolderMode) != 0 && errno != EEXIST) {
    SetLastError(kalm::win::ErrorFromErrno(errno));
    return std::string();
  }
  return made;
}

bool IsSoftware(const std::wstring& name) { return EqualNoCase(name, L"Software"); }

// Software\<Company>\<Application>\... lives in <config>/<Company>/<Application>/, the
// company key itself in <config>/<Company>/, everything else in <config>/.
std::size_t MountDepth(const Path& path) {
  // Counts the leading parts that the folder stands for. Software\A\B\C gives 3: the file is
  // <config>/A/B/settings.xml and C is a node in it. Software\A gives 2; Software alone and
  // Other\X\Y give 0 and lie in the file of <config>.
  if (path.size() >= 3 && IsSoftware(path[0])) return 3;
  if (path.size() == 2 && IsSoftware(path[0])) return 2;
  return 0;
}

struct Location {
  std::string folder;  // empty: the folders do not exist (and were not to be made)
  // How many leading parts of the path the folder covers; the parts from this index on are nodes
  // inside the file.
  std::size_t mount = 0;
};

// Sets the last error when it fails to make the folders.
Location Locate(const Path& path, bool create) {
  Location loc;
  loc.mount = MountDepth(path);
  std::string folder;
  if (!ConfigFolder(&folder)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return loc;
  }
  if (create && !kalm::win::CreateDirectories(folder, kFolderMode)) return loc;
  // Starts at 1 because "Software" has no folder of its own. With mount 0 the loop does not run
  // and the configuration folder itself is used.
  for (std::size_t i = 1; i < loc.mount; ++i) {
    folder = ChildFolder(folder, path[i], create);
    if (folder.empty()) return loc;
  }
  loc.folder = folder;
  return loc;
}

std::string FileIn(const std::string& folder) { return folder + "/" + kFileName; }

// ---- reading and writing the files ----

Signature SignatureOf(const std::string& file) {
  Signature sig;
  struct stat st {};
  // A failing stat gives the same signature as a missing file.
  if (stat(file.c_str(), &st) != 0) return sig;
  sig.exists = true;
  sig.dev = st.st_dev;
  sig.ino = st.st_ino;
  sig.size = st.st_size;
  sig.mtime = st.st_mtim;
  return sig;
}

// The two failures are treated differently by Load: a file that is too big is moved aside like a
// damaged one, an unreadable one stays where it is.
enum class ReadResult { kRead, kTooBig, kUnreadable };

ReadResult ReadBounded(const std::string& file, std::string* out, std::string* why) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *why = std::strerror(errno);
    return ReadResult::kUnreadable;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    *why = std::strerror(errno);
    close(fd);
    return ReadResult::kUnreadable;
  }
  // Checked before the buffer is allocated, and on the open descriptor, so the size belongs to the
  // file that is then read.
  if (static_cast<std::size_t>(st.st_size) > kalm::win::detail::kMaxStoreBytes) {
    close(fd);
    *why = "larger than " + std::to_string(kalm::win::detail::kMaxStoreBytes >> 20) + " MiB";
    return ReadResult::kTooBig;
  }
  out->assign(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  // read may deliver less than asked for, so the loop continues until the expected size is
  // reached.
  while (done < out->size()) {
    const ssize_t n = read(fd, out->data() + done, out->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = std::strerror(errno);
      close(fd);
      return ReadResult::kUnreadable;
    }
    // The file shrank after fstat; the resize below cuts off the part of the buffer that was not
    // filled.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out->resize(done);
  close(fd);
  return ReadResult::kRead;
}

// A damaged file is moved aside (never lost, never overwritten) and reported once; the
// store then reads as empty.
void SetAside(const std::string& file, Store& store, const std::string& why) {
  std::string aside = file + ".broken";
  for (int n = 2; n <= 100; ++n) {
    // RENAME_NOREPLACE fails with EEXIST rather than overwriting a copy kept earlier; the loop
    // then tries ".broken.2", ".broken.3" and so on.
    if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      std::fprintf(
          stderr,
          "kalm: the settings file %s is damaged (%s); kept as %s, the settings start empty\n",
          file.c_str(), why.c_str(), aside.c_str());
      // The file is gone now, so its signature is that of a missing file. The next Load finds it
      // unchanged, uses the empty store and does not report again.
      store.sig = SignatureOf(file);
      return;
    }
    if (errno != EEXIST) break;
    aside = file + ".broken." + std::to_string(n);
  }
  std::fprintf(stderr,
               "kalm: the settings file %s is damaged (%s) and cannot be set aside (%s); its "
               "settings are ignored\n",
               file.c_str(), why.c_str(), std::strerror(errno));
  // The signature is still the damaged file's, so the message is not repeated until the file
  // changes; meanwhile Change refuses to write.
  store.unusable = true;
}

Store& Load(const std::string& folder) {
  const std::string file = FileIn(folder);
  Store& store = Stores()[file];
  // Taken before reading: if the file changes during the read, the next call sees a different
  // signature and reads again.
  const Signature now = SignatureOf(file);
  if (store.loaded && store.sig == now) return store;
  // Replaces the content in place. The Store reference stays good, but RegKey pointers taken from
  // the old tree are dead after this. It also clears unusable, so a repaired file gets a new
  // chance.
  store = Store{};
  store.loaded = true;
  store.sig = now;
  if (!now.exists) return store;
  std::string text;
  std::string why;
  const ReadResult read = ReadBounded(file, &text, &why);
  if (read == ReadResult::kUnreadable) {
    // Not damaged, only out of reach (permissions): leave it where it is, and never
    // overwrite what we could not read.
    std::fprintf(stderr,
                 "kalm: the settings file %s cannot be read (%s); its settings are ignored\n",
                 file.c_str(), why.c_str());
    store.unusable = true;
  } else if (read == ReadResult::kTooBig ||
             !kalm::win::detail::ParseStore(text, &store.tree, &why)) {
    // Drops whatever the parser had built before it failed.
    store.tree = StoreTree{};
    SetAside(file, store, why);
  }
  return store;
}

// Serialises the store and writes it whole. Answers a Win32 code; on failure the cache is
// dropped so the next call reads what the disk holds.
LONG Save(const std::string& folder, Store& store) {
  const std::string file = FileIn(folder);
  const std::string xml = kalm::win::detail::SerializeStore(store.tree);
  LONG rc = ERROR_SUCCESS;
  // The same limit as for reading; a larger file would be taken for damaged and moved aside at the
  // next load.
  if (xml.size() > kalm::win::detail::kMaxStoreBytes) {
    rc = ERROR_NOT_ENOUGH_QUOTA;
  } else if (!kalm::win::WriteFileAtomic(file, xml, nullptr, kFileMode)) {
    rc = static_cast<LONG>(GetLastError());
  }
  if (rc != ERROR_SUCCESS) {
    store.loaded = false;
    return rc;
  }
  // Records our own write, so the next Load keeps the tree in memory instead of parsing it again.
  store.sig = SignatureOf(file);
  return ERROR_SUCCESS;
}

// Holds an exclusive lock on a store's folder while its file is read, changed and written,
// so two processes changing the same file do not lose each other's changes.
class FolderLock {
 public:
  // The folder is locked rather than the file, because a lock on the file would follow it when it
  // is renamed and no longer cover the name.
  explicit FolderLock(const std::string& folder)
      : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) {
      while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    // Closing the only descriptor of this open also releases the flock.
    if (fd_ >= 0) close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

// ---- keys ----

RegKey* Section(Store& store, Hive hive) {
  // Null when the file has no such section.
  return (hive == Hive::User ? store.tree.user : store.tree.machine).get();
}

// Follows the parts from index from on. For Software\A\B\C with mount 3 that is one step, to C;
// when from equals the path's length the section itself is the answer. A null start or a missing
// part gives null.
RegKey* Walk(RegKey* key, const Path& path, std::size_t from) {
  for (std::size_t i = from; key != nullptr && i < path.size(); ++i) key = key->FindSubkey(path[i]);
  return key;
}

// Names of keys below path that are store folders rather than nodes of a file.
std::vector<std::wstring> MountedChildren(const Path& path) {
  std::vector<std::wstring> out;
  std::string config;
  // Folders can stand for keys only directly below the root, below Software and below
  // Software\<Company>; a longer path or another first part has none.
  if (path.size() > 2 || (!path.empty() && !IsSoftware(path[0])) || !ConfigFolder(&config))
    return out;
  // A folder counts as a key only when it or a direct sub-folder holds a settings file. The
  // configuration folder is shared with other programs, whose folders would otherwise appear as
  // keys.
  auto hasStores = [](const std::string& company) {
    if (IsFile(FileIn(company))) return true;
    for (const auto& app : SubFolders(company)) {
      if (IsFile(FileIn(company + "/" + app.first))) return true;
    }
    return false;
  };
  if (path.empty()) {
    for (const auto& company : SubFolders(config)) {
      // One store anywhere is enough for Software to exist, so the search stops at the first.
      if (hasStores(config + "/" + company.first)) return {L"Software"};
    }
  } else if (path.size() == 1) {
    for (const auto& [raw, name] : SubFolders(config)) {
      if (hasStores(config + "/" + raw)) out.push_back(name);
    }
  } else {
    const std::string company = ChildFolder(config, path[1], false);
    if (company.empty()) return out;
    for (const auto& [raw, name] : SubFolders(company)) {
      if (IsFile(FileIn(company + "/" + raw))) out.push_back(name);
    }
  }
  return out;
}

// The file node of a key, or null when the key has none (it may still exist as a folder,
// or as the root of a file whose section is absent).
struct Found {
  bool exists = false;
  // Points into the tree of store and is valid only until that store is reloaded or edited, so
  // code running inside Change uses the node it is passed instead.
  RegKey* node = nullptr;
  Location loc;
  Store* store = nullptr;
};

Found FindKey(Hive hive, const Path& path) {
  Found f;
  if (path.empty()) {
    // The root of a hive exists even when there is no file or no configuration folder.
    f.exists = true;
    f.loc = Locate(path, false);
    if (!f.loc.folder.empty()) {
      f.store = &Load(f.loc.folder);
      f.node = Section(*f.store, hive);
    }
    return f;
  }
  f.loc = Locate(path, false);
  // A company or application folder without a settings file is not a key by itself. The file of
  // the configuration folder needs no such check, since a missing one loads as an empty store.
  if (!f.loc.folder.empty() && (f.loc.mount == 0 || IsFile(FileIn(f.loc.folder)))) {
    f.store = &Load(f.loc.folder);
    RegKey* section = Section(*f.store, hive);
    f.node = Walk(section, path, f.loc.mount);
    // The root of a file exists while the file does, even with its section absent.
    f.exists = f.node != nullptr || (f.loc.mount == path.size() && f.store->sig.exists);
  }
  // Keys that exist only through folders: with <config>/A/B/settings.xml alone, both Software and
  // Software\A are found here, with a null node.
  if (!f.exists) f.exists = !MountedChildren(path).empty();
  return f;
}

std::vector<std::wstring> SubkeyNames(const Found& f, const Path& path) {
  std::vector<std::wstring> names;
  if (f.node != nullptr) {
    for (const auto& sub : f.node->subkeys) names.push_back(sub->name);
  }
  for (const std::wstring& m : MountedChildren(path)) {
    // The same key can be a node in a file and a folder as well, perhaps in different case; it is
    // listed once, with the node's spelling.
    const bool dup = std::any_of(names.begin(), names.end(),
                                 [&](const std::wstring& n) { return EqualNoCase(n, m); });
    if (!dup) names.push_back(m);
  }
  // A fixed order lets RegEnumKeyExW address the names by index from one call to the next.
  std::sort(names.begin(), names.end(), kalm::win::detail::LessNoCase);
  return names;
}

FILETIME StoreTime(const Found& f) {
  FILETIME ft{};
  // A file has one time for all its keys, so a change to one key shows on its neighbours too.
  // Without a file the time stays 0.
  if (f.store != nullptr && f.store->sig.exists)
    kalm::win::TimespecToFileTime(f.store->sig.mtime, &ft);
  return ft;
}

// Runs change on the key's file node (made, with its parents, when missing) with the folder
// locked and the file freshly read, then writes the file. Answers a Win32 code.
LONG Change(const Path& path, const std::function<LONG(Store&, RegKey&)>& change) {
  // The folders are made first because FolderLock needs an existing folder to lock.
  const Location loc = Locate(path, true);
  if (loc.folder.empty()) return static_cast<LONG>(GetLastError());
  // Only the levels inside the file count: Software\A\B\C\D has 5 parts, less mount 3, so a depth
  // of 2.
  if (path.size() - loc.mount > kalm::win::detail::kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
  FolderLock folderLock(loc.folder);
  // Must come after the lock: a change another process saved just before is then part of the tree
  // that gets written back.
  Store& store = Load(loc.folder);
  if (store.unusable) return ERROR_BADDB;
  // Changes always go to the user section; the callers have refused the machine hive before.
  if (!store.tree.user) store.tree.user = std::make_unique<RegKey>();
  RegKey* key = store.tree.user.get();
  for (std::size_t i = loc.mount; i < path.size(); ++i) {
    RegKey* sub = key->FindSubkey(path[i]);
    if (sub == nullptr) {
      key->subkeys.push_back(std::make_unique<RegKey>());
      sub = key->subkeys.back().get();
      sub->name = path[i];
    }
    key = sub;
  }
  const LONG rc = change(store, *key);
  if (rc != ERROR_SUCCESS) {
    // Parents may have been added and the edit may be half done, while the signature still fits
    // the disk. Clearing loaded makes the next call read the file again.
    store.loaded = false;  // drop what change may have touched
    return rc;
  }
  return Save(loc.folder, store);
}

Path Split(LPCWSTR sub) {
  Path out;
  if (sub == nullptr) return out;
  std::wstring part;
  for (const wchar_t* p = sub;; ++p) {
    if (*p == L'\\' || *p == L'\0') {
      // Empty parts are skipped, so "\A\\B\" gives A and B, and an empty text gives an empty path,
      // which means the key itself.
      if (!part.empty()) out.push_back(part);
      part.clear();
      if (*p == L'\0') break;
    } else {
      part += *p;
    }
  }
  return out;
}

bool Resolve(HKEY h, Handle* out) {
  // The two predefined keys have no entry in the table and carry full rights; writes to the
  // machine hive are refused separately by the callers.
  if (h == HKEY_CURRENT_USER || h == HKEY_LOCAL_MACHINE) {
    *out = Handle{h == HKEY_CURRENT_USER ? Hive::User : Hive::Machine, {}, KEY_ALL_ACCESS};
    return true;
  }
  auto it = Handles().find(reinterpret_cast<ULONG_PTR>(h));
  if (it == Handles().end()) return false;
  *out = it->second;
  return true;
}

HKEY NewHandle(Hive hive, Path path, REGSAM sam) {
  const ULONG_PTR id = g_nextHandle++;
  Handles()[id] = Handle{hive, std::move(path), sam};
  return reinterpret_cast<HKEY>(id);
}

// Every bit of right must be present, since a right such as KEY_SET_VALUE may be combined with
// others.
bool Allows(const Handle& h, REGSAM right) { return (h.sam & right) == right; }

// The checks every value and enumeration call starts with: a live handle with the
// right, a key that still exists, and no writes to the machine part.
LONG OpenKeyFor(HKEY hKey, REGSAM right, Handle& h, Found& f) {
  if (!Resolve(hKey, &h)) return ERROR_INVALID_HANDLE;
  const bool writes = (right & KEY_SET_VALUE) == KEY_SET_VALUE;
  if ((writes && h.hive == Hive::Machine) || !Allows(h, right)) return ERROR_ACCESS_DENIED;
  f = FindKey(h.hive, h.path);
  // The handle is live but its key is gone, deleted through another handle or by another process
  // since it was opened.
  if (!f.exists) return ERROR_KEY_DELETED;
  return ERROR_SUCCESS;
}

Path Join(const Path& base, LPCWSTR sub) {
  Path path = base;
  for (std::wstring& part : Split(sub)) path.push_back(std::move(part));
  return path;
}

// The size protocol shared by the query and enumeration of values.
LONG CopyData(const RegValue& v, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpData != nullptr && lpcbData == nullptr) return ERROR_INVALID_PARAMETER;
  if (lpType != nullptr) *lpType = v.type;
  // Without a size pointer the caller asked for the type only, or just whether the value exists.
  if (lpcbData == nullptr) return ERROR_SUCCESS;
  const auto size = static_cast<DWORD>(v.data.size());
  if (lpData == nullptr) {
    *lpcbData = size;
    return ERROR_SUCCESS;
  }
  // Nothing is copied, but the needed size is reported so the caller can retry with a larger
  // buffer.
  if (*lpcbData < size) {
    *lpcbData = size;
    return ERROR_MORE_DATA;
  }
  // An empty vector may give a null data pointer, which memcpy must not receive.
  if (size > 0) std::memcpy(lpData, v.data.data(), size);
  *lpcbData = size;
  return ERROR_SUCCESS;
}

LONG CopyName(const std::wstring& name, LPWSTR buf, LPDWORD cch) {
  if (buf == nullptr || cch == nullptr) return ERROR_INVALID_PARAMETER;
  // On entry the count includes the terminator, on return it does not: "abc" needs 4 and reports
  // 3. When the buffer is too small the count is left as it was.
  if (name.size() + 1 > *cch) return ERROR_MORE_DATA;
  std::wmemcpy(buf, name.c_str(), name.size() + 1);
  *cch = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM samDesired,
                     const LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition) {
  if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(Lock());
  Handle base;
  if (!Resolve(hKey, &base)) return ERROR_INVALID_HANDLE;
  Path path = Join(base.path, lpSubKey);
  DWORD disposition = REG_OPENED_EXISTING_KEY;
  if (!FindKey(base.hive, path).exists) {
    // Checked only when the key is missing, so opening an existing machine key through this
    // function works.
    if (base.hive == Hive::Machine || !Allows(base, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    // The empty action is enough: Change itself makes the missing folders and nodes and writes the
    // file.
    const LONG rc = Change(path, [](Store&, RegKey&) { return static_cast<LONG>(ERROR_SUCCESS); });
    if (rc != ERROR_SUCCESS) return rc;
    disposition = REG_CREATED_NEW_KEY;
  }
  *phkResult = NewHandle(base.hive, std::move(path), samDesired);
  if (lpdwDisposition != nullptr) *lpdwDisposition = disposition;
  return ERROR_SUCCESS;
}

LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
  if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(Lock());
  Handle base;
  if (!Resolve(hKey, &base)) return ERROR_INVALID_HANDLE;
  Path path = Join(base.path, lpSubKey);
  if (!FindKey(base.hive, path).exists) return ERROR_FILE_NOT_FOUND;
  *phkResult = NewHandle(base.hive, std::move(path), samDesired);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey) {
  // Predefined keys are not in the table, so closing them succeeds and has no effect.
  if (hKey == HKEY_CURRENT_USER || hKey == HKEY_LOCAL_MACHINE) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> lock(Lock());
  return Handles().erase(reinterpret_cast<ULONG_PTR>(hKey)) == 1 ? ERROR_SUCCESS
                                                                 : ERROR_INVALID_HANDLE;
}

LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData,
                    DWORD cbData) {
  if (lpData == nullptr && cbData != 0) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(Lock());
  Handle h;
  Found f;
  if (const LONG rc = OpenKeyFor(hKey, KEY_SET_VALUE, h, f); rc != ERROR_SUCCESS) return rc;
  // A null name means the key's unnamed value, stored under the empty name.
  const std::wstring name = lpValueName != nullptr ? lpValueName : L"";
  // The node found by OpenKeyFor was read before the folder was locked, so the value is looked up
  // again in the node Change passes in.
  return Change(h.path, [&](Store&, RegKey& key) {
    RegValue* v = key.FindValue(name);
    if (v == nullptr) {
      key.values.push_back(RegValue{name, 0, {}});
      v = &key.values.back();
    }
    v->type = dwType;
    v->data.assign(lpData, lpData + cbData);
    return static_cast<LONG>(ERROR_SUCCESS);
  });
}

LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData) {
  std::lock_guard<std::mutex> lock(Lock());
  Handle h;
  Found f;
  if (const LONG rc = OpenKeyFor(hKey, KEY_QUERY_VALUE, h, f); rc != ERROR_SUCCESS) return rc;
  // A key that exists only as a folder has no node and therefore no values.
  RegValue* v =
      f.node != nullptr ? f.node->FindValue(lpValueName != nullptr ? lpValueName : L"") : nullptr;
  if (v == nullptr) return ERROR_FILE_NOT_FOUND;
  return CopyData(*v, lpType, lpData, lpcbData);
}

LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  std::lock_guard<std::mutex> lock(Lock());
  Handle h;
  Found f;
  if (const LONG rc = OpenKeyFor(hKey, KEY_SET_VALUE, h, f); rc != ERROR_SUCCESS) return rc;
  const std::wstring name = lpValueName != nullptr ? lpValueName : L"";
  // Checked before Change, which would otherwise create the missing nodes of a folder-only key
  // before finding nothing to delete.
  if (f.node == nullptr || f.node->FindValue(name) == nullptr) return ERROR_FILE_NOT_FOUND;
  return Change(h.path, [&](Store&, RegKey& key) {
    auto& values = key.values;
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const RegValue& v) { return EqualNoCase(v.name, name); });
    if (it == values.end()) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);  // gone meanwhile
    values.erase(it);
    return static_cast<LONG>(ERROR_SUCCESS);
  });
}

LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
  if (lpSubKey == nullptr) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(Lock());
  Handle base;
  if (!Resolve(hKey, &base)) return ERROR_INVALID_HANDLE;
  const Path path = Join(base.path, lpSubKey);
  // An empty path is the root of the hive, which cannot be deleted.
  if (path.empty() || base.hive == Hive::Machine) return ERROR_ACCESS_DENIED;
  const Found f = FindKey(base.hive, path);
  if (!f.exists) return ERROR_FILE_NOT_FOUND;
  // Only a key without subkeys can go, whether these are nodes in the file or folders with files
  // of their own.
  if (!SubkeyNames(f, path).empty()) return ERROR_ACCESS_DENIED;
  if (f.loc.mount < path.size()) {
    // A node of a file: take it out of its parent.
    const Path parent(path.begin(), path.end() - 1);
    // The parent lies in the same file, because the deleted key is below the mount. For
    // Software\A\B\C it is Software\A\B, the root of that file.
    return Change(parent, [&](Store&, RegKey& key) {
      auto& subs = key.subkeys;
      const auto it = std::find_if(subs.begin(), subs.end(), [&](const std::unique_ptr<RegKey>& k) {
        return EqualNoCase(k->name, path.back());
      });
      if (it == subs.end()) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
      subs.erase(it);
      return static_cast<LONG>(ERROR_SUCCESS);
    });
  }
  // The root of a company's or application's file: the file goes, unless it still holds a
  // machine part, and with it the folder when that is empty.
  const std::string folder = f.loc.folder;
  FolderLock folderLock(folder);
  // Read again under the folder lock, since f was found without it and another process may have
  // added a machine part.
  Store& store = Load(folder);
  if (store.unusable) return ERROR_BADDB;
  if (store.tree.machine) {
    store.tree.user.reset();
    return Save(folder, store);
  }
  const std::string file = FileIn(folder);
  // A file that is already gone counts as deleted.
  if (unlink(file.c_str()) != 0 && errno != ENOENT) {
    const LONG rc = static_cast<LONG>(kalm::win::ErrorFromErrno(errno));
    store.loaded = false;
    return rc;
  }
  // Resets loaded as well, so the next access looks at the disk.
  store = Store{};
  rmdir(folder.c_str());  // only succeeds when empty
  return ERROR_SUCCESS;
}

LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD,
                   LPWSTR lpClass, LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
  std::lock_guard<std::mutex> lock(Lock());
  Handle h;
  Found f;
  if (const LONG rc = OpenKeyFor(hKey, KEY_ENUMERATE_SUB_KEYS, h, f); rc != ERROR_SUCCESS) return rc;
  // Built anew on each call, so the index applies to the keys as they are now. Deleting a key
  // moves the later ones down by one; a caller that deletes while enumerating should go from the
  // highest index to 0.
  const std::vector<std::wstring> names = SubkeyNames(f, h.path);
  if (dwIndex >= names.size()) return ERROR_NO_MORE_ITEMS;
  const LONG rc = CopyName(names[dwIndex], lpName, lpcchName);
  if (rc != ERROR_SUCCESS) return rc;
  // Classes are not stored, so an empty one is reported.
  if (lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0) {
    lpClass[0] = L'\0';
    *lpcchClass = 0;
  }
  if (lpftLastWriteTime != nullptr) *lpftLastWriteTime = StoreTime(f);
  return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  std::lock_guard<std::mutex> lock(Lock());
  Handle h;
  Found f;
  if (const LONG rc = OpenKeyFor(hKey, KEY_QUERY_VALUE, h, f); rc != ERROR_SUCCESS) return rc;
  // Values come in the order the file holds them, not sorted as subkeys are.
  if (f.node == nullptr || dwIndex >= f.node->values.size()) return ERROR_NO_MORE_ITEMS;
  const RegValue& v = f.node->values[dwIndex];
  // The name is copied before the data. If the data then does not fit, the name count already
  // holds the length without terminator, and the caller must set it again before retrying.
  const LONG rc = CopyName(v.name, lpValueName, lpcchValueName);
  if (rc != ERROR_SUCCESS) return rc;
  return CopyData(v, lpType, lpData, lpcbData);
}

LONG RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                      LPDWORD lpcbSecurityDescriptor, PFILETIME lpftLastWriteTime) {
  std::lock_guard<std::mutex> lock(Lock());
  Handle h;
  Found f;
  if (const LONG rc = OpenKeyFor(hKey, KEY_QUERY_VALUE, h, f); rc != ERROR_SUCCESS) return rc;
  const std::vector<std::wstring> names = SubkeyNames(f, h.path);
  // Name lengths are counted in characters without the terminator, data in bytes. If the longest
  // name is "Window" the result is 6, and a buffer for it needs 7.
  DWORD maxName = 0;
  for (const std::wstring& n : names) maxName = std::max(maxName, static_cast<DWORD>(n.size()));
  DWORD values = 0;
  DWORD maxValueName = 0;
  DWORD maxValue = 0;
  // A key that is only a folder reports no values, though it may still have subkeys.
  if (f.node != nullptr) {
    values = static_cast<DWORD>(f.node->values.size());
    for (const RegValue& v : f.node->values) {
      maxValueName = std::max(maxValueName, static_cast<DWORD>(v.name.size()));
      maxValue = std::max(maxValue, static_cast<DWORD>(v.data.size()));
    }
  }
  if (lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0) lpClass[0] = L'\0';
  if (lpcchClass != nullptr) *lpcchClass = 0;
  if (lpcSubKeys != nullptr) *lpcSubKeys = static_cast<DWORD>(names.size());
  if (lpcbMaxSubKeyLen != nullptr) *lpcbMaxSubKeyLen = maxName;
  if (lpcbMaxClassLen != nullptr) *lpcbMaxClassLen = 0;
  if (lpcValues != nullptr) *lpcValues = values;
  if (lpcbMaxValueNameLen != nullptr) *lpcbMaxValueNameLen = maxValueName;
  if (lpcbMaxValueLen != nullptr) *lpcbMaxValueLen = maxValue;
  if (lpcbSecurityDescriptor != nullptr) *lpcbSecurityDescriptor = 0;
  if (lpftLastWriteTime != nullptr) *lpftLastWriteTime = StoreTime(f);
  return ERROR_SUCCESS;
}
