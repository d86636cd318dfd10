// CDataTree: a named tree of variables, as the print engine fills its layouts from it.
#pragma once

#include <memory>
#include <vector>

#include "mfc/cstring.h"

class CDataTree {
 public:
  explicit CDataTree(LPCTSTR name = L"");
  ~CDataTree();
  CDataTree(const CDataTree&) = delete;
  CDataTree& operator=(const CDataTree&) = delete;

  const CString& GetName() const noexcept { return m_strName; }

  // Sets the variable, adding it when the tree has none of that name (names compare exactly).
  void SetVariable(LPCTSTR name, const CString& value);
  // False, and value unchanged, when the tree has no such variable.
  bool GetVariable(LPCTSTR name, CString& value) const;
  int GetVariableCount() const noexcept { return static_cast<int>(m_Variablen.size()); }

  // Appends a new child of that name and answers it; the tree owns it.
  CDataTree* AddChild(LPCTSTR name);
  int GetChildCount() const noexcept { return static_cast<int>(m_Kinder.size()); }
  // Null outside 0..count-1.
  CDataTree* GetChild(int index) const;

  // Drops every variable and child.
  void RemoveAll();

 private:
  struct Variable {
    CString Name;
    CString Wert;
  };
  CString m_strName;
  std::vector<Variable> m_Variablen;
  std::vector<std::unique_ptr<CDataTree>> m_Kinder;
};
