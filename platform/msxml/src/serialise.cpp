// The serialised form of a node: the text that get_xml answers and save writes.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dom_internal.h"

namespace MSXML2 {

namespace {

// Prefix and URI; "" is the default. The texts live in the tree while it is written.
using Scope = std::vector<std::pair<std::string_view, std::string_view>>;

std::string_view Str(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

const std::string_view* Lookup(const Scope& scope, std::string_view prefix) {
  for (auto it = scope.rbegin(); it != scope.rend(); ++it) {
    if (it->first == prefix) return &it->second;
  }
  return nullptr;
}

void Escape(std::string& out, std::string_view text, bool attribute) {
  std::size_t plain = 0;  // start of the characters not yet written
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* reference = nullptr;
    switch (text[i]) {
      case '&': reference = "&amp;"; break;
      case '<': reference = "&lt;"; break;
      case '>': reference = "&gt;"; break;
      // Line ends and tabs kept as references survive the parser's normalisation.
      case '\r': reference = "&#13;"; break;
      case '"': reference = attribute ? "&quot;" : nullptr; break;
      case '\n': reference = attribute ? "&#10;" : nullptr; break;
      case '\t': reference = attribute ? "&#9;" : nullptr; break;
      default: break;
    }
    if (!reference) continue;
    out.append(text.data() + plain, i - plain);
    out += reference;
    plain = i + 1;
  }
  out.append(text.data() + plain, text.size() - plain);
}

void AppendQName(std::string& out, xmlNodePtr node) {
  if (node->ns && node->ns->prefix) {
    out += Str(node->ns->prefix);
    out += ':';
  }
  out += Str(node->name);
}

// Declares (prefix, uri) on the start tag unless the scope already has it; the tag's own
// declarations are the scope from mark on. A prefix is declared once on a tag: a second
// binding of it there is not written.
void Declare(std::string& out, Scope& scope, std::size_t mark, std::string_view prefix, std::string_view uri) {
  for (std::size_t i = mark; i < scope.size(); ++i) {
    if (scope[i].first == prefix) return;
  }
  const std::string_view* bound = Lookup(scope, prefix);
  if (!(bound ? *bound == uri : uri.empty())) {
    if (prefix.empty()) {
      out += " xmlns=\"";
    } else {
      out += " xmlns:";
      out += prefix;
      out += "=\"";
    }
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

void NewLine(std::string& out, int indent) {
  out += '\n';
  out.append(2 * static_cast<std::size_t>(indent), ' ');
}

void Write(std::string& out, xmlNodePtr node, Scope& scope, int indent);

void WriteChildren(std::string& out, xmlNodePtr node, Scope& scope, int indent) {
  const bool block = ElementsOnly(node);
  for (xmlNodePtr child = node->children; child; child = child->next) {
    if (block) NewLine(out, indent + 1);
    Write(out, child, scope, indent + 1);
  }
  if (block) NewLine(out, indent);
}

void Write(std::string& out, xmlNodePtr node, Scope& scope, int indent) {
  switch (node->type) {
    case XML_ELEMENT_NODE: {
      const std::size_t mark = scope.size();
      out += '<';
      AppendQName(out, node);
      if (node->ns) Declare(out, scope, mark, Str(node->ns->prefix), Str(node->ns->href));
      else Declare(out, scope, mark, {}, {});
      // A declaration that would bind a prefix of the tag a second time is left out: the
      // names on the tag and below are declared wherever they need it.
      for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) Declare(out, scope, mark, Str(ns->prefix), Str(ns->href));
      std::vector<std::string> written;  // an attribute written twice makes the tag unreadable
      for (xmlAttrPtr attr = node->properties; attr; attr = attr->next) {
        std::string attrName;
        if (attr->ns && attr->ns->prefix) {
          Declare(out, scope, mark, Str(attr->ns->prefix), Str(attr->ns->href));
          attrName = Str(attr->ns->prefix);
          attrName += ':';
        }
        attrName += Str(attr->name);
        if (std::find(written.begin(), written.end(), attrName) != written.end()) continue;
        xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
        out += ' ';
        out += attrName;
        out += "=\"";
        Escape(out, Str(value), true);
        out += '"';
        xmlFree(value);
        written.push_back(std::move(attrName));
      }
      if (!node->children) {
        out += "/>";
      } else {
        out += '>';
        WriteChildren(out, node, scope, indent);
        out += "</";
        AppendQName(out, node);
        out += '>';
      }
      scope.resize(mark);
      break;
    }
    case XML_TEXT_NODE: Escape(out, Str(node->content), false); break;
    case XML_CDATA_SECTION_NODE:
      out += "<![CDATA[";
      out += Str(node->content);
      out += "]]>";
      break;
    case XML_COMMENT_NODE:
      out += "<!--";
      out += Str(node->content);
      out += "-->";
      break;
    case XML_PI_NODE:
      out += "<?";
      out += Str(node->name);
      if (node->content && *node->content) {
        out += ' ';
        out += Str(node->content);
      }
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
