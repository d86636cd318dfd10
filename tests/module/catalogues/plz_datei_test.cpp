// The postcode file: entries in file order, empty stations completed from the postcode
// table, refused files leaving the list alone; and the shipped file as LoadPlzDatei reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "TravV1.h"
#include "catalogues/plz_datei.h"
#include "consumption/verbrauch.h"

namespace {

namespace fs = std::filesystem;

class PlzDateiTest : public testing::Test {
 protected:
  void SetUp() override {
    ordner_ = fs::path(testing::TempDir()) / "plz_datei";
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
    datei_ = CString((ordner_ / "Postleitzahlen.plzx").string().c_str());
  }
  void TearDown() override {
    Leeren();
    fs::remove_all(ordner_);
  }

  // A tree with the root attributes and, unless mitData is false, a "DATA" child holding
  // the entries (attribute name, value).
  void Schreibe(const std::vector<std::pair<CString, CString>>& eintraege, bool mitVersion = true,
                bool mitData = true) {
    CProNodeBase wurzel(L"Irgendwas");
    if (mitVersion) wurzel.AddAttribut(new CProNodeAttribut(L"DATAVERSION", L"1;"));
    CProNodeBase* daten = wurzel.AddChild(new CProNodeBase(mitData ? L"DATA" : L"DATEN"));
    for (const auto& [name, wert] : eintraege) daten->AddAttribut(new CProNodeAttribut(name, wert));
    ASSERT_TRUE(wurzel.WriteToFile(datei_));
  }
  void Leeren() {
    for (sPlzDaten* d : liste_) delete d;
    liste_.RemoveAll();
  }

  fs::path ordner_;
  CString datei_;
  CPlzListe liste_;
};

TEST_F(PlzDateiTest, EintraegeInDateiReihenfolgeLeereStationAusDerTabelle) {
  Schreibe({
      {L"PLZ", L"01067;;"},                  // empty station: Dresden from the table
      {L"PLZ", L"25845;Sylt-Ost;"},          // a station given is kept
      {L"X", L"01067;;"},                    // any attribute name; equal codes both kept
      {L"PLZ", L""},                         // no sub-strings: empty code, its (empty) station
      {L"PLZ", L"79098;"},                   // station missing altogether
  });
  ASSERT_TRUE(ReadPlzDatenFile(datei_, &liste_));
  struct Erwartet {
    const wchar_t* plz;
    const wchar_t* station;
  };
  const Erwartet erwartet[] = {{L"01067", L"Dresden"},
                               {L"25845", L"Sylt-Ost"},
                               {L"01067", L"Dresden"},
                               {L"", L""},
                               {L"79098", L"Karlsruhe"}};
  ASSERT_EQ(liste_.GetSize(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(liste_[i]->Plz, CString(erwartet[i].plz));
    EXPECT_EQ(liste_[i]->Wetterstation, CString(erwartet[i].station));
  }
}

TEST_F(PlzDateiTest, OhneDataversionUndAnEineVolleListeAngehaengt) {
  Schreibe({{L"PLZ", L"99999;;"}}, false);
  liste_.Add(new sPlzDaten{L"Alt", L"12345"});
  ASSERT_TRUE(ReadPlzDatenFile(datei_, &liste_));
  ASSERT_EQ(liste_.GetSize(), 2);
  EXPECT_EQ(liste_[0]->Plz, CString(L"12345"));
  EXPECT_EQ(liste_[1]->Wetterstation, CString(L"Erfurt"));
}

TEST_F(PlzDateiTest, AbgewieseneDateienLassenDieListeUnveraendert) {
  liste_.Add(new sPlzDaten{L"Alt", L"12345"});
  sPlzDaten* alt = liste_[0];
  // No file.
  EXPECT_FALSE(ReadPlzDatenFile(datei_, &liste_));
  // No "DATA".
  Schreibe({{L"PLZ", L"01067;;"}}, true, false);
  EXPECT_FALSE(ReadPlzDatenFile(datei_, &liste_));
  // Not a node file.
  std::ofstream(ordner_ / "Postleitzahlen.plzx", std::ios::trunc) << "01067;Dresden\n";
  EXPECT_FALSE(ReadPlzDatenFile(datei_, &liste_));
  ASSERT_EQ(liste_.GetSize(), 1);
  EXPECT_EQ(liste_[0], alt);
  // No list.
  Schreibe({{L"PLZ", L"01067;;"}});
  EXPECT_FALSE(ReadPlzDatenFile(datei_, nullptr));
}

// The shipped file: every five-digit code from 01000 to 99999 outside the blocks 05, 11,
// 43 and 62, which have no station (99 000 - 4 000 = 95 000), each completed to a station.
TEST(PlzDateiAusgeliefert, LoadPlzDateiLiestAlle95000Postleitzahlen) {
  CPlzListe* liste = GetPlzListe();
  liste->Add(new sPlzDaten{L"Alt", L"12345"});  // emptied before reading
  ASSERT_TRUE(LoadPlzDatei(liste));
  ASSERT_EQ(liste->GetSize(), 95000);
  EXPECT_EQ((*liste)[0]->Plz, CString(L"01000"));
  EXPECT_EQ((*liste)[0]->Wetterstation, CString(L"Dresden"));
  EXPECT_EQ((*liste)[94999]->Plz, CString(L"99999"));
  EXPECT_EQ((*liste)[94999]->Wetterstation, CString(L"Erfurt"));
  const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  INT_PTR i = 0;
  for (int plz = 1000; plz <= 99999; ++plz) {
    const int block = plz / 1000;
    if (block == 5 || block == 11 || block == 43 || block == 62) continue;
    CString text;
    text.Format(L"%05d", plz);
    const sPlzDaten& d = *(*liste)[i++];
    if (d.Plz != text || d.Wetterstation.IsEmpty() || d.Wetterstation != verbrauch->GetWetterStationByPlz(text)) {
      ADD_FAILURE() << "entry " << i - 1 << ": " << d.Plz.ToUtf8() << " / " << d.Wetterstation.ToUtf8();
      break;
    }
  }
  EXPECT_EQ(i, 95000);
  DeletePlzListe();
}

TEST(PlzDateiAusgeliefert, OhneListeFalse) { EXPECT_FALSE(LoadPlzDatei(nullptr)); }

}  // namespace
