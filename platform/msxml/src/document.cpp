// The DOM document: creation of nodes, the declaration, load, save, parse errors and XSD
// validation.
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cwctype>
#include <map>

#include "dom_internal.h"
#include "win/atomic_write.h"
#include "win/error.h"
#include "win/path.h"
#include "win/utf8.h"

namespace MSXML2 {

namespace {

std::string PathOf(const _variant_t& where) {
  if (where.vt != VT_BSTR || where.bstrVal.length() == 0) _com_issue_errorex(E_INVALIDARG, L"A file path is needed.");
  return kalm::win::PosixPath(where.bstrVal.str());
}

// The pseudo-attributes of an XML declaration's data: version 1.0, and an encoding only
// if it is UTF-8, since save writes nothing else.
bool IsUtf8Declaration(const std::wstring& data) {
  std::string text = Narrow(data);
  const std::string mark = "encoding";
  std::size_t at = text.find(mark);
  if (text.find("version") == std::string::npos) return false;
  const std::size_t version = text.find("version");
  const std::size_t quote = text.find_first_of("\"'", version);
  if (quote == std::string::npos || text.compare(quote + 1, 3, "1.0") != 0) return false;
  if (at == std::string::npos) return true;
  const std::size_t open = text.find_first_of("\"'", at);
  if (open == std::string::npos) return false;
  const std::size_t close = text.find(text[open], open + 1);
  if (close == std::string::npos) return false;
  std::string encoding = text.substr(open + 1, close - open - 1);
  for (char& ch : encoding) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return encoding == "UTF-8";
}

bool ReadFileCapped(const std::string& path, std::string& bytes, int& err) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > kMaxDocumentBytes) break;  // the parser refuses it by its size
  }
  ::close(fd);
  return true;
}

struct SchemaErrors {
  bool seen = false;
  std::wstring reason;
  long line = 0;
};

std::wstring MessageOf(const xmlError& error) {
  std::string message = error.message ? error.message : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return kalm::win::Utf8ToWide(message);
}

void OnSchemaError(void* context, xmlErrorPtr error) {
  auto* errors = static_cast<SchemaErrors*>(context);
  if (errors->seen || !error) return;
  errors->seen = true;
  errors->reason = MessageOf(*error);
  errors->line = error->line;
}

// The element a violation is reported at: the node libxml2 hands over (an attribute's
// owner element), else the name its message begins with ("Element '{uri}name': ..."),
// without the namespace.
std::wstring ElementOf(const xmlError& error) {
  auto node = static_cast<xmlNodePtr>(error.node);
  if (node && node->type == XML_ATTRIBUTE_NODE) node = node->parent;
  if (node && node->type == XML_ELEMENT_NODE && node->name) return Wide(node->name);
  const std::string message = error.message ? error.message : "";
  const std::string mark = "Element '";
  if (message.rfind(mark, 0) != 0) return {};
  const std::size_t end = message.find('\'', mark.size());
  if (end == std::string::npos) return {};
  std::string name = message.substr(mark.size(), end - mark.size());
  const std::size_t close = name.find('}');
  if (name.rfind('{', 0) == 0 && close != std::string::npos) name.erase(0, close + 1);
  return kalm::win::Utf8ToWide(name);
}

// Every violation, in the order the validator meets them (document order).
struct Violations {
  const std::string* bytes = nullptr;  // the serialised text validated
  std::vector<SchemaViolation> listed;
  long omitted = 0;
};

void OnViolation(void* context, xmlErrorPtr error) {
  auto* found = static_cast<Violations*>(context);
  if (!error || error->level < XML_ERR_ERROR) return;
  if (found->listed.size() >= kMaxSchemaViolations) {
    ++found->omitted;
    return;
  }
  SchemaViolation violation;
  violation.element = ElementOf(*error);
  violation.reason = MessageOf(*error);
  violation.line = error->line;
  violation.srcText = LineOf(*found->bytes, error->line);
  found->listed.push_back(std::move(violation));
}


// Whether the tree as it stands in memory is validated exactly as its serialised text would
// be after the parse: only elements and non-blank text (the parse drops blank text), names
// without a stray colon, each prefix bound to one namespace throughout (the serialiser
// writes one binding of a prefix per tag), no depth or size the parse refuses. Such a tree
// is checked where it stands; anything else, and every tree that fails, goes the long way,
// so violations carry the lines of the serialised text.
class SameAsReparsed {
 public:
  bool Check(xmlDocPtr doc) {
    xmlNodePtr root = nullptr;
    for (xmlNodePtr child = doc->children; child; child = child->next) {
      if (child->type == XML_DTD_NODE) continue;
      if (child->type != XML_ELEMENT_NODE || root) return false;
      root = child;
    }
    if (!root) return false;
    std::vector<std::pair<xmlNodePtr, int>> stack{{root, 1}};
    while (!stack.empty()) {
      const auto [node, depth] = stack.back();
      stack.pop_back();
      if (depth > kMaxDocumentDepth || !Element(node, depth)) return false;
      for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
          stack.emplace_back(child, depth + 1);
        } else if (child->type == XML_TEXT_NODE && !Blank(child->content)) {
          bytes_ += 6 * xmlStrlen(child->content);
        } else {
          return false;
        }
      }
      if (bytes_ > kMaxDocumentBytes / 2) return false;
    }
    return true;
  }

 private:
  static bool Blank(const xmlChar* text) {
    for (const xmlChar* p = text; p && *p; ++p) {
      if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
    }
    return true;
  }

  static bool PlainName(const xmlChar* name) {
    return name && *name && !xmlStrchr(name, ':') && !xmlStrEqual(name, reinterpret_cast<const xmlChar*>("xmlns"));
  }

  // A prefixed binding, consistent with every other one of the prefix.
  bool Bind(const xmlNs* ns) {
    if (!ns->prefix) return true;
    if (!PlainName(ns->prefix) || !ns->href || !*ns->href) return false;
    bytes_ += 16 + xmlStrlen(ns->prefix) + 6 * static_cast<std::size_t>(xmlStrlen(ns->href));
    const std::string prefix = reinterpret_cast<const char*>(ns->prefix);
    const std::string href = reinterpret_cast<const char*>(ns->href);
    const auto [it, fresh] = bound_.emplace(prefix, href);
    return fresh || it->second == href;
  }

  bool Element(xmlNodePtr node, int depth) {
    if (!PlainName(node->name)) return false;
    bytes_ += 32 + 4 * static_cast<std::size_t>(depth + xmlStrlen(node->name));
    if (node->ns) {
      if (!Bind(node->ns)) return false;
      bytes_ += 16 + 6 * static_cast<std::size_t>(xmlStrlen(node->ns->href));
    }
    for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
      if (!Bind(ns)) return false;
    }
    for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
      if (attr->type != XML_ATTRIBUTE_NODE || !PlainName(attr->name)) return false;
      if (attr->ns && (!attr->ns->prefix || !Bind(attr->ns))) return false;
      for (xmlAttrPtr before = node->properties; before != attr; before = before->next) {
        if (xmlStrEqual(before->name, attr->name) &&
            (before->ns ? before->ns->prefix : nullptr) == (attr->ns ? attr->ns->prefix : nullptr)) {
          return false;
        }
      }
      bytes_ += 8 + 2 * static_cast<std::size_t>(xmlStrlen(attr->name));
      for (xmlNodePtr part = attr->children; part; part = part->next) {
        if (part->type != XML_TEXT_NODE) return false;
        bytes_ += 6 * static_cast<std::size_t>(xmlStrlen(part->content));
      }
    }
    return true;
  }

  std::map<std::string, std::string> bound_{{"xml", "http://www.w3.org/XML/1998/namespace"}};
  std::size_t bytes_ = 256;
};

void IgnoreViolation(void*, xmlErrorPtr) {}

void DropCompiledSchema(IXMLDOMDocument::State& state) {
  if (state.compiledSchema) xmlSchemaFree(state.compiledSchema);
  if (state.compiledFrom) xmlFreeDoc(state.compiledFrom);
  state.compiledSchema = nullptr;
  state.compiledFrom = nullptr;
}

}  // namespace

IXMLDOMDocument::IXMLDOMDocument() : IXMLDOMNode(this, nullptr), m_state(std::make_unique<State>()) {
  m_state->doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  if (!m_state->doc) throw std::bad_alloc();
  m_state->parseError = IXMLDOMParseErrorPtr(new IXMLDOMParseError(), false);
}

IXMLDOMDocument::~IXMLDOMDocument() {
  DropCompiledSchema(*m_state);
  FreeUnreachable();
  xmlFreeDoc(m_state->doc);
}

void IXMLDOMDocument::FreeUnreachable() {
  // Loose subtrees first, while the trees they came from still exist; a node inside another
  // loose subtree goes with that one.
  std::vector<xmlNodePtr> roots;
  for (xmlNodePtr node : m_state->detachable) {
    if (!node->parent) roots.push_back(node);
  }
  for (xmlNodePtr node : roots) xmlFreeNode(node);
  m_state->detachable.clear();
  for (xmlDocPtr doc : m_state->retired) xmlFreeDoc(doc);
  m_state->retired.clear();
}

_xmlNode* IXMLDOMDocument::Raw() const { return reinterpret_cast<xmlNodePtr>(m_state->doc); }

HRESULT IXMLDOMDocument::put_async(VARIANT_BOOL value) {
  m_async = value;
  return S_OK;
}
HRESULT IXMLDOMDocument::put_validateOnParse(VARIANT_BOOL value) {
  m_validateOnParse = value;
  return S_OK;
}
HRESULT IXMLDOMDocument::put_resolveExternals(VARIANT_BOOL value) {
  m_resolveExternals = value;  // never honoured: outside input resolves nothing
  return S_OK;
}

IXMLDOMProcessingInstructionPtr IXMLDOMDocument::createProcessingInstruction(const _bstr_t& target,
                                                                             const _bstr_t& data) {
  if (!IsXmlText(data.str())) _com_issue_errorex(E_INVALIDARG, L"The data hold a character XML cannot carry.");
  std::wstring lower = target.str();
  for (wchar_t& ch : lower) ch = static_cast<wchar_t>(std::towlower(ch));
  if (lower == L"xml") {
    if (target.str() != L"xml" || !IsUtf8Declaration(data.str())) {
      _com_issue_errorex(E_INVALIDARG, L"Only an XML 1.0 declaration in UTF-8 can be written.");
    }
    return IXMLDOMProcessingInstructionPtr(new IXMLDOMProcessingInstruction(this, nullptr, data.str()), false);
  }
  const std::string name = Narrow(target.str());
  const std::string bytes = Narrow(data.str());
  if (xmlValidateNCName(reinterpret_cast<const xmlChar*>(name.c_str()), 0) != 0 ||
      bytes.find("?>") != std::string::npos) {
    _com_issue_errorex(E_INVALIDARG, L"Not a processing instruction.");
  }
  xmlNodePtr pi = xmlNewDocPI(m_state->doc, reinterpret_cast<const xmlChar*>(name.c_str()),
                              reinterpret_cast<const xmlChar*>(bytes.c_str()));
  if (!pi) _com_issue_error(E_OUTOFMEMORY);
  m_state->detachable.push_back(pi);
  return IXMLDOMProcessingInstructionPtr(new IXMLDOMProcessingInstruction(this, pi, {}), false);
}

IXMLDOMNodePtr IXMLDOMDocument::createNode(const _variant_t& type, const _bstr_t& name,
                                           const _bstr_t& namespaceURI) {
  if (type.vt != VT_I4 || type.lVal != NODE_ELEMENT) _com_issue_errorex(E_NOTIMPL, L"Only elements can be created.");
  if (!IsXmlQName(name.str())) {
    _com_issue_errorex(E_INVALIDARG, L"Not an element name.");
  }
  if (namespaceURI.str() != m_state->madeUri) {
    if (!IsXmlText(namespaceURI.str())) _com_issue_errorex(E_INVALIDARG, L"Not a namespace name.");
    m_state->madeUriBytes = Narrow(namespaceURI.str());
    m_state->madeUri = namespaceURI.str();
  }
  const std::string qname = Narrow(name.str());
  const std::string& uri = m_state->madeUriBytes;
  const std::size_t colon = qname.find(':');
  const std::string prefix = colon == std::string::npos ? "" : qname.substr(0, colon);
  const std::string local = colon == std::string::npos ? qname : qname.substr(colon + 1);
  if (!prefix.empty() && uri.empty()) _com_issue_errorex(E_INVALIDARG, L"A prefix needs a namespace.");
  xmlNodePtr node = xmlNewDocNode(m_state->doc, nullptr, reinterpret_cast<const xmlChar*>(local.c_str()), nullptr);
  if (!node) _com_issue_error(E_OUTOFMEMORY);
  m_state->detachable.push_back(node);
  if (!uri.empty()) {
    xmlNsPtr ns = xmlNewNs(node, reinterpret_cast<const xmlChar*>(uri.c_str()),
                           prefix.empty() ? nullptr : reinterpret_cast<const xmlChar*>(prefix.c_str()));
    if (!ns) _com_issue_error(E_OUTOFMEMORY);
    xmlSetNs(node, ns);
  }
  return NodeAccess::Wrap(this, node);
}

IXMLDOMElementPtr IXMLDOMDocument::GetdocumentElement() {
  xmlNodePtr root = xmlDocGetRootElement(m_state->doc);
  return root ? IXMLDOMElementPtr(NodeAccess::Wrap(this, root)) : nullptr;
}

HRESULT IXMLDOMDocument::save(const _variant_t& destination) {
  const std::string path = PathOf(destination);
  const std::string bytes = Serialise(Raw(), m_state->hasDeclaration ? &m_state->declaration : nullptr);
  std::wstring why;
  if (!kalm::win::WriteFileAtomic(path, bytes, &why)) {
    _com_issue_errorex(HRESULT_FROM_WIN32(GetLastError()), why);
  }
  return S_OK;
}

VARIANT_BOOL IXMLDOMDocument::load(const _variant_t& source) {
  const std::string path = PathOf(source);
  std::string bytes;
  int err = 0;
  ParseOutcome outcome;
  if (!ReadFileCapped(path, bytes, err)) {
    outcome.errorCode = XML_E_NOT_FOUND;
    outcome.reason = kalm::win::ErrorText(kalm::win::ErrorFromErrno(err));
  } else {
    outcome = ParseSafely(bytes, path.c_str(), false);
  }
  return Adopt(outcome, path);
}

VARIANT_BOOL IXMLDOMDocument::loadXML(const _bstr_t& text) {
  std::wstring wide = text.str();
  if (!wide.empty() && wide.front() == 0xFEFF) wide.erase(0, 1);
  // A wide text is already decoded: whatever encoding it declares, it is read as the
  // characters it holds.
  ParseOutcome outcome;
  if (!IsXmlText(wide)) {
    outcome.errorCode = XML_E_PARSE;
    outcome.reason = L"The text holds a character XML cannot carry.";
  } else if (wide.size() > kMaxDocumentBytes) {
    outcome.errorCode = XML_E_TOO_LARGE;
    outcome.reason = L"The document is larger than 16 MiB.";
  } else {
    outcome = ParseSafely(Narrow(wide), nullptr, true);
  }
  return Adopt(outcome, {});
}

VARIANT_BOOL IXMLDOMDocument::Adopt(ParseOutcome& outcome, const std::string& url) {
  NodeAccess::Record(m_state->parseError.GetInterfacePtr(), outcome);
  DropCompiledSchema(*m_state);
  // The old tree stays while nodes handed out may still point into it.
  m_state->retired.push_back(m_state->doc);
  if (m_state->liveNodes == 0) FreeUnreachable();
  m_state->doc = outcome.doc ? outcome.doc : xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  m_state->url = url;
  m_state->hasDeclaration = outcome.doc && outcome.declared;
  // Read in whatever encoding it declared, the text is written again as UTF-8.
  m_state->declaration = L" version=\"1.0\" encoding=\"UTF-8\"";
  const bool ok = outcome.doc != nullptr;
  outcome.doc = nullptr;
  return ok ? VARIANT_TRUE : VARIANT_FALSE;
}

IXMLDOMParseErrorPtr IXMLDOMDocument::GetparseError() { return m_state->parseError; }

HRESULT IXMLDOMDocument::get_parseError(IXMLDOMParseError** error) {
  if (!error) return E_POINTER;
  *error = IXMLDOMParseErrorPtr(m_state->parseError).Detach();
  return S_OK;
}

HRESULT IXMLDOMDocument::validateWith(IXMLDOMDocument* schema) {
  if (!schema) _com_issue_errorex(E_POINTER, L"No schema document.");
  State& source = *schema->m_state;
  if (!source.compiledSchema) {
    if (!xmlDocGetRootElement(source.doc)) _com_issue_errorex(E_FAIL, L"The schema document is empty.");
    SchemaErrors compileErrors;
    xmlDocPtr copy = xmlCopyDoc(source.doc, 1);  // the schema parser may change the tree it reads
    if (!copy) _com_issue_error(E_OUTOFMEMORY);
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewDocParserCtxt(copy);
    xmlSchemaSetParserStructuredErrors(parser, OnSchemaError, &compileErrors);
    xmlSchemaPtr compiled = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!compiled) {
      xmlFreeDoc(copy);
      _com_issue_errorex(E_FAIL, L"The schema does not compile: " + compileErrors.reason);
    }
    source.compiledSchema = compiled;
    source.compiledFrom = copy;
  }

  // A valid tree needs no line numbers: checked in place, it is spared the text and its parse.
  if (SameAsReparsed().Check(m_state->doc)) {
    xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(source.compiledSchema);
    if (!valid) _com_issue_error(E_OUTOFMEMORY);
    xmlSchemaSetValidStructuredErrors(valid, IgnoreViolation, nullptr);
    const int result = xmlSchemaValidateDoc(valid, m_state->doc);
    xmlSchemaFreeValidCtxt(valid);
    if (result == 0) {
      NodeAccess::Record(m_state->parseError.GetInterfacePtr(), ParseOutcome{});
      return S_OK;
    }
  }

  const std::string bytes = Serialise(Raw(), m_state->hasDeclaration ? &m_state->declaration : nullptr);
  ParseOutcome parsed = ParseSafely(bytes, nullptr, true);
  HRESULT hr = S_OK;
  ParseOutcome verdict;
  if (!parsed.doc) {
    verdict = parsed;
    hr = S_FALSE;
  } else {
    Violations found;
    found.bytes = &bytes;
    xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(source.compiledSchema);
    if (!valid) {
      xmlFreeDoc(parsed.doc);
      _com_issue_error(E_OUTOFMEMORY);
    }
    xmlSchemaSetValidStructuredErrors(valid, OnViolation, &found);
    const int result = xmlSchemaValidateDoc(valid, parsed.doc);
    xmlSchemaFreeValidCtxt(valid);
    xmlFreeDoc(parsed.doc);
    if (result != 0) {
      verdict.errorCode = XML_E_INVALID;
      if (found.listed.empty()) {
        verdict.reason = L"The document does not match the schema.";
      } else {
        const SchemaViolation& first = found.listed.front();
        verdict.reason = first.reason;
        verdict.line = first.line;
        verdict.srcText = first.srcText;
      }
      verdict.violations = std::move(found.listed);
      verdict.violationsOmitted = found.omitted;
      hr = S_FALSE;
    }
  }
  verdict.doc = nullptr;
  NodeAccess::Record(m_state->parseError.GetInterfacePtr(), verdict);
  return hr;
}

}  // namespace MSXML2
