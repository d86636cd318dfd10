// The node form of an element: the host attribute, extension nodes, child elements and
// the items a reader did not know (docs/project-file.md).
#include <cwchar>
#include <vector>

#include "host/element.h"
#include "host/extension.h"
#include "host/project.h"
#include "host_state.h"

using namespace kalm::host;

namespace {

const wchar_t kElexKennung[] = L"Kennung";
const wchar_t kElexModul[] = L"Modul";

}  // namespace

CProNodeBase* CProElement::getProNode() const {
  LPCTSTR kennung = getProKennung();
  auto* node = new CProNodeBase(kennung != nullptr && *kennung != 0 ? kennung : L"ProElement");

  auto* host = new CProNodeAttribut(kHostAttribut);
  host->setSubStringReset();
  host->setSubString(m_nEleTyp);
  host->setSubString(m_nPin);
  host->setSubString(m_nNummer);
  host->setSubString(m_strBezeichnung);
  host->setSubString(m_nFlags);
  host->setSubString(m_nZusatz);
  host->setSubString(m_nZaehler);
  host->setSubStringFlush();
  node->AddAttribut(host);
  for (POSITION pos = m_UnknownAttribs.GetHeadPosition(); pos != nullptr;) {
    node->AddAttribut(new CProNodeAttribut(*m_UnknownAttribs.GetNext(pos)));
  }

  for (POSITION pos = m_Elexe.GetHeadPosition(); pos != nullptr;) {
    const CProElex* elex = m_Elexe.GetNext(pos);
    if (CProNodeBase* inner = elex->getProNode()) node->AddChild(detail::WrapElexNode(*elex, inner));
  }
  for (POSITION pos = m_Children.GetHeadPosition(); pos != nullptr;) {
    if (CProNodeBase* child = m_Children.GetNext(pos)->getProNode()) node->AddChild(child);
  }
  for (POSITION pos = m_UnknownNodes.GetHeadPosition(); pos != nullptr;) {
    node->AddChild(new CProNodeBase(*m_UnknownNodes.GetNext(pos)));
  }
  return node;
}

bool CProElement::setProNode(const wchar_t* name, const wchar_t* value, bool flag) {
  if (name == nullptr || std::wcscmp(name, kHostAttribut) != 0) return false;
  int typ = m_nEleTyp;
  int pin = 0;
  CProAttBase reader;
  reader.getSubStringResetInPlace(value);
  reader.getSubString(typ);  // the type comes from the class; read past it
  reader.getSubString(pin);
  reader.getSubString(m_nNummer);
  reader.getSubString(m_strBezeichnung);
  reader.getSubString(m_nFlags);
  reader.getSubString(m_nZusatz);
  reader.getSubString(m_nZaehler);
  if (flag) {
    SetPin(pin > 0 ? pin : 0);
    // A free number is taken as it is read, in file order, so of two elements giving the
    // same number the first in the file keeps it, whatever order their readers finish in.
    CProjekt* projekt = detail::CurrentProject();
    if (pin > 0 && projekt != nullptr && projekt->GetPinel(pin) == nullptr) projekt->DefinePin(this);
  } else if (pin > 0) {
    // A copy: the number names the original, which remembers this element as its copy.
    CProjekt* projekt = detail::CurrentProject();
    CProElement* original = projekt != nullptr ? projekt->GetPinel(pin) : nullptr;
    if (original != nullptr && original != this) detail::ElementAccess::LinkCopy(original, this);
  }
  return true;
}

bool CProElement::setProNode(CProNodeBase* node, bool flag) {
  if (node == nullptr) return false;
  LPCTSTR kennung = getProKennung();
  if (node->GetName() != (kennung != nullptr && *kennung != 0 ? kennung : L"ProElement")) return false;

  for (int i = 0; i < node->GetAttributCount(); ++i) {
    const CProNodeAttribut* attribute = node->GetAttribut(i);
    const CString& name = attribute->GetName();
    const CString& value = attribute->GetValue();
    if (CProElement::setProNode(name, value, flag)) continue;
    if (setProNode(name, value, flag)) continue;
    m_UnknownAttribs.AddTail(new CProNodeAttribut(*attribute));
  }

  std::vector<CProNodeBase*> children;
  for (int i = 0; i < node->GetChildCount(); ++i) children.push_back(node->GetChild(i));
  node->RemoveAll();
  delete node;
  // The child elements first, then the extensions' nodes: an extension may work on the
  // element's children as it reads (the conversion of old data below the project needs its
  // building). What nobody takes is kept in file order.
  std::vector<bool> istElex(children.size(), false);
  std::vector<bool> taken(children.size(), false);
  for (std::size_t i = 0; i < children.size(); ++i) istElex[i] = !detail::ElexNodeKennung(*children[i]).IsEmpty();
  for (bool elexPass : {false, true}) {
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (istElex[i] == elexPass) taken[i] = ReadChildNode(children[i], flag);
    }
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!taken[i]) m_UnknownNodes.AddTail(children[i]);
  }
  return true;
}

bool CProElement::ReadChildNode(CProNodeBase* child, bool flag) {
  const CString elexKennung = detail::ElexNodeKennung(*child);
  if (!elexKennung.IsEmpty()) {
    CProElex* elex = FindElex(elexKennung);
    if (elex == nullptr) return false;
    CProNodeBase* inner = child->RemoveChild(0);
    if (elex->setProNode(inner, flag)) {
      delete child;
      return true;
    }
    child->AddChild(inner);  // refused: the extension left it to us
    return false;
  }

  CRuntimeClass* pClass = detail::ChildClassFor(m_nEleTyp, child->GetName());
  CObject* object = pClass != nullptr ? pClass->CreateObject() : nullptr;
  auto* element = dynamic_cast<CProElement*>(object);
  if (element == nullptr) {
    delete object;
    return false;
  }
  detail::AttachExtensions(element);
  // Added before it reads, so that its reader finds its owner (and a building is current
  // while its extensions read).
  if (AddChild(element, 0, -1) != element) {
    delete element;
    return false;
  }
  bool accepted = false;
  {
    detail::CurrentBuilding current(element);
    accepted = element->setProNode(child, flag);
  }
  if (!accepted) {
    RemoveChild(element, true);
    return false;
  }
  if (CProjekt* projekt = detail::CurrentProject()) projekt->DefinePin(element);
  return true;
}

namespace kalm::host::detail {

void ElementAccess::LinkCopy(CProElement* original, CProElement* copy) {
  if (original->m_pJustCopy != nullptr) original->m_pJustCopy->m_pCopyOf = nullptr;
  if (copy->m_pCopyOf != nullptr) copy->m_pCopyOf->m_pJustCopy = nullptr;
  original->m_pJustCopy = copy;
  copy->m_pCopyOf = original;
}

CProNodeBase* WrapElexNode(const CProElex& elex, CProNodeBase* inner) {
  auto* wrapper = new CProNodeBase(kElexKnoten);
  auto* kennung = new CProNodeAttribut(kElexKennung);
  kennung->setSubStringReset();
  kennung->setSubString(elex.kennung);
  kennung->setSubStringFlush();
  wrapper->AddAttribut(kennung);
  auto* modul = new CProNodeAttribut(kElexModul);
  modul->setSubStringReset();
  modul->setSubString(elex.m_nModulId);
  modul->setSubStringFlush();
  wrapper->AddAttribut(modul);
  wrapper->AddChild(inner);
  return wrapper;
}

CString ElexNodeKennung(const CProNodeBase& node) {
  if (node.GetName() != kElexKnoten || node.GetChildCount() != 1) return CString();
  const CProNodeAttribut* attribute = node.findAttr(kElexKennung);
  if (attribute == nullptr) return CString();
  CString kennung;
  CProAttBase reader;
  reader.getSubStringReset(attribute->GetValue());
  reader.getSubString(kennung);
  return kennung;
}

}  // namespace kalm::host::detail
