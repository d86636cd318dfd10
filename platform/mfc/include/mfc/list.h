// CList and the fixed-type lists (CPtrList, CObList, CStringList) with CTypedPtrList:
// MFC's doubly linked lists walked by POSITION.
#pragma once

#include <mfc/cstring.h>
#include <mfc/exception.h>

#include <cstdint>
#include <new>
#include <utility>

// An opaque place in a list or map; null means "none" or "past the end".
struct __POSITION {};
using POSITION = __POSITION*;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

namespace kalm::mfc::detail {
// A value no list has had yet (process-wide), for CList::GetStand.
std::uint64_t NeuerListenStand();
}  // namespace kalm::mfc::detail

// A POSITION stays valid until its own element is removed, so the usual loop
//   POSITION cur = pos; list.GetNext(pos); list.RemoveAt(cur);
// may remove elements while walking. Operations on an empty list that need an element
// (GetHead, RemoveTail, ...) and a null POSITION where an element is needed throw
// CInvalidArgException*. Elements are value-initialised and assigned, never copy-
// constructed (as CArray). The block size is accepted and has no effect.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 public:
  explicit CList(INT_PTR /*nBlockSize*/ = 10) {}
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data; }
  const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data; }
  TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data; }
  const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data; }
  TYPE RemoveHead();
  TYPE RemoveTail();

  POSITION AddHead(ARG_TYPE newElement) { return Link(NewNode(newElement), nullptr, m_pNodeHead); }
  POSITION AddTail(ARG_TYPE newElement) { return Link(NewNode(newElement), m_pNodeTail, nullptr); }
  // Adds copies of the other list's elements in their order; the list may be this one.
  void AddHead(CList* pNewList);
  void AddTail(CList* pNewList);
  void RemoveAll();

  POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
  POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
  // Return the element at rPosition and move rPosition on (null past the end).
  TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, &CNode::pNext)->data; }
  const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, &CNode::pNext)->data; }
  TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, &CNode::pPrev)->data; }
  const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, &CNode::pPrev)->data; }

  TYPE& GetAt(POSITION position) { return FromPosition(position)->data; }
  const TYPE& GetAt(POSITION position) const { return FromPosition(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) {
    FromPosition(pos)->data = newElement;
    m_nStand = kalm::mfc::detail::NeuerListenStand();
  }
  void RemoveAt(POSITION position);

  // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

  // The first element equal to searchValue after startAfter (from the head when null).
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
  // Null when nIndex is negative or not below GetCount().
  POSITION FindIndex(INT_PTR nIndex) const;

  // Not MFC's: a stamp that changes whenever an element is added, removed or set through
  // SetAt, and that no other list ever has. While it is unchanged every POSITION taken from
  // the list is still valid, so a caller may keep positions as an index (writes through the
  // references GetAt and GetNext return do not change it).
  std::uint64_t GetStand() const { return m_nStand; }

 private:
  struct CNode {
    CNode* pNext = nullptr;
    CNode* pPrev = nullptr;
    TYPE data{};
  };

  static POSITION ToPosition(CNode* node) { return reinterpret_cast<POSITION>(node); }
  static CNode* FromPosition(POSITION pos) {
    if (pos == nullptr || pos == BEFORE_START_POSITION) AfxThrowInvalidArgException();
    return reinterpret_cast<CNode*>(pos);
  }
  static CNode* NonEmpty(CNode* node) {
    if (node == nullptr) AfxThrowInvalidArgException();
    return node;
  }
  static CNode* Step(POSITION& rPosition, CNode* CNode::*link) {
    CNode* node = FromPosition(rPosition);
    rPosition = ToPosition(node->*link);
    return node;
  }
  static CNode* NewNode(ARG_TYPE newElement);
  POSITION Link(CNode* node, CNode* prev, CNode* next);
  void Unlink(CNode* node);

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  INT_PTR m_nCount = 0;
  std::uint64_t m_nStand = kalm::mfc::detail::NeuerListenStand();
};

template <class TYPE, class ARG_TYPE>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NewNode(ARG_TYPE newElement) {
  CNode* node = nullptr;
  try {
    node = new CNode();
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  try {
    node->data = newElement;
  } catch (...) {
    delete node;
    throw;
  }
  return node;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Link(CNode* node, CNode* prev, CNode* next) {
  node->pPrev = prev;
  node->pNext = next;
  (prev != nullptr ? prev->pNext : m_pNodeHead) = node;
  (next != nullptr ? next->pPrev : m_pNodeTail) = node;
  ++m_nCount;
  m_nStand = kalm::mfc::detail::NeuerListenStand();
  return ToPosition(node);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Unlink(CNode* node) {
  (node->pPrev != nullptr ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
  (node->pNext != nullptr ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
  --m_nCount;
  m_nStand = kalm::mfc::detail::NeuerListenStand();
  delete node;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead() {
  CNode* node = NonEmpty(m_pNodeHead);
  TYPE value{};
  value = std::move(node->data);
  Unlink(node);
  return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail() {
  CNode* node = NonEmpty(m_pNodeTail);
  TYPE value{};
  value = std::move(node->data);
  Unlink(node);
  return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* pNewList) {
  if (pNewList == nullptr) AfxThrowInvalidArgException();
  // Counted, so that adding a list to itself ends.
  CNode* node = pNewList->m_pNodeTail;
  for (INT_PTR n = pNewList->m_nCount; n > 0; --n, node = node->pPrev) AddHead(node->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* pNewList) {
  if (pNewList == nullptr) AfxThrowInvalidArgException();
  CNode* node = pNewList->m_pNodeHead;
  for (INT_PTR n = pNewList->m_nCount; n > 0; --n, node = node->pNext) AddTail(node->data);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll() {
  for (CNode* node = m_pNodeHead; node != nullptr;) {
    CNode* next = node->pNext;
    delete node;
    node = next;
  }
  m_pNodeHead = m_pNodeTail = nullptr;
  m_nCount = 0;
  m_nStand = kalm::mfc::detail::NeuerListenStand();
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position) {
  Unlink(FromPosition(position));
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement) {
  if (position == nullptr) return AddHead(newElement);
  CNode* at = FromPosition(position);
  return Link(NewNode(newElement), at->pPrev, at);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement) {
  if (position == nullptr) return AddTail(newElement);
  CNode* at = FromPosition(position);
  return Link(NewNode(newElement), at, at->pNext);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const {
  CNode* node = startAfter == nullptr ? m_pNodeHead : FromPosition(startAfter)->pNext;
  for (; node != nullptr; node = node->pNext) {
    if (node->data == searchValue) return ToPosition(node);
  }
  return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  CNode* node = m_pNodeHead;
  while (nIndex-- > 0) node = node->pNext;
  return ToPosition(node);
}

namespace kalm::mfc::detail {

// The pointer lists keep their elements in void* slots, for the reason given at
// kalm::mfc::detail::PtrArray.
template <class PTR>
class PtrList : public CObject {
 public:
  explicit PtrList(INT_PTR /*nBlockSize*/ = 10) {}

  INT_PTR GetCount() const { return m_slots.GetCount(); }
  INT_PTR GetSize() const { return m_slots.GetSize(); }
  BOOL IsEmpty() const { return m_slots.IsEmpty(); }

  PTR& GetHead() { return reinterpret_cast<PTR&>(m_slots.GetHead()); }
  PTR GetHead() const { return static_cast<PTR>(m_slots.GetHead()); }
  PTR& GetTail() { return reinterpret_cast<PTR&>(m_slots.GetTail()); }
  PTR GetTail() const { return static_cast<PTR>(m_slots.GetTail()); }
  PTR RemoveHead() { return static_cast<PTR>(m_slots.RemoveHead()); }
  PTR RemoveTail() { return static_cast<PTR>(m_slots.RemoveTail()); }

  POSITION AddHead(PTR newElement) { return m_slots.AddHead(newElement); }
  POSITION AddTail(PTR newElement) { return m_slots.AddTail(newElement); }
  void AddHead(PtrList* pNewList) { m_slots.AddHead(pNewList != nullptr ? &pNewList->m_slots : nullptr); }
  void AddTail(PtrList* pNewList) { m_slots.AddTail(pNewList != nullptr ? &pNewList->m_slots : nullptr); }
  void RemoveAll() { m_slots.RemoveAll(); }

  POSITION GetHeadPosition() const { return m_slots.GetHeadPosition(); }
  POSITION GetTailPosition() const { return m_slots.GetTailPosition(); }
  PTR& GetNext(POSITION& rPosition) { return reinterpret_cast<PTR&>(m_slots.GetNext(rPosition)); }
  PTR GetNext(POSITION& rPosition) const { return static_cast<PTR>(m_slots.GetNext(rPosition)); }
  PTR& GetPrev(POSITION& rPosition) { return reinterpret_cast<PTR&>(m_slots.GetPrev(rPosition)); }
  PTR GetPrev(POSITION& rPosition) const { return static_cast<PTR>(m_slots.GetPrev(rPosition)); }

  PTR& GetAt(POSITION position) { return reinterpret_cast<PTR&>(m_slots.GetAt(position)); }
  PTR GetAt(POSITION position) const { return static_cast<PTR>(m_slots.GetAt(position)); }
  void SetAt(POSITION pos, PTR newElement) { m_slots.SetAt(pos, newElement); }
  void RemoveAt(POSITION position) { m_slots.RemoveAt(position); }
  POSITION InsertBefore(POSITION position, PTR newElement) { return m_slots.InsertBefore(position, newElement); }
  POSITION InsertAfter(POSITION position, PTR newElement) { return m_slots.InsertAfter(position, newElement); }

  POSITION Find(PTR searchValue, POSITION startAfter = nullptr) const { return m_slots.Find(searchValue, startAfter); }
  POSITION FindIndex(INT_PTR nIndex) const { return m_slots.FindIndex(nIndex); }
  std::uint64_t GetStand() const { return m_slots.GetStand(); }

 protected:
  void*& SlotHead() { return m_slots.GetHead(); }
  void*& SlotTail() { return m_slots.GetTail(); }
  void*& SlotNext(POSITION& rPosition) { return m_slots.GetNext(rPosition); }
  void*& SlotPrev(POSITION& rPosition) { return m_slots.GetPrev(rPosition); }
  void*& SlotAt(POSITION position) { return m_slots.GetAt(position); }

 private:
  CList<void*, void*> m_slots;
};

}  // namespace kalm::mfc::detail

// Neither pointer list owns what its elements point to.
class CPtrList : public kalm::mfc::detail::PtrList<void*> {
  DECLARE_DYNAMIC(CPtrList)

 public:
  using PtrList::PtrList;
};

class CObList : public kalm::mfc::detail::PtrList<CObject*> {
  DECLARE_SERIAL(CObList)

 public:
  using PtrList::PtrList;
};

class CStringList : public CList<CString, const CString&> {
  DECLARE_SERIAL(CStringList)

 public:
  using CList::CList;
};

// Type-safe view of a CPtrList or CObList. Over CObList, TYPE's CObject base must be its
// first base (as MFC requires), since the TYPE& accessors alias the slot.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
 public:
  using BASE_CLASS::BASE_CLASS;

  TYPE& GetHead() { return reinterpret_cast<TYPE&>(this->SlotHead()); }
  TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
  TYPE& GetTail() { return reinterpret_cast<TYPE&>(this->SlotTail()); }
  TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
  TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
  TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }

  POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
  POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
  void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
  void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }

  TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(this->SlotNext(rPosition)); }
  TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
  TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(this->SlotPrev(rPosition)); }
  TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
  TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(this->SlotAt(position)); }
  TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
  void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
  POSITION InsertBefore(POSITION position, TYPE newElement) { return BASE_CLASS::InsertBefore(position, newElement); }
  POSITION InsertAfter(POSITION position, TYPE newElement) { return BASE_CLASS::InsertAfter(position, newElement); }
};
