// Nodes, elements, lists and documents of the DOM on libxml2 trees.
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <sys/stat.h>

#include <cstdio>
#include <cwctype>
#include <fstream>

#include "dom_internal.h"
#include "win/atomic_write.h"
#include "win/error.h"
#include "win/path.h"
#include "win/utf8.h"

namespace MSXML2 {

const CLSID CLSID_DOMDocument = {0xF6D90F11, 0x9C73, 0x11D3, {0xB3, 0x2E, 0x00, 0xC0, 0x4F, 0x99, 0x0B, 0xB4}};
const IID IID_IXMLDOMDocument = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Each call builds a fresh wrapper, so two wrappers of one node are different objects: compare the
// raw nodes, not the pointers. The document node is never wrapped anew but answered with owner
// itself. The false on return makes the smart pointer take over the reference the new object was
// born with; adding another would leak it.
IXMLDOMNodePtr NodeAccess::Wrap(IXMLDOMDocument* owner, xmlNodePtr node) {
  if (!node) return nullptr;
  if (node->type == XML_DOCUMENT_NODE) return IXMLDOMNodePtr(owner);
  IXMLDOMNode* made = nullptr;
  if (node->type == XML_ELEMENT_NODE) made = new IXMLDOMElement(owner, node);
  else if (node->type == XML_PI_NODE) made = new IXMLDOMProcessingInstruction(owner, node, {});
  else made = new IXMLDOMNode(owner, node);
  return IXMLDOMNodePtr(made, false);
}

namespace {

// Hands the caller a copy of text that the caller must free.
HRESULT OutText(const _bstr_t& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = text.copy();
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Bridges the two styles of method here: the Get and Put forms throw _com_error, the get_ and put_
// forms return its code. Body should set only locals or outputs that may stay unset on failure.
template <class F>
HRESULT Guard(F&& body) {
  try {
    body();
    return S_OK;
  } catch (const _com_error& e) {
    return e.Error();
  }
}

// The XML declaration is an instruction without a libxml2 node, so the generic node methods called
// on it end here with E_POINTER.
xmlNodePtr CheckedRaw(const IXMLDOMNode* node) {
  xmlNodePtr raw = NodeAccess::Raw(node);
  if (!raw) _com_issue_error(E_POINTER);
  return raw;
}

// Null or empty content counts as blank. A CDATA section never does, even when it holds only
// spaces.
bool IsBlankText(xmlNodePtr node) {
  if (node->type != XML_TEXT_NODE) return false;
  for (const xmlChar* p = node->content; p && *p; ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
  }
  return true;
}

// Builds the name as written, prefix included: prefix "a" and name "b" give "a:b". A node in a
// default namespace has no prefix and gives the bare name.
std::string QNameOf(xmlNodePtr node) {
  std::string name = node->name ? reinterpret_cast<const char*>(node->name) : "";
  if (node->ns && node->ns->prefix) name = std::string(reinterpret_cast<const char*>(node->ns->prefix)) + ":" + name;
  return name;
}

bool IsQName(const std::string& name) { return IsXmlQName(kalm::win::Utf8ToWide(name)); }

// Cuts node off its parent; the document frees it at its end unless it is attached again.
void Detach(IXMLDOMDocument::State& state, xmlNodePtr node) {
  // Unlinking clears the links to parent and siblings but frees nothing, so wrappers that point at
  // the node or below it stay usable.
  xmlUnlinkNode(node);
  state.detachable.push_back(node);
}

// Links by hand because xmlAddChild may merge a text node into a neighbouring one and free it,
// which would leave its wrapper pointing at freed memory. The child must already be unlinked and
// belong to the parent's tree, since its doc pointer is not touched.
void LinkLast(xmlNodePtr parent, xmlNodePtr child) {
  child->parent = parent;
  child->next = nullptr;
  child->prev = parent->last;
  if (parent->last) parent->last->next = child;
  else parent->children = child;
  parent->last = child;
}

}  // namespace

// ---- IXMLDOMNode -------------------------------------------------------------------------

IXMLDOMNode::IXMLDOMNode(IXMLDOMDocument* owner, _xmlNode* node) : m_owner(owner), m_node(node) {
  // Each wrapper keeps its document alive, and with it the tree it points into. The document is
  // its own owner and is left out: a reference to itself would never let its count reach zero.
  if (m_owner && m_owner != this) {
    m_owner->AddRef();
    ++m_owner->m_state->liveNodes;
  }
}

IXMLDOMNode::~IXMLDOMNode() {
  // The count goes down before Release, which may destroy the document and the state the counter
  // lives in.
  if (m_owner && m_owner != static_cast<IXMLDOMNode*>(this)) {
    --m_owner->m_state->liveNodes;
    m_owner->Release();
  }
}

DOMNodeType IXMLDOMNode::GetnodeType() {
  switch (CheckedRaw(this)->type) {
    case XML_ELEMENT_NODE: return NODE_ELEMENT;
    case XML_TEXT_NODE: return NODE_TEXT;
    case XML_CDATA_SECTION_NODE: return NODE_CDATA_SECTION;
    case XML_PI_NODE: return NODE_PROCESSING_INSTRUCTION;
    case XML_COMMENT_NODE: return NODE_COMMENT;
    case XML_DOCUMENT_NODE: return NODE_DOCUMENT;
    default: return NODE_INVALID;
  }
}

HRESULT IXMLDOMNode::get_nodeType(DOMNodeType* type) {
  if (!type) return E_POINTER;
  return Guard([&] { *type = GetnodeType(); });
}

_bstr_t IXMLDOMNode::GetnodeName() {
  xmlNodePtr node = CheckedRaw(this);
  switch (node->type) {
    case XML_ELEMENT_NODE: return _bstr_t(QNameOf(node).c_str());
    case XML_PI_NODE: return _bstr_t(Wide(node->name));
    case XML_TEXT_NODE: return L"#text";
    case XML_CDATA_SECTION_NODE: return L"#cdata-section";
    case XML_COMMENT_NODE: return L"#comment";
    case XML_DOCUMENT_NODE: return L"#document";
    default: return L"";
  }
}

HRESULT IXMLDOMNode::get_nodeName(BSTR* name) {
  if (!name) return E_POINTER;
  _bstr_t text;
  // The text is computed into a local first, so when the getter throws, *name keeps its old value.
  const HRESULT hr = Guard([&] { text = GetnodeName(); });
  return FAILED(hr) ? hr : OutText(text, name);
}

_bstr_t IXMLDOMNode::GetnamespaceURI() {
  xmlNodePtr node = CheckedRaw(this);
  return node->type == XML_ELEMENT_NODE && node->ns ? _bstr_t(Wide(node->ns->href)) : _bstr_t();
}

_bstr_t IXMLDOMNode::GetbaseName() {
  xmlNodePtr node = CheckedRaw(this);
  return node->type == XML_ELEMENT_NODE || node->type == XML_PI_NODE ? _bstr_t(Wide(node->name)) : _bstr_t();
}

_bstr_t IXMLDOMNode::Getprefix() {
  xmlNodePtr node = CheckedRaw(this);
  return node->type == XML_ELEMENT_NODE && node->ns && node->ns->prefix ? _bstr_t(Wide(node->ns->prefix))
                                                                        : _bstr_t();
}

_bstr_t IXMLDOMNode::Gettext() {
  xmlNodePtr node = CheckedRaw(this);
  // For an element this is the joined text of all its descendants. libxml2 allocates the string,
  // so it has to go back through xmlFree.
  xmlChar* content = xmlNodeGetContent(node);
  std::wstring text = Wide(content);
  xmlFree(content);
  return _bstr_t(std::move(text));
}

HRESULT IXMLDOMNode::get_text(BSTR* text) {
  if (!text) return E_POINTER;
  _bstr_t value;
  const HRESULT hr = Guard([&] { value = Gettext(); });
  return FAILED(hr) ? hr : OutText(value, text);
}

void IXMLDOMNode::Puttext(const _bstr_t& text) {
  xmlNodePtr node = CheckedRaw(this);
  if (node->type == XML_DOCUMENT_NODE) _com_issue_errorex(E_FAIL, L"A document has no text of its own.");
  // Both refusals stand before the first change, so a rejected text leaves the node as it was.
  if (!IsXmlText(text.str())) _com_issue_errorex(E_INVALIDARG, L"The text holds a character XML cannot carry.");
  IXMLDOMDocument::State& state = NodeAccess::State(m_owner);
  // Text, CDATA, comments and instructions carry their text in the node itself, so it is replaced
  // in place and wrappers of the node see the new value.
  if (node->type != XML_ELEMENT_NODE) {
    xmlNodeSetContentLen(node, nullptr, 0);
    const std::string bytes = Narrow(text.str());
    xmlNodeAddContentLen(node, reinterpret_cast<const xmlChar*>(bytes.data()), static_cast<int>(bytes.size()));
    return;
  }
  while (node->children) Detach(state, node->children);
  // Empty text leaves the element with no children rather than with an empty text node.
  if (text.length() == 0) return;
  const std::string bytes = Narrow(text.str());
  // The bytes are taken literally, so "&amp;" in the text stays five characters and is not read as
  // a reference.
  xmlNodePtr child = xmlNewDocTextLen(node->doc, reinterpret_cast<const xmlChar*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  if (!child) _com_issue_error(E_OUTOFMEMORY);
  LinkLast(node, child);
}

HRESULT IXMLDOMNode::put_text(const wchar_t* text) {
  return Guard([&] { Puttext(_bstr_t(text)); });
}

_bstr_t IXMLDOMNode::Getxml() {
  xmlNodePtr node = CheckedRaw(this);
  const IXMLDOMDocument::State& state = NodeAccess::State(m_owner);
  const bool whole = node->type == XML_DOCUMENT_NODE;
  // The declaration lives in the state, not in the tree, so it has to be passed along, and only
  // when the whole document is written.
  const std::string bytes = Serialise(node, whole && state.hasDeclaration ? &state.declaration : nullptr);
  return _bstr_t(WideOf(bytes));
}

HRESULT IXMLDOMNode::get_xml(BSTR* xml) {
  if (!xml) return E_POINTER;
  _bstr_t value;
  const HRESULT hr = Guard([&] { value = Getxml(); });
  return FAILED(hr) ? hr : OutText(value, xml);
}

IXMLDOMNodePtr IXMLDOMNode::appendChild(IXMLDOMNode* child) {
  xmlNodePtr parent = CheckedRaw(this);
  if (!child) _com_issue_errorex(E_INVALIDARG, L"No node to append.");
  if (NodeAccess::Owner(child) != m_owner) _com_issue_errorex(E_INVALIDARG, L"The node belongs to another document.");
  IXMLDOMDocument::State& state = NodeAccess::State(m_owner);
  // This case must come before CheckedRaw(child), which would throw for a declaration. Nothing is
  // linked into the tree: the state takes a copy of the data, and a second declaration, or one
  // after other content, is refused.
  if (auto* pi = dynamic_cast<IXMLDOMProcessingInstruction*>(child); pi && pi->m_isDeclaration) {
    if (parent->type != XML_DOCUMENT_NODE || state.hasDeclaration || parent->children) {
      _com_issue_errorex(E_FAIL, L"The XML declaration can only stand first in the document.");
    }
    state.hasDeclaration = true;
    state.declaration = pi->m_declaration;
    return IXMLDOMNodePtr(child);
  }
  xmlNodePtr node = CheckedRaw(child);
  if (node->type == XML_DOCUMENT_NODE) _com_issue_errorex(E_INVALIDARG, L"A document cannot be appended.");
  // The walk starts at parent itself, so it catches both a node appended to itself and one
  // appended anywhere below itself. Such a link would make a cycle that tree walks never leave.
  for (xmlNodePtr up = parent; up; up = up->parent) {
    if (up == node) _com_issue_errorex(E_INVALIDARG, L"The node would contain itself.");
  }
  if (parent->type == XML_DOCUMENT_NODE) {
    if (node->type == XML_ELEMENT_NODE && xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent))) {
      _com_issue_errorex(E_FAIL, L"Only one top level element is allowed in an XML document.");
    }
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      _com_issue_errorex(E_FAIL, L"Text is not allowed at the top level of a document.");
    }
  } else if (parent->type != XML_ELEMENT_NODE) {
    _com_issue_errorex(E_FAIL, L"This node cannot have children.");
  }
  // Appending a node that already has a place moves it. It is linked again at once, so it need not
  // go on the detachable list.
  if (node->parent) xmlUnlinkNode(node);
  LinkLast(parent, node);
  return IXMLDOMNodePtr(child);
}

IXMLDOMNodePtr IXMLDOMNode::selectSingleNode(const _bstr_t& pattern) {
  xmlNodePtr node = CheckedRaw(this);
  const std::string text = Narrow(pattern.str());
  // "//a:b" looks for a:b in the whole document, while "a:b" looks only among this node's direct
  // children. Names are compared with their prefix as written, not by namespace URI, so another
  // prefix for the same URI does not match.
  const bool anywhere = text.rfind("//", 0) == 0;
  const std::string name = anywhere ? text.substr(2) : text;
  // This also turns away an empty pattern and longer paths such as "a/b", which would otherwise
  // seem to be simply not found.
  if (!IsQName(name)) {
    _com_issue_errorex(E_INVALIDARG, L"The expression \"" + pattern.str() +
                                         L"\" is not supported: only //Name and Name, of XML names, are.");
  }
  if (!anywhere) {
    for (xmlNodePtr child = node->children; child; child = child->next) {
      if (child->type == XML_ELEMENT_NODE && QNameOf(child) == name) return NodeAccess::Wrap(m_owner, child);
    }
    return nullptr;
  }
  // Document order from the document's top, whichever node the pattern is applied to.
  std::vector<xmlNodePtr> stack;
  if (node->doc && node->doc->children && CheckedRaw(m_owner)->children) {
    // Pushed from last to first, so that the first top level node is popped first.
    for (xmlNodePtr top = node->doc->last; top; top = top->prev) stack.push_back(top);
  }
  while (!stack.empty()) {
    xmlNodePtr at = stack.back();
    stack.pop_back();
    if (at->type != XML_ELEMENT_NODE) continue;
    if (QNameOf(at) == name) return NodeAccess::Wrap(m_owner, at);
    // The same reversal keeps document order: for A holding B and C, C is pushed before B, so B
    // and all below it are visited before C.
    for (xmlNodePtr child = at->last; child; child = child->prev) stack.push_back(child);
  }
  return nullptr;
}

// The list is a snapshot: nodes appended or removed later do not change it. Blank text can still
// be in the tree, for instance when set through Puttext, and is skipped so that counts and indexes
// ignore it.
IXMLDOMNodeListPtr IXMLDOMNode::GetchildNodes() {
  xmlNodePtr node = CheckedRaw(this);
  IXMLDOMNodeListPtr list(new IXMLDOMNodeList(), false);
  for (xmlNodePtr child = node->children; child; child = child->next) {
    if (child->type == XML_DTD_NODE || IsBlankText(child)) continue;
    list->m_items.push_back(NodeAccess::Wrap(m_owner, child));
  }
  return list;
}

HRESULT IXMLDOMNode::get_childNodes(IXMLDOMNodeList** list) {
  if (!list) return E_POINTER;
  *list = nullptr;
  // Detach passes the list's reference to the caller. On failure the caller finds null.
  return Guard([&] { *list = GetchildNodes().Detach(); });
}

// The parent of the top element is the document node, for which Wrap gives the owner. The document
// itself and a loose node have no parent and give null.
IXMLDOMNodePtr IXMLDOMNode::GetparentNode() {
  xmlNodePtr node = CheckedRaw(this);
  return node->parent ? NodeAccess::Wrap(m_owner, node->parent) : nullptr;
}

// ---- IXMLDOMElement ------------------------------------------------------------------------

HRESULT IXMLDOMElement::setAttribute(const _bstr_t& name, const _variant_t& value) {
  xmlNodePtr node = CheckedRaw(this);
  std::wstring text;
  // Values are stored as text: VT_I4 42 becomes "42" and a true VT_BOOL becomes "true". Other
  // types, an empty variant among them, are refused.
  switch (value.vt) {
    case VT_BSTR: text = value.bstrVal.str(); break;
    case VT_I4: text = std::to_wstring(value.lVal); break;
    case VT_BOOL: text = value.boolVal ? L"true" : L"false"; break;
    default: _com_issue_errorex(E_INVALIDARG, L"An attribute needs a text value.");
  }
  const std::string qname = Narrow(name.str());
  if (!IsQName(qname) && qname != "xmlns") _com_issue_errorex(E_INVALIDARG, L"Not an attribute name.");
  if (!IsXmlText(text)) _com_issue_errorex(E_INVALIDARG, L"The value holds a character XML cannot carry.");
  const std::string bytes = Narrow(text);
  const auto* v = reinterpret_cast<const xmlChar*>(bytes.c_str());
  // libxml2 keeps namespace declarations in nsDef, apart from the attributes, so they take their
  // own path. "xmlns:" is six characters long: "xmlns:a" declares prefix "a", and plain "xmlns"
  // the default namespace, held here as an empty prefix.
  if (qname == "xmlns" || qname.rfind("xmlns:", 0) == 0) {
    const std::string prefix = qname == "xmlns" ? "" : qname.substr(6);
    for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
      const std::string have = ns->prefix ? reinterpret_cast<const char*>(ns->prefix) : "";
      if (have == prefix) {
        // Repeating a declaration with the same URI succeeds and changes nothing. Another URI is
        // refused, because nodes that refer to this declaration would change namespace with it.
        if (bytes != reinterpret_cast<const char*>(ns->href)) {
          _com_issue_errorex(E_FAIL, L"The namespace prefix is already bound to another URI here.");
        }
        return S_OK;
      }
    }
    // This only declares the namespace; the element's own namespace stays what it was.
    if (!xmlNewNs(node, v, prefix.empty() ? nullptr : reinterpret_cast<const xmlChar*>(prefix.c_str()))) {
      _com_issue_error(E_INVALIDARG);
    }
    return S_OK;
  }
  // An existing attribute of that name is overwritten. A prefix is tied to its namespace only if
  // the declaration is already in scope, so set "xmlns:a" before "a:b".
  if (!xmlSetProp(node, reinterpret_cast<const xmlChar*>(qname.c_str()), v)) _com_issue_error(E_OUTOFMEMORY);
  return S_OK;
}

_variant_t IXMLDOMElement::getAttribute(const _bstr_t& name) {
  xmlNodePtr node = CheckedRaw(this);
  const std::string qname = Narrow(name.str());
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(qname.c_str()));
  // An absent attribute gives an empty variant, whereas one present with no text gives an empty
  // string.
  if (!value) return _variant_t();
  _variant_t out(_bstr_t(Wide(value)));
  xmlFree(value);
  return out;
}

// ---- IXMLDOMProcessingInstruction ----------------------------------------------------------

IXMLDOMProcessingInstruction::IXMLDOMProcessingInstruction(IXMLDOMDocument* owner, _xmlNode* node,
                                                           std::wstring declaration)
    : IXMLDOMNode(owner, node), m_isDeclaration(node == nullptr), m_declaration(std::move(declaration)) {}

// With no node behind it, a declaration answers with the fixed target "xml" and, in Getdata, with
// the string given at construction. Other instructions read both from their node.
_bstr_t IXMLDOMProcessingInstruction::Gettarget() {
  return m_isDeclaration ? _bstr_t(L"xml") : _bstr_t(Wide(CheckedRaw(this)->name));
}

_bstr_t IXMLDOMProcessingInstruction::Getdata() {
  return m_isDeclaration ? _bstr_t(m_declaration) : _bstr_t(Wide(CheckedRaw(this)->content));
}

// ---- IXMLDOMNodeList, IXMLDOMParseError ----------------------------------------------------

HRESULT IXMLDOMNodeList::get_length(long* length) {
  if (!length) return E_POINTER;
  *length = Getlength();
  return S_OK;
}

// An index out of range gives null instead of an error, so a loop may run until it meets null.
IXMLDOMNodePtr IXMLDOMNodeList::Getitem(long index) {
  if (index < 0 || index >= Getlength()) return nullptr;
  return m_items[static_cast<std::size_t>(index)];
}

HRESULT IXMLDOMNodeList::get_item(long index, IXMLDOMNode** node) {
  if (!node) return E_POINTER;
  *node = Getitem(index).Detach();
  // S_FALSE counts as success for SUCCEEDED and FAILED, so callers must test the pointer or
  // compare with S_OK.
  return *node ? S_OK : S_FALSE;
}

HRESULT IXMLDOMParseError::get_errorCode(long* code) {
  if (!code) return E_POINTER;
  *code = m_errorCode;
  return S_OK;
}
HRESULT IXMLDOMParseError::get_reason(BSTR* reason) { return OutText(m_reason, reason); }
// For a parse failure this is the line the error was reported on, cut to 400 bytes by LineOf, and
// empty when no line is known.
HRESULT IXMLDOMParseError::get_srcText(BSTR* text) { return OutText(m_srcText, text); }
// Gives 0 when the failure has no line, as for a document refused for its size.
HRESULT IXMLDOMParseError::get_line(long* line) {
  if (!line) return E_POINTER;
  *line = m_line;
  return S_OK;
}

}  // namespace MSXML2
