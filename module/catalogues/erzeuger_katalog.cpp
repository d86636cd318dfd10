// BuildErzeugerCatalogue: the four built-in generator groups, then the VDI 3805
// catalogues and the manufacturers' product-data files.
#include <memory>
#include <string>

#include "catalogues/builders.h"
#include "catalogues/containers.h"
#include "catalogues/erzeuger_tabellen.h"
#include "catalogues/produktdaten.h"
#include "catalogues/vdi_import.h"
#include "frame/uebersetzen.h"

namespace {

using namespace kalm::catalogues::detail;

// Each entry is set on the working generator and copied through the generator node, so
// an entry carries exactly what a line would store of it.
void AddKopie(CKalmErzeugerGruppe& gruppe, const CKalmErzeuger& arbeit) {
  gruppe.Produkte.Add(new CKalmErzeuger(&arbeit));
}

std::unique_ptr<CKalmErzeugerGruppe> NeueGruppe(const char* name, int gruppenId) {
  auto gruppe = std::make_unique<CKalmErzeugerGruppe>();
  gruppe->Name = KalmText(name);
  gruppe->GruppenId = gruppenId;
  return gruppe;
}

void SetEintrag(CKalmErzeuger& arbeit, const ErzeugerEintrag& e) {
  arbeit.Id = e.Id;
  arbeit.Name = KalmText(e.Name);
  arbeit.BerechnungsTyp = e.BerechnungsTyp;
  arbeit.ErzeugerTyp = e.ErzeugerTyp;
  arbeit.EnergietraegerMaske = e.EnergietraegerMaske;
  arbeit.EinsatzMaske = e.EinsatzMaske;
  arbeit.Eigenschaften = e.Eigenschaften;
  arbeit.StrangMaske = e.StrangMaske;
  if (e.Weitere != nullptr) e.Weitere(arbeit);
}

// A group of whole rows; the working generator is reset after each, so rows stand alone.
void AddTabelle(const ErzeugerGruppenTabelle& tabelle, CKalmErzeuger& arbeit) {
  auto gruppe = NeueGruppe(tabelle.Name, tabelle.GruppenId);
  for (const ErzeugerEintrag& e : tabelle.Eintraege) {
    SetEintrag(arbeit, e);
    AddKopie(*gruppe, arbeit);
    arbeit.Reset();
  }
  g_ErzeugerGruppen.Add(gruppe.release());
}

const char* LinienText(char code) {
  for (const BuderusLinien& l : BuderusLinienPaare()) {
    if (l.Code == code) return l.Text;
  }
  return "";
}

const BuderusWerte* FindWerte(int id, const std::string& ersteZeile) {
  for (const BuderusWerte& w : BuderusProduktwerte()) {
    if (w.Id == id && ersteZeile == w.ErsteZeile) return &w;
  }
  return nullptr;
}

int EinsatzMaske(int id, int vorgabe) {
  for (const BuderusEinsatzAusnahme& a : BuderusEinsatzAusnahmen()) {
    if (a.Id == id) return a.EinsatzMaske;
  }
  return vorgabe;
}

// Every boiler row sets all of its fields, the four product values included (-1.0 where
// the maker's data give none), so no value carries over from the row before.
void AddBuderus(CKalmErzeuger& arbeit) {
  auto gruppe = NeueGruppe("Buderus", kBuderusId);
  arbeit.Id = 0;
  arbeit.Name = KalmText("keine Zusatzheizung");
  arbeit.EinsatzMaske = 126;
  arbeit.StrangMaske = 31;
  AddKopie(*gruppe, arbeit);
  arbeit.Reset();

  for (const BuderusSerie& s : BuderusSerien()) {
    for (std::size_t i = 0; i < s.Anzahl; ++i) {
      const std::string ersteZeile = s.GanzeZeile ? std::string(s.Text) : s.Text + std::to_string(s.Groessen[i]);
      const int id = s.Ids[i];
      arbeit.Id = id;
      arbeit.Name = KalmText((ersteZeile + "\n" + LinienText(s.Linien)).c_str());
      arbeit.BerechnungsTyp = 2;
      arbeit.ErzeugerTyp = s.ErzeugerTyp;
      arbeit.EnergietraegerMaske = s.EnergietraegerMaske;
      arbeit.EinsatzMaske = EinsatzMaske(id, s.EinsatzMaske);
      arbeit.Eigenschaften = 0;
      arbeit.StrangMaske = 3;
      const BuderusWerte* w = FindWerte(id, ersteZeile);
      arbeit.Nennleistung = w != nullptr ? w->Nennleistung : -1.0;
      arbeit.Eta100 = w != nullptr ? w->Eta100 : -1.0;
      arbeit.Eta30 = w != nullptr ? w->Eta30 : -1.0;
      arbeit.qB70 = w != nullptr ? w->qB70 : -1.0;
      AddKopie(*gruppe, arbeit);
    }
  }
  g_ErzeugerGruppen.Add(gruppe.release());
}

}  // namespace

void BuildErzeugerCatalogue() {
  // The container itself is the once-guard: imports included, the build runs once.
  if (g_ErzeugerGruppen.GetSize() > 0) return;

  CKalmErzeuger arbeit;
  for (const ErzeugerGruppenTabelle& t : DinGruppen()) AddTabelle(t, arbeit);
  AddTabelle(DorvelantGruppe(), arbeit);
  AddBuderus(arbeit);

  VdiImportDaten daten;
  ReadVdiGeneratorCatalogues(daten, g_ErzeugerGruppen);
  ReadProductDataFiles(g_ErzeugerGruppen, g_SpeicherGruppen, g_SolarGruppen);
}
