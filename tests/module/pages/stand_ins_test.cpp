// The stand-ins the pages use of services not built yet: the dialogs answer from the modal
// script with their variant.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "QHTBase.h"
#include "frame/projekt_item.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/variante.h"
#include "mfc/modal.h"
#include "mfc/modulestate.h"
#include "mfc/winapp.h"
#include "mfc/ui.h"
#include "print/druckdaten_dlg.h"
#include "print/ergebnis_view_dlg.h"
#include "print/zus_mod_tipp_dlg.h"

namespace {

class StandInsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalm::ui::ResetForTests();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    const kalm::host::LoadResult r = kalm::host::LoadModule(CString(KALM_MODULE_PATH), true);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
    kalm::host::ClearRecords();
    kalm::ui::Script::Current().SetStrict(true);
  }
  void TearDown() override {
    kalm::ui::Script& script = kalm::ui::Script::Current();
    EXPECT_TRUE(script.Remaining().empty()) << script.Remaining().front();
    EXPECT_TRUE(script.Faults().empty()) << script.Faults().front();
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    kalm::ui::ResetForTests();
  }
};

TEST_F(StandInsTest, DialogsAnswerFromTheScriptAndKeepTheirVariant) {
  CKalmVariante* aktuell = GetBasisVariante();
  ASSERT_NE(aktuell, nullptr);
  kalm::host::SelectElement(aktuell);
  kalm::ui::PumpMessages();
  ASSERT_EQ(GetAktuelleVariante(), aktuell);
  // The openers that set a variant are given one that is not current.
  auto* andere = dynamic_cast<CKalmVariante*>(GetProjektItem()->AddChild(nullptr));
  ASSERT_NE(andere, nullptr);
  ASSERT_NE(andere, aktuell);

  struct Fall {
    const char* name;
    const CRuntimeClass* klasse;
    UINT templateId;
    const wchar_t* caption;
    int antwort;
    bool resourcenVomAufrufer;  // the print-data dialogs run under the caller's resource guard
    std::function<std::unique_ptr<CDialog>()> machen;
    std::function<void(CDialog&)> pruefen;  // what the dialog kept, read while it runs
  } const faelle[] = {
      {"CKalmDruckdatenDlg", RUNTIME_CLASS(CKalmDruckdatenDlg), 6055,
       L"Druckdaten f\u00fcr den Energieausweis - Bedarf Wohngeb\u00e4ude", IDOK, true,
       [] { return std::make_unique<CKalmDruckdatenDlg>(); },
       [&](CDialog& d) { EXPECT_EQ(dynamic_cast<CKalmDruckdatenDlg&>(d).m_pVariante, aktuell); }},
      {"CKalmDruckdatenVbDlg", RUNTIME_CLASS(CKalmDruckdatenVbDlg), 6060,
       L"Druckdaten f\u00fcr den Energieausweis - Verbrauch Wohngeb\u00e4ude", IDCANCEL, true,
       [] { return std::make_unique<CKalmDruckdatenVbDlg>(); },
       [&](CDialog& d) { EXPECT_EQ(dynamic_cast<CKalmDruckdatenVbDlg&>(d).m_pVariante, aktuell); }},
      {"CKalmDruckdatenVbNWGDlg", RUNTIME_CLASS(CKalmDruckdatenVbNWGDlg), 6062,
       L"Druckdaten f\u00fcr den Energieausweis - Verbrauch Nichtwohngeb\u00e4ude", IDOK, true,
       [] { return std::make_unique<CKalmDruckdatenVbNWGDlg>(); },
       [&](CDialog& d) { EXPECT_EQ(dynamic_cast<CKalmDruckdatenVbNWGDlg&>(d).m_pVariante, aktuell); }},
      {"CKalmZusModTippDlg", RUNTIME_CLASS(CKalmZusModTippDlg), 6061, L"Modernisierungsma\u00dfnahmen", IDOK, false,
       [&] {
         auto d = std::make_unique<CKalmZusModTippDlg>();
         d->m_pVariante = andere;
         return d;
       },
       [&](CDialog& d) { EXPECT_EQ(dynamic_cast<CKalmZusModTippDlg&>(d).m_pVariante, andere); }},
      // The heating line page's opener: kind 1, its line, its caption.
      {"CErgebnisViewDlg", RUNTIME_CLASS(CErgebnisViewDlg), 6043, L"Ergebnis", IDOK, false,
       [] {
         auto d = std::make_unique<CErgebnisViewDlg>();
         EXPECT_EQ(d->m_sCaption, CString(L"Ergebnis"));
         EXPECT_EQ(d->m_nStrang, -1);
         d->m_nAnsicht = 1;
         d->m_nStrang = 2;
         d->m_sCaption = L"Heizung-Ergebnis: Strang 3";
         return d;
       },
       [](CDialog& d) {
         auto& e = dynamic_cast<CErgebnisViewDlg&>(d);
         EXPECT_EQ(e.m_nAnsicht, 1);
         EXPECT_EQ(e.m_nStrang, 2);
         EXPECT_EQ(e.m_sCaption, CString(L"Heizung-Ergebnis: Strang 3"));
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::ui::ClearServiceRecords();
    std::unique_ptr<CDialog> dlg = f.machen();
    kalm::ui::Script::Current().Dialog(f.klasse, [&](CDialog& d) {
      EXPECT_EQ(d.GetTemplateId(), f.templateId);
      EXPECT_EQ(AfxGetResourceHandle(), g_hResource);  // the module's resources during the run
      CString caption;
      d.GetWindowText(caption);
      EXPECT_EQ(caption, CString(f.caption));
      f.pruefen(d);
      d.EndDialog(f.antwort);
    });
    // The host's own resources, which hold none of the module's templates, are current
    // before the run and again after it.
    const HINSTANCE host = AfxGetInstanceHandle();
    AfxSetResourceHandle(host);
    INT_PTR ergebnis = 0;
    if (f.resourcenVomAufrufer) {
      CModulResourceGuard guard;
      ergebnis = dlg->DoModal();
    } else {
      ergebnis = dlg->DoModal();
    }
    EXPECT_EQ(ergebnis, f.antwort);
    EXPECT_EQ(AfxGetResourceHandle(), host);
    ASSERT_EQ(kalm::ui::DialogRuns().size(), 1u);
    EXPECT_EQ(kalm::ui::DialogRuns()[0].className, f.name);
    EXPECT_EQ(kalm::ui::DialogRuns()[0].templateId, f.templateId);
  }
}

}  // namespace
