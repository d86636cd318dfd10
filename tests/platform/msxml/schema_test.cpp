// XSD validation with the published schemas, read in place.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dom_fixture.h"
#include "tcp_probe.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSchemas = KALM_SHARED_SCHEMAS;
const fs::path kExample = kSchemas / "examples" / "Muster_EBA_18599_WG_2024.xml";
const fs::path kSchema2024 = kSchemas / "Kontrollsystem-GEG-2024_V1_0" / "zusatzdatenerfassungBW.xsd";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

class SchemaTest : public DomTest {
 protected:
  void SetUp() override {
    DomTest::SetUp();
    ASSERT_TRUE(fs::exists(kExample)) << "the shared schemas are needed beside the checkout: " << kSchemas;
    ASSERT_EQ(schema.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
  }
  void TearDown() override {
    schema.Release();
    DomTest::TearDown();
  }
  IXMLDOMDocumentPtr schema;
};

TEST_F(SchemaTest, EveryPublishedSchemaCompiles) {
  int seen = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSchemas)) {
    if (entry.path().extension() != ".xsd") continue;
    SCOPED_TRACE(entry.path().string());
    ++seen;
    ASSERT_EQ(schema->load(entry.path().wstring().c_str()), VARIANT_TRUE) << kalm::win::WideToUtf8(schema->GetparseError()->Getreason().str());
    ASSERT_EQ(doc->loadXML(L"<nothing/>"), VARIANT_TRUE);
    EXPECT_EQ(doc->validateWith(schema), S_FALSE) << "compiles, and rejects a foreign document";
  }
  EXPECT_EQ(seen, 6);
}

TEST_F(SchemaTest, ExampleStaysValidThroughLoadSaveLoad) {
  ASSERT_EQ(schema->load(kSchema2024.wstring().c_str()), VARIANT_TRUE);
  ASSERT_EQ(doc->load(kExample.wstring().c_str()), VARIANT_TRUE) << kalm::win::WideToUtf8(doc->GetparseError()->Getreason().str());
  EXPECT_EQ(doc->validateWith(schema), S_OK) << kalm::win::WideToUtf8(doc->GetparseError()->Getreason().str());
  ASSERT_EQ(doc->save(L"example.xml"), S_OK);
  IXMLDOMDocumentPtr again;
  ASSERT_EQ(again.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
  ASSERT_EQ(again->load(L"example.xml"), VARIANT_TRUE);
  EXPECT_EQ(again->validateWith(schema), S_OK) << kalm::win::WideToUtf8(again->GetparseError()->Getreason().str());
  EXPECT_EQ(again->GetparseError()->GeterrorCode(), 0);
  EXPECT_EQ(ReadFile("example.xml").rfind("\xEF\xBB\xBF", 0), std::string::npos) << "no byte-order mark";
}

TEST_F(SchemaTest, BrokenCopiesNameElementAndLine) {
  ASSERT_EQ(schema->load(kSchema2024.wstring().c_str()), VARIANT_TRUE);
  const std::string original = ReadFile(kExample);
  struct Case {
    const char* what;
    std::string from;
    std::string to;
    std::wstring element;
  } const cases[] = {
      {"required element removed", "<n1:Ausstellungsdatum>2024-01-01</n1:Ausstellungsdatum>", "",
       L"Bundesland"},  // the element found where Ausstellungsdatum was due
      {"badly typed value", "<n1:Ausstellungsdatum>2024-01-01<", "<n1:Ausstellungsdatum>gestern<",
       L"Ausstellungsdatum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string broken = original;
    Replace(broken, c.from, c.to);
    std::ofstream("broken.xml", std::ios::binary) << broken;
    ASSERT_EQ(doc->load(L"broken.xml"), VARIANT_TRUE);
    EXPECT_EQ(doc->validateWith(schema), S_FALSE);
    IXMLDOMParseErrorPtr error = doc->GetparseError();
    EXPECT_EQ(error->GeterrorCode(), MSXML2::XML_E_INVALID);
    EXPECT_NE(error->Getreason().str().find(c.element), std::wstring::npos) << kalm::win::WideToUtf8(error->Getreason().str());
    EXPECT_GT(error->Getline(), 1);
    // The source text is that line of the document as serialised (and as saved).
    ASSERT_EQ(doc->save(L"broken-saved.xml"), S_OK);
    const std::string saved = ReadFile("broken-saved.xml");
    std::size_t start = 0;
    for (long n = 1; n < error->Getline(); ++n) start = saved.find('\n', start) + 1;
    const std::string line = saved.substr(start, saved.find('\n', start) - start);
    EXPECT_EQ(error->GetsrcText().str(), kalm::win::Utf8ToWide(line));
    EXPECT_NE(error->GetsrcText().str().find(c.element), std::wstring::npos);
  }
}

// A schema of our own: a list of items, each with a required name and a count of 0 to 9.
const wchar_t kListSchema[] =
    L"<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:liste' "
    L"xmlns='urn:liste' elementFormDefault='qualified'>"
    L"<xs:element name='Liste'><xs:complexType><xs:sequence>"
    L"<xs:element name='Eintrag' maxOccurs='unbounded'><xs:complexType><xs:sequence>"
    L"<xs:element name='Name' type='xs:string'/>"
    L"<xs:element name='Anzahl'><xs:simpleType><xs:restriction base='xs:int'>"
    L"<xs:minInclusive value='0'/><xs:maxInclusive value='9'/></xs:restriction></xs:simpleType></xs:element>"
    L"</xs:sequence></xs:complexType></xs:element>"
    L"</xs:sequence></xs:complexType></xs:element></xs:schema>";

// n entries; those whose index is in bad break the schema: the even ones by a count out of
// range, the odd ones by a missing name.
std::wstring ListDocument(int n, const std::vector<int>& bad) {
  std::wstring text = L"<Liste xmlns='urn:liste'>";
  for (int i = 0; i < n; ++i) {
    const bool broken = std::find(bad.begin(), bad.end(), i) != bad.end();
    text += L"<Eintrag>";
    if (!broken || i % 2 == 0) text += L"<Name>e" + std::to_wstring(i) + L"</Name>";
    text += L"<Anzahl>" + std::wstring(broken && i % 2 == 0 ? L"10" : L"1") + L"</Anzahl></Eintrag>";
  }
  return text + L"</Liste>";
}

TEST_F(SchemaTest, EveryViolationInDocumentOrderWithElementAndLine) {
  ASSERT_EQ(schema->loadXML(kListSchema), VARIANT_TRUE);
  ASSERT_EQ(doc->loadXML(ListDocument(6, {1, 2, 5}).c_str()), VARIANT_TRUE);
  ASSERT_EQ(doc->validateWith(schema), S_FALSE);
  IXMLDOMParseErrorPtr error = doc->GetparseError();
  const std::vector<MSXML2::SchemaViolation>& found = error->Getviolations();
  // Serialised one element per line: line 1 <Liste>, each entry 4 lines from line 2 on
  // (<Eintrag>, <Name>, <Anzahl>, </Eintrag>), one line less for the entry without name.
  // Entry 1 lacks its name: reported at Anzahl, where Name was due (line 2 + 4 + 1).
  // Entry 2's count 10 (line 2 + 4 + 3 + 2); entry 5 lacks its name (line 2 + 4*4 + 3 + 1).
  struct Expected {
    const wchar_t* element;
    long line;
    const wchar_t* reason;
  } const expected[] = {{L"Anzahl", 7, L"Expected is ( {urn:liste}Name )"},
                        {L"Anzahl", 11, L"maxInclusive"},
                        {L"Anzahl", 22, L"Expected is ( {urn:liste}Name )"}};
  ASSERT_EQ(found.size(), std::size(expected)) << Xml();
  const std::string xml = Xml();
  for (std::size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(found[i].element, expected[i].element);
    EXPECT_EQ(found[i].line, expected[i].line);
    EXPECT_NE(found[i].reason.find(expected[i].reason), std::wstring::npos) << kalm::win::WideToUtf8(found[i].reason);
    EXPECT_NE(found[i].srcText.find(L"<Anzahl>"), std::wstring::npos) << kalm::win::WideToUtf8(found[i].srcText);
  }
  EXPECT_EQ(error->GetviolationsOmitted(), 0);
  // The record's own fields stay the first violation's.
  EXPECT_EQ(error->Getreason().str(), found[0].reason);
  EXPECT_EQ(error->Getline(), found[0].line);
  // A valid document and a load clear the list.
  ASSERT_EQ(doc->loadXML(ListDocument(2, {}).c_str()), VARIANT_TRUE);
  EXPECT_TRUE(doc->GetparseError()->Getviolations().empty());
  EXPECT_EQ(doc->validateWith(schema), S_OK);
  EXPECT_TRUE(doc->GetparseError()->Getviolations().empty());
}

TEST_F(SchemaTest, AfterOneHundredViolationsTheRestAreCounted) {
  ASSERT_EQ(schema->loadXML(kListSchema), VARIANT_TRUE);
  std::vector<int> bad;
  for (int i = 0; i < 250; i += 2) bad.push_back(i);  // 125 counts out of range
  ASSERT_EQ(doc->loadXML(ListDocument(250, bad).c_str()), VARIANT_TRUE);
  ASSERT_EQ(doc->validateWith(schema), S_FALSE);
  IXMLDOMParseErrorPtr error = doc->GetparseError();
  ASSERT_EQ(error->Getviolations().size(), MSXML2::kMaxSchemaViolations);
  EXPECT_EQ(error->GetviolationsOmitted(), 25);
  // Entry 2k's count stands on line 2 + 4 * 2k + 2.
  EXPECT_EQ(error->Getviolations().back().line, 2 + 4 * 198 + 2);
}

// A tree built in memory gets the verdict of its written text as it reads back, lines and
// all: "<Liste>", then one name per line. A blank name is written as "<Name> </Name>" and
// reads back empty (blank text is dropped), which the length of at least 1 refuses.
TEST_F(SchemaTest, ABuiltTreeIsJudgedAsItsTextReadsBack) {
  ASSERT_EQ(schema->loadXML(L"<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                            L"<xs:element name='Liste'><xs:complexType><xs:sequence>"
                            L"<xs:element name='Name' maxOccurs='unbounded'><xs:simpleType>"
                            L"<xs:restriction base='xs:string'><xs:minLength value='1'/></xs:restriction>"
                            L"</xs:simpleType></xs:element></xs:sequence></xs:complexType></xs:element></xs:schema>"),
            VARIANT_TRUE);
  struct Case {
    std::vector<std::pair<const wchar_t*, const wchar_t*>> children;  // name, text
    HRESULT verdict;
    long line;
    const wchar_t* element;
  } const cases[] = {
      {{{L"Name", L"a"}, {L"Name", L"b"}}, S_OK, 0, L""},
      {{{L"Name", L"a"}, {L"Name", L" "}}, S_FALSE, 3, L"Name"},
      {{{L"Name", L"a"}, {L"Name", L"b"}, {L"Fremd", L"c"}}, S_FALSE, 4, L"Fremd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(doc->loadXML(L"<Liste/>"), VARIANT_TRUE);
    IXMLDOMElementPtr liste = doc->GetdocumentElement();
    for (const auto& [name, text] : c.children) {
      IXMLDOMElementPtr child = Element(name, L"");
      child->Puttext(text);
      liste->appendChild(child);
    }
    ASSERT_EQ(doc->validateWith(schema), c.verdict) << Xml();
    const std::vector<MSXML2::SchemaViolation>& found = doc->GetparseError()->Getviolations();
    if (c.verdict == S_OK) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << Xml();
    EXPECT_EQ(found[0].line, c.line) << Xml();
    EXPECT_EQ(found[0].element, c.element);
    EXPECT_NE(found[0].srcText.find(L"<" + std::wstring(c.element) + L">"), std::wstring::npos);
  }
}

TEST_F(SchemaTest, ASchemaLoadedAgainIsCompiledAgain) {
  ASSERT_EQ(schema->loadXML(kListSchema), VARIANT_TRUE);
  ASSERT_EQ(doc->loadXML(L"<a/>"), VARIANT_TRUE);
  EXPECT_EQ(doc->validateWith(schema), S_FALSE);
  EXPECT_EQ(doc->validateWith(schema), S_FALSE) << "the kept compiled form gives the same verdict";
  ASSERT_EQ(schema->loadXML(L"<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                            L"<xs:element name='a' type='xs:string'/></xs:schema>"),
            VARIANT_TRUE);
  EXPECT_EQ(doc->validateWith(schema), S_OK) << kalm::win::WideToUtf8(doc->GetparseError()->Getreason().str());
}

TEST_F(SchemaTest, SchemaPartsComeFromLocalFilesOnly) {
  kalm::test::TcpProbe remote;
  std::ofstream("remote.xsd") << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                 "<xs:include schemaLocation=\"" << remote.Url("/part.xsd") << "\"/>"
                                 "<xs:element name=\"a\" type=\"xs:string\"/></xs:schema>";
  ASSERT_EQ(schema->load(L"remote.xsd"), VARIANT_TRUE);
  ASSERT_EQ(doc->loadXML(L"<a/>"), VARIANT_TRUE);
  try {
    doc->validateWith(schema);
    ADD_FAILURE() << "a schema with a remote part compiled";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_FAIL);
    EXPECT_NE(e.Description().str().find(L"does not compile"), std::wstring::npos);
  }
  EXPECT_EQ(remote.Connections(), 0);
}

}  // namespace
