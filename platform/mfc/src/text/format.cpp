// The printf engine with the MSVC runtime's rules: one pass over the format, arguments
// checked by type, numbers through std::to_chars (no locale).
#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>

#include "mfc/format.h"
#include "win/utf8.h"

namespace kalm::fmt {
namespace {

// Widths and precisions beyond this are refused as invalid, so a bad format (a
// translated one, say) cannot make a call allocate gigabytes.
constexpr long long kMaxWidth = 65535;

// Output: either appended to a string (grown as needed) or into a fixed buffer that
// drops what does not fit and counts it, so the caller knows the full length.
template <class Char>
class Writer {
 public:
  // Fixed-buffer mode leaves str_ null, so Room refuses to grow. No terminator is written here. A
  // null buf with cap 0 is usable: p_ equals end_ from the start and everything is only counted.
  Writer(Char* buf, std::size_t cap) : begin_(buf), p_(buf), end_(buf + cap) {}
  // Append mode keeps the existing text in front of base_ and enlarges the string at once. Until
  // the destructor trims it, the string carries an unused tail, so it must not be read while the
  // Writer lives.
  Writer(std::basic_string<Char>& s, std::size_t hint) : str_(&s), base_(s.size()) {
    s.resize(base_ + hint);
    Repoint(0);
  }
  // A copy would trim the same string a second time, from pointers that may be stale.
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  // Cuts the spare room down to what was written. FormatAppend has no other finishing step, so its
  // result is right only once the Writer is gone.
  ~Writer() {
    if (str_) str_->resize(base_ + static_cast<std::size_t>(p_ - begin_));
  }

  // The length the whole output would have had: 10 characters into a buffer of 4 give 4 written +
  // 6 dropped = 10.
  std::size_t Total() const noexcept { return static_cast<std::size_t>(p_ - begin_) + dropped_; }

  void Put(Char c) {
    if (p_ == end_ && !Room(1)) {
      ++dropped_;
      return;
    }
    *p_++ = c;
  }
  // Converts unit by unit without decoding, which lets plain ASCII such as digits and markers go
  // into wide output. Text in another encoding must be converted before it gets here.
  template <class In>
  void Put(const In* s, std::size_t n) {
    // Room may move the string's storage, so p_ and end_ are read again afterwards. In fixed mode
    // the part that fits still fills the buffer to end_, so later output is dropped too and the
    // buffer holds an unbroken prefix of the result.
    if (static_cast<std::size_t>(end_ - p_) < n && !Room(n)) {
      const std::size_t fit = static_cast<std::size_t>(end_ - p_);
      dropped_ += n - fit;
      n = fit;
    }
    for (std::size_t i = 0; i < n; ++i) p_[i] = static_cast<Char>(s[i]);
    p_ += n;
  }
  void Fill(Char c, std::size_t n) {
    if (static_cast<std::size_t>(end_ - p_) < n && !Room(n)) {
      const std::size_t fit = static_cast<std::size_t>(end_ - p_);
      dropped_ += n - fit;
      n = fit;
    }
    std::fill_n(p_, n, c);
    p_ += n;
  }

 private:
  // Makes room for n more characters; false in fixed-buffer mode.
  bool Room(std::size_t n) {
    if (!str_) return false;
    const std::size_t used = static_cast<std::size_t>(p_ - begin_);
    // Grows to at least double the need, so many small writes don't reallocate each time. With
    // used 10 and n 5 it takes max(30, 79) = 79 characters; with 100 and 20, max(240, 184) = 240.
    str_->resize(base_ + std::max(2 * (used + n), used + n + 64));
    Repoint(used);
    return true;
  }
  // Rebuilds all three pointers from an offset, since resize may have moved the characters. Needed
  // after each resize during writing.
  void Repoint(std::size_t used) {
    begin_ = str_->data() + base_;
    p_ = begin_ + used;
    end_ = str_->data() + str_->size();
  }

  std::basic_string<Char>* str_ = nullptr;
  std::size_t base_ = 0;
  Char* begin_ = nullptr;
  Char* p_ = nullptr;
  Char* end_ = nullptr;
  // Stays 0 in append mode, where Room succeeds or throws.
  std::size_t dropped_ = 0;
};

// Integer turns this into a byte width and WantsWide into a text width; the float and pointer
// conversions ignore it.
enum class Len : std::uint8_t { None, hh, h, l, ll, L, w, I, I32, I64, z, j, t };

template <class Char>
struct Spec {
  const Char* begin = nullptr;  // the conversion as written, '%' to conversion character
  const Char* end = nullptr;
  bool left = false, plus = false, space = false, alt = false, zero = false;
  bool widthStar = false, precStar = false;
  // 0 means no padding, the same as no width given. A '*' argument replaces it in Convert.
  long long width = 0;
  long long precision = -1;  // -1: none
  Len len = Len::None;
  // The length modifier as written, empty if there is none; Signature copies it into its token.
  const Char* lenBegin = nullptr;
  const Char* lenEnd = nullptr;
  Char conv = 0;  // 0: the format ended inside the conversion
  // Set for literal digits only; Convert checks the values that come from '*'.
  bool tooWide = false;
};

template <class Char>
constexpr bool IsDigit(Char c) {
  return c >= '0' && c <= '9';
}

// Parses the conversion whose '%' is at percent; returns the position after it.
template <class Char>
const Char* ParseSpec(const Char* percent, Spec<Char>& s) {
  // The format must be null-terminated. The parser steps only over characters it has recognised,
  // so it cannot run past the terminator.
  const Char* f = percent + 1;
  s.begin = percent;
  // Flags may come in any order and repeat. A leading '0' is taken here, so "%08d" gives zero =
  // true and width 8.
  for (;; ++f) {
    if (*f == '-') s.left = true;
    else if (*f == '+') s.plus = true;
    else if (*f == ' ') s.space = true;
    else if (*f == '#') s.alt = true;
    else if (*f == '0') s.zero = true;
    else break;
  }
  if (*f == '*') {
    s.widthStar = true;
    ++f;
  } else {
    // Clamping at each digit keeps a long run from overflowing, while the loop still consumes all
    // of it so that the error marker shows the complete conversion.
    for (; IsDigit(*f); ++f) {
      s.width = s.width * 10 + (*f - '0');
      if (s.width > kMaxWidth) s.tooWide = true, s.width = kMaxWidth;
    }
  }
  if (*f == '.') {
    ++f;
    // A lone '.' means precision 0, which differs from -1: "%.f" prints no decimals, "%f" prints
    // six.
    s.precision = 0;
    if (*f == '*') {
      s.precStar = true;
      ++f;
    } else {
      for (; IsDigit(*f); ++f) {
        s.precision = s.precision * 10 + (*f - '0');
        if (s.precision > kMaxWidth) s.tooWide = true, s.precision = kMaxWidth;
      }
    }
  }
  s.lenBegin = f;
  switch (*f) {
    case 'h':
      ++f;
      s.len = Len::h;
      if (*f == 'h') ++f, s.len = Len::hh;
      break;
    case 'l':
      ++f;
      s.len = Len::l;
      if (*f == 'l') ++f, s.len = Len::ll;
      break;
    case 'L': ++f, s.len = Len::L; break;
    case 'w': ++f, s.len = Len::w; break;
    case 'z': ++f, s.len = Len::z; break;
    case 'j': ++f, s.len = Len::j; break;
    case 't': ++f, s.len = Len::t; break;
    case 'I':
      ++f;
      s.len = Len::I;
      if (f[0] == '6' && f[1] == '4') f += 2, s.len = Len::I64;
      else if (f[0] == '3' && f[1] == '2') f += 2, s.len = Len::I32;
      break;
    default: break;
  }
  s.lenEnd = f;
  s.conv = *f;
  // At the end of the format conv is 0 and f stays on the terminator, so the loops in Run and
  // Signature stop there.
  if (*f) ++f;
  s.end = f;
  return f;
}

// Unsupported and Invalid both print a marker and take no argument, but Signature reduces an
// unsupported conversion to a normal token and keeps an invalid one verbatim.
enum class Conv : std::uint8_t { Signed, Unsigned, Char, Text, Pointer, Float, Unsupported, Invalid };

template <class Char>
Conv Classify(Char c) {
  switch (c) {
    case 'd': case 'i': return Conv::Signed;
    case 'u': case 'o': case 'x': case 'X': return Conv::Unsigned;
    case 'c': case 'C': return Conv::Char;
    case 's': case 'S': return Conv::Text;
    case 'p': return Conv::Pointer;
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': return Conv::Float;
    case 'n': case 'a': case 'A': return Conv::Unsupported;
    default: return Conv::Invalid;
  }
}

// Whether %s/%c of this spec wants wide text, by MSVC's rule: h narrow, l and w wide,
// otherwise the lower-case letter matches the format's width and the upper-case the other.
template <class Char>
bool WantsWide(const Spec<Char>& s) {
  if (s.len == Len::h) return false;
  if (s.len == Len::l || s.len == Len::w) return true;
  const bool lower = s.conv == 's' || s.conv == 'c';
  constexpr bool wideFormat = std::is_same_v<Char, wchar_t>;
  // "%S" is narrow in a wide format (false == true) and wide in a narrow one (false == false).
  return lower == wideFormat;
}

// Formats one string: Run finds the conversions, Convert fetches and checks their arguments, and
// the typed methods build a body that Emit pads. The argument array is borrowed, and an Engine
// serves one Run because next_ is not reset.
template <class Char>
class Engine {
 public:
  Engine(Writer<Char>& w, const Arg* args, std::size_t count) : w_(w), args_(args), count_(count) {}

  void Run(const Char* f) {
    while (*f) {
      const Char* lit = f;
      while (*f && *f != '%') ++f;
      if (f != lit) w_.Put(lit, static_cast<std::size_t>(f - lit));
      if (!*f) break;
      // Only an adjacent "%%" is a literal percent. "%5%" goes through ParseSpec and prints
      // "<%5%:invalid?>".
      if (f[1] == '%') {
        w_.Put(Char('%'));
        f += 2;
        continue;
      }
      Spec<Char> s;
      f = ParseSpec(f, s);
      Convert(s);
    }
  }

 private:
  // Puts the error into the output and lets formatting go on: "%d" without an argument prints
  // "<%d:missing?>".
  void Marker(const Spec<Char>& s, const char* reason) {
    w_.Put(Char('<'));
    w_.Put(s.begin, static_cast<std::size_t>(s.end - s.begin));
    w_.Put(Char(':'));
    w_.Put(reason, std::strlen(reason));
    w_.Put(Char('?'));
    w_.Put(Char('>'));
  }

  // The next argument, or null (after printing the marker) when none is left.
  const Arg* Next(const Spec<Char>& s) {
    // Once the arguments run out, each further conversion that needs one prints its own marker.
    // Surplus arguments are ignored.
    if (next_ >= count_) {
      Marker(s, "missing");
      return nullptr;
    }
    return &args_[next_++];
  }

  // Arguments are taken in the order width, precision, value. Changing that order would shift what
  // later conversions receive.
  void Convert(Spec<Char>& s) {
    const Conv kind = s.conv ? Classify(s.conv) : Conv::Invalid;
    if (kind == Conv::Invalid || s.tooWide) return Marker(s, "invalid");
    if (kind == Conv::Unsupported) return Marker(s, "unsupported");
    // A '*' takes an int; a misfit still uses up the arguments the conversion names.
    const char* misfit = nullptr;
    if (s.widthStar) {
      const Arg* a = Next(s);
      if (!a) return;
      if (a->kind() != ArgKind::Int) {
        misfit = a->typeName();
      } else {
        // Widening to long long before the negation keeps the smallest int from overflowing; it
        // becomes 2147483648 and is refused. A width of -8 means left-justified in 8.
        long long v = static_cast<std::int32_t>(a->bits());
        if (v < 0) s.left = true, v = -v;
        if (v > kMaxWidth) misfit = "invalid";
        s.width = v;
      }
    }
    if (s.precStar) {
      const Arg* a = Next(s);
      if (!a) return;
      if (a->kind() != ArgKind::Int) {
        if (!misfit) misfit = a->typeName();
      } else {
        const long long v = static_cast<std::int32_t>(a->bits());
        // The first misfit is the one reported, so an earlier bad width is not overwritten.
        if (v > kMaxWidth && !misfit) misfit = "invalid";
        // A negative '*' precision counts as none given.
        s.precision = v < 0 ? -1 : v;
      }
    }
    // Fetched before the misfit is reported, so with "%*d %s" and a text in place of the width,
    // "%s" still gets the third argument.
    const Arg* a = Next(s);
    if (!a) return;
    if (misfit) return Marker(s, misfit);
    // Integers, characters and floats accept one argument kind, checked here. Text and Pointer
    // accept several and do their own checks.
    switch (kind) {
      case Conv::Signed:
      case Conv::Unsigned:
        if (a->kind() != ArgKind::Int) return Marker(s, a->typeName());
        return Integer(s, *a, kind == Conv::Signed);
      case Conv::Char:
        if (a->kind() != ArgKind::Int) return Marker(s, a->typeName());
        return Character(s, *a);
      case Conv::Text: return Text(s, *a);
      case Conv::Pointer: return Pointer(s, *a);
      case Conv::Float:
        if (a->kind() != ArgKind::Float) return Marker(s, a->typeName());
        return Floating(s, a->real());
      default: return;
    }
  }

  // Pads to the width: spaces before (right-justified), '0' after the prefix (the '0'
  // flag, for every conversion as MSVC does, except integers with a precision), or
  // spaces after (left-justified).
  template <class Body>
  void Emit(const Spec<Char>& s, bool zeroPad, const char* prefix, std::size_t prefixLen, std::size_t zeros,
            const Body* body, std::size_t bodyLen) {
    // For "%+8.3d" of 5 the prefix is "+", zeros 2 and the body "5": len 4, pad 4, giving "
    // +005". Lengths count output units, so bytes in narrow output.
    const std::size_t len = prefixLen + zeros + bodyLen;
    // Compared before subtracting, because the unsigned difference would wrap for a body longer
    // than the width.
    const std::size_t pad = static_cast<std::size_t>(s.width) > len ? static_cast<std::size_t>(s.width) - len : 0;
    // '-' overrides '0', since zeros after a number would change its value.
    const bool zeroFill = zeroPad && !s.left;
    if (!s.left && !zeroFill) w_.Fill(Char(' '), pad);
    w_.Put(prefix, prefixLen);
    // Padding zeros go after the sign: "%06d" of -42 gives "-00042".
    if (zeroFill) w_.Fill(Char('0'), pad);
    w_.Fill(Char('0'), zeros);
    w_.Put(body, bodyLen);
    if (s.left) w_.Fill(Char(' '), pad);
  }

  void Integer(const Spec<Char>& s, const Arg& a, bool isSigned) {
    // The argument's own size is the default. l, w and L leave it alone, so only the modifiers in
    // the switch can narrow or widen the value.
    unsigned width = a.width();
    switch (s.len) {
      case Len::hh: width = 1; break;
      case Len::h: width = 2; break;
      case Len::I32: width = 4; break;
      case Len::ll: case Len::I64: case Len::I: case Len::z: case Len::j: case Len::t: width = 8; break;
      default: break;
    }
    // Width 8 is handled apart because shifting a 64-bit value by 64 is undefined.
    const std::uint64_t mask = width >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * width)) - 1;
    std::uint64_t v = a.bits() & mask;
    bool negative = false;
    // The sign is taken at the chosen width: "%hd" of 65535 has bit 15 set, and (~v & 0xFFFF) + 1
    // = 1 gives "-1", while "%hu" prints 65535.
    if (isSigned && (v >> (8 * width - 1)) & 1) {
      negative = true;
      // Unsigned arithmetic also covers the smallest value: 0x80 in one byte becomes 0x7F + 1 =
      // 128, printed as "-128".
      v = ((~v) & mask) + 1;
    }
    // Two places are enough: a sign occurs only with signed conversions, "0x" only with the
    // unsigned hex ones.
    char prefix[2];
    std::size_t prefixLen = 0;
    if (negative) prefix[prefixLen++] = '-';
    else if (isSigned && s.plus) prefix[prefixLen++] = '+';
    else if (isSigned && s.space) prefix[prefixLen++] = ' ';

    // Filled from the back. The longest case, 64 bits in octal, takes 22 digits. The value 0
    // produces no digits at all, which the precision code below depends on.
    char digits[24];
    char* const end = digits + sizeof digits;
    char* p = end;
    const char conv = static_cast<char>(s.conv);
    if (conv == 'x' || conv == 'X') {
      const char* hex = conv == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
      for (std::uint64_t x = v; x; x >>= 4) *--p = hex[x & 15];
      // Zero gets no "0x", even with '#'.
      if (s.alt && v) prefix[prefixLen++] = '0', prefix[prefixLen++] = conv;
    } else if (conv == 'o') {
      for (std::uint64_t x = v; x; x >>= 3) *--p = static_cast<char>('0' + (x & 7));
    } else {
      for (std::uint64_t x = v; x; x /= 10) *--p = static_cast<char>('0' + x % 10);
    }
    std::size_t n = static_cast<std::size_t>(end - p);
    std::size_t zeros = 0;
    // Precision is the least number of digits: "%.3d" of 7 has n = 1 and zeros = 2, giving "007".
    // With "%.0d" the value 0 prints nothing.
    if (s.precision >= 0) {
      if (static_cast<std::size_t>(s.precision) > n) zeros = static_cast<std::size_t>(s.precision) - n;
    } else if (n == 0) {
      zeros = 1;  // the value 0 with the default precision 1
    }
    // '#' makes octal start with '0' without doubling one already there: 8 has digits "10" and
    // becomes "010", while "%#.3o" has its zero from the precision. The n == 0 test comes first
    // because p then points past the digits.
    if (conv == 'o' && s.alt && zeros == 0 && (n == 0 || *p != '0')) zeros = 1;
    Emit(s, s.zero && s.precision < 0, prefix, prefixLen, zeros, p, n);
  }

  void Character(const Spec<Char>& s, const Arg& a) {
    const bool wide = WantsWide(s);
    const auto byte = static_cast<char>(a.bits() & 0xFF);
    if constexpr (std::is_same_v<Char, wchar_t>) {
      wchar_t c;
      // A narrow char argument holds a byte, not a wide code, so it is decoded even when the
      // conversion asks for a wide character.
      if (!wide || a.narrowChar()) c = win::Utf8ToWide(std::string_view(&byte, 1))[0];
      else c = static_cast<wchar_t>(a.bits());
      // The length is passed as 1, so a null character is written and counted like any other.
      Emit(s, s.zero, "", 0, 0, &c, 1);
    } else {
      if (!wide) return Emit(s, s.zero, "", 0, 0, &byte, 1);
      wchar_t c = static_cast<wchar_t>(a.bits());
      if (a.narrowChar()) c = win::Utf8ToWide(std::string_view(&byte, 1))[0];
      // One wide character may become several bytes, and the width counts bytes: U+00E9 under
      // "%4C" gets two spaces and two bytes.
      const std::string utf8 = win::WideToUtf8(std::wstring_view(&c, 1));
      Emit(s, s.zero, "", 0, 0, utf8.data(), utf8.size());
    }
  }

  template <class In>
  static std::size_t TextLength(const In* p, std::size_t len, long long limit) {
    // A known length is taken as it is, so embedded nulls survive. Otherwise the scan tests the
    // limit before reading, so "%.3s" can print an unterminated array of three characters.
    if (len != Arg::kUnknownLength) return len;
    std::size_t n = 0;
    const std::size_t max = limit < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(limit);
    while (n < max && p[n]) ++n;
    return n;
  }

  void Text(const Spec<Char>& s, const Arg& a) {
    const bool wide = WantsWide(s);
    const bool isNull = (a.kind() == ArgKind::Pointer && a.pointer() == nullptr) ||
                        ((a.kind() == ArgKind::WideText || a.kind() == ArgKind::NarrowText) && !a.text().ptr);
    // A null text pointer prints "(null)" only if its type fits the conversion; one of the other
    // width gets the type marker below. The precision applies here too: "%.3s" prints "(nu".
    if (isNull && (a.kind() == ArgKind::Pointer || (a.kind() == ArgKind::WideText) == wide)) {
      static constexpr char kNull[] = "(null)";
      return Emit(s, s.zero, "", 0, 0, kNull, Cut(sizeof kNull - 1, s.precision));
    }
    if (a.kind() != (wide ? ArgKind::WideText : ArgKind::NarrowText)) return Marker(s, a.typeName());
    constexpr bool sameWidth = std::is_same_v<Char, wchar_t>;
    if (wide == sameWidth) {
      // Same width as the output: straight copy; the precision bounds the scan too.
      const auto* p = static_cast<const Char*>(a.text().ptr);
      const std::size_t n = TextLength(p, a.text().len, s.precision);
      return Emit(s, s.zero, "", 0, 0, p, Cut(n, s.precision));
    }
    if constexpr (std::is_same_v<Char, wchar_t>) {
      const auto* p = static_cast<const char*>(a.text().ptr);
      // The precision counts converted characters, not source bytes, so it cannot bound the scan.
      // Text of the other width without a known length must therefore be terminated even when a
      // precision is given.
      const std::wstring text = win::Utf8ToWide(std::string_view(p, TextLength(p, a.text().len, -1)));
      Emit(s, s.zero, "", 0, 0, text.data(), Cut(text.size(), s.precision));
    } else {
      const auto* p = static_cast<const wchar_t*>(a.text().ptr);
      const std::string text = win::WideToUtf8(std::wstring_view(p, TextLength(p, a.text().len, -1)));
      // The precision counts bytes. For U+00E9 (C3 A9) with precision 1, n starts at 1, text[1] is
      // a continuation byte, and n drops to 0, so nothing is printed.
      std::size_t n = Cut(text.size(), s.precision);
      // Never cut inside a UTF-8 sequence.
      while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
      Emit(s, s.zero, "", 0, 0, text.data(), n);
    }
  }

  static std::size_t Cut(std::size_t n, long long precision) {
    return precision >= 0 ? std::min(n, static_cast<std::size_t>(precision)) : n;
  }

  // Takes plain pointers and text pointers without a known length. Precision, '#' and length
  // modifiers have no effect.
  void Pointer(const Spec<Char>& s, const Arg& a) {
    const void* ptr = nullptr;
    if (a.kind() == ArgKind::Pointer) {
      ptr = a.pointer();
    } else if ((a.kind() == ArgKind::WideText || a.kind() == ArgKind::NarrowText) &&
               a.text().len == Arg::kUnknownLength) {
      ptr = a.text().ptr;  // a text pointer, not a CString
    } else {
      return Marker(s, a.typeName());
    }
    // Always 16 upper-case digits with no "0x"; a null pointer prints sixteen zeros.
    char digits[16];
    auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(ptr));
    for (int i = 15; i >= 0; --i, v >>= 4) digits[i] = "0123456789ABCDEF"[v & 15];
    Emit(s, s.zero, "", 0, 0, digits, sizeof digits);
  }

  void Floating(const Spec<Char>& s, double v) {
    const char conv = static_cast<char>(s.conv);
    const bool upper = conv == 'E' || conv == 'F' || conv == 'G';
    char prefix[1];
    std::size_t prefixLen = 0;
    // signbit, unlike v < 0, also catches -0.0 and NaNs with the sign bit set.
    if (std::signbit(v)) prefix[prefixLen++] = '-';
    else if (s.plus) prefix[prefixLen++] = '+';
    else if (s.space) prefix[prefixLen++] = ' ';

    if (!std::isfinite(v)) {
      const char* text = "inf";
      if (std::isnan(v)) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        // Bit 51 is the top fraction bit of an IEEE double and marks a quiet NaN. A quiet NaN with
        // the sign set prints as "-nan(ind)", the minus coming from the prefix.
        const bool quiet = (bits >> 51) & 1;
        text = !quiet ? "nan(snan)" : std::signbit(v) ? "nan(ind)" : "nan";
      }
      char buf[16];
      std::size_t n = std::strlen(text);
      for (std::size_t i = 0; i < n; ++i) buf[i] = upper ? static_cast<char>(std::toupper(text[i])) : text[i];
      return Emit(s, s.zero, prefix, prefixLen, 0, buf, n);
    }

    // The sign is already in the prefix, so that Emit can put padding zeros between it and the
    // digits.
    const double mag = std::fabs(v);
    const int precision = s.precision < 0 ? 6 : static_cast<int>(s.precision);
    // Fixed notation of the largest double has 309 integer digits.
    const std::size_t need = static_cast<std::size_t>(precision) + 330;
    // Precisions up to 182 fit the stack buffer (182 + 330 = 512); larger ones use the heap
    // string, which must live until Emit has copied the digits.
    char stack[512];
    std::string heap;
    char* buf = stack;
    if (need > sizeof stack) {
      heap.resize(need);
      buf = heap.data();
    }
    char* const last = buf + need - 2;  // room to add a '.'
    char* end = buf;
    if (conv == 'f' || conv == 'F') {
      end = std::to_chars(buf, last, mag, std::chars_format::fixed, precision).ptr;
      if (s.alt && precision == 0) *end++ = '.';
    } else if (conv == 'e' || conv == 'E') {
      end = std::to_chars(buf, last, mag, std::chars_format::scientific, precision).ptr;
      if (s.alt && precision == 0) end = InsertPoint(buf, end);
    } else {
      // For %g a precision of 0 counts as 1, since at least one significant digit is needed.
      end = General(buf, last, mag, precision == 0 ? 1 : precision, s.alt);
    }
    // The exponent's 'e' is the only letter a finite number can contain here.
    if (upper) {
      for (char* p = buf; p != end; ++p)
        if (*p == 'e') *p = 'E';
    }
    Emit(s, s.zero, prefix, prefixLen, 0, buf, static_cast<std::size_t>(end - buf));
  }

  // "1e+02" to "1.e+02".
  static char* InsertPoint(char* buf, char* end) {
    // The ranges overlap, hence memmove. The text grows by one character, which the space kept
    // behind last covers.
    std::memmove(buf + 2, buf + 1, static_cast<std::size_t>(end - buf - 1));
    buf[1] = '.';
    return end + 1;
  }

  // %g: P significant digits; fixed when -4 <= X < P for the decimal exponent X after
  // rounding, else scientific; trailing zeros removed unless '#'.
  static char* General(char* buf, char* last, double mag, int P, bool alt) {
    // The general format picks the notation and drops trailing zeros by itself. '#' must keep
    // those zeros, so the rest makes the choice by hand.
    if (!alt) return std::to_chars(buf, last, mag, std::chars_format::general, P).ptr;
    // Scientific output comes first because rounding can raise the exponent: 9.99 with P = 2 gives
    // "1.0e+01", so X is 1, not 0, and the fixed form is "10.".
    char* end = std::to_chars(buf, last, mag, std::chars_format::scientific, P - 1).ptr;
    const char* e = std::find(buf, end, 'e');
    int X = 0;
    // from_chars accepts a '-' but not a '+', so the plus is skipped.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, X);
    if (X >= -4 && X < P) {
      // P - 1 - X decimals leave P significant digits: 0.5 with P = 6 has X = -1, so 6 decimals,
      // "0.500000".
      end = std::to_chars(buf, last, mag, std::chars_format::fixed, P - 1 - X).ptr;
      if (std::find(buf, end, '.') == end) *end++ = '.';
      return end;
    }
    if (P == 1) end = InsertPoint(buf, end);
    return end;
  }

  Writer<Char>& w_;
  const Arg* args_;
  std::size_t count_;
  // Index of the next unused argument, shared by widths, precisions and values; it only moves
  // forward.
  std::size_t next_ = 0;
};

// Lists what each conversion takes, in order, so formats can be compared without formatting. Flags
// and literal widths or precisions are left out because they use no argument: "%-8.2f" becomes
// "%f". The comparison is by spelling, so "%d" and "%i" differ.
template <class Char>
std::vector<std::basic_string<Char>> Signature(const Char* f) {
  std::vector<std::basic_string<Char>> out;
  if (!f) return out;
  while (*f) {
    if (*f != '%') {
      ++f;
      continue;
    }
    if (f[1] == '%') {
      f += 2;
      continue;
    }
    Spec<Char> s;
    f = ParseSpec(f, s);
    std::basic_string<Char> token;
    // Invalid or unfinished conversions are kept as written, flags and digits included, so they
    // match only an identical one.
    if (!s.conv || Classify(s.conv) == Conv::Invalid) {
      token.assign(s.begin, s.end);
    } else {
      token.push_back('%');
      // Stars stay in the token because each takes an argument of its own.
      if (s.widthStar) token.push_back('*');
      if (s.precStar) token.append({Char('.'), Char('*')});
      token.append(s.lenBegin, s.lenEnd);
      token.push_back(s.conv);
    }
    out.push_back(std::move(token));
  }
  return out;
}

// Only a starting size; the Writer grows if the arguments need more.
template <class Char>
std::size_t FormatLengthHint(const Char* f) {
  return std::char_traits<Char>::length(f) + 64;
}

}  // namespace

namespace detail {

// Appends to out, and leaves it unchanged for a null format. Neither fmt nor a text argument may
// point into out, because the Writer resizes it before the format is read.
void FormatAppend(std::wstring& out, const wchar_t* fmt, const Arg* args, std::size_t count) {
  if (!fmt) return;
  Writer<wchar_t> w(out, FormatLengthHint(fmt));
  Engine<wchar_t>(w, args, count).Run(fmt);
}

void FormatAppend(std::string& out, const char* fmt, const Arg* args, std::size_t count) {
  if (!fmt) return;
  Writer<char> w(out, FormatLengthHint(fmt));
  Engine<char>(w, args, count).Run(fmt);
}

// Returns the full length, which may exceed cap, and writes no terminator; the caller compares the
// two and terminates the buffer.
std::size_t FormatTo(wchar_t* buf, std::size_t cap, const wchar_t* fmt, const Arg* args, std::size_t count) {
  if (!fmt) return 0;
  Writer<wchar_t> w(buf, cap);
  Engine<wchar_t>(w, args, count).Run(fmt);
  return w.Total();
}

std::size_t FormatTo(char* buf, std::size_t cap, const char* fmt, const Arg* args, std::size_t count) {
  if (!fmt) return 0;
  Writer<char> w(buf, cap);
  Engine<char>(w, args, count).Run(fmt);
  return w.Total();
}

}  // namespace detail

// A null format gives an empty list, like one without conversions.
std::vector<std::wstring> ConversionSignature(const wchar_t* format) { return Signature(format); }
std::vector<std::string> ConversionSignature(const char* format) { return Signature(format); }
// Order matters: two formats with the same conversions in a different order are not the same.
bool SameConversions(const wchar_t* a, const wchar_t* b) { return Signature(a) == Signature(b); }

}  // namespace kalm::fmt
