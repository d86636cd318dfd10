// Findings of the heating chain for the output pane: " (%s) " with the variant's name and
// the German text (the installation page 7, module id 32); none for the reference twin.
#pragma once

#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "host/ausgabe.h"

namespace kalm::calc::detail {

enum class enMeldungsArt { Fehler, Warnung, Info };

// Page index of the input page "Anlagentechnik".
inline constexpr int kSeiteAnlagentechnik = 7;

void ZeigeMeldung(CKalmVariante& v, enMeldungsArt art, int seite, const CString& text);

// Formats the translated text with the variant's name first and shows it for input page
// seite; bZaehlen counts it in the variant's error counter. The text is always one of the
// module's own German sources.
template <class... Args>
void Melde(CKalmVariante& v, enMeldungsArt art, int seite, bool bZaehlen, const char* deutsch, const Args&... args) {
  if (v.m_bIstReferenz != 0) return;
  CString text;
  text.Format(KalmText(deutsch), v.Bezeichnung().GetString(), args...);
  ZeigeMeldung(v, art, seite, text);
  if (bZaehlen) v.IncFehler();
}

// The same for the page "Anlagentechnik".
template <class... Args>
void MeldeAnlage(CKalmVariante& v, enMeldungsArt art, bool bZaehlen, const char* deutsch, const Args&... args) {
  Melde(v, art, kSeiteAnlagentechnik, bZaehlen, deutsch, args...);
}

}  // namespace kalm::calc::detail
