// What InitModule registers with the host: the order of the registrations, the element
// extensions, the pages and their element types, the child classes, the module item, the
// workbench tree, the icon offset and the window bulk-edit properties. Every text that
// is to be translated carries the marking prefix "T:".
#include "frame_fixture.h"
#include "mfc/modulestate.h"

namespace frame_test {
namespace {

using kalm::host::Registration;
using kalm::host::RegistrationKind;

class Registrierung : public FrameTest {
 protected:
  // The order matters: the prefix comes before InitModule so that the registered texts carry it,
  // and the records are cleared after loading so that they hold nothing but what InitModule
  // registers. ActivateModul is left to the test that needs a project.
  void SetUp() override {
    FrameTest::SetUp();
    CTranslationManager::GetInstance()->SetMarkingPrefix(L"T:");
    LadeModul(false);
    kalm::host::ClearRecords();
    // Taken just before InitModule, as the value that must be back in force afterwards.
    resourceVorher_ = AfxGetResourceHandle();
    modul_->InitModule();
  }
  HINSTANCE resourceVorher_ = nullptr;
};

TEST_F(Registrierung, RegistersInTheOrderOfTheSteps) {
  struct Lauf {
    RegistrationKind kind;
    int anzahl;
  };
  const Lauf erwartet[] = {
      {RegistrationKind::ElementExtension, 2}, {RegistrationKind::WorkBenchTree, 1},
      {RegistrationKind::ModuleItem, 1},       {RegistrationKind::AssistentView, 15},
      {RegistrationKind::KonfigPage, 1},       {RegistrationKind::ChildClass, 3},
      {RegistrationKind::TreeImageList, 1},    {RegistrationKind::CallbackHandler, 1},
      {RegistrationKind::ElementDataModifier, 4},
  };
  // Neighbouring registrations of one kind are folded into one run with a count, so the 14 variant
  // pages and the project page make a single run of 15. A kind that came back later would open a
  // new run and change the number of runs from 9.
  std::vector<Lauf> laeufe;
  for (const Registration& r : kalm::host::GetRecords().registrations) {
    if (!laeufe.empty() && laeufe.back().kind == r.kind) {
      ++laeufe.back().anzahl;
    } else {
      laeufe.push_back({r.kind, 1});
    }
  }
  ASSERT_EQ(laeufe.size(), std::size(erwartet));
  for (std::size_t i = 0; i < laeufe.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(laeufe[i].kind, erwartet[i].kind);
    EXPECT_EQ(laeufe[i].anzahl, erwartet[i].anzahl);
  }
  // InitModule may switch the resource handle while it works, but the caller's handle has to be
  // back at the end.
  EXPECT_EQ(AfxGetResourceHandle(), resourceVorher_);
}

TEST_F(Registrierung, ElementExtensionsOfProjectAndBuilding) {
  const auto liste = Registrations(RegistrationKind::ElementExtension);
  ASSERT_EQ(liste.size(), 2u);
  // The extension is bound to an element type: 0 goes with the one looked up on the current
  // project, 1 with the one on the current building.
  EXPECT_EQ(liste[0].elementType, 0);
  EXPECT_EQ(liste[0].className, L"CKalmHTElex");
  EXPECT_EQ(liste[1].elementType, 1);
  EXPECT_EQ(liste[1].className, L"CKalmGebElex");
  // The current project's elements got them at once.
  EXPECT_NE(htPrj()->FindElex(L"Kalm"), nullptr);
  // The key for the lookup is not the class name: CKalmGebElex is found under KalmProjekt.
  EXPECT_NE(htCurGeb()->FindElex(L"KalmProjekt"), nullptr);
}

TEST_F(Registrierung, FourteenVariantPagesThenTheProjectPage) {
  struct Seite {
    int eleTyp;
    const wchar_t* titel;
    const wchar_t* klasse;
  };
  // The position in the list is part of the expectation: the pages are compared index by index,
  // and the project page with type 6001 comes after the variant pages of type 6002.
  const Seite erwartet[] = {
      {6002, L"T:Allgemeine Daten", L"CKalmAllgemeineAngabenPage"},
      {6002, L"T:Verbrauch", L"CKalmVerbrauchPage"},
      {6002, L"T:Gebäudedaten", L"CKalmAllgemeineGebaeudedatenPage"},
      {6002, L"T:Gebäude-Kurzverfahren", L"CKalmKurzverfahrenPage"},
      {6002, L"T:Schnelleingabe", L"CKalmHtEinfachPage"},
      {6002, L"T:Volumen", L"CKalmVePage"},
      {6002, L"T:Hüllfläche", L"CKalmAPage"},
      {6002, L"T:Anlagentechnik", L"CKalmAllgemeineAnlagendatenPage"},
      {6002, L"T:Anlagen-Auswahl", L"CKalmDiagrammeProduktePage"},
      {6002, L"T:Strang anlegen", L"CKalmStrangdatenPage"},
      {6002, L"T:Heizung", L"CKalmHzEingabePage"},
      {6002, L"T:Lüftung", L"CKalmLuEingabePage"},
      {6002, L"T:Trinkwasser", L"CKalmTWEingabePage"},
      {6002, L"T:Ergebnis", L"CKalmDetaillierungPage"},
      {6001, L"T:GEG/Kalm-Projekt", L"CKalmProjektPage"},
  };
  const auto liste = Registrations(RegistrationKind::AssistentView);
  ASSERT_EQ(liste.size(), std::size(erwartet));
  for (std::size_t i = 0; i < liste.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(liste[i].moduleId, 32);
    EXPECT_EQ(liste[i].elementType, erwartet[i].eleTyp);
    EXPECT_EQ(liste[i].title, erwartet[i].titel);
    EXPECT_EQ(liste[i].className, erwartet[i].klasse);
    EXPECT_FALSE(liste[i].flag);
  }
  const auto konfig = Registrations(RegistrationKind::KonfigPage);
  ASSERT_EQ(konfig.size(), 1u);
  EXPECT_EQ(konfig[0].className, L"CKalmKonfigurationPage");
  // The flag is true here, while it is false for each page of the list above.
  EXPECT_TRUE(konfig[0].flag);
}

TEST_F(Registrierung, ChildClassesOfTheProjectTree) {
  struct Kind {
    int parent;
    int child;
    const wchar_t* klasse;
    const wchar_t* key;
    const wchar_t* name;
  };
  // Each row reads parent type, child type, class, key and name. The first two rows together give
  // the chain from the building, type 1, over the project 6001 to the variant 6002.
  const Kind erwartet[] = {
      {6001, 6002, L"CKalmVariante", L"Kalm", L"T:GEG/Kalm Variante"},
      {1, 6001, L"CKalmProjektItem", L"KalmProjekt", L"T:GEG/Kalm Projekt"},
      // Only read by the diagram; the host must not create these.
      {6015, 6008, L"CObject", L"KalmHeizung", L"T:GEG/Kalm Strang"},
  };
  const auto liste = Registrations(RegistrationKind::ChildClass);
  ASSERT_EQ(liste.size(), std::size(erwartet));
  for (std::size_t i = 0; i < liste.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(liste[i].parentType, erwartet[i].parent);
    EXPECT_EQ(liste[i].elementType, erwartet[i].child);
    EXPECT_EQ(liste[i].className, erwartet[i].klasse);
    EXPECT_EQ(liste[i].key, erwartet[i].key);
    EXPECT_EQ(liste[i].title, erwartet[i].name);
    EXPECT_TRUE(liste[i].flag);
  }
}

TEST_F(Registrierung, ModuleItemWorkbenchTreeAndIconOffset) {
  EXPECT_EQ(modul_->m_nHostWert, 8194);
  EXPECT_EQ(modul_->m_nReserviert1, 0);
  EXPECT_EQ(modul_->m_nReserviert2, 0);
  EXPECT_FALSE(modul_->m_strLangName.IsEmpty());
  const CHtModuleItem& item = modul_->m_ModulItem;
  // The title is one text with a line break, translated as a whole: the prefix stands once, before
  // the first line.
  EXPECT_EQ(item.m_strTitel, L"T:GEG/Kalm\nEnergieausweis");
  EXPECT_EQ(item.m_strKurzname, L"GEG/Kalm");  // not translated
  EXPECT_EQ(item.m_nModulId, 32);
  EXPECT_EQ(item.m_pModul, modul_);
  ASSERT_NE(item.m_pRoot, nullptr);
  EXPECT_EQ(item.m_pRoot->GetEleTyp(), 6000);
  EXPECT_NE(item.m_pBild, nullptr);
  EXPECT_EQ(item.getIsAktiv(), 1);

  const auto baum = Registrations(RegistrationKind::WorkBenchTree);
  ASSERT_EQ(baum.size(), 1u);
  EXPECT_EQ(baum[0].title, L"T:GEG/Kalm");
  EXPECT_EQ(baum[0].id, 2);
  EXPECT_EQ(baum[0].elementType, 6000);
  EXPECT_TRUE(baum[0].flag);

  const auto icons = Registrations(RegistrationKind::TreeImageList);
  ASSERT_EQ(icons.size(), 1u);
  // The id recorded for the image list is the value the module keeps in g_nIconOffset. The project
  // element uses it as its icon index.
  EXPECT_EQ(Global<int>(handle_, "g_nIconOffset"), icons[0].id);
  EXPECT_GT(icons[0].id, 0);
}

TEST_F(Registrierung, WorkbenchRootShowsOnlyTheCurrentBuildingsProject) {
  CProElement* root = modul_->m_ModulItem.m_pRoot;
  EXPECT_EQ(root->GetPin(), -1);
  // The root has a fixed icon index of 2, unlike the project below it, whose index depends on
  // g_nIconOffset.
  EXPECT_EQ(root->GetIconIndex(), 2);
  EXPECT_EQ(root->GetFirstChild(), nullptr);  // no project yet
  modul_->ActivateModul(htPrj(), true);
  POSITION pos = root->GetFirstChild();
  ASSERT_NE(pos, nullptr);
  CProElement* projekt = root->GetNextChild(pos);
  // GetNextChild has moved pos past the child, so null here proves that the project is the only
  // one.
  EXPECT_EQ(pos, nullptr);
  ASSERT_NE(projekt, nullptr);
  EXPECT_EQ(projekt->GetIconIndex(), Global<int>(handle_, "g_nIconOffset"));

  // Removing any child deletes the project; the next activation makes a new one.
  EXPECT_TRUE(root->RemoveChild(nullptr, false));
  EXPECT_EQ(root->GetFirstChild(), nullptr);
}

TEST_F(Registrierung, WindowPropertiesForBulkEdit) {
  struct Eigenschaft {
    const wchar_t* name;
    int id;
  };
  // The first three properties share the id 1000001, so an id does not tell them apart; title and
  // position do.
  const Eigenschaft erwartet[] = {
      {L"T:Energiedurchlassgrad (gs)", 1000001},
      {L"T:Glasanteil des Fensters (Ff)", 1000001},
      {L"T:Abminderungsfaktor für Sonnenschutzvorrichtung (Fc)", 1000001},
      {L"T:Abminderungsfaktor für äußere Verschattung (Fs)", 1000003},
  };
  const auto callbacks = Registrations(RegistrationKind::CallbackHandler);
  // A single handler is registered beside the four properties, not one per property.
  ASSERT_EQ(callbacks.size(), 1u);
  EXPECT_EQ(callbacks[0].moduleId, 32);
  const auto liste = Registrations(RegistrationKind::ElementDataModifier);
  ASSERT_EQ(liste.size(), std::size(erwartet));
  for (std::size_t i = 0; i < liste.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(liste[i].moduleId, 32);
    EXPECT_EQ(liste[i].elementType, 6);
    EXPECT_EQ(liste[i].title, erwartet[i].name);
    EXPECT_EQ(liste[i].id, erwartet[i].id);
  }
}

}  // namespace
}  // namespace frame_test
