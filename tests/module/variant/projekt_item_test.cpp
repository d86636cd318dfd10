// CKalmProjektItem with its variants: adding and removing under the base index, the base
// variant's correction, and the variant questions that depend on the project.
#include <gtest/gtest.h>

#include <vector>

#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"

namespace {

// Message boxes are recorded outside the fixture, so they are cleared for each test; otherwise the
// counts in the deletion test would include boxes of earlier tests.
class ProjektItemTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::mfc::ClearMessageBoxes();
  }
  // A project with n new variants.
  static void Fuelle(CKalmProjektItem& projekt, int n) {
    // A null child makes the project create the variant itself and append it, so variant i ends up
    // at index i.
    for (int i = 0; i < n; ++i) projekt.AddChild(nullptr);
  }
};

TEST_F(ProjektItemTest, NeuesProjektHatSeineVorgaben) {
  CKalmProjektItem p;
  EXPECT_EQ(p.Bezeichnung(), CString(L"GEG/Kalm-Projekt"));
  // The three bits 0x800, 0x40 and 0x20 must all be set; the comparison leaves the other flags
  // open.
  EXPECT_EQ(p.GetFlags() & 0x860, 0x860);
  EXPECT_EQ(p.m_nBasisIndex, 0);
  EXPECT_EQ(p.GetVariantenAnzahl(), 0);
  // Index 0 names no variant while the project is empty, so callers must expect null here.
  EXPECT_EQ(p.GetBasisVariante(), nullptr);
  EXPECT_EQ(p.m_dHeiztageAb1995, 185.0);
  EXPECT_EQ(p.m_dGradtageAb1995, 2900.0);
}

TEST_F(ProjektItemTest, NeueVarianteNimmtDiePreiseDesProjekts) {
  CKalmProjektItem p;
  p.m_dPreisHeizung = 0.11;
  p.m_dPreisStrom = 0.33;
  auto* v = dynamic_cast<CKalmVariante*>(p.AddChild(nullptr));
  // Stops the test here, because the lines below dereference the pointer.
  ASSERT_NE(v, nullptr);
  EXPECT_GT(v->GetPin(), 0);
  EXPECT_EQ(v->GetNummer(), 0);
  EXPECT_EQ(v->GetProjekt(), &p);
  EXPECT_EQ(v->m_dPreisHeizung, 0.11);
  // The test sets only the heating and electricity prices, so these two show the project's preset
  // 0.04 arriving beside the changed ones.
  EXPECT_EQ(v->m_dPreisLueftung, 0.04);
  EXPECT_EQ(v->m_dPreisWarmwasser, 0.04);
  EXPECT_EQ(v->m_dPreisStrom, 0.33);
}

TEST_F(ProjektItemTest, BasisindexBeimEntfernenUndHinzufuegen) {
  struct Fall {
    const char* name;
    // The index has to follow the base variant, not its old position. With base 2, removing 0
    // moves the base to 1. Removing the base itself at 1 leaves the index at 1, which now names
    // the variant formerly at 2. Removing 0 while it is the base keeps 0 and must not run to -1.
    int basis, entfernt, basisDanach;
  } const faelle[] = {
      {"one before the base", 2, 0, 1},
      {"the base itself", 1, 1, 1},
      {"one after the base", 1, 3, 1},
      {"the first while it is the base", 0, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmProjektItem p;
    Fuelle(p, 4);
    p.m_nBasisIndex = f.basis;
    // Both pointers are fetched before the removal because the positions shift with it.
    CKalmVariante* basisVorher = p.GetVariante(f.basis);
    CKalmVariante* weg = p.GetVariante(f.entfernt);
    EXPECT_TRUE(p.RemoveChild(weg, true));
    EXPECT_EQ(p.m_nBasisIndex, f.basisDanach);
    EXPECT_EQ(p.GetVariantenAnzahl(), 3);
    // When the base itself went, basisVorher no longer belongs to the project and the index names
    // its successor, so there is nothing to compare.
    if (f.entfernt != f.basis) {
      EXPECT_EQ(p.GetBasisVariante(), basisVorher);
    }
    // A variant added joins at the end: the base stays where it is.
    CKalmVariante* basisJetzt = p.GetVariante(p.m_nBasisIndex);
    p.AddChild(nullptr);
    EXPECT_EQ(p.GetVariantenAnzahl(), 4);
    EXPECT_EQ(p.m_nBasisIndex, f.basisDanach);
    EXPECT_EQ(p.GetBasisVariante(), basisJetzt);
  }
}

TEST_F(ProjektItemTest, FremdesKindWirdNichtEntfernt) {
  CKalmProjektItem p;
  Fuelle(p, 1);
  CKalmVariante fremd;
  // A variant that is not a child is refused with false, and the list keeps its length.
  EXPECT_FALSE(p.RemoveChild(&fremd, false));
  EXPECT_EQ(p.GetVariantenAnzahl(), 1);
}

TEST_F(ProjektItemTest, BasisVarianteKorrigiertDenIndex) {
  struct Fall {
    const char* name;
    int varianten, basis, erwartet;
  } const faelle[] = {
      {"in range", 3, 1, 1},
      {"beyond the last", 3, 5, 2},
      {"negative, as from a damaged file", 3, -4, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmProjektItem p;
    Fuelle(p, f.varianten);
    p.m_nBasisIndex = f.basis;
    // This query also writes: it pulls m_nBasisIndex into the range 0 to count - 1 before it
    // answers. With three variants 5 becomes 2 and -4 becomes 0. The check of the index below
    // therefore has to come after this call.
    EXPECT_EQ(p.GetBasisVariante(), p.GetVariante(f.erwartet));
    EXPECT_EQ(p.m_nBasisIndex, f.erwartet);
    EXPECT_TRUE(p.IsBasisVariante(p.GetVariante(f.erwartet)));
    EXPECT_FALSE(p.IsBasisVariante(nullptr));
  }
}

TEST_F(ProjektItemTest, UserWantToDelete) {
  const CString letzte = L"Die letzte Kalm-Variante kann nicht gelöscht werden!";
  const CString basis =
      L"Die Basisvariante kann nicht gelöscht werden!\nBestimmen Sie dazu zunächst eine neue Basisvariante.";
  struct Fall {
    const char* name;
    // Index of the variant asked to go. The base index stays at the 0 of a new project, so index 0
    // is the base and 2 is not. A single variant is both last and base, and the expected text
    // shows that the check for the last one wins.
    int varianten, gefragt;
    bool erlaubt;
    const CString* meldung;
  } const faelle[] = {
      {"the last variant", 1, 0, false, &letzte},
      {"the base variant", 3, 0, false, &basis},
      {"another variant", 3, 2, true, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::mfc::ClearMessageBoxes();
    CKalmProjektItem p;
    Fuelle(p, f.varianten);
    EXPECT_EQ(p.GetVariante(f.gefragt)->UserWantToDelete(), f.erlaubt);
    const auto& boxen = kalm::mfc::MessageBoxes();
    // A refusal shows exactly one box and a permission none. The assertion also guards the access
    // to boxen[0] below.
    ASSERT_EQ(boxen.size(), f.meldung != nullptr ? 1u : 0u);
    if (f.meldung != nullptr) {
      EXPECT_EQ(boxen[0].text, *f.meldung);
      EXPECT_EQ(boxen[0].buttons, static_cast<UINT>(MB_OK));
    }
  }
  // A variant outside any project counts as the last one.
  kalm::mfc::ClearMessageBoxes();
  CKalmVariante allein;
  EXPECT_FALSE(allein.UserWantToDelete());
  EXPECT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
}

TEST_F(ProjektItemTest, BasisvarianteHatDasIconZweiWeiter) {
  CKalmProjektItem p;
  Fuelle(p, 2);
  p.m_nBasisIndex = 1;
  // Both icons are measured from g_nIconOffset: 2 above it for an ordinary variant and 4 for the
  // base.
  EXPECT_EQ(p.GetVariante(0)->GetIconIndex(), g_nIconOffset + 2);
  EXPECT_EQ(p.GetVariante(1)->GetIconIndex(), g_nIconOffset + 4);
}

// Base variant 1 of three with two further recommendations.
TEST_F(ProjektItemTest, VergleichslistenOhneBasisvariante) {
  CKalmProjektItem p;
  Fuelle(p, 3);
  p.m_nBasisIndex = 1;
  const wchar_t* namen[] = {L"Bestand", L"Basis", L"Saniert"};
  for (int i = 0; i < 3; ++i) {
    p.GetVariante(i)->setBezeichnung(namen[i]);
    // Gives 10, 20 and 30, so the base variant's 20 would be noticed if it slipped into the
    // comparison list.
    p.GetVariante(i)->m_dCO2 = 10.0 * (i + 1);
  }
  // The recommendation of a variant itself sits in m_Tipp, while the further ones of the base
  // variant are collected in m_Tipps.
  p.GetVariante(0)->m_Tipp.Beschreibung = L"Fenster tauschen";
  sTipp dach;
  dach.Name = L"Tipp 1";
  dach.Beschreibung = L"Dach dämmen";
  p.GetVariante(1)->m_Tipps.Add(dach);
  p.GetVariante(1)->m_Tipps.Add(sTipp{});  // no text: left out of the recommendation list only

  CStringArray n;
  p.GetVariantenNamen(n);
  // The two further recommendations of the base come first, then the variants without the base: 2
  // + 2 = 4. Names, CO2 values and texts share this order, so one index means the same entry in
  // all three lists.
  ASSERT_EQ(n.GetSize(), 4);
  EXPECT_EQ(n[0], CString(L"Tipp 1"));
  EXPECT_EQ(n[1], CString());
  EXPECT_EQ(n[2], CString(L"Bestand"));
  EXPECT_EQ(n[3], CString(L"Saniert"));

  CArray<double, double> co2;
  co2.Add(99.0);  // emptied first
  p.GetVariantenCO2(co2);
  ASSERT_EQ(co2.GetSize(), 4);
  // Recommendations get -1 in place of a CO2 value, which keeps the list aligned with the names.
  EXPECT_EQ(co2[0], -1.0);
  EXPECT_EQ(co2[1], -1.0);
  EXPECT_EQ(co2[2], 10.0);
  EXPECT_EQ(co2[3], 30.0);

  CStringArray texte;
  p.GetTippTexte(texte);
  ASSERT_EQ(texte.GetSize(), 4);
  EXPECT_EQ(texte[0], CString(L"Dach dämmen"));
  EXPECT_EQ(texte[2], CString(L"Fenster tauschen"));
  // A variant without a recommendation text still holds its place with an empty string.
  EXPECT_EQ(texte[3], CString());

  CArray<sTipp, const sTipp&> tipps;
  p.GetTippListe(tipps);
  // Of the four entries the two without a description drop out, so indices in this list do not
  // match those of the other three.
  ASSERT_EQ(tipps.GetSize(), 2);
  EXPECT_EQ(tipps[0].Name, CString(L"Tipp 1"));
  EXPECT_EQ(tipps[1].Beschreibung, CString(L"Fenster tauschen"));

  CKalmProjektItem leer;
  // The array still holds the four names from above, so an empty project must clear it too.
  leer.GetVariantenNamen(n);
  EXPECT_EQ(n.GetSize(), 0);
}

TEST_F(ProjektItemTest, KfWMarken) {
  struct Fall {
    const char* name;
    int zustand, regelwerk;
    double q;
    // With q above 0 each mark is q times its level in percent, so q = 50 and level 70 give 35.
    // State 0 gets four levels; states 1 and 2 get six. With q at 0 or below there is nothing to
    // scale, and two fixed marks follow from the edition: 400 and 200 for edition 0, 250 and 125
    // for editions 1 and 2.
    std::vector<std::pair<const wchar_t*, double>> marken;
  } const faelle[] = {
      {"new building, q = 50", 0, 2, 50.0,
       {{L"KfW-Effizienzhaus 100", 50.0}, {L"KfW-Effizienzhaus 70", 35.0}, {L"KfW-Effizienzhaus 55", 27.5},
        {L"KfW-Effizienzhaus 40", 20.0}}},
      {"existing building, q = 100", 1, 2, 100.0,
       {{L"KfW-Effizienzhaus Denkmal 160", 160.0}, {L"KfW-Effizienzhaus 115", 115.0},
        {L"KfW-Effizienzhaus 100", 100.0}, {L"KfW-Effizienzhaus 85", 85.0}, {L"KfW-Effizienzhaus 70", 70.0},
        {L"KfW-Effizienzhaus 55", 55.0}}},
      // Rounded half up to two decimals: 33.333 x 0.55 = 18.33315.
      {"existing building, q = 33.333", 2, 1, 33.333,
       {{L"KfW-Effizienzhaus Denkmal 160", 53.33}, {L"KfW-Effizienzhaus 115", 38.33},
        {L"KfW-Effizienzhaus 100", 33.33}, {L"KfW-Effizienzhaus 85", 28.33}, {L"KfW-Effizienzhaus 70", 23.33},
        {L"KfW-Effizienzhaus 55", 18.33}}},
      {"no reference, GEG 2020", 0, 2, 0.0, {{L"Nicht modern. Gebäude", 250.0}, {L"Teilmodernisiertes Gebäude", 125.0}}},
      {"no reference, 2014", 1, 1, -3.0, {{L"Nicht modern. Gebäude", 250.0}, {L"Teilmodernisiertes Gebäude", 125.0}}},
      {"no reference, 2009", 0, 0, 0.0, {{L"Nicht modern. Gebäude", 400.0}, {L"Teilmodernisiertes Gebäude", 200.0}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmVariante v;
    v.enGebaeudeZustand = f.zustand;
    v.enRegelwerk = f.regelwerk;
    CArray<sKfWMarke, const sKfWMarke&> marken;
    // An old entry that has to disappear; the list is replaced, not extended.
    marken.Add({L"alt", 1.0});
    GetKfWText(v, f.q, marken);
    ASSERT_EQ(marken.GetSize(), static_cast<INT_PTR>(f.marken.size()));
    for (std::size_t i = 0; i < f.marken.size(); ++i) {
      EXPECT_EQ(marken[i].Titel, CString(f.marken[i].first));
      // Allows for the last bits of a double, since values such as 18.33 have no exact binary
      // form.
      EXPECT_DOUBLE_EQ(marken[i].Wert, f.marken[i].second) << i;
    }
  }
}

}  // namespace
