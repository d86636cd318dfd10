// Ventilation units, the choice tree and their process-wide containers.
#include "calc/lu_erzeuger.h"

// The containers are defined with the module's other start-up objects (frame/entry.cpp).

CluErzeuger& CluErzeuger::operator=(const CluErzeuger& quelle) {
  // The copy constructor also runs through this operator, so a field added to the class but not
  // here would keep its default in every copy.
  if (&quelle == this) return *this;
  Id = quelle.Id;
  Name = quelle.Name;
  Art = quelle.Art;
  Auslegungsklasse = quelle.Auslegungsklasse;
  VentilatorArt = quelle.VentilatorArt;
  Verbund = quelle.Verbund;
  Reserve1 = quelle.Reserve1;
  WrgKurve.CopyFrom(quelle.WrgKurve);
  WaermeGitter.CopyFrom(quelle.WaermeGitter);
  Reserve2 = quelle.Reserve2;
  HilfsKurve.CopyFrom(quelle.HilfsKurve);
  Aufwandszahl = quelle.Aufwandszahl;
  for (int i = 0; i < 3; ++i) KanalKurven[i].CopyFrom(quelle.KanalKurven[i]);
  RegisterUnabhaengig = quelle.RegisterUnabhaengig;
  EtaWrg = quelle.EtaWrg;
  fG = quelle.fG;
  return *this;
}

// Each delete runs this destructor again for the child's own children. RemoveAll drops only the
// pointers, so the nodes must be deleted first.
CLuErzeugerWahlItem::~CLuErzeugerWahlItem() {
  for (CLuErzeugerWahlItem* kind : Kinder) delete kind;
  Kinder.RemoveAll();
}

CLuErzeugerWahlItem* CLuErzeugerWahlItem::AddChild(const CString& name, int id) {
  auto* kind = new CLuErzeugerWahlItem(name, id);
  kind->Parent = this;
  Kinder.Add(kind);
  return kind;
}

// The item tests itself before its children, so searching for -1 from a group returns that group.
CLuErzeugerWahlItem* CLuErzeugerWahlItem::FindById(int id) {
  if (Id == id) return this;
  for (CLuErzeugerWahlItem* kind : Kinder) {
    if (CLuErzeugerWahlItem* treffer = kind->FindById(id)) return treffer;
  }
  return nullptr;
}

void CLuErzeugerWahlItem::GetPfad(CArray<CLuErzeugerWahlItem*, CLuErzeugerWahlItem*>& pfad) {
  pfad.RemoveAll();
  // The walk goes upwards, and inserting at the front turns it round: leaf, group, root becomes
  // root, group, leaf.
  for (CLuErzeugerWahlItem* item = this; item != nullptr; item = item->Parent) pfad.InsertAt(0, item);
}

CluErzeuger* FindLuErzeuger(int id) {
  for (CluErzeuger* e : g_LuErzeuger) {
    if (e != nullptr && e->Id == id) return e;
  }
  return nullptr;
}

// Pointers obtained from FindLuErzeuger or kept in Verbund dangle afterwards. The root is a global
// object and is not deleted itself; emptying its list keeps its destructor from freeing the
// children a second time.
void FreeLuErzeuger() {
  for (CluErzeuger* e : g_LuErzeuger) delete e;
  g_LuErzeuger.RemoveAll();
  for (CLuErzeugerWahlItem* kind : g_LuErzeugerWahlRoot.Kinder) delete kind;
  g_LuErzeugerWahlRoot.Kinder.RemoveAll();
}

// The flags are ranked: supply air not above 20 °C overrides the rest, and single-room control
// wins over pre-control. With g_LuftheizungUebergabe, an inner wall with both controls set gives
// 3.3, and with pre-control alone 4.8.
double LuftheizungUebergabeVerlust(const sLuftheizungUebergabe& t, int ueber20, int aussenwand, int einzelraum,
                                   int vorregelung) {
  if (ueber20 == 0) return t.NichtUeber20;
  if (aussenwand != 0) {
    if (einzelraum != 0) return t.AussenEinzelraum;
    return vorregelung != 0 ? t.AussenVorregelung : t.AussenUngeregelt;
  }
  if (einzelraum != 0) return t.InnenEinzelraum;
  return vorregelung != 0 ? t.InnenVorregelung : t.InnenUngeregelt;
}
