// The variant's geometry: the sample box by hand, A_N by storey height, the volume and its
// messages, quiet calls, the window and wall rules, the net areas and B', A/Ve, H_T', the
// consumption areas and inputs that are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../support/musterhaus.h"
#include "frame/variante.h"
#include "host/recorder.h"
#include "model/anforderungswerte.h"
#include "model/volumenkoerper.h"

namespace {

using kalm::test::FuegeBauteilHinzu;
using kalm::test::MusterBauteil;

// Stands for an input that is not a number; comparisons such as x < 1 are false for it, so range
// checks have to catch it separately.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The records are cleared after NewProject, so message lines and modified marks counted in a test
// come from that test alone.
class GeometrieTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::host::ClearRecords();
  }
  static const std::vector<kalm::host::OutputLine>& Zeilen() { return kalm::host::GetRecords().outputLines; }
  // A body of the volume list: a box of l × b × h, or one without volume.
  static void Koerper(CKalmVariante& v, double l, double b, double h) {
    // The list holds raw pointers and the body stays with the variant once it is added.
    auto* k = new CKalmVolumenKoerper(0, &v);
    k->m_dLaenge = l;
    k->m_dBreite = b;
    // The height is held as a CValString, unlike length and width, so the number has to be
    // wrapped.
    k->m_Hoehe = CValString(h);
    v.m_VolumenKoerper.AddTail(k);
  }
  // An envelope-input variant with the volume in mode 1 (sum of the bodies).
  static void Huelleneingabe(CKalmVariante& v) {
    v.enAusweisArt = 0;
    v.enEingabeVerfahren = 0;
    v.m_nVolumenModus = 1;
    // The set flags mark volume, envelope area and window area as out of date, so the next getter
    // calculates instead of returning a cached value.
    v.m_bVeGeaendert = v.m_bAGeaendert = v.m_bFensterGeaendert = 1;
  }
};

// By hand, from the box 12 × 8 × 5 m (see musterhaus.h):
//   walls gross 2 × 12 × 5 + 2 × 8 × 5 = 200 m², windows 4 × 2.25 + 2 × 1.5 + 2 × 1.5 + 2 × 1.0
//   = 17.0 m², door 2.0 m², roof and slab 12 × 8 = 96 m² each;
//   A = 200 + 96 + 96 = 392.0 m² (sub-components replace the part of the wall they take);
//   opaque wall area = 200 - 17 = 183.0 m² (the door counts as wall), share 17 / 200 = 0.085;
//   A_N = 0.32 × 480 = 153.6 m² (h = 2.5 m); A/Ve = 392 / 480 = 0.8167 -> 0.82;
//   B' = 96 / (0.5 × 2 × (12 + 8)) = 4.80 m; C = 50 × 480 = 24000 Wh/K (heavy);
//   H_T' table value of a detached house with A_N <= 350 m²: 0.40 W/(m²K).
TEST_F(GeometrieTest, MusterhausVonHand) {
  CKalmVariante v;
  kalm::test::BaueMusterhaus(v);
  // The getters run first: m_dAWand, m_dP and m_dB are plain fields that hold results and do not
  // start a calculation when read.
  EXPECT_NEAR(v.GetHuellflaeche(false), 392.0, 1e-9);
  EXPECT_NEAR(v.GetFensterflaeche(), 17.0, 1e-9);
  EXPECT_NEAR(v.m_dAWand, 183.0, 1e-9);
  EXPECT_NEAR(v.GetFensterflaechenanteil(), 0.085, 1e-12);
  EXPECT_NEAR(v.GetVe(false), 480.0, 1e-9);
  EXPECT_NEAR(v.GetAN(false), 153.6, 1e-9);
  EXPECT_NEAR(v.GetAVe(), 0.82, 1e-12);
  EXPECT_NEAR(v.m_dP, 40.0, 1e-9);
  EXPECT_NEAR(v.m_dB, 4.80, 1e-12);
  EXPECT_NEAR(v.GetWaermespeicherfaehigkeit(true), 24000.0, 1e-9);
  EXPECT_EQ(GetHTStrichMaxTabelle(v.m_nGebaeudeLage, v.GetAN(true)), 0.40);
  // The south wall keeps 60 - 4 × 2.25 = 51 m²; the windows their 9 m².
  POSITION pos = v.m_Bauteile.GetHeadPosition();
  // GetNext moves pos on, so these two lines depend on their order: first the wall, then the
  // windows that follow it in the list.
  EXPECT_NEAR(v.m_Bauteile.GetNext(pos)->getfFlaecheNetto(), 51.0, 1e-9);
  EXPECT_NEAR(v.m_Bauteile.GetNext(pos)->getfFlaecheNetto(), 9.0, 1e-9);
  // Every component passes its check: nothing in the output pane, no error.
  EXPECT_TRUE(Zeilen().empty());
  EXPECT_EQ(v.GetFehler(), 0);
}

TEST_F(GeometrieTest, NutzflaecheNachGeschosshoehe) {
  // From 2.5 m to 3.0 m, both ends included, A_N is 0.32 × Ve; outside that range it is (1/h -
  // 0.04) × Ve. At 2.5 m the second formula would give 360 and at 3.0 m 293.3, so the 320 in the
  // table pins the limits. The result is rounded to one decimal.
  struct Fall {
    double h, ve, an, hDanach;
    bool meldung;
  } const faelle[] = {
      {2.5, 1000.0, 320.0, 2.5, false},
      {2.75, 1000.0, 320.0, 2.75, false},
      {3.0, 1000.0, 320.0, 3.0, false},
      {2.8, 1000.0, 320.0, 2.8, false},
      {2.8, 999.9, 320.0, 2.8, false},  // 319.968 rounded
      {3.01, 1000.0, 292.2, 3.01, false},  // (1/3.01 - 0.04) × 1000 = 292.226
      {0.5, 1000.0, 960.0, 1.0, true},     // (1/1 - 0.04) × 1000
      {12.0, 1000.0, 60.0, 10.0, true},    // (1/10 - 0.04) × 1000
      {kNaN, 1000.0, 960.0, 1.0, true},    // reported and held like a height below 1 m
      {std::numeric_limits<double>::infinity(), 1000.0, 60.0, 10.0, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "h " << f.h << " Ve " << f.ve);
    CKalmVariante v;
    v.enAusweisArt = 0;
    v.enEingabeVerfahren = 0;
    v.m_nVolumenModus = 0;
    v.m_dVeManuell = f.ve;
    v.m_dGeschosshoehe = f.h;
    kalm::host::ClearRecords();
    EXPECT_NEAR(v.GetAN(false), f.an, 1e-9);
    // The limited height is written back into the variant, not just used for this one result.
    EXPECT_EQ(v.m_dGeschosshoehe, f.hDanach);
    EXPECT_NEAR(v.m_dANBerechnet, f.an, 1e-9);
    // The assertion stops the test on a wrong count, so that Zeilen()[0] below is not read from an
    // empty vector.
    ASSERT_EQ(Zeilen().size(), f.meldung ? 1u : 0u);
    EXPECT_EQ(v.GetFehler(), f.meldung ? 1 : 0);
    // Writing the limited height changes the user's input, so the project is marked as modified
    // once; a height in range leaves no mark.
    EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, f.meldung ? 1 : 0);
    if (f.meldung) {
      EXPECT_EQ(Zeilen()[0].text,
                CString(L" (Variante) Die mittlere Geschosshöhe ist < 1.0 m oder > 10 m. Die Eingabe wird begrenzt."));
      EXPECT_EQ(Zeilen()[0].page, 5);
      EXPECT_EQ(Zeilen()[0].control, 5016);
      // Held once, the height is in range: the next call says nothing.
      kalm::host::ClearRecords();
      v.GetAN(false);
      EXPECT_TRUE(Zeilen().empty());
    }
  }
}

TEST_F(GeometrieTest, GeschosshoeheWirdAuchStillBegrenzt) {
  CKalmVariante v;
  v.enAusweisArt = 0;
  v.enEingabeVerfahren = 0;
  v.m_nVolumenModus = 0;
  v.m_dVeManuell = 1000.0;
  v.m_dGeschosshoehe = 0.5;
  // The quiet call limits and stores the height like a loud one, giving (1/1 - 0.04) × 1000 = 960,
  // but adds no line and no error. As the height is then 1.0, a later loud call finds nothing to
  // report.
  EXPECT_NEAR(v.GetAN(true), 960.0, 1e-9);
  EXPECT_EQ(v.m_dGeschosshoehe, 1.0);
  EXPECT_TRUE(Zeilen().empty());
  EXPECT_EQ(v.GetFehler(), 0);
}

TEST_F(GeometrieTest, VolumenUndSeineMeldungen) {
  // In mode 0 the volume is the manual value, with negative and not finite input taken as 0; in
  // mode 1 it is the sum of the bodies, here 10 × 8 × 5 + 2 × 1 × 0.55 = 401.1. Another mode
  // ignores the manual 480 and gives 0. A volume of 0 brings the message.
  struct Fall {
    const char* name;
    int modus;
    double manuell;
    double koerper[3][3];  // l, b, h; a row of zeros is a body without volume
    int anzahl;
    double ve, gespeichert;
    const wchar_t* text;
    int zeile;
  } const faelle[] = {
      {"manual", 0, 480.0, {}, 0, 480.0, 0.0, nullptr, 0},
      {"manual negative", 0, -5.0, {}, 0, 0.0, 0.0, L" (Variante) Das Gebäudevolumen wurde noch nicht erfasst.", 0},
      {"manual not finite", 0, kNaN, {}, 0, 0.0, 0.0, L" (Variante) Das Gebäudevolumen wurde noch nicht erfasst.", 0},
      {"bodies", 1, 0.0, {{10, 8, 5}, {2, 1, 0.55}}, 2, 401.1, 401.1, nullptr, 0},
      {"no body", 1, 0.0, {}, 0, 0.0, 0.0, L" (Variante) Das Gebäudevolumen wurde noch nicht erfasst.", 0},
      {"other mode", 2, 480.0, {}, 0, 0.0, 0.0, L" (Variante) Das Gebäudevolumen wurde noch nicht erfasst.", 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmVariante v;
    Huelleneingabe(v);
    v.m_nVolumenModus = f.modus;
    v.m_dVeManuell = f.manuell;
    // Only the first anzahl rows are used; the remaining ones are zero-initialised and must not
    // become bodies.
    for (int i = 0; i < f.anzahl; ++i) Koerper(v, f.koerper[i][0], f.koerper[i][1], f.koerper[i][2]);
    kalm::host::ClearRecords();
    EXPECT_NEAR(v.GetVe(false), f.ve, 1e-9);
    // The stored sum is compared only in mode 1, the mode that adds up the bodies.
    if (f.modus == 1) {
      EXPECT_NEAR(v.m_dVeBerechnet, f.gespeichert, 1e-9);
    }
    ASSERT_EQ(Zeilen().size(), f.text != nullptr ? 1u : 0u);
    if (f.text != nullptr) {
      EXPECT_EQ(Zeilen()[0].text, CString(f.text));
      EXPECT_EQ(Zeilen()[0].page, 5);
      EXPECT_EQ(Zeilen()[0].control, 0);
      EXPECT_EQ(v.GetFehler(), 1);
    }
  }
}

TEST_F(GeometrieTest, NegativeKoerpersummeWirdNull) {
  CKalmVariante v;
  Huelleneingabe(v);
  Koerper(v, 4, 1, 5);
  // The factor multiplies the body's volume: 4 × 1 × 5 × -1 = -20.
  v.m_VolumenKoerper.GetHead()->m_dFaktor = -1.0;  // a deduction of 20 m³
  // A quiet call says nothing and keeps the sum, so that a loud call still names it.
  EXPECT_EQ(v.GetVe(true), 0.0);
  EXPECT_NEAR(v.m_dVeBerechnet, -20.0, 1e-9);
  EXPECT_TRUE(Zeilen().empty());
  EXPECT_EQ(v.GetVe(false), 0.0);
  ASSERT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(Zeilen()[0].text, CString(L" (Variante) Das Gesamtvolumen ist negativ."));
  EXPECT_EQ(Zeilen()[0].page, 5);
  // The loud call, having reported the negative sum, replaces it by 0 in the field as well; the
  // quiet call left -20 there.
  EXPECT_EQ(v.m_dVeBerechnet, 0.0);
  EXPECT_EQ(v.GetFehler(), 1);
}

// Fault guarded: the sum stays dirty while a body has no volume, so a quiet call first does
// not hide the body from the loud call after it.
TEST_F(GeometrieTest, KoerperOhneVolumenStillDannLaut) {
  CKalmVariante v;
  Huelleneingabe(v);
  Koerper(v, 10, 8, 5);
  Koerper(v, 0, 0, 0);
  Koerper(v, kNaN, 1, 1);  // not finite: counts as no volume
  // The two bodies without volume add nothing, so the sum is that of the first body, 10 × 8 × 5 =
  // 400. The NaN must not spread into it.
  EXPECT_NEAR(v.GetVe(true), 400.0, 1e-9);
  EXPECT_TRUE(Zeilen().empty());
  EXPECT_EQ(v.GetFehler(), 0);
  EXPECT_EQ(v.m_bVeGeaendert, 1);
  EXPECT_NEAR(v.GetVe(false), 400.0, 1e-9);
  ASSERT_EQ(Zeilen().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Zeilen()[i].text, CString(L" (Variante) Volumenkoerper hat kein Volumen."));
    EXPECT_EQ(Zeilen()[i].page, 5);
    EXPECT_EQ(Zeilen()[i].control, 1370);
    // Rows count from 0 in list order: the good body is row 0, so the two messages name rows 1 and
    // 2.
    EXPECT_EQ(Zeilen()[i].row, i + 1);
  }
  // The error count rises by one for each body reported, and only in the loud call.
  EXPECT_EQ(v.GetFehler(), 2);
  // The empty bodies filled: the sum is clean after the next call.
  delete v.m_VolumenKoerper.RemoveTail();
  // With the NaN body removed, the tail is the zero body; as a cube of 1 m it raises the sum from
  // 400 to 401.
  v.m_VolumenKoerper.GetTail()->m_dLaenge = 1.0;
  v.m_VolumenKoerper.GetTail()->m_dBreite = 1.0;
  v.m_VolumenKoerper.GetTail()->m_Hoehe = CValString(1.0);
  EXPECT_NEAR(v.GetVe(false), 401.0, 1e-9);
  EXPECT_EQ(v.m_bVeGeaendert, 0);
}

// A quiet call that computes A = 0 leaves the message due; the next loud call reports it
// from the cache, once.
TEST_F(GeometrieTest, HuellflaecheNullStillDannLaut) {
  // No component is added, so the envelope area is 0.
  CKalmVariante v;
  Huelleneingabe(v);
  EXPECT_EQ(v.GetHuellflaeche(true), 0.0);
  EXPECT_TRUE(Zeilen().empty());
  // Unlike the volume flag, this one is cleared although a message is still due, so the pending
  // message has to be remembered apart from it.
  EXPECT_EQ(v.m_bAGeaendert, 0);
  EXPECT_EQ(v.GetHuellflaeche(false), 0.0);
  ASSERT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(Zeilen()[0].text, CString(L" (Variante) Die Gebäudehüllfläche wurde noch nicht erfasst."));
  EXPECT_EQ(Zeilen()[0].page, 6);
  EXPECT_EQ(Zeilen()[0].control, 0);
  // A further loud call returns the cached 0 without a second line and without raising the error
  // count.
  EXPECT_EQ(v.GetHuellflaeche(false), 0.0);
  EXPECT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(v.GetFehler(), 1);
}

// The component checks keep their rows in a quiet recomputation: it is the only call that
// sees them while A stays cached.
TEST_F(GeometrieTest, FehlerhaftesBauteilStillDannLaut) {
  CKalmVariante v;
  Huelleneingabe(v);
  FuegeBauteilHinzu(v, {3, 0, 5, 10.0, 3.0, 1, L"0.24", 0, 0, 0, 0, 0.5, 90});
  FuegeBauteilHinzu(v, {4, 0, 9, 10.0, 8.0, 1, L"", 0, 0, 0, 0, 0.8, 0});  // no U-value
  // A missing U-value does not take the component out of the area: 10 × 3 + 10 × 8 = 110.
  EXPECT_NEAR(v.GetHuellflaeche(true), 110.0, 1e-9);
  ASSERT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(Zeilen()[0].text, CString(L" (Variante) Kein U-Wert angegeben."));
  EXPECT_EQ(Zeilen()[0].page, 6);
  EXPECT_EQ(Zeilen()[0].control, 1370);
  // The row is the position in the list counted from 0, so the second component is row 1.
  EXPECT_EQ(Zeilen()[0].row, 1);
  // The loud call is answered from the cache and does not repeat the component check, so the line
  // stays single.
  EXPECT_NEAR(v.GetHuellflaeche(false), 110.0, 1e-9);
  EXPECT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(v.GetFehler(), 1);
}

TEST_F(GeometrieTest, HuellflaecheMarkiertGenutzteElemente) {
  // The variant's component refers to these elements by name: its U-value text is "AW 1" and its
  // m_Ue is "TWD 1". "AW 2" is named nowhere and serves as the counter-check.
  auto* wand = new CBauteilElement(L"AW 1", 2.0, false);
  auto* ue = new CBauteilElement(L"TWD 1", 1.0, false);
  auto* unbenutzt = new CBauteilElement(L"AW 2", 2.0, false);
  for (CBauteilElement* k : {wand, ue, unbenutzt}) htPrj()->getBauteilRootItem()->AddChild(k);
  // The room component is linked by pointer through SetRefBauteil, a second kind of use beside the
  // lookup by name.
  auto* raumbauteil = new CHtBauteil(3, 0, 5, 4, 2.5, 0, 90, 0, 0, 0);
  htCurGeb()->AddChild(raumbauteil);
  htPrj()->DefinePin(raumbauteil);
  CKalmVariante v;
  Huelleneingabe(v);
  CKalmBauteil* bt = FuegeBauteilHinzu(v, {3, 0, 5, 4.0, 2.5, 1, L"AW 1", 0, 0, 0, 0, 0.5, 90});
  bt->m_Ue = CValString(L"TWD 1");
  bt->SetRefBauteil(raumbauteil);
  // Marking is a side effect of calculating the area, and it happens in a quiet call too. The call
  // has to come before the IsUsed checks.
  EXPECT_NEAR(v.GetHuellflaeche(true), 10.0, 1e-9);
  EXPECT_TRUE(htPrj()->IsUsed(wand));
  EXPECT_TRUE(htPrj()->IsUsed(ue));
  EXPECT_TRUE(htPrj()->IsUsed(raumbauteil));
  EXPECT_FALSE(htPrj()->IsUsed(unbenutzt));
}

TEST_F(GeometrieTest, AbzugsflaecheOhneHauptbauteil) {
  CKalmVariante v;
  Huelleneingabe(v);
  FuegeBauteilHinzu(v, {3, 0, 5, 3.0, 0.0, 1, L"0.24", 0, 0, 0, 0, 0.5, 90});  // not valid: no area
  // Text that is no number makes the width invalid, so this wall cannot serve as the main
  // component for the window after it.
  v.m_Bauteile.GetHead()->SetBreite(CValString(L"x"));
  // Direction 10 makes this window a sub-component. No valid main component stands before it, so
  // there is nothing to deduct its 1 m² from.
  FuegeBauteilHinzu(v, {1, 0, 10, 1.0, 1.0, 1, L"1.1", 60, 0.7, 0.9, 1.0, 0, 90});
  FuegeBauteilHinzu(v, {3, 0, 5, 4.0, 2.5, 1, L"0.24", 0, 0, 0, 0, 0.5, 90});
  // Two pieces of 1 × 2 m give 4 m², deducted from the valid wall directly before them.
  FuegeBauteilHinzu(v, {1, 0, 10, 1.0, 2.0, 2, L"1.1", 60, 0.7, 0.9, 1.0, 0, 90});
  // The call still returns true although it reports the orphaned sub-component.
  EXPECT_TRUE(v.CalcNettoFlaechen());
  ASSERT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(Zeilen()[0].text, CString(L" (Variante) Abzugsfläche ohne Hauptbauteil angegeben."));
  EXPECT_EQ(Zeilen()[0].page, 6);
  EXPECT_EQ(Zeilen()[0].control, 1370);
  EXPECT_EQ(Zeilen()[0].row, 1);  // the list position, the invalid component counted
  EXPECT_EQ(v.GetFehler(), 1);
  POSITION pos = v.m_Bauteile.GetHeadPosition();
  v.m_Bauteile.GetNext(pos);
  // The orphan keeps its own area. It is not deducted from the wall that follows either, which
  // loses only its own windows: 10 - 4 = 6.
  EXPECT_NEAR(v.m_Bauteile.GetNext(pos)->getfFlaecheNetto(), 1.0, 1e-9);
  EXPECT_NEAR(v.m_Bauteile.GetNext(pos)->getfFlaecheNetto(), 10.0 - 4.0, 1e-9);
  EXPECT_NEAR(v.m_Bauteile.GetNext(pos)->getfFlaecheNetto(), 4.0, 1e-9);
  // The twin reports nothing.
  kalm::host::ClearRecords();
  // With m_bIstReferenz set, the same faulty list is calculated without a message.
  v.m_bIstReferenz = 1;
  v.CalcNettoFlaechen();
  EXPECT_TRUE(Zeilen().empty());
}

TEST_F(GeometrieTest, FensterUndWandNachTyp) {
  // A row gives one component, perhaps a following one, and whether its 2 m² count as window, as
  // wall and in A. Glazing decides for a door: with it the door is a window, without it a wall.
  // Horizontal roof areas count in A but as neither. A roof window that is a sub-component takes
  // its slope from the main component after it, and without one it is not counted as a window.
  struct Fall {
    const char* name;
    MusterBauteil bauteil;
    MusterBauteil folge;  // typ 0: none
    bool fenster, wand, inA;
  } const faelle[] = {
      {"window", {1, 0, 5, 1, 2, 1, L"1.1", 60, 0.7, 0.9, 1, 0, 90}, {}, true, false, true},
      {"window to an unheated room", {5, 1, 5, 1, 2, 1, L"1.1", 60, 0.7, 0.9, 1, 0, 90}, {}, true, false, true},
      {"roof window", {12, 0, 5, 1, 2, 1, L"1.1", 60, 0.7, 0.9, 1, 0, 45}, {}, true, false, true},
      {"horizontal roof window", {12, 0, 9, 1, 2, 1, L"1.1", 60, 0.7, 0.9, 1, 0, 0}, {}, false, false, true},
      {"roof window as sub-component, a sloped main component follows",
       {12, 0, 10, 1, 2, 1, L"1.1", 60, 0.7, 0.9, 1, 0, 45}, {4, 0, 5, 1, 2, 1, L"0.2", 0, 0, 0, 0, 0.8, 45}, true,
       false, true},
      {"roof window as sub-component, a horizontal one follows", {12, 0, 10, 1, 2, 1, L"1.1", 60, 0.7, 0.9, 1, 0, 45},
       {4, 0, 9, 1, 2, 1, L"0.2", 0, 0, 0, 0, 0.8, 0}, false, false, true},
      {"roof window as sub-component, nothing follows", {12, 0, 10, 1, 2, 1, L"1.1", 60, 0.7, 0.9, 1, 0, 45}, {},
       false, false, true},
      {"glazed door", {2, 0, 5, 1, 2, 1, L"1.3", 60, 0.7, 0.9, 1, 0, 90}, {}, true, false, true},
      {"opaque door", {2, 0, 5, 1, 2, 1, L"1.3", 0, 0, 0, 0, 0.5, 90}, {}, false, true, true},
      {"glazed door to an unheated room", {6, 1, 5, 1, 2, 1, L"1.3", 60, 0.7, 0.9, 1, 0, 90}, {}, true, false, true},
      {"wall", {3, 0, 5, 1, 2, 1, L"0.24", 0, 0, 0, 0, 0.5, 90}, {}, false, true, true},
      {"wall to an unheated room", {7, 1, 5, 1, 2, 1, L"0.24", 0, 0, 0, 0, 0.5, 90}, {}, false, true, true},
      {"sloped roof", {4, 0, 5, 1, 2, 1, L"0.2", 0, 0, 0, 0, 0.8, 45}, {}, false, true, true},
      {"flat roof", {4, 0, 9, 1, 2, 1, L"0.2", 0, 0, 0, 0, 0.8, 0}, {}, false, false, true},
      {"floor", {8, 1, 9, 1, 2, 1, L"0.3", 0, 0, 0, 0, 0, 0}, {}, false, false, true},
      {"sun space", {11, 2, 5, 1, 2, 1, L"1.1", 60, 0.7, 0.9, 1, 0.8, 90}, {}, false, false, false},
      {"outside the transmission", {13, 0, 5, 1, 2, 1, L"0.3", 0, 0, 0, 0, 0, 90}, {}, false, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmVariante v;
    Huelleneingabe(v);
    FuegeBauteilHinzu(v, f.bauteil);
    if (f.folge.typ != 0) FuegeBauteilHinzu(v, f.folge);
    // The following component is also 1 × 2 m. It adds its full area, because a sub-component
    // standing before it is not deducted from it.
    const double folge = f.folge.typ != 0 ? 2.0 : 0.0;
    // The envelope area is calculated first; m_dAWand below is only a field and would be stale
    // without this call.
    EXPECT_NEAR(v.GetHuellflaeche(true), (f.inA ? 2.0 : 0.0) + folge, 1e-9);
    EXPECT_NEAR(v.GetFensterflaeche(), f.fenster ? 2.0 : 0.0, 1e-9);
    // Direction 9 is horizontal, so a following roof adds to the wall area only when it is sloped.
    EXPECT_NEAR(v.m_dAWand, (f.wand ? 2.0 : 0.0) + (f.folge.typ != 0 && f.folge.richtung != 9 ? 2.0 : 0.0), 1e-9);
  }
}

TEST_F(GeometrieTest, FolgeBauteilSchautNachVorn) {
  CKalmVariante v;
  CKalmBauteil* wand = FuegeBauteilHinzu(v, {3, 0, 5, 1, 1, 1, L"0.24", 0, 0, 0, 0, 0.5, 90});
  CKalmBauteil* fenster1 = FuegeBauteilHinzu(v, {1, 0, 10, 1, 1, 1, L"1.1", 60, 0.7, 0.9, 1, 0, 90});
  CKalmBauteil* fenster2 = FuegeBauteilHinzu(v, {1, 0, 10, 1, 1, 1, L"1.1", 60, 0.7, 0.9, 1, 0, 90});
  CKalmBauteil* dach = FuegeBauteilHinzu(v, {4, 0, 9, 1, 1, 1, L"0.2", 0, 0, 0, 0, 0.8, 0});
  CKalmBauteil* letztes = FuegeBauteilHinzu(v, {1, 0, 10, 1, 1, 1, L"1.1", 60, 0.7, 0.9, 1, 0, 90});
  // A main component is its own answer. A sub-component skips further sub-components up to the
  // next main one, so both windows find the roof.
  EXPECT_EQ(v.FindFolgeBauteil(wand), wand);
  EXPECT_EQ(v.FindFolgeBauteil(fenster1), dach);
  EXPECT_EQ(v.FindFolgeBauteil(fenster2), dach);
  // After the last window there is no main component left, and a component that is not in the list
  // has no successor either; both give null.
  EXPECT_EQ(v.FindFolgeBauteil(letztes), nullptr);
  CKalmBauteil fremd;
  EXPECT_EQ(v.FindFolgeBauteil(&fremd), nullptr);
}

TEST_F(GeometrieTest, BodenmassNurMitMonatsbilanz) {
  CKalmVariante v;
  Huelleneingabe(v);
  // B' is calculated only with this value; the end of the test switches it to 0.
  v.m_nBilanzVerfahren = 1;
  FuegeBauteilHinzu(v, {8, 16, 9, 10.0, 6.0, 1, L"0.3", 0, 0, 0, 0, 0, 0});  // perimeter 32
  FuegeBauteilHinzu(v, {8, 13, 9, 5.0, 2.0, 2, L"0.3", 0, 0, 0, 0, 0, 0});   // 2 × perimeter 14
  // This floor and the wall below are left out: counted in, they would raise the area above 80 m²
  // and the perimeter above 60 m.
  FuegeBauteilHinzu(v, {8, 1, 9, 5.0, 5.0, 1, L"0.3", 0, 0, 0, 0, 0, 0});    // to an unheated room
  FuegeBauteilHinzu(v, {3, 2, 5, 5.0, 5.0, 1, L"0.3", 0, 0, 0, 0, 0, 90});   // a wall on the ground
  // The net areas are brought up to date first, as the floor dimension is built from the
  // components' areas.
  v.CalcNettoFlaechen();
  // A = 60 + 2 × 10 = 80 m², P = 32 + 2 × 14 = 60 m, B' = 80 / 30 = 2.667 m.
  EXPECT_NEAR(v.CalcFloorDimension(), 80.0 / 30.0, 1e-12);
  EXPECT_NEAR(v.m_dP, 60.0, 1e-12);
  v.m_nBilanzVerfahren = 0;
  v.m_dB = 7.5;
  // With the other method the stored m_dB comes back unchanged, although the floors are still in
  // the list.
  EXPECT_EQ(v.CalcFloorDimension(), 7.5);
}

TEST_F(GeometrieTest, KompaktheitUndFensteranteil) {
  CKalmVariante v;
  Huelleneingabe(v);
  v.m_nVolumenModus = 0;
  v.m_dVeManuell = 850.0;
  // A cleared flag makes the hand-set m_dA count as the cached result, so no components are
  // needed.
  v.m_bAGeaendert = 0;
  v.m_dA = 512.3;
  EXPECT_NEAR(v.GetAVe(), 0.60, 1e-12);  // 512.3 / 850 = 0.6027
  EXPECT_NEAR(v.m_dAVe, 0.60, 1e-12);
  v.m_dA = 0.0;
  // Without an area or without a volume there is no ratio to form, and the fixed 1.05 is returned;
  // the volume case follows below.
  EXPECT_EQ(v.GetAVe(), 1.05);
  v.m_dA = 512.3;
  v.m_dVeManuell = 0.0;
  EXPECT_EQ(v.GetAVe(), 1.05);
  // Windows without A: no share.
  v.m_dA = 0.0;
  v.m_bFensterGeaendert = 0;
  v.m_dAFenster = 20.0;
  v.m_dAWand = 80.0;
  EXPECT_EQ(v.GetFensterflaechenanteil(), 0.0);
  v.m_dA = 300.0;
  // The share is 20 / (20 + 80), windows against windows plus walls. A of 300 is not the divisor;
  // it only has to be above 0.
  EXPECT_NEAR(v.GetFensterflaechenanteil(), 0.2, 1e-12);
  // Fault guarded: counts below 0 can cancel window and wall area; no division by ~0.
  v.m_dAWand = -20.0;
  EXPECT_EQ(v.GetFensterflaechenanteil(), 0.0);
  // From here the ratio is no longer calculated: method 1 returns m_dSeAVe, method 2 m_dKvAVe, and
  // method 3 falls back to 1.05.
  v.enEingabeVerfahren = 1;
  v.m_dSeAVe = 0.7;
  EXPECT_EQ(v.GetAVe(), 0.7);
  v.enEingabeVerfahren = 2;
  v.m_dKvAVe = 0.9;
  EXPECT_EQ(v.GetAVe(), 0.9);
  v.enEingabeVerfahren = 3;
  EXPECT_EQ(v.GetAVe(), 1.05);
}

TEST_F(GeometrieTest, HTStrichNachEingabeverfahren) {
  CKalmVariante v;
  v.enEingabeVerfahren = 1;
  v.m_dSeHT = 0.45;
  v.m_dHT = 100.0;
  // With method 1 the entered value is returned and m_dHT is ignored; the calculated variant of
  // the getter gives 0.
  EXPECT_EQ(v.GetHTStrich(), 0.45);
  EXPECT_EQ(v.GetHTStrichBerechnet(), 0.0);
  v.enEingabeVerfahren = 0;
  v.m_bAGeaendert = 0;
  v.m_dA = 250.0;
  // 100 W/K over 250 m² gives 0.4 W/(m²K).
  EXPECT_NEAR(v.GetHTStrich(), 0.4, 1e-12);
  EXPECT_NEAR(v.GetHTStrichBerechnet(), 0.4, 1e-12);
  v.m_dA = 0.0;
  // An area of 0 gives 0 instead of a division by zero.
  EXPECT_EQ(v.GetHTStrich(), 0.0);
  EXPECT_EQ(v.GetHTStrichBerechnet(), 0.0);
  v.enEingabeVerfahren = 2;
  EXPECT_EQ(v.GetHTStrich(), 0.0);
}

TEST_F(GeometrieTest, VolumenDerAnderenVerfahrenUndWaermespeicher) {
  CKalmVariante v;
  v.enAusweisArt = 0;
  v.enEingabeVerfahren = 1;
  v.m_dSeAN = 160.0;
  EXPECT_NEAR(v.GetVe(false), 500.0, 1e-9);  // 160 / 0.32
  // With building type 4 the manual volume is used even though method 1 is still set, so 720
  // replaces the 500 derived from m_dSeAN.
  htPrj()->setGebTyp(4);
  v.m_dVeManuell = 720.0;
  EXPECT_EQ(v.GetVe(false), 720.0);
  htPrj()->setGebTyp(0);
  v.enEingabeVerfahren = 0;
  v.m_nVolumenModus = 0;
  v.m_dVeManuell = 100.0;
  // C is a factor times the volume of 100 m³: 50 for construction 1 and 15 otherwise, construction
  // 2 included. The lower factors 18 and 12 apply only when the variant has night setback and the
  // caller asks for it; either one alone changes nothing.
  struct Fall {
    int bauweise, nachtabsenkung;
    bool frage;
    double C;
  } const faelle[] = {{1, 0, false, 5000}, {0, 0, false, 1500}, {1, 1, true, 1800},
                      {0, 1, true, 1200}, {1, 1, false, 5000}, {1, 0, true, 5000},
                      {2, 0, false, 1500}};
  for (const Fall& f : faelle) {
    v.m_nBauweise = f.bauweise;
    v.m_bNachtabsenkung = f.nachtabsenkung;
    EXPECT_NEAR(v.GetWaermespeicherfaehigkeit(f.frage), f.C, 1e-9) << f.bauweise << f.nachtabsenkung << f.frage;
  }
  EXPECT_TRUE(Zeilen().empty());
}

TEST_F(GeometrieTest, NichtwohngebaeudeNettoflaecheAusVe) {
  htPrj()->setGebTyp(5);
  CKalmVariante v;
  v.enAusweisArt = 0;
  v.enEingabeVerfahren = 0;
  v.m_nVolumenModus = 0;
  v.m_dVeManuell = 1000.0;
  v.m_dANEingabe = 250.0;
  // With the flag off, the entered 250 m² is returned as it is and the project stays unmodified.
  v.m_bANausVe = 0;
  EXPECT_EQ(v.GetAN(false), 250.0);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
  // With the flag on, the area becomes 0.32 × 1000 = 320 and overwrites the entered 250, which is
  // why one modified mark follows.
  v.m_bANausVe = 1;
  EXPECT_NEAR(v.GetAN(false), 320.0, 1e-9);
  EXPECT_NEAR(v.m_dANEingabe, 320.0, 1e-9);  // stored as the net floor area
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  // For this building type no storey height is given, whatever the variant's own field holds.
  EXPECT_EQ(v.GetGeschosshoehe(), 0.0);
}

TEST_F(GeometrieTest, FlaechenDesVerbrauchsausweises) {
  // An entered A_N goes before one derived from the living area; -1 means not entered. The factor
  // is 1.35 for building type 0 with a heated basement and otherwise 1.2, as in 150 × 1.2 = 180.
  // Entered values are rounded to one decimal: 270.04 becomes 270.0 and 123.44 becomes 123.4.
  struct Fall {
    const char* name;
    int gebTyp, keller;
    double anWohnen, wohnflaeche;
    double an, wf;
  } const faelle[] = {
      // 150 × 1.35 = 202.5, to whole m².
      {"one-family house with heated basement", 0, 1, -1.0, 150.0, 203.0, 150.0},
      {"one-family house without", 0, 0, -1.0, 150.0, 180.0, 150.0},
      {"multi-family house, basement flag ignored", 3, 1, -1.0, 150.0, 180.0, 150.0},
      // 270 / 1.35 = 200.
      {"living area from A_N", 0, 1, 270.0, -1.0, 270.0, 200.0},
      {"living area rounded", 0, 1, 270.04, 123.44, 270.0, 123.4},
      {"neither", 0, 1, -1.0, -1.0, 0.0, 0.0},
      {"not finite counts as not entered", 0, 1, kNaN, kNaN, 0.0, 0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    htPrj()->setGebTyp(f.gebTyp);
    CKalmVariante v;
    v.enAusweisArt = 1;
    v.m_bKellerBeheizt = f.keller;
    v.m_Verbrauch.AnWohnen = f.anWohnen;
    v.m_dWohnflaeche = f.wohnflaeche;
    EXPECT_NEAR(v.GetAN(false), f.an, 1e-9);
    EXPECT_NEAR(v.GetWohnflaeche(), f.wf, 1e-9);
    // A consumption certificate always reports 3.0 m here, independent of the area inputs.
    EXPECT_EQ(v.GetGeschosshoehe(), 3.0);
  }
  CKalmVariante bedarf;
  bedarf.enAusweisArt = 0;
  bedarf.m_dWohnflaeche = 150.0;
  // The living area belongs to the consumption certificate: a demand variant answers 0 although
  // 150 is entered, and returns its own storey height.
  EXPECT_EQ(bedarf.GetWohnflaeche(), 0.0);
  EXPECT_EQ(bedarf.GetGeschosshoehe(), bedarf.m_dGeschosshoehe);
}

TEST_F(GeometrieTest, SchnelleingabeOhneNutzflaeche) {
  // A negative area is reported but passed on as it is, so callers can receive -3; only the NaN is
  // turned into 0.
  struct Fall {
    double an;
    double ergebnis;
  } const faelle[] = {{0.0, 0.0}, {-3.0, -3.0}, {kNaN, 0.0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.an);
    CKalmVariante v;
    v.enAusweisArt = 0;
    v.enEingabeVerfahren = 1;
    v.m_dSeAN = f.an;
    kalm::host::ClearRecords();
    EXPECT_EQ(v.GetAN(true), f.ergebnis);
    EXPECT_TRUE(Zeilen().empty());
    // The quiet call before this one does not use up the message: the loud call still reports it.
    EXPECT_EQ(v.GetAN(false), f.ergebnis);
    ASSERT_EQ(Zeilen().size(), 1u);
    EXPECT_EQ(Zeilen()[0].page, 4);
    EXPECT_EQ(Zeilen()[0].control, 5014);
    EXPECT_EQ(v.GetFehler(), 1);
  }
}

}  // namespace
