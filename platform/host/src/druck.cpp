// The print dialog's topic roots.
#include "host/druck.h"

#include <algorithm>

#include "host_state.h"

// Keeps a root once in the list PrintTopicRoots copies out, while each non-null call, repeats
// included, records the root with its title and child count at that moment.
void CDruckenDlg::AddThema(CDruckThema* pRoot) {
  if (pRoot == nullptr) return;
  auto& state = kalm::host::detail::GetState();
  auto& roots = state.printRoots;
  if (std::find(roots.begin(), roots.end(), pRoot) == roots.end()) roots.push_back(pRoot);
  state.records.topics.push_back({pRoot, pRoot->m_strTitel, static_cast<int>(pRoot->m_Kinder.GetCount())});
}

namespace kalm::host {

std::vector<CDruckThema*> PrintTopicRoots() { return detail::GetState().printRoots; }

}  // namespace kalm::host
