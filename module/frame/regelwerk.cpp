// CKalmVariante: the edition offered by the issue date, and which input pages are shown.
#include "frame/globals.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"
#include "pages/a_page.h"
#include "pages/allgemeine_angaben_page.h"
#include "pages/allgemeine_anlagendaten_page.h"
#include "pages/allgemeine_gebaeudedaten_page.h"
#include "pages/diagramme_produkte_page.h"
#include "pages/ht_einfach_page.h"
#include "pages/hz_eingabe_page.h"
#include "pages/kurzverfahren_page.h"
#include "pages/lu_eingabe_page.h"
#include "pages/strangdaten_page.h"
#include "pages/tw_eingabe_page.h"
#include "pages/ve_page.h"
#include "pages/verbrauch_page.h"

namespace {

// Takes over a new issue date, offering another edition when the date no longer suits the present
// one, and shows or hides the input pages to match the variant's certificate kind and methods. The
// two operations do not call each other: a changed edition does not refresh the pages here, which
// happens when Notify receives kNotifyEingabeSeiten. The first changes the variant, the second
// only reads it and tells the host.
constexpr int kKalm2009 = 0;
constexpr int kKalm2014 = 1;
constexpr int kGeg2020 = 2;

void Zeige(CRuntimeClass* seite, bool zeigen) { htShowProEleView(seite, zeigen); }

}  // namespace

// Answers IDYES also when nothing had to be asked. IDNO keeps the edition but still takes the
// date; IDCANCEL leaves both as they were.
int CKalmVariante::SetDatumMitRegelwerk(const COleDateTime& datum) {
  // The comparisons count dates within half a second of a threshold as equal to it.
  const bool gueltig = datum.GetStatus() == COleDateTime::valid;
  const char* frage = nullptr;
  int angebot = enRegelwerk;
  if (gueltig && (enRegelwerk == kKalm2014 || enRegelwerk == kGeg2020) && datum < g_RegelwerkDatum2014) {
    frage = "Soll der Energieausweis auf Kalm 2009 umgestellt werden?";
    angebot = kKalm2009;
  } else if (gueltig && enRegelwerk == kKalm2009 && datum >= g_RegelwerkDatumGeg2020) {
    // Tested ahead of the 2014 threshold, because a date that has reached both would otherwise be
    // offered Kalm 2014.
    frage = "Soll der Energieausweis auf GEG2020 umgestellt werden?";
    angebot = kGeg2020;
  } else if (gueltig && enRegelwerk == kKalm2009 && datum >= g_RegelwerkDatum2014) {
    frage = "Soll der Energieausweis auf Kalm 2014 umgestellt werden?";
    angebot = kKalm2014;
  }
  // As the edition rules stand, "Kalm 2014" is never offered "GEG 2020" (nor the reverse).
  int antwort = IDYES;
  if (frage != nullptr) {
    antwort = AfxMessageBox(KalmText(frage), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (antwort == IDCANCEL) return IDCANCEL;
    if (antwort == IDYES) {
      // Edition and CO2 factors change together, the edition first, since the factors are set from
      // it.
      enRegelwerk = angebot;
      m_Brennstoffe.SetCO2Faktoren(enRegelwerk);
    }
  }
  // Assigned directly: the page that called invalidates when it applies its changes.
  m_Ausstellungsdatum = datum;
  return antwort;
}

void CKalmVariante::UpdateEingabeSeiten() {
  if (enAusweisArt == 1) {
    Zeige(RUNTIME_CLASS(CKalmAllgemeineAngabenPage), true);
    Zeige(RUNTIME_CLASS(CKalmVerbrauchPage), true);
    // Names every page that the code below can show; a page added there belongs here too, or it
    // stays visible after the switch.
    for (CRuntimeClass* seite :
         {RUNTIME_CLASS(CKalmAllgemeineGebaeudedatenPage), RUNTIME_CLASS(CKalmKurzverfahrenPage),
          RUNTIME_CLASS(CKalmHtEinfachPage), RUNTIME_CLASS(CKalmAPage), RUNTIME_CLASS(CKalmVePage),
          RUNTIME_CLASS(CKalmAllgemeineAnlagendatenPage), RUNTIME_CLASS(CKalmStrangdatenPage),
          RUNTIME_CLASS(CKalmDiagrammeProduktePage), RUNTIME_CLASS(CKalmHzEingabePage),
          RUNTIME_CLASS(CKalmLuEingabePage), RUNTIME_CLASS(CKalmTWEingabePage)}) {
      Zeige(seite, false);
    }
    return;
  }
  // Any other kind leaves the pages as they are.
  if (enAusweisArt != 0) return;

  Zeige(RUNTIME_CLASS(CKalmVerbrauchPage), false);
  Zeige(RUNTIME_CLASS(CKalmAllgemeineAnlagendatenPage), true);
  // Method 2 shows the Kurzverfahren page alone, 1 the building data with HtEinfach, 0 the
  // building data with A and Ve. Other values keep the last state.
  if (enEingabeVerfahren >= 0 && enEingabeVerfahren <= 2) {
    const int m = enEingabeVerfahren;
    Zeige(RUNTIME_CLASS(CKalmAllgemeineGebaeudedatenPage), m != 2);
    Zeige(RUNTIME_CLASS(CKalmKurzverfahrenPage), m == 2);
    Zeige(RUNTIME_CLASS(CKalmHtEinfachPage), m == 1);
    Zeige(RUNTIME_CLASS(CKalmAPage), m == 0);
    Zeige(RUNTIME_CLASS(CKalmVePage), m == 0);
  }
  // Only 2 and 3 are handled; with another value these five pages keep their state.
  if (enAnlagenVerfahren == 2) {
    Zeige(RUNTIME_CLASS(CKalmStrangdatenPage), m_bMehrereStraenge != 0);
    Zeige(RUNTIME_CLASS(CKalmTWEingabePage), IsWohngebaeude());
    Zeige(RUNTIME_CLASS(CKalmDiagrammeProduktePage), false);
    Zeige(RUNTIME_CLASS(CKalmHzEingabePage), true);
    Zeige(RUNTIME_CLASS(CKalmLuEingabePage), true);
  } else if (enAnlagenVerfahren == 3) {
    Zeige(RUNTIME_CLASS(CKalmStrangdatenPage), false);
    Zeige(RUNTIME_CLASS(CKalmDiagrammeProduktePage), true);
    Zeige(RUNTIME_CLASS(CKalmHzEingabePage), false);
    Zeige(RUNTIME_CLASS(CKalmLuEingabePage), false);
    Zeige(RUNTIME_CLASS(CKalmTWEingabePage), false);
  }
}
