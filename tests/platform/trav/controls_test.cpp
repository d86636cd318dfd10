// The suite's dialog helpers and controls: DDX_BFText's one-decimal load, its number rule
// and the untouched value kept exactly; picture files by kind; two-line lists; the
// bitmap button.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "TravV1.h"
#include "mfc/driver/harness.h"
#include "mfc/modal.h"
#include "mfc/modulestate.h"
#include "mfc/msgbox.h"
#include "mfc/ui.h"
#include "mfc/view.h"
#include "win/module.h"

namespace {

// Exercises the dialog controls on a form page whose fields 100 and 101 exchange with two doubles.
// The fixture creates the page before each test and destroys it afterwards; lists, picture window
// and button are attached to the page's own items with SubclassDlgItem. The number tests load with
// UpdateData(FALSE), change the text and save with UpdateData(TRUE), and a save depends on what
// the load before it showed. The dialog at the end works differently: it acts inside OnInitDialog
// and leaves its findings in members for the test to read after DoModal.
class CBFTextPage : public CFormView {
 public:
  CBFTextPage() : CFormView(7101) {}
  // Runs for loading and for saving; pDX carries the direction. Field 100 comes before 101, and
  // the refusal test relies on that order.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_BFText(pDX, 100, m_dLeistung);
    DDX_BFText(pDX, 101, m_dVolumen);
  }
  double m_dLeistung = 0.0;
  double m_dVolumen = 0.0;
};

class TravControls : public kalm::ui::Harness {
 protected:
  void SetUp() override {
    // The harness must be up before the page's window is created; TearDown goes the other way
    // round and destroys the page first.
    Harness::SetUp();
    ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), nullptr, 1));
  }
  void TearDown() override {
    page.DestroyWindow();
    Harness::TearDown();
  }
  CString Text(int id) {
    CString s;
    page.GetDlgItemText(id, s);
    return s;
  }
  CBFTextPage page;
};

TEST_F(TravControls, BFTextLoadsOneDecimal) {
  struct Row {
    double value;
    const wchar_t* text;
  } const rows[] = {{12.34, L"12.3"}, {30.0, L"30.0"}, {0.05, L"0.1"}, {-2.25, L"-2.2"}, {133.4376, L"133.4"}};
  // 0.05 is stored slightly above its decimal value and rounds up to 0.1, while -2.25 is an exact
  // tie and goes to the even digit, -2.2.
  for (const Row& r : rows) {
    page.m_dLeistung = r.value;
    page.UpdateData(FALSE);
    EXPECT_EQ(Text(100), r.text) << r.value;
  }
}

TEST_F(TravControls, BFTextSavesTypedNumbersAndKeepsAnUntouchedValueExactly) {
  page.m_dLeistung = 133.4376;  // a computed power
  page.m_dVolumen = 2.0;
  page.UpdateData(FALSE);
  // Tabbing through: the loaded text comes back as the loaded double, not 133.4.
  ASSERT_TRUE(page.UpdateData(TRUE));
  // Compared exactly on purpose: parsing the shown 133.4 would lose the digits of 133.4376.
  EXPECT_EQ(page.m_dLeistung, 133.4376);

  // Comma and point both work as decimal sign, blanks around the number are ignored, and an
  // exponent is read.
  struct Row {
    const wchar_t* typed;
    double value;
  } const rows[] = {{L"12,5", 12.5}, {L"12.5", 12.5}, {L" 133.4 ", 133.4}, {L"1e3", 1000.0}};
  for (const Row& r : rows) {
    page.SetDlgItemText(100, r.typed);
    ASSERT_TRUE(page.UpdateData(TRUE)) << CString(r.typed).ToUtf8();
    EXPECT_EQ(page.m_dLeistung, r.value) << CString(r.typed).ToUtf8();
  }
  // Typing over a field with the very text its load showed counts as untouched.
  page.m_dLeistung = 7.04;
  page.UpdateData(FALSE);
  // 7.04 is shown as 7.0, so typing 7.0 cannot be told from leaving the field alone, and 7.04
  // stays.
  page.SetDlgItemText(100, L"7.0");
  ASSERT_TRUE(page.UpdateData(TRUE));
  EXPECT_EQ(page.m_dLeistung, 7.04);
}

TEST_F(TravControls, BFTextRefusesNoNumberAndWritesNothing) {
  page.m_dLeistung = 1.0;
  page.m_dVolumen = 2.0;
  page.UpdateData(FALSE);
  page.SetDlgItemText(100, L"abc");
  // A valid number, yet it must not be stored: field 100 fails first and ends the exchange.
  page.SetDlgItemText(101, L"5");
  EXPECT_FALSE(page.UpdateData(TRUE));
  EXPECT_EQ(page.m_dLeistung, 1.0);
  EXPECT_EQ(page.m_dVolumen, 2.0);  // the exchange stopped before it
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text, CString(L"Bitte geben Sie eine Zahl ein."));
  EXPECT_EQ(CWnd::GetFocus(), page.GetDlgItem(100));
}

// Writes bytes to a file in the test's folder and answers its path.
std::string WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
  const std::string path = ::testing::TempDir() + name;
  // The stream closes when the function returns, so the bytes are in the file before the caller
  // loads it.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST_F(TravControls, ImageWindowLoadsOnlyPictureFiles) {
  CquoImageWnd image;
  ASSERT_TRUE(image.SubclassDlgItem(300, &page));
  image.SetAlignment(8);
  image.SetStretchMode(4);
  using F = CquoImageWnd::Format;
  std::vector<unsigned char> bmp = {'B', 'M'};
  // 64 bytes leave room for the 14-byte file header of a bitmap; the three bytes of short.bmp do
  // not.
  bmp.resize(64, 0);
  struct Row {
    const char* name;
    std::vector<unsigned char> bytes;
    F format;
  } const rows[] = {
      {"a.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13}, F::Png},
      {"a.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'}, F::Jpeg},
      {"a.bmp", bmp, F::Bmp},
      {"text.png", {'h', 'e', 'l', 'l', 'o'}, F::None},  // named a picture, is none
      {"short.bmp", {'B', 'M', 0}, F::None},            // no room for a file header
      {"empty.png", {}, F::None},
  };
  // One window goes through all rows, so text.png, coming after a good bitmap, also proves that a
  // failed load clears the earlier format and path.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const CString path = CString::FromUtf8(WriteFile(r.name, r.bytes));
    EXPECT_EQ(image.Load(path) != FALSE, r.format != F::None);
    EXPECT_EQ(image.GetFormat(), r.format);
    EXPECT_EQ(image.GetPath(), r.format != F::None ? path : CString());
    EXPECT_EQ(image.GetAlignment(), 8);  // set-ups stay
    EXPECT_EQ(image.GetStretchMode(), 4);
  }
  // A folder, a missing file and an empty path are no pictures.
  EXPECT_FALSE(image.Load(CString::FromUtf8(::testing::TempDir())));
  EXPECT_FALSE(image.Load(CString::FromUtf8(::testing::TempDir() + "missing.png")));
  EXPECT_FALSE(image.Load(L""));
  // Backslash paths of project files are read too.
  std::string slash = WriteFile("b.png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
  CString backslash = CString::FromUtf8(slash);
  backslash.Replace(L'/', L'\\');
  EXPECT_TRUE(image.Load(backslash));
}

TEST_F(TravControls, TwoLineListsMeasureTheirEntries) {
  CDblListBox list;
  ASSERT_TRUE(list.SubclassDlgItem(200, &page));
  int dummy = 0;
  EXPECT_EQ(list.AddItem(L"Kessel", reinterpret_cast<DWORD_PTR>(&dummy)), 0);
  EXPECT_EQ(list.AddItem(L"Kessel\nBrennwert\n24 kW", 7), 1);
  EXPECT_EQ(list.GetItemHeight(0), 2 * kalm::trav::kDblZeilenHoehe);  // at least two lines
  EXPECT_EQ(list.GetItemHeight(1), 3 * kalm::trav::kDblZeilenHoehe);
  EXPECT_EQ(list.GetItemDataPtr(0), &dummy);
  EXPECT_EQ(list.GetItemData(1), 7u);
  // Taken after the entries are added, so only the repaint is counted.
  const int before = kalm::ui::GetState(list.m_hWnd)->invalidations;
  list.Repaint();
  EXPECT_EQ(kalm::ui::GetState(list.m_hWnd)->invalidations, before + 1);

  CDblComboBox combo;
  ASSERT_TRUE(combo.SubclassDlgItem(201, &page));
  // Each \r\n counts as one line break: four lines, not seven.
  EXPECT_EQ(combo.AddItem(L"Gruppe\r\nHersteller\r\nTyp\r\nLeistung", 3), 0);
  EXPECT_EQ(combo.GetItemHeight(0), 4 * kalm::trav::kDblZeilenHoehe);
  EXPECT_EQ(combo.GetItemData(0), 3u);
}

TEST_F(TravControls, CoolButtonKeepsItsBitmapAndMaskColour) {
  CCoolButton button;
  ASSERT_TRUE(button.SubclassDlgItem(400, &page));
  EXPECT_TRUE(button.LoadBitmapW(329, RGB(255, 0, 255)));
  EXPECT_EQ(button.GetBitmapId(), 329u);
  EXPECT_EQ(button.GetMaskColor(), RGB(255, 0, 255));
  EXPECT_NE(button.GetBitmap(), nullptr);
  EXPECT_FALSE(button.LoadBitmapW(0, RGB(255, 255, 255)));
}

}  // namespace

namespace {

class CAuswahlDlg : public CDialogExt {
 public:
  explicit CAuswahlDlg(const CTranslationModule* module) : CDialogExt(7102), m_pModule(module) {}
  BOOL OnInitDialog() override {
    // Passes the help base, 7102 in the upper 16 bits, and the module to the base class. The label
    // must be read after this call, since it is translated here.
    const BOOL result = DialogEx::OnInitDialog(7102u << 16, m_pModule);
    seen = GetDlgItemTextW(10);
    // Records whether the call found its control, not the control's state; editDisabled holds
    // that.
    enabled = EnableDlgItem(11, false) != FALSE;
    missing = ShowDlgItem(99, false) != FALSE;
    readOnly = SetReadOnly(11, true) != FALSE;
    helpOk = GetDlgItem(1)->GetWindowContextHelpId();
    helpEdit = GetDlgItem(11)->GetWindowContextHelpId();
    editDisabled = !GetDlgItem(11)->IsWindowEnabled();
    // Ends the dialog during its own start, so DoModal returns without any input.
    EndDialog(IDOK);
    return result;
  }
  const CTranslationModule* m_pModule;
  CString seen;
  // The flags start at the opposite of what the test expects, so a step that is skipped fails it.
  bool enabled = false, missing = true, readOnly = false, editDisabled = false;
  DWORD helpOk = 0, helpEdit = 0;
};

TEST_F(TravControls, DialogBaseGivesHelpIdsAndTranslatesItsLabels) {
  static int anchor = 0;
  CTranslationManager* manager = CTranslationManager::GetInstance();
  manager->SetMarkingPrefix(L"T:");
  CTranslationModule* module = manager->AddModule(reinterpret_cast<HINSTANCE>(&anchor));
  CAuswahlDlg dlg(module);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // Cleared before the checks because the manager is shared and later tests would otherwise see
  // marked texts.
  manager->SetMarkingPrefix(L"");
  EXPECT_EQ(dlg.seen, L"T:Leistung:");
  // Base plus control id: 7102 * 65536 + 1 = 465436673 for the OK button.
  EXPECT_EQ(dlg.helpOk, (7102u << 16) + 1u);
  EXPECT_EQ(dlg.helpEdit, (7102u << 16) + 11u);
  EXPECT_TRUE(dlg.enabled);
  EXPECT_TRUE(dlg.editDisabled);
  EXPECT_FALSE(dlg.missing);  // no control 99: nothing happens
  EXPECT_TRUE(dlg.readOnly);
}

}  // namespace
