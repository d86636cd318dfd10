// Helpers shared by the core tests: an element type that counts its lifetime, and a
// check that a call throws CInvalidArgException* (deleted by the check).
#pragma once

#include <mfc/exception.h>

// Owns a heap value, copied member by member in operator= (as the module's records do),
// and counts constructions and destructions so that a leak or a double destruction shows.
struct Record {
  static inline int constructed = 0;
  static inline int destroyed = 0;
  static inline int copyConstructed = 0;
  static inline int failAfter = -1;  // constructions left before one throws; -1: never

  static void Reset() {
    constructed = destroyed = copyConstructed = 0;
    failAfter = -1;
  }
  static int Live() { return constructed - destroyed; }

  Record() : value(Make(0)) {}
  explicit Record(int v) : value(Make(v)) {}
  Record(const Record& other) : value(Make(*other.value)) { ++copyConstructed; }
  Record& operator=(const Record& other) {
    *value = *other.value;
    return *this;
  }
  ~Record() {
    delete value;
    ++destroyed;
  }
  int Get() const { return *value; }
  friend bool operator==(const Record& a, const Record& b) { return *a.value == *b.value; }

 private:
  static int* Make(int v) {
    if (failAfter == 0) AfxThrowUserException();
    if (failAfter > 0) --failAfter;
    ++constructed;
    return new int(v);
  }
  int* value;
};

template <class F>
bool ThrowsInvalidArg(F&& call) {
  try {
    call();
  } catch (CException* e) {
    const bool ok = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
    e->Delete();
    return ok;
  }
  return false;
}
