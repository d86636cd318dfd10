// Shared by the DOM tests: a created document with COM initialised around it, and an
// independent reading of serialised text with libxml2 itself.
#pragma once

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

#include "msxml2.h"
#include "win/utf8.h"

class DomTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(doc.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
  }
  void TearDown() override {
    doc.Release();
    CoUninitialize();
    EXPECT_EQ(kalm::com::InitCount(), 0);
  }
  IXMLDOMElementPtr Element(const wchar_t* name, const wchar_t* uri) {
    return doc->createNode(_variant_t(MSXML2::NODE_ELEMENT), name, uri);
  }
  std::string Xml() { return kalm::win::WideToUtf8(doc->Getxml().str()); }

  IXMLDOMDocumentPtr doc;
};

// The serialised text read back by libxml2 directly, so that structure is checked by a
// parser other than the one under test.
struct Parsed {
  explicit Parsed(const std::string& text)
      : doc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET)) {}
  ~Parsed() { xmlFreeDoc(doc); }
  xmlNodePtr Root() const { return xmlDocGetRootElement(doc); }
  xmlDocPtr doc;
};

inline std::string Name(xmlNodePtr node) { return reinterpret_cast<const char*>(node->name); }
inline std::string Uri(xmlNodePtr node) {
  return node->ns && node->ns->href ? reinterpret_cast<const char*>(node->ns->href) : "";
}
inline std::string Text(xmlNodePtr node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}
inline xmlNodePtr FirstElement(xmlNodePtr node) {
  for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) return c;
  }
  return nullptr;
}
inline xmlNodePtr NextElement(xmlNodePtr node) {
  for (xmlNodePtr c = node ? node->next : nullptr; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) return c;
  }
  return nullptr;
}
inline int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
