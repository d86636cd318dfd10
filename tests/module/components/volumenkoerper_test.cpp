// CKalmVolumenKoerper: volume and base area of every shape, the cache, the degenerate
// triangle's message, the marking setters, Assign, IsLeer and the templates.
#include <gtest/gtest.h>

#include <numbers>

#include "QHTBase.h"
#include "frame/variante.h"
#include "model/volumenkoerper.h"

namespace {

// Googletest builds a fresh fixture for each test, so flags and error counts of the variant don't
// carry over. The bodies under test keep a pointer to the variant; they are locals of the test and
// end before this member does.
class VolumenKoerperTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    // The name shows up again in the expected message text as "(V1)".
    variante.setBezeichnung(L"V1");
    // Cleared last, so that output written during setup can't disturb tests that expect none or an
    // exact number of lines.
    kalm::host::ClearRecords();
  }
  // Clears the variant's geometry flags so that a test sees only what it caused.
  void FlagsLoeschen() {
    variante.m_bVeGeaendert = 0;
    variante.m_bLueftungGeaendert = 0;
    variante.m_bErgebnisGeaendert = 0;
    variante.ResetNeedToCalc();
  }
  CKalmVariante variante;
};

// One row of the shape table. Measures a shape doesn't use stay 0. The height is text because
// SetHoeheText takes text, which lets a row cover the decimal comma.
struct KoerperFall {
  const char* name;
  int art;
  double faktor, laenge, breite;
  const wchar_t* hoehe;
  double durchmesser, a, b, c, flaeche, raum;
  double volumen, grundflaeche;
};

// Expected values by hand from the shape formulas.
constexpr double kPi = std::numbers::pi;
// Rows are filled by position, so a new member in KoerperFall must be added to each row at the
// same place. The factor acts differently by shape: the pyramid gives 3 × 6 × 4 × 5 / 3 = 120 with
// base 3 × 24 = 72, while shape 6 gives 0.5 × 40 × 3 = 60 but keeps its base at 40. The 3-4-5
// triangle has area 6, times width 10 is 60; factor 2 doubles that volume and leaves the base at
// 30.
const KoerperFall kFaelle[] = {
    {"box", 0, 1.0, 10, 8, L"2.5", 0, 0, 0, 0, 0, 0, 200.0, 80.0},
    {"box as deduction", 0, -1.0, 10, 8, L"2.5", 0, 0, 0, 0, 0, 0, -200.0, -80.0},
    {"height with decimal comma", 0, 1.0, 10, 8, L"2,5", 0, 0, 0, 0, 0, 0, 200.0, 80.0},
    {"half box", 1, 1.0, 10, 8, L"2.5", 0, 0, 0, 0, 0, 0, 100.0, 80.0},
    {"pyramid", 2, 3.0, 6, 4, L"5", 0, 0, 0, 0, 0, 0, 120.0, 72.0},
    {"cylinder", 3, 1.0, 0, 0, L"3", 2.0, 0, 0, 0, 0, 0, 3.0 * kPi, kPi},
    {"triangle 3-4-5", 4, 1.0, 0, 10, L"0", 0, 3, 4, 5, 0, 0, 60.0, 30.0},
    {"triangle with factor 2", 4, 2.0, 0, 10, L"0", 0, 3, 4, 5, 0, 0, 120.0, 30.0},
    {"room volume ignores the factor", 5, 2.0, 0, 0, L"0", 0, 0, 0, 0, 0, 300, 300.0, 0.0},
    {"area times height", 6, 0.5, 0, 0, L"3", 0, 0, 0, 0, 40, 0, 60.0, 40.0},
    {"unknown shape", 7, 1.0, 10, 8, L"2.5", 0, 0, 0, 0, 40, 300, 0.0, 0.0},
};

TEST_F(VolumenKoerperTest, VolumenUndGrundflaecheJeForm) {
  for (const KoerperFall& f : kFaelle) {
    SCOPED_TRACE(f.name);
    // A new body per row, so no cached volume or leftover measure reaches the next shape.
    CKalmVolumenKoerper k(f.art, &variante);
    k.SetFaktor(f.faktor);
    k.SetLaenge(f.laenge);
    k.SetBreite(f.breite);
    k.SetHoeheText(f.hoehe);
    k.SetDurchmesser(f.durchmesser);
    k.SetSeiteA(f.a);
    k.SetSeiteB(f.b);
    k.SetSeiteC(f.c);
    k.SetFlaeche(f.flaeche);
    k.SetRaumvolumen(f.raum);
    EXPECT_NEAR(k.GetVolumen(), f.volumen, 1e-9);
    EXPECT_NEAR(k.GetGrundflaeche(), f.grundflaeche, 1e-9);
    EXPECT_NEAR(k.m_dGrundflaeche, f.grundflaeche, 1e-9);
    // A deduction with a negative volume counts as having one; only 0 does not.
    EXPECT_EQ(k.HasVolumen(), f.volumen != 0.0);
  }
  // The unknown shape yields zeros silently, without an output line.
  EXPECT_TRUE(kalm::host::GetRecords().outputLines.empty());
}

TEST_F(VolumenKoerperTest, NeuerKoerperHatKeinVolumenUndBleibtDirty) {
  CKalmVolumenKoerper k(&variante);
  EXPECT_EQ(k.m_nArt, 0);
  EXPECT_EQ(k.m_dFaktor, 1.0);
  EXPECT_EQ(k.m_Hoehe.Value(), 0.0);
  EXPECT_EQ(k.GetVolumen(), 0.0);
  // A volume of 0 doesn't clear the dirty flag, so the next call calculates again.
  EXPECT_EQ(k.m_bDirty, 1);
  EXPECT_TRUE(k.IsLeer());
}

TEST_F(VolumenKoerperTest, VolumenBleibtGespeichertBisEinSetterAendert) {
  CKalmVolumenKoerper k(0, &variante);
  k.SetLaenge(10);
  k.SetBreite(8);
  k.SetHoeheText(L"2.5");
  EXPECT_EQ(k.GetVolumen(), 200.0);
  EXPECT_EQ(k.m_bDirty, 0);
  // Changed behind the setters' back: the cached volume stands.
  k.m_dLaenge = 20;
  EXPECT_EQ(k.GetVolumen(), 200.0);
  // The setter marks the body dirty, and the next GetVolumen reads all current fields, including
  // the length of 20 written directly.
  k.SetBreite(4);
  EXPECT_EQ(k.GetVolumen(), 200.0);  // 20 × 4 × 2.5
  k.SetHoeheText(L"5");
  EXPECT_EQ(k.GetVolumen(), 400.0);
}

// Sides 1, 2 and 3 enclose no area because 1 + 2 = 3. The result 0 isn't kept as a valid cache, so
// two calls give two messages.
TEST_F(VolumenKoerperTest, EntartetesDreieckMeldetBeiJedemAufruf) {
  CKalmVolumenKoerper k(4, &variante);
  k.SetSeiteA(1);
  k.SetSeiteB(2);
  k.SetSeiteC(3);
  k.SetBreite(10);
  const int fehler = variante.GetFehler();
  EXPECT_EQ(k.GetVolumen(), 0.0);
  EXPECT_EQ(k.GetVolumen(), 0.0);
  const auto& zeilen = kalm::host::GetRecords().outputLines;
  ASSERT_EQ(zeilen.size(), 2u);
  for (const auto& z : zeilen) {
    EXPECT_EQ(z.kind, kalm::host::OutputKind::Error);
    EXPECT_EQ(z.element, &variante);
    EXPECT_EQ(z.page, 5);
    EXPECT_EQ(z.moduleId, 32);
    EXPECT_EQ(z.control, 0);
    EXPECT_EQ(z.text, CString(L" (V1) Die Seitenl\u00e4ngen eines freien Deiecks sind nicht korrekt."));
  }
  EXPECT_EQ(variante.GetFehler(), fehler);  // the message counts no error
}

TEST_F(VolumenKoerperTest, EntartetesDreieckOhneMeldungOhneOwnerOderBeiReferenz) {
  CKalmVolumenKoerper ohne(4, nullptr);
  ohne.SetSeiteA(1);
  ohne.SetSeiteB(2);
  ohne.SetSeiteC(3);
  EXPECT_EQ(ohne.GetVolumen(), 0.0);
  variante.m_bIstReferenz = 1;
  CKalmVolumenKoerper twin = ohne;
  // With an owner set, only the variant's reference flag can still hold the message back.
  twin.m_pOwner = &variante;
  EXPECT_EQ(twin.GetVolumen(), 0.0);
  EXPECT_TRUE(kalm::host::GetRecords().outputLines.empty());
}

TEST_F(VolumenKoerperTest, SetterMarkierenNurBeiAenderung) {
  struct Fall {
    const char* name;
    // A plain function pointer is enough, since the lambdas capture nothing.
    void (*setze)(CKalmVolumenKoerper&);
    bool aendert;
  };
  const Fall faelle[] = {
      {"same factor", [](CKalmVolumenKoerper& k) { k.SetFaktor(1.0); }, false},
      {"new factor", [](CKalmVolumenKoerper& k) { k.SetFaktor(-1.0); }, true},
      {"same shape", [](CKalmVolumenKoerper& k) { k.SetKoerperArt(0); }, false},
      {"new shape", [](CKalmVolumenKoerper& k) { k.SetKoerperArt(3); }, true},
      {"same height text", [](CKalmVolumenKoerper& k) { k.SetHoeheText(L""); }, false},
      // The height compares as text: "0" is another text than the empty one.
      {"height text 0", [](CKalmVolumenKoerper& k) { k.SetHoeheText(L"0"); }, true},
      {"new length", [](CKalmVolumenKoerper& k) { k.SetLaenge(1e-12); }, true},
      {"new room volume", [](CKalmVolumenKoerper& k) { k.SetRaumvolumen(5); }, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmVolumenKoerper k(0, &variante);
    // Cleared by hand: a new body starts dirty, and asking for its zero volume would leave it so.
    k.m_bDirty = 0;
    // Must come after the constructor and before the setter, so that the flags checked below stem
    // from the setter alone.
    FlagsLoeschen();
    f.setze(k);
    EXPECT_EQ(k.m_bDirty, f.aendert ? 1 : 0);
    EXPECT_EQ(variante.m_bVeGeaendert, f.aendert ? 1 : 0);
    EXPECT_EQ(variante.m_bLueftungGeaendert, f.aendert ? 1 : 0);
    EXPECT_EQ(variante.IsNeedToCalc(), f.aendert);
  }
}

TEST_F(VolumenKoerperTest, VergleichUndAssign) {
  CKalmVolumenKoerper quelle(6, nullptr);
  quelle.SetFaktor(2);
  quelle.SetFlaeche(40);
  quelle.SetHoeheText(L"3");
  quelle.m_dVolumen = 99;  // results, dirty flag and owner do not count
  CKalmVolumenKoerper ziel(&variante);
  EXPECT_FALSE(ziel == quelle);
  // Resets the variant so that the flag checked below is set by Assign.
  FlagsLoeschen();
  CKalmVolumenKoerper kopie = ziel.Assign(quelle);
  EXPECT_TRUE(ziel == quelle);
  EXPECT_TRUE(kopie == quelle);
  EXPECT_EQ(ziel.m_pOwner, &variante);
  EXPECT_EQ(variante.m_bVeGeaendert, 1);
  // 2 × 40 × 3 = 240 and not the 99 planted in the source: the target calculates its own volume
  // after Assign.
  EXPECT_EQ(ziel.GetVolumen(), 240.0);
  EXPECT_FALSE(ziel.IsLeer());
}

// The comparison body has the same shape, so shape 3 without measures is empty although a default
// body has shape 0. Setting the diameter back to 0 makes it empty again; earlier changes leave no
// trace.
TEST_F(VolumenKoerperTest, IsLeerVergleichtMitFrischemKoerperDerselbenForm) {
  CKalmVolumenKoerper zylinder(3, &variante);
  EXPECT_TRUE(zylinder.IsLeer());
  zylinder.SetDurchmesser(1);
  EXPECT_FALSE(zylinder.IsLeer());
  zylinder.SetDurchmesser(0);
  EXPECT_TRUE(zylinder.IsLeer());
}

TEST_F(VolumenKoerperTest, VorlagenJeFormOhneOwner) {
  CKalmKoerperVorlagen& v = KoerperVorlagen();
  // The index into Art is the shape number itself, checked for 0 to 5.
  for (int art = 0; art < 6; ++art) {
    EXPECT_EQ(v.Art[art].m_nArt, art);
    EXPECT_EQ(v.Art[art].m_pOwner, nullptr);
  }
  EXPECT_EQ(v.Allgemein.m_nArt, 0);
  EXPECT_EQ(v.Allgemein.m_pOwner, nullptr);
  // Repeated calls return the same object, so a change made through the reference would be seen by
  // later callers.
  EXPECT_EQ(&v, &KoerperVorlagen());
}

}  // namespace
