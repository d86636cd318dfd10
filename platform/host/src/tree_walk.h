// Walks of the host's project tree in tree order, with a constant-time step to the next
// sibling.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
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

using ChildList = CTypedPtrList<CPtrList, CProElement*>;

// A long child list as one array of its elements, valid while the list keeps its stand: a
// stand is never issued twice, and every change of a list gives it a new one.
struct ChildArray {
  std::uint64_t stand = 0;
  std::vector<CProElement*> elements;
};

// Lists shorter than this are stepped through their nodes.
inline constexpr INT_PTR kArrayFrom = 32;

// The arrays of the long lists walked lately, kept across walks: stepping along an array is
// one read in a contiguous block, where the list's nodes lie wherever they were made.
inline std::shared_ptr<const ChildArray> ArrayOf(const ChildList& list) {
  thread_local std::unordered_map<const ChildList*, std::shared_ptr<const ChildArray>> arrays;
  auto& slot = arrays[&list];
  if (slot && slot->stand == list.GetStand()) return slot;
  if (arrays.size() > 64) {
    arrays.clear();  // lists long gone; the few alive are made again when walked
    return ArrayOf(list);
  }
  auto made = std::make_shared<ChildArray>();
  made->stand = list.GetStand();
  made->elements.reserve(static_cast<std::size_t>(list.GetCount()));
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) made->elements.push_back(list.GetNext(pos));
  slot = made;
  return slot;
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
    return m_levels.back().At() == e;
  }

  CProElement* Next(CProElement* e) {
    if (m_searching) return NextInTree(e, m_root);
    auto& children = detail::ElementAccess::Children(e);
    if (!children.IsEmpty()) {
      Level level{&children, children.GetHeadPosition(), children.GetStand(), nullptr, 0};
      if (children.GetCount() >= kArrayFrom) level.array = ArrayOf(children);
      m_levels.push_back(std::move(level));
      return m_levels.back().At();
    }
    while (!m_levels.empty()) {
      Level& level = m_levels.back();
      if (level.stand != level.list->GetStand() || level.At() != e) {
        m_searching = true;
        m_levels.clear();
        return NextInTree(e, m_root);
      }
      if (level.Step()) return level.At();
      m_levels.pop_back();
      e = e->GetOwner();
      if (e == nullptr) return nullptr;
    }
    return nullptr;
  }

 private:
  struct Level {
    ChildList* list;
    POSITION pos;  // of the element last returned from this list, without an array
    std::uint64_t stand;
    std::shared_ptr<const ChildArray> array;  // the list's elements, for a long list
    std::size_t index;                        // of the element last returned, with an array

    CProElement* At() const { return array ? array->elements[index] : list->GetAt(pos); }
    // To the next element; false at the end of the list.
    bool Step() {
      if (array) return ++index < array->elements.size();
      list->GetNext(pos);
      return pos != nullptr;
    }
  };
  const CProElement* m_root;
  std::vector<Level> m_levels;
  bool m_searching = false;
};

}  // namespace kalm::host::detail
