// The template reader: bad files with their lines, the nominal cells, the embedded resources.
#include <gtest/gtest.h>

#include <string>

#include "mfc/dlgtemplate.h"
#include "ui_fixture.h"

using kalm::ui::DialogTemplate;
using kalm::ui::Kind;
using kalm::ui::TemplateControl;

namespace {

// The line counts from 1 within the text. The message is matched as a substring, so its wording
// can grow around that part.
struct BadCase {
  const char* name;
  const char* text;
  int line;
  const char* message;  // a part of the message
};

TEST(TemplateReader, RefusesBadTemplatesNamingTheLine) {
  // An error names the line where the rule is broken, not where the conflict began: for the
  // duplicate id that is 5, the second use, not 3. A missing 'end' is the exception, as it has no
  // line of its own, so the opening line is named: 2 for the group box, 1 for the menu. In "cell
  // past cols" the span of 2 already fills the row, which leaves no cell for edit 6.
  const BadCase cases[] = {
      {"unknown kind", "page 1 cols 2\nrow\n  slidr 5\n", 3, "unknown control kind 'slidr'"},
      {"unknown style", "page 1 cols 2\nrow\n  edit 5 bold\n", 3, "unknown style or option 'bold'"},
      {"style of another kind", "page 1 cols 2\nrow\n  static - \"x\" password\n", 3,
       "style 'password' does not apply to a static"},
      {"duplicate id", "page 1 cols 2\nrow\n  edit 5\nrow\n  check 5 \"a\"\n", 5, "control id 5 is used twice"},
      {"cell past cols", "page 1 cols 2\nrow\n  edit 5 span 2\n  edit 6\n", 4, "lies past the 2 columns"},
      {"col past cols", "page 1 cols 2\nrow\n  edit 5 col 3\n", 3, "lies past the 2 columns"},
      {"non-radio in a group", "page 1 cols 2\nrow\n  check 5 \"a\" group g\n", 3, "only radios form groups"},
      {"radio without group", "page 1 cols 2\nrow\n  radio 5 \"a\"\n", 3, "needs 'group NAME'"},
      {"open text", "page 1 cols 2\nrow\n  static - \"Bezeichnung\n", 3, "text not closed"},
      {"group box without end", "page 1 cols 2\ngroupbox 9 \"g\"\n  row\n    edit 6\n", 2, "group box has no 'end'"},
      {"menu without end", "menu 3\n  item 4 \"x\"\n", 1, "menu has no 'end'"},
      {"end alone", "page 1 cols 2\nend\n", 2, "'end' without"},
      {"control before a row", "page 1 cols 2\n  edit 5\n", 2, "before the first 'row'"},
      {"control after a group box", "page 1 cols 2\ngroupbox - \"g\"\nend\n  edit 5\n", 4, "needs a 'row'"},
      {"no head", "# nothing\nrow\n", 2, "before a 'page'"},
      {"head without cols", "page 1 \"T\"\n", 1, "needs 'cols N'"},
      {"bad number", "page 1 cols 2\nrow\n  edit x5\n", 3, "control id must be a number"},
      {"bad escape", "page 1 cols 2\nrow\n  static - \"a\\q\"\n", 3, "unknown escape \\q"},
      {"radio group split", "page 1 cols 3\nrow\n  radio 5 \"a\" group g\n  edit 6\n  radio 7 \"b\" group g\n", 5,
       "does not follow the group's other radios"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    kalm::ui::TemplateFile out;
    std::vector<kalm::ui::TemplateError> errors;
    EXPECT_FALSE(kalm::ui::ReadTemplates(c.text, "t.tpl", out, errors));
    // Stops the case here if nothing was reported, since the checks below index the first error.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].line, c.line) << errors[0].ToString();
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
    // rfind with position 0 matches only at the very start, so the text must begin with file and
    // line, as in "t.tpl:3: ".
    EXPECT_EQ(errors[0].ToString().rfind("t.tpl:" + std::to_string(c.line) + ": ", 0), 0u);
    EXPECT_TRUE(out.dialogs.empty() && out.menus.empty());  // nothing half-read
  }
}

// The styles of the registration dialog: scroll bars on an answer field and a state list, a
// right-aligned date picker; each on its kinds only.
TEST(TemplateReader, ScrollBarsAndARightAlignedDatePicker) {
  kalm::ui::TemplateFile out;
  std::vector<kalm::ui::TemplateError> errors;
  ASSERT_TRUE(kalm::ui::ReadTemplates("dialog 1 cols 1\nrow\n  edit 5 multiline vscroll hscroll\nrow\n"
                                      "  combo 6 vscroll\nrow\n  datepicker 7 rightalign\nrow\n  datepicker 8\n",
                                      "t.tpl", out, errors))
      << (errors.empty() ? "" : errors[0].ToString());
  // Refers into the result, so out has to outlive it. The order is that of the text: edit, combo,
  // then the two date pickers.
  const auto& c = out.dialogs.at(0).controls;
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].style & (WS_VSCROLL | WS_HSCROLL | ES_MULTILINE), WS_VSCROLL | WS_HSCROLL | ES_MULTILINE);
  // Both bits are masked but only one is expected, so a horizontal bar on the combo would fail
  // too.
  EXPECT_EQ(c[1].style & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL);
  EXPECT_EQ(c[2].style & DTS_RIGHTALIGN, DTS_RIGHTALIGN);
  EXPECT_EQ(c[3].style & DTS_RIGHTALIGN, 0u);  // short date, left: the default
  // Each word is one the reader knows, put on a kind that does not take it: vscroll on a check,
  // hscroll on a combo, rightalign on an edit. The message must therefore be about the kind, not
  // about an unknown word.
  for (const char* bad : {"dialog 1 cols 1\nrow\n  check 5 \"a\" vscroll\n", "dialog 1 cols 1\nrow\n  combo 5 hscroll\n",
                          "dialog 1 cols 1\nrow\n  edit 5 rightalign\n"}) {
    SCOPED_TRACE(bad);
    kalm::ui::TemplateFile f;
    std::vector<kalm::ui::TemplateError> e;
    EXPECT_FALSE(kalm::ui::ReadTemplates(bad, "t.tpl", f, e));
    ASSERT_FALSE(e.empty());
    EXPECT_NE(e[0].message.find("does not apply"), std::string::npos) << e[0].ToString();
  }
}

TEST(TemplateReader, CollectsEveryProblemOfAFile) {
  kalm::ui::TemplateFile out;
  std::vector<kalm::ui::TemplateError> errors;
  EXPECT_FALSE(kalm::ui::ReadTemplates("page 1 cols 1\nrow\n  edit 5 bold\n  knopf 6\n", "t.tpl", out, errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].line, 3);
  EXPECT_EQ(errors[1].line, 4);
}

class EmbeddedTemplates : public UiTest {};

// Returns a reference into the template, valid as long as the template is. An unknown id throws
// with its number, so a test fails with a clear text instead of following a null pointer. With a
// repeated id such as IDC_STATIC the first match wins.
const TemplateControl& ControlOf(const DialogTemplate& t, UINT id) {
  for (const TemplateControl& c : t.controls)
    if (c.id == id) return c;
  throw std::logic_error("no control " + std::to_string(id));
}

TEST_F(EmbeddedTemplates, PageInDeclarationOrderWithItsStyles) {
  const DialogTemplate* t = kalm::ui::FindDialogTemplate(6040);
  ASSERT_NE(t, nullptr) << "the build embedded test_pages.tpl in this program";
  EXPECT_EQ(t->caption, CString(L"Allgemeine Daten"));
  std::vector<UINT> ids;
  for (const TemplateControl& c : t->controls) ids.push_back(c.id);
  const std::vector<UINT> expected = {IDC_STATIC, 5279, 5283, 5284, 5300, 5301, 5302, 5303, 5304, 5373,
                                      5206,       5204, 5370, 5371, 5372, 5030, 5031, 5400, 5401, 1370};
  // The list is flat: the group box 5373 stands in it just before the radios it encloses, and the
  // static takes a place as well. CellsForARendererThatLaysOutItself depends on these positions.
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(ControlOf(*t, 5373).kind, Kind::GroupBox);
  EXPECT_EQ(ControlOf(*t, 5206).label, CString(L"Bauantrag \u2026"));
  EXPECT_EQ(ControlOf(*t, 5400).label, CString(L"Geb\u00e4udetyp"));
  EXPECT_EQ(ControlOf(*t, 5303).style & WS_VISIBLE, 0u);
  EXPECT_NE(ControlOf(*t, 5302).style & ES_READONLY, 0u);
  EXPECT_EQ(ControlOf(*t, 5304).style & WS_TABSTOP, 0u);
  // The low two bits hold one combo type as a number, not as separate flags. CBS_DROPDOWN is 2 and
  // CBS_DROPDOWNLIST is 3, so testing the dropdown bit alone would accept both.
  EXPECT_EQ(ControlOf(*t, 5030).style & 0x3u, static_cast<DWORD>(CBS_DROPDOWNLIST));
  EXPECT_EQ(ControlOf(*t, 5031).style & 0x3u, static_cast<DWORD>(CBS_DROPDOWN));
  // The first radio of a group starts it and carries the tab stop.
  EXPECT_NE(ControlOf(*t, 5206).style & WS_GROUP, 0u);
  // The later radios carry neither bit, so Tab stops once per group and no new group begins in the
  // middle.
  EXPECT_EQ(ControlOf(*t, 5204).style & (WS_GROUP | WS_TABSTOP), 0u);
  EXPECT_EQ(ControlOf(*t, 5204).group, L"recht");
  EXPECT_EQ(ControlOf(*t, 1370).className, CString(L"QuoGrid"));
  EXPECT_TRUE(ControlOf(*t, 1370).fill);
}

TEST_F(EmbeddedTemplates, NominalCells) {
  // By hand from docs/templates.md: margin 8, cells 100 wide with a gap of 4, rows 20 high
  // with a gap of 6; tall controls 60; a group box's caption 16 and inset 8.
  const DialogTemplate* t = kalm::ui::FindDialogTemplate(6040);
  ASSERT_NE(t, nullptr);
  // Rectangles are left, top, right, bottom. The gap is part of the 100, so a cell starts at 8 +
  // 100 * col and ends 4 short of the next: column 1 with span 3 runs from 108 to 8 + 400 - 4 =
  // 404. Inside the box the same holds with 190: column 1 runs from 16 + 190 = 206 to 16 + 380 - 4
  // = 392.
  struct Case {
    UINT id;
    CRect rect;
  } cases[] = {
      {5279, CRect(108, 8, 404, 28)},   // row 1, cells 2-4: 3 * 100 - 4 wide
      {5284, CRect(108, 34, 204, 54)},  // row 2 at 8 + 20 + 6
      {5301, CRect(8, 60, 72, 80)},     // w 8: 8 * 7 + 8 = 64
      {5373, CRect(8, 86, 404, 182)},   // three inner rows: 86 + 16 + 3 * 20 + 2 * 6 + 8
      {5204, CRect(206, 102, 392, 122)},  // inner cells (396 - 16) / 2 = 190 wide from 16
      {5372, CRect(16, 154, 202, 174)},
      {5030, CRect(8, 188, 104, 208)},  // below the box: 86 + 96 + 6
      {1370, CRect(8, 214, 404, 274)},  // a custom window is tall
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ControlOf(*t, c.id).rect, c.rect);
  }
  // The width is 8 + 4 * 100 + 8, with the gap of the last cell included. The height is the grid's
  // bottom edge, 274, plus the margin of 8.
  EXPECT_EQ(t->size, CSize(416, 282));
}

TEST_F(EmbeddedTemplates, CellsForARendererThatLaysOutItself) {
  const DialogTemplate* t = kalm::ui::FindDialogTemplate(6040);
  ASSERT_NE(t, nullptr);
  const int box = 9;  // 5373, the tenth control
  // The index holds only while the declaration order does, so it is checked before the table's box
  // column is compared with it.
  ASSERT_EQ(t->controls[box].id, 5373u);
  // Rows and columns count from 0, and start again at 0 inside a group box. The box member is the
  // index of the enclosing box in the controls list, or -1 directly on the page. The whole box
  // takes one outer row, 3, however many rows it holds, so 5030 below it is in row 4.
  struct Case {
    UINT id;
    int row, col, span, box;
  } cases[] = {
      {5279, 0, 1, 3, -1}, {5300, 1, 2, 1, -1}, {5373, 3, 0, 4, -1}, {5204, 0, 1, 1, box},
      {5372, 2, 0, 1, box}, {5030, 4, 0, 1, -1}, {1370, 5, 0, 4, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const TemplateControl& tc = ControlOf(*t, c.id);
    EXPECT_EQ(tc.row, c.row);
    EXPECT_EQ(tc.col, c.col);
    EXPECT_EQ(tc.span, c.span);
    EXPECT_EQ(tc.box, c.box);
  }
  EXPECT_EQ(ControlOf(*t, 5373).boxCols, 2);
  // The width is kept in characters here; NominalCells shows the same 8 turned into 64 units.
  EXPECT_EQ(ControlOf(*t, 5301).chars, 8);
  EXPECT_FALSE(ControlOf(*t, 1370).sized);
}

TEST_F(EmbeddedTemplates, MenuAndResourceChain) {
  const kalm::ui::MenuTemplate* m = kalm::ui::FindMenuTemplate(1482);
  ASSERT_NE(m, nullptr);
  // The menu's only entry is a popup, and the commands sit one level below it. The counts are
  // asserted first because the checks index into both lists.
  ASSERT_EQ(m->items.size(), 1u);
  ASSERT_TRUE(m->items[0].popup);
  ASSERT_EQ(m->items[0].items.size(), 3u);
  EXPECT_EQ(m->items[0].items[0].id, 1478u);
  // A separator takes a place in the list, so the next command has index 2, not 1.
  EXPECT_TRUE(m->items[0].items[1].separator);
  EXPECT_EQ(m->items[0].items[2].text, CString(L"Bild laden"));

  // The lookup starts at the current resource handle: another module's own template wins.
  kalm::ui::TemplateFile other;
  std::vector<kalm::ui::TemplateError> errors;
  // A head with no rows is a valid template, which is enough here as only the caption tells the
  // two 6040 pages apart.
  ASSERT_TRUE(kalm::ui::ReadTemplates("page 6040 \"Fremd\" cols 1\n", "o.tpl", other, errors));
  // The address of a static serves as a module handle that no other object shares; the test never
  // reads through it.
  static int anchor;
  const auto hOther = reinterpret_cast<HINSTANCE>(&anchor);
  kalm::ui::AddTemplates(hOther, std::move(other));
  AfxSetResourceHandle(hOther);
  ASSERT_NE(kalm::ui::FindDialogTemplate(6040), nullptr);
  EXPECT_EQ(kalm::ui::FindDialogTemplate(6040)->caption, CString(L"Fremd"));
  // There is no fall back to the program's own templates, although 6100 exists there.
  EXPECT_EQ(kalm::ui::FindDialogTemplate(6100), nullptr);  // that module has no 6100
  kalm::ui::RemoveTemplates(hOther);
  // The handle has to be put back, or later lookups would go to a module whose templates are gone.
  // The last check shows that the foreign 6040 stood beside the program's own and did not replace
  // it.
  AfxSetResourceHandle(GetModuleHandleW(nullptr));
  EXPECT_EQ(kalm::ui::FindDialogTemplate(6040)->caption, CString(L"Allgemeine Daten"));
}

}  // namespace
