// The private temporary folder and the unscrambled copies of table files.
#include "model/tempdatei.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "windows.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Runs the byte scrambling, the private folder and the unscrambled copies against real files. The
// fixture points TMPDIR at a fresh folder below the working directory, so GetTempOrdner and
// CUnscrambledTempFile create their files there, and restores the variable afterwards. Sources are
// written in scrambled form with Schreib and Verschluesselt, and Lies reads the results back byte
// for byte.
std::string Lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Schreib(const fs::path& p, const std::string& inhalt) {
  // The temporary stream is closed at the end of the statement, so the content is on disk before
  // the tested code opens the file.
  std::ofstream(p, std::ios::binary) << inhalt;
}

std::string Verschluesselt(const std::string& klar) {
  std::string s = klar;
  // The cast to an unsigned byte comes first because char may be signed; bytes such as 0xff must
  // enter as 255.
  for (char& c : s) c = static_cast<char>(ScrambleByte(static_cast<std::uint8_t>(c)));
  return s;
}

// Every test works below its own TMPDIR in the test's folder.
class TempDatei : public testing::Test {
 protected:
  void SetUp() override {
    m_tmp = fs::current_path() / "tmp";
    // Clears what an aborted earlier run may have left behind.
    fs::remove_all(m_tmp);
    fs::create_directories(m_tmp);
    const char* alt = std::getenv("TMPDIR");
    // Copied at once, since the setenv below may invalidate the pointer from getenv. The flag
    // keeps an unset variable apart from an empty one.
    m_alt = alt ? alt : "";
    m_hatteAlt = alt != nullptr;
    setenv("TMPDIR", m_tmp.c_str(), 1);
  }
  void TearDown() override {
    if (m_hatteAlt) {
      setenv("TMPDIR", m_alt.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    fs::remove_all(m_tmp);
  }
  // The folder name carries the effective user id: for id 1000 it is kalm-1000 below TMPDIR.
  fs::path Privat() const { return m_tmp / ("kalm-" + std::to_string(geteuid())); }

  fs::path m_tmp;
  std::string m_alt;
  bool m_hatteAlt = false;
};

TEST(Verschluesselung, IstEineUmkehrbareTabelle) {
  bool gesehen[256] = {};
  for (int b = 0; b < 256; ++b) {
    const std::uint8_t s = ScrambleByte(static_cast<std::uint8_t>(b));
    // 256 inputs without a repeated output make the mapping one to one, which is what allows
    // UnscrambleByte to undo it.
    EXPECT_FALSE(gesehen[s]) << b;
    gesehen[s] = true;
    EXPECT_EQ(UnscrambleByte(s), b);
  }
  EXPECT_NE(ScrambleByte('A'), 'A');
}

TEST_F(TempDatei, OrdnerIstPrivat) {
  const CString ordner = GetTempOrdner();
  ASSERT_FALSE(ordner.IsEmpty());
  EXPECT_EQ(ordner.Right(1), CString(L"/"));
  // The path ends in a slash, so parent_path removes only that slash and yields the folder itself.
  EXPECT_EQ(fs::path(kalm::win::PosixPath(ordner.GetString())).parent_path(), Privat());
  struct stat st {};
  ASSERT_EQ(stat(Privat().c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: full access for the owner, none
  // for others.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(GetTempOrdner(), ordner);  // found again
}

TEST_F(TempDatei, FremderOderOffenerOrdnerWirdAbgelehnt) {
  fs::create_directories(m_tmp / "anderswo");
  fs::create_directory_symlink(m_tmp / "anderswo", Privat());  // planted link
  EXPECT_TRUE(GetTempOrdner().IsEmpty());
  // Removes the link itself, not the folder it points to, and so frees the name for the second
  // case.
  fs::remove(Privat());
  fs::create_directory(Privat());
  // Set explicitly, because the mode create_directory gives depends on the process umask.
  chmod(Privat().c_str(), 0755);  // readable by others
  EXPECT_TRUE(GetTempOrdner().IsEmpty());
}

TEST_F(TempDatei, CopyUnscrambledFile) {
  // The s suffix keeps the zero byte and what follows it; as a plain literal the text would end
  // there.
  const std::string klar = "Zeile 1;ä\r\nZeile 2\n\x00\xff"s;
  const fs::path quelle = m_tmp / "tabelle.quotabX";
  Schreib(quelle, Verschluesselt(klar));
  const fs::path ziel = m_tmp / "klar.txt";
  // Longer than the new content, so a target that was not truncated would show a leftover tail.
  Schreib(ziel, "alter, laengerer Inhalt der Datei");

  ASSERT_TRUE(CopyUnscrambledFile(CString(quelle.c_str()), CString(ziel.c_str())));
  EXPECT_EQ(Lies(ziel), klar);
  struct stat st {};
  ASSERT_EQ(stat(ziel.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  EXPECT_FALSE(CopyUnscrambledFile(CString((m_tmp / "fehlt").c_str()), CString(ziel.c_str())));
  EXPECT_EQ(Lies(ziel), klar);  // untouched on failure
  EXPECT_FALSE(CopyUnscrambledFile(CString(quelle.c_str()), CString((m_tmp / "kein/ordner/x").c_str())));
}

TEST_F(TempDatei, CopyUnscrambledFileFolgtKeinemGelegtenLink) {
  const fs::path opfer = m_tmp / "opfer.txt";
  Schreib(opfer, "bleibt");
  const fs::path ziel = m_tmp / "ziel.txt";
  fs::create_symlink(opfer, ziel);
  const fs::path quelle = m_tmp / "q";
  Schreib(quelle, Verschluesselt("neu"));
  ASSERT_TRUE(CopyUnscrambledFile(CString(quelle.c_str()), CString(ziel.c_str())));
  EXPECT_EQ(Lies(opfer), "bleibt");
  // The link is replaced by a regular file instead of being written through, which is why the file
  // it pointed to keeps its content.
  EXPECT_FALSE(fs::is_symlink(ziel));
  EXPECT_EQ(Lies(ziel), "neu");
}

TEST_F(TempDatei, KlartextkopieVerschwindetMitDemObjekt) {
  const fs::path quelle = m_tmp / "q";
  Schreib(quelle, Verschluesselt("Diagramm 1"));
  std::string pfad;
  {
    CUnscrambledTempFile datei;
    ASSERT_TRUE(datei.Create(CString(quelle.c_str())));
    // Saved as a separate string, because the path is still needed after the object is gone.
    pfad = kalm::win::PosixPath(datei.GetPath().GetString());
    EXPECT_EQ(fs::path(pfad).parent_path(), Privat());
    EXPECT_EQ(Lies(pfad), "Diagramm 1");
  }
  EXPECT_FALSE(fs::exists(pfad));

  CUnscrambledTempFile fehlt;
  EXPECT_FALSE(fehlt.Create(CString((m_tmp / "fehlt").c_str())));
  EXPECT_TRUE(fehlt.GetPath().IsEmpty());
  EXPECT_TRUE(fs::is_empty(Privat()));  // the exclusive file made for it is gone again
}

}  // namespace
