// The application object: profile settings, wait cursor, module state and the
// extension-module records.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "mfc/modulestate.h"
#include "mfc/winapp.h"

namespace {

// Checks application services that rest on state outside the single object: stored settings, the
// wait cursor depth, the current resource handle and the list of extension libraries. Because that
// state outlives a test, the tests undo their changes or compare with a value taken at the start.
TEST(WinApp, ProfileSettingsRoundTripUnderTheRegistryKey) {
  CWinApp app(L"ProfilTest");
  app.SetRegistryKey(L"Quorel");
  EXPECT_STREQ(app.m_pszProfileName, L"ProfilTest");

  // Nothing is stored yet, so the defaults come back. This needs an absent section, which the
  // removal at the end of the test leaves behind.
  EXPECT_EQ(app.GetProfileInt(L"Druck", L"Kopien", 3), 3u);
  EXPECT_EQ(app.GetProfileString(L"Druck", L"Drucker", L"keiner"), CString(L"keiner"));

  ASSERT_TRUE(app.WriteProfileInt(L"Druck", L"Kopien", -2));
  // Quotes, backslashes, markup characters, line breaks and a character beyond 16 bits must all
  // survive storage unchanged.
  const CString text = L"Pfad \"C:\\Daten\" <&> \x00e4\x00f6\x00fc \U0001F600\n\tEnde";
  ASSERT_TRUE(app.WriteProfileString(L"Druck", L"Drucker", text));
  // The leading zero would cut the data short if it were handled as a terminated string.
  BYTE bytes[] = {0, 1, 254, 255};
  ASSERT_TRUE(app.WriteProfileBinary(L"Druck", L"Roh", bytes, sizeof bytes));

  // A second application object reads what the first wrote.
  CWinApp other(L"ProfilTest");
  other.SetRegistryKey(L"Quorel");
  // GetProfileInt returns an unsigned value, so the stored -2 needs the cast back.
  EXPECT_EQ(static_cast<int>(other.GetProfileInt(L"Druck", L"Kopien", 3)), -2);
  EXPECT_EQ(other.GetProfileString(L"Druck", L"Drucker"), text);
  LPBYTE data = nullptr;
  UINT size = 0;
  ASSERT_TRUE(other.GetProfileBinary(L"Druck", L"Roh", &data, &size));
  ASSERT_EQ(size, sizeof bytes);
  EXPECT_EQ(std::memcmp(data, bytes, size), 0);
  // The buffer was allocated for the caller, who has to release it with delete[].
  delete[] data;

  // A null value removes the entry; a null entry removes the section.
  ASSERT_TRUE(other.WriteProfileString(L"Druck", L"Drucker", nullptr));
  EXPECT_EQ(app.GetProfileString(L"Druck", L"Drucker", L"weg"), CString(L"weg"));
  ASSERT_TRUE(other.WriteProfileString(L"Druck", nullptr, nullptr));
  EXPECT_EQ(app.GetProfileInt(L"Druck", L"Kopien", 7), 7u);
}

TEST(WinApp, WaitCursorNestsAndCountsEveryShow) {
  const int shown = kalm::mfc::WaitCursorShownCount();
  {
    CWaitCursor outer;
    EXPECT_EQ(kalm::mfc::WaitCursorDepth(), 1);
    CWinApp app(L"Cursor");
    app.BeginWaitCursor();
    EXPECT_EQ(kalm::mfc::WaitCursorDepth(), 2);
    app.EndWaitCursor();
    app.EndWaitCursor();  // one too many: ignored once the outer one ends
  }
  EXPECT_EQ(kalm::mfc::WaitCursorDepth(), 0);
  // Two shows are counted, the outer object and BeginWaitCursor; the count does not fall when a
  // cursor ends.
  EXPECT_EQ(kalm::mfc::WaitCursorShownCount(), shown + 2);
}

TEST(ModuleState, ManageStateSwitchesResourcesAndRestoresOnException) {
  const HINSTANCE program = AfxGetResourceHandle();
  EXPECT_NE(program, nullptr);
  AFX_MODULE_STATE module;
  module.m_hCurrentResourceHandle = reinterpret_cast<HINSTANCE>(0x1000);
  try {
    // The macro declares a guard that lives until the try block ends, so unwinding restores the
    // program's state before the handler runs.
    AFX_MANAGE_STATE(&module);
    EXPECT_EQ(AfxGetResourceHandle(), reinterpret_cast<HINSTANCE>(0x1000));
    // This writes to the state in force, so 0x2000 stays in module and the program's own handle is
    // untouched.
    AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(0x2000));
    throw std::runtime_error("dialog failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(AfxGetResourceHandle(), program);
  EXPECT_EQ(module.m_hCurrentResourceHandle, reinterpret_cast<HINSTANCE>(0x2000));
}

TEST(ExtensionModule, InitOnceAndTermRemovesOnlyItsLibraries) {
  auto* const a = reinterpret_cast<HMODULE>(0x10000);
  auto* const b = reinterpret_cast<HMODULE>(0x20000);
  AFX_EXTENSION_MODULE ma, mb;
  ASSERT_TRUE(AfxInitExtensionModule(ma, a));
  ASSERT_TRUE(AfxInitExtensionModule(ma, b));  // already initialised: unchanged
  EXPECT_EQ(ma.hModule, a);
  AfxInitExtensionModule(mb, b);

  const int before = kalm::mfc::DynLinkLibraryCount();
  // The constructor enters the object in the library list, and AfxTermExtensionModule deletes it,
  // so the test keeps no pointer.
  new CDynLinkLibrary(ma);
  new CDynLinkLibrary(mb);
  EXPECT_EQ(kalm::mfc::DynLinkLibraryCount(a), 1);
  AfxTermExtensionModule(ma);
  EXPECT_EQ(kalm::mfc::DynLinkLibraryCount(a), 0);
  EXPECT_EQ(kalm::mfc::DynLinkLibraryCount(b), 1);
  EXPECT_FALSE(ma.bInitialized);
  AfxTermExtensionModule(mb);
  EXPECT_EQ(kalm::mfc::DynLinkLibraryCount(), before);
}

TEST(WinApp, AfxGetAppFindsTheLiveApplication) {
  CWinApp app(L"Einzig");
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_STREQ(AfxGetAppName(), L"Einzig");
}

}  // namespace
