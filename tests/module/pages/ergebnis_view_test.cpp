// The result dialog and its views in their modal run: the view as the dialog's only child,
// what each view reports and when it recalculates, the scroll range after the first paint,
// and the line views' choice of line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "QHTBase.h"
#include "calc/strang_heizung.h"
#include "catalogues/ep_diagramm.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "gdiplus/dc.h"
#include "gdiplus/recording_canvas.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/ui.h"
#include "modul_fixture.h"
#include "print/ergebnis_view_dlg.h"
#include "trav/datatree.h"
#include "trav/printengine.h"

namespace {

class ErgebnisViewTest : public ::testing::Test {
 protected:
  void Oeffne(const char* datei) {
    kalm::host::ClosePages();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString(datei), &error)) << error.ToUtf8();
    kalm::ui::Script::Current().Reset();
    kalm::ui::Script::Current().SetStrict(true);
    kalm::host::ClearRecords();
    variante = GetBasisVariante();
    ASSERT_NE(variante, nullptr);
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
  }
  void TearDown() override {
    kalm::ui::Script& script = kalm::ui::Script::Current();
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    script.Reset();
    kalm::host::SelectElement(nullptr);
    kalm::host::ClosePages();
  }
  // Runs the dialog of that kind and line; drive sees it while it runs.
  void Run(int ansicht, int strang, const std::function<void(CErgebnisViewDlg&)>& drive) {
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErgebnisViewDlg), [&](CDialog& d) {
      drive(dynamic_cast<CErgebnisViewDlg&>(d));
      d.EndDialog(IDOK);
    });
    CErgebnisViewDlg dlg;
    dlg.m_nAnsicht = ansicht;
    dlg.m_nStrang = strang;
    dlg.m_sCaption = L"Heizung-Ergebnis: Strang 1";
    dlg.DoModal();
  }
  // The first record of the view's report, null when it has none.
  static const CDataTree* Satz(const CKalmErgebnisView& view) {
    const CDataTree* baum = view.GetEngine()->GetDataPtr();
    return baum != nullptr && baum->GetChildCount() > 0 ? baum->GetChild(0) : nullptr;
  }
  static CString Wert(const CDataTree* satz, const wchar_t* name) {
    CString wert;
    if (satz != nullptr) satz->GetValue(name, wert);
    return wert;
  }

  CKalmVariante* variante = nullptr;
};

// The assessment on the box house: e_P 1.424 (the sample's calculation), recalculated on
// show over a stale result; the view fills the client area as child 123.
TEST_F(ErgebnisViewTest, AssessmentViewRecalculatesAndFillsTheDialog) {
  Oeffne(KALM_BOX_HOUSE);
  variante->m_deP = 9.0;
  Run(0, -1, [&](CErgebnisViewDlg& d) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Heizung-Ergebnis: Strang 1"));
    ASSERT_NE(d.m_pAusfTbfView, nullptr);
    CKalmErgebnisView* view = d.m_pView;
    ASSERT_EQ(view, d.m_pAusfTbfView);
    EXPECT_EQ(d.GetDlgItem(123), view);
    EXPECT_EQ(view->GetStyle() & (WS_CHILD | WS_VISIBLE | WS_DLGFRAME), WS_CHILD | WS_VISIBLE | WS_DLGFRAME);
    CRect client, rect;
    d.GetClientRect(client);
    view->GetClientRect(rect);
    EXPECT_EQ(rect.Size(), client.Size());
    EXPECT_EQ(Wert(Satz(*view), L"E_P"), CString(L"1.424"));
    EXPECT_GE(kalm::host::GetRecords().calculations, 1);
    // After the first paint the scroll range is the layout's A4 paper at 96 dpi:
    // 210 mm / 25.4 * 96 = 793.7 -> 794, 297 mm / 25.4 * 96 = 1122.5 -> 1123.
    kalm::gdi::RecordingCanvas canvas(800, 600, 96);
    CDC dc(&canvas);
    kalm::ui::Paint(view->m_hWnd, &dc);
    EXPECT_EQ(view->GetTotalSize(), CSize(794, 1123));
    EXPECT_FALSE(view->m_bErsteZeichnung);
    EXPECT_FALSE(canvas.Primitives().empty());
    // Resizing: the view follows the client area.
    d.MoveWindow(0, 0, 500, 400);
    d.GetClientRect(client);
    view->GetClientRect(rect);
    EXPECT_EQ(rect.Size(), client.Size());
  });
  EXPECT_DOUBLE_EQ(std::round(variante->m_deP * 1000.0) / 1000.0, 1.424);

  // Another installation diagram chosen: opened again, the view shows the new e_P, not the
  // one it showed before.
  ASSERT_EQ(variante->SelectEpDiagramm(1), 1);
  CString neu;
  Run(0, -1, [&](CErgebnisViewDlg& d) { neu = Wert(Satz(*d.m_pView), L"E_P"); });
  CString berechnet;
  berechnet.Format(L"%.3f", variante->m_deP);
  EXPECT_NE(neu, CString(L"1.424"));
  EXPECT_EQ(neu, berechnet);
}

// Detailed lines: index -1 is the first line. Installation diagram: the diagram's lines,
// whatever the index. Ventilation without a line: an empty report, not the one before.
TEST(ErgebnisViewDlg, MadeWithTheCaptionErgebnisNoViewAndLineIndexMinusOne) {
  CErgebnisViewDlg dlg;
  EXPECT_EQ(dlg.m_sCaption, CString(L"Ergebnis"));
  EXPECT_EQ(dlg.m_nStrang, -1);
  EXPECT_EQ(dlg.m_pView, nullptr);
}

TEST_F(ErgebnisViewTest, LineViewsTakeTheirLineByMethod) {
  Oeffne(KALM_LINES_HOUSE);
  ASSERT_EQ(variante->GetAnlagenVerfahren(), 2);
  Run(1, -1, [&](CErgebnisViewDlg& d) {
    ASSERT_NE(d.m_pHzView, nullptr);
    EXPECT_EQ(d.m_pHzView->GetStrang(), variante->GetHeizungStrang(0));
    EXPECT_NE(Satz(*d.m_pHzView)->GetChildCount(), 0);
  });
  Run(3, 0, [&](CErgebnisViewDlg& d) {
    ASSERT_NE(d.m_pTwView, nullptr);
    EXPECT_EQ(d.m_pTwView->GetStrang(), variante->GetTrinkwasserStrang(0));
  });
  Run(2, 0, [&](CErgebnisViewDlg& d) {
    CKalmLuErgebnisView* lu = d.m_pLuView;
    ASSERT_NE(lu, nullptr);
    ASSERT_NE(lu->GetStrang(), nullptr);
    EXPECT_EQ(Satz(*lu)->GetChildCount(), 1);
    // No line at that index: the next show has nothing to report.
    lu->m_nStrang = 7;
    lu->SendMessage(WM_SHOWWINDOW, TRUE);
    EXPECT_EQ(lu->GetStrang(), nullptr);
    ASSERT_NE(Satz(*lu), nullptr);
    EXPECT_EQ(Satz(*lu)->GetChildCount(), 0);
    EXPECT_EQ(Satz(*lu)->GetValueCount(), 0);
  });

  variante->SetAnlagenVerfahren(3);
  CKalmEpDiagramm* diagramm = variante->GetAktuellesDiagramm();
  for (int ansicht : {1, 2, 3}) {
    SCOPED_TRACE(ansicht);
    Run(ansicht, 5, [&](CErgebnisViewDlg& d) {
      ASSERT_NE(d.m_pView, nullptr);
      const void* gezeigt = ansicht == 1   ? static_cast<const void*>(d.m_pHzView->GetStrang())
                            : ansicht == 2 ? static_cast<const void*>(d.m_pLuView->GetStrang())
                                           : static_cast<const void*>(d.m_pTwView->GetStrang());
      const void* erwartet = ansicht == 1   ? static_cast<const void*>(diagramm->pHzStrang)
                             : ansicht == 2 ? static_cast<const void*>(diagramm->pLuStrang)
                                            : static_cast<const void*>(diagramm->pTwStrang);
      EXPECT_NE(erwartet, nullptr);
      EXPECT_EQ(gezeigt, erwartet);
    });
  }
}

// The heating page's button: kind 1, the page's line, "Heizung-Ergebnis: " and its name; the
// view reports that line.
TEST_F(ErgebnisViewTest, TheHeatingPageOpensItsLinesResult) {
  Oeffne(KALM_LINES_HOUSE);
  ASSERT_TRUE(kalm::host::ActivatePage(CString(L"Heizung")));
  CWnd* page = kalm::host::ActivePage();
  ASSERT_NE(page, nullptr);
  CKalmHeizungStrang* strang = variante->GetHeizungStrang(0);
  ASSERT_NE(strang, nullptr);
  bool gelaufen = false;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErgebnisViewDlg), [&](CDialog& d) {
    auto& e = dynamic_cast<CErgebnisViewDlg&>(d);
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(caption, L"Heizung-Ergebnis: " + strang->Bezeichnung());
    EXPECT_EQ(e.m_nAnsicht, 1);
    EXPECT_EQ(e.m_nStrang, 0);
    ASSERT_NE(e.m_pHzView, nullptr);
    EXPECT_EQ(e.m_pHzView->GetStrang(), strang);
    gelaufen = true;
    d.EndDialog(IDOK);
  });
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5236));
  EXPECT_TRUE(gelaufen);
}

}  // namespace
