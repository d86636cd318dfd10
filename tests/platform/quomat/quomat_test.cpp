// QuoMat: catalogues loaded from node trees, tables by name and path, records, values,
// items, TGA texts and order numbers.
#include <gtest/gtest.h>

#include <initializer_list>

#include "QuoMat.h"
#include "trav/node.h"

namespace {

// Builds small catalogue trees in memory, loads them into the one CMatManager and checks what
// lookups, records, items and order numbers give back. Attr and Tabelle write the nodes, Beispiel
// joins them to one tree, and Laden hands it over under the name MU; the tests then query it
// through table pointers and handles. The manager and Cvdi3805Man are singletons, so state would
// leak from test to test: the fixture closes the catalogues and switches the older text form off
// both before and after each test.
void Attr(CProNodeBase& knoten, const wchar_t* name, std::initializer_list<const wchar_t*> teile) {
  auto* attr = new CProNodeAttribut(name);
  // Reset, one call per part, then flush, and only then is the attribute added. An empty part
  // keeps its place in the list: 700, Kessel A, "", 24 leaves 24 at index 3.
  attr->setSubStringReset();
  for (const wchar_t* t : teile) attr->setSubString(CString(t));
  attr->setSubStringFlush();
  knoten.AddAttribut(attr);
}

// Answers the new child and not the parent, so calls nest: Tabelle(Tabelle(haupt, L"100-1"),
// L"110-2") goes down two levels and yields the inner table.
CProNodeBase& Tabelle(CProNodeBase& eltern, const wchar_t* key) {
  CProNodeBase* t = eltern.AddChild(new CProNodeBase(L"Tabelle"));
  Attr(*t, L"Key", {key});
  return *t;
}

class QuoMat : public testing::Test {
 protected:
  void SetUp() override {
    mat_->CloseAll();
    tga_->setAlteForm(false);
  }
  void TearDown() override {
    mat_->CloseAll();
    tga_->setAlteForm(false);
  }

  // Main table with 100-1 > 110-2 > 700-3 (a record), a sibling 700-4, a string table and
  // a TGA table.
  static CProNodeBase Beispiel() {
    CProNodeBase wurzel(L"Katalog");
    CProNodeBase& strings = Tabelle(wurzel, L"StringTable");
    Attr(strings, L"Wert", {L"HERSTELLERNAME", L"Muster GmbH"});
    CProNodeBase& haupt = Tabelle(wurzel, L"VDI-Waermeerzeuger");
    CProNodeBase& l110 = Tabelle(Tabelle(haupt, L"100-1"), L"110-2");
    // The order number comes first, then pairs of position and value: 0 holds 1, 1 holds 2, 15
    // holds 3. The order number tests below depend on exactly these three pairs.
    Attr(l110, L"Bestellnummer", {L"A-17", L"0", L"1", L"1", L"2", L"15", L"3"});
    CProNodeBase& p = Tabelle(l110, L"700-3");
    Attr(p, L"Satz", {L"700", L"Kessel A", L"", L"24"});
    Tabelle(l110, L"700-4");
    CProNodeBase& items = Tabelle(wurzel, L"TGA-Nummer");
    Attr(items, L"Item", {L"1.1.?"});
    Attr(items, L"Item", {L"2.1.?"});
    return wurzel;
  }

  // ASSERT leaves only this helper, not the calling test; a caller stops at its own ASSERT on
  // FindTable. Index 0 is expected because SetUp has closed the catalogues, so MU is the first
  // one.
  void Laden(const CProNodeBase& wurzel) {
    CString fehler;
    ASSERT_TRUE(mat_->LoadKatalog(L"MU", wurzel, L"muster.xml", fehler)) << fehler.ToUtf8();
    ASSERT_EQ(mat_->FindKatalog(L"MU"), 0);
  }

  // Both pointers are set when the fixture is constructed, before SetUp uses them. The fixture
  // does not own the objects.
  CMatManager* mat_ = CMatManager::getInstance();
  Cvdi3805Man* tga_ = Cvdi3805Man::getInstance();
};

TEST_F(QuoMat, TablesByNameAndDottedPath) {
  Laden(Beispiel());
  CMatTable* haupt = nullptr;
  ASSERT_EQ(mat_->FindTable(&haupt, nullptr, L"VDI-Waermeerzeuger"), 0);
  CMatTable* t = nullptr;
  // The path is resolved below the given parent, one key per dot; a null parent, as in the call
  // before, starts at the top level.
  ASSERT_EQ(mat_->FindTable(&t, haupt, L"100-1.110-2.700-3"), 0);
  EXPECT_EQ(mat_->HdlToKey(t), L"700-3");

  struct Fall {
    CMatTable* eltern;
    const wchar_t* name;
  };
  // Each lookup must fail: a missing level, a level found at the wrong depth, a prefix of a
  // key, an empty name part, a child name asked at the top level.
  for (const Fall& f : {Fall{haupt, L"100-1.110-9.700-3"}, Fall{haupt, L"100-1.700-3"}, Fall{haupt, L"100"},
                        Fall{haupt, L"100-1..700-3"}, Fall{haupt, L"100-1.110-2.700-3."}, Fall{nullptr, L"100-1"}}) {
    SCOPED_TRACE(CString(f.name).ToUtf8());
    // Preset to a real table, so the null check proves that a failed lookup clears the pointer and
    // does not just leave it alone.
    CMatTable* x = haupt;
    EXPECT_EQ(mat_->FindTable(&x, f.eltern, f.name), 1);
    EXPECT_EQ(x, nullptr);
  }

  // Children in order, null at the end.
  CMatTable* l110 = nullptr;
  ASSERT_EQ(mat_->FindTable(&l110, haupt, L"100-1.110-2"), 0);
  CMatTable* c = mat_->GetHeadTab(l110);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(mat_->HdlToKey(c), L"700-3");
  c = mat_->GetNextTab(c);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(mat_->HdlToKey(c), L"700-4");
  EXPECT_EQ(mat_->GetNextTab(c), nullptr);
  EXPECT_EQ(mat_->GetHeadTab(c), nullptr);
  // The top level in file order.
  EXPECT_EQ(mat_->HdlToKey(mat_->GetHeadTab(nullptr)), L"StringTable");
}

TEST_F(QuoMat, RecordFieldsCountFromZero) {
  Laden(Beispiel());
  CMatTable* t = nullptr;
  ASSERT_EQ(mat_->FindTable(&t, nullptr, L"VDI-Waermeerzeuger.100-1.110-2.700-3"), 0);
  const MATHDL h = mat_->TableHdl(t);
  struct Fall {
    int feld;
    int antwort;
    const wchar_t* text;
  };
  // Fields 2 and 4 both give an empty text; only the answer tells an empty field that exists (0)
  // from one past the end (1).
  for (const Fall& f : {Fall{0, 0, L"700"}, Fall{1, 0, L"Kessel A"}, Fall{2, 0, L""}, Fall{3, 0, L"24"},
                        Fall{4, 1, L""}, Fall{-1, 1, L""}}) {
    SCOPED_TRACE(f.feld);
    CString text = L"alt";
    EXPECT_EQ(mat_->GetSubString(text, t, h, 0, f.feld, L";"), f.antwort);
    EXPECT_EQ(text, f.text);
  }
  // A table without a record, and another table's handle, give nothing.
  CMatTable* ohne = nullptr;
  ASSERT_EQ(mat_->FindTable(&ohne, nullptr, L"VDI-Waermeerzeuger.100-1.110-2.700-4"), 0);
  CString text = L"alt";
  EXPECT_EQ(mat_->GetSubString(text, ohne, mat_->TableHdl(ohne), 0, 0, L";"), 1);
  EXPECT_EQ(text, L"");
  // The handle must belong to the table asked: t has a record, yet with the handle of 700-4 the
  // answer is 1.
  EXPECT_EQ(mat_->GetSubString(text, t, mat_->TableHdl(ohne), 0, 0, L";"), 1);
}

TEST_F(QuoMat, NamedValuesAndItems) {
  Laden(Beispiel());
  CMatTable* strings = nullptr;
  ASSERT_EQ(mat_->FindTable(&strings, nullptr, L"StringTable"), 0);
  CString name;
  EXPECT_EQ(mat_->GetStringValue(name, strings, mat_->KeyToHdl(L"HERSTELLERNAME"), 0, 0), 0);
  EXPECT_EQ(name, L"Muster GmbH");
  // HERSTELLER is only the beginning of the stored name, so it must not match, and the name found
  // before must be cleared.
  EXPECT_EQ(mat_->GetStringValue(name, strings, mat_->KeyToHdl(L"HERSTELLER"), 0, 0), 1);
  EXPECT_EQ(name, L"");

  // Equal keys give equal handles, which is why a handle made here from a text finds the value
  // stored under that name. Handle 0 reads back as the empty text.
  EXPECT_EQ(mat_->KeyToHdl(L"x"), mat_->KeyToHdl(L"x"));
  EXPECT_NE(mat_->KeyToHdl(L"x"), mat_->KeyToHdl(L"y"));
  EXPECT_EQ(mat_->HdlToKey(mat_->KeyToHdl(L"x")), L"x");
  EXPECT_EQ(mat_->HdlToKey(MATHDL{0}), L"");

  CMatTable* tga = nullptr;
  ASSERT_EQ(mat_->FindTable(&tga, nullptr, L"TGA-Nummer"), 0);
  std::vector<CString> texte;
  for (CMatItem* i = mat_->GetFirstItem(tga); i; i = mat_->GetNextItem(tga, i)) {
    MATHDL h = 0;
    EXPECT_EQ(mat_->GetHdlValue(&h, tga, i, 0, 0), 0);
    texte.push_back(mat_->HdlToKey(h));
  }
  EXPECT_EQ(texte, (std::vector<CString>{L"1.1.?", L"2.1.?"}));
  // The string table has a Wert but no Item, so its item list is empty from the start.
  EXPECT_EQ(mat_->GetFirstItem(strings), nullptr);
  // An item asked of another table is not that table's.
  MATHDL h = 5;
  // The handle starts at 5 to show that a refused call sets it to 0.
  EXPECT_EQ(mat_->GetHdlValue(&h, strings, mat_->GetFirstItem(tga), 0, 0), 1);
  EXPECT_EQ(h, 0);
}

TEST_F(QuoMat, RefusedCataloguesLoadNothingAndNameTheTable) {
  struct Fall {
    const char* was;
    // A plain function pointer is enough because the lambdas capture nothing. Each one adds a
    // single defect to a tree that is otherwise accepted.
    void (*bauen)(CProNodeBase&);
    // Null where only the start of the message is checked, up to the table name A; otherwise the
    // whole text must agree.
    const wchar_t* meldung;
  };
  const Fall faelle[] = {
      {"empty key", [](CProNodeBase& w) { Tabelle(Tabelle(w, L"A"), L""); },
       L"Catalogue \"k.xml\" refused: table \"A[1]\": key \"\" is empty or holds \".\""},
      {"key with a dot", [](CProNodeBase& w) { Tabelle(Tabelle(w, L"A"), L"700.1"); },
       L"Catalogue \"k.xml\" refused: table \"A[1]\": key \"700.1\" is empty or holds \".\""},
      {"no key", [](CProNodeBase& w) { Tabelle(w, L"A").AddChild(new CProNodeBase(L"Tabelle")); },
       L"Catalogue \"k.xml\" refused: table \"A[1]\": the table has no \"Key\""},
      {"unknown attribute", [](CProNodeBase& w) { Attr(Tabelle(w, L"A"), L"Satzz", {L"1"}); },
       L"Catalogue \"k.xml\" refused: table \"A\": unknown attribute \"Satzz\""},
      {"unknown node", [](CProNodeBase& w) { w.AddChild(new CProNodeBase(L"Table")); },
       L"Catalogue \"k.xml\" refused: table \"\": unknown node \"Table\" (only \"Tabelle\" nodes hold tables)"},
      {"order number, odd pairs", [](CProNodeBase& w) { Attr(Tabelle(w, L"A"), L"Bestellnummer", {L"N", L"1"}); },
       nullptr},
      {"order number, position 32", [](CProNodeBase& w) {
         Attr(Tabelle(w, L"A"), L"Bestellnummer", {L"N", L"32", L"1"}); }, nullptr},
      {"order number, position twice", [](CProNodeBase& w) {
         Attr(Tabelle(w, L"A"), L"Bestellnummer", {L"N", L"1", L"1", L"1", L"2"}); }, nullptr},
      {"value without text", [](CProNodeBase& w) { Attr(Tabelle(w, L"A"), L"Wert", {L"N"}); }, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    CProNodeBase wurzel(L"Katalog");
    // A good table stands before the defect, so the checks after the load show that one bad table
    // refuses the whole catalogue and no part of it stays.
    Tabelle(wurzel, L"Gut");
    f.bauen(wurzel);
    CString fehler;
    EXPECT_FALSE(mat_->LoadKatalog(L"K", wurzel, L"k.xml", fehler));
    if (f.meldung) {
      EXPECT_EQ(fehler, f.meldung) << fehler.ToUtf8();
    } else {
      EXPECT_TRUE(fehler.Find(L"Catalogue \"k.xml\" refused: table \"A\"") == 0) << fehler.ToUtf8();
    }
    EXPECT_FALSE(mat_->IsKatalogLoaded(L"K"));
    EXPECT_EQ(mat_->FindKatalog(L"K"), -1);
  }
}

TEST_F(QuoMat, TgaTextsSetExpandAndRoundTrip) {
  CString tga;
  EXPECT_NE(tga_->setTGAIndex(tga, 0, 1, 3), 0);
  EXPECT_NE(tga_->setTGAIndex(tga, 1, 2, 3), 0);
  EXPECT_NE(tga_->setTGAIndex(tga, 15, 30, 3), 0);
  EXPECT_NE(tga_->setTGAIndex(tga, 31, 7, 3), 0);
  // The first call turned the empty text into 32 positions, with a question mark for each one not
  // set. Positions count from 0, so 31 is the last.
  EXPECT_EQ(tga, L"1.2.?.?.?.?.?.?.?.?.?.?.?.?.?.30.?.?.?.?.?.?.?.?.?.?.?.?.?.?.?.7");

  const CString vorher = tga;
  // One below the first position, one past the last, and a negative value: each is refused with 0
  // and must leave the text as it was.
  for (auto [stelle, wert] : {std::pair{-1, 1}, std::pair{32, 1}, std::pair{2, -1}}) {
    EXPECT_EQ(tga_->setTGAIndex(tga, stelle, wert, 3), 0);
    EXPECT_EQ(tga, vorher);
  }
  // Only three positions long: unlike the empty text, it is refused and not filled up.
  CString kurz = L"1.2.3";
  EXPECT_EQ(tga_->setTGAIndex(kurz, 0, 5, 3), 0);
  EXPECT_EQ(kurz, L"1.2.3");

  int werte[Cvdi3805Man::kTgaStellen];
  // Filled with 99 so that a position the call fails to write shows up; unset positions must come
  // out as 0.
  std::fill(std::begin(werte), std::end(werte), 99);
  tga_->ExpandTGA(werte, tga);
  for (int i = 0; i < Cvdi3805Man::kTgaStellen; ++i) {
    const int erwartet = i == 0 ? 1 : i == 1 ? 2 : i == 15 ? 30 : i == 31 ? 7 : 0;
    EXPECT_EQ(werte[i], erwartet) << "position " << i;
  }
  // Expanding clears first; a non-number, a sign or a blank reads as 0, and too long a text
  // is cut at 32 positions.
  std::fill(std::begin(werte), std::end(werte), 99);
  // Read by position: 4, then x, -3 and a blank before the 5 each give 0, then 6; position 5 is
  // absent and gives 0 too.
  tga_->ExpandTGA(werte, L"4.x.-3. 5.6");
  EXPECT_EQ(std::vector<int>(werte, werte + 6), (std::vector<int>{4, 0, 0, 0, 6, 0}));
  CString lang;
  // Builds 33 nines joined by dots. Position 31 gets the 32nd, and the last one has no place in
  // the array.
  for (int i = 0; i < 33; ++i) lang += i == 0 ? L"9" : L".9";
  tga_->ExpandTGA(werte, lang);
  EXPECT_EQ(werte[31], 9);
}

TEST_F(QuoMat, OrderNumbersMatchExactlyTheSetPositions) {
  Laden(Beispiel());
  CMatTable* l110 = nullptr;
  ASSERT_EQ(mat_->FindTable(&l110, nullptr, L"VDI-Waermeerzeuger.100-1.110-2"), 0);
  auto text = [this](std::initializer_list<std::pair<int, int>> stellen) {
    CString t;
    // Starts from an empty text, so the positions named are the only ones set, whatever order they
    // come in.
    for (auto [s, w] : stellen) tga_->setTGAIndex(t, s, w, 3);
    return t;
  };
  struct Fall {
    const char* was;
    CString tga;
    bool treffer;
  };
  // A match needs the same positions with the same values on both sides: adding position 17,
  // leaving out 15 or giving 15 the value 4 each loses it.
  const Fall faelle[] = {
      {"the order's positions", text({{0, 1}, {1, 2}, {15, 3}}), true},
      {"set in another order", text({{15, 3}, {0, 1}, {1, 2}}), true},
      {"one position more", text({{0, 1}, {1, 2}, {15, 3}, {17, 1}}), false},
      {"one position fewer", text({{0, 1}, {1, 2}}), false},
      {"another value", text({{0, 1}, {1, 2}, {15, 4}}), false},
      {"not a TGA text", CString(L"1.2.3"), false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    CString nummer = L"alt";
    EXPECT_EQ(tga_->getBestellNummer(nummer, f.tga, l110, 3) != 0, f.treffer);
    // A miss must clear the old text, so a caller cannot take a stale number for a hit.
    EXPECT_EQ(nummer, f.treffer ? L"A-17" : L"");
  }
  CString nummer;
  EXPECT_EQ(tga_->getBestellNummer(nummer, text({{0, 1}, {1, 2}, {15, 3}}), nullptr, 3), 0);
}

TEST_F(QuoMat, OlderFormWritesNoQuestionMarkAndStillMatches) {
  Laden(Beispiel());
  tga_->setAlteForm(true);
  CString tga;
  tga_->setTGAIndex(tga, 0, 1, 3);
  tga_->setTGAIndex(tga, 1, 2, 3);
  tga_->setTGAIndex(tga, 15, 3, 3);
  // 31 dots separate the 32 positions and unset ones stay empty. ExpandTGA reads an empty position
  // as 0, so the same order number is found as with question marks.
  EXPECT_EQ(tga, L"1.2..............3................");
  EXPECT_LT(tga.Find(L'?'), 0);
  int werte[Cvdi3805Man::kTgaStellen];
  tga_->ExpandTGA(werte, tga);
  EXPECT_EQ(werte[15], 3);
  EXPECT_EQ(werte[2], 0);
  CMatTable* l110 = nullptr;
  ASSERT_EQ(mat_->FindTable(&l110, nullptr, L"VDI-Waermeerzeuger.100-1.110-2"), 0);
  CString nummer;
  EXPECT_NE(tga_->getBestellNummer(nummer, tga, l110, 3), 0);
  EXPECT_EQ(nummer, L"A-17");
}

}  // namespace
