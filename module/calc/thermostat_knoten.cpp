// Node persistence of the thermostat valve and head of a heating line.
#include "calc/thermostat_knoten.h"

#include "calc/strang_knoten.h"

using kalm::calc::detail::AttributSchreiber;
using kalm::calc::detail::LoeseKinder;

namespace {

// Converts a heating line's thermostat valve and head to and from project nodes through one shared
// read path and a pair of writers. The known fields travel in a single data attribute whose order
// is its format, so writer and reader must change together. Whatever the reader doesn't recognise
// is parked in the item and written back, which keeps it across a load and save.
constexpr const wchar_t* kVentilKnoten = L"TermV";
constexpr const wchar_t* kKopfKnoten = L"TermK";

void WriteBehaltene(const CKalmPrItem& item, CProNodeBase& knoten) {
  item.WriteUnbekannteAttribute(knoten);
  item.WriteUnbekannteKnoten(knoten);
}

// The list holds bare pointers, so the products are deleted before it is emptied.
void FreeBehaltene(CKalmPrItem& item) {
  item.FreeUnbekannte();
  for (CKalmPrItem* kind : item.Kinder) delete kind;
  item.Kinder.RemoveAll();
}

// Reads the data attribute with read, keeps the rest; consumes the node.
template <class Lies>
bool ReadItem(CKalmPrItem& item, CProNodeBase* knoten, const wchar_t* name, const wchar_t* datenName, Lies lies) {
  // Tested before anything is freed, so a refused node leaves the item as it was too.
  if (knoten == nullptr || knoten->GetName() != name) return false;
  FreeBehaltene(item);
  for (int a = 0; a < knoten->GetAttributCount(); ++a) {
    const CProNodeAttribut* attr = knoten->GetAttribut(a);
    if (attr->GetName() == datenName) {
      CProAttBase leser;
      leser.getSubStringReset(attr->GetValue());
      leser.getSubString(item.Name);
      leser.getSubString(item.Id);
      leser.getSubString(item.ProduktKey);
      lies(leser);
    } else {
      // Copied, because the original attribute belongs to the node deleted below.
      item.UnbekannteAttribute.AddTail(new CProNodeAttribut(*attr));
    }
  }
  // The children are detached first, otherwise deleting the node would take them along. Without a
  // data attribute the item's former name, id and key remain.
  for (CProNodeBase* kind : LoeseKinder(*knoten)) item.UnbekannteKnoten.AddTail(kind);
  delete knoten;
  return true;
}

}  // namespace

CProNodeBase* WriteThermostatVentilNode(const CKalmThermostatVentil& ventil) {
  auto* knoten = new CProNodeBase(kVentilKnoten);
  AttributSchreiber daten(L"Tvdata");
  (daten << ventil.Name << ventil.Id << ventil.ProduktKey << ventil.Xp).In(*knoten);
  WriteBehaltene(ventil, *knoten);
  return knoten;
}

CProNodeBase* WriteThermostatKopfNode(const CKalmThermostatKopf& kopf) {
  auto* knoten = new CProNodeBase(kKopfKnoten);
  AttributSchreiber daten(L"Tkdata");
  (daten << kopf.Name << kopf.Id << kopf.ProduktKey).In(*knoten);
  WriteBehaltene(kopf, *knoten);
  return knoten;
}

bool ReadThermostatVentilNode(CKalmThermostatVentil& ventil, CProNodeBase* knoten) {
  return ReadItem(ventil, knoten, kVentilKnoten, L"Tvdata", [&ventil](CProAttBase& leser) { leser.getSubString(ventil.Xp); });
}

bool ReadThermostatKopfNode(CKalmThermostatKopf& kopf, CProNodeBase* knoten) {
  return ReadItem(kopf, knoten, kKopfKnoten, L"Tkdata", [](CProAttBase&) {});
}
