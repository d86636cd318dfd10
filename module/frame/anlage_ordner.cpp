// The installation data folders and how adding and removing lines keeps the variant's
// line arrays and the relation lists in step.
#include "frame/anlage_ordner.h"

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"

// Builds the data folders below a variant and keeps three things in step as lines come and go: the
// folder's child list, the variant's array of that line kind, and the relation lists, which name
// lines by pin. CKalmStrangDaten holds the common sequence in AddChild and RemoveChild and calls
// hooks in which the hot-water, heating and ventilation folders supply their own line class and
// array. Without a variant the child list is still kept, but arrays and relations are left alone.
// A line needs its pin before it is related, and must leave arrays and relations before it may be
// deleted.
IMPLEMENT_DYNCREATE(CKalmAnlageDaten, CProElement)
IMPLEMENT_DYNCREATE(CKalmDPDaten, CProElement)
IMPLEMENT_DYNCREATE(CKalmTrinkwasserDaten, CProElement)
IMPLEMENT_DYNCREATE(CKalmHeizungDaten, CProElement)
IMPLEMENT_DYNCREATE(CKalmLueftungDaten, CProElement)

namespace {

// Absolute indexes into the host tree's image list.
constexpr int kIconAnlage = 80;
constexpr int kIconSchemata = 82;
constexpr int kIconHeizung = 72;
constexpr int kIconLueftung = 76;
constexpr int kIconTrinkwasser = 74;
// The host flag a line made by a folder must not carry.
constexpr int kFlagNeuerStrangAus = 0x10;

// Takes out every entry for the line, so that a line entered twice leaves no pointer behind once
// it is deleted. The search starts again after each removal because later entries move down: with
// A, B, A and line A, Find gives 0, then 1, then -1, and B remains. A line of another class casts
// to null, which the InArray methods do not store.
template <class T>
void EntferneAlle(CArrayEx<T*, T*>& array, CProElement* strang) {
  T* s = dynamic_cast<T*>(strang);
  for (INT_PTR i = array.Find(s); i >= 0; i = array.Find(s)) array.RemoveAt(i);
}

}  // namespace

// ---- installation data

CKalmAnlageDaten::CKalmAnlageDaten() : CProElement(kTypAnlageDaten) {
  m_strBezeichnung = KalmText("Anlage");
  m_nFlags |= 0x71;
}
int CKalmAnlageDaten::ReservedVirtual11() { return 0; }
CProNodeBase* CKalmAnlageDaten::getProNode() const { return nullptr; }
int CKalmAnlageDaten::ReservedVirtual20() { return 0; }
bool CKalmAnlageDaten::ReservedVirtual32() { return false; }
bool CKalmAnlageDaten::UserWantToDelete() { return false; }
int CKalmAnlageDaten::GetIconIndex() { return kIconAnlage; }
bool CKalmAnlageDaten::ReservedVirtual38() { return true; }
void CKalmAnlageDaten::ReservedVirtual51() {}

// ---- schemata

CKalmDPDaten::CKalmDPDaten() : CProElement(kTypDPDaten) {
  m_strBezeichnung = KalmText("Schemata");
  m_nFlags |= 0x31;
}

// RemoveHead unlinks a child before it is deleted, so the list does not hold a pointer to a
// destroyed element at any point.
CKalmDPDaten::~CKalmDPDaten() {
  while (!m_Children.IsEmpty()) delete m_Children.RemoveHead();
}

int CKalmDPDaten::ReservedVirtual11() { return 0; }
int CKalmDPDaten::ReservedVirtual20() { return 0; }

// Null is refused here, whereas the line folders take it as a request for a new line. The copy and
// position arguments are ignored: the child itself is taken over and goes to the end.
CProElement* CKalmDPDaten::AddChild(CProElement* child, int, int) {
  if (child == nullptr) return nullptr;
  child->SetOwner(this);
  m_Children.AddTail(child);
  return child;
}

bool CKalmDPDaten::RemoveChild(CProElement* child, bool bDelete) { return CProElement::RemoveChild(child, bDelete); }
bool CKalmDPDaten::ReservedVirtual32() { return false; }
bool CKalmDPDaten::UserWantToDelete() { return false; }
int CKalmDPDaten::GetIconIndex() { return kIconSchemata; }
bool CKalmDPDaten::ReservedVirtual38() { return true; }
int CKalmDPDaten::Notify(int code, LPARAM) {
  if (code != kNotifyNeuBerechnen) return 0;
  // The search starts at the owner and stops at the nearest variant, so a variant further up is
  // not recalculated. If there is none, the request has no effect.
  for (CProElement* e = GetOwner(); e != nullptr; e = e->GetOwner()) {
    if (auto* v = dynamic_cast<CKalmVariante*>(e); v != nullptr) {
      v->Calculate(false);
      break;
    }
  }
  return 0;
}
void CKalmDPDaten::ReservedVirtual51() {}

// ---- line folders

CKalmStrangDaten::CKalmStrangDaten(int eleTyp) : CProElement(eleTyp) { m_nFlags |= 0x30; }

// Goes through the normal AddChild path, so the default line gets a pin, number, name and array
// entry like one added later.
void CKalmStrangDaten::PostLoad() {
  if (m_Children.IsEmpty()) AddChild(nullptr);
}

int CKalmStrangDaten::ReservedVirtual11() { return 0; }
int CKalmStrangDaten::ReservedVirtual20() { return 0; }
bool CKalmStrangDaten::ReservedVirtual32() { return false; }
bool CKalmStrangDaten::UserWantToDelete() { return false; }
bool CKalmStrangDaten::ReservedVirtual38() { return true; }
void CKalmStrangDaten::ReservedVirtual51() {}
void CKalmStrangDaten::BeziehenAufHeizung(CKalmVariante&, CProElement*) {}

// Three cases share this path. Null creates a line, a child with copy 0 is taken over itself, and
// a child with copy set serves only as the source for a new line. In the last case the caller's
// child does not join the folder, and the returned pointer is the line that did.
CProElement* CKalmStrangDaten::AddChild(CProElement* child, int copy, int) {
  CKalmVariante* variante = FindVariante(this);
  CProElement* strang = child;
  const bool neu = child == nullptr;
  if (neu || copy != 0) {
    strang = NeuerStrang(variante);
    strang->SetFlags(strang->GetFlags() & ~kFlagNeuerStrangAus);
    // Relations refer to lines by element number, so a new line needs one at once.
    htPrj()->DefinePin(strang);
    if (!neu) Kopiere(strang, child);
  }
  // Owner and list come before the number, because the number is the child count with this line
  // included. In a folder with two lines the new one becomes 3 and, if it has no name yet, is
  // called "TW-Strang 3" in the hot-water folder.
  strang->SetOwner(this);
  m_Children.AddTail(strang);
  if (variante != nullptr) InArray(*variante, strang);
  strang->SetNummer(GetChildCount());
  if (strang->Bezeichnung().IsEmpty()) {
    CString name;
    name.Format(NamensFormat(), GetChildCount());
    strang->setBezeichnung(name);
  }
  if (variante != nullptr) {
    // Only lines made from null are related automatically; copies and lines taken over are not.
    // The pin defined above is what goes into the relation list.
    if (neu) BeziehenAufHeizung(*variante, strang);
    variante->SetModifiedAnlage();
  }
  return strang;
}

// A child that is not in this folder is refused before anything changes. The array is cleared
// first because the base call may delete the child, and AusArray still has to cast it.
bool CKalmStrangDaten::RemoveChild(CProElement* child, bool bDelete) {
  if (child == nullptr || m_Children.Find(child) == nullptr) return false;
  if (CKalmVariante* variante = FindVariante(this)) AusArray(*variante, child);
  CProElement::RemoveChild(child, bDelete);
  return true;
}

// ---- hot water

CKalmTrinkwasserDaten::CKalmTrinkwasserDaten() : CKalmStrangDaten(kTypTrinkwasserDaten) {
  m_strBezeichnung = KalmText("Trinkwasser");
  m_nNummer = 1;
}
int CKalmTrinkwasserDaten::GetIconIndex() { return kIconTrinkwasser; }
CProElement* CKalmTrinkwasserDaten::NeuerStrang(CKalmVariante* v) { return new CKalmTrinkwasserStrang(v); }
// If either side is not a hot-water line, nothing is copied and the new line keeps the values from
// its constructor.
void CKalmTrinkwasserDaten::Kopiere(CProElement* ziel, const CProElement* quelle) {
  auto* z = dynamic_cast<CKalmTrinkwasserStrang*>(ziel);
  auto* q = dynamic_cast<const CKalmTrinkwasserStrang*>(quelle);
  if (z != nullptr && q != nullptr) *z = *q;
}
void CKalmTrinkwasserDaten::InArray(CKalmVariante& v, CProElement* s) {
  if (auto* tw = dynamic_cast<CKalmTrinkwasserStrang*>(s)) v.m_TwStraenge.Add(tw);
}
void CKalmTrinkwasserDaten::AusArray(CKalmVariante& v, CProElement* s) { EntferneAlle(v.m_TwStraenge, s); }
// With no heating line there is nothing to relate to, and with two or more the choice would be
// ambiguous, so only a count of exactly one is handled. The Contains check keeps a pin from being
// listed twice.
void CKalmTrinkwasserDaten::BeziehenAufHeizung(CKalmVariante& v, CProElement* s) {
  if (v.m_HzStraenge.GetSize() != 1) return;
  CStrangBeziehungen& liste = v.m_HzStraenge[0]->GetTwBeziehungen(true);
  if (!liste.Contains(s->GetPin())) liste.Add(s->GetPin(), 1.0);
}

// ---- heating

CKalmHeizungDaten::CKalmHeizungDaten() : CKalmStrangDaten(kTypHeizungDaten) {
  m_strBezeichnung = KalmText("Heizung");
  m_nNummer = 3;
}
int CKalmHeizungDaten::GetIconIndex() { return kIconHeizung; }
CProElement* CKalmHeizungDaten::NeuerStrang(CKalmVariante* v) { return new CKalmHeizungStrang(v); }
void CKalmHeizungDaten::Kopiere(CProElement* ziel, const CProElement* quelle) {
  auto* z = dynamic_cast<CKalmHeizungStrang*>(ziel);
  auto* q = dynamic_cast<const CKalmHeizungStrang*>(quelle);
  if (z != nullptr && q != nullptr) *z = *q;
}
void CKalmHeizungDaten::InArray(CKalmVariante& v, CProElement* s) {
  if (auto* hz = dynamic_cast<CKalmHeizungStrang*>(s)) v.m_HzStraenge.Add(hz);
}
void CKalmHeizungDaten::AusArray(CKalmVariante& v, CProElement* s) { EntferneAlle(v.m_HzStraenge, s); }

// Membership is checked here as well as in the base class, since otherwise a foreign child would
// lose its relations although the removal is then refused. The relations go first because GetPin
// needs the child alive.
bool CKalmHeizungDaten::RemoveChild(CProElement* child, bool bDelete) {
  if (child == nullptr || m_Children.Find(child) == nullptr) return false;
  if (CKalmVariante* variante = FindVariante(this)) {
    for (INT_PTR i = 0; i < variante->m_LuStraenge.GetSize(); ++i) {
      CStrangBeziehungen& liste = variante->m_LuStraenge[i]->GetHzBeziehungen();
      // Repeats until Remove finds no more, so duplicate entries for the pin go too.
      while (liste.Remove(child->GetPin())) {
      }
    }
  }
  return CKalmStrangDaten::RemoveChild(child, bDelete);
}

// ---- ventilation

CKalmLueftungDaten::CKalmLueftungDaten() : CKalmStrangDaten(kTypLueftungDaten) {
  m_strBezeichnung = KalmText("Lüftung");
  m_nNummer = 2;
}
int CKalmLueftungDaten::GetIconIndex() { return kIconLueftung; }
CProElement* CKalmLueftungDaten::NeuerStrang(CKalmVariante* v) { return new CKalmLueftungStrang(v); }
void CKalmLueftungDaten::Kopiere(CProElement* ziel, const CProElement* quelle) {
  auto* z = dynamic_cast<CKalmLueftungStrang*>(ziel);
  auto* q = dynamic_cast<const CKalmLueftungStrang*>(quelle);
  if (z != nullptr && q != nullptr) *z = *q;
}
void CKalmLueftungDaten::InArray(CKalmVariante& v, CProElement* s) {
  if (auto* lu = dynamic_cast<CKalmLueftungStrang*>(s)) v.m_LuStraenge.Add(lu);
}
void CKalmLueftungDaten::AusArray(CKalmVariante& v, CProElement* s) { EntferneAlle(v.m_LuStraenge, s); }
// Same rule as for hot water, but the entry goes into the heating line's ventilation list. That is
// separate from the ventilation line's own heating list, which CKalmHeizungDaten::RemoveChild
// clears.
void CKalmLueftungDaten::BeziehenAufHeizung(CKalmVariante& v, CProElement* s) {
  if (v.m_HzStraenge.GetSize() != 1) return;
  CStrangBeziehungen& liste = v.m_HzStraenge[0]->GetLuBeziehungen();
  if (!liste.Contains(s->GetPin())) liste.Add(s->GetPin(), 1.0);
}
