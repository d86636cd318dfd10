// CArray and the fixed-type arrays (CPtrArray, CObArray, CByteArray, ..., CStringArray)
// with CTypedPtrArray: MFC's growable arrays; bad indexes throw CInvalidArgException*.
#pragma once

#include <mfc/cstring.h>
#include <mfc/exception.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// Elements are only ever value-initialised, assigned and destroyed, never copy-
// constructed: MFC asks no more of an element type, and a record whose operator= copies
// deeper than its implicit copy constructor stays correct. Growth follows MFC (see
// docs/containers.md); SetSize(0) keeps the buffer, RemoveAll frees it.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  ~CArray() override { RemoveAll(); }

  INT_PTR GetSize() const { return m_nSize; }
  INT_PTR GetCount() const { return m_nSize; }
  BOOL IsEmpty() const { return m_nSize == 0; }
  INT_PTR GetUpperBound() const { return m_nSize - 1; }

  // nGrowBy -1 keeps the current step; 0 grows by size/8, at least 4 and at most 1024.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
  void FreeExtra();
  void RemoveAll();

  const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[Checked(nIndex)] = newElement; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& ElementAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
  const TYPE& operator[](INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
  TYPE& operator[](INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
  const TYPE* GetData() const { return m_pData; }
  TYPE* GetData() { return m_pData; }

  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
  INT_PTR Add(ARG_TYPE newElement) {
    const INT_PTR nIndex = m_nSize;
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }
  // Both throw when src is this array.
  INT_PTR Append(const CArray& src);
  void Copy(const CArray& src);

  // An index past the end first grows the array with value-initialised elements.
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
  // Throws when pNewArray is null or this array.
  void InsertAt(INT_PTR nStartIndex, CArray* pNewArray);
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

  TYPE* begin() { return m_pData; }
  TYPE* end() { return m_pData + m_nSize; }
  const TYPE* begin() const { return m_pData; }
  const TYPE* end() const { return m_pData + m_nSize; }

 private:
  INT_PTR Checked(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nSize) AfxThrowInvalidArgException();
    return nIndex;
  }
  static TYPE* Allocate(INT_PTR n);
  static void Deallocate(TYPE* p, INT_PTR n) { std::allocator<TYPE>().deallocate(p, static_cast<std::size_t>(n)); }
  // Moves the elements into a buffer of nNewMax, nNewSize of them live.
  void Reallocate(INT_PTR nNewMax, INT_PTR nNewSize);

  TYPE* m_pData = nullptr;
  INT_PTR m_nSize = 0;
  INT_PTR m_nMaxSize = 0;
  INT_PTR m_nGrowBy = 0;
};

template <class TYPE, class ARG_TYPE>
TYPE* CArray<TYPE, ARG_TYPE>::Allocate(INT_PTR n) {
  if (n > static_cast<INT_PTR>(PTRDIFF_MAX / sizeof(TYPE))) AfxThrowInvalidArgException();
  try {
    return std::allocator<TYPE>().allocate(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR nNewMax, INT_PTR nNewSize) {
  TYPE* pNew = Allocate(nNewMax);
  try {
    std::uninitialized_value_construct_n(pNew, nNewSize);
  } catch (...) {
    Deallocate(pNew, nNewMax);
    throw;
  }
  try {
    std::move(m_pData, m_pData + std::min(m_nSize, nNewSize), pNew);
  } catch (...) {
    std::destroy_n(pNew, nNewSize);
    Deallocate(pNew, nNewMax);
    throw;
  }
  std::destroy_n(m_pData, m_nSize);
  if (m_pData != nullptr) Deallocate(m_pData, m_nMaxSize);
  m_pData = pNew;
  m_nSize = nNewSize;
  m_nMaxSize = nNewMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
  if (nNewSize < 0) AfxThrowInvalidArgException();
  if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
  if (nNewSize <= m_nMaxSize) {
    if (nNewSize > m_nSize) {
      std::uninitialized_value_construct(m_pData + m_nSize, m_pData + nNewSize);
    } else {
      std::destroy(m_pData + nNewSize, m_pData + m_nSize);
    }
    m_nSize = nNewSize;
    return;
  }
  INT_PTR nNewMax = nNewSize;
  if (m_pData == nullptr) {
    nNewMax = std::max(nNewSize, m_nGrowBy);
  } else {
    INT_PTR nStep = m_nGrowBy;
    if (nStep == 0) nStep = std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
    if (nNewSize < m_nMaxSize + nStep) nNewMax = m_nMaxSize + nStep;
  }
  Reallocate(nNewMax, nNewSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra() {
  if (m_nSize == m_nMaxSize) return;
  if (m_nSize == 0) {
    RemoveAll();
  } else {
    Reallocate(m_nSize, m_nSize);
  }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAll() {
  std::destroy_n(m_pData, m_nSize);
  if (m_pData != nullptr) Deallocate(m_pData, m_nMaxSize);
  m_pData = nullptr;
  m_nSize = m_nMaxSize = 0;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
  if (nIndex < 0 || nIndex == PTRDIFF_MAX) AfxThrowInvalidArgException();
  if (nIndex >= m_nMaxSize) {
    // newElement may be one of our elements, which the reallocation moves.
    TYPE value{};
    value = newElement;
    SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(value);
    return;
  }
  if (nIndex >= m_nSize) SetSize(nIndex + 1, -1);
  m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src) {
  if (this == &src) AfxThrowInvalidArgException();
  const INT_PTR nOldSize = m_nSize;
  SetSize(m_nSize + src.m_nSize);
  std::copy(src.m_pData, src.m_pData + src.m_nSize, m_pData + nOldSize);
  return nOldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src) {
  if (this == &src) AfxThrowInvalidArgException();
  SetSize(src.m_nSize);
  std::copy(src.m_pData, src.m_pData + src.m_nSize, m_pData);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount) {
  if (nIndex < 0 || nCount <= 0 || nCount > PTRDIFF_MAX - std::max(nIndex, m_nSize)) AfxThrowInvalidArgException();
  // newElement may be one of our elements, which the shift below moves.
  TYPE value{};
  value = newElement;
  if (nIndex >= m_nSize) {
    SetSize(nIndex + nCount, -1);
  } else {
    const INT_PTR nOldSize = m_nSize;
    SetSize(m_nSize + nCount, -1);
    std::move_backward(m_pData + nIndex, m_pData + nOldSize, m_pData + nOldSize + nCount);
  }
  std::fill_n(m_pData + nIndex, nCount, value);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, CArray* pNewArray) {
  if (pNewArray == nullptr || pNewArray == this || nStartIndex < 0) AfxThrowInvalidArgException();
  const INT_PTR n = pNewArray->m_nSize;
  if (n == 0) return;
  InsertAt(nStartIndex, pNewArray->m_pData[0], n);
  std::copy(pNewArray->m_pData + 1, pNewArray->m_pData + n, m_pData + nStartIndex + 1);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount) {
  if (nIndex < 0 || nCount < 0 || nIndex > m_nSize || nCount > m_nSize - nIndex) AfxThrowInvalidArgException();
  std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
  std::destroy(m_pData + m_nSize - nCount, m_pData + m_nSize);
  m_nSize -= nCount;
}

namespace kalm::mfc::detail {

// The pointer arrays keep their elements in void* slots and hand them out as PTR (void*
// or CObject*). GCC lets a void* object be read and written through any pointer type, so
// CTypedPtrArray can give out TYPE& to a slot as MFC does; slots typed CObject* could not
// safely be accessed as CDerived*.
template <class PTR>
class PtrArray : public CObject {
 public:
  INT_PTR GetSize() const { return m_slots.GetSize(); }
  INT_PTR GetCount() const { return m_slots.GetCount(); }
  BOOL IsEmpty() const { return m_slots.IsEmpty(); }
  INT_PTR GetUpperBound() const { return m_slots.GetUpperBound(); }
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) { m_slots.SetSize(nNewSize, nGrowBy); }
  void FreeExtra() { m_slots.FreeExtra(); }
  void RemoveAll() { m_slots.RemoveAll(); }

  PTR GetAt(INT_PTR nIndex) const { return static_cast<PTR>(m_slots.GetAt(nIndex)); }
  void SetAt(INT_PTR nIndex, PTR newElement) { m_slots.SetAt(nIndex, newElement); }
  PTR& ElementAt(INT_PTR nIndex) { return reinterpret_cast<PTR&>(m_slots.ElementAt(nIndex)); }
  PTR operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  PTR& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
  const PTR* GetData() const { return reinterpret_cast<const PTR*>(m_slots.GetData()); }
  PTR* GetData() { return reinterpret_cast<PTR*>(m_slots.GetData()); }

  void SetAtGrow(INT_PTR nIndex, PTR newElement) { m_slots.SetAtGrow(nIndex, newElement); }
  INT_PTR Add(PTR newElement) { return m_slots.Add(newElement); }
  INT_PTR Append(const PtrArray& src) { return m_slots.Append(src.m_slots); }
  void Copy(const PtrArray& src) { m_slots.Copy(src.m_slots); }
  void InsertAt(INT_PTR nIndex, PTR newElement, INT_PTR nCount = 1) { m_slots.InsertAt(nIndex, newElement, nCount); }
  void InsertAt(INT_PTR nStartIndex, PtrArray* pNewArray) {
    m_slots.InsertAt(nStartIndex, pNewArray != nullptr ? &pNewArray->m_slots : nullptr);
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) { m_slots.RemoveAt(nIndex, nCount); }

  PTR* begin() { return GetData(); }
  PTR* end() { return GetData() + GetSize(); }
  const PTR* begin() const { return GetData(); }
  const PTR* end() const { return GetData() + GetSize(); }

 protected:
  void*& Slot(INT_PTR nIndex) { return m_slots.ElementAt(nIndex); }
  void** Slots() { return m_slots.GetData(); }
  void* const* Slots() const { return m_slots.GetData(); }

 private:
  CArray<void*, void*> m_slots;
};

}  // namespace kalm::mfc::detail

// Neither pointer array owns what its elements point to.
class CPtrArray : public kalm::mfc::detail::PtrArray<void*> {
  DECLARE_DYNAMIC(CPtrArray)
};

class CObArray : public kalm::mfc::detail::PtrArray<CObject*> {
  DECLARE_SERIAL(CObArray)
};

class CByteArray : public CArray<BYTE, BYTE> {
  DECLARE_SERIAL(CByteArray)
};

class CWordArray : public CArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)
};

class CUIntArray : public CArray<UINT, UINT> {
  DECLARE_DYNAMIC(CUIntArray)
};

class CStringArray : public CArray<CString, const CString&> {
  DECLARE_SERIAL(CStringArray)
};

// Type-safe view of a CPtrArray or CObArray. Over CObArray, TYPE's CObject base must be
// its first base (as MFC requires), since ElementAt and operator[] alias the slot.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
 public:
  TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
  TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(this->Slot(nIndex)); }
  void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
  TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
  TYPE* GetData() { return reinterpret_cast<TYPE*>(this->Slots()); }
  const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(this->Slots()); }

  void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
  INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
  INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
  void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
  void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) {
    BASE_CLASS::InsertAt(nIndex, newElement, nCount);
  }
  void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }

  TYPE* begin() { return GetData(); }
  TYPE* end() { return GetData() + this->GetSize(); }
  const TYPE* begin() const { return GetData(); }
  const TYPE* end() const { return GetData() + this->GetSize(); }
};
