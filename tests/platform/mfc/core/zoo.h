// Runtime-class fixtures declared in a header, as module classes are.
#pragma once

#include <mfc/object.h>

class CAnimal : public CObject {
  DECLARE_DYNAMIC(CAnimal)
};

class CDog : public CAnimal {
  DECLARE_DYNCREATE(CDog)

 public:
  CDog() { ++alive; }
  ~CDog() override { --alive; }
  static inline int alive = 0;
};

class CPuppy : public CDog {
  DECLARE_SERIAL(CPuppy)
};

// Its constructor throws while failNext is set, to show CreateObject swallowing it.
class CGrumpy : public CObject {
  DECLARE_DYNCREATE(CGrumpy)

 public:
  CGrumpy();
  static inline bool failNext = false;
};
