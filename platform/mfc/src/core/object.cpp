// CObject, CRuntimeClass and the process-wide list of registered runtime classes.
#include <mfc/exception.h>
#include <mfc/object.h>
#include <win/utf8.h>

#include <cstring>
#include <mutex>
#include <string>

// Provides runtime type information, lookup of classes by name and creation of objects from it.
// Each runtime class points to its base, and IsKindOf follows that chain. Registration objects
// link themselves into one list when constructed and leave it when destroyed; FromName searches
// this list under the same mutex that guards changes to it.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

namespace kalm::mfc {

// An intrusive list of registrations, newest first. Its head and mutex are constant-
// initialised and need no destructor, so registrations in any library may come and go
// during static construction and destruction in any order.
struct ClassList {
  static std::mutex& Mutex() {
    static constinit std::mutex mutex;
    return mutex;
  }
  static constinit inline ClassRegistration* head = nullptr;

  static void Add(ClassRegistration* reg) {
    std::lock_guard lock(Mutex());
    reg->m_pNext = head;
    reg->m_pPrev = nullptr;
    if (head != nullptr) head->m_pPrev = reg;
    head = reg;
  }
  static void Remove(ClassRegistration* reg) {
    std::lock_guard lock(Mutex());
    // A node without a predecessor moves head only if it is the head. With A in front of B,
    // removing A makes B the head and clears B's back pointer.
    if (reg->m_pPrev != nullptr) {
      reg->m_pPrev->m_pNext = reg->m_pNext;
    } else if (head == reg) {
      head = reg->m_pNext;
    }
    if (reg->m_pNext != nullptr) reg->m_pNext->m_pPrev = reg->m_pPrev;
    reg->m_pNext = reg->m_pPrev = nullptr;
  }
  // The comparison is case-sensitive. If two registrations share a name, the newer one is found,
  // because Add puts it in front.
  static CRuntimeClass* Find(const char* name) {
    std::lock_guard lock(Mutex());
    for (ClassRegistration* reg = head; reg != nullptr; reg = reg->m_pNext) {
      if (std::strcmp(reg->m_pClass->m_lpszClassName, name) == 0) return reg->m_pClass;
    }
    return nullptr;
  }
};

ClassRegistration::ClassRegistration(CRuntimeClass* pClass) : m_pClass(pClass) { ClassList::Add(this); }

ClassRegistration::~ClassRegistration() { ClassList::Remove(this); }

CObject* DynamicDownCast(const CRuntimeClass* pClass, CObject* pObject) {
  return pObject != nullptr && pObject->IsKindOf(pClass) ? pObject : nullptr;
}

CObject* StaticDownCast(const CRuntimeClass* pClass, CObject* pObject) {
  // Null passes through as null; only an existing object of the wrong class throws.
  if (pObject != nullptr && !pObject->IsKindOf(pClass)) AfxThrowInvalidArgException();
  return pObject;
}

}  // namespace kalm::mfc

static kalm::mfc::ClassRegistration g_registrationCObject(&CObject::classCObject);

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext&) const {}

CObject* CRuntimeClass::CreateObject() const {
  if (m_pfnCreateObject == nullptr) return nullptr;
  try {
    return m_pfnCreateObject();
  } catch (CException* e) {
    // A CException thrown while creating becomes a null result and is released here; other
    // exception types pass on to the caller.
    e->Delete();
    return nullptr;
  }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // The walk starts at this class, so a class counts as derived from itself. Classes are compared
  // by address, not by name.
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
    if (c == pBaseClass) return TRUE;
  }
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (lpszClassName == nullptr) return nullptr;
  return kalm::mfc::ClassList::Find(lpszClassName);
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName) {
  if (lpszClassName == nullptr) return nullptr;
  // The temporary UTF-8 string lives until the full expression ends, which covers the whole
  // lookup.
  return FromName(kalm::win::WideToUtf8(lpszClassName).c_str());
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  const CRuntimeClass* c = FromName(lpszClassName);
  return c != nullptr ? c->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName) {
  const CRuntimeClass* c = FromName(lpszClassName);
  return c != nullptr ? c->CreateObject() : nullptr;
}
