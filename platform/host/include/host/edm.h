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
