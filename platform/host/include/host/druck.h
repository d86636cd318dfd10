// Print topics: CDruckThema, a node of a module's topic tree in the host's print dialog,
// and the dialog's registration CDruckenDlg::AddThema.
#pragma once

#include <vector>

#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "win/types.h"

class CPrintEngine;

// Asked with both contexts 0 whether the topic is available; with both set to prepare
// the topic's pages in the engine.
using DRUCKTHEMA_CALLBACK = bool (*)(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);

class CDruckThema {
 public:
  CDruckThema() = default;
  CDruckThema(const CDruckThema&) = delete;
  CDruckThema& operator=(const CDruckThema&) = delete;

  CString m_strTitel;
  int m_nModulId = 0;
  bool m_bRoot = false;
  int m_nRootNummer = 0;
  int m_nEleTyp = 0;  // the element type the topic prints from; 0: none
  CPrintEngine* m_pEngine = nullptr;  // the topic's engine; not owned by the topic
  DRUCKTHEMA_CALLBACK m_pCallback = nullptr;
  CTypedPtrList<CPtrList, CDruckThema*> m_Kinder;  // not owned
};

class CDruckenDlg {
 public:
  // Offers the module's topic tree in the print dialog. A root handed over again is
  // offered once; every call is recorded.
  static void AddThema(CDruckThema* pRoot);
};

namespace kalm::host {

// The roots offered in the print dialog, in the order they were first added.
std::vector<CDruckThema*> PrintTopicRoots();

}  // namespace kalm::host
