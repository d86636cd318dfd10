// The installation selection page on the box house: the filter rule, button states by
// position, the hot-spot hits, the sort and what it keeps, the picture name check, a diagram
// without its hot-water line, the messages, and a user's way through the page.
#include <gtest/gtest.h>

#include <vector>

#include "QHTBase.h"
#include "afxwin.h"
#include "calc/strang_beziehungen.h"
#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "catalogues/containers.h"
#include "catalogues/ep_diagramm.h"
#include "frame/anlage_ordner.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/hostui.h"
#include "mfc/driver/driver.h"
#include "mfc/input.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "model/erzeuger.h"
#include "pages/anlage/erzeuger_auswahl.h"
#include "pages/diagramme_produkte_page.h"
#include "pages/seiten_rahmen.h"
#include "pages/wnd_frm.h"
#include "modul_fixture.h"

namespace {

using kalm::pages::testing::MessageTexts;

constexpr int kAlt = 0x80000, kNeu = 0x100000, kNeuAlt = 0x200000;
constexpr int kBrennwert = 2, kNiedertemperatur = 1, kWaermepumpe = 4;  // the flags of list 0's records

class DiagrammeProdukteTest : public kalm::pages::testing::BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    CKalmDiagrammeProduktePage::ResetForTests();
    ASSERT_GE(variante->m_EpDiagramme.GetSize(), 6);
    // Flags of our own: 0, 2 new condensing; 1 new low-temperature; 3 old condensing only;
    // 4, 5 heat pumps for new and old.
    const int flags[6] = {kNeu | kBrennwert, kNeu | kNiedertemperatur, kNeu | kBrennwert,
                          kAlt | kBrennwert, kNeuAlt | kWaermepumpe, kNeuAlt | kWaermepumpe};
    for (int i = 0; i < variante->m_EpDiagramme.GetSize(); ++i)
      variante->m_EpDiagramme.GetAt(i)->FilterFlags = i < 6 ? flags[i] : 0;
    for (int& f : variante->m_nDiagrammFilter) f = 0;
    variante->SelectEpDiagramm(0);
    variante->enAnlagenVerfahren = 3;
    variante->UpdateEingabeSeiten();
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"Anlagen-Auswahl")));
    page = dynamic_cast<CKalmDiagrammeProduktePage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  void TearDown() override {
    CKalmDiagrammeProduktePage::ResetForTests();
    BoxHausTest::TearDown();
  }
  bool Enabled(int id) const { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  bool Visible(int id) const { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }
  // Catalogue positions of the filtered list.
  std::vector<int> Liste() const {
    std::vector<int> out;
    for (int i = 0; i < page->m_Liste.GetSize(); ++i)
      for (int k = 0; k < variante->m_EpDiagramme.GetSize(); ++k)
        if (variante->m_EpDiagramme.GetAt(k) == page->m_Liste.GetAt(i)) out.push_back(k);
    return out;
  }
  int Nummer(int katalog) const { return variante->m_EpDiagramme.GetAt(katalog)->Nummer; }

  CKalmDiagrammeProduktePage* page = nullptr;
};

TEST_F(DiagrammeProdukteTest, FilterRuleByTagsAndExistingInstallation) {
  const struct {
    const char* name;
    bool alt;
    int filter0;  // selection of list 0 (1 condensing, 3 heat pump)
    std::vector<int> liste;
  } faelle[] = {
      {"new, no filter: NEU and NEUALT", false, 0, {0, 1, 2, 4, 5}},
      {"new, condensing", false, 1, {0, 2}},
      {"new, heat pump: NEUALT", false, 3, {4, 5}},
      {"old, no filter: ALT and NEUALT", true, 0, {3, 4, 5}},
      {"old, condensing", true, 1, {3}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    variante->m_nBestandsanlage = f.alt ? 1 : 0;
    variante->m_BaujahrAnlage = f.alt ? 1980.0 : 2005.0;
    ASSERT_EQ(variante->IsAltanlage(), f.alt);
    page->m_cbFilter[0].SetCurSel(f.filter0);
    page->Refilter();
    EXPECT_EQ(Liste(), f.liste);
  }
  // The lists: "kein Filter gesetzt" first, then list 0's four records in file order.
  EXPECT_EQ(page->m_cbFilter[0].GetCount(), 5);
  CString t;
  page->m_cbFilter[0].GetLBText(0, t);
  EXPECT_EQ(t, CString(L"kein Filter gesetzt"));
  page->m_cbFilter[0].GetLBText(1, t);
  EXPECT_EQ(t, CString(L"Brennwertkessel"));
}

// The stored filters are shown before the list is rebuilt, so the list follows them; one past
// its list selects nothing, counts as none and stays stored.
TEST_F(DiagrammeProdukteTest, StoredFiltersDecideTheRebuiltList) {
  variante->m_nDiagrammFilter[0] = 1;  // condensing
  variante->m_nDiagrammFilter[4] = 99;
  page->m_nAltanlage = -1;  // the next load rebuilds the list
  page->UpdateData(FALSE);
  EXPECT_EQ(Liste(), (std::vector<int>{0, 2}));
  EXPECT_EQ(page->m_cbFilter[4].GetCurSel(), -1);
  page->UpdateData(TRUE);
  EXPECT_EQ(variante->m_nDiagrammFilter[4], 99);
}

TEST_F(DiagrammeProdukteTest, ButtonStatesByPosition) {
  // Unfiltered new list {0, 1, 2, 4, 5}: position -1 (diagram 3), 0, middle, last.
  const struct {
    const char* name;
    int katalog;
    bool reset, erstes, naechstes, uebergabe;
  } faelle[] = {
      {"outside the list", 3, true, false, false, false},
      {"first", 0, false, false, true, true},
      {"middle", 2, false, true, true, true},
      {"last", 5, false, true, false, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    variante->SelectEpDiagramm(f.katalog);
    page->UpdateData(FALSE);
    EXPECT_EQ(Visible(5304), f.reset);
    EXPECT_EQ(Enabled(5086), f.erstes);
    EXPECT_EQ(Enabled(5087), f.erstes);
    EXPECT_EQ(Enabled(5088), f.naechstes);
    EXPECT_EQ(Enabled(5089), f.naechstes);
    EXPECT_EQ(Enabled(5114), f.uebergabe);
    for (int id : {5359, 5360, 5361}) EXPECT_EQ(Enabled(id), !f.reset) << id;
  }
  // The empty list: everything but "Zurücksetzen" off.
  variante->SelectEpDiagramm(0);
  page->m_cbFilter[0].SetCurSel(2);  // low-temperature and ...
  page->m_cbFilter[1].SetCurSel(1);  // ... a hot-water flag no diagram carries
  page->Refilter();
  page->UpdateData(FALSE);
  EXPECT_TRUE(page->m_Liste.GetSize() == 0);
  EXPECT_TRUE(Visible(5304));
  for (int id : {5086, 5087, 5088, 5089, 5114}) EXPECT_FALSE(Enabled(id)) << id;
}

TEST(DiagrammeProdukteHotspots, HitsOnAPictureOfTwiceTheGrid) {
  // 540 x 552 pixels: factor 2 both ways. Generator (10,10)-(100,100) -> (20,20)-(200,200);
  // storage (50,50)-(150,150) -> (100,100)-(300,300); solar (140,0)-(270,60) -> (280,0)-(540,120).
  const RECT erz{10, 10, 100, 100}, sp{50, 50, 150, 150}, sol{140, 0, 270, 60};
  const double fx = 540 / kalm::pages::kBildBreite, fy = 552 / kalm::pages::kBildHoehe;
  const struct {
    POINT p;
    int spot;
  } faelle[] = {
      {{19, 50}, kalm::pages::kKeiner},   {{20, 20}, kalm::pages::kErzeuger}, {{150, 150}, kalm::pages::kErzeuger},
      {{200, 150}, kalm::pages::kSpeicher}, {{290, 110}, kalm::pages::kSpeicher}, {{300, 110}, kalm::pages::kSolar},
      {{539, 119}, kalm::pages::kSolar},  {{539, 120}, kalm::pages::kKeiner},
  };
  for (const auto& f : faelle) {
    RECT r{};
    EXPECT_EQ(kalm::pages::TreffeHotspot(erz, sp, sol, fx, fy, f.p, &r), f.spot) << f.p.x << "," << f.p.y;
  }
  // Truncated: 3 x 1.5 = 4.5 -> 4.
  const RECT s = kalm::pages::SkaliereHotspot(RECT{3, 3, 5, 5}, 1.5, 1.5);
  EXPECT_EQ(s.left, 4);
  EXPECT_EQ(s.right, 7);
}

TEST_F(DiagrammeProdukteTest, HoverFrameGrownByTwoOverTheSpot) {
  CWnd* bild = page->GetDlgItem(5053);
  CRect aussen;
  bild->GetWindowRect(&aussen);
  page->ScreenToClient(&aussen);
  CKalmEpDiagramm* d = variante->GetAktuellesDiagramm();
  d->RectErzeuger = RECT{10, 10, 100, 100};
  page->UpdateData(FALSE);
  kalm::ui::Driver driver(*page);
  driver.MouseMove(CPoint(aussen.left + 1, aussen.top + 1));
  ASSERT_NE(page->m_pFrame, nullptr);
  EXPECT_FALSE(page->m_pFrame->IsWindowVisible());
  const double fx = CKalmDiagrammeProduktePage::s_dFaktorX, fy = CKalmDiagrammeProduktePage::s_dFaktorY;
  driver.MouseMove(CPoint(aussen.left + static_cast<int>(50 * fx), aussen.top + static_cast<int>(50 * fy)));
  EXPECT_TRUE(page->m_pFrame->IsWindowVisible());
  CRect rahmen;
  page->m_pFrame->GetWindowRect(&rahmen);
  EXPECT_EQ(rahmen.Width(), static_cast<int>(100 * fx) - static_cast<int>(10 * fx) + 4);
  // A click there opens the generator choice.
  int geoeffnet = 0;
  kalm::pages::GetProduktwahlDialoge().erzeuger = [&](kalm::pages::ErzeugerWahl&) {
    ++geoeffnet;
    return static_cast<INT_PTR>(IDCANCEL);
  };
  driver.MouseClick(CPoint(aussen.left + static_cast<int>(50 * fx), aussen.top + static_cast<int>(50 * fy)));
  EXPECT_EQ(geoeffnet, 1);
  EXPECT_FALSE(page->m_pFrame->IsWindowVisible());
}

TEST_F(DiagrammeProdukteTest, SortFallingRisingAndTheCurrentDiagramKept) {
  kalm::pages::ApplyVariantChanges(variante, kalm::pages::Invalidierung::Komplett);
  ASSERT_GT(variante->GetQh(), 0.0);
  // The current diagram carries a product the catalogue entry lacks.
  CKalmEpDiagramm* d = variante->GetAktuellesDiagramm();
  ASSERT_NE(d->pHzStrang, nullptr);
  const int nummer = d->Nummer;
  d->pHzStrang->GrundErzeugerGruppe = 4711;
  for (int modus : {1, 2}) {
    SCOPED_TRACE(modus);
    CKalmDiagrammeProduktePage::s_nSortierung = modus;
    page->Refilter();
    ASSERT_EQ(page->m_Liste.GetSize(), 5);
    for (int i = 1; i < page->m_Liste.GetSize(); ++i) {
      const double a = page->m_Liste.GetAt(i - 1)->Sortierwert, b = page->m_Liste.GetAt(i)->Sortierwert;
      if (modus == 1) EXPECT_GE(a, b);
      else EXPECT_LE(a, b);
    }
    // Condensing, low-temperature and heat-pump diagrams give different figures.
    EXPECT_NE(page->m_Liste.GetAt(0)->Sortierwert, page->m_Liste.GetAt(4)->Sortierwert);
    EXPECT_GT(page->m_Liste.GetAt(0)->Sortierwert, 0.0);
    EXPECT_EQ(variante->m_Diagramm.Nummer, nummer);
    ASSERT_NE(variante->m_Diagramm.pHzStrang, nullptr);
    EXPECT_EQ(variante->m_Diagramm.pHzStrang->GrundErzeugerGruppe, 4711);
  }
  // A project's diagram whose number the catalogue lacks stays current too.
  variante->m_Diagramm.Nummer = 999;
  page->Refilter();
  EXPECT_EQ(variante->m_Diagramm.Nummer, 999);
  EXPECT_EQ(variante->m_Diagramm.pHzStrang->GrundErzeugerGruppe, 4711);
}

TEST_F(DiagrammeProdukteTest, WithoutHeatDemandTheListKeepsCatalogueOrder) {
  // Before its first calculation the house has no q_h: no figure computed, catalogue order.
  ASSERT_FALSE(variante->GetQh() > 0.0);
  variante->m_EpDiagramme.GetAt(4)->Sortierwert = 9;
  for (int modus : {1, 2}) {
    CKalmDiagrammeProduktePage::s_nSortierung = modus;
    page->Refilter();
    EXPECT_EQ(Liste(), (std::vector<int>{0, 1, 2, 4, 5}));
    for (int i = 0; i < page->m_Liste.GetSize(); ++i) EXPECT_EQ(page->m_Liste.GetAt(i)->Sortierwert, 0.0);
  }
}

TEST_F(DiagrammeProdukteTest, PictureOnlyForAPlainFileName) {
  EXPECT_TRUE(page->BildPfad(L"..\\x").IsEmpty());
  EXPECT_TRUE(page->BildPfad(L"a/b").IsEmpty());
  EXPECT_TRUE(page->BildPfad(L"C:x").IsEmpty());
  EXPECT_TRUE(page->BildPfad(L"").IsEmpty());
  const CString p = page->BildPfad(L"Gas-Brennwertkessel");
  EXPECT_TRUE(p.Right(28) == CString(L"Kalmbmp\\Gas-Brennwertkessel.bmp").Right(28)) << p.ToUtf8();
  // The current diagram named "..\x": nothing loaded.
  variante->m_Diagramm.Anzeigename = L"..\\x";
  page->UpdateData(FALSE);
  EXPECT_TRUE(page->m_Bild.GetBytes().empty());
}

TEST_F(DiagrammeProdukteTest, ADiagramWithoutItsHotWaterLineShowsNoStorageOrSolar) {
  delete variante->m_Diagramm.pTwStrang;
  variante->m_Diagramm.pTwStrang = nullptr;
  page->UpdateData(FALSE);
  EXPECT_FALSE(Enabled(5193));
  EXPECT_FALSE(Enabled(5047));
  EXPECT_EQ(page->m_strBeschreibung.Find(L"Speicher:"), -1);
  EXPECT_EQ(page->m_strBeschreibung.Find(L"Solaranlage:"), -1);
  // Its hot spots open nothing.
  page->OnSpeicher();
  page->OnSolar();
  EXPECT_TRUE(kalm::ui::DialogRuns().empty());
}

TEST_F(DiagrammeProdukteTest, NothingMatchesThenResetReportsNoDiagrams) {
  const int nummer = variante->m_Diagramm.Nummer;
  kalm::ui::Driver driver(*page);
  kalm::ui::Script::Current().Box(IDOK);
  ASSERT_TRUE(driver.Pick(5026, 2));  // low-temperature: diagram 1 only
  kalm::ui::Script::Current().Box(IDOK);
  ASSERT_TRUE(driver.Pick(5027, 1));  // and a hot-water flag no diagram carries
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], CString(L"Die Filterkriterien f\u00fchren zu keiner g\u00fcltigen Anlage.\nDie aktuelle Anlage "
                                   L"wird beibhalten.\nBitte w\u00e4hlen Sie andere Filterkriterien."));
  EXPECT_EQ(variante->m_Diagramm.Nummer, Nummer(1));  // the first pick made diagram 1 current
  (void)nummer;
  ASSERT_TRUE(driver.Click(5304));
  ASSERT_EQ(MessageTexts().size(), 2u);
  EXPECT_EQ(MessageTexts()[1], CString(L"Es sind keine Anlagen vorhanden. Bitte pr\u00fcfen Sie die Filtereinstellungen."));
  EXPECT_EQ(variante->m_nDiagrammFilter[0], 2);
  EXPECT_EQ(variante->m_nDiagrammFilter[1], 1);
}

TEST_F(DiagrammeProdukteTest, NonResidentialStorageQuestionAnsweredNo) {
  htPrj()->setGebTyp(4);  // an office
  ASSERT_FALSE(variante->IsWohngebaeude());
  kalm::ui::Script::Current().Box(IDNO);
  page->OnSpeicher();
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0].Left(30), CString(L"Bei nicht-Wohngeb\u00e4uden wird der T").Left(30));
}

TEST_F(DiagrammeProdukteTest, SolarCancelRestoresTheLine) {
  CKalmTrinkwasserStrang* t = variante->m_Diagramm.pTwStrang;
  ASSERT_NE(t, nullptr);
  const int id = t->GetSolaranlage()->Id;
  kalm::pages::GetProduktwahlDialoge().solar = [](kalm::pages::SolarWahl& w) {
    w.pStrang->GetSolaranlage()->Id = 999;  // the dialog changed the line before Cancel
    return static_cast<INT_PTR>(IDCANCEL);
  };
  page->OnSolar();
  EXPECT_EQ(t->GetSolaranlage()->Id, id);
}

// A user on the box house: a filter, the next diagram, a generator chosen, Page Down on the
// last diagram, the hand-over into three heating lines.
TEST_F(DiagrammeProdukteTest, UserChoosesFiltersAGeneratorAndHandsOver) {
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Pick(5026, 1));  // condensing: {0, 2}
  EXPECT_EQ(Liste(), (std::vector<int>{0, 2}));
  ASSERT_TRUE(driver.Click(5088));
  EXPECT_EQ(variante->m_Diagramm.Nummer, Nummer(2));
  EXPECT_EQ(Text(5052), CString(L"Anlage Nr. ") + variante->m_EpDiagramme.GetAt(2)->Anzeigename);

  // The generator dialog picks a product and presses OK.
  CKalmErzeuger gewaehlt;
  gewaehlt.Assign(*variante->m_Diagramm.pHzStrang->GetGrundErzeuger());
  gewaehlt.Name = L"Testkessel";
  gewaehlt.ProduktKey = L"TEST-4711";
  kalm::pages::ErzeugerWahl gesehen;
  kalm::pages::GetProduktwahlDialoge().erzeuger = [&](kalm::pages::ErzeugerWahl& w) {
    gesehen = w;
    w.pErzeuger = &gewaehlt;
    w.bLeistungGesetzt = TRUE;
    w.dLeistung = 12.0;
    w.dAbweichungOben = 20.0;
    w.dAbweichungUnten = 10.0;
    return static_cast<INT_PTR>(IDOK);
  };
  kalm::host::ClearRecords();
  ASSERT_TRUE(driver.Click(5191));
  EXPECT_EQ(gesehen.bTypFest, 1);
  EXPECT_EQ(gesehen.nTyp, variante->m_EpDiagramme.GetAt(2)->ErzeugerTyp);
  EXPECT_EQ(gesehen.nVerwendung, 69);  // a new installation
  EXPECT_EQ(gesehen.nEnergietraeger, variante->m_EpDiagramme.GetAt(2)->pHzStrang->GrundEnergietraeger);
  EXPECT_DOUBLE_EQ(gesehen.dVorlauf, variante->m_EpDiagramme.GetAt(2)->pHzStrang->VorlaufTemperatur);
  EXPECT_EQ(variante->m_Diagramm.pHzStrang->GetGrundErzeuger()->Name, CString(L"Testkessel"));
  EXPECT_DOUBLE_EQ(variante->GetDiagrammHeizleistung(), 12.0);
  EXPECT_DOUBLE_EQ(variante->GetDiagrammErzeugerAbweichungOben(), 0.2);
  EXPECT_DOUBLE_EQ(variante->GetDiagrammErzeugerAbweichungUnten(), 0.1);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  EXPECT_TRUE(kalm::host::GetRecords().reportMask.Find(L"KalmQpNachweisReport.prx") >= 0) << "the proof report";
  // Spread to the catalogue: the entry of the same kind the diagram came from.
  EXPECT_EQ(variante->m_EpDiagramme.GetAt(2)->pHzStrang->GetGrundErzeuger()->Name, CString(L"Testkessel"));

  // Page Down on the last diagram: nothing.
  page->GetDlgItem(5026)->SetFocus();
  driver.Key(VK_NEXT);
  EXPECT_EQ(variante->m_Diagramm.Nummer, Nummer(2));

  // Three heating lines; the hand-over answered Yes leaves one, a copy of the diagram's.
  CKalmHeizungDaten* hd = GetHeizungDaten(variante);
  ASSERT_NE(hd, nullptr);
  while (hd->GetChildCount() < 3) hd->AddChild(new CKalmHeizungStrang(hd));
  ASSERT_EQ(variante->GetHeizungStrangAnzahl(), 3);
  kalm::host::ClearRecords();
  kalm::ui::Script::Current().Box(IDYES);
  ASSERT_TRUE(driver.Click(5114));
  ASSERT_EQ(hd->GetChildCount(), 1);
  EXPECT_EQ(variante->GetHeizungStrangAnzahl(), 1);
  CKalmHeizungStrang* hz = variante->GetHeizungStrang(0);
  EXPECT_EQ(hz->GetGrundErzeuger()->Name, CString(L"Testkessel"));
  EXPECT_EQ(hz->GetTwBeziehungen(false).GetTyp(), 2);
  EXPECT_EQ(hz->GetLuBeziehungen().GetTyp(), 3);
  EXPECT_EQ(variante->enAnlagenVerfahren, 2);
  ASSERT_FALSE(kalm::host::GetRecords().selections.empty());
  EXPECT_EQ(kalm::host::GetRecords().selections.back().moduleId, 32);
  EXPECT_EQ(kalm::host::GetRecords().selections.back().page, 7);
  EXPECT_GE(kalm::host::GetRecords().modifiedMarks, 1);
}

// The generator button opens the real dialog, filled from the line; the user picks a group
// and a product and presses OK: the heating line gets that product.
TEST_F(DiagrammeProdukteTest, GeneratorButtonOpensTheRealDialogAndOkGivesTheLineTheProduct) {
  CKalmEpDiagramm* d = variante->GetAktuellesDiagramm();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(d->pHzStrang, nullptr);
  // A catalogue of our own in place of the host's: one group with one boiler of the
  // diagram's kind that suits any line.
  CKalmErzeugerGruppen gruppen;
  auto* gruppe = new CKalmErzeugerGruppe();
  gruppe->GruppenId = 0x4142;
  gruppe->Name = L"Hersteller A";
  auto* kessel = new CKalmErzeuger();
  kessel->Assign(*d->pHzStrang->GetGrundErzeuger());
  kessel->Id = 7;
  kessel->Name = L"Kessel A7";
  kessel->ProduktKey = L"A-7";
  kessel->ErzeugerTyp = d->ErzeugerTyp;
  kessel->Eigenschaften = 0;
  kessel->EnergietraegerMaske = 0x3;
  kessel->EinsatzMaske = 0xff;
  kessel->StrangMaske = 0x7fffffff;
  kessel->MaxVorlauftemperatur = 120.0;
  kessel->MinRuecklauftemperatur = 0.0;
  kessel->Nennleistung = -1.0;
  kessel->NennleistungMin = -1.0;
  gruppe->Produkte.Add(kessel);
  gruppen.Add(gruppe);
  const auto echt = kalm::pages::GetProduktwahlDialoge().erzeuger;
  int geoeffnet = 0;
  kalm::pages::GetProduktwahlDialoge().erzeuger = [&](kalm::pages::ErzeugerWahl& w) {
    ++geoeffnet;
    w.pGruppen = &gruppen;
    return echt(w);
  };
  CString titel;
  std::vector<CString> produkte;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErzeugerAuswahlDetail), [&](CDialog& dlg) {
    auto& auswahl = static_cast<CErzeugerAuswahlDetail&>(dlg);
    dlg.GetWindowText(titel);
    kalm::ui::Driver user(dlg);
    // The kind is the diagram's and stays fixed.
    EXPECT_FALSE(auswahl.m_cbTyp.IsWindowEnabled());
    ASSERT_TRUE(user.Pick(5026, CString(L"Hersteller A")));
    for (int i = 0; i < auswahl.m_lbProdukte.GetCount(); ++i) {
      CString t;
      auswahl.m_lbProdukte.GetText(i, t);
      produkte.push_back(t);
    }
    ASSERT_TRUE(user.Pick(5063, 0));
    ASSERT_TRUE(user.Click(IDOK));
  });
  kalm::host::ClearRecords();
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5191));
  EXPECT_EQ(geoeffnet, 1);
  EXPECT_TRUE(titel.Find(L"Erzeugerauswahl") == 0) << titel.ToUtf8();
  EXPECT_EQ(produkte, std::vector<CString>{L"Kessel A7"});
  CKalmHeizungStrang* h = variante->m_Diagramm.pHzStrang;
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GrundErzeugerGruppe, 0x4142);
  EXPECT_EQ(h->GetGrundErzeuger()->Name, CString(L"Kessel A7"));
  EXPECT_EQ(h->GetGrundErzeuger()->ProduktKey, CString(L"A-7"));
  // A copy, not the catalogue's own object.
  EXPECT_NE(h->GetGrundErzeuger(), kessel);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
}

// Cancel in the real dialog leaves the line as it was.
TEST_F(DiagrammeProdukteTest, GeneratorDialogCancelledChangesNothing) {
  CKalmHeizungStrang* h = variante->m_Diagramm.pHzStrang;
  ASSERT_NE(h, nullptr);
  const CString name = h->GetGrundErzeuger()->Name;
  const int gruppe = h->GrundErzeugerGruppe;
  bool geoeffnet = false;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErzeugerAuswahlDetail), [&](CDialog& dlg) {
    geoeffnet = true;
    dlg.EndDialog(IDCANCEL);
  });
  kalm::host::ClearRecords();
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5191));
  EXPECT_EQ(h->GetGrundErzeuger()->Name, name);
  EXPECT_EQ(h->GrundErzeugerGruppe, gruppe);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
  EXPECT_TRUE(geoeffnet);
}

TEST_F(DiagrammeProdukteTest, HelpForThePageAndControls) {
  CHtHelpRecord record;
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 0, record), 1);
  EXPECT_EQ(record.m_strText, CString(L"Kalm.chm::html/start.htm"));
  EXPECT_EQ(kalm::host::RequestHelp(WM_HT_HELPTOPIC, 5026, record), 0);
  EXPECT_EQ(page->GetDlgItem(5026)->GetWindowContextHelpId(), (6027u << 16) + 5026u);
}

}  // namespace
