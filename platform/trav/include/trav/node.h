// The node tree: CProNodeBase (name, ordered attributes, ordered children), its attributes
// CProNodeAttribut, and the sub-string lists of CProAttBase (docs/file-format.md).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mfc/cstring.h"

// Packs values into one attribute value and reads them back in the same order. The encoding
// keeps the count of values, so a missing value and an empty text differ; doubles read back
// bit for bit; texts carry any character.
class CProAttBase {
 public:
  CProAttBase() = default;
  explicit CProAttBase(const CString& value) : m_Value(value) {}
  virtual ~CProAttBase() = default;
  // A copy reads on from where the source stands, from its own copy of a copied value.
  CProAttBase(const CProAttBase& other);
  CProAttBase& operator=(const CProAttBase& other);

  const CString& GetValue() const noexcept { return m_Value; }
  void SetValue(const CString& value) { m_Value = value; }
  void SetValue(CString&& value) noexcept { m_Value = std::move(value); }

  // Writing: Reset starts an empty list, each setSubString appends one value, Flush stores
  // the list as this object's value (and starts a new empty list).
  void setSubStringReset();
  void setSubString(int value);
  void setSubString(long value);
  void setSubString(double value);
  void setSubString(const CString& text);
  void setSubStringFlush();

  // Reading: Reset starts on a value (copied); each getSubString takes the next value.
  // Answers true when the target was set. At the end of the list, or when the value does not
  // read as the target's type, the target stays unchanged (the value is still consumed).
  // A bool reads any integer (non-zero is true). The flag has no effect: every value reads
  // back exactly as written; it is taken so the callers' two forms compile alike.
  void getSubStringReset(const CString& value);
  // As getSubStringReset, but reads the caller's text in place: it must stay unchanged
  // while this object reads it (an attribute's value read by a reader on the stack).
  void getSubStringResetInPlace(const CString& value);
  void getSubStringResetInPlace(const wchar_t* value);  // null reads as an empty value
  bool getSubString(int& value, bool flag = true);
  bool getSubString(long& value, bool flag = true);
  bool getSubString(double& value, bool flag = true);
  bool getSubString(bool& value, bool flag = true);
  bool getSubString(CString& text, bool flag = true);

 protected:
  CString m_Value;

 private:
  bool NextItem(std::wstring_view& item, std::wstring& scratch);

  std::wstring m_write;
  std::wstring m_read;       // the copied value being read
  std::wstring_view m_text;  // what is read: m_read, or the caller's text in place
  std::size_t m_readPos = 0;
};

// One attribute of a node: a name and a value text. Names need not be unique in a node.
class CProNodeAttribut : public CProAttBase {
 public:
  CProNodeAttribut() = default;
  explicit CProNodeAttribut(const CString& name, const CString& value = CString())
      : CProAttBase(value), m_Name(name) {}
  // Takes the name over: a reader makes one per attribute.
  explicit CProNodeAttribut(CString&& name) noexcept : m_Name(std::move(name)) {}
  CProNodeAttribut(const CProNodeAttribut&) = default;
  CProNodeAttribut& operator=(const CProNodeAttribut&) = default;

  const CString& GetName() const noexcept { return m_Name; }
  void SetName(const CString& name) { m_Name = name; }

 private:
  CString m_Name;
};

// A node owns its attributes and the children still attached to it (plain owning pointers,
// as the module hands them over: AddChild(new CProNodeBase(...))). Whoever takes a pointer
// out with RemoveAttribut, RemoveChild or RemoveAll owns it from then on.
class CProNodeBase {
 public:
  explicit CProNodeBase(const CString& name = CString());
  // Deep copies: every attribute and child is copied.
  CProNodeBase(const CProNodeBase& other);
  CProNodeBase& operator=(const CProNodeBase& other);
  // Frees the attributes and the children still attached.
  virtual ~CProNodeBase();

  const CString& GetName() const noexcept { return m_Name; }
  void SetName(const CString& name) { m_Name = name; }

  // Attributes, in the order they were added.
  int GetAttributCount() const noexcept { return static_cast<int>(m_attributes.size()); }
  // Null for an index outside 0..count-1.
  CProNodeAttribut* GetAttribut(int index) const noexcept;
  // Appends and takes ownership; returns the attribute (null is ignored and returned).
  CProNodeAttribut* AddAttribut(CProNodeAttribut* attribute);
  // Detaches the attribute at index and hands it to the caller; null for a bad index.
  CProNodeAttribut* RemoveAttribut(int index);
  // The first attribute of that name after `after` (null: from the start), or null.
  CProNodeAttribut* findAttr(const CString& name, const CProNodeAttribut* after = nullptr) const;

  // Children, in the order they were added.
  int GetChildCount() const noexcept { return static_cast<int>(m_children.size()); }
  CProNodeBase* GetChild(int index) const noexcept;
  // Appends and takes ownership; returns the child. The child must not be attached
  // anywhere else (null and the node itself are refused and returned as null).
  CProNodeBase* AddChild(CProNodeBase* child);
  CProNodeBase* RemoveChild(int index);
  // Detaches every child without freeing it: the caller has taken them over.
  void RemoveAll() noexcept;
  // The first child of that name at or after index start, or null.
  CProNodeBase* findChild(const CString& name, int start = 0) const;

  // The node file (docs/file-format.md). Reading answers a new tree the caller owns, or
  // null with a message to the reporter (trav/nodefile.h); nothing half-read is returned.
  // Writing goes whole or not at all; false with a message leaves the old file as it was.
  // The flags are taken for the callers' forms and have no effect.
  static CProNodeBase* ReadFromFile(const CString& path, bool flag = false);
  bool WriteToFile(const CString& path, bool flag1 = false, bool flag2 = true) const;

 private:
  void FreeAll() noexcept;
  void CopyFrom(const CProNodeBase& other);

  CString m_Name;
  std::vector<CProNodeAttribut*> m_attributes;
  std::vector<CProNodeBase*> m_children;
};
