// The fuel-cost file and InitBrennstoffkosten: the default table written and read back,
// records under any attribute name, and a damaged user file that is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TravV1.h"
#include "frame/brennstoffkosten_datei.h"
#include "frame/projekt_item.h"
#include "mfc/msgbox.h"

namespace {

namespace fs = std::filesystem;

// Runs InitBrennstoffkosten against a missing, an empty, a damaged and an unwritable cost file. In
// each case the project item ends up with 15 records, so the return value, the recorded message
// boxes and the bytes on disk tell the cases apart. The fixture points KALM_ROOT at a folder of
// its own before any item is initialised and sets it back afterwards. The message list outlives a
// single test, so it is cleared before messages are counted.
class BrennstoffkostenTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::mfc::ClearMessageBoxes();
    // A root of our own: the tests' default root is the source tree's data folder.
    root_ = fs::path(testing::TempDir()) / "kosten_root";
    // Clears what an aborted earlier run may have left, since several tests depend on the file not
    // being there at the start.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Kalm" / "User-Standards");
    // The value is copied into a string because the pointer from getenv may become invalid once
    // setenv changes the variable. An unset variable is kept as empty text, as a std::string must
    // not be built from null.
    alterRoot_ = std::getenv("KALM_ROOT") != nullptr ? std::getenv("KALM_ROOT") : "";
    setenv("KALM_ROOT", (root_.string() + "/").c_str(), 1);
    datei_ = root_ / "Kalm" / "User-Standards" / "Kosten.dat";
  }
  void TearDown() override {
    setenv("KALM_ROOT", alterRoot_.c_str(), 1);
    fs::remove_all(root_);
  }

  static std::string Inhalt(const fs::path& p) {
    // Binary mode keeps line ends untouched, so two results can be compared byte for byte. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // A "Kosten" tree whose "Brennstoffkosten" node holds the given attributes.
  void SchreibeBaum(const std::vector<std::pair<CString, CString>>& attribute) {
    CProNodeBase wurzel(L"Kosten");
    CProNodeBase* kosten = wurzel.AddChild(new CProNodeBase(L"Brennstoffkosten"));
    // The attributes are added in the order given; tests that index into the table read back rely
    // on it.
    for (const auto& [name, wert] : attribute) kosten->AddAttribut(new CProNodeAttribut(name, wert));
    ASSERT_TRUE(wurzel.WriteToFile(CString(datei_.string().c_str())));
  }

  fs::path root_, datei_;
  std::string alterRoot_;
};

TEST_F(BrennstoffkostenTest, FehlendeDateiWirdMitDenVorgabenAngelegtUndGelesen) {
  CKalmProjektItem erstes;
  EXPECT_TRUE(erstes.InitBrennstoffkosten());
  // Fatal, because the lines below index up to record 14.
  ASSERT_EQ(erstes.m_Brennstoffkosten.GetSize(), 15);
  EXPECT_EQ(erstes.m_Brennstoffkosten[0]->Name, CString(L"leichtes Heizöl EL"));
  EXPECT_EQ(erstes.m_Brennstoffkosten[0]->Preis, 0.57);
  EXPECT_EQ(erstes.m_Brennstoffkosten[14]->Name, CString(L"Elektro"));
  EXPECT_EQ(erstes.m_Brennstoffkosten[14]->PreisKWh, 0.17);
  // Index is a value of the record and not its position: the record at position 14 carries 12.
  EXPECT_EQ(erstes.m_Brennstoffkosten[14]->Index, 12);
  ASSERT_TRUE(fs::exists(datei_));
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_NE(kalm::mfc::MessageBoxes()[0].text.Find(L"Die Datei wird daher neu angelegt"), -1);

  // Read back: the same records in the same order, no message.
  kalm::mfc::ClearMessageBoxes();
  // Changes one price away from what the first item loaded, so that the comparison below shows the
  // values come from the file. With an unchanged table, a fall back to the defaults would look the
  // same.
  erstes.m_Brennstoffkosten[2]->Preis = 0.61;
  ASSERT_TRUE(WriteBrennstoffkostenFile(CString(datei_.string().c_str()), erstes.m_Brennstoffkosten));
  CKalmProjektItem zweites;
  EXPECT_TRUE(zweites.InitBrennstoffkosten());
  ASSERT_EQ(zweites.m_Brennstoffkosten.GetSize(), 15);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    const Brennstoffkosten& a = *erstes.m_Brennstoffkosten[i];
    const Brennstoffkosten& b = *zweites.m_Brennstoffkosten[i];
    EXPECT_EQ(a.Name, b.Name);
    // The numbers are compared exactly, so writing and reading must not lose digits of these
    // values.
    EXPECT_EQ(a.Heizwert, b.Heizwert);
    EXPECT_EQ(a.Einheit, b.Einheit);
    EXPECT_EQ(a.Preis, b.Preis);
    EXPECT_EQ(a.PreisEinheit, b.PreisEinheit);
    EXPECT_EQ(a.PreisKWh, b.PreisKWh);
    EXPECT_EQ(a.Index, b.Index);
  }
  EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());
}

// A user's file that cannot be read is never overwritten.
TEST_F(BrennstoffkostenTest, BeschaedigteDateiBleibtErhalten) {
  // A tree without the "Brennstoffkosten" node, as another program might leave it.
  {
    CProNodeBase fremd(L"Kosten");
    fremd.AddChild(new CProNodeBase(L"Preise"));
    ASSERT_TRUE(fremd.WriteToFile(CString(datei_.string().c_str())));
  }
  const std::string ohneKnoten = Inhalt(datei_);
  // Three kinds of damage: markup that breaks off inside an attribute, bytes that form no tree at
  // all, and a readable tree that lacks the expected node.
  const std::string inhalte[] = {"<Kosten><Brennstoffkosten Data=", "\xff\xfe kein Knotenbaum", ohneKnoten};
  for (const std::string& inhalt : inhalte) {
    SCOPED_TRACE(inhalt);
    kalm::mfc::ClearMessageBoxes();
    { std::ofstream(datei_, std::ios::binary) << inhalt; }
    const std::string vorher = Inhalt(datei_);
    CKalmProjektItem p;
    // Unlike a missing file, a damaged one makes the call return false, yet the item still gets
    // its 15 records to work with.
    EXPECT_FALSE(p.InitBrennstoffkosten());
    EXPECT_EQ(p.m_Brennstoffkosten.GetSize(), 15);
    EXPECT_EQ(Inhalt(datei_), vorher);
    ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
    const CString& text = kalm::mfc::MessageBoxes()[0].text;
    EXPECT_NE(text.Find(L"User-Standards\\Kosten.dat\""), -1) << text.ToUtf8();
    EXPECT_NE(text.Find(L"die Datei bleibt unverändert"), -1) << text.ToUtf8();
  }
}

TEST_F(BrennstoffkostenTest, LeererKnotenGiltAlsFehlendeTabelle) {
  SchreibeBaum({});
  CBrennstoffkostenListe tabelle;
  // A node without attributes is a successful read with 0 records. InitBrennstoffkosten below
  // takes that as a missing table and writes the defaults, which the second read finds as 15
  // records.
  EXPECT_TRUE(ReadBrennstoffkostenFile(CString(datei_.string().c_str()), tabelle));
  EXPECT_EQ(tabelle.GetSize(), 0);
  CKalmProjektItem p;
  EXPECT_TRUE(p.InitBrennstoffkosten());
  EXPECT_EQ(p.m_Brennstoffkosten.GetSize(), 15);
  CBrennstoffkostenListe neu;
  EXPECT_TRUE(ReadBrennstoffkostenFile(CString(datei_.string().c_str()), neu));
  EXPECT_EQ(neu.GetSize(), 15);
  // The list holds plain pointers, and here the test deletes the records that the read created.
  for (INT_PTR i = 0; i < neu.GetSize(); ++i) delete neu[i];
}

// Every attribute is one record whatever its name; a short one keeps the defaults.
TEST_F(BrennstoffkostenTest, JedesAttributIstEinSatz) {
  CProAttBase liste;
  liste.setSubStringReset();
  for (auto v : {L"Gas", L"x"}) liste.setSubString(CString(v));
  liste.setSubStringFlush();
  // The short value is taken out before the same builder goes on. After the flush the next
  // substring starts a new value, as the expected name of the first record shows.
  const CString kurz = liste.GetValue();
  // The fields go in as name, heating value, unit, price per kWh, price, price unit and index. The
  // price per kWh comes before the price: 0.1 is read into PreisKWh and 1.05 into Preis.
  liste.setSubString(CString(L"Öl"));
  liste.setSubString(10.5);
  liste.setSubString(CString(L"kWh/l"));
  liste.setSubString(0.1);
  liste.setSubString(1.05);
  liste.setSubString(CString(L"€/l"));
  liste.setSubString(0);
  liste.setSubStringFlush();
  SchreibeBaum({{L"Data", liste.GetValue()}, {L"Anders", kurz}});
  CBrennstoffkostenListe tabelle;
  ASSERT_TRUE(ReadBrennstoffkostenFile(CString(datei_.string().c_str()), tabelle));
  ASSERT_EQ(tabelle.GetSize(), 2);
  EXPECT_EQ(tabelle[0]->Name, CString(L"Öl"));
  EXPECT_EQ(tabelle[0]->Heizwert, 10.5);
  EXPECT_EQ(tabelle[0]->PreisKWh, 0.1);
  EXPECT_EQ(tabelle[0]->Preis, 1.05);
  EXPECT_EQ(tabelle[0]->PreisEinheit, CString(L"€/l"));
  EXPECT_EQ(tabelle[0]->Index, 0);
  EXPECT_EQ(tabelle[1]->Name, CString(L"Gas"));
  EXPECT_EQ(tabelle[1]->Heizwert, 0.0);  // "x" is no number
  // The short record ends after its second field, so Index was never read and keeps its default of
  // -1.
  EXPECT_EQ(tabelle[1]->Index, -1);
  for (INT_PTR i = 0; i < tabelle.GetSize(); ++i) delete tabelle[i];
}

TEST_F(BrennstoffkostenTest, SpeichernOhneOrdnerMeldetDenPfad) {
  // Without the folder the file is missing and cannot be created either. That gives two messages,
  // and the second reports the failed save. The records in memory are there all the same.
  fs::remove_all(root_ / "Kalm");
  CKalmProjektItem p;
  EXPECT_FALSE(p.InitBrennstoffkosten());
  EXPECT_EQ(p.m_Brennstoffkosten.GetSize(), 15);
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 2u);
  EXPECT_NE(kalm::mfc::MessageBoxes()[1].text.Find(L"konnte nicht gespeichert werden"), -1);
}

}  // namespace
