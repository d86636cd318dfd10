// CArray and the fixed-type arrays: MFC's growth steps, SetSize keeping or freeing the
// buffer, index errors, ranges of InsertAt/RemoveAt, and element lifetimes.
#include <gtest/gtest.h>
#include <mfc/array.h>

#include <functional>
#include <vector>

#include "core_test_util.h"

namespace {

using IntArray = CArray<int, int>;

// Checks the arrays through their visible effects: contents, size and the address of the buffer,
// which tells whether an operation reallocated. Tables of small lambdas run many operations
// against a known starting array, and the Record element type adds counts of constructions and
// destructions. The typed pointer arrays and fixed-type arrays are covered last.
std::vector<int> Contents(const IntArray& a) { return std::vector<int>(a.begin(), a.end()); }

// The sizes at which adding one element moved the buffer.
std::vector<INT_PTR> ReallocationsWhileAdding(IntArray& a, INT_PTR upTo) {
  std::vector<INT_PTR> moved;
  while (a.GetSize() < upTo) {
    const int* before = a.GetData();
    a.Add(1);
    // The size is taken after the add, so an entry of 6 means the sixth element no longer fitted.
    // The first entry is 1 because the buffer starts out null.
    if (a.GetData() != before) moved.push_back(a.GetSize());
  }
  return moved;
}

TEST(Array, GrowsInMfcSteps) {
  // Expected sizes worked out by hand from MFC's rule: the first buffer holds
  // max(size, growBy); a full buffer grows by growBy, or with growBy 0 by size/8
  // clamped to 4..1024.
  struct Case {
    const char* name;
    INT_PTR initialSize;
    INT_PTR growBy;
    INT_PTR addUpTo;
    std::vector<INT_PTR> expected;
  } cases[] = {
      {"default step", 0, -1, 100, {1, 2, 6, 10, 14, 18, 22, 26, 30, 34, 38, 42, 47, 52, 58, 65, 73, 82, 92}},
      {"fixed step", 0, 10, 25, {1, 11, 21}},
      {"step capped at 1024", 9000, -1, 10025, {9001, 10025}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntArray a;
    // A growBy of -1 leaves the step at its initial 0. By default the capacities run 1, 5, 9, so
    // moves come at 2, 6 and 10; at size 41 the step becomes 41/8 = 5, hence 42 and then 47. From
    // 9000 the step would be 1125 but is held to 1024, so the buffer lasts until element 10025.
    a.SetSize(c.initialSize, c.growBy);
    EXPECT_EQ(c.expected, ReallocationsWhileAdding(a, c.addUpTo));
  }
}

TEST(Array, SetSizeValueInitialisesAndKeepsTheBuffer) {
  IntArray a;
  // The first buffer has room for exactly three elements, which is why four no longer fit further
  // down.
  a.SetSize(3);
  EXPECT_EQ((std::vector<int>{0, 0, 0}), Contents(a));
  const int* buffer = a.GetData();
  a[0] = a[1] = a[2] = 7;

  a.SetSize(1);
  EXPECT_EQ(buffer, a.GetData());
  a.SetSize(3);  // the regrown tail is value-initialised again
  EXPECT_EQ((std::vector<int>{7, 0, 0}), Contents(a));
  EXPECT_EQ(buffer, a.GetData());

  // Size zero destroys the elements but keeps the memory; RemoveAll below is what gives it up.
  a.SetSize(0);
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(buffer, a.GetData());
  a.SetSize(3);
  EXPECT_EQ(buffer, a.GetData());

  a.SetSize(4);  // past the buffer
  EXPECT_NE(buffer, a.GetData());
  EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), Contents(a));

  a.RemoveAll();
  EXPECT_EQ(nullptr, a.GetData());
  EXPECT_EQ(-1, a.GetUpperBound());
}

TEST(Array, FreeExtraAndGrowByMinusOne) {
  IntArray a;
  a.SetSize(0, 10);
  a.Add(5);
  a.Add(6);
  const int* buffer = a.GetData();
  // The first add reserved ten slots for two elements, so trimming to two has to move them.
  a.FreeExtra();
  EXPECT_NE(buffer, a.GetData());
  EXPECT_EQ((std::vector<int>{5, 6}), Contents(a));
  // The step of 10 survives FreeExtra and SetSize(n, -1): the next growth makes room
  // for 10 more, so the following 9 adds stay in place.
  a.SetSize(2, -1);
  // Capacity goes from 2 to 12 with the third element, so the thirteenth is the next to move.
  EXPECT_EQ((std::vector<INT_PTR>{3}), ReallocationsWhileAdding(a, 12));
  EXPECT_EQ((std::vector<INT_PTR>{13}), ReallocationsWhileAdding(a, 13));

  a.RemoveAll();
  // With no buffer at all there is nothing to trim, and the call must accept that.
  a.FreeExtra();
  EXPECT_EQ(nullptr, a.GetData());
}

TEST(Array, BadIndexesThrowAndChangeNothing) {
  // Each case gets a fresh array of three elements, so index 3 is the first one out of range.
  // RemoveAt(2, 2) starts inside but would end at 4.
  struct Case {
    const char* name;
    std::function<void(IntArray&)> call;
  } cases[] = {
      {"GetAt(-1)", [](IntArray& a) { a.GetAt(-1); }},
      {"GetAt(size)", [](IntArray& a) { a.GetAt(3); }},
      {"const [size]", [](IntArray& a) { static_cast<const IntArray&>(a)[3]; }},
      {"ElementAt(-1)", [](IntArray& a) { a.ElementAt(-1); }},
      {"SetAt(size)", [](IntArray& a) { a.SetAt(3, 9); }},
      {"SetAtGrow(-1)", [](IntArray& a) { a.SetAtGrow(-1, 9); }},
      {"SetSize(-1)", [](IntArray& a) { a.SetSize(-1); }},
      {"RemoveAt(size)", [](IntArray& a) { a.RemoveAt(3); }},
      {"RemoveAt(-1)", [](IntArray& a) { a.RemoveAt(-1); }},
      {"RemoveAt past the end", [](IntArray& a) { a.RemoveAt(2, 2); }},
      {"RemoveAt negative count", [](IntArray& a) { a.RemoveAt(0, -1); }},
      {"InsertAt(-1)", [](IntArray& a) { a.InsertAt(-1, 9); }},
      {"InsertAt count 0", [](IntArray& a) { a.InsertAt(0, 9, 0); }},
      {"InsertAt null array", [](IntArray& a) { a.InsertAt(0, static_cast<IntArray*>(nullptr)); }},
      {"InsertAt itself", [](IntArray& a) { a.InsertAt(1, &a); }},
      {"Append itself", [](IntArray& a) { a.Append(a); }},
      {"Copy itself", [](IntArray& a) { a.Copy(a); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntArray a;
    a.Add(1);
    a.Add(2);
    a.Add(3);
    EXPECT_TRUE(ThrowsInvalidArg([&] { c.call(a); }));
    // Arguments have to be checked before anything is moved or resized, or a rejected call would
    // leave a half-changed array.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Contents(a));
  }
}

// Each case starts from 0 to 4. Inserting at 7 first fills slots 5 and 6 with zeros, so two new
// elements give size 9. Inserting a[4] twice at the front must copy the value first: after the
// shift, slot 4 holds 2, and a reference into the array would read that.
TEST(Array, InsertAndRemoveRanges) {
  struct Case {
    const char* name;
    std::function<void(IntArray&)> call;
    std::vector<int> expected;
  } cases[] = {
      {"insert at the front", [](IntArray& a) { a.InsertAt(0, 9); }, {9, 0, 1, 2, 3, 4}},
      {"insert three inside", [](IntArray& a) { a.InsertAt(2, 9, 3); }, {0, 1, 9, 9, 9, 2, 3, 4}},
      {"insert at the end", [](IntArray& a) { a.InsertAt(5, 9); }, {0, 1, 2, 3, 4, 9}},
      {"insert past the end fills the gap", [](IntArray& a) { a.InsertAt(7, 9, 2); }, {0, 1, 2, 3, 4, 0, 0, 9, 9}},
      // The argument is one of the elements the insertion shifts.
      {"insert own element", [](IntArray& a) { a.InsertAt(0, a[4], 2); }, {4, 4, 0, 1, 2, 3, 4}},
      {"insert an array",
       [](IntArray& a) {
         IntArray other;
         other.Add(7);
         other.Add(8);
         a.InsertAt(1, &other);
       },
       {0, 7, 8, 1, 2, 3, 4}},
      {"insert an empty array",
       [](IntArray& a) {
         IntArray other;
         // An empty source changes nothing, even at index 9, so no gap is filled up to that
         // position.
         a.InsertAt(9, &other);
       },
       {0, 1, 2, 3, 4}},
      {"remove the first", [](IntArray& a) { a.RemoveAt(0); }, {1, 2, 3, 4}},
      {"remove three inside", [](IntArray& a) { a.RemoveAt(1, 3); }, {0, 4}},
      {"remove the tail", [](IntArray& a) { a.RemoveAt(3, 2); }, {0, 1, 2}},
      {"remove all", [](IntArray& a) { a.RemoveAt(0, 5); }, {}},
      {"remove none at the end", [](IntArray& a) { a.RemoveAt(5, 0); }, {0, 1, 2, 3, 4}},
      {"set past the end grows", [](IntArray& a) { a.SetAtGrow(6, 9); }, {0, 1, 2, 3, 4, 0, 9}},
      {"append",
       [](IntArray& a) {
         IntArray other;
         other.Add(7);
         // Append returns the index of the first element it added, which is the old size.
         EXPECT_EQ(5, a.Append(other));
       },
       {0, 1, 2, 3, 4, 7}},
      {"copy",
       [](IntArray& a) {
         IntArray other;
         other.Add(7);
         // Copy replaces the contents, so one element remains of the former five.
         a.Copy(other);
       },
       {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntArray a;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(i, a.Add(i));
    c.call(a);
    EXPECT_EQ(c.expected, Contents(a));
  }
}

TEST(Array, OwnElementAsArgumentSurvivesReallocation) {
  CStringArray a;
  // The text is long so that a stale reference would reach freed heap memory instead of characters
  // kept inside the string object.
  a.Add(L"a long text that lives on the heap, not inside the string object");
  a.Add(L"b");
  a.FreeExtra();  // full: the next Add moves every element
  a.Add(a[0]);
  a.FreeExtra();
  a.SetAtGrow(3, a[1]);
  a.FreeExtra();
  // With L for the long text, the array is now L, b, L, b. Inserting b at 1 gives L, b, b, L, b,
  // which the checks below expect.
  a.InsertAt(1, a[1]);
  ASSERT_EQ(5, a.GetSize());
  EXPECT_EQ(a[0], a[3]);
  EXPECT_EQ(CString(L"b"), a[1]);
  EXPECT_EQ(CString(L"b"), a[2]);
  EXPECT_EQ(CString(L"b"), a[4]);
}

class RecordArray : public ::testing::Test {
 protected:
  void SetUp() override { Record::Reset(); }
  void TearDown() override {
    // Arrays local to a test body are already destroyed here, so every construction must have been
    // matched by one destruction.
    EXPECT_EQ(0, Record::Live()) << "leaked or destroyed twice";
    // MFC asks an element for a default constructor, operator= and a destructor only.
    EXPECT_EQ(0, Record::copyConstructed);
  }
};

TEST_F(RecordArray, EveryElementLivesExactlyAsLongAsItsSlot) {
  CArray<Record> a;
  CArray<Record> other;
  other.SetSize(3);
  const Record seven(7);
  // Live() counts the elements of both arrays plus `seven`.
  const auto live = [&] { return a.GetSize() + other.GetSize() + 1; };
  // The steps build on each other, so their order matters. The size of a runs 5, 5, 45, 48, 44,
  // 10, 10, 13, 16, 3, 0, 0.
  struct Step {
    const char* name;
    std::function<void()> call;
  } steps[] = {
      {"SetSize", [&] { a.SetSize(5); }},
      {"SetAt", [&] { a.SetAt(1, seven); }},
      {"Add across reallocations", [&] { for (int i = 0; i < 40; ++i) a.Add(Record(i)); }},
      {"InsertAt", [&] { a.InsertAt(2, seven, 3); }},
      {"RemoveAt", [&] { a.RemoveAt(1, 4); }},
      {"SetSize shrinks", [&] { a.SetSize(10); }},
      {"FreeExtra", [&] { a.FreeExtra(); }},
      {"Append", [&] { a.Append(other); }},
      {"InsertAt array", [&] { a.InsertAt(0, &other); }},
      {"Copy", [&] { a.Copy(other); }},
      {"SetSize(0)", [&] { a.SetSize(0); }},
      {"RemoveAll", [&] { a.RemoveAll(); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.call();
    EXPECT_EQ(live(), Record::Live());
  }
}

TEST_F(RecordArray, ValuesSurviveReallocationAndShifts) {
  CArray<Record> a;
  for (int i = 0; i < 30; ++i) a.Add(Record(i));
  a.InsertAt(0, Record(-1));
  // After the insertion index i holds i - 1. Indexes 10 to 14 hold 9 to 13, so removing them
  // brings 14 to index 10 and leaves 31 - 5 = 26 elements.
  a.RemoveAt(10, 5);
  ASSERT_EQ(26, a.GetSize());
  EXPECT_EQ(-1, a[0].Get());
  EXPECT_EQ(8, a[9].Get());
  EXPECT_EQ(14, a[10].Get());
  EXPECT_EQ(29, a[25].Get());
}

TEST_F(RecordArray, AFailedGrowthLeavesTheArrayAsItWas) {
  // Fails the N-th element construction of a growth, for every N the growth reaches.
  for (int n = 0;; ++n) {
    SCOPED_TRACE(n);
    CArray<Record> a;
    for (int i = 0; i < 3; ++i) a.Add(Record(i));
    // With no spare slots left, SetSize(8) must build a new buffer while the old one still holds
    // the data.
    a.FreeExtra();
    // Set only now, so that filling the array does not use up the allowance.
    Record::failAfter = n;
    bool failed = false;
    try {
      a.SetSize(8);
    } catch (CException* e) {
      failed = true;
      // MFC throws exceptions by pointer, so the handler has to delete the object itself.
      e->Delete();
    }
    // Switched off on both paths, since a leftover allowance would make later constructions throw.
    Record::failAfter = -1;
    // The allowance was large enough for the whole growth, so every failure point has been tried
    // and the loop can end.
    if (!failed) {
      EXPECT_EQ(8, a.GetSize());
      break;
    }
    ASSERT_EQ(3, a.GetSize());
    EXPECT_EQ(2, a[2].Get());
    // The elements already built in the new buffer must be destroyed again. The failed one is not
    // counted, because Record throws before it increments.
    EXPECT_EQ(3, Record::Live());
  }
}

// Deriving from CObject lets CObArray hold its pointers; the tests over CPtrArray do not need that
// base.
class CShape : public CObject {
 public:
  explicit CShape(int id) : id(id) {}
  int id;
};

TEST(TypedPtrArray, HandsOutTypedPointersWithoutOwningThem) {
  CShape a(1), b(2), c(3);
  CTypedPtrArray<CObArray, CShape*> shapes;
  CTypedPtrArray<CPtrArray, CShape*> plain;
  shapes.Add(&a);
  shapes.Add(&b);
  plain.Add(&c);
  plain.InsertAt(0, &a);

  EXPECT_EQ(&b, shapes.GetAt(1));
  shapes[1] = &c;  // through the TYPE& of the slot
  shapes.ElementAt(0) = &b;
  EXPECT_EQ(&c, shapes[1]);
  // The untyped base sees the same slots, so writes through the typed references must show up
  // here.
  const CObArray& base = shapes;
  EXPECT_EQ(static_cast<CObject*>(&b), base.GetAt(0));

  int sum = 0;
  for (CShape* s : plain) sum += s->id;
  // The array holds a and c, so the sum is 1 + 3.
  EXPECT_EQ(4, sum);
  CTypedPtrArray<CPtrArray, CShape*> copy;
  copy.Copy(plain);
  copy.Append(plain);
  EXPECT_EQ(4, copy.GetSize());
  // Copy and Append give a, c, a, c.
  EXPECT_EQ(&c, copy[3]);
  // The typed wrapper keeps the range check of its base; two elements make index 2 invalid.
  EXPECT_TRUE(ThrowsInvalidArg([&] { plain.GetAt(2); }));
  shapes.RemoveAll();  // the shapes themselves stay
  // The shapes are on the stack, so the array must drop its pointers without deleting them.
  EXPECT_EQ(3, c.id);
}

TEST(FixedArrays, StoreTheirTypesAndKnowTheirClass) {
  CByteArray bytes;
  CWordArray words;
  CDWordArray dwords;
  CUIntArray uints;
  // The largest value of each narrow type shows that elements are unsigned and wide enough: a
  // signed byte would read back as -1.
  bytes.Add(0xFF);
  words.Add(0xFFFF);
  dwords.Add(0xFFFFFFFFu);
  uints.Add(7u);
  EXPECT_EQ(0xFF, bytes[0]);
  EXPECT_EQ(0xFFFF, words[0]);
  EXPECT_EQ(0xFFFFFFFFu, dwords[0]);
  EXPECT_EQ(7u, uints[0]);
  EXPECT_TRUE(bytes.IsKindOf(RUNTIME_CLASS(CByteArray)));
  // Arrays of different element types are separate runtime classes, related only through their
  // common base.
  EXPECT_FALSE(words.IsKindOf(RUNTIME_CLASS(CByteArray)));
  EXPECT_TRUE(CStringArray().IsKindOf(RUNTIME_CLASS(CObject)));
}

}  // namespace
