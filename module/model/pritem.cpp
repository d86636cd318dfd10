// The thermostat catalogue's items: copy with and without children, clone, selection.
#include "model/pritem.h"

#include "catalogues/containers.h"

// Copies catalogue items as whole trees and selects products from them. Assign clones the source's
// children through the virtual Clone, which creates an object of the child's own class and fills
// it, so the copying descends level by level. Each item owns its Kinder, so a copy shares no child
// with its source. Selection looks a child up by id and copies it into this item; without a match
// the head and children stay as they were.
CKalmPrItem::CKalmPrItem(const CKalmPrItem* quelle) : CKalmPrItem() {
  if (quelle != nullptr) Assign(*quelle);
}

CKalmPrItem::~CKalmPrItem() { CKalmPrItem::Reset(); }

void CKalmPrItem::Reset() {
  Id = 0;
  Name.Empty();
  for (CKalmPrItem* kind : Kinder) delete kind;
  Kinder.RemoveAll();
  FreeUnbekannte();
}

// The source may hang below this item (one of its own children), which Reset destroys:
// everything is taken from it before the Reset.
void CKalmPrItem::AssignOhneKinder(const CKalmPrItem& quelle) {
  // Without this check Reset would destroy the item's own children and kept node data.
  if (&quelle == this) return;
  const int id = quelle.Id;
  const CString key = quelle.ProduktKey;
  const CString name = quelle.Name;
  Reset();
  Id = id;
  ProduktKey = key;
  Name = name;
}

void CKalmPrItem::Assign(const CKalmPrItem& quelle) {
  if (&quelle == this) return;
  CTypedPtrArray<CPtrArray, CKalmPrItem*> klone;
  // The clones are made before the Reset inside AssignOhneKinder, because the source may be one of
  // the children it destroys.
  for (const CKalmPrItem* kind : quelle.Kinder) klone.Add(kind->Clone());
  CKalmPrItem::AssignOhneKinder(quelle);
  // Only pointers are appended; the local array does not delete them, so the item is their single
  // owner.
  Kinder.Append(klone);
}

CKalmPrItem* CKalmPrItem::Clone() const {
  auto* kopie = new CKalmPrItem;
  kopie->Assign(*this);
  return kopie;
}

CKalmPrItem* CKalmPrItem::FindChild(int id) const {
  for (CKalmPrItem* kind : Kinder) {
    if (kind->Id == id) return kind;
  }
  return nullptr;
}

CKalmThermostatKopf::CKalmThermostatKopf(const CKalmPrItem* katalogItem, int id) : CKalmThermostatKopf() {
  SelectProdukt(katalogItem, id);
}

CKalmPrItem* CKalmThermostatKopf::Clone() const {
  auto* kopie = new CKalmThermostatKopf;
  kopie->CopyFrom(*this);
  return kopie;
}

void CKalmThermostatKopf::SelectProdukt(const CKalmPrItem* katalogItem, int id) {
  if (katalogItem == nullptr) return;
  if (const CKalmPrItem* kind = katalogItem->FindChild(id)) Assign(*kind);
}

CKalmThermostatVentil::CKalmThermostatVentil(int familienId, int id) : CKalmThermostatVentil() {
  SelectProdukt(familienId, id);
}

CKalmPrItem* CKalmThermostatVentil::Clone() const {
  auto* kopie = new CKalmThermostatVentil;
  kopie->CopyFrom(*this);
  return kopie;
}

void CKalmThermostatVentil::CopyFrom(const CKalmPrItem& quelle) {
  const auto* ventil = dynamic_cast<const CKalmThermostatVentil*>(&quelle);
  // Xp is read before Assign, which may destroy the source when it is a child of this valve.
  Xp = ventil != nullptr ? ventil->Xp : 0.0;
  Assign(quelle);
}

void CKalmThermostatVentil::CopyFromOhneKinder(const CKalmPrItem& quelle) {
  const auto* ventil = dynamic_cast<const CKalmThermostatVentil*>(&quelle);
  Xp = ventil != nullptr ? ventil->Xp : 0.0;
  AssignOhneKinder(quelle);
}

void CKalmThermostatVentil::SelectProdukt(int familienId, int id) {
  Xp = 0.0;
  const CKalmPrItem* familie = nullptr;
  for (const CKalmPrItem* item : g_ThermostatGruppen) {
    if (item->Id == familienId) familie = item;
  }
  if (familie == nullptr) return;
  if (const CKalmPrItem* kind = familie->FindChild(id)) CopyFrom(*kind);
}
