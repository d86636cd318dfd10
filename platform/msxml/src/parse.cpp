// Safe parsing of outside XML on libxml2, and the text helpers of the DOM.
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>

#include <algorithm>
#include <mutex>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dom_internal.h"
#include "win/utf8.h"

namespace MSXML2 {

namespace {

struct ParseFlags {
  bool doctype = false;
  long doctypeLine = 0;
  // The first namespace error: libxml2 goes on after one and builds a tree whose names
  // are no longer what the text said, so the document is refused with it.
  bool namespaceError = false;
  std::string namespaceReason;
  long namespaceLine = 0;
  long namespaceColumn = 0;
};

ParseFlags& FlagsOf(void* context) {
  return *static_cast<ParseFlags*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

// SOAP 1.2 forbids a document type declaration, and none of our inputs has one: stop the
// parse where it is seen, before any entity or external subset can be declared or fetched.
void OnDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  ParseFlags& flags = FlagsOf(ctxt);
  flags.doctype = true;
  flags.doctypeLine = ctxt->input ? ctxt->input->line : 0;
  xmlStopParser(ctxt);
}

// Every error and warning of the parse passes here (the context is the parser's). A
// namespace name that is no URI is only a warning, however libxml2 raises it: it checks
// the text before its references are decoded, and the name is any text to MSXML.
void OnError(void* context, xmlErrorPtr error) {
  if (!error || error->domain != XML_FROM_NAMESPACE || error->level < XML_ERR_ERROR) return;
  if (error->code == XML_WAR_NS_URI || error->code == XML_WAR_NS_URI_RELATIVE || error->code == XML_WAR_NS_COLUMN) {
    return;
  }
  ParseFlags& flags = FlagsOf(context);
  if (flags.namespaceError) return;
  flags.namespaceError = true;
  std::string text = error->message ? error->message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  flags.namespaceReason = text;
  flags.namespaceLine = error->line;
  flags.namespaceColumn = error->int2;
}

// Loads nothing from the network, whatever asks (schema includes, a stray DTD reference).
xmlParserInputPtr LocalOnlyLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
  return xmlNoNetExternalEntityLoader(url, id, ctxt);
}

void InstallLoader() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(LocalOnlyLoader);
  });
}

std::wstring TrimMessage(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return kalm::win::Utf8ToWide(text);
}

int Depth(xmlNodePtr root) {
  int deepest = 0;
  std::vector<std::pair<xmlNodePtr, int>> stack{{root, 1}};
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    deepest = std::max(deepest, depth);
    for (xmlNodePtr child = node->children; child; child = child->next) {
      if (child->type == XML_ELEMENT_NODE) stack.emplace_back(child, depth + 1);
    }
  }
  return deepest;
}

bool IsBlank(const xmlChar* text) {
  for (const xmlChar* p = text; p && *p; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
  }
  return true;
}

// MSXML drops whitespace-only text when it parses (preserveWhiteSpace false), so counts of
// child nodes see elements only in indented input.
void DropBlankText(xmlNodePtr parent) {
  std::vector<xmlNodePtr> stack{parent};
  while (!stack.empty()) {
    xmlNodePtr node = stack.back();
    stack.pop_back();
    for (xmlNodePtr child = node->children; child;) {
      xmlNodePtr next = child->next;
      if (child->type == XML_TEXT_NODE && IsBlank(child->content)) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
      } else if (child->type == XML_ELEMENT_NODE) {
        stack.push_back(child);
      }
      child = next;
    }
  }
}

// libxml2 hands a namespace declaration's value on as it is in the attribute, except that
// each character "&" (written "&amp;" or "&#38;") comes as "&#38;": the only "&" it can
// hold. Decoded here, the namespace name is the text the declaration meant everywhere.
void DecodeNamespaceNames(xmlNodePtr root) {
  static const std::string kAmp = "&#38;";
  std::vector<xmlNodePtr> stack{root};
  while (!stack.empty()) {
    xmlNodePtr node = stack.back();
    stack.pop_back();
    for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
      if (!ns->href || !xmlStrchr(ns->href, '&')) continue;
      std::string href = reinterpret_cast<const char*>(ns->href);
      for (std::size_t at = href.find(kAmp); at != std::string::npos; at = href.find(kAmp, at + 1)) {
        href.replace(at, kAmp.size(), "&");
      }
      xmlFree(const_cast<xmlChar*>(ns->href));
      ns->href = xmlStrdup(reinterpret_cast<const xmlChar*>(href.c_str()));
    }
    for (xmlNodePtr child = node->children; child; child = child->next) {
      if (child->type == XML_ELEMENT_NODE) stack.push_back(child);
    }
  }
}

}  // namespace

std::wstring Wide(const xmlChar* utf8) {
  return utf8 ? kalm::win::Utf8ToWide(reinterpret_cast<const char*>(utf8)) : std::wstring();
}

// Runs of ASCII are copied as they are; the rest goes through the converter. An ASCII unit
// is never part of a longer sequence, so the result is the converter's own.
std::string Narrow(const std::wstring& wide) {
  const auto ascii = [](wchar_t ch) { return static_cast<std::uint32_t>(ch) < 0x80; };
  if (std::all_of(wide.begin(), wide.end(), ascii)) {
    std::string out(wide.size(), '\0');
    std::transform(wide.begin(), wide.end(), out.begin(), [](wchar_t ch) { return static_cast<char>(ch); });
    return out;
  }
  std::string out;
  out.reserve(wide.size());
  std::size_t i = 0;
  while (i < wide.size()) {
    std::size_t j = i;
    while (j < wide.size() && static_cast<std::uint32_t>(wide[j]) < 0x80) ++j;
    const std::size_t at = out.size();
    out.resize(at + (j - i));
    for (std::size_t k = 0; i < j; ++i, ++k) out[at + k] = static_cast<char>(wide[i]);
    while (j < wide.size() && static_cast<std::uint32_t>(wide[j]) >= 0x80) ++j;
    if (j > i) out += kalm::win::WideToUtf8(std::wstring_view(wide).substr(i, j - i));
    i = j;
  }
  return out;
}

std::wstring WideOf(const std::string& utf8) {
  const auto ascii = [](char ch) { return static_cast<unsigned char>(ch) < 0x80; };
  if (std::all_of(utf8.begin(), utf8.end(), ascii)) return std::wstring(utf8.begin(), utf8.end());
  std::wstring out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t j = i;
    while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
    out.append(utf8.begin() + static_cast<std::ptrdiff_t>(i), utf8.begin() + static_cast<std::ptrdiff_t>(j));
    i = j;
    while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) >= 0x80) ++j;
    if (j > i) out += kalm::win::Utf8ToWide(std::string_view(utf8).substr(i, j - i));
    i = j;
  }
  return out;
}

bool IsXmlText(const std::wstring& text) {
  for (wchar_t ch : text) {
    const auto c = static_cast<std::uint32_t>(ch);
    if (c >= 0x20 && c < 0xD800) continue;  // nearly every character
    const bool ok = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                    (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    if (!ok) return false;
  }
  return true;
}

namespace {

bool IsNameStartChar(std::uint32_t c) {
  return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(std::uint32_t c) {
  return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool IsNCName(std::wstring_view name) {
  if (name.empty() || !IsNameStartChar(static_cast<std::uint32_t>(name.front()))) return false;
  for (wchar_t ch : name.substr(1)) {
    if (!IsNameChar(static_cast<std::uint32_t>(ch))) return false;
  }
  return true;
}

}  // namespace

bool IsXmlQName(const std::wstring& name) {
  const std::size_t colon = name.find(L':');
  if (colon == std::wstring::npos) return IsNCName(name);
  const std::wstring_view view(name);
  return IsNCName(view.substr(0, colon)) && IsNCName(view.substr(colon + 1));
}

std::wstring LineOf(const std::string& bytes, long line) {
  if (line < 1) return {};
  std::size_t start = 0;
  for (long n = 1; n < line; ++n) {
    const std::size_t at = bytes.find('\n', start);
    if (at == std::string::npos) return {};
    start = at + 1;
  }
  std::size_t end = bytes.find('\n', start);
  if (end == std::string::npos) end = bytes.size();
  if (end > start && bytes[end - 1] == '\r') --end;
  // A line of a huge one-line input is cut so the record stays small.
  constexpr std::size_t kMaxLine = 400;
  return kalm::win::Utf8ToWide(bytes.substr(start, std::min(end - start, kMaxLine)));
}

ParseOutcome ParseSafely(const std::string& bytes, const char* url, bool forceUtf8) {
  InstallLoader();
  ParseOutcome out;
  if (bytes.size() > kMaxDocumentBytes) {
    out.errorCode = XML_E_TOO_LARGE;
    out.reason = L"The document is larger than 16 MiB.";
    return out;
  }
  std::size_t start = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  out.declared = bytes.compare(start, 5, "<?xml") == 0;

  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    out.errorCode = XML_E_PARSE;
    out.reason = L"Not enough memory to parse the document.";
    return out;
  }
  ParseFlags flags;
  ctxt->_private = &flags;
  ctxt->sax->internalSubset = OnDoctype;
  ctxt->sax->serror = OnError;
  // Never NOENT, DTDLOAD or HUGE: entities stay unexpanded and libxml2's own limits hold.
  const int options = XML_PARSE_NONET | XML_PARSE_NODICT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                      XML_PARSE_BIG_LINES | XML_PARSE_NOCDATA;
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), url,
                                    forceUtf8 ? "UTF-8" : nullptr, options);
  const bool wellFormed = ctxt->wellFormed != 0;
  const xmlError* error = xmlCtxtGetLastError(ctxt);
  if (flags.doctype) {
    out.errorCode = XML_E_DOCTYPE;
    out.reason = L"A document type declaration is not allowed.";
    out.line = flags.doctypeLine;
  } else if (!doc || !wellFormed) {
    out.errorCode = XML_E_PARSE;
    out.reason = error && error->message ? TrimMessage(error->message) : L"The document is not well-formed.";
    out.line = error ? error->line : 0;
    out.linepos = error ? error->int2 : 0;
    // libxml2's own depth limit reports here too; say it as our cap.
    if (error && error->code == XML_ERR_INTERNAL_ERROR && out.reason.find(L"depth") != std::wstring::npos) {
      out.errorCode = XML_E_TOO_DEEP;
      out.reason = L"The document is nested deeper than 256 levels.";
    }
  } else if (flags.namespaceError) {
    out.errorCode = XML_E_PARSE;
    out.reason = kalm::win::Utf8ToWide(flags.namespaceReason);
    out.line = flags.namespaceLine;
    out.linepos = flags.namespaceColumn;
  } else if (!xmlDocGetRootElement(doc)) {
    out.errorCode = XML_E_PARSE;
    out.reason = L"The document has no element.";
  } else if (Depth(xmlDocGetRootElement(doc)) > kMaxDocumentDepth) {
    out.errorCode = XML_E_TOO_DEEP;
    out.reason = L"The document is nested deeper than 256 levels.";
  }
  ctxt->_private = nullptr;
  xmlFreeParserCtxt(ctxt);
  if (out.errorCode != 0) {
    if (doc) xmlFreeDoc(doc);
    out.srcText = LineOf(bytes, out.line);
    return out;
  }
  DropBlankText(reinterpret_cast<xmlNodePtr>(doc));
  DecodeNamespaceNames(xmlDocGetRootElement(doc));
  out.doc = doc;
  return out;
}

}  // namespace MSXML2
