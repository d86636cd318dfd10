// Choosing a catalogue diagram as the variant's current one, and carrying the products
// chosen for it over to the catalogue diagrams of the same kind.
#include <gtest/gtest.h>

#include <string>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "ep_diagramm_fixture.h"
#include "frame/projekt_zugriff.h"

namespace {

// Four diagrams; DIN group 2 entry 2 is a low-temperature boiler (kind 8), entry 3 a
// condensing boiler (kind 4); DIN storage 5 is bivalent solar (13), storage 1 indirect (12);
// transfer system 2 has control valves of 1 K, 1 of 2 K, 8 none.
const char kKatalog[] =
    "DIAGRAMM:\n"
    "NAME:Anlage0007|NT|NEU\n"
    "DISPNAME:erste\n"
    "SOLAR_TW:1\n"
    "DATA_HZ:2:0:0:2:0:0:0:0:2:2:2:0:0:0:0:2:1024:0:1.0:0.0:0.0\n"
    "DATA_TW:1:0:0:0:0:0:0:0:5:2:2:2:0:0:2:1024:0:1.0:0.0:0.0:0:2:1\n"
    "DATA_LU:0\n"
    "ENDE_DIAGRAMM:\n"
    "DIAGRAMM:\n"
    "NAME:Anlage0007|BW|NEU\n"
    "DISPNAME:zweite\n"
    "DATA_HZ:1:0:0:2:0:0:0:0:2:2:3:0:0:0:0:2:1024:0:1.0:0.0:0.0\n"
    "DATA_TW:1:0:0:0:0:0:0:0:1:2:2:3:0:1:2:1024:0:1.0:0.0:0.0:0:2:0\n"
    "DATA_LU:0\n"
    "ENDE_DIAGRAMM:\n"
    // No lines at all.
    "DIAGRAMM:\n"
    "NAME:Anlage0008\n"
    "SOLAR_TW:1\n"
    "ENDE_DIAGRAMM:\n"
    "DIAGRAMM:\n"
    "NAME:Anlage0009\n"
    "DISPNAME:vierte\n"
    "SOLAR_TW:1\n"
    "DATA_HZ:8:0:0:3:0:0:0:0:2:2:2:0:0:0:0:2:1024:0:1.0:0.0:0.0\n"
    "DATA_TW:1:0:0:0:0:0:0:0:5:2:2:3:0:0:2:1024:0:1.0:0.0:0.0:0:2:1\n"
    "DATA_LU:0\n"
    "ENDE_DIAGRAMM:\n";

using EpDiagrammWahl = EpDiagrammDateien;

TEST_F(EpDiagrammWahl, Auswahl) {
  Tabelle(1, kKatalog);
  auto v = Variante();
  ASSERT_EQ(v->m_EpDiagramme.GetSize(), 4);
  CTypedPtrArray<CPtrArray, CKalmEpDiagramm*> seite;  // the page's filtered list
  seite.Add(v->m_EpDiagramme[3]);

  struct Fall {
    const char* name;
    int (*waehle)(CKalmVariante&, CTypedPtrArray<CPtrArray, CKalmEpDiagramm*>&);
    int antwort;
    const wchar_t* anzeige;  // of the current diagram afterwards; null: unchanged
  };
  const Fall faelle[] = {
      {"index -1", [](CKalmVariante& w, auto&) { return w.SelectEpDiagramm(-1); }, 0, nullptr},
      {"index = count", [](CKalmVariante& w, auto&) { return w.SelectEpDiagramm(4); }, 0, nullptr},
      {"number nobody has", [](CKalmVariante& w, auto&) { return w.SelectEpDiagrammByNummer(42); }, 0, nullptr},
      {"caller's list, outside", [](CKalmVariante& w, auto& l) { return w.SelectEpDiagrammFrom(1, &l); }, 0, nullptr},
      {"no list", [](CKalmVariante& w, auto&) { return w.SelectEpDiagrammFrom(0, nullptr); }, 0, nullptr},
      {"index 1", [](CKalmVariante& w, auto&) { return w.SelectEpDiagramm(1); }, 1, L"zweite"},
      // Number 7 stands twice: the first.
      {"number twice", [](CKalmVariante& w, auto&) { return w.SelectEpDiagrammByNummer(7); }, 1, L"erste"},
      {"caller's list", [](CKalmVariante& w, auto& l) { return w.SelectEpDiagrammFrom(0, &l); }, 1, L"vierte"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    v->m_Diagramm.Anzeigename = L"vorher";
    v->m_bAnlageGeaendert = 0;
    EXPECT_EQ(f.waehle(*v, seite), f.antwort);
    EXPECT_EQ(v->m_Diagramm.Anzeigename, CString(f.anzeige != nullptr ? f.anzeige : L"vorher"));
    EXPECT_EQ(v->m_bAnlageGeaendert, f.antwort);
  }

  // The current diagram is a copy: its own lines, owned by it, with the entry's products.
  ASSERT_EQ(v->SelectEpDiagramm(1), 1);
  CKalmEpDiagramm& d = v->m_Diagramm;
  EXPECT_EQ(d.Nummer, 7);
  EXPECT_EQ(d.FilterFlags, 0x2 | 0x100000);
  ASSERT_NE(d.pHzStrang, nullptr);
  EXPECT_NE(d.pHzStrang, v->m_EpDiagramme[1]->pHzStrang);
  EXPECT_EQ(d.pHzStrang->GetOwner(), &d);
  EXPECT_EQ(d.pHzStrang->GetGrundErzeuger()->Id, 3);
  EXPECT_EQ(d.pTwStrang->HeizungStrangNummer, kHeizungStrangAutomatisch);

  // An unnamed diagram is called by its number.
  ASSERT_EQ(v->SelectEpDiagrammByNummer(8), 1);
  EXPECT_EQ(v->GetAktuellesDiagramm()->Anzeigename, CString(L"08"));
  EXPECT_EQ(v->GetAktuellesDiagramm(), &v->m_Diagramm);
}

TEST_F(EpDiagrammWahl, NeueVarianteOhneKatalog) {
  auto v = Variante();
  EXPECT_EQ(CreateVariantenDaten(v.get()), 0);
  EXPECT_EQ(v->SelectEpDiagramm(0), 0);
  v->CopyProduktwahlToEpDiagramme(&v->m_Diagramm);  // an empty catalogue: nothing to do
  EXPECT_EQ(v->m_Diagramm.pHzStrang, nullptr);
}

TEST_F(EpDiagrammWahl, ProduktwahlUebertragen) {
  Tabelle(1, kKatalog);
  auto v = Variante();
  ASSERT_EQ(v->SelectEpDiagramm(0), 1);
  CKalmEpDiagramm& q = v->m_Diagramm;
  // The user's choice in the current diagram: the BDH group's low-temperature boiler (same
  // kind 8) with oil, for heating and for its own hot water; a storage volume; collector
  // area and orientation (no tilt entered: 30°); a thermostat.
  CKalmErzeuger bdh;
  bdh.SetFromKatalog(1, 2);
  ASSERT_EQ(bdh.Id, 2);
  ASSERT_EQ(bdh.ErzeugerTyp, 8);
  q.pHzStrang->SetGrundErzeugerGruppe(1);
  q.pHzStrang->SetGrundErzeuger(bdh);
  q.pHzStrang->SetGrundErzeugerTyp(1);
  q.pTwStrang->SetGrundErzeugerGruppe(1);
  q.pTwStrang->SetGrundErzeuger(bdh);
  q.pTwStrang->SetGrundErzeugerTyp(1);
  CKalmSpeicher solarspeicher;  // a product of the same kind as DIN storage 5
  solarspeicher.Id = 99;
  solarspeicher.SpeicherArt = 13;
  solarspeicher.Name = L"Solarspeicher 400";
  solarspeicher.Volumen = 400.0;
  q.pTwStrang->SetSpeicherGruppe(7);
  q.pTwStrang->SetSpeicher(solarspeicher);
  q.pTwStrang->Kollektorflaeche = 7.5;
  q.pTwStrang->KollektorNeigung = -1.0;
  q.pTwStrang->KollektorAusrichtung = 15.0;
  q.pTwStrang->Solaranlage.SetFromKatalog(2, 2);
  q.pHzStrang->ThermostatProduktId = 77;
  q.pHzStrang->ThermostatVentil.Name = L"Ventil Q";

  v->CopyProduktwahlToEpDiagramme(&q);

  struct Soll {
    int hzGruppe, hzTraeger, twGruppe;
    int speicherGruppe, speicherId;
    double volumen, flaeche, neigung, ausrichtung;
    int solarId, thermostat;
  };
  // Entry 0 matches in every part. Entry 1: a condensing boiler, hot water from the heating
  // line, indirect storage, no solar part, 2 K valves (another control text). Entry 3: the
  // same heating kind, its own hot-water generator of another kind, the same storage kind,
  // solar, underfloor heating without control valves.
  const Soll soll[] = {
      {1, 1, 1, 7, 99, 400.0, 7.5, 30.0, 15.0, 2, 77},
      {2, 2, 2, 2, 1, -1.0, -1.0, -1.0, -100.0, 0, 0},
      {},
      {1, 1, 2, 7, 99, 400.0, 7.5, 30.0, 15.0, 2, 0},
  };
  for (int i : {0, 1, 3}) {
    SCOPED_TRACE(i);
    const CKalmEpDiagramm& d = *v->m_EpDiagramme[i];
    const Soll& s = soll[i];
    EXPECT_EQ(d.pHzStrang->GrundErzeugerGruppe, s.hzGruppe);
    EXPECT_EQ(d.pHzStrang->GrundEnergietraeger, s.hzTraeger);
    EXPECT_EQ(d.pTwStrang->GrundErzeugerGruppe, s.twGruppe);
    EXPECT_EQ(d.pTwStrang->SpeicherGruppe, s.speicherGruppe);
    EXPECT_EQ(d.pTwStrang->Speicher.Id, s.speicherId);
    if (s.speicherId == 99) {
      EXPECT_EQ(d.pTwStrang->Speicher.Volumen, s.volumen);
    }
    EXPECT_EQ(d.pTwStrang->Kollektorflaeche, s.flaeche);
    EXPECT_EQ(d.pTwStrang->KollektorNeigung, s.neigung);
    EXPECT_EQ(d.pTwStrang->KollektorAusrichtung, s.ausrichtung);
    EXPECT_EQ(d.pTwStrang->Solaranlage.Id, s.solarId);
    EXPECT_EQ(d.pHzStrang->ThermostatProduktId, s.thermostat);
    EXPECT_EQ(d.pHzStrang->ThermostatVentil.Name == L"Ventil Q", s.thermostat == 77);
  }
  // Entry 2 has no lines: skipped.
  EXPECT_EQ(v->m_EpDiagramme[2]->pHzStrang, nullptr);
  EXPECT_EQ(v->m_EpDiagramme[2]->pTwStrang, nullptr);

  // A source without lines changes nothing.
  CKalmEpDiagramm leer;
  leer.SetOwner(v.get());
  leer.SolarTW = 1;
  v->m_EpDiagramme[1]->pTwStrang->Kollektorflaeche = 3.0;
  v->CopyProduktwahlToEpDiagramme(&leer);
  EXPECT_EQ(v->m_EpDiagramme[1]->pHzStrang->GrundErzeugerGruppe, 2);
  EXPECT_EQ(v->m_EpDiagramme[1]->pTwStrang->Kollektorflaeche, 3.0);
  EXPECT_EQ(v->m_EpDiagramme[3]->pTwStrang->Kollektorflaeche, 7.5);
}

}  // namespace
