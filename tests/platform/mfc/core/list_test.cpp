// CList and the fixed-type lists: order after each kind of insertion and removal (walked
// both ways), removal while walking, Find/FindIndex, and errors on empty lists.
#include <gtest/gtest.h>
#include <mfc/list.h>

#include <functional>
#include <vector>

#include "core_test_util.h"

namespace {

using IntList = CList<int, int>;

// The elements head to tail; fails the test when the backward links disagree.
std::vector<int> Contents(const IntList& list) {
  std::vector<int> forward;
  // GetNext returns the element at pos and moves pos to the following node, or to null past the
  // tail, so the loop header needs no step expression.
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) forward.push_back(list.GetNext(pos));
  std::vector<int> backward;
  // Walks tail to head and inserts each element at the front, so the result is in head-to-tail
  // order again and can be compared directly with forward. A node linked wrongly in one direction
  // only makes the two vectors differ.
  for (POSITION pos = list.GetTailPosition(); pos != nullptr;) backward.insert(backward.begin(), list.GetPrev(pos));
  EXPECT_EQ(forward, backward) << "prev links disagree with next links";
  EXPECT_EQ(static_cast<INT_PTR>(forward.size()), list.GetCount());
  return forward;
}

void Fill(IntList& list, std::initializer_list<int> values) {
  for (int v : values) list.AddTail(v);
}

// Each case starts from a fresh list 1, 2, 3 and applies one change, so the cases don't depend on
// each other. The two self-insertion cases expect 1, 2, 3, 1, 2, 3: only the elements present at
// the start of the call may be copied, because the walked list grows while it is being read.
TEST(List, OperationsKeepTheOrder) {
  struct Case {
    const char* name;
    std::function<void(IntList&)> call;
    std::vector<int> expected;
  } cases[] = {
      {"AddHead", [](IntList& l) { l.AddHead(0); }, {0, 1, 2, 3}},
      {"InsertBefore the head", [](IntList& l) { l.InsertBefore(l.GetHeadPosition(), 0); }, {0, 1, 2, 3}},
      {"InsertBefore null is AddHead", [](IntList& l) { l.InsertBefore(nullptr, 0); }, {0, 1, 2, 3}},
      {"InsertBefore inside", [](IntList& l) { l.InsertBefore(l.FindIndex(1), 9); }, {1, 9, 2, 3}},
      {"InsertAfter the tail", [](IntList& l) { l.InsertAfter(l.GetTailPosition(), 4); }, {1, 2, 3, 4}},
      {"InsertAfter null is AddTail", [](IntList& l) { l.InsertAfter(nullptr, 4); }, {1, 2, 3, 4}},
      {"InsertAfter inside", [](IntList& l) { l.InsertAfter(l.FindIndex(1), 9); }, {1, 2, 9, 3}},
      {"RemoveAt inside", [](IntList& l) { l.RemoveAt(l.FindIndex(1)); }, {1, 3}},
      {"RemoveAt the head", [](IntList& l) { l.RemoveAt(l.GetHeadPosition()); }, {2, 3}},
      {"RemoveAt the tail", [](IntList& l) { l.RemoveAt(l.GetTailPosition()); }, {1, 2}},
      {"RemoveHead", [](IntList& l) { EXPECT_EQ(1, l.RemoveHead()); }, {2, 3}},
      {"RemoveTail", [](IntList& l) { EXPECT_EQ(3, l.RemoveTail()); }, {1, 2}},
      {"SetAt", [](IntList& l) { l.SetAt(l.FindIndex(2), 9); }, {1, 2, 9}},
      {"GetHead/GetTail as references", [](IntList& l) { l.GetHead() = 0, l.GetTail() = 4; }, {0, 2, 4}},
      {"AddTail a list", [](IntList& l) { IntList o; Fill(o, {7, 8}); l.AddTail(&o); }, {1, 2, 3, 7, 8}},
      {"AddHead a list", [](IntList& l) { IntList o; Fill(o, {7, 8}); l.AddHead(&o); }, {7, 8, 1, 2, 3}},
      {"AddTail itself", [](IntList& l) { l.AddTail(&l); }, {1, 2, 3, 1, 2, 3}},
      {"AddHead itself", [](IntList& l) { l.AddHead(&l); }, {1, 2, 3, 1, 2, 3}},
      {"RemoveAll", [](IntList& l) { l.RemoveAll(); }, {}},
      {"RemoveAll then reuse", [](IntList& l) { l.RemoveAll(), l.AddHead(5); }, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntList list;
    Fill(list, {1, 2, 3});
    c.call(list);
    // Contents also checks the prev links and the count, so a case with the right forward order
    // still fails if an insertion or removal forgot a backward link.
    EXPECT_EQ(c.expected, Contents(list));
  }
}

// Walks 1 to 10 and removes the elements the predicate picks. The last case takes out both ends:
// removing 1 changes the head during the walk, and when 10 is removed pos is already null.
TEST(List, RemovingWhileWalking) {
  struct Case {
    const char* name;
    bool (*remove)(int);
    std::vector<int> expected;
  } cases[] = {
      {"even ones", [](int v) { return v % 2 == 0; }, {1, 3, 5, 7, 9}},
      {"every one", [](int) { return true; }, {}},
      {"the ends", [](int v) { return v == 1 || v == 10; }, {2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntList list;
    for (int i = 1; i <= 10; ++i) list.AddTail(i);
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
      // The position is saved before GetNext moves pos on. With pos on 2, current keeps the node
      // of 2, pos goes to 3, and only then is 2 removed. Removing first would leave GetNext to
      // step from a node that is no longer in the list.
      const POSITION current = pos;
      if (c.remove(list.GetNext(pos))) list.RemoveAt(current);
    }
    EXPECT_EQ(c.expected, Contents(list));
  }
}

TEST(List, FindAndFindIndex) {
  IntList list;
  Fill(list, {1, 2, 1, 3, 1});
  const POSITION first = list.Find(1);
  EXPECT_EQ(list.FindIndex(0), first);
  // The second argument is the position to search after, not the one to start at. In 1, 2, 1, 3, 1
  // the search after index 0 gives index 2, the next gives index 4, and the one after that gives
  // null. If the start were included, the search would return first again.
  const POSITION second = list.Find(1, first);
  EXPECT_EQ(list.FindIndex(2), second);
  EXPECT_EQ(list.FindIndex(4), list.Find(1, second));
  EXPECT_EQ(nullptr, list.Find(1, list.FindIndex(4)));
  EXPECT_EQ(list.FindIndex(3), list.Find(3));
  EXPECT_EQ(nullptr, list.Find(7));
  // An index outside 0 to 4 gives a null position for this list of five and does not throw, unlike
  // GetAt with a null position.
  EXPECT_EQ(nullptr, list.FindIndex(-1));
  EXPECT_EQ(nullptr, list.FindIndex(5));
  EXPECT_EQ(3, list.GetAt(list.FindIndex(3)));
}

TEST(List, EmptyListsAndNullPositionsThrow) {
  struct Case {
    const char* name;
    std::function<void(IntList&)> call;
  } cases[] = {
      {"GetHead", [](IntList& l) { l.GetHead(); }},
      {"GetTail", [](IntList& l) { static_cast<const IntList&>(l).GetTail(); }},
      {"RemoveHead", [](IntList& l) { l.RemoveHead(); }},
      {"RemoveTail", [](IntList& l) { l.RemoveTail(); }},
      {"GetNext(null)", [](IntList& l) { POSITION p = nullptr; l.GetNext(p); }},
      {"GetPrev(null)", [](IntList& l) { POSITION p = nullptr; l.GetPrev(p); }},
      {"GetAt(null)", [](IntList& l) { l.GetAt(nullptr); }},
      {"SetAt(null)", [](IntList& l) { l.SetAt(nullptr, 1); }},
      {"RemoveAt(null)", [](IntList& l) { l.RemoveAt(nullptr); }},
      {"AddTail(null list)", [](IntList& l) { l.AddTail(static_cast<IntList*>(nullptr)); }},
      {"AddHead(null list)", [](IntList& l) { l.AddHead(static_cast<IntList*>(nullptr)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntList list;
    EXPECT_TRUE(ThrowsInvalidArg([&] { c.call(list); }));
    // The list must still be empty after the throw, so a refused call may not leave a
    // half-inserted node behind.
    EXPECT_TRUE(list.IsEmpty());
  }
}

// Checks the number of live Record objects against the list's count. The extra one in "GetCount()
// + 1" is the local seven, which exists beside the copies in the nodes.
TEST(List, RecordsLiveExactlyAsLongAsTheirNodes) {
  Record::Reset();
  {
    CList<Record> list;
    const Record seven(7);
    for (int i = 0; i < 5; ++i) list.AddTail(Record(i));
    list.InsertBefore(list.FindIndex(2), seven);
    // The list is 0, 1, 7, 2, 3, 4 before this line, and appending it to itself doubles it to 12
    // nodes, so 13 records are alive. The self-append also puts a second 7 into the list.
    list.AddTail(&list);
    EXPECT_EQ(list.GetCount() + 1, Record::Live());
    EXPECT_EQ(0, list.RemoveHead().Get());
    EXPECT_EQ(4, list.RemoveTail().Get());
    // Removes only the first 7; the copy made by the self-append stays. The count goes from 12 to
    // 10 through the two end removals and to 9 here.
    list.RemoveAt(list.Find(seven));
    EXPECT_EQ(list.GetCount() + 1, Record::Live());
    EXPECT_EQ(9, list.GetCount());
  }
  // Both seven and the list have gone out of scope, so a node that the list's destructor missed
  // would show here as a count above zero.
  EXPECT_EQ(0, Record::Live());
}

class CItem : public CObject {
 public:
  explicit CItem(int id) : id(id) {}
  int id;
};

TEST(TypedPtrList, WalksTypedPointersWithoutOwningThem) {
  CItem a(1), b(2), c(3);
  CTypedPtrList<CObList, CItem*> items;
  items.AddTail(&a);
  items.AddTail(&b);
  items.AddHead(&c);
  int order = 0;
  for (POSITION pos = items.GetHeadPosition(); pos != nullptr;) {
    CItem* item = items.GetNext(pos);
    // Builds a decimal number from the ids in walking order: c, a, b gives 3, then 31, then 312.
    // One comparison thus checks both the order and the number of items.
    order = order * 10 + item->id;
  }
  EXPECT_EQ(312, order);

  items.GetHead() = &b;  // through the TYPE& of the slot
  // After the assignment the slots hold b, a, b. Taking the head leaves a, b, which is why
  // Find(&b) below must give the tail position and the base-class view must show a at the head.
  EXPECT_EQ(&b, items.RemoveHead());
  EXPECT_EQ(items.GetTailPosition(), items.Find(&b));
  const CObList& base = items;
  EXPECT_EQ(static_cast<CObject*>(&a), base.GetHead());

  CTypedPtrList<CPtrList, CItem*> plain;
  plain.AddTail(&a);
  // Appending the list to itself copies the pointer and not the item, so both slots point to a.
  plain.AddTail(&plain);
  EXPECT_EQ(2, plain.GetCount());
  EXPECT_EQ(&a, plain.GetTail());
  plain.RemoveAll();  // the items themselves stay
  EXPECT_EQ(1, a.id);
}

TEST(StringList, FindsExactTexts) {
  CStringList names;
  names.AddTail(L"Wand");
  names.AddTail(CString(L"Dach"));
  names.AddHead(L"wand");
  // The list is wand, Wand, Dach. A comparison that ignored case would stop at index 0 here and
  // would also find "WAND" below, where null is expected.
  EXPECT_EQ(names.FindIndex(1), names.Find(L"Wand"));
  EXPECT_EQ(names.FindIndex(0), names.Find(L"wand"));
  EXPECT_EQ(nullptr, names.Find(L"WAND"));
  EXPECT_EQ(CString(L"Dach"), names.RemoveTail());
  EXPECT_TRUE(names.IsKindOf(RUNTIME_CLASS(CStringList)));
}

}  // namespace
