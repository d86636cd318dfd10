// The host's dialogs and CAD picks as scripted modal runs: each takes the next answer of
// its own queue, is recorded with it, and without one fails in tests and chooses nothing
// in kalm.
#include <deque>
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "host/bauteil.h"
#include "host/functions.h"
#include "host/hostui.h"
#include "host/project.h"
#include "host_state.h"
#include "mfc/ddx.h"

using namespace kalm::host;

namespace {

struct Script {
  std::map<std::wstring, std::deque<CString>> answers;
  Unscripted mode = Unscripted::Fail;
};

Script& S() {
  static Script s;
  return s;
}

// The next answer of the dialog; "nothing chosen" (an empty text) when kalm runs unscripted.
CString Answer(const wchar_t* dialog) {
  auto& queue = S().answers[dialog];
  if (queue.empty()) {
    if (S().mode == Unscripted::Fail) {
      throw HostScriptError("host dialog " + CString(dialog).ToUtf8() + " has no scripted answer");
    }
    return CString();
  }
  CString answer = queue.front();
  queue.pop_front();
  return answer;
}

void Record(const wchar_t* dialog, const CString& result) {
  detail::GetState().records.hostDialogs.push_back({dialog, result});
}

CString TextDialog(const wchar_t* dialog) {
  CString answer = Answer(dialog);
  Record(dialog, answer);
  return answer;
}

int Pick(const wchar_t* dialog, double& value) {
  const CString answer = Answer(dialog);
  Record(dialog, answer);
  if (answer.IsEmpty()) return 0;
  const std::optional<double> number = kalm::ui::ParseDouble(answer);
  if (!number) throw HostScriptError("CAD pick answer is no number: " + answer.ToUtf8());
  value = *number;
  return 1;
}

}  // namespace

void kalm::host::ScriptHostDialog(const CString& dialog, const CString& answer) {
  S().answers[std::wstring(dialog.GetString())].push_back(answer);
}

void kalm::host::ClearHostDialogScript() { S().answers.clear(); }

void kalm::host::SetUnscriptedHostDialogs(Unscripted mode) { S().mode = mode; }

CString CProjekt::DialogVariable(LPCTSTR) { return TextDialog(L"DialogVariable"); }

CString CProjekt::DialogBauteil(int, bool, CBauteilElement*) { return TextDialog(L"DialogBauteil"); }

CString CProjekt::DialogFcWert() { return TextDialog(L"DialogFcWert"); }

CString CProjekt::DialogalphaWert(int) { return TextDialog(L"DialogalphaWert"); }

CString CProjekt::DialogStdFlaeche(LPCTSTR, bool, bool) { return TextDialog(L"DialogStdFlaeche"); }

int CProjekt::DialogSelectGrenztAn(CWnd*, LPCTSTR, const CStringArray& texte, const CUIntArray& grenzen,
                                   int& grenze) {
  const CString answer = Answer(L"DialogSelectGrenztAn");
  Record(L"DialogSelectGrenztAn", answer);
  if (answer.IsEmpty()) return 0;
  const std::optional<int> chosen = kalm::ui::ParseInt(answer);
  bool offered = false;
  const INT_PTR count = std::min(texte.GetSize(), grenzen.GetSize());
  for (INT_PTR i = 0; chosen && i < count; ++i) offered = offered || static_cast<int>(grenzen[i]) == *chosen;
  if (!offered) throw HostScriptError("DialogSelectGrenztAn: boundary " + answer.ToUtf8() + " is not offered");
  grenze = *chosen;
  return 1;
}

int CProjekt::DialogUWertTausch(LPCTSTR, CPtrList& bauteile) {
  const CString answer = Answer(L"DialogUWertTausch");
  Record(L"DialogUWertTausch", answer);
  if (answer.IsEmpty()) return 0;
  const int eq = answer.Find(L'=');
  if (eq < 0) throw HostScriptError("DialogUWertTausch answer is no \"old=new\": " + answer.ToUtf8());
  const CString alt = answer.Left(eq);
  const CString neu = answer.Mid(eq + 1);
  for (POSITION pos = bauteile.GetHeadPosition(); pos != nullptr;) {
    auto* bauteil = static_cast<CHtBauteil*>(bauteile.GetNext(pos));
    if (bauteil != nullptr && CString(bauteil->GetvkWert()) == alt) bauteil->SetvkWert(CValString(neu));
  }
  return 1;
}

int htDialogGebaeudeDaten(bool) {
  const CString answer = Answer(L"htDialogGebaeudeDaten");
  Record(L"htDialogGebaeudeDaten", answer);
  return answer == L"1" ? 1 : 0;
}

int CAds::AdsGetDistance(double& distance) { return Pick(L"AdsGetDistance", distance); }

int CAds::AdsGetArea(double& area) { return Pick(L"AdsGetArea", area); }
