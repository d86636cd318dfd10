// e(P) over the lines: the bookings add up to the totals, storage heating repeats once, a
// failing hot-water line fails e(P), the PV credit, repeat runs, and a variant built like its twin.
#include <gtest/gtest.h>

#include <cstring>

#include "berechnung_fixture.h"
#include "calc/lu_erzeuger.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/anlage_ordner.h"
#include "frame/variante_ergebnis.h"
#include "model/usecodes.h"

namespace {

int Status(const CKalmVariante& v, enRechenStatus s) { return v.m_nRechenStatus[StatusIndex(s)]; }

double SummeEndenergie(const CKalmVariante& v, int verwendung = -1) {
  double summe = 0.0;
  for (POSITION pos = v.m_Endenergie.GetHeadPosition(); pos != nullptr;) {
    const sEndenergie* e = v.m_Endenergie.GetNext(pos);
    if (verwendung < 0 || static_cast<int>(e->Verwendung) == verwendung) summe += e->Kwh;
  }
  return summe;
}

constexpr int kFixtureId = 9101;

class EpSchleifenTest : public BerechnungTest {
 protected:
  void TearDown() override {
    for (INT_PTR i = g_LuErzeuger.GetSize() - 1; i >= 0; --i) {
      if (g_LuErzeuger[i]->Id == kFixtureId) {
        delete g_LuErzeuger[i];
        g_LuErzeuger.RemoveAt(i);
      }
    }
    BerechnungTest::TearDown();
  }
  // A heat exchanger with register and linked heat pump (kind 7), the register fed by the
  // heating; constant tables.
  static CluErzeuger* Registergeraet() {
    auto* u = new CluErzeuger;
    u->Id = kFixtureId;
    u->Art = CluErzeuger::kUebertragerRegisterVerbundWaermepumpe;
    u->RegisterUnabhaengig = 0;
    u->WrgKurve.AddPoint(0.0, 10.0);
    u->WrgKurve.AddPoint(2.0, 10.0);
    u->WaermeGitter.AddX(0.0);
    u->WaermeGitter.AddX(500.0);
    u->WaermeGitter.AddY(0.0);
    u->WaermeGitter.AddY(2.0);
    u->WaermeGitter.AddRow(5.0, 5.0);
    u->WaermeGitter.AddRow(5.0, 5.0);
    u->HilfsKurve.AddPoint(0.0, 3.0);
    u->HilfsKurve.AddPoint(2.0, 3.0);
    u->Verbund = u;  // its own heat pump part: q2 = 5, e2 = 0.35
    u->Aufwandszahl = 0.35;
    g_LuErzeuger.Add(u);
    return u;
  }
};

// Every booking is Q(x,E) or Q(x,HE) times the line's count: the list sums to Q_E + Q_HE
// with a heating line of count 2, a heat-pump unit, a boiler-fed register and Kalm 2009 cooling.
TEST_F(EpSchleifenTest, BuchungenErgebenDieSummen) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["edition"] = 0;
  CKalmVariante& v = Baue(b);
  Registergeraet();
  CKalmEpDiagramm& d = v.m_Diagramm;
  d.pHzStrang->Anzahl = 2;
  d.pHzStrang->Anteil = 0.5;
  d.pLuStrang->Aktiv = 1;
  d.pLuStrang->LuErzeugerId = kFixtureId;
  v.m_nKuehlArt = 1;
  v.m_dKuehlflaeche = 40.0;
  v.SetModifiedKomplett();
  ASSERT_TRUE(v.Calculate(true));
  ASSERT_EQ(Status(v, enRechenStatus::Anlage), 1);
  ASSERT_GT(v.GetKuehlZuschlagEndenergie(), 0.0);
  ASSERT_GT(d.pLuStrang->Ergebnis.QLE_WP, 0.0);
  ASSERT_GT(d.pLuStrang->Ergebnis.QLE_Register, 0.0);
  EXPECT_NEAR(SummeEndenergie(v), v.m_dQE + v.m_dHilfsenergie, 1e-6 * v.m_dQE);
  EXPECT_NEAR(SummeEndenergie(v, 4), v.GetKuehlZuschlagEndenergie() * 40.0, 1e-9);
}

// Electric storage heating in a supply/exhaust air system (system 18) at exactly 80 % sets
// the flag, which repeats e(P) once; 79 % clears it again.
TEST_F(EpSchleifenTest, SpeicherheizungAbAchtzigProzent) {
  CKalmVariante& v = Musterhaus();
  CKalmHeizungStrang* hz = v.m_Diagramm.pHzStrang;
  for (double anteil : {0.8, 0.79}) {
    SCOPED_TRACE(anteil);
    hz->WaermeuebergabeSystem = 18;
    hz->DeckungsModus = kDeckungBenutzer;
    hz->GrundAnteil = anteil;
    hz->SpitzenAnteil = 1.0 - anteil;
    v.SetModifiedKomplett();
    v.Calculate(true);
    EXPECT_EQ(v.m_bSpeicherheizung, anteil >= 0.8 ? 1 : 0);
    EXPECT_EQ(v.m_bEpWiederholung, 0);
  }
}

// A failing hot-water diagram line fails e(P) and books no hot water.
TEST_F(EpSchleifenTest, FehlerndeTrinkwasserzeileScheitert) {
  CKalmVariante& v = Musterhaus();
  CKalmTrinkwasserStrang* tw = v.m_Diagramm.pTwStrang;
  tw->SetHeizungStrangNummer(-1, false);  // its own generator, and that is none
  tw->GrundErzeuger.ErzeugerTyp = 0;
  v.SetModifiedKomplett();
  kalm::host::ClearRecords();
  v.Calculate(true);
  EXPECT_EQ(Mit("Kein Grunderzeuger vorhanden").size(), 1u);
  EXPECT_EQ(Status(v, enRechenStatus::Anlage), 0);
  EXPECT_EQ(SummeEndenergie(v, 3), 0.0);
  EXPECT_EQ(v.m_dQP, 0.0);
}

// GEG 2020: a large PV system is credited at most 0.3 of the twin's Q_P, and Q_P is not clamped.
TEST_F(EpSchleifenTest, PVAnrechnungGedeckelt) {
  CKalmVariante& v = Musterhaus();
  v.m_bPv = true;
  v.m_dPvLeistung = 500.0;
  v.SetModifiedKomplett();
  ASSERT_TRUE(v.Calculate(true));
  ASSERT_NE(v.m_pReferenz, nullptr);
  const double gutschrift = 0.3 * v.m_pReferenz->m_dQP;
  EXPECT_NEAR(v.GetPVAnrechnung(), gutschrift, 1e-9);
  EXPECT_NEAR(v.m_dQP, (v.GetQhAbsolut() + v.GetQtwAbsolut()) * v.m_deP + v.m_dKuehlQP - gutschrift, 1e-6);
}

// Calculating twice gives the same results in the variant and in every line, for the
// sample and for a boiler-fed register on detailed lines.
TEST_F(EpSchleifenTest, ZweimalGerechnetGleich) {
  CKalmVariante& v = Musterhaus();
  Registergeraet();
  v.m_Diagramm.pLuStrang->Aktiv = 1;
  v.m_Diagramm.pLuStrang->LuErzeugerId = kFixtureId;
  auto schnappschuss = [&] {
    std::vector<double> w = {v.m_deP, v.m_dQP, v.m_dqp, v.m_dQE, v.m_dHilfsenergie, v.m_dCO2, v.m_dqpMax, v.m_dHTMax};
    auto add = [&](const auto& r) {
      const double* p = reinterpret_cast<const double*>(&r);
      w.insert(w.end(), p, p + sizeof(r) / sizeof(double));
    };
    add(v.m_Diagramm.pHzStrang->Ergebnis);
    add(v.m_Diagramm.pLuStrang->Ergebnis);
    w.insert(w.end(), std::begin(v.m_Diagramm.pTwStrang->Ergebnis.Summen), std::end(v.m_Diagramm.pTwStrang->Ergebnis.Summen));
    w.push_back(SummeEndenergie(v));
    return w;
  };
  v.SetModifiedKomplett();
  ASSERT_TRUE(v.Calculate(true));
  const std::vector<double> erst = schnappschuss();
  v.SetModifiedKomplett();
  ASSERT_TRUE(v.Calculate(true));
  EXPECT_EQ(schnappschuss(), erst);
}

// A variant built exactly like its twin (reference U-values and window values, ventilation
// system, diagram 100) has the twin's q_p: q_p,max = 0.75 q_p under GEG 2020, q_p under
// Kalm 2009, and H_T' = H_T',max.
TEST_F(EpSchleifenTest, VarianteWieIhrZwilling) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["diagram"] = 100;
  b["variant"]["ventilation"] = 1;
  for (auto& c : b["components"]) {
    const int art = c["kind"];
    if (art == 3) c["U"] = "0.28", c["alpha"] = 0.5;
    if (art == 1) c["U"] = "1.3", c["Ff"] = 0.6;
    if (art == 2) c["U"] = "1.8";
    if (art == 4) c["U"] = "0.2";
    if (art == 8) c["U"] = "0.35";
  }
  for (int edition : {2, 0}) {
    SCOPED_TRACE(edition);
    b["variant"]["edition"] = edition;
    CKalmVariante& v = Baue(b);
    ASSERT_TRUE(v.Calculate(true));
    ASSERT_NE(v.m_pReferenz, nullptr);
    const double qp = v.GetQp();
    EXPECT_NEAR(qp, v.m_pReferenz->GetQp(), 0.01);
    EXPECT_NEAR(v.m_dqpMax, (edition == 2 ? 0.75 : 1.0) * v.m_pReferenz->GetQp(), 0.01);
    if (edition == 2) {
      EXPECT_NEAR(v.GetHTStrich(), v.m_dHTMaxTabelle, 1e-9);
    }
  }
}

}  // namespace

namespace {

// On detailed lines a register fed by two boiler lines of share 0.5 each takes
// e3 = 1.2 · (0.5 · e(H,g),1 + 0.5 · e(H,g),2) of this run.
TEST_F(EpSchleifenTest, RegisterAnZweiKessellinien) {
  nlohmann::json b = MusterBeschreibung();
  b["variant"]["installation_method"] = 2;
  b["variant"].erase("diagram");
  b["variant"]["remove_default_lines"] = false;
  CKalmVariante& v = Baue(b);
  Registergeraet();
  ASSERT_EQ(v.GetHeizungStrangAnzahl(), 1);
  auto* zweite = new CKalmHeizungStrang(&v);
  htPrj()->DefinePin(zweite);
  GetHeizungDaten(&v)->AddChild(zweite, 0, -1);
  ASSERT_EQ(v.GetHeizungStrangAnzahl(), 2);
  CKalmHeizungStrang* hz[] = {v.GetHeizungStrang(0), v.GetHeizungStrang(1)};
  CKalmLueftungStrang* lu = v.GetLueftungStrang(0);
  lu->Aktiv = 1;
  lu->LuErzeugerId = kFixtureId;
  CStrangBeziehungen liste;
  for (CKalmHeizungStrang* h : hz) {
    h->Anteil = 0.5;
    liste.Add(h->GetPin(), 0.5);
  }
  lu->SetHzBeziehungen(liste);
  v.SetModifiedKomplett();
  v.Calculate(true);
  ASSERT_GT(hz[0]->Ergebnis.eg[0], 0.0);
  ASSERT_GT(hz[1]->Ergebnis.eg[0], 0.0);
  EXPECT_NEAR(lu->Ergebnis.eLg[2], 1.2 * (0.5 * hz[0]->Ergebnis.eg[0] + 0.5 * hz[1]->Ergebnis.eg[0]), 1e-12);
  EXPECT_NEAR(lu->Ergebnis.fpRegister, 0.5 * hz[0]->Ergebnis.fp[0] + 0.5 * hz[1]->Ergebnis.fp[0], 1e-12);
  // Calculated again after opening nothing changes: the same figures.
  const double e3 = lu->Ergebnis.eLg[2];
  v.SetModifiedKomplett();
  v.Calculate(true);
  EXPECT_DOUBLE_EQ(lu->Ergebnis.eLg[2], e3);
}

}  // namespace
