// The host's element-data modifier: a module registers properties of its elements that
// the user may change for many elements at once, with the callbacks that serve them.
#pragma once

#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "win/types.h"

class CProElement;

using CEdmElementListe = CTypedPtrList<CPtrList, CProElement*>;
// Appends the module's elements of that type to the list; answers how many.
using EDM_ENUMPROC = int (*)(CEdmElementListe& elemente, LPARAM lParam, int eleTyp);
// One element's value of the property: 1 when served, 0 when not.
using EDM_GETPROC = int (*)(CProElement* element, const CString& name, CString& text, double& wert,
                            bool& editierbar);
// Sets the property of the listed elements; answers how many changed.
using EDM_SETPROC = int (*)(CEdmElementListe& elemente, const CString& name, const CString& text);
// A value picked in the module's choice dialog; empty when none.
using EDM_PICKPROC = void (*)(CString& text, LPARAM lParam, const CString& name);

struct CEdmCallbacks {
  int m_nModulId = 0;
  EDM_ENUMPROC m_pEnum = nullptr;
};

struct CEdmHandler {
  CString m_strName;
  int m_nModulId = 0;
  int m_nEleTyp = 0;
  int m_nId = 0;
  EDM_GETPROC m_pGet = nullptr;
  EDM_SETPROC m_pSet = nullptr;
  EDM_PICKPROC m_pPick = nullptr;
  int m_nFlags = 0;
};

// The host keeps copies of the records: one callback record per module (a second call
// replaces the first), handlers in the order added.
void setCallbackHandler(const CEdmCallbacks& callbacks);
void addElementDataModifier(const CEdmHandler& handler);

#include <vector>

namespace kalm::host {

// One element's answer to the get callback.
struct EdmWert {
  CProElement* element = nullptr;
  int served = 0;
  CString text;
  double wert = 0.0;
  bool editierbar = false;
};

// What one run of the host's tool did.
struct EdmLauf {
  bool found = false;  // a handler of that name was registered
  int count = 0;       // elements the module enumerated
  std::vector<EdmWert> werte;
  CString text;     // the value set (typed, or picked)
  int changed = 0;  // what the set callback answered
};

// The names of the properties registered, in order.
std::vector<CString> ElementDataModifierNames();

// Runs the tool on the property of that name as the user does: the module enumerates its
// elements of the handler's type, each element's value is asked, and the elements at the
// chosen positions get the text; with pick set, the text comes from the module's choice
// dialog, and an empty pick sets nothing. Positions out of range are skipped.
EdmLauf RunElementDataModifier(const CString& name, const std::vector<int>& auswahl, const CString& text,
                               bool pick = false);

}  // namespace kalm::host
