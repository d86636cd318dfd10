// The project file (docs/project-file.md): the project's node, a new project, opening
// and saving.
#include <algorithm>
#include <utility>
#include <vector>

#include "host/bauteil.h"
#include "host/project.h"
#include "host_state.h"
#include "trav/nodefile.h"

using namespace kalm::host;

namespace {

// These names are the keys in saved files: getProNode writes them and setProNode compares against
// them. A changed key no longer matches files already saved, and a changed Format gets them
// refused on opening.
const wchar_t kFormat[] = L"Format";
const wchar_t kGebTyp[] = L"GebTyp";
const wchar_t kVorlage[] = L"Vorlage";
const wchar_t kUwertNks[] = L"UwertNks";
const wchar_t kAktGebaeude[] = L"AktGebaeude";

// Attribute names of the text fields, in the order of enPrjText.
const wchar_t* const kTextNamen[kPrjTextCount] = {
    L"GebBezeichnung", L"GebStrasse", L"GebPlz",  L"GebOrt",      L"AusName",     L"AusStrasse",
    L"AusPlz",         L"AusOrt",     L"AusLogo", L"EigName",     L"EigStrasse",  L"EigPlz",
    L"EigOrt",         L"AuftName",   L"AuftStrasse", L"AuftPlz", L"Datum",
};

CProNodeAttribut* IntAttribute(const wchar_t* name, int value) {
  auto* attribute = new CProNodeAttribut(name);
  attribute->setSubStringReset();
  attribute->setSubString(value);
  attribute->setSubStringFlush();
  return attribute;
}

CProNodeAttribut* TextAttribute(const wchar_t* name, const CString& value) {
  auto* attribute = new CProNodeAttribut(name);
  attribute->setSubStringReset();
  attribute->setSubString(value);
  attribute->setSubStringFlush();
  return attribute;
}

// The answer is whether a number could be read, so callers that need a definite value set target
// beforehand.
bool ReadInt(const wchar_t* value, int& target) {
  CProAttBase reader;
  reader.getSubStringReset(CString(value));
  return reader.getSubString(target);
}

// Collects what the node library reports while the scope lives, instead of printing it.
class ReportCapture {
 public:
  ReportCapture() {
    // The reporter holds this object's address, which is why copying is ruled out. Captures must
    // end in reverse order of their start, since each puts back the reporter it found.
    previous_ = kalm::trav::SetReporter([this](const CString& message) { messages_.push_back(message); });
  }
  ~ReportCapture() { kalm::trav::SetReporter(std::move(previous_)); }
  ReportCapture(const ReportCapture&) = delete;
  ReportCapture& operator=(const ReportCapture&) = delete;

  // Joins the messages in the order they came, so "a" and "b" give "a; b". Empty when nothing was
  // reported, and the callers then use a text of their own.
  CString Text() const {
    CString text;
    for (const CString& m : messages_) {
      if (!text.IsEmpty()) text += L"; ";
      text += m;
    }
    return text;
  }

 private:
  kalm::trav::Reporter previous_;
  std::vector<CString> messages_;
};

// The highest element number the node tree stores in its host attributes.
int HoechsteGespeicherteNummer(const CProNodeBase& node) {
  int hoechste = 0;
  // An explicit stack instead of recursion, so a deeply nested file does not use up the call
  // stack. The visiting order is irrelevant to a maximum.
  std::vector<const CProNodeBase*> offen{&node};
  while (!offen.empty()) {
    const CProNodeBase* n = offen.back();
    offen.pop_back();
    for (int i = 0; i < n->GetAttributCount(); ++i) {
      const CProNodeAttribut* a = n->GetAttribut(i);
      if (a->GetName() != kHostAttribut) continue;
      CProAttBase reader;
      reader.getSubStringReset(a->GetValue());
      int typ = 0;
      int nummer = 0;
      // The number is the second value of the attribute, so the type is read only to get past it.
      // Stored numbers 3, 12 and 7 give 12; with none readable the result stays 0.
      if (reader.getSubString(typ) && reader.getSubString(nummer)) hoechste = std::max(hoechste, nummer);
    }
    for (int i = 0; i < n->GetChildCount(); ++i) offen.push_back(n->GetChild(i));
  }
  return hoechste;
}

void SetError(CString* error, const CString& text) {
  if (error != nullptr) *error = text;
}

void PostLoad(CProElement* e) {
  e->PostLoad();
  for (int i = 0; i < e->GetElexCount(); ++i) e->GetElex(i)->PostLoad();
}

// PostLoad for every element and extension of the project, each building current while
// its own run; after a building's extensions, the modules' data of that building (what
// their workbench trees show while it is current), so that their folders can complete
// themselves.
void PostLoadAll(CProjekt* projekt) {
  // The elements are gathered before the first PostLoad runs: one added by a PostLoad is not
  // visited, and one still waiting in the list must not be deleted, as the list holds bare
  // pointers.
  std::vector<CProElement*> elements;
  detail::Walk(projekt, [&elements](CProElement* e) { elements.push_back(e); });
  CProElement* current = projekt->getCurGebaeude();
  for (CProElement* e : elements) {
    if (e->GetEleTyp() != kTypGebaeude) {
      PostLoad(e);
      continue;
    }
    projekt->setCurGebaeude(e);
    PostLoad(e);
    // Gathered anew for each building and only after its own PostLoad, because what the module
    // roots list depends on the current building. An element shown under two buildings gets
    // PostLoad twice.
    std::vector<CProElement*> moduleElements;
    const std::vector<detail::WorkBench> trees = detail::GetState().workBenches;
    for (const auto& tree : trees) {
      if (tree.pRoot == nullptr) continue;
      for (POSITION pos = tree.pRoot->GetFirstChild(0); pos != nullptr;) {
        detail::Walk(tree.pRoot->GetNextChild(pos), [&](CProElement* m) { moduleElements.push_back(m); });
      }
    }
    for (CProElement* m : moduleElements) PostLoad(m);
  }
  projekt->setCurGebaeude(current);
}

// What a new or opened project starts with in the module items.
void ResetModuleItems() {
  for (CHtModuleItem* item : detail::GetState().moduleItems) item->setHatDaten(0);
}

// Must run after a file's tree is read, so that a stored catalogue is found and kept, and before
// PostLoadAll, so that a new one is included.
void EnsureKatalog(CProjekt* projekt) {
  if (projekt->getBauteilRootItem() != nullptr) return;
  auto* katalog = new CBauteilKatalog;
  projekt->AddChild(katalog, 0, -1);
  projekt->DefinePin(katalog);
}

}  // namespace

bool CProjekt::setProNode(const wchar_t* name, const wchar_t* value, bool flag) {
  const CString key = name;
  if (key == kFormat) {
    int format = 0;
    // Only checks that the number is readable; OpenProjectFromMemory has compared the version
    // before the tree is handed over.
    return ReadInt(value, format);
  }
  if (key == kGebTyp) return ReadInt(value, m_nGebTyp);
  if (key == kUwertNks) return ReadInt(value, iUwertNks);
  if (key == kVorlage) {
    int vorlage = m_bVorlage ? 1 : 0;
    ReadInt(value, vorlage);
    m_bVorlage = vorlage != 0;
    return true;
  }
  if (key == kAktGebaeude) {
    // Only the number is kept here. OpenProjectFromMemory looks the building up by it once the
    // whole tree has been read.
    m_nAktGebaeudeGelesen = 0;
    return ReadInt(value, m_nAktGebaeudeGelesen);
  }
  for (int i = 0; i < kPrjTextCount; ++i) {
    if (key != kTextNamen[i]) continue;
    CProAttBase reader;
    reader.getSubStringReset(CString(value));
    reader.getSubString(m_Texte[i]);
    return true;
  }
  return CProElement::setProNode(name, value, flag);
}

CProNodeBase* CProjekt::getProNode() const {
  CProNodeBase* node = CProElement::getProNode();
  node->AddAttribut(IntAttribute(kFormat, kProjektFormat));
  node->AddAttribut(IntAttribute(kGebTyp, m_nGebTyp));
  node->AddAttribut(IntAttribute(kVorlage, m_bVorlage ? 1 : 0));
  node->AddAttribut(IntAttribute(kUwertNks, iUwertNks));
  const CProElement* current = getCurGebaeude();
  // 0 stands for no building: DefinePin hands out numbers from 1 up, so looking up 0 on opening
  // finds nothing.
  node->AddAttribut(IntAttribute(kAktGebaeude, current != nullptr ? current->GetPin() : 0));
  for (int i = 0; i < kPrjTextCount; ++i) node->AddAttribut(TextAttribute(kTextNamen[i], m_Texte[i]));
  return node;
}

namespace kalm::host {

CProjekt* NewProject() {
  auto owned = std::make_unique<CProjekt>();
  CProjekt* projekt = owned.get();
  std::unique_ptr<CProjekt> previous = detail::SwapProject(std::move(owned));
  // The old project is destroyed while the new one is already installed, and before the module
  // items are reset.
  previous.reset();
  ResetModuleItems();
  projekt->DefinePin(projekt);
  detail::AttachExtensions(projekt);
  EnsureKatalog(projekt);
  // No building is current yet, so NewGebaeude also makes this one current.
  projekt->NewGebaeude(L"Gebäude 1");
  PostLoadAll(projekt);
  projekt->SetModified(false);
  return projekt;
}

bool OpenProject(const CString& path, CString* error) {
  std::string bytes;
  {
    ReportCapture capture;
    if (!kalm::trav::ReadNodeFileBytes(path, bytes)) {
      const CString why = capture.Text();
      SetError(error, why.IsEmpty() ? L"Project file \"" + path + L"\" not read" : why);
      return false;
    }
  }
  return OpenProjectFromMemory(bytes, path, error);
}

bool OpenProjectFromMemory(std::string_view bytes, const CString& path, CString* error) {
  CProNodeBase* root = nullptr;
  {
    ReportCapture capture;
    root = kalm::trav::ReadNodeTree(bytes, path);
    if (root == nullptr) {
      const CString why = capture.Text();
      SetError(error, why.IsEmpty() ? L"Project file \"" + path + L"\" not read" : why);
      return false;
    }
  }
  // Checked before anything is built, so a foreign file changes nothing.
  const CString rootName = root->GetName();
  const CProNodeAttribut* format = root->findAttr(kFormat);
  int version = 0;
  CString why;
  // The order matters: the attribute is known to exist before its value is read. A root named
  // "Haus" is refused with that name in the message, whatever its format.
  if (rootName != L"Projekt") {
    why = L"its root node is \"" + rootName + L"\", not \"Projekt\"";
  } else if (format == nullptr) {
    why = L"it has no attribute \"Format\"";
  } else if (!ReadInt(format->GetValue(), version) || version != kProjektFormat) {
    why.Format(L"its format \"%s\" is not %d", static_cast<LPCTSTR>(format->GetValue()), kProjektFormat);
  }
  if (!why.IsEmpty()) {
    delete root;
    SetError(error, L"Project file \"" + path + L"\" refused: " + why);
    return false;
  }

  auto owned = std::make_unique<CProjekt>();
  CProjekt* projekt = owned.get();
  // Every refusal lies above this point, so a failed opening leaves the project in place
  // untouched. The previous project lives on until the new one is complete.
  std::unique_ptr<CProjekt> previous = detail::SwapProject(std::move(owned));
  ResetModuleItems();
  detail::AttachExtensions(projekt);
  // Numbers given while reading (to elements without one, or with one given twice, and to
  // those a module makes as it reads) lie above every stored one, so no stored number is
  // taken before its element is read: the saved file opens to the same numbers.
  projekt->m_nHoechsteGespeicherte = HoechsteGespeicherteNummer(*root);
  projekt->setProNode(root, true);
  // Unlike in NewProject this follows the reading, so that a number read from the node is there to
  // be kept if it is still free.
  projekt->DefinePin(projekt);
  // From here on new numbers follow the highest one in use.
  projekt->m_nHoechsteGespeicherte = 0;
  EnsureKatalog(projekt);
  // A number that is unknown or belongs to something other than a building changes nothing;
  // getCurGebaeude then falls back to the first building, and a new one is made only if there is
  // none.
  if (CProElement* current = projekt->GetPinel(projekt->m_nAktGebaeudeGelesen)) projekt->setCurGebaeude(current);
  if (projekt->getCurGebaeude() == nullptr) projekt->NewGebaeude(L"Gebäude 1");
  PostLoadAll(projekt);
  projekt->SetPathName(path);
  // Comes after all steps that build or complete the project, so that changes they make do not
  // leave it marked as modified.
  projekt->SetModified(false);
  previous.reset();
  return true;
}

bool SaveProject(CProjekt* projekt, const CString& path, CString* error) {
  if (projekt == nullptr) {
    SetError(error, L"no project to save");
    return false;
  }
  CProNodeBase* node = projekt->getProNode();
  bool written = false;
  CString why;
  {
    ReportCapture capture;
    written = node->WriteToFile(path);
    // Fetched inside the scope, because the messages go with the capture.
    why = capture.Text();
  }
  delete node;
  // On failure the path and the modified mark stay as they were, so the project still counts as
  // unsaved if it did before.
  if (!written) {
    SetError(error, why.IsEmpty() ? L"Project file \"" + path + L"\" not written" : why);
    return false;
  }
  projekt->SetPathName(path);
  projekt->SetModified(false);
  return true;
}

}  // namespace kalm::host
