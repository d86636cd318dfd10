// The equivalent building: its box geometry, the eleven rows of its model, the trial's U
// texts and guards, the Newton search on injected trial functions, and the command's steps
// with the boxes answered as a user would, the abandon that puts the old model back.
#include "calc/ersatzgebaeude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "calc/uebergabe_dlg.h"
#include "ersatz_fixture.h"
#include "mfc/driver/driver.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"

namespace {

using kalm::ersatz::testing::SchnelleingabeTest;
using kalm::ui::Driver;

const auto* const g_umgebung = ::testing::AddGlobalTestEnvironment(new kalm::ersatz::testing::ModulUmgebung);

std::string U8(const CString& s) { return s.ToUtf8(); }

// Ve = A_N / 0.32; A = Ve · A/Ve; h = storeys · 3.125; a = sqrt(h² + A/2) − h, which solves
// A = 2a² + 4ah:
//   150, 0.6, 1: Ve 468.75, A 281.25, h 3.125, a = sqrt(150.390625) − 3.125 = 9.138386
//   150, 0.6, 2: h 6.25, a = sqrt(179.6875) − 6.25 = 7.154757
//   30, 0.2, 1: Ve 93.75, A 18.75, a = sqrt(19.140625) − 3.125 = 4.375 − 3.125 = 1.25
//   120, 1.05, 3: Ve 375, A 393.75, h 9.375, a = sqrt(284.765625) − 9.375 = 16.875 − 9.375 = 7.5
TEST(ErsatzGeometrie, BoxOfTheGivenAreaCompactnessAndStoreys) {
  const struct {
    double an, ave;
    int geschosse;
    double Ve, A, h, a;
  } faelle[] = {
      {150, 0.6, 1, 468.75, 281.25, 3.125, 9.138386},
      {150, 0.6, 2, 468.75, 281.25, 6.25, 7.154757},
      {30, 0.2, 1, 93.75, 18.75, 3.125, 1.25},
      {120, 1.05, 3, 375.0, 393.75, 9.375, 7.5},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.an << " m², A/Ve " << f.ave << ", " << f.geschosse << " storeys");
    double Ve = 0, A = 0, h = 0, a = 0;
    ErsatzGeometrie(f.an, f.ave, f.geschosse, Ve, A, h, a);
    EXPECT_NEAR(Ve, f.Ve, 1e-9);
    EXPECT_NEAR(A, f.A, 1e-9);
    EXPECT_NEAR(h, f.h, 1e-12);
    EXPECT_NEAR(a, f.a, 1e-6);
  }
}

// The rows in the order of the table: body; wall N, window, wall S, window, wall W, window,
// wall O, window; floor slab; roof. With a = 9.138386, h = 3.125 and a share of 30 % a window
// has 9.138386 · 3.125 · 0.3 = 8.567237 m².
TEST_F(SchnelleingabeTest, TheModelHasTheBodyAndTenComponentsOfTheTable) {
  const double a = 9.138386, h = 3.125;
  ErzeugeErsatzBauteile(*v, 468.75, a, h, 0.3, L"1.4");
  ASSERT_EQ(v->m_VolumenKoerper.GetCount(), 1);
  CKalmVolumenKoerper* k = v->m_VolumenKoerper.GetHead();
  EXPECT_EQ(k->m_nArt, 5);
  EXPECT_DOUBLE_EQ(k->m_dRaumvolumen, 468.75);
  EXPECT_NEAR(k->GetVolumen(), 468.75, 1e-9);

  const struct {
    int typ, richtung, angrenzung;
    double neigung, breite, hoehe, flaeche, alpha;
  } zeilen[] = {
      {3, 1, 0, 90, a, h, a * h, 0.4},  {1, 10, 0, 90, 0, 0, 8.567237, -1},
      {3, 5, 0, 90, a, h, a * h, 0.4},  {1, 10, 0, 90, 0, 0, 8.567237, -1},
      {3, 7, 0, 90, a, h, a * h, 0.4},  {1, 10, 0, 90, 0, 0, 8.567237, -1},
      {3, 3, 0, 90, a, h, a * h, 0.4},  {1, 10, 0, 90, 0, 0, 8.567237, -1},
      {8, 9, 2, 0, a, a, a * a, -1},    {4, 9, 0, 0, a, a, a * a, 0.4},
  };
  ASSERT_EQ(v->m_Bauteile.GetCount(), 10);
  POSITION pos = v->m_Bauteile.GetHeadPosition();
  for (const auto& z : zeilen) {
    CKalmBauteil* b = v->m_Bauteile.GetNext(pos);
    SCOPED_TRACE(testing::Message() << "type " << z.typ << ", orientation " << z.richtung);
    EXPECT_EQ(b->rbtypes, z.typ);
    EXPECT_EQ(b->hrtype, z.richtung);
    EXPECT_EQ(b->getGra(), z.angrenzung);
    EXPECT_DOUBLE_EQ(b->m_fNeigung, z.neigung);
    EXPECT_DOUBLE_EQ(b->m_fAnzahl, 1.0);
    EXPECT_EQ(b->m_pVariante, v);
    EXPECT_NEAR(b->GetfFlaeche(), z.flaeche, 1e-6);
    if (z.typ == 1) {
      EXPECT_EQ(U8(b->GetvkWert()), "1.4");
      // gs 80 %, kept as the fraction the solar gains read.
      EXPECT_DOUBLE_EQ(b->GetGsWert(), 0.8);
      EXPECT_EQ(U8(b->GetFf()), "0.9");
      EXPECT_DOUBLE_EQ(b->GetFsWert(), 0.9);
      EXPECT_EQ(U8(b->GetFc()), "1");
      EXPECT_TRUE(b->IsTeilbauteil());
    } else {
      EXPECT_NEAR(b->GetfBreite(), z.breite, 1e-9);
      EXPECT_NEAR(b->GetfHoehe(), z.hoehe, 1e-9);
    }
    if (z.alpha >= 0) {
      EXPECT_DOUBLE_EQ(b->GetAlpha(), z.alpha);
    }
  }
}

TEST_F(SchnelleingabeTest, AShareOfNoneMakesWindowsOfNoArea) {
  ErzeugeErsatzBauteile(*v, 468.75, 9.138386, 3.125, 0.0, L"5.00");
  int fenster = 0;
  for (POSITION pos = v->m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    CKalmBauteil* b = v->m_Bauteile.GetNext(pos);
    if (!b->IsTyp(1)) continue;
    ++fenster;
    EXPECT_EQ(b->GetfFlaeche(), 0.0);
  }
  EXPECT_EQ(fenster, 4);
}

// The trial writes U with the project's U-value decimals into walls, roof and slab only; a U
// below 0 and a balance over the heating period give 0 and no NaN.
TEST_F(SchnelleingabeTest, TheTrialWritesUIntoTheOpaqueComponentsWithTheProjectsDecimals) {
  ErzeugeErsatzBauteile(*v, 468.75, 9.138386, 3.125, 0.3, L"2.7");
  v->SetEingabeVerfahren(0);
  v->SetMonatsbilanz(1);
  const int alt = htPrj()->iUwertNks;
  const struct {
    int stellen;
    double U;
    const char* text;
  } faelle[] = {{3, 0.12345, "0.123"}, {2, 0.12345, "0.12"}, {3, 1.0, "1.000"}};
  for (const auto& f : faelle) {
    htPrj()->iUwertNks = f.stellen;
    const double q = ErsatzQh(*v, f.U);
    EXPECT_TRUE(std::isfinite(q));
    EXPECT_GT(q, 0.0);
    for (POSITION pos = v->m_Bauteile.GetHeadPosition(); pos != nullptr;) {
      CKalmBauteil* b = v->m_Bauteile.GetNext(pos);
      EXPECT_EQ(U8(b->GetvkWert()), b->IsTyp(1) ? "2.7" : f.text) << "type " << b->rbtypes;
    }
  }
  htPrj()->iUwertNks = alt;
  // More loss through the envelope, more heat demand.
  EXPECT_GT(ErsatzQh(*v, 0.8), ErsatzQh(*v, 0.4));
  EXPECT_EQ(ErsatzQh(*v, -0.5), 0.0);
  v->SetMonatsbilanz(0);
  EXPECT_EQ(ErsatzQh(*v, 0.5), 0.0);
}

// A straight line f(U) = 50 + 100 U with target 120: from 0.01 the first pass goes to
// 0.01 − (51 − 120) / 100 = 0.70, the second stays there (f = 120), so the search stops.
TEST(FindEquivalentU, NewtonReachesTheUOfAStraightLine) {
  int aufrufe = 0;
  double U = 0.01;
  EXPECT_TRUE(FindEquivalentU(
      [&](double u) {
        ++aufrufe;
        return 50.0 + 100.0 * u;
      },
      120.0, U));
  EXPECT_NEAR(U, 0.70, 1e-9);
  // Pass 1: f(U + 0.01), f(U); pass 2: the same and f(U').
  EXPECT_EQ(aufrufe, 5);
}

// A flat trial (slope 0) keeps U, and its q_h never comes within 1.0, so the search runs
// passes i = 0 .. 101 (102 passes of three trials) and then judges the last q_h against 2.0.
TEST(FindEquivalentU, AfterMoreThan101PassesWithinTwoCountsAsFound) {
  const struct {
    double abstand;
    bool gefunden;
  } faelle[] = {{1.5, true}, {-1.9, true}, {2.5, false}, {-3.0, false}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << "q_h off by " << f.abstand);
    int aufrufe = 0;
    double U = 0.3;
    EXPECT_EQ(FindEquivalentU(
                  [&](double) {
                    ++aufrufe;
                    return 80.0 + f.abstand;
                  },
                  80.0, U),
              f.gefunden);
    EXPECT_EQ(aufrufe, 102 * 3);
    EXPECT_DOUBLE_EQ(U, 0.3);
  }
}

// The dialog as the user leaves it, or cancelled.
void Dialog(int ende, const char* qh = nullptr, const char* uFenster = nullptr) {
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CUebergabeDlg), [=](CDialog& d) {
    Driver drv(d);
    if (qh != nullptr) drv.Type(5280, CString::FromUtf8(qh));
    if (uFenster != nullptr) drv.Type(5275, CString::FromUtf8(uFenster));
    if (ende == IDOK) {
      drv.Click(IDOK);
    } else {
      d.EndDialog(IDCANCEL);
    }
  });
}

// Refused: A/Ve 0.19 and 1.06, A_N 29, q_h 19; the limits themselves pass into the dialog.
TEST_F(SchnelleingabeTest, ThePlausibilityRefusesAndChangesNothing) {
  const CString meldung =
      L"Bitte sinnvolle Werte eingeben:\n  An > 30 m²\n  A/Ve = 0.2 ... 1.05\n  Qh > 20 kWh/(m²a)";
  const struct {
    double an, ave, qh;
    bool passt;
  } faelle[] = {{150, 0.19, 100, false}, {150, 1.06, 100, false}, {29, 0.6, 100, false}, {150, 0.6, 19, false},
                {30, 0.2, 20, true},     {30, 1.05, 20, true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << "A_N " << f.an << ", A/Ve " << f.ave << ", q_h " << f.qh);
    Eingabe(f.an, f.ave, f.qh);
    kalm::mfc::ClearMessageBoxes();
    kalm::ui::ClearServiceRecords();
    if (f.passt) Dialog(IDCANCEL);
    v->BuildAequivalentesGebaeude();
    EXPECT_EQ(v->enEingabeVerfahren, 1);
    EXPECT_TRUE(v->m_Bauteile.IsEmpty());
    EXPECT_TRUE(v->m_VolumenKoerper.IsEmpty());
    if (f.passt) {
      EXPECT_TRUE(Boxen().empty());
      ASSERT_EQ(kalm::ui::DialogRuns().size(), 1u);
      EXPECT_EQ(kalm::ui::DialogRuns()[0].templateId, 6051u);
    } else {
      EXPECT_EQ(Boxen(), std::vector<CString>{meldung});
      EXPECT_TRUE(kalm::ui::DialogRuns().empty());
    }
  }
}

TEST_F(SchnelleingabeTest, TheTwinIsRefusedAndEnvelopeInputIsLeftAlone) {
  v->m_bIstReferenz = 1;
  v->BuildAequivalentesGebaeude();
  v->m_bIstReferenz = 0;
  EXPECT_EQ(Boxen(), std::vector<CString>{L"Die Funktion wird bei Ansicht des Referenzgebäudes nicht unterstützt!"});
  kalm::mfc::ClearMessageBoxes();
  v->SetEingabeVerfahren(0);
  EXPECT_EQ(BaueAequivalentesGebaeude(*v), enErsatzErgebnis::Keins);
  EXPECT_TRUE(Boxen().empty());
  EXPECT_TRUE(kalm::ui::DialogRuns().empty());
}

// A_N 150, A/Ve 0.6, q_h 100 confirmed: envelope input with the monthly balance and volume
// bodies, eleven rows, the search's U in every opaque component, and the calculation of the
// kept model gives the target within 1.0.
TEST_F(SchnelleingabeTest, TheKeptModelReproducesTheTargetInTheCalculation) {
  v->SetVolumenModus(0);
  v->SetMonatsbilanz(0);
  Dialog(IDOK);
  EXPECT_EQ(BaueAequivalentesGebaeude(*v), enErsatzErgebnis::Behalten);
  EXPECT_TRUE(Boxen().empty());
  EXPECT_EQ(v->enEingabeVerfahren, 0);
  EXPECT_EQ(v->m_nBilanzVerfahren, 1);
  EXPECT_EQ(v->m_nVolumenModus, 1);
  EXPECT_EQ(v->m_VolumenKoerper.GetCount(), 1);
  ASSERT_EQ(v->m_Bauteile.GetCount(), 10);
  const CString U = v->m_Bauteile.GetTail()->GetvkWert();
  EXPECT_GT(CValString(U).Value(), 0.01);
  for (POSITION pos = v->m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    CKalmBauteil* b = v->m_Bauteile.GetNext(pos);
    EXPECT_EQ(U8(b->GetvkWert()), b->IsTyp(1) ? "5.00" : U8(U));
  }
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
  ASSERT_FALSE(kalm::host::GetRecords().selections.empty());
  EXPECT_EQ(kalm::host::GetRecords().selections.back().moduleId, 32);
  EXPECT_EQ(kalm::host::GetRecords().selections.back().page, 0);
  EXPECT_EQ(kalm::host::GetRecords().selections.back().pin, v->GetNummer());
  v->Calculate(true);
  EXPECT_NEAR(v->GetAN(true), 150.0, 0.05);
  EXPECT_NEAR(v->GetQh(), 100.0, 1.0);
}

// q_h 20 lies below what U = 0.01 gives already: "Nein" keeps the model with U 0.01.
TEST_F(SchnelleingabeTest, ATargetBelowTheMinimumAnsweredNoKeepsU001) {
  Eingabe(150.0, 0.6, 20.0);
  Dialog(IDOK);
  kalm::ui::Script::Current().Box(IDNO);
  EXPECT_EQ(BaueAequivalentesGebaeude(*v), enErsatzErgebnis::Behalten);
  ASSERT_EQ(Boxen().size(), 1u);
  const std::string frage = U8(Boxen()[0]);
  EXPECT_EQ(frage.rfind("Hinweis: Der geforderte Heizwärmebedarf von 20 kWh/(m²a) ist bei einem\nAußenflächen-U-Wert von "
                        "0.01 W/(m²K) schon um ",
                        0),
            0u)
      << frage;
  EXPECT_NE(frage.find(" kWh/(m²a) überschritten .\nAbbrechen?"), std::string::npos) << frage;
  EXPECT_EQ(v->enEingabeVerfahren, 0);
  EXPECT_EQ(U8(v->m_Bauteile.GetTail()->GetvkWert()), "0.010");
}

// A variant with its own components and body, input method 1, the heating-period balance
// and a manual volume: the deletion agreed, then the model abandoned at the q_min question.
// Everything comes back: the same components and body, method, balance and volume mode.
TEST_F(SchnelleingabeTest, AbandoningAfterTheDeletionPutsTheOldModelBack) {
  Eingabe(150.0, 0.6, 20.0);
  auto* wand = new CKalmBauteil(3, 0, 5, 12.0, 5.0, 0.0, 90.0, 0, 0, 0, 0, 0.5);
  wand->m_pVariante = v;
  wand->SetvkWert(CValString(L"0.24"));
  auto* dach = new CKalmBauteil(4, 0, 9, 12.0, 8.0, 0.0, 0.0, 0, 0, 0, 0, 0.8);
  dach->m_pVariante = v;
  v->m_Bauteile.AddTail(wand);
  v->m_Bauteile.AddTail(dach);
  auto* koerper = new CKalmVolumenKoerper(0, v);
  koerper->m_dLaenge = 12.0;
  v->m_VolumenKoerper.AddTail(koerper);
  v->SetMonatsbilanz(0);
  v->m_nWbNeubau = 0;
  v->SetVolumenModus(0);

  struct Fall {
    const char* name;
    std::vector<int> antworten;
  };
  for (const Fall& f : {Fall{"deletion refused", {IDNO}}, Fall{"abandoned at q_min", {IDYES, IDYES}}}) {
    SCOPED_TRACE(f.name);
    kalm::mfc::ClearMessageBoxes();
    Dialog(IDOK);
    for (int a : f.antworten) kalm::ui::Script::Current().Box(a);
    EXPECT_EQ(BaueAequivalentesGebaeude(*v), enErsatzErgebnis::Abgebrochen);
    ASSERT_EQ(Boxen().size(), f.antworten.size());
    EXPECT_EQ(Boxen()[0], CString(L"Es sind schon Flächen/Volumina vorhanden\nKönnen diese Daten gelöscht werden?\n'Nein' "
                                  L"führt zum Abbruch der Übergabe"));
    ASSERT_EQ(v->m_Bauteile.GetCount(), 2);
    EXPECT_EQ(v->m_Bauteile.GetHead(), wand);
    EXPECT_EQ(v->m_Bauteile.GetTail(), dach);
    EXPECT_EQ(U8(wand->GetvkWert()), "0.24");
    ASSERT_EQ(v->m_VolumenKoerper.GetCount(), 1);
    EXPECT_EQ(v->m_VolumenKoerper.GetHead(), koerper);
    EXPECT_EQ(v->enEingabeVerfahren, 1);
    EXPECT_EQ(v->m_nBilanzVerfahren, 0);
    EXPECT_EQ(v->m_nWbNeubau, 0);
    EXPECT_EQ(v->m_nVolumenModus, 0);
  }
}

// q_h 600 needs an envelope U above 5.0: "Ja" keeps the model, "Nein" abandons it.
TEST_F(SchnelleingabeTest, AUAboveFiveIsKeptOnlyWhenConfirmed) {
  Eingabe(150.0, 0.6, 600.0);
  for (const auto& [antwort, erwartet] : {std::pair{IDYES, enErsatzErgebnis::Behalten},
                                          std::pair{IDNO, enErsatzErgebnis::Abgebrochen}}) {
    SCOPED_TRACE(antwort == IDYES ? "Ja" : "Nein");
    v->DeleteBauteile();
    v->DeleteVolumenKoerper();
    v->SetEingabeVerfahren(1);
    kalm::mfc::ClearMessageBoxes();
    Dialog(IDOK);
    kalm::ui::Script::Current().Box(antwort);
    EXPECT_EQ(BaueAequivalentesGebaeude(*v), erwartet);
    ASSERT_EQ(Boxen().size(), 1u);
    EXPECT_EQ(U8(Boxen()[0]).rfind("Hinweis:\nDer errechnete Hüllflächen-U-Wert ist größer als 5.0 W/(m²K)", 0), 0u);
    if (antwort == IDYES) {
      EXPECT_GT(CValString(v->m_Bauteile.GetTail()->GetvkWert()).Value(), 5.0);
      EXPECT_EQ(v->enEingabeVerfahren, 0);
    } else {
      EXPECT_TRUE(v->m_Bauteile.IsEmpty());
      EXPECT_TRUE(v->m_VolumenKoerper.IsEmpty());
      EXPECT_EQ(v->enEingabeVerfahren, 1);
    }
  }
}

// Cancelling the dialog changes nothing and asks nothing more.
TEST_F(SchnelleingabeTest, CancellingTheDialogEndsTheCommand) {
  Dialog(IDCANCEL);
  EXPECT_EQ(BaueAequivalentesGebaeude(*v), enErsatzErgebnis::Abgebrochen);
  EXPECT_TRUE(Boxen().empty());
  EXPECT_EQ(v->enEingabeVerfahren, 1);
  EXPECT_TRUE(v->m_Bauteile.IsEmpty());
}

}  // namespace
