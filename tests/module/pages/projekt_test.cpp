// The project page on the box house: the scale it hands its window (markers with one
// variant, the comparison with two), the consumption label modes, the project report, and
// the three dialogs with the recalculation after OK only.
#include <gtest/gtest.h>

#include <vector>

#include "QHTBase.h"
#include "afxwin.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "host/hostui.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/ui.h"
#include "pages/energiekosten_dlg.h"
#include "pages/projekt_page.h"
#include "pages/waermeuebergang_dlg.h"
#include "pages/wirtschaft_dlg.h"
#include "print/energieausweis_gdi.h"
#include "modul_fixture.h"

namespace {

class ProjektPageTest : public kalm::pages::testing::BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    Oeffnen();
  }
  void Oeffnen() {
    kalm::host::SelectElement(GetProjektItem());
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(CString(L"GEG/Kalm-Projekt")));
    page = dynamic_cast<CKalmProjektPage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
  }
  const CEnergieausweisGDI& Skala() const {
    EXPECT_NE(page->m_pSkala, nullptr);
    return *page->m_pSkala;
  }
  static std::vector<CString> Links() { return kalm::host::GetRecords().reportLinks; }

  CKalmProjektPage* page = nullptr;
};

// The box house: Q_P / A_N is 107.5 kWh/(m²a) (its printed figure); one variant, so the scale
// shows the efficiency-house markers (mode 2) and the report the base line alone.
TEST_F(ProjektPageTest, OneVariantMarkersAndTheBaseLine) {
  page->UpdateData(FALSE);
  const CEnergieausweisGDI& s = Skala();
  EXPECT_EQ(s.GetDlgCtrlID(), 123);
  EXPECT_EQ(s.GetParent(), page->GetDlgItem(5248));
  EXPECT_EQ(s.GetModus(), 2);
  EXPECT_TRUE(s.IsFesteSkala());
  ASSERT_GT(s.GetVergleich().GetSize(), 0);
  for (INT_PTR i = 0; i < s.GetVergleich().GetSize(); ++i) {
    EXPECT_EQ(s.GetVergleich()[i].wert1, 0.0);
    EXPECT_TRUE(s.GetVergleich()[i].text1.Find(L"Effizienzhaus") >= 0) << s.GetVergleich()[i].text1.ToUtf8();
  }
  const float an = static_cast<float>(variante->GetAN(true));
  EXPECT_FLOAT_EQ(static_cast<float>(s.GetGebaeude().wert2), static_cast<float>(variante->m_dQP) / an);
  EXPECT_FLOAT_EQ(static_cast<float>(s.GetGebaeude().wert1),
                  static_cast<float>(variante->m_dQE + variante->m_dHilfsenergie) / an);
  EXPECT_NEAR(s.GetGebaeude().wert2, 107.5, 0.05);
  const std::vector<CString> links = Links();
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0], CString(L"GEG/Kalm-Projektvarianten und Prim\u00e4renergieangabe:"));
  EXPECT_EQ(links[1], CString());
  EXPECT_EQ(links[2], variante->Bezeichnung() + L" (Basis) \t 107.5 kWh/(m\u00b2a)");
  EXPECT_EQ(kalm::host::GetRecords().reportRechts, (std::vector<CString>{CString(), CString()}));
  EXPECT_TRUE(page->GetDlgItem(5057)->IsWindowEnabled());
  EXPECT_FALSE(page->GetDlgItem(5213)->GetStyle() & WS_VISIBLE);
}

// Invalid results or A_N 0 give the scale -1 and -1; the report's figure is Q_P / A_N, or 0.
TEST_F(ProjektPageTest, InvalidResultsGiveMinusOne) {
  variante->m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] = 0;
  page->DrawVariantLabel();
  EXPECT_EQ(Skala().GetGebaeude().wert1, -1.0);
  EXPECT_EQ(Skala().GetGebaeude().wert2, -1.0);
}

// Two variants: the other one is a marker at its figure, the base variant keeps its arrows
// (mode 1); the report lists the other first, the base last.
TEST_F(ProjektPageTest, TwoVariantsComparisonAndReportOrder) {
  auto* zweite = dynamic_cast<CKalmVariante*>(GetProjektItem()->AddChild(variante, 1));
  ASSERT_NE(zweite, nullptr);
  ASSERT_TRUE(GetBasisVariante() == variante);
  zweite->m_dQP = 50.0 * zweite->GetAN(true);  // 50 kWh/(m²a)
  page->DrawVariantLabel();
  page->FillProjectReport();
  const CEnergieausweisGDI& s = Skala();
  EXPECT_EQ(s.GetModus(), 1);
  // The list comes sorted, largest first: the other variant, then the base variant's
  // recommendations at -1 (the scale leaves those out).
  ASSERT_GE(s.GetVergleich().GetSize(), 1);
  for (INT_PTR i = 1; i < s.GetVergleich().GetSize(); ++i) EXPECT_EQ(s.GetVergleich()[i].wert2, -1.0);
  EXPECT_FLOAT_EQ(static_cast<float>(s.GetVergleich()[0].wert2), 50.0f);
  EXPECT_EQ(s.GetVergleich()[0].text1, zweite->Bezeichnung());
  EXPECT_NEAR(s.GetGebaeude().wert2, 107.5, 0.05);
  const std::vector<CString> links = Links();
  ASSERT_EQ(links.size(), 4u);
  EXPECT_EQ(links[2], zweite->Bezeichnung() + L" \t 50.0 kWh/(m\u00b2a)");
  EXPECT_EQ(links[3], variante->Bezeichnung() + L" (Basis) \t 107.5 kWh/(m\u00b2a)");
}

// A consumption base: the economy button is off; the label modes choose the scale's mode.
TEST_F(ProjektPageTest, ConsumptionBaseLabelModes) {
  variante->enAusweisArt = 1;
  variante->enRegelwerk = 2;
  page->UpdateData(FALSE);
  EXPECT_FALSE(page->GetDlgItem(5057)->IsWindowEnabled());
  // Residential: 0 → mode 3 and no list under the new rules, 1 → 4, 2 → 5; 3 leaves {0, 0}.
  const struct {
    int label, modus;
  } wohnen[] = {{0, 3}, {1, 4}, {2, 5}};
  for (const auto& f : wohnen) {
    variante->m_nDruckOption = f.label;
    page->DrawVariantLabel();
    EXPECT_EQ(Skala().GetModus(), f.modus) << f.label;
    EXPECT_EQ(Skala().GetGebaeude().wert1, variante->m_Verbrauch.GetEndenergieWaerme());
    if (f.label == 0) {
      EXPECT_EQ(Skala().GetVergleich().GetSize(), 0);
    }
  }
  // Non-residential, GEG 2020: mode 3, no fixed scale, the texts of the new rules.
  htPrj()->setGebTyp(4);  // an office
  ASSERT_FALSE(variante->IsWohngebaeude());
  variante->m_nLabelModusNWG = 1;
  page->DrawVariantLabel();
  EXPECT_EQ(Skala().GetModus(), 3);
  EXPECT_FALSE(Skala().IsFesteSkala());
  EXPECT_EQ(Skala().GetGebaeude().text1, CString(L"Endenergieverbrauch Strom"));
  EXPECT_EQ(Skala().GetGebaeude().text2, CString(L"[Pflichtangabe in Immobilienanzeigen]"));
  variante->enRegelwerk = 0;
  variante->m_nLabelModusNWG = 0;
  page->DrawVariantLabel();
  EXPECT_EQ(Skala().GetGebaeude().text1, CString(L"Dieses Geb\u00e4ude:"));
  EXPECT_EQ(Skala().GetGebaeude().text2, CString());
}

// Each dialog, clicked as a user would: Cancel recalculates nothing (the spoiled figure stays),
// OK recalculates every variant (the figure comes back).
TEST_F(ProjektPageTest, DialogsRecalculateOnOkOnly) {
  const double qp = variante->m_dQP;
  const struct {
    const char* name;
    UINT knopf;
    const CRuntimeClass* klasse;
  } faelle[] = {
      {"energy costs", 5058, RUNTIME_CLASS(CEnergiekostenDlg)},
      {"economy", 5057, RUNTIME_CLASS(CWirtschaftDlg)},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    variante->m_dQP = 0.0;
    kalm::ui::Script::Current().Dialog(f.klasse, IDCANCEL);
    kalm::ui::Driver driver(*page);
    ASSERT_TRUE(driver.Click(f.knopf));
    EXPECT_EQ(variante->m_dQP, 0.0);
    EXPECT_EQ(Links().back(), variante->Bezeichnung() + L" (Basis) \t 0.0 kWh/(m\u00b2a)");
    kalm::ui::Script::Current().Dialog(f.klasse, IDOK);
    ASSERT_TRUE(driver.Click(f.knopf));
    EXPECT_DOUBLE_EQ(variante->m_dQP, qp);
    EXPECT_EQ(Links().back(), variante->Bezeichnung() + L" (Basis) \t 107.5 kWh/(m\u00b2a)");
  }
  // The hidden surface-resistances button, reached by its handler.
  variante->m_dQP = 0.0;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CWaermeUebergang), IDCANCEL);
  page->OnWaermeUebergang();
  EXPECT_EQ(variante->m_dQP, 0.0);
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CWaermeUebergang), IDOK);
  page->OnWaermeUebergang();  // OK stores the resistances as floats: Q_P moves by a trace
  EXPECT_NEAR(variante->m_dQP, qp, 1e-6 * qp);
}

// Showing the page recalculates every variant.
TEST_F(ProjektPageTest, ShowingThePageRecalculates) {
  const double qp = variante->m_dQP;
  variante->m_dQP = 0.0;
  page->OnShowWindow(TRUE, 0);
  EXPECT_DOUBLE_EQ(variante->m_dQP, qp);
}

}  // namespace
