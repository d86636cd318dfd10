// The names of components and installation parts: all 31 are the schemas' list, in its
// order; lookup is exact; a recommendation names one of them or "Sonstiges".
#include "model/bauteil_anlagenteil.h"

#include <gtest/gtest.h>

#include "../support/schema_listen.h"
#include "model/tipp.h"

namespace {

// Checks the process-wide map of part names against the enumerations in both schema files, then
// the name given for a recommendation, then the map class itself on a local instance. Aufzaehlung
// walks a map from GetStartPosition through GetNextAssoc until the position is null and returns
// the keys as visited, so one comparison with a schema list covers content and order. The shared
// map comes from GetBauteilAnlagenteilMap and is only read here.
std::vector<CString> Aufzaehlung(const CBauteilAnlagenteilMap& map) {
  std::vector<CString> namen;
  for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
    CString name;
    // Starts non-null, so the null check below proves that GetNextAssoc wrote the value.
    void* wert = reinterpret_cast<void*>(1);
    map.GetNextAssoc(pos, name, wert);
    EXPECT_EQ(wert, nullptr) << "values are null";
    namen.push_back(name);
  }
  return namen;
}

TEST(BauteilAnlagenteil, DieEinunddreissigNamenDesSchemasInDessenFolge) {
  CBauteilAnlagenteilMap& map = GetBauteilAnlagenteilMap();
  EXPECT_EQ(&GetBauteilAnlagenteilMap(), &map);
  ASSERT_EQ(map.GetCount(), 31);
  for (const auto& datei : {kalm::test::kSchemaGEG2020, kalm::test::kSchema2016}) {
    SCOPED_TRACE(datei.string());
    const std::vector<CString> schema = kalm::test::SchemaEnumeration(datei, "Modernisierung-Teil-enum");
    ASSERT_EQ(schema.size(), 31u);
    EXPECT_EQ(Aufzaehlung(map), schema) << "enumerated in the order of insertion";
    for (const CString& name : schema) {
      sTipp tipp;
      tipp.Bauteil = name;
      EXPECT_EQ(GetBauteilAnlagenteilName(tipp), name);
    }
  }
  EXPECT_EQ(GetBauteilAnlagenteilMap().GetCount(), 31) << "not filled again";
}

TEST(BauteilAnlagenteil, NameEinerEmpfehlung) {
  struct Fall {
    const wchar_t* bauteil;
    const wchar_t* name;
  } const faelle[] = {
      {L"Fenster", L"Fenster"},        {L"fenster", L"Sonstiges"},  // case counts
      {L"Fassade", L"Sonstiges"},      {L"", L"Sonstiges"},
      {L"Fenster ", L"Sonstiges"},     {L"Sonstiges", L"Sonstiges"},
      {L"Außenwand gg. Außenluft", L"Außenwand gg. Außenluft"},
  };
  for (const Fall& f : faelle) {
    sTipp tipp;
    tipp.Bauteil = f.bauteil;
    EXPECT_EQ(GetBauteilAnlagenteilName(tipp), CString(f.name)) << testing::PrintToString(std::wstring(f.bauteil));
  }
}

TEST(BauteilAnlagenteil, EigeneMapBehaeltEinfuegefolgeUndWerte) {
  CBauteilAnlagenteilMap map;
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  int a = 0, b = 0;
  map.SetAt(L"z", &a);
  map.SetAt(L"a", &b);
  map.SetAt(L"z", &b);  // a known key keeps its place
  void* wert = nullptr;
  ASSERT_TRUE(map.Lookup(L"z", wert));
  EXPECT_EQ(wert, &b);
  // Keys compare exactly: "Z" is not found although "z" is stored.
  EXPECT_FALSE(map.Lookup(L"Z", wert));
  // "z" went in before "a" and was overwritten later, so the walk gives "z" first, with its second
  // value; a sorted map would start with "a". The position turns null once the last pair is handed
  // out.
  POSITION pos = map.GetStartPosition();
  CString name;
  map.GetNextAssoc(pos, name, wert);
  EXPECT_EQ(name, CString(L"z"));
  EXPECT_EQ(wert, &b);
  ASSERT_NE(pos, nullptr);
  map.GetNextAssoc(pos, name, wert);
  EXPECT_EQ(name, CString(L"a"));
  EXPECT_EQ(pos, nullptr);
}

}  // namespace
