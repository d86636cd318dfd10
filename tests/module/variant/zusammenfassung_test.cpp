// The certificate project's summary after a calculation, its per-variant figures and the
// price written into every variant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"

namespace {

// Checks the lines a project writes into the module item's two text columns when a calculation
// phase runs, and the figures it derives per variant. Tests fill a local project through Fuelle(),
// change what their case needs, then run a phase and read the columns back through Zeilen(), or
// call a getter directly. Columns and active flag sit on one module item that outlives the single
// test, so SetUp and TearDown both reset them. Demand figures are energy over A_N: 25000 / 500 =
// 50.0.
class ZusammenfassungTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::mfc::ClearMessageBoxes();
    Item().setIsAktiv(1);
    Item().GetListeLinks().RemoveAll();
    Item().GetListeRechts().RemoveAll();
  }
  void TearDown() override {
    Item().setIsAktiv(0);
    Item().GetListeLinks().RemoveAll();
    Item().GetListeRechts().RemoveAll();
  }
  static CHtModuleItem& Item() { return myExtensionModule.m_ModulItem; }

  // The two columns as "left | right" lines.
  static std::vector<std::string> Zeilen() {
    std::vector<std::string> z;
    CStringList& links = Item().GetListeLinks();
    CStringList& rechts = Item().GetListeRechts();
    // GetNext returns the current entry and moves the position on, so each list has its own
    // position and the loop header needs no step. Columns of unequal length show up as marker
    // texts.
    POSITION r = rechts.GetHeadPosition();
    for (POSITION l = links.GetHeadPosition(); l != nullptr;) {
      std::string zeile = links.GetNext(l).ToUtf8() + " | ";
      zeile += r != nullptr ? rechts.GetNext(r).ToUtf8() : std::string("<missing>");
      z.push_back(zeile);
    }
    if (r != nullptr) z.push_back("<right column longer>");
    return z;
  }

  // Three demand variants on quick entry (A_N 500 m²), the middle one the base.
  static void Fuelle(CKalmProjektItem& p) {
    const wchar_t* namen[] = {L"Bestand", L"Basis", L"Saniert"};
    const double qp[] = {25000.0, 50000.0, 0.0};  // [kWh/a]
    for (int i = 0; i < 3; ++i) {
      CKalmVariante* v = dynamic_cast<CKalmVariante*>(p.AddChild(nullptr));
      v->setBezeichnung(namen[i]);
      v->m_dQP = qp[i];
    }
    p.m_nBasisIndex = 1;
  }

  // A complete consumption result: heating 100 + hot water 20, electricity 10; primary
  // energy 110 + 22 and 18 [kWh/(m²a)].
  static void Verbrauch(CKalmVariante& v) {
    // Switches the variant to its consumption figures: the base then reports 150 or 132 instead of
    // the 100 that m_dQP would give.
    v.enAusweisArt = 1;
    sVerbrauchskennwerte& k = v.m_Verbrauch;
    k.Gueltig = 1;
    k.Heizung = 100.0;
    k.Warmwasser = 20.0;
    k.Strom = 10.0;
    k.PrimaerHeizung = 110.0;
    k.PrimaerWarmwasser = 22.0;
    k.PrimaerStrom = 18.0;
  }
};

// The closing phase writes a heading, then the variants in their order, with the base held back to
// the end and marked. A figure of 0 still gets its line; the preparing phase empties both columns.
TEST_F(ZusammenfassungTest, PhaseDreiListetVariantenUndBasisZuletzt) {
  CKalmProjektItem p;
  Fuelle(p);
  sTipp tipp;
  tipp.Name = L"Tipp 1";
  p.GetVariante(1)->m_Tipps.Add(tipp);  // a recommendation (-1) is no line

  EXPECT_TRUE(p.phaseCalculate(calcPhaseAbschluss));
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{
                          "GEG/Kalm-Projektvarianten: | ",
                          "Bestand | Primärenergieangabe: 50.0 kWh/(m²a)",
                          "Saniert | Primärenergieangabe: 0.0 kWh/(m²a)",
                          "Basis (Basis) | Primärenergieangabe: 100.0 kWh/(m²a)",
                      }));

  EXPECT_TRUE(p.phaseCalculate(calcPhaseVorbereiten));
  EXPECT_TRUE(Zeilen().empty());
}

// A negative figure drops the variant's line, even for the base: -500 / 500 = -1 and -1 / 500 =
// -0.002 vanish, while 0 is listed.
TEST_F(ZusammenfassungTest, NegativeBasisUndOhneVarianten) {
  CKalmProjektItem p;
  Fuelle(p);
  p.GetVariante(1)->m_dQP = -500.0;
  p.GetVariante(0)->m_dQP = -1.0;
  p.phaseCalculate(calcPhaseAbschluss);
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{"GEG/Kalm-Projektvarianten: | ",
                                                "Saniert | Primärenergieangabe: 0.0 kWh/(m²a)"}));

  Item().GetListeLinks().RemoveAll();
  Item().GetListeRechts().RemoveAll();
  CKalmProjektItem leer;
  EXPECT_TRUE(leer.phaseCalculate(calcPhaseAbschluss));
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{"GEG/Kalm-Projektvarianten: | "}));
}

// While the module is inactive both phases still succeed but leave the columns alone: closing adds
// nothing and preparing does not remove the old entry.
TEST_F(ZusammenfassungTest, InaktivesModulLaesstDieListen) {
  CKalmProjektItem p;
  Fuelle(p);
  Item().setIsAktiv(0);
  Item().GetListeLinks().AddTail(L"alt");
  Item().GetListeRechts().AddTail(L"");
  EXPECT_TRUE(p.phaseCalculate(calcPhaseAbschluss));
  EXPECT_TRUE(p.phaseCalculate(calcPhaseVorbereiten));
  EXPECT_EQ(Zeilen(), (std::vector<std::string>{"alt | "}));
}

// The summary leaves electricity out for a residential consumption certificate; the
// comparison figure does not.
TEST_F(ZusammenfassungTest, VerbrauchsausweisMitUndOhneStrom) {
  struct Fall {
    int gebTyp;
    const char* basisZeile;
  } const faelle[] = {
      {0, "Basis (Basis) | Primärenergieangabe: 132.0 kWh/(m²a)"},
      {4, "Basis (Basis) | Primärenergieangabe: 150.0 kWh/(m²a)"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.gebTyp);
    // The building type belongs to the global project, not to p, so it is set before the phase
    // runs. Type 0 gives 110 + 22 = 132; type 4 adds electricity, 132 + 18 = 150.
    htPrj()->setGebTyp(f.gebTyp);
    CKalmProjektItem p;
    Fuelle(p);
    Verbrauch(*p.GetVariante(1));
    EXPECT_EQ(p.GetVariantePrimaerenergieangabe(1), 150.0);
    EXPECT_EQ(p.GetVarianteEndenergie(1), 130.0);
    // The columns belong to the module item, so a new p in the second pass would still find the
    // first pass's lines.
    Item().GetListeLinks().RemoveAll();
    Item().GetListeRechts().RemoveAll();
    p.phaseCalculate(calcPhaseAbschluss);
    ASSERT_EQ(Zeilen().size(), 4u);
    EXPECT_EQ(Zeilen()[3], f.basisZeile);
  }
}

TEST_F(ZusammenfassungTest, KennwerteProVariante) {
  CKalmProjektItem p;
  Fuelle(p);
  CKalmVariante& v = *p.GetVariante(0);
  v.m_dQE = 40000.0;
  v.m_dHilfsenergie = 1000.0;
  // Auxiliary energy counts towards final energy: (40000 + 1000) / 500 = 82.
  EXPECT_EQ(p.GetVarianteEndenergie(0), 82.0);
  EXPECT_EQ(p.GetVariantePrimaerenergieangabe(0), 50.0);
  v.m_dSeAN = 0.0;  // no A_N: no figure
  EXPECT_EQ(p.GetVarianteEndenergie(0), 0.0);
  EXPECT_EQ(p.GetVariantePrimaerenergieangabe(0), 0.0);
  Verbrauch(v);
  v.m_Verbrauch.Gueltig = 0;  // not complete
  EXPECT_EQ(p.GetVariantePrimaerenergieangabe(0), 0.0);
  v.enAusweisArt = 2;
  EXPECT_EQ(p.GetVarianteEndenergie(0), 0.0);
  // Outside the variants.
  EXPECT_EQ(p.GetVarianteEndenergie(3), 0.0);
  // Valid indices are 0 to 2 here; outside them the getters return empty or default values.
  EXPECT_EQ(p.GetVarianteName(-1), CString());
  EXPECT_EQ(p.GetVarianteTipp(7).Beschreibung, sTipp().Beschreibung);
  EXPECT_EQ(p.GetVarianteCO2(3), 0.0);
}

// Both lists share one order: the base's recommendations, then the variants other than the base,
// so 2 + 2 = 4 entries. The base's own figure is in neither.
TEST_F(ZusammenfassungTest, EndenergielisteBeginntMitDenEmpfehlungen) {
  CKalmProjektItem p;
  Fuelle(p);
  for (double geschaetzt : {80.0, 70.0}) {
    sTipp t;
    t.EndenergieGeschaetzt = geschaetzt;
    p.GetVariante(1)->m_Tipps.Add(t);
  }
  p.GetVariante(0)->m_dQE = 10000.0;
  CArray<double, double> ende, primaer;
  p.GetVariantenEndenergie(ende);
  p.GetVariantenPrimaerenergieangabe(primaer);
  ASSERT_EQ(ende.GetSize(), 4);
  EXPECT_EQ(ende[0], 80.0);
  EXPECT_EQ(ende[1], 70.0);
  EXPECT_EQ(ende[2], 20.0);
  EXPECT_EQ(ende[3], 0.0);
  ASSERT_EQ(primaer.GetSize(), 4);
  // A recommendation has no primary figure; -1 holds its slot so that an index means the same
  // entry in both lists.
  EXPECT_EQ(primaer[0], -1.0);
  EXPECT_EQ(primaer[1], -1.0);
  EXPECT_EQ(primaer[2], 50.0);
}

TEST_F(ZusammenfassungTest, PreisInJedeVariante) {
  struct Fall {
    int verwendung;
    double CKalmVariante::*feld;
  } const faelle[] = {
      {0, &CKalmVariante::m_dPreisHeizung},
      {1, &CKalmVariante::m_dPreisWarmwasser},
      {2, &CKalmVariante::m_dPreisLueftung},
      {3, &CKalmVariante::m_dPreisStrom},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.verwendung);
    CKalmProjektItem p;
    Fuelle(p);
    p.SetEndenergiepreisAlleVarianten(f.verwendung, 0.33);
    for (int i = 0; i < 3; ++i) {
      const CKalmVariante& v = *p.GetVariante(i);
      // A field must equal 0.33 exactly when it is the one this usage selects, so a price spilling
      // into another field fails too. This needs default prices other than 0.33.
      for (const Fall& g : faelle) EXPECT_EQ(v.*g.feld == 0.33, g.feld == f.feld) << "variant " << i;
    }
  }
  CKalmProjektItem p;
  Fuelle(p);
  const double vorher = p.GetVariante(0)->m_dPreisStrom;
  p.SetEndenergiepreisAlleVarianten(4, 0.33);
  EXPECT_EQ(p.GetVariante(0)->m_dPreisStrom, vorher);
}

TEST_F(ZusammenfassungTest, ProjektLaesstSichNichtLoeschen) {
  CKalmProjektItem p;
  EXPECT_FALSE(p.UserWantToDelete());
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text, CString(L"Das GEG/Kalm-Projekt kann nicht gelöscht werden!"));
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].buttons, static_cast<UINT>(MB_OK));
}

}  // namespace
