// The catalogue manager: listing catalogue files by type in name order and making them
// available in QuoMat.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "QuoMat.h"
#include "TravExV1.h"
#include "trav/node.h"

namespace {

namespace fs = std::filesystem;

// The value is written as a sub-string list with one entry. An empty wert is thus still an entry
// that reads back as an empty text, which the cases with an empty key depend on. The attribute
// goes to the node by raw pointer and is not deleted here.
void Attr(CProNodeBase& knoten, const wchar_t* name, const CString& wert) {
  auto* attr = new CProNodeAttribut(name);
  attr->setSubStringReset();
  attr->setSubString(wert);
  attr->setSubStringFlush();
  knoten.AddAttribut(attr);
}

// KALM_ROOT at a fresh folder of the test's own; the old value back afterwards.
class TravEx : public testing::Test {
 protected:
  void SetUp() override {
    const char* alt = std::getenv("KALM_ROOT");
    // Kept apart from the text so that TearDown can tell a variable that was set but empty from
    // one that was not set.
    hatteRoot_ = alt != nullptr;
    // Copied before setenv below, which may invalidate the pointer that getenv returned.
    if (alt) altRoot_ = alt;
    root_ = fs::current_path() / "travex-root";
    // Clears what an aborted earlier run may have left, since a leftover catalogue would show up
    // in the lists.
    fs::remove_all(root_);
    fs::create_directories(root_ / "Kataloge");
    ::setenv("KALM_ROOT", root_.c_str(), 1);
    // The manager is one instance for the whole process. A catalogue still loaded from elsewhere
    // could hold a key such as "MU" and make a later load fail.
    CMatManager::getInstance()->CloseAll();
  }
  void TearDown() override {
    CMatManager::getInstance()->CloseAll();
    if (hatteRoot_) {
      ::setenv("KALM_ROOT", altRoot_.c_str(), 1);
    } else {
      ::unsetenv("KALM_ROOT");
    }
    fs::remove_all(root_);
  }

  // One catalogue file with a top-level table "StringTable".
  void Katalog(const char* datei, const wchar_t* typ, const wchar_t* beschreibung, const wchar_t* key,
               const wchar_t* tabellenKey = L"StringTable") {
    CProNodeBase wurzel(L"Katalog");
    Attr(wurzel, L"Typ", typ);
    Attr(wurzel, L"Beschreibung", beschreibung);
    Attr(wurzel, L"Schluessel", key);
    // AddChild answers the added node, so the key is set on the table that already hangs in the
    // tree.
    Attr(*wurzel.AddChild(new CProNodeBase(L"Tabelle")), L"Key", tabellenKey);
    // A failed ASSERT leaves just this helper, not the calling test, which then goes on without
    // the file.
    ASSERT_TRUE(wurzel.WriteToFile(Pfad(datei)));
  }

  CString Pfad(const char* datei) const { return CString::FromUtf8((root_ / "Kataloge" / datei).string()); }

  // Copies the descriptions out while the list is alive, and checks on the way that the returned
  // count matches the entries.
  std::vector<CString> Liste(const wchar_t* typ) {
    quoCatalogInfoList list;
    const int n = manager_->getCatalogList(list, nullptr, typ, nullptr);
    std::vector<CString> beschreibungen;
    for (POSITION pos = list.GetHeadPosition(); pos;) beschreibungen.push_back(list.GetNext(pos)->Beschreibung);
    EXPECT_EQ(n, static_cast<int>(beschreibungen.size()));
    return beschreibungen;
  }

  // The list belongs to the caller because the answered entry comes from it; keep it as long as
  // the pointer is used. An empty list gives null.
  quoCatalogInfo* Erster(const wchar_t* typ, quoCatalogInfoList& list) {
    manager_->getCatalogList(list, nullptr, typ, nullptr);
    return list.IsEmpty() ? nullptr : list.GetHead();
  }

  quoCatalogManager* manager_ = quoCatalogManager::getInstance();
  fs::path root_;
  bool hatteRoot_ = false;
  std::string altRoot_;
};

TEST_F(TravEx, ListsTheCataloguesOfOneTypeInFileNameOrder) {
  Katalog("c.xml", L"VDI_3:WZ_VDI", L"C", L"CC");
  Katalog("a.xml", L"VDI_3:WZ_VDI", L"A", L"AA");
  Katalog("b.xml", L"VDI_20", L"B", L"BB");
  Katalog("B.xml", L"VDI_3:WZ_VDI", L"B gross", L"BG");  // "B" sorts before "a"
  Katalog(".versteckt.xml", L"VDI_3:WZ_VDI", L"versteckt", L"VV");
  fs::create_directories(root_ / "Kataloge" / "d.xml");
  std::ofstream(root_ / "Kataloge" / "e.xml") << "kein Knoten";  // refused by the node reader

  // The order follows the file names B.xml, a.xml, c.xml and not the descriptions. The hidden
  // file, the folder named d.xml and the unreadable e.xml are passed over without spoiling the
  // rest. b.xml and B.xml must be two files, so the file system has to distinguish case.
  EXPECT_EQ(Liste(L"VDI_3:WZ_VDI"), (std::vector<CString>{L"B gross", L"A", L"C"}));
  EXPECT_EQ(Liste(L"VDI_20"), (std::vector<CString>{L"B"}));
  EXPECT_TRUE(Liste(L"VDI_9").empty());
}

TEST_F(TravEx, NoCatalogueFolderListsNothing) {
  fs::remove_all(root_ / "Kataloge");
  EXPECT_TRUE(Liste(L"VDI_20").empty());
}

TEST_F(TravEx, LoadingAnswersTheKeyAndMakesTheTablesAvailable) {
  Katalog("a.xml", L"VDI_20", L"A", L"MU");
  quoCatalogInfoList list;
  quoCatalogInfo* info = Erster(L"VDI_20", list);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Datei, Pfad("a.xml"));
  EXPECT_EQ(manager_->ensureZFDLoaded(info, L"VDI_20"), L"MU");
  EXPECT_EQ(manager_->LastError(), L"");

  CMatManager* mat = CMatManager::getInstance();
  // Both Find calls answer 0 for found.
  ASSERT_EQ(mat->FindKatalog(L"MU"), 0);
  CMatTable* t = nullptr;
  ASSERT_EQ(mat->FindTable(&t, nullptr, L"StringTable"), 0);
  // Loading again keeps the loaded catalogue, so its tables stay valid.
  EXPECT_EQ(manager_->ensureZFDLoaded(info, L"VDI_20"), L"MU");
  CMatTable* wieder = nullptr;
  ASSERT_EQ(mat->FindTable(&wieder, nullptr, L"StringTable"), 0);
  // The same pointer as before shows that the second load did not replace the catalogue; callers
  // may hold table pointers across repeated loads.
  EXPECT_EQ(wieder, t);
}

TEST_F(TravEx, CataloguesThatCannotBeMadeAvailableAnswerAnEmptyKey) {
  struct Fall {
    const char* was;
    const wchar_t* listenTyp;
    const wchar_t* ladeTyp;
    const wchar_t* key;
    const wchar_t* tabellenKey;
    const char* meldung;  // the reason begins so
  };
  // The file is listed under listenTyp but loaded under ladeTyp; they differ in the second case
  // alone, so the type is checked again on loading. In the third, the table has no key to be named
  // by, so the message gives its position, counted from 1.
  const Fall faelle[] = {
      {"empty key", L"VDI_20", L"VDI_20", L"", L"StringTable", "has no key"},
      {"other type", L"VDI_20", L"VDI_3:WZ_VDI", L"K", L"StringTable", "is of type \"VDI_20\", not \"VDI_3:WZ_VDI\""},
      {"table refused", L"VDI_20", L"VDI_20", L"K", L"", "refused: table \"[1]\": key \"\" is empty"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Each case overwrites the same file, so the list holds exactly one entry.
    Katalog("k.xml", f.listenTyp, L"K", f.key, f.tabellenKey);
    quoCatalogInfoList list;
    quoCatalogInfo* info = Erster(f.listenTyp, list);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(manager_->ensureZFDLoaded(info, f.ladeTyp), L"");
    EXPECT_NE(manager_->LastError().Find(CString::FromUtf8(f.meldung)), -1) << manager_->LastError().ToUtf8();
    // A refusal must leave nothing behind under the key, even when the catalogue's own key was
    // fine and one of its tables was refused.
    EXPECT_FALSE(CMatManager::getInstance()->IsKatalogLoaded(L"K"));
  }
}

TEST_F(TravEx, AFileSpoiledAfterListingOrAKeyTakenIsNotLoaded) {
  Katalog("a.xml", L"VDI_20", L"A", L"MU");
  Katalog("b.xml", L"VDI_20", L"B", L"MU");
  quoCatalogInfoList list;
  manager_->getCatalogList(list, nullptr, L"VDI_20", nullptr);
  ASSERT_EQ(list.GetCount(), 2);
  quoCatalogInfo* a = list.GetHead();
  quoCatalogInfo* b = list.GetTail();
  EXPECT_EQ(manager_->ensureZFDLoaded(a, L"VDI_20"), L"MU");
  // Both files carry the key "MU". The one loaded first keeps it, and the second is refused
  // instead of replacing it.
  EXPECT_EQ(manager_->ensureZFDLoaded(b, L"VDI_20"), L"");
  EXPECT_NE(manager_->LastError().Find(L"has the key \"MU\" of the catalogue"), -1);

  // The entry b still stems from the listing made before the file was spoiled. The reason changes
  // from the taken key to a read error because loading reads the file anew.
  std::ofstream(root_ / "Kataloge" / "b.xml", std::ios::trunc) << "<kaputt";
  EXPECT_EQ(manager_->ensureZFDLoaded(b, L"VDI_20"), L"");
  EXPECT_NE(manager_->LastError().Find(L"cannot be read: "), -1) << manager_->LastError().ToUtf8();
}

}  // namespace
