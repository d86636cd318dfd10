// The economy dialog on the box house and the mean-value calculator in its three modes, each
// in its modal run on Qt, offscreen, shot while it runs and closed with "Abbrechen".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "calc/berechnung.h"
#include "frame/projekt_item.h"
#include "frame/resource_guard.h"
#include "frame/variante.h"
#include "dialog_shot.h"
#include "modul_fixture.h"
#include "pages/calculator_dlg.h"
#include "pages/wirtschaft_dlg.h"
#include "pixels.h"
#include "qt_app.h"
#include "qtview/mirror.h"

namespace {

using kalm::pages::testing::BoxHausTest;

const auto* const g_umgebung = ::testing::AddGlobalTestEnvironment(new kalm::pages::testing::ModulUmgebung);

class WirtschaftShotTest : public BoxHausTest {
 protected:
  void SetUp() override {
    TestApp();
    BoxHausTest::SetUp();
    projekt = GetProjektItem();
    ASSERT_NE(projekt, nullptr);
  }
  void Shoot(CDialog& dlg, const QString& name) { kalm::pages::testing::ShootNearGolden(dlg, name); }

  CKalmProjektItem* projekt = nullptr;
};

// The sample's variant and a second one with an investment, both calculated.
TEST_F(WirtschaftShotTest, EconomyNearTheGolden) {
  ASSERT_NE(projekt->AddChild(nullptr), nullptr);
  CalculateAlleVarianten(projekt, true);
  CKalmVariante* zweite = projekt->GetVariante(projekt->GetVariantenAnzahl() - 1);
  zweite->m_dWirtErgebnis[0] = 5000.0;
  CWirtschaftDlg dlg(projekt);
  Shoot(dlg, QStringLiteral("wirtschaft.png"));
}

TEST_F(WirtschaftShotTest, CalculatorNearTheGoldens) {
  const struct {
    int modus;
    const char* name;
  } modi[] = {{CCalculatorDlg::SpezKosten, "mittelwert-kosten.png"},
              {CCalculatorDlg::Raten, "mittelwert-raten.png"},
              {CCalculatorDlg::Investitionen, "investitionen.png"}};
  for (const auto& m : modi) {
    SCOPED_TRACE(m.name);
    double werte[6] = {3.0, 5.0, 0.0, 0.0, 0.0, 0.0};
    int anteile[6] = {50, 50, 0, 0, 0, 0};
    CCalculatorDlg dlg;
    dlg.m_nModus = m.modus;
    dlg.m_pWerte = werte;
    dlg.m_pAnteile = m.modus == CCalculatorDlg::Investitionen ? nullptr : anteile;
    for (const wchar_t* name : {L"Fenster", L"D\u00e4mmung", L"Investition 3", L"Investition 4", L"Investition 5",
                                L"Investition 6"})
      dlg.m_Namen.Add(name);
    Shoot(dlg, QString::fromUtf8(m.name));
  }
}

}  // namespace
