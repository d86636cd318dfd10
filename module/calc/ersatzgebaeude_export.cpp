// The equivalent building of the base variant for a host without the dialog (kalm
// equivalent): the dialog is answered with the given values, the rest as it opens.
#include <string>

#include "calc/ersatzgebaeude.h"
#include "calc/uebergabe_dlg.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "mfc/modal.h"

namespace {

enum { kBehalten = 0, kNicht = 1, kEingabe = 2 };

}  // namespace

// geschosse, anteil [%], qh [kWh/(m²a)]: below 0 not given; uFenster: null not given.
// 0 the model was kept; 1 nothing to build, refused or abandoned; 2 no variant, or the
// dialog refused a value (its message box said which). meldung gets a note for 1 and 2.
extern "C" __attribute__((visibility("default"))) int KalmAequivalentesGebaeude(int geschosse, int anteil,
                                                                                  const char* uFenster, int qh,
                                                                                  std::string* meldung) {
  auto melde = [meldung](const char* text) {
    if (meldung != nullptr) *meldung = text;
  };
  CKalmVariante* v = GetBasisVariante();
  if (v == nullptr) {
    melde("the project has no certificate variant");
    return kEingabe;
  }
  if (v->enEingabeVerfahren != 1 && v->enEingabeVerfahren != 2) {
    melde("nothing to build: the base variant is not a quick entry or short procedure");
    return kNicht;
  }
  bool abgelehnt = false;
  kalm::ui::Script& script = kalm::ui::Script::Current();
  script.Dialog(RUNTIME_CLASS(CUebergabeDlg), [&](CDialog& d) {
    auto setze = [&d](int id, int wert) {
      if (wert < 0) return;
      CString text;
      text.Format(L"%d", wert);
      d.SetDlgItemText(id, text);
    };
    // The focus off the edits first, so that only the OK's exchange judges the values.
    d.GotoDlgCtrl(d.GetDlgItem(IDOK));
    setze(5272, geschosse);
    setze(5273, anteil);
    setze(5280, qh);
    if (uFenster != nullptr) d.SetDlgItemText(5275, CString::FromUtf8(uFenster));
    d.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDOK | (BN_CLICKED << 16)), 0);
    if (!d.IsEnded()) {
      abgelehnt = true;
      d.EndDialog(IDCANCEL);
    }
  });
  const enErsatzErgebnis ergebnis = BaueAequivalentesGebaeude(*v);
  // The step must not answer a later dialog, and its code must not outlive the module.
  script.Reset();
  if (abgelehnt) {
    melde("the dialog refused a value");
    return kEingabe;
  }
  if (ergebnis == enErsatzErgebnis::Behalten) return kBehalten;
  melde(ergebnis == enErsatzErgebnis::Keins ? "nothing built" : "abandoned; nothing changed");
  return kNicht;
}
