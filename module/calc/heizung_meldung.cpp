// The output-pane line of a finding of the heating chain.
#include "calc/heizung_meldung.h"

namespace kalm::calc::detail {

void ZeigeMeldung(CKalmVariante& v, enMeldungsArt art, int seite, const CString& text) {
  switch (art) {
    case enMeldungsArt::Fehler:
      CAusgabePage::PrintError(&v, seite, kKalmModulId, text);
      break;
    case enMeldungsArt::Warnung:
      CAusgabePage::PrintWarning(&v, seite, kKalmModulId, text);
      break;
    case enMeldungsArt::Info:
      CAusgabePage::PrintInfo(&v, seite, kKalmModulId, text);
      break;
  }
}

}  // namespace kalm::calc::detail
