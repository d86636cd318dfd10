// The project file: element numbers, children made through the registered classes and
// extensions come back as saved, byte for byte on a second save; a project opened without
// its module keeps the module's data; damaged files leave the open project alone.
#include <cerrno>
#include <map>
#include <tuple>

#include "host_test_util.h"
#include "trav/nodefile.h"
#include "win/atomic_write.h"

namespace {

using namespace host_test;

// Every element of the project tree and of the test module's data, by number:
// (type, name, class).
using Inventory = std::map<int, std::tuple<int, std::string, std::string>>;

void Add(Inventory& inventory, CProElement* e) {
  ASSERT_GT(e->GetPin(), 0) << e->Bezeichnung().ToUtf8();
  const bool fresh = inventory.emplace(e->GetPin(), std::make_tuple(e->GetEleTyp(), e->Bezeichnung().ToUtf8(),
                                                                    std::string(e->GetRuntimeClass()->m_lpszClassName)))
                         .second;
  EXPECT_TRUE(fresh) << "number " << e->GetPin() << " twice";
}

void AddTree(Inventory& inventory, CProElement* e) {
  Add(inventory, e);
  for (CProElement* child : Children(e)) AddTree(inventory, child);
}

class ProjectFile : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    handle_ = LoadTestModule();
    itemOf_ = Export<CProElement* (*)(CProElement*)>(handle_, "TestItemOf");
  }

  // Two buildings, the second with three variants; a construction in the catalogue.
  void BuildProject() {
    CProjekt* projekt = htPrj();
    projekt->SetText(enPrjText::GebOrt, L"Köln");
    projekt->setGebTyp(3);
    projekt->getBauteilRootItem()->AddChild(new CBauteilElement(L"AW 1", 2.5, false));
    projekt->DefinePin(Children(projekt->getBauteilRootItem()).back());
    CProElement* zweites = projekt->NewGebaeude(L"Anbau \"Süd\"");
    zweites->GetElex(0)->PostLoad();
    CProElement* item = itemOf_(zweites);
    ASSERT_NE(item, nullptr);
    Export<void (*)(CProElement*, int)>(handle_, "TestSetDaten")(item, 12);
    auto neue = Export<CProElement* (*)(CProElement*)>(handle_, "TestNeueVariante");
    auto setWert = Export<void (*)(CProElement*, double)>(handle_, "TestSetWert");
    setWert(neue(item), 0.1);
    setWert(neue(item), -2.5e-300);
    projekt->setCurGebaeude(zweites);
  }

  Inventory Take() {
    Inventory inventory;
    CProjekt* projekt = htPrj();
    AddTree(inventory, projekt);
    for (CProElement* gebaeude : Children(projekt, kalm::host::kTypGebaeude)) {
      if (CProElement* item = itemOf_(gebaeude)) {
        for (CProElement* variante : Children(item)) AddTree(inventory, variante);
      }
    }
    return inventory;
  }

  HMODULE handle_ = nullptr;
  CProElement* (*itemOf_)(CProElement*) = nullptr;
};

TEST_F(ProjectFile, NumbersElementsAndExtensionsComeBackAndASecondSaveIsIdentical) {
  BuildProject();
  const Inventory before = Take();
  EXPECT_GE(before.size(), 10u);  // project, catalogue, construction, 2 buildings, 4 variants with folders
  const CString first = File("erste.kalm");
  CString error;
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), first, &error)) << error.ToUtf8();

  CProjekt* old = htPrj();
  ASSERT_TRUE(kalm::host::OpenProject(first, &error)) << error.ToUtf8();
  CProjekt* projekt = htPrj();
  EXPECT_NE(projekt, old);
  EXPECT_EQ(Take(), before);
  for (const auto& [pin, what] : before) EXPECT_EQ(projekt->GetPinel(pin)->GetEleTyp(), std::get<0>(what));

  // The host's fields and the module's data.
  EXPECT_EQ(projekt->GetText(enPrjText::GebOrt), L"Köln");
  EXPECT_EQ(projekt->getGebTyp(), 3);
  EXPECT_EQ(projekt->getCurGebaeude()->Bezeichnung(), L"Anbau \"Süd\"");
  ASSERT_NE(projekt->getBauteil(L"aw 1"), nullptr);
  EXPECT_EQ(projekt->getBauteil(L"aw 1")->m_fRWert, 2.5);
  CProElement* item = itemOf_(projekt->getCurGebaeude());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Export<int (*)(CProElement*)>(handle_, "TestGetDaten")(item), 12);
  const auto varianten = Children(item);
  ASSERT_EQ(varianten.size(), 3u);
  auto getWert = Export<double (*)(CProElement*)>(handle_, "TestGetWert");
  EXPECT_EQ(getWert(varianten[1]), 0.1);
  EXPECT_EQ(getWert(varianten[2]), -2.5e-300);
  EXPECT_FALSE(projekt->IsModified());
  EXPECT_EQ(projekt->GetPathName(), first);

  const CString second = File("zweite.kalm");
  ASSERT_TRUE(kalm::host::SaveProject(projekt, second, &error)) << error.ToUtf8();
  EXPECT_EQ(Bytes(second), Bytes(first));
}

TEST_F(ProjectFile, ChildrenAreMadeThroughTheRegisteredClasses) {
  BuildProject();
  const CString path = File("klassen.kalm");
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), path));
  ASSERT_TRUE(kalm::host::OpenProject(path));
  CProElement* item = itemOf_(htPrj()->getCurGebaeude());
  ASSERT_NE(item, nullptr);
  for (CProElement* variante : Children(item)) {
    EXPECT_STREQ(variante->GetRuntimeClass()->m_lpszClassName, "CTestVariante");
    EXPECT_EQ(variante->GetOwner(), item);
    EXPECT_EQ(htPrj()->GetPinel(variante->GetPin()), variante);
  }
  // The variant made by the module itself has its folder, read back through the class of its key.
  const auto ordner = Children(Children(item).front());
  ASSERT_EQ(ordner.size(), 1u);
  EXPECT_STREQ(ordner.front()->GetRuntimeClass()->m_lpszClassName, "CTestOrdner");
  EXPECT_TRUE(Children(htPrj(), kalm::host::kTypGebaeude).front()->GetUnknownNodes().IsEmpty());

  // The module's elements below every building's extension got their PostLoad once (the
  // certificate module's folders add their default line there), and the current building
  // is the one saved.
  auto postLoads = Export<int (*)(CProElement*)>(handle_, "TestPostLoadCount");
  int folders = 0;
  for (CProElement* gebaeude : Children(htPrj(), kalm::host::kTypGebaeude)) {
    SCOPED_TRACE(gebaeude->Bezeichnung().ToUtf8());
    ASSERT_NE(itemOf_(gebaeude), nullptr);
    for (CProElement* variante : Children(itemOf_(gebaeude))) {
      for (CProElement* o : Children(variante)) {
        EXPECT_EQ(postLoads(o), 1);
        ++folders;
      }
    }
  }
  EXPECT_EQ(folders, 2);
  EXPECT_EQ(htPrj()->getCurGebaeude()->Bezeichnung(), L"Anbau \"Süd\"");
}

TEST_F(ProjectFile, ExtensionsReadAfterTheChildElements) {
  // Old data under the project's extension, stored before the buildings (as a file of
  // another writer may hold them): its reader finds the building and its extension.
  CProNodeBase* root = htPrj()->getProNode();
  std::vector<CProNodeBase*> children;
  for (int i = 0; i < root->GetChildCount(); ++i) children.push_back(root->GetChild(i));
  root->RemoveAll();
  auto* elex = root->AddChild(new CProNodeBase(kalm::host::kElexKnoten));
  elex->AddAttribut(new CProNodeAttribut(L"Kennung", L"TestAlt;"));
  elex->AddAttribut(new CProNodeAttribut(L"Modul", L"77;"));
  elex->AddChild(new CProNodeBase(L"AltDaten"));
  for (CProNodeBase* child : children) root->AddChild(child);
  const CString path = File("alt.kalm");
  ASSERT_TRUE(root->WriteToFile(path));
  delete root;
  ASSERT_TRUE(kalm::host::OpenProject(path));
  EXPECT_EQ(Export<int (*)()>(handle_, "TestAltGelesen")(), 1);
  EXPECT_TRUE(htPrj()->GetUnknownNodes().IsEmpty());
}

TEST_F(ProjectFile, OpenedWithoutItsModuleTheModulesDataIsWrittenBackAndTakenUpAgain) {
  BuildProject();
  const CString path = File("mit.kalm");
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), path));
  kalm::host::UnloadAllModules();

  ASSERT_TRUE(kalm::host::OpenProject(path));
  CProElement* zweites = htPrj()->getCurGebaeude();
  EXPECT_EQ(zweites->GetElexCount(), 0);
  EXPECT_EQ(zweites->GetUnknownNodes().GetCount(), 1);
  const CString ohne = File("ohne.kalm");
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), ohne));
  EXPECT_EQ(Bytes(ohne), Bytes(path));

  // Loading the module now hands each building's kept node to its new extension.
  handle_ = LoadTestModule();
  itemOf_ = Export<CProElement* (*)(CProElement*)>(handle_, "TestItemOf");
  CProElement* item = itemOf_(zweites);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Export<int (*)(CProElement*)>(handle_, "TestGetDaten")(item), 12);
  EXPECT_EQ(Children(item).size(), 3u);
  EXPECT_TRUE(zweites->GetUnknownNodes().IsEmpty());
}

// A node file of the library's form with the root given; used for files that are well
// formed but no project of this format.
std::string NodeFile(const CString& rootName, const wchar_t* formatText) {
  CProNodeBase root(rootName);
  if (formatText != nullptr) root.AddAttribut(new CProNodeAttribut(L"Format", formatText));
  std::string bytes;
  EXPECT_TRUE(kalm::trav::WriteNodeTree(root, bytes));
  return bytes;
}

TEST_F(ProjectFile, DamagedFilesAreRefusedAndTheOpenProjectStays) {
  BuildProject();
  const CString good = File("gut.kalm");
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), good));
  const std::string valid = Bytes(good);
  CProElex* elex = htPrj()->getCurGebaeude()->GetElex(0);
  CProNodeAttribut formatZwei(L"Format");
  formatZwei.setSubStringReset();
  formatZwei.setSubString(2);
  formatZwei.setSubStringFlush();

  struct Case {
    const char* name;
    std::string bytes;  // written unless the case is the missing file
    const char* reason;
  };
  const Case cases[] = {
      {"leer.kalm", "", "empty"},
      {"text.kalm", "Projekt 1\nGebäude 1\n", "not XML"},
      {"halb.kalm", valid.substr(0, valid.size() / 2), "halb.kalm"},
      {"fremd.kalm", NodeFile(L"Kalm", nullptr), "root node"},
      {"ohneformat.kalm", NodeFile(L"Projekt", nullptr), "Format"},
      {"formatzwei.kalm", NodeFile(L"Projekt", formatZwei.GetValue()), "format"},
      {"fehlt.kalm", "", "cannot open"},
  };
  htMarkModified();
  CProjekt* before = htPrj();
  const int gebaeude = static_cast<int>(Children(before, kalm::host::kTypGebaeude).size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CString path = File(c.name);
    if (std::string(c.name) != "fehlt.kalm") WriteBytes(path, c.bytes);
    CString error;
    EXPECT_FALSE(kalm::host::OpenProject(path, &error));
    EXPECT_NE(error.Find(CString(c.name)), -1) << error.ToUtf8();
    EXPECT_NE(error.Find(CString(c.reason)), -1) << error.ToUtf8();
    EXPECT_EQ(htPrj(), before);
    EXPECT_TRUE(before->IsModified());
    EXPECT_EQ(Children(before, kalm::host::kTypGebaeude).size(), static_cast<size_t>(gebaeude));
    EXPECT_EQ(before->getCurGebaeude()->GetElex(0), elex);
  }
}

// The rename that would put the new file in place fails, as on a full or broken disk.
int FailingRename(const char*, const char*) {
  errno = EIO;
  return -1;
}

TEST_F(ProjectFile, AFailedSaveLeavesTheOldFileAndSaysWhy) {
  const CString path = File("alt.kalm");
  WriteBytes(path, "alt");
  htMarkModified();
  kalm::win::SysCalls calls = kalm::win::RealSysCalls();
  calls.rename = &FailingRename;
  kalm::win::SetSysCalls(calls);
  CString error;
  const bool saved = kalm::host::SaveProject(htPrj(), path, &error);
  kalm::win::SetSysCalls(kalm::win::RealSysCalls());
  EXPECT_FALSE(saved);
  EXPECT_NE(error.Find(L"alt.kalm"), -1) << error.ToUtf8();
  EXPECT_EQ(Bytes(path), "alt");
  EXPECT_TRUE(htPrj()->IsModified());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

}  // namespace

namespace {

// The element number stored in the host attribute of the element named `name`, replaced.
std::string Nummer(std::string bytes, const std::string& typ, int alt, int neu, const std::string& name) {
  const std::string von = ">" + typ + ";" + std::to_string(alt) + ";0;" + name + ";";
  const std::size_t at = bytes.find(von);
  EXPECT_NE(at, std::string::npos) << von;
  if (at == std::string::npos) return bytes;
  return bytes.replace(at, von.size(), ">" + typ + ";" + std::to_string(neu) + ";0;" + name + ";");
}

}  // namespace

// Damaged numbers are given once as the file is read: the first element in the file to give
// a number keeps it (a catalogue keeps its number against a construction inside it, which
// its reader finishes first), and the rest, without a number or with one given twice, take
// numbers above every stored one in reading order. The saved file opens to the same numbers.
TEST_F(ProjectFile, DamagedNumbersAreGivenOnceInFileOrder) {
  CProjekt* projekt = htPrj();
  for (const wchar_t* name : {L"AW 1", L"AW 2", L"AW 3"}) {
    projekt->getBauteilRootItem()->AddChild(new CBauteilElement(name, 2.5, false));
    projekt->DefinePin(Children(projekt->getBauteilRootItem()).back());
  }
  projekt->setCurGebaeude(projekt->NewGebaeude(L"Anbau"));
  const CString path = File("nummern.kalm");
  ASSERT_TRUE(kalm::host::SaveProject(projekt, path));
  std::string bytes = Bytes(path);
  // As made: project 1, catalogue 2, building 3 with the test module's variant 4 and its
  // folder 5, the constructions 6 to 8, the new building 9.
  ASSERT_EQ(projekt->GetPinel(2), projekt->getBauteilRootItem());
  ASSERT_EQ(projekt->GetPinel(9), projekt->getCurGebaeude()) << bytes;
  bytes = Nummer(bytes, "9", 7, 0, "AW 2");       // none
  bytes = Nummer(bytes, "9", 8, 2, "AW 3");       // the catalogue's, from inside it
  bytes = Nummer(bytes, "1", 3, 6, "Gebäude 1");  // AW 1's, given again after it
  bytes = Nummer(bytes, "1", 9, 20, "Anbau");     // the highest stored number
  const std::string akt = "\"AktGebaeude\">9;";
  ASSERT_NE(bytes.find(akt), std::string::npos);
  bytes.replace(bytes.find(akt), akt.size(), "\"AktGebaeude\">20;");
  const CString damaged = File("beschaedigt.kalm");
  WriteBytes(damaged, bytes);

  CString error;
  ASSERT_TRUE(kalm::host::OpenProject(damaged, &error)) << error.ToUtf8();
  projekt = htPrj();
  struct Fall {
    int nummer;
    const wchar_t* name;
  } const faelle[] = {
      {1, L"Projekt"}, {2, L"Bauteile"}, {4, L"Variante"}, {5, L"Ordner"}, {6, L"AW 1"}, {20, L"Anbau"},
      // Read in this order: AW 2 and AW 3 inside the catalogue, then "Gebäude 1".
      {21, L"AW 2"}, {22, L"AW 3"}, {23, L"Gebäude 1"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.nummer);
    ASSERT_NE(projekt->GetPinel(f.nummer), nullptr);
    EXPECT_EQ(projekt->GetPinel(f.nummer)->Bezeichnung(), f.name);
  }
  EXPECT_EQ(projekt->getCurGebaeude()->Bezeichnung(), L"Anbau");

  const CString erste = File("erste.kalm");
  const CString zweite = File("zweite.kalm");
  ASSERT_TRUE(kalm::host::SaveProject(projekt, erste, &error)) << error.ToUtf8();
  ASSERT_TRUE(kalm::host::OpenProject(erste, &error)) << error.ToUtf8();
  ASSERT_TRUE(kalm::host::SaveProject(htPrj(), zweite, &error)) << error.ToUtf8();
  EXPECT_EQ(Bytes(zweite), Bytes(erste));
}
