// CKalmHtEinfachPage: load and save of the quick entry's values with a tolerance of 0.01,
// the house-type list and slider that set A/Ve, the fixed lists of A_N and q_h, the living
// area that follows A_N, the equivalent building and the help anchors.
#include "pages/ht_einfach_page.h"

#include <cmath>
#include <iterator>

#include "QHTBase.h"
#include "calc/anlagenkennwerte.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "gdiplus/dc.h"
#include "mfc/ddx.h"
#include "pages/seiten_rahmen.h"

namespace kalm::pages {

namespace {

// The lower bound of the A/Ve x 100 band of house types 1 to 6.
constexpr int kBandAb[kHaustypen - 1] = {35, 45, 55, 65, 85, 95};

}  // namespace

int SliderPosAusAVe(double ave) {
  // A hair above the product, so that 0.57 x 100 = 56.999... stays at 57.
  const double p = std::floor(ave * 100.0 + 1e-9);
  // Written as a negated test so that NaN, which fails the comparison, gives 0 too; together with
  // the upper limit it keeps the cast to int within range.
  if (!(p > -1e9)) return 0;
  return p > 1e9 ? 1000000000 : static_cast<int>(p);
}

// Counts the band limits that the slider position has reached: 0.72 gives 72, which passes 35, 45,
// 55 and 65 but not 85, so type 4. From 95 up it stays at 6.
int HaustypAusAVe(double ave) {
  const int p = SliderPosAusAVe(ave);
  int typ = 0;
  while (typ < kHaustypen - 1 && p >= kBandAb[typ]) ++typ;
  return typ;
}

// Each value lies inside its own type's band, so HaustypAusAVe leads back to the chosen entry:
// index 4 gives 0.8, position 80, type 4. A negative index counts as the first type.
double AVeVonHaustyp(int index) {
  if (index < 0) return kHaustypAVe[0].ave;
  return index > 5 ? 1.05 : kHaustypAVe[index].ave;
}

void FillHaustypListe(CWnd& page, CListBox& liste) {
  if (liste.GetSafeHwnd() == nullptr) return;
  CDC dc;
  dc.SelectObject(page.GetFont());
  const int zeile = dc.GetTextExtent(L"gG").cy;
  liste.ResetContent();
  // List index and house type index must agree, since the selection is used directly as an index
  // into kHaustypAVe. Lines are counted in the translated text, so a translation may break
  // differently.
  for (const sHaustypAVe& typ : kHaustypAVe) {
    const CString text = KalmText(typ.text);
    int zeilen = 1;
    for (int i = 0; i < text.GetLength(); ++i) zeilen += text[i] == L'\n' ? 1 : 0;
    const int i = liste.AddString(text);
    // A margin above and below, as an owner-drawn item leaves.
    liste.SetItemHeight(i, static_cast<UINT>(zeilen * zeile + 6));
  }
}

void ZeigeSliderAVe(CWnd& page, const CSliderCtrl& slider) {
  if (slider.GetSafeHwnd() == nullptr) return;
  page.SetDlgItemText(5064, kalm::ui::FormatDouble(slider.GetPos() / 100.0));
}

}  // namespace kalm::pages

namespace {

// The page holds values rounded to two decimals, up to 0.005 off the variant's. The tolerance
// keeps such a difference from counting as an edit: 123.456 shows as 123.46, differs by 0.004 and
// stays stored in full.
constexpr double kToleranz = 0.01;

double Runde2(double x) { return std::floor(100.0 * x + 0.5) / 100.0; }

struct Anker {
  int id;
  const wchar_t* anker;
};
constexpr Anker kHilfeAnker[] = {
    {1158, L"Gebaeudeart4"},  {5014, L"Nutzflaeche4"},    {5036, L"Qh4b"},
    {5064, L"VerhaeltnisAve4b"}, {5065, L"Regler4"},      {5067, L"NutzflaecheAn4"},
    {5068, L"VerhaeltnisAVe4"}, {5069, L"Qh4"},           {30199, L"ueberschlaegigeErmittlung"},
};

constexpr const wchar_t* kANListe[] = {L"100", L"150", L"200", L"300", L"500", L"1000", L"1500", L"2500", L"5000", L"10000"};
constexpr const wchar_t* kQhListe[] = {L"40", L"50", L"60", L"70", L"80", L"90"};

}  // namespace

IMPLEMENT_DYNCREATE(CKalmHtEinfachPage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmHtEinfachPage, CQuoformView)
ON_LBN_SELCHANGE(1158, OnHouseTypeSelected)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5064)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5066)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 1156)
ON_CBN_SELCHANGE(5036, OnQhSelected)
ON_CONTROL_CHANGED(CBN_KILLFOCUS, 5036)
ON_CBN_SELCHANGE(5014, OnANSelected)
ON_CBN_KILLFOCUS(5014, OnANKillFocus)
ON_NOTIFY(NM_RELEASEDCAPTURE, 5065, OnAVeSliderReleased)
ON_NOTIFY(NM_CUSTOMDRAW, 5065, OnSliderCustomDraw)
ON_BN_CLICKED(5271, OnErsatzgebaeude)
ON_MESSAGE(WM_HT_HELPTOPIC, OnHelpTopic)
END_MESSAGE_MAP()

CKalmHtEinfachPage::CKalmHtEinfachPage() : CQuoformView(IDD) {}

CKalmHtEinfachPage::~CKalmHtEinfachPage() = default;

void CKalmHtEinfachPage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  CQuoformView::OnInitialUpdate();
  if (m_cbAN.GetSafeHwnd() != nullptr) {
    m_cbAN.ResetContent();
    for (const wchar_t* t : kANListe) m_cbAN.AddString(t);
  }
  if (m_cbQh.GetSafeHwnd() != nullptr) {
    m_cbQh.ResetContent();
    for (const wchar_t* t : kQhListe) m_cbQh.AddString(t);
  }
  kalm::pages::FillHaustypListe(*this, m_lbHaustyp);
  // The range must be set before the load below places the slider, as a trackbar starts with 0 to
  // 100 and would hold back a position of 105.
  if (m_Slider.GetSafeHwnd() != nullptr) m_Slider.SetRange(kalm::pages::kSliderMin, kalm::pages::kSliderMax);
  ShowDlgItem(5271, true);
  UpdateData(FALSE);
}

void CKalmHtEinfachPage::RefreshPageReport() { kalm::pages::ShowVariantReport(m_pVariante); }

void CKalmHtEinfachPage::ApplyPageChanges() {
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Keine);
  RefreshPageReport();
}

// Refreshes the variant first, because another one may have become current since the last load;
// without a current one the old pointer stays.
void CKalmHtEinfachPage::Laden() {
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  m_dAVe = Runde2(v->GetAVe());
  m_dHT = Runde2(v->m_dSeHT);
  // The twin's q_h is the real variant's reference q_h (the twin copies it).
  m_dQhRef = Runde2(v->m_dSeQhRef);
  m_dAN = Runde2(v->GetAN(true));
  m_dQh = Runde2(v->GetQh());
  // During the first exchange DDX_Control has not yet attached the controls, so only the members
  // are filled then.
  if (m_cbAN.GetSafeHwnd() != nullptr) {
    CString text;
    text.Format(L"%.2f", m_dAN);
    m_cbAN.SetWindowText(text);
    if (m_Slider.GetSafeHwnd() != nullptr) m_Slider.SetPos(kalm::pages::SliderPosAusAVe(m_dAVe));
    if (m_lbHaustyp.GetSafeHwnd() != nullptr) m_lbHaustyp.SetCurSel(kalm::pages::HaustypAusAVe(m_dAVe));
    if (m_cbQh.GetSafeHwnd() != nullptr) {
      text.Format(L"%.2f", m_dQh);
      m_cbQh.SetWindowText(text);
    }
  }
  RefreshPageReport();
}

// Compares each member with the variant and calls only the setters of values that differ. Each
// test reads the variant afresh after the earlier setters, so the order of the blocks matters if a
// setter alters another value. One ApplyPageChanges at the end serves them all.
void CKalmHtEinfachPage::Speichern() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  bool geaendert = false;
  if (std::fabs(m_dAN - v->GetAN(true)) > kToleranz) {
    v->SetAN(m_dAN);
    geaendert = true;
  }
  if (std::fabs(m_dQh - v->GetQh()) > kToleranz) {
    v->SetQh(m_dQh);
    geaendert = true;
  }
  if (std::fabs(m_dAVe - v->GetAVe()) > kToleranz) {
    v->SetAVe(m_dAVe);
    geaendert = true;
  }
  if (std::fabs(m_dHT - v->m_dSeHT) > kToleranz) {
    v->SetHTStrich(m_dHT);
    geaendert = true;
  }
  if (std::fabs(m_dQhRef - v->m_dSeQhRef) > kToleranz) {
    v->SetQhReferenz(m_dQhRef);
    geaendert = true;
  }
  if (geaendert) ApplyPageChanges();
}

void CKalmHtEinfachPage::DoDataExchange(CDataExchange* pDX) {
  CQuoformView::DoDataExchange(pDX);
  // Loading comes before the transfers so that they write fresh members, and saving after them: a
  // failed conversion or range check leaves by an exception, so Speichern is not reached with
  // half-read or out-of-range input.
  if (!pDX->m_bSaveAndValidate) Laden();
  DDX_Control(pDX, 5065, m_Slider);
  DDX_Control(pDX, 5036, m_cbQh);
  DDX_Control(pDX, 1158, m_lbHaustyp);
  DDX_Control(pDX, 5014, m_cbAN);
  DDX_Text(pDX, 5064, m_dAVe);
  DDV_MinMaxDouble(pDX, m_dAVe, 0.2, 1.05);
  DDX_Text(pDX, 1156, m_dHT);
  DDV_MinMaxDouble(pDX, m_dHT, 0.0, 1000.0);
  DDX_Text(pDX, 5066, m_dQhRef);
  DDV_MinMaxDouble(pDX, m_dQhRef, 0.0, 1000.0);
  DDX_Text(pDX, 5014, m_dAN);
  DDV_MinMaxDouble(pDX, m_dAN, 0.0, 1e8);
  DDX_Text(pDX, 5036, m_dQh);
  DDV_MinMaxDouble(pDX, m_dQh, 0.0, 1000.0);
  if (pDX->m_bSaveAndValidate) Speichern();
}

// Runs when the slider is drawn, so the A/Ve edit follows while the thumb is dragged. The result 0
// leaves the drawing to the control.
void CKalmHtEinfachPage::OnSliderCustomDraw(NMHDR*, LRESULT* pResult) {
  kalm::pages::ZeigeSliderAVe(*this, m_Slider);
  if (pResult != nullptr) *pResult = 0;
}

void CKalmHtEinfachPage::OnAVeSliderReleased(NMHDR*, LRESULT* pResult) {
  if (m_Slider.GetSafeHwnd() != nullptr) m_dAVe = Runde2(m_Slider.GetPos() / 100.0);
  // The exchange takes A/Ve from edit 5064, where the custom draw has put the slider position, and
  // stores it; the second one reloads the page so that the house type follows.
  UpdateData(TRUE);
  UpdateData(FALSE);
  if (pResult != nullptr) *pResult = 0;
}

void CKalmHtEinfachPage::OnHouseTypeSelected() {
  const int auswahl = m_lbHaustyp.GetSafeHwnd() != nullptr ? m_lbHaustyp.GetCurSel() : LB_ERR;
  if (auswahl < 0) return;
  const double ave = kalm::pages::AVeVonHaustyp(auswahl);
  // A choice whose A/Ve is already set causes no recalculation. Otherwise the value goes straight
  // to the variant, since edit 5064 still shows the old one and reading it would undo the choice.
  if (std::fabs(ave - m_dAVe) > kToleranz) {
    m_dAVe = ave;
    if (m_pVariante != nullptr) m_pVariante->SetAVe(m_dAVe);
    ApplyPageChanges();
  }
  UpdateData(FALSE);
}

void CKalmHtEinfachPage::UebernimmListenText(CComboBox& combo) {
  if (combo.GetSafeHwnd() == nullptr) return;
  const int auswahl = combo.GetCurSel();
  CString text;
  if (auswahl >= 0) combo.GetLBText(auswahl, text);
  // At the selection change the combo's edit part still holds the old text, so the chosen entry is
  // copied into it before the exchange reads it.
  combo.SetWindowText(text);
  UpdateData(TRUE);
  UpdateData(FALSE);
}

void CKalmHtEinfachPage::OnANSelected() { UebernimmListenText(m_cbAN); }

void CKalmHtEinfachPage::OnQhSelected() { UebernimmListenText(m_cbQh); }

void CKalmHtEinfachPage::OnANKillFocus() {
  // Stores the typed A_N first, because the living area is worked out from the variant's A_N and
  // not from the member.
  UpdateData(TRUE);
  CKalmVariante* v = m_pVariante;
  // The living area follows A_N while it is the one A_N gives (the calculation's flag).
  if (v != nullptr && v->m_byWohnflaecheAusAN != 0)
    v->m_dWohnflaeche = WohnflaecheAusNutzflaeche(v->GetAN(false), v->IsKellerBeheizt());
  UpdateData(FALSE);
}

void CKalmHtEinfachPage::OnErsatzgebaeude() {
  if (m_pVariante == nullptr || kalm::pages::RefuseOnReferenz(m_pVariante)) return;
  UpdateData(TRUE);
  m_pVariante->BuildAequivalentesGebaeude();
}

// Answers 1 for a known topic even without a record to fill, and 0 for an id not in the table. Id
// 5036 finds the anchor Qh4b; wParam 0 means the start topic.
LRESULT CKalmHtEinfachPage::OnHelpTopic(WPARAM wParam, LPARAM lParam) {
  auto* record = reinterpret_cast<CHtHelpRecord*>(lParam);
  if (record != nullptr) record->m_hInstance = g_hResource;
  if (wParam == 0) {
    if (record != nullptr) record->m_strText = kalm::pages::kHilfeStart;
    return 1;
  }
  for (const Anker& a : kHilfeAnker) {
    if (wParam != static_cast<WPARAM>(a.id)) continue;
    if (record != nullptr) record->m_strText = CString(L"Kalm.chm#") + a.anker;
    return 1;
  }
  return 0;
}
