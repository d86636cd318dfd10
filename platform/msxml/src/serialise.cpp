// The serialised form of a node: the text that get_xml answers and save writes.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dom_internal.h"

namespace MSXML2 {

namespace {

using Scope = std::vector<std::pair<std::string, std::string>>;  // prefix, URI; "" is default

std::string Str(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

const std::string* Lookup(const Scope& scope, const std::string& prefix) {
  for (auto it = scope.rbegin(); it != scope.rend(); ++it) {
    if (it->first == prefix) return &it->second;
  }
  return nullptr;
}

void Escape(std::string& out, const std::string& text, bool attribute) {
  for (char ch : text) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      // Line ends and tabs kept as references survive the parser's normalisation.
      case '\r': out += "&#13;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      case '\n': out += attribute ? "&#10;" : "\n"; break;
      case '\t': out += attribute ? "&#9;" : "\t"; break;
      default: out += ch; break;
    }
  }
}

std::string QName(xmlNodePtr node) {
  std::string name = Str(node->name);
  if (node->ns && node->ns->prefix) name = Str(node->ns->prefix) + ":" + name;
  return name;
}

// Declares (prefix, uri) on the start tag unless the scope already has it; the tag's own
// declarations are the scope from mark on. A prefix is declared once on a tag: a second
// binding of it there is not written.
void Declare(std::string& out, Scope& scope, std::size_t mark, const std::string& prefix, const std::string& uri) {
  for (std::size_t i = mark; i < scope.size(); ++i) {
    if (scope[i].first == prefix) return;
  }
  const std::string* bound = Lookup(scope, prefix);
  if (!(bound ? *bound == uri : uri.empty())) {
    out += prefix.empty() ? " xmlns=\"" : " xmlns:" + prefix + "=\"";
    Escape(out, uri, true);
    out += '"';
  }
  // Kept on the tag even where inherited, so no later declaration on it binds it anew.
  scope.emplace_back(prefix, uri);
}

bool ElementsOnly(xmlNodePtr node) {
  bool any = false;
  for (xmlNodePtr child = node->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE && child->type != XML_COMMENT_NODE && child->type != XML_PI_NODE) {
      return false;
    }
    any = true;
  }
  return any;
}

void Write(std::string& out, xmlNodePtr node, Scope& scope, int indent);

void WriteChildren(std::string& out, xmlNodePtr node, Scope& scope, int indent) {
  const bool block = ElementsOnly(node);
  for (xmlNodePtr child = node->children; child; child = child->next) {
    if (block) out += "\n" + std::string(2 * static_cast<std::size_t>(indent + 1), ' ');
    Write(out, child, scope, indent + 1);
  }
  if (block) out += "\n" + std::string(2 * static_cast<std::size_t>(indent), ' ');
}

void Write(std::string& out, xmlNodePtr node, Scope& scope, int indent) {
  switch (node->type) {
    case XML_ELEMENT_NODE: {
      const std::size_t mark = scope.size();
      const std::string name = QName(node);
      out += '<' + name;
      if (node->ns) Declare(out, scope, mark, Str(node->ns->prefix), Str(node->ns->href));
      else Declare(out, scope, mark, "", "");
      // A declaration that would bind a prefix of the tag a second time is left out: the
      // names on the tag and below are declared wherever they need it.
      for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) Declare(out, scope, mark, Str(ns->prefix), Str(ns->href));
      std::set<std::string> written;  // an attribute written twice makes the tag unreadable
      for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
        std::string attrName = Str(attr->name);
        if (attr->ns && attr->ns->prefix) {
          Declare(out, scope, mark, Str(attr->ns->prefix), Str(attr->ns->href));
          attrName = Str(attr->ns->prefix) + ":" + attrName;
        }
        if (!written.insert(attrName).second) continue;
        xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
        out += ' ' + attrName + "=\"";
        Escape(out, Str(value), true);
        out += '"';
        xmlFree(value);
      }
      if (!node->children) {
        out += "/>";
      } else {
        out += '>';
        WriteChildren(out, node, scope, indent);
        out += "</" + name + '>';
      }
      scope.resize(mark);
      break;
    }
    case XML_TEXT_NODE: Escape(out, Str(node->content), false); break;
    case XML_CDATA_SECTION_NODE: out += "<![CDATA[" + Str(node->content) + "]]>"; break;
    case XML_COMMENT_NODE: out += "<!--" + Str(node->content) + "-->"; break;
    case XML_PI_NODE:
      out += "<?" + Str(node->name);
      if (node->content && *node->content) out += ' ' + Str(node->content);
      out += "?>";
      break;
    default: break;
  }
}

}  // namespace

std::string Serialise(xmlNodePtr node, const std::wstring* declaration) {
  std::string out;
  Scope scope{{"xml", "http://www.w3.org/XML/1998/namespace"}};
  if (node->type == XML_DOCUMENT_NODE) {
    bool first = true;
    if (declaration) {
      std::string data = Narrow(*declaration);
      if (!data.empty() && data.front() != ' ') data.insert(data.begin(), ' ');
      out += "<?xml" + data + "?>";
      first = false;
    }
    for (xmlNodePtr child = node->children; child; child = child->next) {
      if (child->type == XML_DTD_NODE) continue;
      if (!first) out += '\n';
      Write(out, child, scope, 0);
      first = false;
    }
    if (!out.empty()) out += '\n';
    return out;
  }
  Write(out, node, scope, 0);
  return out;
}

}  // namespace MSXML2
