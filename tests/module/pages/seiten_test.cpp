// The module's pages in the host: the real registration, made through the host's page
// manager on their templates, and the visibility rule choosing the tabs a variant shows.
#include <gtest/gtest.h>

#include <vector>

#include "QHTBase.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "mfc/modal.h"
#include "mfc/ui.h"
#include "pages/konfiguration_page.h"

namespace {

class SeitenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kalm::ui::ResetForTests();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    const kalm::host::LoadResult r = kalm::host::LoadModule(CString(KALM_MODULE_PATH), true);
    ASSERT_EQ(r.status, kalm::host::LoadStatus::Loaded) << r.message.ToUtf8();
    kalm::host::ClearRecords();
  }
  void TearDown() override {
    kalm::host::ClosePages();
    kalm::host::UnloadAllModules();
    kalm::host::NewProject();
    kalm::ui::ResetForTests();
  }
};

std::vector<CString> Titles(std::initializer_list<const wchar_t*> titles) {
  std::vector<CString> v;
  for (const wchar_t* t : titles) v.push_back(t);
  return v;
}

TEST_F(SeitenTest, VariantShowsTheTabsOfItsKindAndMethods) {
  CKalmVariante* variante = GetBasisVariante();
  ASSERT_NE(variante, nullptr);
  struct Fall {
    const char* name;
    int art, eingabe, anlage;
    std::vector<CString> tabs;
  } const faelle[] = {
      {"consumption", 1, 0, 3, Titles({L"Allgemeine Daten", L"Verbrauch", L"Ergebnis"})},
      {"demand, envelope, installation diagram", 0, 0, 3,
       Titles({L"Allgemeine Daten", L"Geb\u00e4udedaten", L"Volumen", L"H\u00fcllfl\u00e4che", L"Anlagentechnik",
               L"Anlagen-Auswahl", L"Ergebnis"})},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    variante->enAusweisArt = f.art;
    variante->enEingabeVerfahren = f.eingabe;
    variante->enAnlagenVerfahren = f.anlage;
    variante->UpdateEingabeSeiten();
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    EXPECT_EQ(kalm::host::ShownPageTitles(), f.tabs);
    ASSERT_NE(kalm::host::ActivePage(), nullptr);
    EXPECT_EQ(kalm::host::ActivePage()->GetTemplateId(), 6040u);  // "Allgemeine Daten"
  }
  // Every shown page is a form view on its own template.
  for (const kalm::host::PageInfo& p : kalm::host::CurrentPages()) {
    SCOPED_TRACE(p.title.ToUtf8());
    if (!p.shown) continue;
    EXPECT_TRUE(kalm::host::ActivatePage(p.viewClass));
  }
  EXPECT_TRUE(kalm::host::GetRecords().templateFaults.empty());
  // The general-data page reads A_N with its messages on (its position combo shows H_T'max
  // at A_N): a new variant has no volume yet, and says so. The volume page's initial update
  // calculates, and an installation without A_N says it cannot be calculated.
  for (const auto& line : kalm::host::GetRecords().outputLines) {
    if (line.text.Find(L"Das Geb\u00e4udevolumen wurde noch nicht erfasst.") >= 0) continue;
    if (line.text.Find(L"erst ab 100 m\u00b2 Nutzfl\u00e4che berechnet werden.") >= 0) continue;
    EXPECT_NE(line.kind, kalm::host::OutputKind::Error) << line.text.ToUtf8();
  }
}

TEST_F(SeitenTest, SettingsPageSitsInTheHostsOptions) {
  kalm::host::OptionsDialog options;
  ASSERT_EQ(options.Pages().size(), 1u);
  EXPECT_NE(dynamic_cast<CKalmKonfigurationPage*>(options.Pages()[0]), nullptr);
  EXPECT_EQ(options.Pages()[0]->GetTemplateId(), 6049u);
  EXPECT_TRUE(options.Ok());
}

}  // namespace

