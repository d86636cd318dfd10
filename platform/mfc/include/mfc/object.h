// CObject, CRuntimeClass and the DECLARE_/IMPLEMENT_ macros: MFC's run-time type
// information, class creation by name, and the process-wide list of registered classes.
#pragma once

#include <win/types.h>

class CObject;

// Serialisation and diagnostic dumps are not carried over; the classes exist so that
// the module's Serialize and Dump overrides keep their MFC signatures.
class CArchive {};
class CDumpContext {};

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)();  // null: not creatable
  CRuntimeClass* m_pBaseClass;

  // A new object of this class, or null when the class is not creatable (or its
  // constructor threw a CException, which is deleted).
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // Look-up among all registered classes by exact class name. When two registered
  // classes share a name, the one registered last is found until it is unregistered.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  static CRuntimeClass* FromName(LPCWSTR lpszClassName);
  static CObject* CreateObject(LPCSTR lpszClassName);
  static CObject* CreateObject(LPCWSTR lpszClassName);
};

class CObject {
 public:
  static CRuntimeClass classCObject;

  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const;

  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const;
  virtual void Dump(CDumpContext& dc) const;

 protected:
  CObject() = default;

 public:
  // As in MFC: a CObject is not copied unless its class says how.
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

namespace kalm::mfc {

// Keeps one runtime class in the process-wide list while it lives. The IMPLEMENT_
// macros make one per class at namespace scope, so a module's classes leave the
// list when dlclose runs the module's static destructors.
class ClassRegistration {
 public:
  explicit ClassRegistration(CRuntimeClass* pClass);
  ~ClassRegistration();
  ClassRegistration(const ClassRegistration&) = delete;
  ClassRegistration& operator=(const ClassRegistration&) = delete;

 private:
  friend struct ClassList;
  CRuntimeClass* m_pClass;
  ClassRegistration* m_pNext = nullptr;
  ClassRegistration* m_pPrev = nullptr;
};

// The checks behind the downcast macros.
CObject* DynamicDownCast(const CRuntimeClass* pClass, CObject* pObject);
// Throws CInvalidArgException* when the object is not of the class.
CObject* StaticDownCast(const CRuntimeClass* pClass, CObject* pObject);

}  // namespace kalm::mfc

// class_name is a plain identifier, as in MFC: the macros paste it into member names.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DYNAMIC_DOWNCAST(class_name, object) \
  (static_cast<class_name*>(::kalm::mfc::DynamicDownCast(RUNTIME_CLASS(class_name), (object))))
#define STATIC_DOWNCAST(class_name, object) \
  (static_cast<class_name*>(::kalm::mfc::StaticDownCast(RUNTIME_CLASS(class_name), (object))))

#define DECLARE_DYNAMIC(class_name)                \
 public:                                           \
  static CRuntimeClass class##class_name;          \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define KALM_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                  \
  CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                                 (wSchema), (pfnNew), RUNTIME_CLASS(base_class_name)}; \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }          \
  static ::kalm::mfc::ClassRegistration kalm_registration_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  KALM_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                     \
  CObject* class_name::CreateObject() { return new class_name; }              \
  KALM_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)               \
  CObject* class_name::CreateObject() { return new class_name; }              \
  KALM_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, (wSchema), &class_name::CreateObject)
