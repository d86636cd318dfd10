// Building components and the construction catalogue: a component built during static
// initialisation, geometry, boundary codes, identifiers, the node, and the U-value services.
#include <memory>

#include "host_test_util.h"

namespace {

using namespace host_test;

using Bauteil = HostTest;

TEST_F(Bauteil, PrototypeBuiltDuringStaticInitialisationHasItsValues) {
  const HMODULE handle = LoadTestModule();
  // The pointer leads to an object inside the module, so the module must be loaded first and stay
  // loaded while p is read.
  const CHtBauteil* p = Export<const CHtBauteil* (*)()>(handle, "TestPrototyp")();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->rbtypes, 2);
  EXPECT_EQ(p->getGra(), 0);
  EXPECT_EQ(p->Himmelrichtung(), L"-");
  EXPECT_EQ(p->GetfFlaeche(), 2.0);  // 1 m × 2 m, no area of its own
  EXPECT_EQ(p->m_fNeigung, 90.0);
  EXPECT_EQ(p->GetvFf().Value(), 0.7);
  EXPECT_EQ(p->GetvGs().Value(), 0.6);  // given in per cent
  EXPECT_EQ(p->GetPin(), 0);           // no project knows it
  EXPECT_TRUE(p->IsValid());
}

TEST_F(Bauteil, AreaAndValidityFollowWidthHeightAndArea) {
  struct Case {
    const wchar_t* breite;
    const wchar_t* hoehe;
    const wchar_t* flaeche;
    double expected;
    bool valid;
  };
  const Case cases[] = {
      {L"2", L"3", L"", 6.0, true},
      {L"2", L"3", L"10,5", 10.5, true},  // an entered area wins
      {L"", L"", L"", 0.0, true},
      {L"2", L"H1", L"", 0.0, false},  // a variable this host cannot resolve
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.breite).ToUtf8() + " " + CString(c.hoehe).ToUtf8() + " " + CString(c.flaeche).ToUtf8());
    // A fresh component for each case, so that no width, height or area is left over from the case
    // before.
    CHtBauteil b;
    b.SetBreite(CValString(c.breite));
    b.SetHoehe(CValString(c.hoehe));
    b.SetFlaeche(CValString(c.flaeche));
    EXPECT_EQ(b.GetfFlaeche(), c.expected);
    EXPECT_EQ(b.IsValid(), c.valid);
  }
  CHtBauteil fremd;
  // The type alone makes this one invalid: a component with no sizes at all passed as valid in the
  // cases above.
  fremd.rbtypes = 14;
  EXPECT_FALSE(fremd.IsValid());
}

TEST_F(Bauteil, BoundaryCodesAndGroundContact) {
  struct Case {
    const wchar_t* code;
    bool accepted;
    int medium;
    bool erdreich;
  };
  const Case cases[] = {
      {L"ER", true, 2, true},   {L"rrw", true, 17, true}, {L" NBR ", true, 19, true},
      {L"AL", true, 0, false},  {L"MP", true, 13, false}, {L"XYZ", false, 13, false},
      {L"", false, 13, false},
  };
  // One component serves all cases, so their order matters: the refused "XYZ" and "" must leave
  // the medium at 13, as "MP" set it just before.
  CHtBauteil b;
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.code).ToUtf8());
    EXPECT_EQ(b.SetGra(c.code, true, true, false), c.accepted);
    EXPECT_EQ(b.getGra(), c.medium);
    EXPECT_EQ(b.IsErdreichBauteil(), c.erdreich);
  }
  // From here the medium is given by number instead of by code; 16 reads back as its code ROR.
  EXPECT_FALSE(b.SetGra(3, true, true, false));  // a medium the host does not know
  EXPECT_TRUE(b.SetGra(16, true, true, false));
  EXPECT_EQ(b.GetGraKz(), L"ROR");
}

TEST_F(Bauteil, IdentifierIsRefusedWhenEmptyTooLongOrOdd) {
  struct Case {
    const wchar_t* kennung;
    int answer;
    const wchar_t* stored;
  };
  const Case cases[] = {
      {L"AW", 1, L"AW"},
      {L" ABF ", 1, L"ABF"},
      {L"Wand-1.2_b", 1, L"Wand-1.2_b"},
      {L"", 0, L"Wand-1.2_b"},
      {L"A;B", 0, L"Wand-1.2_b"},
      {L"12345678901234567", 0, L"Wand-1.2_b"},  // 17 characters
  };
  // Shared by all cases: the three refused identifiers must leave "Wand-1.2_b", the last accepted
  // one, in place. Accepted ones are stored trimmed.
  CHtBauteil b;
  // With type 0, "ABF" would set type 13 and "Wand" would be refused; with type 3 already given,
  // both beginnings are accepted and the type stays 3.
  b.rbtypes = 3;  // a type once given stays whatever the identifier says
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.kennung).ToUtf8());
    EXPECT_EQ(b.SetKennung(c.kennung, true), c.answer);
    EXPECT_EQ(b.GetKennung(), c.stored);
    EXPECT_EQ(b.rbtypes, 3);
  }
}

// A new component (type 0) takes its type from the identifier's leading code or number;
// one naming no type is refused and the component stays as it was.
TEST_F(Bauteil, ANewComponentTakesItsTypeFromTheIdentifier) {
  const struct {
    const wchar_t* kennung;
    int answer;
    int typ;
  } cases[] = {
      {L"AW 5", 1, 3},  {L"aw5", 1, 3},   {L"FE 1", 1, 1},   {L"ABF", 1, 13}, {L"DF-2", 1, 12},
      {L"TWD", 1, 11},  {L"4 Dach", 1, 4}, {L"12", 1, 12},   {L"10", 0, 0},   {L"14 x", 0, 0},
      {L"Wand", 0, 0},  {L"X1", 0, 0},     {L"0", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.kennung).ToUtf8());
    // Must be new for each case, because a type taken from one identifier would no longer follow
    // the next.
    CHtBauteil b;
    EXPECT_EQ(b.SetKennung(c.kennung, true), c.answer);
    EXPECT_EQ(b.rbtypes, c.typ);
    // Only the outer blanks go; "aw5" finds type 3 regardless of case but is stored as written.
    // After a refusal the identifier is still empty.
    EXPECT_EQ(b.GetKennung(), c.answer ? CString(c.kennung).Trim() : CString());
  }
  // Without the type flag (stored files, the legacy import) any identifier is taken.
  CHtBauteil alt;
  EXPECT_EQ(alt.SetKennung(L"Wand", false), 1);
  EXPECT_EQ(alt.rbtypes, 0);
}

TEST_F(Bauteil, NodeGivesBackEveryHostField) {
  // Type 3, medium 2, direction 7, 4.0 by 2.5 and no area of its own, so the copy must work out
  // 10.0 from the sizes it read back.
  CHtBauteil a(3, 2, 7, 4.0, 2.5, 0.0, 90.0, 0.7, 1.0, 0.0);
  a.SetKennung(L"AW1");
  a.SetvkWert(CValString(L"Wand 1"));
  a.m_fAnzahl = 2.0;
  a.m_fAlpha = 0.5;
  a.setfFlaecheNetto(8.25);
  a.setBezeichnung(L"Außenwand; Süd");
  CHtBauteil b;
  ASSERT_TRUE(b.setProNode(a.getProNode(), true));
  EXPECT_EQ(b.rbtypes, 3);
  EXPECT_EQ(b.getGra(), 2);
  EXPECT_EQ(b.hrtype, 7);
  EXPECT_EQ(b.GetfFlaeche(), 10.0);
  EXPECT_EQ(b.GetKennung(), L"AW1");
  EXPECT_EQ(b.GetvkWert(), L"Wand 1");
  EXPECT_EQ(b.m_fAnzahl, 2.0);
  EXPECT_EQ(b.m_fAlpha, 0.5);
  EXPECT_EQ(b.getfFlaecheNetto(), 8.25);
  EXPECT_EQ(b.Bezeichnung(), L"Außenwand; Süd");
}

TEST_F(Bauteil, ReferencedComponentLendsItsSizeAndTexts) {
  CProjekt* projekt = htPrj();
  // On the heap because the building owns it once added; RemoveChild with true deletes it below.
  // It gets its number before SetRefBauteil, which keeps the reference by that number.
  auto* ref = new CHtBauteil(1, 0, 5, 1.5, 1.2, 0.0, 90.0, 0.7, 0.9, 60.0);
  htCurGeb()->AddChild(ref);
  projekt->DefinePin(ref);
  CHtBauteil b(1, 0, 5, 0.0, 0.0, 0.0, 90.0, 0.0, 0.0, 0.0);
  // With its own value emptied, b reads the referenced component's 60 per cent as 0.6. Its zero
  // sizes likewise give way to 1.5 × 1.2 = 1.8.
  b.SetvGs(CValString(L""));
  b.SetRefBauteil(ref);
  EXPECT_EQ(b.GetRefBauteil(), ref);
  EXPECT_DOUBLE_EQ(b.GetfFlaeche(), 1.8);
  EXPECT_EQ(b.GetvGs().Value(), 0.6);
  htCurGeb()->RemoveChild(ref, true);
  EXPECT_EQ(b.GetRefBauteil(), nullptr);  // kept by number, so a deleted one is simply gone
}

TEST_F(Bauteil, UValuesFromNumbersAndConstructions) {
  CProjekt* projekt = htPrj();
  CProElement* katalog = projekt->getBauteilRootItem();
  ASSERT_NE(katalog, nullptr);
  // The last argument separates two kinds of construction: checkUwert below accepts "AW 1" (false)
  // only with 0, while "FE 1" (true) passes with 1.
  katalog->AddChild(new CBauteilElement(L"AW 1", 2.0, false));
  katalog->AddChild(new CBauteilElement(L"FE 1", 0.5, true));

  struct Case {
    const wchar_t* text;
    int richtung;
    bool ok;
    double U;
  };
  // Surface resistances: upwards 0.10/0.04, horizontal 0.13/0.04, downwards 0.17/0.04.
  const Case cases[] = {
      {L"0,35", 0, true, 0.35},
      {L"aw 1", 0, true, 1.0 / (0.13 + 2.0 + 0.04)},
      {L" AW 1 ", 1, true, 1.0 / (0.10 + 2.0 + 0.04)},
      {L"FE 1", -1, true, 1.0 / (0.17 + 0.5 + 0.04)},
      {L"Wand 9", 0, false, 0.0},
      {L"", 0, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    // Starts at a value no case expects, so the failing cases prove that 0.0 is written even when
    // the answer is false.
    double U = -1.0;
    // Direction 0 picks the horizontal pair, 1 upwards, -1 downwards. "aw 1" gives 1 / (0.13 + 2.0
    // + 0.04), about 0.461, while the plain number "0,35" comes back without surface resistances.
    EXPECT_EQ(projekt->getfUwert(c.text, 1, 1, 1, c.richtung, 0.10, 0.04, 0.13, 0.04, 0.17, 0.04, U), c.ok);
    EXPECT_DOUBLE_EQ(U, c.U);
  }
  double R = 0.0;
  // Despite its name, R receives a U-value here, 0.5; only its reciprocal is the resistance of
  // 2.0.
  ASSERT_TRUE(projekt->getfUwert(L"AW 1", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, R));
  EXPECT_DOUBLE_EQ(1.0 / R, 2.0);  // no surface resistances: the layers' own resistance

  EXPECT_TRUE(projekt->checkUwert(L"1.2", 1));
  EXPECT_TRUE(projekt->checkUwert(L"AW 1", 0));
  EXPECT_FALSE(projekt->checkUwert(L"AW 1", 1));
  EXPECT_TRUE(projekt->checkUwert(L"fe 1", 1));
  EXPECT_FALSE(projekt->checkUwert(L"Wand 9", 0));
  // Both lookups ignore case and must give the very same element; the beginning of a name, "FE"
  // for "FE 1", is not enough.
  EXPECT_EQ(CBauteilElement::findBauteil(L"fe 1"), projekt->getBauteil(L"FE 1"));
  EXPECT_EQ(CBauteilElement::findBauteil(L"FE"), nullptr);

  CString text;
  // Three decimals unless the project says otherwise: 0.2456 is rounded to 0.246. With iUwertNks
  // at 2, trailing zeros are kept.
  EXPECT_EQ(projekt->uWertToString(text, 0.2456), L"0.246");
  projekt->iUwertNks = 2;
  EXPECT_EQ(projekt->uWertToString(text, 1.0), L"1.00");
}

TEST_F(Bauteil, UsedElementsAreRecordedUntilTheNextCalculation) {
  CProjekt* projekt = htPrj();
  CProElement* katalog = projekt->getBauteilRootItem();
  auto* wand = new CBauteilElement(L"AW 1", 2.0, false);
  katalog->AddChild(wand);
  projekt->DefinePin(wand);
  projekt->usedElesAdd(wand, htCurGeb());
  EXPECT_TRUE(projekt->IsUsed(wand));
  // Nothing in this project uses the wall during the run, so the record made by hand above must be
  // gone afterwards.
  projekt->Calculate(false);
  EXPECT_FALSE(projekt->IsUsed(wand));
}

}  // namespace
