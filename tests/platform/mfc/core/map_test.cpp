// CMap and the fixed-type maps: MFC's hash values, enumeration order for a given
// insertion sequence, exact look-ups, hash-table set-up, and value lifetimes.
#include <gtest/gtest.h>
#include <mfc/map.h>

#include <string>
#include <vector>

#include "core_test_util.h"

namespace {

using IntMap = CMap<int, int, int, int>;

// Collects the keys in enumeration order. GetNextAssoc fills key and value from the association at
// pos, then moves pos on and sets it to null after the last one. An empty map starts with null, so
// the result is empty.
std::vector<int> Keys(const IntMap& map) {
  std::vector<int> keys;
  POSITION pos = map.GetStartPosition();
  while (pos != nullptr) {
    int key = 0;
    int value = 0;
    map.GetNextAssoc(pos, key, value);
    keys.push_back(key);
  }
  return keys;
}

std::vector<CString> Keys(const CMapStringToString& map) {
  std::vector<CString> keys;
  POSITION pos = map.GetStartPosition();
  while (pos != nullptr) {
    CString key, value;
    map.GetNextAssoc(pos, key, value);
    keys.push_back(key);
  }
  return keys;
}

TEST(Map, HashKeyIsMfcs) {
  // Worked out by hand from MFC's formulas: integers >> 4; texts h = h * 33 + unit over
  // UTF-16 units (U+1F600 is D83D DE00), narrow bytes sign-extended.
  EXPECT_EQ(0x12u, HashKey<int>(0x123));
  // The shift must keep the sign: -1 >> 4 is still -1, which reads as 0xFFFFFFFF. Converting to
  // unsigned before shifting would give 0x0FFFFFFF and a different bucket.
  EXPECT_EQ(0xFFFFFFFFu, HashKey<int>(-1));
  EXPECT_EQ(0x10u, HashKey<WORD>(0x100));
  EXPECT_EQ(0u, HashKey<LPCWSTR>(L""));
  EXPECT_EQ(97u, HashKey<LPCWSTR>(L"a"));
  // 97 * 33 + 98 = 3299.
  EXPECT_EQ(3299u, HashKey<LPCWSTR>(L"ab"));
  // A CString and a plain pointer to the same text must hash alike, or a key stored in one form
  // would be searched in the wrong bucket when given in the other.
  EXPECT_EQ(3299u, HashKey<const CString&>(CString(L"ab")));
  // 0xD83D is 55357 and 0xDE00 is 56832, so 55357 * 33 + 56832 = 1883613.
  EXPECT_EQ(1883613u, HashKey<LPCWSTR>(L"\U0001F600"));
  EXPECT_EQ(3299u, HashKey<LPCSTR>("ab"));
  // The bytes count as -61 and -92: -61 * 33 - 92 = -2105, which wraps to 4294965191 in 32 bits.
  // Unsigned bytes would give 195 * 33 + 164 = 6599.
  EXPECT_EQ(4294965191u, HashKey<LPCSTR>("\xC3\xA4"));
  EXPECT_TRUE(ThrowsInvalidArg([] { HashKey<LPCWSTR>(nullptr); }));
}

// The enumeration goes through the buckets in ascending order and through each bucket from the
// latest insertion back. The insertions 32, 0, 272, 16, 1, 289 put 0, 272, 1 into bucket 0 in that
// order, so they come out as 1, 272, 0, followed by 289, 16 and then 32.
TEST(Map, EnumeratesBucketsInOrderNewestFirst) {
  // 17 buckets, bucket (key >> 4) % 17: 0, 272 and 1 share bucket 0; 16 and 289
  // bucket 1; 32 is alone in bucket 2.
  struct Case {
    const char* name;
    std::function<void(IntMap&)> change;
    std::vector<int> expected;
  } cases[] = {
      {"as inserted", [](IntMap&) {}, {1, 272, 0, 289, 16, 32}},
      {"after removing inside a bucket", [](IntMap& m) { m.RemoveKey(272); }, {1, 0, 289, 16, 32}},
      {"removed and added again goes first",
       [](IntMap& m) { m.RemoveKey(272), m[272] = 5; },
       {272, 1, 0, 289, 16, 32}},
      {"overwriting keeps the place", [](IntMap& m) { m.SetAt(0, 9); }, {1, 272, 0, 289, 16, 32}},
      {"one bucket: newest first overall",
       [](IntMap& m) {
         // RemoveAll has to come first, because InitHashTable throws on a map that has entries.
         // With a single bucket the keys come out in exactly the reverse of the order in which
         // they were added.
         m.RemoveAll();
         m.InitHashTable(1);
         for (int k : {32, 0, 272, 16}) m[k] = k;
       },
       {16, 272, 0, 32}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntMap map;
    for (int k : {32, 0, 272, 16, 1, 289}) map[k] = k * 10;
    c.change(map);
    EXPECT_EQ(c.expected, Keys(map));
  }
}

TEST(Map, StringKeysEnumerateByMfcsHash) {
  // Buckets by hand: "ab" 3299 % 17 = 1, "a" 12, "b" 13, U+1F600 13 (as UTF-16 units;
  // the code point itself would give 9), "c" 14, "ba" 16.
  CMapStringToString map;
  // The insertion order matters only for the two keys that share bucket 13: "b" goes in first, so
  // U+1F600 is expected before it.
  for (const wchar_t* key : {L"b", L"\U0001F600", L"a", L"ab", L"ba", L"c"}) map[key] = key;
  const std::vector<CString> expected = {L"ab", L"a", L"\U0001F600", L"b", L"c", L"ba"};
  EXPECT_EQ(expected, Keys(map));
}

TEST(Map, LookupsAreExact) {
  CMapStringToString map;
  map.SetAt(L"Wand", L"außen");
  map[L"Dach"] = L"oben";
  CString value;
  EXPECT_TRUE(map.Lookup(L"Wand", value));
  EXPECT_EQ(CString(L"außen"), value);
  for (const wchar_t* miss : {L"wand", L"WAND", L"Wand ", L"Wan", L""}) {
    SCOPED_TRACE(CString(miss).ToUtf8());
    // Set again in each round, so the check below shows that a failed Lookup leaves the output
    // parameter as it was.
    value = L"kept";
    EXPECT_FALSE(map.Lookup(miss, value));
    EXPECT_EQ(CString(L"kept"), value);
    EXPECT_EQ(nullptr, map.PLookup(miss));
  }
  const CMapStringToString::CPair* pair = map.PLookup(L"Dach");
  ASSERT_NE(nullptr, pair);
  EXPECT_EQ(CString(L"Dach"), pair->key);
  EXPECT_EQ(CString(L"oben"), pair->value);

  map.SetAt(L"Wand", L"innen");  // overwrites
  EXPECT_EQ(2, map.GetCount());
  EXPECT_TRUE(map[L"neu"].IsEmpty());  // operator[] inserts an empty value
  EXPECT_EQ(3, map.GetCount());
  EXPECT_TRUE(map.RemoveKey(L"neu"));
  EXPECT_FALSE(map.RemoveKey(L"neu"));
  EXPECT_EQ(2, map.GetCount());
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(nullptr, map.GetStartPosition());
  // An emptied map must answer a removal with FALSE and then take new entries as before.
  EXPECT_FALSE(map.RemoveKey(L"Wand"));
  map[L"Wand"] = L"wieder";
  EXPECT_EQ(1, map.GetSize());
}

TEST(Map, HashTableSetUp) {
  IntMap map;
  EXPECT_EQ(17u, map.GetHashTableSize());
  // FALSE puts off allocating the table. The new size must be reported at once all the same, and
  // the insertion below must work without another set-up call.
  map.InitHashTable(101, FALSE);
  EXPECT_EQ(101u, map.GetHashTableSize());
  map[1] = 1;
  EXPECT_TRUE(ThrowsInvalidArg([&] { map.InitHashTable(7); }));  // not on a filled map
  // The refused call must change neither the table size nor the entry.
  EXPECT_EQ(101u, map.GetHashTableSize());
  EXPECT_EQ(1, map.GetCount());
  map.RemoveAll();
  EXPECT_EQ(101u, map.GetHashTableSize());  // RemoveAll keeps the size
  // The map is empty at this point, so it is the zero that is refused and not a filled map. A
  // bucket is the hash modulo the size, which has no result for zero.
  EXPECT_TRUE(ThrowsInvalidArg([&] { map.InitHashTable(0); }));
}

TEST(Map, EnumerationMayRemoveTheAssociationItReturned) {
  IntMap map;
  for (int k = 0; k < 200; k += 3) map[k] = k;
  POSITION pos = map.GetStartPosition();
  int seen = 0;
  while (pos != nullptr) {
    int key = 0, value = 0;
    map.GetNextAssoc(pos, key, value);
    ++seen;
    // GetNextAssoc has already moved pos past this association, so removing it does not disturb
    // the walk. This holds only for the association just returned: removing the one pos now stands
    // on would break the next step.
    if (key % 2 == 0) map.RemoveKey(key);
  }
  // The keys 0, 3, ..., 198 are 67 in number. The even ones are the 34 multiples of 6, so 33
  // remain.
  EXPECT_EQ(67, seen);
  EXPECT_EQ(33, map.GetCount());
  POSITION none = nullptr;
  int key = 0, value = 0;
  EXPECT_TRUE(ThrowsInvalidArg([&] { map.GetNextAssoc(none, key, value); }));
}

class CPart : public CObject {
 public:
  explicit CPart(int id) : id(id) {}
  int id;
};

TEST(Map, PointerMapsFillOutParametersOfDerivedType) {
  CPart part(4);
  CMapStringToOb objects;
  objects[L"Teil"] = &part;
  CObject* object = nullptr;
  EXPECT_TRUE(objects.Lookup(L"Teil", object));
  EXPECT_EQ(&part, object);

  CMapStringToPtr pointers;
  pointers.SetAt(L"x", &part);
  // The cast MFC code writes to get a CPart* out of a void* map.
  CPart* found = nullptr;
  EXPECT_TRUE(pointers.Lookup(L"x", reinterpret_cast<void*&>(found)));
  // ASSERT instead of EXPECT, because the next line dereferences found.
  ASSERT_EQ(&part, found);
  EXPECT_EQ(4, found->id);
  void* raw = nullptr;

  CMapPtrToPtr byAddress;
  byAddress[&part] = &objects;
  EXPECT_TRUE(byAddress.Lookup(&part, raw));
  EXPECT_EQ(&objects, raw);

  CMapWordToPtr byWord;
  byWord[WORD{7}] = &part;
  EXPECT_TRUE(byWord.Lookup(7, raw));
  // 7 and 8 both hash to 0 after the shift by 4 and so share a bucket; only the comparison of the
  // keys themselves tells them apart.
  EXPECT_FALSE(byWord.Lookup(8, raw));
}

TEST(Map, ValuesLiveExactlyAsLongAsTheirAssociations) {
  Record::Reset();
  {
    CMap<int, int, Record, const Record&> map;
    for (int k = 0; k < 50; ++k) map.SetAt(k, Record(k));
    EXPECT_EQ(50, Record::Live());
    map.RemoveKey(3);
    map[100];
    // Still 50: RemoveKey took one value away, and operator[] with the new key 100 added a default
    // one.
    EXPECT_EQ(50, Record::Live());
    Record out;
    EXPECT_TRUE(map.Lookup(7, out));
    EXPECT_EQ(7, out.Get());
    map.RemoveAll();
    // The one left is the local out, which holds its own copy of the value and must survive
    // RemoveAll.
    EXPECT_EQ(1, Record::Live());
    map[1] = out;
  }
  EXPECT_EQ(0, Record::Live());
  // Storing and looking up values may not copy-construct them: a value type gets by with a default
  // constructor and assignment. A rise here means that value types would suddenly need a copy
  // constructor too.
  EXPECT_EQ(0, Record::copyConstructed);
}

}  // namespace
