// Loading a module and driving it; unloading it without leaving a pointer into its code.
#include <dlfcn.h>

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "host/functions.h"
#include "host/module.h"
#include "host/pages.h"
#include "host_state.h"
#include "win/module.h"
#include "win/utf8.h"

using namespace kalm::host;
using kalm::host::detail::ModuleBase;

namespace kalm::host::detail {

// Loads modules, runs their start-up calls and takes them out again. LoadModule keeps one entry
// per library in the list behind Modules(), and Drive makes the start-up calls. Unloading closes
// the pages, then removes the module's objects and registrations, and frees the library last,
// because the earlier steps still run its code. An address belongs to a module when the library
// image holding it starts at the module's handle, so handles must be image base addresses; null or
// an address in no image gives null.
HMODULE ModuleBase(const void* address) {
  Dl_info info;
  if (address == nullptr || dladdr(address, &info) == 0) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

}  // namespace kalm::host::detail

namespace {

struct Loaded {
  HMODULE handle;
  CString path;
  CHtExtensionModule* module;
  // Tells whether the start-up calls were made or begun; a module loaded without them can get them
  // from a later LoadModule.
  bool driven;
};

std::vector<Loaded>& Modules() {
  static std::vector<Loaded> modules;
  return modules;
}

// Whether the object's class is one of the module's (its type information lies there).
bool ObjectOfModule(const CObject* object, HMODULE module) {
  // The object itself usually lies on the heap, in no library, so its dynamic type is asked
  // instead. The null test also keeps typeid from throwing.
  return object != nullptr && ModuleBase(&typeid(*object)) == module;
}

bool InModule(const void* address, HMODULE module) { return address != nullptr && ModuleBase(address) == module; }

// Takes the module's extensions and elements out of the project tree below element; the
// nodes they give are kept in their place, so saving writes them back.
void DropModuleObjects(CProElement* element, HMODULE module) {
  auto& elexe = detail::ElementAccess::Elexe(element);
  auto& kept = detail::ElementAccess::UnknownNodes(element);
  for (POSITION pos = elexe.GetHeadPosition(); pos != nullptr;) {
    // GetNext moves pos on before the entry is removed, so the walk does not depend on the removed
    // position.
    const POSITION at = pos;
    CProElex* elex = elexe.GetNext(pos);
    if (!ObjectOfModule(elex, module)) continue;
    // The node is taken before the object is deleted; both calls may run the module's code, so the
    // library must still be loaded.
    if (CProNodeBase* inner = elex->getProNode()) kept.AddTail(detail::WrapElexNode(*elex, inner));
    elexe.RemoveAt(at);
    delete elex;
  }
  auto& children = detail::ElementAccess::Children(element);
  for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
    const POSITION at = pos;
    CProElement* child = children.GetNext(pos);
    if (!ObjectOfModule(child, module)) {
      // A child of another class stays, but objects of the module may hang further down, so its
      // subtree is searched too.
      DropModuleObjects(child, module);
      continue;
    }
    if (CProNodeBase* node = child->getProNode()) kept.AddTail(node);
    children.RemoveAt(at);
    delete child;
  }
}

// Drops every registration and pointer of the host that leads into the module.
void DropRegistrations(HMODULE module) {
  auto& s = detail::GetState();
  std::erase_if(s.elexClasses, [&](const detail::ElexClass& c) { return InModule(c.pClass, module); });
  std::erase_if(s.childClasses, [&](const detail::ChildClass& c) { return InModule(c.pClass, module); });
  std::erase_if(s.views, [&](const detail::ViewPage& v) { return InModule(v.param.m_pViewClass, module); });
  std::erase_if(s.konfigPages, [&](const detail::KonfigPage& k) { return InModule(k.pClass, module); });
  std::erase_if(s.workBenches, [&](const detail::WorkBench& w) {
    // One pointer into the module is enough to drop the whole entry, since a half-valid entry
    // could still be followed into unloaded code.
    return InModule(w.pRoot, module) || InModule(w.pClass, module) || InModule(w.pBild, module);
  });
  std::erase_if(s.imageLists,
                [&](const detail::ImageList& l) { return l.owner == module || InModule(l.pBitmap, module); });
  std::erase_if(s.moduleItems, [&](const CHtModuleItem* item) { return InModule(item, module); });
  std::erase_if(s.printRoots, [&](const CDruckThema* root) { return InModule(root, module); });
  std::erase_if(s.edmCallbacks, [&](const CEdmCallbacks& c) {
    return InModule(reinterpret_cast<const void*>(c.m_pEnum), module);
  });
  std::erase_if(s.edmHandlers, [&](const CEdmHandler& h) {
    return InModule(reinterpret_cast<const void*>(h.m_pGet), module) ||
           InModule(reinterpret_cast<const void*>(h.m_pSet), module) ||
           InModule(reinterpret_cast<const void*>(h.m_pPick), module);
  });
  std::erase_if(s.viewShown, [&](const auto& entry) { return InModule(entry.first, module); });
  // The two report pointers are cleared as a pair, even when just one of them leads into the
  // module.
  if (InModule(s.reportLinks, module) || InModule(s.reportRechts, module)) {
    s.reportLinks = nullptr;
    s.reportRechts = nullptr;
  }
  if (InModule(s.reportTree, module)) s.reportTree = nullptr;
}

void Drive(CHtExtensionModule* module) {
  auto& state = detail::GetState();
  {
    // The depth is lowered by the destructor, so it is right again even if InitModule throws. The
    // block ends before the depth is tested below, so with nested loads only the outermost one
    // adopts kept nodes: an inner Drive still sees 1 there, the outer one 0.
    struct Registering {
      int& depth;
      explicit Registering(int& d) : depth(d) { ++depth; }
      ~Registering() { --depth; }
    } registering(state.initModuleDepth);
    module->InitModule();
  }
  // What the project kept while the module was not there goes to its classes now.
  if (state.initModuleDepth == 0) detail::AdoptKeptNodes(htPrj());
  // These calls come after InitModule and the adoption, so they find the module's classes
  // registered and the kept nodes handed over.
  module->InitDruckThemen();
  module->LoadKataloge();
  module->ActivateModul(htPrj(), true);
}

CString Quoted(const CString& text) { return L"\"" + text + L"\""; }

}  // namespace

namespace kalm::host {

// A failure is reported through status and message, with the library released again if it had been
// opened. With drive false the module is just entered in the list.
LoadResult LoadModule(const CString& path, bool drive) {
  LoadResult result;
  HMODULE handle = LoadLibraryW(path);
  if (handle == nullptr) {
    result.status = LoadStatus::CannotLoad;
    result.message = L"cannot load the module " + Quoted(path) + L": " + CString(std::wstring_view(kalm::win::LastLoadError()));
    return result;
  }
  auto& modules = Modules();
  auto it = std::find_if(modules.begin(), modules.end(), [&](const Loaded& m) { return m.handle == handle; });
  // Loading a library again gives the same handle with its count raised, so a known handle means a
  // repeated load.
  if (it != modules.end()) {
    FreeLibrary(handle);  // the one reference the host holds stays
    if (drive && !it->driven) {
      // Set before the call, so a load of the same module from inside its own start-up does not
      // start it twice.
      it->driven = true;
      Drive(it->module);
    }
    result.status = LoadStatus::Loaded;
    result.module = it->module;
    result.handle = handle;
    return result;
  }

  auto entry = reinterpret_cast<QuorelHTFunc10Proc>(GetProcAddress(handle, kModulEinstieg));
  if (entry == nullptr) {
    FreeLibrary(handle);
    result.status = LoadStatus::NoEntry;
    result.message = L"the module " + Quoted(path) + L" has no entry " + CString(kModulEinstieg);
    return result;
  }
  CHtExtensionModule* module = entry();
  if (module == nullptr) {
    FreeLibrary(handle);
    result.status = LoadStatus::NoModuleObject;
    result.message = L"the entry " + CString(kModulEinstieg) + L" of the module " + Quoted(path) + L" gave no module object";
    return result;
  }
  // Entered before Drive, so LoadedModules and ModuleOfAddress already know the module while its
  // InitModule runs.
  modules.push_back({handle, path, module, drive});
  if (drive) Drive(module);
  result.status = LoadStatus::Loaded;
  result.module = module;
  result.handle = handle;
  return result;
}

bool UnloadModule(CHtExtensionModule* module) {
  auto& modules = Modules();
  auto it = std::find_if(modules.begin(), modules.end(), [&](const Loaded& m) { return m.module == module; });
  if (module == nullptr || it == modules.end()) return false;
  // Copied first, because the erase below makes the iterator invalid.
  const HMODULE handle = it->handle;
  modules.erase(it);

  ClosePages();  // page objects are the module's code
  // Must come before the tree is cleared: the test reads the object's type, and DropModuleObjects
  // may delete that object.
  if (ObjectOfModule(detail::g_currentPinel, handle)) detail::g_currentPinel = nullptr;
  if (CProjekt* projekt = detail::CurrentProject()) DropModuleObjects(projekt, handle);
  DropRegistrations(handle);
  // From here on no code of the module may run, which is why its objects were deleted and its
  // registrations dropped above.
  FreeLibrary(handle);
  return true;
}

// Works from the newest module back to the oldest; UnloadModule erases the entry, so the list
// shrinks on each pass.
void UnloadAllModules() {
  while (!Modules().empty()) UnloadModule(Modules().back().module);
}

std::vector<CHtExtensionModule*> LoadedModules() {
  std::vector<CHtExtensionModule*> list;
  for (const Loaded& m : Modules()) list.push_back(m.module);
  return list;
}

// Gives null for code of the host itself or of a library that LoadModule did not enter; a null
// base matches no entry, as null handles are refused on loading.
HMODULE ModuleOfAddress(const void* address) {
  const HMODULE base = ModuleBase(address);
  for (const Loaded& m : Modules()) {
    if (m.handle == base) return base;
  }
  return nullptr;
}

}  // namespace kalm::host
