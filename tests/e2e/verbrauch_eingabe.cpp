// Enters the consumption sample's records through the consumption page, as a user does:
// the fuel "Erdgas" (10 kWh/m³, fuel 1) added to the fuel table by the page's button, then
// three rows appended by F5, each with its fuel, start, amount, vacancy and climate factor
// typed into the grid. Reads the project without records from KALM_E2E_IN and saves the
// result to KALM_E2E_OUT; consumption_entered.sh compares kalm calc on it with the sample.
#include <gtest/gtest.h>

#include <cstdlib>

#include "QHTBase.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "mfc/driver/driver.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "pages/brennstoff_dlg.h"
#include "pages/verbrauch_page.h"
#include "quogrid_driver.h"

namespace {

TEST(VerbrauchEingabe, TheSamplesRecordsEnteredThroughThePage) {
  const char* ein = std::getenv("KALM_E2E_IN");
  const char* aus = std::getenv("KALM_E2E_OUT");
  ASSERT_NE(ein, nullptr);
  ASSERT_NE(aus, nullptr);
  kalm::ui::ResetForTests();
  kalm::host::NewProject();
  const kalm::host::LoadResult r = kalm::host::LoadModule(CString(KALM_MODULE_PATH), true);
  ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
  CString fehler;
  ASSERT_TRUE(kalm::host::OpenProject(CString::FromUtf8(ein), &fehler)) << fehler.ToUtf8();
  CKalmVariante* variante = GetBasisVariante();
  ASSERT_NE(variante, nullptr);
  ASSERT_EQ(variante->m_VerbrauchWohnen.GetSize(), 0);
  // The fuel-cost file is made at the page's first showing; that box is answered OK.
  kalm::ui::Script::Current().Box(IDOK);
  kalm::host::SelectElement(variante);
  kalm::ui::PumpMessages();
  ASSERT_TRUE(kalm::host::ActivatePage(RUNTIME_CLASS(CKalmVerbrauchPage)));
  auto* page = dynamic_cast<CKalmVerbrauchPage*>(kalm::host::ActivePage());
  ASSERT_NE(page, nullptr);
  page->MoveWindow(0, 0, 2400, 900);
  page->m_Grid.MoveWindow(8, 200, 2300, 500);
  kalm::ui::Driver driver(*page);

  // "Erdgas" appended to the fuel table and saved.
  kalm::ui::Script::Current().Dialog(RUNTIME_CLASS(CBrennstoffDlg), [](CDialog& d) {
    auto& b = dynamic_cast<CBrennstoffDlg&>(d);
    b.MoveWindow(0, 0, 2400, 1000);
    b.m_Grid.MoveWindow(8, 8, 2300, 900);
    kalm::ui::Driver dd(d);
    kalm::ui::GridDriver tabelle(dd, 5273);
    const int neu = b.m_Grid.GetRowCount();
    ASSERT_TRUE(tabelle.Click(0, neu));
    tabelle.Key(VK_F5);
    ASSERT_EQ(b.m_Grid.GetRowCount(), neu + 1);
    ASSERT_TRUE(tabelle.Type(0, neu, L"Erdgas"));
    ASSERT_TRUE(tabelle.Pick(1, neu, CString(L"Erdgas")));
    ASSERT_TRUE(tabelle.Type(2, neu, L"10"));
    ASSERT_TRUE(tabelle.Type(3, neu, L"kWh/m\u00b3"));
    ASSERT_TRUE(dd.Click(IDOK));
  });
  ASSERT_TRUE(driver.Click(5282));

  kalm::ui::GridDriver grid(driver, 1370);
  struct Zeile {
    const wchar_t* menge;
    const wchar_t* leerstand;  // null: none
    const wchar_t* klima;
  } const zeilen[] = {{L"2400", nullptr, L"1,1"}, {L"2250", L"10", L"1,05"}, {L"2550", nullptr, L"0,95"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(grid.Click(0, i));
    grid.Key(VK_F5);  // continues the period before it
    ASSERT_EQ(variante->m_VerbrauchWohnen.GetSize(), i + 1);
    if (i == 0) {
      ASSERT_TRUE(grid.Pick(3, 0, CString(L"Erdgas mit 10.00 kWh/m\u00b3")));
      ASSERT_TRUE(grid.Type(1, 0, L"01.01.2021"));
    }
    ASSERT_TRUE(grid.Type(6, i, zeilen[i].menge));
    if (zeilen[i].leerstand != nullptr) {
      ASSERT_TRUE(grid.Type(9, i, zeilen[i].leerstand));
    }
    ASSERT_TRUE(grid.Type(10, i, zeilen[i].klima));
  }
  kalm::host::SelectElement(nullptr);
  kalm::host::ClosePages();
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), CString::FromUtf8(aus), &fehler)) << fehler.ToUtf8();
  EXPECT_TRUE(kalm::ui::Script::Current().Remaining().empty());
  EXPECT_TRUE(kalm::ui::Script::Current().Faults().empty()) << kalm::ui::Script::Current().Faults().front();
  kalm::host::UnloadAllModules();
  kalm::host::NewProject();
  kalm::ui::ResetForTests();
}

}  // namespace
