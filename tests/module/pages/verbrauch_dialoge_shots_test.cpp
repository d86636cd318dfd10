// The consumption page's three dialogs in their modal run on Qt, offscreen, shot while they
// run and closed with "Abbrechen": the station on the shipped postcode file, the usage mix
// of 60 % and 40 %, the periods of two loaded years.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "consumption/verbrauch.h"
#include "frame/resource_guard.h"
#include "dialog_shot.h"
#include "modul_fixture.h"
#include "pages/verbrauch_dialoge.h"
#include "pixels.h"
#include "qt_app.h"
#include "qtview/mirror.h"

namespace {

using kalm::pages::testing::BoxHausTest;

const auto* const g_umgebung = ::testing::AddGlobalTestEnvironment(new kalm::pages::testing::ModulUmgebung);

class VerbrauchDialogShotTest : public BoxHausTest {
 protected:
  void SetUp() override {
    TestApp();
    BoxHausTest::SetUp();
  }
  void Shoot(CDialog& dlg, const QString& name) { kalm::pages::testing::ShootNearGolden(dlg, name); }
};

TEST_F(VerbrauchDialogShotTest, StationNearTheGolden) {
  ASSERT_TRUE(LoadPlzDatei(GetPlzListe()));
  CWetterDlg dlg(nullptr);
  dlg.m_strPlz = L"01067";
  Shoot(dlg, QStringLiteral("wetterstation.png"));
  DeletePlzListe();
}

TEST_F(VerbrauchDialogShotTest, UsageMixNearTheGolden) {
  CNutzungstypDlg dlg(nullptr);
  dlg.m_Anteile.Anteile.Add(0.4);
  dlg.m_Anteile.Kategorien.Add(GetKalmVerbrauch()->m_GebaeudeKategorien[1]->Nummer);
  dlg.m_Anteile.Anteile.Add(0.6);
  dlg.m_Anteile.Kategorien.Add(GetKalmVerbrauch()->m_GebaeudeKategorien[0]->Nummer);
  Shoot(dlg, QStringLiteral("nutzungstyp.png"));
}

TEST_F(VerbrauchDialogShotTest, PeriodsNearTheGolden) {
  CKalmVerbrauch* v = GetKalmVerbrauch();
  v->DeleteKlimafaktoren();
  for (int jahr : {2021, 2022}) {
    auto* k = new sKlimafaktoren;
    k->Beginn = COleDateTime(jahr, 1, 1, 0, 0, 0);
    k->Ende = COleDateTime(jahr, 12, 31, 0, 0, 0);
    k->Faktor = 1.1;
    v->m_Klimafaktoren.Add(k);
  }
  CZeitraumDlg dlg(nullptr);
  Shoot(dlg, QStringLiteral("zeitraum.png"));
  v->DeleteKlimafaktoren();
}

}  // namespace
