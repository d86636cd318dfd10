// Message boxes, the file dialog and popup menus on the script.
#include <stdexcept>

#include "afxdlgs.h"
#include "modal_fixture.h"

using kalm::ui::Script;
using kalm::ui::ScriptFault;

namespace {

using ServicesTest = ModalTest;

// In strict mode a box with the OK button alone needs no step. One that offers a choice takes the
// next step, and faults if there is none.
TEST_F(ServicesTest, UnderTheHarnessOnlyAnOkBoxAnswersItself) {
  EXPECT_EQ(AfxMessageBox(L"Gespeichert.", MB_OK | MB_ICONINFORMATION), IDOK);
  // Two answers for the next two boxes, in this order; the question after them finds the script
  // empty.
  script().Box(IDNO).Box(IDCANCEL);
  EXPECT_EQ(AfxMessageBox(L"Alle Varianten?", MB_YESNO), IDNO);
  // A scripted box step goes to an OK box too when it is next.
  EXPECT_EQ(page.MessageBox(L"Weiter mit OK.", nullptr, MB_OKCANCEL), IDCANCEL);
  try {
    AfxMessageBox(L"Soll die Himmelsrichtung aller Raumbauteile ge\u00e4ndert werden?", MB_YESNOCANCEL);
    // Reached if the box gets an answer, which would hide a question the script did not expect.
    ADD_FAILURE() << "no fault";
  } catch (const ScriptFault& f) {
    EXPECT_EQ(std::string(f.what()), "box \"Soll die Himmelsrichtung aller Raumbauteile ge\u00e4ndert werden?\" "
                                     "has no step in the script");
  }
  // Starts afresh after the fault, with strict set again for the next refusal.
  script().Reset();
  script().SetStrict(true);
  script().Box(IDYES);
  EXPECT_THROW(AfxMessageBox(L"Fertig.", MB_OKCANCEL), ScriptFault);  // Yes is no button of it
  script().Reset();
  // AfxMessageBox and CWnd::MessageBox share this list: index 2 is the page's OK and Cancel box,
  // after the two plain calls.
  const auto& boxes = kalm::mfc::MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);  // the two refused boxes were never shown
  EXPECT_EQ(boxes[2].buttons, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_EQ(boxes[2].answer, IDCANCEL);
}

TEST_F(ServicesTest, OutsideTheHarnessABoxGetsItsDefaultButton) {
  script().SetStrict(false);
  // The buttons are Yes, No and Cancel; the second is the default, hence IDNO. No step is needed
  // when strict is off.
  EXPECT_EQ(AfxMessageBox(L"Frage", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
  MessageBeep(MB_ICONEXCLAMATION);
  EXPECT_EQ(kalm::ui::Beeps(), (std::vector<UINT>{MB_ICONEXCLAMATION}));
}

TEST_F(ServicesTest, FileDialogFilterDefaultExtensionAndCancel) {
  // Pairs of shown text and patterns, parted by '|' and closed by "||": two filters here. The
  // blanks after the semicolons stay in the recorded patterns.
  const wchar_t* filter = L"Signatur (*.bmp, *.jpg, *.jpeg)|*.bmp; *.jpg; *.jpeg|Alle Dateien|*.*||";
  // One step for each case below, in the same order.
  script().File(L"C:\\Bilder\\unterschrift").File(L"/tmp/logo.jpg").FileCancel();
  struct Case {
    CString path, name;
    INT_PTR code;
  };
  const Case cases[] = {
      {L"C:\\Bilder\\unterschrift.bmp", L"unterschrift.bmp", IDOK},  // no extension: "bmp" added
      {L"/tmp/logo.jpg", L"logo.jpg", IDOK},                         // one of its own is kept
      {L"", L"", IDCANCEL},
  };
  for (const Case& c : cases) {
    // The default extension is given without a dot. "sig.bmp" is the suggested name, which must
    // give way to the scripted path.
    CFileDialog dlg(TRUE, L"bmp", L"sig.bmp", OFN_HIDEREADONLY, filter, &page);
    EXPECT_EQ(dlg.DoModal(), c.code);
    EXPECT_EQ(dlg.GetPathName(), c.path);
    // The name is cut after the last separator, be it a backslash or a slash. After a cancel it is
    // empty and not the suggestion "sig.bmp".
    EXPECT_EQ(dlg.GetFileName(), c.name);
  }
  const auto& rec = kalm::ui::FileDialogs();
  ASSERT_EQ(rec.size(), 3u);
  ASSERT_EQ(rec[0].filters.size(), 2u);
  EXPECT_EQ(rec[0].filters[0].text, L"Signatur (*.bmp, *.jpg, *.jpeg)");
  EXPECT_EQ(rec[0].filters[0].patterns, L"*.bmp; *.jpg; *.jpeg");
  EXPECT_EQ(rec[0].filters[1].patterns, L"*.*");
  EXPECT_EQ(rec[0].fileName, L"sig.bmp");
  EXPECT_EQ(rec[0].flags, static_cast<DWORD>(OFN_HIDEREADONLY));

  // The first lacks the closing "||", the second has a text without patterns, the third is a text
  // alone.
  for (const wchar_t* bad : {L"Bilder|*.bmp", L"Bilder|*.bmp|Alle|", L"Bilder"}) {
    SCOPED_TRACE(CString(bad).ToUtf8());
    // Thrown by the constructor, so no dialog runs and no step is needed.
    EXPECT_THROW(CFileDialog(TRUE, nullptr, nullptr, 0, bad), std::invalid_argument);
  }
}

TEST_F(ServicesTest, MenuEditedAndTheItemPickedArrivesAtThePump) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(9400));
  // The popup belongs to menu and goes with it, so it is used up to DestroyMenu and not after.
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->RemoveMenu(1478, MF_BYCOMMAND));
  popup->AppendMenu(MF_STRING, 1147, L"Bild einf\u00fcgen");
  popup->AppendMenu(MF_STRING | MF_GRAYED, 1148, L"Bild drehen");
  // One pick, one close without a choice and one pick of the grayed item, for the three calls
  // below.
  script().Menu(1147).Menu(0).Menu(1148);
  page.log.clear();

  EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN, 30, 40, &page));
  EXPECT_TRUE(page.log.empty());  // posted, not sent
  kalm::ui::PumpMessages();
  // The posted command arrives with a zero high word, so the log shows code 0 after the id.
  EXPECT_EQ(page.log, (std::vector<std::string>{N(1147, 0)}));
  EXPECT_FALSE(popup->TrackPopupMenu(TPM_LEFTALIGN, 30, 40, &page));  // closed without a pick
  EXPECT_THROW(popup->TrackPopupMenu(TPM_LEFTALIGN, 30, 40, &page), ScriptFault);  // a grayed item
  script().Reset();

  const auto& tracked = kalm::ui::TrackedMenus();
  // Two records for three calls: the refused pick leaves none.
  ASSERT_EQ(tracked.size(), 2u);
  std::vector<UINT> ids;
  for (const auto& e : tracked[0].items) ids.push_back(e.id);
  // The separator counts with id 0, and the removed 1478 is gone.
  EXPECT_EQ(ids, (std::vector<UINT>{0, 1146, 1147, 1148}));  // separator, kept item, the two added
  EXPECT_EQ(tracked[0].point, CPoint(30, 40));

  // Taken while the popup still exists, so that the handle can be looked up after the menu is
  // destroyed.
  const HMENU popupHandle = popup->GetSafeHmenu();
  EXPECT_TRUE(menu.DestroyMenu());  // its popups with it
  EXPECT_FALSE(kalm::ui::IsMenu(popupHandle));
  CMenu missing;
  // An unknown menu id throws here; LoadMenu does not answer FALSE.
  EXPECT_THROW(missing.LoadMenu(4711), std::invalid_argument);
}

TEST_F(ServicesTest, HostStepsCarryTheirAnswer) {
  // The text is wrapped in a CString because any_cast accepts just the stored type; a bare literal
  // would be kept as a pointer and the cast below would throw.
  script().Host("DialogVariable", CString(L"b_1")).Host("AdsGetDistance", 2.5);
  const auto value = script().TakeHost("DialogVariable");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(std::any_cast<CString>(*value), L"b_1");
  try {
    // The name must match the next step. AdsGetDistance is next, so asking for AdsGetArea faults
    // and names both.
    script().TakeHost("AdsGetArea");
    ADD_FAILURE() << "no fault";
  } catch (const ScriptFault& f) {
    EXPECT_EQ(std::string(f.what()), "host AdsGetArea met the step \"host AdsGetDistance\"");
  }
  // Removes the distance step, which no call took.
  script().Reset();
}

}  // namespace
