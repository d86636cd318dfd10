// Message boxes: default answers, scripted answers, the record of every box.
#include <gtest/gtest.h>

#include <stdexcept>

#include "mfc/msgbox.h"
#include "mfc/wnd.h"

namespace {

using kalm::mfc::ClearMessageBoxes;
using kalm::mfc::MessageBoxes;
using kalm::mfc::MessageBoxScript;

// Exercises AfxMessageBox and CWnd::MessageBox, whose answer can come from an installed handler, a
// script or the default button. Boxes land in one record shared by the tests, so the fixture
// empties it before each test. The sizes and indexes checked below count from that empty start.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearMessageBoxes(); }
};

TEST_F(MessageBoxTest, UnscriptedBoxesGetTheirDefaultButton) {
  struct Case {
    UINT type;
    int answer;
  } const cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_RETRYCANCEL, IDRETRY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The default is a position among the buttons, so one flag gives different answers:
    // MB_DEFBUTTON2 means IDNO for Yes/No/Cancel but IDCANCEL for OK/Cancel.
    EXPECT_EQ(AfxMessageBox(L"Frage", c.type), c.answer);
  }
  EXPECT_EQ(MessageBoxes().size(), std::size(cases));
}

TEST_F(MessageBoxTest, RecordKeepsTextCaptionButtonsIconAndAnswer) {
  CWnd wnd;
  wnd.MessageBox(L"Datei fehlt", L"Energieausweis", MB_OK | MB_ICONEXCLAMATION);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  const MessageBoxRecord& r = MessageBoxes()[0];
  EXPECT_EQ(r.text, CString(L"Datei fehlt"));
  EXPECT_EQ(r.caption, CString(L"Energieausweis"));
  // The single type argument is recorded in two parts, with the icon bits taken out of the
  // buttons.
  EXPECT_EQ(r.buttons, MB_OK);
  EXPECT_EQ(r.icon, MB_ICONEXCLAMATION);
  EXPECT_EQ(r.answer, IDOK);
}

TEST_F(MessageBoxTest, ScriptAnswersInOrderThenFallsBackToDefaults) {
  {
    MessageBoxScript script({IDNO, IDCANCEL});
    EXPECT_EQ(AfxMessageBox(L"1", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(L"2", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(script.Remaining(), 0u);
    // Both scripted answers are used up, so this box takes its first button.
    EXPECT_EQ(AfxMessageBox(L"3", MB_YESNO), IDYES);
  }
  ASSERT_EQ(MessageBoxes().size(), 3u);
  EXPECT_EQ(MessageBoxes()[1].answer, IDCANCEL);
  EXPECT_EQ(MessageBoxes()[1].buttons, MB_YESNOCANCEL);
}

TEST_F(MessageBoxTest, ScriptedAnswerThatTheBoxDoesNotOfferIsAScriptFault) {
  MessageBoxScript script({IDCANCEL});
  EXPECT_THROW(AfxMessageBox(L"Drehen?", MB_YESNO), std::logic_error);
}

TEST_F(MessageBoxTest, HandlerSeesEveryBoxAndIsRestored) {
  CString seen;
  // The call hands back the handler it replaces. The lambda refers to the local variable seen, so
  // it must be uninstalled before the test returns.
  auto previous = kalm::mfc::SetMessageBoxHandler([&](const CString& text, const CString&, UINT) {
    seen = text;
    return IDNO;
  });
  EXPECT_EQ(AfxMessageBox(L"Weiter?", MB_YESNO), IDNO);
  EXPECT_EQ(seen, CString(L"Weiter?"));
  kalm::mfc::SetMessageBoxHandler(std::move(previous));
  EXPECT_EQ(AfxMessageBox(L"Weiter?", MB_YESNO), IDYES);
}

}  // namespace
