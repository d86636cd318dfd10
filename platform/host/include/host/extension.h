// CProElex: a module's extension of a host element, created by the host through the
// runtime class registered with CProjekt::DefProElementElex and stored as one node.
#pragma once

#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "mfc/object.h"
#include "trav/node.h"

class CProElement;

class CProElex : public CObject {
  DECLARE_DYNAMIC(CProElex)

 public:
  CProElex() = default;
  CProElex(LPCTSTR kennungText, int modulId) : kennung(kennungText), m_nModulId(modulId) {}

  // The operations in slot order (0 GetRuntimeClass and 2-4 are CObject's); the module's
  // extensions override them by name.
  // 1
  ~CProElex() override = default;
  // 5: answers 0; 6, 7: false.
  virtual int ReservedVirtual5();
  virtual bool ReservedVirtual6();
  virtual bool ReservedVirtual7();
  // 8: reads the extension's node. Refusing (the base does) leaves the node with the caller,
  // which keeps it and writes it back; accepting takes it over.
  virtual bool setProNode(CProNodeBase* node, bool flag);
  // 10: the extension's node, owned by the caller, or null when it stores nothing.
  virtual CProNodeBase* getProNode() const;
  // 11: after the project was read or made.
  virtual void PostLoad();
  // 13: false.
  virtual bool ReservedVirtual13();
  // 23: called when the element is marked for calculation; the base does nothing more.
  virtual void NeedToCalc(int mask, bool flag, CPtrList* pListe);

  const CString& GetKennung() const noexcept { return kennung; }
  int GetModulId() const noexcept { return m_nModulId; }
  // The element the host attached this extension to.
  CProElement* GetElement() const noexcept { return m_pElement; }

  // The identification key: the host finds the extension by it (CProElement::FindElex)
  // and stores its node under it.
  CString kennung;
  int m_nModulId = 0;

 private:
  friend class CProElement;
  CProElement* m_pElement = nullptr;
};
