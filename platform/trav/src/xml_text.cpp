// Texts of the node file: UTF-8 with XML's own escapes, plus ours for what XML cannot hold.
#include "xml_text.h"

#include <charconv>
#include <cstdint>

namespace kalm::trav::detail {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::uint32_t kReplacement = 0xFFFD;
// Largest value a wchar_t escape can carry; anything longer is not one we wrote.
constexpr std::size_t kMaxEscapeDigits = 8;

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendEscapeSequence(std::string& out, std::uint32_t c) {
  out += "\\u{";
  char digits[kMaxEscapeDigits];
  int n = 0;
  do {
    digits[n++] = kHex[c & 0xF];
    c >>= 4;
  } while (c != 0);
  while (n > 0) out.push_back(digits[--n]);
  out.push_back('}');
}

template <bool kInAttribute>
void AppendText(std::string& out, std::wstring_view text, bool escaped) {
  for (wchar_t ch : text) {
    const auto c = static_cast<std::uint32_t>(ch);
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;  // so "]]>" never appears
      case '\r': out += "&#13;"; continue;  // a parser turns a raw CR into LF
      case '"':
        if (kInAttribute) {
          out += "&quot;";
          continue;
        }
        break;
      case '\t':
      case '\n':
        // A parser turns raw tabs and line breaks of an attribute value into spaces.
        if (kInAttribute) {
          out += c == '\t' ? "&#9;" : "&#10;";
          continue;
        }
        break;
      case '\\':
        if (escaped) {
          out += "\\\\";
          continue;
        }
        break;
      default:
        break;
    }
    if (!IsXmlChar(ch)) {
      AppendEscapeSequence(out, c);  // only reached when escaped (see NeedsEscape)
      continue;
    }
    AppendUtf8(out, c);
  }
}

// One character of valid UTF-8 (as the parser delivers); a broken sequence gives U+FFFD.
std::uint32_t NextUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return kReplacement;
  std::uint32_t c = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (b & 0x3F);
    ++i;
  }
  return c;
}

}  // namespace

bool NeedsEscape(std::wstring_view text) {
  for (wchar_t ch : text) {
    if (!IsXmlChar(ch)) return true;
  }
  return false;
}

void AppendContent(std::string& out, std::wstring_view text, bool escaped) {
  AppendText<false>(out, text, escaped);
}

void AppendAttributeValue(std::string& out, std::wstring_view text, bool escaped) {
  AppendText<true>(out, text, escaped);
}

bool DecodeText(std::string_view utf8, bool escaped, std::wstring& out, std::string& why) {
  out.clear();
  // Never more characters than bytes: one allocation, and plain ASCII (most of a project's
  // values) is widened byte by byte into it without a growth check per character.
  out.resize(utf8.size());
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80 && (!escaped || b != '\\')) {
      out[n++] = static_cast<wchar_t>(b);
      ++i;
      continue;
    }
    out.resize(n);
    break;
  }
  if (i == utf8.size()) {
    out.resize(n);
    return true;
  }
  while (i < utf8.size()) {
    if (!escaped || utf8[i] != '\\') {
      out.push_back(static_cast<wchar_t>(NextUtf8(utf8, i)));
      continue;
    }
    // "\\" or "\u{hex}"; nothing else was ever written.
    if (i + 1 < utf8.size() && utf8[i + 1] == '\\') {
      out.push_back(L'\\');
      i += 2;
      continue;
    }
    const std::size_t close = utf8.find('}', i);
    const bool shaped = utf8.compare(i, 3, "\\u{") == 0 && close != std::string_view::npos &&
                        close > i + 3 && close - (i + 3) <= kMaxEscapeDigits;
    std::uint32_t c = 0;
    if (shaped) {
      const char* first = utf8.data() + i + 3;
      const char* last = utf8.data() + close;
      const auto [end, ec] = std::from_chars(first, last, c, 16);
      if (ec == std::errc() && end == last) {
        out.push_back(static_cast<wchar_t>(c));
        i = close + 1;
        continue;
      }
    }
    why = "bad escape \"" + std::string(utf8.substr(i, 12)) + "\" (only \\\\ and \\u{hex} are written)";
    return false;
  }
  return true;
}

}  // namespace kalm::trav::detail
