// printf-style formatting with the MSVC runtime's rules, type-checked and independent of
// the locale; the C-style entries (swprintf_s, _snwprintf, ...) the module calls.
//
// Rules beyond C's:
//  - wide format: %s %c wide, %S %C %hs %hc narrow, %ls %lc %ws %wc wide;
//    narrow format: %s %c narrow, %S %C %ls %lc %ws %wc wide. Narrow text is UTF-8.
//  - %I64d, %lld, %I, %z, %j, %t are 64-bit; %ld prints the argument as given; %hd and
//    %hhd truncate to short and char; without a length an integer prints at its own
//    width after the default promotions (a short -1 with %x gives ffffffff).
//  - doubles: '.' always, at least two exponent digits, "inf", "nan", "-nan(ind)" (a
//    negative quiet NaN), "nan(snan)"; %E %F %G upper-case them.
//  - %p: 16 upper-case hex digits. %s of a null pointer: "(null)".
//
// Markers, printed in place of a conversion (formatting goes on with the next one):
//    <SPEC:TYPE?>         the argument's type does not fit, e.g. "<%d:double?>",
//                         "<%s:CStringA?>"; the argument is consumed
//    <SPEC:missing?>      no argument left, e.g. "<%5.2f:missing?>"
//    <SPEC:unsupported?>  %n (never written, for security) and %a; consumes nothing
//    <SPEC:invalid?>      an unknown conversion character or a format ending inside a
//                         conversion; consumes nothing
// SPEC is the conversion as written. A '*' width or precision takes an int argument; when
// that argument does not fit, the marker names its type. Extra arguments are ignored.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mfc/cstring.h"

namespace kalm::fmt {

template <class... Args>
std::wstring FormatWide(const wchar_t* format, const Args&... args) {
  const Arg list[] = {Arg(args)..., Arg(0)};
  std::wstring out;
  detail::FormatAppend(out, format, list, sizeof...(Args));
  return out;
}

template <class... Args>
std::string FormatNarrow(const char* format, const Args&... args) {
  const Arg list[] = {Arg(args)..., Arg(0)};
  std::string out;
  detail::FormatAppend(out, format, list, sizeof...(Args));
  return out;
}

// The conversions of a format in order, each as written without flags, width and
// precision digits ("%-8.3f" gives "%f", "%*d" gives "%*d", "%I64u" stays). "%%" is not
// a conversion; a malformed one appears as written. A translated format may replace its
// source only when both give the same list.
std::vector<std::wstring> ConversionSignature(const wchar_t* format);
std::vector<std::string> ConversionSignature(const char* format);
bool SameConversions(const wchar_t* a, const wchar_t* b);

namespace detail {
int PrintS(wchar_t* buf, std::size_t size, const wchar_t* format, const Arg* args, std::size_t count);
int PrintS(char* buf, std::size_t size, const char* format, const Arg* args, std::size_t count);
int PrintN(wchar_t* buf, std::size_t count, const wchar_t* format, const Arg* args, std::size_t n);
int PrintN(char* buf, std::size_t count, const char* format, const Arg* args, std::size_t n);
int PrintNS(wchar_t* buf, std::size_t size, std::size_t count, const wchar_t* format, const Arg* args,
            std::size_t n);
int PrintLength(const wchar_t* format, const Arg* args, std::size_t count);
}  // namespace detail
}  // namespace kalm::fmt

// MSVC's C-style entries. On failure they return -1; the _s forms then leave an empty
// text in buf (when it has room for the terminator).

// Whole output plus terminator must fit in size; else buf is emptied and -1 returned.
template <class... Args>
int swprintf_s(wchar_t* buf, std::size_t size, const wchar_t* format, const Args&... args) {
  const kalm::fmt::Arg list[] = {kalm::fmt::Arg(args)..., kalm::fmt::Arg(0)};
  return kalm::fmt::detail::PrintS(buf, size, format, list, sizeof...(Args));
}
template <std::size_t N, class... Args>
int swprintf_s(wchar_t (&buf)[N], const wchar_t* format, const Args&... args) {
  return swprintf_s(static_cast<wchar_t*>(buf), N, format, args...);
}
template <class... Args>
int sprintf_s(char* buf, std::size_t size, const char* format, const Args&... args) {
  const kalm::fmt::Arg list[] = {kalm::fmt::Arg(args)..., kalm::fmt::Arg(0)};
  return kalm::fmt::detail::PrintS(buf, size, format, list, sizeof...(Args));
}
template <std::size_t N, class... Args>
int sprintf_s(char (&buf)[N], const char* format, const Args&... args) {
  return sprintf_s(static_cast<char*>(buf), N, format, args...);
}

// At most count characters. Shorter output gets a terminator and returns its length;
// output of exactly count characters gets none and returns count; longer output is cut
// to count characters, gets no terminator and returns -1.
template <class... Args>
int _snwprintf(wchar_t* buf, std::size_t count, const wchar_t* format, const Args&... args) {
  const kalm::fmt::Arg list[] = {kalm::fmt::Arg(args)..., kalm::fmt::Arg(0)};
  return kalm::fmt::detail::PrintN(buf, count, format, list, sizeof...(Args));
}
template <class... Args>
int _snprintf(char* buf, std::size_t count, const char* format, const Args&... args) {
  const kalm::fmt::Arg list[] = {kalm::fmt::Arg(args)..., kalm::fmt::Arg(0)};
  return kalm::fmt::detail::PrintN(buf, count, format, list, sizeof...(Args));
}

// At most count characters plus a terminator within size. With count _TRUNCATE the output
// is cut to what fits and -1 returned when cut. Otherwise output longer than count is cut
// to count (returns -1), and when count characters would not fit in size the buffer is
// emptied and -1 returned.
template <class... Args>
int _snwprintf_s(wchar_t* buf, std::size_t size, std::size_t count, const wchar_t* format,
                 const Args&... args) {
  const kalm::fmt::Arg list[] = {kalm::fmt::Arg(args)..., kalm::fmt::Arg(0)};
  return kalm::fmt::detail::PrintNS(buf, size, count, format, list, sizeof...(Args));
}
template <std::size_t N, class... Args>
int _snwprintf_s(wchar_t (&buf)[N], std::size_t count, const wchar_t* format, const Args&... args) {
  return _snwprintf_s(static_cast<wchar_t*>(buf), N, count, format, args...);
}

// The length the output would have, without the terminator.
template <class... Args>
int _scwprintf(const wchar_t* format, const Args&... args) {
  const kalm::fmt::Arg list[] = {kalm::fmt::Arg(args)..., kalm::fmt::Arg(0)};
  return kalm::fmt::detail::PrintLength(format, list, sizeof...(Args));
}
