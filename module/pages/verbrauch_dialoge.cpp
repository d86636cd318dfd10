// The consumption page's dialogs: station by postcode, usage mix and climate period.
#include "pages/verbrauch_dialoge.h"

#include <cmath>

#include "consumption/verbrauch.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "model/textfunktionen.h"

namespace {

// The three modal dialogs here work on public fields: the caller fills them, runs the dialog and
// reads the choice back after OK. OnInitDialog fills the list boxes from the shared postcode list
// or consumption catalogue, and item data ties a row to its source record. Handlers change the
// fields first and then call UpdateData(FALSE), so that DoDataExchange alone sets edits, texts and
// button states. The usage-mix dialog also keeps two parallel arrays, shares and categories, which
// must be changed together and are sorted again after each edit.
constexpr int kUmbruch = 50;  // characters per line of the lists' entries

// Takes its argument by value because WrapText breaks the text in place; the caller's string, such
// as a catalogue name, stays as it was.
CString Umbrochen(CString text) {
  WrapText(text, kUmbruch);
  return text;
}

}  // namespace

// --- CWetterDlg ------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWetterDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CWetterDlg, CDialogExt)
ON_EN_CHANGE(5284, OnFilterPlz)
ON_EN_CHANGE(5285, OnFilterStation)
ON_LBN_SELCHANGE(5063, OnSelChange)
ON_BN_CLICKED(5304, OnZuruecksetzen)
END_MESSAGE_MAP()

CWetterDlg::CWetterDlg(CWnd* pParent) : CDialogExt(IDD, pParent) {}

CWetterDlg::~CWetterDlg() = default;

// The base call comes first: FillList returns without doing anything until DoDataExchange has
// attached m_Liste to its window.
BOOL CWetterDlg::OnInitDialog() {
  const BOOL ergebnis = DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  // Opening changes nothing: the current postcode's line is selected (none when the list
  // lacks it) and the postcode kept, so OK without a choice keeps the station.
  FillList(true, CString());
  const CPlzListe* plz = GetPlzListe();
  m_Liste.SetCurSel(-1);
  // An empty postcode ends the loop before the first step. If several entries share the postcode,
  // the first row that matches is selected.
  for (int i = 0; !m_strPlz.IsEmpty() && i < m_Liste.GetCount(); ++i) {
    const auto index = static_cast<INT_PTR>(m_Liste.GetItemData(i));
    if (index < plz->GetSize() && (*plz)[index]->Plz == m_strPlz) {
      m_Liste.SetCurSel(i);
      break;
    }
  }
  UpdateData(FALSE);
  return ergebnis;
}

// The save direction stops once the list is attached: m_strPlz is set by the handlers and not read
// from a control. On load the reset button 5304 is open only while there is a postcode to clear.
void CWetterDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, 5063, m_Liste);
  if (pDX->m_bSaveAndValidate) return;
  SetDlgItemText(5277, m_strPlz);
  EnableDlgItem(5304, !m_strPlz.IsEmpty());
}

// Empties the list and fills it again, which also drops the selection, so callers set one
// afterwards. The filter matches anywhere in the text: "11" finds both 11055 and 50114. Names are
// compared in upper case on both sides, postcodes as they are, and an empty filter lists all
// entries.
void CWetterDlg::FillList(bool bNachName, const CString& filter) {
  if (m_Liste.GetSafeHwnd() == nullptr) return;
  m_Liste.ResetContent();
  CString suche = filter;
  if (bNachName) suche.MakeUpper();
  const CPlzListe* plz = GetPlzListe();
  for (INT_PTR i = 0; i < plz->GetSize(); ++i) {
    const sPlzDaten* d = (*plz)[i];
    if (!suche.IsEmpty()) {
      CString wert = bNachName ? d->Wetterstation : d->Plz;
      if (bNachName) wert.MakeUpper();
      // An entry without a station name cannot match a name filter that holds text, so "Keine
      // Angabe" rows disappear while such a filter is set.
      if (wert.Find(suche) < 0) continue;
    }
    CString zeile;
    if (d->Wetterstation.IsEmpty())
      zeile = KalmText("Keine Angabe");
    else
      zeile.Format(L"Plz %s - %s", d->Plz.GetString(), d->Wetterstation.GetString());
    // The item data is the index in the postcode list, not the row. If a filter leaves entries 3
    // and 7, the list has two rows, but their data still lead back to 3 and 7.
    m_Liste.AddItem(zeile, static_cast<DWORD_PTR>(i));
  }
}

// Reads its own edit alone, so the postcode and station filters replace each other and do not
// combine.
void CWetterDlg::OnFilterPlz() {
  CString filter;
  GetDlgItemText(5284, filter);
  FillList(false, filter);
  // Setting the selection from code sends no LBN_SELCHANGE, hence the direct call of OnSelChange.
  // Typing therefore already changes the choice to the first hit; without a hit OnSelChange
  // returns early and the previous postcode stays.
  m_Liste.SetCurSel(m_Liste.GetCount() > 0 ? 0 : -1);
  OnSelChange();
}

void CWetterDlg::OnFilterStation() {
  CString filter;
  GetDlgItemText(5285, filter);
  FillList(true, filter);
  m_Liste.SetCurSel(m_Liste.GetCount() > 0 ? 0 : -1);
  OnSelChange();
}

void CWetterDlg::OnSelChange() {
  if (GetProjektItem() == nullptr) return;
  const int zeile = m_Liste.GetCurSel();
  if (zeile < 0) return;
  const CPlzListe* plz = GetPlzListe();
  const auto index = static_cast<INT_PTR>(m_Liste.GetItemData(zeile));
  // An index outside the postcode list gives an empty postcode, which means no station.
  m_strPlz = index >= 0 && index < plz->GetSize() ? (*plz)[index]->Plz : CString();
  UpdateData(FALSE);
}

// OK after this returns an empty postcode, which the page stores as "no station".
void CWetterDlg::OnZuruecksetzen() {
  m_strPlz.Empty();
  m_Liste.SetCurSel(-1);
  UpdateData(FALSE);
}

// --- CNutzungstypDlg -------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CNutzungstypDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CNutzungstypDlg, CDialogExt)
ON_LBN_SELCHANGE(5065, OnKategorie)
ON_LBN_SELCHANGE(5289, OnAndere)
ON_LBN_SELCHANGE(5290, OnEintrag)
ON_BN_CLICKED(5291, OnUebernehmen)
ON_BN_CLICKED(5292, OnEntfernen)
ON_EN_KILLFOCUS(5240, OnProzent)
END_MESSAGE_MAP()

CNutzungstypDlg::CNutzungstypDlg(CWnd* pParent) : CDialogExt(IDD, pParent) {}

CNutzungstypDlg::~CNutzungstypDlg() = default;

// Splits the catalogue by code: a category with a code of 0 or more is listed as "code name" in
// m_Kategorien, one with a negative code by name alone in m_Andere. Both carry Nummer as item
// data, so Waehle can treat the two lists alike.
BOOL CNutzungstypDlg::OnInitDialog() {
  const BOOL ergebnis = DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  m_Kategorien.ResetContent();
  m_Andere.ResetContent();
  m_Nutzung.ResetContent();
  const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  for (INT_PTR i = 0; i < verbrauch->m_GebaeudeKategorien.GetSize(); ++i) {
    const sGebaeudeKategorie* k = verbrauch->m_GebaeudeKategorien[i];
    CString zeile;
    if (k->Code >= 0) {
      zeile.Format(L"%d %s", k->Code, k->Name.GetString());
      m_Kategorien.AddItem(Umbrochen(zeile), static_cast<DWORD_PTR>(k->Nummer));
    } else {
      m_Andere.AddItem(Umbrochen(k->Name), static_cast<DWORD_PTR>(k->Nummer));
    }
  }
  RefreshNutzung();
  UpdateData(FALSE);
  return ergebnis;
}

void CNutzungstypDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, 5065, m_Kategorien);
  DDX_Control(pDX, 5289, m_Andere);
  DDX_Control(pDX, 5290, m_Nutzung);
  // The selection counts only while it lies within the shares; the remove button and the percent
  // edit depend on it.
  const bool eintrag = m_nEintrag >= 0 && m_nEintrag < m_Anteile.Anteile.GetSize();
  if (!pDX->m_bSaveAndValidate) {
    EnableDlgItem(5291, m_nKategorie >= 0);
    EnableDlgItem(5292, eintrag);
    EnableDlgItem(5240, eintrag);
  }
  // Without a selected entry the edit is blank, and returning here keeps DDX_Text and the 0 to 100
  // check from rejecting that blank text on save.
  if (!eintrag) {
    if (!pDX->m_bSaveAndValidate) SetDlgItemText(5240, CString());
    return;
  }
  DDX_Text(pDX, 5240, m_nProzent);
  DDV_MinMaxInt(pDX, m_nProzent, 0, 100);
}

void CNutzungstypDlg::RefreshNutzung() {
  if (m_Nutzung.GetSafeHwnd() == nullptr) return;
  // The selected entry moves with the sort: found again by its category and share.
  const bool eintrag = m_nEintrag >= 0 && m_nEintrag < m_Anteile.Anteile.GetSize() &&
                       m_nEintrag < m_Anteile.Kategorien.GetSize();
  // Category and share are noted before the sort, because the index means nothing afterwards. The
  // shares are compared exactly, since sorting only has to move them. If two entries agree in both
  // values, the first is taken, which makes no visible difference.
  const int kategorie = eintrag ? m_Anteile.Kategorien[m_nEintrag] : -1;
  const double anteil = eintrag ? m_Anteile.Anteile[m_nEintrag] : 0.0;
  m_Nutzung.ResetContent();
  m_Anteile.SortAbsteigend();
  if (eintrag) {
    m_nEintrag = -1;
    for (INT_PTR i = 0; i < m_Anteile.Anteile.GetSize() && i < m_Anteile.Kategorien.GetSize(); ++i) {
      if (m_Anteile.Kategorien[i] == kategorie && m_Anteile.Anteile[i] == anteil) {
        m_nEintrag = static_cast<int>(i);
        break;
      }
    }
  }
  const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  for (INT_PTR i = 0; i < m_Anteile.Anteile.GetSize() && i < m_Anteile.Kategorien.GetSize(); ++i) {
    const sGebaeudeKategorie* k = verbrauch->FindGebaeudeKategorie(m_Anteile.Kategorien[i]);
    // A category that the catalogue lacks gets no row, but its share stays in the mix and still
    // counts in the sum of OnOK.
    if (k == nullptr) continue;
    CString zeile;
    zeile.Format(L"%.0f%% %s", m_Anteile.Anteile[i] * 100.0, k->Name.GetString());
    // Skipped categories make row and index differ, so the index goes into the item data and
    // AddItem's return value is used for the selection.
    const int pos = m_Nutzung.AddItem(Umbrochen(zeile), static_cast<DWORD_PTR>(i));
    if (i == m_nEintrag) m_Nutzung.SetCurSel(pos);
  }
}

// Clears the selection of the other list, so that the two lists together show one chosen category.
// The item data is the running number; -1 means none and closes the add button.
void CNutzungstypDlg::Waehle(CDblListBox& liste, CDblListBox& andere) {
  const int zeile = liste.GetCurSel();
  m_nKategorie = zeile >= 0 ? static_cast<int>(liste.GetItemData(zeile)) : -1;
  andere.SetCurSel(-1);
  UpdateData(FALSE);
}

void CNutzungstypDlg::OnKategorie() { Waehle(m_Kategorien, m_Andere); }

void CNutzungstypDlg::OnAndere() { Waehle(m_Andere, m_Kategorien); }

void CNutzungstypDlg::OnUebernehmen() {
  if (m_nKategorie < 0) return;
  // A new entry starts at 100 %. A single use is thus complete at once, while a second one makes
  // 200 % and has to be adjusted before OK is accepted.
  m_Anteile.Anteile.Add(1.0);
  m_Anteile.Kategorien.Add(m_nKategorie);
  RefreshNutzung();
  // The choice is cleared after adding, so another category must be picked before the add button
  // opens again.
  m_nKategorie = -1;
  m_Kategorien.SetCurSel(-1);
  m_Andere.SetCurSel(-1);
  UpdateData(FALSE);
}

void CNutzungstypDlg::OnEntfernen() {
  if (m_nEintrag < 0 || m_nEintrag >= m_Anteile.Anteile.GetSize() || m_nEintrag >= m_Anteile.Kategorien.GetSize())
    return;
  m_Anteile.Anteile.RemoveAt(m_nEintrag);
  m_Anteile.Kategorien.RemoveAt(m_nEintrag);
  // Cleared before the refresh: otherwise RefreshNutzung would select the entry that has moved up
  // to the removed index.
  m_nEintrag = -1;
  RefreshNutzung();
  UpdateData(FALSE);
}

void CNutzungstypDlg::OnEintrag() {
  const int zeile = m_Nutzung.GetCurSel();
  m_nEintrag = zeile >= 0 ? static_cast<int>(m_Nutzung.GetItemData(zeile)) : -1;
  // Cut to whole percent, but 0.29 · 100 = 28.999… is still 29: a share stored from a typed
  // percentage shows that percentage again, and leaving the edit does not lower it.
  if (m_nEintrag >= 0 && m_nEintrag < m_Anteile.Anteile.GetSize())
    m_nProzent = static_cast<int>(std::floor(m_Anteile.Anteile[m_nEintrag] * 100.0 + 1e-9));
  UpdateData(FALSE);
}

// Runs when the percent edit loses the focus. A value outside 0 to 100 makes UpdateData fail and
// the stored share stays. An accepted value may move the entry: with 60 and 40, typing 70 for the
// second puts it first, and it stays selected.
void CNutzungstypDlg::OnProzent() {
  if (m_nEintrag < 0 || m_nEintrag >= m_Anteile.Anteile.GetSize()) return;
  if (!UpdateData(TRUE)) return;
  m_Anteile.Anteile[m_nEintrag] = m_nProzent * 0.01;
  RefreshNutzung();
  UpdateData(FALSE);
}

void CNutzungstypDlg::OnOK() {
  double summe = 0.0;
  for (INT_PTR i = 0; i < m_Anteile.Anteile.GetSize(); ++i) summe += m_Anteile.Anteile[i];
  // The tolerance absorbs binary rounding: ten shares of 0.1 add up to slightly less than 1. Three
  // shares of 33 % give 0.99 and are refused, with the dialog left open. An empty mix is accepted.
  if (m_Anteile.Anteile.GetSize() == 0 || std::fabs(summe - 1.0) <= 1e-10) {
    EndDialog(IDOK);
    return;
  }
  AfxMessageBox(KalmText("Die Fl\u00e4chenanteile m\u00fcssen 100% ergeben!"), MB_OK | MB_ICONEXCLAMATION);
}

// --- CZeitraumDlg ----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CZeitraumDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CZeitraumDlg, CDialogExt)
ON_LBN_SELCHANGE(5063, OnSelChange)
END_MESSAGE_MAP()

CZeitraumDlg::CZeitraumDlg(CWnd* pParent) : CDialogExt(IDD, pParent) {}

CZeitraumDlg::~CZeitraumDlg() = default;

// Shifts the month by one into the table: 1 reads index 0, "Jan", and 12 reads index 11, "Dez".
CString CZeitraumDlg::Monat(int monat) {
  static constexpr const wchar_t* kMonate[12] = {L"Jan", L"Feb", L"Mar", L"Apr", L"Mai", L"Jun",
                                                  L"Jul", L"Aug", L"Sep", L"Okt", L"Nov", L"Dez"};
  return monat >= 1 && monat <= 12 ? CString(kMonate[monat - 1]) : CString();
}

// Lists the loaded periods as "Jan 2020 - Dez 2020" in the order of m_Klimafaktoren. The choice
// starts at -1 even if the caller had set one, which keeps OK closed until a row is selected.
BOOL CZeitraumDlg::OnInitDialog() {
  const BOOL ergebnis = DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  m_Liste.ResetContent();
  const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  for (INT_PTR i = 0; i < verbrauch->m_Klimafaktoren.GetSize(); ++i) {
    const sKlimafaktoren* k = verbrauch->m_Klimafaktoren[i];
    CString zeile;
    zeile.Format(L"%s %d - %s %d", Monat(k->Beginn.GetMonth()).GetString(), k->Beginn.GetYear(),
                 Monat(k->Ende.GetMonth()).GetString(), k->Ende.GetYear());
    m_Liste.AddItem(zeile, static_cast<DWORD_PTR>(i));
  }
  m_nZeitraum = -1;
  UpdateData(FALSE);
  return ergebnis;
}

// The hint in 5275 tells two empty states apart: periods are loaded but none is chosen, or there
// are none to choose from because the station has to be set first.
void CZeitraumDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, 5063, m_Liste);
  if (pDX->m_bSaveAndValidate) return;
  EnableDlgItem(IDOK, m_nZeitraum >= 0);
  if (m_nZeitraum >= 0)
    SetDlgItemText(5275, CString());
  else if (GetKalmVerbrauch()->m_Klimafaktoren.GetSize() > 0)
    SetDlgItemText(5275, KalmText("Bitte Zeitraum ausw\u00e4hlen."));
  else
    SetDlgItemText(5275, KalmText("Bitte zun\u00e4chst die Wetterstation einstellen."));
}

void CZeitraumDlg::OnSelChange() {
  // Uses the row number itself as the index in m_Klimafaktoren, which relies on the rows keeping
  // the order in which OnInitDialog added them.
  m_nZeitraum = m_Liste.GetCurSel();
  UpdateData(FALSE);
}
