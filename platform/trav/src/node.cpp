// CProNodeBase: the ordered attribute and child lists and the ownership they carry.
#include "trav/node.h"

// Keeps a node's attributes and children in two ordered lists of raw pointers that the node owns.
// Copying clones both lists down the whole subtree, and destruction deletes them the same way.
// AddAttribut and AddChild take ownership, RemoveAttribut and RemoveChild hand it back to the
// caller, and the lookups only lend a pointer.
CProNodeBase::CProNodeBase(const CString& name) : m_Name(name) {}

CProNodeBase::CProNodeBase(const CProNodeBase& other) : m_Name(other.m_Name) {
  // A copy that fails half-way frees what it made; the destructor does not run for it.
  try {
    CopyFrom(other);
  } catch (...) {
    FreeAll();
    throw;
  }
}

CProNodeBase& CProNodeBase::operator=(const CProNodeBase& other) {
  if (this == &other) return *this;
  // The copy is made first, so an exception while cloning leaves this node as it was. After the
  // swaps the old lists belong to the local copy and die with it.
  CProNodeBase copy(other);
  m_Name = copy.m_Name;
  m_attributes.swap(copy.m_attributes);
  m_children.swap(copy.m_children);
  return *this;
}

CProNodeBase::~CProNodeBase() { FreeAll(); }

void CProNodeBase::CopyFrom(const CProNodeBase& other) {
  // With the room reserved, push_back cannot throw and lose the object just created.
  m_attributes.reserve(other.m_attributes.size());
  for (const CProNodeAttribut* a : other.m_attributes) m_attributes.push_back(new CProNodeAttribut(*a));
  m_children.reserve(other.m_children.size());
  for (const CProNodeBase* c : other.m_children) m_children.push_back(new CProNodeBase(*c));
}

void CProNodeBase::FreeAll() noexcept {
  for (CProNodeAttribut* a : m_attributes) delete a;
  m_attributes.clear();
  for (CProNodeBase* c : m_children) delete c;
  m_children.clear();
}

CProNodeAttribut* CProNodeBase::GetAttribut(int index) const noexcept {
  if (index < 0 || index >= GetAttributCount()) return nullptr;
  return m_attributes[static_cast<std::size_t>(index)];
}

CProNodeAttribut* CProNodeBase::AddAttribut(CProNodeAttribut* attribute) {
  // Most nodes carry a few attributes: room for them at once, not one growth step each.
  constexpr std::size_t kErsteAttribute = 4;
  if (attribute) {
    if (m_attributes.capacity() == 0) m_attributes.reserve(kErsteAttribute);
    m_attributes.push_back(attribute);
  }
  return attribute;
}

CProNodeAttribut* CProNodeBase::RemoveAttribut(int index) {
  if (index < 0 || index >= GetAttributCount()) return nullptr;
  CProNodeAttribut* a = m_attributes[static_cast<std::size_t>(index)];
  // The caller now owns the attribute; those behind it move down by one index.
  m_attributes.erase(m_attributes.begin() + index);
  return a;
}

CProNodeAttribut* CProNodeBase::findAttr(const CString& name, const CProNodeAttribut* after) const {
  auto it = m_attributes.begin();
  // Resumes behind an earlier hit: with names a, b, a, passing the first a finds the third entry.
  // A pointer that is not in the list gives null.
  if (after) {
    while (it != m_attributes.end() && *it != after) ++it;
    if (it == m_attributes.end()) return nullptr;
    ++it;
  }
  for (; it != m_attributes.end(); ++it) {
    if ((*it)->GetName() == name) return *it;
  }
  return nullptr;
}

CProNodeBase* CProNodeBase::GetChild(int index) const noexcept {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return m_children[static_cast<std::size_t>(index)];
}

CProNodeBase* CProNodeBase::AddChild(CProNodeBase* child) {
  // On refusal the ownership stays with the caller. A node that held itself would be deleted again
  // from its own destructor.
  if (!child || child == this) return nullptr;
  m_children.push_back(child);
  return child;
}

CProNodeBase* CProNodeBase::RemoveChild(int index) {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  CProNodeBase* c = m_children[static_cast<std::size_t>(index)];
  m_children.erase(m_children.begin() + index);
  return c;
}

void CProNodeBase::RemoveAll() noexcept { m_children.clear(); }

CProNodeBase* CProNodeBase::findChild(const CString& name, int start) const {
  for (int i = start < 0 ? 0 : start; i < GetChildCount(); ++i) {
    if (m_children[static_cast<std::size_t>(i)]->GetName() == name) return m_children[static_cast<std::size_t>(i)];
  }
  return nullptr;
}
