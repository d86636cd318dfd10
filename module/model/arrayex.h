// CArrayEx: the module's array on top of CArray, with a search by value through a compare
// function. Used with small elements (int, enum kinds).
#pragma once

#include "afxtempl.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArrayEx : public CArray<TYPE, ARG_TYPE> {
 public:
  // Answers 0 when the two elements match (the default: they are equal).
  using CompareFunc = int (*)(ARG_TYPE a, ARG_TYPE b);

  // nGrowBy as for CArray::SetSize; the relation lists and choice dialogs pass 8.
  explicit CArrayEx(INT_PTR nGrowBy = 8) { this->SetSize(0, nGrowBy); }

  static int Differ(ARG_TYPE a, ARG_TYPE b) { return a == b ? 0 : 1; }

  // The index of the first element from start upwards (downwards when backwards) for which
  // compare answers 0; -1 when start is not a valid index or nothing matches.
  INT_PTR Find(ARG_TYPE value, CompareFunc compare = &Differ, INT_PTR start = 0, bool backwards = false) const {
    const INT_PTR n = this->GetSize();
    if (start < 0 || start >= n) return -1;
    if (compare == nullptr) compare = &Differ;
    if (backwards) {
      for (INT_PTR i = start; i >= 0; --i) {
        if (compare((*this)[i], value) == 0) return i;
      }
    } else {
      for (INT_PTR i = start; i < n; ++i) {
        if (compare((*this)[i], value) == 0) return i;
      }
    }
    return -1;
  }
};
