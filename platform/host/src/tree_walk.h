// Walks of the host's project tree in tree order, with a constant-time step to the next
// sibling.
#pragma once

#include <cstdint>
#include <vector>

#include "host/element.h"
#include "host_state.h"

namespace kalm::host::detail {

// The element after e in tree order below root, through the host's child lists, found by
// searching each sibling list: for a tree that changed under a walk.
inline CProElement* NextInTree(CProElement* e, const CProElement* root) {
  auto& children = detail::ElementAccess::Children(e);
  if (!children.IsEmpty()) return children.GetHead();
  while (e != root && e != nullptr) {
    CProElement* owner = e->GetOwner();
    if (owner == nullptr) return nullptr;
    auto& siblings = detail::ElementAccess::Children(owner);
    POSITION pos = siblings.Find(e);
    if (pos == nullptr) return nullptr;
    siblings.GetNext(pos);
    if (pos != nullptr) return siblings.GetAt(pos);
    e = owner;
  }
  return nullptr;
}

// A walk below root in tree order that keeps its place in each sibling list, so the next
// sibling is one step, not a search of the list:
//   for (CProElement* e = root; e != nullptr; e = walk.Next(e)) ...
// A visit may change the tree: once a list on the way changed (its stamp) or no longer holds
// the element there, the walk goes on by searching, as NextInTree does.
class TreeWalk {
 public:
  explicit TreeWalk(const CProElement* root) : m_root(root) {}

  // Whether the walk still stands on e, its last answer, in a tree unchanged on the way
  // there. The levels are checked from the root down: while a list is unchanged, the
  // element the walk took from it is still in the tree, so the next level's list is alive.
  bool StandsOn(const CProElement* e) const {
    if (m_searching) return false;
    if (m_levels.empty()) return e == m_root;
    for (const Level& level : m_levels) {
      if (level.stand != level.list->GetStand()) return false;
    }
    return m_levels.back().list->GetAt(m_levels.back().pos) == e;
  }

  CProElement* Next(CProElement* e) {
    if (m_searching) return NextInTree(e, m_root);
    auto& children = detail::ElementAccess::Children(e);
    if (!children.IsEmpty()) {
      m_levels.push_back({&children, children.GetHeadPosition(), children.GetStand()});
      return children.GetHead();
    }
    while (!m_levels.empty()) {
      Level& level = m_levels.back();
      if (level.stand != level.list->GetStand() || level.list->GetAt(level.pos) != e) {
        m_searching = true;
        m_levels.clear();
        return NextInTree(e, m_root);
      }
      level.list->GetNext(level.pos);
      if (level.pos != nullptr) return level.list->GetAt(level.pos);
      m_levels.pop_back();
      e = e->GetOwner();
      if (e == nullptr) return nullptr;
    }
    return nullptr;
  }

 private:
  struct Level {
    CTypedPtrList<CPtrList, CProElement*>* list;
    POSITION pos;  // of the element last returned from this list
    std::uint64_t stand;
  };
  const CProElement* m_root;
  std::vector<Level> m_levels;
  bool m_searching = false;
};

}  // namespace kalm::host::detail
