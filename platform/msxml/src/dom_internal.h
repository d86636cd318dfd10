// What the DOM's translation units share: the document's state and text helpers.
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <string>
#include <vector>

#include "msxml/dom.h"

namespace MSXML2 {

struct ParseOutcome {
  xmlDocPtr doc = nullptr;  // null when refused
  long errorCode = 0;
  std::wstring reason;
  std::wstring srcText;
  long line = 0;
  long linepos = 0;
  bool declared = false;  // the input began with an XML declaration
  std::vector<SchemaViolation> violations;
  long violationsOmitted = 0;
};

// Parses outside input: no DTD (a document type stops the parse), no entity expansion, no
// network, at most kMaxDocumentBytes and kMaxDocumentDepth; whitespace-only text is dropped.
ParseOutcome ParseSafely(const std::string& bytes, const char* url, bool forceUtf8);

// The serialised form: declaration as given, elements indented where they hold elements
// only, each namespace declared where it first differs from what is in scope.
std::string Serialise(xmlNodePtr node, const std::wstring* declaration);

// Text of line (1-based) of bytes, wide, without its line break.
std::wstring LineOf(const std::string& bytes, long line);

std::wstring Wide(const xmlChar* utf8);
std::string Narrow(const std::wstring& wide);
// The text of UTF-8 bytes, as kalm::win::Utf8ToWide reads them.
std::wstring WideOf(const std::string& utf8);
// True when every character is one XML 1.0 can carry.
bool IsXmlText(const std::wstring& text);
// True for a qualified name: a name of the XML Name production (fifth edition, as the
// parser reads them), with at most one colon, neither first nor last.
bool IsXmlQName(const std::wstring& name);

struct IXMLDOMDocument::State {
  xmlDocPtr doc = nullptr;
  std::vector<xmlNodePtr> detachable;  // nodes made or cut off here; freed at the end if loose
  std::vector<xmlDocPtr> retired;      // trees replaced by a load; nodes may still point in
  int liveNodes = 0;                   // node objects handed out and not yet released
  bool hasDeclaration = false;
  std::wstring declaration;            // data of the "xml" instruction
  std::string url;                     // where the document was loaded from
  IXMLDOMParseErrorPtr parseError;
  // The compiled form of this document as a schema, and the copy it was compiled from;
  // dropped when the document is loaded again.
  xmlSchemaPtr compiledSchema = nullptr;
  xmlDocPtr compiledFrom = nullptr;
  // The namespace of the last element made, checked and narrowed: writers make hundreds of
  // elements in one namespace.
  std::wstring madeUri;
  std::string madeUriBytes;
};

// Makes the wrapper of the right interface for a libxml2 node.
// The one door into the private parts of the DOM classes for their own translation units.
class NodeAccess {
 public:
  static IXMLDOMNodePtr Wrap(IXMLDOMDocument* owner, xmlNodePtr node);
  static xmlNodePtr Raw(const IXMLDOMNode* node) { return node->Raw(); }
  static IXMLDOMDocument* Owner(const IXMLDOMNode* node) { return node->m_owner; }
  static IXMLDOMDocument::State& State(IXMLDOMDocument* doc) { return *doc->m_state; }
  static void Record(IXMLDOMParseError* record, const ParseOutcome& outcome) {
    record->m_errorCode = outcome.errorCode;
    record->m_reason = outcome.reason;
    record->m_srcText = outcome.srcText;
    record->m_line = outcome.line;
    record->m_linepos = outcome.linepos;
    record->m_violations = outcome.violations;
    record->m_violationsOmitted = outcome.violationsOmitted;
  }
};

}  // namespace MSXML2
