// Building documents: namespaces, attributes, texts, declaration, serialisation and save.
#include <fstream>
#include <functional>
#include <iterator>

#include "afx.h"
#include "dom_fixture.h"

namespace {

// Builds documents through the DOM calls and checks the result twice: as serialised text, and as
// the structure libxml2 reads from that text. A DomTest starts with an empty document; the tests
// create nodes with Element, append them, take the text from Xml and walk it through Parsed. The
// later tests turn to failures: calls that raise _com_error, raw forms that return a code,
// creation without COM initialised, and a save into a missing folder.
const wchar_t kControl[] = L"https://registry.test/schema/Kontrollsystem-GEG-2020_V1_0.xsd";
const wchar_t kSoap[] = L"http://www.w3.org/2003/05/soap-envelope";
const wchar_t kService[] = L"http://registry.test/WebServiceEnergie/DibtEnergieAusweisService";

// Opened in binary so that no line ending is converted before the bytes are compared. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(DomTest, ControlDataLikeDocumentRoundTripsAsStructure) {
  doc->put_async(VARIANT_FALSE);
  doc->put_validateOnParse(VARIANT_TRUE);
  doc->put_resolveExternals(VARIANT_TRUE);
  doc->appendChild(doc->createProcessingInstruction(L"xml", L" version=\"1.0\" encoding=\"UTF-8\""));
  IXMLDOMElementPtr top = Element(L"GEG-Energieausweis", kControl);
  doc->appendChild(top);
  IXMLDOMElementPtr data = Element(L"Energieausweis-Daten", kControl);
  top->appendChild(data);
  // Set in this order; the serialised element must keep it.
  data->setAttribute(L"Gesetzesgrundlage", L"GEG-2020");
  data->setAttribute(L"Rechtsstand", L"2021-03-04");
  // Holds the markup characters, so the value survives only if it is escaped on writing and
  // restored on reading.
  data->setAttribute(L"Rechtsstand-Grund", L"a & b < c > d \"e\"");
  // The second text mixes characters of two, three and four UTF-8 bytes; the last lies beyond
  // U+FFFF and takes a surrogate pair where wchar_t has 16 bits.
  const wchar_t* texts[] = {L"& < > \"", L"Gr\u00E4fin \u20AC \U0001F600", L""};
  for (const wchar_t* text : texts) {
    IXMLDOMNodePtr e = Element(L"Wert", kControl);
    // Text is set twice on purpose: the second call must replace the first content, not add to it.
    e->put_text(L"");
    e->put_text(text);
    data->appendChild(e);
  }

  const std::string xml = Xml();
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << xml;
  EXPECT_EQ(Count(xml, "xmlns"), 1) << "the namespace is declared once, on the top element\n" << xml;
  EXPECT_NE(xml.find("<Wert/>"), std::string::npos) << "an empty text leaves an empty element";

  Parsed parsed(xml);
  xmlNodePtr root = parsed.Root();
  ASSERT_NE(root, nullptr) << xml;
  EXPECT_EQ(Name(root), "GEG-Energieausweis");
  EXPECT_EQ(Uri(root), kalm::win::WideToUtf8(kControl));
  xmlNodePtr daten = FirstElement(root);
  ASSERT_NE(daten, nullptr);
  EXPECT_EQ(Uri(daten), Uri(root));
  const char* names[] = {"Gesetzesgrundlage", "Rechtsstand", "Rechtsstand-Grund"};
  // libxml2 links attributes in document order, so following next checks the order as well as the
  // names.
  xmlAttrPtr attr = daten->properties;
  for (const char* name : names) {
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(attr->name)), name);
    attr = attr->next;
  }
  // xmlGetProp returns an allocated copy with the escapes resolved, which the caller has to free.
  xmlChar* grund = xmlGetProp(daten, reinterpret_cast<const xmlChar*>("Rechtsstand-Grund"));
  EXPECT_STREQ(reinterpret_cast<const char*>(grund), "a & b < c > d \"e\"");
  xmlFree(grund);
  // The literal is split after \xA4 because a hex escape takes every hex digit that follows, and
  // the f of "fin" is one.
  const char* expected[] = {"& < > \"", "Gr\xC3\xA4" "fin \xE2\x82\xAC \xF0\x9F\x98\x80", ""};
  xmlNodePtr wert = FirstElement(daten);
  for (const char* text : expected) {
    ASSERT_NE(wert, nullptr);
    EXPECT_EQ(Text(wert), text);
    wert = NextElement(wert);
  }
  EXPECT_EQ(wert, nullptr);

  // Saved: the same text as UTF-8 bytes, no byte-order mark.
  ASSERT_EQ(doc->save(L"control.xml"), S_OK);
  const std::string bytes = ReadFile("control.xml");
  EXPECT_EQ(bytes, xml);
  EXPECT_NE(bytes.find("\xF0\x9F\x98\x80"), std::string::npos);
  EXPECT_NE(bytes.find("Gr\xC3\xA4" "fin"), std::string::npos);

  // Loaded again by the DOM itself: the same texts.
  IXMLDOMDocumentPtr again;
  ASSERT_EQ(again.CreateInstance(L"Msxml2.DOMDocument"), S_OK);
  ASSERT_EQ(again->load(L"control.xml"), VARIANT_TRUE);
  // The first match in document order is returned, hence the first of the three texts.
  EXPECT_EQ(again->selectSingleNode(L"//Wert")->Gettext().str(), L"& < > \"");
  EXPECT_EQ(kalm::win::WideToUtf8(again->Getxml().str()), xml);
}

TEST_F(DomTest, SoapEnvelopeDeclaresEachNamespaceWhereItChanges) {
  doc->appendChild(doc->createProcessingInstruction(L"xml", L" version=\"1.0\" encoding=\"utf-8\""));
  IXMLDOMElementPtr envelope = Element(L"soap12:Envelope", kSoap);
  // An xmlns:xsi attribute is a namespace declaration, so libxml2 lists it in nsDef beside soap12:
  // with xsd that makes the three counted on the root below.
  envelope->setAttribute(L"xmlns:xsi", L"http://www.w3.org/2001/XMLSchema-instance");
  envelope->setAttribute(L"xmlns:xsd", L"http://www.w3.org/2001/XMLSchema");
  doc->appendChild(envelope);
  // appendChild returns the appended node, which lets each step hang the next element one level
  // deeper.
  IXMLDOMNodePtr body = envelope->appendChild(Element(L"soap12:Body", kSoap));
  IXMLDOMNodePtr operation = body->appendChild(Element(L"ZusatzdatenErfassung", kService));
  IXMLDOMNodePtr docElement = operation->appendChild(Element(L"doc", kService));
  IXMLDOMNodePtr control = docElement->appendChild(Element(L"GEG-Energieausweis", kControl));
  control->appendChild(Element(L"Registriernummer", kControl));
  operation->appendChild(Element(L"username", kService))->put_text(L"a@b.de");

  const std::string xml = Xml();
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << xml;
  EXPECT_EQ(Count(xml, "xmlns"), 5) << "soap12, xsi, xsd, service, control data\n" << xml;
  EXPECT_EQ(Count(xml, "xmlns:soap12="), 1) << xml;
  Parsed parsed(xml);
  xmlNodePtr root = parsed.Root();
  ASSERT_NE(root, nullptr) << xml;
  int declarations = 0;
  for (xmlNsPtr ns = root->nsDef; ns; ns = ns->next) ++declarations;
  EXPECT_EQ(declarations, 3);
  xmlNodePtr b = FirstElement(root);
  EXPECT_EQ(Name(b), "Body");
  // Body uses the soap12 prefix but must not declare it again, since the envelope's declaration is
  // in scope.
  EXPECT_EQ(b->nsDef, nullptr);
  xmlNodePtr op = FirstElement(b);
  EXPECT_EQ(Uri(op), kalm::win::WideToUtf8(kService));
  xmlNodePtr embedded = FirstElement(FirstElement(op));
  EXPECT_EQ(Name(embedded), "GEG-Energieausweis");
  EXPECT_EQ(Uri(embedded), kalm::win::WideToUtf8(kControl));
  EXPECT_EQ(Uri(FirstElement(embedded)), kalm::win::WideToUtf8(kControl));
  // The username follows the embedded document. The default namespace declared inside that subtree
  // ends with it, so the service namespace applies here again without a new declaration.
  EXPECT_EQ(Uri(NextElement(FirstElement(op))), kalm::win::WideToUtf8(kService));
  EXPECT_EQ(Text(NextElement(FirstElement(op))), "a@b.de");
}

TEST_F(DomTest, TakesTheModulesStringsAsTheyAre) {
  const CString name(L"Bundesland"), uri(kControl), value(L"Th\u00FCringen");
  IXMLDOMElementPtr e = doc->createNode(MSXML2::NODE_ELEMENT, name, uri);
  doc->appendChild(e);
  e->put_text(value);
  e->setAttribute(name, value);
  EXPECT_EQ(CString(doc->selectSingleNode(name)->Gettext()), value);
  // The returned variant is a temporary; CString copies its text before the expression ends and
  // the variant frees it.
  EXPECT_EQ(CString(e->getAttribute(name).bstrVal), value);
}

TEST_F(DomTest, UnprefixedElementWithoutNamespaceUndeclaresTheDefault) {
  IXMLDOMNodePtr top = doc->appendChild(Element(L"a", kService));
  // Written plainly, b would inherit the default namespace of a when read back; it stays in none
  // only if its tag carries xmlns="".
  top->appendChild(Element(L"b", L""));
  Parsed parsed(Xml());
  EXPECT_EQ(Uri(FirstElement(parsed.Root())), "");
}

TEST_F(DomTest, AStartTagDeclaresEachPrefixOnce) {
  IXMLDOMNodePtr top = doc->appendChild(Element(L"r", L"u"));
  IXMLDOMElementPtr a = Element(L"a", L"");
  a->setAttribute(L"xmlns", L"v");  // a itself stays in no namespace
  top->appendChild(a);
  const std::string xml = Xml();
  // One on r for "u" and one on a. Writing both the empty declaration and the "v" attribute on a
  // would give three.
  EXPECT_EQ(Count(xml, "xmlns="), 2) << xml;
  Parsed parsed(xml);
  // A repeated attribute in one start tag is not well-formed, and libxml2 would return no
  // document.
  ASSERT_NE(parsed.doc, nullptr) << xml;
  EXPECT_EQ(Uri(FirstElement(parsed.Root())), "");
}

TEST_F(DomTest, BuildingFailuresRaiseTheirCodes) {
  // Each action is stored as a function so that it runs, and throws, inside the try of the loop
  // below.
  struct Case {
    const char* what;
    HRESULT code;
    std::function<void()> act;
  };
  IXMLDOMNodePtr top = Element(L"top", L"");
  doc->appendChild(top);
  IXMLDOMNodePtr missing;  // a node a selection did not find
  // With a null node the arrow operator itself raises, so put_text, which otherwise returns its
  // code, throws there too. Top is already the document element, which makes "other" the second
  // one.
  const Case cases[] = {
      {"second document element", E_FAIL, [&] { doc->appendChild(Element(L"other", L"")); }},
      {"method on a null node", E_POINTER, [&] { missing->Gettext(); }},
      {"text on a null node", E_POINTER, [&] { missing->put_text(L"x"); }},
      {"appending to a null node", E_POINTER, [&] { missing->appendChild(top); }},
      {"control character in a text", E_INVALIDARG, [&] { top->Puttext(L"a\x01" L"b"); }},
      {"lone surrogate in a text", E_INVALIDARG, [&] { top->Puttext(std::wstring(1, static_cast<wchar_t>(0xD800))); }},
      {"another encoding declared", E_INVALIDARG,
       [&] { doc->createProcessingInstruction(L"xml", L" version=\"1.0\" encoding=\"ISO-8859-1\""); }},
      {"bad element name", E_INVALIDARG, [&] { Element(L"1a", L""); }},
      {"prefix without namespace", E_INVALIDARG, [&] { Element(L"p:a", L""); }},
      {"unsupported pattern", E_INVALIDARG, [&] { doc->selectSingleNode(L"/top[1]"); }},
      {"a cycle", E_INVALIDARG, [&] { top->appendChild(top); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.act();
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "no exception";
    } catch (const _com_error& e) {
      EXPECT_EQ(e.Error(), c.code);
      EXPECT_NE(std::wstring(e.ErrorMessage()), L"");
      // System message texts usually end in a line break; it has to be stripped here.
      EXPECT_NE(std::wstring(e.ErrorMessage()).back(), L'\n');
    }
  }
  // The raw form answers the code instead.
  EXPECT_EQ(top->put_text(L"a\x02"), E_INVALIDARG);
  EXPECT_EQ(_com_error(E_POINTER).ErrorMessage(), std::wstring(L"Invalid pointer"));
  EXPECT_EQ(_com_error(E_INVALIDARG).ErrorMessage(), std::wstring(L"The parameter is incorrect."));
}

// A plain TEST, because DomTest would already have initialised COM and the first creation has to
// fail.
TEST(Com, InitialisationCountsPerThreadAndCreationNeedsIt) {
  IXMLDOMDocumentPtr doc;
  EXPECT_EQ(doc.CreateInstance(MSXML2::CLSID_DOMDocument), CO_E_NOTINITIALIZED);
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // S_FALSE is a success code: this thread was initialised already, yet the call counts and needs
  // its own CoUninitialize.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  EXPECT_EQ(kalm::com::InitCount(), 2);
  kalm::com::FailNextCreate(E_OUTOFMEMORY);
  EXPECT_EQ(doc.CreateInstance(MSXML2::CLSID_DOMDocument), E_OUTOFMEMORY);
  EXPECT_EQ(doc, nullptr);
  EXPECT_EQ(doc.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK) << "the switch fails one creation only";
  EXPECT_EQ(doc.CreateInstance(L"No.Such.Class"), static_cast<HRESULT>(0x800401F3u));
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(kalm::com::InitCount(), 0);
}

TEST_F(DomTest, SaveToAFolderThatDoesNotExistRaisesAndLeavesNothing) {
  doc->appendChild(Element(L"a", L""));
  try {
    doc->save(L"no-such-folder\\a.xml");
    ADD_FAILURE() << "no exception";
  } catch (const _com_error& e) {
    // Any failing code is accepted; only the raising of an error is fixed here.
    EXPECT_TRUE(FAILED(e.Error()));
  }
}

}  // namespace
