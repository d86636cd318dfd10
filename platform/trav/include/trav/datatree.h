// CDataTree: the print-data tree the print engine fills its layouts from. A record holds
// variables in the order written and child records in the order added.
#pragma once

#include <memory>
#include <vector>

#include "mfc/cstring.h"

class CDataTree {
 public:
  struct Value {
    CString Name;
    CString Text;
  };

  CDataTree() = default;
  ~CDataTree();
  CDataTree(const CDataTree&) = delete;
  CDataTree& operator=(const CDataTree&) = delete;

  // Removes every record and value.
  void cleanUp();
  // Appends an empty child record; the tree owns it.
  CDataTree* AddChild();
  // Appends a variable, also when one of the name exists; answers its index.
  int AddValue(const CString& name, const CString& value);
  // The number as the format makes it (MSVC's printf rules, a dot as decimal point).
  int AddValue(const CString& name, double value, const wchar_t* format);

  // The last value written under the name; false, value unchanged, when there is none.
  bool GetValue(LPCTSTR name, CString& value) const;
  int GetValueCount() const noexcept { return static_cast<int>(m_Werte.size()); }
  // Every write in order, repeated names included.
  const std::vector<Value>& GetValues() const noexcept { return m_Werte; }
  int GetChildCount() const noexcept { return static_cast<int>(m_Kinder.size()); }
  // Null outside 0..count-1.
  CDataTree* GetChild(int index) const;

  // A deep copy, which lives on when this tree is emptied or destroyed.
  std::unique_ptr<CDataTree> Clone() const;

 private:
  std::vector<Value> m_Werte;
  std::vector<std::unique_ptr<CDataTree>> m_Kinder;
};
