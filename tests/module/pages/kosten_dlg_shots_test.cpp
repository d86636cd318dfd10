// The fuel table in both modes and the energy-cost dialog in both modes, each in its modal
// run on Qt, offscreen, on the shipped "Kosten.dat", shot while it runs and closed with
// "Abbrechen" ("Beenden" in the preset mode).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "frame/projekt_item.h"
#include "frame/resource_guard.h"
#include "dialog_shot.h"
#include "modul_fixture.h"
#include "pages/brennstoff_dlg.h"
#include "pages/energiekosten_dlg.h"
#include "pixels.h"
#include "qt_app.h"
#include "qtview/mirror.h"

namespace {

using kalm::pages::testing::BoxHausTest;

const auto* const g_umgebung = ::testing::AddGlobalTestEnvironment(new kalm::pages::testing::ModulUmgebung);

class KostenShotTest : public BoxHausTest {
 protected:
  void SetUp() override {
    TestApp();
    BoxHausTest::SetUp();
    projekt = GetProjektItem();
    ASSERT_NE(projekt, nullptr);
  }
  void TearDown() override {
    projekt->ClearBrennstoffkosten();
    BoxHausTest::TearDown();
  }
  void Shoot(CDialog& dlg, const QString& name) { kalm::pages::testing::ShootNearGolden(dlg, name); }

  CKalmProjektItem* projekt = nullptr;
};

TEST_F(KostenShotTest, FuelTableNearTheGoldens) {
  ASSERT_TRUE(projekt->InitBrennstoffkosten());
  for (int auswahl : {0, 1}) {
    CBrennstoffDlg dlg(nullptr, projekt);
    dlg.m_bAuswahl = auswahl;
    dlg.m_strTitel = auswahl != 0 ? L"Energietr\u00e4ger ausw\u00e4hlen" : L"Energietr\u00e4ger bearbeiten";
    Shoot(dlg, auswahl != 0 ? QStringLiteral("brennstoff-auswahl.png") : QStringLiteral("brennstoff.png"));
  }
}

TEST_F(KostenShotTest, EnergyCostNearTheGoldens) {
  for (unsigned modus : {0u, 1u}) {
    CEnergiekostenDlg dlg(projekt, modus);
    Shoot(dlg, modus != 0 ? QStringLiteral("energiekosten-vorschlag.png") : QStringLiteral("energiekosten.png"));
  }
}

}  // namespace
