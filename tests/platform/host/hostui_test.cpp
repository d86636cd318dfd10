// The host's services for pages: scripted host dialogs and CAD picks, hidden buttons,
// fonts, orientation lists, building-type names and rooms saved with the project.
#include <gtest/gtest.h>

#include <any>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "QHTBase.h"
#include "mfc/modal.h"

namespace {

using kalm::ui::ScriptFault;

// Looks the script up on each call instead of keeping a reference, so a test always talks to the
// current one.
kalm::ui::Script& script() { return kalm::ui::Script::Current(); }

// Project, records and script outlive a single test, so each test starts from a new project,
// cleared records and a strict script.
class HostUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::host::ClearRecords();
    script().Reset();
    script().SetStrict(true);  // as the test harness runs
  }
  void TearDown() override {
    // An answer still queued means an expected dialog never opened. Tests that provoke a fault
    // reset the script themselves before they end.
    EXPECT_TRUE(script().Remaining().empty());
    script().Reset();
  }
};

TEST_F(HostUiTest, TextDialogsAnswerTheirScriptAndAreRecorded) {
  struct Case {
    const wchar_t* dialog;
    // Lambdas without captures convert to this plain function pointer, which lets dialogs with
    // different parameters share one table.
    CString (*run)();
  } const cases[] = {
      {L"DialogVariable", [] { return htPrj()->DialogVariable(L"H"); }},
      {L"DialogBauteil", [] { return htPrj()->DialogBauteil(1, true, nullptr); }},
      {L"DialogFcWert", [] { return htPrj()->DialogFcWert(); }},
      {L"DialogalphaWert", [] { return htPrj()->DialogalphaWert(1); }},
      {L"DialogStdFlaeche", [] { return htPrj()->DialogStdFlaeche(L"AW1", true, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.dialog).ToUtf8());
    // Cleared for each case, since the record count below must cover this dialog alone.
    kalm::host::ClearRecords();
    const std::string name = CString(c.dialog).ToUtf8();
    // Answers are used in the order queued: the first run gets the text, the second the empty
    // string, and the third finds none left.
    script().Host(name, CString(L"Antwort"));
    script().Host(name, CString());  // Cancel
    EXPECT_EQ(c.run(), L"Antwort");
    EXPECT_EQ(c.run(), L"");
    EXPECT_THROW(c.run(), ScriptFault);  // unscripted in a test
    script().Host(name, 0.5);  // an answer of the wrong kind
    EXPECT_THROW(c.run(), ScriptFault);
    // Drops whatever the rejected 0.5 left queued, so the next case starts empty. The records are
    // not affected and are still read below.
    script().Reset();
    script().SetStrict(true);
    const auto& records = kalm::host::GetRecords().hostDialogs;
    // Four runs leave two records: a run that throws records nothing, while the cancelled one
    // counts.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, c.dialog);
    EXPECT_EQ(records[0].result, L"Antwort");
  }
}

TEST_F(HostUiTest, UnscriptedDialogsChooseNothingInKalm) {
  script().SetStrict(false);  // as kalm runs
  EXPECT_EQ(htPrj()->DialogVariable(L"G"), L"");
  // 7.0 is a marker: a pick that returns 0 must leave the caller's variable as it was.
  double d = 7.0;
  EXPECT_EQ(CAds::AdsGetDistance(d), 0);
  EXPECT_EQ(d, 7.0);
  EXPECT_EQ(htDialogGebaeudeDaten(true), 0);
}

TEST_F(HostUiTest, BoundaryChoiceTakesOnlyAnOfferedBoundary) {
  CStringArray texte;
  CUIntArray grenzen;
  texte.Add(L"Normal, zur Au\u00dfenluft. (Fx= 1.0)");
  // The two arrays run in parallel: the text at an index describes the boundary number at the same
  // index.
  grenzen.Add(0);
  texte.Add(L"Erdreichber\u00fchrte Wand (Fx= 0.40-0.60)");
  grenzen.Add(2);
  int grenze = 0;
  // The scripted 2 is a boundary number, not an index: it matches the entry at index 1, and 2 is
  // what arrives in grenze.
  script().Host("DialogSelectGrenztAn", 2);
  EXPECT_EQ(htPrj()->DialogSelectGrenztAn(nullptr, L"Temperatur-Korrekturfaktor Fx", texte, grenzen, grenze), 1);
  EXPECT_EQ(grenze, 2);
  // An empty any plays Cancel: the call returns 0 and grenze keeps the 2 from the previous choice.
  script().Host("DialogSelectGrenztAn", std::any());
  EXPECT_EQ(htPrj()->DialogSelectGrenztAn(nullptr, L"", texte, grenzen, grenze), 0);
  EXPECT_EQ(grenze, 2);
  script().Host("DialogSelectGrenztAn", 9);  // not offered for this kind
  EXPECT_THROW(htPrj()->DialogSelectGrenztAn(nullptr, L"", texte, grenzen, grenze), ScriptFault);
  script().Reset();
  EXPECT_EQ(grenze, 2);
}

// Each component covers one condition: a is listed and has the old text, b is listed with another
// text, c has the old text but is not listed. Only a may change.
TEST_F(HostUiTest, UValueExchangeChangesOnlyTheListedComponentsWithTheOldText) {
  CHtBauteil a, b, c;
  a.SetvkWert(CValString(L"AW alt"));
  b.SetvkWert(CValString(L"0.35"));
  c.SetvkWert(CValString(L"AW alt"));  // not in the list
  CPtrList liste;
  liste.AddTail(&a);
  liste.AddTail(&b);
  script().Host("DialogUWertTausch", kalm::host::UWertTausch{L"AW alt", L"AW neu"});
  EXPECT_EQ(htPrj()->DialogUWertTausch(L"GEG/Kalm-H\u00fcllfl\u00e4che", liste), 1);
  EXPECT_EQ(CString(a.GetvkWert()), L"AW neu");
  EXPECT_EQ(CString(b.GetvkWert()), L"0.35");
  EXPECT_EQ(CString(c.GetvkWert()), L"AW alt");
  EXPECT_EQ(kalm::host::GetRecords().hostDialogs.back().result, L"AW alt=AW neu");
}

TEST_F(HostUiTest, BuildingDataDialogAndCadPicks) {
  // Two answers for one dialog: the first call returns 1, the second 0.
  script().Host("htDialogGebaeudeDaten", 1).Host("htDialogGebaeudeDaten", 0);
  EXPECT_EQ(htDialogGebaeudeDaten(true), 1);
  EXPECT_EQ(htDialogGebaeudeDaten(true), 0);
  double distance = 0.0, area = 0.0;
  script().Host("AdsGetDistance", 3.25).Host("AdsGetArea", 12.5);
  EXPECT_EQ(CAds::AdsGetDistance(distance), 1);
  EXPECT_EQ(CAds::AdsGetArea(area), 1);
  EXPECT_DOUBLE_EQ(distance, 3.25);
  EXPECT_DOUBLE_EQ(area, 12.5);
  // The single area answer is used up, so a strict script throws here instead of reporting a
  // cancelled pick.
  EXPECT_THROW(CAds::AdsGetArea(area), ScriptFault);
  script().Reset();
  EXPECT_FALSE(htAcadAvailable(true, true));
  {
    const kalm::host::ScopedAcadAvailable acad(true);
    EXPECT_TRUE(htAcadAvailable(true, true));
  }
  EXPECT_FALSE(htAcadAvailable(true, true)) << "the switch ends with its scope";
}

TEST_F(HostUiTest, HiddenButtonsFontsAndNames) {
  htHideButton(1431, true);
  htHideButton(1432, true);
  htHideButton(1431, false);
  // Hiding 1432 a second time must not add a second entry, and showing 1431 again removes its
  // entry, which leaves just {1432}.
  htHideButton(1432, true);
  EXPECT_EQ(kalm::host::GetRecords().hiddenButtons, std::vector<int>{1432});

  ASSERT_NE(htGetUserFont(), nullptr);
  EXPECT_NE(htGetUserFont(), htGetNormalFont());
  EXPECT_NE(htGetUserFont()->GetSafeHandle(), htGetNormalFont()->GetSafeHandle());
  // Repeated calls return the same object, not a new font each time.
  EXPECT_EQ(htGetUserFont(), htGetUserFont());

  struct Row {
    int typ;
    const wchar_t* liste;
  } const rows[] = {
      {1, L"|--|N|S|W|O|NW|NO|SW|SO"}, {11, L"|--|N|S|W|O|NW|NO|SW|SO"}, {4, L"|--|N|S|W|O|NW|NO|SW|SO|H"},
      {12, L"|--|N|S|W|O|NW|NO|SW|SO|H"}, {8, L"|--|H"}, {9, L"|--|H"}, {13, L""}, {0, L""}, {10, L""},
  };
  // Types 13, 0 and 10 check that a type without orientations gives an empty string, not even the
  // "--" entry.
  for (const Row& r : rows) EXPECT_EQ(CHtBauteil::getPossHimmelsrichtung(r.typ), r.liste) << r.typ;

  struct Name {
    int typ;
    const wchar_t* name;
  } const names[] = {{0, L"Einfamilienhaus/ Wohnen"}, {3, L"Mehrfamilienhaus/ Wohnen"},
                     {4, L"B\u00fcro-/Verwaltungsgeb\u00e4ude"}, {7, L"Industriegeb\u00e4ude"}, {2, L"-"}, {8, L"-"}};
  // 2 lies between valid types and 8 after them, so both a gap and an overrun must give "-".
  for (const Name& n : names) {
    htPrj()->setGebTyp(n.typ);
    EXPECT_EQ(htPrj()->getGebTypName(), n.name) << n.typ;
  }

  CProElement e;
  e.RenameRefs();
  // The record holds the bare address of a local element. It is only compared here, and the next
  // SetUp clears it.
  EXPECT_EQ(kalm::host::GetRecords().renamedRefs, std::vector<const CProElement*>{&e});
}

TEST_F(HostUiTest, RoomsWithTheirComponentsAreSavedWithTheProject) {
  CProElement* gebaeude = htCurGeb();
  auto* raum = new Raum;
  raum->SetfVolumenBru(251.75);
  gebaeude->AddChild(raum);
  raum->AddChild(new CHtBauteil(1, 0, 5, 4.0, 2.5, 0.0, 90.0, 0.7, 1.0, 60.0));
  const std::string path = ::testing::TempDir() + "rooms.kalm";
  CString error;
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), CString::FromUtf8(path), &error)) << error.ToUtf8();
  // Replaces the project before loading, so the counts below can only come from the file. The old
  // gebaeude and raum pointers are not used after this.
  kalm::host::NewProject();
  ASSERT_TRUE(kalm::host::OpenProject(CString::FromUtf8(path), &error)) << error.ToUtf8();
  double volumen = 0.0;
  int raeume = 0, bauteile = 0;
  POSITION pos = htPrj()->GetFirstProEle(kalm::host::kTypRaum);
  while (pos != nullptr) {
    auto* r = dynamic_cast<Raum*>(htPrj()->GetNextProEle(kalm::host::kTypRaum, pos));
    ASSERT_NE(r, nullptr);
    ++raeume;
    volumen += r->GetfVolumenBru();
    // GetNextChild advances c, which ends the loop; the comparison adds 1 for a component and 0
    // for any other child.
    for (POSITION c = r->GetFirstChild(); c != nullptr;) bauteile += dynamic_cast<CHtBauteil*>(r->GetNextChild(c)) != nullptr;
  }
  EXPECT_EQ(raeume, 1);
  // Exact comparison works because 251.75 has an exact binary form, so saving must not round it.
  EXPECT_EQ(volumen, 251.75);
  EXPECT_EQ(bauteile, 1);
  std::remove(path.c_str());
}

}  // namespace

namespace {

// A test module's element-data callbacks: three elements of type 6 that hold a text.
struct EdmModul {
  // Owns the elements; the lists given to the callbacks hold bare pointers to them.
  static std::vector<std::unique_ptr<CProElement>>& Elemente() {
    static std::vector<std::unique_ptr<CProElement>> e;
    return e;
  }
  static std::map<const CProElement*, CString>& Werte() {
    static std::map<const CProElement*, CString> w;
    return w;
  }
  static int Enum(CEdmElementListe& liste, LPARAM, int typ) {
    if (typ != 6) return 0;
    for (auto& e : Elemente()) liste.AddTail(e.get());
    return static_cast<int>(Elemente().size());
  }
  // wert only tells whether a text exists: "0.6" gives 1.0, an empty text 0.0. Looking up an
  // element without a text adds an empty entry to the map.
  static int Get(CProElement* e, const CString&, CString& text, double& wert, bool& editierbar) {
    text = Werte()[e];
    wert = text.IsEmpty() ? 0.0 : 1.0;
    editierbar = true;
    return 1;
  }
  // Writes the text to each listed element and returns how many there were, which the host reports
  // as changed.
  static int Set(CEdmElementListe& liste, const CString&, const CString& text) {
    int n = 0;
    for (POSITION pos = liste.GetHeadPosition(); pos != nullptr; ++n) Werte()[liste.GetNext(pos)] = text;
    return n;
  }
  static void Pick(CString& text, LPARAM, const CString&) { text = htPrj()->DialogFcWert(); }
};

TEST_F(HostUiTest, ElementDataModifierRunsTheModulesCallbacks) {
  EdmModul::Elemente().clear();
  // The map is keyed by address, and a new element may reuse an old one's, so stale texts must go
  // first.
  EdmModul::Werte().clear();
  for (int i = 0; i < 3; ++i) EdmModul::Elemente().push_back(std::make_unique<CProElement>(6));
  EdmModul::Werte()[EdmModul::Elemente()[1].get()] = L"0.6";
  CEdmCallbacks callbacks;
  // The handler below names no enumeration of its own; the shared module number 91 ties it to this
  // one.
  callbacks.m_nModulId = 91;
  callbacks.m_pEnum = &EdmModul::Enum;
  setCallbackHandler(callbacks);
  CEdmHandler handler;
  handler.m_strName = L"Test-Fc";
  handler.m_nModulId = 91;
  handler.m_nEleTyp = 6;
  handler.m_pGet = &EdmModul::Get;
  handler.m_pSet = &EdmModul::Set;
  handler.m_pPick = &EdmModul::Pick;
  addElementDataModifier(handler);

  // All three elements are enumerated and read, but only positions 0 and 2 are set, so count is 3
  // and changed is 2.
  kalm::host::EdmLauf lauf = kalm::host::RunElementDataModifier(L"Test-Fc", {0, 2, 7}, L"0.5");
  EXPECT_TRUE(lauf.found);
  EXPECT_EQ(lauf.count, 3);
  ASSERT_EQ(lauf.werte.size(), 3u);
  EXPECT_EQ(lauf.werte[1].text, L"0.6");
  EXPECT_EQ(lauf.changed, 2);  // position 7 does not exist
  EXPECT_EQ(EdmModul::Werte()[EdmModul::Elemente()[0].get()], L"0.5");
  EXPECT_EQ(EdmModul::Werte()[EdmModul::Elemente()[1].get()], L"0.6");

  script().Host("DialogFcWert", CString(L"0.25"));
  // The last argument asks for the pick callback, whose "0.25" takes the place of the empty text
  // passed in.
  lauf = kalm::host::RunElementDataModifier(L"Test-Fc", {1}, L"", true);
  EXPECT_EQ(lauf.text, L"0.25");
  EXPECT_EQ(lauf.changed, 1);
  script().Host("DialogFcWert", CString());  // cancelled: nothing is set
  lauf = kalm::host::RunElementDataModifier(L"Test-Fc", {0}, L"", true);
  EXPECT_EQ(lauf.changed, 0);
  EXPECT_FALSE(kalm::host::RunElementDataModifier(L"Unbekannt", {0}, L"1").found);
  // The registered callbacks are not removed here, so the element list is emptied and a later
  // enumeration finds nothing.
  EdmModul::Elemente().clear();
}

}  // namespace
