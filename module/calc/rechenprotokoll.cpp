// The message function of the calculation steps.
#include "calc/rechenprotokoll.h"

#include "QHTBase.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"

namespace kalm::calc {

// Puts findings of the calculation steps on the output pane. Both entry points first ask whether
// the variant is a muted reference twin, then pass finished text down to ZeigeMeldungFuer, which
// picks the print call by kind and does the counting.
void MeldeBerechnung(CKalmVariante& v, enMeldeArt art, int seite, const char* text, int ctrl, int zeile, bool zaehlt,
                     bool auchZwilling) {
  if (detail::IstMeldungUnterdrueckt(v, auchZwilling)) return;
  CString meldung;
  // The text gets one string argument only, so further placeholders would read arguments that were
  // not passed.
  meldung.Format(KalmText(text), v.Bezeichnung().GetString());
  detail::ZeigeMeldung(v, art, seite, meldung, ctrl, zeile, zaehlt);
}

void MeldeBerechnungText(CKalmVariante& v, CProElement* element, enMeldeArt art, int seite, const CString& meldung,
                         int ctrl, int zeile, bool zaehlt, bool auchZwilling) {
  if (detail::IstMeldungUnterdrueckt(v, auchZwilling)) return;
  detail::ZeigeMeldungFuer(v, element, art, seite, meldung, ctrl, zeile, zaehlt);
}

namespace detail {

// A muted finding is not counted either, since callers return before IncFehler.
bool IstMeldungUnterdrueckt(const CKalmVariante& v, bool auchZwilling) { return v.m_bIstReferenz && !auchZwilling; }

// Lets the header's template get the name while CKalmVariante is only forward-declared there.
CString VariantenName(const CKalmVariante& v) { return v.Bezeichnung(); }

void ZeigeMeldung(CKalmVariante& v, enMeldeArt art, int seite, const CString& meldung, int ctrl, int zeile,
                  bool zaehlt) {
  ZeigeMeldungFuer(v, &v, art, seite, meldung, ctrl, zeile, zaehlt);
}

void ZeigeMeldungFuer(CKalmVariante& v, CProElement* element, enMeldeArt art, int seite, const CString& meldung,
                      int ctrl, int zeile, bool zaehlt) {
  switch (art) {
    case enMeldeArt::Fehler: CAusgabePage::PrintError(element, seite, kKalmModulId, meldung, ctrl, nullptr, 0, zeile); break;
    case enMeldeArt::Warnung:
      CAusgabePage::PrintWarning(element, seite, kKalmModulId, meldung, ctrl, nullptr, 0, zeile);
      break;
    case enMeldeArt::Hinweis: CAusgabePage::PrintInfo(element, seite, kKalmModulId, meldung, ctrl, nullptr, 0, zeile); break;
  }
  // Counts against the variant even when the element is one of its lines, and whatever the kind: a
  // Hinweis with the default zaehlt raises the counter too.
  if (zaehlt) v.IncFehler();
}

}  // namespace detail

}  // namespace kalm::calc
