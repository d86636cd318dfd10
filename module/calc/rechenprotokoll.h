// The two conventions every calculation step follows: a log scope that indents the step's
// title and body and undoes both on every way out, and the one function that reports a
// finding of the calculation on the output pane.
#pragma once

#include <cstddef>

#include "afx.h"
#include "frame/calclog.h"
#include "frame/uebersetzen.h"

class CKalmVariante;
class CProElement;


namespace kalm::calc {

// Raises the log depth, writes the title, raises it again for the body; the destructor
// lowers it twice, so an early return leaves the depth as it found it.
class CLogSchritt {
 public:
  template <std::size_t N>
  explicit CLogSchritt(const wchar_t (&titel)[N]) {
    IncLogTiefe();
    WriteCalcLog(titel);
    IncLogTiefe();
  }
  ~CLogSchritt() {
    DecLogTiefe();
    DecLogTiefe();
  }
  CLogSchritt(const CLogSchritt&) = delete;
  CLogSchritt& operator=(const CLogSchritt&) = delete;
};

enum class enMeldeArt { Fehler, Warnung, Hinweis };

// One finding: the translated text (which starts with its " (%s) ", filled with the
// variant's name) on the output pane with the variant, the input page, module 32, the
// control and the grid row; `zaehlt` counts it against the variant. A finding about inputs
// is not reported for the reference twin unless `auchZwilling` is set.
void MeldeBerechnung(CKalmVariante& v, enMeldeArt art, int seite, const char* text, int ctrl = 0, int zeile = 0,
                     bool zaehlt = true, bool auchZwilling = false);
// The same for a finding the caller formatted, which needs more than the variant's name,
// shown for `element` (the variant or one of its lines).
void MeldeBerechnungText(CKalmVariante& v, CProElement* element, enMeldeArt art, int seite, const CString& meldung,
                         int ctrl = 0, int zeile = 0, bool zaehlt = true, bool auchZwilling = false);

namespace detail {
bool IstMeldungUnterdrueckt(const CKalmVariante& v, bool auchZwilling);
CString VariantenName(const CKalmVariante& v);
// Shows the finished text and counts it.
void ZeigeMeldung(CKalmVariante& v, enMeldeArt art, int seite, const CString& meldung, int ctrl, int zeile,
                  bool zaehlt);
// The same for another element of the variant (one of its lines).
void ZeigeMeldungFuer(CKalmVariante& v, CProElement* element, enMeldeArt art, int seite, const CString& meldung,
                      int ctrl, int zeile, bool zaehlt);
}  // namespace detail

// The same finding for a text that names further values after the variant's name (no
// control, no row); the twin is never told.
template <class... Args>
void MeldeBerechnungWerte(CKalmVariante& v, enMeldeArt art, int seite, bool zaehlt, const char* text,
                          const Args&... args) {
  if (detail::IstMeldungUnterdrueckt(v, false)) return;
  CString meldung;
  meldung.Format(KalmText(text), detail::VariantenName(v).GetString(), args...);
  detail::ZeigeMeldung(v, art, seite, meldung, 0, 0, zaehlt);
}

}  // namespace kalm::calc
