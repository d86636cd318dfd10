// A small module for the host's tests, built like the certificate module: an application
// object run by DllMain, a module object answered by QuorelHTFunc10, an extension of the
// building that owns a project item with variants and folders (children created through
// the registered classes), an extension of the project that stores nothing, pages, a
// workbench tree, print topics, element-data callbacks and a prototype component built
// during static initialisation.
#include <cstdlib>
#include <memory>
#include <vector>

#include "QHTBase.h"
#include "mfc/msgbox.h"
#include "mfc/winapp.h"
#include "trav/datatree.h"
#include "trav/printengine.h"

extern "C" {
int g_attachCount = 0;
int g_detachCount = 0;
int g_initModuleCount = 0;
int g_druckThemenCount = 0;
int g_katalogeCount = 0;
int g_activateCount = 0;
// Lives in the test program, so the detach is seen after the library is gone.
int* g_detachObserver = nullptr;
void SetDetachObserver(int* counter) { g_detachObserver = counter; }
}

namespace {

constexpr int kModulId = 77;
constexpr int kTypRoot = 7000;
constexpr int kTypItem = 7001;
constexpr int kTypVariante = 7002;
constexpr int kTypOrdner = 7003;

// The phases each variant saw, in order, for the calculation test.
std::vector<int> g_phasen;

}  // namespace

class CTestOrdner : public CProElement {
  DECLARE_DYNCREATE(CTestOrdner)

 public:
  CTestOrdner() : CProElement(kTypOrdner) { m_strBezeichnung = L"Ordner"; }
  LPCTSTR getProKennung() const override { return L"TestOrdner"; }
  void PostLoad() override { ++m_nPostLoad; }

  int m_nPostLoad = 0;
};
IMPLEMENT_DYNCREATE(CTestOrdner, CProElement)

// A variant: one value of its own in the attribute "Wert", one folder below it.
class CTestVariante : public CProElement {
  DECLARE_DYNCREATE(CTestVariante)

 public:
  CTestVariante() : CProElement(kTypVariante) { m_strBezeichnung = L"Variante"; }
  LPCTSTR getProKennung() const override { return L"TestVariante"; }

  bool setProNode(const wchar_t* name, const wchar_t* value, bool flag) override {
    if (CString(name) != L"Wert") return false;
    CProAttBase reader;
    reader.getSubStringReset(CString(value));
    reader.getSubString(m_fWert);
    return true;
  }
  using CProElement::setProNode;

  CProNodeBase* getProNode() const override {
    CProNodeBase* node = CProElement::getProNode();
    auto* wert = new CProNodeAttribut(L"Wert");
    wert->setSubStringReset();
    wert->setSubString(m_fWert);
    wert->setSubStringFlush();
    node->AddAttribut(wert);
    return node;
  }

  bool phaseCalculate(enCalcPhase phase) override {
    if (phase == calcPhaseBerechnen && IsNeedToCalc()) {
      g_phasen.push_back(100 + GetPin());
    } else {
      g_phasen.push_back(phase);
    }
    return CProElement::phaseCalculate(phase);
  }

  void PostCopy() override { ++m_nPostCopy; }

  double m_fWert = 0.0;
  int m_nPostCopy = 0;
};
IMPLEMENT_DYNCREATE(CTestVariante, CProElement)

// The project item of a building: its variants are its children; "TESTDATEN" holds a number.
class CTestProjektItem : public CProElement {
  DECLARE_DYNCREATE(CTestProjektItem)

 public:
  CTestProjektItem() : CProElement(kTypItem) { m_strBezeichnung = L"Testprojekt"; }
  LPCTSTR getProKennung() const override { return L"TestProjekt"; }

  bool setProNode(const wchar_t* name, const wchar_t* value, bool) override {
    if (CString(name) != L"TESTDATEN") return false;
    CProAttBase reader;
    reader.getSubStringReset(CString(value));
    reader.getSubString(m_nDaten);
    return true;
  }
  using CProElement::setProNode;

  CProNodeBase* getProNode() const override {
    CProNodeBase* node = CProElement::getProNode();
    auto* daten = new CProNodeAttribut(L"TESTDATEN");
    daten->setSubStringReset();
    daten->setSubString(m_nDaten);
    daten->setSubStringFlush();
    node->AddAttribut(daten);
    return node;
  }

  int m_nDaten = 0;
};
IMPLEMENT_DYNCREATE(CTestProjektItem, CProElement)

// The extension of a building: owns the project item.
class CTestGebElex : public CProElex {
  DECLARE_DYNCREATE(CTestGebElex)

 public:
  CTestGebElex() : CProElex(L"TestProjekt", kModulId) {}
  ~CTestGebElex() override { delete m_pItem; }

  bool setProNode(CProNodeBase* node, bool flag) override {
    if (m_pItem == nullptr) m_pItem = new CTestProjektItem;
    return m_pItem->setProNode(node, flag);
  }
  CProNodeBase* getProNode() const override { return m_pItem != nullptr ? m_pItem->getProNode() : nullptr; }

  // A building without data gets a project item with one variant, as the real module does.
  void PostLoad() override { Item(); }

  CTestProjektItem* Item() {
    if (m_pItem == nullptr) {
      m_pItem = new CTestProjektItem;
      auto* variante = new CTestVariante;
      m_pItem->AddChild(variante, 0, -1);
      htPrj()->DefinePin(variante);
      auto* ordner = new CTestOrdner;
      variante->AddChild(ordner, 0, -1);
      htPrj()->DefinePin(ordner);
    }
    return m_pItem;
  }

  CTestProjektItem* m_pItem = nullptr;
};
IMPLEMENT_DYNCREATE(CTestGebElex, CProElex)

// What the project's extension found when it read old data: -1 nothing read, 0 no
// building, 1 the current building with its extension.
int g_altGelesen = -1;

// The extension of the project element: writes nothing; reads old data "AltDaten" into the
// current building, as the certificate module converts its old data.
class CTestHTElex : public CProElex {
  DECLARE_DYNCREATE(CTestHTElex)

 public:
  CTestHTElex() : CProElex(L"TestAlt", kModulId) {}

  bool setProNode(CProNodeBase* node, bool) override {
    if (node == nullptr || node->GetName() != L"AltDaten") return false;
    CProElement* gebaeude = htPrj()->getCurGebaeude();
    g_altGelesen = gebaeude != nullptr && gebaeude->FindElex(L"TestProjekt") != nullptr ? 1 : 0;
    delete node;
    return true;
  }
};
IMPLEMENT_DYNCREATE(CTestHTElex, CProElex)

// The workbench root: shows the current building's project item.
class CTestRoot : public CProElement {
 public:
  CTestRoot() : CProElement(kTypRoot) {}
  LPCTSTR getProKennung() const override { return nullptr; }
  // As the certificate module's root: nothing without a building in the project.
  POSITION GetFirstChild(int) override {
    if (htPrj()->GetFirstProEle(kalm::host::kTypGebaeude) == nullptr) return nullptr;
    return Item() != nullptr ? reinterpret_cast<POSITION>(this) : nullptr;
  }
  CProElement* GetNextChild(POSITION& pos, int) override {
    pos = nullptr;
    return Item();
  }

 private:
  static CProElement* Item() {
    CProElement* gebaeude = htCurGeb();
    auto* elex = gebaeude != nullptr ? dynamic_cast<CTestGebElex*>(gebaeude->FindElex(L"TestProjekt")) : nullptr;
    return elex != nullptr ? elex->m_pItem : nullptr;
  }
};

class CTestSeite : public CObject {
  DECLARE_DYNAMIC(CTestSeite)
};
IMPLEMENT_DYNAMIC(CTestSeite, CObject)

class CTestKonfig : public CObject {
  DECLARE_DYNAMIC(CTestKonfig)
};
IMPLEMENT_DYNAMIC(CTestKonfig, CObject)

namespace {

// Print topics: a page filled from its data tree, one that goes on whatever its layout
// (as some of the certificate topics do), and one never available. Layouts come from the
// folder TEST_MODULE_LAYOUTS names.
CString Layout(const wchar_t* name) {
  const char* dir = std::getenv("TEST_MODULE_LAYOUTS");
  CString path = CString::FromUtf8(dir != nullptr ? dir : "");
  return path + L"/" + name;
}

CDataTree& Druckbaum() {
  static CDataTree baum;
  return baum;
}

bool PrintTest(LPARAM ctx1, LPARAM ctx2, CPrintEngine* engine) {
  if (ctx1 == 0 || ctx2 == 0) return true;
  if (engine == nullptr || engine->SetMaskFilePath(Layout(L"testmodul.prx")) == 0) return false;
  CDataTree& baum = Druckbaum();
  baum.cleanUp();
  engine->SetDataPtr(&baum);
  CDataTree* seite = baum.AddChild();
  seite->AddValue(L"VAR_TITEL", L"Prüfbericht Köln");
  seite->AddValue(L"VAR_WERT", L"≥ 42 m²");
  seite->AddValue(L"VAR_WERT", L"≥ 43 m²");  // the last value is printed
  seite->AddValue(L"VAR_ZAHL", 123.456, L"%.1f");
  seite->AddValue(L"AF_JA", L"X");
  // Not on the layout: a child record and a value with line breaks for the data dump.
  seite->AddChild()->AddValue(L"VAR_ZEILEN", L"eins\r\nzwei\tdrei");
  return true;
}

bool PrintAbgelehnt(LPARAM ctx1, LPARAM ctx2, CPrintEngine* engine) {
  if (ctx1 == 0 || ctx2 == 0) return true;
  if (engine != nullptr) engine->SetMaskFilePath(Layout(L"abgelehnt.prx"));
  return true;
}

bool PrintNie(LPARAM, LPARAM, CPrintEngine*) { return false; }

// Available, but the preparation fails.
bool PrintUnvorbereitet(LPARAM ctx1, LPARAM ctx2, CPrintEngine*) { return ctx1 == 0 || ctx2 == 0; }
int EnumTest(CEdmElementListe&, LPARAM, int) { return 0; }
int GetTest(CProElement*, const CString&, CString&, double&, bool&) { return 0; }
int SetTest(CEdmElementListe&, const CString&, const CString&) { return 0; }
void PickTest(CString&, LPARAM, const CString&) {}

}  // namespace

class CTestModule : public CHtExtensionModule {
 public:
  void InitModule() override {
    ++g_initModuleCount;
    CProjekt* projekt = htPrj();
    projekt->DefProElementElex(kalm::host::kTypProjekt, RUNTIME_CLASS(CTestHTElex));
    projekt->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CTestGebElex));
    m_nHostWert = 8194;
    m_strLangName = L"Testmodul";
    htAddWorkBenchTree(nullptr, 2, L"Test", &m_Root, nullptr, true);
    m_ModulItem.m_strTitel = L"Test\nModul";
    m_ModulItem.m_strKurzname = L"Test";
    m_ModulItem.m_nModulId = kModulId;
    m_ModulItem.m_pRoot = &m_Root;
    m_ModulItem.m_pModul = this;
    htDefHtModule(&m_ModulItem);
    proEleViewParam seite{kModulId, kTypVariante, 0, L"Seite", L"", RUNTIME_CLASS(CTestSeite)};
    projekt->DefProElementAssistentView(seite, false);
    projekt->AddKonfigPage(RUNTIME_CLASS(CTestKonfig), true);
    CProElement::defineChildClass(kTypItem, kTypVariante, RUNTIME_CLASS(CTestVariante), L"TestVariante",
                                  L"Testvariante", true);
    CProElement::defineChildClass(kTypVariante, kTypOrdner, RUNTIME_CLASS(CTestOrdner), L"TestOrdner",
                                  L"Testordner", true);
    m_nIconOffset = htAddTreeImageList(nullptr);
    setCallbackHandler({kModulId, &EnumTest});
    addElementDataModifier({L"Wert", kModulId, kTypVariante, 1000001, &GetTest, &SetTest, &PickTest, 7});
  }

  void InitDruckThemen() override {
    ++g_druckThemenCount;
    static CDruckThema root;
    static CDruckThema kind;
    static CDruckThema abgelehnt;
    static CDruckThema nie;
    static CDruckThema unvorbereitet;
    static std::unique_ptr<CPrintEngine> engines[4];
    root.m_strTitel = L"Testmodul";
    root.m_nModulId = kModulId;
    root.m_bRoot = true;
    root.m_nRootNummer = 10;
    kind.m_strTitel = L"Testseite";
    kind.m_nModulId = kModulId;
    kind.m_nEleTyp = kTypVariante;
    kind.m_pCallback = &PrintTest;
    abgelehnt.m_strTitel = L"Abgelehnte Seite";
    abgelehnt.m_pCallback = &PrintAbgelehnt;
    nie.m_strTitel = L"Nie verfügbar";
    nie.m_pCallback = &PrintNie;
    unvorbereitet.m_strTitel = L"Unvorbereitet";
    unvorbereitet.m_pCallback = &PrintUnvorbereitet;
    CDruckThema* kinder[] = {&kind, &abgelehnt, &nie, &unvorbereitet};
    for (int i = 0; i < 4; ++i) {
      if (!engines[i]) engines[i].reset(CPrintEngine::newInstance(nullptr));
      kinder[i]->m_nModulId = kModulId;
      kinder[i]->m_pEngine = engines[i].get();
    }
    if (root.m_Kinder.IsEmpty()) {
      for (CDruckThema* k : kinder) root.m_Kinder.AddTail(k);
    }
    CDruckenDlg::AddThema(&root);
  }

  void LoadKataloge() override { ++g_katalogeCount; }

  void ActivateModul(CProjekt*, bool bAktivieren) override {
    if (!bAktivieren) return;
    ++g_activateCount;
    // For the program's tests: a question of the box type given, its answer in the output pane.
    if (const char* frage = std::getenv("TEST_MODULE_FRAGE")) {
      const int answer = AfxMessageBox(L"Weiter?", static_cast<UINT>(std::atoi(frage)));
      CString text;
      text.Format(L"Antwort %d", answer);
      CAusgabePage::PrintInfo(htCurGeb(), 1, kModulId, text, 0, nullptr, 0, 0, nullptr);
    }
    if (CProElement* gebaeude = htCurGeb()) {
      if (auto* elex = dynamic_cast<CTestGebElex*>(gebaeude->FindElex(L"TestProjekt"))) elex->Item();
    }
  }

  CTestRoot m_Root;
  int m_nIconOffset = 0;
};

namespace {

class CTestApp : public CWinApp {
 public:
  CTestApp() : CWinApp(L"Testmodul") {}
  BOOL InitInstance() override {
    ++g_attachCount;
    return TRUE;
  }
  int ExitInstance() override {
    ++g_detachCount;
    if (g_detachObserver != nullptr) ++*g_detachObserver;
    return CWinApp::ExitInstance();
  }
};

CTestApp theApp;
CTestModule theModule;
// Built during static initialisation, before the host knows the module.
CHtBauteil g_prototyp(2, 0, 10, 1.0, 2.0, 0.0, 90.0, 0.7, 1.0, 60.0);

}  // namespace

extern "C" __attribute__((visibility("default"))) CHtExtensionModule* QuorelHTFunc10() {
  theModule.m_bGestartet = 1;
  theModule.m_nModulId = kModulId;
  return &theModule;
}

extern "C" {
const CHtBauteil* TestPrototyp() { return &g_prototyp; }
// The project item of a building, or null.
CProElement* TestItemOf(CProElement* gebaeude) {
  auto* elex = gebaeude != nullptr ? dynamic_cast<CTestGebElex*>(gebaeude->FindElex(L"TestProjekt")) : nullptr;
  return elex != nullptr ? elex->m_pItem : nullptr;
}
// Sets the item's number and a variant's value, so the tests have data to save.
void TestSetDaten(CProElement* item, int daten) {
  if (auto* p = dynamic_cast<CTestProjektItem*>(item)) p->m_nDaten = daten;
}
int TestGetDaten(CProElement* item) {
  auto* p = dynamic_cast<CTestProjektItem*>(item);
  return p != nullptr ? p->m_nDaten : -1;
}
void TestSetWert(CProElement* variante, double wert) {
  if (auto* v = dynamic_cast<CTestVariante*>(variante)) v->m_fWert = wert;
}
double TestGetWert(CProElement* variante) {
  auto* v = dynamic_cast<CTestVariante*>(variante);
  return v != nullptr ? v->m_fWert : -1.0;
}
int TestAltGelesen() { return g_altGelesen; }
int TestPostLoadCount(CProElement* ordner) {
  auto* o = dynamic_cast<CTestOrdner*>(ordner);
  return o != nullptr ? o->m_nPostLoad : -1;
}
int TestPostCopyCount(CProElement* variante) {
  auto* v = dynamic_cast<CTestVariante*>(variante);
  return v != nullptr ? v->m_nPostCopy : -1;
}
// A new variant in the item, registered with the project.
CProElement* TestNeueVariante(CProElement* item) {
  auto* variante = new CTestVariante;
  item->AddChild(variante, 0, -1);
  htPrj()->DefinePin(variante);
  return variante;
}
const int* TestPhasen(int* count) {
  *count = static_cast<int>(g_phasen.size());
  return g_phasen.data();
}
void TestPhasenLeeren() { g_phasen.clear(); }
}
