// The ordinance values of a demand certificate: H_T' maxima by edition, the relief for
// existing buildings, the electric hot-water allowance, the PV credit and the electrical
// demand, cooling, thermal bridges and q_tw.
#include <gtest/gtest.h>

#include <limits>

#include "calc/rechentyp.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/geb_elex.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/recorder.h"
#include "model/anforderungswerte.h"

namespace {

// Starts each test with a fresh host project and empty host records. Most tests then set the
// members of a variant by hand and ask a single getter, so no full calculation is needed; where a
// reference building matters, Zwilling attaches one.
class AnforderungenTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::host::ClearRecords();
  }
  // A hand-made reference twin with H_T' = H_T / A and Q_p.
  static CKalmVariante* Zwilling(CKalmVariante& v, double H_T, double A, double Q_p = 0.0) {
    // The twin is handed over through m_pReferenz. A twin already there is overwritten and not
    // freed, so a test that attaches a second one deletes the first beforehand. With H_T 70 and A
    // 200 the twin's H_T' is 0.35, which differs from the table values and so shows which source a
    // result came from.
    auto* twin = new CKalmVariante;
    twin->m_bIstReferenz = 1;
    twin->enEingabeVerfahren = 0;
    twin->m_bAGeaendert = 0;
    twin->m_dA = A;
    twin->m_dHT = H_T;
    twin->m_dQP = Q_p;
    v.m_pReferenz = twin;
    return twin;
  }
};

TEST_F(AnforderungenTest, HTStrichTabelle) {
  struct Fall {
    int lage;
    double an, ht;
  } const faelle[] = {{0, 350.0, 0.40}, {0, 100.0, 0.40}, {0, 350.1, 0.50}, {1, 100.0, 0.45},
                      {1, 1000.0, 0.45}, {2, 100.0, 0.65}, {-1, 100.0, 0.65}, {7, 900.0, 0.65}};
  for (const Fall& f : faelle) EXPECT_EQ(GetHTStrichMaxTabelle(f.lage, f.an), f.ht) << f.lage << " " << f.an;
}

// With position 0 and 150 m² the table gives 0.40 and the twin 0.35, so the result tells which one
// was used. Edition 1 changes from the table to the twin on 01.01.2016, edition 2 takes the twin
// and gives 0.0 without one, and edition 0 stays with the table even after that date.
TEST_F(AnforderungenTest, HTStrichNachRegelwerk) {
  struct Fall {
    const char* name;
    int regelwerk;
    COleDateTime datum;
    bool zwilling;
    double max;
  } const faelle[] = {
      {"2014 before 2016", 1, COleDateTime(2015, 12, 31, 0, 0, 0), true, 0.40},
      {"2014 from 2016", 1, COleDateTime(2016, 1, 1, 0, 0, 0), true, 0.35},
      {"GEG: the twin", 2, COleDateTime(2024, 1, 1, 0, 0, 0), true, 0.35},
      {"GEG without twin", 2, COleDateTime(2024, 1, 1, 0, 0, 0), false, 0.0},
      {"2009: the table", 0, COleDateTime(2016, 6, 1, 0, 0, 0), true, 0.40},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // A new variant per case, so that no twin is carried over into the case that must run without
    // one.
    CKalmVariante v;
    v.enRegelwerk = f.regelwerk;
    v.m_Ausstellungsdatum = f.datum;
    if (f.zwilling) Zwilling(v, 70.0, 200.0);  // H_T' 0.35
    EXPECT_NEAR(v.GetHTStrichMaxRegelwerk(0, 150.0), f.max, 1e-12);
  }
  CKalmVariante v;
  v.enRegelwerk = 1;
  Zwilling(v, 70.0, 200.0);
  // Less than half a second before 01.01.2016 counts as that day.
  v.m_Ausstellungsdatum.m_dt = COleDateTime(2016, 1, 1, 0, 0, 0).m_dt - 0.4 / 86400.0;
  EXPECT_NEAR(v.GetHTStrichMaxRegelwerk(0, 150.0), 0.35, 1e-12);
  // m_dt counts days, hence the division by 86400 seconds. At 0.6 s before midnight the time
  // rounds to 23:59:59 of the previous day, and the table value applies again.
  v.m_Ausstellungsdatum.m_dt = COleDateTime(2016, 1, 1, 0, 0, 0).m_dt - 0.6 / 86400.0;
  EXPECT_EQ(v.GetHTStrichMaxRegelwerk(0, 150.0), 0.40);
  delete v.m_pReferenz;
  v.m_Ausstellungsdatum.SetStatus(COleDateTime::invalid);
  Zwilling(v, 70.0, 200.0);
  EXPECT_EQ(v.GetHTStrichMaxRegelwerk(0, 150.0), 0.40);  // an invalid date is never on or after
  CKalmVariante* twin = v.m_pReferenz;
  EXPECT_NEAR(twin->GetHTStrichMaxRegelwerk(0, 150.0), 0.35, 1e-12);  // its own H_T'
  // A twin has no reference of its own. It answers the largest double, so that a comparison with
  // this value sets no real limit.
  EXPECT_EQ(twin->GetHTStrichReferenz(), std::numeric_limits<double>::max());
}

// Checks the return value together with the notices: existing buildings give 1, new ones 0, and
// the list is refilled on the way. What happens to the list differs for a reference twin and for
// building type 4, so both are tested separately.
TEST_F(AnforderungenTest, Bestandsnachweis) {
  CKalmVariante v;
  v.enGebaeudeZustand = 1;
  v.enRegelwerk = 1;
  CStringArray hinweise;
  // A stale entry, to show that the call replaces the list's content: one notice is expected
  // afterwards, not two.
  hinweise.Add(L"alt");
  EXPECT_EQ(v.IsBestandsnachweis(&hinweise), 1);
  ASSERT_EQ(hinweise.GetSize(), 1);
  EXPECT_EQ(hinweise[0],
            CString(L"--Bestehende Gebäude und Anlagen-- (Variante) \nEin Nachweis ist nur erforderlich, wenn mehr als "
                    L"20% der Außenbauteile gleicher\nOrientierung verändert oder ausgetauscht werden.\nIst ein "
                    L"Nachweis erforderlich, dürfen die maximalen U-Werte nach Kalm Anlage 3 Tabelle 1\nnicht "
                    L"überschritten werden.\nAlternativ dürfen der Transmissionswärmeverlust und der "
                    L"Jahresprimärenergiebedarf die Maximalwerte\nnach Kalm Anlage 1 Tabelle 1 um maximal 40% "
                    L"überschreiten.\n"));
  // Building state 2 counts as existing just like state 1, but edition 2 has its own wording, with
  // 10% of the total area instead of 20% of one orientation.
  v.enRegelwerk = 2;
  v.enGebaeudeZustand = 2;
  EXPECT_EQ(v.IsBestandsnachweis(&hinweise), 1);
  ASSERT_EQ(hinweise.GetSize(), 1);
  EXPECT_EQ(hinweise[0].Left(127),
            CString(L"--Bestehende Gebäude und Anlagen-- (Variante) \nEin Nachweis ist nur erforderlich , wenn mehr als "
                    L"10% der gesamten Fläche \nder j"));
  // The list is optional; a caller that only wants the answer passes null.
  EXPECT_EQ(v.IsBestandsnachweis(nullptr), 1);
  // A reference twin still answers 1 but gives no notice, and the old one is cleared from the
  // list.
  v.m_bIstReferenz = 1;
  EXPECT_EQ(v.IsBestandsnachweis(&hinweise), 1);
  EXPECT_EQ(hinweise.GetSize(), 0);
  v.m_bIstReferenz = 0;

  // New buildings: a small volume gives the notice under the older editions, never 1.
  struct Fall {
    int regelwerk;
    double ve;
    bool hinweis;
  } const faelle[] = {{1, 80.0, true}, {0, 100.0, true}, {1, 100.1, false}, {1, 0.0, false}, {2, 80.0, false}};
  // The volume limit is inclusive: 100.0 m³ gives the notice, 100.1 does not. A volume of 0 counts
  // as not entered and gives none, and neither does edition 2 at 80 m³.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "edition " << f.regelwerk << " Ve " << f.ve);
    CKalmVariante n;
    n.enGebaeudeZustand = 0;
    n.enRegelwerk = f.regelwerk;
    // Envelope input with the manual volume mode makes m_dVeManuell the volume that is judged,
    // without any components.
    n.enEingabeVerfahren = 0;
    n.m_nVolumenModus = 0;
    n.m_dVeManuell = f.ve;
    EXPECT_EQ(n.IsBestandsnachweis(&hinweise), 0);
    ASSERT_EQ(hinweise.GetSize(), f.hinweis ? 1 : 0);
    if (f.hinweis) {
      EXPECT_EQ(hinweise[0].Left(48), CString(L"--Gebäude mit geringem Volumen-- (Variante) \nBei"));
    }
  }
  // The notices go into the caller's list only; none of the calls so far may have written to the
  // host's output.
  EXPECT_TRUE(kalm::host::GetRecords().outputLines.empty());

  // For building type 4 the call answers 0 without touching the list, whereas a new building of
  // type 0 clears it. The type belongs to the host project and not to the variant, so it is set
  // back at the end.
  htPrj()->setGebTyp(4);
  CKalmVariante nwg;
  nwg.enGebaeudeZustand = 1;
  hinweise.RemoveAll();
  hinweise.Add(L"bleibt");
  EXPECT_EQ(nwg.IsBestandsnachweis(&hinweise), 0);
  EXPECT_EQ(hinweise.GetSize(), 1);
  htPrj()->setGebTyp(0);
}

TEST_F(AnforderungenTest, ElektrischeTrinkwassererwaermung) {
  // The setting is the certificate project's: a variant of the current building's project.
  kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  // The second project is created after the registration, so its building carries the extension
  // and GetVarianteAt finds a variant that belongs to a certificate project.
  kalm::host::NewProject();
  CKalmVariante* v = GetVarianteAt(0);
  ASSERT_NE(v, nullptr);
  // The allowance needs both the setting and hot-water kind 1. Edition 0 then gives 10.9 whatever
  // the date, here even in 2020; editions 1 and 2 give 10.0 for dates before 2016, and edition 1
  // gives nothing from 01.01.2016 on.
  struct Fall {
    const char* name;
    int einstellung, regelwerk, art;
    COleDateTime datum;
    double zuschlag;
  } const faelle[] = {
      {"2009", 1, 0, 1, COleDateTime(2020, 1, 1, 0, 0, 0), 10.9},
      {"2014 in 2015", 1, 1, 1, COleDateTime(2015, 6, 1, 0, 0, 0), 10.0},
      {"2014 from 2016", 1, 1, 1, COleDateTime(2016, 1, 1, 0, 0, 0), 0.0},
      {"GEG before 2016", 1, 2, 1, COleDateTime(2015, 6, 1, 0, 0, 0), 10.0},
      {"conventional hot water", 1, 0, 0, COleDateTime(2015, 6, 1, 0, 0, 0), 0.0},
      {"setting off", 0, 0, 1, COleDateTime(2015, 6, 1, 0, 0, 0), 0.0},
  };
  // All cases share the project's one variant, so each sets every input anew and none relies on
  // the case before.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    v->GetProjekt()->m_bElektrWarmwasserReferenz = f.einstellung;
    v->enRegelwerk = f.regelwerk;
    v->m_nWarmwasserArt = f.art;
    v->m_Ausstellungsdatum = f.datum;
    // The yes/no answer and the amount must agree: yes exactly where an amount is due.
    EXPECT_EQ(v->IsTWEElektrischZuschlag(), f.zuschlag > 0.0);
    EXPECT_EQ(v->GetTWEElektrischZuschlag(), f.zuschlag);
  }
  v->GetProjekt()->m_bElektrWarmwasserReferenz = 1;
  v->enRegelwerk = 1;
  // An invalid date does not count as before 2016 either, so edition 1 grants no allowance,
  // although it would for a valid date in 2015.
  v->m_Ausstellungsdatum.SetStatus(COleDateTime::invalid);
  EXPECT_FALSE(v->IsTWEElektrischZuschlag());
  // A variant outside a certificate project has no setting to go by.
  CKalmVariante frei;
  // Edition 0 with hot-water kind 1 would earn 10.9 inside a project whose setting is on, so only
  // the missing project can turn the answer to false.
  frei.enRegelwerk = 0;
  frei.m_nWarmwasserArt = 1;
  EXPECT_FALSE(frei.IsTWEElektrischZuschlag());
  kalm::host::NewProject();
}

// P 10 kW, A_N 400 m², 2 storeys: P_min = 0.03 × 400 / 2 = 6 kW; electrical demand 3000 kWh/a
// (the heating line's auxiliary energy); twin Q_p 40000 kWh/a.
//   without battery: min(150 × 10 + 0.7 × 3000, 0.3 × 40000) = min(3600, 12000) = 3600;
//   battery 10 kWh (1 kWh per kW): min(200 × 10 + 1.0 × 3000, 0.45 × 40000) = 5000;
//   battery 5 kWh: as without, 3600;
//   P 5 kW (not above P_min): 150 × 5 = 750, with a 2 kWh battery as well.
TEST_F(AnforderungenTest, PVAnrechnung) {
  // A battery counts only from 1 kWh per kW of power; below that, or with the flag set but no
  // capacity, the credit is the one without battery. The share of the electrical demand is added
  // only above P_min, which is why 5 kW earns 750 with or without its battery.
  struct Fall {
    const char* name;
    double P;
    bool batterie;
    double kapazitaet, anrechnung;
  } const faelle[] = {
      {"without battery", 10, false, 0, 3600},   {"battery 10 kWh", 10, true, 10, 5000},
      {"battery 5 kWh", 10, true, 5, 3600},      {"5 kW", 5, false, 0, 750},
      {"5 kW, battery 2 kWh", 5, true, 2, 750},  {"battery flag without capacity", 10, true, 0, 3600},
      {"no power", 0, false, 0, 0},              {"negative power gives no credit", -10, false, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmVariante v;
    v.enRegelwerk = 2;
    v.enAusweisArt = 0;
    // With this input method A_N is taken from m_dSeAN, so the variant needs no components.
    v.enEingabeVerfahren = 1;
    v.m_dSeAN = 400.0;
    v.m_nGeschosse = 2;
    v.m_bPv = true;
    v.m_dPvLeistung = f.P;
    v.m_bBatterie = f.batterie;
    v.m_dBatterieKapazitaet = f.kapazitaet;
    // Method 3 reads the electrical demand from the diagram's lines, so the 3000 kWh/a are placed
    // there and not in the variant's line arrays.
    v.enAnlagenVerfahren = 3;
    v.m_Diagramm.pHzStrang = new CKalmHeizungStrang;
    v.m_Diagramm.pHzStrang->Ergebnis.QHE = 3000.0;
    // Only Q_p matters here. The caps of 12000 and 18000 kWh/a lie above the first term in each
    // case, so the expected credits come from that term.
    Zwilling(v, 0.0, 0.0, 40000.0);
    EXPECT_NEAR(v.GetPVMindestleistung(), 6.0, 1e-12);
    EXPECT_NEAR(v.GetPVAnrechnung(), f.anrechnung, 1e-9);
    // Each of the two checks changes one condition: first the edition, then, with the edition
    // restored, the PV flag.
    v.enRegelwerk = 1;
    EXPECT_EQ(v.GetPVAnrechnung(), 0.0);
    v.enRegelwerk = 2;
    v.m_bPv = false;
    EXPECT_EQ(v.GetPVAnrechnung(), 0.0);
  }
  CKalmVariante ohneGeschoss;
  // The minimum power is divided by the number of storeys; with none entered the answer is 0
  // instead of a division by zero.
  ohneGeschoss.m_nGeschosse = 0;
  EXPECT_EQ(ohneGeschoss.GetPVMindestleistung(), 0.0);
}

TEST_F(AnforderungenTest, ElektrischerEnergiebedarf) {
  CKalmVariante v;
  CKalmHeizungStrang hz;
  hz.Ergebnis.QHE = 100.2;
  // A generator's heat counts as electrical demand only if it has a carrier and an electric
  // calculation type. The 500 lack the carrier and the 300 belong to a condensing boiler, so of
  // this line's generators only the 400 remain. The entries of the three lines sit in different
  // slots, so the sum cannot rely on the first one.
  hz.ErzeugerWaerme[0] = {500.0, 1, 1, nullptr, RechenTypBit(enRechenTyp::ElektroDirektheizung)};  // no carrier
  CBrennstoff strom;
  hz.ErzeugerWaerme[1] = {400.0, 1, 1, &strom, RechenTypBit(enRechenTyp::ElektroDirektheizung)};
  hz.ErzeugerWaerme[2] = {300.0, 1, 1, &strom, RechenTypBit(enRechenTyp::Brennwertkessel)};
  CKalmTrinkwasserStrang tw;
  tw.Ergebnis.Summen[5] = 50.0;
  tw.ErzeugerWaerme[0] = {200.0, 1, 2, &strom, RechenTypBit(enRechenTyp::ElektroDurchlauferhitzer)};
  CKalmLueftungStrang lu;
  lu.Ergebnis.QE_Hilf = 30.0;
  lu.ErzeugerWaerme[1] = {10.0, 1, 3, &strom, RechenTypBit(enRechenTyp::TwWpKellerluft)};
  v.m_HzStraenge.Add(&hz);
  v.m_TwStraenge.Add(&tw);
  v.m_LuStraenge.Add(&lu);
  // Lines: 100.2 + 400 + 50 + 200 + 30 + 10 = 790.2 -> 790.
  v.enAnlagenVerfahren = 2;
  EXPECT_EQ(v.GetElektrischerEnergiebedarf(), 790.0);
  // The diagram: the auxiliary energy of its lines only, 100.6 + 50 -> 151.
  v.enAnlagenVerfahren = 3;
  v.m_Diagramm.pHzStrang = new CKalmHeizungStrang;
  v.m_Diagramm.pHzStrang->Ergebnis.QHE = 100.6;
  // This generator counted in the line method above. Here it must not: with its 400 the result
  // would be 551 instead of 151.
  v.m_Diagramm.pHzStrang->ErzeugerWaerme[1] = hz.ErzeugerWaerme[1];
  v.m_Diagramm.pTwStrang = new CKalmTrinkwasserStrang;
  v.m_Diagramm.pTwStrang->Ergebnis.Summen[5] = 50.0;
  EXPECT_EQ(v.GetElektrischerEnergiebedarf(), 151.0);
  // The arrays hold pointers to lines on this function's stack. They are emptied before the
  // variant is destroyed, so that it cannot reach objects it does not own.
  v.m_HzStraenge.RemoveAll();
  v.m_TwStraenge.RemoveAll();
  v.m_LuStraenge.RemoveAll();
}

// The primary energy surcharge is 2.7 times the final energy one, for example 4.0 × 2.7 = 10.8 for
// kind 2. Kind 5 keeps its cooled area of 50 m² but adds no energy, while kind 0 has no cooled
// area at all.
TEST_F(AnforderungenTest, Kuehlung) {
  struct Fall {
    int regelwerk, zustand, art;
    double flaeche;
    double kuehlflaeche, end, primaer;
  } const faelle[] = {
      {0, 0, 1, 50.0, 50.0, 6.0, 16.2}, {0, 0, 2, 50.0, 50.0, 4.0, 10.8}, {0, 0, 3, 50.0, 50.0, 1.0, 2.7},
      {0, 0, 4, 50.0, 50.0, 7.0, 18.9}, {0, 0, 5, 50.0, 50.0, 0.0, 0.0},  {0, 0, 0, 50.0, 0.0, 0.0, 0.0},
      {1, 0, 2, 50.0, 0.0, 0.0, 0.0},  // only the 2009 edition knows cooling
      {0, 1, 2, 50.0, 0.0, 0.0, 0.0},  // existing building
      {0, 0, 2, 0.0, 0.0, 0.0, 0.0},   // no cooled area
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.regelwerk << "/" << f.zustand << "/" << f.art << "/" << f.flaeche);
    CKalmVariante v;
    v.enRegelwerk = f.regelwerk;
    v.enGebaeudeZustand = f.zustand;
    v.m_nKuehlArt = f.art;
    v.m_dKuehlflaeche = f.flaeche;
    // The kind is hidden by the edition alone: an existing building or an area of 0 still reports
    // it, and only the area and the surcharges drop to 0.
    EXPECT_EQ(v.GetKuehlungsart(), f.regelwerk == 0 ? f.art : 0);
    EXPECT_EQ(v.GetKuehlflaeche(), f.kuehlflaeche);
    EXPECT_EQ(v.GetKuehlZuschlagEndenergie(), f.end);
    EXPECT_EQ(v.GetKuehlZuschlagPrimaerenergie(), f.primaer);
  }
  const wchar_t* const texte[] = {L"keine Kühlung", L"fest installiertes Raumklimagerät (Effizienz A,B,C)",
                                  L"Kühlflächen über el. Kälteerzeugung",
                                  L"aus erneuerbarer Wärmesenke (Erdsonde, etc.)", L"sonstige Kühlung"};
  for (int art = 0; art < 5; ++art) {
    CString text;
    CKalmVariante::GetKuehlungText(text, art);
    EXPECT_EQ(text, CString(texte[art]));
  }
  // The text set beforehand shows that an unknown kind empties the string rather than leaving it
  // as it was.
  CString text = L"vorher";
  CKalmVariante::GetKuehlungText(text, 5);
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(AnforderungenTest, WaermebrueckenUndTrinkwasser) {
  // State 0 reads the choice for new buildings, states 1 and 2 the one for existing buildings; the
  // own values 0.22 and 0.33 differ, so a mix-up would show. Choice 0 means the own value. An
  // unknown choice such as 7 gives 0.05, yet is reported unchanged as the kind. The heating-period
  // balance overrides the own value for new buildings only: state 2 still gets its 0.15.
  struct Fall {
    int zustand, bilanz, wahlNeu, wahlBestand;
    double wb, art;
  } const faelle[] = {
      {1, 1, 1, 0, 0.33, 0},  {1, 1, 1, 1, 0.10, 1}, {2, 0, 1, 2, 0.15, 2}, {2, 1, 1, 3, 0.05, 3},
      {0, 1, 0, 1, 0.22, 0},  {0, 1, 1, 1, 0.05, 1}, {0, 1, 2, 1, 0.10, 2}, {0, 1, 7, 1, 0.05, 7},
      {0, 0, 0, 1, 0.05, 0},  // heating-period balance: 0.05 even with the own value chosen
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.zustand << "/" << f.bilanz << "/" << f.wahlNeu << "/" << f.wahlBestand);
    CKalmVariante v;
    v.enGebaeudeZustand = f.zustand;
    v.m_nBilanzVerfahren = f.bilanz;
    v.m_nWbNeubau = f.wahlNeu;
    v.m_dWbNeubau = 0.22;
    v.m_nWbBestand = f.wahlBestand;
    v.m_dWbBestand = 0.33;
    EXPECT_EQ(v.GetWBZuschlag(), f.wb);
    EXPECT_EQ(v.GetWBZuschlagArt(), f.art);
  }
  CKalmVariante v;
  // The value depends on the host project's building type and not on the variant: 12.5 for the
  // type of a fresh project, 0 for type 4. The type is set back afterwards because the project
  // holds it.
  EXPECT_EQ(v.GetQtwSpezifisch(), 12.5);
  htPrj()->setGebTyp(4);
  EXPECT_EQ(v.GetQtwSpezifisch(), 0.0);
  htPrj()->setGebTyp(0);
}

}  // namespace
