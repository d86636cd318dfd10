// Replays the seed corpus and the finds through the fuzz target under the sanitizers (a
// fault aborts), and holds each find to what it showed wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "msxml2.h"
#include "win/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

const std::filesystem::path kHere(KALM_TEST_SRC_DIR);

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DomReaderFuzz, SeedCorpusAndFindsReplay) {
  int inputs = 0;
  for (const char* folder : {"corpus", "finds"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kHere / folder)) {
      SCOPED_TRACE(entry.path().filename().string());
      const std::string bytes = Bytes(entry.path());
      EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 4);
}

// A find and what it must give now: refused with a reason holding `reason`, or read with
// each selection finding its element in the namespace given.
struct Find {
  const char* file;
  const wchar_t* reason;  // null: the document is read
  std::vector<std::pair<std::wstring, std::wstring>> selections;  // expression, namespace name
};

TEST(DomReaderFuzz, FindsAreMended) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));  // the replay holds it open too
  const Find finds[] = {
      // "&" came back as "&#38;", written "&amp;#38;": it grew on every round trip.
      {"namespace_ampersand_grew_on_each_round_trip.xml", nullptr, {{L"r", L"x&y"}, {L"//p:a", L"x&y&z"}}},
      // Read with p:a as a plain name, then saved as <p:a xmlns="" xmlns="v"/>.
      {"undeclared_prefix_saved_with_two_xmlns.xml", L"prefix p", {}},
      // Read with the binding dropped without a word.
      {"empty_prefixed_namespace_dropped_its_binding.xml", L"xmlns:p", {}},
      // XML names beyond ASCII: the selections refused them as invalid expressions.
      {"names_beyond_ascii_refused_by_selection.xml",
       nullptr,
       {{L"r", L""}, {L"//\u017F", L""}, {L"//\u01C5", L""}, {L"//\u02B0", L""}, {L"//\u0520", L""},
        {L"//\u30FB", L""}}},
  };
  for (const Find& find : finds) {
    SCOPED_TRACE(find.file);
    const std::string bytes = Bytes(kHere / "finds" / find.file);
    ASSERT_FALSE(bytes.empty());
    IXMLDOMDocumentPtr doc;
    ASSERT_EQ(doc.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
    const VARIANT_BOOL read = doc->loadXML(kalm::win::Utf8ToWide(bytes).c_str());
    if (find.reason) {
      EXPECT_EQ(read, VARIANT_FALSE);
      EXPECT_EQ(doc->GetdocumentElement(), nullptr);
      EXPECT_EQ(doc->GetparseError()->GeterrorCode(), MSXML2::XML_E_PARSE);
      EXPECT_NE(doc->GetparseError()->Getreason().str().find(find.reason), std::wstring::npos)
          << kalm::win::WideToUtf8(doc->GetparseError()->Getreason().str());
      EXPECT_EQ(doc->GetparseError()->Getline(), 1);
      continue;
    }
    ASSERT_EQ(read, VARIANT_TRUE) << kalm::win::WideToUtf8(doc->GetparseError()->Getreason().str());
    for (const auto& [expression, uri] : find.selections) {
      SCOPED_TRACE(kalm::win::WideToUtf8(expression));
      IXMLDOMNodePtr node = doc->selectSingleNode(expression.c_str());
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(node->GetnamespaceURI().str(), uri);
      const std::wstring name = expression.substr(expression.rfind(L'/') + 1);
      EXPECT_EQ(node->GetnodeName().str(), name);
    }
    // Written, read and written again: the same text, and the same namespace names.
    const std::wstring once = doc->Getxml().str();
    IXMLDOMDocumentPtr again;
    ASSERT_EQ(again.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
    ASSERT_EQ(again->loadXML(once.c_str()), VARIANT_TRUE) << kalm::win::WideToUtf8(once);
    EXPECT_EQ(again->Getxml().str(), once);
    for (const auto& [expression, uri] : find.selections) {
      EXPECT_EQ(again->selectSingleNode(expression.c_str())->GetnamespaceURI().str(), uri);
    }
  }
  CoUninitialize();
}

TEST(DomReaderFuzz, AnExpressionBeyondNamesIsRefusedByName) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));  // the replay holds it open too
  {
    IXMLDOMDocumentPtr doc;
    ASSERT_EQ(doc.CreateInstance(MSXML2::CLSID_DOMDocument), S_OK);
    ASSERT_EQ(doc->loadXML(L"<r><a/></r>"), VARIANT_TRUE);
    // Not XML names: a predicate, a name starting with a digit or "-", a second colon,
    // U+00D7 (excluded from names), an empty prefix.
    for (const wchar_t* expression : {L"a[1]", L"//1a", L"-a", L"p:q:r", L"//\u00D7", L":a", L"//"}) {
      SCOPED_TRACE(kalm::win::WideToUtf8(expression));
      try {
        doc->selectSingleNode(expression);
        ADD_FAILURE() << "no exception";
      } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_INVALIDARG);
        EXPECT_NE(e.Description().str().find(L"\"" + std::wstring(expression) + L"\""), std::wstring::npos);
      }
    }
    EXPECT_NE(doc->selectSingleNode(L"//a"), nullptr);
  }
  CoUninitialize();
}

}  // namespace
