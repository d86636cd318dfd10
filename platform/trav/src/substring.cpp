// The sub-string list of an attribute value: each value followed by ';', with '\' and ';'
// inside a value written as "\\" and "\;" (docs/file-format.md).
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "trav/node.h"

namespace {

constexpr wchar_t kEnd = L';';
constexpr wchar_t kEscape = L'\\';
// Longer than any number we write (a double's shortest form is at most 24 characters);
// a longer item is not a number.
constexpr std::size_t kMaxNumberChars = 64;

const std::uint64_t kQuietNaN = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
const std::uint64_t kNegQuietNaN = kQuietNaN | (std::uint64_t{1} << 63);

// Room for the values still to come: one or two allocations hold most attribute values. A
// larger first block wastes memory on short values, which makes the heap grow and shrink
// again (page faults) when a whole project's nodes are built and freed.
void Platz(std::wstring& out, std::size_t mehr) {
  constexpr std::size_t kErsteGroesse = 32;
  if (out.capacity() - out.size() < mehr) out.reserve(std::max(out.size() + mehr, kErsteGroesse));
}

void AppendItem(std::wstring& out, std::wstring_view item) {
  Platz(out, item.size() + 1);
  const wchar_t* p = item.data();
  const wchar_t* const end = p + item.size();
  while (p != end) {
    const wchar_t* run = p;
    while (p != end && *p != kEscape && *p != kEnd) ++p;
    out.append(run, static_cast<std::size_t>(p - run));
    if (p == end) break;
    out.push_back(kEscape);
    out.push_back(*p++);
  }
  out.push_back(kEnd);
}

void AppendAscii(std::wstring& out, const char* first, const char* last) {
  wchar_t wide[kMaxNumberChars + 1];
  std::size_t n = 0;
  for (const char* p = first; p != last && n < kMaxNumberChars; ++p) wide[n++] = static_cast<wchar_t>(*p);
  wide[n++] = kEnd;
  Platz(out, n);
  out.append(wide, n);
}

constexpr double kZehnerpotenzen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The shortest form of 0 and of magnitudes from 0.1 to below 10^4 with at most four
// decimals, without the general conversion: when the digits m over 10^k give the value back
// (one correctly rounded division, as reading the text does), the smallest such k gives
// the shortest digits, and in that range the plain form is shorter than the exponent form
// ("90", "4.5", "0.7"). Anything else (and -0) goes the general way.
bool KurzeDezimalform(double value, char* buf, char*& end) {
  constexpr int kMaxStellen = 4;
  if (value == 0.0 && !std::signbit(value)) {
    *buf = '0';
    end = buf + 1;
    return true;
  }
  const double betrag = std::fabs(value);
  if (!(betrag >= 0.1 && betrag < 1e4)) return false;
  for (int k = 0; k <= kMaxStellen; ++k) {
    const double m = std::round(betrag * kZehnerpotenzen[k]);
    if (m / kZehnerpotenzen[k] != betrag) continue;
    const auto ziffern = static_cast<std::int64_t>(m);
    std::int64_t teiler = 1;
    for (int i = 0; i < k; ++i) teiler *= 10;
    char* p = buf;
    if (value < 0) *p++ = '-';
    p = std::to_chars(p, p + 8, ziffern / teiler).ptr;
    if (k > 0) {
      *p++ = '.';
      std::int64_t rest = ziffern % teiler;
      for (int i = k - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
      }
      p += k;
    }
    end = p;
    return true;
  }
  return false;
}

// The item as ASCII, or false when it holds anything else or is too long to be a number.
bool ToAscii(std::wstring_view item, char* buf, std::size_t& length) {
  if (item.empty() || item.size() > kMaxNumberChars) return false;
  for (std::size_t i = 0; i < item.size(); ++i) {
    if (item[i] <= 0 || item[i] > 0x7e) return false;
    buf[i] = static_cast<char>(item[i]);
  }
  length = item.size();
  return true;
}

template <class Int>
bool ParseInt(std::wstring_view item, Int& value) {
  char buf[kMaxNumberChars];
  std::size_t length = 0;
  if (!ToAscii(item, buf, length)) return false;
  Int parsed{};
  const auto [end, ec] = std::from_chars(buf, buf + length, parsed, 10);
  if (ec != std::errc() || end != buf + length) return false;
  value = parsed;
  return true;
}

// "nan" and "-nan" are the quiet NaNs; any other NaN is "nan(0x<16 hex digits>)" with its
// sign and payload, so every bit pattern comes back.
bool ParseNaN(const char* text, std::size_t length, double& value) {
  const std::string_view s(text, length);
  if (s == "nan") {
    value = std::bit_cast<double>(kQuietNaN);
    return true;
  }
  if (s == "-nan") {
    value = std::bit_cast<double>(kNegQuietNaN);
    return true;
  }
  constexpr std::string_view prefix = "nan(0x";
  if (s.size() != prefix.size() + 17 || !s.starts_with(prefix) || s.back() != ')') return false;
  std::uint64_t bits = 0;
  const char* first = text + prefix.size();
  const auto [end, ec] = std::from_chars(first, first + 16, bits, 16);
  if (ec != std::errc() || end != first + 16) return false;
  const double d = std::bit_cast<double>(bits);
  if (d == d) return false;  // not a NaN: such a value is written as a number
  value = d;
  return true;
}

// Plain decimals of up to 15 digits ("-12", "4.5"): the digits and the power of ten are both
// exact doubles, so one correctly rounded division gives the value the text stands for
// ("-0" is -0). Other forms go the general way.
bool ParseKurzeDezimalform(std::wstring_view item, double& value) {
  constexpr std::size_t kMaxStellen = 15;
  const bool negativ = !item.empty() && item.front() == L'-';
  if (negativ) item.remove_prefix(1);
  std::int64_t ziffern = 0;
  std::size_t stellen = 0;
  std::size_t nachkomma = 0;
  bool punkt = false;
  for (wchar_t c : item) {
    if (c == L'.' && !punkt && stellen > 0) {
      punkt = true;
      continue;
    }
    if (c < L'0' || c > L'9' || ++stellen > kMaxStellen) return false;
    ziffern = ziffern * 10 + (c - L'0');
    if (punkt) ++nachkomma;
  }
  if (stellen == 0 || (punkt && nachkomma == 0)) return false;
  const double d = static_cast<double>(ziffern) / kZehnerpotenzen[nachkomma];
  value = negativ ? -d : d;
  return true;
}

bool ParseDouble(std::wstring_view item, double& value) {
  if (ParseKurzeDezimalform(item, value)) return true;
  char buf[kMaxNumberChars];
  std::size_t length = 0;
  if (!ToAscii(item, buf, length)) return false;
  if (buf[0] == 'n' || (length > 1 && buf[0] == '-' && buf[1] == 'n')) return ParseNaN(buf, length, value);
  double parsed = 0.0;
  const auto [end, ec] = std::from_chars(buf, buf + length, parsed, std::chars_format::general);
  if (ec != std::errc() || end != buf + length || parsed != parsed) return false;
  value = parsed;
  return true;
}

// A value's text without its escapes: "\\" and "\;" stand for '\' and ';', a '\' before
// any other character stays as it is.
void OhneEscapes(std::wstring_view roh, std::wstring& item) {
  item.clear();
  item.reserve(roh.size());
  for (std::size_t i = 0; i < roh.size(); ++i) {
    if (roh[i] == kEscape && i + 1 < roh.size() && (roh[i + 1] == kEscape || roh[i + 1] == kEnd)) ++i;
    item.push_back(roh[i]);
  }
}

}  // namespace

void CProAttBase::setSubStringReset() { m_write.clear(); }

void CProAttBase::setSubString(int value) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  AppendAscii(m_write, buf, res.ptr);
}

void CProAttBase::setSubString(long value) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  AppendAscii(m_write, buf, res.ptr);
}

void CProAttBase::setSubString(double value) {
  char buf[40];
  char* end = buf;
  if (value != value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const std::string_view text = bits == kQuietNaN ? "nan" : bits == kNegQuietNaN ? "-nan" : "";
    if (!text.empty()) {
      end = buf + text.copy(buf, sizeof buf);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      end = buf + std::string_view("nan(0x").copy(buf, sizeof buf);
      for (int shift = 60; shift >= 0; shift -= 4) *end++ = kHex[(bits >> shift) & 0xf];
      *end++ = ')';
    }
  } else if (!KurzeDezimalform(value, buf, end)) {
    // Shortest form that reads back to the same bits: "-0", "5e-324", "1e+308", "inf".
    end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  }
  AppendAscii(m_write, buf, end);
}

void CProAttBase::setSubString(const CString& text) {
  AppendItem(m_write, std::wstring_view(text.GetString(), static_cast<std::size_t>(text.GetLength())));
}

void CProAttBase::setSubStringFlush() {
  m_Value = CString(std::move(m_write));
  m_write.clear();
}

CProAttBase::CProAttBase(const CProAttBase& other)
    : m_Value(other.m_Value), m_write(other.m_write), m_read(other.m_read), m_readPos(other.m_readPos) {
  m_text = other.m_text.data() == other.m_read.data() ? std::wstring_view(m_read) : other.m_text;
}

CProAttBase& CProAttBase::operator=(const CProAttBase& other) {
  if (this == &other) return *this;
  m_Value = other.m_Value;
  m_write = other.m_write;
  m_read = other.m_read;
  m_readPos = other.m_readPos;
  m_text = other.m_text.data() == other.m_read.data() ? std::wstring_view(m_read) : other.m_text;
  return *this;
}

void CProAttBase::getSubStringReset(const CString& value) {
  m_read.assign(value.GetString(), static_cast<std::size_t>(value.GetLength()));
  m_text = m_read;
  m_readPos = 0;
}

void CProAttBase::getSubStringResetInPlace(const CString& value) {
  m_text = std::wstring_view(value.GetString(), static_cast<std::size_t>(value.GetLength()));
  m_readPos = 0;
}

void CProAttBase::getSubStringResetInPlace(const wchar_t* value) {
  m_text = value != nullptr ? std::wstring_view(value) : std::wstring_view();
  m_readPos = 0;
}

// The next value, unescaped: a view into the text being read, or into scratch where the
// value held escapes. A last value without its ';' still counts, so hand-edited values read
// as meant.
bool CProAttBase::NextItem(std::wstring_view& item, std::wstring& scratch) {
  if (m_readPos >= m_text.size()) return false;
  const wchar_t* const first = m_text.data() + m_readPos;
  const wchar_t* const end = m_text.data() + m_text.size();
  const wchar_t* p = first;
  bool escapes = false;
  for (;;) {
    while (p != end && *p != kEnd && *p != kEscape) ++p;
    if (p == end || *p == kEnd) break;
    if (p + 1 != end && (p[1] == kEscape || p[1] == kEnd)) {
      escapes = true;
      ++p;
    }
    ++p;
  }
  item = std::wstring_view(first, static_cast<std::size_t>(p - first));
  m_readPos = static_cast<std::size_t>(p - m_text.data()) + (p != end ? 1 : 0);  // past the ';'
  if (escapes) {
    OhneEscapes(item, scratch);
    item = scratch;
  }
  return true;
}

bool CProAttBase::getSubString(int& value, bool) {
  std::wstring scratch;
  std::wstring_view item;
  return NextItem(item, scratch) && ParseInt(item, value);
}

bool CProAttBase::getSubString(long& value, bool) {
  std::wstring scratch;
  std::wstring_view item;
  return NextItem(item, scratch) && ParseInt(item, value);
}

bool CProAttBase::getSubString(double& value, bool) {
  std::wstring scratch;
  std::wstring_view item;
  return NextItem(item, scratch) && ParseDouble(item, value);
}

bool CProAttBase::getSubString(bool& value, bool) {
  long number = 0;
  if (!getSubString(number)) return false;
  value = number != 0;
  return true;
}

bool CProAttBase::getSubString(CString& text, bool) {
  std::wstring scratch;
  std::wstring_view item;
  if (!NextItem(item, scratch)) return false;
  text = item;
  return true;
}
