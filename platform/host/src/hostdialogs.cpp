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
  // Takes the step from the script, so a dialog must call this once per run.
  std::optional<std::any> value = kalm::ui::Script::Current().TakeHost(dialog);
  if (!value || !value->has_value()) return std::nullopt;
  return value;
}

// The value as T; a value of another type is a fault of the script.
template <class T>
T As(const std::any& value, const char* dialog) {
  // The pointer form of any_cast gives null on a wrong type instead of throwing. No value is
  // returned after Fail, so Fail must not come back.
  if (const T* v = std::any_cast<T>(&value)) return *v;
  kalm::ui::Script::Current().Fail(std::string(dialog) + ": the scripted answer has the wrong type");
}

void Record(const char* dialog, const CString& result) {
  HostDialog d;
  d.name = dialog;
  d.result = result;
  detail::GetState().records.hostDialogs.push_back(d);
}

HostDialogHandlers& Handlers() {
  // Built on first use, so handlers can be installed regardless of the order in which statics are
  // initialised.
  static HostDialogHandlers handlers;
  return handlers;
}

// Whether the desktop's own dialog answers (one is installed): no step waits for it.
bool Desktop(const char* dialog) {
  // Peek leaves the step in place for Step to take later. A waiting step for this very dialog wins
  // over an installed handler; with no step, or one for something else, the handler answers.
  const kalm::ui::Step* next = kalm::ui::Script::Current().Peek();
  return next == nullptr || next->kind != kalm::ui::StepKind::Host || next->name != dialog;
}

CString TextDialog(const char* dialog) {
  const std::optional<std::any> value = Step(dialog);
  CString text;
  if (value) {
    // A wide literal put into std::any is held as a pointer, not as a CString, so both forms are
    // accepted. No answer gives an empty text, which is recorded too.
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
  // Without an answer wert keeps the caller's value, and 0 reports that nothing was picked.
  if (!value) {
    Record(dialog, CString());
    return 0;
  }
  wert = As<double>(*value, dialog);
  CString text;
  // Only the record is shortened to six significant digits: 1234567 is recorded as 1.23457e+06,
  // while the caller gets the full number.
  text.Format(L"%g", wert);
  Record(dialog, text);
  return 1;
}

}  // namespace

CString CProjekt::DialogVariable(LPCTSTR) { return TextDialog("DialogVariable"); }

CString CProjekt::DialogBauteil(int fenster, bool, CBauteilElement* vorgewaehlt) {
  if (Handlers().bauteil && Desktop("DialogBauteil")) {
    std::vector<CString> namen;
    if (CProElement* katalog = getBauteilRootItem()) {
      for (POSITION pos = katalog->GetFirstChild(); pos != nullptr;) {
        // Children of the catalogue that are not of this class are left out; without a catalogue
        // the handler gets an empty list.
        if (auto* k = dynamic_cast<CBauteilElement*>(katalog->GetNextChild(pos))) namen.push_back(k->Bezeichnung());
      }
    }
    const CString text = Handlers().bauteil(fenster != 0, namen, vorgewaehlt != nullptr ? vorgewaehlt->Bezeichnung() : CString());
    Record("DialogBauteil", text);
    return text;
  }
  return TextDialog("DialogBauteil");
}

CString CProjekt::DialogFcWert() { return TextDialog("DialogFcWert"); }

CString CProjekt::DialogalphaWert(int) { return TextDialog("DialogalphaWert"); }

CString CProjekt::DialogStdFlaeche(LPCTSTR, bool, bool) { return TextDialog("DialogStdFlaeche"); }

int CProjekt::DialogSelectGrenztAn(CWnd*, LPCTSTR titel, const CStringArray& texte, const CUIntArray& grenzen,
                                   int& grenze) {
  HostDialog d;
  d.name = L"DialogSelectGrenztAn";
  d.titel = titel;
  // Stored before the choice overwrites grenze, so the record shows what was preselected.
  d.vorgewaehlt = grenze;
  // Texts and boundaries are paired by index, so the shorter array sets how many are offered.
  const INT_PTR count = std::min(texte.GetSize(), grenzen.GetSize());
  for (INT_PTR i = 0; i < count; ++i) {
    d.texte.push_back(texte[i]);
    d.angeboten.push_back(static_cast<int>(grenzen[i]));
  }
  std::optional<int> chosen;
  if (Handlers().grenztAn && Desktop("DialogSelectGrenztAn")) {
    chosen = Handlers().grenztAn(d.titel, d.texte, d.angeboten, grenze);
  } else if (const std::optional<std::any> value = Step("DialogSelectGrenztAn")) {
    chosen = As<int>(*value, "DialogSelectGrenztAn");
    // A script answering with a boundary that is not offered is a fault of the test and is
    // reported as one.
    if (std::find(d.angeboten.begin(), d.angeboten.end(), *chosen) == d.angeboten.end()) {
      kalm::ui::Script::Current().Fail("DialogSelectGrenztAn: boundary " + std::to_string(*chosen) + " is not offered");
    }
  }
  // A handler's answer outside the offer counts as no choice. With 1 and 4 offered, an answer of 3
  // returns 0 and leaves grenze alone.
  if (chosen && std::find(d.angeboten.begin(), d.angeboten.end(), *chosen) == d.angeboten.end()) chosen.reset();
  if (chosen) d.result.Format(L"%d", *chosen);
  // Recorded before the early return, so a cancelled dialog appears too, with an empty result.
  detail::GetState().records.hostDialogs.push_back(d);
  if (!chosen) return 0;
  grenze = *chosen;
  return 1;
}

int CProjekt::DialogUWertTausch(LPCTSTR titel, CPtrList& bauteile) {
  std::optional<UWertTausch> gewaehlt;
  if (Handlers().uWertTausch && Desktop("DialogUWertTausch")) {
    std::vector<CString> texte;
    for (POSITION pos = bauteile.GetHeadPosition(); pos != nullptr;) {
      // The list holds untyped pointers and the cast checks nothing, so each entry must be a
      // CHtBauteil or null.
      const auto* bauteil = static_cast<CHtBauteil*>(bauteile.GetNext(pos));
      const CString text = bauteil != nullptr ? CString(bauteil->GetvkWert()) : CString();
      // The handler is offered each non-empty value once, in list order: A, B, A is offered as A,
      // B.
      if (!text.IsEmpty() && std::find(texte.begin(), texte.end(), text) == texte.end()) texte.push_back(text);
    }
    gewaehlt = Handlers().uWertTausch(titel, texte);
  } else if (const std::optional<std::any> value = Step("DialogUWertTausch")) {
    gewaehlt = As<UWertTausch>(*value, "DialogUWertTausch");
  }
  if (!gewaehlt) {
    Record("DialogUWertTausch", CString());
    return 0;
  }
  const UWertTausch tausch = *gewaehlt;
  Record("DialogUWertTausch", tausch.alt + L"=" + tausch.neu);
  for (POSITION pos = bauteile.GetHeadPosition(); pos != nullptr;) {
    auto* bauteil = static_cast<CHtBauteil*>(bauteile.GetNext(pos));
    // Every component whose text equals alt exactly is changed. Exchanging A for C turns A, B, A
    // into C, B, C. The result is 1 even when nothing matched.
    if (bauteil != nullptr && CString(bauteil->GetvkWert()) == tausch.alt) bauteil->SetvkWert(CValString(tausch.neu));
  }
  return 1;
}

HostDialogHandlers kalm::host::SetHostDialogHandlers(HostDialogHandlers handlers) {
  // The old handlers are moved out before being replaced and go back to the caller, who can
  // install them again afterwards.
  HostDialogHandlers alt = std::move(Handlers());
  Handlers() = std::move(handlers);
  return alt;
}

int htDialogGebaeudeDaten(bool) {
  const std::optional<std::any> value = Step("htDialogGebaeudeDaten");
  const int result = value ? As<int>(*value, "htDialogGebaeudeDaten") : 0;
  CString text;
  text.Format(L"%d", result);
  Record("htDialogGebaeudeDaten", text);
  // Only 1 counts as confirmed. An answer of 2 is recorded as 2 but returned as 0.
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
  // Listed before the message box opens, so the hint is already in Hinweise while the box waits.
  HinweisListe().push_back({text, bNichtMehrZeigen});
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// Refers to the live list: a later ShowDialog or ClearHinweise changes it under the caller and can
// invalidate iterators.
const std::vector<Hinweis>& kalm::host::Hinweise() { return HinweisListe(); }
void kalm::host::ClearHinweise() { HinweisListe().clear(); }
