// CKalmEpDiagramm: its lines and its node.
#include "catalogues/ep_diagramm.h"

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"

namespace {

// getProNode writes these names and setProNode compares against them. After a change, nodes stored
// before would be refused, or their attributes kept as unknown ones instead of being read.
constexpr const wchar_t* kKnotenName = L"Diagramm";
constexpr const wchar_t* kAttributAllgemein = L"Allgemein";
constexpr const wchar_t* kAttributRects = L"Rects";

// Each rectangle is stored as bottom, left, right, top.
void SchreibeRect(CProAttBase& liste, const RECT& r) {
  // LeseRect must fetch the values in this same order: left 10, top 5, right 90, bottom 40 is
  // stored as 40, 10, 90, 5.
  for (long wert : {r.bottom, r.left, r.right, r.top}) liste.setSubString(wert);
}

void LeseRect(CProAttBase& liste, RECT& r) {
  for (auto* feld : {&r.bottom, &r.left, &r.right, &r.top}) {
    // A long in between suits getSubString whatever integer type the RECT fields have; it starts
    // with the field's present value.
    long wert = *feld;
    liste.getSubString(wert, true);
    *feld = static_cast<decltype(r.left)>(wert);
  }
}

}  // namespace

CKalmEpDiagramm::CKalmEpDiagramm() : CProElement(kTypEpDiagramm) {}

CKalmEpDiagramm::~CKalmEpDiagramm() {
  delete pHzStrang;
  delete pTwStrang;
  delete pLuStrang;
  LoescheUnbekannte();
}

// Leaves both lists empty, so it can run again: before each read and at destruction.
void CKalmEpDiagramm::LoescheUnbekannte() {
  while (!UnbekannteKnoten.IsEmpty()) delete UnbekannteKnoten.RemoveHead();
  while (!UnbekannteAttribute.IsEmpty()) delete UnbekannteAttribute.RemoveHead();
}

// The archive carries nothing; the state is stored through getProNode and setProNode.
void CKalmEpDiagramm::Serialize(CArchive&) {}
void CKalmEpDiagramm::AssertValid() const {}
void CKalmEpDiagramm::Dump(CDumpContext&) const {}
int CKalmEpDiagramm::ReservedVirtual11() { return 0; }
int CKalmEpDiagramm::ReservedVirtual20() { return 0; }
bool CKalmEpDiagramm::ReservedVirtual32() { return false; }
bool CKalmEpDiagramm::ReservedVirtual38() { return true; }

// Builds the node by position: setProNode reads the values back in the order they are written
// here, so a new value has to go into both at the same place.
CProNodeBase* CKalmEpDiagramm::getProNode() const {
  auto* knoten = new CProNodeBase(kKnotenName);
  CProAttBase liste;
  liste.setSubStringReset();
  liste.setSubString(Nummer);
  // Three empty texts and six zeros hold the places 2 to 10, so that FilterFlags stays the 11th
  // value; the reader skips the same nine.
  for (int i = 0; i < 3; ++i) liste.setSubString(CString());
  for (int i = 0; i < 6; ++i) liste.setSubString(0);
  liste.setSubString(FilterFlags);
  liste.setSubString(ErzeugerTyp);
  liste.setSubString(SpeicherArt);
  liste.setSubString(SolarTW);
  liste.setSubString(Anzeigename);
  liste.setSubStringFlush();
  knoten->AddAttribut(new CProNodeAttribut(kAttributAllgemein, liste.GetValue()));
  // Storage, generator, solar: the values carry no names, so the reader depends on this order.
  SchreibeRect(liste, RectSpeicher);
  SchreibeRect(liste, RectErzeuger);
  SchreibeRect(liste, RectSolar);
  liste.setSubStringFlush();
  knoten->AddAttribut(new CProNodeAttribut(kAttributRects, liste.GetValue()));
  // Copies go into the new node, because the diagram keeps its own items and may be written again.
  for (POSITION pos = UnbekannteAttribute.GetHeadPosition(); pos != nullptr;) {
    knoten->AddAttribut(new CProNodeAttribut(*UnbekannteAttribute.GetNext(pos)));
  }
  // A missing line simply gives no child. The order is free for the reader, which offers each
  // child to all three lines.
  if (pHzStrang != nullptr) knoten->AddChild(pHzStrang->WriteProNode());
  if (pLuStrang != nullptr) knoten->AddChild(pLuStrang->WriteProNode());
  if (pTwStrang != nullptr) knoten->AddChild(pTwStrang->getProNode());
  for (POSITION pos = UnbekannteKnoten.GetHeadPosition(); pos != nullptr;) {
    knoten->AddChild(new CProNodeBase(*UnbekannteKnoten.GetNext(pos)));
  }
  return knoten;
}

// The name is checked before anything changes, so a refused node leaves the diagram as it was.
bool CKalmEpDiagramm::setProNode(CProNodeBase* node, bool flag) {
  if (node == nullptr || node->GetName() != kKnotenName) return false;
  // Otherwise a second read would add to the unknown items of the first and write both back.
  LoescheUnbekannte();
  for (int i = 0; i < node->GetAttributCount(); ++i) {
    const CProNodeAttribut* attribut = node->GetAttribut(i);
    CProAttBase liste;
    liste.getSubStringReset(attribut->GetValue());
    if (attribut->GetName() == kAttributAllgemein) {
      CString frei;
      int reserviert = 0;
      liste.getSubString(Nummer, true);
      for (int k = 0; k < 3; ++k) liste.getSubString(frei, true);
      for (int k = 0; k < 6; ++k) liste.getSubString(reserviert, true);
      liste.getSubString(FilterFlags, true);
      liste.getSubString(ErzeugerTyp, true);
      liste.getSubString(SpeicherArt, true);
      liste.getSubString(SolarTW, true);
      liste.getSubString(Anzeigename, true);
    } else if (attribut->GetName() == kAttributRects) {
      LeseRect(liste, RectSpeicher);
      LeseRect(liste, RectErzeuger);
      LeseRect(liste, RectSolar);
    } else {
      // A copy, since the original goes with the node at the end of this method.
      UnbekannteAttribute.AddTail(new CProNodeAttribut(*attribut));
    }
  }
  // All three lines exist after a successful read, even when the node has no child for one of
  // them. Lines already there are kept and read into again.
  CKalmVariante* variante = FindVariante(this);
  if (pTwStrang == nullptr) pTwStrang = new CKalmTrinkwasserStrang(variante);
  if (pLuStrang == nullptr) pLuStrang = new CKalmLueftungStrang(variante);
  if (pHzStrang == nullptr) pHzStrang = new CKalmHeizungStrang(variante);
  pTwStrang->SetOwner(this);
  pLuStrang->SetOwner(this);
  pHzStrang->SetOwner(this);
  for (int i = 0; i < node->GetChildCount(); ++i) {
    CProNodeBase* kind = node->GetChild(i);
    // A reader that accepts a node takes it over and frees it.
    if (pTwStrang->setProNode(kind, flag) || pLuStrang->setProNode(kind, flag) || pHzStrang->setProNode(kind, flag)) {
      // The || stops at the first reader that accepts, as kind is freed by then and must not be
      // offered again.
      continue;
    }
    // The child itself is kept here, not a copy; LoescheUnbekannte deletes it later.
    UnbekannteKnoten.AddTail(kind);
  }
  // Each child now belongs to UnbekannteKnoten or was freed by the line that took it, so the node
  // has to let go of its children before it is deleted.
  node->RemoveAll();
  delete node;
  return true;
}

// The list must hold no null entries. Nummer starts at -1, so a search for -1 finds a diagram
// whose number was never read.
int FindEpDiagrammIndex(int nummer, const CTypedPtrArray<CPtrArray, CKalmEpDiagramm*>* liste) {
  if (liste == nullptr) return -1;
  for (INT_PTR i = 0; i < liste->GetSize(); ++i) {
    if (liste->GetAt(i)->Nummer == nummer) return static_cast<int>(i);
  }
  return -1;
}
