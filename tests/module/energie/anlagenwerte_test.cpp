// Installation values of a variant: air change, ventilation-unit text, the diagram's
// product-choice values, the matching catalogue diagram, installation age, the month
// tables and the calculation phase.
#include <cmath>
#include <tuple>
#include <vector>

#include "calc/lu_erzeuger.h"
#include "calc/monatstabellen.h"
#include "energie_fixture.h"
#include "frame/geb_elex.h"
#include "frame/kalm_modul.h"

namespace kalm::test {
namespace {

// Two ventilation units in place of the catalogue: an exhaust-air system and a unit with a
// heat exchanger.
constexpr int kAbluftId = 101;
constexpr int kWrgId = 102;

// Ownership is split: the two units in g_LuErzeuger belong to the fixture and are deleted by it,
// while the units parked in katalog_ are only held and handed back.
class AnlagenwerteTest : public EnergieTest {
 protected:
  // The process-wide units (the catalogue, once some test has loaded it) step aside for
  // the two of this fixture and come back afterwards.
  void SetUp() override {
    EnergieTest::SetUp();
    for (INT_PTR i = 0; i < g_LuErzeuger.GetSize(); ++i) katalog_.push_back(g_LuErzeuger[i]);
    // Empties the list without deleting the units, whose pointers katalog_ now holds.
    g_LuErzeuger.RemoveAll();
    for (const auto& [id, art, name] : {std::tuple{kAbluftId, CluErzeuger::kAbluft, L"Abluftanlage"},
                                        std::tuple{kWrgId, CluErzeuger::kWaermeuebertrager, L"Zentralgerät mit WRG"}}) {
      auto* e = new CluErzeuger;
      e->Id = id;
      e->Art = art;
      e->Name = name;
      g_LuErzeuger.Add(e);
    }
    // Adds a second ventilation line, so that tests can use Lu(0) and Lu(1); the assertion below
    // stops the test if it did not appear.
    Lu().GetOwner()->AddChild(nullptr);
    ASSERT_EQ(v_->m_LuStraenge.GetSize(), 2);
  }
  void TearDown() override {
    // Must come before the catalogue's pointers return, because it deletes whatever the list holds
    // at that moment.
    RaeumeEinheiten();
    for (CluErzeuger* e : katalog_) g_LuErzeuger.Add(e);
    EnergieTest::TearDown();
  }
  // Call it only while the list holds the fixture's own units. A second call finds an empty list
  // and does nothing, so a test may clear the units before TearDown does.
  static void RaeumeEinheiten() {
    for (INT_PTR i = 0; i < g_LuErzeuger.GetSize(); ++i) delete g_LuErzeuger[i];
    g_LuErzeuger.RemoveAll();
  }
  std::vector<CluErzeuger*> katalog_;

  // Sets everything the air-change tests vary on line i. The id is what links a line to a unit in
  // g_LuErzeuger.
  void Luefter(int i, int aktiv, int id, double anteil, int anzahl = 1) {
    Lu(i).Aktiv = aktiv;
    Lu(i).LuErzeugerId = id;
    Lu(i).Anteil = anteil;
    Lu(i).Anzahl = anzahl;
  }
  // Creates the diagram's ventilation part on first use and changes the same object on later
  // calls, so a test can switch the part off again by calling with aktiv 0.
  CKalmLueftungStrang* DiagrammLuefter(int aktiv, int id) {
    if (v_->m_Diagramm.pLuStrang == nullptr) v_->m_Diagramm.pLuStrang = new CKalmLueftungStrang(v_);
    v_->m_Diagramm.pLuStrang->Aktiv = aktiv;
    v_->m_Diagramm.pLuStrang->LuErzeugerId = id;
    return v_->m_Diagramm.pLuStrang;
  }
  CString Anlagentext() { return Aus([](CKalmVariante& v, CString& o) { v.GetLueftungsanlageText(o); }); }
};

// Expected is the sum of count · share · n over the active lines, with n 0.55 for exhaust air and
// 0.6 otherwise, plus 0.6 for whatever is left of 1. The first two cases both give 0.275 + 0.3,
// once from an active second line and once from the rest.
TEST_F(AnlagenwerteTest, AirChangeOfTheLinesWithAnAirTightnessTest) {
  struct Fall {
    const char* name;
    int aktiv[2], id[2];
    double anteil[2];
    int anzahl;
    double n;
  } const faelle[] = {
      {"two lines: 0.5 · 0.55 + 0.5 · 0.6", {1, 1}, {kAbluftId, kWrgId}, {0.5, 0.5}, 1, 0.575},
      {"one line: 0.5 · 0.55 + the rest 0.5 · 0.6", {1, 0}, {kAbluftId, kWrgId}, {0.5, 0.5}, 1, 0.575},
      {"shares above 1 add no rest: 0.6 · 0.55 + 0.6 · 0.6", {1, 1}, {kAbluftId, kWrgId}, {0.6, 0.6}, 1, 0.69},
      {"count 2 fills the area: 2 · 0.5 · 0.55", {1, 0}, {kAbluftId, kWrgId}, {0.5, 0.5}, 2, 0.55},
      {"a unit not in the catalogue counts as none", {1, 1}, {999, 998}, {0.5, 0.5}, 1, 0.6},
      {"no active line", {0, 0}, {kAbluftId, kAbluftId}, {0.5, 0.5}, 1, 0.6},
  };
  // The lines count only in this state; with 0 or 2 the air change is a fixed 0.7 or 1.0.
  v_->m_nDichtheit = 1;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Luefter(0, f.aktiv[0], f.id[0], f.anteil[0], f.anzahl);
    Luefter(1, f.aktiv[1], f.id[1], f.anteil[1]);
    EXPECT_NEAR(v_->GetLuftwechsel(), f.n, 1e-12);
  }
}

TEST_F(AnlagenwerteTest, AirChangeByAirTightnessAndDiagram) {
  // An active exhaust-air line with the full share would give 0.55. The cases that expect another
  // value therefore show that the line is not consulted there.
  Luefter(0, 1, kAbluftId, 1.0);
  struct Fall {
    const char* name;
    int dichtheit, verfahren;
    int diagramm;  // -1 none, else the part's unit id (0 inactive)
    double n;
  } const faelle[] = {
      {"untested: 0.7 whatever the installation", 0, 2, -1, 0.7},
      {"obvious leaks: 1.0", 2, 2, -1, 1.0},
      {"tested, diagram with an exhaust-air system", 1, 3, kAbluftId, 0.55},
      {"tested, diagram with another unit", 1, 3, kWrgId, 0.6},
      {"tested, diagram without a ventilation part", 1, 3, -1, 0.6},
      {"tested, diagram part inactive", 1, 3, 0, 0.6},
      {"tested, no installation method", 1, 0, -1, 1.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    v_->m_nDichtheit = f.dichtheit;
    v_->enAnlagenVerfahren = f.verfahren;
    // Each case starts without a part. The pointer must also be reset, or DiagrammLuefter would
    // write into the deleted object.
    delete v_->m_Diagramm.pLuStrang;
    v_->m_Diagramm.pLuStrang = nullptr;
    // The inactive part keeps the exhaust-air id, so the 0.6 expected for it comes from the Aktiv
    // flag and not from a different unit.
    if (f.diagramm >= 0) DiagrammLuefter(f.diagramm != 0 ? 1 : 0, f.diagramm != 0 ? f.diagramm : kAbluftId);
    EXPECT_NEAR(v_->GetLuftwechsel(), f.n, 1e-12);
  }
}

// An exhaust-air id with the full share gives 0.6 instead of 0.55 once the list is empty: an id
// that finds no unit is treated like no installation.
TEST_F(AnlagenwerteTest, WithoutTheCatalogueEveryUnitIsUnknown) {
  RaeumeEinheiten();
  v_->m_nDichtheit = 1;
  Luefter(0, 1, kAbluftId, 1.0);
  EXPECT_NEAR(v_->GetLuftwechsel(), 0.6, 1e-12);
  EXPECT_EQ(Anlagentext(), CString(L"Keine Lüftungsanlage"));
}

// Runs on the plain EnergieTest, whose setup does not swap the units, and therefore sees the
// loaded catalogue.
TEST_F(EnergieTest, AirChangeAndTextWithTheVentilationCatalogue) {
  myExtensionModule.LoadKataloge();
  const CluErzeuger* abluft = nullptr;
  // Takes the first exhaust-air unit whatever its id, so the test does not depend on the
  // catalogue's numbering.
  for (INT_PTR i = 0; i < g_LuErzeuger.GetSize() && abluft == nullptr; ++i) {
    if (g_LuErzeuger[i]->Art == CluErzeuger::kAbluft) abluft = g_LuErzeuger[i];
  }
  ASSERT_NE(abluft, nullptr);
  v_->m_nDichtheit = 1;
  Lu().Aktiv = 1;
  Lu().Anteil = 1.0;
  Lu().LuErzeugerId = abluft->Id;
  EXPECT_NEAR(v_->GetLuftwechsel(), 0.55, 1e-12);
  CString text;
  v_->GetLueftungsanlageText(text);
  EXPECT_EQ(text, abluft->Name);
  EXPECT_FALSE(text.IsEmpty());
}

// Active lines contribute share times their own air change: 0.5 · 0.4 = 0.2. The inactive line
// would add 1.5 if it were counted.
TEST_F(AnlagenwerteTest, AirChangeOfTheVentilationSystem) {
  Luefter(0, 1, kWrgId, 0.5);
  Lu(0).Luftwechsel = 0.4;
  Luefter(1, 0, kWrgId, 0.5);
  Lu(1).Luftwechsel = 3.0;  // inactive
  EXPECT_NEAR(v_->GetAnlagenLuftwechsel(), 0.2, 1e-12);
  // Method 3 reads the diagram instead of the lines. The lines keep their values, yet the result
  // is 0 until the diagram gets a part, and then that part's 0.7 without any weighting by share.
  v_->enAnlagenVerfahren = 3;
  EXPECT_EQ(v_->GetAnlagenLuftwechsel(), 0.0);
  DiagrammLuefter(1, kWrgId)->Luftwechsel = 0.7;
  EXPECT_EQ(v_->GetAnlagenLuftwechsel(), 0.7);
}

// The text is the name of the unit on an active line, here the second one, since the first is
// switched off.
TEST_F(AnlagenwerteTest, VentilationSystemText) {
  Luefter(0, 0, kAbluftId, 0.5);
  Luefter(1, 1, kWrgId, 0.5);
  EXPECT_EQ(Anlagentext(), CString(L"Zentralgerät mit WRG"));
  Lu(1).Aktiv = 0;
  EXPECT_EQ(Anlagentext(), CString(L"Keine Lüftungsanlage"));
  v_->enAnlagenVerfahren = 3;
  DiagrammLuefter(1, kAbluftId);
  EXPECT_EQ(Anlagentext(), CString(L"Abluftanlage"));
  DiagrammLuefter(0, kAbluftId);
  EXPECT_EQ(Anlagentext(), CString(L"Keine Lüftungsanlage"));
  // Certificate kind 1 takes the text from the print data, even though method 3 and an inactive
  // diagram part are still set.
  v_->enAusweisArt = 1;
  v_->m_Druckdaten.Lueftungsanlage = L"Wohnungslüftung";
  EXPECT_EQ(Anlagentext(), CString(L"Wohnungslüftung"));
}

TEST_F(AnlagenwerteTest, DiagramPowerAndStorageVolume) {
  // A_N 100 m²: 100^0.7 = 25.11886, 100^0.9 = 63.09573.
  const double P = 0.42 * 25.118864315;                  // 10.54992 kW
  const double V = 6.0 * 25.118864315;                   // 150.71319 l
  const double V_solar = V + 2.0 * 63.095734448;         // 276.90466 l
  // An input counts as entered only when it is clearly above zero: 1e-11 is still treated as
  // absent and gives the computed value, while 12.0 replaces it.
  struct Fall {
    double eingabe;
    bool hat;
  } const faelle[] = {{-1.0, false}, {0.0, false}, {1e-11, false}, {12.0, true}};
  CKalmEpDiagramm ohneSolar;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.eingabe);
    v_->SetDiagrammHeizleistung(f.eingabe);
    v_->SetDiagrammSpeichervolumen(f.eingabe);
    EXPECT_EQ(v_->HatDiagrammHeizleistung(), f.hat);
    EXPECT_EQ(v_->HatDiagrammSpeichervolumen(), f.hat);
    EXPECT_NEAR(v_->GetDiagrammHeizleistung(), f.hat ? f.eingabe : P, 1e-5);
    EXPECT_NEAR(v_->GetDiagrammSpeichervolumen(nullptr), f.hat ? f.eingabe : V, 1e-5);
    EXPECT_NEAR(v_->GetDiagrammSpeichervolumen(&ohneSolar), f.hat ? f.eingabe : V, 1e-5);
  }
  // Takes back the 12.0 left by the last case, which would otherwise win over the formula and hide
  // the solar share.
  v_->SetDiagrammHeizleistung(-1.0);
  v_->SetDiagrammSpeichervolumen(-1.0);
  CKalmEpDiagramm solar;
  solar.pTwStrang = new CKalmTrinkwasserStrang(v_);
  // A nonzero id marks a solar system and adds 2 · A_N^0.9, about 126.19 l; with id 0 the volume
  // falls back to V.
  solar.pTwStrang->Solaranlage.Id = 1;
  EXPECT_NEAR(v_->GetDiagrammSpeichervolumen(&solar), V_solar, 1e-5);
  solar.pTwStrang->Solaranlage.Id = 0;
  EXPECT_NEAR(v_->GetDiagrammSpeichervolumen(&solar), V, 1e-5);
  // No A_N: no volume, and no NaN from a power of a negative number.
  v_->m_dSeAN = -4.0;
  EXPECT_EQ(v_->GetDiagrammSpeichervolumen(&solar), 0.0);
  EXPECT_EQ(v_->GetDiagrammHeizleistung(), 0.0);
}

TEST_F(AnlagenwerteTest, MatchingCatalogueDiagram) {
  // Catalogue diagrams whose lines are copies of the variant's.
  auto neues = [this](int nummer) {
    auto* d = new CKalmEpDiagramm;
    d->Nummer = nummer;
    d->pHzStrang = new CKalmHeizungStrang(v_);
    d->pLuStrang = new CKalmLueftungStrang(v_);
    d->pTwStrang = new CKalmTrinkwasserStrang(v_);
    *d->pHzStrang = Hz();
    *d->pLuStrang = Lu();
    *d->pTwStrang = Tw();
    return d;
  };
  CKalmEpDiagramm* anders = neues(1);
  // One differing field is enough to rule a diagram out. This one is placed before the fitting
  // one, so the search has to go past it.
  anders->pHzStrang->WaermeuebergabeSystem = Hz().WaermeuebergabeSystem + 1;
  CKalmEpDiagramm* gleich = neues(2);
  v_->m_EpDiagramme.Add(nullptr);  // a missing entry is passed over
  v_->m_EpDiagramme.Add(anders);
  v_->m_EpDiagramme.Add(gleich);
  // Two ventilation lines (as this fixture has them): no diagram fits.
  EXPECT_EQ(v_->FindPassendesEpDiagramm(), nullptr);
  // Removes the second line that SetUp added; with a single line of each kind a match becomes
  // possible.
  ASSERT_TRUE(Lu(1).GetOwner()->RemoveChild(&Lu(1), true));
  ASSERT_EQ(v_->m_LuStraenge.GetSize(), 1);
  EXPECT_EQ(v_->FindPassendesEpDiagramm(), gleich);

  // Flips the flag whatever its value was, so the two lines are sure to differ in it.
  gleich->pLuStrang->Aktiv = Lu().Aktiv != 0 ? 0 : 1;
  EXPECT_EQ(v_->FindPassendesEpDiagramm(), nullptr);
  // Restored so that the last null below is due to the second heating line alone.
  gleich->pLuStrang->Aktiv = Lu().Aktiv;

  // Two heating lines: no diagram fits.
  Hz().GetOwner()->AddChild(nullptr);
  ASSERT_EQ(v_->m_HzStraenge.GetSize(), 2);
  EXPECT_EQ(v_->FindPassendesEpDiagramm(), nullptr);
}

// The call itself fills in the display name, so it has to run before the name is checked. An empty
// name becomes the number with two digits, 7 to "07"; a name already set is kept.
TEST_F(AnlagenwerteTest, CurrentDiagramIsNamedByItsNumber) {
  v_->m_Diagramm.Nummer = 7;
  v_->m_Diagramm.Anzeigename.Empty();
  EXPECT_EQ(v_->GetAktuellesDiagramm(), &v_->m_Diagramm);
  EXPECT_EQ(v_->m_Diagramm.Anzeigename, CString(L"07"));
  v_->m_Diagramm.Anzeigename = L"Brennwert";
  EXPECT_EQ(v_->GetAktuellesDiagramm()->Anzeigename, CString(L"Brennwert"));
}

// Text that gives no usable year falls back to 1900 for an existing installation and to 1995
// otherwise. Cut down to 32 bits, 99999999999 would become 1215752191, a positive number that
// could pass for input.
TEST_F(AnlagenwerteTest, InstallationYearThatIsNoNumberInRange) {
  struct Fall {
    const wchar_t* text;
    int bestand, jahr;
  } const faelle[] = {
      {L"abc", 1, 1900},
      {L"abc", 0, 1995},
      {L"99999999999", 1, 1900},  // beyond int: 0, not a wrapped number
      {L"-99999999999", 0, 1995},
      {L" 1987 ", 1, 1987},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.text).ToUtf8());
    v_->m_BaujahrAnlage = f.text;
    v_->m_nBestandsanlage = f.bestand;
    EXPECT_EQ(v_->GetBaujahrAnlage(), f.jahr);
  }
  // A number of 400 digits is infinite as a double.
  CString lang;
  for (int i = 0; i < 400; ++i) lang += L"9";
  v_->m_BaujahrAnlage = lang;
  v_->m_nBestandsanlage = 1;
  EXPECT_EQ(v_->GetBaujahrAnlage(), 1900);
}

// Kind 1 with building type 4 takes the year from the print data, the other cases of kinds 0 and 1
// take the installation's year, and kind 2 gives none. Blanks and tabs around the year are
// removed.
TEST_F(AnlagenwerteTest, GeneratorYearTextOfTheCertificate) {
  v_->m_BaujahrAnlage = L" 1987 ";
  v_->m_Druckdaten.Jahr2 = L"\t2003 ";
  struct Fall {
    int art, gebTyp;
    const wchar_t* text;
  } const faelle[] = {{0, 0, L"1987"}, {1, 0, L"1987"}, {1, 4, L"2003"}, {0, 4, L"1987"}, {2, 0, L""}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art * 10 + f.gebTyp);
    v_->enAusweisArt = f.art;
    htPrj()->setGebTyp(f.gebTyp);
    // Prefilled so that a call which leaves the output untouched fails, above all for kind 2,
    // where an empty text is expected.
    CString out = L"stale";
    v_->GetBaujahrWaermeerzeugerText(out);
    EXPECT_EQ(out, CString(f.text));
  }
}

// The stored kind is hidden, not erased: it reads as 0 while the building state is 0, and the 2 is
// back once the state is 1.
TEST_F(AnlagenwerteTest, ModernisationKindOfANewBuildingIsNone) {
  v_->SetModernisierungsart(2);
  v_->enGebaeudeZustand = 0;
  EXPECT_EQ(v_->GetModernisierungsart(), 0);
  v_->enGebaeudeZustand = 1;
  EXPECT_EQ(v_->GetModernisierungsart(), 2);
}

TEST(Monatstabellen, ReferenceClimates) {
  int tage = 0;
  for (int t : kalm::calc::kMonatsTage) tage += t;
  EXPECT_EQ(tage, 365);
  EXPECT_EQ(kalm::calc::kMonatsTage[1], 28);
  // DIN V 4108-6:2003-06, Tabelle D.5, and DIN V 18599-10:2011-12, Tabelle E.1.
  const double din4108[12] = {-1.3, 0.6, 4.1, 9.5, 12.9, 15.7, 18.0, 18.3, 14.4, 9.1, 4.7, 1.3};
  const double din18599[12] = {1.0, 1.9, 4.7, 9.2, 14.1, 16.7, 19.0, 18.6, 14.3, 9.5, 4.1, 0.9};
  // Rows are reached through AussentemperaturZeile, where 1 and 2 lead to the same temperatures.
  // Exact comparison works because both sides are plain constants and nothing is computed.
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(kalm::calc::kAussentemperatur[kalm::calc::AussentemperaturZeile(0)][m], din4108[m]) << m;
    EXPECT_EQ(kalm::calc::kAussentemperatur[kalm::calc::AussentemperaturZeile(1)][m], din18599[m]) << m;
    EXPECT_EQ(kalm::calc::kAussentemperatur[kalm::calc::AussentemperaturZeile(2)][m], din18599[m]) << m;
  }
}

class PhaseTest : public EnergieTest {
 protected:
  // The building carries the module's extension, as in the program, so the calculation
  // meets a certificate project (with its economy period) whatever ran before.
  void SetUp() override {
    // Comes before EnergieTest::SetUp, so that the extension is already defined when the base
    // fixture does its work.
    kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
    EnergieTest::SetUp();
  }
  void TearDown() override {
    // The flag sits on the process-wide module object and would otherwise stay active for the
    // tests that follow.
    myExtensionModule.m_ModulItem.setIsAktiv(0);
    EnergieTest::TearDown();
  }
};

TEST_F(PhaseTest, InactiveModuleCalculatesNothing) {
  myExtensionModule.m_ModulItem.setIsAktiv(0);
  // Sets the mark that the last check looks for; it survives only if the closing phase does
  // nothing.
  v_->NeedToCalc();
  for (enCalcPhase phase : {calcPhaseVorbereiten, calcPhaseBerechnen, calcPhaseAbschluss}) {
    EXPECT_TRUE(v_->phaseCalculate(phase));
  }
  EXPECT_EQ(v_->GetFehler(), 0);
  EXPECT_TRUE(Zeilen().empty());
  EXPECT_TRUE(v_->IsNeedToCalc());  // not even the closing phase ran the base
}

// The phases run in program order on one variant, and each step relies on the state the previous
// one left: preparing keeps the mark, calculating needs it, closing clears it.
TEST_F(PhaseTest, PhasesOfAnActiveModule) {
  myExtensionModule.m_ModulItem.setIsAktiv(1);
  v_->NeedToCalc();
  EXPECT_TRUE(v_->phaseCalculate(calcPhaseVorbereiten));
  EXPECT_TRUE(v_->IsNeedToCalc());
  EXPECT_TRUE(v_->phaseCalculate(static_cast<enCalcPhase>(2)));

  // The phase runs the driver: a new variant's quick entry (q_h 60, A_N 500) is calculated,
  // with the note that the reference building's q_h is missing.
  EXPECT_TRUE(v_->phaseCalculate(calcPhaseBerechnen));
  EXPECT_EQ(v_->GetFehler(), 0);
  EXPECT_DOUBLE_EQ(v_->GetQh(), 60.0);
  // Asserted, not merely expected, because the next line reads the first record.
  ASSERT_EQ(Zeilen().size(), 1u);
  EXPECT_EQ(Zeilen()[0].kind, kalm::host::OutputKind::Info);

  // The closing phase clears the host's state; then there is nothing to calculate.
  EXPECT_TRUE(v_->phaseCalculate(calcPhaseAbschluss));
  EXPECT_FALSE(v_->IsNeedToCalc());
  // Drops the note from the first calculation, so that the final check sees only what the second
  // call writes.
  kalm::host::ClearRecords();
  // With the mark cleared the phase returns false, but this is no error: the error code stays 0
  // and no record is written.
  EXPECT_FALSE(v_->phaseCalculate(calcPhaseBerechnen));
  EXPECT_EQ(v_->GetFehler(), 0);
  EXPECT_TRUE(Zeilen().empty());
}

}  // namespace
}  // namespace kalm::test
