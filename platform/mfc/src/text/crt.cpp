// The MSVC C-runtime text shims: parsing, case-blind comparison, safe copies, _itow.
#include "mfc/crt.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <locale.h>

#include "text_internal.h"

namespace {

using kalm::mfc::text::Code;
using kalm::mfc::text::ToLower;
using kalm::mfc::text::ToUpper;

// Implements text functions of the MSVC runtime through a few shared helpers. The _wtoi family
// calls ParseInteger with the limits of its result, the case-blind comparisons call CompareFolded,
// and _itow and _ltow go through SignedToText to ToText. The _s functions measure before they
// write; on failure they leave dest as an empty string if it has room for one, except that
// _TRUNCATE keeps what fits.
bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Saturates at lo/hi, as MSVC's _wtoi family does on overflow.
long long ParseInteger(const wchar_t* s, long long lo, long long hi) {
  if (!s) return 0;
  while (IsBlank(*s)) ++s;
  bool negative = false;
  if (*s == L'+' || *s == L'-') negative = *s++ == L'-';
  // The magnitude of lo is built from lo + 1, because -lo itself overflows for the lowest long
  // long. For a 32-bit lo it is 2147483648.
  const unsigned long long limit =
      negative ? static_cast<unsigned long long>(-(lo + 1)) + 1 : static_cast<unsigned long long>(hi);
  unsigned long long mag = 0;
  bool over = false;
  for (; *s >= L'0' && *s <= L'9'; ++s) {
    const auto d = static_cast<unsigned long long>(*s - L'0');
    // Tested before multiplying, so mag cannot pass the limit. With limit 2147483647 and mag
    // 214748364, a digit 7 passes, as 2147483640 / 10 is 214748364, but an 8 does not.
    if (over || mag > (limit - d) / 10) {
      over = true;
      continue;
    }
    mag = mag * 10 + d;
  }
  if (over) return negative ? lo : hi;
  // The lowest value is returned directly, as its magnitude may not fit a positive long long.
  if (negative) return mag == static_cast<unsigned long long>(-(lo + 1)) + 1 ? lo : -static_cast<long long>(mag);
  return static_cast<long long>(mag);
}

template <class Char, class Fold>
int CompareFolded(const Char* a, const Char* b, std::size_t count, Fold fold) {
  // A null string compares as an empty one.
  const Char empty[1] = {Char()};
  if (!a) a = empty;
  if (!b) b = empty;
  for (std::size_t i = 0; i < count; ++i) {
    const auto x = Code(fold(a[i]));
    const auto y = Code(fold(b[i]));
    if (x != y) return x < y ? -1 : 1;
    // x equals y here, so zero means that both strings end. This is what stops the callers that
    // pass the largest count.
    if (x == 0) break;
  }
  return 0;
}

wchar_t* ToText(unsigned long long v, bool negative, wchar_t* buf, int radix) {
  // Room for the 64 binary digits of the largest value. Digits come out last first and are then
  // copied in reverse; the do loop makes 0 print as "0".
  wchar_t digits[65];
  int n = 0;
  do {
    digits[n++] = L"0123456789abcdefghijklmnopqrstuvwxyz"[v % static_cast<unsigned>(radix)];
    v /= static_cast<unsigned>(radix);
  } while (v);
  wchar_t* p = buf;
  if (negative) *p++ = L'-';
  while (n) *p++ = digits[--n];
  *p = L'\0';
  return buf;
}

wchar_t* SignedToText(long long value, wchar_t* buf, int radix) {
  if (!buf) return nullptr;
  if (radix < 2 || radix > 36) {
    buf[0] = L'\0';
    return buf;
  }
  if (radix == 10) {
    const bool negative = value < 0;
    // Unsigned subtraction gives the magnitude even of the lowest value, whose negation would
    // overflow.
    const auto mag = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return ToText(mag, negative, buf, radix);
  }
  // Outside radix 10 a negative number shows its bit pattern. One that fits 32 bits shows 32 of
  // them, so -1 in radix 16 is "ffffffff".
  if (value < 0 && value >= std::numeric_limits<std::int32_t>::min())
    return ToText(static_cast<std::uint32_t>(value), false, buf, radix);
  return ToText(static_cast<unsigned long long>(value), false, buf, radix);
}

}  // namespace

int _wtoi(const wchar_t* text) {
  return static_cast<int>(ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The limits are those of 32 bits, the size of long on Windows, even where long is wider.
long _wtol(const wchar_t* text) {
  return static_cast<long>(
      ParseInteger(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

__int64 _wtoi64(const wchar_t* text) {
  return ParseInteger(text, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
}

double _wtof(const wchar_t* text) {
  if (!text) return 0.0;
  // The "C" locale, whatever setlocale says: '.' is the decimal point.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return wcstod_l(text, nullptr, c);
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) {
  return CompareFolded(a, b, static_cast<std::size_t>(-1), [](wchar_t c) { return ToLower(c); });
}

int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count) {
  return CompareFolded(a, b, count, [](wchar_t c) { return ToLower(c); });
}

int _stricmp(const char* a, const char* b) {
  return CompareFolded(a, b, static_cast<std::size_t>(-1), [](char c) { return ToLower(c); });
}

wchar_t* _wcsupr(wchar_t* text) {
  for (wchar_t* p = text; p && *p; ++p) *p = ToUpper(*p);
  return text;
}

wchar_t* _wcslwr(wchar_t* text) {
  for (wchar_t* p = text; p && *p; ++p) *p = ToLower(*p);
  return text;
}

// The copy comes from malloc, so the caller releases it with free.
wchar_t* _wcsdup(const wchar_t* text) {
  if (!text) return nullptr;
  const std::size_t n = std::wcslen(text) + 1;
  auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (copy) std::wmemcpy(copy, text, n);
  return copy;
}

errno_t wcscpy_s(wchar_t* dest, std::size_t size, const wchar_t* src) {
  if (!dest || size == 0) return EINVAL;
  if (!src) {
    dest[0] = L'\0';
    return EINVAL;
  }
  const std::size_t n = std::wcslen(src);
  // Equality fails too, as the terminator needs a place: size 4 holds three characters.
  if (n >= size) {
    dest[0] = L'\0';
    return ERANGE;
  }
  std::wmemmove(dest, src, n + 1);
  return 0;
}

errno_t wcsncpy_s(wchar_t* dest, std::size_t size, const wchar_t* src, std::size_t count) {
  if (!dest || size == 0) return EINVAL;
  if (!src) {
    dest[0] = L'\0';
    return count == 0 ? 0 : EINVAL;
  }
  // wcsnlen reads no further than count, so src needs no terminator within it.
  const std::size_t n = count == _TRUNCATE ? std::wcslen(src) : wcsnlen(src, count);
  if (n >= size) {
    if (count != _TRUNCATE) {
      dest[0] = L'\0';
      return ERANGE;
    }
    // "abcdef" into size 4 leaves "abc" and returns STRUNCATE.
    std::wmemmove(dest, src, size - 1);
    dest[size - 1] = L'\0';
    return STRUNCATE;
  }
  std::wmemmove(dest, src, n);
  dest[n] = L'\0';
  return 0;
}

errno_t wcscat_s(wchar_t* dest, std::size_t size, const wchar_t* src) {
  if (!dest || size == 0) return EINVAL;
  // A result equal to size means dest has no terminator in its range, so there is no end to append
  // to.
  const std::size_t have = wcsnlen(dest, size);
  if (!src || have == size) {
    dest[0] = L'\0';
    return EINVAL;
  }
  const std::size_t n = std::wcslen(src);
  if (have + n >= size) {
    dest[0] = L'\0';
    return ERANGE;
  }
  std::wmemmove(dest + have, src, n + 1);
  return 0;
}

wchar_t* _itow(int value, wchar_t* buf, int radix) { return SignedToText(value, buf, radix); }

wchar_t* _ltow(long value, wchar_t* buf, int radix) { return SignedToText(value, buf, radix); }
