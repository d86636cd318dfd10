// The consumption records of a variant: a new period record, its per-area values, and the
// usage mix's text form and area factor over hand-made category rows.
#include <gtest/gtest.h>

#include "consumption/verbrauch.h"
#include "consumption/verbrauchsdaten.h"

namespace {

TEST(Verbrauchsdaten, NeuerSatz) {
  for (bool wohnen : {true, false}) {
    SCOPED_TRACE(wohnen);
    const CVerbrauchsdaten d(nullptr, wohnen);
    EXPECT_EQ(d.AnteilWarmwasser, wohnen ? 0.18 : 0.05);
    EXPECT_EQ(d.Beginn.Format(), CString(L"01.01.2005"));
    EXPECT_EQ(d.Ende.Format(), CString(L"31.12.2005"));
    EXPECT_EQ(d.Art, 0);
    EXPECT_EQ(d.Belegung, 1.0);
    EXPECT_EQ(d.Klimafaktor, -1.0);
    EXPECT_EQ(d.Fp, -1.0);
    EXPECT_EQ(d.Brennstoff.Index, -1);
    EXPECT_FALSE(d.Fehler);
  }
}

TEST(Verbrauchsdaten, Kennwerte) {
  struct Fall {
    const char* name;
    double energie, anteilWw, flaeche, klima;
    double heizung, warmwasser;
  } const faelle[] = {
      // 10000 kWh on 100 m², 18 % hot water, climate factor 1.1: 1.1 x 82 = 90.2 and 18.
      {"weather-corrected heating", 10000, 0.18, 100, 1.1, 90.2, 18.0},
      {"climate factor 0 counts as 1", 10000, 0.18, 100, 0.0, 82.0, 18.0},
      {"climate factor -1 counts as 1", 5000, 0.0, 50, -1.0, 100.0, 0.0},
      {"no reference area", 10000, 0.18, 0, 1.0, 0.0, 0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CVerbrauchsdaten d(nullptr, true);
    d.Energie = f.energie;
    d.AnteilWarmwasser = f.anteilWw;
    d.Bezugsflaeche = f.flaeche;
    d.Klimafaktor = f.klima;
    EXPECT_DOUBLE_EQ(d.GetKennwertHeizung(), f.heizung);
    EXPECT_DOUBLE_EQ(d.GetKennwertWarmwasser(), f.warmwasser);
    EXPECT_DOUBLE_EQ(d.GetKennwert(), f.heizung + f.warmwasser);
  }
  CVerbrauchsdaten strom(nullptr, false);
  for (int art = 0; art <= 6; ++art) {
    strom.Art = art;
    EXPECT_EQ(strom.IsStrom(), art > 2) << art;
  }
}

CNutzungsanteile Mix(std::initializer_list<std::pair<double, int>> paare) {
  CNutzungsanteile m;
  for (auto [anteil, kategorie] : paare) {
    m.Anteile.Add(anteil);
    m.Kategorien.Add(kategorie);
  }
  return m;
}

TEST(Nutzungsanteile, Format) {
  EXPECT_EQ(Mix({{0.6, 4}, {0.4, 1001}}).Format(), CString(L"0.600;4;0.400;1001;"));
  EXPECT_EQ(Mix({}).Format(), CString());
  CNutzungsanteile ungleich = Mix({{0.5, 1}, {0.5, 2}});
  ungleich.Kategorien.Add(3);
  EXPECT_EQ(ungleich.Format(), CString(L"0.500;1;0.500;2;"));
}

TEST(Nutzungsanteile, Parse) {
  struct Fall {
    const wchar_t* text;
    std::vector<std::pair<double, int>> paare;
  } const faelle[] = {
      {L"0.600;4;0.400;1001;", {{0.6, 4}, {0.4, 1001}}},
      {L"0.500;4;;7;", {{0.5, 4}}},  // an empty field ends the parse
      {L"0.25;3", {{0.25, 3}}},      // no trailing separator
      {L"0.25;", {}},                // a pair without its number
      {L"", {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.text).ToUtf8());
    CNutzungsanteile m = Mix({{1.0, 99}});
    m.Parse(f.text);
    ASSERT_EQ(m.Anteile.GetSize(), static_cast<INT_PTR>(f.paare.size()));
    ASSERT_EQ(m.Kategorien.GetSize(), static_cast<INT_PTR>(f.paare.size()));
    for (std::size_t i = 0; i < f.paare.size(); ++i) {
      EXPECT_EQ(m.Anteile[i], f.paare[i].first);
      EXPECT_EQ(m.Kategorien[i], f.paare[i].second);
    }
  }
  // Round trip through the stored text.
  CNutzungsanteile zurueck;
  zurueck.Parse(Mix({{0.125, 12}, {0.875, 1030}}).Format());
  EXPECT_EQ(zurueck.Format(), CString(L"0.125;12;0.875;1030;"));
}

// Two category rows by hand: row 2 of the catalogue with its factors, and row 1001,
// which has none.
class Flaechenfaktor : public testing::Test {
 protected:
  void SetUp() override {
    auto* buero = new sGebaeudeKategorie;
    buero->Nummer = 2;
    buero->Code = 1300;
    buero->FaktorHNF = 1.68;
    buero->FaktorNF = 1.2;
    buero->FaktorBGF = 0.8;
    auto* andere = new sGebaeudeKategorie;
    andere->Nummer = 1001;
    // In place of the built-in table, which the consumption object is made with.
    GetKalmVerbrauch()->DeleteGebaeudeKategorien();
    GetKalmVerbrauch()->m_GebaeudeKategorien.Add(buero);
    GetKalmVerbrauch()->m_GebaeudeKategorien.Add(andere);
  }
  // The next consumption object is made afresh, with the built-in table.
  void TearDown() override { DeleteKalmVerbrauch(); }
};

TEST_F(Flaechenfaktor, Faelle) {
  struct Fall {
    const char* name;
    CNutzungsanteile mix;
    int basis;
    double faktor;
  } const faelle[] = {
      {"one category, main usable area", Mix({{1.0, 2}}), 0, 1.68},
      {"half of it, usable area", Mix({{0.5, 2}}), 1, 0.6},
      {"gross floor area", Mix({{1.0, 2}}), 2, 0.8},
      {"unknown basis adds nothing", Mix({{1.0, 2}}), 3, 0.0},
      {"unknown category adds nothing", Mix({{0.5, 2}, {0.5, 77}}), 0, 0.84},
      {"a category without factors", Mix({{0.5, 2}, {0.5, 1001}}), 0, -1.0},
      {"empty", Mix({}), 0, 0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_DOUBLE_EQ(f.mix.GetFlaechenfaktor(f.basis), f.faktor);
  }
  CNutzungsanteile ungleich = Mix({{1.0, 2}});
  ungleich.Anteile.Add(0.5);
  EXPECT_EQ(ungleich.GetFlaechenfaktor(0), -1.0);
  EXPECT_EQ(GetKalmVerbrauch()->FindGebaeudeKategorie(1001)->Code, -1);
  EXPECT_EQ(GetKalmVerbrauch()->FindGebaeudeKategorie(5), nullptr);
}

}  // namespace
