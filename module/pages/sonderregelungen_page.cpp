// CKalmSonderregelungenPage: the texts by edition; only the extract is translated.
#include "pages/sonderregelungen_page.h"

#include "frame/globals.h"
#include "mfc/ddx.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "pages/seiten_rahmen.h"

namespace {

// Fills the dialog's three text controls with fixed wording for the edition of the current
// variant. One constant per edition holds heading, extract and closing line; OnInitDialog picks
// one and writes its parts, passing the extract through KalmText on the way. The choice is made
// once, at initialisation: a later load through DoDataExchange may replace the variant pointer but
// leaves the texts as they are.
struct Texte {
  const wchar_t* kopf;    // 5345, untranslated
  const char* auszug;     // 5274, translated
  const wchar_t* fuss;    // 5346, untranslated
};

constexpr Texte kKalm2009{
    L"Auszug aus Kalm 2009:",
    "Wenn in Wohngeb\u00e4uden bauliche oder anlagentechnische Komponenten eingesetzt werden, f\u00fcr deren "
    "energetische Bewertung keine anerkannten Regeln der\nTechnik (oder gem\u00e4\u00df \u00a7 9 Absatz 2 Satz 2 "
    "Halbsatz 3) bekannt gemachte gesicherte Erfahrungswerte vorliegen:\n\nHier sind entsprechende Komponenten "
    "anzusetzen, die \u00e4hnliche energetische Eigenschaften aufweisen.",
    L"Ausnahmeregeln finden in der Kalm 2009 keine Anwendung mehr."};

constexpr Texte kKalm2014{
    L"Auszug aus Kalm 2014:",
    "Wenn in Wohngeb\u00e4uden bauliche oder anlagentechnische Komponenten eingesetzt werden, f\u00fcr deren "
    "energetische Bewertung weder anerkannten Regeln der Technik noch gem\u00e4\u00df \u00a7 9 Absatz 2 Satz 2 "
    "dritter Teilsatz bekannt gemachte gesicherte Erfahrungswerte vorliegen, so d\u00fcrfen die energetischen "
    "Eigenschaften dieser Komponenten unter Verwendung derselben Randbedingungen wie in den "
    "Berechnungsverfahren nach Nummer 2.1.1 beziehungsweise Nummer 2.1.2 durch dynamisch-thermische "
    "Simulation ermittelt werden.",
    L"Weitere Ausnahme-/ Sonderregelungen finden in der Kalm 2014 keine Anwendung."};

constexpr Texte kGeg2020{
    L"Auszug aus GEG 2020:",
    "Werden in einem Geb\u00e4ude bauliche oder anlagentechnische Komponenten eingesetzt, f\u00fcr deren "
    "energetische Bewertung weder anerkannte Regeln der Technik noch nach \u00a750 Absatz 4 Satz 2 bekannt "
    "gemachte gesiherte Erfahrungswerte vorliegen, so d\u00fcrfen die energetische Eigenschaften dieser "
    "Komponenten unter Verwendung derselben Randbedingungen wie in den Berechnungsverfahren und Ma\u00dfgaben "
    "nach den $$20 bis 30 durch dynamisch-thermische Simulationsrechnungen ermittelt werden oder es sind "
    "hierf\u00fcr andere Komponenten anzusetzen, die \u00e4hnliche energetische Eigenschaften besitzen und f\u00fcr "
    "deren energetische Bewertung anerkannten Regeln der Technik oder bekannt  gemachte gesicherte "
    "Erfahrungswerte vorliegen.",
    L"Weitere Ausnahme-/ Sonderregelungen finden in der GEG 2020 keine Anwendung."};

}  // namespace

IMPLEMENT_DYNCREATE(CKalmSonderregelungenPage, CDialogExt)

BEGIN_MESSAGE_MAP(CKalmSonderregelungenPage, CDialogExt)
ON_HELP_TOPIC_DEFAULT()
END_MESSAGE_MAP()

CKalmSonderregelungenPage::CKalmSonderregelungenPage() : CDialogExt(IDD, nullptr) {}

CKalmSonderregelungenPage::~CKalmSonderregelungenPage() = default;

void CKalmSonderregelungenPage::DoDataExchange(CDataExchange* pDX) {
  // A load without a current variant keeps the pointer held so far; a save changes nothing here.
  if (!pDX->m_bSaveAndValidate) {
    if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  }
  CDialogExt::DoDataExchange(pDX);
}

BOOL CKalmSonderregelungenPage::OnInitDialog() {
  // The template id goes into the high word, leaving the low word free for a control id: 6007 <<
  // 16 is 393674752.
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  // Assigned without a test, unlike in DoDataExchange: a null must replace the pointer here, since
  // it decides below that no text is set.
  m_pVariante = GetAktuelleVariante();
  // Without a variant there is no edition, and so no texts: the placeholders stay.
  const Texte* texte = nullptr;
  if (m_pVariante != nullptr) {
    // The rulebook value 0 is tested first, then the two edition queries; the first match wins. A
    // variant matching none of them leaves texte null and the controls untouched, just as without
    // a variant.
    if (m_pVariante->enRegelwerk == 0) {
      texte = &kKalm2009;
    } else if (m_pVariante->IsEdition2014()) {
      texte = &kKalm2014;
    } else if (m_pVariante->IsEditionGEG()) {
      texte = &kGeg2020;
    }
  }
  if (texte != nullptr) {
    SetDlgItemText(5345, texte->kopf);
    SetDlgItemText(5274, KalmText(texte->auszug));
    SetDlgItemText(5346, texte->fuss);
  }
  // TRUE lets Windows give the focus to the dialog's default first control.
  return TRUE;
}
