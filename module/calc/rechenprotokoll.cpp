// The message function of the calculation steps.
#include "calc/rechenprotokoll.h"

#include "QHTBase.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"

namespace kalm::calc {

void MeldeBerechnung(CKalmVariante& v, enMeldeArt art, int seite, const char* text, int ctrl, int zeile, bool zaehlt,
                     bool auchZwilling) {
  if (v.m_bIstReferenz && !auchZwilling) return;
  CString meldung;
  meldung.Format(KalmText(text), v.Bezeichnung().GetString());
  switch (art) {
    case enMeldeArt::Fehler: CAusgabePage::PrintError(&v, seite, kKalmModulId, meldung, ctrl, nullptr, 0, zeile); break;
    case enMeldeArt::Warnung: CAusgabePage::PrintWarning(&v, seite, kKalmModulId, meldung, ctrl, nullptr, 0, zeile); break;
    case enMeldeArt::Hinweis: CAusgabePage::PrintInfo(&v, seite, kKalmModulId, meldung, ctrl, nullptr, 0, zeile); break;
  }
  if (zaehlt) v.IncFehler();
}

}  // namespace kalm::calc
