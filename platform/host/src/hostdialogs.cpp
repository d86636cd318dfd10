// The host's dialogs and CAD picks as modal runs answered by the script: each takes its
// step, is recorded with its answer, and without one chooses nothing (kalm) or fails
// (a strict script in tests).
#include <algorithm>
#include <any>
#include <optional>
#include <string>

#include "host/bauteil.h"
#include "host/functions.h"
#include "host/hostui.h"
#include "host/project.h"
#include "host_state.h"
#include "mfc/format.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"

using namespace kalm::host;

namespace {

// The step's value, absent when unscripted (lenient) or when the step carries none.
std::optional<std::any> Step(const char* dialog) {
  std::optional<std::any> value = kalm::ui::Script::Current().TakeHost(dialog);
  if (!value || !value->has_value()) return std::nullopt;
  return value;
}

// The value as T; a value of another type is a fault of the script.
template <class T>
T As(const std::any& value, const char* dialog) {
  if (const T* v = std::any_cast<T>(&value)) return *v;
  kalm::ui::Script::Current().Fail(std::string(dialog) + ": the scripted answer has the wrong type");
}

void Record(const char* dialog, const CString& result) {
  detail::GetState().records.hostDialogs.push_back({CString(dialog), result});
}

CString TextDialog(const char* dialog) {
  const std::optional<std::any> value = Step(dialog);
  CString text;
  if (value) {
    if (const auto* w = std::any_cast<const wchar_t*>(&*value)) {
      text = *w;
    } else {
      text = As<CString>(*value, dialog);
    }
  }
  Record(dialog, text);
  return text;
}

int Pick(const char* dialog, double& wert) {
  const std::optional<std::any> value = Step(dialog);
  if (!value) {
    Record(dialog, CString());
    return 0;
  }
  wert = As<double>(*value, dialog);
  CString text;
  text.Format(L"%g", wert);
  Record(dialog, text);
  return 1;
}

}  // namespace

CString CProjekt::DialogVariable(LPCTSTR) { return TextDialog("DialogVariable"); }

CString CProjekt::DialogBauteil(int, bool, CBauteilElement*) { return TextDialog("DialogBauteil"); }

CString CProjekt::DialogFcWert() { return TextDialog("DialogFcWert"); }

CString CProjekt::DialogalphaWert(int) { return TextDialog("DialogalphaWert"); }

CString CProjekt::DialogStdFlaeche(LPCTSTR, bool, bool) { return TextDialog("DialogStdFlaeche"); }

int CProjekt::DialogSelectGrenztAn(CWnd*, LPCTSTR, const CStringArray& texte, const CUIntArray& grenzen,
                                   int& grenze) {
  const std::optional<std::any> value = Step("DialogSelectGrenztAn");
  if (!value) {
    Record("DialogSelectGrenztAn", CString());
    return 0;
  }
  const int chosen = As<int>(*value, "DialogSelectGrenztAn");
  bool offered = false;
  const INT_PTR count = std::min(texte.GetSize(), grenzen.GetSize());
  for (INT_PTR i = 0; i < count; ++i) offered = offered || static_cast<int>(grenzen[i]) == chosen;
  if (!offered) {
    kalm::ui::Script::Current().Fail("DialogSelectGrenztAn: boundary " + std::to_string(chosen) + " is not offered");
  }
  CString text;
  text.Format(L"%d", chosen);
  Record("DialogSelectGrenztAn", text);
  grenze = chosen;
  return 1;
}

int CProjekt::DialogUWertTausch(LPCTSTR, CPtrList& bauteile) {
  const std::optional<std::any> value = Step("DialogUWertTausch");
  if (!value) {
    Record("DialogUWertTausch", CString());
    return 0;
  }
  const UWertTausch tausch = As<UWertTausch>(*value, "DialogUWertTausch");
  Record("DialogUWertTausch", tausch.alt + L"=" + tausch.neu);
  for (POSITION pos = bauteile.GetHeadPosition(); pos != nullptr;) {
    auto* bauteil = static_cast<CHtBauteil*>(bauteile.GetNext(pos));
    if (bauteil != nullptr && CString(bauteil->GetvkWert()) == tausch.alt) bauteil->SetvkWert(CValString(tausch.neu));
  }
  return 1;
}

int htDialogGebaeudeDaten(bool) {
  const std::optional<std::any> value = Step("htDialogGebaeudeDaten");
  const int result = value ? As<int>(*value, "htDialogGebaeudeDaten") : 0;
  CString text;
  text.Format(L"%d", result);
  Record("htDialogGebaeudeDaten", text);
  return result == 1 ? 1 : 0;
}

int CAds::AdsGetDistance(double& distance) { return Pick("AdsGetDistance", distance); }

int CAds::AdsGetArea(double& area) { return Pick("AdsGetArea", area); }

namespace {
std::vector<Hinweis>& HinweisListe() {
  static std::vector<Hinweis> liste;
  return liste;
}
}  // namespace

void CHinweisMsg::ShowDialog(const CString& text, bool bNichtMehrZeigen) {
  HinweisListe().push_back({text, bNichtMehrZeigen});
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

const std::vector<Hinweis>& kalm::host::Hinweise() { return HinweisListe(); }
void kalm::host::ClearHinweise() { HinweisListe().clear(); }
