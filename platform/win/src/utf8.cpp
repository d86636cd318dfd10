// UTF-8 encoding and decoding with the Windows-1252 fallback for stray bytes.
#include "win/utf8.h"

#include <array>
#include <cstdint>

namespace kalm::win {
namespace {

// Windows-1252 0x80..0x9F; undefined positions keep their C1 code point.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80..0x9F equal their code point: 0xE9 is U+00E9, while 0x80 goes through the
// table to U+20AC.
wchar_t FromCp1252(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return static_cast<wchar_t>(kCp1252High[b - 0x80]);
  return static_cast<wchar_t>(b);
}

// Length of the valid sequence starting at s[i], or 0 when it is not one.
std::size_t SequenceAt(std::string_view s, std::size_t i, char32_t& cp) {
  // Needs i < s.size(). After a return of 0, cp may hold a partial value and must not be used.
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t n;
  char32_t min;
  // The lead byte gives the length; min is the smallest code point that needs it, to catch
  // overlong forms.
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms (C0 80 gives 0, below 0x80), values past Unicode's end, and surrogates.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

// Eight units at a time: whole documents pass here, and nearly all of their text is ASCII.
constexpr std::size_t kBlock = 8;

// One OR over the block shows whether a unit has a bit above the low seven. All kBlock units must
// be readable.
bool AsciiBlock(const wchar_t* p) {
  std::uint32_t bits = 0;
  for (std::size_t k = 0; k < kBlock; ++k) bits |= static_cast<std::uint32_t>(p[k]);
  return bits < 0x80;
}

// A unit that is no Unicode scalar becomes U+FFFD, so the output is always valid UTF-8.
char32_t ScalarOf(wchar_t wc) {
  const auto cp = static_cast<char32_t>(wc);
  return cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? 0xFFFD : cp;
}

// Must agree with Encode: WideToUtf8 sizes its buffer from this, and Encode writes without a
// bounds check.
std::size_t EncodedLength(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

char* Encode(char32_t cp, char* p) {
  if (cp < 0x80) {
    *p++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *p++ = static_cast<char>(0xC0 | (cp >> 6));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (cp >> 12));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (cp >> 18));
    *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return p;
}

}  // namespace

std::string WideToUtf8(std::wstring_view text) {
  const wchar_t* in = text.data();
  const std::size_t n = text.size();
  std::size_t size = 0;
  std::size_t i = 0;
  // The first pass only measures. The second must take the same steps, or the text would not fit
  // the buffer exactly.
  while (i < n) {
    if (i + kBlock <= n && AsciiBlock(in + i)) {
      size += kBlock;
      i += kBlock;
    } else {
      size += EncodedLength(ScalarOf(in[i++]));
    }
  }
  std::string out(size, '\0');
  char* p = out.data();
  i = 0;
  while (i < n) {
    // The length test comes first, so AsciiBlock never reads past the end. After a non-ASCII
    // block, one unit is encoded and the block test retried.
    if (i + kBlock <= n && AsciiBlock(in + i)) {
      for (std::size_t k = 0; k < kBlock; ++k) p[k] = static_cast<char>(in[i + k]);
      p += kBlock;
      i += kBlock;
    } else {
      p = Encode(ScalarOf(in[i++]), p);
    }
  }
  return out;
}

std::wstring Utf8ToWide(std::string_view text) {
  std::wstring out;
  // Enough for any input, as each character uses up at least one byte.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t n = SequenceAt(text, i, cp);
    // Only the one bad byte falls back to Windows-1252, and decoding resumes right after it: E9 74
    // gives U+00E9, then "t".
    if (n == 0) {
      out.push_back(FromCp1252(static_cast<unsigned char>(text[i])));
      ++i;
    } else {
      out.push_back(static_cast<wchar_t>(cp));
      i += n;
    }
  }
  return out;
}

std::wstring Cp1252ToWide(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (char c : text) out.push_back(FromCp1252(static_cast<unsigned char>(c)));
  return out;
}

// On failure, out keeps the bytes before the refused character and at receives its index; on
// success at is untouched.
bool WideToCp1252(std::wstring_view text, std::string& out, std::size_t* at) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto wc = static_cast<char32_t>(text[i]);
    int byte = -1;
    if (wc < 0x80 || (wc >= 0xA0 && wc <= 0xFF)) {
      byte = static_cast<int>(wc);
    } else {
      // 0x80..0x9F: the code page's own characters, or a C1 code point it leaves undefined.
      for (int b = 0x80; b < 0xA0; ++b) {
        // U+20AC gives 0x80 and U+0081 gives 0x81; U+0080 is not in the table and is refused.
        if (static_cast<char32_t>(kCp1252High[b - 0x80]) == wc) byte = b;
      }
    }
    if (byte < 0) {
      if (at != nullptr) *at = i;
      return false;
    }
    out.push_back(static_cast<char>(byte));
  }
  return true;
}

// Same decoder as Utf8ToWide but without the fallback; empty text is valid.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t n = SequenceAt(text, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace kalm::win
