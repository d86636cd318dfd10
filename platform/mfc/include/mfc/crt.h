// The MSVC C-runtime text functions the module calls, with MSVC's results on every
// locale: number parsing, case-blind comparison, safe copies, integer to text.
#pragma once

#include <cerrno>
#include <cstddef>

#include "win/types.h"

using errno_t = int;
#ifndef STRUNCATE
#define STRUNCATE 80
#endif

// Leading blanks, an optional sign, decimal digits; stops at the first other character.
// No digits give 0; overflow saturates at the type's limits. _wtol gives MSVC's 32-bit
// long range (LONG_MIN..LONG_MAX of Windows) although long is wider here.
int _wtoi(const wchar_t* text);
long _wtol(const wchar_t* text);
__int64 _wtoi64(const wchar_t* text);
// strtod's rules with '.' as decimal point in every locale; no number gives 0.0.
double _wtof(const wchar_t* text);

// Case-blind comparison with CString::CompareNoCase's fixed rule (ASCII and Latin-1);
// _stricmp folds ASCII only. A null text counts as empty.
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t count);
int _stricmp(const char* a, const char* b);

// In place, with the same rule; return text.
wchar_t* _wcsupr(wchar_t* text);
wchar_t* _wcslwr(wchar_t* text);

// A malloc'ed copy (release it with free); null for null.
wchar_t* _wcsdup(const wchar_t* text);

// 0 on success, else EINVAL (null or unterminated arguments) or ERANGE (no room); on an
// error dest is emptied whenever it has room for the terminator. wcsncpy_s with count
// _TRUNCATE copies what fits and returns STRUNCATE when it had to cut.
errno_t wcscpy_s(wchar_t* dest, std::size_t size, const wchar_t* src);
errno_t wcsncpy_s(wchar_t* dest, std::size_t size, const wchar_t* src, std::size_t count);
errno_t wcscat_s(wchar_t* dest, std::size_t size, const wchar_t* src);
template <std::size_t N>
errno_t wcscpy_s(wchar_t (&dest)[N], const wchar_t* src) {
  return wcscpy_s(static_cast<wchar_t*>(dest), N, src);
}
template <std::size_t N>
errno_t wcsncpy_s(wchar_t (&dest)[N], const wchar_t* src, std::size_t count) {
  return wcsncpy_s(static_cast<wchar_t*>(dest), N, src, count);
}
template <std::size_t N>
errno_t wcscat_s(wchar_t (&dest)[N], const wchar_t* src) {
  return wcscat_s(static_cast<wchar_t*>(dest), N, src);
}

// Radix 2..36, lower-case digits. Only radix 10 writes a minus sign; other radixes show a
// negative value as its unsigned 32-bit pattern, as MSVC (whose long is 32 bits) does;
// a long below the 32-bit range shows its 64-bit pattern. An invalid radix writes an
// empty text. buf needs room for 33 characters (65 for _ltow).
wchar_t* _itow(int value, wchar_t* buf, int radix);
wchar_t* _ltow(long value, wchar_t* buf, int radix);
