// CWirtschaftDlg: the grid of the variants' economy inputs and results, the period, the
// current variant's figures and the input aids (mean-value calculator, energy-cost dialog).
#include "pages/wirtschaft_dlg.h"

#include <cfloat>
#include <cmath>
#include <cwchar>

#include "QHTBase.h"
#include "calc/strang_schleifen.h"
#include "calc/wirtschaftlichkeit.h"
#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "pages/calculator_dlg.h"
#include "pages/energiekosten_dlg.h"
#include "pages/grid_notify.h"
#include "pages/seiten_rahmen.h"

namespace {

using kalm::calc::enWirtschaft;
using kalm::calc::WirtIndex;

constexpr int kGrid = 5267;
constexpr int kZeitraum = 5071;
constexpr int kGruppeEndenergie = 5270;
constexpr int kGruppeKosten = 5271;
constexpr int kHilfeKnopf = 5291;
constexpr int kHilfeText = 5276;
constexpr UINT kBitmapDoppelpfeil = 329;
constexpr UINT kBitmapBasis = 343;  // image 0 empty, image 1 the check

// Codes are doubles: recognised within this, and so are changes of the double inputs.
constexpr double kToleranz = 1e-5;
constexpr double kMaxRate = 30.0;  // [%/a]

// The values are the grid's column numbers and the indices into kSpalten, so both have to keep the
// same order.
enum Spalte : int {
  kBasis = 0,
  kVariante = 1,
  kInvestition = 2,
  kKapitalzins = 3,
  kPreisHz = 4,
  kPreisTw = 5,
  kPreisLu = 6,
  kZusatz = 7,
  kEnergierate = 8,
  kPreisEl = 9,
  kStromrate = 10,
  kUnterhalt = 11,
  kUnterhaltsrate = 12,
  kGesamt = 13,
  kDifferenz = 14,
  kAmortisation = 15,
};

// One grid column. The cell type matters beyond the display: OnGridGetText hands over a text only
// for QGT_TEXT columns.
struct SpalteDef {
  int typ;
  const char* titel;
  const wchar_t* format;
  int breite;
  DWORD stil;
};
constexpr SpalteDef kSpalten[16] = {
    {QGT_STATUSIMAGE, "Basis", nullptr, 6, 4096},
    {QGT_TEXT, "Variante", nullptr, 10, 4096},
    {QGT_INT, "Investition\n\u20ac", nullptr, 10, 16384},
    {QGT_NUMBER, "Kapital-\nZins %/a", nullptr, 10, 16384},
    {QGT_NUMBER, "Energiek.\nHz \u20ac/kWh", L"%.3f", 10, 16384},
    {QGT_NUMBER, "Energiek.\nTw \u20ac/kWh", L"%.3f", 10, 16384},
    {QGT_NUMBER, "Energiek.\nL\u00fc \u20ac/kWh", L"%.3f", 10, 16384},
    {QGT_INT, "Zusatz\n \u20ac/a", nullptr, 10, 16384},
    {QGT_NUMBER, "Energie-\nrate %/a", nullptr, 10, 16384},
    {QGT_NUMBER, "Energiek.\nEl \u20ac/kWh", L"%.3f", 10, 16384},
    {QGT_NUMBER, "Strom-\nrate %/a", nullptr, 10, 16384},
    {QGT_INT, "Unterhalt\n\u20ac/a", nullptr, 10, 16384},
    {QGT_NUMBER, "Unterhalts-\nrate %/a", nullptr, 10, 16384},
    {QGT_INT, "Gesamt-\nkosten \u20ac/a", nullptr, 11, 20480},
    {QGT_TEXT, "Differenz-\nkosten \u20ac/a", nullptr, 11, 20480},
    {QGT_TEXT, "Amort.-\nzeit a", nullptr, 8, 20480},
};

NMQUOGRID* Record(NMHDR* p) { return reinterpret_cast<NMQUOGRID*>(p); }

// Halves go up, for negative numbers too: 2.5 gives 3 and -2.5 gives -2.
double HalbAuf(double x) { return std::floor(x + 0.5); }

// The columns for which the help button is enabled and OnEingabehilfe has a branch: the
// investment, the four rates and the four prices. A column added here needs a branch there.
bool HatEingabehilfe(int col) {
  switch (col) {
    case kInvestition:
    case kKapitalzins:
    case kPreisHz:
    case kPreisTw:
    case kPreisLu:
    case kEnergierate:
    case kPreisEl:
    case kStromrate:
    case kUnterhaltsrate: return true;
    default: return false;
  }
}

// Returns a reference into the variant's result array, which holds inputs such as the investment
// next to computed costs, so it serves reading and writing.
double& Wirt(CKalmVariante& v, enWirtschaft w) { return v.m_dWirtErgebnis[WirtIndex(w)]; }

// The rate a rate column shows and edits, as a fraction per year.
double* Rate(CKalmVariante& v, int col) {
  // The numbers of the members do not follow the columns: the energy rate is m_dRate2 and the
  // electricity rate m_dRate1. Null for any other column is what OnEingabehilfe uses to tell the
  // kinds apart.
  switch (col) {
    case kKapitalzins: return &v.m_dKapitalzins;
    case kEnergierate: return &v.m_dRate2;
    case kStromrate: return &v.m_dRate1;
    case kUnterhaltsrate: return &v.m_dRate3;
    default: return nullptr;
  }
}

// The end-energy price of a price column [€/kWh].
double* Preis(CKalmVariante& v, int col) {
  switch (col) {
    case kPreisHz: return &v.m_dPreisHeizung;
    case kPreisTw: return &v.m_dPreisWarmwasser;
    case kPreisLu: return &v.m_dPreisLueftung;
    case kPreisEl: return &v.m_dPreisStrom;
    default: return nullptr;
  }
}

// The input column of an int (€ or €/a) and its cell in m_dWirtErgebnis.
enWirtschaft Betrag(int col) {
  // Meant for the three amount columns only, as any other column would end up at Unterhalt.
  return col == kInvestition ? enWirtschaft::Investition
         : col == kZusatz    ? enWirtschaft::Zusatzkosten
                             : enWirtschaft::Unterhalt;
}

bool Nahe(double a, double b) { return std::fabs(a - b) <= kToleranz; }

// Makes room for all rows of the calculator, which gets a bare pointer to the data. Longer arrays
// are never cut. The pointer must be fetched after this call, because growing can move the data.
void Reihen(CArray<double, double>& a) {
  if (a.GetSize() < CCalculatorDlg::kZeilen) a.SetSize(CCalculatorDlg::kZeilen);
}
void Reihen(CArray<int, int>& a) {
  if (a.GetSize() < CCalculatorDlg::kZeilen) a.SetSize(CCalculatorDlg::kZeilen);
}

}  // namespace

IMPLEMENT_DYNAMIC(CWirtschaftDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CWirtschaftDlg, CDialogExt)
ON_NOTIFY(QGN_GETVALUE, 5267, OnGridGetText)
ON_NOTIFY(QGN_CELLEDITED, 5267, OnGridCellEdited)
ON_GRID_NOTIFY_REFUSE(QGN_INSERTROW, 5267)
ON_GRID_NOTIFY_REFUSE(QGN_DELETEROWS, 5267)
ON_NOTIFY(QGN_CELLCHANGED, 5267, OnGridCellChanged)
ON_NOTIFY(QGN_ROWCHANGED, 5267, OnGridRowChanged)
ON_NOTIFY(QGN_INPUTAID, 5267, OnGridEingabehilfe)
ON_DIALOG_CONTROL_CHANGED_CHECKED(EN_KILLFOCUS, 5071)
ON_CONTROL_RANGE(EN_SETFOCUS, 5066, 5069, OnEditSetFocus)
ON_CONTROL_RANGE(EN_SETFOCUS, 5072, 5075, OnEditSetFocus)
ON_COMMAND(12131, OnEingabehilfe)
ON_BN_CLICKED(5291, OnEingabehilfe)
END_MESSAGE_MAP()

CWirtschaftDlg::CWirtschaftDlg(CKalmProjektItem* projekt) : CDialogExt(IDD), m_pProjekt(projekt) {}

CWirtschaftDlg::~CWirtschaftDlg() = default;

// A grid row is the index of the variant in the project. Rows outside the range give null, which
// the handlers take as nothing to do.
CKalmVariante* CWirtschaftDlg::Zeile(int row) const {
  if (m_pProjekt == nullptr || row < 0 || row >= m_pProjekt->GetVariantenAnzahl()) return nullptr;
  return m_pProjekt->GetVariante(row);
}

void CWirtschaftDlg::Hinweis(bool an) {
  EnableDlgItem(kHilfeKnopf, an);
  SetDlgItemText(kHilfeText, an ? KalmText("F8 - Eingabehilfe") : CString());
}

BOOL CWirtschaftDlg::OnInitDialog() {
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  SetupGrid();
  // The grid is set up before this exit, so it has its columns even when there is no variant to
  // show.
  if (m_pProjekt == nullptr || m_pProjekt->GetVariantenAnzahl() == 0) return TRUE;
  ShowVariante(Zeile(0));
  if (m_btnEingabehilfe.GetSafeHwnd() == nullptr && m_btnEingabehilfe.SubclassDlgItem(kHilfeKnopf, this))
    m_btnEingabehilfe.LoadBitmapW(kBitmapDoppelpfeil, RGB(255, 0, 255));
  Hinweis(false);
  return TRUE;
}

void CWirtschaftDlg::SetupGrid() {
  // Subclassed only once; the columns are released and added anew on each call.
  if (m_Grid.GetSafeHwnd() == nullptr) m_Grid.SubclassDlgItem(kGrid, this);
  m_Grid.EnableRowNumber(3);
  m_Grid.enableCopyOptionsButton();
  m_Grid.SetContextMenu(0, 0, 0);
  m_Grid.ReleaseColumns();
  for (const SpalteDef& s : kSpalten) m_Grid.AddColumn(s.typ, KalmText(s.titel), s.format, s.breite, s.stil);
  // A status cell draws only an image of its list: without one the base row's 1 stays unseen.
  if (m_Basis.GetImageCount() == 0) m_Basis.Create(kBitmapBasis, 16, 0, RGB(255, 255, 255));
  m_Grid.SetImageList(kBasis, -1, &m_Basis, 2);
  m_Grid.ColumnSettings(L"Wirtschaft", 1);
  m_Grid.DoNotUseF5F6();
  m_Grid.UpdateValues(-1, -1);
}

// Loading refreshes title, period and grid. Saving checks the period alone, since the grid's
// values are stored as each cell is edited.
void CWirtschaftDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  EnableDlgItem(IDOK, true);
  if (m_pProjekt == nullptr) return;
  if (!pDX->m_bSaveAndValidate) {
    const CKalmVariante* basis = m_pProjekt->GetBasisVariante();
    CString titel;
    titel.Format(L"Wirtschaftlichkeit - Ausgangsvariante: %s", basis != nullptr ? basis->Bezeichnung() : CString());
    SetWindowText(titel);
    m_strZeitraum = m_pProjekt->m_nZeitraum;
    if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
  }
  DDX_Text(pDX, kZeitraum, static_cast<CString&>(m_strZeitraum));
  if (!pDX->m_bSaveAndValidate) return;
  // A text that is no number is refused as a negative one is: it must not become 0 a.
  if (!m_strZeitraum.isNumber() || m_strZeitraum.Value() < 0.0) {
    AfxMessageBox(L"Geben Sie eine Zahl gr\u00f6\u00dfer Null ein!", MB_OK);
    pDX->Fail();
  }
  // Decimals are cut off, so 20.7 counts as 20. Results are recomputed only if the whole number
  // differs from the stored one, so leaving the field unchanged does not mark the project as
  // modified.
  const int zeitraum = static_cast<int>(m_strZeitraum.Value());
  if (zeitraum != m_pProjekt->m_nZeitraum) {
    m_pProjekt->m_nZeitraum = zeitraum;
    BerechneWirtschaftlichkeit();
  }
}

// Marks the project as modified and recomputes every variant, not just the edited one, because the
// period applies to all of them. Callers store their new values first and refresh the display
// afterwards.
void CWirtschaftDlg::BerechneWirtschaftlichkeit() {
  htMarkModified();
  if (m_pProjekt == nullptr) return;
  for (int i = 0; i < m_pProjekt->GetVariantenAnzahl(); ++i) {
    CWirtschaftlichkeitsRechnung rechnung(m_pProjekt->GetVariante(i));
    rechnung.Calculate();
  }
}

// Fills the two group titles and the eight figures below the grid from the variant's stored
// results, without calculating, so the results must be up to date.
void CWirtschaftDlg::ShowVariante(CKalmVariante* v) {
  if (v == nullptr) return;
  CString text;
  text.Format(L"Endenergie - %s", v->Bezeichnung());
  SetDlgItemText(kGruppeEndenergie, text);
  text.Format(L"Kosten - %s", v->Bezeichnung());
  SetDlgItemText(kGruppeKosten, text);
  const int e = SummenIndex(enStrangSumme::Endenergie);
  const struct {
    int id;
    double wert;
  } felder[8] = {
      {5066, v->m_dHzWert[e]},
      {5067, v->m_dLuWert[e]},
      {5068, v->m_dTwWert[e]},
      {5069, v->GetKuehlZuschlagEndenergie() * v->GetKuehlflaeche() + v->m_dHilfsenergie},
      {5072, Wirt(*v, enWirtschaft::Kapitalkosten)},
      {5073, Wirt(*v, enWirtschaft::Energiekosten)},
      {5074, Wirt(*v, enWirtschaft::Unterhaltskosten)},
      {5075, Wirt(*v, enWirtschaft::EnergiekostenJetzt)},
  };
  for (const auto& f : felder) {
    text.Format(L"%.0f", f.wert);
    SetDlgItemText(f.id, text);
  }
}

// Supplies one cell of a variant's row. The accept flag stays unset for an unknown row or column.
void CWirtschaftDlg::OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  CKalmVariante* v = Zeile(r->row);
  if (v == nullptr || r->pValue == nullptr) return;
  // Runs for each requested cell, so that every column is read from current results.
  CWirtschaftlichkeitsRechnung(v).Calculate();
  QUOGRIDVALUE& w = *r->pValue;
  CString text;
  switch (r->col) {
    case kBasis: w.nValue = m_pProjekt->IsBasisVariante(v) ? 1 : 0; break;
    case kVariante: text = v->Bezeichnung(); break;
    case kInvestition: w.nValue = static_cast<int>(Wirt(*v, enWirtschaft::Investition)); break;
    case kKapitalzins:
    case kEnergierate:
    case kStromrate:
    // Rates are stored as fractions and shown in percent: 0.03 appears as 3. Rate cannot give null
    // here, as these four labels are the columns it knows.
    case kUnterhaltsrate: w.dValue = *Rate(*v, r->col) * 100.0; break;
    case kPreisHz:
    case kPreisTw:
    case kPreisLu:
    case kPreisEl: w.dValue = *Preis(*v, r->col); break;
    case kZusatz: w.nValue = static_cast<int>(HalbAuf(Wirt(*v, enWirtschaft::Zusatzkosten))); break;
    case kUnterhalt: w.nValue = static_cast<int>(HalbAuf(Wirt(*v, enWirtschaft::Unterhalt))); break;
    case kGesamt: w.nValue = static_cast<int>(HalbAuf(Wirt(*v, enWirtschaft::Gesamtkosten))); break;
    case kDifferenz: {
      const double d = Wirt(*v, enWirtschaft::Differenz);
      // DBL_MAX is the mark for "no difference available" and must be caught before it is
      // formatted as an amount.
      if (d >= DBL_MAX)
        text = L"---";
      else
        text.Format(L"%.0f", HalbAuf(d));
      break;
    }
    case kAmortisation: {
      const double a = Wirt(*v, enWirtschaft::Amortisation);
      // The special codes share the variable with real payback times, so they are tested before
      // the value is formatted as years. With a period of 20, no payback within it reads "> 20".
      if (Nahe(a, kalm::calc::kAmortisationKeine))
        text.Format(L"> %d", m_pProjekt->m_nZeitraum);
      else if (Nahe(a, kalm::calc::kAmortisationBasis))
        text = L"---";
      else if (Nahe(a, kalm::calc::kAmortisationOhneInvest))
        text = L"o.Invest";
      else
        text.Format(L"%.1f", a);
      break;
    }
    default: return;
  }
  // The other cell types pass numbers and leave the text pointer alone. The column is a valid
  // index here because the default branch has already returned. The copy goes to the grid and is
  // not freed here.
  if (kSpalten[r->col].typ == QGT_TEXT) w.pszText = _wcsdup(text.GetString());
  r->accept = 1;
}

// Checks and stores one edited input. A refused value returns with the accept flag unset and the
// variant unchanged. An accepted one triggers the recalculation only if it really differs, so
// confirming a cell without a change does not mark the project as modified.
void CWirtschaftDlg::OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  CKalmVariante* v = Zeile(r->row);
  if (v == nullptr || r->pValue == nullptr) return;
  const QUOGRIDVALUE& w = *r->pValue;
  bool geaendert = false;
  switch (r->col) {
    case kInvestition:
    case kZusatz:
    case kUnterhalt: {
      // Only negative amounts are refused: 0 stands for none.
      if (w.nValue == INT_MIN || w.nValue < 0) {
        AfxMessageBox(KalmText(r->col == kInvestition ? "F\u00fcr die Investition sind nur Werte\ngr\u00f6\u00dfer Null zul\u00e4ssig."
                               : r->col == kZusatz    ? "F\u00fcr die Zusatzkosten sind nur Werte\ngr\u00f6\u00dfer Null zul\u00e4ssig."
                                                      : "F\u00fcr die Wartungskosten sind nur Werte\ngr\u00f6\u00dfer Null zul\u00e4ssig."),
                      MB_OK);
        return;
      }
      double& betrag = Wirt(*v, Betrag(r->col));
      // Compared exactly, without tolerance, so a stored amount with decimals is replaced by the
      // whole number once the cell is confirmed.
      if (static_cast<double>(w.nValue) != betrag) {
        betrag = w.nValue;
        geaendert = true;
      }
      break;
    }
    case kKapitalzins:
    case kEnergierate:
    case kStromrate:
    case kUnterhaltsrate: {
      // Written as a negated range so that NaN, for which every comparison is false, is refused as
      // well. The price check further down works the same way.
      if (!(w.dValue >= 0.0 && w.dValue <= kMaxRate)) {
        AfxMessageBox(KalmText(r->col == kKapitalzins
                                   ? "F\u00fcr die Kapitalzinsen sind nur Werte\nim Bereich von 0 bis 30 zul\u00e4ssig."
                                   : "F\u00fcr die Teuerungsrate sind nur Werte\nim Bereich von 0 bis 30 zul\u00e4ssig."),
                      MB_OK);
        return;
      }
      double& rate = *Rate(*v, r->col);
      // Percent is converted before comparing, so 3 is stored as 0.03. The tolerance applies to
      // the fraction: a change of less than about 0.001 percentage points is ignored.
      if (!Nahe(rate, w.dValue / 100.0)) {
        rate = w.dValue / 100.0;
        geaendert = true;
      }
      break;
    }
    case kPreisHz:
    case kPreisTw:
    case kPreisLu:
    case kPreisEl: {
      if (!(w.dValue >= 0.0)) {
        AfxMessageBox(KalmText("F\u00fcr die spez. Kosten sind nur Werte gr\u00f6\u00dfer/ gleich Null zul\u00e4ssig."), MB_OK);
        return;
      }
      double& preis = *Preis(*v, r->col);
      if (!Nahe(preis, w.dValue)) {
        preis = w.dValue;
        geaendert = true;
      }
      break;
    }
    // Columns without an input here are accepted, but change nothing.
    default: break;
  }
  r->accept = 1;
  if (!geaendert) return;
  // The results have to be new before the grid is read again and the dialog reloaded.
  BerechneWirtschaftlichkeit();
  m_Grid.UpdateValues(-1, -1);
  UpdateData(FALSE);
}

// Follows the cursor: the figures below the grid switch to the variant of the new row, and the
// hint for the input aid depends on the new column.
void CWirtschaftDlg::OnGridCellChanged(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  CKalmVariante* v = Zeile(r->row);
  if (v == nullptr) return;
  ShowVariante(v);
  Hinweis(HatEingabehilfe(r->col));
  r->accept = 1;
}

void CWirtschaftDlg::OnGridRowChanged(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  CKalmVariante* v = Zeile(r->row);
  if (v == nullptr) return;
  ShowVariante(v);
  r->accept = 1;
}

void CWirtschaftDlg::OnGridEingabehilfe(NMHDR* /*pNotifyStruct*/, LRESULT* pResult) {
  *pResult = 0;
  // Posted rather than called, so that the modal dialog opens after the grid has finished its
  // notification.
  PostMessage(WM_COMMAND, kEingabehilfe);
}

// The fields outside the grid have no input aid, so the hint goes off when one of them gets the
// focus.
void CWirtschaftDlg::OnEditSetFocus(UINT /*nID*/) { Hinweis(false); }

BOOL CWirtschaftDlg::PreTranslateMessage(MSG* pMsg) {
  // Caught for the whole dialog, whichever control has the focus, and not passed on.
  // OnEingabehilfe decides from the grid's current cell whether there is anything to open.
  if (pMsg != nullptr && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) && pMsg->wParam == VK_F8) {
    PostMessage(WM_COMMAND, kEingabehilfe);
    return TRUE;
  }
  return CDialogExt::PreTranslateMessage(pMsg);
}

// Opens the aid that fits the current cell: the calculator for the investment or a rate, the
// energy-cost dialog for a price. Only OK takes the result over and recalculates. Column and row
// are read before the dialog opens and used again afterwards.
void CWirtschaftDlg::OnEingabehilfe() {
  const int col = m_Grid.GetCurrentCol();
  const int row = m_Grid.GetCurrentRow();
  CKalmVariante* v = Zeile(row);
  if (v == nullptr || !HatEingabehilfe(col)) return;
  bool ok = false;
  if (col == kInvestition) {
    Reihen(v->m_InvestKosten);
    CCalculatorDlg dlg;
    dlg.m_nModus = CCalculatorDlg::Investitionen;
    // The calculator works directly on the variant's array, which therefore must not be resized
    // while it is open. The names are a copy and go back only on OK, like the result.
    dlg.m_pWerte = v->m_InvestKosten.GetData();
    dlg.m_Namen.Copy(v->m_InvestNamen);
    {
      // The inner block limits the guard to the modal dialog, so it has ended before the result is
      // stored.
      CModulResourceGuard guard;
      ok = dlg.DoModal() == IDOK;
    }
    if (ok) {
      v->m_InvestNamen.Copy(dlg.m_Namen);
      Wirt(*v, enWirtschaft::Investition) = dlg.m_dErgebnis;
    }
  } else if (double* rate = Rate(*v, col)) {
    // The same six rows serve all four rates.
    Reihen(v->m_InvestKosten2);
    Reihen(v->m_InvestInt2);
    CCalculatorDlg dlg;
    dlg.m_nModus = CCalculatorDlg::Raten;
    dlg.m_pWerte = v->m_InvestKosten2.GetData();
    dlg.m_pAnteile = v->m_InvestInt2.GetData();
    {
      CModulResourceGuard guard;
      ok = dlg.DoModal() == IDOK;
    }
    // The calculator gives percent, the variant keeps a fraction: 2.5 becomes 0.025.
    if (ok) *rate = dlg.m_dErgebnis / 100.0;
  } else if (double* preis = Preis(*v, col)) {
    CEnergiekostenDlg dlg(m_pProjekt, 0);
    {
      CModulResourceGuard guard;
      ok = dlg.DoModal() == IDOK;
    }
    if (ok) *preis = dlg.GetEndenergiepreis();
  }
  if (!ok) return;
  BerechneWirtschaftlichkeit();
  m_Grid.UpdateValues(-1, -1);
  // Moves on to the next column, as after typing a value. The last column with an aid is
  // kUnterhaltsrate, so col + 1 is always an existing column.
  m_Grid.SetCursor(col + 1, row, 0);
}
