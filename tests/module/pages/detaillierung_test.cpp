// The results page on the box house: the enable matrix, the display radios by building and
// variant count, the registration kind, the scale (mode 1 with the base variant's own
// flags), the dialogs it opens, the image menu and file dialog, and a user's way through it.
#include <gtest/gtest.h>

#include <vector>

#include "QHTBase.h"
#include "afxwin.h"
#include "exchange/druck_applikation_dlg.h"
#include "exchange/registrierung_dlg.h"
#include "frame/projekt_item.h"
#include "gdiplus/dc.h"
#include "gdiplus/recording_canvas.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "host/hostui.h"
#include "host/project.h"
#include "mfc/driver/driver.h"
#include "mfc/input.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "pages/detaillierung_page.h"
#include "pages/wirtschaft_dlg.h"
#include "print/druckdaten_dlg.h"
#include "print/energieausweis_gdi.h"
#include "print/ergebnis_view_dlg.h"
#include "print/zus_mod_tipp_dlg.h"
#include "modul_fixture.h"

namespace {

class DetaillierungTest : public kalm::pages::testing::BoxHausTest {
 protected:
  void SetUp() override {
    BoxHausTest::SetUp();
    ASSERT_TRUE(variante->Calculate(true));
    Zeigen(variante);
  }
  void Zeigen(CKalmVariante* v) {
    kalm::host::SelectElement(v);
    kalm::ui::PumpMessages();
    ASSERT_TRUE(kalm::host::ActivatePage(RUNTIME_CLASS(CKalmDetaillierungPage)));
    page = dynamic_cast<CKalmDetaillierungPage*>(kalm::host::ActivePage());
    ASSERT_NE(page, nullptr);
    page->UpdateData(FALSE);
    kalm::host::ClearRecords();
    kalm::mfc::ClearMessageBoxes();
  }
  CKalmVariante* Zweite() {
    auto* v = dynamic_cast<CKalmVariante*>(GetProjektItem()->AddChild(variante, 1));
    EXPECT_NE(v, nullptr);
    if (v != nullptr) v->Calculate(true);
    return v;
  }
  bool Enabled(int id) const { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  bool Visible(int id) const { return (page->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
  CString Text(int id) const {
    CString t;
    page->GetDlgItemText(id, t);
    return t;
  }
  const CEnergieausweisGDI& Skala() const {
    EXPECT_NE(page->m_pSkala, nullptr);
    return *page->m_pSkala;
  }

  CKalmDetaillierungPage* page = nullptr;
};

TEST_F(DetaillierungTest, HiddenControlsAndTheInitialLoad) {
  EXPECT_FALSE(Visible(5305));
  EXPECT_FALSE(Visible(5306));
  EXPECT_FALSE(Enabled(5306));
  for (int id : {5348, 5244, 5245}) EXPECT_FALSE(Visible(id)) << "no picture: area hidden " << id;
  EXPECT_EQ(page->m_Foto.GetBackground(), afxGlobalData.clrBtnFace);
  EXPECT_EQ(Skala().GetDlgCtrlID(), 123);
}

// Base or not x kind x method x edition: print data, recommendations, the four result views,
// economy, registration.
TEST_F(DetaillierungTest, EnableMatrix) {
  CKalmVariante* zweite = Zweite();
  ASSERT_NE(zweite, nullptr);
  const struct {
    bool basis;
    int art, verfahren, regelwerk;
    bool druck, gesamt, hz, lu, tw, wirt, reg;
  } faelle[] = {
      // base  kind method edition | 5215/5214 5052 5053 5054 5055 5057 5316
      {true, 0, 3, 2, true, true, true, true, true, true, true},
      {true, 0, 2, 1, true, true, false, false, false, true, true},
      {true, 0, 3, 0, true, true, true, true, true, true, false},
      {true, 1, 3, 2, true, false, false, false, false, false, true},
      {false, 0, 3, 2, false, true, true, true, true, true, true},
      {false, 1, 2, 0, false, false, false, false, false, false, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.basis << f.art << f.verfahren << f.regelwerk);
    CKalmVariante* v = f.basis ? variante : zweite;
    v->enAusweisArt = f.art;
    v->enAnlagenVerfahren = f.verfahren;
    v->enRegelwerk = f.regelwerk;
    Zeigen(v);
    ASSERT_EQ(page->m_pVariante, v);
    EXPECT_EQ(Enabled(5215), f.druck);
    EXPECT_EQ(Enabled(5214), f.druck);
    EXPECT_EQ(Enabled(5052), f.gesamt);
    EXPECT_EQ(Enabled(5053), f.hz);
    EXPECT_EQ(Enabled(5054), f.lu);
    EXPECT_EQ(Enabled(5055), f.tw);
    EXPECT_EQ(Enabled(5057), f.wirt);
    EXPECT_EQ(Enabled(5316), f.reg);
  }
}

// One variant: "Varianten-Vergleich" disabled and a stored mode 1 back to 0; a non-residential
// consumption certificate reads "Heizung + WW" and "Elektro".
TEST_F(DetaillierungTest, RelabellingAndTheResetOfModeOne) {
  variante->m_nDruckOption = 1;
  page->UpdateData(FALSE);
  EXPECT_EQ(Text(5263), CString(L"nach GEG / Kalm"));
  EXPECT_EQ(Text(5282), CString(L"Varianten-Vergleich"));
  EXPECT_EQ(Text(5161), CString(L"Geb\u00e4udekategorie-Vergleich"));
  EXPECT_FALSE(Enabled(5282));
  EXPECT_EQ(variante->m_nDruckOption, 0);
  EXPECT_EQ(page->m_nAnzeige, 0);

  variante->enAusweisArt = 1;
  htPrj()->setGebTyp(4);  // an office
  page->UpdateData(FALSE);
  EXPECT_EQ(Text(5263), CString(L"Heizung + WW"));
  EXPECT_EQ(Text(5282), CString(L"Elektro"));
  EXPECT_TRUE(Enabled(5282));
  EXPECT_FALSE(Visible(5161));
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5282));
  EXPECT_EQ(variante->m_nLabelModusNWG, 1);
  EXPECT_EQ(Skala().GetGebaeude().wert1, variante->m_Verbrauch.GetEndenergieStrom());
  EXPECT_FALSE(Skala().IsFesteSkala());
  htPrj()->setGebTyp(0);
}

// The registration kind: a new building shows "keine" whatever is stored, the radios off;
// an existing GEG 2020 building stores a pick without a recalculation.
TEST_F(DetaillierungTest, RegistrationKindByStatusAndEdition) {
  variante->enRegelwerk = 2;
  variante->enGebaeudeZustand = 0;
  variante->SetModernisierungsart(2);
  page->UpdateData(FALSE);
  for (int id : {5264, 5283, 5162}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_EQ(page->IsDlgButtonChecked(5264), 1u);
  EXPECT_EQ(page->IsDlgButtonChecked(5162), 0u);
  variante->enGebaeudeZustand = 1;
  variante->SetModernisierungsart(0);
  page->UpdateData(FALSE);
  ASSERT_TRUE(Enabled(5283));
  kalm::host::ClearRecords();
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5283));
  EXPECT_EQ(variante->GetModernisierungsart(), 1);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
}

// Mode 1 on another variant: the arrows are the base variant's, judged by the base's own
// flags, whatever the current variant's are.
TEST_F(DetaillierungTest, ModeOneTakesTheBaseVariantsOwnFlags) {
  CKalmVariante* zweite = Zweite();
  ASSERT_NE(zweite, nullptr);
  zweite->m_nDruckOption = 1;
  Zeigen(zweite);
  EXPECT_EQ(Skala().GetModus(), 1);
  const float an = static_cast<float>(variante->GetAN(true));
  EXPECT_FLOAT_EQ(static_cast<float>(Skala().GetGebaeude().wert2), static_cast<float>(variante->m_dQP) / an);
  variante->m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] = 0;  // base invalid, current valid
  page->DrawVariantLabel();
  EXPECT_EQ(Skala().GetGebaeude().wert2, -1.0);
  variante->m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] = 1;
  zweite->m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] = 0;  // current invalid, base valid
  page->DrawVariantLabel();
  EXPECT_FLOAT_EQ(static_cast<float>(Skala().GetGebaeude().wert2), static_cast<float>(variante->m_dQP) / an);
}

// The image menu at a click on the photo area, then the file dialog: the photo path is
// stored and the area shows; removing the logo empties it; each marks the project.
TEST_F(DetaillierungTest, ImageMenuAndFileDialog) {
  CWnd* foto = page->GetDlgItem(5348);
  CRect r;
  foto->GetWindowRect(&r);
  const CString bild = CString(KALM_STATUS_BITMAP);
  kalm::ui::Script::Current().Menu(1146).File(bild);
  kalm::ui::MouseClickAt(page->GetSafeHwnd(), r.CenterPoint());
  kalm::ui::PumpMessages();
  EXPECT_EQ(variante->m_Druckdaten.PfadFoto, bild);
  EXPECT_TRUE(Visible(5348));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  // A cancelled file dialog keeps the path, and still marks.
  kalm::ui::Script::Current().FileCancel();
  page->OnImageCommand(1146);
  EXPECT_EQ(variante->m_Druckdaten.PfadFoto, bild);
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 2);

  htPrj()->SetText(enPrjText::AusLogo, bild);
  page->OnImageCommand(1151);
  EXPECT_EQ(htPrj()->GetText(enPrjText::AusLogo), CString());
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 3);
}

// On the reference twin: the message and nothing else.
TEST_F(DetaillierungTest, TwinRefusesTheGuardedCommands) {
  ASSERT_NE(variante->m_pReferenz, nullptr);
  variante->m_bZeigeReferenz = 1;
  Zeigen(variante);
  ASSERT_EQ(page->m_pVariante, variante->m_pReferenz);
  for (int i = 0; i < 3; ++i) kalm::ui::Script::Current().Box(IDOK);
  page->OnImageCommand(1147);
  page->OnDruckdaten();
  page->OnModernisierung();
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 3u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text,
            CString(L"Die Funktion wird bei Ansicht des Referenzgeb\u00e4udes nicht unterst\u00fctzt!"));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 0);
  EXPECT_TRUE(kalm::ui::DialogRuns().empty());
  variante->m_bZeigeReferenz = 0;
}

// Print data: OK marks, then the apply step marks and calculates; Cancel only the apply step.
// Recommendations mark whatever the answer. The result views carry their kind and caption.
TEST_F(DetaillierungTest, DialogsAndWhatTheyMark) {
  kalm::ui::Driver driver(*page);
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmDruckdatenDlg), IDOK);
  ASSERT_TRUE(driver.Click(5215));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 2);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
  kalm::host::ClearRecords();
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmDruckdatenDlg), IDCANCEL);
  ASSERT_TRUE(driver.Click(5215));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  kalm::host::ClearRecords();
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CKalmZusModTippDlg), IDCANCEL);
  ASSERT_TRUE(driver.Click(5214));
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);

  const struct {
    UINT knopf;
    const wchar_t* titel;
    int ansicht;
  } ansichten[] = {{5052, L"Anlagen-Ergebnis", 0}, {5053, L"Heizung-Ergebnis", 1},
                   {5054, L"L\u00fcftung-Ergebnis", 2}, {5055, L"Trinkwasser-Ergebnis", 3}};
  for (const auto& a : ansichten) {
    kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CErgebnisViewDlg), [&](CDialog& d) {
      auto& e = dynamic_cast<CErgebnisViewDlg&>(d);
      EXPECT_EQ(e.m_sCaption, CString(a.titel));
      EXPECT_EQ(e.m_nAnsicht, a.ansicht);
      EXPECT_EQ(e.m_nStrang, -1);
      d.EndDialog(IDOK);
    });
    ASSERT_TRUE(driver.Click(a.knopf));
  }
  // Economy: no recalculation here.
  kalm::host::ClearRecords();
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CWirtschaftDlg), IDOK);
  ASSERT_TRUE(driver.Click(5057));
  EXPECT_EQ(kalm::host::GetRecords().calculations, 0);
}

// Registration with the page as parent, then applied; the print application for the base
// variant only.
TEST_F(DetaillierungTest, RegistrationAndPrintApplication) {
  variante->enRegelwerk = 2;
  page->UpdateData(FALSE);
  kalm::host::ClearRecords();
  CKalmVariante* gegeben = nullptr;
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CRegistrierungDlg), [&](CDialog& dlg) {
    gegeben = static_cast<CRegistrierungDlg&>(dlg).m_pVariante;
    dlg.EndDialog(IDCANCEL);
  });
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5316));
  EXPECT_EQ(gegeben, variante);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);

  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CDruckApplikationDlg), IDOK);
  page->OnDruckApplikation();
  ASSERT_EQ(kalm::ui::DialogRuns().back().className, std::string("CDruckApplikationDlg"));
  CKalmVariante* zweite = Zweite();
  Zeigen(zweite);
  kalm::ui::ClearServiceRecords();
  page->OnDruckApplikation();
  EXPECT_TRUE(kalm::ui::DialogRuns().empty());
}

// The hidden scale test, cancelled at its second step (value 5).
TEST_F(DetaillierungTest, LabelTestCancelledAfterTwoSteps) {
  kalm::ui::Script::Current().Box(IDOK).Box(IDCANCEL);
  page->OnLabelTest();
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 2u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[1].text, CString(L"Press OK to continue"));
  EXPECT_EQ(Skala().GetModus(), 0) << "the final load draws the page's own scale again";
}

// A thin frame one pixel outside each image window, also of a hidden one; the hand cursor
// over an area.
TEST_F(DetaillierungTest, FramesAroundTheImageAreasAndTheHandCursor) {
  CRect client;
  page->GetClientRect(&client);
  kalm::gdi::RecordingCanvas canvas(client.Width(), client.Height(), 96);
  CDC dc(&canvas);
  page->doDraw(&dc);
  std::vector<kalm::gdi::Primitive> striche;
  for (const kalm::gdi::Primitive& p : canvas.Primitives())
    if (p.kind == kalm::gdi::PrimitiveKind::StrokeRect) striche.push_back(p);
  ASSERT_EQ(striche.size(), 3u);
  const int ids[] = {5348, 5244, 5245};
  for (int i = 0; i < 3; ++i) {
    CRect r;
    page->GetDlgItem(ids[i])->GetWindowRect(&r);
    page->ScreenToClient(&r);
    // The frame (l-1, t-1, r+1, b+1), stroked half a pixel inside.
    EXPECT_EQ(striche[i].rect.x, r.left - 0.5);
    EXPECT_EQ(striche[i].rect.y, r.top - 0.5);
    EXPECT_EQ(striche[i].rect.w, r.Width() + 1);
    EXPECT_EQ(striche[i].rect.h, r.Height() + 1);
  }
  CRect foto;
  page->GetDlgItem(5245)->GetWindowRect(&foto);
  kalm::ui::MouseMoveTo(page->GetSafeHwnd(), foto.CenterPoint());
  kalm::ui::MouseMoveTo(page->GetSafeHwnd(), foto.CenterPoint());  // the cursor follows the kept point
  EXPECT_EQ(kalm::ui::CurrentCursor(), LoadCursor(nullptr, IDC_HAND));
}

// A user on a two-variant copy of the sample clicks "Varianten-Vergleich": the stored mode,
// the other variant on the scale, one mark and one calculation.
TEST_F(DetaillierungTest, UserPicksTheVariantComparison) {
  CKalmVariante* zweite = Zweite();
  ASSERT_NE(zweite, nullptr);
  zweite->m_dQP = 50.0 * zweite->GetAN(true);
  Zeigen(variante);
  ASSERT_TRUE(Enabled(5282));
  kalm::ui::Driver driver(*page);
  ASSERT_TRUE(driver.Click(5282));
  EXPECT_EQ(variante->m_nDruckOption, 1);
  EXPECT_EQ(Skala().GetModus(), 1);
  ASSERT_GE(Skala().GetVergleich().GetSize(), 1);
  EXPECT_EQ(Skala().GetVergleich()[0].text1, zweite->Bezeichnung());
  EXPECT_EQ(kalm::host::GetRecords().modifiedMarks, 1);
  EXPECT_EQ(kalm::host::GetRecords().calculations, 1);
}

}  // namespace
