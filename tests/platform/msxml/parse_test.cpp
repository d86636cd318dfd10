// Parsing outside documents: selection, child lists, refused input and the parse error.
#include <fstream>

#include "dom_fixture.h"
#include "tcp_probe.h"

namespace {

// Feeds text and files to loadXML and load, then checks what selections, child lists and the parse
// error report. Accepted input comes first: names matched as written, whitespace between elements,
// file encodings. A table of refused inputs then runs through both entry points while a probe
// counts connections, and the limits are tested from both sides. Each load replaces the document's
// content, so one document serves several loads in a test, and a node taken before a load must
// outlive it.
TEST_F(DomTest, SelectionsMatchNamesAsWritten) {
  ASSERT_EQ(doc->loadXML(
                L"<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                L"<R xmlns=\"urn:s\"><A><id>1</id><p:B xmlns:p=\"urn:p\">x</p:B></A><B>y</B></R>"
                L"</soap:Body></soap:Envelope>"),
            VARIANT_TRUE);
  IXMLDOMNodePtr a = doc->selectSingleNode(L"//A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->selectSingleNode(L"id")->Gettext().str(), L"1");
  EXPECT_EQ(a->selectSingleNode(L"B"), nullptr) << "p:B is not B";
  EXPECT_EQ(a->selectSingleNode(L"p:B")->Gettext().str(), L"x");
  EXPECT_EQ(doc->selectSingleNode(L"//B")->Gettext().str(), L"y") << "the unprefixed B, though later";
  EXPECT_EQ(a->selectSingleNode(L"//id")->Gettext().str(), L"1") << "// searches the whole document";
  EXPECT_EQ(doc->selectSingleNode(L"//Body"), nullptr);
  EXPECT_NE(doc->selectSingleNode(L"//soap:Body"), nullptr);
  EXPECT_EQ(doc->selectSingleNode(L"R"), nullptr) << "R is no child of the document";
  IXMLDOMNodePtr none = doc->selectSingleNode(L"//Missing");
  try {
    none->selectSingleNode(L"x");
    ADD_FAILURE() << "no exception";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
  }
}

TEST_F(DomTest, IndentedListCountsItsElementsOnly) {
  ASSERT_EQ(doc->loadXML(L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Evaluation_List>\n"
                         L"  <E><CheckOn>a</CheckOn></E>\n\t<E/>\n  <E>  </E>\n</Evaluation_List>\n"),
            VARIANT_TRUE);
  IXMLDOMNodeListPtr list = doc->selectSingleNode(L"//Evaluation_List")->GetchildNodes();
  long length = -1;
  ASSERT_EQ(list->get_length(&length), S_OK);
  // The source has four runs of whitespace around the three elements; counted as text nodes they
  // would make the length 7.
  EXPECT_EQ(length, 3);
  for (long i = 0; i < length; ++i) EXPECT_EQ(list->item(i)->GetnodeName().str(), L"E");
  // Valid indexes are 0 to 2; one past the end gives null, not an exception.
  EXPECT_EQ(list->item(3), nullptr);
  EXPECT_EQ(list->item(0)->selectSingleNode(L"CheckOn")->Gettext().str(), L"a");
}

TEST_F(DomTest, ByteOrderMarkAndDeclaredEncodingOfAFile) {
  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before load opens it.
  std::ofstream("bom.xml", std::ios::binary) << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xBC</a>";
  ASSERT_EQ(doc->load(L"bom.xml"), VARIANT_TRUE);
  EXPECT_EQ(doc->selectSingleNode(L"a")->Gettext().str(), L"\u00FC");
  // In ISO-8859-1 the character is the single byte FC, which is not valid UTF-8, so reading it
  // depends on the declared encoding.
  std::ofstream("latin1.xml", std::ios::binary) << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xFC</a>";
  ASSERT_EQ(doc->load(L"latin1.xml"), VARIANT_TRUE);
  EXPECT_EQ(doc->selectSingleNode(L"a")->Gettext().str(), L"\u00FC");
  EXPECT_NE(doc->Getxml().str().find(L"encoding=\"UTF-8\""), std::wstring::npos) << "written again as UTF-8";
}

struct Refused {
  const char* what;
  std::string text;
  long errorCode;
};

// Gives well-formed text with depth elements, one inside the other: Nested(2) is "<a><a></a></a>".
// Only the depth can get it refused.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

TEST_F(DomTest, RefusedInputGivesFalseAParseErrorAndNoElements) {
  kalm::test::TcpProbe probe;
  const std::string marker = "MARKER-7f3a";
  // The external entity below names this file. If it were ever resolved, the marker would show up
  // in the document's text.
  std::ofstream("secret.txt") << marker;
  // Exactly the cap, in many small elements (libxml2 refuses a single text over 10 MB).
  const std::string chunk = "<b>0123456789</b>";
  // Each chunk is 17 bytes and the loop keeps 4 free for "</a>", so it stops with 0 to 16 bytes to
  // spare, which the spaces then fill to reach the cap exactly.
  std::string cap = "<a>";
  while (cap.size() + chunk.size() + 4 <= MSXML2::kMaxDocumentBytes) cap += chunk;
  cap += std::string(MSXML2::kMaxDocumentBytes - 4 - cap.size(), ' ') + "</a>";
  ASSERT_EQ(cap.size(), MSXML2::kMaxDocumentBytes);
  // The near misses break one rule each: 257 levels is one more than the 256 accepted below, and
  // the space after the full-size text leaves it well-formed but a byte too long.
  const Refused cases[] = {
      {"external entity",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY x SYSTEM \"secret.txt\"><!ENTITY y SYSTEM \"" +
           probe.Url("/entity") + "\">]>\n<a>&x;&y;</a>",
       MSXML2::XML_E_DOCTYPE},
      {"external DTD", "<!DOCTYPE a SYSTEM \"" + probe.Url("/dtd") + "\"><a/>", MSXML2::XML_E_DOCTYPE},
      {"billion laughs",
       "<!DOCTYPE l [<!ENTITY a \"ha\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><l>&d;</l>",
       MSXML2::XML_E_DOCTYPE},
      {"100 000 levels", Nested(100000), MSXML2::XML_E_TOO_DEEP},
      {"257 levels", Nested(257), MSXML2::XML_E_TOO_DEEP},
      {"cap + 1 byte", cap + " ", MSXML2::XML_E_TOO_LARGE},
      {"not well-formed", "<a>\n<b></a>", MSXML2::XML_E_PARSE},
      {"undeclared entity", "<a>&x;</a>", MSXML2::XML_E_PARSE},
      {"empty", "", MSXML2::XML_E_PARSE},
  };
  // Asked for, as the module does; they must enable no DTD and no fetch.
  doc->put_validateOnParse(VARIANT_TRUE);
  doc->put_resolveExternals(VARIANT_TRUE);
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool fromFile : {false, true}) {
      SCOPED_TRACE(fromFile ? "load" : "loadXML");
      // A readable document is loaded before each attempt, so a null document element afterwards
      // proves that the refusal cleared the old content.
      ASSERT_EQ(doc->loadXML(L"<old/>"), VARIANT_TRUE);
      // Starts as the wrong answer, so the check below passes only on a value the call returned.
      VARIANT_BOOL ok = VARIANT_TRUE;
      if (fromFile) {
        std::ofstream("input.xml", std::ios::binary) << c.text;
        ok = doc->load(L"input.xml");
      } else {
        // The table holds bytes; load reads them from the file as they are, while loadXML takes
        // them converted to wide text.
        ok = doc->loadXML(kalm::win::Utf8ToWide(c.text).c_str());
      }
      EXPECT_EQ(ok, VARIANT_FALSE);
      IXMLDOMParseErrorPtr error = doc->GetparseError();
      EXPECT_EQ(error->GeterrorCode(), c.errorCode);
      EXPECT_NE(error->Getreason().str(), L"");
      EXPECT_EQ(doc->GetdocumentElement(), nullptr);
      EXPECT_EQ(doc->Getxml().str().find(kalm::win::Utf8ToWide(marker)), std::wstring::npos);
    }
  }
  EXPECT_EQ(probe.Connections(), 0) << "nothing was fetched";

  // Line and source text of a syntax error.
  EXPECT_EQ(doc->loadXML(L"<a>\n<b>\n</a>"), VARIANT_FALSE);
  EXPECT_EQ(doc->GetparseError()->Getline(), 3);
  EXPECT_EQ(doc->GetparseError()->GetsrcText().str(), L"</a>");
  EXPECT_EQ(doc->loadXML(L"<!DOCTYPE a>\n<a/>"), VARIANT_FALSE);
  EXPECT_EQ(doc->GetparseError()->Getline(), 1);

  // The limits themselves pass.
  EXPECT_EQ(doc->loadXML(kalm::win::Utf8ToWide(Nested(256)).c_str()), VARIANT_TRUE);
  EXPECT_EQ(doc->loadXML(kalm::win::Utf8ToWide(cap).c_str()), VARIANT_TRUE);
  // A successful load also clears the error left by the refused ones before it.
  EXPECT_EQ(doc->GetparseError()->GeterrorCode(), 0);
  // A missing file is answered like refused input, with false and a code of its own, not with an
  // exception.
  EXPECT_EQ(doc->load(L"no-such-file.xml"), VARIANT_FALSE);
  EXPECT_EQ(doc->GetparseError()->GeterrorCode(), MSXML2::XML_E_NOT_FOUND);
}

TEST_F(DomTest, NodesHandedOutStayValidAcrossALoad) {
  ASSERT_EQ(doc->loadXML(L"<a><b>1</b></a>"), VARIANT_TRUE);
  IXMLDOMNodePtr b = doc->selectSingleNode(L"//b");
  ASSERT_EQ(doc->loadXML(L"<c/>"), VARIANT_TRUE);
  // The node still reads its old text although the document now holds only c.
  EXPECT_EQ(b->Gettext().str(), L"1");
  b->put_text(L"2");  // replaced content goes to the document's loose nodes
  EXPECT_EQ(b->Gettext().str(), L"2");
}

}  // namespace
