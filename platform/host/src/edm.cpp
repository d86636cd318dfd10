// The element-data modifier's registrations.
#include "host/edm.h"

#include <algorithm>

#include "host_state.h"

using namespace kalm::host;

// A module has one set of callbacks: an earlier set with the same module id is erased first, so
// the newest wins and moves to the end of the list.
void setCallbackHandler(const CEdmCallbacks& callbacks) {
  auto& list = detail::GetState().edmCallbacks;
  std::erase_if(list, [&](const CEdmCallbacks& c) { return c.m_nModulId == callbacks.m_nModulId; });
  list.push_back(callbacks);
  Registration r;
  r.kind = RegistrationKind::CallbackHandler;
  r.moduleId = callbacks.m_nModulId;
  detail::Record(r);
}

// Nothing is replaced here. Two handlers with the same name both stay listed, but
// RunElementDataModifier finds the one registered first.
void addElementDataModifier(const CEdmHandler& handler) {
  detail::GetState().edmHandlers.push_back(handler);
  Registration r;
  r.kind = RegistrationKind::ElementDataModifier;
  r.moduleId = handler.m_nModulId;
  r.elementType = handler.m_nEleTyp;
  r.title = handler.m_strName;
  r.id = handler.m_nId;
  detail::Record(r);
}

std::vector<CString> kalm::host::ElementDataModifierNames() {
  std::vector<CString> out;
  for (const CEdmHandler& h : detail::GetState().edmHandlers) out.push_back(h.m_strName);
  return out;
}

EdmLauf kalm::host::RunElementDataModifier(const CString& name, const std::vector<int>& auswahl, const CString& text,
                                           bool pick) {
  EdmLauf lauf;
  // Copies: a callback may register again.
  const std::vector<CEdmHandler> handlers = detail::GetState().edmHandlers;
  const std::vector<CEdmCallbacks> callbacks = detail::GetState().edmCallbacks;
  auto h = std::find_if(handlers.begin(), handlers.end(), [&](const CEdmHandler& x) { return x.m_strName == name; });
  if (h == handlers.end()) return lauf;
  lauf.found = true;
  auto c = std::find_if(callbacks.begin(), callbacks.end(),
                        [&](const CEdmCallbacks& x) { return x.m_nModulId == h->m_nModulId; });
  // The result already says found here, so a caller can tell a modifier without an enumerator from
  // an unknown name.
  if (c == callbacks.end() || c->m_pEnum == nullptr) return lauf;

  CEdmElementListe elemente;
  lauf.count = c->m_pEnum(elemente, 0, h->m_nEleTyp);
  std::vector<CProElement*> liste;
  for (POSITION pos = elemente.GetHeadPosition(); pos != nullptr;) liste.push_back(elemente.GetNext(pos));
  // The values are read before m_pSet runs, so werte shows the elements as they were before the
  // change.
  for (CProElement* e : liste) {
    EdmWert w;
    w.element = e;
    if (h->m_pGet != nullptr) w.served = h->m_pGet(e, h->m_strName, w.text, w.wert, w.editierbar);
    lauf.werte.push_back(w);
  }

  lauf.text = text;
  // A pick discards the passed text. If it yields nothing, the run ends before any element is
  // changed.
  if (pick) {
    lauf.text.Empty();
    if (h->m_pPick != nullptr) h->m_pPick(lauf.text, 0, h->m_strName);
    if (lauf.text.IsEmpty()) return lauf;
  }
  CEdmElementListe gewaehlt;
  for (int i : auswahl) {
    // auswahl holds indexes into the enumerated list. With three elements, {0, 3, -1} selects just
    // the first; an index given twice adds its element twice.
    if (i >= 0 && i < static_cast<int>(liste.size())) gewaehlt.AddTail(liste[static_cast<size_t>(i)]);
  }
  if (h->m_pSet != nullptr && !gewaehlt.IsEmpty()) lauf.changed = h->m_pSet(gewaehlt, h->m_strName, lauf.text);
  return lauf;
}
