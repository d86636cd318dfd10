// A variant whose line services answer what each test sets (its lines are its direct
// children, its invalidations counted), a few catalogue entries the lines fill themselves
// from, and the diagram-row fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "calc/lu_erzeuger.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/strang_variante.h"
#include "calc/uebergabesystem.h"
#include "catalogues/containers.h"
#include "frame/variante.h"
#include "model/brennstoff.h"

// Gives the line tests a variant and catalogues with known contents. PruefVariante answers from
// public fields a test can overwrite, and finds its lines by walking its children, so a line made
// by Neu is visible at once. StrangTest fills the global catalogues before each test, empties them
// afterwards and owns the variant. Lines should be created after SetUp, because they take their
// default products from those catalogues. For node tests, FuegeUnbekannteHinzu adds items no
// reader knows, and KnotenText turns a node into text that can be compared.
class PruefVariante : public CKalmVariante {
 public:
  PruefVariante() {
    htPrj()->DefinePin(this);
    // The flags are the codes a line stores for its energy carriers. A new heating line starts
    // with 1 for the basic and 1024 for the peak generator, so both must be found here.
    for (auto [flag, name] : {std::pair{1, L"Heizöl"}, {2, L"Erdgas"}, {1024, L"-"}}) {
      CBrennstoff b;
      b.Flag = flag;
      b.Name = name;
      Traeger.Add(b);
    }
  }

  // Both steps after the construction are needed: without AddChild the line is missing from Anzahl
  // and Kind, and without DefinePin it has no number a relation list could refer to.
  template <class Strang>
  Strang* Neu() {
    auto* s = new Strang(this);
    AddChild(s);
    htPrj()->DefinePin(s);
    return s;
  }
  CKalmHeizungStrang* NeuHz() { return Neu<CKalmHeizungStrang>(); }
  CKalmTrinkwasserStrang* NeuTw() { return Neu<CKalmTrinkwasserStrang>(); }
  CKalmLueftungStrang* NeuLu() { return Neu<CKalmLueftungStrang>(); }

  // Only counts, so a test can tell one invalidation from two. The counter is never reset here; a
  // test sets it to 0 itself.
  void SetModifiedAnlage() override { ++Invalidierungen; }
  double GetAN(bool) override { return AN; }
  int GetAnlagenVerfahren() const override { return Verfahren; }
  bool IsAnlageVor1995() override { return Vor1995; }
  int GetBaujahrAnlage() const override { return Baujahr; }
  bool IsWohngebaeude() const override { return Wohngebaeude; }
  // The pointer leads into Traeger itself, so adding to the array may make it stale. An unknown
  // flag gives null.
  CBrennstoff* GetEnergietraeger(int flag) override {
    for (CBrennstoff& b : Traeger) {
      if (b.Flag == flag) return &b;
    }
    return nullptr;
  }
  int GetHeizungStrangAnzahl() const override { return Anzahl(kTypHeizungStrang); }
  CKalmHeizungStrang* GetHeizungStrang(int i) const override { return Kind<CKalmHeizungStrang>(kTypHeizungStrang, i); }
  int GetTrinkwasserStrangAnzahl() const override { return Anzahl(kTypTrinkwasserStrang); }
  CKalmTrinkwasserStrang* GetTrinkwasserStrang(int i) const override {
    return Kind<CKalmTrinkwasserStrang>(kTypTrinkwasserStrang, i);
  }
  int GetLueftungStrangAnzahl() const override { return Anzahl(kTypLueftungStrang); }
  CKalmLueftungStrang* GetLueftungStrang(int i) const override { return Kind<CKalmLueftungStrang>(kTypLueftungStrang, i); }
  CKalmHeizungStrang* GetDiagrammHeizungStrang() const override { return DiagrammHz; }
  CKalmTrinkwasserStrang* GetDiagrammTrinkwasserStrang() const override { return DiagrammTw; }

  int Invalidierungen = 0;
  // The area most expected values are based on: a minimum collector area, for example, is 0.09 ·
  // 100^0.8 = 3.58 m².
  double AN = 100.0;
  int Verfahren = 2;
  // Independent of Baujahr: a test that wants an old installation has to set both fields.
  bool Vor1995 = false;
  int Baujahr = 2000;
  bool Wohngebaeude = true;
  CKalmHeizungStrang* DiagrammHz = nullptr;
  CKalmTrinkwasserStrang* DiagrammTw = nullptr;
  CArray<CBrennstoff, const CBrennstoff&> Traeger;

 private:
  int Anzahl(int typ) const {
    int n = 0;
    // GetNext returns the current child and moves pos on, so the loop header has no step of its
    // own.
    for (POSITION pos = m_Children.GetHeadPosition(); pos != nullptr;) {
      if (m_Children.GetNext(pos)->GetEleTyp() == typ) ++n;
    }
    return n;
  }
  template <class T>
  T* Kind(int typ, int index) const {
    int n = 0;
    for (POSITION pos = m_Children.GetHeadPosition(); pos != nullptr;) {
      CProElement* e = m_Children.GetNext(pos);
      // n counts only children of the wanted type, because n++ is not reached for others. With the
      // children hot water, heating, hot water and index 1, the first compares 0 and raises n to
      // 1, the heating line is skipped, and the third matches. An index that is negative or too
      // large runs to the end and gives null.
      if (e->GetEleTyp() == typ && n++ == index) return dynamic_cast<T*>(e);
    }
    return nullptr;
  }
};

// Catalogue entries by hand, as the builders would leave them; emptied after each test.
class StrangTest : public testing::Test {
 protected:
  void SetUp() override {
    FreeProduktKataloge();
    CKalmErzeugerGruppe* din = FindOrCreateErzeugerGruppe(kGruppeDinProdukte, L"nach DIN-Produktdaten");
    // Id 0 is the entry for no generator, which a new heating line has as its peak generator; its
    // basic generator is Id 2.
    din->Produkte.Add(Erzeuger(0, L"keine Zusatzheizung", 0, 0));
    // The hyphen with the line break is there for the description tests, which expect the two to
    // become one blank: "Niedertemperatur kessel".
    din->Produkte.Add(Erzeuger(2, L"Niedertemperatur-\nkessel", 8, 8 | 1));
    auto* pumpe = Erzeuger(3, L"Brennwert\nkessel", 4, 8 | 1);
    pumpe->Kennzahl06 = 1;  // circulation pump built in
    din->Produkte.Add(pumpe);
    // Serves as the generator without a pump, and as the entry that the old diagram code 25 is
    // turned into.
    din->Produkte.Add(Erzeuger(10, L"Sole/Wasser-Wärmepumpe", 0x40, 1));

    CKalmSpeicherGruppe* sp = FindOrCreateSpeicherGruppe(kGruppeDinProdukte, L"nach DIN-Produktdaten");
    for (int id : {0, 1, 5}) {
      auto* s = new CKalmSpeicher;
      s->Id = id;
      s->Name = id == 0 ? L"kein externer Speicher" : L"Speicher-\nnach DIN";
      // Only the storage with Id 5 is of the bivalent solar kind; 0 and 1 have no kind bit, and 0
      // stands for no storage.
      s->SpeicherArt = id == 5 ? CKalmSpeicher::kBivalentSolar : 0;
      sp->Produkte.Add(s);
    }
    CKalmSolarGruppe* sol = FindOrCreateSolarGruppe(kGruppeDinProdukte, L"nach DIN-Produktdaten");
    for (int id : {0, 1}) {
      auto* s = new CKalmSolaranlage;
      s->Id = id;
      s->Name = id == 0 ? L"keine Solaranlage" : L"Flach-\nkollektor";
      s->KollektorTyp = 0;
      sol->Produkte.Add(s);
    }
    // The thermostat catalogue is a tree of three levels: this family with Id 0, two valves below
    // it, and one head below each valve.
    auto* din_thermostat = new CKalmPrItem;
    din_thermostat->Id = 0;
    din_thermostat->Name = L"nach DIN";
    for (int id : {1, 2}) {
      auto* ventil = new CKalmThermostatVentil;
      ventil->Id = id;
      ventil->Name = L"DIN Thermostatventil";
      // Xp equals the Id, so a test can read from Xp which valve was chosen: SelectProdukt(0, 2)
      // must end with 2.0.
      ventil->Xp = id;
      auto* kopf = new CKalmThermostatKopf;
      kopf->Id = 1;
      kopf->Name = L"DIN Thermostat";
      ventil->Kinder.Add(kopf);
      din_thermostat->Kinder.Add(ventil);
    }
    g_ThermostatGruppen.Add(din_thermostat);

    g_UebergabeSysteme.RemoveAll();
    // System 1 is the default of a new heating line and counts as central. System 14 is the
    // decentral one that tests choose to reach the other branch.
    g_UebergabeSysteme.Add(CWaermeuebergabeSystem(1, 1, L"Wasserheizung", L"Freie Heizflächen",
                                                  L"Überwiegende Anordnung im Außenwandbereich",
                                                  L"Regelventile mit Auslegungsproportionalbereich: 2 Kelvin", 1, 3.3));
    g_UebergabeSysteme.Add(CWaermeuebergabeSystem(14, 4, L"Elektroheizung", L"Direktheizung", L"Innenwand",
                                                  L"Elektronischer Regler", 0, 0.5));
  }

  void TearDown() override {
    FreeProduktKataloge();
    g_UebergabeSysteme.RemoveAll();
    // SetUp does not fill this catalogue, but it is emptied too, so that entries made during a
    // test do not reach the next one.
    FreeLuErzeuger();
  }

  // Returns a bare pointer that belongs to nobody until the caller adds it to a group.
  static CKalmErzeuger* Erzeuger(int id, const wchar_t* name, int typ, int einsatz) {
    auto* e = new CKalmErzeuger;
    e->Id = id;
    e->Name = name;
    e->ErzeugerTyp = typ;
    e->EinsatzMaske = einsatz;
    return e;
  }

  // The diagram rows of fixtures/diagrammzeilen.txt by case name ("name<TAB>row").
  static std::wstring Zeile(const std::string& name) {
    // Without the environment variable the fixture file is looked up below the current directory.
    const char* src = std::getenv("KALM_TEST_SRC");
    std::ifstream in(std::string(src != nullptr ? src : ".") + "/fixtures/diagrammzeilen.txt");
    std::string line;
    while (std::getline(in, line)) {
      // Only the first tab separates name and row, so the row may contain further tabs. If the
      // file cannot be opened, the loop does not run and the failure below reports the name.
      const auto tab = line.find('\t');
      if (tab != std::string::npos && line.substr(0, tab) == name) {
        return std::wstring(CString::FromUtf8(line.substr(tab + 1).c_str()).GetString());
      }
    }
    // An ASSERT macro cannot be used in a function that returns a value. This marks the test as
    // failed and lets the caller go on with an empty row.
    ADD_FAILURE() << "no diagram row " << name;
    return L"";
  }

  // Made with the fixture object, so before SetUp, and deleted in the destructor, so after
  // TearDown. The variant and its lines therefore outlive the catalogue entries.
  PruefVariante* m_pVariante = new PruefVariante;
  ~StrangTest() override { delete m_pVariante; }
};

// The node as text, to compare two written nodes: name, attributes in order, children;
// the host attribute and the element numbers of "Itemdata" are left out.
inline std::wstring KnotenText(const CProNodeBase& knoten) {
  std::wstring t = L"<" + std::wstring(knoten.GetName().GetString());
  for (int i = 0; i < knoten.GetAttributCount(); ++i) {
    const CProNodeAttribut* a = knoten.GetAttribut(i);
    if (a->GetName() == L"ProEl") continue;
    CString wert = a->GetValue();
    // Reads the four values in the order they were written and writes back all but the first, the
    // element number. Two lines that differ only in that number thus give the same text. The value
    // is taken apart with the reader's own methods, since a plain text cut would depend on the
    // separators.
    if (a->GetName() == L"Itemdata") {
      CProAttBase leser;
      leser.getSubStringReset(wert);
      int pin = 0, nummer = 0, anzahl = 0;
      CString name;
      leser.getSubString(pin);
      leser.getSubString(nummer);
      leser.getSubString(name);
      leser.getSubString(anzahl);
      CProAttBase schreiber;
      schreiber.setSubStringReset();
      schreiber.setSubString(nummer);
      schreiber.setSubString(name);
      schreiber.setSubString(anzahl);
      schreiber.setSubStringFlush();
      wert = schreiber.GetValue();
    }
    t += L" " + std::wstring(a->GetName().GetString()) + L"=[" + wert.GetString() + L"]";
  }
  t += L">";
  // Children are added in their order, so two nodes with the same children in another order
  // compare as different.
  for (int i = 0; i < knoten.GetChildCount(); ++i) t += KnotenText(*knoten.GetChild(i));
  return t + L"</>";
}

// Appends an attribute and a child node no reader knows.
inline void FuegeUnbekannteHinzu(CProNodeBase& knoten) {
  auto* a = new CProNodeAttribut(L"Zukunft");
  a->setSubStringReset();
  a->setSubString(42);
  // Punctuation and a line break inside the value show whether an unknown attribute is passed on
  // exactly as it was written.
  a->setSubString(CString(L"a|b;c:\r\n"));
  a->setSubStringFlush();
  knoten.AddAttribut(a);
  auto* kind = new CProNodeBase(L"Neuigkeit");
  kind->AddAttribut(new CProNodeAttribut(L"x", L"1"));
  // The child gets a child of its own, so keeping only the first level of an unknown node is not
  // enough.
  kind->AddChild(new CProNodeBase(L"Enkel"));
  knoten.AddChild(kind);
}
