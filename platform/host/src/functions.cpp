// The host's free functions: current project, building and element, root folder, settings,
// marks, views, selection, workbench trees, image lists and module items.
#include "host/functions.h"

#include <algorithm>
#include <cstdlib>

#include "host/ausgabe.h"
#include "host/project.h"
#include "host_state.h"
#include "trav/dataroot.h"
#include "trav/regutil.h"

using namespace kalm::host;

namespace {

// The host's own settings, below the maker's company key.
CString SettingsKey() { return L"Software\\" + CRegUtil::getRegCompany() + L"\\Haustechnik\\Einstellungen"; }

}  // namespace

// Creates a project on first use, so callers such as htCurGeb and htMarkModified use the result
// without a null test.
CProjekt* htPrj() {
  CProjekt* projekt = detail::CurrentProject();
  return projekt != nullptr ? projekt : NewProject();
}

CProElement* htCurGeb() { return htPrj()->getCurGebaeude(); }

CProElement* htGetCurrentPinel() { return detail::g_currentPinel; }

void kalm::host::SetCurrentPinel(CProElement* element) { detail::g_currentPinel = element; }

CString htGetRootPath() { return CString::FromUtf8(kalm::trav::DataRoot()); }

bool htIsQuorelInternMode() {
  int value = 0;
  // A missing setting counts as off; any stored value but 0 counts as on.
  return CRegUtil::GetProfileIntCurUser(value, SettingsKey(), L"InternMode") && value != 0;
}

CString htGetBezeichnungFuerBauabschnitt() {
  CString text;
  // An empty setting is treated like a missing one, so the caller gets the default word in both
  // cases.
  if (!CRegUtil::GetProfileStringCurUser(text, SettingsKey(), L"BezeichnungBauabschnitt") || text.IsEmpty()) {
    text = L"Bauabschnitt";
  }
  return text;
}

void htMarkModified() {
  htPrj()->SetModified(true);
  ++detail::GetState().records.modifiedMarks;
}

void htShowProEleView(CRuntimeClass* pViewClass, bool bShow) {
  auto& state = detail::GetState();
  auto it = state.viewShown.find(pViewClass);
  // A view without an entry counts as shown. Hiding it for the first time is therefore a change
  // the page manager hears of, while showing it is not; the request is recorded either way.
  const bool before = it == state.viewShown.end() || it->second;
  state.viewShown[pViewClass] = bShow;
  state.records.views.push_back({detail::ClassName(pViewClass), bShow});
  if (before != bShow) detail::PageVisibilityChanged();
}

void htSelectProElement(CAusgabePageHelper* pRecord) {
  if (pRecord == nullptr) return;
  detail::GetState().records.selections.push_back(
      {pRecord->m_nArt, pRecord->m_nModulId, pRecord->m_nSeite, pRecord->m_nPin});
  detail::PageSelectionRequested(pRecord->m_nPin, pRecord->m_nModulId, pRecord->m_nSeite);
}

int htAddWorkBenchTree(CRuntimeClass* pClass, int nArt, LPCTSTR titel, CProElement* pRoot, CBitmap* pBild,
                       bool flag) {
  auto& trees = detail::GetState().workBenches;
  trees.push_back({pClass, nArt, titel, pRoot, pBild, flag});
  Registration r;
  r.kind = RegistrationKind::WorkBenchTree;
  r.className = detail::ClassName(pClass);
  r.title = titel;
  r.id = nArt;
  r.flag = flag;
  // A tree without a root element is recorded with type 0.
  r.elementType = pRoot != nullptr ? pRoot->GetEleTyp() : 0;
  detail::Record(r);
  // The result is the tree's index in registration order, 0 for the first. WorkBenchTrees lists
  // the trees in the same order.
  return static_cast<int>(trees.size()) - 1;
}

int htAddTreeImageList(CBitmap* pBitmap) {
  auto& lists = detail::GetState().imageLists;
  // Must be computed before the list is added, as it counts the lists already there. With 100 host
  // icons and 64 per list, the first list starts at 100, the second at 164 and the third at 228.
  const int first = detail::kHostIconCount + detail::kIconsPerList * static_cast<int>(lists.size());
  // The return address lies in the calling module, which identifies the owner even when the bitmap
  // is null. It has to be taken directly in this function; inside a helper it would point into the
  // host.
  lists.push_back({pBitmap, first, detail::ModuleBase(__builtin_return_address(0))});
  Registration r;
  r.kind = RegistrationKind::TreeImageList;
  r.id = first;
  detail::Record(r);
  return first;
}

void htDefHtModule(CHtModuleItem* pItem) {
  if (pItem == nullptr) return;
  auto& items = detail::GetState().moduleItems;
  // The same item is listed once, but a repeated call still activates it and adds another record.
  if (std::find(items.begin(), items.end(), pItem) == items.end()) items.push_back(pItem);
  pItem->setIsAktiv(1);
  Registration r;
  r.kind = RegistrationKind::ModuleItem;
  r.moduleId = pItem->m_nModulId;
  r.title = pItem->m_strTitel;
  r.key = pItem->m_strKurzname;
  detail::Record(r);
}

std::vector<WorkBenchTree> kalm::host::WorkBenchTrees() {
  std::vector<WorkBenchTree> trees;
  for (const auto& w : detail::GetState().workBenches) trees.push_back({w.titel, w.pRoot});
  return trees;
}
