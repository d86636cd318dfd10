// The registry on the settings store: round trips of every kind of value through the file,
// the size protocol, enumeration, deletes, case rules, file layout and modes, damaged files,
// the machine part, other processes' writes and failing writes.
#include "win/registry.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "win/atomic_write.h"
#include "win/error.h"
#include "win/utf8.h"

namespace {

using Bytes = std::vector<BYTE>;

// Drives the Win32 registry calls against a settings store of folders and XML files, and checks
// both the answers and what lies on disk. Software\Company\Application becomes
// Company/Application/settings.xml below the config folder, deeper keys become nested elements in
// that file, and shorter paths go to the company's or the top file. The fixture points
// KALM_CONFIG_HOME at a folder of the test's own and closes the handles handed out by Create and
// Open. Reads are cached, so tests concerned with the file swap it by rename or copy it to another
// application.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Through a new file renamed into place, as another process would write it.
void WriteFile(const std::string& path, const std::string& bytes) {
  // The unnamed stream closes at the end of the statement, so the bytes are written out before the
  // rename. The rename puts a different file at path instead of changing the old one in place.
  std::ofstream(path + ".new", std::ios::binary) << bytes;
  std::rename((path + ".new").c_str(), path.c_str());
}

std::wstring W(const char* s) { return kalm::win::Utf8ToWide(s); }

// A missing file gives 0, which matches none of the modes the tests expect.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Sorted, since readdir promises no order. Hidden names are kept, so a forgotten temporary file
// shows up in the comparison. A folder that cannot be opened gives an empty list.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> out;
  DIR* d = opendir(folder.c_str());
  if (d == nullptr) return out;
  while (const dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      out.push_back(e->d_name);
  }
  closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

// The bytes include the terminator, as the registry stores text: "Kalm" gives five wchar_t, 20
// bytes at four bytes each. The length comes from size(), so null characters inside the text are
// kept. The copy is needed because a string_view need not end in a null.
Bytes TextBytes(std::wstring_view text) {
  const std::wstring t(text);
  const auto* p = reinterpret_cast<const BYTE*>(t.c_str());
  return Bytes(p, p + (t.size() + 1) * sizeof(wchar_t));
}

struct Got {
  LONG rc = -1;
  DWORD type = 0;
  Bytes data;
};

// Asks twice, as a Win32 caller does: first without a buffer for the size, then with one of
// exactly that size. If the first call fails, its code is returned and data stays empty. The last
// resize takes over the length the second call reported.
Got Query(HKEY key, const wchar_t* name) {
  Got g;
  DWORD size = 0;
  g.rc = RegQueryValueExW(key, name, nullptr, &g.type, nullptr, &size);
  if (g.rc != ERROR_SUCCESS) return g;
  g.data.resize(size);
  g.rc = RegQueryValueExW(key, name, nullptr, &g.type, g.data.data(), &size);
  g.data.resize(size);
  return g;
}

// Removes one terminator at most, so text stored without one comes back whole.
std::wstring Text(const Got& g) {
  std::wstring out(g.data.size() / sizeof(wchar_t), L'\0');
  std::memcpy(out.data(), g.data.data(), out.size() * sizeof(wchar_t));
  if (!out.empty() && out.back() == L'\0') out.pop_back();
  return out;
}

LONG Set(HKEY key, const wchar_t* name, DWORD type, const Bytes& data) {
  return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    base_ = std::string(cwd) + "/reg_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // chmod comes first because rm cannot empty a folder without write permission, which an
    // earlier run may have left behind.
    std::system(("chmod -R u+w '" + base_ + "' 2>/dev/null; rm -rf '" + base_ + "'").c_str());
    ASSERT_EQ(mkdir(base_.c_str(), 0755), 0);
    config_ = base_ + "/config";
    setenv("KALM_CONFIG_HOME", config_.c_str(), 1);
    // A mask that lets group and others read: a folder made with 0777 would end up as 0755. The
    // private modes checked below therefore have to be asked for by the store itself.
    umask(022);
  }
  void TearDown() override {
    for (HKEY k : open_) RegCloseKey(k);
    // A test that ends early at an ASSERT could leave its failing calls installed, and the next
    // test would then run with them.
    kalm::win::SetSysCalls(kalm::win::RealSysCalls());
  }

  // Reports a failure itself and returns null then; a handle it does get is noted in open_, so the
  // caller need not close it.
  HKEY Create(const wchar_t* path, HKEY root = HKEY_CURRENT_USER, REGSAM sam = KEY_ALL_ACCESS) {
    HKEY k = nullptr;
    DWORD disposition = 0;
    const LONG rc = RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, sam, nullptr,
                                    &k, &disposition);
    EXPECT_EQ(rc, ERROR_SUCCESS) << kalm::win::WideToUtf8(path);
    if (k != nullptr) open_.push_back(k);
    return k;
  }
  // Reports no failure, unlike Create, since several tests expect the key to be absent; they read
  // the code through rc.
  HKEY Open(const wchar_t* path, HKEY root = HKEY_CURRENT_USER, REGSAM sam = KEY_READ,
            LONG* rc = nullptr) {
    HKEY k = nullptr;
    const LONG r = RegOpenKeyExW(root, path, 0, sam, &k);
    if (rc != nullptr) *rc = r;
    if (k != nullptr) open_.push_back(k);
    return k;
  }
  std::string File(const std::string& rel) const { return config_ + "/" + rel; }

  std::string base_;
  std::string config_;
  std::vector<HKEY> open_;
};

// Values written under one application read back from a copy of its file under another, so
// every check goes through the XML form, not the cache.
TEST_F(Registry, AnyTextSurvivesTheFile) {
  struct Case {
    const char* label;
    std::wstring text;
  };
  // wchar_t has 32 bits here and can hold values that are no characters; 0x110000 is one past the
  // last code point. Windows programs may store such text, so it has to come back unchanged.
  std::wstring nonCharacters = L"a";
  nonCharacters += static_cast<wchar_t>(0xFFFE);
  nonCharacters += static_cast<wchar_t>(0xD800);  // a lone surrogate as a wchar_t value
  nonCharacters += static_cast<wchar_t>(0x110000);
  const Case cases[] = {
      {"empty", L""},
      {"quotes", L"\"double\" and 'single'"},
      {"markup", L"<&>]]>&amp;"},
      {"controls", std::wstring(L"\x01 and \x1f and ") + L'\0' + L" inside"},
      {"line breaks", L"one\r\ntwo\nthree\rfour"},
      {"tabs and edges", L"\tindented  and trailing  "},
      {"umlauts", L"Größe über Äpfel"},
      {"outside the BMP", L"smile \U0001F600"},
      {"windows path", L"C:\\Programme\\Kalm\\"},
      {"looks like an escape", L"\\{41} \\\\ \\{"},
      {"non-characters", nonCharacters},
      {"very long", std::wstring(100000, L'x') + L"end"},
  };
  HKEY w = Create(L"Software\\Test\\Writer\\Texts");
  for (const Case& c : cases)
    ASSERT_EQ(Set(w, W(c.label).c_str(), REG_SZ, TextBytes(c.text)), ERROR_SUCCESS);
  // Made by hand, since no registry call has created this application yet and WriteFile does not
  // create folders.
  ASSERT_EQ(mkdir(File("Test/Reader").c_str(), 0700), 0);
  WriteFile(File("Test/Reader/settings.xml"), ReadFile(File("Test/Writer/settings.xml")));
  HKEY r = Open(L"Software\\Test\\Reader\\Texts");
  ASSERT_NE(r, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Got g = Query(r, W(c.label).c_str());
    ASSERT_EQ(g.rc, ERROR_SUCCESS);
    EXPECT_EQ(g.type, REG_SZ);
    // Compared as bytes, so that a lost terminator or a text cut at an inner null is noticed.
    EXPECT_EQ(g.data, TextBytes(c.text));
  }
}

TEST_F(Registry, NumbersBinaryListsAndOddShapesSurviveTheFile) {
  // Lowest byte first, the order of REG_DWORD and REG_QWORD: 0xDEADBEEF with n = 4 gives EF BE AD
  // DE.
  auto le = [](unsigned long long v, std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<BYTE>(v >> (8 * i));
    return b;
  };
  // Each string ends in a null, and the one TextBytes adds makes the second null that closes a
  // REG_MULTI_SZ.
  std::wstring list = L"first";
  list += L'\0';
  list += L"zweite Größe";
  list += L'\0';
  // Takes exactly the three characters, so the value has no terminator, unlike one from TextBytes.
  const Bytes noTerminator = [] {
    const std::wstring t = L"abc";
    const auto* p = reinterpret_cast<const BYTE*>(t.data());
    return Bytes(p, p + 3 * sizeof(wchar_t));
  }();
  struct Case {
    const wchar_t* name;
    DWORD type;
    Bytes data;
  };
  const Case cases[] = {
      {L"dword", REG_DWORD, le(0xDEADBEEF, 4)},
      {L"dword zero", REG_DWORD, le(0, 4)},
      {L"qword", REG_QWORD, le(0xFFFFFFFFFFFFFFFFull, 8)},
      {L"binary", REG_BINARY, Bytes{0x00, 0xFF, 0x10, 0x3C, 0x26}},
      {L"empty binary", REG_BINARY, Bytes{}},
      {L"list", REG_MULTI_SZ, TextBytes(list)},
      {L"empty list", REG_MULTI_SZ, TextBytes(L"")},
      {L"expand", REG_EXPAND_SZ, TextBytes(L"%APPDATA%\\Kalm")},
      // Shapes the usual forms cannot hold go to the file as hex and come back as given.
      {L"text without terminator", REG_SZ, noTerminator},
      {L"short dword", REG_DWORD, Bytes{1, 2, 3}},
      {L"list ending twice", REG_MULTI_SZ, TextBytes(std::wstring(1, L'\0'))},
      {L"odd type", 0x4711, Bytes{9, 8, 7}},
      {L"", REG_SZ, TextBytes(L"the default value")},
  };
  HKEY w = Create(L"Software\\Test\\Writer");
  for (const Case& c : cases) ASSERT_EQ(Set(w, c.name, c.type, c.data), ERROR_SUCCESS);
  ASSERT_EQ(mkdir(File("Test/Reader").c_str(), 0700), 0);
  WriteFile(File("Test/Reader/settings.xml"), ReadFile(File("Test/Writer/settings.xml")));
  HKEY r = Open(L"Software\\Test\\Reader");
  ASSERT_NE(r, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(kalm::win::WideToUtf8(c.name));
    const Got g = Query(r, c.name);
    ASSERT_EQ(g.rc, ERROR_SUCCESS);
    EXPECT_EQ(g.type, c.type);
    EXPECT_EQ(g.data, c.data);
  }
  EXPECT_EQ(Query(r, nullptr).data, TextBytes(L"the default value"));  // null names the default
  // The usual forms stay readable in the file.
  const std::string xml = ReadFile(File("Test/Writer/settings.xml"));
  // 3735928559 is 0xDEADBEEF in decimal.
  EXPECT_NE(xml.find(R"(<value name="dword" type="dword">3735928559</value>)"), std::string::npos)
      << xml;
  EXPECT_NE(
      xml.find(R"(<value name="list" type="multi_sz"><s>first</s><s>zweite Größe</s></value>)"),
      std::string::npos);
  // In a raw string both backslashes count: the file doubles a backslash, so that text which looks
  // like an escape, such as \{41}, can be told from a real one.
  EXPECT_NE(xml.find(R"(<value name="expand" type="expand_sz">%APPDATA%\\Kalm</value>)"),
            std::string::npos);
}

TEST_F(Registry, QueryFollowsTheSizeProtocol) {
  HKEY k = Create(L"Software\\Test\\App");
  ASSERT_EQ(Set(k, L"Name", REG_SZ, TextBytes(L"Kalm")), ERROR_SUCCESS);
  const DWORD full = 5 * sizeof(wchar_t);  // four characters and the terminator

  DWORD type = 0;
  // Without a buffer the call succeeds even though size is 0 on entry, and it reports the size
  // needed.
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(k, L"Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, full);
  EXPECT_EQ(type, REG_SZ);

  wchar_t buf[8] = {L'#', L'#', L'#', L'#', L'#', L'#', L'#', L'#'};
  // One byte short is enough to be refused, and size then tells the caller how much to provide.
  size = full - 1;
  EXPECT_EQ(RegQueryValueExW(k, L"Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, full);
  size = full;
  EXPECT_EQ(RegQueryValueExW(k, L"Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(buf), L"Kalm");
  // With room to spare, size has to come back as the 20 bytes used and not as the 32 bytes
  // offered.
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueExW(k, L"Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(size, full);

  // A buffer of unknown length is refused. With both pointers null, as in the next call, the
  // question is merely whether the value exists.
  EXPECT_EQ(RegQueryValueExW(k, L"Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExW(k, L"Name", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(k, L"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, EnumeratesKeysByNameAndValuesInOrderMade) {
  HKEY k = Create(L"Software\\Test\\App");
  // Made out of alphabetical order, so the sorted list expected below cannot come from the order
  // of creation.
  for (const wchar_t* sub : {L"beta", L"Alpha", L"gamma"})
    Create((std::wstring(L"Software\\Test\\App\\") + sub).c_str());
  ASSERT_EQ(Set(k, L"zeta", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  ASSERT_EQ(Set(k, L"Eta", REG_SZ, TextBytes(L"seven")), ERROR_SUCCESS);

  std::vector<std::wstring> keys;
  for (DWORD i = 0;; ++i) {
    wchar_t name[32];
    // Set anew in each round, because the call uses it both ways: the capacity in characters going
    // in, the name's length without terminator coming out.
    DWORD cch = 32;
    FILETIME ft{};
    const LONG rc = RegEnumKeyExW(k, i, name, &cch, nullptr, nullptr, nullptr, &ft);
    // This code alone ends the loop; another error fails the test instead of passing as a short
    // list.
    if (rc == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(rc, ERROR_SUCCESS);
    EXPECT_EQ(cch, std::wcslen(name));
    EXPECT_NE(ft.dwHighDateTime, 0u);  // the file's time
    keys.emplace_back(name);
  }
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"Alpha", L"beta", L"gamma"}));
  wchar_t small[5];
  DWORD cch = 5;  // "Alpha" needs six with the terminator
  EXPECT_EQ(RegEnumKeyExW(k, 0, small, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  std::vector<std::wstring> values;
  for (DWORD i = 0;; ++i) {
    wchar_t name[32];
    DWORD cchName = 32;
    DWORD type = 0;
    DWORD size = 0;
    const LONG rc = RegEnumValueW(k, i, name, &cchName, nullptr, &type, nullptr, &size);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(rc, ERROR_SUCCESS);
    values.push_back(std::wstring(name) + L":" + std::to_wstring(type) + L":" +
                     std::to_wstring(size));
  }
  // Name, type and size: "Eta" is a REG_SZ (1) holding "seven", six wchar_t of four bytes, 24 in
  // all. zeta stays first although it sorts last, since values keep the order they were made in.
  EXPECT_EQ(values, (std::vector<std::wstring>{L"zeta:4:4", L"Eta:1:24"}));
  BYTE data[4];
  DWORD size = 4;
  wchar_t name[8];
  cch = 8;
  // Index 1 is Eta. Its name fits but its 24 bytes do not fit into 4, so the needed size is
  // reported with the error.
  EXPECT_EQ(RegEnumValueW(k, 1, name, &cch, nullptr, nullptr, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 24u);

  DWORD subkeys = 0, maxSub = 0, count = 0, maxName = 0, maxData = 0;
  ASSERT_EQ(RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, &subkeys, &maxSub, nullptr, &count,
                             &maxName, &maxData, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 3u);
  // The longest names are counted in characters without terminator, "Alpha" 5 and "zeta" 4; the
  // largest data is counted in bytes with it, 24.
  EXPECT_EQ(maxSub, 5u);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(maxName, 4u);
  EXPECT_EQ(maxData, 24u);

  // The application folders show as keys of the company, the companies as keys of Software.
  Create(L"Software\\Test\\Other");
  Create(L"Software\\Second\\App");
  HKEY company = Open(L"Software\\Test");
  ASSERT_NE(company, nullptr);
  ASSERT_EQ(RegQueryInfoKeyW(company, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &count,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 2u);
  HKEY software = Open(L"Software");
  ASSERT_NE(software, nullptr);
  keys.clear();
  for (DWORD i = 0;; ++i) {
    wchar_t buf[32];
    DWORD n = 32;
    if (RegEnumKeyExW(software, i, buf, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    keys.emplace_back(buf);
  }
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"Second", L"Test"}));
}

TEST_F(Registry, DeletesValuesAndLeafKeysOnly) {
  HKEY app = Create(L"Software\\Test\\App");
  HKEY section = Create(L"Software\\Test\\App\\Section");
  Create(L"Software\\Test\\App\\Section\\Leaf");
  ASSERT_EQ(Set(section, L"v", REG_DWORD, Bytes{7, 0, 0, 0}), ERROR_SUCCESS);

  // The value was stored as "v": deleting ignores case too.
  EXPECT_EQ(RegDeleteValueW(section, L"V"), ERROR_SUCCESS);
  EXPECT_EQ(Query(section, L"v").rc, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueW(section, L"v"), ERROR_FILE_NOT_FOUND);

  // A key with subkeys is refused, so a tree has to be taken down from its leaves upwards, as the
  // next calls do.
  EXPECT_EQ(RegDeleteKeyW(app, L"Section"), ERROR_ACCESS_DENIED);  // it has a subkey
  EXPECT_EQ(RegDeleteKeyW(app, L"Section\\Leaf"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(app, L"Section\\Leaf"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(app, L"Section"), ERROR_SUCCESS);
  LONG rc = 0;
  EXPECT_EQ(Open(L"Software\\Test\\App\\Section", HKEY_CURRENT_USER, KEY_READ, &rc), nullptr);
  EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
  // A handle to a deleted key answers as Windows does.
  EXPECT_EQ(Set(section, L"v", REG_DWORD, Bytes{7, 0, 0, 0}), ERROR_KEY_DELETED);
  EXPECT_EQ(Query(section, L"v").rc, ERROR_KEY_DELETED);

  // The application's key is its file.
  EXPECT_TRUE(Exists(File("Test/App/settings.xml")));
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Test\\App"), ERROR_SUCCESS);
  // The folder goes with the file; left behind, it would still show as a key of the company.
  EXPECT_FALSE(Exists(File("Test/App")));
  // An empty path means the root key itself, which cannot be deleted.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L""), ERROR_ACCESS_DENIED);
}

TEST_F(Registry, KeyAndValueNamesIgnoreCaseAndKeepTheFirstSpelling) {
  HKEY k = Create(L"Software\\Quorel\\Kalm\\Äpfel");
  ASSERT_EQ(Set(k, L"Wert", REG_SZ, TextBytes(L"eins")), ERROR_SUCCESS);
  // Ä and ä differ as well, so the comparison has to fold letters outside ASCII.
  HKEY same = Open(L"SOFTWARE\\quorel\\KALM\\äPFEL", HKEY_CURRENT_USER, KEY_ALL_ACCESS);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(Text(Query(same, L"WERT")), L"eins");
  DWORD disposition = 0;
  HKEY again = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"software\\QUOREL\\kalm\\ÄPFEL", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &again, &disposition),
            ERROR_SUCCESS);
  open_.push_back(again);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  // Writes through the other spelling. This has to replace the one value and keep its name "Wert",
  // as the file shows below.
  ASSERT_EQ(Set(same, L"WERT", REG_SZ, TextBytes(L"zwei")), ERROR_SUCCESS);

  // Four spellings of the company have been used by now and must share a single folder, though the
  // file system itself tells case apart.
  EXPECT_EQ(Names(config_), std::vector<std::string>{"Quorel"});
  EXPECT_EQ(Names(File("Quorel")), std::vector<std::string>{"Kalm"});
  const std::string xml = ReadFile(File("Quorel/Kalm/settings.xml"));
  EXPECT_NE(xml.find(R"(<key name="Äpfel">)"), std::string::npos) << xml;
  EXPECT_NE(xml.find(R"(<value name="Wert" type="sz">zwei</value>)"), std::string::npos) << xml;
}

TEST_F(Registry, FilesAndFoldersArePrivate) {
  Create(L"Software\\Quorel\\Kalm\\Section");
  for (const std::string& folder : {config_, File("Quorel"), File("Quorel/Kalm")}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(ModeOf(folder), 0700u);
  }
  EXPECT_EQ(ModeOf(File("Quorel/Kalm/settings.xml")), 0600u);
  EXPECT_EQ(Names(File("Quorel/Kalm")), std::vector<std::string>{"settings.xml"});  // no temp left
}

TEST_F(Registry, ShortKeysLiveInTheCompanyOrTopFile) {
  HKEY software = Create(L"Software");
  HKEY company = Create(L"Software\\Quorel");
  HKEY other = Create(L"Environment");
  // A value on Software itself belongs to the top file, and so does a key outside Software such as
  // Environment; the company's value has a file of its own.
  ASSERT_EQ(Set(software, L"atTop", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  ASSERT_EQ(Set(company, L"atCompany", REG_DWORD, Bytes{2, 0, 0, 0}), ERROR_SUCCESS);
  ASSERT_EQ(Set(other, L"elsewhere", REG_DWORD, Bytes{3, 0, 0, 0}), ERROR_SUCCESS);
  const std::string top = ReadFile(File("settings.xml"));
  EXPECT_NE(top.find("atTop"), std::string::npos);
  EXPECT_NE(top.find("elsewhere"), std::string::npos);
  EXPECT_EQ(top.find("atCompany"), std::string::npos);
  EXPECT_NE(ReadFile(File("Quorel/settings.xml")).find("atCompany"), std::string::npos);
}

TEST_F(Registry, KeyNamesNeverLeaveTheStore) {
  // Taken literally, ".." as a company name would lead out of the config folder, and the slash in
  // "a/b" would make two folders out of one key.
  HKEY k = Create(L"Software\\..\\a/b\\.hidden");
  ASSERT_EQ(Set(k, L"v", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  EXPECT_EQ(Names(base_), std::vector<std::string>{"config"});
  // The leading dot and the slash are written as %2E and %2F, so each name is one plain folder.
  // The third name lies below the application and is an element in the file, where it needs no
  // such form.
  EXPECT_TRUE(Exists(File("%2E./a%2Fb/settings.xml")));
  HKEY back = Open(L"Software\\..\\A/B");
  ASSERT_NE(back, nullptr);
  wchar_t name[16];
  DWORD cch = 16;
  ASSERT_EQ(RegEnumKeyExW(back, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(name), L".hidden");
  HKEY software = Open(L"Software");
  cch = 16;
  ASSERT_EQ(RegEnumKeyExW(software, 0, name, &cch, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  // Enumeration has to turn the folder name back into the key name, or a caller could not open
  // what it was told.
  EXPECT_EQ(std::wstring(name), L"..");
}

TEST_F(Registry, ConfigFolderComesFromTheEnvironment) {
  struct Case {
    const char* kalm;
    const char* xdg;
    const char* home;
    const char* expectedFolder;  // below base_
  };
  // KALM_CONFIG_HOME wins over XDG_CONFIG_HOME, and that over .config in HOME. An empty variable
  // counts as unset, so the third row expects the xdg folder.
  const Case cases[] = {
      {"kalm", "xdg", "home", "kalm"},
      {nullptr, "xdg", "home", "xdg"},
      {"", "xdg", "home", "xdg"},
      {nullptr, nullptr, "home", "home/.config"},
  };
  const char* savedHome = std::getenv("HOME");
  // Copied, because the pointer from getenv may no longer hold the old value once setenv has
  // changed the variable.
  const std::string home = savedHome != nullptr ? savedHome : "";
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string xdg = savedXdg != nullptr ? savedXdg : "";
  // Null removes the variable and an empty string sets it empty, two different cases; other values
  // become a folder below base_.
  auto put = [&](const char* var, const char* v) {
    if (v == nullptr) {
      unsetenv(var);
    } else {
      setenv(var, *v == '\0' ? "" : (base_ + "/" + v).c_str(), 1);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedFolder);
    put("KALM_CONFIG_HOME", c.kalm);
    put("XDG_CONFIG_HOME", c.xdg);
    put("HOME", c.home);
    Create(L"Software\\Quorel\\Kalm");
    EXPECT_TRUE(Exists(base_ + "/" + c.expectedFolder + "/Quorel/Kalm/settings.xml"));
    // Two rows share the xdg folder. Without this delete the second would find the file of the
    // first and pass whatever its own call did.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Quorel\\Kalm");
  }
  setenv("HOME", home.c_str(), 1);
  if (savedXdg != nullptr) {
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  setenv("KALM_CONFIG_HOME", config_.c_str(), 1);
}

TEST_F(Registry, DamagedFileReadsEmptyIsKeptAndReportedOnce) {
  struct Case {
    const char* label;
    std::string bytes;
  };
  const std::string head = "<?xml version=\"1.0\"?>\n";
  // Well-formed and with the right version, so its depth of 129 nested keys is the one thing wrong
  // with it.
  const std::string deep = [] {
    std::string s = "<settings version=\"1\"><user>";
    for (int i = 0; i < 129; ++i) s += "<key name=\"k\">";
    for (int i = 0; i < 129; ++i) s += "</key>";
    return s + "</user></settings>";
  }();
  // Each row spoils one thing. 4294967296 is 2 to the power of 32, one more than a dword holds,
  // and "a" and "A" are the same value name as case is ignored. The file with entity declarations
  // is refused as a whole instead of being read with the entity left out.
  const Case cases[] = {
      {"not XML", "this is not xml <"},
      {"cut short", head + "<settings version=\"1\"><user><value name=\"a\" type=\"sz\">x"},
      {"other root", head + "<config/>"},
      {"newer format", head + "<settings version=\"2\"/>"},
      {"entity declarations", head +
                                  "<!DOCTYPE settings [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                  "<settings version=\"1\"><user><value name=\"a\" "
                                  "type=\"sz\">&x;</value></user></settings>"},
      {"bad number", head + "<settings version=\"1\"><user><value name=\"a\" "
                            "type=\"dword\">4294967296</value></user></settings>"},
      {"bad hex", head + "<settings version=\"1\"><user><value name=\"a\" "
                         "type=\"binary\">0g</value></user></settings>"},
      {"value twice", head + "<settings version=\"1\"><user><value name=\"a\" type=\"sz\"/><value "
                             "name=\"A\" type=\"sz\"/></user></settings>"},
      {"too deep", deep},
      {"invalid UTF-8",
       head + "<settings version=\"1\"><user><value name=\"\xff\" type=\"sz\"/></user></settings>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Removes the .broken copy of the previous row, which would otherwise push this row's copy to
    // the name .broken.2.
    std::system(("rm -rf '" + config_ + "'").c_str());
    ASSERT_EQ(system(("mkdir -p '" + File("Test/App") + "'").c_str()), 0);
    const std::string file = File("Test/App/settings.xml");
    WriteFile(file, c.bytes);

    ::testing::internal::CaptureStderr();
    LONG rc = 0;
    EXPECT_EQ(Open(L"Software\\Test\\App\\Section", HKEY_CURRENT_USER, KEY_READ, &rc), nullptr);
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
    // Opened a second time on purpose: by now the damage is known and must not be reported again.
    EXPECT_EQ(Open(L"Software\\Test\\App\\Section", HKEY_CURRENT_USER, KEY_READ, &rc), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(file + " is damaged"), std::string::npos) << said;
    EXPECT_NE(said.find("kept as " + file + ".broken"), std::string::npos) << said;
    // Searches on from just after the first hit; finding nothing means the word was printed once.
    EXPECT_EQ(said.find("damaged", said.find("damaged") + 1), std::string::npos)
        << "reported twice: " << said;
    EXPECT_EQ(ReadFile(file + ".broken"), c.bytes);

    // New settings start a new file; the damaged one stays.
    HKEY k = Create(L"Software\\Test\\App\\Section");
    ASSERT_EQ(Set(k, L"v", REG_SZ, TextBytes(L"new")), ERROR_SUCCESS);
    EXPECT_EQ(ReadFile(file + ".broken"), c.bytes);
    EXPECT_EQ(Text(Query(k, L"v")), L"new");
  }

  // A second damage does not overwrite the first one's copy.
  const std::string file = File("Test/App/settings.xml");
  // The store still holds the last row's .broken copy, since the clearing happens at the start of
  // a round, so this damage needs another name.
  WriteFile(file, "second damage");
  ::testing::internal::CaptureStderr();
  Open(L"Software\\Test\\App\\Section");
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadFile(file + ".broken"), cases[std::size(cases) - 1].bytes);
  EXPECT_EQ(ReadFile(file + ".broken.2"), "second damage");
}

TEST_F(Registry, OversizedFileIsDamaged) {
  ASSERT_EQ(system(("mkdir -p '" + File("Test/App") + "'").c_str()), 0);
  const std::string file = File("Test/App/settings.xml");
  std::string big =
      "<?xml version=\"1.0\"?><settings version=\"1\"><user><value name=\"a\" type=\"binary\">";
  // The digits alone make 16 MiB, and the tags around them take the file over the limit. They are
  // valid hex of even length, so the size is the only reason for refusal.
  big += std::string((16u << 20), '0');
  big += "</value></user></settings>";
  WriteFile(file, big);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Open(L"Software\\Test\\App"), nullptr);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("larger than 16 MiB"), std::string::npos) << said;
  EXPECT_TRUE(Exists(file + ".broken"));
}

TEST_F(Registry, UnreadableFileIsLeftAloneAndNeverOverwritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  HKEY k = Create(L"Software\\Test\\App");
  ASSERT_EQ(Set(k, L"v", REG_SZ, TextBytes(L"kept")), ERROR_SUCCESS);
  const std::string file = File("Test/App/settings.xml");
  const std::string before = ReadFile(file);
  WriteFile(file, before);  // as another process would: a new file, unknown to the cache
  ASSERT_EQ(chmod(file.c_str(), 0), 0);
  ::testing::internal::CaptureStderr();
  // An unreadable file reads as if it were empty, but a write is refused: it would replace
  // settings nobody could read with the new value alone.
  EXPECT_EQ(Query(k, L"v").rc, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Set(k, L"v", REG_SZ, TextBytes(L"lost?")), ERROR_BADDB);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(file + " cannot be read"), std::string::npos) << said;
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  EXPECT_EQ(ReadFile(file), before);
  // Unreadable is not damaged: the file may be fine, so it is not set aside and serves again once
  // its mode is restored.
  EXPECT_FALSE(Exists(file + ".broken"));
}

TEST_F(Registry, MachinePartIsReadOnly) {
  ASSERT_EQ(system(("mkdir -p '" + File("Quorel/Kalm") + "'").c_str()), 0);
  // Written by hand, since the registry calls refuse to create anything in the machine part.
  WriteFile(File("Quorel/Kalm/settings.xml"),
            "<?xml version=\"1.0\"?>\n<settings version=\"1\">\n"
            "  <machine><key name=\"Install\"><value name=\"Path\" "
            "type=\"sz\">/opt/kalm</value></key></machine>\n"
            "</settings>\n");
  // Opening with full rights succeeds; the refusal comes with each attempt to change something. A
  // program that asks for more than it needs can thus still read.
  HKEY lm = Open(L"SOFTWARE\\Quorel\\Kalm\\Install", HKEY_LOCAL_MACHINE, KEY_ALL_ACCESS);
  ASSERT_NE(lm, nullptr);
  EXPECT_EQ(Text(Query(lm, L"Path")), L"/opt/kalm");
  EXPECT_EQ(Set(lm, L"Path", REG_SZ, TextBytes(L"/elsewhere")), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueW(lm, L"Path"), ERROR_ACCESS_DENIED);
  HKEY made = nullptr;
  EXPECT_EQ(RegCreateKeyExW(lm, L"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &made, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quorel\\Kalm\\Install"),
            ERROR_ACCESS_DENIED);
  // The user's part is separate, and writing it keeps the machine part.
  LONG rc = 0;
  EXPECT_EQ(Open(L"Software\\Quorel\\Kalm\\Install", HKEY_CURRENT_USER, KEY_READ, &rc), nullptr);
  EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
  HKEY cu = Create(L"Software\\Quorel\\Kalm\\Install");
  ASSERT_EQ(Set(cu, L"Path", REG_SZ, TextBytes(L"/home/me/kalm")), ERROR_SUCCESS);
  EXPECT_EQ(Text(Query(lm, L"Path")), L"/opt/kalm");
  // Both parts share one file, so a write to the user's part has to carry the machine part over.
  EXPECT_NE(ReadFile(File("Quorel/Kalm/settings.xml")).find("/opt/kalm"), std::string::npos);
}

TEST_F(Registry, HandlesKeepTheRightsTheyWereOpenedWith) {
  Create(L"Software\\Test\\App");
  HKEY reader = Open(L"Software\\Test\\App", HKEY_CURRENT_USER, KEY_READ);
  HKEY writer = Open(L"Software\\Test\\App", HKEY_CURRENT_USER, KEY_WRITE);
  ASSERT_NE(reader, nullptr);
  ASSERT_NE(writer, nullptr);
  // The rights given at opening decide, not the key: the same write succeeds through the other
  // handle. KEY_WRITE in turn contains no right to query.
  EXPECT_EQ(Set(reader, L"v", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Set(writer, L"v", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  EXPECT_EQ(Query(writer, L"v").rc, ERROR_ACCESS_DENIED);
  EXPECT_EQ(Query(reader, L"v").rc, ERROR_SUCCESS);
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExW(reader, L"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            ERROR_ACCESS_DENIED);

  const auto bogus = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x12345));
  EXPECT_EQ(Query(bogus, L"v").rc, ERROR_INVALID_HANDLE);
  HKEY closing = Open(L"Software\\Test\\App");
  // Open has just appended this handle; it is taken out again so that TearDown does not close it a
  // further time.
  open_.pop_back();
  EXPECT_EQ(RegCloseKey(closing), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(closing), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, OtherProcessesSeeEachOthersWrites) {
  HKEY k = Create(L"Software\\Test\\App");
  ASSERT_EQ(Set(k, L"mine", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  // This read fills the parent's cache, so the count at the end also shows that the parent notices
  // the children's changes.
  EXPECT_EQ(Query(k, L"theirs").rc, ERROR_FILE_NOT_FOUND);  // cached now
  // Children change the same file at once; the folder lock keeps every change.
  constexpr int kChildren = 4;
  constexpr int kEach = 10;
  std::vector<pid_t> children;
  for (int c = 0; c < kChildren; ++c) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit in each case; returning would run the rest of the test and
    // its teardown a second time. Exit code 1 stands for a failed open and 2 for a failed write.
    if (pid == 0) {
      HKEY own = nullptr;
      if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Test\\App", 0, KEY_ALL_ACCESS, &own) !=
          ERROR_SUCCESS)
        _exit(1);
      for (int i = 0; i < kEach; ++i) {
        const std::wstring name = L"c" + std::to_wstring(c) + L"_" + std::to_wstring(i);
        if (Set(own, name.c_str(), REG_DWORD, Bytes{1, 0, 0, 0}) != ERROR_SUCCESS) _exit(2);
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  DWORD count = 0;
  ASSERT_EQ(RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  // 1 + 4 * 10 = 41. If two children read the same state and both wrote it back, one change would
  // be lost and the count would be lower.
  EXPECT_EQ(count, 1u + kChildren * kEach);
  EXPECT_EQ(Query(k, L"c3_9").rc, ERROR_SUCCESS);
}

// The settings writer under the fault loop: whichever call fails, the file holds the old or
// the new settings whole, the failure is answered, and what reads back matches the file.
TEST_F(Registry, FailingWritesKeepTheFileWhole) {
  HKEY k = Create(L"Software\\Test\\App");
  ASSERT_EQ(Set(k, L"v", REG_SZ, TextBytes(L"old")), ERROR_SUCCESS);
  const std::string file = File("Test/App/settings.xml");
  const std::string oldBytes = ReadFile(file);
  // Static, so that the lambdas below can use them without a capture.
  static int calls;
  static int failAt;
  kalm::win::SysCalls failing = kalm::win::RealSysCalls();
  // The four replacements share one counter, so failAt = n hits the nth call of a save whatever
  // kind it is; the others go through to the real functions.
  failing.open = [](const char* p, int f, mode_t m) {
    if (++calls == failAt) {
      errno = EIO;
      return -1;
    }
    return kalm::win::RealSysCalls().open(p, f, m);
  };
  failing.write = [](int fd, const void* d, size_t n) -> ssize_t {
    if (++calls == failAt) {
      errno = ENOSPC;
      return -1;
    }
    return kalm::win::RealSysCalls().write(fd, d, n);
  };
  failing.fsync = [](int fd) {
    if (++calls == failAt) {
      errno = EIO;
      return -1;
    }
    return kalm::win::RealSysCalls().fsync(fd);
  };
  failing.rename = [](const char* a, const char* b) {
    if (++calls == failAt) {
      errno = EACCES;
      return -1;
    }
    return kalm::win::RealSysCalls().rename(a, b);
  };
  // Round n lets call n fail. If a save makes 5 counted calls, rounds 1 to 5 fail and round 6 runs
  // through, which ends the loop; the number of calls need not be known here.
  for (failAt = 1;; ++failAt) {
    SCOPED_TRACE("failing call " + std::to_string(failAt));
    // Each round starts from the old settings again, as the failed round before may have left the
    // new ones in place.
    WriteFile(file, oldBytes);
    calls = 0;
    kalm::win::SetSysCalls(failing);
    const LONG rc = Set(k, L"v", REG_SZ, TextBytes(L"new"));
    // The real calls return before anything is checked, so the reads below are neither counted nor
    // made to fail.
    kalm::win::SetSysCalls(kalm::win::RealSysCalls());
    const std::string now = ReadFile(file);
    // After a failure, too, no temporary file may stay beside the settings.
    EXPECT_EQ(Names(File("Test/App")), std::vector<std::string>{"settings.xml"});
    const std::wstring seen = Text(Query(k, L"v"));
    // The counter did not reach failAt, so nothing failed in this round and the save has to have
    // worked.
    if (calls < failAt) {
      EXPECT_EQ(rc, ERROR_SUCCESS);
      EXPECT_EQ(seen, L"new");
      break;
    }
    EXPECT_NE(rc, ERROR_SUCCESS);
    // A call that fails after the new file has taken its place leaves the new settings there, so
    // an error code does not mean the old ones are still in force.
    const bool isOld = now == oldBytes;
    EXPECT_TRUE(isOld || now.find(">new<") != std::string::npos) << now;
    // The cache has to follow the file and not the return code; otherwise the program would work
    // with settings that are gone after a restart.
    EXPECT_EQ(seen, isOld ? L"old" : L"new");
  }
}

}  // namespace
