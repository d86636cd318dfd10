// CEnergiekostenDlg: the rows, their prices, the fuel table and the presets.
#include "pages/energiekosten_dlg.h"

#include <cmath>

#include "QHTBase.h"
#include "calc/berechnung.h"
#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "pages/brennstoff_dlg.h"

namespace {

// Index i means the same row in each three-element array here and in the member arrays. The ids
// don't follow row order everywhere (the shares are 5072, 5070, 5073), so reach a row's control
// through these arrays and not by adding i to a base id. A changed edit id must also stay within
// the EN_KILLFOCUS ranges of the message map.
constexpr int kTab = 5169;
constexpr int kListe[3] = {5026, 5036, 5043};
constexpr int kPreis[3] = {5067, 5068, 5069};
constexpr int kPreisEinheit[3] = {5283, 5285, 5286};
constexpr int kHeizwert[3] = {5064, 5065, 5066};
constexpr int kEnergieEinheit[3] = {5287, 5288, 5289};
constexpr int kAnteil[3] = {5072, 5070, 5073};
constexpr int kEnergiepreis[3] = {5074, 5075, 5076};
constexpr int kEndenergiepreis = 5282;
constexpr int kVorschlag = 5290;
constexpr int kVorschlagText = 5299;

constexpr double kMaxWert = 1000.0;  // the edits' bound (heating value, price, energy price)

// Half up to three decimals.
double Runde3(double x) { return std::floor(x * 1000.0 + 0.5) / 1000.0; }

}  // namespace

IMPLEMENT_DYNAMIC(CEnergiekostenDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CEnergiekostenDlg, CDialogExt)
ON_CONTROL_RANGE(CBN_SELCHANGE, 5026, 5026, OnTraeger)
ON_CONTROL_RANGE(CBN_SELCHANGE, 5036, 5036, OnTraeger)
ON_CONTROL_RANGE(CBN_SELCHANGE, 5043, 5043, OnTraeger)
ON_CONTROL_RANGE(EN_KILLFOCUS, 5282, 5282, OnFeldVerlassen)
ON_CONTROL_RANGE(EN_KILLFOCUS, 5064, 5070, OnFeldVerlassen)
ON_CONTROL_RANGE(EN_KILLFOCUS, 5072, 5076, OnFeldVerlassen)
ON_BN_CLICKED(5284, OnBrennstoffe)
ON_BN_CLICKED(5290, OnVorschlag)
ON_NOTIFY(TCN_SELCHANGE, 5169, OnTabWechsel)
END_MESSAGE_MAP()

CEnergiekostenDlg::CEnergiekostenDlg(CKalmProjektItem* projekt, unsigned mode)
    : CDialogExt(IDD), m_pProjekt(projekt), m_bVorschlag(mode) {
  // The table has to be filled before OnInitDialog, because FillListen reads the carrier names
  // from it.
  if (m_pProjekt != nullptr) m_pProjekt->InitBrennstoffkosten();
}

// Uses the project once more, so the project must outlive the dialog.
CEnergiekostenDlg::~CEnergiekostenDlg() {
  if (m_pProjekt != nullptr) m_pProjekt->ClearBrennstoffkosten();
}

// Works from the members, not the controls. The shares are not normalised: 60 % at 0.10 and 40 %
// at 0.25 give 0.06 + 0.10 = 0.160, while 50 % at 0.20 alone gives 0.100.
double CEnergiekostenDlg::GetEndenergiepreis() const {
  const double summe = (m_nAnteil[1] / 100.0 * m_dEnergiepreis[1] + m_nAnteil[0] / 100.0 * m_dEnergiepreis[0]) +
                       m_nAnteil[2] / 100.0 * m_dEnergiepreis[2];
  return Runde3(summe);
}

int CEnergiekostenDlg::GetVerwendung() const { return m_bVorschlag != 0 ? m_nTab : 0; }

BOOL CEnergiekostenDlg::OnInitDialog() {
  const BOOL ergebnis = DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  // Attaching an already attached window object asserts in MFC, hence the handle test here and for
  // the combo boxes.
  if (m_Tab.GetSafeHwnd() == nullptr) m_Tab.SubclassDlgItem(kTab, this);
  for (int i = 0; i < 3; ++i)
    if (m_Traeger[i].GetSafeHwnd() == nullptr) m_Traeger[i].SubclassDlgItem(static_cast<UINT>(kListe[i]), this);
  if (m_bVorschlag != 0) {
    m_Tab.DeleteAllItems();
    int n = 0;
    // The tab order is the use index: the arrays in DoDataExchange and OnVorschlag and the call to
    // SetEndenergiepreisAlleVarianten rely on it.
    for (const wchar_t* t : {L"Heizung", L"Trinkwasser", L"L\u00fcftung", L"Elektro"}) m_Tab.InsertItem(n++, t);
    // Selecting a tab from code sends no TCN_SELCHANGE, so m_nTab is set by hand.
    m_Tab.SetCurSel(0);
    m_nTab = 0;
  } else {
    m_Tab.ShowWindow(SW_HIDE);
  }
  FillListen();
  BerechneEnergiepreise();
  SetEinheiten();
  if (m_bVorschlag != 0) {
    ShowDlgItem(kVorschlag, true);
    SetWindowText(L"Projektvoreinstellung der Endenergiekosten (Vorschlagswerte)");
    // In preset mode OnVorschlag does the storing, so closing is left to the relabelled cancel
    // button.
    ShowDlgItem(IDOK, false);
    SetDlgItemText(IDCANCEL, L"Beenden");
  } else {
    SetWindowText(L"Ermittlung der Endenergiekosten");
    SetDlgItemText(IDOK, L"OK");
  }
  UpdateData(FALSE);
  return ergebnis;
}

void CEnergiekostenDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) {
    for (int i = 0; i < 3; ++i) {
      SetReadOnly(kHeizwert[i], true);
      SetReadOnly(kPreis[i], true);
      SetReadOnly(kEnergiepreis[i], true);
    }
    // Tests the rounded price, so a mix below 0.0005 counts as zero and keeps the button disabled.
    if (m_bVorschlag != 0) EnableDlgItem(kVorschlag, GetEndenergiepreis() > 0.0);
    if (m_bVorschlag == 0 || m_pProjekt == nullptr) {
      ShowDlgItem(kVorschlagText, false);
    } else {
      struct Vorschlag {
        const wchar_t* format;
        double wert;
      } const vorschlaege[4] = {
          {L"Akt. Vorschlag Endenergiepreis Heizung: %.3f \u20ac/kWh", m_pProjekt->m_dPreisHeizung},
          {L"Akt. Vorschlag Endenergiepreis Trinkwasser: %.3f \u20ac/kWh", m_pProjekt->m_dPreisWarmwasser},
          {L"Akt. Vorschlag Endenergiepreis Lueftung: %.3f \u20ac/kWh", m_pProjekt->m_dPreisLueftung},
          {L"Akt. Vorschlag Endenergiepreis Strom: %.3f \u20ac/kWh", m_pProjekt->m_dPreisStrom},
      };
      // An index outside the four uses falls back to heating, as it does in OnVorschlag.
      const Vorschlag& v = vorschlaege[m_nTab >= 0 && m_nTab < 4 ? m_nTab : 0];
      CString text;
      text.Format(v.format, v.wert);
      ShowDlgItem(kVorschlagText, true);
      SetDlgItemText(kVorschlagText, text);
    }
  }
  DDX_Control(pDX, kTab, m_Tab);
  for (int i = 0; i < 3; ++i) DDX_CBIndex(pDX, kListe[i], m_nAuswahl[i]);
  // Each check directly follows its own exchange, since a failing DDV puts the focus on the
  // control exchanged last.
  for (int i = 0; i < 3; ++i) {
    DDX_Text(pDX, kHeizwert[i], m_dHeizwert[i]);
    DDV_MinMaxDouble(pDX, m_dHeizwert[i], 0.0, kMaxWert);
    DDX_Text(pDX, kPreis[i], m_dPreis[i]);
    DDV_MinMaxDouble(pDX, m_dPreis[i], 0.0, kMaxWert);
    DDX_Text(pDX, kEnergiepreis[i], m_dEnergiepreis[i]);
    DDV_MinMaxDouble(pDX, m_dEnergiepreis[i], 0.0, kMaxWert);
    DDX_Text(pDX, kAnteil[i], m_nAnteil[i]);
    DDV_MinMaxInt(pDX, m_nAnteil[i], 0, 100);
  }
  // The total is derived, so it is shown but not read back. DDX_Text needs a variable to bind to,
  // hence the local.
  if (!pDX->m_bSaveAndValidate) {
    double preis = GetEndenergiepreis();
    DDX_Text(pDX, kEndenergiepreis, preis);
  }
}

// Entry 0 means no carrier and record k sits at entry k + 1. OnTraeger reverses this shift, so the
// boxes must keep insertion order; a sorted combo box would pick wrong records.
void CEnergiekostenDlg::FillListen() {
  const CBrennstoffkostenListe* tabelle = m_pProjekt != nullptr ? &m_pProjekt->m_Brennstoffkosten : nullptr;
  for (int i = 0; i < 3; ++i) {
    CComboBox& liste = m_Traeger[i];
    if (liste.GetSafeHwnd() == nullptr) continue;
    liste.ResetContent();
    liste.AddString(L"nicht gew\u00e4hlt");
    for (INT_PTR k = 0; tabelle != nullptr && k < tabelle->GetSize(); ++k) liste.AddString((*tabelle)[k]->Name);
    liste.SetCurSel(m_nAuswahl[i]);
  }
}

// A price of 0.95 per unit at 10.2 kWh per unit gives 0.0931, stored as 0.093. The test on the
// heating value also prevents a division by zero.
void CEnergiekostenDlg::BerechneEnergiepreise() {
  // A record with a price per kWh only (electricity) keeps it.
  for (int i = 0; i < 3; ++i)
    if (m_dHeizwert[i] > 0.0 && m_dPreis[i] > 0.0) m_dEnergiepreis[i] = Runde3(m_dPreis[i] / m_dHeizwert[i]);
}

// The unit labels are not part of DoDataExchange, so a handler that changes the unit strings has
// to call this besides UpdateData.
void CEnergiekostenDlg::SetEinheiten() {
  for (int i = 0; i < 3; ++i) {
    SetDlgItemText(kPreisEinheit[i], m_strPreisEinheit[i]);
    SetDlgItemText(kEnergieEinheit[i], m_strEnergieEinheit[i]);
  }
}

void CEnergiekostenDlg::OnTraeger(UINT nID) {
  int i = 0;
  while (i < 3 && kListe[i] != static_cast<int>(nID)) ++i;
  if (i == 3) return;
  const int k = m_Traeger[i].GetCurSel();
  if (k < 0) return;
  m_nAuswahl[i] = k;
  const CBrennstoffkostenListe* tabelle = m_pProjekt != nullptr ? &m_pProjekt->m_Brennstoffkosten : nullptr;
  // Selection 3 reads record 2. The values are copied into the row, so the row holds no pointer
  // into the table.
  if (k > 0 && tabelle != nullptr && k - 1 < tabelle->GetSize()) {
    const Brennstoffkosten& s = *(*tabelle)[k - 1];
    m_dHeizwert[i] = Runde3(s.Heizwert);
    m_dPreis[i] = Runde3(s.Preis);
    m_dEnergiepreis[i] = Runde3(s.PreisKWh);
    m_strEnergieEinheit[i] = s.Einheit;
    m_strPreisEinheit[i] = s.PreisEinheit;
  } else {
    m_dHeizwert[i] = m_dPreis[i] = m_dEnergiepreis[i] = 0.0;
    m_strEnergieEinheit[i].Empty();
    m_strPreisEinheit[i].Empty();
  }
  BerechneEnergiepreise();
  SetEinheiten();
  UpdateData(FALSE);
}

bool CEnergiekostenDlg::Speichern() {
  // A failed check writes nothing: the values before it come back, the typed text stays
  // with the focus for the user to mend.
  int auswahl[3], anteil[3];
  double heizwert[3], preis[3], energiepreis[3];
  // The exchange writes members one by one: a bad share in the last row is found after the first
  // two rows have been overwritten.
  for (int i = 0; i < 3; ++i) {
    auswahl[i] = m_nAuswahl[i];
    anteil[i] = m_nAnteil[i];
    heizwert[i] = m_dHeizwert[i];
    preis[i] = m_dPreis[i];
    energiepreis[i] = m_dEnergiepreis[i];
  }
  if (UpdateData(TRUE)) return true;
  for (int i = 0; i < 3; ++i) {
    m_nAuswahl[i] = auswahl[i];
    m_nAnteil[i] = anteil[i];
    m_dHeizwert[i] = heizwert[i];
    m_dPreis[i] = preis[i];
    m_dEnergiepreis[i] = energiepreis[i];
  }
  return false;
}

void CEnergiekostenDlg::OnFeldVerlassen(UINT /*nID*/) {
  if (!Speichern()) return;
  BerechneEnergiepreise();
  SetEinheiten();
  UpdateData(FALSE);
}

// Starts over with the whole share on the first row and no carrier chosen. The selections must be
// zeroed before FillListen, which applies them to the boxes.
void CEnergiekostenDlg::Reset() {
  for (int i = 0; i < 3; ++i) {
    m_nAnteil[i] = i == 0 ? 100 : 0;
    m_nAuswahl[i] = 0;
    m_dHeizwert[i] = m_dPreis[i] = m_dEnergiepreis[i] = 0.0;
    m_strEnergieEinheit[i] = L"-";
    m_strPreisEinheit[i] = L"-";
  }
  FillListen();
  BerechneEnergiepreise();
  SetEinheiten();
  UpdateData(FALSE);
}

void CEnergiekostenDlg::OnBrennstoffe() {
  if (m_pProjekt == nullptr) return;
  INT_PTR ergebnis = IDCANCEL;
  {
    CModulResourceGuard guard;
    CBrennstoffDlg dlg(nullptr, m_pProjekt);
    dlg.m_strTitel = KalmText("Energietr\u00e4ger bearbeiten");
    ergebnis = dlg.DoModal();
  }
  if (ergebnis == IDOK) {
    // Saving comes before clearing, or the edits would be lost with the table.
    SaveBrennstoffkostenFile(kBrennstoffkostenDatei);
    m_pProjekt->ClearBrennstoffkosten();
    LoadBrennstoffkostenFile(kBrennstoffkostenDatei);
    // The edit may have moved or removed records, so the old selection indices can't be kept.
    Reset();
    SetEinheiten();
    BerechneEnergiepreise();
  } else {
    // The dialog edited the table in place: the file's table comes back.
    m_pProjekt->ClearBrennstoffkosten();
    LoadBrennstoffkostenFile(kBrennstoffkostenDatei);
  }
}

void CEnergiekostenDlg::OnTabWechsel(NMHDR* /*pNotifyStruct*/, LRESULT* pResult) {
  *pResult = 0;
  const int tab = m_Tab.GetCurSel();
  if (tab >= 0) m_nTab = tab;
  // Switching the use discards the mix entered so far; a preset is kept if OnVorschlag stored it
  // before.
  Reset();
}

void CEnergiekostenDlg::OnVorschlag() {
  if (m_bVorschlag == 0 || m_pProjekt == nullptr) return;
  // Shares of 50, 30 and 10 at 0.20 each would yield 0.180, not 0.200, hence the question. No and
  // Cancel both leave the preset unchanged.
  if (m_nAnteil[0] + m_nAnteil[1] + m_nAnteil[2] != 100) {
    const int antwort = AfxMessageBox(
        L"Die Anteile ergeben in Summe keine 100%\nWollen Sie den Endenergiepreis dennoch \u00fcbernehmen?", MB_YESNOCANCEL);
    if (antwort != IDYES) return;
  }
  const double preis = GetEndenergiepreis();
  double* vorschlag[4] = {&m_pProjekt->m_dPreisHeizung, &m_pProjekt->m_dPreisWarmwasser,
                          &m_pProjekt->m_dPreisLueftung, &m_pProjekt->m_dPreisStrom};
  *vorschlag[m_nTab >= 0 && m_nTab < 4 ? m_nTab : 0] = preis;
  // The preset is project data: without the mark closing would drop it unasked.
  htMarkModified();
  if (AfxMessageBox(L"Soll der Endenergiepreis bei den schon bestehenden Varianten \u00fcberschrieben werden?",
                    MB_YESNO) == IDYES) {
    m_pProjekt->SetEndenergiepreisAlleVarianten(m_nTab, preis);
    // The variants' results depend on the price just overwritten, so they are recalculated.
    CalculateAlleVarianten(m_pProjekt, true);
  }
  // Refreshes the line with the current preset, which DoDataExchange formats from the project.
  UpdateData(FALSE);
}

void CEnergiekostenDlg::OnOK() {
  if (m_bVorschlag == 0) {
    // Enter can trigger OK while an edit still has the focus, so no focus loss has saved its text
    // yet.
    if (!Speichern()) return;
    // At most one question appears: a wrong share total hides the one about a zero price.
    const bool hundert = m_nAnteil[0] + m_nAnteil[1] + m_nAnteil[2] == 100;
    const wchar_t* frage = nullptr;
    if (!hundert)
      frage = L"Die Anteile ergeben nicht 100%\nFortfahren?";
    else if (GetEndenergiepreis() <= 0.0)
      frage = L"Der Endenergiepreis ist Null!\nFortfahren?";
    if (frage != nullptr && AfxMessageBox(frage, MB_YESNOCANCEL) != IDYES) return;
  }
  CDialogExt::OnOK();
}
