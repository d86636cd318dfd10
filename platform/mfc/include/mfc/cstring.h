// CString (wide) and CStringA (UTF-8 bytes) with MFC's semantics; both share one
// implementation template, kalm::mfc::detail::StringBase.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "mfc/text_arg.h"
#include "win/types.h"

namespace kalm::mfc {

// MFC reports a bad index or argument with AfxThrowInvalidArgException. The exception
// classes live elsewhere in this library and install their thrower here; without one
// the process stops with a message.
[[noreturn]] void ThrowInvalidArg();
void SetInvalidArgThrower(void (*thrower)());

// Where CString::LoadString gets its texts (the resource layer installs one).
using LoadStringHandler = bool (*)(UINT id, CString& out);

namespace detail {

// Everything CString and CStringA share. Derived is the string class itself, so the
// operations return it. A null text argument counts as an empty text.
template <class Derived, class Char>
class StringBase {
 public:
  using XCHAR = Char;
  using PXSTR = Char*;
  using PCXSTR = const Char*;
  using StdString = std::basic_string<Char>;

  int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const noexcept { return m_str.empty(); }
  void Empty() noexcept { m_str.clear(); }
  PCXSTR GetString() const noexcept { return m_str.c_str(); }
  operator PCXSTR() const noexcept { return m_str.c_str(); }

  // GetAt and operator[] accept the index GetLength() (the terminator), as MFC does;
  // SetAt does not. Other indexes throw through ThrowInvalidArg.
  Char GetAt(int index) const;
  Char operator[](int index) const { return GetAt(index); }
  void SetAt(int index, Char ch);
  void SetString(PCXSTR text);
  void SetString(PCXSTR text, int length);

  // Counts below 0 give an empty text; positions and counts past the end clamp.
  Derived Left(int count) const;
  Derived Mid(int first) const;
  Derived Mid(int first, int count) const;
  Derived Right(int count) const;

  // Index or -1. A start outside the text gives -1; an empty sub-text is found at start.
  int Find(Char ch, int start = 0) const noexcept;
  int Find(PCXSTR sub, int start = 0) const noexcept;
  int ReverseFind(Char ch) const noexcept;
  int FindOneOf(PCXSTR set) const noexcept;

  // Return the number of replacements/removals; an empty old text replaces nothing,
  // and replacing a character by itself counts 0 (as MFC).
  int Replace(Char oldCh, Char newCh);
  int Replace(PCXSTR oldText, PCXSTR newText);
  int Remove(Char ch);
  // Return the new length. An index past the end inserts at the end; below 0 at 0.
  int Insert(int index, Char ch);
  int Insert(int index, PCXSTR text);
  int Delete(int index, int count = 1);

  // No argument trims white space: space, \t, \r, \n, \v, \f.
  Derived& Trim();
  Derived& Trim(Char ch);
  Derived& Trim(PCXSTR set);
  Derived& TrimLeft();
  Derived& TrimLeft(Char ch);
  Derived& TrimLeft(PCXSTR set);
  Derived& TrimRight();
  Derived& TrimRight(Char ch);
  Derived& TrimRight(PCXSTR set);

  // Case mapping follows one fixed rule on every machine (see docs/text.md): CString maps
  // ASCII and Latin-1 letters, CStringA ASCII letters only.
  Derived& MakeUpper();
  Derived& MakeLower();
  Derived& MakeReverse();

  // <0, 0, >0. Compare is by code value; Collate uses the process locale (wcscoll/strcoll).
  int Compare(PCXSTR text) const noexcept;
  int CompareNoCase(PCXSTR text) const noexcept;
  int Collate(PCXSTR text) const;
  int CollateNoCase(PCXSTR text) const;

  // As MFC: skips leading delimiters and returns the next token, moving start past it;
  // at the end returns empty and sets start to -1. A start below 0 throws. With no
  // delimiters it returns the rest of the text and leaves start alone.
  Derived Tokenize(PCXSTR delimiters, int& start) const;
  Derived SpanIncluding(PCXSTR set) const;
  Derived SpanExcluding(PCXSTR set) const;

  // The buffer holds at least minLength characters plus a terminator; the text keeps its
  // content. ReleaseBuffer(-1) takes the length up to the first terminator.
  PXSTR GetBuffer();
  PXSTR GetBuffer(int minLength);
  PXSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength);

  void Append(PCXSTR text);
  void Append(PCXSTR text, int length);
  void Append(const Derived& text) { m_str.append(text.m_str); }
  void AppendChar(Char ch) { m_str.push_back(ch); }

  Derived& operator+=(const Derived& text) {
    m_str.append(text.m_str);
    return self();
  }
  Derived& operator+=(PCXSTR text) {
    Append(text);
    return self();
  }
  Derived& operator+=(Char ch) {
    m_str.push_back(ch);
    return self();
  }

  friend Derived operator+(const Derived& a, const Derived& b) { return Concat(a, b.m_str); }
  friend Derived operator+(const Derived& a, PCXSTR b) { return Concat(a, View(b)); }
  friend Derived operator+(PCXSTR a, const Derived& b) { return Concat(Derived(a), b.m_str); }
  friend Derived operator+(const Derived& a, Char b) { return Concat(a, std::basic_string_view<Char>(&b, 1)); }
  friend Derived operator+(Char a, const Derived& b) { return Concat(Derived(a), b.m_str); }

  friend bool operator==(const Derived& a, const Derived& b) noexcept { return a.m_str == b.m_str; }
  friend bool operator==(const Derived& a, PCXSTR b) noexcept { return a.m_str == View(b); }
  friend bool operator==(PCXSTR a, const Derived& b) noexcept { return b.m_str == View(a); }
  friend bool operator!=(const Derived& a, const Derived& b) noexcept { return !(a == b); }
  friend bool operator!=(const Derived& a, PCXSTR b) noexcept { return !(a == b); }
  friend bool operator!=(PCXSTR a, const Derived& b) noexcept { return !(a == b); }
  friend bool operator<(const Derived& a, const Derived& b) noexcept { return a.Compare(b) < 0; }
  friend bool operator<(const Derived& a, PCXSTR b) noexcept { return a.Compare(b) < 0; }
  friend bool operator<(PCXSTR a, const Derived& b) noexcept { return b.Compare(a) > 0; }
  friend bool operator>(const Derived& a, const Derived& b) noexcept { return a.Compare(b) > 0; }
  friend bool operator>(const Derived& a, PCXSTR b) noexcept { return a.Compare(b) > 0; }
  friend bool operator>(PCXSTR a, const Derived& b) noexcept { return b.Compare(a) < 0; }
  friend bool operator<=(const Derived& a, const Derived& b) noexcept { return a.Compare(b) <= 0; }
  friend bool operator<=(const Derived& a, PCXSTR b) noexcept { return a.Compare(b) <= 0; }
  friend bool operator<=(PCXSTR a, const Derived& b) noexcept { return b.Compare(a) >= 0; }
  friend bool operator>=(const Derived& a, const Derived& b) noexcept { return a.Compare(b) >= 0; }
  friend bool operator>=(const Derived& a, PCXSTR b) noexcept { return a.Compare(b) >= 0; }
  friend bool operator>=(PCXSTR a, const Derived& b) noexcept { return b.Compare(a) <= 0; }

 protected:
  StringBase() = default;
  explicit StringBase(StdString s) : m_str(std::move(s)) {}

  static std::basic_string_view<Char> View(PCXSTR text) noexcept {
    return text ? std::basic_string_view<Char>(text) : std::basic_string_view<Char>();
  }
  static Derived Concat(const Derived& a, std::basic_string_view<Char> b) {
    Derived r;
    r.m_str.reserve(a.m_str.size() + b.size());
    r.m_str.append(a.m_str);
    r.m_str.append(b);
    return r;
  }
  Derived& self() noexcept { return static_cast<Derived&>(*this); }

  StdString m_str;
};

}  // namespace detail
}  // namespace kalm::mfc

// Wide text; one wchar_t is one character (32-bit on Linux).
class CString : public kalm::mfc::detail::StringBase<CString, wchar_t> {
  using Base = kalm::mfc::detail::StringBase<CString, wchar_t>;
  friend Base;

 public:
  CString() = default;
  CString(const wchar_t* text) : Base(text ? std::wstring(text) : std::wstring()) {}
  CString(const wchar_t* text, int length);
  explicit CString(wchar_t ch, int repeat = 1) : Base(std::wstring(repeat > 0 ? repeat : 0, ch)) {}
  explicit CString(char ch, int repeat = 1);
  CString(const char* utf8);  // decoded as UTF-8, stray bytes as Windows-1252
  CString(const CStringA& text);
  explicit CString(std::wstring_view text) : Base(std::wstring(text)) {}
  explicit CString(std::wstring&& text) noexcept : Base(std::move(text)) {}  // takes the buffer over
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const wchar_t* text);
  CString& operator=(const char* utf8);
  CString& operator=(const CStringA& text);
  CString& operator=(std::wstring_view text);
  CString& operator=(wchar_t ch);
  CString& operator=(char ch);

  // MSVC printf rules; arguments are checked against their conversions (mfc/format.h).
  // A null format throws through ThrowInvalidArg, as MFC does.
  template <class... Args>
  void Format(const wchar_t* format, const Args&... args) {
    const kalm::fmt::Arg list[] = {kalm::fmt::Arg(args)..., kalm::fmt::Arg(0)};
    FormatArgs(format, list, sizeof...(Args));
  }
  // The format is the string resource id; an id that does not load throws.
  template <class... Args>
  void Format(UINT formatId, const Args&... args) {
    const kalm::fmt::Arg list[] = {kalm::fmt::Arg(args)..., kalm::fmt::Arg(0)};
    FormatArgs(formatId, list, sizeof...(Args));
  }
  template <class... Args>
  void AppendFormat(const wchar_t* format, const Args&... args) {
    const kalm::fmt::Arg list[] = {kalm::fmt::Arg(args)..., kalm::fmt::Arg(0)};
    AppendFormatArgs(format, list, sizeof...(Args));
  }
  void FormatArgs(const wchar_t* format, const kalm::fmt::Arg* args, std::size_t count);
  void FormatArgs(UINT formatId, const kalm::fmt::Arg* args, std::size_t count);
  void AppendFormatArgs(const wchar_t* format, const kalm::fmt::Arg* args, std::size_t count);

  // Through the handler set with AfxSetLoadStringHandler; FALSE (and empty) without one
  // or when the handler has no text for the id.
  BOOL LoadString(UINT id);

  std::string ToUtf8() const;
  static CString FromUtf8(std::string_view utf8);
  // UTF-16 code units: characters above U+FFFF as surrogate pairs. A surrogate value held
  // in the text, or a lone surrogate read, becomes U+FFFD.
  std::u16string ToUtf16() const;
  static CString FromUtf16(std::u16string_view utf16);
};

using CStringW = CString;

// Narrow text: UTF-8 bytes; lengths and indexes count bytes.
class CStringA : public kalm::mfc::detail::StringBase<CStringA, char> {
  using Base = kalm::mfc::detail::StringBase<CStringA, char>;
  friend Base;

 public:
  CStringA() = default;
  CStringA(const char* text) : Base(text ? std::string(text) : std::string()) {}
  CStringA(const char* text, int length);
  explicit CStringA(char ch, int repeat = 1) : Base(std::string(repeat > 0 ? repeat : 0, ch)) {}
  CStringA(const CString& text);  // UTF-8 encoded
  CStringA(const wchar_t* text);  // UTF-8 encoded
  explicit CStringA(std::string_view text) : Base(std::string(text)) {}
  CStringA(const CStringA&) = default;
  CStringA(CStringA&&) noexcept = default;

  CStringA& operator=(const CStringA&) = default;
  CStringA& operator=(CStringA&&) noexcept = default;
  CStringA& operator=(const char* text);
  CStringA& operator=(const CString& text);
  CStringA& operator=(const wchar_t* text);
  CStringA& operator=(std::string_view text);
  CStringA& operator=(char ch);

  // Narrow rules: %s and %c narrow, %S %ls %ws %C %lc wide (UTF-8 encoded).
  template <class... Args>
  void Format(const char* format, const Args&... args) {
    const kalm::fmt::Arg list[] = {kalm::fmt::Arg(args)..., kalm::fmt::Arg(0)};
    FormatArgs(format, list, sizeof...(Args));
  }
  template <class... Args>
  void AppendFormat(const char* format, const Args&... args) {
    const kalm::fmt::Arg list[] = {kalm::fmt::Arg(args)..., kalm::fmt::Arg(0)};
    AppendFormatArgs(format, list, sizeof...(Args));
  }
  void FormatArgs(const char* format, const kalm::fmt::Arg* args, std::size_t count);
  void AppendFormatArgs(const char* format, const kalm::fmt::Arg* args, std::size_t count);
};

// Installs the handler CString::LoadString asks; returns the previous one.
kalm::mfc::LoadStringHandler AfxSetLoadStringHandler(kalm::mfc::LoadStringHandler handler);

inline kalm::fmt::Arg::Arg(const CString& s) noexcept : typeName_("CString") {
  SetText(ArgKind::WideText, s.GetString(), static_cast<std::size_t>(s.GetLength()));
}
inline kalm::fmt::Arg::Arg(const CStringA& s) noexcept : typeName_("CStringA") {
  SetText(ArgKind::NarrowText, s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

template <>
struct std::hash<CString> {
  std::size_t operator()(const CString& s) const noexcept {
    return std::hash<std::wstring_view>()(std::wstring_view(s.GetString(), static_cast<std::size_t>(s.GetLength())));
  }
};
template <>
struct std::hash<CStringA> {
  std::size_t operator()(const CStringA& s) const noexcept {
    return std::hash<std::string_view>()(std::string_view(s.GetString(), static_cast<std::size_t>(s.GetLength())));
  }
};
