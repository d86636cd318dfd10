// CDataTree: values in write order, owned children.
#include "trav/datatree.h"

// Keeps a tree of named texts, where each node stores its values in write order and owns its
// children. Pointers from AddChild and GetChild stay valid while siblings are added, but end with
// cleanUp or the parent's destruction.
CDataTree::~CDataTree() = default;

void CDataTree::cleanUp() {
  m_Werte.clear();
  m_Kinder.clear();
}

CDataTree* CDataTree::AddChild() {
  m_Kinder.push_back(std::make_unique<CDataTree>());
  return m_Kinder.back().get();
}

int CDataTree::AddValue(const CString& name, const CString& value) {
  m_Werte.push_back({name, value});
  return static_cast<int>(m_Werte.size()) - 1;
}

int CDataTree::AddValue(const CString& name, double value, const wchar_t* format) {
  CString text;
  text.Format(format != nullptr ? format : L"%g", value);
  return AddValue(name, text);
}

// Searches from the back, so after A=1 and then A=2 the answer is 2. Without a match, value keeps
// what it held.
bool CDataTree::GetValue(LPCTSTR name, CString& value) const {
  const CString key(name != nullptr ? name : L"");
  for (auto it = m_Werte.rbegin(); it != m_Werte.rend(); ++it) {
    if (it->Name == key) {
      value = it->Text;
      return true;
    }
  }
  return false;
}

CDataTree* CDataTree::GetChild(int index) const {
  return index >= 0 && index < GetChildCount() ? m_Kinder[static_cast<std::size_t>(index)].get() : nullptr;
}

std::unique_ptr<CDataTree> CDataTree::Clone() const {
  auto copy = std::make_unique<CDataTree>();
  copy->m_Werte = m_Werte;
  for (const auto& kind : m_Kinder) copy->m_Kinder.push_back(kind->Clone());
  return copy;
}
