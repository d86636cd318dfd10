// CString and CStringA: the shared operations of StringBase, conversions, LoadString.
#include "mfc/cstring.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "text_internal.h"
#include "win/utf8.h"

namespace kalm::mfc {
namespace {

// Implements the operations that CString and CStringA share, in the template StringBase over the
// standard string m_str, and then the conversions of the two classes. A CString holds a code point
// in a wchar_t and a CStringA holds UTF-8, so going from one to the other encodes or decodes.
// Slicing and editing clamp their positions, while GetAt, SetAt and Tokenize pass a bad index to
// ThrowInvalidArg, which does not return. Formatting and LoadString build their result apart and
// then swap or append it. The two hooks here are atomic, so they can be replaced while other
// threads read them.
std::atomic<void (*)()> g_invalidArgThrower{nullptr};
// Null until AfxSetLoadStringHandler installs one; until then LoadString returns FALSE.
std::atomic<LoadStringHandler> g_loadStringHandler{nullptr};

template <class Char>
constexpr bool IsSpace(Char c) noexcept {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// A view must not be built from a null pointer, so null becomes an empty view. This is how the
// methods that use it accept null as an empty string.
template <class Char>
std::basic_string_view<Char> ViewOf(const Char* text) noexcept {
  return text ? std::basic_string_view<Char>(text) : std::basic_string_view<Char>();
}

// Reads no further than max, so the text needs no terminator within that range.
template <class Char>
std::size_t Length(const Char* text, std::size_t max) noexcept {
  std::size_t n = 0;
  while (n < max && text[n] != Char()) ++n;
  return n;
}

int Collate(const wchar_t* a, const wchar_t* b) { return std::wcscoll(a, b); }
int Collate(const char* a, const char* b) { return std::strcoll(a, b); }

}  // namespace

// Callers go on to use the index or pointer they have just rejected, so this function must not
// return. The thrower is expected to leave by an exception; if it comes back, the process stops.
void ThrowInvalidArg() {
  if (auto thrower = g_invalidArgThrower.load()) thrower();
  // No thrower installed, or it returned: there is no way to go on safely.
  std::fputs("kalm: invalid argument, and no exception to report it; stopping\n", stderr);
  std::abort();
}

void SetInvalidArgThrower(void (*thrower)()) { g_invalidArgThrower.store(thrower); }

namespace detail {

// The index may equal the length and then reads the terminator: index 3 of "abc" gives 0. SetAt
// refuses that index, since the terminator must not be overwritten.
template <class D, class C>
C StringBase<D, C>::GetAt(int index) const {
  if (index < 0 || index > GetLength()) ThrowInvalidArg();
  return m_str.c_str()[index];
}

template <class D, class C>
void StringBase<D, C>::SetAt(int index, C ch) {
  if (index < 0 || index >= GetLength()) ThrowInvalidArg();
  m_str[static_cast<std::size_t>(index)] = ch;
}

template <class D, class C>
void StringBase<D, C>::SetString(PCXSTR text) {
  m_str.assign(ViewOf(text));
}

// Takes exactly length characters, embedded nulls included, so text must have that many. Append
// with a length differs: it stops at the first null.
template <class D, class C>
void StringBase<D, C>::SetString(PCXSTR text, int length) {
  if (!text || length <= 0) {
    m_str.clear();
    return;
  }
  m_str.assign(text, static_cast<std::size_t>(length));
}

template <class D, class C>
D StringBase<D, C>::Left(int count) const {
  return Mid(0, count);
}

template <class D, class C>
D StringBase<D, C>::Mid(int first) const {
  // A negative start counts as 0, which also keeps the subtraction from overflowing. A start past
  // the end gives a negative count, which the other Mid turns into 0.
  return Mid(first, GetLength() - std::max(first, 0));
}

template <class D, class C>
D StringBase<D, C>::Mid(int first, int count) const {
  const int len = GetLength();
  // The start is clamped first, so that len - first is not negative when it bounds the count.
  // Mid(4, 10) of "abcdef" becomes start 4, count 2, and gives "ef".
  first = std::clamp(first, 0, len);
  count = std::clamp(count, 0, len - first);
  D r;
  r.m_str.assign(m_str, static_cast<std::size_t>(first), static_cast<std::size_t>(count));
  return r;
}

template <class D, class C>
D StringBase<D, C>::Right(int count) const {
  const int len = GetLength();
  count = std::clamp(count, 0, len);
  return Mid(len - count, count);
}

template <class D, class C>
int StringBase<D, C>::Find(C ch, int start) const noexcept {
  if (start < 0 || start >= GetLength()) return -1;
  const auto pos = m_str.find(ch, static_cast<std::size_t>(start));
  return pos == StdString::npos ? -1 : static_cast<int>(pos);
}

// A start equal to the length is allowed here, unlike in the search for one character, so an empty
// sub is found at the end of the string.
template <class D, class C>
int StringBase<D, C>::Find(PCXSTR sub, int start) const noexcept {
  if (!sub || start < 0 || start > GetLength()) return -1;
  const auto pos = m_str.find(sub, static_cast<std::size_t>(start));
  return pos == StdString::npos ? -1 : static_cast<int>(pos);
}

template <class D, class C>
int StringBase<D, C>::ReverseFind(C ch) const noexcept {
  const auto pos = m_str.rfind(ch);
  return pos == StdString::npos ? -1 : static_cast<int>(pos);
}

template <class D, class C>
int StringBase<D, C>::FindOneOf(PCXSTR set) const noexcept {
  const auto chars = ViewOf(set);
  if (chars.empty()) return -1;
  const auto pos = m_str.find_first_of(chars);
  return pos == StdString::npos ? -1 : static_cast<int>(pos);
}

template <class D, class C>
int StringBase<D, C>::Replace(C oldCh, C newCh) {
  if (oldCh == newCh) return 0;
  int count = 0;
  for (auto& c : m_str) {
    if (c == oldCh) {
      c = newCh;
      ++count;
    }
  }
  return count;
}

// Searches the old text once from left to right, so inserted text is not matched again: replacing
// "aa" by "a" in "aaa" gives "aa" and a count of 1.
template <class D, class C>
int StringBase<D, C>::Replace(PCXSTR oldText, PCXSTR newText) {
  const auto from = ViewOf(oldText);
  const auto to = ViewOf(newText);
  if (from.empty()) return 0;
  std::size_t pos = m_str.find(from);
  if (pos == StdString::npos) return 0;
  int count = 0;
  StdString out;
  out.reserve(m_str.size());
  std::size_t done = 0;
  for (; pos != StdString::npos; pos = m_str.find(from, done)) {
    out.append(m_str, done, pos - done);
    out.append(to);
    done = pos + from.size();
    ++count;
  }
  out.append(m_str, done, StdString::npos);
  // m_str stays untouched until here, so oldText and newText may point into this very string.
  m_str.swap(out);
  return count;
}

template <class D, class C>
int StringBase<D, C>::Remove(C ch) {
  const auto old = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(old - m_str.size());
}

// An index below 0 inserts at the front and one past the end appends. The result is the new
// length.
template <class D, class C>
int StringBase<D, C>::Insert(int index, C ch) {
  index = std::clamp(index, 0, GetLength());
  m_str.insert(static_cast<std::size_t>(index), 1, ch);
  return GetLength();
}

template <class D, class C>
int StringBase<D, C>::Insert(int index, PCXSTR text) {
  index = std::clamp(index, 0, GetLength());
  m_str.insert(static_cast<std::size_t>(index), ViewOf(text));
  return GetLength();
}

// A negative index becomes 0 without shortening the count. Delete(4, 10) on "abcdef" removes the
// two characters that remain and returns 4.
template <class D, class C>
int StringBase<D, C>::Delete(int index, int count) {
  const int len = GetLength();
  index = std::max(index, 0);
  count = std::max(count, 0);
  if (index < len && count > 0) m_str.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(std::min(count, len - index)));
  return GetLength();
}

template <class D, class C>
D& StringBase<D, C>::Trim() {
  // With the right end cut first, TrimLeft has fewer characters to move.
  TrimRight();
  return TrimLeft();
}

template <class D, class C>
D& StringBase<D, C>::Trim(C ch) {
  TrimRight(ch);
  return TrimLeft(ch);
}

template <class D, class C>
D& StringBase<D, C>::Trim(PCXSTR set) {
  TrimRight(set);
  return TrimLeft(set);
}

template <class D, class C>
D& StringBase<D, C>::TrimLeft() {
  const auto it = std::find_if_not(m_str.begin(), m_str.end(), [](C c) { return IsSpace(c); });
  m_str.erase(m_str.begin(), it);
  return self();
}

template <class D, class C>
D& StringBase<D, C>::TrimLeft(C ch) {
  // When the string holds nothing but ch the search gives npos, the largest size, and min turns it
  // into the full length, so the string becomes empty.
  m_str.erase(0, std::min(m_str.find_first_not_of(ch), m_str.size()));
  return self();
}

template <class D, class C>
D& StringBase<D, C>::TrimLeft(PCXSTR set) {
  const auto chars = ViewOf(set);
  // A null or empty set trims nothing; without this test the search would not know it from a set
  // that fails to match.
  if (!chars.empty()) m_str.erase(0, std::min(m_str.find_first_not_of(chars), m_str.size()));
  return self();
}

template <class D, class C>
D& StringBase<D, C>::TrimRight() {
  const auto it = std::find_if_not(m_str.rbegin(), m_str.rend(), [](C c) { return IsSpace(c); });
  // base() of the reverse iterator points just past the last character to keep. For a string of
  // blanks it is the beginning, and everything goes.
  m_str.erase(it.base(), m_str.end());
  return self();
}

template <class D, class C>
D& StringBase<D, C>::TrimRight(C ch) {
  const auto pos = m_str.find_last_not_of(ch);
  // "ab--" trimmed of '-' finds 'b' at 1 and erases from 2. If no other character is found, the
  // erase starts at 0.
  m_str.erase(pos == StdString::npos ? 0 : pos + 1);
  return self();
}

template <class D, class C>
D& StringBase<D, C>::TrimRight(PCXSTR set) {
  const auto chars = ViewOf(set);
  if (chars.empty()) return self();
  const auto pos = m_str.find_last_not_of(chars);
  m_str.erase(pos == StdString::npos ? 0 : pos + 1);
  return self();
}

template <class D, class C>
D& StringBase<D, C>::MakeUpper() {
  for (auto& c : m_str) c = text::ToUpper(c);
  return self();
}

template <class D, class C>
D& StringBase<D, C>::MakeLower() {
  for (auto& c : m_str) c = text::ToLower(c);
  return self();
}

template <class D, class C>
D& StringBase<D, C>::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return self();
}

namespace {
// Compares by length, not up to a null, so embedded nulls in the first string take part. When one
// text begins the other, the shorter sorts first: "ab" before "abc".
template <class C, class Map>
int CompareBy(std::basic_string_view<C> a, std::basic_string_view<C> b, Map map) noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = text::Code(map(a[i]));
    const auto y = text::Code(map(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
}  // namespace

template <class D, class C>
int StringBase<D, C>::Compare(PCXSTR text) const noexcept {
  return CompareBy<C>(m_str, ViewOf(text), [](C c) { return c; });
}

template <class D, class C>
int StringBase<D, C>::CompareNoCase(PCXSTR text) const noexcept {
  return CompareBy<C>(m_str, ViewOf(text), [](C c) { return text::ToLower(c); });
}

// The order comes from the C library's current locale, so it can differ from that of Compare,
// which goes by character codes.
template <class D, class C>
int StringBase<D, C>::Collate(PCXSTR other) const {
  const C empty[1] = {C()};
  return kalm::mfc::Collate(m_str.c_str(), other ? other : empty);
}

template <class D, class C>
int StringBase<D, C>::CollateNoCase(PCXSTR other) const {
  // Both sides are folded in copies, so the string itself keeps its case.
  StdString a = m_str;
  StdString b(ViewOf(other));
  for (auto& c : a) c = text::ToLower(c);
  for (auto& c : b) c = text::ToLower(c);
  return kalm::mfc::Collate(a.c_str(), b.c_str());
}

// Skips leading delimiters, so empty tokens do not appear. With "a,,b" and ",", start 0 gives "a"
// and sets start to 2, the next call gives "b" and sets it to 5, and the one after returns an
// empty string with start -1. A caller must stop at -1, because passing it back is an invalid
// argument.
template <class D, class C>
D StringBase<D, C>::Tokenize(PCXSTR delimiters, int& start) const {
  if (start < 0) ThrowInvalidArg();
  const auto delims = ViewOf(delimiters);
  const int len = GetLength();
  if (delims.empty()) {
    if (start < len) return Mid(start);
  } else if (start < len) {
    const auto from = m_str.find_first_not_of(delims, static_cast<std::size_t>(start));
    if (from != StdString::npos) {
      auto to = m_str.find_first_of(delims, from);
      if (to == StdString::npos) to = m_str.size();
      start = static_cast<int>(to) + 1;
      return Mid(static_cast<int>(from), static_cast<int>(to - from));
    }
  }
  start = -1;
  return D();
}

// A null or empty set matches no character and gives an empty string; in SpanExcluding the same
// set stops nothing and gives the whole string.
template <class D, class C>
D StringBase<D, C>::SpanIncluding(PCXSTR set) const {
  const auto chars = ViewOf(set);
  if (chars.empty()) return D();
  return Left(static_cast<int>(std::min(m_str.find_first_not_of(chars), m_str.size())));
}

template <class D, class C>
D StringBase<D, C>::SpanExcluding(PCXSTR set) const {
  const auto chars = ViewOf(set);
  if (chars.empty()) return static_cast<const D&>(*this);
  return Left(static_cast<int>(std::min(m_str.find_first_of(chars), m_str.size())));
}

template <class D, class C>
typename StringBase<D, C>::PXSTR StringBase<D, C>::GetBuffer() {
  return m_str.data();
}

// Grows the length itself, not just the capacity, so GetLength reports minLength until
// ReleaseBuffer is called. After GetBuffer(10) and writing "hi" with its terminator,
// ReleaseBuffer(-1) sets the length to 2. The pointer is valid only until the string next changes.
template <class D, class C>
typename StringBase<D, C>::PXSTR StringBase<D, C>::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_str.resize(static_cast<std::size_t>(minLength), C());
  return m_str.data();
}

// Sets the exact length, so longer text is cut at once, new places are filled with nulls, and a
// negative length counts as 0.
template <class D, class C>
typename StringBase<D, C>::PXSTR StringBase<D, C>::GetBufferSetLength(int length) {
  m_str.resize(static_cast<std::size_t>(std::max(length, 0)), C());
  return m_str.data();
}

template <class D, class C>
void StringBase<D, C>::ReleaseBuffer(int newLength) {
  // The caller may have written anywhere in [0, size]; the terminator at size is ours.
  const std::size_t size = m_str.size();
  const std::size_t len =
      newLength < 0 ? Length(m_str.data(), size) : std::min(static_cast<std::size_t>(newLength), size);
  m_str.resize(len);
}

template <class D, class C>
void StringBase<D, C>::ReleaseBufferSetLength(int newLength) {
  // Raised to 0, because ReleaseBuffer would take a negative length as a request to measure.
  ReleaseBuffer(std::max(newLength, 0));
}

template <class D, class C>
void StringBase<D, C>::Append(PCXSTR text) {
  m_str.append(ViewOf(text));
}

template <class D, class C>
void StringBase<D, C>::Append(PCXSTR text, int length) {
  if (text && length > 0) m_str.append(text, Length(text, static_cast<std::size_t>(length)));
}

// The template bodies live in this source file, so these two lines create the code that other
// sources link to. Another character type would need its own line.
template class StringBase<CString, wchar_t>;
template class StringBase<CStringA, char>;

}  // namespace detail
}  // namespace kalm::mfc

namespace {

// A lone ASCII byte stays the same character; a higher one is no complete UTF-8 sequence and
// becomes what Utf8ToWide makes of a stray byte.
std::wstring DecodeByte(char ch) { return kalm::win::Utf8ToWide(std::string_view(&ch, 1)); }

}  // namespace

CString::CString(const wchar_t* text, int length) {
  if (text && length > 0) m_str.assign(text, static_cast<std::size_t>(length));
}

// The byte is decoded once and its first character repeated; a count of 0 or less leaves the
// string empty.
CString::CString(char ch, int repeat) {
  if (repeat > 0) m_str.assign(static_cast<std::size_t>(repeat), DecodeByte(ch)[0]);
}

CString::CString(const char* utf8) {
  if (utf8) m_str = kalm::win::Utf8ToWide(utf8);
}

CString::CString(const CStringA& text) : Base(kalm::win::Utf8ToWide(std::string_view(text.GetString(), static_cast<std::size_t>(text.GetLength())))) {}

CString& CString::operator=(const wchar_t* text) {
  SetString(text);
  return *this;
}

CString& CString::operator=(const char* utf8) {
  m_str = utf8 ? kalm::win::Utf8ToWide(utf8) : std::wstring();
  return *this;
}

CString& CString::operator=(const CStringA& text) {
  m_str = kalm::win::Utf8ToWide(std::string_view(text.GetString(), static_cast<std::size_t>(text.GetLength())));
  return *this;
}

CString& CString::operator=(std::wstring_view text) {
  m_str.assign(text);
  return *this;
}

CString& CString::operator=(wchar_t ch) {
  m_str.assign(1, ch);
  return *this;
}

CString& CString::operator=(char ch) {
  m_str = DecodeByte(ch);
  return *this;
}

void CString::FormatArgs(const wchar_t* format, const kalm::fmt::Arg* args, std::size_t count) {
  if (!format) kalm::mfc::ThrowInvalidArg();
  // Into a fresh string: an argument may be this very string.
  std::wstring out;
  kalm::fmt::detail::FormatAppend(out, format, args, count);
  m_str.swap(out);
}

void CString::FormatArgs(UINT formatId, const kalm::fmt::Arg* args, std::size_t count) {
  CString format;
  // The format goes into a local string, so this one is still unchanged when an unknown id is
  // reported as an invalid argument.
  if (!format.LoadString(formatId)) kalm::mfc::ThrowInvalidArg();
  FormatArgs(format.GetString(), args, count);
}

void CString::AppendFormatArgs(const wchar_t* format, const kalm::fmt::Arg* args, std::size_t count) {
  if (!format) kalm::mfc::ThrowInvalidArg();
  // Formatted apart and then appended, as an argument may point into m_str, whose memory can move
  // while it grows.
  std::wstring out;
  kalm::fmt::detail::FormatAppend(out, format, args, count);
  m_str.append(out);
}

// The handler writes to a local string, so on failure its partial text is dropped and this string
// is left empty, not at its old value.
BOOL CString::LoadString(UINT id) {
  CString text;
  const auto handler = kalm::mfc::g_loadStringHandler.load();
  if (!handler || !handler(id, text)) {
    Empty();
    return FALSE;
  }
  m_str.swap(text.m_str);
  return TRUE;
}

// Returns the handler that was installed before, so the caller can put it back.
kalm::mfc::LoadStringHandler AfxSetLoadStringHandler(kalm::mfc::LoadStringHandler handler) {
  return kalm::mfc::g_loadStringHandler.exchange(handler);
}

std::string CString::ToUtf8() const { return kalm::win::WideToUtf8(m_str); }

CString CString::FromUtf8(std::string_view utf8) { return CString(std::wstring_view(kalm::win::Utf8ToWide(utf8))); }

std::u16string CString::ToUtf16() const {
  std::u16string out;
  out.reserve(m_str.size());
  for (wchar_t wc : m_str) {
    auto cp = static_cast<char32_t>(wc);
    // Surrogate values and those above 0x10FFFF are no characters and become U+FFFD, which keeps
    // the output well formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      // Characters from 0x10000 up take two units. For 0x1F600 the rest is 0xF600: its upper bits,
      // 0x3D, give 0xD83D and its low ten bits, 0x200, give 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
  }
  return out;
}

CString CString::FromUtf16(std::u16string_view utf16) {
  CString r;
  r.m_str.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    // A high surrogate is joined only with a low one right after it, and the bounds test comes
    // before that unit is read. 0xD83D and 0xDE00 give 0x1F600 again.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      r.m_str.push_back(static_cast<wchar_t>(cp));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // A surrogate without its partner is replaced by itself, and the unit after it is then read
      // on its own.
      r.m_str.push_back(static_cast<wchar_t>(0xFFFD));
    } else {
      r.m_str.push_back(static_cast<wchar_t>(u));
    }
  }
  return r;
}

CStringA::CStringA(const char* text, int length) {
  if (text && length > 0) m_str.assign(text, static_cast<std::size_t>(length));
}

// The length is now counted in UTF-8 bytes and may be greater than that of the CString: "é" is one
// wchar_t but two bytes.
CStringA::CStringA(const CString& text) : Base(text.ToUtf8()) {}

CStringA::CStringA(const wchar_t* text) {
  if (text) m_str = kalm::win::WideToUtf8(text);
}

CStringA& CStringA::operator=(const char* text) {
  SetString(text);
  return *this;
}

CStringA& CStringA::operator=(const CString& text) {
  m_str = text.ToUtf8();
  return *this;
}

// Null gives an empty string, as it does in the constructor from wide text.
CStringA& CStringA::operator=(const wchar_t* text) {
  m_str = text ? kalm::win::WideToUtf8(text) : std::string();
  return *this;
}

CStringA& CStringA::operator=(std::string_view text) {
  m_str.assign(text);
  return *this;
}

CStringA& CStringA::operator=(char ch) {
  m_str.assign(1, ch);
  return *this;
}

void CStringA::FormatArgs(const char* format, const kalm::fmt::Arg* args, std::size_t count) {
  if (!format) kalm::mfc::ThrowInvalidArg();
  // A separate result lets the format or an argument be this string's own text, which stays in
  // place until the swap.
  std::string out;
  kalm::fmt::detail::FormatAppend(out, format, args, count);
  m_str.swap(out);
}

void CStringA::AppendFormatArgs(const char* format, const kalm::fmt::Arg* args, std::size_t count) {
  if (!format) kalm::mfc::ThrowInvalidArg();
  std::string out;
  kalm::fmt::detail::FormatAppend(out, format, args, count);
  m_str.append(out);
}
