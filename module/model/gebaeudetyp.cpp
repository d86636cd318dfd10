// Lookups in the typology and the usage-group tables.
#include "model/gebaeudetyp.h"

// Linear searches over the constant tables of the header; the typology functions build on one
// another, so the row search decides which region and house type exist.
const sTypologieZeile* FindTypologieZeile(int haustyp, int region) {
  for (const sTypologieZeile& zeile : kTypologie) {
    if (zeile.Region == region && zeile.Haustyp == haustyp) return &zeile;
  }
  return nullptr;
}

const sTypologieEintrag* FindTypologieEintrag(int baualter, int haustyp, int region) {
  const sTypologieZeile* zeile = FindTypologieZeile(haustyp, region);
  // Checks against Anzahl, not the array size: slots past it are zero-filled with a null Baualter,
  // and row {1, 1} has none in use.
  if (zeile == nullptr || baualter < 0 || baualter >= zeile->Anzahl) return nullptr;
  return &zeile->Eintraege[baualter];
}

// Region 0, house type 1, age class 2 gives 8 + 2 = 10. The very first entry is also number 0, so
// only FindTypologieEintrag tells it from a miss.
int TypologieIndex(int baualter, int haustyp, int region) {
  if (FindTypologieEintrag(baualter, haustyp, region) == nullptr) return 0;
  int index = 0;
  for (const sTypologieZeile& zeile : kTypologie) {
    if (zeile.Region == region && zeile.Haustyp == haustyp) return index + baualter;
    index += zeile.Anzahl;
  }
  return 0;
}

int GetNutzungsGruppe(const int& nummer) {
  for (const sNutzungsGruppenZeile& zeile : kNutzungsGruppenZuordnung) {
    for (int i = 0; i < zeile.Bereiche; ++i) {
      // Number 12 gives group 0, while 18 lies in no range and falls through to 52.
      if (nummer >= zeile.Bereich[i].Von && nummer <= zeile.Bereich[i].Bis) return zeile.Gruppe;
    }
  }
  return kNutzungsGruppeSonstiges;
}

void GetGebaeudekategorieText(CString& out, const int& gruppe) {
  out = gruppe >= 0 && gruppe < kNutzungsGruppen ? CString(kNutzungsGruppenTexte[gruppe]) : CString();
}
