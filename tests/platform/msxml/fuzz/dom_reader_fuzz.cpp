// Fuzz target for the DOM's parser of outside input. Whatever the text, loadXML accepts a
// document or refuses with a parse error and no elements, without crashing; an accepted
// document serialises to a text that reads back and serialises the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "msxml2.h"
#include "win/utf8.h"

namespace {

[[noreturn]] void Fault(const char* what) {
  std::fprintf(stderr, "dom_reader_fuzz: %s\n", what);
  std::abort();
}

// Every child list and the two selections over the whole tree, bounded by its size.
void Walk(const IXMLDOMNodePtr& node, int depth) {
  if (depth > MSXML2::kMaxDocumentDepth + 1) Fault("deeper than the cap");
  IXMLDOMNodeListPtr children = node->GetchildNodes();
  for (long i = 0; i < children->Getlength(); ++i) {
    IXMLDOMNodePtr child = children->item(i);
    if (child->GetnodeType() != MSXML2::NODE_ELEMENT) continue;
    const _bstr_t name = child->GetnodeName();
    if (node->selectSingleNode(name) == nullptr) Fault("a child element is not found by its name");
    if (child->selectSingleNode(L"//" + name.str()) == nullptr) Fault("an element is not found anywhere");
    Walk(child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialised = [] { return SUCCEEDED(CoInitialize(nullptr)); }();
  if (!initialised) Fault("COM does not initialise");
  const std::wstring text =
      kalm::win::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  IXMLDOMDocumentPtr doc;
  if (FAILED(doc.CreateInstance(MSXML2::CLSID_DOMDocument))) Fault("no document");
  if (doc->loadXML(text.c_str()) != VARIANT_TRUE) {
    if (doc->GetdocumentElement() != nullptr) Fault("refused input left elements");
    if (doc->GetparseError()->GeterrorCode() == 0) Fault("refused without a parse error");
    return 0;
  }
  Walk(IXMLDOMNodePtr(doc), 0);
  const std::wstring once = doc->Getxml().str();
  IXMLDOMDocumentPtr again;
  if (FAILED(again.CreateInstance(MSXML2::CLSID_DOMDocument))) Fault("no document");
  if (again->loadXML(once.c_str()) != VARIANT_TRUE) Fault("the serialised document is refused");
  if (again->Getxml().str() != once) Fault("the serialised document reads back different");
  return 0;
}
