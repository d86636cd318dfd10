// Module states, the resource handle and the chain of extension-module records.
#include "mfc/modulestate.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "win/module.h"

namespace {

// Tracks which module's handles and application object are in force, and which extension modules
// add resources. The program's own state serves a thread until AFX_MAINTAIN_STATE2 puts another in
// t_current for a scope. Extension modules first go through AfxInitExtensionModule, then construct
// CDynLinkLibrary records, which enter themselves in a mutex-guarded chain. ResourceSearchOrder
// reads both parts, and AfxTermExtensionModule deletes the records again.
AFX_MODULE_STATE& AppState() {
  static AFX_MODULE_STATE state = [] {
    AFX_MODULE_STATE s;
    s.m_hCurrentInstanceHandle = GetModuleHandleW(nullptr);
    s.m_hCurrentResourceHandle = s.m_hCurrentInstanceHandle;
    return s;
  }();
  return state;
}

// Null stands for the program's state. Being per thread, a switch on one thread leaves the others
// alone.
thread_local AFX_MODULE_STATE* t_current = nullptr;

// The records alive, oldest first. Owned here only when left to the program exit.
struct Chain {
  std::mutex mutex;
  std::vector<CDynLinkLibrary*> libraries;

  ~Chain() {
    // Program exit deletes what nobody terminated; the destructors unlink themselves.
    std::vector<CDynLinkLibrary*> left;
    {
      // The list is copied under the lock and deleted after its release: each record's destructor
      // takes this same mutex and erases from this same vector.
      std::lock_guard lock(mutex);
      left = libraries;
    }
    for (CDynLinkLibrary* lib : left) delete lib;
  }
};

// Built on first use, so a record constructed during static initialisation already finds the
// chain.
Chain& TheChain() {
  static Chain chain;
  return chain;
}

}  // namespace

AFX_MODULE_STATE* AfxGetModuleState() { return t_current ? t_current : &AppState(); }

AFX_MODULE_STATE* AfxGetAppModuleState() { return &AppState(); }

// The program's definition; modules use the one their DllMain library gives them.
AFX_MODULE_STATE* AfxGetStaticModuleState() { return &AppState(); }

// Guards nest: each remembers the state it replaced, so they must end in reverse order and on the
// thread that made them. A null pNewState selects the program's state.
AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pNewState) : m_pPrevState(t_current) {
  t_current = pNewState;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { t_current = m_pPrevState; }

HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }

void AfxSetResourceHandle(HINSTANCE hInstResource) {
  AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  // A repeated call keeps the handles of the first one, even when hModule differs.
  if (state.bInitialized) return TRUE;
  state.hModule = hModule;
  state.hResource = hModule;
  state.bInitialized = TRUE;
  return TRUE;
}

// Records are removed with delete, so they must have been created with new. With bAll the module
// handle is ignored and the whole chain goes. Clearing bInitialized lets a later
// AfxInitExtensionModule store fresh handles.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
  Chain& chain = TheChain();
  std::vector<CDynLinkLibrary*> doomed;
  {
    std::lock_guard lock(chain.mutex);
    for (CDynLinkLibrary* lib : chain.libraries) {
      if (bAll || lib->m_hModule == state.hModule) doomed.push_back(lib);
    }
  }
  for (CDynLinkLibrary* lib : doomed) delete lib;
  state.bInitialized = FALSE;
}

// The handles are copied here, so the state must be initialised before the record is made; later
// changes to it don't reach the record.
CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem) {
  Chain& chain = TheChain();
  std::lock_guard lock(chain.mutex);
  chain.libraries.push_back(this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule), m_hResource(hResource), m_bSystem(FALSE) {
  Chain& chain = TheChain();
  std::lock_guard lock(chain.mutex);
  chain.libraries.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  Chain& chain = TheChain();
  std::lock_guard lock(chain.mutex);
  std::erase(chain.libraries, this);
}

namespace kalm::mfc {

// The current resource handle comes first, then the chain from oldest to newest, without nulls or
// repeats. With current A and records B, A, null, B the answer is A, B.
std::vector<HINSTANCE> ResourceSearchOrder() {
  std::vector<HINSTANCE> order;
  if (HINSTANCE current = AfxGetResourceHandle()) order.push_back(current);
  Chain& chain = TheChain();
  std::lock_guard lock(chain.mutex);
  for (CDynLinkLibrary* lib : chain.libraries)
    if (lib->m_hResource && std::find(order.begin(), order.end(), lib->m_hResource) == order.end())
      order.push_back(lib->m_hResource);
  return order;
}

int DynLinkLibraryCount() {
  Chain& chain = TheChain();
  std::lock_guard lock(chain.mutex);
  return static_cast<int>(chain.libraries.size());
}

// Matches on m_hModule, not the resource handle, and counts several records of one module
// separately.
int DynLinkLibraryCount(HMODULE hModule) {
  Chain& chain = TheChain();
  std::lock_guard lock(chain.mutex);
  return static_cast<int>(std::count_if(chain.libraries.begin(), chain.libraries.end(),
                                        [&](CDynLinkLibrary* lib) { return lib->m_hModule == hModule; }));
}

}  // namespace kalm::mfc
