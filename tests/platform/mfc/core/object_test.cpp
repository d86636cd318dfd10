// CObject and runtime classes: kind checks along a chain, creation by class and by
// name, downcasts, and the registration list following the registrars' lifetimes.
#include <gtest/gtest.h>
#include <mfc/exception.h>
#include <mfc/object.h>

#include <memory>

#include "zoo.h"

// These macros define what the DECLARE macros in zoo.h only declare, so they must stand in exactly
// one source file. The three kinds build on each other: DYNAMIC gives the kind check, DYNCREATE
// adds creation by CreateObject, and SERIAL adds the schema number, here 2.
IMPLEMENT_DYNAMIC(CAnimal, CObject)
IMPLEMENT_DYNCREATE(CDog, CAnimal)
IMPLEMENT_SERIAL(CPuppy, CDog, 2)
IMPLEMENT_DYNCREATE(CGrumpy, CObject)

CGrumpy::CGrumpy() {
  if (failNext) {
    // Cleared before the throw, so exactly one construction fails and the next succeeds without
    // the test having to reset the flag.
    failNext = false;
    AfxThrowResourceException();
  }
}

namespace {

// The chain is CPuppy, CDog, CAnimal, CObject, while CGrumpy hangs directly below CObject. The
// check goes only upwards: a puppy is a dog, but a dog is not a puppy.
TEST(RuntimeClass, IsKindOfFollowsTheBaseChain) {
  CPuppy puppy;
  CDog dog;
  CGrumpy grumpy;
  struct Case {
    const CObject* object;
    const CRuntimeClass* cls;
    bool expected;
  } cases[] = {
      {&puppy, RUNTIME_CLASS(CPuppy), true},  {&puppy, RUNTIME_CLASS(CDog), true},
      {&puppy, RUNTIME_CLASS(CAnimal), true}, {&puppy, RUNTIME_CLASS(CObject), true},
      {&dog, RUNTIME_CLASS(CPuppy), false},   {&dog, RUNTIME_CLASS(CAnimal), true},
      {&grumpy, RUNTIME_CLASS(CAnimal), false}, {&grumpy, RUNTIME_CLASS(CGrumpy), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object->GetRuntimeClass()->m_lpszClassName) + " kind of " + c.cls->m_lpszClassName);
    // IsKindOf returns an integer BOOL; comparing it with FALSE makes a real bool, so a nonzero
    // result other than 1 would count as true as well.
    EXPECT_EQ(c.expected, c.object->IsKindOf(c.cls) != FALSE);
  }
}

TEST(RuntimeClass, DescribesTheClass) {
  const CRuntimeClass* object = RUNTIME_CLASS(CObject);
  EXPECT_STREQ("CObject", object->m_lpszClassName);
  // CObject ends the chain: its null base is where a walk up the base classes stops.
  EXPECT_EQ(nullptr, object->m_pBaseClass);
  EXPECT_EQ(nullptr, object->CreateObject());

  const CRuntimeClass* puppy = RUNTIME_CLASS(CPuppy);
  EXPECT_STREQ("CPuppy", puppy->m_lpszClassName);
  EXPECT_EQ(static_cast<int>(sizeof(CPuppy)), puppy->m_nObjectSize);
  EXPECT_EQ(RUNTIME_CLASS(CDog), puppy->m_pBaseClass);
  EXPECT_EQ(2u, puppy->m_wSchema);
  EXPECT_TRUE(CPuppy().IsSerializable());
  // CDog can be created by name but was not implemented with SERIAL, so the two abilities are
  // separate.
  EXPECT_FALSE(CDog().IsSerializable());
}

TEST(RuntimeClass, CreatesObjectsByClassAndByName) {
  // CreateObject hands over a new object that the caller must free. The unique_ptr does so through
  // CObject's virtual destructor, which also brings CDog::alive back down.
  std::unique_ptr<CObject> dog(RUNTIME_CLASS(CDog)->CreateObject());
  ASSERT_NE(nullptr, dog);
  EXPECT_EQ(RUNTIME_CLASS(CDog), dog->GetRuntimeClass());

  std::unique_ptr<CObject> narrow(CRuntimeClass::CreateObject("CPuppy"));
  std::unique_ptr<CObject> wide(CRuntimeClass::CreateObject(L"CPuppy"));
  ASSERT_NE(nullptr, narrow);
  ASSERT_NE(nullptr, wide);
  EXPECT_EQ(RUNTIME_CLASS(CPuppy), narrow->GetRuntimeClass());
  EXPECT_EQ(RUNTIME_CLASS(CPuppy), wide->GetRuntimeClass());
  EXPECT_EQ(RUNTIME_CLASS(CGrumpy), CRuntimeClass::FromName(L"CGrumpy"));
  EXPECT_EQ(RUNTIME_CLASS(CObject), CRuntimeClass::FromName("CObject"));
  // The library's own classes are found in the same list as those of this test.
  EXPECT_EQ(RUNTIME_CLASS(CInvalidArgException), CRuntimeClass::FromName("CInvalidArgException"));
}

TEST(RuntimeClass, CreationFailsCleanly) {
  EXPECT_EQ(nullptr, RUNTIME_CLASS(CAnimal)->CreateObject());  // DYNAMIC only
  EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CAnimal"));
  // Names are exact: no case folding, no prefix match.
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("cdog"));
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("CDo"));
  EXPECT_EQ(nullptr, CRuntimeClass::FromName(static_cast<const char*>(nullptr)));
  EXPECT_EQ(nullptr, CRuntimeClass::CreateObject(L"CNoSuchClass"));
  // A CException from the constructor yields null and is deleted (LeakSanitizer checks).
  CGrumpy::failNext = true;
  EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CGrumpy"));
  // The failed call above used up failNext, so this one shows that a failure does not spoil later
  // creations of the same class.
  std::unique_ptr<CObject> grumpy(CRuntimeClass::CreateObject("CGrumpy"));
  EXPECT_NE(nullptr, grumpy);
}

// The result depends on the object's real class and not on the pointer's type: animal is a CAnimal
// pointer to a puppy, so casts to CPuppy and CDog succeed. On a wrong class DYNAMIC_DOWNCAST gives
// null, whereas STATIC_DOWNCAST throws; both pass a null pointer through as null.
TEST(RuntimeClass, Downcasts) {
  CPuppy puppy;
  CDog dog;
  CAnimal* animal = &puppy;
  EXPECT_EQ(&puppy, DYNAMIC_DOWNCAST(CPuppy, animal));
  EXPECT_EQ(&puppy, DYNAMIC_DOWNCAST(CDog, animal));
  EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CPuppy, static_cast<CAnimal*>(&dog)));
  EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CDog, static_cast<CObject*>(nullptr)));
  EXPECT_EQ(&puppy, STATIC_DOWNCAST(CDog, animal));
  EXPECT_EQ(nullptr, STATIC_DOWNCAST(CDog, static_cast<CObject*>(nullptr)));

  bool threw = false;
  try {
    STATIC_DOWNCAST(CPuppy, static_cast<CAnimal*>(&dog));
  } catch (CInvalidArgException* e) {
    threw = true;
    e->Delete();
  }
  EXPECT_TRUE(threw);
}

// Factory for the hand-made runtime classes below. It returns a plain CDog, which is enough to
// show that creation by name reaches the factory in the descriptor.
CObject* NewStandIn() { return new CDog; }

TEST(RuntimeClass, RegistrationEndsWithTheRegistrar) {
  // Plays a module's class: registered while its registrar lives, as between dlopen and
  // dlclose. A second class named "CDog" hides the first until it leaves.
  CRuntimeClass scoped = {"CScopedOnly", static_cast<int>(sizeof(CDog)), 0xFFFF, &NewStandIn, RUNTIME_CLASS(CObject)};
  CRuntimeClass shadow = {"CDog", static_cast<int>(sizeof(CDog)), 0xFFFF, &NewStandIn, RUNTIME_CLASS(CObject)};
  // The name must be unknown beforehand, or the later look-ups would not show that the registrar
  // made the difference.
  ASSERT_EQ(nullptr, CRuntimeClass::FromName("CScopedOnly"));
  {
    kalm::mfc::ClassRegistration first(&scoped);
    EXPECT_EQ(&scoped, CRuntimeClass::FromName("CScopedOnly"));
    EXPECT_EQ(&scoped, CRuntimeClass::FromName(L"CScopedOnly"));
    {
      kalm::mfc::ClassRegistration second(&shadow);
      EXPECT_EQ(&shadow, CRuntimeClass::FromName("CDog"));
    }
    // With the second registrar gone, the class registered by IMPLEMENT_DYNCREATE must be visible
    // again. It was hidden and not replaced.
    EXPECT_EQ(RUNTIME_CLASS(CDog), CRuntimeClass::FromName("CDog"));
    // Declared after the first registrar and therefore destroyed before it, so the object is gone
    // when its class leaves the list.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CScopedOnly"));
    EXPECT_NE(nullptr, made);
  }
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("CScopedOnly"));
  EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CScopedOnly"));
  // alive is shared by the whole test program, so a dog that was created and never freed keeps it
  // above zero.
  EXPECT_EQ(0, CDog::alive);
}

TEST(RuntimeClass, RegistrarsMayEndInAnyOrder) {
  // Size 0 and null factory and base are enough here, because these classes are only looked up and
  // never created.
  CRuntimeClass a = {"CFirst", 0, 0xFFFF, nullptr, nullptr};
  CRuntimeClass b = {"CSecond", 0, 0xFFFF, nullptr, nullptr};
  CRuntimeClass c = {"CThird", 0, 0xFFFF, nullptr, nullptr};
  // Scopes can only end in reverse order. Holding the registrars by unique_ptr lets the test end
  // them in an order of its choosing.
  auto ra = std::make_unique<kalm::mfc::ClassRegistration>(&a);
  auto rb = std::make_unique<kalm::mfc::ClassRegistration>(&b);
  auto rc = std::make_unique<kalm::mfc::ClassRegistration>(&c);
  // Taking out the middle entry must join its neighbours: the older CFirst can be reached only if
  // the link around CSecond is right.
  rb.reset();  // from the middle
  EXPECT_EQ(&a, CRuntimeClass::FromName("CFirst"));
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("CSecond"));
  EXPECT_EQ(&c, CRuntimeClass::FromName("CThird"));
  rc.reset();  // the newest
  ra.reset();  // the last one
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("CFirst"));
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("CThird"));
  // The classes registered by the macros must still be found after the three have left.
  EXPECT_EQ(RUNTIME_CLASS(CPuppy), CRuntimeClass::FromName("CPuppy"));
}

}  // namespace
