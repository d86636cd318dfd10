// Safe parsing of outside XML on libxml2, and the text helpers of the DOM.
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlIO.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "dom_internal.h"
#include "win/utf8.h"

namespace MSXML2 {

namespace {

struct ParseFlags {
  bool doctype = false;
  long doctypeLine = 0;
};

// SOAP 1.2 forbids a document type declaration, and none of our inputs has one: stop the
// parse where it is seen, before any entity or external subset can be declared or fetched.
void OnDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  auto* flags = static_cast<ParseFlags*>(ctxt->_private);
  flags->doctype = true;
  flags->doctypeLine = ctxt->input ? ctxt->input->line : 0;
  xmlStopParser(ctxt);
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

}  // namespace

std::wstring Wide(const xmlChar* utf8) {
  return utf8 ? kalm::win::Utf8ToWide(reinterpret_cast<const char*>(utf8)) : std::wstring();
}

std::string Narrow(const std::wstring& wide) { return kalm::win::WideToUtf8(wide); }

bool IsXmlText(const std::wstring& text) {
  for (wchar_t ch : text) {
    const auto c = static_cast<std::uint32_t>(ch);
    const bool ok = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                    (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    if (!ok) return false;
  }
  return true;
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
  out.doc = doc;
  return out;
}

}  // namespace MSXML2
