// Formatter arguments captured with their type, and the one engine behind every
// printf-style call (CString::Format, AppendFormat, swprintf_s, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

class CString;
class CStringA;

namespace kalm::fmt {

enum class ArgKind : std::uint8_t {
  Int,         // every integral type, bool, enums
  Float,       // float, double, long double (held as double, as MSVC's long double is)
  WideText,    // CString, wchar_t pointers and arrays
  NarrowText,  // CStringA, char pointers and arrays
  Pointer,     // any other object or function pointer, nullptr
};

namespace detail {
template <class>
inline constexpr bool kUnsupported = false;

template <class T>
constexpr bool IsNarrowChar =
    std::is_same_v<T, char> || std::is_same_v<T, signed char> || std::is_same_v<T, unsigned char>;

// The type named in a mismatch marker, e.g. "<%d:double?>".
template <class T>
constexpr const char* TypeName() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, bool>) return "bool";
  else if constexpr (std::is_same_v<U, char>) return "char";
  else if constexpr (std::is_same_v<U, signed char>) return "signed char";
  else if constexpr (std::is_same_v<U, unsigned char>) return "unsigned char";
  else if constexpr (std::is_same_v<U, wchar_t>) return "wchar_t";
  else if constexpr (std::is_same_v<U, char8_t>) return "char8_t";
  else if constexpr (std::is_same_v<U, char16_t>) return "char16_t";
  else if constexpr (std::is_same_v<U, char32_t>) return "char32_t";
  else if constexpr (std::is_same_v<U, short>) return "short";
  else if constexpr (std::is_same_v<U, unsigned short>) return "unsigned short";
  else if constexpr (std::is_same_v<U, int>) return "int";
  else if constexpr (std::is_same_v<U, unsigned int>) return "unsigned int";
  else if constexpr (std::is_same_v<U, long>) return "long";
  else if constexpr (std::is_same_v<U, unsigned long>) return "unsigned long";
  else if constexpr (std::is_same_v<U, long long>) return "long long";
  else if constexpr (std::is_same_v<U, unsigned long long>) return "unsigned long long";
  else if constexpr (std::is_enum_v<U>) return "enum";
  else if constexpr (std::is_same_v<U, float>) return "float";
  else if constexpr (std::is_same_v<U, double>) return "double";
  else if constexpr (std::is_same_v<U, long double>) return "long double";
  else if constexpr (std::is_same_v<U, std::nullptr_t>) return "nullptr";
  else if constexpr (std::is_array_v<U> || std::is_pointer_v<U>) {
    using E = std::remove_cv_t<std::remove_pointer_t<std::decay_t<U>>>;
    if constexpr (std::is_same_v<E, wchar_t>) return "wchar_t*";
    else if constexpr (std::is_same_v<E, char>) return "char*";
    else return "pointer";
  } else return "?";
}
}  // namespace detail

// One formatter argument: a tagged copy of a scalar or a view of a text. A text
// argument must outlive the format call, as it does in every call expression.
class Arg {
 public:
  struct TextRef {
    const void* ptr;
    std::size_t len;  // kUnknownLength: zero-terminated
  };
  static constexpr std::size_t kUnknownLength = static_cast<std::size_t>(-1);

  Arg(const CString& s) noexcept;   // defined in cstring.h
  Arg(const CStringA& s) noexcept;  // defined in cstring.h

  template <class T>
  Arg(const T& v) noexcept : typeName_(detail::TypeName<T>()) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_array_v<U>) {
      SetPointer(static_cast<const std::remove_extent_t<U>*>(v));
    } else if constexpr (std::is_enum_v<U>) {
      SetInt(static_cast<std::underlying_type_t<U>>(v));
    } else if constexpr (std::is_same_v<U, bool>) {
      SetInt(static_cast<int>(v));
    } else if constexpr (std::is_integral_v<U>) {
      SetInt(v);
      narrowChar_ = detail::IsNarrowChar<U>;
    } else if constexpr (std::is_floating_point_v<U>) {
      kind_ = ArgKind::Float;
      value_.real = static_cast<double>(v);
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
      kind_ = ArgKind::Pointer;
      value_.pointer = nullptr;
    } else if constexpr (std::is_pointer_v<U>) {
      SetPointer(v);
    } else {
      static_assert(detail::kUnsupported<T>, "this argument type cannot be formatted");
    }
  }

  ArgKind kind() const noexcept { return kind_; }
  const char* typeName() const noexcept { return typeName_; }
  // Integers: the value sign- or zero-extended to 64 bits, the width in bytes after the
  // default argument promotions (at least 4), and the signedness after promotion.
  std::uint64_t bits() const noexcept { return value_.bits; }
  unsigned width() const noexcept { return width_; }
  bool isSigned() const noexcept { return isSigned_; }
  bool narrowChar() const noexcept { return narrowChar_; }
  double real() const noexcept { return value_.real; }
  const void* pointer() const noexcept { return value_.pointer; }
  TextRef text() const noexcept { return value_.text; }

 private:
  template <class I>
  void SetInt(I v) noexcept {
    kind_ = ArgKind::Int;
    if constexpr (sizeof(I) < sizeof(int)) {
      isSigned_ = true;  // promoted to int
      width_ = sizeof(int);
    } else {
      isSigned_ = std::is_signed_v<I>;
      width_ = sizeof(I);
    }
    if constexpr (std::is_signed_v<I>)
      value_.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
    else
      value_.bits = static_cast<std::uint64_t>(v);
  }
  template <class P>
  void SetPointer(P* p) noexcept {
    using E = std::remove_cv_t<P>;
    if constexpr (std::is_same_v<E, wchar_t> || std::is_same_v<E, char>) {
      kind_ = std::is_same_v<E, wchar_t> ? ArgKind::WideText : ArgKind::NarrowText;
      value_.text = TextRef{p, kUnknownLength};
    } else if constexpr (std::is_function_v<E>) {
      kind_ = ArgKind::Pointer;
      value_.pointer = reinterpret_cast<const void*>(p);
    } else {
      kind_ = ArgKind::Pointer;
      value_.pointer = static_cast<const void*>(p);
    }
  }
  void SetText(ArgKind kind, const void* p, std::size_t len) noexcept {
    kind_ = kind;
    value_.text = TextRef{p, len};
  }

  ArgKind kind_ = ArgKind::Int;
  bool isSigned_ = false;
  bool narrowChar_ = false;
  std::uint8_t width_ = 0;
  const char* typeName_;
  union {
    std::uint64_t bits;
    double real;
    const void* pointer;
    TextRef text;
  } value_{};
};

namespace detail {

// The engine. Appends the formatted text to out.
void FormatAppend(std::wstring& out, const wchar_t* fmt, const Arg* args, std::size_t count);
void FormatAppend(std::string& out, const char* fmt, const Arg* args, std::size_t count);

// Writes at most cap characters to buf (no terminator) and returns the full length the
// output has, so callers apply their own truncation rule without a second pass.
std::size_t FormatTo(wchar_t* buf, std::size_t cap, const wchar_t* fmt, const Arg* args,
                     std::size_t count);
std::size_t FormatTo(char* buf, std::size_t cap, const char* fmt, const Arg* args,
                     std::size_t count);

}  // namespace detail
}  // namespace kalm::fmt
