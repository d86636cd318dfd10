// The MSXML DOM subset on libxml2: documents built in namespaces and serialised, outside
// documents parsed safely (no DTD, no entities, no network, size and depth caps), the
// //Name and Name selections, the parse-error record and XSD validation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "msxml/com.h"

struct _xmlNode;
struct _xmlDoc;

namespace MSXML2 {

enum DOMNodeType {
  NODE_INVALID = 0,
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
};

class IXMLDOMNode;
class IXMLDOMElement;
class IXMLDOMNodeList;
class IXMLDOMParseError;
class IXMLDOMProcessingInstruction;
class IXMLDOMDocument;
using IXMLDOMNodePtr = _com_ptr_t<IXMLDOMNode>;
using IXMLDOMElementPtr = _com_ptr_t<IXMLDOMElement>;
using IXMLDOMNodeListPtr = _com_ptr_t<IXMLDOMNodeList>;
using IXMLDOMParseErrorPtr = _com_ptr_t<IXMLDOMParseError>;
using IXMLDOMProcessingInstructionPtr = _com_ptr_t<IXMLDOMProcessingInstruction>;
using IXMLDOMDocumentPtr = _com_ptr_t<IXMLDOMDocument>;

extern const CLSID CLSID_DOMDocument;  // "Msxml2.DOMDocument", version-independent
extern const IID IID_IXMLDOMDocument;

// A node of a document. It keeps its document alive. Methods raise _com_error on failure;
// the get_/put_ forms answer the HRESULT as well.
class IXMLDOMNode : public IUnknown {
 public:
  DOMNodeType GetnodeType();
  HRESULT get_nodeType(DOMNodeType* type);
  // The qualified name as written ("soap12:Envelope"); "#text", "#document", ...
  _bstr_t GetnodeName();
  HRESULT get_nodeName(BSTR* name);
  _bstr_t GetnamespaceURI();
  _bstr_t GetbaseName();
  _bstr_t Getprefix();

  // The concatenated text of the content.
  _bstr_t Gettext();
  HRESULT get_text(BSTR* text);
  // Replaces the content with one text node; the empty text leaves no content. A character
  // XML 1.0 cannot carry: E_INVALIDARG.
  void Puttext(const _bstr_t& text);
  HRESULT put_text(const wchar_t* text);

  // The serialised node (the whole document for a document), wide.
  _bstr_t Getxml();
  HRESULT get_xml(BSTR* xml);

  // Appends as last child, moving the child from where it was. A second document element,
  // a node of another document or a cycle fails.
  IXMLDOMNodePtr appendChild(IXMLDOMNode* child);
  // "//Name": the first element of that name anywhere, in document order; "Name": the first
  // child element of that name. Names compare as written (prefix included). Null when none.
  IXMLDOMNodePtr selectSingleNode(const _bstr_t& pattern);
  // Element, text, comment and processing-instruction children, without whitespace-only text.
  IXMLDOMNodeListPtr GetchildNodes();
  HRESULT get_childNodes(IXMLDOMNodeList** list);
  IXMLDOMNodePtr GetparentNode();

 protected:
  IXMLDOMNode(IXMLDOMDocument* owner, _xmlNode* node);
  ~IXMLDOMNode() override;
  virtual _xmlNode* Raw() const { return m_node; }
  IXMLDOMDocument* Owner() const { return m_owner; }

 private:
  friend class IXMLDOMDocument;
  friend class NodeAccess;
  IXMLDOMDocument* m_owner;  // one reference, except for the document itself
  _xmlNode* m_node;
};

class IXMLDOMElement : public IXMLDOMNode {
 public:
  // Attributes keep the order they were first set in. "xmlns:p" (and "xmlns") declare a
  // namespace instead.
  HRESULT setAttribute(const _bstr_t& name, const _variant_t& value);
  _variant_t getAttribute(const _bstr_t& name);

 private:
  friend class NodeAccess;
  IXMLDOMElement(IXMLDOMDocument* owner, _xmlNode* node) : IXMLDOMNode(owner, node) {}
};

class IXMLDOMProcessingInstruction : public IXMLDOMNode {
 public:
  _bstr_t Gettarget();
  _bstr_t Getdata();

 private:
  friend class NodeAccess;
  friend class IXMLDOMNode;
  friend class IXMLDOMDocument;
  IXMLDOMProcessingInstruction(IXMLDOMDocument* owner, _xmlNode* node, std::wstring declaration);
  bool m_isDeclaration;
  std::wstring m_declaration;  // the data of the "xml" instruction
};

class IXMLDOMNodeList : public IUnknown {
 public:
  long Getlength() const { return static_cast<long>(m_items.size()); }
  HRESULT get_length(long* length);
  // Null for an index outside 0 .. length - 1.
  IXMLDOMNodePtr Getitem(long index);
  IXMLDOMNodePtr item(long index) { return Getitem(index); }
  HRESULT get_item(long index, IXMLDOMNode** node);

 private:
  friend class IXMLDOMNode;
  IXMLDOMNodeList() = default;
  std::vector<IXMLDOMNodePtr> m_items;
};

struct ParseOutcome;

// One schema violation found by validateWith.
struct SchemaViolation {
  std::wstring element;  // the element libxml2 reports it at, local name
  std::wstring reason;   // libxml2's message
  long line = 0;         // of the serialised text (the saved file)
  std::wstring srcText;  // that line
};
// validateWith lists at most this many violations and counts the rest.
inline constexpr std::size_t kMaxSchemaViolations = 100;

class IXMLDOMParseError : public IUnknown {
 public:
  long GeterrorCode() const { return m_errorCode; }
  HRESULT get_errorCode(long* code);
  _bstr_t Getreason() const { return m_reason; }
  HRESULT get_reason(BSTR* reason);
  _bstr_t GetsrcText() const { return m_srcText; }
  HRESULT get_srcText(BSTR* text);
  long Getline() const { return m_line; }
  HRESULT get_line(long* line);
  long Getlinepos() const { return m_linepos; }
  // After validateWith: every violation in document order, at most kMaxSchemaViolations,
  // and how many were found beyond them. Empty after a load.
  const std::vector<SchemaViolation>& Getviolations() const { return m_violations; }
  long GetviolationsOmitted() const { return m_violationsOmitted; }

 private:
  friend class IXMLDOMDocument;
  friend class NodeAccess;
  IXMLDOMParseError() = default;
  long m_errorCode = 0;
  std::wstring m_reason;
  std::wstring m_srcText;
  long m_line = 0;
  long m_linepos = 0;
  std::vector<SchemaViolation> m_violations;
  long m_violationsOmitted = 0;
};

// Error codes of the parse-error record.
inline constexpr long XML_E_PARSE = static_cast<long>(0xC00CE500u);         // not well-formed
inline constexpr long XML_E_DOCTYPE = static_cast<long>(0xC00CE601u);       // document type refused
inline constexpr long XML_E_TOO_LARGE = static_cast<long>(0xC00CE602u);     // over the size cap
inline constexpr long XML_E_TOO_DEEP = static_cast<long>(0xC00CE603u);      // over the depth cap
inline constexpr long XML_E_NOT_FOUND = static_cast<long>(0xC00CE604u);     // file not readable
inline constexpr long XML_E_INVALID = static_cast<long>(0xC00CE014u);       // schema violation

inline constexpr std::size_t kMaxDocumentBytes = 16u * 1024u * 1024u;
inline constexpr int kMaxDocumentDepth = 256;

class IXMLDOMDocument : public IXMLDOMNode {
 public:
  // Kept as flags: they enable no DTD and no fetch.
  HRESULT put_async(VARIANT_BOOL value);
  HRESULT put_validateOnParse(VARIANT_BOOL value);
  HRESULT put_resolveExternals(VARIANT_BOOL value);
  VARIANT_BOOL Getasync() const { return m_async; }

  // Target "xml" makes the declaration (version 1.0, encoding UTF-8 if given: another
  // encoding is E_INVALIDARG); it is written first, as given.
  IXMLDOMProcessingInstructionPtr createProcessingInstruction(const _bstr_t& target, const _bstr_t& data);
  // NODE_ELEMENT only. A prefix in the name binds it to the namespace; an unprefixed name is
  // in the namespace as default.
  IXMLDOMNodePtr createNode(const _variant_t& type, const _bstr_t& name, const _bstr_t& namespaceURI);
  IXMLDOMElementPtr GetdocumentElement();

  // UTF-8 without byte-order mark, written whole or not at all.
  HRESULT save(const _variant_t& destination);
  // Refused input (document type, over 16 MiB or 256 levels, not well-formed) answers
  // VARIANT_FALSE, fills the parse error and leaves a document without elements.
  VARIANT_BOOL load(const _variant_t& source);
  VARIANT_BOOL loadXML(const _bstr_t& text);
  IXMLDOMParseErrorPtr GetparseError();
  HRESULT get_parseError(IXMLDOMParseError** error);

  // Validates the document as serialised against the schema loaded into schema (from a
  // local file). S_OK when valid; S_FALSE with the parse error filled when not: the first
  // violation as reason (naming the element), line of the serialised text and that line,
  // and every violation in Getviolations. A schema that does not compile raises E_FAIL
  // with the schema parser's reason as description. The schema document keeps its
  // compiled form until it is loaded again, so a schema compiles once.
  HRESULT validateWith(IXMLDOMDocument* schema);

  // Stand-in internals.
  struct State;

 private:
  friend class IXMLDOMNode;
  friend class NodeAccess;
  friend HRESULT(::CoCreateInstance)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
  IXMLDOMDocument();
  ~IXMLDOMDocument() override;
  _xmlNode* Raw() const override;
  VARIANT_BOOL Adopt(ParseOutcome& outcome, const std::string& url);
  void FreeUnreachable();
  std::unique_ptr<State> m_state;
  VARIANT_BOOL m_async = VARIANT_TRUE;
  VARIANT_BOOL m_validateOnParse = VARIANT_TRUE;
  VARIANT_BOOL m_resolveExternals = VARIANT_FALSE;
};

}  // namespace MSXML2

using MSXML2::IXMLDOMDocumentPtr;
using MSXML2::IXMLDOMElementPtr;
using MSXML2::IXMLDOMNodeListPtr;
using MSXML2::IXMLDOMNodePtr;
using MSXML2::IXMLDOMParseErrorPtr;
using MSXML2::IXMLDOMProcessingInstructionPtr;
