// The building category and texts of the host building type, the typology of the short
// procedure, the usage groups of GEG 2020 and the usage texts of non-residential buildings.
#include <gtest/gtest.h>

#include "consumption/verbrauch.h"
#include "frame/variante.h"
#include "host/recorder.h"
#include "model/gebaeudetyp.h"

namespace {

// The building type belongs to the project behind htPrj(), not to the variant. A test therefore
// changes it there, and a variant that already exists must answer by the new type at its next
// query.
class KategorieTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::host::ClearRecords();
  }
  // The project outlives the fixture object, so the type the test set last is put back to 0.
  void TearDown() override { htPrj()->setGebTyp(0); }
};

TEST_F(KategorieTest, KategorieUndTextNachGebaeudetyp) {
  struct Fall {
    // Rows 8 and -1 lie outside the types 0 to 7 and expect the same answers as type 2: category 1
    // and the text "-".
    int gebTyp, kategorie;
    bool efh;
    const wchar_t* text;
    const wchar_t* wohneinheiten;  // with "7" entered in the print data
  } const faelle[] = {
      {0, 0, true, L"Einfamilienhaus/ Wohnen", L"1"},
      {1, 0, true, L"Zweifamilienhaus/ Wohnen", L"2"},
      {2, 1, false, L"-", L"7"},
      {3, 1, false, L"Mehrfamilienhaus/ Wohnen", L"7"},
      {4, 2, false, L"Büro-/Verwaltungsgebäude", L"7"},
      {5, 3, false, L"Nichtwohngebäude", L"7"},
      {6, 3, false, L"Mischgebäude", L"7"},
      {7, 3, false, L"Industriegebäude", L"7"},
      {8, 1, false, L"-", L"7"},
      {-1, 1, false, L"-", L"7"},
  };
  CKalmVariante v;
  // Types 0 and 1 must ignore this entry and answer "1" and "2"; from type 2 on the entered "7"
  // comes through.
  v.m_Druckdaten.Wohneinheiten = CValString(L"7");
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.gebTyp);
    htPrj()->setGebTyp(f.gebTyp);
    EXPECT_EQ(v.GetGebaeudeKategorie(), f.kategorie);
    // Categories 0 and 1 count as residential: type 3 has category 1 and expects true, type 4 has
    // category 2 and expects false.
    EXPECT_EQ(v.IsWohngebaeude(), f.kategorie < 2);
    EXPECT_EQ(v.IsEinZweifamilienhaus(), f.efh);
    // The stored flag is not enough for a heated cellar: with 1 stored, the answer is still false
    // for types other than 0 and 1.
    v.m_bKellerBeheizt = 1;
    EXPECT_EQ(v.IsKellerBeheizt(), f.efh);
    v.m_bKellerBeheizt = 0;
    EXPECT_FALSE(v.IsKellerBeheizt());
    CString text;
    v.GetGebaeudetypText(text);
    EXPECT_EQ(text, CString(f.text));
    CValString einheiten;
    v.GetAnzahlWohneinheiten(einheiten);
    EXPECT_EQ(CString(einheiten), CString(f.wohneinheiten));
  }
}

TEST_F(KategorieTest, Typologie) {
  // Age classes per house type 0..4: old federal states 8, 7, 8, 5, 2; new ones 5, 0, 5, 4, 2.
  const int anzahl[2][5] = {{8, 7, 8, 5, 2}, {5, 0, 5, 4, 2}};
  for (int region = 0; region < 2; ++region) {
    for (int haustyp = 0; haustyp < 5; ++haustyp) {
      EXPECT_EQ(CKalmVariante::GetTypologieAnzahl(haustyp, region), anzahl[region][haustyp]) << region << haustyp;
    }
  }
  // An invalid house type or region gives -1 because 0 is a real answer: row houses in region 1
  // have no classes.
  EXPECT_EQ(CKalmVariante::GetTypologieAnzahl(5, 0), -1);
  EXPECT_EQ(CKalmVariante::GetTypologieAnzahl(0, 2), -1);
  EXPECT_EQ(CKalmVariante::GetTypologieAnzahl(-1, 0), -1);

  struct Fall {
    int baualter, haustyp, region;
    // The index runs on through house types and then regions. Region 0 takes 8+7+8+5+2 = 30
    // entries, 0 to 29, so region 1 starts at 30. Row {4, 3, 0} gives 8+7+8+4 = 27, and row {3, 3,
    // 1} gives 30+5+0+5+3 = 43. An invalid combination also yields 0, the index of the first real
    // entry, so only the text "error" and the value 0 tell the two apart.
    int index;
    const wchar_t* text;
    double qh;
  } const faelle[] = {
      {0, 0, 0, 0, L"Fachwerk bis 1918", 238},
      {7, 0, 0, 7, L"Massivbau 1984-1990", 120},
      {6, 1, 0, 14, L"Massivbau 1984-1990", 94},
      {7, 2, 0, 22, L"Massivbau 1984-1990", 76},
      {8, 2, 0, 0, L"error", 0},  // outside the row
      {4, 3, 0, 27, L"Massivbau 1969-1978", 123},
      {1, 4, 0, 29, L"Massivbau 1969-1978", 120},
      {0, 0, 1, 30, L"Massivbau bis 1918", 312},
      {0, 1, 1, 0, L"error", 0},  // new federal states have no row houses
      {3, 1, 1, 0, L"error", 0},
      {4, 2, 1, 39, L"Massivbau 1971-1985", 174},
      {3, 3, 1, 43, L"Massivbau 1986-1990", 87},
      {1, 4, 1, 45, L"Massivbau 1971-1985", 159},
      {-1, 0, 0, 0, L"error", 0},
      {0, 0, 2, 0, L"error", 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.baualter << "/" << f.haustyp << "/" << f.region);
    EXPECT_EQ(CKalmVariante::GetTypologieIndex(f.baualter, f.haustyp, f.region), f.index);
    CString text;
    CKalmVariante::GetTypologieBezeichnung(text, f.baualter, f.haustyp, f.region);
    EXPECT_EQ(text, CString(f.text));
    EXPECT_EQ(CKalmVariante::GetTypologieWert(f.baualter, f.haustyp, f.region), f.qh);
  }
}

TEST_F(KategorieTest, NutzungsgruppenUndIhreTexte) {
  struct Fall {
    // Groups count from 0 while their texts are numbered from 1, so group 52 carries the text
    // "53:Sonstiges". It takes listed usages such as 18 as well as numbers outside the list such
    // as -1 or 1043.
    int nummer, gruppe;
  } const faelle[] = {
      {4, 0},     {12, 0},    {1, 1},     {80, 1},    {7, 2},     {11, 2},    {13, 3},    {17, 3},    {68, 4},
      {71, 5},    {1035, 6},  {30, 9},    {19, 10},   {29, 11},   {32, 14},   {1040, 14}, {1026, 15}, {47, 19},
      {33, 20},   {45, 20},   {56, 21},   {75, 22},   {77, 23},   {76, 24},   {1012, 25}, {55, 26},   {79, 26},
      {1014, 26}, {1011, 27}, {48, 28},   {1016, 29}, {1037, 30}, {1017, 31}, {52, 32},   {1018, 32}, {59, 34},
      {1006, 34}, {1004, 35}, {1005, 36}, {1008, 37}, {58, 38},   {62, 39},   {64, 41},   {1038, 43}, {63, 44},
      {1023, 46}, {1020, 47}, {1022, 48}, {1019, 49}, {1021, 50},
      // The other usages.
      {18, 52},   {66, 52},   {69, 52},   {70, 52},   {73, 52},   {1013, 52}, {1029, 52}, {1033, 52}, {1039, 52},
      {0, 52},    {-1, 52},   {81, 52},   {1043, 52},
  };
  for (const Fall& f : faelle) EXPECT_EQ(GetNutzungsGruppe(f.nummer), f.gruppe) << f.nummer;

  struct Text {
    int gruppe;
    const wchar_t* text;
  } const texte[] = {
      {0, L"1:Verwaltungsgebäude (allgemein)"},
      {2, L"3:Ministerien u. Ämter u. Behörden"},
      {7, L"8:Bürogebäude - überwiegend Großraumbüros"},
      {16, L"17:Krankenhäuser (ohne Forschung und Lehre) und teilstationäre Versorgung"},
      {23, L"24:Bibliotheken / Archive"},
      {51, L"52:Fernmeldetechnik"},
      {52, L"53:Sonstiges"},
      {53, L""},
      {-1, L""},
  };
  for (const Text& t : texte) {
    // Filled beforehand so that rows 53 and -1 show the text being emptied and not merely left
    // alone.
    CString text = L"vorher";
    GetGebaeudekategorieText(text, t.gruppe);
    EXPECT_EQ(text, CString(t.text)) << t.gruppe;
  }
}

TEST_F(KategorieTest, NutzungsartText) {
  struct Fall {
    // Edition 2 without the short form goes through the usage group: 7 is in group 2, whose text
    // starts with "3:". The short form and the editions 0 and 1 use the category's own name. An
    // unknown number such as 4711 falls into group 52 on the first path and gives "-" on the
    // second.
    int regelwerk, nummer;
    bool kurz;
    const wchar_t* text;
  } const faelle[] = {
      {2, 7, false, L"3:Ministerien u. Ämter u. Behörden"},
      {2, 7, true, L"Ämtergebäude <= 3.500 m²"},
      {1, 7, false, L"Ämtergebäude <= 3.500 m²"},
      // The category's own name cut to 40 characters.
      {0, 15, false, L"Polizeiinspektionen, Kommissariate, Krim"},
      {2, 15, true, L"Polizeiinspektionen, Kommissariate, Krim"},
      {2, 15, false, L"4:Polizeidienstgebäude"},
      {2, 18, false, L"53:Sonstiges"},
      {2, 4711, false, L"53:Sonstiges"},
      {2, 4711, true, L"-"},
      {1, 4711, false, L"-"},
  };
  // Usage texts need a non-residential building; type 4 has category 2.
  htPrj()->setGebTyp(4);
  CKalmVariante v;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "edition " << f.regelwerk << ", " << f.nummer << (f.kurz ? " short" : ""));
    v.enRegelwerk = f.regelwerk;
    CString text;
    v.GetNutzungsartText(text, f.nummer, f.kurz);
    EXPECT_EQ(text, CString(f.text));
  }
  htPrj()->setGebTyp(3);
  CString text;
  // The variant still holds edition 1 from the last row, and 7 is a known usage, so the "-" comes
  // from the residential type 3 alone.
  v.GetNutzungsartText(text, 7, false);
  EXPECT_EQ(text, CString(L"-"));
}

TEST_F(KategorieTest, HauptnutzungText) {
  htPrj()->setGebTyp(5);
  CKalmVariante v;
  v.enRegelwerk = 2;
  CString text;
  v.GetHauptnutzungText(text);
  EXPECT_EQ(text, CString(L"53:Sonstiges"));  // an empty mix
  // Read as pairs of share and usage number: 0.7 for 1034 and 0.3 for 4. Usage 4 is in group 0,
  // whose text starts with "1:", so the expected "7:" text can only come from 1034, the larger
  // share.
  v.m_Verbrauch.Nutzung.Parse(L"0.700;1034;0.300;4;");
  v.GetHauptnutzungText(text);
  EXPECT_EQ(text, CString(L"7:Bürogebäude"));
  v.GetHauptnutzungText(text, true);
  EXPECT_EQ(text, CString(L"Bürogebäude, nur beheizt"));
  // The mix stays in the variant; a residential type suppresses the text all the same.
  htPrj()->setGebTyp(0);
  v.GetHauptnutzungText(text);
  EXPECT_EQ(text, CString(L"-"));
}

}  // namespace
