// CDataTree: variables by name and owned children.
#include "trav/datatree.h"

CDataTree::CDataTree(LPCTSTR name) : m_strName(name != nullptr ? name : L"") {}

CDataTree::~CDataTree() = default;

void CDataTree::SetVariable(LPCTSTR name, const CString& value) {
  const CString schluessel(name != nullptr ? name : L"");
  for (Variable& v : m_Variablen) {
    if (v.Name == schluessel) {
      v.Wert = value;
      return;
    }
  }
  m_Variablen.push_back({schluessel, value});
}

bool CDataTree::GetVariable(LPCTSTR name, CString& value) const {
  const CString schluessel(name != nullptr ? name : L"");
  for (const Variable& v : m_Variablen) {
    if (v.Name == schluessel) {
      value = v.Wert;
      return true;
    }
  }
  return false;
}

CDataTree* CDataTree::AddChild(LPCTSTR name) {
  m_Kinder.push_back(std::make_unique<CDataTree>(name));
  return m_Kinder.back().get();
}

CDataTree* CDataTree::GetChild(int index) const {
  return index >= 0 && index < GetChildCount() ? m_Kinder[static_cast<std::size_t>(index)].get() : nullptr;
}

void CDataTree::RemoveAll() {
  m_Variablen.clear();
  m_Kinder.clear();
}
