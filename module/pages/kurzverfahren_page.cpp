// CKalmKurzverfahrenPage: the typology's age classes and q_h by house type and region, the
// picture of the entry, the two areas of which one is entered, A/Ve as on the quick entry,
// and the page leaving a non-residential variant.
#include "pages/kurzverfahren_page.h"

#include <cmath>

#include "QHTBase.h"
#include "calc/anlagenkennwerte.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "model/hostauswahl.h"
#include "pages/ht_einfach_page.h"
#include "pages/seiten_rahmen.h"

namespace {

// Keeps the entries of the short procedure in step between the controls and the current variant. A
// load reads the variant afresh, works out the area that is not entered, and rebuilds the age
// classes with their q_h and picture. A save writes back only what differs and applies the changes
// once at the end. The handlers change the variant and then reload, so what must last has to be in
// the variant: Laden overwrites the page's members.
constexpr double kToleranz = 0.01;
// A position in the radio group that starts at 5152, counted from 0, so it belongs to button 5153,
// which Laden disables for the new federal states.
constexpr int kReihenhaus = 1;
constexpr int kNeueLaender = 1;

// Rounds halves up: 0.756 gives floor(75.6 + 0.5) = 76, so 0.76.
double Runde2(double x) { return std::floor(100.0 * x + 0.5) / 100.0; }

}  // namespace

IMPLEMENT_DYNCREATE(CKalmKurzverfahrenPage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmKurzverfahrenPage, CQuoformView)
ON_LBN_SELCHANGE(1158, OnHaustypSelected)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5064)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5036)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5015)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5124)
ON_EN_KILLFOCUS(5014, OnANKillFocus)
ON_NOTIFY(NM_RELEASEDCAPTURE, 5065, OnAVeSliderReleased)
ON_NOTIFY(NM_CUSTOMDRAW, 5065, OnSliderCustomDraw)
ON_BN_CLICKED(5241, OnHaustyp)
ON_BN_CLICKED(5242, OnHaustyp)
ON_BN_CLICKED(5152, OnHaustyp)
ON_BN_CLICKED(5153, OnHaustyp)
ON_BN_CLICKED(5154, OnHaustyp)
ON_BN_CLICKED(5041, OnHaustyp)
ON_BN_CLICKED(5042, OnHaustyp)
ON_BN_CLICKED(5044, OnHaustyp)
ON_BN_CLICKED(5045, OnHaustyp)
ON_LBN_SELCHANGE(5026, OnAltersklasse)
ON_BN_CLICKED(5271, OnErsatzgebaeude)
ON_MESSAGE(WM_HT_HELPTOPIC, OnHelpTopic)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CKalmKurzverfahrenPage::CKalmKurzverfahrenPage() : CQuoformView(IDD) {}

CKalmKurzverfahrenPage::~CKalmKurzverfahrenPage() = default;

void CKalmKurzverfahrenPage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  CQuoformView::OnInitialUpdate();
  // The list and the slider range can only be set up once the controls are attached, and the
  // UpdateData below then loads again to place the selection and the slider position in them.
  kalm::pages::FillHaustypListe(*this, m_lbHaustyp);
  if (m_Slider.GetSafeHwnd() != nullptr) m_Slider.SetRange(kalm::pages::kSliderMin, kalm::pages::kSliderMax);
  for (int id : {5271, 5124, 5281}) ShowDlgItem(id, true);
  UpdateData(FALSE);
}

void CKalmKurzverfahrenPage::RefreshPageReport() { kalm::pages::ShowVariantReport(m_pVariante); }

void CKalmKurzverfahrenPage::ApplyPageChanges() {
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Keine);
  RefreshPageReport();
}

CString CKalmKurzverfahrenPage::BildPfad(int bildIndex) {
  const CString ordner = htGetRootPath() + L"Kalm\\Support\\";
  // The index counts from 0 and the files from 1: index 0 gives Haus_1.bmp. A value outside the
  // range gets the error picture instead of a file name that cannot exist.
  if (bildIndex < 0 || bildIndex > kBildIndexMax) return ordner + L"KalmHaus\\Error.bmp";
  CString pfad;
  pfad.Format(L"%sKalmHaus\\Haus_%d.bmp", ordner, bildIndex + 1);
  return pfad;
}

// No typology pictures ship: a file that is not there leaves the area empty, silently.
void CKalmKurzverfahrenPage::LadeBild() {
  if (m_Bild.GetSafeHwnd() == nullptr) return;
  CModulResourceGuard guard;
  if (m_nBildIndex >= 0 && m_nBildIndex <= kBildIndexMax) m_Bild.EnableWindow(TRUE);
  m_Bild.Load(BildPfad(m_nBildIndex));
}

void CKalmKurzverfahrenPage::Laden() {
  // The user may have switched variants since the last load. With no current variant the page
  // stays on the one it had.
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  const bool keller = v->IsKellerBeheizt();
  m_strBaujahr = v->m_Druckdaten.Baujahr;
  // A living area not entered (negative) shows as 0.
  m_dWohnflaeche = v->m_dWohnflaeche > 0.0 ? v->m_dWohnflaeche : 0.0;
  // Rounded for display only. Speichern compares with a tolerance, so the rounding does not count
  // as an edit.
  m_dAN = Runde2(v->GetAN(true));
  m_dAVe = Runde2(v->GetAVe());
  m_nRegion = v->m_nKvRegion;
  m_nHaustyp = v->m_nKvHaustyp;
  m_nFlaecheAls = v->m_nKvFlaecheAls;
  // Mode 1 means the living area is entered and A_N follows from it; otherwise the living area
  // follows from A_N. The heated cellar flag enters both conversions.
  if (m_nFlaecheAls == 1)
    m_dAN = NutzflaecheAusWohnflaeche(m_dWohnflaeche, keller);
  else
    m_dWohnflaeche = WohnflaecheAusNutzflaeche(m_dAN, keller);
  // The new federal states have no row houses in the typology.
  if (m_nRegion == kNeueLaender && m_nHaustyp == kReihenhaus) m_nHaustyp = 0;
  // The switch from row house to type 0 just above is so far only in the page; the next save
  // carries it into the variant.
  EnableDlgItem(5153, m_nRegion != kNeueLaender);
  if (m_lbAltersklasse.GetSafeHwnd() != nullptr) {
    // Rebuilt on every load because the classes depend on house type and region. This drops the
    // selection, which is then set again from the stored class.
    m_lbAltersklasse.ResetContent();
    const int anzahl = CKalmVariante::GetTypologieAnzahl(m_nHaustyp, m_nRegion);
    for (int i = 0; i < anzahl; ++i) {
      CString text;
      CKalmVariante::GetTypologieBezeichnung(text, i, m_nHaustyp, m_nRegion);
      m_lbAltersklasse.AddString(text);
    }
    m_lbAltersklasse.SetCurSel(v->m_nKvBaualter);
    m_dQh = CKalmVariante::GetTypologieWert(v->m_nKvBaualter, m_nHaustyp, m_nRegion);
    // The model answers 0 for an entry outside the table, the first picture: the error
    // picture says what it is.
    const bool imTabelle = v->m_nKvBaualter >= 0 && v->m_nKvBaualter < anzahl;
    // One past the last picture is outside what BildPfad accepts, so it answers with the error
    // picture.
    m_nBildIndex = imTabelle ? CKalmVariante::GetTypologieIndex(v->m_nKvBaualter, m_nHaustyp, m_nRegion)
                             : kBildIndexMax + 1;
    LadeBild();
  }
  if (m_Slider.GetSafeHwnd() != nullptr) {
    m_Slider.SetPos(kalm::pages::SliderPosAusAVe(m_dAVe));
    if (m_lbHaustyp.GetSafeHwnd() != nullptr) m_lbHaustyp.SetCurSel(kalm::pages::HaustypAusAVe(m_dAVe));
  }
  // Exactly one of the two area fields is editable, the one the mode names as entered.
  SetReadOnly(5014, m_nFlaecheAls == 1);
  SetReadOnly(5015, m_nFlaecheAls != 1);
  RefreshPageReport();
}

void CKalmKurzverfahrenPage::Speichern() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  bool geaendert = false;
  auto setze = [&geaendert](int& feld, int wert) {
    // Without the check for negative values, a group with no button chosen would overwrite a valid
    // stored choice with -1.
    if (wert < 0 || feld == wert) return;  // a radio group with none chosen gives -1
    feld = wert;
    geaendert = true;
  };
  setze(v->m_nKvRegion, m_nRegion);
  setze(v->m_nKvHaustyp, m_nHaustyp);
  if (m_strBaujahr != v->m_Druckdaten.Baujahr) {
    v->m_Druckdaten.Baujahr = m_strBaujahr;
    geaendert = true;
  }
  // Has to come before the areas: the conditions below read the mode back from the variant, so a
  // switch of mode already counts in this save.
  setze(v->m_nKvFlaecheAls, m_nFlaecheAls);
  if (std::fabs(m_dQh - v->GetQh()) > kToleranz) {
    v->SetQh(m_dQh);
    geaendert = true;
  }
  // With the living area entered, A_N is the one it gives: stored too, or the calculation
  // would use the A_N of the last entry in the other mode.
  if (v->m_nKvFlaecheAls == 1) m_dAN = NutzflaecheAusWohnflaeche(m_dWohnflaeche, v->IsKellerBeheizt());
  // The field holds a rounded value: a stored 123.4567 shows as 123.46, a difference of 0.0033,
  // and stays untouched. An exact comparison would take every pass through the field for a change.
  if (std::fabs(m_dAN - v->GetAN(true)) > kToleranz) {
    v->SetAN(m_dAN);
    geaendert = true;
  }
  if (std::fabs(m_dAVe - v->GetAVe()) > kToleranz) {
    v->SetAVe(m_dAVe);
    geaendert = true;
  }
  if (v->m_nKvFlaecheAls == 1 && std::fabs(m_dWohnflaeche - v->m_dWohnflaeche) > kToleranz) {
    v->m_dWohnflaeche = m_dWohnflaeche;
    geaendert = true;
  }
  // One call for all changed fields together, and none when the user only moved through the
  // fields.
  if (geaendert) ApplyPageChanges();
}

void CKalmKurzverfahrenPage::DoDataExchange(CDataExchange* pDX) {
  CQuoformView::DoDataExchange(pDX);
  // Comes before the DDX calls that send the members to the controls. On the very first exchange
  // the controls are not attached yet, which is why Laden checks their handles and leaves lists,
  // picture and slider to a later load.
  if (!pDX->m_bSaveAndValidate) Laden();
  DDX_Control(pDX, 5065, m_Slider);
  DDX_Control(pDX, 1158, m_lbHaustyp);
  DDX_Control(pDX, 5026, m_lbAltersklasse);
  DDX_Control(pDX, 5243, m_Bild);
  // Gives the position in the group: 0 for button 5044, A_N entered, and 1 for the living area.
  DDX_Radio(pDX, 5044, m_nFlaecheAls);
  DDX_Radio(pDX, 5241, m_nRegion);
  DDX_Radio(pDX, 5152, m_nHaustyp);
  DDX_Text(pDX, 5124, m_strBaujahr);
  DDX_Text(pDX, 5064, m_dAVe);
  DDV_MinMaxDouble(pDX, m_dAVe, 0.2, 1.05);
  DDX_Text(pDX, 5014, m_dAN);
  DDV_MinMaxDouble(pDX, m_dAN, 0.0, 1e8);
  DDX_Text(pDX, 5036, m_dQh);
  DDV_MinMaxDouble(pDX, m_dQh, 0.0, 1000.0);
  DDX_Text(pDX, 5015, m_dWohnflaeche);
  DDV_MinMaxDouble(pDX, m_dWohnflaeche, 0.0, 1e8);
  // Has to stay last. A failed range check above leaves the exchange by an exception, so an
  // invalid entry such as an A/Ve of 1.5 does not reach the variant.
  if (pDX->m_bSaveAndValidate) Speichern();
}

void CKalmKurzverfahrenPage::OnSliderCustomDraw(NMHDR*, LRESULT* pResult) {
  kalm::pages::ZeigeSliderAVe(*this, m_Slider);
  // 0 tells the slider to go on with its default drawing.
  if (pResult != nullptr) *pResult = 0;
}

void CKalmKurzverfahrenPage::OnAVeSliderReleased(NMHDR*, LRESULT* pResult) {
  if (m_pVariante != nullptr && m_Slider.GetSafeHwnd() != nullptr) {
    // The slider works in hundredths: position 73 is an A/Ve of 0.73. Setting it on release rather
    // than during the drag applies the change once per drag.
    m_pVariante->SetAVe(m_Slider.GetPos() / 100.0);
    ApplyPageChanges();
  }
  UpdateData(FALSE);
  if (pResult != nullptr) *pResult = 0;
}

void CKalmKurzverfahrenPage::OnHaustyp() {
  // Stores the clicked button first; the steps below and the reload depend on the new house type
  // and region.
  UpdateData(TRUE);
  // The old index would point at some other class in the new table, so the choice starts again at
  // the first.
  if (m_pVariante != nullptr) m_pVariante->m_nKvBaualter = 0;
  m_dQh = CKalmVariante::GetTypologieWert(0, m_nHaustyp, m_nRegion);
  UpdateData(FALSE);
}

void CKalmKurzverfahrenPage::OnAltersklasse() {
  const int auswahl = m_lbAltersklasse.GetSafeHwnd() != nullptr ? m_lbAltersklasse.GetCurSel() : LB_ERR;
  // LB_ERR is negative, so this also covers a list without a selection.
  if (auswahl < 0 || m_pVariante == nullptr) return;
  m_pVariante->m_nKvBaualter = auswahl;
  m_dQh = CKalmVariante::GetTypologieWert(auswahl, m_nHaustyp, m_nRegion);
  // The class and its q_h are both in the variant before the changes are applied; the reload
  // afterwards brings the matching picture.
  m_pVariante->SetQh(m_dQh);
  ApplyPageChanges();
  UpdateData(FALSE);
}

void CKalmKurzverfahrenPage::OnHaustypSelected() {
  const int auswahl = m_lbHaustyp.GetSafeHwnd() != nullptr ? m_lbHaustyp.GetCurSel() : LB_ERR;
  if (auswahl < 0) return;
  const double ave = kalm::pages::AVeVonHaustyp(auswahl);
  // Choosing the type that already matches the A/Ve applies nothing, but the reload still realigns
  // list and slider.
  if (m_pVariante != nullptr && std::fabs(ave - m_dAVe) > kToleranz) {
    m_pVariante->SetAVe(ave);
    ApplyPageChanges();
  }
  UpdateData(FALSE);
}

void CKalmKurzverfahrenPage::OnANKillFocus() {
  UpdateData(TRUE);
  UpdateData(FALSE);
  CKalmVariante* v = m_pVariante;
  // Only while A_N is the entered area: a read-only A_N still takes and loses the focus,
  // and must not overwrite the living area the user entered.
  if (v == nullptr || v->m_nKvFlaecheAls != 0) return;
  // Speichern stores the living area only in mode 1, so with A_N entered the variant's living area
  // is brought up to date here, from the A_N just saved.
  v->m_dWohnflaeche = WohnflaecheAusNutzflaeche(v->GetAN(false), v->IsKellerBeheizt());
  UpdateData(FALSE);
}

void CKalmKurzverfahrenPage::OnErsatzgebaeude() {
  // Saves the fields first, so that the building is made from the entries on the screen.
  UpdateData(TRUE);
  if (m_pVariante != nullptr) m_pVariante->BuildAequivalentesGebaeude();
}

void CKalmKurzverfahrenPage::OnShowWindow(BOOL bShow, UINT nStatus) {
  CQuoformView::OnShowWindow(bShow, nStatus);
  if (m_pVariante == nullptr || m_pVariante->IsWohngebaeude()) return;
  // The pointer dates from the last load, so it is fetched again before the host is asked to
  // select by it.
  m_pVariante = GetAktuelleVariante();
  SelectProElementInHost(m_pVariante, 32, 0);
}

LRESULT CKalmKurzverfahrenPage::OnHelpTopic(WPARAM, LPARAM lParam) {
  // Answers by filling the caller's record in place. A null lParam leaves nothing to fill, and the
  // message still returns 1.
  if (auto* record = reinterpret_cast<CHtHelpRecord*>(lParam)) {
    record->m_hInstance = g_hResource;
    record->m_strText = L"Kalm.chm#";
  }
  return 1;
}
