// The relation list: its operations, and its typed getters on lines the host stand-in
// numbered.
#include <gtest/gtest.h>

#include "calc/strang_beziehungen.h"
#include "strang_fixture.h"

namespace {

// Checks CStrangBeziehungen, an ordered list of pairs of line number and share that carries one
// type code. Liste builds a list from literal pairs and Inhalt reads it back through Get, so a
// test compares whole contents, order included. The plain tests work on bare numbers. The host
// tests create lines in a variant first, since the typed getters and GetAlleStraenge turn numbers
// or the type into line objects.
CStrangBeziehungen Liste(std::initializer_list<std::pair<int, double>> eintraege, int typ = 0) {
  CStrangBeziehungen l;
  l.SetTyp(typ);
  for (auto [n, a] : eintraege) l.Add(n, a);
  return l;
}

// Reads each pair through one Get call, so a share that slipped to another number shows up as a
// wrong pair and not just as a wrong total.
std::vector<std::pair<int, double>> Inhalt(const CStrangBeziehungen& l) {
  std::vector<std::pair<int, double>> v;
  for (int i = 0; i < l.GetCount(); ++i) {
    int n = 0;
    double a = 0;
    l.Get(i, n, a);
    v.emplace_back(n, a);
  }
  return v;
}

using Eintraege = std::vector<std::pair<int, double>>;

TEST(StrangBeziehungenTest, ListOperationsKeepNumbersAndSharesInStep) {
  struct Fall {
    const char* name;
    void (*op)(CStrangBeziehungen&);
    Eintraege erwartet;
  } faelle[] = {
      {"Swap(0, 2)", [](CStrangBeziehungen& l) { l.Swap(0, 2); }, {{9, 0.3}, {8, 0.2}, {7, 0.1}}},
      {"Swap(0, 5) changes nothing", [](CStrangBeziehungen& l) { l.Swap(0, 5); }, {{7, 0.1}, {8, 0.2}, {9, 0.3}}},
      {"RemoveAt(1)", [](CStrangBeziehungen& l) { l.RemoveAt(1); }, {{7, 0.1}, {9, 0.3}}},
      {"Set(1)", [](CStrangBeziehungen& l) { l.Set(1, 4, 0.5); }, {{7, 0.1}, {4, 0.5}, {9, 0.3}}},
      {"SetAnteil(2)", [](CStrangBeziehungen& l) { l.SetAnteil(2, 0.9); }, {{7, 0.1}, {8, 0.2}, {9, 0.9}}},
      {"SetAlleAnteile", [](CStrangBeziehungen& l) { l.SetAlleAnteile(nullptr, 0.25); },
       {{7, 0.25}, {8, 0.25}, {9, 0.25}}},
      {"Remove of an absent number", [](CStrangBeziehungen& l) { EXPECT_FALSE(l.Remove(5)); },
       {{7, 0.1}, {8, 0.2}, {9, 0.3}}},
      {"RemoveAll", [](CStrangBeziehungen& l) { l.RemoveAll(); }, {}},
  };
  // Each operation gets its own list of three entries, so no case depends on the one before. The
  // type is checked as well: even RemoveAll empties only the entries and leaves the type as it
  // was.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CStrangBeziehungen l = Liste({{7, 0.1}, {8, 0.2}, {9, 0.3}}, kBeziehungLueftung);
    f.op(l);
    EXPECT_EQ(Inhalt(l), f.erwartet);
    EXPECT_EQ(l.GetTyp(), kBeziehungLueftung);
  }
}

TEST(StrangBeziehungenTest, RemoveTakesOnlyTheFirstOfTwoEqualNumbers) {
  CStrangBeziehungen l = Liste({{7, 0.1}, {8, 0.2}, {7, 0.3}});
  // The search starts at the front: from 7, 8, 7 the first 7 goes with its share 0.1, and the
  // later one stays with 0.3. That is why Contains(7) is still true afterwards.
  EXPECT_TRUE(l.Remove(7));
  EXPECT_EQ(Inhalt(l), (Eintraege{{8, 0.2}, {7, 0.3}}));
  EXPECT_TRUE(l.Contains(7));
  EXPECT_FALSE(l.Contains(9));
}

TEST(StrangBeziehungenTest, OutOfRangeReadsGiveZero) {
  CStrangBeziehungen l = Liste({{7, 0.1}});
  // The start values of -1 show that Get itself writes the zeros for an index past the end.
  int n = -1;
  double a = -1;
  l.Get(1, n, a);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(a, 0.0);
  l.Get(-1, n, a);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(l.GetNummer(0), 7.0);
  EXPECT_EQ(l.GetNummer(1), 0.0);
}

TEST(StrangBeziehungenTest, AssignmentReplacesEntriesAndTakesTheType) {
  CStrangBeziehungen ziel = Liste({{1, 1.0}, {2, 1.0}}, kBeziehungTrinkwasser);
  // The source is shorter and of another type, so neither the second old entry nor the old type
  // may survive.
  ziel = Liste({{5, 0.5}}, kBeziehungHeizung);
  EXPECT_EQ(Inhalt(ziel), (Eintraege{{5, 0.5}}));
  EXPECT_EQ(ziel.GetTyp(), kBeziehungHeizung);
}

class StrangBeziehungenHostTest : public StrangTest {};

TEST_F(StrangBeziehungenHostTest, TypedGettersResolveNumbersThroughTheProject) {
  CKalmHeizungStrang* hz = m_pVariante->NeuHz();
  CKalmTrinkwasserStrang* tw = m_pVariante->NeuTw();
  CKalmLueftungStrang* lu = m_pVariante->NeuLu();
  ASSERT_GT(hz->GetPin(), 0);
  // Used as a relation to an element that does not exist: the getter must give null for the line
  // but still hand out the share.
  const int weg = 999999;  // no element has it
  CStrangBeziehungen l = Liste({{hz->GetPin(), 0.4}, {tw->GetPin(), 0.5}, {lu->GetPin(), 0.6}, {weg, 0.7}});

  CKalmHeizungStrang* h = nullptr;
  CKalmTrinkwasserStrang* t = nullptr;
  CKalmLueftungStrang* u = nullptr;
  double a = 0;
  l.GetHeizungStrang(0, h, a);
  EXPECT_EQ(h, hz);
  EXPECT_EQ(a, 0.4);
  // A number of a heating line is no hot-water line; the share comes all the same.
  l.GetTrinkwasserStrang(0, t, a);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(a, 0.4);
  l.GetTrinkwasserStrang(1, t, a);
  EXPECT_EQ(t, tw);
  l.GetLueftungStrang(2, u, a);
  EXPECT_EQ(u, lu);
  // Index 3 is a valid entry with an unresolvable number, so h turns null and the share is 0.7.
  // Index 4 is past the end, so the share turns 0 as well.
  l.GetHeizungStrang(3, h, a);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(a, 0.7);
  l.GetHeizungStrang(4, h, a);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(a, 0.0);
}

TEST_F(StrangBeziehungenHostTest, GetAlleStraengeListsTheVariantsLinesOfTheListsKind) {
  CKalmHeizungStrang* hz1 = m_pVariante->NeuHz();
  // Created between the two heating lines, so the result is right only if lines of another kind
  // are skipped and the order is kept.
  m_pVariante->NeuTw();
  CKalmHeizungStrang* hz2 = m_pVariante->NeuHz();
  CArray<CProElement*, CProElement*> straenge;
  CStrangBeziehungen frisch;
  frisch.GetAlleStraenge(static_cast<CKalmVariante*>(m_pVariante), straenge);
  EXPECT_EQ(frisch.GetTyp(), 0);
  EXPECT_EQ(straenge.GetSize(), 0);

  // The list has a type but no entries and still yields two lines: the result comes from the
  // variant and the type, not from the stored numbers.
  CStrangBeziehungen hz = Liste({}, kBeziehungHeizung);
  hz.GetAlleStraenge(static_cast<CKalmVariante*>(m_pVariante), straenge);
  ASSERT_EQ(straenge.GetSize(), 2);
  EXPECT_EQ(straenge[0], static_cast<CProElement*>(hz1));
  EXPECT_EQ(straenge[1], static_cast<CProElement*>(hz2));
}

}  // namespace
