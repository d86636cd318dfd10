// Items of the thermostat catalogue tree: CKalmPrItem with its children, the thermostat
// head CKalmThermostatKopf and the valve CKalmThermostatVentil.
#pragma once

#include "model/produktkopf.h"

class CKalmPrItem : public CKalmProduktKopf {
 public:
  CKalmPrItem() { Id = 0; }
  explicit CKalmPrItem(const CKalmPrItem* quelle);
  // Virtual, so a valve or head held as CKalmPrItem* (a child, a clone) is destroyed whole.
  virtual ~CKalmPrItem();

  // Reset, then Id, ProduktKey, Name and a clone of every child.
  virtual void Assign(const CKalmPrItem& quelle);
  virtual void AssignOhneKinder(const CKalmPrItem& quelle);
  // A new item of this item's own class; the caller owns it.
  virtual CKalmPrItem* Clone() const;
  // Id 0, Name empty, children and retained node data destroyed; ProduktKey stays.
  virtual void Reset();

  CKalmPrItem* FindChild(int id) const;
  // Same product: equal keys, or equal ids when both keys are empty.
  bool IsSame(const CKalmPrItem& anderes) const { return IsSameKopf(anderes); }

  CTypedPtrArray<CPtrArray, CKalmPrItem*> Kinder;  // owned
};

class CKalmThermostatKopf : public CKalmPrItem {
 public:
  CKalmThermostatKopf() = default;
  CKalmThermostatKopf(const CKalmPrItem* katalogItem, int id);

  CKalmPrItem* Clone() const override;
  virtual void CopyFrom(const CKalmPrItem& quelle) { Assign(quelle); }
  virtual void CopyFromOhneKinder(const CKalmPrItem& quelle) { AssignOhneKinder(quelle); }
  // The child of the catalogue item with that id, with its children; nothing without one.
  virtual void SelectProdukt(const CKalmPrItem* katalogItem, int id);
};

class CKalmThermostatVentil : public CKalmPrItem {
 public:
  CKalmThermostatVentil() = default;
  CKalmThermostatVentil(int familienId, int id);

  CKalmPrItem* Clone() const override;
  // Xp of a valve source (0 for any other item), then Assign / AssignOhneKinder.
  virtual void CopyFrom(const CKalmPrItem& quelle);
  virtual void CopyFromOhneKinder(const CKalmPrItem& quelle);
  // Xp 0; then the child with that id of the last family of g_ThermostatGruppen with the
  // family id, with its children and Xp; nothing more when either is missing.
  virtual void SelectProdukt(int familienId, int id);

  double Xp = 0.0;  // proportional deviation [K]
};
