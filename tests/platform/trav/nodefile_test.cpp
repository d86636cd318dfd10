// The node file: round trips through a file, the broken files the reader refuses, and
// writes that fail part-way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "trav/nodefile.h"
#include "win/atomic_write.h"

namespace {

namespace fs = std::filesystem;

// KALM_TEST_SRC names the directory above "fixtures". Without it the path starts at the working
// directory, so "empty.dat" becomes "./fixtures/empty.dat".
std::string FixturePath(const std::string& name) {
  const char* src = std::getenv("KALM_TEST_SRC");
  return std::string(src ? src : ".") + "/fixtures/" + name;
}

// A file that cannot be opened gives an empty string and no failure, so callers compare the result
// with a text known not to be empty. Binary mode keeps every byte as stored.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Truncating matters where a file is reset between runs: a shorter text leaves no tail of the
// longer one. The stream closes on return, so the bytes are on file before the next step reads
// them.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The view carries the length with it, so a text that begins with NUL is not measured up to its
// first terminator and taken for an empty one.
CString Wide(const std::wstring& s) { return CString(std::wstring_view(s)); }

// Collects what the library reports, and keeps stderr quiet meanwhile.
class Messages {
 public:
  Messages() {
    // The lambda holds this object's address, so the object must stay where it is for as long as
    // its reporter is installed. The reporter it replaces is kept for the destructor.
    previous_ = kalm::trav::SetReporter([this](const CString& m) { lines_.push_back(m.ToUtf8()); });
    // A message from an earlier case would otherwise still be there when a test compares LastError
    // with the line it has just collected.
    kalm::trav::ClearLastError();
  }
  // Putting the former reporter back lets these objects be created once per loop pass, or nested,
  // without leaving a callback into a destroyed object.
  ~Messages() { kalm::trav::SetReporter(previous_); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // Answers an empty text when nothing was reported, so it can be streamed into any assertion,
  // including those that expect no message.
  std::string Last() const { return lines_.empty() ? std::string() : lines_.back(); }

 private:
  kalm::trav::Reporter previous_;
  std::vector<std::string> lines_;
};

// Equal trees, or the path of the first difference.
std::string Difference(const CProNodeBase& a, const CProNodeBase& b, const std::string& path = "") {
  // The walk is depth first and compares a node before its children. The path grows by one name
  // per level, so a fault reads like "/Kalm/Namen: child count differs"; an empty result means the
  // trees are equal.
  const std::string here = path + "/" + a.GetName().ToUtf8();
  if (a.GetName() != b.GetName()) return here + ": name differs";
  // The counts are compared before the loop, which makes each index below valid in both trees. The
  // same holds for the children further down.
  if (a.GetAttributCount() != b.GetAttributCount()) return here + ": attribute count differs";
  for (int i = 0; i < a.GetAttributCount(); ++i) {
    if (a.GetAttribut(i)->GetName() != b.GetAttribut(i)->GetName())
      return here + ": name of attribute " + std::to_string(i) + " differs";
    if (a.GetAttribut(i)->GetValue() != b.GetAttribut(i)->GetValue())
      return here + ": value of attribute " + std::to_string(i) + " differs";
  }
  if (a.GetChildCount() != b.GetChildCount()) return here + ": child count differs";
  for (int i = 0; i < a.GetChildCount(); ++i) {
    // The first difference found below ends the walk and is passed up unchanged, since it already
    // holds its full path.
    std::string d = Difference(*a.GetChild(i), *b.GetChild(i), here);
    if (!d.empty()) return d;
  }
  return {};
}

class NodeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test works in a directory named after itself, so tests run side by side in separate
    // processes do not touch each other's files.
    dir_ = fs::current_path() / ("nodefile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run left. Tests that count the files in the directory or expect a
    // path to be missing depend on this.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // An empty name gives the directory with a trailing separator. One test appends a relative path
  // to that, another uses it to pass a directory where a file is expected.
  CString PathOf(const std::string& name) const { return CString::FromUtf8((dir_ / name).string()); }
  fs::path dir_;
};

// Every kind of text the module may store, in names and values alike.
std::unique_ptr<CProNodeBase> AwkwardTree() {
  // The last entries need a wchar_t of 32 bits: lone surrogates, the two noncharacters at the end
  // of the first plane, and values past U+10FFFF. None of these can stand in an XML file as they
  // are, so the round trip holds only if the writer escapes them and the reader undoes it.
  const std::wstring texts[] = {
      L"",
      L"   leading and trailing   ",
      L"Gebäude; \"Größe\" & <Übergabe> ]]>",
      L"C:\\Daten\\Kalm\\",
      L"eins\r\nzwei\n\tdrei\r",
      L"\U0001F600 outside the BMP",
      L"controls \x01\x08\x0b\x0c\x1f end",
      std::wstring(1, L'\0') + L"NUL first",
      std::wstring(L"surrogate ") + wchar_t(0xD800) + wchar_t(0xDFFF) + L" U+FFFE " + wchar_t(0xFFFE) + wchar_t(0xFFFF),
      std::wstring(L"beyond Unicode ") + wchar_t(0x110000) + wchar_t(-1),
      L"escaped \\u{41} looks like an escape",
      L"&#38; &amp; &#13;",
  };
  auto root = std::make_unique<CProNodeBase>(L"Kalm");
  root->AddAttribut(new CProNodeAttribut(L"DataVersion", L"5;"));
  CProNodeBase* names = root->AddChild(new CProNodeBase(L"Namen"));
  CProNodeBase* values = root->AddChild(new CProNodeBase(L"Werte"));
  // Each text goes through four places: a node name, an attribute name, a plain attribute value,
  // and one field of a value made up of several. A fault in only one of these paths still shows.
  for (const std::wstring& t : texts) {
    names->AddChild(new CProNodeBase(Wide(t)))->AddAttribut(new CProNodeAttribut(Wide(t), Wide(t)));
    CProNodeAttribut* a = values->AddAttribut(new CProNodeAttribut(L"Data"));
    // A value made of fields is built between the reset and the flush, one setSubString call per
    // field. The number after the text puts a second field behind it, so the text's own semicolons
    // and backslashes meet real separators.
    a->setSubStringReset();
    a->setSubString(Wide(t));
    a->setSubString(-0.0);
    a->setSubStringFlush();
  }
  // Repeated names and an empty node, deep enough to matter.
  CProNodeBase* deep = root->AddChild(new CProNodeBase(L"GRP"));
  // Together with the node above this makes a chain of eleven nodes of one name, well inside the
  // reader's 64 levels. The sibling added afterwards repeats the name directly under the root.
  for (int i = 0; i < 10; ++i) deep = deep->AddChild(new CProNodeBase(L"GRP"));
  root->AddChild(new CProNodeBase(L"GRP"));
  return root;
}

TEST_F(NodeFileTest, TreeRoundTripsThroughAFile) {
  Messages messages;
  const std::unique_ptr<CProNodeBase> tree = AwkwardTree();
  ASSERT_TRUE(tree->WriteToFile(PathOf("tree.kalm"), false, true)) << messages.Last();
  const std::unique_ptr<CProNodeBase> back(CProNodeBase::ReadFromFile(PathOf("tree.kalm"), true));
  ASSERT_NE(back, nullptr) << messages.Last();
  EXPECT_EQ(Difference(*tree, *back), "");
  // Success must also be silent: a message for a tree that was read correctly would reach the user
  // as a false alarm.
  EXPECT_TRUE(messages.Lines().empty()) << messages.Last();

  // Writing what was read gives the same bytes again.
  std::string first, second;
  ASSERT_TRUE(kalm::trav::WriteNodeTree(*tree, first));
  ASSERT_TRUE(kalm::trav::WriteNodeTree(*back, second));
  EXPECT_EQ(first, second);
}

TEST_F(NodeFileTest, PathsWithBackslashes) {
  Messages messages;
  fs::create_directories(dir_ / "User-Standards");
  CProNodeBase tree(L"Kosten");
  // PathOf("") ends in a separator, so the result mixes forward slashes with one backslash, as a
  // path from the module can.
  const CString path = PathOf("") + L"User-Standards\\Kosten.dat";
  ASSERT_TRUE(tree.WriteToFile(path, false, true)) << messages.Last();
  // On this platform a backslash is an ordinary character of a file name. This check shows it was
  // taken as a folder separator and did not end up in the name of a single file.
  EXPECT_TRUE(fs::exists(dir_ / "User-Standards" / "Kosten.dat"));
  std::unique_ptr<CProNodeBase> back(CProNodeBase::ReadFromFile(path, false));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetName(), L"Kosten");
}

// Pinned from our own output: guards the documented file form (docs/file-format.md)
// against unnoticed change, it proves nothing else.
TEST_F(NodeFileTest, FileFormAsDocumented) {
  CProNodeBase root(L"Kosten");
  CProNodeAttribut* version = root.AddAttribut(new CProNodeAttribut(L"DATAVERSION"));
  version->setSubStringReset();
  // Each field is closed by a semicolon, the last one too, so the single number 1 is stored as
  // "1;".
  version->setSubString(1);
  version->setSubStringFlush();
  CProNodeBase* table = root.AddChild(new CProNodeBase(L"Brennstoffkosten"));
  CProNodeAttribut* data = table->AddAttribut(new CProNodeAttribut(L"Data"));
  data->setSubStringReset();
  // The semicolon inside the text gets a backslash when the field is added, which keeps it apart
  // from the one that ends the field: "Heizöl; leicht" and 10.08 become "Heizöl\; leicht;10.08;".
  data->setSubString(CString(L"Heizöl; leicht"));
  data->setSubString(10.08);
  data->setSubStringFlush();
  table->AddAttribut(new CProNodeAttribut(L"Bell\a", L"a\tb"));
  std::string bytes;
  ASSERT_TRUE(kalm::trav::WriteNodeTree(root, bytes));
  EXPECT_EQ(bytes,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ProNodeFile version=\"1\">\n"
            " <node name=\"Kosten\">\n"
            "  <attr name=\"DATAVERSION\">1;</attr>\n"
            "  <node name=\"Brennstoffkosten\">\n"
            "   <attr name=\"Data\">Heiz\xc3\xb6l\\; leicht;10.08;</attr>\n"
            "   <attr name=\"Bell\\u{7}\" esc=\"1\">a\tb</attr>\n"
            "  </node>\n"
            " </node>\n"
            "</ProNodeFile>\n");
}

// Pairs a fixture with a fragment of its message. Only a fragment is compared, because the rest
// holds the path and, for some faults, more of the parser's own words.
struct BrokenFile {
  const char* fixture;
  const char* message;  // a part of the refusal that names the rule broken
};

TEST_F(NodeFileTest, BrokenFilesAreRefusedWithAMessage) {
  const BrokenFile cases[] = {
      {"not_xml.dat", "not XML: the file does not start with '<'"},
      {"empty.dat", "the file is empty"},
      {"truncated.dat", "not well-formed XML"},
      // Cut before the root element's start tag ends: the parser's own word was
      // "Extra content at the end of the document" for the first, and a fault of the
      // declaration or of the attribute for the others.
      {"cut_to_one_byte.dat", "the file ends before its first element"},
      {"cut_in_the_declaration.dat", "the file ends before its first element"},
      {"cut_in_the_first_tag.dat", "the file ends before its first element"},
      {"wrong_root.dat", "line 2: not a node file: the root element is <project>, expected <ProNodeFile>"},
      {"wrong_version.dat", "format version \"2\" is not supported (this program reads version 1)"},
      {"no_version.dat", "<ProNodeFile> carries no format version"},
      // Billion laughs: refused at the declaration, nothing is expanded.
      {"entity_expansion.dat", "line 2: a document type declaration is not allowed"},
      {"external_entity.dat", "a document type declaration is not allowed"},
      {"undeclared_entity.dat", "Entity 'nbsp' not defined"},
      {"too_deep.dat", "nested deeper than 64 levels"},
      {"two_roots.dat", "line 4: a second root node: a node file holds one tree"},
      {"no_node.dat", "the file holds no node"},
      {"unknown_element.dat", "line 4: unexpected element <child> in node \"Kosten\""},
      {"element_in_value.dat", "<b> inside the value of attribute \"Data\""},
      {"text_in_node.dat", "text in node \"Kosten\" outside an attribute value"},
      {"attr_without_name.dat", "<attr> without a name"},
      {"bad_escape.dat", "node \"Kosten\", attribute \"Data\": bad escape \"\\qb;\""},
      {"bad_esc_flag.dat", "<node>: esc=\"yes\" (only \"1\" is written)"},
      {"unknown_xml_attribute.dat", "<ProNodeFile>: unknown attribute \"mode\""},
      {"namespaced.dat", "namespaces are not part of a node file"},
      {"control_char_reference.dat", "not well-formed XML: xmlParseCharRef: invalid xmlChar value 1"},
      {"invalid_utf8.dat", "not well-formed XML"},
      {"no_such_file.dat", "cannot open: No such file or directory"},
  };
  for (const BrokenFile& c : cases) {
    SCOPED_TRACE(c.fixture);
    // Created anew for each case, so the count of messages and the last error belong to this file
    // alone.
    Messages messages;
    const CString path = CString::FromUtf8(FixturePath(c.fixture));
    std::unique_ptr<CProNodeBase> tree(CProNodeBase::ReadFromFile(path, true));
    EXPECT_EQ(tree, nullptr);
    // One refusal gives one message, even where the parser finds several faults in a row. The test
    // stops here otherwise, since the next line takes the first element.
    ASSERT_EQ(messages.Lines().size(), 1u);
    const std::string& m = messages.Lines()[0];
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the prefix.
    EXPECT_EQ(m.rfind("Node file \"" + path.ToUtf8() + "\" refused: ", 0), 0u) << m;
    EXPECT_NE(m.find(c.message), std::string::npos) << m;
    EXPECT_EQ(kalm::trav::LastError().ToUtf8(), m);
  }
}

// The bounds are those of NodeFileLimits; a small file shows each with small limits.
TEST_F(NodeFileTest, BoundsOfTheReader) {
  // The bounds below are fitted to this fixture: three attributes and three children at the root,
  // one level of nesting, a longest value of 16 characters and a longest name of 6.
  const std::string bytes = ReadBytes(FixturePath("small_valid.dat"));
  struct Case {
    const char* what;
    kalm::trav::NodeFileLimits limits;
    const char* message;  // null: read
  };
  // Starts from the default limits and changes only what the case names, so a refusal can come
  // from that one bound alone.
  auto limits = [](auto change) {
    kalm::trav::NodeFileLimits l;
    change(l);
    return l;
  };
  const Case cases[] = {
      {"defaults", {}, nullptr},
      {"exactly at every bound", limits([&](auto& l) {
         // All bounds are inclusive: a file that meets each of them exactly is read, and the cases
         // below lower one of them by one to get a refusal.
         l.maxFileBytes = bytes.size();
         // The root counts as depth 0, so a tree with one layer of children needs a depth of 1.
         // With 0, the first child "Kosten/A" is already refused.
         l.maxDepth = 1;
         l.maxAttributes = 3;
         l.maxChildren = 3;
         l.maxTextLength = 16;
         l.maxNameLength = 6;
       }),
       nullptr},
      {"file", limits([&](auto& l) { l.maxFileBytes = bytes.size() - 1; }), "larger than"},
      {"depth", limits([](auto& l) { l.maxDepth = 0; }), "node \"Kosten/A\": nested deeper than 0 levels"},
      {"attributes", limits([](auto& l) { l.maxAttributes = 2; }), "line 6: node \"Kosten\": more than 2 attributes"},
      {"children", limits([](auto& l) { l.maxChildren = 2; }), "line 9: node \"Kosten\": more than 2 children"},
      {"value", limits([](auto& l) { l.maxTextLength = 15; }), "attribute \"Data\": value longer than 15 characters"},
      {"name", limits([](auto& l) { l.maxNameLength = 5; }), "<node>: name longer than 5 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages messages;
    // Reads from memory; the second argument serves as the file's name in messages.
    std::unique_ptr<CProNodeBase> tree(kalm::trav::ReadNodeTree(bytes, L"small_valid.dat", c.limits));
    if (!c.message) {
      ASSERT_NE(tree, nullptr) << messages.Last();
      EXPECT_EQ(tree->GetAttributCount(), 3);
      EXPECT_EQ(tree->GetChildCount(), 3);
    } else {
      EXPECT_EQ(tree, nullptr);
      EXPECT_NE(messages.Last().find(c.message), std::string::npos) << messages.Last();
    }
  }
}

TEST_F(NodeFileTest, FileLargerThanTheCapIsNotRead) {
  Messages messages;
  const std::string bytes = ReadBytes(FixturePath("small_valid.dat"));
  WriteBytes(dir_ / "big.dat", bytes);
  kalm::trav::NodeFileLimits limits;
  // Below the size of the fixture, which the reader accepts under the default limits, so the cap
  // is the only reason for the refusal.
  limits.maxFileBytes = 100;
  EXPECT_EQ(kalm::trav::ReadNodeFile(PathOf("big.dat"), limits), nullptr);
  EXPECT_NE(messages.Last().find("larger than 100 bytes"), std::string::npos) << messages.Last();
}

// libxml2 stops at 10 MB of input it has to look ahead over, which a reader fed in one
// piece runs into; a large project file must still read.
TEST_F(NodeFileTest, FileLargerThanTenMegabytesIsRead) {
  Messages messages;
  CProNodeBase root(L"Projekt");
  // Three values of 3,900,000 one-byte characters make 11.7 million bytes of text. The third
  // starts near 7.8 million and runs across the 10 MB mark, which is why its content is compared
  // in full below.
  const CString big(L'x', 3900000);
  for (int i = 0; i < 3; ++i) root.AddAttribut(new CProNodeAttribut(L"Data", big));
  ASSERT_TRUE(root.WriteToFile(PathOf("big.kalm"), false, true)) << messages.Last();
  // Checks the premise: 11 x 1,048,576 is 11,534,336 bytes. A smaller file would pass without
  // touching the parser's limit.
  ASSERT_GT(fs::file_size(dir_ / "big.kalm"), 11u << 20);
  std::unique_ptr<CProNodeBase> back(CProNodeBase::ReadFromFile(PathOf("big.kalm"), false));
  ASSERT_NE(back, nullptr) << messages.Last();
  EXPECT_EQ(back->GetAttributCount(), 3);
  EXPECT_EQ(back->GetAttribut(2)->GetValue(), big);
}

TEST_F(NodeFileTest, NotARegularFile) {
  Messages messages;
  // Opening a FIFO for reading normally waits until a writer comes, and none does here. Should the
  // reader lose its check, this test may hang where one would expect a failure.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(CProNodeBase::ReadFromFile(PathOf("fifo"), false), nullptr);
  EXPECT_NE(messages.Last().find("not a regular file"), std::string::npos) << messages.Last();
  // An empty name gives the test's own directory, the second kind of path that is no regular file.
  EXPECT_EQ(CProNodeBase::ReadFromFile(PathOf(""), false), nullptr);
  EXPECT_NE(messages.Last().find("not a regular file"), std::string::npos) << messages.Last();
}

// The writer refuses a tree its reader would refuse, so no save makes a file that cannot
// be opened again; the old file stays.
TEST_F(NodeFileTest, TreeBeyondTheBoundsIsNotWritten) {
  Messages messages;
  WriteBytes(dir_ / "deep.kalm", "old");
  CProNodeBase root(L"n0");
  CProNodeBase* n = &root;
  // The root is at depth 0, so the 65th node of the chain is at depth 65, one more than the
  // default limit allows.
  for (int i = 1; i <= 65; ++i) n = n->AddChild(new CProNodeBase(L"n"));
  EXPECT_FALSE(root.WriteToFile(PathOf("deep.kalm"), false, true));
  EXPECT_NE(messages.Last().find("nested deeper than 64 levels"), std::string::npos) << messages.Last();
  // The old content shows that the refusal came before the target was replaced.
  EXPECT_EQ(ReadBytes(dir_ / "deep.kalm"), "old");
}

TEST_F(NodeFileTest, WriteIntoAMissingFolderFails) {
  Messages messages;
  CProNodeBase root(L"Kosten");
  EXPECT_FALSE(root.WriteToFile(PathOf("no/such/folder/Kosten.dat"), false, true));
  EXPECT_NE(messages.Last().find("not written"), std::string::npos) << messages.Last();
  // The message has to name the file as well as the failure, since the caller passes it on as it
  // is.
  EXPECT_NE(messages.Last().find("Kosten.dat"), std::string::npos) << messages.Last();
}

// Fails the n-th system call of a write, for n = 1, 2, ... until a write meets no fault.
// Each time the file holds the old bytes or the new ones, never anything else, no
// temporary file stays, and only the write that met no fault answers true.
namespace fault {
// One counter runs over all kinds of calls in a write, so g_failAt picks a position in the whole
// sequence, not the n-th call of one kind.
int g_calls = 0;
int g_failAt = 0;
bool Hit(int err) {
  // Exactly one call fails. With g_failAt at 3 the first two calls pass, the third fails and the
  // fourth passes again, so the writer's clean-up after a fault runs on working calls.
  if (++g_calls != g_failAt) return false;
  errno = err;
  return true;
}
int Open(const char* p, int f, mode_t m) { return Hit(EIO) ? -1 : kalm::win::RealSysCalls().open(p, f, m); }
ssize_t Write(int fd, const void* d, size_t n) { return Hit(ENOSPC) ? -1 : kalm::win::RealSysCalls().write(fd, d, n); }
int Fsync(int fd) { return Hit(EIO) ? -1 : kalm::win::RealSysCalls().fsync(fd); }
// The writer does not check the close of the folder it flushed, so that one is not failed.
int Close(int fd) {
  struct stat info {};
  // The kind of descriptor has to be asked before the close, as it is no longer valid afterwards.
  const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  // The real close is made even when a failure is reported, so no descriptor is lost over the many
  // passes.
  const int r = kalm::win::RealSysCalls().close(fd);
  // A folder skips Hit altogether and is not counted either. Otherwise there would be a pass with
  // a fault that the writer rightly answers with true.
  return !folder && Hit(EIO) ? -1 : r;
}
int Rename(const char* a, const char* b) { return Hit(EXDEV) ? -1 : kalm::win::RealSysCalls().rename(a, b); }
}  // namespace fault

TEST_F(NodeFileTest, FailingWriteLeavesOldOrNewFile) {
  const std::unique_ptr<CProNodeBase> old = AwkwardTree();
  CProNodeBase fresh(L"Kosten");
  fresh.AddAttribut(new CProNodeAttribut(L"Kommentar", L"neu"));
  std::string oldBytes, newBytes;
  ASSERT_TRUE(kalm::trav::WriteNodeTree(*old, oldBytes));
  ASSERT_TRUE(kalm::trav::WriteNodeTree(fresh, newBytes));

  const kalm::win::SysCalls saved = kalm::win::CurrentSysCalls();
  kalm::win::SysCalls faulty = kalm::win::RealSysCalls();
  faulty.open = fault::Open;
  faulty.write = fault::Write;
  faulty.fsync = fault::Fsync;
  faulty.close = fault::Close;
  faulty.rename = fault::Rename;
  bool sawSuccess = false;
  // 50 is only a stop against an endless loop; the loop is meant to end with the first write that
  // meets no fault.
  for (fault::g_failAt = 1; !sawSuccess && fault::g_failAt < 50; ++fault::g_failAt) {
    SCOPED_TRACE("failing call " + std::to_string(fault::g_failAt));
    // Puts the old content back before each pass, while the unaltered calls are still installed.
    WriteBytes(dir_ / "Kosten.dat", oldBytes);
    Messages messages;
    fault::g_calls = 0;
    kalm::win::SetSysCalls(faulty);
    const bool written = fresh.WriteToFile(PathOf("Kosten.dat"), false, true);
    // The calls are restored before anything is checked, so neither the checks nor later tests run
    // on the faulty set.
    kalm::win::SetSysCalls(saved);
    // If the write made fewer calls than g_failAt, no fault was met: were there six calls, the
    // seventh pass would be the first clean one.
    const bool hit = fault::g_calls >= fault::g_failAt;

    const std::string now = ReadBytes(dir_ / "Kosten.dat");
    EXPECT_TRUE(now == oldBytes || now == newBytes);
    // A write that met a fault must answer false even if the file already holds the new bytes, as
    // can happen when a step after the rename fails.
    EXPECT_EQ(written, !hit);
    if (hit) {
      EXPECT_EQ(messages.Lines().size(), 1u);
      EXPECT_NE(messages.Last().find("Kosten.dat\" not written: "), std::string::npos) << messages.Last();
    }
    int files = 0;
    // Adds one for each regular file; the target alone makes 1.
    for (const auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "a temporary file was left";
    sawSuccess = written;
  }
  // Without this the test could reach the stop at 50 and pass without ever having seen a complete
  // write.
  EXPECT_TRUE(sawSuccess);
  std::unique_ptr<CProNodeBase> back(CProNodeBase::ReadFromFile(PathOf("Kosten.dat"), false));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Difference(fresh, *back), "");
}

TEST_F(NodeFileTest, ReporterDefaultsToStderr) {
  ::testing::internal::CaptureStderr();
  // A null reporter selects the built-in one, which writes to stderr with a line end added. The
  // former reporter is put back before the checks.
  const kalm::trav::Reporter previous = kalm::trav::SetReporter(nullptr);
  std::unique_ptr<CProNodeBase> tree(kalm::trav::ReadNodeTree("<x/>", L"mem.dat"));
  kalm::trav::SetReporter(previous);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(tree, nullptr);
  EXPECT_EQ(err, "Node file \"mem.dat\" refused: line 1: not a node file: the root element is <x>, expected "
                 "<ProNodeFile>\n");
}

}  // namespace
