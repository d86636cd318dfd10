// The duplicate rule shared by the product imports.
#include "catalogues/produkt_duplikat.h"

namespace {

template <class Gruppe, class Produkt>
Produkt* FindLetztes(const Gruppe& gruppe, const Produkt& neu) {
  for (INT_PTR i = gruppe.Produkte.GetSize() - 1; i >= 0; --i) {
    Produkt* vorhanden = gruppe.Produkte[i];
    if (IsDuplikat(neu, *vorhanden)) return vorhanden;
  }
  return nullptr;
}

}  // namespace

// The doubles are compared bit for bit on purpose: the key already covers what is equal
// after rounding, so only exactly equal values make a product a duplicate.
bool IsDuplikat(const CKalmErzeuger& neu, const CKalmErzeuger& vorhanden) {
  return neu.IsSame(vorhanden) && neu.Nennleistung == vorhanden.Nennleistung &&
         neu.NennleistungTW == vorhanden.NennleistungTW;
}

bool IsDuplikat(const CKalmSpeicher& neu, const CKalmSpeicher& vorhanden) {
  return neu.IsSame(vorhanden) && neu.Volumen == vorhanden.Volumen && neu.Hilfsanteil == vorhanden.Hilfsanteil;
}

bool IsDuplikat(const CKalmSolaranlage& neu, const CKalmSolaranlage& vorhanden) {
  return neu.IsSame(vorhanden) && neu.Absorberflaeche == vorhanden.Absorberflaeche &&
         neu.SolarWert2 == vorhanden.SolarWert2;
}

CKalmErzeuger* FindDuplikat(const CKalmErzeugerGruppe& gruppe, const CKalmErzeuger& neu) {
  return FindLetztes(gruppe, neu);
}

CKalmSpeicher* FindDuplikat(const CKalmSpeicherGruppe& gruppe, const CKalmSpeicher& neu) {
  return FindLetztes(gruppe, neu);
}

CKalmSolaranlage* FindDuplikat(const CKalmSolarGruppe& gruppe, const CKalmSolaranlage& neu) {
  return FindLetztes(gruppe, neu);
}
