// The product choice dialogs on small fixture catalogues, driven as a user would: groups and
// types picked, powers and volumes typed, OK and Cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "calc/strang_trinkwasser.h"
#include "frame/resource_guard.h"
#include "mfc/driver/driver.h"
#include "model/erzeuger.h"
#include "model/pritem.h"
#include "model/solaranlage.h"
#include "model/speicher.h"
#include "modul_fixture.h"
#include "pages/anlage/erzeuger_auswahl.h"
#include "pages/anlage/solar_auswahl.h"
#include "pages/anlage/speicher_auswahl.h"
#include "pages/anlage/thermostat_auswahl.h"

// googletest calls this for a CString in a failed comparison, so both sides print as quoted UTF-8
// text.
void PrintTo(const CString& s, std::ostream* os) { *os << '"' << s.ToUtf8() << '"'; }

namespace {

using kalm::pages::testing::BoxHausTest;

constexpr int kHersteller = 0x4142;  // "BA"

// Copies the rows in display order. The expected vectors below therefore check the filter and the
// sequence at once, and the copies can still be compared after the dialog's window is gone.
std::vector<CString> ListTexte(CListBox& list) {
  std::vector<CString> t;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString s;
    list.GetText(i, s);
    t.push_back(s);
  }
  return t;
}

std::vector<CString> ComboTexte(CComboBox& combo) {
  std::vector<CString> t;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString s;
    combo.GetLBText(i, s);
    t.push_back(s);
  }
  return t;
}

CString Titel(CWnd& w) {
  CString s;
  w.GetWindowText(s);
  return s;
}

// Runs the dialog modally under the module's resources with the user's actions.
template <class D>
INT_PTR Modal(D& dlg, std::function<void(D&, kalm::ui::Driver&)> user) {
  // The user's actions are registered before DoModal, which does not return until the dialog
  // closes. The lambda has to end the dialog itself, by EndDialog or by a click on OK. A failing
  // ASSERT inside it leaves the lambda, not the test, so the checks after Modal still run.
  kalm::ui::Script::Current().Dialog(dlg.GetRuntimeClass(), [&](CDialog& d) {
    kalm::ui::Driver driver(d);
    user(static_cast<D&>(d), driver);
  });
  // Has to exist before DoModal looks up the dialog template, and lives until DoModal has
  // returned.
  CModulResourceGuard guard;
  return dlg.DoModal();
}

// A type-4 boiler usable everywhere, for heating and hot water, radiators and floor heating.
CKalmErzeuger* Kessel(CKalmErzeugerGruppe& g, int id, const wchar_t* name, double kleinste, double nenn) {
  // The defaults pass the filters of the worked line, so a test can spoil one property through the
  // returned pointer and know which rule dropped the product. A power of -1 at both ends means the
  // product has no range.
  auto* e = new CKalmErzeuger();
  e->Id = id;
  e->Name = name;
  // The dialogs list type 4 as "Brennwertkessel".
  e->ErzeugerTyp = 4;
  e->BerechnungsTyp = 2;
  e->Eigenschaften = CKalmErzeuger::kRaumluftunabhaengig;
  // Two carrier bits, 1 and 2, so the carrier list has a second entry to pick.
  e->EnergietraegerMaske = 0x3;
  e->EinsatzMaske = 0xff;
  e->StrangMaske = 31;
  e->MaxVorlauftemperatur = 100.0;
  e->MinRuecklauftemperatur = 10.0;
  e->Nennleistung = nenn;
  e->NennleistungMin = kleinste;
  g.Produkte.Add(e);
  return e;
}

// Gives the generator tests two groups: an empty manufacturer group that each test fills for
// itself, and a DIN group with one product. The base SetUp must run first, because it supplies the
// variant that is selected and changed here.
class ErzeugerAuswahlTest : public BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    kalm::host::SelectElement(variante);
    // Lets messages queued by the selection run before the variant's fields are changed.
    kalm::ui::PumpMessages();
    variante->m_nBestandsanlage = 0;  // an installation from 1995: CalcHeizleistung
    gruppe = new CKalmErzeugerGruppe();
    gruppe->GruppenId = kHersteller;
    gruppe->Name = L"Hersteller A";
    gruppen.Add(gruppe);
    // The DIN product has no power range, so no power band can hide it.
    auto* din = new CKalmErzeugerGruppe();
    din->GruppenId = kGruppeDinProdukte;
    din->Name = L"nach DIN-Produktdaten";
    Kessel(*din, 1, L"DIN-Kessel", -1.0, -1.0);
    gruppen.Add(din);
  }

  // The line of the worked example: 20 kW own power, 3 % down, 50 % up, flow 70, return 50.
  void Beispiel(CErzeugerAuswahlDetail& dlg) {
    // Fills the dialog's input fields and must run before Modal. Tests that need another starting
    // state overwrite single fields afterwards.
    dlg.m_pGruppen = &gruppen;
    dlg.m_nGruppe = kHersteller;
    // -1 selects all types. With the type not fixed, the type list stays enabled.
    dlg.m_nTyp = -1;
    dlg.m_bTypFest = 0;
    dlg.m_dVorlauf = 70.0;
    dlg.m_dRuecklauf = 50.0;
    dlg.m_nVerwendung = 37;
    dlg.m_nUebergabe = 1;
    // Marks the 20 kW as the user's own value. With 0 here the dialog computes the power and
    // replaces the number below.
    dlg.m_bLeistungGesetzt = 1;
    dlg.m_dLeistung = 20.0;
    dlg.m_dAbweichungUnten = 3.0;
    dlg.m_dAbweichungOben = 50.0;
  }

  CKalmErzeugerGruppen gruppen;
  CKalmErzeugerGruppe* gruppe = nullptr;
};

// Each product differs from an accepted one in one respect. The limits give way by a tolerance
// between 1e-11 and 1e-9: an overshoot of 1e-11 still passes, one of 1e-9 does not.
TEST_F(ErzeugerAuswahlTest, EachSkipRuleJustInsideAndJustOutsideItsTolerance) {
  // Band: (1 - 0.03) x 20 = 19.4 to (1 + 0.5) x 20 = 30 kW.
  Kessel(*gruppe, 1, L"Bereich 19.4-30", 19.4, 30.0);
  // The whole range must lie inside the band, overlapping is not enough: 25 is below 30, but 18 is
  // below 19.4, so this one is dropped.
  Kessel(*gruppe, 2, L"Bereich 18-25", 18.0, 25.0);
  // Without a range there is nothing to compare with the band, and the product stays listed.
  Kessel(*gruppe, 3, L"ohne Bereich", -1.0, -1.0);
  Kessel(*gruppe, 4, L"unten knapp drin", 19.4 - 1e-11, 25.0);
  Kessel(*gruppe, 5, L"unten knapp drau\u00dfen", 19.4 - 1e-9, 25.0);
  Kessel(*gruppe, 6, L"oben knapp drin", 20.0, 30.0 + 1e-11);
  Kessel(*gruppe, 7, L"oben knapp drau\u00dfen", 20.0, 30.0 + 1e-9);
  // The product's highest flow temperature must reach the line's 70; 55 does not.
  Kessel(*gruppe, 8, L"Vorlauf 55", 20.0, 25.0)->MaxVorlauftemperatur = 55.0;
  Kessel(*gruppe, 9, L"Vorlauf knapp drin", 20.0, 25.0)->MaxVorlauftemperatur = 70.0 - 1e-11;
  Kessel(*gruppe, 10, L"Vorlauf knapp drau\u00dfen", 20.0, 25.0)->MaxVorlauftemperatur = 70.0 - 1e-9;
  // The return limit works the other way round: the product's lowest return temperature may not
  // lie above the line's 50.
  Kessel(*gruppe, 11, L"R\u00fccklauf knapp drin", 20.0, 25.0)->MinRuecklauftemperatur = 50.0 + 1e-11;
  Kessel(*gruppe, 12, L"R\u00fccklauf knapp drau\u00dfen", 20.0, 25.0)->MinRuecklauftemperatur = 50.0 + 1e-9;
  // Keeps bit 1 alone, which does not admit a line whose m_nUebergabe is 1.
  Kessel(*gruppe, 13, L"nur Fu\u00dfboden", 20.0, 25.0)->StrangMaske = 2;
  // Clearing bit 0 is enough to drop the product for this line's use, although the other seven
  // bits stay set.
  Kessel(*gruppe, 14, L"ohne Grundlast", 20.0, 25.0)->EinsatzMaske = 0xff & ~1;
  CKalmErzeuger* alt = Kessel(*gruppe, 15, L"andere Ausgabe", 20.0, 25.0);
  alt->Eigenschaften |= CKalmErzeuger::kNurRegelwerkMaske;
  // Sets the bits of the two other editions out of three. With enRegelwerk 1 this is ~2 & 7 = 5.
  // The mask counts because the flag above switches it on.
  alt->RegelwerkMaske = ~(1 << variante->enRegelwerk) & 7;

  CErzeugerAuswahlDetail dlg(0, nullptr);
  Beispiel(dlg);
  std::vector<CString> liste;
  CString titel, unten, oben;
  // Texts are copied into locals while the window exists, and compared once the dialog has closed.
  const INT_PTR r = Modal<CErzeugerAuswahlDetail>(dlg, [&](CErzeugerAuswahlDetail& d, kalm::ui::Driver&) {
    liste = ListTexte(d.m_lbProdukte);
    titel = Titel(d);
    unten = d.GetDlgItemTextW(5189);
    oben = d.GetDlgItemTextW(5190);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);
  // The title and the two labels round to whole kW, 19.4 to 19, while the filter keeps the exact
  // limit: a product starting just below 19.4 is dropped although it lies above 19.
  EXPECT_EQ(titel, CString(L"Erzeugerauswahl (19-30 kW)"));
  EXPECT_EQ(unten, CString(L"(19 kW)"));
  EXPECT_EQ(oben, CString(L"(30 kW)"));
  // The accepted products appear in the order in which they were added.
  const std::vector<CString> erwartet{L"Bereich 19.4-30",    L"ohne Bereich",       L"unten knapp drin",
                                      L"oben knapp drin",    L"Vorlauf knapp drin", L"R\u00fccklauf knapp drin"};
  EXPECT_EQ(liste, erwartet);
}

// The products are added in a different order from the one expected in the type list. The list is
// not in numeric order either: 0x800000 comes before 0x80000, and the entry for all types leads.
TEST_F(ErzeugerAuswahlTest, TypeListInTableOrderAndTheFreeListOfTheDinGroup) {
  Kessel(*gruppe, 1, L"Speicherheizung", -1, -1)->ErzeugerTyp = 0x80000;
  Kessel(*gruppe, 2, L"Durchlauferhitzer", -1, -1)->ErzeugerTyp = 0x800000;
  Kessel(*gruppe, 3, L"Brennwert", -1, -1);
  CErzeugerAuswahlDetail dlg(0, nullptr);
  Beispiel(dlg);
  std::vector<CString> typen, nachTyp, dinTypen;
  bool frei = false;
  Modal<CErzeugerAuswahlDetail>(dlg, [&](CErzeugerAuswahlDetail& d, kalm::ui::Driver& user) {
    typen = ComboTexte(d.m_cbTyp);
    frei = d.m_cbTyp.IsWindowEnabled();
    // Controls are addressed by id: 5026 is the group list, 5027 the type list, 5063 the product
    // list and 5044 the carrier list.
    ASSERT_TRUE(user.Pick(5027, CString(L"Elektro-Durchlauferhitzer")));
    nachTyp = ListTexte(d.m_lbProdukte);
    // The DIN product has type 4, yet its group offers nothing but the entry for all types.
    ASSERT_TRUE(user.Pick(5026, CString(L"nach DIN-Produktdaten")));
    dinTypen = ComboTexte(d.m_cbTyp);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_TRUE(frei);
  EXPECT_EQ(typen, (std::vector<CString>{L"Alle Erzeugertypen", L"Brennwertkessel", L"Elektro-Durchlauferhitzer",
                                         L"Elektro-Speicherheizung"}));
  EXPECT_EQ(nachTyp, std::vector<CString>{L"Durchlauferhitzer"});
  EXPECT_EQ(dinTypen, std::vector<CString>{L"Alle Erzeugertypen"});
}

TEST_F(ErzeugerAuswahlTest, ComputedPowerAndThePowerEditRule) {
  Kessel(*gruppe, 1, L"Kessel", -1, -1);
  CErzeugerAuswahlDetail dlg(0, nullptr);
  Beispiel(dlg);
  // Beispiel left 20 kW in the power field. The 14.0 expected below shows that the computed value
  // replaces it when the power is not the user's.
  dlg.m_bLeistungGesetzt = 0;
  // A = 150 m²: 0.42 x 150^0.7 = 0.42 x 33.362 = 14.012 kW, shown as 14.0.
  const double an = variante->GetAN(true);
  ASSERT_GT(an, 0.0);
  // The dialog scales the variant's area by this share, so dividing by A_N gives exactly the 150
  // m² of the worked figure whatever the size of the house. The assertion above protects the
  // division.
  dlg.m_dAnteil = 150.0 / an;
  CString gezeigt, nachKlein;
  // The starting values are the opposite of what is expected, or impossible, so a script that
  // never ran cannot pass.
  int flagKlein = -1, flagGross = -1;
  bool pfeilVorher = true, pfeilNachher = false;
  Modal<CErzeugerAuswahlDetail>(dlg, [&](CErzeugerAuswahlDetail& d, kalm::ui::Driver& user) {
    gezeigt = d.GetDlgItemTextW(5175);
    pfeilVorher = d.GetDlgItem(5178)->IsWindowEnabled();
    // 14.1 lies 0.088 above the unrounded 14.012 kW, too little to count as the user's own power.
    ASSERT_TRUE(user.Type(5175, CString(L"14.1")));  // within 0.1 kW: nothing
    // The typed text is judged when the focus leaves the edit, so a Leave or an Enter follows the
    // typing before the flag is read.
    user.Leave();
    flagKlein = d.m_bLeistungGesetzt;
    nachKlein = d.GetDlgItemTextW(5175);  // no load: the typed text stays
    ASSERT_TRUE(user.Type(5175, CString(L"25")));
    user.Key(VK_RETURN);  // Enter confirms the power and moves on; the dialog stays
    // At the moment of Enter the power was still the computed one and ">>" still disabled, so the
    // focus skips it. The button is enabled once the 25 kW have been accepted.
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), 5065) << "past the disabled >>";
    flagGross = d.m_bLeistungGesetzt;
    pfeilNachher = d.GetDlgItem(5178)->IsWindowEnabled();
    // ">>" gives the computed power back.
    ASSERT_TRUE(user.Click(5178));
    EXPECT_EQ(d.m_bLeistungGesetzt, 0);
    EXPECT_EQ(d.GetDlgItemTextW(5175), CString(L"14.0"));
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(gezeigt, CString(L"14.0"));
  EXPECT_FALSE(pfeilVorher);
  EXPECT_EQ(flagKlein, 0);
  EXPECT_EQ(nachKlein, CString(L"14.1"));
  EXPECT_EQ(flagGross, 1);
  EXPECT_TRUE(pfeilNachher);
}

// Starts from a computed 0 kW, whose band of 0.97 x 0 to 1.5 x 0 shrinks to a single point. Checks
// that a typed power replaces the zero, and that an edit too small to count leaves the list and
// the OK button as they were.
TEST_F(ErzeugerAuswahlTest, APowerTypedOverAShownZeroIsTheUsersOwn) {
  Kessel(*gruppe, 1, L"Kessel 12-14", 12.0, 14.0);
  CErzeugerAuswahlDetail dlg(0, nullptr);
  Beispiel(dlg);
  dlg.m_bLeistungGesetzt = 0;
  dlg.m_dLeistung = 0.0;
  // 0.42 x 0^0.7 is 0.
  dlg.m_dAnteil = 0.0;  // no area: 0 kW, never a NaN
  CString titelVorher;
  std::vector<CString> liste;
  Modal<CErzeugerAuswahlDetail>(dlg, [&](CErzeugerAuswahlDetail& d, kalm::ui::Driver& user) {
    EXPECT_EQ(d.GetDlgItemTextW(5175), CString(L"0.0"));
    titelVorher = Titel(d);
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled()) << "nothing fits 0 kW";
    ASSERT_TRUE(user.Type(5175, CString(L"0.05")));  // within 0.1 kW: no load follows
    user.Leave();
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled()) << "OK stays off over the empty list";
    // 12 differs from 0 by far more than 0.1, so the flag is set and the list is loaded anew. The
    // boiler fits because 12 is at least 11.64 and 14 is at most 18.
    ASSERT_TRUE(user.Type(5175, CString(L"12")));
    user.Leave();
    liste = ListTexte(d.m_lbProdukte);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(titelVorher, CString(L"Erzeugerauswahl (0-0 kW)"));
  EXPECT_EQ(dlg.m_bLeistungGesetzt, 1);
  EXPECT_DOUBLE_EQ(dlg.m_dLeistung, 12.0);
  EXPECT_EQ(liste, std::vector<CString>{L"Kessel 12-14"});  // 11.64 to 18 kW
}

// Walks through a whole choice, from a preset generator and carrier that do not fit the catalogue
// to the values the dialog object holds after OK.
TEST_F(ErzeugerAuswahlTest, AUserPicksTypesAPowerAProductAndACarrier) {
  Kessel(*gruppe, 1, L"Kessel A", 5.0, 15.0);
  CKalmErzeuger* b = Kessel(*gruppe, 2, L"Kessel B raumluftabh\u00e4ngig", 16.0, 24.0);
  // Removes the room-air flag that Kessel sets, so the box 5182 can filter this boiler out.
  b->Eigenschaften = 0;
  Kessel(*gruppe, 3, L"W\u00e4rmepumpe", -1, -1)->ErzeugerTyp = 256;
  // A preset generator that is not in the list gives way to the first listed product.
  CKalmErzeuger fremd;  // the line's generator is not in the group
  fremd.Id = 99;
  fremd.Name = L"fremd";
  CErzeugerAuswahlDetail dlg(0, nullptr);
  Beispiel(dlg);
  dlg.m_pErzeuger = &fremd;
  dlg.m_nEnergietraeger = 0x40000000;  // a carrier no product burns
  std::vector<CString> traeger;
  const INT_PTR r = Modal<CErzeugerAuswahlDetail>(dlg, [&](CErzeugerAuswahlDetail& d, kalm::ui::Driver& user) {
    // At 20 kW (19.4 to 30) only the heat pump without a range is listed: the first listed.
    EXPECT_EQ(d.m_pErzeuger, gruppe->Produkte[2]);
    EXPECT_FALSE(d.GetDlgItem(5182)->IsWindowEnabled()) << "all types: no room-air choice";
    ASSERT_TRUE(user.Pick(5027, CString(L"Brennwertkessel")));
    EXPECT_TRUE(d.GetDlgItem(5182)->IsWindowEnabled());
    // The band becomes 0.97 x 16 = 15.52 to 1.5 x 16 = 24. Boiler B with 16 to 24 just fits at the
    // top, boiler A starts at 5 and is dropped, and the heat pump is already excluded by the type.
    ASSERT_TRUE(user.Type(5175, CString(L"16")));
    user.Leave();
    EXPECT_EQ(Titel(d), CString(L"Erzeugerauswahl (16-24 kW)"));
    EXPECT_EQ(ListTexte(d.m_lbProdukte), std::vector<CString>{L"Kessel B raumluftabh\u00e4ngig"});
    // The first click demands independence from room air and empties the list, which also turns
    // off OK and the carrier list. The second click takes the demand back and boiler B returns.
    ASSERT_TRUE(user.Click(5182));
    EXPECT_EQ(d.m_lbProdukte.GetCount(), 0);
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_FALSE(d.m_cbEnergietraeger.IsWindowEnabled());
    ASSERT_TRUE(user.Click(5182));
    ASSERT_TRUE(user.Pick(5063, 0));
    traeger = ComboTexte(d.m_cbEnergietraeger);
    // The pick of index 1 below needs two carriers, one for each bit of the mask.
    ASSERT_GE(traeger.size(), 2u);
    ASSERT_TRUE(user.Pick(5044, 1));
    ASSERT_TRUE(user.Click(IDOK));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(dlg.m_pErzeuger, b);
  EXPECT_EQ(dlg.m_nTyp, 4);
  EXPECT_EQ(dlg.m_nGruppe, kHersteller);
  EXPECT_EQ(dlg.m_bLeistungGesetzt, 1);
  EXPECT_DOUBLE_EQ(dlg.m_dLeistung, 16.0);
  // The carriers whose flag lies in the mask 0x3, the second one picked.
  EXPECT_TRUE(dlg.m_nEnergietraeger == 1 || dlg.m_nEnergietraeger == 2) << dlg.m_nEnergietraeger;
  EXPECT_NE(dlg.m_nEnergietraeger, 0x40000000);
}

// A failed exchange must leave all fields as they were, so the untouched power is checked along
// with the deviation that was typed over.
TEST_F(ErzeugerAuswahlTest, ANonNumberFailsTheExchangeAndChangesNothing) {
  Kessel(*gruppe, 1, L"Kessel", -1, -1);
  CErzeugerAuswahlDetail dlg(0, nullptr);
  Beispiel(dlg);
  Modal<CErzeugerAuswahlDetail>(dlg, [&](CErzeugerAuswahlDetail& d, kalm::ui::Driver& user) {
    // The answer is scripted before the typing, because leaving the edit raises the message box
    // and waits for it to be closed.
    kalm::ui::Script::Current().Box(IDOK);  // the layer's message
    ASSERT_TRUE(user.Type(5066, CString(L"viel")));
    user.Leave();
    d.EndDialog(IDCANCEL);
  });
  EXPECT_DOUBLE_EQ(dlg.m_dAbweichungOben, 50.0);
  EXPECT_DOUBLE_EQ(dlg.m_dLeistung, 20.0);
}

// With an unknown group id nothing is selected, and the lists that depend on the group stay empty.
TEST_F(ErzeugerAuswahlTest, AGroupIdNoGroupHasLeavesTheListsEmpty) {
  Kessel(*gruppe, 1, L"Kessel", -1, -1);
  CErzeugerAuswahlDetail dlg(0, nullptr);
  Beispiel(dlg);
  dlg.m_nGruppe = 999;
  CKalmErzeuger linie;
  dlg.m_pErzeuger = &linie;
  Modal<CErzeugerAuswahlDetail>(dlg, [&](CErzeugerAuswahlDetail& d, kalm::ui::Driver&) {
    EXPECT_EQ(d.m_cbGruppe.GetCurSel(), -1) << "no group selected";
    EXPECT_EQ(d.m_cbTyp.GetCount(), 0);
    EXPECT_EQ(d.m_lbProdukte.GetCount(), 0);
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_FALSE(d.m_cbEnergietraeger.IsWindowEnabled());
    d.EndDialog(IDCANCEL);
  });
  // The preset generator is cleared when the lists are loaded, so it is gone even though the
  // dialog was cancelled.
  EXPECT_EQ(dlg.m_pErzeuger, nullptr);
}

// m_pGruppen is left unset. The dialog ends itself without any user action, so no script is
// registered and DoModal is called directly instead of through Modal.
TEST_F(ErzeugerAuswahlTest, WithoutACatalogueCancelAtOnce) {
  CErzeugerAuswahlDetail dlg(0, nullptr);
  CModulResourceGuard guard;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Storage ------------------------------------------------------------------------------

CKalmSpeicher* Speicher(CKalmSpeicherGruppe& g, int id, const wchar_t* name, int art, double volumen) {
  auto* s = new CKalmSpeicher();
  s->Id = id;
  s->Name = name;
  s->SpeicherArt = art;
  s->Volumen = volumen;
  g.Produkte.Add(s);
  return s;
}

class SpeicherAuswahlTest : public BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    variante->m_nBestandsanlage = 0;
    gruppe = new CKalmSpeicherGruppe();
    gruppe->GruppenId = kHersteller;
    // Longer than 40 characters, so the group list has to wrap it.
    gruppe->Name = L"Hersteller mit einem sehr langen Namen, der umbrochen werden muss";
    gruppen.Add(gruppe);
  }
  CKalmSpeicherGruppen gruppen;
  CKalmSpeicherGruppe* gruppe = nullptr;
};

// Of the five products, 190 l lies below the band, 300 l sits exactly on its upper limit and
// stays, the buffer has another kind, and the one without a volume stays. Kind 13 is not among the
// offered kinds.
TEST_F(SpeicherAuswahlTest, VolumeBandKindsAndAUserWhoTypesAndPicks) {
  Speicher(*gruppe, 1, L"S 190", 12, 190.0);
  Speicher(*gruppe, 2, L"S 300", 12, 300.0);
  Speicher(*gruppe, 3, L"P 250", 18, 250.0);
  Speicher(*gruppe, 4, L"S ohne Volumen", 12, -1.0);
  Speicher(*gruppe, 5, L"Solar 250", 13, 250.0);
  CKalmSpeicherAuswahl dlg(0, nullptr);
  dlg.m_pGruppen = &gruppen;
  dlg.m_nGruppe = kHersteller;
  dlg.m_nTyp = 12;
  dlg.m_bTypFest = 0;
  // These entries decide which kinds the type list offers, and in which order.
  dlg.m_aTypen.Add(12);
  dlg.m_aTypen.Add(18);
  dlg.m_bVolumenGesetzt = 1;
  dlg.m_dVolumen = 200.0;
  dlg.m_dAbweichungUnten = 3.0;
  dlg.m_dAbweichungOben = 50.0;
  std::vector<CString> gruppenTexte, typen, liste;
  CString titel;
  const INT_PTR r = Modal<CKalmSpeicherAuswahl>(dlg, [&](CKalmSpeicherAuswahl& d, kalm::ui::Driver& user) {
    gruppenTexte = ComboTexte(d.m_cbGruppe);
    typen = ComboTexte(d.m_cbTyp);
    titel = Titel(d);
    liste = ListTexte(d.m_lbProdukte);
    ASSERT_TRUE(user.Pick(5027, CString(L"Heizungs-Pufferspeicher")));
    EXPECT_EQ(d.m_lbProdukte.GetCount(), 1);
    // 250 l lies within 232.8 to 360, so the buffer stays listed and OK has a product to return.
    ASSERT_TRUE(user.Type(5176, CString(L"240")));
    user.Key(VK_RETURN);
    EXPECT_EQ(Titel(d), CString(L"Speicherauswahl (233-360 ltr.)"));  // 232.8 to 360
    ASSERT_TRUE(user.Click(IDOK));
  });
  EXPECT_EQ(r, IDOK);
  ASSERT_EQ(gruppenTexte.size(), 1u);
  EXPECT_NE(gruppenTexte[0].Find(L"\r\n"), -1) << "wrapped at 40";
  EXPECT_EQ(typen, (std::vector<CString>{L"Indirekt beheizte Speicher", L"Heizungs-Pufferspeicher"}));
  // 0.97 x 200 = 194, 1.5 x 200 = 300.
  EXPECT_EQ(titel, CString(L"Speicherauswahl (194-300 ltr.)"));
  ASSERT_EQ(liste.size(), 2u);
  // Searches for the name inside the row, so the row may hold further text.
  EXPECT_NE(liste[0].Find(L"S 300"), -1);
  EXPECT_NE(liste[1].Find(L"S ohne Volumen"), -1);
  EXPECT_EQ(dlg.m_nTyp, 18);
  EXPECT_EQ(dlg.m_pSpeicher, gruppe->Produkte[2]);
  EXPECT_EQ(dlg.m_bVolumenGesetzt, 1);
  EXPECT_DOUBLE_EQ(dlg.m_dVolumen, 240.0);
}

TEST_F(SpeicherAuswahlTest, BufferRuleAtAN150AndTheVolumeEditRule) {
  Speicher(*gruppe, 1, L"P", 18, -1.0);
  CKalmSpeicherAuswahl dlg(0, nullptr);
  dlg.m_pGruppen = &gruppen;
  dlg.m_nGruppe = kHersteller;
  // The volume is not marked as set, so this rule computes it from the variant's area.
  dlg.m_nVolumenRegel = 1;
  const double an = variante->GetAN(true);
  // Rule 1 at A_N: 4 x A_N^0.7; at 150 m² 4 x 33.362 = 133.45 l (checked by hand below).
  const double erwartet = 4.0 * std::pow(an, 0.7);
  EXPECT_NEAR(4.0 * std::pow(150.0, 0.7), 133.45, 0.01);
  double gezeigt = 0.0;
  Modal<CKalmSpeicherAuswahl>(dlg, [&](CKalmSpeicherAuswahl& d, kalm::ui::Driver& user) {
    gezeigt = d.m_dVolumen;
    EXPECT_FALSE(d.GetDlgItem(5178)->IsWindowEnabled());
    // Tabbing through keeps it computed (the loaded double comes back).
    ASSERT_TRUE(user.Focus(5176));
    user.Leave();
    EXPECT_EQ(d.m_bVolumenGesetzt, 0);
    ASSERT_TRUE(user.Type(5176, CString(L"100")));
    user.Leave();
    EXPECT_EQ(d.m_bVolumenGesetzt, 1);
    EXPECT_TRUE(d.GetDlgItem(5178)->IsWindowEnabled());
    ASSERT_TRUE(user.Click(5178));
    EXPECT_EQ(d.m_bVolumenGesetzt, 0);
    // ">>" must restore the unrounded volume. EXPECT_DOUBLE_EQ allows a few units in the last
    // place, so a figure rounded for display would fail.
    EXPECT_DOUBLE_EQ(d.m_dVolumen, erwartet);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_DOUBLE_EQ(gezeigt, erwartet) << "not rounded";
}

// The volume has a far narrower tolerance than the power's 0.1 kW: 1e-11 l more is still the shown
// value, 0.001 l more already makes it the user's own.
TEST_F(SpeicherAuswahlTest, AVolumeWithin1e10OfTheShownOneIsNoChange) {
  Speicher(*gruppe, 1, L"S", 12, -1.0);
  CKalmSpeicherAuswahl dlg(0, nullptr);
  dlg.m_pGruppen = &gruppen;
  dlg.m_nGruppe = kHersteller;
  dlg.m_dVolumen = 200.0;  // no rule: the volume stays as given
  Modal<CKalmSpeicherAuswahl>(dlg, [&](CKalmSpeicherAuswahl& d, kalm::ui::Driver& user) {
    ASSERT_TRUE(user.Type(5176, CString(L"200.00000000001")));
    user.Leave();
    EXPECT_EQ(d.m_bVolumenGesetzt, 0);
    ASSERT_TRUE(user.Type(5176, CString(L"200.001")));
    user.Leave();
    EXPECT_EQ(d.m_bVolumenGesetzt, 1);
    d.EndDialog(IDCANCEL);
  });
}

// Kind 0 differs from the chosen indirect kind. The entry must survive because the DIN group
// ignores the kind while the type is not fixed.
TEST_F(SpeicherAuswahlTest, TheDinNoStorageEntryStaysUnderAnyKindWhileTheListIsFree) {
  auto* din = new CKalmSpeicherGruppe();
  din->GruppenId = kGruppeDinProdukte;
  din->Name = L"nach DIN";
  Speicher(*din, 0, L"", 0, -1.0);
  Speicher(*din, 1, L"", 0, -1.0);
  gruppen.Add(din);
  CKalmSpeicherAuswahl dlg(0, nullptr);
  dlg.m_pGruppen = &gruppen;
  dlg.m_nGruppe = kGruppeDinProdukte;
  dlg.m_nTyp = CKalmSpeicher::kIndirekt;
  dlg.m_bTypFest = 0;
  dlg.m_bVolumenGesetzt = 1;
  dlg.m_dVolumen = 200.0;
  int kein = -1;
  std::vector<CString> typen;
  Modal<CKalmSpeicherAuswahl>(dlg, [&](CKalmSpeicherAuswahl& d, kalm::ui::Driver&) {
    typen = ComboTexte(d.m_cbTyp);
    for (int i = 0; i < d.m_lbProdukte.GetCount(); ++i) {
      // Each row carries its product as item data, so the entry is found by its id and not by its
      // text.
      if (static_cast<CKalmSpeicher*>(d.m_lbProdukte.GetItemDataPtr(i))->Id == 0) kein = i;
    }
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(typen, std::vector<CString>{L"Alle Speichertypen"}) << "free list on the DIN group";
  EXPECT_GE(kein, 0);
}

// Solar ------------------------------------------------------------------------------------

class SolarAuswahlTest : public BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    gruppe = new CKalmSolarGruppe();
    gruppe->GruppenId = kHersteller;
    gruppe->Name = L"Solar A";
    gruppen.Add(gruppe);
    for (int id : {1, 2}) {
      auto* s = new CKalmSolaranlage();
      s->Id = id;
      s->Name = id == 1 ? L"Flach" : L"R\u00f6hre";
      gruppe->Produkte.Add(s);
    }
    strang.Solaranlage.Id = 77;  // none of the group's
  }
  CKalmSolarGruppen gruppen;
  CKalmSolarGruppe* gruppe = nullptr;
  // The dialog writes the chosen collector straight into this object through m_pStrang, before OK
  // is pressed.
  CKalmTrinkwasserStrang strang;
};

TEST_F(SolarAuswahlTest, DefaultsShownAndOnlyChangedValuesBecomeTheUsers) {
  CKalmSolarAuswahl dlg(nullptr);
  dlg.m_pGruppen = &gruppen;
  dlg.m_pStrang = &strang;
  dlg.m_nGruppe = kHersteller;
  dlg.m_dKollektorflaeche = 15.0;
  // -1 marks the slope as not set, and the dialog shows its default of 30. The deviation uses -100
  // for the same purpose, because negative deviations are ordinary values there: its default is
  // -20.
  dlg.m_dNeigung = -1.0;
  dlg.m_dAbweichungSued = -100.0;
  const INT_PTR r = Modal<CKalmSolarAuswahl>(dlg, [&](CKalmSolarAuswahl& d, kalm::ui::Driver& user) {
    EXPECT_EQ(strang.Solaranlage.Id, 1) << "none matched: the first is copied into the line";
    EXPECT_EQ(d.GetDlgItemTextW(5174), CString(L"15.0"));
    EXPECT_TRUE(d.GetDlgItem(5178)->IsWindowEnabled());
    EXPECT_EQ(d.GetDlgItemTextW(5065), CString(L"30.0"));
    EXPECT_FALSE(d.GetDlgItem(5179)->IsWindowEnabled());
    EXPECT_EQ(d.GetDlgItemTextW(5066), CString(L"-20.0"));
    // Typing the default must keep the marker, otherwise the value would become the user's own
    // without having changed.
    ASSERT_TRUE(user.Type(5065, CString(L"30")));
    user.Leave();
    EXPECT_DOUBLE_EQ(d.m_dNeigung, -1.0) << "typed equal to the default";
    ASSERT_TRUE(user.Type(5065, CString(L"45")));
    user.Leave();
    EXPECT_DOUBLE_EQ(d.m_dNeigung, 45.0);
    EXPECT_TRUE(d.GetDlgItem(5179)->IsWindowEnabled());
    ASSERT_TRUE(user.Type(5066, CString(L"10")));
    user.Leave();
    EXPECT_DOUBLE_EQ(d.m_dAbweichungSued, 10.0);
    // Restores the marker -100 and not the number -20, so the value counts as unset again while
    // the edit shows the default.
    ASSERT_TRUE(user.Click(5180));
    EXPECT_DOUBLE_EQ(d.m_dAbweichungSued, -100.0);
    EXPECT_EQ(d.GetDlgItemTextW(5066), CString(L"-20.0"));
    ASSERT_TRUE(user.Pick(5063, 1));
    EXPECT_EQ(strang.Solaranlage.Id, 2) << "a pick changes the line at once";
    ASSERT_TRUE(user.Click(IDOK));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_dKollektorflaeche, 15.0);
  EXPECT_DOUBLE_EQ(dlg.m_dNeigung, 45.0);
  EXPECT_DOUBLE_EQ(dlg.m_dAbweichungSued, -100.0);
  EXPECT_EQ(dlg.m_nGruppe, kHersteller);
}

// m_dKollektorflaeche starts at -1, which means the area is computed from the line.
TEST_F(SolarAuswahlTest, TheComputedAreaTypedAgainStaysComputed) {
  CKalmSolarAuswahl dlg(nullptr);
  dlg.m_pGruppen = &gruppen;
  dlg.m_pStrang = &strang;
  dlg.m_nGruppe = kHersteller;
  Modal<CKalmSolarAuswahl>(dlg, [&](CKalmSolarAuswahl& d, kalm::ui::Driver& user) {
    CString berechnet;
    // Rounds half up to one decimal, as the edit shows it: 12.34 becomes floor(123.9) / 10 = 12.3.
    // Typing this rounded text must count as no change, although it can differ slightly from the
    // exact area.
    berechnet.Format(L"%.1f", std::floor(strang.CalcKollektorflaeche() * 10.0 + 0.5) / 10.0);
    EXPECT_EQ(d.GetDlgItemTextW(5174), berechnet);
    EXPECT_FALSE(d.GetDlgItem(5178)->IsWindowEnabled());
    ASSERT_TRUE(user.Type(5174, berechnet));
    user.Leave();
    EXPECT_DOUBLE_EQ(d.m_dKollektorflaeche, -1.0);
    ASSERT_TRUE(user.Type(5174, CString(L"15")));
    user.Leave();
    EXPECT_DOUBLE_EQ(d.m_dKollektorflaeche, 15.0);
    EXPECT_TRUE(d.GetDlgItem(5178)->IsWindowEnabled());
    ASSERT_TRUE(user.Click(5178));
    EXPECT_DOUBLE_EQ(d.m_dKollektorflaeche, -1.0);
    d.EndDialog(IDCANCEL);
  });
}

TEST_F(SolarAuswahlTest, AnOutOfRangeValueKeepsTheDialogOpenAndChangesNothing) {
  CKalmSolarAuswahl dlg(nullptr);
  dlg.m_pGruppen = &gruppen;
  dlg.m_pStrang = &strang;
  dlg.m_nGruppe = kHersteller;
  dlg.m_dNeigung = 20.0;
  Modal<CKalmSolarAuswahl>(dlg, [&](CKalmSolarAuswahl& d, kalm::ui::Driver& user) {
    kalm::ui::Script::Current().Box(IDOK);  // the range message
    ASSERT_TRUE(user.Type(5065, CString(L"95")));
    // The command is sent directly while the focus is still in the edit, so the range check runs
    // as part of OK. It refuses 95, the window stays, and the slope keeps its 20.
    d.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(d.GetSafeHwnd() != nullptr);
    EXPECT_DOUBLE_EQ(d.m_dNeigung, 20.0);
    d.EndDialog(IDCANCEL);
  });
  EXPECT_DOUBLE_EQ(dlg.m_dNeigung, 20.0);
}

// Thermostat valves ------------------------------------------------------------------------

class ThermostatAuswahlTest : public BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    // The last valve is remembered statically across dialogs, so without the reset a choice made
    // in one test would carry over into the next.
    CThermostatVentilAuswahl::ResetLetztesVentil();
    din = Gruppe(0, L"nach DIN");
    Ventil(*din, 1, L"DIN 1 K", 1.0, 1);
    Ventil(*din, 2, L"DIN 2 K", 2.0, 2);
    // A valve without heads, used to show that OK needs a head as well as a valve.
    Ventil(*din, 3, L"DIN 2 K ohne K\u00f6pfe", 2.0, 0);
    auto* h = Gruppe(kHersteller, L"Hersteller");
    // Deviates by 1e-11 and still has to count as a 2 K valve.
    Ventil(*h, 1, L"H 2 K", 2.0 + 1e-11, 3);
  }
  CKalmPrItem* Gruppe(int id, const wchar_t* name) {
    auto* g = new CKalmPrItem();
    g->Id = id;
    g->Name = name;
    gruppen.Add(g);
    return g;
  }
  static void Ventil(CKalmPrItem& g, int id, const wchar_t* name, double xp, int koepfe) {
    auto* v = new CKalmThermostatVentil();
    v->Id = id;
    v->Name = name;
    v->Xp = xp;
    // Head ids start again at 1 for each valve, so the valve's name is put into the head's name to
    // tell the heads apart. With koepfe 0 no head is added.
    for (int k = 1; k <= koepfe; ++k) {
      auto* kopf = new CKalmThermostatKopf();
      kopf->Id = k;
      kopf->Name.Format(L"%s Kopf %d", name, k);
      v->Kinder.Add(kopf);
    }
    g.Kinder.Add(v);
  }
  CKalmPrItemListe gruppen;
  CKalmPrItem* din = nullptr;
};

TEST_F(ThermostatAuswahlTest, TheLinesBandValvesHeadsFollowAndOkNeedsBoth) {
  CKalmThermostatVentil fremd;  // the line's valve, in no group
  // Because no group contains this valve, the dialog falls back to the first valve of the band and
  // that valve's first head.
  fremd.Id = 50;
  CThermostatVentilAuswahl dlg(nullptr);
  dlg.m_pGruppen = &gruppen;
  dlg.m_nProportionalbereich = 2;
  dlg.m_nGruppe = 0;
  dlg.m_pVentil = &fremd;
  const INT_PTR r = Modal<CThermostatVentilAuswahl>(dlg, [&](CThermostatVentilAuswahl& d, kalm::ui::Driver& user) {
    EXPECT_EQ(ListTexte(d.m_lbVentile), (std::vector<CString>{L"DIN 2 K", L"DIN 2 K ohne K\u00f6pfe"}));
    EXPECT_EQ(ListTexte(d.m_lbKoepfe), (std::vector<CString>{L"DIN 2 K Kopf 1", L"DIN 2 K Kopf 2"}));
    EXPECT_EQ(d.m_pKopf, d.m_pVentil->Kinder[0]);
    ASSERT_TRUE(user.Pick(5063, 1));
    EXPECT_EQ(d.m_lbKoepfe.GetCount(), 0);
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled()) << "a valve without heads";
    // Changing the group replaces the valve, and the head list must be refilled from the new valve
    // without a click on it. OK becomes available again.
    ASSERT_TRUE(user.Pick(5026, CString(L"Hersteller")));
    EXPECT_EQ(ListTexte(d.m_lbVentile), std::vector<CString>{L"H 2 K"});
    EXPECT_EQ(d.m_lbKoepfe.GetCount(), 3) << "the heads follow the changed valve";
    ASSERT_TRUE(user.Pick(5064, 2));
    ASSERT_TRUE(user.Click(IDOK));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(dlg.m_nGruppe, kHersteller);
  ASSERT_NE(dlg.m_pVentil, nullptr);
  EXPECT_EQ(dlg.m_pVentil->Name, CString(L"H 2 K"));
  ASSERT_NE(dlg.m_pKopf, nullptr);
  EXPECT_EQ(dlg.m_pKopf->Name, CString(L"H 2 K Kopf 3"));
  // OK also stores the chosen valve as the remembered one.
  EXPECT_EQ(CThermostatVentilAuswahl::LetztesVentil(), dlg.m_pVentil);
}

TEST_F(ThermostatAuswahlTest, AValveOutsideTheGroupGetsTheFirstValveAndHeadAlsoWhenRemembered) {
  // There is no reset between the runs. In the second run the valve chosen by default equals the
  // remembered one, and the head list must be filled even so.
  for (int lauf = 0; lauf < 2; ++lauf) {  // the second run finds the remembered valve
    CKalmThermostatVentil fremd;
    fremd.Id = 50;
    CThermostatVentilAuswahl dlg(nullptr);
    dlg.m_pGruppen = &gruppen;
    dlg.m_nProportionalbereich = 1;
    dlg.m_pVentil = &fremd;
    Modal<CThermostatVentilAuswahl>(dlg, [&](CThermostatVentilAuswahl& d, kalm::ui::Driver&) {
      EXPECT_EQ(ListTexte(d.m_lbVentile), std::vector<CString>{L"DIN 1 K"}) << lauf;
      EXPECT_EQ(ListTexte(d.m_lbKoepfe), std::vector<CString>{L"DIN 1 K Kopf 1"}) << lauf;
      EXPECT_TRUE(d.GetDlgItem(IDOK)->IsWindowEnabled()) << lauf;
      d.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.m_pVentil, din->Kinder[0]);
  }
}

// The manufacturer's single valve belongs to the 2 K band, so band 1 leaves the list empty, and
// both the valve and the head end as null.
TEST_F(ThermostatAuswahlTest, AGroupWithoutAValveOfTheBandDisablesOk) {
  CThermostatVentilAuswahl dlg(nullptr);
  dlg.m_pGruppen = &gruppen;
  dlg.m_nProportionalbereich = 1;
  dlg.m_nGruppe = kHersteller;
  Modal<CThermostatVentilAuswahl>(dlg, [&](CThermostatVentilAuswahl& d, kalm::ui::Driver&) {
    EXPECT_EQ(d.m_lbVentile.GetCount(), 0);
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    d.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dlg.m_pVentil, nullptr);
  EXPECT_EQ(dlg.m_pKopf, nullptr);
}

}  // namespace
