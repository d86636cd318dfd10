// The settings file form: key trees to XML text and back, with the text escapes and the
// value encodings described in docs/settings-store.md.
#include "settings_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

#include "fold.h"
#include "win/registry.h"
#include "win/utf8.h"

namespace kalm::win::detail {
namespace {

// Turns a StoreTree into settings XML and reads such XML back, so that what the writer emits
// rebuilds the same names, types and bytes. SerializeStore walks each section through WriteKey and
// WriteValue; ParseStore lets libxml2 build a document, then Reader checks the nodes and fills the
// tree. Both directions share the type names and backslash escapes, so a change to one side needs
// its match on the other. Values that don't have their type's usual shape are written as hex
// instead of being repaired.
constexpr const char* kFormatVersion = "1";

struct TypeName {
  DWORD type;
  const char* name;
};
// These names are part of the file format: a file using a name that is dropped here fails to
// parse. Other types travel as decimal numbers.
constexpr TypeName kTypeNames[] = {
    {REG_NONE, "none"},     {REG_SZ, "sz"},       {REG_EXPAND_SZ, "expand_sz"},
    {REG_BINARY, "binary"}, {REG_DWORD, "dword"}, {REG_MULTI_SZ, "multi_sz"},
    {REG_QWORD, "qword"},
};

std::string TypeToName(DWORD type) {
  for (const TypeName& t : kTypeNames) {
    if (t.type == type) return t.name;
  }
  return std::to_string(type);
}

// Undoes TypeToName. The number form also takes types that have a name, so "4" gives the same type
// as "dword".
bool TypeFromName(const std::string& name, DWORD* type) {
  for (const TypeName& t : kTypeNames) {
    if (name == t.name) {
      *type = t.type;
      return true;
    }
  }
  // Digits only and at most ten of them, so stoull below can neither throw nor overflow;
  // 4294967295, the largest DWORD, has ten.
  if (name.empty() || name.size() > 10 ||
      name.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const unsigned long long v = std::stoull(name);
  if (v > 0xFFFFFFFFull) return false;
  *type = static_cast<DWORD>(v);
  return true;
}

// Characters XML 1.0 cannot carry, plus those a parser would change (CR, tab and line feed
// in attributes), are written as "\{hex}"; the backslash itself as "\\".
bool NeedsEscape(wchar_t c) {
  // Surrogates count one code unit at a time, so with 16-bit wchar_t a pair becomes two escapes
  // and a lone half also survives the trip through UTF-8.
  const auto u = static_cast<std::uint32_t>(c);
  return u < 0x20 || u == 0xFFFE || u == 0xFFFF || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF;
}

// A tab becomes \{9} and C:\a becomes C:\\a. Doubling the backslash keeps text that already looks
// like an escape, such as \{41}, from being decoded on reading.
std::wstring EscapeText(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (c == L'\\') {
      out += L"\\\\";
    } else if (NeedsEscape(c)) {
      wchar_t hex[16];
      std::swprintf(hex, 16, L"\\{%x}", static_cast<unsigned>(static_cast<std::uint32_t>(c)));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// A backslash not starting one of the two escapes stands for itself, so hand-written paths
// such as C:\Programme read as meant.
std::wstring UnescapeText(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    if (text[i + 1] == L'\\') {
      out += L'\\';
      ++i;
      continue;
    }
    if (text[i + 1] == L'{') {
      std::uint32_t v = 0;
      std::size_t j = i + 2;
      // At most eight digits are taken, which is what fits in v. With a ninth, text[j] is not the
      // closing brace, and the whole sequence stays literal.
      while (j < text.size() && j - (i + 2) < 8 && HexDigit(text[j]) >= 0) {
        v = v * 16 + static_cast<std::uint32_t>(HexDigit(text[j]));
        ++j;
      }
      // Needs at least one digit and the closing brace: \{41} gives A, while \{} and \{zz} are
      // kept as written.
      if (j > i + 2 && j < text.size() && text[j] == L'}') {
        out += static_cast<wchar_t>(v);
        // Leaves i on the closing brace; the loop's own increment steps past it.
        i = j;
        continue;
      }
    }
    // Emits just the backslash. The characters after it go through the loop as ordinary text.
    out += L'\\';
  }
  return out;
}

// Backslash escapes come first, then UTF-8, then XML entities. Working byte by byte is sound
// because the bytes of a multi-byte UTF-8 character are all 0x80 or above and can't match the
// markup characters.
void AppendXmlEscaped(std::string& out, std::wstring_view text, bool attribute) {
  for (char c : WideToUtf8(EscapeText(text))) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        if (attribute) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default:
        out += c;
    }
  }
}

// Copies whole characters and drops an odd trailing byte, so AsText checks the length before
// calling.
std::wstring WideFromBytes(const std::vector<BYTE>& data) {
  std::wstring out(data.size() / sizeof(wchar_t), L'\0');
  if (!out.empty()) std::memcpy(out.data(), data.data(), out.size() * sizeof(wchar_t));
  return out;
}

std::vector<BYTE> BytesFromWide(std::wstring_view text) {
  std::vector<BYTE> out(text.size() * sizeof(wchar_t));
  if (!out.empty()) std::memcpy(out.data(), text.data(), out.size());
  return out;
}

// A text value in its usual shape: whole characters ending in one terminator.
bool AsText(const RegValue& v, std::wstring* text) {
  if (v.data.size() < sizeof(wchar_t) || v.data.size() % sizeof(wchar_t) != 0) return false;
  std::wstring w = WideFromBytes(v.data);
  // Just one terminator is removed. Further NULs stay in the text and are written as \{0}, so data
  // with two terminators comes back with two.
  if (w.back() != L'\0') return false;
  w.pop_back();
  *text = std::move(w);
  return true;
}

// A multi-text value in its usual shape: non-empty texts each ending in a terminator, then
// one more terminator (just one for the empty list).
bool AsTextList(const RegValue& v, std::vector<std::wstring>* list) {
  // AsText has already taken the list's final terminator: the data a,0,b,0,0 arrives here as
  // a,0,b,0, and each text still ends in its own.
  std::wstring w;
  if (!AsText(v, &w)) return false;
  list->clear();
  if (w.empty()) return true;
  if (w.back() != L'\0') return false;
  std::size_t start = 0;
  while (start < w.size()) {
    const std::size_t end = w.find(L'\0', start);
    // An empty text can't be told from the end of the list, so such data is refused here and
    // WriteValue falls back to hex.
    if (end == start) return false;
    list->push_back(w.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// Goes from the last byte to the first, so 01 02 00 00 gives 0x0201, or 513. Beyond eight bytes
// the high ones would be shifted out; WriteValue passes four or eight.
std::uint64_t LittleEndian(const std::vector<BYTE>& data) {
  std::uint64_t v = 0;
  for (std::size_t i = data.size(); i-- > 0;) v = (v << 8) | data[i];
  return v;
}

// The inverse of LittleEndian. n must not exceed 8, since a shift by 64 bits or more is undefined.
std::vector<BYTE> LittleEndianBytes(std::uint64_t v, std::size_t n) {
  std::vector<BYTE> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<BYTE>(v >> (8 * i));
  return out;
}

void Indent(std::string& out, std::size_t depth) { out.append(2 * depth, ' '); }

// Chooses the readable form if the data has the exact shape Reader::Value would rebuild, otherwise
// hex, so odd data is kept byte for byte.
void WriteValue(std::string& out, const RegValue& v, std::size_t depth) {
  Indent(out, depth);
  out += "<value name=\"";
  AppendXmlEscaped(out, v.name, true);
  out += "\" type=\"" + TypeToName(v.type) + "\"";
  std::string body;
  bool hex = false;
  std::wstring text;
  std::vector<std::wstring> list;
  switch (v.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      if (AsText(v, &text)) {
        AppendXmlEscaped(body, text, false);
      } else {
        hex = true;
      }
      break;
    case REG_MULTI_SZ:
      if (AsTextList(v, &list)) {
        for (const std::wstring& s : list) {
          body += "<s>";
          AppendXmlEscaped(body, s, false);
          body += "</s>";
        }
      } else {
        hex = true;
      }
      break;
    case REG_DWORD:
    case REG_QWORD:
      // A number of the wrong length would come back with a different size, so it is written as
      // hex.
      if (v.data.size() == (v.type == REG_DWORD ? 4u : 8u)) {
        body = std::to_string(LittleEndian(v.data));
      } else {
        hex = true;
      }
      break;
    default:
      hex = true;
      break;
  }
  // Types with no readable form are hex by definition and need no mark. For the other types the
  // form attribute tells the reader not to take the hex digits as text or a number.
  const bool hexByType = v.type != REG_SZ && v.type != REG_EXPAND_SZ && v.type != REG_MULTI_SZ &&
                         v.type != REG_DWORD && v.type != REG_QWORD;
  if (hex) {
    static constexpr char kHex[] = "0123456789abcdef";
    body.clear();
    for (BYTE b : v.data) {
      body += kHex[b >> 4];
      body += kHex[b & 15];
    }
    if (!hexByType) out += " form=\"hex\"";
  }
  // The body sits directly between the tags, with no indent or line break, because the reader
  // keeps white space in text values.
  out += ">" + body + "</value>\n";
}

// Recurses one level per subkey. The element is "user" or "machine" for a section root, which gets
// no name attribute, and "key" below that.
void WriteKey(std::string& out, const RegKey& key, const char* element, std::size_t depth) {
  Indent(out, depth);
  out += "<";
  out += element;
  if (std::strcmp(element, "key") == 0) {
    out += " name=\"";
    AppendXmlEscaped(out, key.name, true);
    out += "\"";
  }
  if (key.values.empty() && key.subkeys.empty()) {
    out += "/>\n";
    return;
  }
  out += ">\n";
  for (const RegValue& v : key.values) WriteValue(out, v, depth + 1);
  for (const auto& sub : key.subkeys) WriteKey(out, *sub, "key", depth + 1);
  Indent(out, depth);
  out += "</";
  out += element;
  out += ">\n";
}

// ---- reading ----

bool IsElement(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE &&
         std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

bool IsBlankText(const xmlNode* n) {
  if (n->type != XML_TEXT_NODE) return false;
  for (const xmlChar* p = n->content; p != nullptr && *p != 0; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
  }
  return true;
}

// Nodes that may stand between elements: indentation, comments and processing instructions. Other
// stray text is not ignorable and makes the callers fail.
bool Ignorable(const xmlNode* n) {
  return n->type == XML_COMMENT_NODE || n->type == XML_PI_NODE || IsBlankText(n);
}

// Returns false for a missing attribute, while an empty one succeeds with an empty string.
// xmlGetNoNsProp hands back an allocated copy, which must be released with xmlFree.
bool Attribute(const xmlNode* n, const char* name, std::string* out) {
  xmlChar* v = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>(name));
  if (v == nullptr) return false;
  *out = reinterpret_cast<const char*>(v);
  xmlFree(v);
  return true;
}

// The text of an element holding only text (and comments).
bool TextOf(const xmlNode* n, std::wstring* out) {
  std::string utf8;
  for (const xmlNode* c = n->children; c != nullptr; c = c->next) {
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
      if (c->content != nullptr) utf8 += reinterpret_cast<const char*>(c->content);
    } else if (c->type != XML_COMMENT_NODE && c->type != XML_PI_NODE) {
      return false;
    }
  }
  *out = Utf8ToWide(utf8);
  return true;
}

// White space may stand anywhere, even between the two digits of a byte. Empty text gives empty
// data; an odd digit count fails, and out may then hold the bytes read so far.
bool ParseHex(const std::wstring& text, std::vector<BYTE>* out) {
  out->clear();
  // The first digit of a pair waits here; -1 means none is pending.
  int high = -1;
  for (wchar_t c : text) {
    if (c == L' ' || c == L'\t' || c == L'\n' || c == L'\r') continue;
    const int d = HexDigit(c);
    if (d < 0) return false;
    if (high < 0) {
      high = d;
    } else {
      out->push_back(static_cast<BYTE>(high * 16 + d));
      high = -1;
    }
  }
  return high < 0;
}

// Accepts plain digits only, without sign or white space. Twenty characters suffice for the
// largest 64-bit number. max must be at least 9, or max - d would wrap.
bool ParseUnsigned(const std::wstring& text, std::uint64_t max, std::uint64_t* out) {
  if (text.empty() || text.size() > 20) return false;
  std::uint64_t v = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    const auto d = static_cast<std::uint64_t>(c - L'0');
    // Tests before multiplying, so v can't overflow. For max 4294967295 and v 429496729, a next
    // digit 5 passes, but 6 lowers the limit to 429496728 and fails.
    if (v > (max - d) / 10) return false;
    v = v * 10 + d;
  }
  *out = v;
  return true;
}

// Fills a RegKey from its element and stops at the first problem. Key and Value call each other's
// helpers by returning false straight through, so why keeps the message of the innermost failure.
class Reader {
 public:
  std::string why;

  // Fills key from the children of node, whose own name the caller handles. After a failure key
  // may be partly filled; ParseStore then discards the whole tree.
  bool Key(const xmlNode* node, RegKey* key, std::size_t depth) {
    for (const xmlNode* c = node->children; c != nullptr; c = c->next) {
      if (Ignorable(c)) continue;
      if (IsElement(c, "value")) {
        RegValue v;
        if (!Value(c, &v)) return false;
        // Lookup goes through EqualNoCase, so names differing only as it ignores count as
        // duplicates. An empty value name is allowed, unlike an empty key name.
        if (key->FindValue(v.name) != nullptr) return Fail(c, "a second value of the same name");
        key->values.push_back(std::move(v));
      } else if (IsElement(c, "key")) {
        // Checked before descending, which also bounds this function's recursion. A section root
        // has depth 0, so its direct subkeys have depth 1.
        if (depth + 1 > kMaxKeyDepth) return Fail(c, "keys nested too deep");
        std::string name;
        if (!Attribute(c, "name", &name)) return Fail(c, "a key without a name");
        auto sub = std::make_unique<RegKey>();
        sub->name = UnescapeText(Utf8ToWide(name));
        if (sub->name.empty()) return Fail(c, "a key with an empty name");
        if (key->FindSubkey(sub->name) != nullptr) return Fail(c, "a second key of the same name");
        if (!Key(c, sub.get(), depth + 1)) return false;
        key->subkeys.push_back(std::move(sub));
      } else {
        return Fail(c, "an unexpected node");
      }
    }
    return true;
  }

 private:
  // Returns false in every case, so callers can record the reason and leave in one statement.
  bool Fail(const xmlNode* n, const char* what) {
    why = std::string(what) + " at line " + std::to_string(xmlGetLineNo(n));
    return false;
  }

  bool Value(const xmlNode* n, RegValue* v) {
    std::string name;
    std::string type;
    if (!Attribute(n, "name", &name)) return Fail(n, "a value without a name");
    if (!Attribute(n, "type", &type) || !TypeFromName(type, &v->type)) {
      return Fail(n, "a value without a known type");
    }
    v->name = UnescapeText(Utf8ToWide(name));
    std::string form;
    const bool hex = Attribute(n, "form", &form);
    if (hex && form != "hex") return Fail(n, "an unknown value form");
    // Must come before TextOf, which would refuse the list's child elements. A list marked as hex
    // holds plain text and goes on below.
    if (v->type == REG_MULTI_SZ && !hex) return TextList(n, v);
    std::wstring text;
    if (!TextOf(n, &text)) return Fail(n, "a value holding elements");
    std::uint64_t number = 0;
    // The hex form overrides the type for decoding only: REG_BINARY leads to the default case,
    // while v->type keeps the declared type.
    switch (hex ? REG_BINARY : v->type) {
      case REG_SZ:
      case REG_EXPAND_SZ:
        // Puts back the terminator AsText removed. It is added as a character, since an L"\0"
        // literal would append nothing.
        v->data = BytesFromWide(UnescapeText(text) + L'\0');
        return true;
      case REG_DWORD:
        if (!ParseUnsigned(text, 0xFFFFFFFFull, &number)) return Fail(n, "a bad number");
        v->data = LittleEndianBytes(number, 4);
        return true;
      case REG_QWORD:
        if (!ParseUnsigned(text, ~std::uint64_t{0}, &number)) return Fail(n, "a bad number");
        v->data = LittleEndianBytes(number, 8);
        return true;
      default:
        if (!ParseHex(text, &v->data)) return Fail(n, "bad hex data");
        return true;
    }
  }

  bool TextList(const xmlNode* n, RegValue* v) {
    std::wstring all;
    for (const xmlNode* c = n->children; c != nullptr; c = c->next) {
      if (Ignorable(c)) continue;
      std::wstring s;
      if (!IsElement(c, "s") || !TextOf(c, &s)) return Fail(c, "an unexpected node in a list");
      s = UnescapeText(s);
      // An empty text would put a terminator where the list ends, a shape AsTextList refuses.
      if (s.empty()) return Fail(c, "an empty text in a list");
      all += s;
      all += L'\0';
    }
    // The closing terminator, which alone makes up an empty list. Texts a and b give a,0,b,0,0.
    all += L'\0';
    v->data = BytesFromWide(all);
    return true;
  }
};

}  // namespace

// Returns null if nothing matches. The subkey stays owned by this key.
RegKey* RegKey::FindSubkey(std::wstring_view wanted) const {
  for (const auto& sub : subkeys) {
    if (EqualNoCase(sub->name, wanted)) return sub.get();
  }
  return nullptr;
}

// The result points into values, so adding or removing values can leave it dangling.
RegValue* RegKey::FindValue(std::wstring_view wanted) {
  for (RegValue& v : values) {
    if (EqualNoCase(v.name, wanted)) return &v;
  }
  return nullptr;
}

std::string SerializeStore(const StoreTree& tree) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings version=\"";
  out += kFormatVersion;
  out += "\">\n";
  // A null section is left out and reads back as null, whereas an empty one is written as a
  // self-closing element and reads back as an empty key.
  if (tree.user) WriteKey(out, *tree.user, "user", 1);
  if (tree.machine) WriteKey(out, *tree.machine, "machine", 1);
  out += "</settings>\n";
  return out;
}

// On success tree holds the sections found; on failure it is empty and why has the reason. Earlier
// contents of tree are lost in both cases.
bool ParseStore(std::string_view xml, StoreTree* tree, std::string* why) {
  *tree = StoreTree{};
  // Comes before parsing, where the size is narrowed to int.
  if (xml.size() > kMaxStoreBytes) {
    *why = "larger than " + std::to_string(kMaxStoreBytes >> 20) + " MiB";
    return false;
  }
  xmlInitParser();
  // Clears an error left by earlier libxml2 use, so the message below belongs to this parse.
  xmlResetLastError();
  // No DTD loading, no entity expansion, no network; errors come back to us, not stderr.
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "settings.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) {
    const xmlError* err = xmlGetLastError();
    std::string msg = err != nullptr && err->message != nullptr ? err->message : "not XML";
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    *why = "not well-formed XML (" + msg +
           (err != nullptr ? ", line " + std::to_string(err->line) : "") + ")";
    return false;
  }
  bool ok = false;
  const xmlNode* root = xmlDocGetRootElement(doc);
  std::string version;
  Reader reader;
  // From here on every outcome runs through the shared end, which frees doc. An early return would
  // leak it.
  if (doc->intSubset != nullptr || doc->extSubset != nullptr) {
    *why = "it has a document type declaration";
  } else if (root == nullptr || !IsElement(root, "settings")) {
    *why = "the root element is not <settings>";
  } else if (!Attribute(root, "version", &version) || version != kFormatVersion) {
    *why = "unknown format version '" + version + "'";
  } else {
    ok = true;
    for (const xmlNode* c = root->children; ok && c != nullptr; c = c->next) {
      if (Ignorable(c)) continue;
      std::unique_ptr<RegKey>* section = nullptr;
      if (IsElement(c, "user")) section = &tree->user;
      if (IsElement(c, "machine")) section = &tree->machine;
      // A section that is already set means a second user or machine element, which is refused
      // instead of merged.
      if (section == nullptr || *section) {
        *why = "an unexpected node at line " + std::to_string(xmlGetLineNo(c));
        ok = false;
        break;
      }
      *section = std::make_unique<RegKey>();
      if (!reader.Key(c, section->get(), 0)) {
        *why = reader.why;
        ok = false;
      }
    }
  }
  xmlFreeDoc(doc);
  // Drops whatever was read before the failure, so callers don't see half a tree.
  if (!ok) *tree = StoreTree{};
  return ok;
}

}  // namespace kalm::win::detail
