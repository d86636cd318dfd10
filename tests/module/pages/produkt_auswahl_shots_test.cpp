// The four choice dialogs in their modal run on Qt, offscreen: opened on the box house's
// first heating and hot-water line with the built-in catalogues, shot while they run, closed
// with "Abbrechen".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "catalogues/containers.h"
#include "frame/resource_guard.h"
#include "dialog_shot.h"
#include "modul_fixture.h"
#include "pages/anlage/erzeuger_auswahl.h"
#include "pages/anlage/solar_auswahl.h"
#include "pages/anlage/speicher_auswahl.h"
#include "pages/anlage/thermostat_auswahl.h"
#include "pixels.h"
#include "qt_app.h"
#include "qtview/mirror.h"

namespace {

using kalm::pages::testing::BoxHausTest;

const auto* const g_umgebung = ::testing::AddGlobalTestEnvironment(new kalm::pages::testing::ModulUmgebung);

class AuswahlShotTest : public BoxHausTest {
 protected:
  void SetUp() override {
    TestApp();
    BoxHausTest::SetUp();
    kalm::host::SelectElement(variante);
    kalm::ui::PumpMessages();
    ASSERT_GT(variante->GetHeizungStrangAnzahl(), 0);
    ASSERT_GT(variante->GetTrinkwasserStrangAnzahl(), 0);
    heizung = variante->GetHeizungStrang(0);
    trinkwasser = variante->GetTrinkwasserStrang(0);
    CThermostatVentilAuswahl::ResetLetztesVentil();
  }

  // Runs the dialog, shoots it once shown and presses "Abbrechen"; compares with the golden.
  void Shoot(CDialog& dlg, const QString& name) { kalm::pages::testing::ShootNearGolden(dlg, name); }

  CKalmHeizungStrang* heizung = nullptr;
  CKalmTrinkwasserStrang* trinkwasser = nullptr;
};

// The heating page's basic generator: radiators, the line's temperatures and power filter.
TEST_F(AuswahlShotTest, GeneratorChoiceNearTheGolden) {
  CErzeugerAuswahlDetail dlg(0, nullptr);
  dlg.m_pGruppen = &g_ErzeugerGruppen;
  dlg.m_nGruppe = heizung->GrundErzeugerGruppe;
  dlg.m_pErzeuger = heizung->GetGrundErzeuger();
  dlg.m_nTyp = -1;
  dlg.m_bTypFest = 0;
  dlg.m_dVorlauf = heizung->VorlaufTemperatur;
  dlg.m_dRuecklauf = heizung->RuecklaufTemperatur;
  dlg.m_nVerwendung = variante->IsAnlageVor1995() ? 37 : 69;
  dlg.m_nUebergabe = 1;
  dlg.m_bLeistungGesetzt = heizung->IsGrundErzeugerLeistungGesetzt() ? 1 : 0;
  dlg.m_dLeistung = heizung->GetGrundErzeugerLeistung(variante->GetAN(true), false);
  dlg.m_dAbweichungUnten = heizung->GetGrundErzeugerAbweichungUnten() * 100.0;
  dlg.m_dAbweichungOben = heizung->GetGrundErzeugerAbweichungOben() * 100.0;
  Shoot(dlg, QStringLiteral("erzeuger-auswahl.png"));
}

// The hot-water page's storage: hot-water storage rule, the DIN group.
TEST_F(AuswahlShotTest, StorageChoiceNearTheGolden) {
  CKalmSpeicherAuswahl dlg(0, nullptr);
  dlg.m_pGruppen = &g_SpeicherGruppen;
  dlg.m_nGruppe = trinkwasser->SpeicherGruppe;
  dlg.m_pSpeicher = trinkwasser->GetSpeicher();
  dlg.m_nTyp = -1;
  dlg.m_bTypFest = 0;
  dlg.m_nVolumenRegel = 0;
  dlg.m_bVolumenGesetzt = trinkwasser->IsSpeichervolumenGesetzt() ? 1 : 0;
  dlg.m_dVolumen = trinkwasser->GetSpeichervolumen(variante->GetAN(true), false);
  dlg.m_dAbweichungUnten = trinkwasser->GetSpeicherAbweichungUnten() * 100.0;
  dlg.m_dAbweichungOben = trinkwasser->GetSpeicherAbweichungOben() * 100.0;
  Shoot(dlg, QStringLiteral("speicher-auswahl.png"));
}

// The hot-water line's solar system with its stored values (the caller restores the line).
TEST_F(AuswahlShotTest, SolarChoiceNearTheGolden) {
  CKalmSolaranlage gesichert;
  gesichert.Assign(*trinkwasser->GetSolaranlage());
  CKalmSolarAuswahl dlg(nullptr);
  dlg.m_pStrang = trinkwasser;
  dlg.m_nGruppe = trinkwasser->SolarGruppe;
  dlg.m_dKollektorflaeche = trinkwasser->Kollektorflaeche;
  dlg.m_dNeigung = trinkwasser->KollektorNeigung;
  dlg.m_dAbweichungSued = -100.0;
  Shoot(dlg, QStringLiteral("solar-auswahl.png"));
  trinkwasser->GetSolaranlage()->Assign(gesichert);
}

// The heating line's thermostat valve at 2 K from the DIN family.
TEST_F(AuswahlShotTest, ThermostatValveChoiceNearTheGolden) {
  ASSERT_GT(g_ThermostatGruppen.GetSize(), 0);
  CThermostatVentilAuswahl dlg(nullptr);
  dlg.m_pGruppen = &g_ThermostatGruppen;
  dlg.m_nProportionalbereich = 2;
  dlg.m_nGruppe = heizung->ThermostatProduktId != 0 ? heizung->ThermostatProduktId : g_ThermostatGruppen[0]->Id;
  dlg.m_pVentil = heizung->GetThermostatVentil();
  dlg.m_pKopf = heizung->GetThermostatKopf();
  Shoot(dlg, QStringLiteral("thermostat-auswahl.png"));
}

}  // namespace
