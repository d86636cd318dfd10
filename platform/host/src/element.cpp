// CProElement: base behaviour of the virtual operations, the child list and element numbers.
#include "host/element.h"

#include "host/extension.h"
#include "host/project.h"
#include "host_state.h"

// Elements form a tree: each one owns its children and extensions and deletes them with itself,
// while m_pOwner points back to the parent. NeedToCalc carries recalculation marks down this tree
// and to the extensions. Pins and the copy links tie an element to its project and to another
// element, so the destructor has to undo both. The operations that just return a constant are
// neutral defaults. defineChildClass fills the process-wide table of child classes that modules
// add.
IMPLEMENT_DYNAMIC(CProElement, CObject)

using kalm::host::detail::GetState;

constinit CProElement* kalm::host::detail::g_currentPinel = nullptr;

CProElement::CProElement(int eleTyp) : m_nEleTyp(eleTyp) {}

CProElement::~CProElement() {
  // The child leaves the list and loses its owner before it is deleted, so its destructor cannot
  // reach back into this half-destroyed parent.
  while (!m_Children.IsEmpty()) {
    CProElement* child = m_Children.RemoveHead();
    child->m_pOwner = nullptr;
    delete child;
  }
  while (!m_Elexe.IsEmpty()) delete m_Elexe.RemoveHead();
  // Derived parts are already gone in a base destructor, so the call names the version that runs
  // here.
  CProElement::DeleteUnknowns();
  ClearCopyLinks();
  if (m_pPinProjekt != nullptr) m_pPinProjekt->ForgetPin(this);
  // htGetCurrentPinel hands this pointer out, so it must not outlive the element.
  if (kalm::host::detail::g_currentPinel == this) kalm::host::detail::g_currentPinel = nullptr;
}

void CProElement::Serialize(CArchive&) {}
void CProElement::AssertValid() const {}
void CProElement::Dump(CDumpContext&) const {}

void CProElement::NeedToCalc(int mask, bool bRekursiv, CPtrList* pListe, void* pReserviert) {
  // Mask 0 stands for everything. Other masks add their bits to those already set: 1 marked
  // earlier and 2 now give 3. The record keeps the mask as passed, 0 included.
  m_nNeedCalc |= mask == 0 ? kalm::host::kNeedCalcAlles : mask;
  kalm::host::detail::GetState().records.needToCalc.push_back({this, mask});
  if (pListe != nullptr) pListe->AddTail(this);
  // Extensions are told even when the call is not recursive; bRekursiv limits just the descent to
  // the children.
  for (POSITION pos = m_Elexe.GetHeadPosition(); pos != nullptr;) m_Elexe.GetNext(pos)->NeedToCalc(mask, bRekursiv, pListe);
  if (!bRekursiv) return;
  for (POSITION pos = m_Children.GetHeadPosition(); pos != nullptr;) {
    // The mask goes down unexpanded, so a child receiving 0 widens it itself. Each visited element
    // also appends itself to pListe, parents before children.
    m_Children.GetNext(pos)->NeedToCalc(mask, true, pListe, pReserviert);
  }
}

void CProElement::UpdateToAcad() {}

LPCTSTR CProElement::getProKennung() const { return L"ProElement"; }

void CProElement::SetOwner(CProElement* owner) { m_pOwner = owner; }

void CProElement::PostCopy() {}
void CProElement::PostLoad() {}
int CProElement::ReservedVirtual11() { return 0; }
BOOL CProElement::GetStListeDaten(CStringArray&) { return FALSE; }

// Deletes the children only; extensions and the kept unknown nodes and attributes stay.
void CProElement::DeleteContents() {
  while (!m_Children.IsEmpty()) {
    CProElement* child = m_Children.RemoveHead();
    child->m_pOwner = nullptr;
    delete child;
  }
}

void CProElement::DeleteUnknowns() {
  while (!m_UnknownAttribs.IsEmpty()) delete m_UnknownAttribs.RemoveHead();
  while (!m_UnknownNodes.IsEmpty()) delete m_UnknownNodes.RemoveHead();
}

int CProElement::Compare(const CProElement* other) const {
  // A null partner sorts before any element.
  if (other == nullptr) return 1;
  return m_strBezeichnung.Compare(other->m_strBezeichnung);
}

bool CProElement::CanCopy(const CProElement*) const { return true; }
int CProElement::ReservedVirtual20() { return 0; }

// With copy 0 the passed object itself joins the tree and this element becomes its owner.
// Otherwise a new object is built through the node form, and child stays with the caller. Null
// means nothing was added.
CProElement* CProElement::AddChild(CProElement* child, int copy, int pos) {
  if (child == nullptr) return nullptr;
  CProElement* added = child;
  if (copy != 0) {
    CObject* object = child->GetRuntimeClass()->CreateObject();
    added = dynamic_cast<CProElement*>(object);
    if (added == nullptr) {
      delete object;
      return nullptr;
    }
    // Extensions must exist before the node is read, because ReadChildNode hands an extension's
    // node only to one already attached.
    kalm::host::detail::AttachExtensions(added);
    CProNodeBase* node = child->getProNode();
    // The false flag marks a copy: the pin in the node then names the original, and the two get
    // linked. On success the base setProNode consumes the node; it refuses before touching it, so
    // a refused node is deleted here.
    if (node == nullptr || !added->setProNode(node, false)) {
      delete node;
      delete added;
      return nullptr;
    }
  }
  added->SetOwner(this);
  // A negative position, or one past the end, appends. With three children, 1 inserts before the
  // second, while 3 and -1 both add at the end.
  POSITION at = pos >= 0 ? m_Children.FindIndex(pos) : nullptr;
  if (at != nullptr) {
    m_Children.InsertBefore(at, added);
  } else {
    m_Children.AddTail(added);
  }
  return added;
}

// Finds direct children only. Without bDelete the detached child belongs to the caller, as no list
// here will delete it any more.
bool CProElement::RemoveChild(CProElement* child, bool bDelete) {
  POSITION pos = child != nullptr ? m_Children.Find(child) : nullptr;
  if (pos == nullptr) return false;
  m_Children.RemoveAt(pos);
  child->m_pOwner = nullptr;
  if (bDelete) delete child;
  return true;
}

CString CProElement::Bezeichnung() const { return m_strBezeichnung; }
CString CProElement::Kurzbezeichnung() const { return m_strBezeichnung; }
CProElement* CProElement::GetOwner() const { return m_pOwner; }
CString CProElement::GetNadresse() const { return CString(); }
BOOL CProElement::GetProperty(int, CString&) const { return FALSE; }
BOOL CProElement::SetProperty(int, const CString&) { return FALSE; }
double CProElement::GetDoubleProp(int) const { return 0.0; }
BOOL CProElement::SetDoubleProp(int, double) { return FALSE; }
int CProElement::GetIntProp(int) const { return 0; }
bool CProElement::ReservedVirtual32() { return false; }
CString CProElement::GetStringProp(int) const { return CString(); }
BOOL CProElement::SetStringProp(int, const CString&) { return FALSE; }
bool CProElement::UserWantToDelete() { return true; }
int CProElement::GetIconIndex() { return 0; }
BOOL CProElement::SetTo(const CProElement*) { return FALSE; }
bool CProElement::ReservedVirtual38() { return true; }

POSITION CProElement::GetFirstChild(int type) {
  POSITION pos = m_Children.GetHeadPosition();
  if (type == 0) return pos;
  while (pos != nullptr && m_Children.GetAt(pos)->GetEleTyp() != type) m_Children.GetNext(pos);
  return pos;
}

// Returns the child at pos without testing its type, then moves pos to the next match. The start
// must therefore come from GetFirstChild with the same type. For types 5, 7, 5 and type 5, the
// calls return the first and the third child and leave pos null.
CProElement* CProElement::GetNextChild(POSITION& pos, int type) {
  if (pos == nullptr) return nullptr;
  CProElement* child = m_Children.GetNext(pos);
  if (type != 0) {
    while (pos != nullptr && m_Children.GetAt(pos)->GetEleTyp() != type) m_Children.GetNext(pos);
  }
  return child;
}

int CProElement::Notify(int, LPARAM) { return 0; }
void CProElement::updateProNode(CProNodeBase*) {}
bool CProElement::hatGrundDaten() const { return false; }

bool CProElement::phaseCalculate(enCalcPhase phase) {
  if (phase == calcPhaseAbschluss) ResetNeedToCalc();
  return true;
}

// Gaps are not refilled: children numbered 1, 2 and 5 give 6, and an element without children
// gives 1.
int CProElement::nextFreeChildNummer() const {
  int highest = 0;
  for (POSITION pos = m_Children.GetHeadPosition(); pos != nullptr;) {
    const int nummer = m_Children.GetNext(pos)->m_nNummer;
    if (nummer > highest) highest = nummer;
  }
  return highest + 1;
}

// Numbers follow list order and close gaps, so 1, 2, 5 becomes 1, 2, 3.
void CProElement::neunummerierung() {
  int nummer = 1;
  for (POSITION pos = m_Children.GetHeadPosition(); pos != nullptr;) m_Children.GetNext(pos)->m_nNummer = nummer++;
}

void CProElement::initDefaultMaterial() {}
void CProElement::ModifyContextMenu(CMenu*) {}
BOOL CProElement::OnCommand(UINT) { return FALSE; }
void CProElement::setBezeichnung(const CString& name) { m_strBezeichnung = name; }

// The project forgets the element while m_nPin still holds the old number. The new number is only
// stored; entering it in the project takes a separate DefinePin.
void CProElement::SetPin(int pin) {
  if (m_pPinProjekt != nullptr) m_pPinProjekt->ForgetPin(this);
  m_nPin = pin;
}

CProElex* CProElement::FindElex(LPCTSTR kennung) const {
  if (kennung == nullptr) return nullptr;
  for (POSITION pos = m_Elexe.GetHeadPosition(); pos != nullptr;) {
    CProElex* elex = m_Elexe.GetNext(pos);
    if (elex->kennung == kennung) return elex;
  }
  return nullptr;
}

CProElex* CProElement::GetElex(int index) const {
  POSITION pos = index >= 0 ? m_Elexe.FindIndex(index) : nullptr;
  return pos != nullptr ? m_Elexe.GetAt(pos) : nullptr;
}

// Takes ownership: the destructor deletes whatever is in m_Elexe. The extension must not be null.
void CProElement::AttachElex(CProElex* elex) {
  elex->m_pElement = this;
  m_Elexe.AddTail(elex);
}

// Both partners are unhooked before the own pointers are cleared, since these are the only way to
// reach them.
void CProElement::ClearCopyLinks() noexcept {
  if (m_pJustCopy != nullptr) m_pJustCopy->m_pCopyOf = nullptr;
  if (m_pCopyOf != nullptr) m_pCopyOf->m_pJustCopy = nullptr;
  m_pJustCopy = nullptr;
  m_pCopyOf = nullptr;
}

void CProElement::defineChildClass(int parentTyp, int childTyp, CRuntimeClass* pClass, LPCTSTR kennung,
                                   LPCTSTR anzeigeName, bool flag) {
  using namespace kalm::host;
  const CString key = kennung;
  auto& classes = GetState().childClasses;
  // Parent type and key together identify an entry, so registering the pair again replaces it,
  // even with another child type. The registration record is still added each time.
  std::erase_if(classes, [&](const detail::ChildClass& c) { return c.parentTyp == parentTyp && c.kennung == key; });
  classes.push_back({parentTyp, childTyp, pClass, key, anzeigeName, flag});
  Registration r;
  r.kind = RegistrationKind::ChildClass;
  r.parentType = parentTyp;
  r.elementType = childTyp;
  r.className = detail::ClassName(pClass);
  r.key = key;
  r.title = anzeigeName;
  r.flag = flag;
  detail::Record(r);
}
