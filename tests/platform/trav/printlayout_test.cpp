// The layout reader: a good layout read whole, and a table of broken ones, each refused with
// a message naming file, line, element, attribute, value and rule.
#include "trav/printlayout.h"

#include <gtest/gtest.h>

#include <string>

#include "win/utf8.h"

using kalm::trav::ElementKind;
using kalm::trav::PrintLayout;

namespace {

// A page of the layout with the body; line 1 is the <layout> element, the body starts on
// line 3.
std::string Doc(const std::string& body, const std::string& root = R"(version="1" paper="A4")") {
  return "<layout " + root + ">\n<font id=\"n\" family=\"Arial\" size=\"9\"/>\n" + body + "\n</layout>\n";
}

std::string Page(const std::string& elements) { return "<page>\n" + elements + "\n</page>"; }

}  // namespace

// One page with each element kind, followed by a second page that has only a record path. The
// checks pick the values that need converting: enums, flags, numbers and paths.
TEST(PrintLayout, ReadsEveryElement) {
  const std::string xml = Doc(Page(R"(<text x="20" y="15" w="170" h="8" font="n" align="centre">Energieausweis</text>
<field x="20" y="30" w="120" h="5" font="n" var="VAR_ADDRESSE" wrap="1" valign="bottom"/>
<check x="20" y="40" size="4" var="AF_NEUBAU"/>
<picture x="20" y="50" w="170" h="85" var="VAR_PICTURE"/>
<line x1="20" y1="140" x2="190" y2="140" width="0.3"/> <rect x="20" y="145" w="170" h="60"/>
<table x="20" y="150" record="2" pitch="5" rows="10"><field x="60" y="0" w="20" h="5" font="n" align="right" var="W1"/></table>)") +
                          "\n<page record=\"3/2/*\"/>");
  PrintLayout layout;
  std::wstring error;
  ASSERT_TRUE(kalm::trav::ParsePrintLayout(xml, "good.prx", layout, error)) << kalm::win::WideToUtf8(error);
  // The second page is the one appended after the Page() call, outside its closing tag.
  ASSERT_EQ(layout.pages.size(), 2u);
  const auto& e = layout.pages[0].elements;
  // Seven although the source has six lines, because the line and the rect share one. The field
  // inside the table is not counted here; it is kept in the table's cells.
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(e[0].kind, ElementKind::Text);
  EXPECT_EQ(e[0].text, L"Energieausweis");
  EXPECT_EQ(e[0].align, kalm::trav::HAlign::Centre);
  EXPECT_TRUE(e[1].wrap);
  EXPECT_EQ(e[1].valign, kalm::trav::VAlign::Bottom);
  // A check has one size attribute instead of w and h, and its value arrives in w.
  EXPECT_EQ(e[2].w, 4);
  EXPECT_EQ(e[4].x2, 190);
  EXPECT_EQ(e[6].record.steps, std::vector<int>{2});
  EXPECT_EQ(e[6].rows, 10);
  EXPECT_EQ(e[6].cells.size(), 1u);
  EXPECT_EQ(layout.pages[1].record.steps, (std::vector<int>{3, 2, kalm::trav::RecordPath::kEach}));
}

TEST(PrintLayout, ReadsConditionsOwnRecordsAndAStarAtAnyStep) {
  // The raw string needs the delimiter x, because the condition value ends in a parenthesis
  // followed by a quote, which would close a plain raw string early.
  const std::string xml = Doc(R"x(<page record="*/2" unless="VAR_DAT=01.11.2020 (GEG 2020)">
<text x="1" y="1" w="9" h="9" font="n" if="VAR_DAT=a=b">T</text>
<field x="1" y="1" w="9" h="9" font="n" var="V" record="../../1" if="X=" unless="Y=Z"/>
<table x="0" y="0" record="1" pitch="1" rows="2"><check x="0" y="0" size="1" var="C" record="../../.."/></table>
</page>)x");
  PrintLayout layout;
  std::wstring error;
  ASSERT_TRUE(kalm::trav::ParsePrintLayout(xml, "good.prx", layout, error)) << kalm::win::WideToUtf8(error);
  using kalm::trav::RecordPath;
  const auto& page = layout.pages.at(0);
  // The star comes first here and last in the test above. Its position is free; only a second star
  // is refused.
  EXPECT_EQ(page.record.steps, (std::vector<int>{RecordPath::kEach, 2}));
  ASSERT_EQ(page.conditions.size(), 1u);
  EXPECT_EQ(page.conditions[0].name, L"VAR_DAT");
  // The value is all that follows the equals sign, with dots, blanks and parentheses kept. Only
  // the name is limited to letters, digits and '_'.
  EXPECT_EQ(page.conditions[0].value, L"01.11.2020 (GEG 2020)");
  // Both attributes fill the same list; negate tells an unless from an if.
  EXPECT_TRUE(page.conditions[0].negate);
  const auto& e = page.elements;
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].conditions.at(0).value, L"a=b");  // the first "=" ends the name
  EXPECT_FALSE(e[0].conditions[0].negate);
  EXPECT_EQ(e[1].record.steps, (std::vector<int>{RecordPath::kUp, RecordPath::kUp, 1}));
  ASSERT_EQ(e[1].conditions.size(), 2u);
  // "X=" is a valid condition with an empty value, while "=X" and a text without an equals sign
  // are refused in the table of broken layouts.
  EXPECT_EQ(e[1].conditions[0].value, L"");
  EXPECT_TRUE(e[1].conditions[1].negate);
  // A row lies three levels down (page 2, table 1, row): "../../.." reaches the tree.
  EXPECT_EQ(e[2].cells.at(0).record.steps, (std::vector<int>(3, RecordPath::kUp)));
}

// Each case breaks one rule and expects the message of that rule. A new rule in the reader gets a
// new row in the table.
TEST(PrintLayout, RefusesBrokenLayoutsWithTheirMessage) {
  // The tag is left open so that a case can append an attribute and close it. Everything up to
  // that point is valid, which leaves the appended part as the only thing to complain about.
  const std::string field = R"(<field x="20" y="30" w="120" h="5" font="n" var="V")";
  // The xml is a std::string since many documents are put together at run time, while the other
  // two members are plain literals.
  struct Case {
    const char* what;
    std::string xml;
    // This is a part of the expected message, not the whole. Some cases start at the file and line
    // to pin the position, others give only the attribute, value and rule.
    const char* message;
  };
  // The paper cases add position and extent: x 100 plus width 120 is 220, beyond 210. The line
  // from 20 to 211 is reported as a box 191 wide and 0 high. The table is 10 rows of pitch 5, so
  // 50 high, and 250 plus 50 passes 297; its width of 60 comes from its cell. For "..", the page
  // record "2" is one level, so "../.." rises one too far. Limits are tested one past the edge:
  // 201 rows, 9 steps, 4097 letters, 1048577 bytes. The document type is refused whether or not
  // its entity is used.
  const Case cases[] = {
      {"not XML", "<layout", "bad.prx:1: not well-formed XML"},
      {"other root", "<layouts/>", "bad.prx:1: <layouts>: the root element must be <layout>"},
      {"other version", Doc(Page(""), R"(version="2" paper="A4")"),
       R"(bad.prx:1: <layout> attribute "version" value "2": only version 1 is read)"},
      {"no paper", Doc(Page(""), R"(version="1")"), R"(bad.prx:1: <layout> attribute "paper" value "": required attribute missing)"},
      {"unknown paper", Doc(Page(""), R"(version="1" paper="B5")"), R"(attribute "paper" value "B5": must be A3, A4 or A5)"},
      {"bad orientation", Doc(Page(""), R"(version="1" paper="A4" orientation="upside")"),
       R"(attribute "orientation" value "upside": must be portrait or landscape)"},
      {"unknown element", Doc(Page("<circle/>")), "bad.prx:4: <circle>: unknown element"},
      {"unknown attribute", Doc(Page(field + R"( colour="red"/>)")),
       R"(bad.prx:4: <field> attribute "colour" value "red": unknown attribute)"},
      {"bad number", Doc(Page(R"(<field x="2,5" y="30" w="120" h="5" font="n" var="V"/>)")),
       R"(bad.prx:4: <field> attribute "x" value "2,5": not a decimal number)"},
      {"off the paper", Doc(Page(R"(<field x="100" y="30" w="120" h="5" font="n" var="V"/>)")),
       R"(bad.prx:4: <field> value "100,30 120x5": lies off the 210 x 297 mm paper)"},
      {"line off the paper", Doc(Page(R"(<line x1="20" y1="140" x2="211" y2="140"/>)")), "<line> value \"20,140 191x0\": lies off"},
      {"table rows off the paper", Doc(Page(R"(<table x="20" y="250" record="1" pitch="5" rows="10"><field x="0" y="0" w="60" h="5" font="n" var="B"/></table>)")),
       "<table> value \"20,250 60x50\": lies off the 210 x 297 mm paper"},
      {"unknown font", Doc(Page(R"(<field x="20" y="30" w="120" h="5" font="x" var="V"/>)")),
       R"(<field> attribute "font" value "x": no font of that id is declared before it)"},
      {"repeated font", Doc("<font id=\"n\" family=\"Arial\" size=\"10\"/>\n" + Page("")),
       R"(bad.prx:3: <font> attribute "id" value "n": a font of that id is declared already)"},
      {"unknown family", Doc("<font id=\"c\" family=\"Comic Sans MS\" size=\"10\"/>\n" + Page("")),
       R"(<font> attribute "family" value "Comic Sans MS": must be Arial, Times New Roman or Courier New)"},
      {"font too small", Doc("<font id=\"k\" family=\"Arial\" size=\"3.5\"/>\n" + Page("")),
       R"(<font> attribute "size" value "3.5": outside 4 to 72)"},
      {"bad align", Doc(Page(field + R"( align="center"/>)")), R"(attribute "align" value "center": must be left, centre or right)"},
      {"bad wrap", Doc(Page(field + R"( wrap="yes"/>)")), R"(attribute "wrap" value "yes": must be 0 or 1)"},
      {"bad variable", Doc(Page(R"(<field x="20" y="30" w="120" h="5" font="n" var="A B"/>)")),
       R"(attribute "var" value "A B": a variable name is letters, digits and '_')"},
      {"two stars", Doc("<page record=\"*/2/*\"/>"), R"(<page> attribute "record" value "*/2/*": at most one step is '*')"},
      {"up in a page path", Doc("<page record=\"1/..\"/>"),
       R"(<page> attribute "record" value "1/..": steps are record numbers from 1 or '*', separated by '/')"},
      {"star in a field path", Doc(Page(field + R"( record="*"/>)")),
       R"(<field> attribute "record" value "*": steps are record numbers from 1 or '..', separated by '/')"},
      {"up above the tree", Doc("<page record=\"2\">\n" + field + R"( record="../.."/></page>)"),
       R"(bad.prx:4: <field> attribute "record" value "../..": '..' rises above the tree)"},
      {"a row's cell up above the tree", Doc(Page(R"(<table x="0" y="0" record="." pitch="1" rows="2"><check x="0" y="0" size="1" var="C" record="../.."/></table>)")),
       R"(<check> attribute "record" value "../..": '..' rises above the tree)"},
      {"record on a text", Doc(Page(R"(<text x="1" y="1" w="9" h="9" font="n" record="1">T</text>)")),
       R"(<text> attribute "record" value "1": unknown attribute)"},
      {"condition without a value", Doc(Page(field + R"( if="VAR_DAT"/>)")),
       R"(<field> attribute "if" value "VAR_DAT": must be NAME=VALUE, the name of letters, digits and '_')"},
      {"condition with a bad name", Doc("<page unless=\"VAR DAT=1\"/>"),
       R"(<page> attribute "unless" value "VAR DAT=1": must be NAME=VALUE)"},
      {"condition without a name", Doc(Page(R"(<line x1="1" y1="1" x2="2" y2="2" if="=X"/>)")),
       R"(<line> attribute "if" value "=X": must be NAME=VALUE)"},
      {"record 0", Doc("<page record=\"0\"/>"), R"(attribute "record" value "0": steps are record numbers from 1)"},
      {"path too deep", Doc("<page record=\"1/1/1/1/1/1/1/1/1\"/>"), R"(value "1/1/1/1/1/1/1/1/1": more than 8 steps)"},
      {"too many rows", Doc(Page(R"(<table x="0" y="0" record="1" pitch="1" rows="201"/>)")),
       R"(<table> attribute "rows" value "201": outside 1 to 200)"},
      {"table in a table", Doc(Page(R"(<table x="0" y="0" record="1" pitch="1" rows="2"><table x="0" y="0" record="1" pitch="1" rows="1"/></table>)")),
       "<table>: unknown element in a table"},
      {"text in a field", Doc(Page(field + ">Hallo</field>")), "<field> value \"Hallo\": holds no text"},
      {"no page", Doc(""), "bad.prx:1: <layout>: a layout has at least one page"},
      {"document type", "<!DOCTYPE layout [<!ENTITY x \"y\">]>\n" + Doc(Page("")), "a document type declaration is not allowed"},
      {"entity", "<!DOCTYPE layout [<!ENTITY big \"boom\">]>\n" + Doc(Page("<text x=\"1\" y=\"1\" w=\"9\" h=\"9\" font=\"n\">&big;</text>")),
       "a document type declaration is not allowed"},
      {"external entity", "<!DOCTYPE layout SYSTEM \"http://example.invalid/x.dtd\">\n" + Doc(Page("")),
       "a document type declaration is not allowed"},
      {"too large", std::string(kalm::trav::kMaxLayoutBytes + 1, ' '), "bad.prx:0: value \"1048577 bytes\": a layout is at most 1048576 bytes"},
      {"text too long", Doc(Page("<text x=\"1\" y=\"1\" w=\"9\" h=\"9\" font=\"n\">" + std::string(4097, 'a') + "</text>")),
       "text longer than 4096 bytes"},
  };
  // All cases share the assertions below, so the trace is what names the failing row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintLayout layout;
    layout.widthMm = -1;  // a refused layout leaves the target as it was
    std::wstring error;
    // The name passed in is only a label for the messages; the content comes from the string.
    EXPECT_FALSE(kalm::trav::ParsePrintLayout(c.xml, "bad.prx", layout, error));
    // The search allows other text around the expected part. On a failure the full error is
    // printed, converted to UTF-8 because the reader reports in wide characters.
    EXPECT_NE(kalm::win::WideToUtf8(error).find(c.message), std::string::npos) << kalm::win::WideToUtf8(error);
    EXPECT_EQ(layout.widthMm, -1);
  }
}

// These documents are too long to write out, so they are built in loops.
TEST(PrintLayout, CountsAreBounded) {
  std::string pages;
  // The loop includes the limit itself and so adds one page more than allowed: 101 for a limit of
  // 100. The elements below are built the same way, 5001 for 5000.
  for (int i = 0; i <= kalm::trav::kMaxLayoutPages; ++i) pages += "<page/>";
  std::string elements;
  for (int i = 0; i <= kalm::trav::kMaxLayoutElements; ++i) elements += R"(<rect x="1" y="1" w="1" h="1"/>)";
  // Each document exceeds one limit only: the pages are empty, and the elements all lie on a
  // single page. The rects are valid and may overlap, so the count is the sole problem.
  const std::pair<std::string, std::string> cases[] = {
      {Doc(pages), "more than 100 pages"},
      {Doc(Page(elements)), "more than 5000 elements"},
  };
  for (const auto& [xml, message] : cases) {
    SCOPED_TRACE(message);
    PrintLayout layout;
    std::wstring error;
    EXPECT_FALSE(kalm::trav::ParsePrintLayout(xml, "big.prx", layout, error));
    EXPECT_NE(kalm::win::WideToUtf8(error).find(message), std::string::npos) << kalm::win::WideToUtf8(error);
  }
}

// The reader goes on after a problem, so that one run reports all of them to whoever edits the
// layout.
TEST(PrintLayout, CollectsEveryProblemOfOneFile) {
  PrintLayout layout;
  std::wstring error;
  const std::string xml = Doc(Page(R"(<field x="-1" y="30" w="120" h="5" font="q" var="V"/>
<check x="1" y="1" size="4" var="C" shape="round"/>)"));
  EXPECT_FALSE(kalm::trav::ParsePrintLayout(xml, "many.prx", layout, error));
  const std::string text = kalm::win::WideToUtf8(error);
  // The messages are looked up one by one, so neither their order nor what separates them is fixed
  // by this test. The range for x runs to 297 although the upright sheet is 210 wide; whether an
  // element fits the sheet is reported by a different message.
  EXPECT_NE(text.find(R"(many.prx:4: <field> attribute "x" value "-1": outside 0 to 297)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(many.prx:4: <field> attribute "font" value "q")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(many.prx:5: <check> attribute "shape" value "round": unknown attribute)"), std::string::npos) << text;
}

// The only test here that goes through the file system; the others hand the text to the parser
// directly.
TEST(PrintLayout, AMissingFileIsNamed) {
  PrintLayout layout;
  std::wstring error;
  EXPECT_FALSE(kalm::trav::ReadPrintLayout("/nonexistent/KalmErgebnisse.prx", layout, error));
  // The whole message is compared. It gives the path as passed in and has no line number, since
  // nothing was read.
  EXPECT_EQ(error, L"/nonexistent/KalmErgebnisse.prx: cannot be opened");
}
