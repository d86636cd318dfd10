// Internal: the host's process-wide state (registrations, the current project, the
// records) and the helpers the host's files share.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "host/ausgabe.h"
#include "host/druck.h"
#include "host/edm.h"
#include "host/element.h"
#include "host/extension.h"
#include "host/module.h"
#include "host/project.h"
#include "host/recorder.h"

namespace kalm::host::detail {

struct ElexClass {
  int eleTyp;
  CRuntimeClass* pClass;
};

struct ChildClass {
  int parentTyp;
  int childTyp;
  CRuntimeClass* pClass;
  CString kennung;
  CString anzeige;
  bool flag;
};

struct ViewPage {
  proEleViewParam param;
  bool flag;
};

struct KonfigPage {
  CRuntimeClass* pClass;
  bool flag;
};

struct WorkBench {
  CRuntimeClass* pClass;
  int art;
  CString titel;
  CProElement* pRoot;
  CBitmap* pBild;
  bool flag;
};

struct ImageList {
  CBitmap* pBitmap;
  int first;
  HMODULE owner;  // the module that added it (the bitmap may be null)
};

struct State {
  // The host's own child classes (buildings, the construction catalogue).
  std::vector<ChildClass> hostChildClasses;
  // What modules registered.
  std::vector<ElexClass> elexClasses;
  std::vector<ChildClass> childClasses;
  std::vector<ViewPage> views;
  std::vector<KonfigPage> konfigPages;
  std::vector<WorkBench> workBenches;
  std::vector<ImageList> imageLists;
  std::vector<CHtModuleItem*> moduleItems;
  std::vector<CDruckThema*> printRoots;
  std::vector<CEdmCallbacks> edmCallbacks;
  std::vector<CEdmHandler> edmHandlers;
  std::map<const CRuntimeClass*, bool> viewShown;
  std::vector<int> hiddenButtons;  // htHideButton's host buttons hidden now
  const CStringList* reportLinks = nullptr;
  const CStringList* reportRechts = nullptr;
  CString reportMaske;
  CDataTree* reportTree = nullptr;
  int reportSerial = 0;

  Records records;
  OutputListener listener;
  // Non-zero while a module's InitModule runs: kept nodes wait until it has registered all.
  int initModuleDepth = 0;

  std::unique_ptr<CProjekt> projekt;
};

State& GetState();

// The element whose pages are shown. Kept apart from State, as a plain pointer, because
// element destructors clear it, also those of statics that outlive State.
extern constinit CProElement* g_currentPinel;

// Host icons take the first indexes of the tree's image list; each module's list gets
// the next block of this many.
inline constexpr int kHostIconCount = 100;
inline constexpr int kIconsPerList = 64;

void Record(const Registration& registration);
// The start of the library mapped at the address (its HMODULE), or null.
HMODULE ModuleBase(const void* address);
// The runtime class's name, or empty.
CString ClassName(const CRuntimeClass* pClass);

// The class registered for children of parentTyp whose nodes are named kennung, or null.
CRuntimeClass* ChildClassFor(int parentTyp, const CString& kennung);
// Gives the element an extension of every class registered for its type that it lacks.
void AttachExtensions(CProElement* element);
// Creates an extension of the class for the element unless it has one of that class;
// the new extension or null.
CProElex* AttachExtension(CProElement* element, CRuntimeClass* pClass);
// Offers the nodes kept below element (and in its subtree) again to the extensions and
// child classes registered now; those taken leave the kept lists.
void AdoptKeptNodes(CProElement* element);

// Sets a building current for the scope (the module's readers ask for the current one);
// other elements change nothing.
class CurrentBuilding {
 public:
  explicit CurrentBuilding(CProElement* element);
  ~CurrentBuilding();
  CurrentBuilding(const CurrentBuilding&) = delete;
  CurrentBuilding& operator=(const CurrentBuilding&) = delete;

 private:
  CProjekt* projekt_ = nullptr;
  CProElement* previous_ = nullptr;
};

// Visits the element and, through GetFirstChild/GetNextChild, its descendants in tree
// order (depth-limited, so a faulty tree cannot loop for ever).
template <class F>
void Walk(CProElement* element, F&& visit, int depth = 0) {
  constexpr int kMaxDepth = 256;
  if (element == nullptr || depth > kMaxDepth) return;
  visit(element);
  POSITION pos = element->GetFirstChild(0);
  while (pos != nullptr) {
    CProElement* child = element->GetNextChild(pos);
    Walk(child, visit, depth + 1);
  }
}

// Access to the protected parts of elements for the host's own code.
struct ElementAccess {
  static CTypedPtrList<CPtrList, CProElement*>& Children(CProElement* e) { return e->m_Children; }
  static CTypedPtrList<CPtrList, CProElex*>& Elexe(CProElement* e) { return e->m_Elexe; }
  static CTypedPtrList<CPtrList, CProNodeBase*>& UnknownNodes(CProElement* e) { return e->m_UnknownNodes; }
  static void AttachElex(CProElement* e, CProElex* elex) { e->AttachElex(elex); }
  // Records copy as the copy of original (one link per element; a newer one replaces).
  static void LinkCopy(CProElement* original, CProElement* copy);
  static void ClearCopyLinks(CProElement* e) noexcept { e->ClearCopyLinks(); }
  static bool ReadChildNode(CProElement* e, CProNodeBase* child, bool flag) { return e->ReadChildNode(child, flag); }
};

// The wrapper node an extension's node is stored in, and back.
CProNodeBase* WrapElexNode(const CProElex& elex, CProNodeBase* inner);
// The key of a wrapper node, or empty when the node is none.
CString ElexNodeKennung(const CProNodeBase& node);

// A module's page or settings page is made with that module's resources current, so its
// template is found there (the host's own resources otherwise).
class ResourcesOf {
 public:
  explicit ResourcesOf(const void* address);
  ~ResourcesOf();
  ResourcesOf(const ResourcesOf&) = delete;
  ResourcesOf& operator=(const ResourcesOf&) = delete;

 private:
  HINSTANCE previous_;
};

// The page manager's part of htShowProEleView and htSelectProElement (pages.cpp).
void PageVisibilityChanged();
void PageSelectionRequested(int pin, int moduleId, int seite);

// The current project; null only before the first htPrj().
CProjekt* CurrentProject();
// Makes the project current and answers the one that was (ownership moves both ways).
std::unique_ptr<CProjekt> SwapProject(std::unique_ptr<CProjekt> projekt);

}  // namespace kalm::host::detail
