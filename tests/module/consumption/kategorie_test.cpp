// The category table of non-residential buildings: filled once when the consumption object
// is made, its telling rows and bounds, the main category of a usage mix, and the area
// factor a consumption certificate's A_N uses before any calculation ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>

#include "consumption/gebaeudekategorien.h"
#include "consumption/verbrauch.h"
#include "frame/variante.h"
#include "host/recorder.h"

namespace {

constexpr double kOffen = std::numeric_limits<double>::max();

class KategorieTabelleTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    DeleteKalmVerbrauch();
  }
  void TearDown() override {
    DeleteKalmVerbrauch();
    htPrj()->setGebTyp(0);
  }
};

TEST_F(KategorieTabelleTest, GefuelltBeimErstenZugriffUndNurEinmal) {
  CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  ASSERT_EQ(verbrauch->m_GebaeudeKategorien.GetSize(), 122);
  verbrauch->FillGebaeudeKategorien();
  verbrauch->FillGebaeudeKategorien();
  EXPECT_EQ(verbrauch->m_GebaeudeKategorien.GetSize(), 122);
  // In order: 1 to 80, then 1001 to 1042.
  for (INT_PTR i = 0; i < 122; ++i) {
    EXPECT_EQ(verbrauch->m_GebaeudeKategorien[i]->Nummer, i < 80 ? i + 1 : 1001 + (i - 80)) << i;
  }
  verbrauch->DeleteGebaeudeKategorien();
  EXPECT_EQ(verbrauch->FindGebaeudeKategorie(1), nullptr);
  verbrauch->FillGebaeudeKategorien();
  EXPECT_EQ(verbrauch->m_GebaeudeKategorien.GetSize(), 122);
}

TEST_F(KategorieTabelleTest, ZeilenMitIhrenGrenzen) {
  struct Fall {
    int nummer, code;
    const wchar_t* name;
    double waerme, strom, hnf, nf, bgf, min, max;
  } const faelle[] = {
      {1, 1100, L"Parlamentsgebäude", 70, 40, 1.97, 1.54, 0.85, 0, kOffen},
      {2, 1200, L"Gerichtsgebäude <= 3.500 m²", 90, 20, 1.68, 1.41, 0.83, 0, 3500},
      {3, 1200, L"Gerichtsgebäude > 3.500 m²", 70, 25, 1.68, 1.41, 0.83, 3500, kOffen},
      {18, 1350, L"Rechenzentren", 90, 155, 1.73, 1.54, 0.88, 0, kOffen},
      {52, 5500, L"Gebäude für Freibadeanlagen einschl. Außenanlagen", 1100, 280, 1.72, 1.4, 0.88, 0, kOffen},
      {80, 9600, L"Justizvollzugsanstalten", 180, 40, 1.66, 1.45, 0.84, 0, kOffen},
      {1001, -1, L"Hotels ohne Stern, Pensionen, Gasthäuser, Hotels garni", 150, 50, -1, -1, -1, 0, kOffen},
      {1019, -1, L"Handel Non-food bis 300 qm", 135, 45, -1, -1, -1, 0, 300},
      {1020, -1, L"Handel Non-food über 300 qm", 75, 60, -1, -1, -1, 300, kOffen},
      {1022, -1, L"Handel Food über 300 qm sowie Metzgerei mit Produktion", 95, 265, -1, -1, -1, 300, kOffen},
      {1041, -1, L"Bahnhof (inkl. Vermarktungsbereich) bis 5000 m²", 120, 30, -1, -1, -1, 0, 5000},
      {1042, -1, L"Bahnhof (inkl. Vermarktungsbereich) über 5000 m²", 115, 100, -1, -1, -1, 5000, kOffen},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.nummer);
    const sGebaeudeKategorie* k = GetKalmVerbrauch()->FindGebaeudeKategorie(f.nummer);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Code, f.code);
    EXPECT_EQ(k->Name, CString(f.name));
    EXPECT_EQ(k->VergleichswertWaerme, f.waerme);
    EXPECT_EQ(k->VergleichswertStrom, f.strom);
    EXPECT_EQ(k->FaktorHNF, f.hnf);
    EXPECT_EQ(k->FaktorNF, f.nf);
    EXPECT_EQ(k->FaktorBGF, f.bgf);
    EXPECT_EQ(k->FlaecheMin, f.min);
    EXPECT_EQ(k->FlaecheMax, f.max);
  }
  EXPECT_EQ(GetKalmVerbrauch()->FindGebaeudeKategorie(81), nullptr);
  EXPECT_EQ(GetKalmVerbrauch()->FindGebaeudeKategorie(1000), nullptr);
}

TEST_F(KategorieTabelleTest, GroessengrenzenDerKatalogzeilen) {
  // The catalogue codes split by size, by the running number of their "<= 3.500 m²" row
  // (upper bound 3500); the next row is the "> 3.500 m²" one (lower bound 3500). Every other
  // row of 1 to 80 keeps the initial bounds 0 and open.
  constexpr int kBis3500[] = {2, 4, 7, 10, 13, 15, 21, 23, 33, 35, 37, 43, 53, 60, 67, 74};
  CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  for (int nummer = 1; nummer <= 80; ++nummer) {
    SCOPED_TRACE(nummer);
    const bool oben = std::find(std::begin(kBis3500), std::end(kBis3500), nummer) != std::end(kBis3500);
    const bool unten = std::find(std::begin(kBis3500), std::end(kBis3500), nummer - 1) != std::end(kBis3500);
    const sGebaeudeKategorie* k = verbrauch->FindGebaeudeKategorie(nummer);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->FlaecheMax, oben ? 3500.0 : kOffen);
    EXPECT_EQ(k->FlaecheMin, unten ? 3500.0 : 0.0);
    if (unten) {
      EXPECT_EQ(k->Code, verbrauch->FindGebaeudeKategorie(nummer - 1)->Code);
    }
  }
}

TEST_F(KategorieTabelleTest, GleicheKrankenhauszeilen) {
  CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  const sGebaeudeKategorie* a = verbrauch->FindGebaeudeKategorie(1025);
  const sGebaeudeKategorie* b = verbrauch->FindGebaeudeKategorie(1026);
  const sGebaeudeKategorie* c = verbrauch->FindGebaeudeKategorie(1027);
  ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  for (const sGebaeudeKategorie* k : {a, b, c}) {
    EXPECT_EQ(k->Name, CString(L"Krankenhäuser von 251 bis 1000 Betten"));
    EXPECT_EQ(k->VergleichswertWaerme, 175.0);
    EXPECT_EQ(k->VergleichswertStrom, 80.0);
  }
  EXPECT_EQ(b, verbrauch->m_GebaeudeKategorien[80 + 25]);  // the second of the three
}

TEST_F(KategorieTabelleTest, HauptkategorieUndFlaechenfaktor) {
  CNutzungsanteile mix;
  EXPECT_EQ(mix.GetHauptKategorie(), -1);
  EXPECT_EQ(mix.GetFlaechenfaktor(0), 0.0);
  mix.Parse(L"1.000;2;");
  EXPECT_EQ(mix.GetHauptKategorie(), 2);
  EXPECT_EQ(mix.GetFlaechenfaktor(0), 1.68);
  mix.Parse(L"0.500;1;0.500;1001;");
  EXPECT_EQ(mix.GetHauptKategorie(), 1);
  for (int basis = 0; basis < 3; ++basis) EXPECT_EQ(mix.GetFlaechenfaktor(basis), -1.0);
}

// Fault guarded: the table is there before any consumption calculation, so the net floor
// area of a non-residential consumption certificate uses the area factor at once:
// 1000 m² main usable area × 1.68 (row 2) = 1680.0 m²; the usage text names the row.
TEST_F(KategorieTabelleTest, NichtwohngebaeudeOhneVorherigeBerechnung) {
  htPrj()->setGebTyp(4);
  CKalmVariante v;
  v.enAusweisArt = 1;
  v.m_Verbrauch.NgfNichtwohnen = -1.0;
  v.m_Verbrauch.Flaeche = 1000.0;
  v.m_Verbrauch.FlaecheBasis = 0;
  v.m_Verbrauch.Nutzung.Parse(L"1.000;2;");
  EXPECT_NEAR(v.GetAN(true), 1680.0, 1e-9);
  DeleteKalmVerbrauch();
  v.enRegelwerk = 1;
  CString text;
  v.GetNutzungsartText(text, 7, false);
  EXPECT_EQ(text, CString(L"Ämtergebäude <= 3.500 m²"));
  // Without factors (rows 1001 on) the given area itself.
  v.m_Verbrauch.Nutzung.Parse(L"1.000;1001;");
  EXPECT_NEAR(v.GetAN(true), 1000.0, 1e-9);
  // The living area of the non-residential certificate back from the net floor area.
  v.m_Verbrauch.Flaeche = -1.0;
  v.m_Verbrauch.NgfNichtwohnen = 1680.0;
  v.m_Verbrauch.Nutzung.Parse(L"1.000;2;");
  EXPECT_NEAR(v.GetWohnflaeche(), 1000.0, 1e-9);
}

}  // namespace
