// The print-data, recommendations and result dialogs in their modal run on Qt, offscreen,
// shot while they run against their goldens: the demand dialog on the box house, the
// residential consumption dialog on the consumption sample, the non-residential one on the
// consumption sample made an office, the recommendations with two additional ones and the
// assessment view on the box house.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

#include "QHTBase.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/variante.h"
#include "model/tipp.h"
#include "dialog_shot.h"
#include "modul_fixture.h"
#include "pixels.h"
#include "print/druckdaten_dlg.h"
#include "print/ergebnis_view_dlg.h"
#include "print/zus_mod_tipp_dlg.h"
#include "qt_app.h"
#include "qtview/mirror.h"

namespace {

class DruckDialogShotTest : public ::testing::Test {
 protected:
  void Oeffne(const char* datei) {
    TestApp();
    kalm::host::ClosePages();
    CString error;
    ASSERT_TRUE(kalm::host::OpenProject(CString(datei), &error)) << error.ToUtf8();
    kalm::ui::Script::Current().Reset();
    kalm::ui::Script::Current().SetStrict(true);
    kalm::mfc::ClearMessageBoxes();
    variante = GetBasisVariante();
    ASSERT_NE(variante, nullptr);
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
  }
  void TearDown() override {
    kalm::ui::Script::Current().Reset();
    kalm::host::SelectElement(nullptr);
    kalm::host::ClosePages();
  }
  // Shoots the dialog once it shows and ends it there without saving.
  void Shoot(CDialog& dlg, const QString& name) { kalm::pages::testing::ShootNearGolden(dlg, name, false); }

  CKalmVariante* variante = nullptr;
};

TEST_F(DruckDialogShotTest, DemandDialogNearTheGolden) {
  Oeffne(KALM_BOX_HOUSE);
  sDruckdaten& d = variante->m_Druckdaten;
  d.Anlass = 1;
  d.Fensterlueftung = 1;
  d.Gemarkung = L"Musterhausen";
  d.Flurstueck = L"12/3";
  CKalmDruckdatenDlg dlg;
  Shoot(dlg, QStringLiteral("druckdaten.png"));
}

TEST_F(DruckDialogShotTest, ResidentialConsumptionDialogNearTheGolden) {
  Oeffne(KALM_CONSUMPTION_HOUSE);
  variante->m_Druckdaten.RegenerativArt = L"Solarthermie";
  variante->m_Druckdaten.RegenerativVerwendung = L"Warmwasser";
  CKalmDruckdatenVbDlg dlg;
  Shoot(dlg, QStringLiteral("druckdaten-vb.png"));
}

TEST_F(DruckDialogShotTest, NonResidentialConsumptionDialogNearTheGolden) {
  Oeffne(KALM_CONSUMPTION_HOUSE);
  htPrj()->setGebTyp(4);
  sDruckdaten& d = variante->m_Druckdaten;
  d.Anlass = 4;
  d.Jahr2 = L"2001";
  d.Jahr3 = L"2005";
  d.Ints[0] = d.Ints[3] = 1;
  CKalmDruckdatenVbNWGDlg dlg;
  Shoot(dlg, QStringLiteral("druckdaten-vb-nwg.png"));
}

TEST_F(DruckDialogShotTest, RecommendationsNearTheGolden) {
  Oeffne(KALM_BOX_HOUSE);
  variante->m_Tipps.RemoveAll();
  for (const wchar_t* name : {L"Tipp 1", L"Tipp 2"}) {
    sTipp t;
    t.Name = name;
    t.Bauteil = L"Dach";
    t.Beschreibung = L"D\u00e4mmung des Daches";
    t.Amortisation = 15.0;
    t.KostenProKWh = 0.1;
    variante->m_Tipps.Add(t);
  }
  CKalmZusModTippDlg dlg;
  dlg.m_pVariante = variante;
  Shoot(dlg, QStringLiteral("zus-mod-tipp.png"));
}

TEST_F(DruckDialogShotTest, AssessmentViewNearTheGolden) {
  Oeffne(KALM_BOX_HOUSE);
  CErgebnisViewDlg dlg;
  dlg.m_sCaption = L"Anlagen-Ergebnis";
  dlg.m_nAnsicht = 0;
  Shoot(dlg, QStringLiteral("ergebnis-view.png"));
}

}  // namespace
