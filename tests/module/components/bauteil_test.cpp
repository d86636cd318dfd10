// CKalmBauteil: the solar and U-value getters, Fx and its hint texts, the marking setters,
// the orientation parser, the editable columns, the check with its messages (loud, quiet
// and for the reference twin), the attribute "BtKalm" and the prototypes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "QHTBase.h"
#include "frame/geb_elex.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "model/bauteil.h"

namespace {

// Constructions of the project's catalogue: the layers' resistance R [m²K/W].
constexpr double kRWand = 2.0;  // "AW 1", a wall construction
// By hand, with the resistances below: "FE 1" upward to outside air gives U = 1 / (0.10 + 0.5 +
// 0.04) = 1.5625, "AW 1" as an outside wall gives 1 / (0.13 + 2.0 + 0.04), about 0.461.
constexpr double kRFenster = 0.5;  // "FE 1", a window construction
// The certificate project's default surface resistances (DIN EN ISO 6946).
constexpr double kRsiAuf = 0.10, kRsiHor = 0.13, kRsiAb = 0.17, kRse = 0.04;

// Every test works on a new project with one variant named "V1" and a catalogue of two
// constructions. Components reach the code under test through the variant: its list gives their
// order, and their pointer back to it is the way to the error count, the output lines and the
// recalculation marks.
class BauteilTest : public testing::Test {
 protected:
  // The order counts: the building class is registered first, and the catalogue is filled on the
  // project of the second NewProject call, the one the tests run on.
  void SetUp() override {
    kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
    CProjekt* projekt = kalm::host::NewProject();
    CProElement* katalog = projekt->getBauteilRootItem();
    // The last argument tells window constructions (true) from wall constructions (false).
    // SetUWertText depends on it: a door refuses "AW 1", a window accepts "FE 1".
    katalog->AddChild(new CBauteilElement(L"AW 1", kRWand, false));
    katalog->AddChild(new CBauteilElement(L"FE 1", kRFenster, true));
    variante = GetVarianteAt(0);
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the pointer
    // without testing it again.
    ASSERT_NE(variante, nullptr);
    // The name comes back in the messages, which begin with " (V1) ".
    variante->setBezeichnung(L"V1");
    // Whatever the set-up recorded is dropped, since several tests compare the exact number of
    // output lines.
    kalm::host::ClearRecords();
  }
  // A new project replaces the one the test has filled, so catalogue entries, components and
  // changed resistances do not reach the next test.
  void TearDown() override { kalm::host::NewProject(); }

  // A component of the variant: 2 m × 1.5 m facing south, net area 3 m², U-value 0.35,
  // Ff 0.7, Fs 0.9, Fc 1.0, alpha 0.5, no gs.
  CKalmBauteil* Neu(int typ, int angrenzung, const wchar_t* gs = L"0") {
    // The third argument is the orientation, 5 for south; the value 10 marks a sub-component,
    // which tests set later through hrtype.
    auto* bt = new CKalmBauteil(typ, angrenzung, 5, 2.0, 1.5, 0, 90, 0, 0.7, 0.9, 1.0, 0.5);
    bt->SetvGs(CValString(gs));
    bt->SetvkWert(CValString(L"0.35"));
    // Pruefen refuses a net area within its tolerance of 0, so each case that expects a passing
    // check depends on this value.
    bt->setfFlaecheNetto(3.0);
    // Without this pointer a component marks only itself, and a missing B' is neither reported nor
    // counted.
    bt->m_pVariante = variante;
    // Appending makes the order of the Neu calls the order of the list. GetHauptbauteil depends on
    // it, as a sub-component belongs to the component directly before it.
    variante->m_Bauteile.AddTail(bt);
    return bt;
  }
  // Call this after the component is built and prepared, directly before the step under test;
  // otherwise marks left by the preparation would count as marks of that step.
  void FlagsLoeschen() {
    variante->m_bAGeaendert = variante->m_bFensterGeaendert = 0;
    variante->m_bSolarGeaendert = variante->m_bTransmissionGeaendert = 0;
    variante->m_bErgebnisGeaendert = 0;
    variante->ResetNeedToCalc();
  }
  // True only when the transmission and area marks and the need to calculate are all set. The
  // window, solar and result marks, which FlagsLoeschen clears too, are not looked at.
  bool VarianteMarkiert() const {
    return variante->m_bTransmissionGeaendert == 1 && variante->m_bAGeaendert == 1 && variante->IsNeedToCalc();
  }
  // Gives the host's current record by reference, so a test that calls ClearRecords first sees
  // just the lines written after that.
  static const std::vector<kalm::host::OutputLine>& Zeilen() { return kalm::host::GetRecords().outputLines; }
  // With no project given, the set holds the default resistances, the same numbers as the kRsi and
  // kRse constants above.
  static sUebergangswiderstaende Standard() { return sUebergangswiderstaende::Von(nullptr); }

  CKalmVariante* variante = nullptr;
};

TEST_F(BauteilTest, SolarwerteUndAlphaNachTypUndAngrenzung) {
  struct Fall {
    int typ, angrenzung;
    const wchar_t* gs;
    bool kannGs, fensterArtig, hasGs;
    double fs, fc, ff, gsWert, alpha;
  };
  // Types 1 and 12, and type 5 to boundary 10, are window-like and show Fs, Fc and Ff whatever
  // their gs. The others show them only with a gs above the tolerance, and only if they can have
  // one: types 4 and 8 and a wall to boundary 11 read 0.0 although 0.5 is given.
  const Fall faelle[] = {
      {1, 0, L"0.6", true, true, true, 0.9, 1.0, 0.7, 0.6, 0.0},
      // Window-like without gs: the window values still show.
      {1, 0, L"0", true, true, false, 0.9, 1.0, 0.7, 0.0, 0.0},
      {1, 0, L"0,00000000001", true, true, false, 0.9, 1.0, 0.7, 1e-11, 0.0},  // within the tolerance
      {12, 0, L"0.6", true, true, true, 0.9, 1.0, 0.7, 0.6, 0.0},
      {5, 10, L"0", true, true, false, 0.9, 1.0, 0.7, 0.0, 0.0},  // to a glass annex
      {5, 1, L"0", true, false, false, 0.0, 0.0, 0.0, 0.0, 0.0},
      {2, 0, L"0", true, false, false, 0.0, 0.0, 0.0, 0.0, 0.5},  // opaque door
      {2, 0, L"0.6", true, false, true, 0.9, 1.0, 0.7, 0.6, 0.0},  // glazed door
      {6, 0, L"0.6", true, false, true, 0.9, 1.0, 0.7, 0.6, 0.0},
      {3, 0, L"0.5", true, false, true, 0.9, 0.0, 0.7, 0.5, 0.5},   // Fc never for walls
      {3, 11, L"0.5", false, false, false, 0.0, 0.0, 0.0, 0.0, 0.5},  // wall to a glass annex
      {7, 0, L"0.5", true, false, true, 0.9, 0.0, 0.7, 0.5, 0.5},
      {4, 0, L"0.5", false, false, false, 0.0, 0.0, 0.0, 0.0, 0.5},
      {11, 2, L"0.5", true, false, true, 0.9, 1.0, 0.7, 0.5, 0.5},
      {8, 2, L"0.5", false, false, false, 0.0, 0.0, 0.0, 0.0, 0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "type " << f.typ << " boundary " << f.angrenzung << " gs "
                                    << CString(f.gs).ToUtf8());
    CKalmBauteil* bt = Neu(f.typ, f.angrenzung, f.gs);
    EXPECT_EQ(bt->KannGsHaben(), f.kannGs);
    EXPECT_EQ(bt->IsFensterArtig(), f.fensterArtig);
    EXPECT_EQ(bt->HasGs(), f.hasGs);
    EXPECT_DOUBLE_EQ(bt->GetFsWert(), f.fs);
    EXPECT_DOUBLE_EQ(bt->GetFcWert(), f.fc);
    EXPECT_DOUBLE_EQ(bt->GetFfWert(), f.ff);
    EXPECT_DOUBLE_EQ(bt->GetGsWert(), f.gsWert);
    EXPECT_DOUBLE_EQ(bt->GetAlpha(), f.alpha);
    // The text getter follows the number: where Fc does not apply it gives an empty text, not "0"
    // and not the stored value.
    if (f.fc == 0.0) {
      EXPECT_TRUE(bt->GetFc().IsEmpty());
    }
  }
}

// GetAlpha looks at the referenced component on each call and keeps no copy from the time of
// linking: 0.7 is set after SetRefBauteil and is still found. Only a referenced alpha other than 0
// replaces the component's own 0.5.
TEST_F(BauteilTest, AlphaDesReferenzbauteilsGehtVor) {
  auto* ref = new CHtBauteil(3, 0, 5, 1, 1, 0, 90, 0, 0, 0);
  htCurGeb()->AddChild(ref);
  htPrj()->DefinePin(ref);
  CKalmBauteil* bt = Neu(3, 0);
  bt->SetRefBauteil(ref);
  ref->m_fAlpha = 0.7;
  EXPECT_DOUBLE_EQ(bt->GetAlpha(), 0.7);
  ref->m_fAlpha = 0.0;  // a referenced component without alpha leaves the own one
  EXPECT_DOUBLE_EQ(bt->GetAlpha(), 0.5);
}

// A given perimeter above the tolerance goes before the one computed from width and height.
TEST_F(BauteilTest, UmfangDerBodenplatte) {
  CKalmBauteil* bt = Neu(8, 2);
  EXPECT_DOUBLE_EQ(bt->GetUmfang(), 7.0);  // 2 × 2 m + 2 × 1.5 m
  bt->m_dUmfang = 1e-11;                   // counts as not given
  EXPECT_DOUBLE_EQ(bt->GetUmfang(), 7.0);
  bt->m_dUmfang = 12.0;
  EXPECT_DOUBLE_EQ(bt->GetUmfang(), 12.0);
  bt->SetBreite(CValString(L"H1"));  // a width the host cannot read makes it invalid
  // m_dUmfang still holds 12 here, so an invalid component gives 0 before the given perimeter is
  // looked at.
  EXPECT_EQ(bt->GetUmfang(), 0.0);
}

// The main component is only one step up, but tilt and orientation come from the end of the chain.
// For teil the way is teil, fenster, wand, so its own 45 and the window's 90 are passed over for
// the wall's 60, and the orientation is the wall's 5.
TEST_F(BauteilTest, TeilbauteilFolgtDerKetteZumHauptbauteil) {
  CKalmBauteil* wand = Neu(3, 0);
  wand->m_fNeigung = 60;
  CKalmBauteil* fenster = Neu(1, 0);
  // Orientation 10 is what makes this window a sub-component; with the 5 that Neu gives it would
  // have no main component.
  fenster->hrtype = 10;
  CKalmBauteil* teil = Neu(1, 0);
  teil->hrtype = 10;
  teil->m_fNeigung = 45;
  EXPECT_EQ(wand->GetHauptbauteil(), nullptr);  // no sub-component
  EXPECT_EQ(fenster->GetHauptbauteil(), wand);
  EXPECT_EQ(teil->GetHauptbauteil(), fenster);
  EXPECT_EQ(teil->GetNeigung(), 60.0);
  EXPECT_EQ(teil->GetHauptbauteilRichtung(), 5);

  // A sub-component at the head of the list ends the chain at itself.
  auto* vorn = new CKalmBauteil(1, 0, 10, 1, 1, 0, 30, 0, 0, 0, 0, 0);
  vorn->m_pVariante = variante;
  variante->m_Bauteile.AddHead(vorn);
  EXPECT_EQ(vorn->GetHauptbauteil(), nullptr);
  EXPECT_EQ(vorn->GetNeigung(), 30.0);
  EXPECT_EQ(vorn->GetHauptbauteilRichtung(), 10);
  // The wall now has a component before it in the list, but being no sub-component itself it still
  // has no main component.
  EXPECT_EQ(wand->GetHauptbauteil(), nullptr);

  // The pointer to the variant alone is not enough: a component that the list does not hold finds
  // no predecessor and answers with its own tilt. As it never enters the list, its end at the
  // close of the test leaves no stale pointer there.
  CKalmBauteil ausserhalb(1, 0, 10, 1, 1, 0, 20, 0, 0, 0, 0, 0);  // not in the list
  ausserhalb.m_pVariante = variante;
  EXPECT_EQ(ausserhalb.GetHauptbauteil(), nullptr);
  EXPECT_EQ(ausserhalb.GetNeigung(), 20.0);
}

// The main component is found from places kept between calls (the list was walked for each
// call before: 22 000 components took seconds). Every change of the list after the places
// were taken still gives the component before in the list as it is now.
TEST_F(BauteilTest, HauptbauteilNachAenderungenDerListe) {
  // Each case starts from the list a, f1, f2, b and changes it in another way after the places
  // were taken. Kept places may be used only while they agree with the list as it is, including
  // changes that leave its length and positions alone.
  struct Fall {
    const char* name;
    // Changes the list of wall a, windows f1 and f2 (sub-components) and wall b; answers
    // the component f2's main component must be.
    std::function<CKalmBauteil*(CTypedPtrList<CPtrList, CKalmBauteil*>&, CKalmBauteil* a, CKalmBauteil* f1,
                                CKalmBauteil* b)>
        aendere;
  } const faelle[] = {
      {"unchanged", [](auto&, CKalmBauteil*, CKalmBauteil* f1, CKalmBauteil*) { return f1; }},
      {"wall b put before f2",
       [](auto& l, CKalmBauteil*, CKalmBauteil*, CKalmBauteil* b) {
         l.RemoveAt(l.Find(b));
         // With b taken out the list is a, f1, f2, so index 2 is f2 and b lands directly before
         // it. The length ends up at four again, as it was when the places were taken.
         l.InsertBefore(l.FindIndex(2), b);
         return b;
       }},
      {"f1 removed",
       [](auto& l, CKalmBauteil* a, CKalmBauteil* f1, CKalmBauteil*) {
         // Taken out of the list before it is deleted, so the list never holds a pointer to a
         // freed component.
         l.RemoveAt(l.Find(f1));
         delete f1;
         return a;
       }},
      {"f1's slot set to b",
       [](auto& l, CKalmBauteil*, CKalmBauteil* f1, CKalmBauteil* b) {
         // Only the pointer in the slot changes; the number of entries and their positions stay
         // the same. Afterwards b stands in the list twice, before f2 and after it.
         l.SetAt(l.Find(f1), b);
         delete f1;
         return b;
       }},
      {"f1's slot written through a reference",
       [](auto& l, CKalmBauteil*, CKalmBauteil* f1, CKalmBauteil* b) {
         POSITION pos = l.Find(f1);
         // The store goes through the reference that GetAt returns, so no list method is told of
         // the new value; only reading the slot again can show it.
         l.GetAt(pos) = b;
         delete f1;
         return b;
       }},
      {"all removed but f2, then a appended before it",
       [](auto& l, CKalmBauteil* a, CKalmBauteil* f1, CKalmBauteil* b) {
         // The list shrinks from four entries to f2 alone and then grows to two. Wall a is taken
         // out but not deleted, so the same object comes back in a new place, while f1 and b are
         // freed once they are out.
         l.RemoveAt(l.Find(a));
         l.RemoveAt(l.Find(f1));
         l.RemoveAt(l.Find(b));
         delete f1;
         delete b;
         l.AddHead(a);
         return a;
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto& liste = variante->m_Bauteile;
    std::set<CKalmBauteil*> alte;  // a case may leave one twice in the list
    for (POSITION pos = liste.GetHeadPosition(); pos != nullptr;) alte.insert(liste.GetNext(pos));
    // Deleting through the set frees a component once even if it stands in the list twice. Until
    // RemoveAll has run the list holds stale pointers, so nothing may walk it between these two
    // lines.
    for (CKalmBauteil* bt : alte) delete bt;
    liste.RemoveAll();
    // The cases count on this order: a is index 0, f1 is 1, f2 is 2 and b is 3.
    CKalmBauteil* a = Neu(3, 0);
    CKalmBauteil* f1 = Neu(1, 0);
    f1->hrtype = 10;
    CKalmBauteil* f2 = Neu(1, 0);
    f2->hrtype = 10;
    CKalmBauteil* b = Neu(3, 0);
    // The places are taken before the change.
    ASSERT_EQ(f2->GetHauptbauteil(), f1);
    ASSERT_EQ(f1->GetHauptbauteil(), a);
    CKalmBauteil* erwartet = f.aendere(liste, a, f1, b);
    EXPECT_EQ(f2->GetHauptbauteil(), erwartet);
  }
}

// The type chooses the inner resistance: horizontal for type 3, upward for 4, 9 and 12, downward
// for 8. The boundary chooses the outer side. A slab on the ground with "AW 1" gives 1 / (0.17 +
// 2.0), about 0.461. A number as U text is taken as it stands, without surface resistances, and an
// unknown name gives 0.0.
TEST_F(BauteilTest, UWertNachWaermestromUndAngrenzung) {
  struct Fall {
    int typ, angrenzung;
    const wchar_t* u;
    double erwartet;
  };
  // U = 1 / (R_si + R + R_se) by hand: to the ground no outer resistance, to other rooms the
  // inner one on both sides.
  const Fall faelle[] = {
      {3, 0, L"AW 1", 1.0 / (kRsiHor + kRWand + kRse)},
      {3, 2, L"AW 1", 1.0 / (kRsiHor + kRWand)},
      {3, 1, L"AW 1", 1.0 / (kRsiHor + kRWand + kRsiHor)},
      {4, 0, L"AW 1", 1.0 / (kRsiAuf + kRWand + kRse)},
      {9, 6, L"AW 1", 1.0 / (kRsiAuf + kRWand + kRsiAuf)},
      {12, 0, L"FE 1", 1.0 / (kRsiAuf + kRFenster + kRse)},
      {8, 2, L"AW 1", 1.0 / (kRsiAb + kRWand)},
      {8, 1, L"AW 1", 1.0 / (kRsiAb + kRWand + kRsiAb)},
      {3, 0, L"0,35", 0.35},
      {3, 0, L"Wand 9", 0.0},  // the project cannot compute one
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "type " << f.typ << " boundary " << f.angrenzung << " "
                                    << CString(f.u).ToUtf8());
    CKalmBauteil* bt = Neu(f.typ, f.angrenzung);
    bt->SetvkWert(CValString(f.u));
    EXPECT_DOUBLE_EQ(bt->GetUWert(Standard()), f.erwartet);
  }
  // The caller's set is used, here the certificate project's.
  CKalmProjektItem* projekt = variante->GetProjekt();
  ASSERT_NE(projekt, nullptr);
  // Index 1 is the entry a wall reads. It is changed before Von(projekt) builds the set below, so
  // U becomes 1 / (0.13 + 2.0 + 0.08), about 0.452 instead of 0.461.
  projekt->m_dRse[1] = 0.08;
  CKalmBauteil* bt = Neu(3, 0);
  bt->SetvkWert(CValString(L"AW 1"));
  EXPECT_DOUBLE_EQ(bt->GetUWert(sUebergangswiderstaende::Von(projekt)), 1.0 / (kRsiHor + kRWand + 0.08));
}

// Ue is first sought as a construction named by the U text. A plain number there is a U-value and
// not a Ue, so the search goes on to the Ue text, but only if the caller allows it; otherwise the
// result is 0.0. Without gs, or for a window, it is 0.0 from the start.
TEST_F(BauteilTest, UeWertNurFuerWandMitGs) {
  struct Fall {
    const char* name;
    int typ;
    const wchar_t* gs;
    const wchar_t* u;
    bool auchUeText;
    double erwartet;
  };
  const Fall faelle[] = {
      {"construction named by the U text", 3, L"0.5", L"AW 1", false, 1.0 / (kRsiHor + kRWand + kRse)},
      {"a U number asks the Ue text", 3, L"0.5", L"0.35", true, 0.4},
      {"a U number without the Ue text", 3, L"0.5", L"0.35", false, 0.0},
      {"an unknown U text falls to the Ue text", 3, L"0.5", L"Wand 9", true, 0.4},
      {"wall without gs", 3, L"0", L"AW 1", true, 0.0},
      {"window", 1, L"0.6", L"AW 1", true, 0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmBauteil* bt = Neu(f.typ, 0, f.gs);
    bt->SetvkWert(CValString(f.u));
    // Set in every row, so the rows that expect 0.0 or the construction's 0.461 show that this
    // text was not used. The decimal comma is read as 0.4.
    bt->m_Ue = L"0,4";
    EXPECT_DOUBLE_EQ(bt->GetUeWert(Standard(), f.auchUeText), f.erwartet);
  }
}

// A number is inverted as it stands, 1 / 0.8 = 1.25, while a named construction gives the
// resistance of its layers. When no resistance can be found the result is false and the caller's
// variable keeps its value.
TEST_F(BauteilTest, RWertAusDenSchichten) {
  CKalmBauteil* bt = Neu(3, 2);
  double r = -1.0;
  bt->SetvkWert(CValString(L"0.8"));
  ASSERT_TRUE(bt->GetRWert(r));
  EXPECT_DOUBLE_EQ(r, 1.25);
  bt->SetvkWert(CValString(L"AW 1"));
  ASSERT_TRUE(bt->GetRWert(r));
  EXPECT_DOUBLE_EQ(r, kRWand);  // no surface resistances
  // Reset once for both failing calls below; the last check would notice if either of them had
  // written to it.
  r = -1.0;
  bt->SetvkWert(CValString(L"0"));  // U 0 has no resistance (no division by zero)
  EXPECT_FALSE(bt->GetRWert(r));
  bt->SetvkWert(CValString(L"Wand 9"));
  EXPECT_FALSE(bt->GetRWert(r));
  EXPECT_EQ(r, -1.0);
}

// Fx by DIN V 4108-6:2003-06, Tab. 3 and the heating-period procedure's factors.
TEST_F(BauteilTest, FxNachVerfahrenAngrenzungBUndR) {
  struct Fall {
    int typ, angrenzung, verfahren;
    double b;
    const wchar_t* u;  // "0.8": R 1.25 > 1; "1.25": R 0.8; "1": R exactly 1; "Wand 9": no R
    bool ok;
    double fx;  // kOffen: not given
  };
  // A value no Fx can have. A row that carries it checks only the result of the call and leaves
  // the written number open.
  constexpr double kOffen = -1.0;
  // A refusal can still write a number: boundary 20 answers false with 1.0 in procedure 0 and with
  // 0.0 in procedure 1, so callers must go by the result. The tolerance at the B' thresholds lies
  // between 1e-11 and 1e-9: for boundary 17, 5 - 1e-9 is still below 5 (0.30), while 5 - 1e-11
  // counts as 5 (0.25).
  const Fall faelle[] = {
      // Heating-period procedure: by the boundary alone, B' does not count.
      {3, 0, 0, 0, L"0.35", true, 1.0},
      {3, 5, 0, 0, L"0.35", true, 1.0},
      {3, 11, 0, 0, L"0.35", true, 1.0},
      {3, 1, 0, 0, L"0.35", true, 0.5},
      {8, 2, 0, 0, L"0.35", true, 0.6},
      {8, 13, 0, 0, L"0.35", true, 0.6},
      {8, 19, 0, 0, L"0.35", true, 0.6},
      {4, 6, 0, 0, L"0.35", true, 0.8},
      {3, 9, 0, 0, L"0.35", true, 0.8},
      {3, 15, 0, 0, L"0.35", true, 0.35},
      {3, 20, 0, 0, L"0.35", false, 1.0},
      {11, 2, 0, 0, L"0.35", true, 0.0},
      {13, 0, 1, 0, L"0.35", true, 0.0},
      // Monthly balance by the boundary.
      {3, 0, 1, 0, L"0.35", true, 1.0},
      {3, 1, 1, 0, L"0.35", true, 0.5},
      {3, 12, 1, 0, L"0.35", true, 0.5},
      {8, 5, 1, 0, L"0.35", true, 0.9},
      {4, 6, 1, 0, L"0.35", true, 0.8},
      {3, 9, 1, 0, L"0.35", true, 0.8},
      {3, 10, 1, 0, L"0.35", true, 0.8},
      {3, 11, 1, 0, L"0.35", true, 0.7},
      {3, 15, 1, 0, L"0.35", true, 0.35},
      // Wall on the ground: by R, needs no B'.
      {3, 2, 1, 0, L"0.8", true, 0.6},
      {3, 2, 0, 0, L"0.8", true, 0.6},
      {3, 2, 1, 0, L"1.25", true, 0.4},
      {3, 2, 1, 0, L"Wand 9", false, kOffen},
      // By B' alone, with its thresholds.
      {8, 13, 1, 4, L"0.35", true, 0.55},
      {8, 13, 1, 7.5, L"0.35", true, 0.50},
      {8, 13, 1, 12, L"0.35", true, 0.45},
      {8, 14, 1, 4.9, L"0.35", true, 0.70},
      {8, 14, 1, 5, L"0.35", true, 0.65},
      {8, 14, 1, 10, L"0.35", true, 0.55},
      {8, 17, 1, 7.5, L"0.35", true, 0.25},
      {8, 17, 1, 5 - 1e-9, L"0.35", true, 0.30},
      {8, 17, 1, 5 - 1e-11, L"0.35", true, 0.25},  // within the tolerance of 5
      {8, 17, 1, 10 - 1e-11, L"0.35", true, 0.20},
      {8, 18, 1, 3, L"0.35", true, 0.25},
      {8, 18, 1, 6, L"0.35", true, 0.20},
      {8, 18, 1, 11, L"0.35", true, 0.15},
      // By B' and R.
      {8, 2, 1, 4, L"AW 1", true, 0.45},
      {8, 2, 1, 4, L"1.25", true, 0.30},
      {8, 2, 1, 7, L"1", true, 0.25},  // R of 1 is not above 1
      {8, 2, 1, 20, L"0.8", true, 0.35},
      {8, 2, 1, 4, L"Wand 9", false, kOffen},
      {8, 16, 1, 6, L"0.8", true, 0.50},
      {8, 16, 1, 6, L"1.25", true, 0.40},
      {8, 16, 1, 12, L"1.25", true, 0.25},
      {8, 19, 1, 3, L"1.25", true, 0.20},
      {8, 19, 1, 12, L"0.8", true, 0.35},
      {8, 19, 1, 12, L"1.25", true, 0.10},
      // No rule.
      {3, 20, 1, 5, L"0.35", false, 0.0},
      {4, 2, 1, 5, L"0.35", false, 0.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "type " << f.typ << " boundary " << f.angrenzung << " procedure "
                                    << f.verfahren << " B' " << f.b << " U " << CString(f.u).ToUtf8());
    CKalmBauteil* bt = Neu(f.typ, f.angrenzung);
    bt->SetvkWert(CValString(f.u));
    double fx = kOffen;
    EXPECT_EQ(bt->GetFx(fx, f.verfahren, f.b), f.ok);
    if (f.fx != kOffen) {
      EXPECT_DOUBLE_EQ(fx, f.fx);
    }
  }
  // Rows of procedure 1 without B' are settled by type, boundary or R before B' is needed, and a
  // row that fails for want of R or of a rule fails silently; so no line may appear.
  EXPECT_TRUE(Zeilen().empty());
}

// A B' of 0 means not given. The loud call writes one line and counts one error; the quiet call
// only counts. The line points to the page of the variant, not to a control, hence control 0.
TEST_F(BauteilTest, FehlendesBMeldetUndZaehlt) {
  CKalmBauteil* platte = Neu(8, 17);
  double fx = -1.0;
  // The count belongs to the variant and is not reset by ClearRecords, so it is compared with its
  // value at the start.
  const int vorher = variante->GetFehler();
  EXPECT_FALSE(platte->GetFx(fx, 1, 0.0));
  ASSERT_EQ(Zeilen().size(), 1u);
  const kalm::host::OutputLine& z = Zeilen()[0];
  EXPECT_EQ(z.kind, kalm::host::OutputKind::Error);
  EXPECT_EQ(z.element, variante);
  EXPECT_EQ(z.page, 6);
  EXPECT_EQ(z.moduleId, 32);
  EXPECT_EQ(z.control, 0);
  EXPECT_EQ(z.text, CString(L" (V1) Es fehlt eine Angabe zum Umfang der Bodenplatte."));
  EXPECT_EQ(variante->GetFehler(), vorher + 1);

  // Whatever the boundary.
  kalm::host::ClearRecords();
  // Boundary 20 has no Fx in any case, yet the missing B' is reported: B' is tested before the
  // boundary's rule is looked up.
  CKalmBauteil* abzug = Neu(3, 20);
  EXPECT_FALSE(abzug->GetFx(fx, 1, 0.0));
  EXPECT_EQ(Zeilen().size(), 1u);

  // Quiet: no line, the same count.
  kalm::host::ClearRecords();
  EXPECT_FALSE(platte->GetFx(fx, 1, 0.0, true));
  EXPECT_TRUE(Zeilen().empty());
  // One error each from the loud slab, the deduction area and this quiet call.
  EXPECT_EQ(variante->GetFehler(), vorher + 3);

  // The twin reports nothing and goes on with B' below 5.
  variante->m_bIstReferenz = 1;
  EXPECT_TRUE(platte->GetFx(fx, 1, 0.0));
  // Going on with B' 0 puts the slab in the class below 5, which for boundary 17 is 0.30.
  EXPECT_DOUBLE_EQ(fx, 0.30);
  EXPECT_TRUE(Zeilen().empty());
  EXPECT_EQ(variante->GetFehler(), vorher + 3);

  // With no variant there is nowhere to report or count, but the call must still refuse and must
  // not follow the null pointer.
  CKalmBauteil ohneVariante(8, 17, 5, 2, 1.5, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_FALSE(ohneVariante.GetFx(fx, 1, 0.0));
  EXPECT_TRUE(Zeilen().empty());
}

// When B' and, where needed, R are known, the text names the class and one factor; when one is
// missing, it gives the range. Boundary 2 with B' 6 and U 0.8 reads 0.40, but with "Wand 9" or B'
// 0 it reads 0.20-0.45. An unknown procedure, or a boundary without a rule, gives an empty text.
TEST_F(BauteilTest, FxHinweistexte) {
  struct Fall {
    int typ, angrenzung, verfahren;
    double b;
    const wchar_t* u;
    const char* text;
  };
  // Compared character by character, including the uneven blanks before the closing bracket and
  // the commas before some ranges. The middle class of B' is worded in two ways: "B'<10" for
  // boundaries 13 and 14, "B'>5" for 2 and 17.
  const Fall faelle[] = {
      {3, 0, 0, 0, L"0.35", "Zur Au\u00dfenluft ( Fx= 1.00 )"},
      {3, 9, 0, 0, L"0.35", "Zu Drempelwand ( Fx= 0.80 )"},
      {3, 1, 0, 0, L"0.35", "Zu unbeheiztem Raum ( Fx= 0.50 )"},
      {3, 15, 0, 0, L"0.35", "Zu niedrig beheiztem Raum ( Fx= 0.35 )"},
      {4, 6, 0, 0, L"0.35", "Zu nicht ausgebautem Dachraum ( Fx= 0.80 )"},
      {8, 17, 0, 7.5, L"0.35", "Im HP-Verfahren: Unterer Geb\u00e4udeabschlu\u00df ( Fx= 0.60 )"},
      {3, 5, 0, 0, L"0.35", "Im HP-Verfahren: Unterer Geb\u00e4udeabschlu\u00df ( Fx= 0.60 )"},
      {3, 0, 1, 0, L"0.35", "Zur Au\u00dfenluft ( Fx= 1.00 )"},
      {3, 9, 1, 0, L"0.35", "Zu Abseitenraum ( Fx= 0.80 )"},
      {3, 1, 1, 0, L"0.35", "Zu unbeheiztem Raum ( Fx= 0.50 )"},
      {3, 15, 1, 0, L"0.35", "Zu niedrig beheiztem Raum ( Fx= 0.35 )"},
      {3, 10, 1, 0, L"0.35", "Zu Glasvorbau mit Einfachverglasung ( Fx= 0.80 )"},
      {3, 11, 1, 0, L"0.35", "Zu Glasvorbau mit Zweifachverglasung ( Fx= 0.70 )"},
      {3, 12, 1, 0, L"0.35", "Zu Glasvorbau mit W\u00e4rmeschutzverglasung ( Fx= 0.50 )"},
      {4, 6, 1, 0, L"0.35", "Zu nicht ausgebautem Dachraum ( Fx= 0.80 )"},
      {8, 5, 1, 0, L"0.35", "Zu aufgest\u00e4ndertem Fu\u00dfboden ( Fx= 0.90 )"},
      {3, 20, 1, 0, L"0.35", "Reine geometrische Abzugsfl\u00e4che."},
      {3, 2, 1, 0, L"Wand 9", "Erdreichber\u00fchrte Wand ( Fx= 0.40-0.60 )"},
      {3, 2, 1, 0, L"0.8", "Erdreichber\u00fchrte Wand, Rw>1 ( Fx= 0.60 )"},
      {3, 2, 1, 0, L"1.25", "Erdreichber\u00fchrte Wand, Rw<1 ( Fx= 0.40 )"},
      {8, 13, 1, 0, L"0.35", "Kellerdecke zum unbeheizten Keller mit Perimeterd\u00e4mmung ( Fx= 0.45-0.55 )"},
      {8, 13, 1, 4, L"0.35", "Kellerdecke zum unbeheizten Keller mit Perimeterd\u00e4mmung, B'<5 ( Fx= 0.55 )"},
      {8, 13, 1, 7, L"0.35", "Kellerdecke zum unbeheizten Keller mit Perimeterd\u00e4mmung, B'<10 ( Fx= 0.50 )"},
      {8, 13, 1, 12, L"0.35", "Kellerdecke zum unbeheizten Keller mit Perimeterd\u00e4mmung, B'>10 ( Fx= 0.45 )"},
      {8, 14, 1, 0, L"0.35", "Kellerdecke zum unbeheizten Keller ohne Perimeterd\u00e4mmung ( Fx= 0.55-0.70 )"},
      {8, 14, 1, 6, L"0.35", "Kellerdecke zum unbeheizten Keller ohne Perimeterd\u00e4mmung, B'<10 ( Fx= 0.65 )"},
      {8, 17, 1, 0, L"0.35", "Bodenplatte mit Randd\u00e4mmung waagerecht ( Fx= 0.20-0.30 )"},
      {8, 17, 1, 7.5, L"0.35", "Bodenplatte mit Randd\u00e4mmung waagerecht, B'>5 ( Fx= 0.25)"},
      {8, 18, 1, 11, L"0.35", "Bodenplatte mit Randd\u00e4mmung senkrecht, B'>10 ( Fx= 0.15)"},
      {8, 18, 1, 0, L"0.35", "Bodenplatte mit Randd\u00e4mmung senkrecht ( Fx= 0.15-0.25 )"},
      {8, 2, 1, 4, L"1.25", "Bodenplatte eines beheizten Kellers, B'<5, Rf<1 ( Fx= 0.30 )"},
      {8, 2, 1, 6, L"0.8", "Bodenplatte eines beheizten Kellers, B'>5, Rf>1 ( Fx= 0.40 )"},
      {8, 2, 1, 6, L"Wand 9", "Bodenplatte eines beheizten Kellers ( Fx= 0.20-0.45 )"},
      {8, 2, 1, 0, L"0.8", "Bodenplatte eines beheizten Kellers ( Fx= 0.20-0.45 )"},
      {8, 16, 1, 4, L"1.25", "Bodenplatte eines Raums ohne Randd\u00e4mmung, B'<5, Rf<1 ( Fx= 0.45)"},
      {8, 16, 1, 0, L"1.25", "Bodenplatte eines Raums ohne Randd\u00e4mmung, ( Fx= 0.25-0.60)"},
      {8, 19, 1, 12, L"1.25", "Bodenplatte eines niedrig beheizten Raums, B'>10, Rf<1 ( Fx= 0.10)"},
      {8, 19, 1, 0, L"1.25", "Bodenplatte eines niedrig beheizten Raums, ( Fx= 0.10-0.55)"},
      {4, 2, 1, 5, L"0.35", ""},
      {3, 0, 2, 0, L"0.35", ""},  // no such procedure
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    CKalmBauteil* bt = Neu(f.typ, f.angrenzung);
    bt->SetvkWert(CValString(f.u));
    EXPECT_EQ(bt->GetFxText(f.verfahren, f.b), CString::FromUtf8(f.text));
  }
  EXPECT_TRUE(Zeilen().empty());  // the hint texts report nothing
}

// Setting the value already held succeeds but marks nothing; a new value marks both the component
// and the variant; a refused one leaves value and marks as they were. Without the first rule,
// merely leaving a field unchanged would call for a new calculation.
TEST_F(BauteilTest, SetterMarkierenNurBeiAenderung) {
  struct Fall {
    const char* name;
    int typ;
    // Brings the setters to one result: those without a return value give 0, those answering yes
    // or no give 1 or 0, and SetKennung passes its own number on.
    std::function<int(CKalmBauteil&)> setze;
    int ergebnis;
    bool aendert;
    std::function<bool(const CKalmBauteil&)> gespeichert;
  };
  // For rows where the stored value is not looked at, only the result and the marks.
  const auto immer = [](const CKalmBauteil&) { return true; };
  // Fc is compared as text, so "1.0" after "1" is a change although the number is equal. An empty
  // text is stored as "0". Boundary codes ignore case, so "al" is the present boundary 0 and marks
  // nothing. A construction must suit the component: a door refuses "AW 1" and keeps "0.35".
  const Fall faelle[] = {
      {"same alpha", 3, [](CKalmBauteil& b) { b.SetAlpha(0.5); return 0; }, 0, false, immer},
      {"new alpha", 3, [](CKalmBauteil& b) { b.SetAlpha(0.6); return 0; }, 0, true,
       [](const CKalmBauteil& b) { return b.m_fAlpha == 0.6; }},
      {"same further value", 3, [](CKalmBauteil& b) { b.SetZusatzwert(0.0); return 0; }, 0, false, immer},
      {"new further value", 3, [](CKalmBauteil& b) { b.SetZusatzwert(1.5); return 0; }, 0, true,
       [](const CKalmBauteil& b) { return b.m_dZusatzwert == 1.5; }},
      {"same Fs", 1, [](CKalmBauteil& b) { b.SetFs(0.9); return 0; }, 0, false, immer},
      {"new Fs", 1, [](CKalmBauteil& b) { b.SetFs(0.8); return 0; }, 0, true,
       [](const CKalmBauteil& b) { return b.m_dFs == 0.8; }},
      {"same Fc text", 1, [](CKalmBauteil& b) { b.SetFc(L"1"); return 0; }, 0, false, immer},
      {"empty Fc is stored as 0", 1, [](CKalmBauteil& b) { b.SetFc(L""); return 0; }, 0, true,
       [](const CKalmBauteil& b) { return b.GetvFc() == CString(L"0"); }},
      {"Fc compares as text", 1, [](CKalmBauteil& b) { b.SetFc(L"1.0"); return 0; }, 0, true,
       [](const CKalmBauteil& b) { return b.GetvFc() == CString(L"1.0"); }},
      {"empty Ff is stored as 0", 1, [](CKalmBauteil& b) { b.SetFf(L""); return 0; }, 0, true,
       [](const CKalmBauteil& b) { return b.GetvFf() == CString(L"0"); }},
      {"same gs", 1, [](CKalmBauteil& b) { return b.SetGs(L"0") ? 1 : 0; }, 1, false, immer},
      {"empty gs is stored as 0", 1, [](CKalmBauteil& b) { b.SetvGs(CValString(L"0.6")); return b.SetGs(L"") ? 1 : 0; },
       1, true, [](const CKalmBauteil& b) { return b.GetvGs() == CString(L"0"); }},
      {"same boundary code in other case", 3, [](CKalmBauteil& b) { return b.SetAngrenzungKz(L"al") ? 1 : 0; }, 1,
       false, immer},
      {"new boundary code", 3, [](CKalmBauteil& b) { return b.SetAngrenzungKz(L"er") ? 1 : 0; }, 1, true,
       [](const CKalmBauteil& b) { return b.typesMedAngrenz == 2; }},
      {"unknown boundary code", 3, [](CKalmBauteil& b) { return b.SetAngrenzungKz(L"XY") ? 1 : 0; }, 0, false,
       [](const CKalmBauteil& b) { return b.typesMedAngrenz == 0; }},
      {"same boundary", 3, [](CKalmBauteil& b) { return b.SetAngrenzung(0) ? 1 : 0; }, 1, false, immer},
      {"new boundary", 3, [](CKalmBauteil& b) { return b.SetAngrenzung(17) ? 1 : 0; }, 1, true,
       [](const CKalmBauteil& b) { return b.typesMedAngrenz == 17; }},
      {"unknown boundary", 3, [](CKalmBauteil& b) { return b.SetAngrenzung(3) ? 1 : 0; }, 0, false,
       [](const CKalmBauteil& b) { return b.typesMedAngrenz == 0; }},
      {"identifier", 3, [](CKalmBauteil& b) { return b.SetKennung(L"AW-S", true); }, 1, true,
       [](const CKalmBauteil& b) { return b.GetKennung() == CString(L"AW-S"); }},
      {"identifier the host refuses", 3, [](CKalmBauteil& b) { return b.SetKennung(L"a/b", true); }, 0, false, immer},
      {"identifier of type 10", 10, [](CKalmBauteil& b) { return b.SetKennung(L"X", true); }, 0, false, immer},
      {"same U text", 3, [](CKalmBauteil& b) { return b.SetUWertText(L"0.35") ? 1 : 0; }, 1, false, immer},
      {"wall construction on a wall", 3, [](CKalmBauteil& b) { return b.SetUWertText(L"AW 1") ? 1 : 0; }, 1, true,
       [](const CKalmBauteil& b) { return b.GetKWert() == CString(L"AW 1"); }},
      {"window construction on a window", 1, [](CKalmBauteil& b) { return b.SetUWertText(L"FE 1") ? 1 : 0; }, 1,
       true, [](const CKalmBauteil& b) { return b.GetKWert() == CString(L"FE 1"); }},
      {"wall construction on a door", 2, [](CKalmBauteil& b) { return b.SetUWertText(L"AW 1") ? 1 : 0; }, 0, false,
       [](const CKalmBauteil& b) { return b.GetKWert() == CString(L"0.35"); }},
      {"same Ue text", 3, [](CKalmBauteil& b) { return b.SetUeText(L"0") ? 1 : 0; }, 1, false, immer},
      {"Ue construction", 3, [](CKalmBauteil& b) { return b.SetUeText(L"AW 1") ? 1 : 0; }, 1, true,
       [](const CKalmBauteil& b) { return b.GetUeText() == CString(L"AW 1"); }},
      {"Ue window construction", 3, [](CKalmBauteil& b) { return b.SetUeText(L"FE 1") ? 1 : 0; }, 0, false,
       [](const CKalmBauteil& b) { return b.GetUeText() == CString(L"0"); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmBauteil* bt = Neu(f.typ, 0);
    // Fc gets a known text here, since SetFc compares texts and Neu hands the value over as a
    // number. It comes before the marks are cleared so that it cannot count as a change.
    bt->SetvFc(CValString(L"1"));
    bt->m_bGeaendert = 0;
    FlagsLoeschen();
    EXPECT_EQ(f.setze(*bt), f.ergebnis);
    EXPECT_EQ(bt->m_bGeaendert, f.aendert ? 1 : 0);
    EXPECT_EQ(VarianteMarkiert(), f.aendert);
    EXPECT_TRUE(f.gespeichert(*bt));
  }
}

// A component without a variant can be changed too: the setter skips the variant's marks and must
// not follow the null pointer.
TEST_F(BauteilTest, SetterOhneVarianteMarkierenNurDasBauteil) {
  CKalmBauteil bt(1, 0, 5, 1, 1, 0, 90, 60, 0.7, 0.9, 1.0, 0);
  FlagsLoeschen();
  bt.SetFs(0.5);
  EXPECT_EQ(bt.m_bGeaendert, 1);
  EXPECT_FALSE(variante->IsNeedToCalc());
}

// Two letters are tried before one, and what follows is ignored: "NWx" is 8 because "NW" fits,
// "NNO" is 1 because "NN" is no direction and "N" is. Case does not matter, but a leading blank
// does. On failure the orientation stays as it was.
TEST_F(BauteilTest, HimmelsrichtungAusText) {
  struct Fall {
    const wchar_t* text;
    bool ok;
    int richtung;
  };
  const Fall faelle[] = {
      {L"nw", true, 8}, {L"NW", true, 8}, {L"NWx", true, 8}, {L"NNO", true, 1}, {L"N", true, 1},
      {L"no", true, 2}, {L"O", true, 3},  {L"so", true, 4},  {L"S", true, 5},   {L"sw", true, 6},
      {L"Sx", true, 5}, {L"W", true, 7},  {L"h", true, 9},   {L"-", true, 10},  {L" N", false, 3},
      {L"", false, 3},  {L"X", false, 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.text).ToUtf8());
    CKalmBauteil* bt = Neu(3, 0);
    // The starting value is what the failing rows expect to find again. It is also the code of
    // "O", so for that row the result of the call is what tells success.
    bt->hrtype = 3;
    bt->m_bGeaendert = 0;
    FlagsLoeschen();
    EXPECT_EQ(bt->ParseHimmelsrichtung(f.text), f.ok);
    EXPECT_EQ(bt->hrtype, f.richtung);
    EXPECT_EQ(bt->m_bGeaendert, 0);  // no marking
    EXPECT_FALSE(variante->IsNeedToCalc());
  }
}

// A column is closed if the type has no use for it or if the referenced component supplies the
// value. A wall without gs keeps gs, Fc and Fs open but closes Ff, which opens once gs is entered;
// a wall on the ground closes all four even with gs 0.5.
TEST_F(BauteilTest, EditierbareSpalten) {
  auto* ref = new CHtBauteil(1, 0, 5, 1, 1, 0, 90, 0.7, 0.9, 0);
  // With gs and Ff emptied, the reference supplies only Fc of the three, so only the Fc column
  // closes in the row that uses it.
  ref->SetvGs(CValString(L""));
  ref->SetvFf(CValString(L""));
  htCurGeb()->AddChild(ref);
  htPrj()->DefinePin(ref);
  struct Fall {
    const char* name;
    int typ, angrenzung;
    const wchar_t* gs;
    bool mitRef;
    bool fc, gs_, ff, fs;
  };
  const Fall faelle[] = {
      {"window", 1, 0, L"0.6", false, true, true, true, true},
      {"window with a reference that has Fc", 1, 0, L"0.6", true, false, true, true, true},
      {"roof", 4, 0, L"0", false, false, false, false, false},
      {"type 7", 7, 0, L"0", false, false, false, false, false},
      {"type 8", 8, 2, L"0", false, false, false, false, false},
      {"type 9", 9, 6, L"0", false, false, false, false, false},
      {"type 10", 10, 0, L"0", false, false, false, false, false},
      {"type 13", 13, 0, L"0", false, false, false, false, false},
      {"wall on the ground", 3, 2, L"0.5", false, false, false, false, false},
      {"wall without gs", 3, 0, L"0", false, true, true, false, true},
      {"wall with gs", 3, 0, L"0.5", false, true, true, true, true},
      {"door", 2, 0, L"0", false, true, true, true, true},
      {"type 5", 5, 1, L"0", false, true, true, true, true},
      {"type 11", 11, 2, L"0", false, true, true, true, true},
      {"type above 13", 14, 0, L"0", false, true, true, true, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmBauteil* bt = Neu(f.typ, f.angrenzung, f.gs);
    if (f.mitRef) bt->SetRefBauteil(ref);
    EXPECT_EQ(bt->IsFcEditierbar(), f.fc);
    EXPECT_EQ(bt->IsGsEditierbar(), f.gs_);
    EXPECT_EQ(bt->IsFfEditierbar(), f.ff);
    EXPECT_EQ(bt->IsFsEditierbar(), f.fs);
  }
}

// The check, loud (grid row 3), quiet (negative row) and for the reference twin: the quiet
// check gives the same result and the same error count, and writes nothing.
TEST_F(BauteilTest, PruefenMeldungenLeiseUndReferenz) {
  struct Fall {
    const char* name;
    int typ, angrenzung;
    const wchar_t* gs;
    std::function<void(CKalmBauteil&)> setze;
    double b;
    bool ergebnis;
    const char* text;  // null: no message
    bool imGrid;       // points to the component grid and row (else to the page only)
    int fehler;        // errors counted
    // Only the slab without B' needs a value of its own: the twin goes on with B' below 5 and
    // passes where the ordinary variant fails.
    int ergebnisTwin;  // -1: as the result
  };
  const auto nichts = [](CKalmBauteil&) {};
  // A failure, a message and a counted error do not always go together. Count 0 writes a message
  // but counts nothing; the deduction area and the invalid component fail with neither. A missing
  // B' points to the page, while the other messages point to the component's row in the grid.
  const Fall faelle[] = {
      {"complete wall", 3, 0, L"0", nichts, 5, true, nullptr, false, 0, -1},
      {"complete window", 1, 0, L"0.6", nichts, 5, true, nullptr, false, 0, -1},
      {"invalid host component", 14, 0, L"0", nichts, 5, false, nullptr, false, 0, -1},
      {"net area within the tolerance of 0", 3, 0, L"0", [](CKalmBauteil& b) { b.setfFlaecheNetto(1e-11); }, 5,
       false, " (V1) In Rechnung gestellte Fl\u00e4che kleiner oder gleich Null.", true, 1, -1},
      {"no orientation", 3, 0, L"0", [](CKalmBauteil& b) { b.hrtype = 0; }, 5, false,
       " (V1) Himmelsrichtung nicht angegeben.", true, 1, -1},
      {"type 13 needs nothing more", 13, 0, L"0", [](CKalmBauteil& b) { b.SetvkWert(CValString(L"")); }, 0, true,
       nullptr, false, 0, -1},
      {"floor slab without B'", 8, 17, L"0", nichts, 0, false,
       " (V1) Es fehlt eine Angabe zum Umfang der Bodenplatte.", false, 1, 1},
      // Kept as the rules give it: a pure deduction area has no Fx and fails unreported.
      {"pure deduction area", 3, 20, L"0", nichts, 5, false, nullptr, false, 0, -1},
      {"negative B' skips Fx", 3, 20, L"0", nichts, -1, true, nullptr, false, 0, -1},
      {"count 0", 3, 0, L"0", [](CKalmBauteil& b) { b.m_fAnzahl = 0; }, 5, false,
       " (V1) Anzahl muss gr\u00f6\u00dfer Null sein.", true, 0, -1},
      {"no U-value", 3, 0, L"0", [](CKalmBauteil& b) { b.SetvkWert(CValString(L"")); }, 5, false,
       " (V1) Kein U-Wert angegeben.", true, 1, -1},
      {"type 11 needs no U-value", 11, 2, L"0", [](CKalmBauteil& b) { b.SetvkWert(CValString(L"")); }, 5, true,
       nullptr, false, 0, -1},
      {"transparent insulation without Ue", 3, 0, L"0.5", nichts, 5, false,
       " (V1) Daten f\u00fcr transparente W\u00e4rmed\u00e4mmung fehlen ( Ff, Fs oder Ue ).", true, 1, -1},
      {"transparent insulation complete", 3, 0, L"0.5", [](CKalmBauteil& b) { b.m_Ue = L"0.4"; }, 5, true, nullptr,
       false, 0, -1},
      {"door without alpha", 2, 0, L"0", [](CKalmBauteil& b) { b.m_fAlpha = 0; }, 5, false,
       " (V1) Absorptionsgrad alpha fehlt.", true, 1, -1},
      {"glazed door without Fc", 2, 0, L"0.6", [](CKalmBauteil& b) { b.SetvFc(CValString(L"0")); }, 5, false,
       " (V1) Daten f\u00fcr verglaste T\u00fcr fehlen ( Ff, Fs oder Fc ).", true, 1, -1},
      {"type 6 with gs without Ff", 6, 0, L"0.6", [](CKalmBauteil& b) { b.SetvFf(CValString(L"0")); }, 5, false,
       " (V1) Daten f\u00fcr verglaste T\u00fcr fehlen ( Ff, Fs oder Fc ).", true, 1, -1},
      {"type 6 without gs", 6, 0, L"0", nichts, 5, true, nullptr, false, 0, -1},
      {"window without gs", 1, 0, L"0", nichts, 5, false, " (V1) Daten f\u00fcr Fenster fehlen ( gs, Ff, Fs oder Fc ).",
       true, 1, -1},
      {"type 5 without Fs", 5, 1, L"0.6", [](CKalmBauteil& b) { b.m_dFs = 0; }, 5, false,
       " (V1) Daten f\u00fcr Fenster fehlen ( gs, Ff, Fs oder Fc ).", true, 1, -1},
      {"floor slab on the ground without perimeter", 8, 16, L"0",
       [](CKalmBauteil& b) {
         // Width and height must both go, since the perimeter is computed from them when none is
         // given: 2 × 2 m + 2 × 1.5 m would otherwise give 7 m and pass.
         b.SetBreite(0.0);
         b.SetHoehe(0.0);
       },
       5, false, " (V1) Umfang der Bodenplatte fehlt.", true, 1, -1},
      {"cellar ceiling without perimeter", 8, 13, L"0",
       [](CKalmBauteil& b) {
         b.SetBreite(0.0);
         b.SetHoehe(0.0);
       },
       5, false, " (V1) Umfang der Bodenplatte fehlt.", true, 1, -1},
      {"floor slab with perimeter", 8, 16, L"0",
       [](CKalmBauteil& b) {
         b.SetBreite(0.0);
         b.SetHoehe(0.0);
         // The given perimeter alone is enough, though width and height are 0.
         b.m_dUmfang = 20;
       },
       5, true, nullptr, false, 0, -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmBauteil* bt = Neu(f.typ, f.angrenzung, f.gs);
    f.setze(*bt);

    kalm::host::ClearRecords();
    int vorher = variante->GetFehler();
    // Starts at 0 so that a passing check has to set it to 1 itself.
    bt->m_bGueltig = 0;
    EXPECT_EQ(bt->Pruefen(3, 1, f.b), f.ergebnis);
    EXPECT_EQ(bt->m_bGueltig, f.ergebnis ? 1 : 0);
    // Kept for the quiet check below, which must count the same number of errors.
    const int laut = variante->GetFehler() - vorher;
    EXPECT_EQ(laut, f.fehler);
    if (f.text == nullptr) {
      EXPECT_TRUE(Zeilen().empty());
    } else {
      // The lines below read the first entry, so a wrong number of lines has to end the test here;
      // the rows after it then do not run.
      ASSERT_EQ(Zeilen().size(), 1u);
      const kalm::host::OutputLine& z = Zeilen()[0];
      EXPECT_EQ(z.text, CString::FromUtf8(f.text));
      EXPECT_EQ(z.kind, kalm::host::OutputKind::Error);
      EXPECT_EQ(z.element, variante);
      EXPECT_EQ(z.page, 6);
      EXPECT_EQ(z.moduleId, 32);
      EXPECT_EQ(z.control, f.imGrid ? 1370 : 0);
      // The grid row is passed counting from 1 and recorded counting from 0, so row 3 becomes 2. A
      // message to the page only has row 0.
      EXPECT_EQ(z.row, f.imGrid ? 2 : 0);
    }

    kalm::host::ClearRecords();
    vorher = variante->GetFehler();
    EXPECT_EQ(bt->Pruefen(-1, 1, f.b), f.ergebnis);
    EXPECT_EQ(variante->GetFehler() - vorher, laut);
    EXPECT_TRUE(Zeilen().empty());

    variante->m_bIstReferenz = 1;
    vorher = variante->GetFehler();
    EXPECT_EQ(bt->Pruefen(3, 1, f.b), f.ergebnisTwin < 0 ? f.ergebnis : f.ergebnisTwin == 1);
    // Even a failing check of the twin leaves the error count alone, unlike the quiet check.
    EXPECT_EQ(variante->GetFehler(), vorher);
    EXPECT_TRUE(Zeilen().empty());
    // All rows share the one variant, so the twin's mark must go before the next row's loud check,
    // which would otherwise write no message.
    variante->m_bIstReferenz = 0;
  }
}

// Writes a component to a node, reads the attribute "BtKalm" field by field, then loads the node
// into an empty component and compares again. This covers both the stored format and the round
// trip.
TEST_F(BauteilTest, BtKalmHinterDemHostKnotenUndZurueck) {
  CKalmBauteil* quelle = Neu(3, 0, L"0.5");
  quelle->m_dUmfang = 12.5;
  quelle->m_dFs = 0.85;
  quelle->m_fAlpha = 0.6;
  quelle->m_dZusatzwert = 3.25;
  quelle->m_Ue = L"0,4";
  // Holds a semicolon, quotation marks, a bar and a line break; it comes back whole only if
  // writing and reading treat such characters alike.
  quelle->m_strFreitext = L"S\u00fcd; \"x\"|y\r\nzwei";
  quelle->SetvkWert(CValString(L"AW 1"));

  CProNodeBase* knoten = quelle->getProNode();
  ASSERT_NE(knoten, nullptr);
  // "BtKalm" has to be the last attribute, behind those the host writes for its own part of the
  // component.
  const CProNodeAttribut* letztes = knoten->GetAttribut(knoten->GetAttributCount() - 1);
  ASSERT_NE(letztes, nullptr);
  EXPECT_EQ(letztes->GetName(), CString(L"BtKalm"));
  CProAttBase leser;
  leser.getSubStringReset(letztes->GetValue());
  double d[4] = {};
  CString ue, frei;
  // The fields have no names, so their order is the format: perimeter, Fs, alpha, further value,
  // Ue text, free text. Changing the order or putting a field in between would make stored
  // projects read wrongly.
  for (double& x : d) EXPECT_TRUE(leser.getSubString(x));
  EXPECT_TRUE(leser.getSubString(ue));
  EXPECT_TRUE(leser.getSubString(frei));
  EXPECT_EQ(d[0], 12.5);
  EXPECT_EQ(d[1], 0.85);
  EXPECT_EQ(d[2], 0.6);
  EXPECT_EQ(d[3], 3.25);
  EXPECT_EQ(ue, CString(L"0,4"));
  EXPECT_EQ(frei, quelle->m_strFreitext);

  CKalmBauteil ziel;
  ASSERT_TRUE(ziel.setProNode(knoten, true));  // takes the node over
  EXPECT_EQ(ziel.rbtypes, 3);
  EXPECT_EQ(ziel.GetKWert(), CString(L"AW 1"));
  EXPECT_EQ(ziel.m_dUmfang, 12.5);
  EXPECT_EQ(ziel.m_dFs, 0.85);
  EXPECT_EQ(ziel.m_fAlpha, 0.6);
  EXPECT_EQ(ziel.m_dZusatzwert, 3.25);
  EXPECT_EQ(ziel.GetUeText(), CString(L"0,4"));
  EXPECT_EQ(ziel.m_strFreitext, quelle->m_strFreitext);

  // A node of another name is refused.
  EXPECT_FALSE(ziel.setProNode(L"Fremd", L"1;", true));
}

// Reading stops where the stored fields end, and the fields after that keep what the component
// already has. New fields can therefore only be added at the end of "BtKalm".
TEST_F(BauteilTest, KurzesBtKalmLaesstDieUebrigenFelder) {
  CKalmBauteil* quelle = Neu(3, 0);
  quelle->m_fAlpha = 0.6;
  CProNodeBase* knoten = quelle->getProNode();
  CProNodeAttribut* bt = knoten->findAttr(L"BtKalm");
  ASSERT_NE(bt, nullptr);
  // An older file: perimeter and Fs only.
  bt->setSubStringReset();
  bt->setSubString(9.0);
  bt->setSubString(0.75);
  bt->setSubStringFlush();

  CKalmBauteil ziel;
  // Set before loading, so that the checks can tell a field left alone from one reset to its
  // default.
  ziel.m_dZusatzwert = 2.0;
  ziel.m_strFreitext = L"bleibt";
  ASSERT_TRUE(ziel.setProNode(knoten, true));
  EXPECT_EQ(ziel.m_dUmfang, 9.0);
  EXPECT_EQ(ziel.m_dFs, 0.75);
  EXPECT_EQ(ziel.m_fAlpha, 0.6);  // from the host's attribute
  EXPECT_EQ(ziel.m_dZusatzwert, 2.0);
  // Nobody has set the Ue text, so this is the default of a new component.
  EXPECT_EQ(ziel.GetUeText(), CString(L"0"));
  EXPECT_EQ(ziel.m_strFreitext, CString(L"bleibt"));
}

// A prototype is a ready-made component with the usual values of its type, shared by all callers
// and belonging to no variant. The table fixes the values field by field.
TEST_F(BauteilTest, Prototypen) {
  struct Fall {
    int typ;
    // Makes a difference for type 1, where it chooses between two windows: Ff 0.7 with it, 0.6
    // without.
    bool varianteA;
    int angrenzung, richtung;
    double breite, hoehe, neigung, gs, ff, fs, fc, alpha;
  };
  // The table of prototypes; gs is given in per cent and kept as a fraction.
  const Fall faelle[] = {
      {1, true, 0, 10, 0, 0, 90, 0.6, 0.7, 0.9, 1.0, 0},
      {1, false, 0, 10, 0, 0, 90, 0.6, 0.6, 0.9, 1.0, 0},
      {2, false, 0, 10, 1.0, 2.0, 90, 0, 0.7, 0.9, 1.0, 0.5},
      {3, false, 0, 7, 0, 0, 90, 0, 1.0, 0.9, 0, 0.5},
      {4, false, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0.8},
      {5, false, 1, 10, 0, 0, 90, 0.6, 0.7, 0.9, 1.0, 0},
      {6, false, 1, 10, 0.88, 2.0, 90, 0, 0, 0, 0, 0},
      {7, false, 1, 7, 0, 0, 90, 0, 0, 0, 0, 0.5},
      {8, false, 1, 9, 0, 0, 0, 0, 0, 0, 0, 0},
      {9, false, 6, 9, 0, 0, 0, 0, 0, 0, 0, 0},
      {11, false, 2, 7, 0, 0, 90, 0.6, 0.7, 0.9, 1.0, 0.8},
      {12, false, 0, 10, 0, 0, 90, 0.6, 0.7, 0.9, 1.0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "type " << f.typ << (f.varianteA ? " a" : ""));
    const CKalmBauteil* p = GetBauteilPrototyp(f.typ, f.varianteA);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, GetBauteilPrototyp(f.typ, f.varianteA));  // built once
    EXPECT_EQ(p->rbtypes, f.typ);
    EXPECT_EQ(p->typesMedAngrenz, f.angrenzung);
    EXPECT_EQ(p->hrtype, f.richtung);
    EXPECT_DOUBLE_EQ(p->GetfBreite(), f.breite);
    EXPECT_DOUBLE_EQ(p->GetfHoehe(), f.hoehe);
    EXPECT_EQ(p->m_fNeigung, f.neigung);
    // Compared with a tolerance, because the fraction is computed from the per cent value, 60
    // becoming 0.6.
    EXPECT_DOUBLE_EQ(p->GetvGs().Value(), f.gs);
    EXPECT_DOUBLE_EQ(p->GetvFf().Value(), f.ff);
    EXPECT_EQ(p->m_dFs, f.fs);
    EXPECT_DOUBLE_EQ(p->GetvFc().Value(), f.fc);
    EXPECT_EQ(p->m_fAlpha, f.alpha);
    EXPECT_EQ(p->m_pVariante, nullptr);
    EXPECT_EQ(p->GetUeText(), CString(L"0"));
  }
  // The two windows of type 1 are separate objects, so asking for one never gives the other.
  EXPECT_NE(GetBauteilPrototyp(1, true), GetBauteilPrototyp(1, false));
  // These types have no prototype, so a caller must be ready for a null pointer.
  for (int typ : {0, 10, 13, 14}) EXPECT_EQ(GetBauteilPrototyp(typ), nullptr) << typ;
}

// Loading a prototype's node is how a component gets the usual values back. The values set first
// all differ from the prototype's, so one that was not overwritten would show.
TEST_F(BauteilTest, PrototypKnotenSetztBauteilZurueck) {
  CKalmBauteil* bt = Neu(1, 0, L"0.3");
  bt->m_dFs = 0.4;
  bt->m_Ue = L"1";
  bt->m_dUmfang = 3;
  const CKalmBauteil* p = GetBauteilPrototyp(1);
  // The second argument is false here, unlike in the tests above, where true hands the node over
  // to the component that loads it.
  ASSERT_TRUE(bt->setProNode(p->getProNode(), false));
  EXPECT_EQ(bt->hrtype, 10);
  EXPECT_DOUBLE_EQ(bt->GetGsWert(), 0.6);
  // 0.6 and not 0.7: without the second argument GetBauteilPrototyp gives the other of the two
  // windows of type 1.
  EXPECT_DOUBLE_EQ(bt->GetFfWert(), 0.6);
  EXPECT_EQ(bt->m_dFs, 0.9);
  EXPECT_EQ(bt->GetUeText(), CString(L"0"));
  EXPECT_EQ(bt->m_dUmfang, 0.0);
  EXPECT_EQ(bt->m_pVariante, variante);  // still the variant's
}

}  // namespace
