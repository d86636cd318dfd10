// The Qt renderer on the offscreen platform: model state shows in the widgets, user input
// reaches the model as driver actions, and the model's own changes never come back.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QGroupBox>
#include <QKeyEvent>

#include <functional>
#include <string>
#include <vector>

#include "afxwin.h"
#include "mfc/dialog.h"
#include "mfc/driver/harness.h"
#include "hosted_page.h"
#include "qt_app.h"
#include "qtview/boxes.h"
#include "qtview/mirror.h"
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>

#include "trav/coolbutton.h"
#include "trav/dbllist.h"
#include "trav/imagewnd.h"

using kalm::qtview::ActionQueue;
using kalm::qtview::Mirror;

namespace {

std::string N(UINT id, UINT code) { return std::to_string(id) + ":" + std::to_string(static_cast<int>(code)); }

// Runs the event loop until the queued actions ran.
class LoggingPage : public CFormView {
 public:
  LoggingPage() : CFormView(9600) {}
  std::vector<std::string> log;
  bool failCheck601 = false;

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    log.push_back(N(id, code));
    if (id == 601 && code == EN_KILLFOCUS && failCheck601) {
      AfxMessageBox(L"Bitte geben Sie eine Zahl ein.");
      GetDlgItem(601)->SetFocus();
    }
    return CFormView::OnCommand(wParam, lParam);
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    log.push_back(N(static_cast<UINT>(hdr->idFrom), hdr->code));
    return CFormView::OnNotify(wParam, lParam, pResult);
  }
};

class QtViewTest : public HostedPageTest<LoggingPage> {
 protected:
  void Prepare() override {
    auto* combo = static_cast<CComboBox*>(page.GetDlgItem(607));
    combo->AddString(L"Gas");
    combo->AddString(L"\u00d6l");
    auto* list = static_cast<CListBox*>(page.GetDlgItem(608));
    list->AddString(L"Reihenhaus");
    list->AddString(L"Einfamilienhaus");
  }
  void SetUp() override {
    HostedPageTest::SetUp();
    if (HasFatalFailure()) return;
    page.GetDlgItem(602)->SetFocus();
    Mirror::SyncAll();
    page.log.clear();
  }
  template <class W>
  W* Get(UINT id) {
    auto* w = qobject_cast<W*>(mirror->WidgetFor(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
  }
};

TEST_F(QtViewTest, WidgetsShowTheModelsState) {
  page.SetDlgItemText(601, L"0.55");
  page.CheckDlgButton(604, BST_CHECKED);
  static_cast<CComboBox*>(page.GetDlgItem(607))->SetCurSel(1);
  static_cast<CListBox*>(page.GetDlgItem(608))->SetCurSel(0);
  auto* slider = static_cast<CSliderCtrl*>(page.GetDlgItem(609));
  slider->SetRange(20, 105);
  slider->SetPos(50);
  page.GetDlgItem(602)->EnableWindow(FALSE);
  Mirror::SyncAll();

  EXPECT_EQ(Get<QLineEdit>(601)->text(), QStringLiteral("0.55"));
  EXPECT_FALSE(Get<QLineEdit>(602)->isEnabled());
  EXPECT_TRUE(Get<QLineEdit>(612)->isReadOnly());
  EXPECT_FALSE(Get<QLineEdit>(613)->isEnabled());
  EXPECT_TRUE(Get<QLineEdit>(614)->isHidden());
  EXPECT_TRUE(Get<QCheckBox>(604)->isChecked());
  EXPECT_EQ(Get<QComboBox>(607)->currentText(), QString::fromUtf8("\xc3\x96l"));
  EXPECT_EQ(Get<QListWidget>(608)->currentRow(), 0);
  EXPECT_EQ(Get<QSlider>(609)->minimum(), 20);
  EXPECT_EQ(Get<QSlider>(609)->maximum(), 105);
  EXPECT_EQ(Get<QSlider>(609)->value(), 50);
  EXPECT_EQ(Get<QPushButton>(603)->text(), QStringLiteral("Dialog"));
  EXPECT_EQ(Get<QLabel>(615)->text(), QStringLiteral("Text"));
  // Each widget sits where the layout put it, and the model has that rectangle.
  Settle();
  CRect r;
  page.GetDlgItem(601)->GetWindowRect(&r);
  page.ScreenToClient(&r);
  EXPECT_EQ(Get<QLineEdit>(601)->geometry(), QRect(r.left, r.top, r.Width(), r.Height()));
  // The model's changes, and the rectangles the layout gave back, fired nothing.
  EXPECT_TRUE(page.log.empty());
}

TEST_F(QtViewTest, TypingThenTabReachesTheModelInOrder) {
  QTest::keyClicks(Get<QLineEdit>(601), QStringLiteral("12,5"));
  QTest::keyClick(Get<QLineEdit>(601), Qt::Key_Tab);
  Settle();
  CString text;
  page.GetDlgItemText(601, text);
  EXPECT_EQ(text, CString(L"12,5"));
  // The focus moved to 601, every keystroke an EN_CHANGE, then the kill-focus on Tab.
  std::vector<std::string> expected = {N(602, EN_KILLFOCUS), N(601, EN_SETFOCUS)};
  for (int i = 0; i < 4; ++i) expected.push_back(N(601, EN_CHANGE));
  expected.push_back(N(601, EN_KILLFOCUS));
  expected.push_back(N(602, EN_SETFOCUS));
  EXPECT_EQ(page.log, expected);
  // The model moved the focus to the next tab stop in template order, and the widget followed.
  EXPECT_EQ(kalm::ui::GetFocusWindow(), page.GetDlgItem(602)->GetSafeHwnd());
  EXPECT_TRUE(Get<QLineEdit>(602)->hasFocus());
}

TEST_F(QtViewTest, UmlautsAndSuperscriptsArriveWhole) {
  // Key events carrying their text, as an input method or a German keyboard sends them.
  for (const QChar c : QString::fromUtf8("\xc3\xa4 m\xc2\xb2")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(Get<QLineEdit>(601), &press);
  }
  Settle();
  CString text;
  page.GetDlgItemText(601, text);
  EXPECT_EQ(text, CString(L"\u00e4 m\u00b2"));
}

TEST_F(QtViewTest, ClicksReachTheModelAndTheModelDecidesTheState) {
  QTest::mouseClick(Get<QRadioButton>(5370), Qt::LeftButton, {}, QPoint(6, Get<QRadioButton>(5370)->height() / 2));
  QTest::mouseClick(Get<QCheckBox>(604), Qt::LeftButton, {}, QPoint(6, Get<QCheckBox>(604)->height() / 2));
  Settle();
  // The third radio of the group: DDX_Radio would save index 2.
  EXPECT_EQ(page.IsDlgButtonChecked(5370), 1u);
  EXPECT_EQ(page.IsDlgButtonChecked(5206), 0u);
  EXPECT_EQ(page.IsDlgButtonChecked(604), 1u);
  EXPECT_TRUE(Get<QRadioButton>(5370)->isChecked());
  const auto& log = page.log;
  EXPECT_NE(std::find(log.begin(), log.end(), N(5370, BN_CLICKED)), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), N(604, BN_CLICKED)), log.end());
  // The model clears the check: the widget follows, and no click comes back.
  page.log.clear();
  page.CheckDlgButton(604, BST_UNCHECKED);
  Mirror::SyncAll();
  Settle();
  EXPECT_FALSE(Get<QCheckBox>(604)->isChecked());
  EXPECT_TRUE(page.log.empty());
}

TEST_F(QtViewTest, PicksReachTheModel) {
  Get<QComboBox>(607)->activated(1);  // what the popup emits when the user picks
  Get<QListWidget>(608)->setCurrentRow(1);
  Settle();
  EXPECT_EQ(static_cast<CComboBox*>(page.GetDlgItem(607))->GetCurSel(), 1);
  EXPECT_EQ(static_cast<CListBox*>(page.GetDlgItem(608))->GetCurSel(), 1);
  const auto& log = page.log;
  EXPECT_NE(std::find(log.begin(), log.end(), N(607, CBN_SELCHANGE)), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), N(608, LBN_SELCHANGE)), log.end());
}

TEST_F(QtViewTest, AFailedCheckOnLeavingShowsOneBoxAndKeepsTheFocus) {
  page.failCheck601 = true;
  script().Box(IDOK);
  QTest::keyClicks(Get<QLineEdit>(601), QStringLiteral("x"));
  QTest::keyClick(Get<QLineEdit>(601), Qt::Key_Tab);
  Settle();
  EXPECT_EQ(kalm::ui::GetFocusWindow(), page.GetDlgItem(601)->GetSafeHwnd());
  EXPECT_TRUE(Get<QLineEdit>(601)->hasFocus());
}

// A dialog whose button opens the next one; the codes each run answered, in order.
class Nested : public CDialog {
 public:
  Nested(UINT tpl, UINT button, UINT next, std::vector<INT_PTR>& results, std::function<void()> afterChild)
      : CDialog(tpl), button_(button), next_(next), results_(results), afterChild_(std::move(afterChild)) {}
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == button_ && HIWORD(wParam) == BN_CLICKED && next_ != 0) {
      Nested child(next_, next_ == 9602 ? 802 : 0, next_ == 9602 ? 9603 : 0, results_, afterChild_);
      results_.push_back(child.DoModal());
      afterChild_();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }

 private:
  UINT button_, next_;
  std::vector<INT_PTR>& results_;
  std::function<void()> afterChild_;
};

TEST_F(QtViewTest, NestedDialogsEndInOrderWithTheirCodes) {
  kalm::qtview::QtModalRunner runner;
  std::vector<INT_PTR> results;
  // A opens B, B opens C; C ends with OK, then B with Escape, then A with Enter on OK.
  runner.onShown = [&](Mirror& m) {
    const UINT tpl = kalm::ui::GetState(m.Root())->templateId;
    const UINT button = tpl == 9601 ? 702 : (tpl == 9602 ? 802 : 1);
    QTest::mouseClick(m.WidgetFor(button), Qt::LeftButton);
  };
  int afterCount = 0;
  auto after = [&] {
    ++afterCount;
    QTimer::singleShot(0, [&runner, afterCount] {
      Mirror* m = runner.Current();
      if (m == nullptr) return;
      if (afterCount == 1) {
        QTest::keyClick(m->WidgetFor(801), Qt::Key_Escape);
      } else {
        // Enter with the focus on OK ends the run with IDOK.
        QTest::mouseClick(m->WidgetFor(1), Qt::LeftButton);
      }
    });
  };
  Nested a(9601, 702, 9602, results, after);
  results.push_back(a.DoModal());
  EXPECT_EQ(results, (std::vector<INT_PTR>{IDOK, IDCANCEL, IDOK}));
}

TEST_F(QtViewTest, EnterInAnEditSendsTheDefaultButton) {
  kalm::qtview::QtModalRunner runner;
  runner.onShown = [](Mirror& m) { QTest::keyClick(m.WidgetFor(701), Qt::Key_Return); };
  CDialog a(9601);
  EXPECT_EQ(a.DoModal(), IDOK);
}

TEST_F(QtViewTest, MessageBoxesShowTheModelsButtonsAndAnswerItsIds) {
  kalm::qtview::QtMessageBoxes boxes;
  struct Seen {
    QStringList buttons;
    QString defaultText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
  } seen;
  auto answerWith = [&seen](const QString& press, bool escape) {
    QTimer::singleShot(0, [&seen, press, escape] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen.buttons.clear();
      for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
      seen.buttons.sort();
      seen.defaultText = box->defaultButton() != nullptr ? box->defaultButton()->text() : QString();
      seen.icon = box->icon();
      if (escape) {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
      }
      for (QAbstractButton* b : box->buttons())
        if (b->text() == press) b->click();
    });
  };
  answerWith(QStringLiteral("Nein"), false);
  EXPECT_EQ(AfxMessageBox(L"Speichern?", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Ja"), QStringLiteral("Nein")}));
  EXPECT_EQ(seen.defaultText, QStringLiteral("Nein"));
  EXPECT_EQ(seen.icon, QMessageBox::Question);
  // Escape on a yes/no box answers no, as on Windows.
  answerWith(QString(), true);
  EXPECT_EQ(AfxMessageBox(L"Weiter?", MB_YESNO), IDNO);
  // The box went to Qt, not to the script.
}

TEST_F(QtViewTest, BoxesDuringAShotTakeTheirDefaultsListedOnStderr) {
  testing::internal::CaptureStderr();
  {
    const kalm::qtview::ShotBoxes boxes;
    // The second button is the default: "Nein" of Ja, Nein, Abbrechen; a lone OK is OK.
    EXPECT_EQ(AfxMessageBox(L"Projekt speichern?", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox(L"Bitte geben Sie eine Zahl ein."), IDOK);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("box \"Projekt speichern?\" answers Nein (7)"), std::string::npos) << err;
  EXPECT_NE(err.find("box \"Bitte geben Sie eine Zahl ein.\" answers OK (1)"), std::string::npos) << err;
  // Removed again: the next box is the script's.
  script().Box(IDOK);
  EXPECT_EQ(AfxMessageBox(L"Fertig."), IDOK);
}

// A page that places its grid itself, as the envelope page does on WM_SIZE: at its cell's
// left and top, with the right and bottom margins equal to its left margin.
class LayoutPage : public CFormView {
 public:
  LayoutPage() : CFormView(9620) {}
  int sizes = 0;
  void OnSize(UINT, int cx, int cy) {
    ++sizes;
    CWnd* grid = GetDlgItem(1370);
    if (grid == nullptr) return;
    CRect r;
    grid->GetWindowRect(&r);
    ScreenToClient(&r);
    grid->MoveWindow(r.left, r.top, cx - 2 * r.left, cy - r.left - r.top);
  }

 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LayoutPage, CFormView)
  ON_WM_SIZE()
END_MESSAGE_MAP()

class QtLayoutTest : public HostedPageTest<LayoutPage> {
 protected:
  void SetUp() override {
    HostedPageTest::SetUp();
    Settle();
  }
  // Where the widget lies on the page, and the model's rectangle of the control.
  QRect OnPage(UINT id) const {
    QWidget* w = mirror->WidgetFor(id);
    return w != nullptr ? QRect(w->mapTo(mirror->Widget(), QPoint(0, 0)), w->size()) : QRect();
  }
  QRect Model(UINT id) {
    CRect r;
    page.GetDlgItem(id)->GetWindowRect(&r);
    page.ScreenToClient(&r);
    return QRect(r.left, r.top, r.Width(), r.Height());
  }
};

TEST_F(QtLayoutTest, RowsAndColumnsBecomeGridsAndTheModelGetsTheRealRectangles) {
  for (UINT id : {621u, 622u, 623u, 624u, 625u, 626u, 627u, 628u, 629u, 630u, 631u}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(OnPage(id), Model(id));
  }
  // The long label widens its column instead of being cut at the nominal 96 pixels.
  auto* label = qobject_cast<QLabel*>(mirror->WidgetFor(621));
  ASSERT_NE(label, nullptr);
  EXPECT_GT(label->fontMetrics().horizontalAdvance(label->text()), 96);
  EXPECT_GE(OnPage(621).width(), label->fontMetrics().horizontalAdvance(label->text()));
  EXPECT_GT(OnPage(622).left(), OnPage(621).right());
  // "w 5" is 5 * 7 + 8 pixels wide; an owner-drawn window keeps its "size 30x20".
  EXPECT_EQ(OnPage(623).width(), 43);
  EXPECT_EQ(OnPage(627).size(), QSize(30, 20));
  // Rows stack; the group box's grid lies inside the box.
  EXPECT_GT(OnPage(624).top(), OnPage(622).bottom());
  EXPECT_TRUE(OnPage(624).contains(OnPage(625)));
  EXPECT_TRUE(OnPage(624).contains(OnPage(626)));
  EXPECT_GT(OnPage(626).left(), OnPage(625).right());
  // Boxes nest: the inner box on a row of its own in the outer one, its check inside it.
  EXPECT_TRUE(OnPage(624).contains(OnPage(630)));
  EXPECT_TRUE(OnPage(630).contains(OnPage(631)));
  EXPECT_GT(OnPage(630).top(), OnPage(625).bottom());
  EXPECT_GT(OnPage(627).top(), OnPage(624).bottom());
  // A hidden box does not hide its controls; a hidden edit keeps its place in the row.
  EXPECT_TRUE(mirror->WidgetFor(624)->isHidden());
  EXPECT_TRUE(mirror->WidgetFor(625)->isVisible());
  EXPECT_EQ(OnPage(628).left(), OnPage(622).left());
  EXPECT_EQ(OnPage(629).left(), OnPage(623).left());
}

TEST_F(QtLayoutTest, ThePageGetsItsSizeAndPlacesTheGridToFillIt) {
  EXPECT_GT(page.sizes, 0);
  auto check = [this](int cx, int cy) {
    CRect client;
    page.GetClientRect(&client);
    EXPECT_EQ(client.Width(), cx);
    EXPECT_EQ(client.Height(), cy);
    // The grid starts at its cell, below the last row, and fills the page with margins
    // equal to its left one: width cx - 2 * left, height cy - left - top.
    const QRect grid = Model(1370);
    EXPECT_EQ(grid.left(), 8);
    EXPECT_GT(grid.top(), OnPage(629).bottom());
    EXPECT_EQ(grid.width(), cx - 2 * 8);
    EXPECT_EQ(grid.height(), cy - 8 - grid.top());
    // The widget sits at the rectangle the page gave it.
    EXPECT_EQ(OnPage(1370), grid);
  };
  check(mirror->Widget()->width(), mirror->Widget()->height());
  mirror->Widget()->resize(700, 500);
  Settle();
  check(700, 500);
}

TEST_F(QtLayoutTest, HitTestsUseTheRealRectangles) {
  // Nominally edit 629 lies at (208, 134) to (304, 154): row 3 below the box, which ends at
  // 34 + 16 + 20 + 6 + (16 + 20 + 8) + 8 = 128, plus the gap of 6. The layout moved it.
  const QPoint centre = OnPage(629).center();
  EXPECT_FALSE(CRect(208, 134, 304, 154).PtInRect(CPoint(centre.x(), centre.y())));
  kalm::ui::Driver driver(page.GetSafeHwnd());
  EXPECT_EQ(driver.MouseClick(CPoint(centre.x(), centre.y())), page.GetDlgItem(629)->GetSafeHwnd());
  EXPECT_EQ(kalm::ui::GetFocusWindow(), page.GetDlgItem(629)->GetSafeHwnd());
}

// A page of pictures and lists: logs every notice; a pick in the simple combo copies the
// list's text into its edit part, as the model's handlers do.
class PicturesPage : public CFormView {
 public:
  PicturesPage() : CFormView(9630) {}
  std::vector<std::string> log;

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    log.push_back(N(id, code));
    if (id == 645 && code == CBN_SELCHANGE) {
      auto* combo = static_cast<CComboBox*>(GetDlgItem(645));
      CString text;
      if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
      combo->SetWindowText(text);
    }
    return CFormView::OnCommand(wParam, lParam);
  }
};

// The suite's image window, telling where the model's click reached it.
class ClickedImage : public CquoImageWnd {
 public:
  std::vector<CPoint> ups;
  void OnLButtonUp(UINT, CPoint point) { ups.push_back(point); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ClickedImage, CquoImageWnd)
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class QtPicturesTest : public HostedPageTest<PicturesPage> {
 protected:
  void Prepare() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(cool.SubclassDlgItem(643, &page));
    ASSERT_TRUE(image.SubclassDlgItem(644, &page));
    ASSERT_TRUE(airtight.SubclassDlgItem(646, &page));
    ASSERT_TRUE(types.SubclassDlgItem(648, &page));
    auto* simple = static_cast<CComboBox*>(page.GetDlgItem(645));
    for (const wchar_t* t : {L"Gas", L"\u00d6l", L"Holz"}) simple->AddString(t);
  }
  void SetUp() override {
    HostedPageTest::SetUp();
    if (HasFatalFailure()) return;
    Settle();
    page.log.clear();
  }
  // A picture file of one colour.
  QString Png(const QString& name, QColor colour, QSize size = QSize(4, 3)) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
  }
  static CString W(const QString& s) { return CString(s.toStdWString().c_str()); }
  QWidget* Of(UINT id) { return mirror->WidgetFor(id); }

  QTemporaryDir dir;
  CCoolButton cool;
  ClickedImage image;
  CDblComboBox airtight;
  CDblListBox types;
};

TEST_F(QtPicturesTest, PicturesShowTheModelsBitmapOrAFrame) {
  auto* picture = qobject_cast<QLabel*>(Of(641));
  auto* placeholder = qobject_cast<QLabel*>(Of(642));
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(placeholder, nullptr);
  // No bitmap: both draw as frames.
  EXPECT_EQ(placeholder->frameShape(), QFrame::Box);
  EXPECT_TRUE(placeholder->pixmap().isNull());
  // 32-bit pixels 0xAARRGGBB, rows top down: blue, green over white, black.
  const std::uint32_t bits[] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFFFFFFu, 0xFF000000u};
  CBitmap pixels;
  ASSERT_TRUE(pixels.CreateBitmap(2, 2, 1, 32, bits));
  CBitmap png;
  ASSERT_TRUE(png.LoadPng(W(Png(QStringLiteral("green.png"), QColor(0, 128, 0)))));
  struct Case {
    CBitmap* bitmap;
    QSize size;
    QRgb topLeft, bottomRight;
  };
  for (const Case& c : {Case{&pixels, QSize(2, 2), qRgb(0, 0, 255), qRgb(0, 0, 0)},
                        Case{&png, QSize(4, 3), qRgb(0, 128, 0), qRgb(0, 128, 0)}}) {
    static_cast<CStatic*>(page.GetDlgItem(641))->SetBitmap(*c.bitmap);
    Mirror::SyncAll();
    const QImage shown = picture->pixmap().toImage();
    EXPECT_EQ(shown.size(), c.size);
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFFu, c.topLeft & 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(c.size.width() - 1, c.size.height() - 1) & 0xFFFFFFu, c.bottomRight & 0xFFFFFFu);
    EXPECT_EQ(picture->frameShape(), QFrame::NoFrame);
  }
  // A resource bitmap this program carries (the module's 342, two marks on white); mapped,
  // its white becomes the button face; one no module carries is framed.
  CBitmap resource, mapped, missing;
  ASSERT_TRUE(resource.LoadBitmap(342));
  COLORMAP face{RGB(255, 255, 255), RGB(240, 240, 240)};
  ASSERT_TRUE(mapped.LoadMappedBitmap(342, 0, &face, 1));
  ASSERT_TRUE(missing.LoadBitmap(9999));
  for (const Case& c : {Case{&resource, QSize(32, 16), qRgb(255, 255, 255), qRgb(255, 255, 255)},
                        Case{&mapped, QSize(32, 16), qRgb(240, 240, 240), qRgb(240, 240, 240)}}) {
    static_cast<CStatic*>(page.GetDlgItem(641))->SetBitmap(*c.bitmap);
    Mirror::SyncAll();
    const QImage shown = picture->pixmap().toImage();
    EXPECT_EQ(shown.size(), c.size);
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFFu, c.topLeft & 0xFFFFFFu);
    EXPECT_EQ(picture->frameShape(), QFrame::NoFrame);
  }
  static_cast<CStatic*>(page.GetDlgItem(641))->SetBitmap(missing);
  Mirror::SyncAll();
  EXPECT_TRUE(picture->pixmap().isNull());
  EXPECT_EQ(picture->frameShape(), QFrame::Box);

  // Shown and hidden as the model says (the warning picture of the diagram page).
  page.GetDlgItem(641)->ShowWindow(SW_HIDE);
  Mirror::SyncAll();
  EXPECT_TRUE(picture->isHidden());
  page.GetDlgItem(641)->ShowWindow(SW_SHOW);
  static_cast<CStatic*>(page.GetDlgItem(641))->SetBitmap(nullptr);
  Mirror::SyncAll();
  EXPECT_FALSE(picture->isHidden());
  EXPECT_TRUE(picture->pixmap().isNull());
  EXPECT_EQ(picture->frameShape(), QFrame::Box);
  EXPECT_TRUE(page.log.empty());
}

TEST_F(QtPicturesTest, ABitmapButtonShowsItsBitmapAndClicks) {
  auto* button = qobject_cast<QPushButton*>(Of(643));
  ASSERT_NE(button, nullptr);
  // No picture yet: the caption.
  EXPECT_EQ(button->text(), QStringLiteral(">>"));
  EXPECT_TRUE(button->icon().isNull());
  // Magenta, the CCoolButton's default mask, turns transparent; the dark arrow stays.
  const std::uint32_t bits[] = {0xFFFF00FFu, 0xFF303030u};
  CBitmap arrow;
  ASSERT_TRUE(arrow.CreateBitmap(2, 1, 1, 32, bits));
  cool.SetBitmap(arrow);
  Mirror::SyncAll();
  ASSERT_FALSE(button->icon().isNull());
  EXPECT_TRUE(button->text().isEmpty());
  const QImage face = button->icon().pixmap(QSize(2, 1)).toImage();
  EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0);
  EXPECT_EQ(face.pixel(1, 0), qRgb(0x30, 0x30, 0x30));
  EXPECT_TRUE(page.log.empty());
  // A click is the user's; disabled by the model, the button takes none.
  QTest::mouseClick(button, Qt::LeftButton);
  Settle();
  EXPECT_EQ(page.log.back(), N(643, BN_CLICKED));
  page.GetDlgItem(643)->EnableWindow(FALSE);
  Mirror::SyncAll();
  EXPECT_FALSE(button->isEnabled());
}

TEST_F(QtPicturesTest, ASimpleCombosListAndEditPartReachTheModelApart) {
  QWidget* combo = Of(645);
  ASSERT_NE(combo, nullptr);
  // Our own widget, no QComboBox: the edit part above the list, which always shows.
  EXPECT_EQ(qobject_cast<QComboBox*>(combo), nullptr);
  auto* list = combo->findChild<QListWidget*>();
  auto* edit = combo->findChild<QLineEdit*>();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_LT(edit->geometry().bottom(), list->geometry().top());
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("\xc3\x96l"));
  // The model sets selection and edit text apart; the widget follows, nothing comes back.
  auto* model = static_cast<CComboBox*>(page.GetDlgItem(645));
  model->SetCurSel(2);
  model->SetWindowText(L"frei");
  Mirror::SyncAll();
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_EQ(edit->text(), QStringLiteral("frei"));
  EXPECT_TRUE(page.log.empty());
  // A pick in the list: CBN_SELCHANGE, whose handler copies the entry into the edit part.
  list->setCurrentRow(1);
  Settle();
  EXPECT_EQ(model->GetCurSel(), 1);
  EXPECT_EQ(edit->text(), QString::fromUtf8("\xc3\x96l"));
  EXPECT_NE(std::find(page.log.begin(), page.log.end(), N(645, CBN_SELCHANGE)), page.log.end());
  // Typing goes to the edit part as typed; leaving it is the combo's kill-focus.
  page.log.clear();
  edit->clear();
  model->SetWindowText(L"");
  QTest::keyClicks(edit, QStringLiteral("12,5"));
  QTest::keyClick(edit, Qt::Key_Tab);
  Settle();
  CString text;
  model->GetWindowText(text);
  EXPECT_EQ(text, CString(L"12,5"));
  EXPECT_EQ(model->GetCurSel(), 1);
  std::vector<std::string> expected(4, N(645, CBN_EDITCHANGE));
  expected.push_back(N(645, CBN_KILLFOCUS));
  std::vector<std::string> seen;
  for (const auto& n : page.log)
    if (n.rfind("645:", 0) == 0) seen.push_back(n);
  EXPECT_EQ(seen, expected);
}

TEST_F(QtPicturesTest, OwnerDrawnListsShowWholeEntriesOverTheirLines) {
  // The two-line lists measure 16 px a line, at least two lines: 32 and 3 x 16 = 48.
  int data[2] = {7, 8};
  types.AddItem(L"Reihenhaus\nmittig", reinterpret_cast<DWORD_PTR>(&data[0]));
  types.AddItem(L"Einfamilienhaus\nfreistehend\nmit Keller", reinterpret_cast<DWORD_PTR>(&data[1]));
  airtight.AddItem(L"Mit Dichtheitspr\u00fcfung\nn50 <= 3,0 1/h", 1);
  airtight.AddItem(L"Ohne Pr\u00fcfung", 2);
  // A page's own owner-drawn list, measured by the text extent of "gG": 3 lines of 13.
  auto* houses = static_cast<CListBox*>(page.GetDlgItem(647));
  houses->AddString(L"Reihenhaus\nEndhaus\nmit Keller");
  houses->SetItemHeight(0, 39);
  Mirror::SyncAll();
  auto* two = qobject_cast<QListWidget*>(Of(648));
  auto* own = qobject_cast<QListWidget*>(Of(647));
  auto* combo = qobject_cast<QComboBox*>(Of(646));
  ASSERT_NE(two, nullptr);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(two->count(), 2);
  EXPECT_EQ(two->item(1)->text(), QStringLiteral("Einfamilienhaus\nfreistehend\nmit Keller"));
  EXPECT_EQ(two->visualItemRect(two->item(0)).height(), 32);
  EXPECT_EQ(two->visualItemRect(two->item(1)).height(), 48);
  EXPECT_EQ(own->visualItemRect(own->item(0)).height(), 39);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), QString::fromUtf8("Mit Dichtheitspr\xc3\xbc" "fung\nn50 <= 3,0 1/h"));
  ASSERT_NE(combo->view(), nullptr);
  EXPECT_EQ(combo->view()->sizeHintForRow(0), 32);
  // The model's selection shows and fires nothing; the user's picks are the plain lists' notices.
  types.SetCurSel(0);
  airtight.SetCurSel(0);
  Mirror::SyncAll();
  EXPECT_EQ(two->currentRow(), 0);
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_TRUE(page.log.empty());
  two->setCurrentRow(1);
  combo->activated(1);
  Settle();
  EXPECT_EQ(types.GetCurSel(), 1);
  EXPECT_EQ(reinterpret_cast<int*>(types.GetItemData(1)), &data[1]);
  EXPECT_EQ(airtight.GetCurSel(), 1);
  EXPECT_NE(std::find(page.log.begin(), page.log.end(), N(648, LBN_SELCHANGE)), page.log.end());
  EXPECT_NE(std::find(page.log.begin(), page.log.end(), N(646, CBN_SELCHANGE)), page.log.end());
}

TEST_F(QtPicturesTest, MultiLineEditsKeepTheModelsLineBreaks) {
  auto* note = qobject_cast<QPlainTextEdit*>(Of(649));
  auto* free = qobject_cast<QPlainTextEdit*>(Of(650));
  ASSERT_NE(note, nullptr);
  ASSERT_NE(free, nullptr);
  // The model's text with "\r\n", as the general-data page's note holds it.
  page.SetDlgItemText(649, L"Zeile 1\r\nZeile 2");
  Mirror::SyncAll();
  EXPECT_EQ(note->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
  EXPECT_TRUE(note->isReadOnly());
  EXPECT_FALSE(free->isReadOnly());
  // Shown once: a later sync leaves the text alone.
  const int revision = note->document()->revision();
  Mirror::SyncAll();
  EXPECT_EQ(note->document()->revision(), revision);
  EXPECT_TRUE(page.log.empty());
  // Enter in a multi-line edit stays with it and reaches the model as Windows' line break.
  QTest::keyClicks(free, QStringLiteral("a"));
  QTest::keyClick(free, Qt::Key_Return);
  QTest::keyClicks(free, QStringLiteral("b"));
  Settle();
  CString text;
  page.GetDlgItemText(650, text);
  EXPECT_EQ(text, CString(L"a\r\nb"));
  EXPECT_EQ(free->toPlainText(), QStringLiteral("a\nb"));
}

TEST_F(QtPicturesTest, AnImageWindowShowsWhatItLoadedAndTakesClicks) {
  QWidget* shown = Of(644);
  ASSERT_NE(shown, nullptr);
  // As the results page does: shown only when the load succeeded.
  auto load = [this](const QString& path) {
    const BOOL ok = image.Load(W(path));
    image.ShowWindow(ok ? SW_SHOW : SW_HIDE);
    Mirror::SyncAll();
    return ok;
  };
  ASSERT_TRUE(load(Png(QStringLiteral("photo.png"), QColor(0, 120, 215), QSize(40, 30))));
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->size(), QSize(40, 30));
  EXPECT_EQ(shown->grab().toImage().pixel(20, 15) & 0xFFFFFFu, qRgb(0, 120, 215) & 0xFFFFFFu);
  QFile text(dir.filePath(QStringLiteral("no-picture.png")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("kein Bild");
  text.close();
  EXPECT_FALSE(load(text.fileName()));
  EXPECT_TRUE(shown->isHidden());
  EXPECT_TRUE(page.log.empty());
  // The same file with another picture in it (the user chose a new photo): the new one shows.
  ASSERT_TRUE(load(Png(QStringLiteral("photo.png"), QColor(200, 60, 0), QSize(40, 30))));
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->grab().toImage().pixel(20, 15) & 0xFFFFFFu, qRgb(200, 60, 0) & 0xFFFFFFu);
  // A click on the picture is the model's click at that point of the window.
  QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(12, 7));
  Settle();
  EXPECT_EQ(image.ups, (std::vector<CPoint>{CPoint(12, 7)}));
  // An image area the page binds once it shows (a static of its template) becomes one too.
  ClickedImage area;
  ASSERT_TRUE(area.SubclassDlgItem(642, &page));
  ASSERT_TRUE(area.Load(W(Png(QStringLiteral("logo.png"), QColor(0, 160, 0)))));
  Mirror::SyncAll();
  Settle();
  QWidget* logo = Of(642);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(qobject_cast<QLabel*>(logo), nullptr);
  EXPECT_EQ(logo->grab().toImage().pixel(logo->width() / 2, logo->height() / 2) & 0xFFFFFFu, qRgb(0, 160, 0) & 0xFFFFFFu);
  area.UnsubclassWindow();
  Mirror::SyncAll();
  EXPECT_NE(qobject_cast<QLabel*>(Of(642)), nullptr);
}

}  // namespace
