// The names of the components and installation parts a modernisation recommendation can
// concern: the control data's list, kept as a string map.
#pragma once

#include "afxtempl.h"
#include "mfc/cstring.h"
#include "mfc/map.h"

struct sTipp;

// A string map whose enumeration follows the order of insertion (the recommendation
// dialog lists the names that way). Lookup compares exactly, case-sensitive.
class CBauteilAnlagenteilMap {
 public:
  INT_PTR GetCount() const { return m_Namen.GetSize(); }
  BOOL IsEmpty() const { return m_Namen.IsEmpty(); }
  BOOL Lookup(LPCTSTR key, void*& rValue) const;
  // A new key goes to the end of the enumeration; a known one keeps its place.
  void SetAt(LPCTSTR key, void* newValue);
  POSITION GetStartPosition() const;
  // The entry at rNextPosition; rNextPosition moves on, null after the last.
  void GetNextAssoc(POSITION& rNextPosition, CString& rKey, void*& rValue) const;

 private:
  CStringArray m_Namen;
  CArray<void*, void*> m_Werte;
  CMapStringToPtr m_Index;  // name -> its index + 1
};

// The process-wide map of the 31 names, filled on first use while it is empty; the values
// are null.
CBauteilAnlagenteilMap& GetBauteilAnlagenteilMap();

// The recommendation's component when it is one of the 31 names, else "Sonstiges".
CString GetBauteilAnlagenteilName(const sTipp& tipp);
