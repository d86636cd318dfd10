// CKalmAllgemeineGebaeudedatenPage: the lists by procedure and status, load with its enable
// rules, save with the GEG 2020 text checks, the living area from A_N.
#include "pages/allgemeine_gebaeudedaten_page.h"

#include <cmath>

#include "QHTBase.h"
#include "calc/anlagenkennwerte.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "gdiplus/dc.h"
#include "host/hostui.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "model/regenerativ.h"
#include "pages/seiten_rahmen.h"
#include "pages/waermeuebergang_dlg.h"

namespace {

constexpr double kEps = 1e-5;

// The messages of the year texts; no upper limit for the construction year.
struct JahrTexte {
  // Shown when leading characters had to be removed.
  const char* anfang;
  const char* kurz;
  // May be null, in which case the length has no upper check.
  const char* lang;
};
constexpr JahrTexte kAenderungsjahr{
    "Das \u00c4nderungsjahr darf nur mit einer Ziffer oder einem Buchstaben beginnen.",
    "Der Text f\u00fcr das \u00c4nderungsjahr muss mindestens zwei Zeichen lang sein.",
    "Der Text f\u00fcr das \u00c4nderungsjahr darf nicht mehr als 64 Zeichen lang sein."};
constexpr JahrTexte kBaujahr{"Das Baujahr darf nur mit einer Ziffer oder einem Buchstaben beginnen.",
                             "Der Text f\u00fcr das Baujahr muss mindestens zwei Zeichen lang sein.", nullptr};

// GEG 2020: the checks only inform; the text loses its leading characters that are neither
// digits nor letters and is kept whatever its length.
CString GepruefterJahrText(const CString& text, bool geg, const JahrTexte& meldungen) {
  // Other editions take the text exactly as typed, without any message.
  if (!geg) return text;
  // For "-1987" the first message appears and "1987" is kept. For "*9" the rest "9" brings both
  // the first and the second message. An empty text brings just the second. A rest of 64
  // characters passes, 65 brings the third where there is one.
  const CString rest = OhneFuehrendeZeichenGEG(text);
  if (!text.IsEmpty() && rest != text) AfxMessageBox(KalmText(meldungen.anfang), MB_OK);
  if (rest.GetLength() < 2) AfxMessageBox(KalmText(meldungen.kurz), MB_OK);
  if (meldungen.lang != nullptr && rest.GetLength() > 64) AfxMessageBox(KalmText(meldungen.lang), MB_OK);
  return rest;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKalmAllgemeineGebaeudedatenPage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmAllgemeineGebaeudedatenPage, CQuoformView)
ON_CONTROL_CHANGED(BN_CLICKED, 5116)
ON_CONTROL_CHANGED(BN_CLICKED, 5117)
ON_CONTROL_CHANGED(BN_CLICKED, 5119)
ON_CONTROL_CHANGED(BN_CLICKED, 5120)
ON_CONTROL_CHANGED(CBN_SELCHANGE, 5043)
ON_CONTROL_CHANGED(CBN_SELCHANGE, 1160)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5118)
ON_CONTROL_CHANGED_RANGE(EN_KILLFOCUS, 5121, 5127)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5064)
ON_BN_CLICKED(5178, OnCalcWohnflaeche)
ON_BN_CLICKED(5213, OnWaermeUebergang)
ON_MESSAGE(WM_HT_HELPTOPIC, OnHelpTopic)
ON_VIEW_CREATE()
END_MESSAGE_MAP()

CKalmAllgemeineGebaeudedatenPage::CKalmAllgemeineGebaeudedatenPage() : CQuoformView(IDD) {}

CKalmAllgemeineGebaeudedatenPage::~CKalmAllgemeineGebaeudedatenPage() = default;

BOOL CKalmAllgemeineGebaeudedatenPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The qualified call skips the override of CQuoformView, so notifications get the plain window's
  // handling.
  return CWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CKalmAllgemeineGebaeudedatenPage::OnHelpTopic(WPARAM wParam, LPARAM lParam) {
  return kalm::pages::AnswerHelpStart(wParam, lParam, kalm::pages::kHilfeStartBackslash);
}

void CKalmAllgemeineGebaeudedatenPage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  CQuoformView::OnInitialUpdate();
  // Both are hidden only when the dialog has both. Laden still sets the enabled state of 5213,
  // which does not make it visible.
  if (GetDlgItem(5213) != nullptr && GetDlgItem(5079) != nullptr) {
    ShowDlgItem(5213, false);
    ShowDlgItem(5079, false);
  }
  // Runs after the base class call, since the combo boxes need their windows; if they have none
  // yet, FillCombos returns without doing anything.
  FillCombos();
  UpdateData(FALSE);
  // Stays alive to the end of the method so that the bitmap is loaded while the guard is in force.
  CModulResourceGuard guard;
  // The test for a missing window keeps the button from being subclassed twice if this method runs
  // again.
  if (m_btnWohnflaeche.GetSafeHwnd() == nullptr && m_btnWohnflaeche.SubclassDlgItem(5178, this))
    m_btnWohnflaeche.LoadBitmapW(329, RGB(255, 0, 255));
}

// The entries depend on the balance procedure and on the building status, so Laden calls this on
// each load. The selected position is what the variant stores, so entries must keep their order.
void CKalmAllgemeineGebaeudedatenPage::FillCombos() {
  if (m_pVariante == nullptr || m_cbDichtheit.GetSafeHwnd() == nullptr || m_cbWaermebruecken.GetSafeHwnd() == nullptr)
    return;
  CDC dc;
  dc.SelectObject(GetFont());
  const int zeile = dc.GetTextExtent(L"gG").cy;
  // From here on the list contents follow two switches: monthly balance or not, new building or
  // existing.
  const bool monat = m_pVariante->m_nBilanzVerfahren == 1;
  const bool neubau = m_pVariante->enGebaeudeZustand == 0;

  m_cbDichtheit.ResetContent();
  m_cbDichtheit.AddString(L"ohne Dichtheitspr\u00fcfung");
  if (monat) {
    const int i = m_cbDichtheit.AddString(
        L"mit Dichtheitspr\u00fcfung\n(Messprotokoll muss beigef\u00fcgt werden)\nEvtl. Ber\u00fccksichtigung der "
        L"L\u00fcftungsanlage");
    // The entry has three lines of text, the one in the other branch two; the item height must
    // match the line breaks.
    m_cbDichtheit.SetItemHeight(i, static_cast<UINT>(3 * zeile));
  } else {
    const int i = m_cbDichtheit.AddString(L"mit Dichtheitspr\u00fcfung\n(Messprotokoll muss beigef\u00fcgt werden)");
    m_cbDichtheit.SetItemHeight(i, static_cast<UINT>(2 * zeile));
  }
  // Added last, so positions 0 and 1 mean the same for new and existing buildings.
  if (!neubau) m_cbDichtheit.AddString(L"offensichtliche Undichtigkeiten");

  m_cbWaermebruecken.ResetContent();
  // Stays null with a count of 0 for a new building without the monthly balance. The list is then
  // empty, and Laden disables it by the same condition.
  const wchar_t* const* eintraege = nullptr;
  int anzahl = 0;
  // Position 0 is the calculation in both lists; Laden and Speichern treat 0 as the kind whose
  // surcharge value is typed in by hand.
  static constexpr const wchar_t* kNeubau[] = {L"Berechnung nach E EN ISO 10211-2",
                                               L"mit Ber\u00fccksichtigung von DIN 4108 Bbl. 2",
                                               L"ohne Ber\u00fccksichtigung von DIN 4108 Bbl. 2"};
  static constexpr const wchar_t* kBestand[] = {L"Berechnung nach E EN ISO 10211-2", L"Regelfall (Uwb = 0,10 W/(m\u00b2K))",
                                                L"Innenliegende D\u00e4mmung (>50% Anteil)",
                                                L"Modernisierung aller zug\u00e4ng. W\u00e4rmebr\u00fccken"};
  if (monat && neubau) {
    eintraege = kNeubau;
    anzahl = 3;
  } else if (!neubau) {  // heating period or monthly, existing building
    eintraege = kBestand;
    anzahl = 4;
  }
  for (int i = 0; i < anzahl; ++i) {
    const int k = m_cbWaermebruecken.AddString(eintraege[i]);
    // Leaves room for two lines, as the longer texts may wrap.
    m_cbWaermebruecken.SetItemHeight(k, static_cast<UINT>(2 * zeile));
  }
}

void CKalmAllgemeineGebaeudedatenPage::RefreshPageReport() { kalm::pages::ShowVariantReport(m_pVariante); }

void CKalmAllgemeineGebaeudedatenPage::ApplyPageChanges() {
  // Asks for no invalidation, unlike the installation page, which passes Komplett. A value newly
  // added to Speichern cannot count on this call for it.
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Keine);
  RefreshPageReport();
}

// Fills the members before the DDX calls copy them to the controls, then sets what can be edited.
// The enable rules build on one another, so their order matters.
void CKalmAllgemeineGebaeudedatenPage::Laden() {
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  v->UpdateEingabeSeiten();
  // Must precede the exchange of the list positions: refilling clears the selection, and
  // DDX_CBIndex sets it again afterwards.
  FillCombos();

  m_strAenderungsjahr = v->m_Druckdaten.Text1;
  m_strBaujahr = v->m_Druckdaten.Baujahr;
  m_strGebaeudeteil = v->m_Druckdaten.Gebaeudeteil;
  v->GetAnzahlWohneinheiten(m_strWohneinheiten);
  SetReadOnly(5126, !v->IsWohneinheitenEditierbar());
  m_nDichtheit = v->GetLueftungsart();
  m_nGebaeudeKategorie = v->GetGebaeudeKategorie();
  const bool wohnen = v->IsWohngebaeude();
  // A non-residential building shows 0 here while the stored area remains; Speichern tests the
  // category before it writes the field back.
  m_strWohnflaeche = wohnen ? v->m_dWohnflaeche : 0.0;
  m_nBauweise = v->m_nBauweise;
  m_nWBZuschlagArt = v->GetWBZuschlagArt();
  const CProjekt* projekt = htPrj();
  // The number of decimals comes from the project, or is 3 without one.
  m_strWBZuschlag.setValue(v->GetWBZuschlag(), projekt != nullptr ? projekt->iUwertNks : 3);
  m_bNachtabsenkung = v->m_bNachtabsenkung;
  m_dAbschaltdauer = v->m_dAbschaltdauer;
  m_dAbsenkTemperatur = v->m_dAbsenkTemperatur;
  m_bIntegrierteHeizflaechen = v->m_bIntegrierteHeizflaechen;
  m_dDeltaHTFH = v->m_dHtFh;

  const bool monat = v->m_nBilanzVerfahren == 1;
  const bool bestand = v->enGebaeudeZustand != 0;
  const int verfahren = v->enEingabeVerfahren;
  const bool schnell = verfahren == 1 || verfahren == 2;
  EnableDlgItem(5213, verfahren == 0);
  EnableDlgItem(5064, wohnen);
  // The value can be typed for kind 0 alone, which matches the condition under which Speichern
  // writes it.
  SetReadOnly(5118, m_nWBZuschlagArt != 0);
  EnableDlgItem(1160, monat || bestand);
  // Without the monthly balance, or with procedure 1 or 2, the detailed inputs are closed.
  // Otherwise they open, and the two setback values follow the night setback flag.
  if (!monat || schnell) {
    for (int id : {5116, 5117, 5118, 5119, 5122, 5123, 5120}) EnableDlgItem(id, false);
    EnableDlgItem(5043, true);
  } else {
    for (int id : {5116, 5117, 5118, 5119, 5120, 5043}) EnableDlgItem(id, true);
    EnableDlgItem(5122, m_bNachtabsenkung != 0);
    EnableDlgItem(5123, m_bNachtabsenkung != 0);
  }
  EnableDlgItem(5121, m_bIntegrierteHeizflaechen != 0);
  // Comes last to override the settings above. For procedure 1, 5043 is first enabled and then
  // disabled here; 5121 is closed even when its flag is set.
  if (schnell)
    for (int id : {5043, 5120, 5118, 5121}) EnableDlgItem(id, false);
  // The living area differs from the one A_N gives: ">>" offers that one again.
  const bool abweichend = v->m_byWohnflaecheAusAN == 0;
  EnableDlgItem(5178, abweichend);
  // The font shows where the area comes from: the user font for a differing value, the normal one
  // for the value derived from A_N.
  if (CWnd* flaeche = GetDlgItem(5064)) flaeche->SetFont(abweichend ? htGetUserFont() : htGetNormalFont());
  RefreshPageReport();
}

void CKalmAllgemeineGebaeudedatenPage::Speichern() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  bool geaendert = false;
  const bool geg = v->IsEditionGEG();
  // Compared before the text check, so the messages appear only for a changed text. A stored
  // one-character text does not bring them up again on each exchange.
  if (m_strAenderungsjahr != v->m_Druckdaten.Text1) {
    m_strAenderungsjahr = GepruefterJahrText(m_strAenderungsjahr, geg, kAenderungsjahr);
    v->m_Druckdaten.Text1 = m_strAenderungsjahr;
    geaendert = true;
  }
  if (m_strBaujahr != v->m_Druckdaten.Baujahr) {
    m_strBaujahr = GepruefterJahrText(m_strBaujahr, geg, kBaujahr);
    v->m_Druckdaten.Baujahr = m_strBaujahr;
    geaendert = true;
  }
  if (m_strGebaeudeteil != v->m_Druckdaten.Gebaeudeteil) {
    v->m_Druckdaten.Gebaeudeteil = m_strGebaeudeteil;
    geaendert = true;
  }
  // Fetched with the same getter that Laden uses, so both sides of the comparison have the same
  // form.
  CValString einheiten;
  v->GetAnzahlWohneinheiten(einheiten);
  if (m_strWohneinheiten != einheiten) {
    v->SetAnzahlWohneinheiten(m_strWohneinheiten);
    geaendert = true;
  }
  // A list or radio group with nothing chosen gives -1: nothing written.
  if (m_nDichtheit >= 0 && m_nDichtheit != v->GetLueftungsart()) {
    v->SetLueftungsart(m_nDichtheit);
    geaendert = true;
  }
  // Uses the category copied at the last load. For 2 and above the area field is ignored, so a
  // displayed 0 does not replace the stored area.
  if (m_nGebaeudeKategorie < 2 && std::fabs(m_strWohnflaeche.Value() - v->m_dWohnflaeche) > kEps) {
    v->m_dWohnflaeche = m_strWohnflaeche.Value();
    geaendert = true;
  }
  if (m_bNachtabsenkung != v->m_bNachtabsenkung) {
    v->SetNachtabsenkung(m_bNachtabsenkung);
    geaendert = true;
  }
  if (std::fabs(m_dAbschaltdauer - v->m_dAbschaltdauer) > kEps) {
    v->SetAbschaltdauer(m_dAbschaltdauer);
    geaendert = true;
  }
  if (std::fabs(m_dAbsenkTemperatur - v->m_dAbsenkTemperatur) > kEps) {
    v->SetAbsenkTemperatur(m_dAbsenkTemperatur);
    geaendert = true;
  }
  if (m_nBauweise >= 0 && m_nBauweise != v->m_nBauweise) {
    v->SetBauweise(m_nBauweise);
    geaendert = true;
  }
  // The kind is written before the value, so the comparison of the surcharge below already runs on
  // a variant with the new kind.
  if (m_nWBZuschlagArt >= 0 && m_nWBZuschlagArt != v->GetWBZuschlagArt()) {
    v->SetWBZuschlagArt(m_nWBZuschlagArt);
    geaendert = true;
  }
  // An empty list gives -1 and fails this test too, so neither kind nor value is touched.
  if (m_nWBZuschlagArt == 0 && std::fabs(m_strWBZuschlag.Value() - v->GetWBZuschlag()) > kEps) {
    v->SetWBZuschlagWert(m_strWBZuschlag.Value());
    geaendert = true;
  }
  if (m_bIntegrierteHeizflaechen != v->m_bIntegrierteHeizflaechen) {
    v->SetIntegrierteHeizflaechen(m_bIntegrierteHeizflaechen);
    geaendert = true;
  }
  if (std::fabs(m_dDeltaHTFH - v->m_dHtFh) > kEps) {
    v->SetVerlustIntegrierteHeizflaechen(m_dDeltaHTFH);
    geaendert = true;
  }
  // One calculation for whatever was collected above; an exchange without differences ends here
  // without any.
  if (geaendert) ApplyPageChanges();
}

void CKalmAllgemeineGebaeudedatenPage::DoDataExchange(CDataExchange* pDX) {
  // In the first exchange the lists are not attached yet, so loading is skipped and the members go
  // out with their initial values. The UpdateData(FALSE) in OnInitialUpdate then does the real
  // load.
  const bool laden = !pDX->m_bSaveAndValidate && m_cbWaermebruecken.GetSafeHwnd() != nullptr;
  if (laden) Laden();
  CQuoformView::DoDataExchange(pDX);
  DDX_Control(pDX, 1160, m_cbWaermebruecken);
  DDX_Control(pDX, 5043, m_cbDichtheit);
  DDX_CBIndex(pDX, 1160, m_nWBZuschlagArt);
  DDX_CBIndex(pDX, 5043, m_nDichtheit);
  DDX_Check(pDX, 5119, m_bNachtabsenkung);
  DDX_Check(pDX, 5120, m_bIntegrierteHeizflaechen);
  // Index 0 is 5116 and 1 is 5117.
  DDX_Radio(pDX, 5116, m_nBauweise);
  DDX_Text(pDX, 5064, m_strWohnflaeche);
  DDX_Text(pDX, 5118, m_strWBZuschlag);
  DDX_Text(pDX, 5125, m_strAenderungsjahr);
  DDX_Text(pDX, 5127, m_strGebaeudeteil);
  DDX_Text(pDX, 5124, m_strBaujahr);
  DDX_Text(pDX, 5126, m_strWohneinheiten);
  DDX_Text(pDX, 5121, m_dDeltaHTFH);
  DDX_Text(pDX, 5122, m_dAbschaltdauer);
  DDX_Text(pDX, 5123, m_dAbsenkTemperatur);
  if (pDX->m_bSaveAndValidate) Speichern();
}

void CKalmAllgemeineGebaeudedatenPage::OnCalcWohnflaeche() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  // Written to the variant and not to the member, because the load started by UpdateData(FALSE)
  // overwrites the member from there.
  v->m_dWohnflaeche = WohnflaecheAusNutzflaeche(v->GetAN(true), v->IsKellerBeheizt());
  // With the flag set, the following load disables the ">>" button and returns the field to the
  // normal font.
  v->m_byWohnflaecheAusAN = 1;
  UpdateData(FALSE);
}

void CKalmAllgemeineGebaeudedatenPage::OnWaermeUebergang() {
  INT_PTR ergebnis = IDCANCEL;
  {
    CModulResourceGuard guard;
    CWaermeUebergang dlg(nullptr);
    ergebnis = dlg.DoModal();
  }
  // Leaving the dialog by anything but OK skips both the calculation and the reload.
  if (ergebnis != IDOK) return;
  ApplyPageChanges();
  UpdateData(FALSE);
}
