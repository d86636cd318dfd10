// The element-data modifier's registrations.
#include "host/edm.h"

#include <algorithm>

#include "host_state.h"

using namespace kalm::host;

void setCallbackHandler(const CEdmCallbacks& callbacks) {
  auto& list = detail::GetState().edmCallbacks;
  std::erase_if(list, [&](const CEdmCallbacks& c) { return c.m_nModulId == callbacks.m_nModulId; });
  list.push_back(callbacks);
  Registration r;
  r.kind = RegistrationKind::CallbackHandler;
  r.moduleId = callbacks.m_nModulId;
  detail::Record(r);
}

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
