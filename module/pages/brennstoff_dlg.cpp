// CBrennstoffDlg: the fuel-cost table's grid in both modes.
#include "pages/brennstoff_dlg.h"

#include <cmath>
#include <cwchar>

#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/uebersetzen.h"
#include "mfc/msgbox.h"
#include "model/brennstoff.h"
#include "pages/grid_notify.h"
#include "pages/seiten_rahmen.h"

namespace {

// The grid asks for cell contents and reports edits by notifications, and the handlers read and
// write the project's record list directly, the grid row being the list index. In the edit mode
// records are changed at once and OK only drops incomplete ones; in the choice mode the changing
// handlers return early and just the picked row is kept. A handler sets accept to 1 when it has
// done its work and leaves it untouched when it refuses.
constexpr int kGrid = 5273;

struct Spalte {
  int typ;
  const char* titel;
  const wchar_t* format;
  int breite;
  DWORD stil;
};
// The position in this table is the column number that OnGridGetText and OnGridCellEdited switch
// on, so a column moved here must be moved there too.
constexpr Spalte kSpalten[7] = {
    {QGT_TEXT, "Bezeichnung", nullptr, 50, 0},
    {QGT_TEXT, "Prim\u00e4rener-\ngiefaktor", nullptr, 50, 0x8000000},
    {QGT_NUMBER, "Heizwert\nBrennwert", L"%.3f", 40, 16384},
    {QGT_TEXT, "Einheit", nullptr, 30, 0},
    {QGT_NUMBER, "Preis je\nMasse/Vol.", L"%.3f", 40, 16384},
    {QGT_TEXT, "Einheit", nullptr, 30, 0},
    {QGT_NUMBER, "Preis in\n\u20ac/kWh", L"%.3f", 40, 16384},
};

NMQUOGRID* Record(NMHDR* p) { return reinterpret_cast<NMQUOGRID*>(p); }

// Gives the grid a heap copy of its own, so that pszText never points into a record's string.
wchar_t* Dup(const CString& text) { return _wcsdup(text.GetString()); }

}  // namespace

IMPLEMENT_DYNCREATE(CBrennstoffDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CBrennstoffDlg, CDialogExt)
ON_NOTIFY(QGN_GETVALUE, 5273, OnGridGetText)
ON_NOTIFY(QGN_CELLEDITED, 5273, OnGridCellEdited)
ON_NOTIFY(QGN_INSERTROW, 5273, OnGridInsertRow)
ON_NOTIFY(QGN_DELETEROWS, 5273, OnGridDeleteRows)
ON_NOTIFY(QGN_LEAVEROW, 5273, OnGridLeaveRow)
ON_NOTIFY(QGN_ROWCHANGED, 5273, OnGridRowChanged)
ON_GRID_NOTIFY_ALLOW(QGN_CELLCHANGED, 5273)
END_MESSAGE_MAP()

CBrennstoffDlg::CBrennstoffDlg(CWnd* pParent, CKalmProjektItem* pProjekt)
    : CDialogExt(IDD, pParent), m_pProjekt(pProjekt), m_strTitel(L"Brennstofftabelle") {}

CBrennstoffDlg::~CBrennstoffDlg() = default;

// Also null without a project or for a negative row, so the handlers need only this one test
// before they touch a record.
Brennstoffkosten* CBrennstoffDlg::SatzAt(int row) const {
  if (m_pProjekt == nullptr || row < 0 || row >= m_pProjekt->m_Brennstoffkosten.GetSize()) return nullptr;
  return m_pProjekt->m_Brennstoffkosten[row];
}

BOOL CBrennstoffDlg::OnInitDialog() {
  const BOOL ergebnis = DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  // Attached once only: a control that already has its window must not be subclassed again.
  if (m_Grid.GetSafeHwnd() == nullptr) m_Grid.SubclassDlgItem(kGrid, this);
  m_Grid.EnableRowNumber(2);
  m_Grid.enableCopyOptionsButton();
  m_Grid.ReleaseColumns();
  for (const Spalte& s : kSpalten) m_Grid.AddColumn(s.typ, KalmText(s.titel), s.format, s.breite, s.stil);
  m_Grid.SetContextMenu(0, 0, 0);
  m_Grid.ColumnSettings(L"KALMKOSTENGRIDLIST2", 1);
  SetWindowText(m_strTitel);
  if (m_bAuswahl != 0) {
    SetDlgItemText(5274, CString());
    SetDlgItemText(IDOK, KalmText("Einf\u00fcgen"));
    // Row 0 is a choice only when there is one: an empty table leaves -1, which no caller
    // can take for a record.
    if (SatzAt(0) != nullptr) {
      m_nAuswahl = 0;
      m_Grid.SelectRow(0);
    }
  } else {
    SetDlgItemText(5274, KalmText("F5 Zeile einf\u00fcgen, F6 Zeile l\u00f6schen"));
    SetDlgItemText(IDOK, KalmText("Speichern"));
  }
  return ergebnis;
}

void CBrennstoffDlg::Neu() {
  m_Grid.UpdateValues(-1, -1);
  UpdateData(FALSE);
}

void CBrennstoffDlg::OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  const Brennstoffkosten* s = SatzAt(r->row);
  if (s == nullptr || r->pValue == nullptr) return;
  // Editing is locked cell by cell as the grid asks for the contents.
  if (m_bAuswahl != 0) m_Grid.EnableEdit(r->col, r->row, false);
  QUOGRIDVALUE& w = *r->pValue;
  switch (r->col) {
    case 0: w.pszText = Dup(s->Name); break;
    case 1:
      if (m_strNamenListe.IsEmpty()) m_strNamenListe = GetBrennstoffNamenListe();
      // The cell text is the current name followed by the choices, which begin with a separator: a
      // record named Heizöl gives "Heizöl|-|Heizöl|...".
      w.pszText = Dup(GetBrennstoffName(s->Index) + m_strNamenListe);
      break;
    case 2: w.dValue = s->Heizwert; break;
    case 3: w.pszText = Dup(s->Einheit); break;
    case 4: w.dValue = s->Preis; break;
    case 5: w.pszText = Dup(s->PreisEinheit); break;
    case 6: w.dValue = s->PreisKWh; break;
    default: break;
  }
  r->accept = 1;
}

void CBrennstoffDlg::OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  Brennstoffkosten* s = SatzAt(r->row);
  if (m_bAuswahl != 0 || s == nullptr || r->pValue == nullptr) return;
  const QUOGRIDVALUE& w = *r->pValue;
  const CString text = w.pszText != nullptr ? CString(w.pszText) : CString();
  switch (r->col) {
    case 0: s->Name = text; break;
    // The record keeps the index, not the text; OnGridGetText turns it back into the name.
    case 1: s->Index = GetBrennstoffIndex(text); break;
    case 3: s->Einheit = text; break;
    case 5: s->PreisEinheit = text; break;
    case 2:
    case 4:
    case 6:
      // NaN is refused before anything is stored, so the old number stays in the record.
      if (std::isnan(w.dValue)) return;
      (r->col == 2 ? s->Heizwert : r->col == 4 ? s->Preis : s->PreisKWh) = w.dValue;
      break;
    default: return;
  }
  r->accept = 1;
  OnDialogControlChangedChecked(*this);
}

void CBrennstoffDlg::OnGridInsertRow(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  if (m_bAuswahl != 0 || m_pProjekt == nullptr) return;
  CBrennstoffkostenListe& liste = m_pProjekt->m_Brennstoffkosten;
  // One unfinished record blocks the next insertion, wherever it stands in the list.
  for (INT_PTR i = 0; i < liste.GetSize(); ++i) {
    if (!liste[i]->IsComplete()) {
      AfxMessageBox(L"Die Brennstoffe bitte zun\u00e4chst vollst\u00e4ndig eingeben", MB_OK);
      return;
    }
  }
  // Appended at the end whatever row is current. The list holds plain pointers, so whoever removes
  // a record also has to delete it.
  liste.Add(new Brennstoffkosten);
  Neu();
  r->accept = 1;
}

void CBrennstoffDlg::OnGridDeleteRows(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  if (m_bAuswahl != 0 || m_pProjekt == nullptr) return;
  CBrennstoffkostenListe& liste = m_pProjekt->m_Brennstoffkosten;
  // For this notification col carries the number of rows and row the first one. The index stays
  // fixed because the next record moves up: row 2 with a count of 3 in a list of five removes
  // index 2 three times and leaves records 0 and 1. A count past the end stops at the null record.
  for (int i = 0; i < r->col; ++i) {
    Brennstoffkosten* s = SatzAt(r->row);
    if (s == nullptr) break;
    liste.RemoveAt(r->row);
    delete s;
  }
  Neu();
  r->accept = 1;
}

void CBrennstoffDlg::OnGridLeaveRow(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  if (m_bAuswahl != 0) return;
  // Each delete comes back as -911 and removes the record, so the row ends complete or gone.
  for (const Brennstoffkosten* s = SatzAt(r->row); s != nullptr && !s->IsComplete(); s = SatzAt(r->row)) {
    // If the grid refuses the deletion, the same incomplete record would be tested forever without
    // this break.
    if (!m_Grid.DeleteZeile(r->row)) break;
  }
  r->accept = 1;
}

void CBrennstoffDlg::OnGridRowChanged(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  if (m_bAuswahl == 0) return;
  // A row without a record leaves the earlier pick in place, so m_nAuswahl stays an index into the
  // list or -1.
  if (SatzAt(r->row) != nullptr) m_nAuswahl = r->row;
  r->accept = 1;
}

void CBrennstoffDlg::OnOK() {
  if (m_bAuswahl == 0 && m_pProjekt != nullptr) {
    CBrennstoffkostenListe& liste = m_pProjekt->m_Brennstoffkosten;
    // Runs backwards so that a removal does not shift the records still to be checked.
    for (INT_PTR i = liste.GetSize() - 1; i >= 0; --i) {
      if (liste[i]->IsComplete()) continue;
      delete liste[i];
      liste.RemoveAt(i);
    }
  }
  CDialogExt::OnOK();
}
