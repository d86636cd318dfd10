// Data exchange: the number texts both ways, radio groups in template order, and a failed
// check that writes nothing, says why, keeps the focus and cannot bounce.
#include <gtest/gtest.h>

#include <cmath>

#include "mfc/controls.h"
#include "mfc/ddx.h"
#include "mfc/view.h"
#include "ui_fixture.h"

namespace {

TEST(NumberText, LoadFormat) {
  struct Case {
    double value;
    const wchar_t* text;
  } cases[] = {
      {0.55, L"0.55"},
      {0.1 + 0.2, L"0.3"},  // 0.30000000000000004 has 17 digits; 15 round it to 0.3
      {1e9, L"1000000000"},
      {1e15, L"1e+15"},  // 16 digits would be needed without an exponent
      {-2.5, L"-2.5"},
      {-0.0, L"0"},
      {1.0 / 3.0, L"0.333333333333333"},  // 15 significant digits
      {2.0 / 3.0, L"0.666666666666667"},  // rounded in the 15th
      {12.5, L"12.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kalm::ui::FormatDouble(c.value), CString(c.text));
  }
}

TEST(NumberText, SaveParse) {
  struct Case {
    const wchar_t* text;
    bool ok;
    double value;
  } cases[] = {
      {L"12,5", true, 12.5},  // a decimal comma as consultants type it
      {L" 3.25 ", true, 3.25},
      {L"1,000", true, 1.0},  // no thousands guess
      {L"1e9", true, 1e9},
      {L"-4E-3", true, -0.004},
      {L"+7", true, 7.0},
      {L".5", true, 0.5},
      {L"5.", true, 5.0},
      {L"1.234,5", false, 0},  // both marks
      {L"", false, 0},
      {L"   ", false, 0},
      {L"nan", false, 0},
      {L"inf", false, 0},
      {L"1e999", false, 0},  // out of the double range
      {L"0x10", false, 0},
      {L"1e", false, 0},
      {L"1 2", false, 0},
      {L"12,5,0", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = kalm::ui::ParseDouble(c.text);
    ASSERT_EQ(v.has_value(), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(*v, c.value);
    }
  }
  struct IntCase {
    const wchar_t* text;
    bool ok;
    int value;
  } ints[] = {
      {L"42", true, 42},  {L" -7 ", true, -7},     {L"+3", true, 3},       {L"2147483647", true, 2147483647},
      {L"2147483648", false, 0},  // one past int
      {L"1.5", false, 0}, {L"", false, 0},        {L"1e3", false, 0},     {L"-", false, 0},
  };
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.text);
    const auto v = kalm::ui::ParseInt(c.text);
    ASSERT_EQ(v.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*v, c.value);
    }
  }
}

// The model a page shows: written only after every check passed.
struct Model {
  CString name = L"Alt";
  double u = 0.5;
  int count = 3;
  int writes = 0;
};

class ExchangePage : public CFormView {
 public:
  explicit ExchangePage(Model& m) : CFormView(6100), m_model(m) {}
  void DoDataExchange(CDataExchange* pDX) override {
    if (!pDX->m_bSaveAndValidate) {
      m_name = m_model.name, m_u = m_model.u, m_count = m_model.count;
    }
    DDX_Text(pDX, 5001, m_name);
    DDX_Text(pDX, 5002, m_u);
    DDV_MinMaxDouble(pDX, m_u, 0.2, 1.05);
    DDX_Text(pDX, 5003, m_count);
    DDV_MinMaxInt(pDX, m_count, 0, 10);
    if (pDX->m_bSaveAndValidate) {
      m_model.name = m_name, m_model.u = m_u, m_model.count = m_count;
      ++m_model.writes;
    }
  }
  // The shared handler of the pages: save, then load what the save left.
  void OnControlChanged() {
    if (!saveOnLeave) return;
    UpdateData(TRUE);
    UpdateData(FALSE);
  }
  void OnSetFocus5003() { ++setFocus5003; }
  int setFocus5003 = 0;
  bool saveOnLeave = false;

 private:
  Model& m_model;
  CString m_name;
  double m_u = 0;
  int m_count = 0;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ExchangePage, CFormView)
  ON_EN_KILLFOCUS(5002, OnControlChanged)
  ON_EN_SETFOCUS(5003, OnSetFocus5003)
END_MESSAGE_MAP()

class Exchange : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(page.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), nullptr, 1));
    page.OnInitialUpdate();
  }
  CString Text(int id) {
    CString s;
    page.GetDlgItemText(id, s);
    return s;
  }
  Model model;
  ExchangePage page{model};
};

TEST_F(Exchange, LoadShowsTheModel) {
  EXPECT_EQ(Text(5001), CString(L"Alt"));
  EXPECT_EQ(Text(5002), CString(L"0.5"));
  EXPECT_EQ(Text(5003), CString(L"3"));
}

TEST_F(Exchange, FailedLaterCheckWritesNothing) {
  page.SetDlgItemText(5001, L"Neu");     // valid
  page.SetDlgItemText(5002, L"1,2");     // a number, out of its range
  EXPECT_FALSE(page.UpdateData(TRUE));
  EXPECT_EQ(model.writes, 0);
  EXPECT_EQ(model.name, CString(L"Alt"));
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text, CString(L"Bitte geben Sie eine Zahl zwischen 0.2 und 1.05 ein."));
  // The focus is back on the edit with its text selected, ready to be typed over.
  CWnd* edit = page.GetDlgItem(5002);
  EXPECT_EQ(CWnd::GetFocus(), edit);
  int a = -1, b = -1;
  static_cast<CEdit*>(edit)->GetSel(a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 3);
}

TEST_F(Exchange, MessagesOfTheNumberRules) {
  struct Case {
    int id;
    const wchar_t* typed;
    const wchar_t* message;
  } cases[] = {
      {5002, L"abc", L"Bitte geben Sie eine Zahl ein."},
      {5002, L"1.234,5", L"Bitte geben Sie eine Zahl ein."},
      {5002, L"1e9", L"Bitte geben Sie eine Zahl zwischen 0.2 und 1.05 ein."},  // a number, then its range
      {5003, L"2147483648", L"Bitte geben Sie eine ganze Zahl ein."},             // int overflow
      {5003, L"2.5", L"Bitte geben Sie eine ganze Zahl ein."},
      {5003, L"11", L"Bitte geben Sie eine Zahl zwischen 0 und 10 ein."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    page.UpdateData(FALSE);
    kalm::mfc::ClearMessageBoxes();
    page.SetDlgItemText(c.id, c.typed);
    EXPECT_FALSE(page.UpdateData(TRUE));
    ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
    EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text, CString(c.message));
    EXPECT_EQ(CWnd::GetFocus(), page.GetDlgItem(c.id));
  }
  EXPECT_EQ(model.writes, 0);
  page.UpdateData(FALSE);
  page.SetDlgItemText(5002, L"0,75");
  EXPECT_TRUE(page.UpdateData(TRUE));
  EXPECT_DOUBLE_EQ(model.u, 0.75);
}

TEST_F(Exchange, FailureInsideAKillFocusDoesNotBounce) {
  page.saveOnLeave = true;
  CWnd* u = page.GetDlgItem(5002);
  u->SetFocus();
  page.SetDlgItemText(5002, L"7");
  page.GetDlgItem(5003)->SetFocus();  // leaving 5002 saves, the check fails
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(CWnd::GetFocus(), u);
  EXPECT_EQ(page.setFocus5003, 0);  // the focus never arrived there
  EXPECT_EQ(Text(5002), CString(L"0.5"));  // the reload put the model's value back
  EXPECT_EQ(model.writes, 0);
}

TEST_F(Exchange, UnknownIdThrowsNamingIt) {
  struct Bad : CFormView {
    Bad() : CFormView(6100) {}
    void DoDataExchange(CDataExchange* pDX) override {
      CString s;
      DDX_Text(pDX, 4711, s);
    }
  } bad;
  ASSERT_TRUE(bad.Create(nullptr, nullptr, WS_CHILD, CRect(), nullptr, 2));
  try {
    bad.UpdateData(FALSE);
    FAIL() << "no throw";
  } catch (const kalm::ui::MissingControl& e) {
    EXPECT_NE(std::string(e.what()).find("4711"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("6100"), std::string::npos) << e.what();
  }
}

// The legal-status group: ids out of order, exchanged by template order.
class RadioPage : public CFormView {
 public:
  RadioPage() : CFormView(6040) {}
  int value = 0;
  int first = 5206;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, first, value); }
};

TEST_F(Exchange, RadioGroupInTemplateOrder) {
  RadioPage p;
  ASSERT_TRUE(p.Create(nullptr, nullptr, WS_CHILD, CRect(), nullptr, 3));
  auto checked = [&] {
    std::vector<UINT> ids;
    for (int id : {5206, 5204, 5370, 5371, 5372})
      if (p.IsDlgButtonChecked(id)) ids.push_back(static_cast<UINT>(id));
    return ids;
  };
  p.CheckDlgButton(5372, BST_CHECKED);
  p.value = 2;
  p.UpdateData(FALSE);
  EXPECT_EQ(checked(), std::vector<UINT>{5370});  // the third in order, the rest cleared
  p.value = 7;
  p.UpdateData(FALSE);
  EXPECT_TRUE(checked().empty());  // no radio stands for 7
  p.value = 99;
  EXPECT_TRUE(p.UpdateData(TRUE));
  EXPECT_EQ(p.value, -1);  // none checked
  p.CheckDlgButton(5371, BST_CHECKED);
  p.UpdateData(TRUE);
  EXPECT_EQ(p.value, 3);
  p.first = 5204;  // not the group's first radio
  EXPECT_THROW(p.UpdateData(TRUE), kalm::ui::MissingControl);
}

}  // namespace

namespace {

class ComboTextPage : public CFormView {
 public:
  ComboTextPage() : CFormView(6040) {}
  CString name;
  int index = -1;
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 5031, name);  // the edit part of an editable combo
    DDX_CBIndex(pDX, 5030, index);
  }
};

TEST_F(Exchange, ComboTextAndIndex) {
  ComboTextPage p;
  ASSERT_TRUE(p.Create(nullptr, nullptr, WS_CHILD, CRect(), nullptr, 5));
  auto* names = static_cast<CComboBox*>(p.GetDlgItem(5031));
  auto* list = static_cast<CComboBox*>(p.GetDlgItem(5030));
  names->AddString(L"Variante 1");
  list->AddString(L"a");
  list->AddString(L"b");
  p.name = L"Eigener Name";
  p.index = 1;
  p.UpdateData(FALSE);
  CString shown;
  names->GetWindowText(shown);
  EXPECT_EQ(shown, CString(L"Eigener Name"));
  EXPECT_EQ(names->GetCurSel(), CB_ERR);  // typed text selects nothing
  list->GetWindowText(shown);
  EXPECT_EQ(shown, CString(L"b"));
  names->SetCurSel(0);
  list->SetCurSel(-1);
  ASSERT_TRUE(p.UpdateData(TRUE));
  EXPECT_EQ(p.name, CString(L"Variante 1"));
  EXPECT_EQ(p.index, -1);
}

TEST_F(Exchange, MessagesPassTheHostsTranslator) {
  kalm::ui::SetTranslator([](const CString& text) { return CString(L"T:") + text; });
  page.SetDlgItemText(5003, L"x");
  EXPECT_FALSE(page.UpdateData(TRUE));
  page.SetDlgItemText(5003, L"99");
  EXPECT_FALSE(page.UpdateData(TRUE));
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 2u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text, CString(L"T:Bitte geben Sie eine ganze Zahl ein."));
  // The format is translated, then filled in.
  EXPECT_EQ(kalm::mfc::MessageBoxes()[1].text, CString(L"T:Bitte geben Sie eine Zahl zwischen 0 und 10 ein."));
}

}  // namespace
