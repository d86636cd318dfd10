// Reading the postcode file.
#include "catalogues/plz_datei.h"

#include <memory>

#include "TravV1.h"

bool ReadPlzDatenFile(const CString& path, CPlzListe* liste) {
  if (liste == nullptr) return false;
  std::unique_ptr<CProNodeBase> wurzel(CProNodeBase::ReadFromFile(path, true));
  if (wurzel == nullptr) return false;
  // The root's "DATAVERSION" plays no part: there is one version of the layout.
  const CProNodeBase* daten = wurzel->findChild(L"DATA");
  if (daten == nullptr) return false;
  const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  // Every attribute is one entry, whatever its name.
  for (int i = 0; i < daten->GetAttributCount(); ++i) {
    CProAttBase leser;
    leser.getSubStringReset(daten->GetAttribut(i)->GetValue());
    auto satz = std::make_unique<sPlzDaten>();
    leser.getSubString(satz->Plz, true);
    leser.getSubString(satz->Wetterstation, true);
    if (satz->Wetterstation.IsEmpty()) satz->Wetterstation = verbrauch->GetWetterStationByPlz(satz->Plz);
    liste->Add(satz.release());
  }
  return true;
}
