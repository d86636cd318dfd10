// CMap, MFC's chained hash table, with HashKey and the fixed-type maps (CMapStringToPtr,
// CMapStringToString, CMapStringToOb, CMapPtrToPtr, CMapWordToPtr).
#pragma once

#include <mfc/cstring.h>
#include <mfc/exception.h>
#include <mfc/list.h>

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

// MFC's hash of a key. Integers, enums and pointers hash to their value shifted right
// by 4. A module may specialise HashKey for its own key types, as in MFC.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  using K = std::remove_cvref_t<ARG_KEY>;
  if constexpr (std::is_pointer_v<K>) {
    return static_cast<UINT>(reinterpret_cast<DWORD_PTR>(key) >> 4);
  } else {
    return static_cast<UINT>(static_cast<DWORD_PTR>(key) >> 4);
  }
}

namespace kalm::mfc::detail {

// MFC's string hash, h = h * 33 + ch, over the UTF-16 code units Windows has, so a
// map enumerates in the same order as there. A null text throws.
inline UINT HashWideText(const wchar_t* key) {
  if (key == nullptr) AfxThrowInvalidArgException();
  UINT h = 0;
  for (; *key != L'\0'; ++key) {
    UINT ch = static_cast<UINT>(*key);
    if (ch > 0xFFFF) {
      ch -= 0x10000;
      h = (h << 5) + h + (0xD800 + (ch >> 10));
      ch = 0xDC00 + (ch & 0x3FF);
    }
    h = (h << 5) + h + ch;
  }
  return h;
}

inline UINT HashNarrowText(const char* key) {
  if (key == nullptr) AfxThrowInvalidArgException();
  UINT h = 0;
  // char is signed with MSVC as here; bytes above 0x7F add sign-extended, as there.
  for (; *key != '\0'; ++key) h = (h << 5) + h + static_cast<UINT>(static_cast<int>(*key));
  return h;
}

// Writes an out-parameter of pointer type as bytes: callers often pass (CObject*&)pDerived
// for a CDerived* variable, and a store typed CObject* would not be seen by GCC's alias
// analysis as changing it.
template <class T>
inline void AssignOut(T& dst, const T& src) {
  if constexpr (std::is_pointer_v<T>) {
    std::memcpy(std::addressof(dst), std::addressof(src), sizeof(T));
  } else {
    dst = src;
  }
}

}  // namespace kalm::mfc::detail

template <>
inline UINT HashKey<LPCWSTR>(LPCWSTR key) {
  return kalm::mfc::detail::HashWideText(key);
}
template <>
inline UINT HashKey<LPCSTR>(LPCSTR key) {
  return kalm::mfc::detail::HashNarrowText(key);
}
template <>
inline UINT HashKey<const CString&>(const CString& key) {
  return kalm::mfc::detail::HashWideText(key.GetString());
}
template <>
inline UINT HashKey<CString>(CString key) {
  return kalm::mfc::detail::HashWideText(key.GetString());
}
template <>
inline UINT HashKey<const CStringA&>(const CStringA& key) {
  return kalm::mfc::detail::HashNarrowText(key.GetString());
}

// Keys compare with ==, exactly (string keys are case-sensitive). The table never
// grows: a key goes to bucket HashKey(key) % GetHashTableSize(), at the front of the
// bucket. GetNextAssoc walks the buckets in order and each bucket newest first, so the
// order depends only on the sequence of insertions and removals (docs/containers.md).
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 public:
  struct CPair {
    const KEY key;
    VALUE value;

   protected:
    explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
  };

  explicit CMap(INT_PTR /*nBlockSize*/ = 10) {}
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
  const CPair* PLookup(ARG_KEY key) const { return Find(key, HashKey<ARG_KEY>(key)); }
  CPair* PLookup(ARG_KEY key) { return Find(key, HashKey<ARG_KEY>(key)); }
  // Inserts the key with a value-initialised value when it is missing.
  VALUE& operator[](ARG_KEY key);
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key);
  void RemoveAll();

  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
  // Returns the association at rNextPosition and moves it on (null after the last).
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;

  UINT GetHashTableSize() const { return m_nHashTableSize; }
  // Only on an empty map, with nHashSize > 0 (MFC suggests a prime); throws otherwise.
  void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

 private:
  struct CAssoc : CPair {
    CAssoc(ARG_KEY keyval, UINT hash, CAssoc* next) : CPair(keyval), pNext(next), nHashValue(hash) {}
    CAssoc* pNext;
    UINT nHashValue;
  };

  CAssoc* Find(ARG_KEY key, UINT nHashValue) const;
  CAssoc* FirstFrom(UINT nBucket) const;

  CAssoc** m_pHashTable = nullptr;
  UINT m_nHashTableSize = 17;  // MFC's default, a prime
  INT_PTR m_nCount = 0;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Find(
    ARG_KEY key, UINT nHashValue) const {
  if (m_pHashTable == nullptr) return nullptr;
  for (CAssoc* a = m_pHashTable[nHashValue % m_nHashTableSize]; a != nullptr; a = a->pNext) {
    if (a->nHashValue == nHashValue && a->key == key) return a;
  }
  return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstFrom(
    UINT nBucket) const {
  for (; nBucket < m_nHashTableSize; ++nBucket) {
    if (m_pHashTable[nBucket] != nullptr) return m_pHashTable[nBucket];
  }
  return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const {
  const CAssoc* a = Find(key, HashKey<ARG_KEY>(key));
  if (a == nullptr) return FALSE;
  kalm::mfc::detail::AssignOut(rValue, a->value);
  return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key) {
  const UINT nHashValue = HashKey<ARG_KEY>(key);
  if (CAssoc* a = Find(key, nHashValue)) return a->value;
  if (m_pHashTable == nullptr) InitHashTable(m_nHashTableSize);
  CAssoc*& bucket = m_pHashTable[nHashValue % m_nHashTableSize];
  try {
    bucket = new CAssoc(key, nHashValue, bucket);
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
  ++m_nCount;
  return bucket->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key) {
  if (m_pHashTable == nullptr) return FALSE;
  const UINT nHashValue = HashKey<ARG_KEY>(key);
  for (CAssoc** link = &m_pHashTable[nHashValue % m_nHashTableSize]; *link != nullptr; link = &(*link)->pNext) {
    CAssoc* a = *link;
    if (a->nHashValue == nHashValue && a->key == key) {
      *link = a->pNext;
      delete a;
      --m_nCount;
      return TRUE;
    }
  }
  return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll() {
  if (m_pHashTable != nullptr) {
    for (UINT b = 0; b < m_nHashTableSize; ++b) {
      for (CAssoc* a = m_pHashTable[b]; a != nullptr;) {
        CAssoc* next = a->pNext;
        delete a;
        a = next;
      }
    }
    delete[] m_pHashTable;
    m_pHashTable = nullptr;
  }
  m_nCount = 0;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
  if (rNextPosition == nullptr || m_pHashTable == nullptr) AfxThrowInvalidArgException();
  const CAssoc* a = rNextPosition == BEFORE_START_POSITION ? FirstFrom(0) : reinterpret_cast<CAssoc*>(rNextPosition);
  if (a == nullptr) AfxThrowInvalidArgException();
  const CAssoc* next = a->pNext != nullptr ? a->pNext : FirstFrom(a->nHashValue % m_nHashTableSize + 1);
  rNextPosition = reinterpret_cast<POSITION>(const_cast<CAssoc*>(next));
  kalm::mfc::detail::AssignOut(rKey, a->key);
  kalm::mfc::detail::AssignOut(rValue, a->value);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT nHashSize, BOOL bAllocNow) {
  if (m_nCount != 0 || nHashSize == 0) AfxThrowInvalidArgException();
  delete[] m_pHashTable;
  m_pHashTable = nullptr;
  if (bAllocNow) {
    try {
      m_pHashTable = new CAssoc*[nHashSize]();
    } catch (const std::bad_alloc&) {
      AfxThrowMemoryException();
    }
  }
  m_nHashTableSize = nHashSize;
}

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
  DECLARE_DYNAMIC(CMapStringToPtr)

 public:
  using CMap::CMap;
};

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
  DECLARE_SERIAL(CMapStringToString)

 public:
  using CMap::CMap;
};

// Does not own the objects it points to.
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
  DECLARE_SERIAL(CMapStringToOb)

 public:
  using CMap::CMap;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
  DECLARE_DYNAMIC(CMapPtrToPtr)

 public:
  using CMap::CMap;
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
  DECLARE_DYNAMIC(CMapWordToPtr)

 public:
  using CMap::CMap;
};
