// The solar-system product item: defaults, copy, key and description.
#include "model/solaranlage.h"

#include "catalogues/containers.h"
#include "model/textfunktionen.h"

namespace {
// Fills a solar item from the catalogue, copies it and derives its key and description. The value
// -1 stands for not given: Reset sets it, and the description leaves out the collector area while
// it holds.
constexpr double kToleranz = 1e-10;
constexpr int kBeschreibungsbreite = 40;  // characters per line of a product description
}  // namespace

CKalmSolaranlage::CKalmSolaranlage(int gruppenId, int id) : CKalmSolaranlage() { SetFromKatalog(gruppenId, id); }

// The constructor relies on this for the first values of the numeric members; the kept node data
// are not touched.
void CKalmSolaranlage::Reset() {
  Name.Empty();
  ProduktKey.Empty();
  Id = -1;
  KollektorTyp = 0;
  Absorberflaeche = -1.0;
  SolarWert2 = SolarWert3 = SolarWert4 = SolarWert5 = SolarWert6 = -1.0;
}

void CKalmSolaranlage::Assign(const CKalmSolaranlage& quelle) {
  KopiereKopf(quelle);
  KollektorTyp = quelle.KollektorTyp;
  Absorberflaeche = quelle.Absorberflaeche;
  SolarWert2 = quelle.SolarWert2;
  SolarWert3 = quelle.SolarWert3;
  SolarWert4 = quelle.SolarWert4;
  SolarWert5 = quelle.SolarWert5;
  SolarWert6 = quelle.SolarWert6;
}

int CKalmSolaranlage::GetProduktKey(const CString& name) {
  CString key;
  // Two significant digits are kept, so areas of 2.34 and 2.31 give the same key. Name Sol, type
  // 1, area 2.34 and SolarWert2 0.78 become SOL\1\2.3\0.78.
  key.Format(L"%s\\%d\\%.2g\\%.2g", name, KollektorTyp, Absorberflaeche, SolarWert2);
  key.MakeUpper();
  ProduktKey = key;
  return 1;
}

CString CKalmSolaranlage::GetBeschreibung() const {
  CString text = Name;
  if (Id != 0) text += KollektorTyp != 0 ? L"\nTyp: Röhrenkollektor" : L"\nTyp: Flachkollektor";
  // Wrapping comes before the area line is added, so that line is not wrapped.
  WrapText(text, kBeschreibungsbreite);
  if (Absorberflaeche < -1.0 - kToleranz || Absorberflaeche > -1.0 + kToleranz) {
    text.AppendFormat(L"\nAbsorberfläche pro Element: %.1f m²", Absorberflaeche);
  }
  return text;
}

void CKalmSolaranlage::SetFromKatalog(int gruppenId, int id) {
  for (const CKalmSolarGruppe* g : g_SolarGruppen) {
    if (g->GruppenId != gruppenId) continue;
    for (const CKalmSolaranlage* s : g->Produkte) {
      if (s->Id == id) {
        Assign(*s);
        return;
      }
    }
    return;
  }
}
